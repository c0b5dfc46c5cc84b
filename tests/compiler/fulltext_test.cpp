// Full-text queries on the compiled library agree with a plain scan of the topics' texts, broken into
// words with the library's own character table and stop list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/fts/breakers/word_breakers.h"
#include "engine/fcmanage/topic_record.h"
#include "engine/fts/index/index_format.h"
#include "engine/mvfs/title_file_system.h"
#include "platform/base/cp1250.h"
#include "tests/compiler/library_fixture.h"
#include "tools/compiler/fulltext_terms.h"
#include "tools/titlebuild/fts_text_terms.h"
#include "tools/titlebuild/polish_fts_tables.h"

namespace {

using namespace compiler_test;

// Each topic's words in order.
using Words = std::vector<std::vector<std::string>>;

int32_t Collect(const uint8_t*, const uint8_t* term, int32_t, intptr_t value) {
  reinterpret_cast<std::vector<std::string>*>(value)->emplace_back(reinterpret_cast<const char*>(term + 1), term[0]);
  return 0;
}

std::vector<std::string> Break(const std::string& text, const fts::CharTable& table, const fts::StopList& stop) {
  std::vector<std::string> words;
  fts::BreakerState state;
  fts::BreakerCall call;
  call.state = &state;
  call.callback = Collect;
  call.callbackValue = reinterpret_cast<intptr_t>(&words);
  call.charTable = &table;
  call.stopList = &stop;
  for (size_t at = 0; at < text.size(); at += 0xFFFF) {
    call.text = reinterpret_cast<const uint8_t*>(text.data() + at);
    call.length = uint16_t(std::min<size_t>(0xFFFF, text.size() - at));
    call.position = int32_t(at);
    fts::FBreakWords(call);
  }
  call.text = nullptr;
  call.length = 0;
  fts::FBreakWords(call);
  return words;
}

bool Has(const std::vector<std::string>& words, const std::string& w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

bool HasPhrase(const std::vector<std::string>& words, const std::vector<std::string>& phrase) {
  for (size_t i = 0; i + phrase.size() <= words.size(); ++i)
    if (std::equal(phrase.begin(), phrase.end(), words.begin() + ptrdiff_t(i))) return true;
  return false;
}

TEST(FullText, QueriesAgreeWithAPlainScan) {
  const std::string corpus = SharedCorpus();
  if (corpus.empty()) GTEST_SKIP() << "no shared corpus";
  const CompiledLibrary& library = CorpusLibrary();
  ASSERT_EQ(library.result, 0) << library.error;
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);

  const fts::CharTable table = titlebuild::polish_char_table();
  fts::StopList stop;
  for (std::string_view w : compiler::LibraryStopWords()) {
    std::vector<uint8_t> counted{uint8_t(w.size())};
    counted.insert(counted.end(), w.begin(), w.end());
    fts::FtsAddStopWord(&stop, counted.data());
  }
  // A query without a field looks in both: the text's words, then the title's.
  Words body, titles;
  for (size_t i = 0; i < library.plan.topics.size(); ++i) {
    titles.push_back(Break(library.plan.topics[i].title, table, stop));
    body.push_back(Break(compiler::TopicText(library.plan.topics[i]), table, stop));
    body.back().insert(body.back().end(), titles.back().begin(), titles.back().end());
  }
  const auto scan = [&](const auto& keep) {
    std::set<int32_t> topics;
    for (size_t i = 0; i < body.size(); ++i)
      if (keep(body[i], titles[i])) topics.insert(int32_t(i));
    return topics;
  };
  using W = const std::vector<std::string>&;
  const std::string urzad = base::cp1250::from_utf8("urząd"), skarbowy = "skarbowy",
                    wlasciwy = base::cp1250::from_utf8("właściwy");
  struct Case {
    std::string query;
    std::set<int32_t> expected;
  };
  const std::vector<Case> cases = {
      {"kombatantach", scan([](W b, W) { return Has(b, "kombatantach"); })},
      {"akcyzowym", scan([](W b, W) { return Has(b, "akcyzowym"); })},
      {base::cp1250::from_utf8("Podatku"), scan([](W b, W) { return Has(b, "podatku"); })},
      {"podatku ORAZ akcyzowym", scan([](W b, W) { return Has(b, "podatku") && Has(b, "akcyzowym"); })},
      {"podatku NIE akcyzowym", scan([](W b, W) { return Has(b, "podatku") && !Has(b, "akcyzowym"); })},
      {"\"" + urzad + " " + skarbowy + "\"", scan([&](W b, W) { return HasPhrase(b, {urzad, skarbowy}); })},
      {"\"rada gminy\"", scan([](W b, W) { return HasPhrase(b, {"rada", "gminy"}); })},
      // The rarest word is the middle one: the others are read for its topics only.
      {"\"" + urzad + " " + skarbowy + " " + wlasciwy + "\"",
       scan([&](W b, W) { return HasPhrase(b, {urzad, skarbowy, wlasciwy}); })},
      {"VFLD 1 podatku", scan([](W, W ti) { return Has(ti, "podatku"); })},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.expected.empty()) << c.query;
    EXPECT_EQ(Query(t.get(), c.query), c.expected) << c.query;
  }
}


// A word written with combining marks in the act's file is found when typed composed.
TEST(FullText, DecomposedLettersAreFoundComposed) {
  const CompiledLibrary& library = Compile(SourceDir() + "/samples/acts", "sample");
  ASSERT_EQ(library.result, 0) << library.error;
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  const std::set<int32_t> found = Query(t.get(), base::cp1250::from_utf8("wspólną"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(compiler::TopicText(library.plan.topics[size_t(*found.begin())]).find(base::cp1250::from_utf8("jako wspólną jednostkę")),
            std::string::npos);
}

}  // namespace

// The library's index is written in version 8 with the header's codes fitted to its postings: every
// occurrence of a word found in several topics points at that word in the text the engine reads back,
// the title's words too (they are placed where the topic's records show them).
TEST(FullText, HitAddressesPointAtTheirWords) {
  const CompiledLibrary& library = Compile(SourceDir() + "/samples/acts", "sample");
  ASSERT_EQ(library.result, 0) << library.error;
  {
    const std::string path = library.folder + "/" + compiler::kLibraryFileName;
    mvfs::TitleFileSystemPtr fs = mvfs::FsOpen(mvfs::FmNewFromPath(path.c_str(), mvfs::kFmCurrentFolder).get(),
                                               mvfs::kFsOpenReadOnly);
    ASSERT_TRUE(fs);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(mvfs::FsReadWholeFile(fs.get(), "|MVINDEX", 64 << 20, bytes), mvfs::FsWholeFile::kRead);
    fts::FtsIndexHeader header;
    ASSERT_EQ(fts::ParseIndexHeader(bytes, header), 0);
    EXPECT_EQ(header.version, 8);
    // Addresses restart at each topic, so the first address of a topic is large and the code for
    // addresses is not one for small gaps only.
    EXPECT_EQ(header.address.scheme, fts::CodeScheme::Gamma);
    EXPECT_GT(header.address.p, 4);
  }
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  // A word anywhere, and one in titles only.
  for (const auto& [query, wanted] : {std::pair<std::string, std::string>{"przez", "przez"}, {"VFLD 1 ustawa", "ustawa"}}) {
    int32_t count = 0, total = 0;
    fts::FtsError error{};
    fts::HitHighlightHandle hits =
        fts::TtlQuery(t.get(), 0, query.c_str(), nullptr, 0, 0, nullptr, &count, &total, &error);
    ASSERT_NE(hits, nullptr) << query;
    ASSERT_GE(fts::HlGetHitCount(hits), 2) << query;
    size_t checked = 0;
    for (uint32_t n = 0; n < uint32_t(fts::HlGetHitCount(hits)); ++n) {
      int32_t code = 0;
      const int32_t occurrences = fts::HlGetOccurrenceCount(hits, n, &code);
      for (int32_t k = 0; k < occurrences; ++k) {
        fcmanage::TopicLocation at;
        ASSERT_EQ(fcmanage::FcLocateAddress(t.get(), int32_t(fts::HlGetOccurrence(hits, n, uint32_t(k))), at), 0);
        fcmanage::TopicRecordPtr record = fcmanage::FcLoadRecord(t.get(), at.position, code);
        ASSERT_NE(record, nullptr);
        const auto text = record->text();
        const size_t end = std::min<size_t>(text.size(), size_t(at.charOffset) + wanted.size());
        const std::string word(text.begin() + at.charOffset, text.begin() + int64_t(end));
        EXPECT_EQ(base::cp1250::to_lower(word), wanted) << query << ": hit " << n << " occurrence " << k;
        ++checked;
      }
    }
    fts::HlRelease(hits);
    EXPECT_GE(checked, 2u) << query;
  }
}

// A cut title's last word ("...") and a word that no record holds.
TEST(FullText, TitleWordsArePlacedInTheRecords) {
  const std::vector<std::string_view> records = {"Dz.U. z 2001 r. poz. 5", "USTAWA", "z dnia 2 maja", "o drogach"};
  const std::vector<int32_t> addresses = {100, 200, 300, 400};
  const std::vector<compiler::TitleWord> words =
      compiler::PlaceTitleWords("USTAWA nowe z dnia 2 maja o drogach...", records, addresses, 50);
  const std::vector<std::pair<std::string, uint32_t>> expected = {
      {"USTAWA", 200}, {"nowe", 50 + 7}, {"z", 300}, {"dnia", 302}, {"2", 307}, {"maja", 309}, {"o", 400}, {"drogach", 402}};
  ASSERT_EQ(words.size(), expected.size());
  for (size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(std::string(words[i].text), expected[i].first) << i;
    EXPECT_EQ(words[i].address, expected[i].second) << i;
  }
}

// Postings that go through sorted runs in temporary files (a budget of one byte: a run after every
// text, so that topics are cut between runs) give the same index as postings held in memory.
TEST(FullText, PostingsThroughRunsGiveTheSameIndex) {
  const CompiledLibrary& library = compiler_test::Compile(compiler_test::SourceDir() + "/samples/acts", "sample");
  ASSERT_EQ(library.result, 0) << library.error;
  const fts::CharTable table = titlebuild::polish_char_table();
  std::vector<titlebuild::TextForIndex> texts;
  uint32_t address = 0;
  for (size_t t = 0; t < library.plan.topics.size(); ++t) {
    for (const auto& record : library.plan.topics[t].records) {
      texts.push_back({uint32_t(t), record.text, address, 0});
      address += uint32_t(record.text.size());
    }
    texts.push_back({uint32_t(t), library.plan.topics[t].title, address, 1});
    address += 1000;
  }
  titlebuild::FtsIndexWriterOptions options;
  options.topic_count = uint32_t(library.plan.topics.size());
  options.fit_header_codes = true;
  options.occurrence_fields |= fts::kIndexHasField;
  const std::vector<uint8_t> held = titlebuild::WriteFtsIndex(titlebuild::TermsFromTexts(texts, table), options);
  for (size_t budget : {size_t(1), size_t(20000)}) {
    titlebuild::FtsTermCollector terms(table, nullptr, budget);
    for (const auto& text : texts) terms.add(text);
    EXPECT_GT(terms.runs(), 1u) << budget;
    EXPECT_EQ(titlebuild::WriteFtsIndex(terms.terms(), options), held) << budget;
  }
}

// A title that repeats a word which the records hold only once: the repeat has no place after the
// first and keeps the title's own address, before it. The index is still written, and the word is
// found in the title at the place the records show it.
TEST(FullText, ATitleRepeatingAWordTheRecordsHoldOnce) {
  titlebuild::TopicSource topic;
  topic.title = "alfa beta alfa";
  topic.records = {{0x20, {}, "Dz.U. z 2001 r. poz. 5"}, {0x20, {}, "alfa beta"}};
  titlebuild::TopicFileLayout layout;
  layout.topic_addresses = {100};
  layout.record_addresses = {{100, 150}};
  const std::vector<compiler::TitleWord> placed =
      compiler::PlaceTitleWords(topic.title, {topic.records[0].text, topic.records[1].text}, {100, 150}, 100);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0].address, 150u);
  EXPECT_EQ(placed[2].address, 110u);  // the repeat runs back
  const fts::CharTable table = titlebuild::polish_char_table();
  titlebuild::FtsTermCollector terms(table, nullptr);
  compiler::CollectFullTextTerms({topic}, layout, terms);
  titlebuild::FtsIndexWriterOptions options;
  options.topic_count = 1;
  options.occurrence_fields |= fts::kIndexHasField;
  EXPECT_NO_THROW(titlebuild::WriteFtsIndex(terms.terms(), options));
  titlebuild::FtsTermStream& stream = terms.terms();
  stream.rewind();
  bool found = false;
  for (titlebuild::FtsWriterTerm term; stream.next(term);) {
    if (term.key != "alfa" || term.field != 1) continue;
    found = true;
    ASSERT_EQ(term.topics.size(), 1u);
    ASSERT_EQ(term.topics[0].occurrences.size(), 1u);
    EXPECT_EQ(term.topics[0].occurrences[0].address, 150u);
  }
  EXPECT_TRUE(found);
}
