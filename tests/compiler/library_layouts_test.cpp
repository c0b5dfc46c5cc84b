// Libraries compiled from the layouts of real journal files (tests/compiler/layouts, acts written for
// the tests) and from the shared corpus: the contents index's texts and dates, the group records and
// stored groups of the query's year and rank scopes, a search limited to a year, the yearbooks of the
// library tree, and the compiler program's exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "engine/adt/paragraph_info.h"
#include "engine/medview/engine_titles.h"
#include "engine/medview/topic_list.h"
#include "engine/title/title_tables.h"
#include "platform/base/cp1250.h"
#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"
#include "shell/core/contents_index.h"
#include "shell/core/library_tree.h"
#include "shell/core/tag_string.h"
#include "tests/compiler/library_fixture.h"
#include "tools/compiler/paragraph_record.h"
#include "tests/support/cp1250_text.h"

namespace {

using namespace compiler_test;

using lumo::test::Cp;

const CompiledLibrary& Layouts() { return Compile(SourceDir() + "/tests/compiler/layouts", "layouts"); }

// The library's contents index: its records and their texts.
struct Contents {
  std::vector<uint8_t> file;
  std::vector<shell::ContentsRecord> records;
  std::string text(size_t n) const {
    const auto& r = records.at(n);
    return std::string(file.begin() + r.text_offset, file.begin() + r.text_offset + r.text_length);
  }
};

Contents ReadContents(const CompiledLibrary& library) {
  Contents contents;
  EXPECT_EQ(base::read_file(library.folder + "/" + compiler::kContentsFileName, contents.file), base::OsError::None);
  for (size_t i = 0; (i + 1) * shell::kContentsRecordSize <= contents.file.size() && i < library.plan.topics.size(); ++i)
    contents.records.push_back(shell::DecodeContentsRecord(contents.file.data() + i * shell::kContentsRecordSize));
  return contents;
}

// The title's group records as the scope pages read them (code 13, record number in the upper half).
std::vector<std::string> GroupRecords(title::TitleHandle* t) {
  std::vector<std::string> records;
  char buffer[512];
  while (medview::MvGetTitleInfo(t, 13, int32_t(records.size() << 16) | 256, buffer, sizeof buffer) != -1)
    records.emplace_back(buffer);
  return records;
}

// The topics of a stored group loaded by name, as the scope pages load it.
std::vector<int32_t> GroupTopics(title::TitleHandle* t, const std::string& name) {
  std::vector<int32_t> topics;
  medview::TopicListHandle list = medview::MvLoadTopicListFile(t, name.c_str());
  EXPECT_NE(list, nullptr) << name;
  for (int32_t i = 0; list && i < medview::MvGetTopicListCount(list); ++i) topics.push_back(medview::MvGetTopicListItem(list, i));
  medview::MvFreeTopicList(list);
  return topics;
}

std::set<int32_t> Hits(title::TitleHandle* t, const char* query, medview::TopicListHandle scope) {
  fts::FtsError error{};
  medview::TopicListHandle hits = medview::MvQueryTopicList(t, 0, query, scope, 0, nullptr, &error);
  std::set<int32_t> topics;
  for (int32_t i = 0; hits && i < medview::MvGetTopicListCount(hits); ++i) topics.insert(medview::MvGetTopicListItem(hits, i));
  medview::MvFreeTopicList(hits);
  return topics;
}

// The contents records carry what the acts' texts say: the kind and title apart however long the
// title, the act's date and date of entry into force, the issue's publication date.
TEST(LibraryLayouts, ContentsRecordsKeepKindTitleAndDates) {
  const CompiledLibrary& library = Layouts();
  ASSERT_EQ(library.result, 0) << library.error;
  ASSERT_TRUE(library.report.messages.empty()) << library.report.messages.front();
  const Contents contents = ReadContents(library);
  const auto& plan = library.plan;

  // A ratification title longer than the record's text: cut, the kind and '#' kept before it.
  const std::string ratification = contents.text(TopicOf(plan, "DU.2002.0700.0000"));
  EXPECT_LE(ratification.size(), shell::kContentsMaxText);
  EXPECT_GT(ratification.size(), shell::kContentsMaxText - 12);
  EXPECT_TRUE(ratification.starts_with("USTAWA#o ratyfikacji Protoko")) << ratification;
  EXPECT_TRUE(ratification.ends_with("...")) << ratification;
  // A title that ran into a preamble ends before it.
  EXPECT_EQ(contents.text(TopicOf(plan, "DU.2004.0880.0000")), "USTAWA#o ochronie przyrody w gminnych parkach krajobrazowych");
  // A budget act is titled what it is: "budżetowa na rok 2003", not the kind's second line alone.
  EXPECT_EQ(contents.text(TopicOf(plan, "DU.2003.0150.0000")), Cp("USTAWA#budżetowa na rok 2003"));

  const struct {
    const char* context;
    int32_t first, second;  // the act's date; its entry into force
  } acts[] = {
      {"DU.2003.0620.0000", shell::DaysSince1900(2003, 4, 4), shell::DaysSince1900(2003, 5, 15)},
      // In force on the day of publication, which an act of the same issue gives.
      {"DU.2003.0621.0000", shell::DaysSince1900(2003, 4, 4), shell::DaysSince1900(2003, 4, 30)},
      {"DU.2003.0150.0000", shell::DaysSince1900(2003, 1, 24), shell::DaysSince1900(2003, 2, 1)},
      {"DU.2003.0410.0000", shell::DaysSince1900(2003, 2, 14), shell::DaysSince1900(2003, 4, 1)},
      {"DU.2004.0520.0000", shell::DaysSince1900(2004, 3, 5), shell::DaysSince1900(2004, 6, 1)},
      // Fourteen days from a publication no text gives: no date.
      {"DU.2002.0700.0000", shell::DaysSince1900(2002, 5, 10), shell::CTagString::kEmptyDate},
  };
  for (const auto& a : acts) {
    const auto& r = contents.records.at(TopicOf(plan, a.context));
    EXPECT_EQ(r.first_date, a.first) << a.context;
    EXPECT_EQ(r.second_date, a.second) << a.context;
  }
  const auto& issue = contents.records.at(TopicOf(plan, "DU.2003.075"));
  EXPECT_EQ(issue.level, 8);
  EXPECT_EQ(issue.first_date, shell::DaysSince1900(2003, 4, 30));
  EXPECT_EQ(contents.records.at(TopicOf(plan, "DU.2003.045")).first_date, shell::CTagString::kEmptyDate);

  // The title holds the same tags, and the date indexes list the acts under their dates.
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(ReadBack(t.get(), int32_t(TopicOf(plan, "DU.2003.075"))).header_text.find("<V:03.04.30>"), std::string::npos);
  EXPECT_NE(ReadBack(t.get(), int32_t(TopicOf(plan, "DU.2003.0620.0000"))).header_text.find("<W:03.05.15>"), std::string::npos);
  const struct {
    const char* index;
    std::string keyword;
    std::vector<const char*> acts;
  } dates[] = {
      // Years count from 1900 in the date indexes' keys, as in the contents index.
      {"|v", "103-04-30", {"DU.2003.0620.0000", "DU.2003.0621.0000"}},
      {"|h", "103-05-15", {"DU.2003.0620.0000"}},
      {"|h", "105-01-01", {"DU.2004.0880.0000"}},
      {"|b", Cp("o gminnych ośrodkach sportu i rekreacji"), {"DU.2003.0620.0000"}},
  };
  for (const auto& d : dates) {
    std::vector<size_t> topics;
    for (const char* act : d.acts) topics.push_back(TopicOf(plan, act));
    EXPECT_EQ(KeywordAddresses(t.get(), d.index, d.keyword), Addresses(t.get(), topics)) << d.index << " " << d.keyword;
  }
}

// A record's paragraph information and the font its text opens in.
struct RecordLook {
  adt::ParagraphInfo info;
  int font = -1;
  std::string text;
};
RecordLook LookOf(const titlebuild::TopicRecordSource& record) {
  RecordLook look;
  const size_t at = adt::DpDecodeParagraphInfo(look.info, record.format.data(), record.format.size());
  if (at + 2 < record.format.size() && record.format[at] == 0x80) look.font = record.format[at + 1] | (record.format[at + 2] << 8);
  look.text = compiler::PlainText(record.text);
  return look;
}
// The record of a topic whose text begins with `start`.
RecordLook RecordStarting(const titlebuild::TopicSource& topic, const std::string& start) {
  for (const auto& record : topic.records) {
    RecordLook look = LookOf(record);
    if (look.text.starts_with(start)) return look;
  }
  ADD_FAILURE() << "no record starting " << start;
  return {};
}

// The articles and chapters an amendment quotes are text of the point that quotes them: shown within
// it (a quoted paragraph runs from where the point's text runs, its marker hanging further in), in the
// body's font, and no article of the act ("Przejdź do" > "Artykuł" reaches the act's own only).
TEST(LibraryLayouts, QuotedProvisionsShowWithinTheQuotingPoint) {
  const CompiledLibrary& library = Layouts();
  ASSERT_EQ(library.result, 0) << library.error;
  const auto& plan = library.plan;
  std::set<std::string> contexts;
  for (const auto& c : plan.contexts) contexts.insert(c.name);
  for (const char* own : {"DU.2003.0155.0001", "DU.2003.0155.0002", "DU.2003.0155.0003"}) EXPECT_TRUE(contexts.count(own)) << own;
  for (const char* quoted : {"DU.2003.0155.0325", "DU.2003.0155.0330", "DU.2003.0155.0331"}) EXPECT_FALSE(contexts.count(quoted)) << quoted;
  const titlebuild::TopicSource& act = plan.topics.at(TopicOf(plan, "DU.2003.0155.0000"));
  const RecordLook point = RecordStarting(act, "1) po art. 325");
  const RecordLook paragraph = RecordStarting(act, Cp("§ 2. Rejestr obejmuje:"));
  const RecordLook quoted_point = RecordStarting(act, Cp("1) gatunek drzewa,"));
  const RecordLook article = RecordStarting(act, Cp("Art. 325b. Wpis"));
  const RecordLook own = RecordStarting(act, "2) po rozdziale 5");
  // The quoting point hangs its marker; its text runs from its left indent.
  EXPECT_LT(point.info.firstIndent, 0);
  EXPECT_EQ(own.info.leftIndent, point.info.leftIndent);
  // The quoted article's text runs where the point's does; its paragraph and point hang further in.
  EXPECT_EQ(article.info.leftIndent, point.info.leftIndent);
  EXPECT_EQ(article.info.firstIndent, 0);
  EXPECT_GT(paragraph.info.leftIndent + paragraph.info.firstIndent, point.info.leftIndent + point.info.firstIndent);
  EXPECT_GT(quoted_point.info.leftIndent, paragraph.info.leftIndent);
  for (const RecordLook* look : {&paragraph, &quoted_point, &article}) EXPECT_EQ(look->font, int(compiler::LibraryFont::kBody)) << look->text;
}

// Every article of an act has a place of its own, one with letters or a superscript too: its context
// leads to its own heading, never to the article of its digits nor to a quoted article of its number.
TEST(LibraryLayouts, EachOwnArticleHasAPlaceOfItsOwn) {
  const CompiledLibrary& library = Layouts();
  ASSERT_EQ(library.result, 0) << library.error;
  const auto& plan = library.plan;
  std::map<std::string, const compiler::PlannedContext*> contexts;
  for (const auto& c : plan.contexts) contexts.emplace(c.name, &c);
  const struct {
    const char* context;
    const char* heading;  // the text its record opens with; empty for none
  } cases[] = {
      {"DU.2004.0150.0001", "Art. 1. W ustawie"},  {"DU.2004.0150.0001a", "Art. 1a. Przepisy"},
      {"DU.2004.0150.0002", "Art. 2. Rada gminy"}, {"DU.2004.0150.0002_1", "Art. 2^1. Plan"},
      {"DU.2004.0150.0005", "Art. 5. Ustawa"},     {"DU.2004.0150.0014a", ""},
      {"DU.2004.0150.0014", ""},
  };
  for (const auto& c : cases) {
    const auto found = contexts.find(c.context);
    ASSERT_EQ(found != contexts.end(), *c.heading != 0) << c.context;
    if (found == contexts.end()) continue;
    const titlebuild::TopicSource& topic = plan.topics.at(found->second->topic);
    ASSERT_LT(found->second->record, topic.records.size()) << c.context;
    const std::string text = compiler::PlainText(topic.records[found->second->record].text);
    EXPECT_TRUE(text.starts_with(c.heading)) << c.context << ": " << text;
  }
  // The title finds them by name, as "Przejdź do" looks them up.
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  for (const char* own : {"DU.2004.0150.0001a", "DU.2004.0150.0002_1"})
    EXPECT_NE(title::TtlLookupContextString(t.get(), own), -1) << own;
}

// A note before the act stands under its heading, centred in the heading's font; an act whose text
// opens with its first chapter then holds only its heading, and opens as any other.
TEST(LibraryLayouts, NotesStandUnderTheActsHeading) {
  const CompiledLibrary& library = Layouts();
  ASSERT_EQ(library.result, 0) << library.error;
  const auto& plan = library.plan;
  const titlebuild::TopicSource& act = plan.topics.at(TopicOf(plan, "DU.2003.0330.0000"));
  std::vector<std::string> texts;
  for (const auto& record : act.records) texts.push_back(LookOf(record).text);
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(texts[3], Cp("o gminnych ośrodkach sportu i rekreacji"));
  EXPECT_EQ(texts[4], Cp("Tekst ustawy ustalony po rozpatrzeniu przez Sejm poprawek zgłoszonych przez Prezydium Senatu"));
  const RecordLook note = LookOf(act.records[4]);
  EXPECT_EQ(note.font, int(compiler::LibraryFont::kHeading));
  EXPECT_EQ(note.info.alignment, 2);
  EXPECT_EQ(act.fixed_records, act.records.size());
}

// A word broken by a soft hyphen is stored with a hyphen the reader shows only where a line breaks,
// and a search finds it whole; superscripts, subscripts and Cyrillic and Greek letters keep their
// meaning in the text the reader shows.
TEST(LibraryLayouts, SoftHyphensSuperscriptsAndForeignLetters) {
  const CompiledLibrary& library = Layouts();
  ASSERT_EQ(library.result, 0) << library.error;
  const size_t act = TopicOf(library.plan, "DU.2004.0888.0000");
  const auto& records = library.plan.topics.at(act).records;
  const auto broken = std::find_if(records.begin(), records.end(), [](const titlebuild::TopicRecordSource& r) {
    return r.text.find(std::string("apara-\0tur", 10)) != std::string::npos;
  });
  ASSERT_NE(broken, records.end());
  EXPECT_NE(std::find(broken->format.begin(), broken->format.end(), uint8_t(0x8C)), broken->format.end());
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  for (const char* word : {"aparaturę", "elektromagnetycznej"})
    EXPECT_EQ(Query(t.get(), Cp(word)), std::set<int32_t>{int32_t(act)}) << word;
  const std::string text = ReadBack(t.get(), int32_t(act)).text;
  for (const char* shown : {"200 m^3/h", "art. 6^2 ustawy", "\x84Medicinska sestra\x94", "CO2 podaje", "w \xB5g/m^3."})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
  EXPECT_EQ(text.find('?'), std::string::npos) << text;
}

// The group records name the stored groups where the scope pages look: ranks from record 3, years
// from record 37; each group holds exactly the topics of its year or rank.
TEST(LibraryLayouts, YearAndRankScopes) {
  const CompiledLibrary& library = Layouts();
  ASSERT_EQ(library.result, 0) << library.error;
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  std::vector<std::string> expected(40);
  expected[0] = Cp("1992.\"Cała biblioteka\"");
  expected[1] = "1993.\"Akty\"";
  expected[3] = "RANGA1.\"USTAWA\"";
  expected[4] = Cp("RANGA2.\"ROZPORZĄDZENIE\"");
  expected[37] = "ROK2002.\"2002\"";
  expected[38] = "ROK2003.\"2003\"";
  expected[39] = "ROK2004.\"2004\"";
  EXPECT_EQ(GroupRecords(t.get()), expected);

  const Contents contents = ReadContents(library);
  const auto& plan = library.plan;
  std::map<int, std::vector<int32_t>> years;  // year field -> topics
  for (size_t n = 0; n < contents.records.size(); ++n)
    if (contents.records[n].level > 0) years[contents.records[n].year].push_back(int32_t(n));
  EXPECT_EQ(GroupTopics(t.get(), "ROK2003"), years[103]);
  EXPECT_EQ(GroupTopics(t.get(), "ROK2004"), years[104]);
  // The regulation, alone of its rank: its act topic (it has no parts).
  const int32_t regulation = int32_t(TopicOf(plan, "DU.2004.0520.0000"));
  EXPECT_EQ(GroupTopics(t.get(), "RANGA2"), std::vector<int32_t>{regulation});
  // The statutes: every topic of an act but the regulation's (yearbooks and issues are of no rank).
  std::vector<int32_t> statutes;
  for (size_t n = 0; n < contents.records.size(); ++n)
    if (contents.records[n].level > 0 && contents.records[n].level <= 7 && int32_t(n) != regulation) statutes.push_back(int32_t(n));
  EXPECT_EQ(GroupTopics(t.get(), "RANGA1"), statutes);
  EXPECT_EQ(GroupTopics(t.get(), "1992").size(), plan.topics.size() - compiler::kFrontTopics - compiler::kMissingTargetTopics);
}

// With more years than the nine records the first one holds the earliest years together; with more
// ranks than the eleven records the last one holds the rest.
TEST(LibraryLayouts, ScopesPastTheirRecords) {
  const char* kinds[] = {"USTAWA", "ROZPORZĄDZENIE RADY MINISTRÓW", "OBWIESZCZENIE MINISTRA", "UCHWAŁA SEJMU", "POSTANOWIENIE",
                         "ZARZĄDZENIE", "ORZECZENIE", "UMOWA", "KONWENCJA", "PROTOKÓŁ", "DEKRET", "KOMUNIKAT", "REGULAMIN"};
  std::vector<compiler::Act> acts;
  for (int k = 0; k < 13; ++k) {
    const int year = 1990 + k;
    const compiler::ActParseResult r = compiler::ParseAct(
        "Dz.U. z " + std::to_string(year) + " r. Nr 1, poz. 1\n" + kinds[k] + "\nz dnia 2 maja " + std::to_string(year) +
            " r.\no czymś\n\n§ 1. Tekst.\n",
        "x.txt");
    ASSERT_TRUE(r.ok) << r.message;
    acts.push_back(r.act);
  }
  const compiler::LibraryPlan plan = compiler::PlanLibrary(acts, [](const std::string&) { return false; });
  ASSERT_EQ(plan.group_records.size(), 46u);
  EXPECT_EQ(plan.group_records[37], "ROK1990_1994.\"1990-1994\"");
  EXPECT_EQ(plan.group_records[38], "ROK1995.\"1995\"");
  EXPECT_EQ(plan.group_records[45], "ROK2002.\"2002\"");
  EXPECT_EQ(plan.group_records[3], "RANGA1.\"USTAWA\"");
  EXPECT_EQ(plan.group_records[4], "RANGA2.\"DEKRET\"");
  EXPECT_EQ(plan.group_records[13], Cp("RANGA11.\"POZOSTAŁE\""));
  for (size_t r = 14; r < 37; ++r) EXPECT_EQ(plan.group_records[r], "") << r;
  std::map<std::string, std::vector<int32_t>> groups;
  for (const auto& g : plan.groups) groups[g.name] = g.topics;
  // Each act is one topic after its yearbook and issue: act k is topic 2 + 3k + 2.
  const auto act = [](int k) { return int32_t(compiler::kFrontTopics + 3 * size_t(k) + 2); };
  EXPECT_EQ(groups["ROK1990_1994"].size(), 15u);
  EXPECT_EQ(groups["ROK1995"], (std::vector<int32_t>{act(5) - 2, act(5) - 1, act(5)}));
  // The rest: the ranks after the tenth in their order (notices, communiqués, rules of procedure).
  EXPECT_EQ(groups["RANGA11"], (std::vector<int32_t>{act(2), act(11), act(12)}));
}

// A search limited to a year finds what the whole library's search finds in acts of that year.
void CheckYearScope(const CompiledLibrary& library, int year, const char* query) {
  ASSERT_EQ(library.result, 0) << library.error;
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  const Contents contents = ReadContents(library);
  medview::TopicListHandle whole = medview::MvLoadTopicListFile(t.get(), "1992");
  medview::TopicListHandle limited = medview::MvLoadTopicListFile(t.get(), ("ROK" + std::to_string(year)).c_str());
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(limited, nullptr);
  const std::set<int32_t> everywhere = Hits(t.get(), query, whole);
  std::set<int32_t> expected;
  for (int32_t topic : everywhere)
    if (shell::ContentsFullYear(contents.records.at(size_t(topic))) == year) expected.insert(topic);
  EXPECT_GT(expected.size(), 2u);
  EXPECT_LT(expected.size(), everywhere.size());
  EXPECT_EQ(Hits(t.get(), query, limited), expected);
  medview::MvFreeTopicList(whole);
  medview::MvFreeTopicList(limited);
}

TEST(LibraryLayouts, SearchLimitedToAYear) { CheckYearScope(Layouts(), 2003, "ustawa"); }

TEST(LibraryLayouts, SearchLimitedTo1997InTheSharedCorpus) {
  const std::string corpus = SharedCorpus();
  if (corpus.empty()) GTEST_SKIP() << "no shared corpus";
  CheckYearScope(CorpusLibrary(), 1997, "podatku");
}

// The tree lists one yearbook per year the acts hold, each shown "ROK" and its year; the front
// topics' records are all zero.
void CheckYearbooks(const CompiledLibrary& library, const std::string& acts) {
  ASSERT_EQ(library.result, 0) << library.error;
  std::vector<uint8_t> bytes;
  ASSERT_EQ(base::read_file(library.folder + "/" + compiler::kContentsFileName, bytes), base::OsError::None);
  shell::ContentsIndexReader index;
  index.OpenBytes(bytes);
  const Contents contents = ReadContents(library);
  std::vector<std::string> shown;
  for (int32_t n : shell::ListYearbooks(index, int32_t(contents.records.size())))
    shown.push_back(shell::TreeTitleText(n, contents.records[size_t(n)], contents.text(size_t(n))));
  std::set<int> years;
  compiler::CompileReport again;
  for (const compiler::Act& act : compiler::ReadActs(acts, again)) years.insert(act.year);
  std::vector<std::string> expected;
  for (int year : years) expected.push_back("ROK " + std::to_string(year));
  EXPECT_EQ(shown, expected);
  for (size_t n = 0; n < compiler::kFrontTopics; ++n) EXPECT_EQ(contents.records[n].level, 0) << n;
}

TEST(LibraryLayouts, EveryYearbookShowsItsYearAlike) { CheckYearbooks(Layouts(), SourceDir() + "/tests/compiler/layouts"); }

TEST(LibraryLayouts, EveryYearbookOfTheSharedCorpusShowsItsYearAlike) {
  const std::string corpus = SharedCorpus();
  if (corpus.empty()) GTEST_SKIP() << "no shared corpus";
  CheckYearbooks(CorpusLibrary(), corpus);
}

// The program: a file without act text is skipped with a warning, a file that cannot be read is
// named; the exit status says whether the library was written.
TEST(LibraryLayouts, CompilerExitStatus) {
  const std::string acts = base::temp_folder() + "/exit_acts", out = base::temp_folder() + "/exit_library";
  std::filesystem::create_directories(acts);
  std::filesystem::create_directories(out);
  const auto write = [&](const std::string& name, const std::string& text) {
    ASSERT_EQ(base::write_file_atomic(acts + "/" + name, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}),
              base::OsError::None);
  };
  write("1996_400.txt", "Dz.U. z 1996 r. Nr 5, poz. 400\nBrak tekstu w postaci elektronicznej\n");
  const auto run = [&](std::string* errors) {
    const std::string log = out + "/errors.txt";
    const int status = std::system((std::string(LUMOKAL_COMPILE) + " --acts " + acts + " --out " + out + " 2> " + log + " > /dev/null").c_str());
    std::vector<uint8_t> bytes;
    base::read_file(log, bytes);
    errors->assign(bytes.begin(), bytes.end());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string errors;
  EXPECT_EQ(run(&errors), 1) << errors;  // nothing to write
  EXPECT_FALSE(std::filesystem::exists(out + "/" + compiler::kLibraryFileName));
  write("1996_401.txt", "Dz.U. z 1996 r. Nr 5, poz. 401\nUSTAWA\nz dnia 2 lutego 1996 r.\no czymś\n\nArt. 1. Tekst.\n");
  write("1996_402.txt", "Dz.U. z 1996 r. Nr 5, poz. 402\nUSTAWA\nz dnia 2 lutego 1996 r.\n\n");
  EXPECT_EQ(run(&errors), 0) << errors;
  EXPECT_TRUE(std::filesystem::exists(out + "/" + compiler::kLibraryFileName));
  EXPECT_NE(errors.find("warning: 1996_400.txt: the file holds no text of the act"), std::string::npos) << errors;
  EXPECT_TRUE(errors.starts_with("1996_402.txt: no title line")) << errors;
  EXPECT_EQ(errors.find("warning: 1996_402.txt"), std::string::npos) << errors;
  // A wrong command line: 2, with the usage.
  const std::string usage_log = out + "/usage.txt";
  const int usage = std::system((std::string(LUMOKAL_COMPILE) + " --acts " + acts + " 2> " + usage_log).c_str());
  EXPECT_TRUE(WIFEXITED(usage) && WEXITSTATUS(usage) == 2);
  std::vector<uint8_t> usage_text;
  base::read_file(usage_log, usage_text);
  EXPECT_EQ(std::string(usage_text.begin(), usage_text.end()), "usage: lumokal-compile --acts DIR --out DIR\n");
  // A run that fails after the title took its name (a folder holds the index's): 1, and the message
  // says where the index waits.
  const std::string index = out + "/" + compiler::kContentsFileName;
  std::filesystem::remove(index);
  std::filesystem::create_directories(index + "/taken");
  EXPECT_EQ(run(&errors), 1) << errors;
  EXPECT_NE(errors.find("lumokal-compile: the library cannot be written to " + out + ": " + compiler::kContentsFileName +
                        " stays under " + index + ".tmp"),
            std::string::npos)
      << errors;
  EXPECT_TRUE(std::filesystem::is_regular_file(index + ".tmp"));
  // Once the folder is gone, the next run puts a whole library in place: 0.
  std::filesystem::remove_all(index);
  EXPECT_EQ(run(&errors), 0) << errors;
  EXPECT_TRUE(std::filesystem::is_regular_file(index));
}

}  // namespace
