// The compiled library read back through the engine: every topic's text, titles, contexts, figures,
// stored groups and the contents index tree, for the sample acts and (when present) the shared corpus.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "engine/COMMON/topic_group.h"
#include "engine/fts/index/word_wheel.h"
#include "engine/medview/topic_list.h"
#include "engine/adt/paragraph_info.h"
#include "engine/title/baggage.h"
#include "engine/title/title_fonts.h"
#include "engine/title/context_hash.h"
#include "engine/title/title_tables.h"
#include "platform/base/cp1250.h"
#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"
#include "shell/core/contents_check.h"
#include "shell/core/contents_index.h"
#include "shell/core/library_pair.h"
#include "shell/core/outside_links.h"
#include "shell/core/tag_string.h"
#include "tests/compiler/library_fixture.h"
#include "tests/support/cp1250_text.h"
#include "tests/support/link_runs.h"

namespace {

using namespace compiler_test;

using lumo::test::Cp;

std::vector<shell::ContentsRecord> ReadIndex(const CompiledLibrary& library, std::vector<uint8_t>& file) {
  EXPECT_EQ(base::read_file(library.folder + "/" + compiler::kContentsFileName, file), base::OsError::None);
  std::vector<shell::ContentsRecord> records;
  for (size_t i = 0; i < library.plan.topics.size() && (i + 1) * shell::kContentsRecordSize <= file.size(); ++i)
    records.push_back(shell::DecodeContentsRecord(file.data() + i * shell::kContentsRecordSize));
  return records;
}

std::string RecordText(const std::vector<uint8_t>& file, const shell::ContentsRecord& r) {
  if (r.text_offset + r.text_length > file.size()) return "<out of file>";
  return std::string(file.begin() + r.text_offset, file.begin() + r.text_offset + r.text_length);
}

// Every topic reads back with its title, header text and text; the contents index built from what
// the engine reads equals the compiler's own.
void CheckRoundTrip(const CompiledLibrary& library) {
  ASSERT_EQ(library.result, 0) << library.error;
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  const auto& plan = library.plan;
  ASSERT_EQ(title::TtlGetInfo(t.get(), title::kInfoTopicCount, 0, nullptr, 0), int32_t(plan.topics.size()));
  std::vector<ReadTopic> read(plan.topics.size());
  for (size_t i = 0; i < plan.topics.size(); ++i) {
    read[i] = ReadBack(t.get(), int32_t(i));
    ASSERT_TRUE(read[i].ok) << i;
    EXPECT_EQ(read[i].title, plan.topics[i].title) << i;
    EXPECT_EQ(read[i].header_text, plan.topics[i].header_text) << i;
    EXPECT_EQ(read[i].text, compiler::TopicText(plan.topics[i])) << i;
  }
  shell::ContentsTopics topics;
  topics.count = int32_t(read.size());
  topics.header_text = [&](int32_t i) { return read[size_t(i)].header_text; };
  topics.title = [&](int32_t i) { return read[size_t(i)].title; };
  std::vector<uint8_t> file;
  ASSERT_EQ(base::read_file(library.folder + "/" + compiler::kContentsFileName, file), base::OsError::None);
  // The index ends with the stamp the title carries as well.
  const std::optional<shell::PairStamp> stamp = shell::PairStampAtEnd(file);
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(shell::TitlePairStamp(library.folder + "/" + compiler::kLibraryFileName), stamp);
  EXPECT_EQ(shell::CheckContentsBytes(file, true), shell::ContentsState::Sound);
  file.resize(file.size() - shell::kPairStampSize - shell::kContentsCheckSize);
  EXPECT_EQ(shell::BuildContentsIndex(topics), file);
}

// The tree's links agree with each other: siblings share level and parent, parents lie above. The
// records of the front topics and of the two last ones (for links outside the library) are all zero:
// no tree shows them.
void CheckTreeLinks(const std::vector<shell::ContentsRecord>& records) {
  for (size_t i = 0; i < records.size(); ++i) {
    const auto& r = records[i];
    if (i < compiler::kFrontTopics || i + compiler::kMissingTargetTopics >= records.size()) {
      uint8_t bytes[shell::kContentsRecordSize];
      shell::EncodeContentsRecord(r, bytes);
      EXPECT_EQ(std::count(std::begin(bytes), std::end(bytes), 0), std::ssize(bytes)) << i;
      continue;
    }
    ASSERT_GE(r.level, 1) << i;
    if (r.next != int32_t(i)) {
      ASSERT_LT(size_t(r.next), records.size());
      const auto& n = records[size_t(r.next)];
      EXPECT_EQ(n.previous, int32_t(i)) << i;
      EXPECT_EQ(n.parent, r.parent) << i;
      EXPECT_EQ(n.attachment, r.attachment) << i;
    }
    if (r.level < 9) {
      const auto& p = records[size_t(r.parent)];
      EXPECT_TRUE(p.level > r.level || (r.attachment && p.level == 7 && !p.attachment)) << i;
    }
  }
}

TEST(Library, SampleRoundTrip) { CheckRoundTrip(Compile(SourceDir() + "/samples/acts", "sample")); }

TEST(Library, SampleContentsTree) {
  const CompiledLibrary& library = Compile(SourceDir() + "/samples/acts", "sample");
  ASSERT_EQ(library.result, 0) << library.error;
  std::vector<uint8_t> file;
  const auto records = ReadIndex(library, file);
  ASSERT_EQ(records.size(), library.plan.topics.size());
  CheckTreeLinks(records);
  // Outline: depth by parent chain, level, text.
  std::string outline;
  for (size_t i = compiler::kFrontTopics; i + compiler::kMissingTargetTopics < records.size(); ++i) {
    int depth = 0;
    for (int32_t p = int32_t(i); records[size_t(p)].level < 9 && depth < 10; p = records[size_t(p)].parent) ++depth;
    outline += std::string(size_t(depth) * 2, ' ') + std::to_string(records[i].level) + " " + RecordText(file, records[i]) + "\n";
  }
  EXPECT_EQ(outline, Cp("9 ROCZNIK#1998\n"
                        "  8 DZIENNIK USTAW#Nr 12 z 1998 r.\n"
                        "    7 USTAWA#o bibliotekach gminnych i czytelniach\n"
                        "      3 DZIAŁ I#Przepisy ogólne\n"
                        "        2 Rozdział 1#Zakres stosowania\n"
                        "        2 Rozdział 2#Organizacja\n"
                        "      3 DZIAŁ II#Zbiory i ich udostępnianie\n"
                        "      3 DZIAŁ III#Przepisy końcowe\n"
                        "      7 ZAŁĄCZNIK#WZÓR KARTY CZYTELNIKA\n"
                        "    7 USTAWA#o ochronie zieleni przydrożnej i zadrzewień\n"
                        "9 ROCZNIK#1999\n"
                        "  8 DZIENNIK USTAW#Nr 20 z 1999 r.\n"
                        "    7 USTAWA#o zmianie ustawy o bibliotekach gminnych i czytelniach\n"
                        "    7 USTAWA#o targach i jarmarkach\n"
                        "      2 Rozdział 1#Przepisy ogólne\n"
                        "      2 Rozdział 2#Obowiązki organizatora\n"
                        "      2 Rozdział 3#Przepisy końcowe\n"
                        "  8 DZIENNIK USTAW#Nr - (akty bez numeru dziennika z 1999 r.)\n"
                        "    7 USTAWA#o ustanowieniu Dnia Pszczelarza\n"
                        "9 ROCZNIK#2000\n"
                        "  8 DZIENNIK USTAW#Nr 3 z 2000 r.\n"
                        "    7 USTAWA#o zmianie ustawy o targach i jarmarkach - przepisy o jarmarkach sezonowych\n"
                        "9 ROCZNIK#2001\n"
                        "  8 DZIENNIK USTAW#Nr 154 z 2001 r.\n"
                        "    7 USTAWA#o wspólnej obsłudze gminnych czytelni\n"
                        "      2 Rozdział 1#Przepisy ogólne\n"
                        "      2 Rozdział 4#Zmiany w przepisach obowiązujących\n"
                        "      7 ZAŁĄCZNIK#WYKAZ GODZIN OTWARCIA\n"
                        "9 ROCZNIK#2004\n"
                        "  8 DZIENNIK USTAW#Nr 12 z 2004 r.\n"
                        "    7 ROZPORZĄDZENIE RADY MINISTRÓW#w sprawie wzoru karty czytelnika bibliotek gminnych\n"))
      << outline;
  // The act: its attachment count and date; the attachment: its number and its act.
  const auto& act = records[4];
  EXPECT_EQ(act.attachment_number, 1);
  EXPECT_EQ(act.year, 98);
  EXPECT_EQ(act.number, 34);
  EXPECT_EQ(act.first_date, shell::DaysSince1900(1998, 1, 14));
  EXPECT_EQ(records[3].number, 12);
  const auto& attachment = records[10];
  EXPECT_TRUE(attachment.attachment);
  EXPECT_EQ(attachment.parent, 4);
  EXPECT_EQ(attachment.attachment_number, 1);
  // Two chapters under one division are linked; the last one ends with its own number.
  EXPECT_EQ(records[6].next, 7);
  EXPECT_EQ(records[7].previous, 6);
  EXPECT_EQ(records[7].next, 7);
  EXPECT_EQ(records[5].next, 8);
  // Years of 1999, 2000 and later and a position above 2047: the records of each year's first act.
  std::vector<std::tuple<int, int, std::string>> acts;
  for (const auto& r : records)
    if (r.level == 7 && !r.attachment)
      acts.emplace_back(shell::ContentsFullYear(r), r.number, shell::ContentsFullYear(r) >= 1999 ? RecordText(file, r).substr(0, 6) : "");
  const std::vector<std::tuple<int, int, std::string>> expected = {
      {1998, 34, ""}, {1998, 35, ""}, {1999, 120, "USTAWA"}, {1999, 121, "USTAWA"}, {1999, 302, "USTAWA"},
      {2000, 15, "USTAWA"}, {2001, 2786, "USTAWA"}, {2004, 104, Cp("ROZPOR")}};
  EXPECT_EQ(acts, expected);
  const auto year_2001 = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.level == 9 && r.year == 101; });
  ASSERT_NE(year_2001, records.end());
  EXPECT_EQ(RecordText(file, *year_2001), "ROCZNIK#2001");
}

TEST(Library, SampleContextsJumpsFiguresAndGroups) {
  const CompiledLibrary& library = Compile(SourceDir() + "/samples/acts", "sample");
  ASSERT_EQ(library.result, 0) << library.error;
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  // Acts, articles, issues and yearbooks are reached by their contexts.
  for (const char* context : {"DU.1998.0034.0000", "DU.1998.0034.0005", "DU.1998.012", "DU.1998.0000.0000", "DU.1999.0302.0000"})
    EXPECT_GE(fcmanage::TtlContextStringToPosition(t.get(), context), 0) << context;
  EXPECT_LT(fcmanage::TtlContextStringToPosition(t.get(), "DU.1998.0099.0000"), 0);
  // Article 5's context leads to the record holding its heading.
  fcmanage::TopicChunk chunk;
  int32_t code = 0;
  const auto record = fcmanage::FcGetChunk(t.get(), fcmanage::TtlContextStringToPosition(t.get(), "DU.1998.0034.0005"), chunk, code);
  ASSERT_NE(record, nullptr);
  const auto text = record->text();
  EXPECT_EQ(compiler::PlainText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size())),
            Cp("Art. 5. § 1. Zbiory biblioteki gminnej są udostępniane bezpłatnie."));
  // The start topic is the first act.
  EXPECT_EQ(fcmanage::TtlStartPosition(t.get()), fcmanage::TtlContextStringToPosition(t.get(), "DU.1998.0034.0000"));

  // The figure is stored as baggage with the bytes of the PNG.
  std::vector<uint8_t> png;
  ASSERT_EQ(base::read_file(SourceDir() + "/samples/acts/karta.png", png), base::OsError::None);
  uint16_t bag_code = 0;
  int64_t size = 0;
  const auto stored = title::BagLoad(title::TtlGetFileSystem(t.get()), "karta.png", true, 0, int64_t(png.size()), &size, &bag_code);
  EXPECT_EQ(stored, png);
  // A citation of an act in the library is a jump to its context (command 0xE3 and the hash).
  const uint32_t hash = title::HashContextString("DU.1998.0034.0000");
  bool jump = false, picture = false;
  for (const auto& topic : library.plan.topics) {
    for (const auto& r : topic.records) {
      for (size_t i = 0; i + 5 <= r.format.size(); ++i) {
        if (r.format[i] == 0xE3 && base::load_le32(&r.format[i + 1]) == hash) jump = true;
      }
      const std::string format(r.format.begin(), r.format.end());
      if (format.find("%karta.png@karta.png") != std::string::npos) picture = true;
    }
  }
  EXPECT_TRUE(jump);
  EXPECT_TRUE(picture);

  // Stored groups: "1992" every topic of the journal's tree, "1993" the acts.
  const size_t journal_topics = library.plan.topics.size() - compiler::kFrontTopics - compiler::kMissingTargetTopics;
  for (const auto& [name, expected] : {std::pair<const char*, size_t>{"1992.GRP", journal_topics},
                                       std::pair<const char*, size_t>{"1993.GRP", library.plan.act_topics.size()}}) {
    const auto bytes = title::BagLoad(title::TtlGetFileSystem(t.get()), name, true, 0, 1 << 20, &size, &bag_code);
    ASSERT_GT(bytes.size(), 40u) << name;
    EXPECT_EQ(base::load_le16(bytes.data()), engine::kGroupMagic);
    EXPECT_EQ(base::load_le32(bytes.data() + 16), expected) << name;
  }
  EXPECT_EQ(library.plan.act_topics.size(), 8u);
  // Loaded by name as the query page does: "1992" holds the journal's topics, "1993" the eight acts.
  for (const auto& [name, expected] : {std::pair<const char*, int32_t>{"1992", int32_t(journal_topics)},
                                       std::pair<const char*, int32_t>{"1993", 8}}) {
    medview::TopicListHandle list = medview::MvLoadTopicListFile(t.get(), name);
    ASSERT_NE(list, nullptr) << name;
    EXPECT_EQ(medview::MvGetTopicListCount(list), expected) << name;
    medview::MvFreeTopicList(list);
  }
  // The act's header text names its subject for the related-keywords page.
  EXPECT_NE(library.plan.topics[4].header_text.find("<I:Bibliotekach gminnych i czytelniach;>"), std::string::npos)
      << library.plan.topics[4].header_text;
}

// Each text record's commands are well formed, end with the end mark, and hand over at the NULs of
// its text one for one; the fonts they name exist in the style sheet.
TEST(Library, SampleRecordsAndFonts) {
  const CompiledLibrary& library = Compile(SourceDir() + "/samples/acts", "sample");
  ASSERT_EQ(library.result, 0) << library.error;
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  fts::FtsError error{};
  title::StyleSheetPtr sheet = title::FontLoad(title::TtlGetFileSystem(t.get()), &error);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->faces, (std::vector<std::string>{"Times New Roman CE", "Arial CE", "Courier New CE"}));
  // Every face reads with the Polish character table: "Ł" sorts between "L" and "M", case aside.
  ASSERT_EQ(sheet->charMaps.size(), 3u);
  for (const auto& map : sheet->charMaps) {
    const auto& e = map->entries;
    EXPECT_LT(e['l'].sortWeight, e[0xA3].sortWeight);
    EXPECT_LT(e[0xA3].sortWeight, e['m'].sortWeight);
    EXPECT_EQ(e['L'].sortWeight, e['l'].sortWeight);
    EXPECT_EQ(e[0xB3].sortWeight, e[0xA3].sortWeight);
  }
  ASSERT_EQ(sheet->descriptors.size(), 11u);  // the footnote numbers' raised face last
  EXPECT_GT(sheet->descriptors[size_t(compiler::LibraryFont::kFootnoteMark)].raise, 0);  // up, not down
  EXPECT_EQ(sheet->descriptors[size_t(compiler::LibraryFont::kHeading)].font.weight, 700);
  // A citation link's hotspot reports its kind as its style index (the style number less one), and
  // the reader colours the link styles by their place in the sheet: style n stands at place n - 1.
  const std::pair<compiler::LibraryFont, int> kinds[] = {{compiler::LibraryFont::kLinkJournal, 3},
                                                         {compiler::LibraryFont::kLinkPosition, 5},
                                                         {compiler::LibraryFont::kLinkIssuePosition, 6},
                                                         {compiler::LibraryFont::kLinkArticle, 7},
                                                         {compiler::LibraryFont::kLinkOwnArticle, 8}};
  for (const auto& [font, kind] : kinds) {
    EXPECT_EQ(sheet->descriptors[size_t(font)].style, kind + 1) << kind;
    ASSERT_GT(sheet->styles.size(), size_t(kind));
    EXPECT_EQ(sheet->styles[size_t(kind)].number, kind + 1) << kind;
  }
  for (const auto& topic : library.plan.topics) {
    for (const auto& r : topic.records) {
      adt::ParagraphInfo info;
      size_t at = adt::DpDecodeParagraphInfo(info, r.format.data(), r.format.size());
      ASSERT_GT(at, 0u);
      size_t commands = 0;
      bool ended = false;
      while (at < r.format.size() && !ended) {
        const uint8_t command = r.format[at++];
        ++commands;
        if (command == 0xFF) {
          ended = true;
        } else if (command == 0x80) {
          EXPECT_LT(base::load_le16(&r.format[at]), sheet->descriptors.size());
          at += 2;
        } else if ((command & 0xD8) == 0xC0) {
          at += 4;
        } else if (command != 0x89) {
          at += 2 + base::load_le16(&r.format[at]);
        }
      }
      EXPECT_TRUE(ended && at == r.format.size()) << topic.title;
      EXPECT_EQ(commands, size_t(std::count(r.text.begin(), r.text.end(), '\0'))) << topic.title;
    }
  }
  title::FontFree(std::move(sheet));
}

// Body paragraphs hang their markers at their depth, plain text keeps a small margin and table lines
// are never wrapped.
TEST(Library, ParagraphShapes) {
  const CompiledLibrary& library = Compile(SourceDir() + "/samples/acts", "sample");
  ASSERT_EQ(library.result, 0) << library.error;
  std::map<std::string, adt::ParagraphInfo> shapes;  // paragraph start -> its paragraph information
  for (const auto& topic : library.plan.topics)
    for (const auto& r : topic.records) {
      adt::ParagraphInfo info;
      ASSERT_GT(adt::DpDecodeParagraphInfo(info, r.format.data(), r.format.size()), 0u);
      shapes.emplace(compiler::PlainText(r.text).substr(0, 12), info);
    }
  const struct {
    const char* start;
    int left, first;
    bool no_wrap;
  } cases[] = {
      {"Na podstawie", 18, 0, false}, {"1) w okresie", 90, -36, false},
      {"a) przed świ", 126, -36, false}, {"§ 1. Kartę c", 54, -36, false}, {"+-----------", 18, 0, true},
  };
  for (const auto& c : cases) {
    const auto found = shapes.find(Cp(c.start));
    ASSERT_NE(found, shapes.end()) << c.start;
    EXPECT_EQ(found->second.leftIndent, c.left) << c.start;
    EXPECT_EQ(found->second.firstIndent, c.first) << c.start;
    EXPECT_EQ(bool(found->second.noWrap), c.no_wrap) << c.start;
  }
}

// An act whose text begins with its first division, and a division that begins with its first
// subdivision, hold only their headings, in their non-scrolling regions; other topics scroll whole.
TEST(Library, HeadingOnlyActsAndDivisions) {
  const CompiledLibrary& library = Compile(SourceDir() + "/samples/acts", "sample");
  ASSERT_EQ(library.result, 0) << library.error;
  const auto& plan = library.plan;
  const auto heading_only = [&](size_t t) { return plan.topics[t].fixed_records == plan.topics[t].records.size(); };
  // The act of 1998 begins with "DZIAŁ I", which begins with "Rozdział 1"; "Rozdział 1" and
  // "Rozdział 2" hold articles.
  const size_t act = TopicOf(plan, "DU.1998.0034.0000");
  for (size_t t : {act, act + 1}) EXPECT_TRUE(heading_only(t)) << t;
  for (size_t t : {act + 2, act + 3}) EXPECT_EQ(plan.topics[t].fixed_records, 0u) << t;
  for (size_t t = 0; t < plan.topics.size(); ++t) {
    EXPECT_TRUE(plan.topics[t].fixed_records == 0 || heading_only(t)) << t;
    if (plan.levels[t] >= 8) {
      EXPECT_EQ(plan.topics[t].fixed_records, 0u) << t;
    }
  }
  // The engine finds no scrolling region in them and the heading in their non-scrolling region.
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  for (const auto& [topic, regions] : std::vector<std::pair<size_t, std::pair<bool, bool>>>{
           {act, {true, false}}, {act + 1, {true, false}}, {act + 2, {false, true}}}) {
    const ReadTopic read = ReadBack(t.get(), int32_t(topic));
    ASSERT_TRUE(read.ok) << topic;
    EXPECT_EQ(read.non_scrolling, regions.first) << topic;
    EXPECT_EQ(read.scrolling, regions.second) << topic;
  }
}

// The reader finds every keyword of every keyword index at its own ordinal, with its topics: the
// keywords stand in the order of the reader's collation, which takes the title's character maps.
void CheckKeywordLookups(const CompiledLibrary& library) {
  ASSERT_EQ(library.result, 0) << library.error;
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  size_t keywords = 0;
  for (const char* name : {"|a", "|b", "|c", "|d", "|e", "|f", "|g", "|h", "|i", "|o", "|r", "|t", "|u", "|z"}) {
    fts::WordWheelHandle w = fts::WwOpen(t.get(), name, true);
    ASSERT_TRUE(w) << name;
    for (int32_t ordinal = 0; ordinal < fts::WwGetCount(w); ++ordinal, ++keywords) {
      char keyword[512];
      ASSERT_EQ(fts::WwGetString(w, ordinal, keyword, sizeof keyword), 0) << name << " " << ordinal;
      EXPECT_EQ(fts::WwFindPosition(w, keyword), ordinal) << name << " " << keyword;
      EXPECT_NE(fts::WwGetKeywordTopicCount(w, keyword), 0xFFFF) << name << " " << keyword;
    }
    fts::WwClose(w);
  }
  EXPECT_GT(keywords, 0u);
}

// Each index names the topics of its keyword; the indexes the texts give nothing for stay empty.
TEST(Library, SampleKeywordIndexes) {
  const CompiledLibrary& library = Compile(SourceDir() + "/samples/acts", "sample");
  ASSERT_EQ(library.result, 0) << library.error;
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  const size_t act = TopicOf(library.plan, "DU.1998.0034.0000");
  const size_t attachment = act + 6;
  const struct {
    const char* name;
    std::string keyword;         // empty: the index is empty
    std::vector<size_t> topics;  // of the keyword, in catalogue order
  } cases[] = {
      {"|a", "o bibliotekach gminnych i czytelniach#USTAWA", {act}},
      // The act, and the act that amends it.
      {"|i", "Bibliotekach gminnych i czytelniach", {act, TopicOf(library.plan, "DU.1999.0120.0000")}},
      {"|u", "98-01-14", {act}},
      {"|h", "98-07-01", {TopicOf(library.plan, "DU.1998.0035.0000")}},
      // The acts that cite it with its date and journal address.
      {"|b", "o bibliotekach gminnych i czytelniach",
       {TopicOf(library.plan, "DU.1999.0120.0000"), TopicOf(library.plan, "DU.1999.0121.0000"),
        TopicOf(library.plan, "DU.2004.0104.0000")}},
      {"|d", Cp("Przepisy ogólne"), {act + 1}},
      {"|r", "Zakres stosowania", {act + 2}},
      {"|z", Cp("Załącznik nr 1 WZÓR KARTY CZYTELNIKA"), {attachment}},
      {"|f", Cp("WZÓR KARTY CZYTELNIKA"), {attachment}},  // the form's own title
      {"|e", Cp("Załącznik nr 1 WZÓR KARTY CZYTELNIKA"), {attachment}},
      {"|p", "", {}}, {"|q", "", {}}, {"|g", "", {}}, {"|v", "", {}}, {"|t", "", {}}, {"|k", "", {}}, {"|c", "", {}},
      {"|o", "", {}},
  };
  ASSERT_EQ(library.plan.topics[attachment].title, Cp("Załącznik nr 1 WZÓR KARTY CZYTELNIKA"));
  for (const auto& c : cases) {
    if (c.keyword.empty()) {
      fts::WordWheelHandle w = fts::WwOpen(t.get(), c.name, true);
      ASSERT_TRUE(w) << c.name;
      EXPECT_EQ(fts::WwGetCount(w), 0) << c.name;
      fts::WwClose(w);
    } else {
      EXPECT_EQ(KeywordAddresses(t.get(), c.name, c.keyword), Addresses(t.get(), c.topics)) << c.name;
    }
  }
  // Dates from 2000 on count their year on from 1900, as the contents index does.
  fts::WordWheelHandle dates = fts::WwOpen(t.get(), "|u", true);
  ASSERT_TRUE(dates);
  EXPECT_EQ(fts::WwGetKeywordTopicCount(dates, "100-03-03"), 1);  // 3 March 2000
  EXPECT_EQ(fts::WwGetKeywordTopicCount(dates, "104-05-07"), 1);  // 7 May 2004
  EXPECT_EQ(fts::WwGetKeywordTopicCount(dates, "00-03-03"), 0xFFFF);
  fts::WwClose(dates);
  CheckKeywordLookups(library);
}

// Writes `files` (name -> bytes) into a fresh folder under the temporary folder.
std::string ActsFolder(const std::string& name, const std::map<std::string, std::string>& files) {
  const std::string folder = base::temp_folder() + "/" + name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const auto& [file, bytes] : files)
    EXPECT_EQ(base::write_file_atomic(folder + "/" + file, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}),
              base::OsError::None);
  return folder;
}

// Compiles the acts in `acts` into a fresh folder `name` under the temporary folder; the folder, or
// "" (a failure noted) when the compiler wrote nothing.
std::string CompileInto(const std::string& acts, const std::string& name, compiler::CompileReport& report) {
  const std::string out = base::temp_folder() + "/" + name;
  std::filesystem::create_directories(out);
  std::string error;
  const int status = compiler::CompileLibrary(acts, out, report, error);
  EXPECT_EQ(status, 0) << error;
  return status == 0 ? out : std::string();
}

// The plan of the acts in `acts` as the compiler lays them out, no figure found.
compiler::LibraryPlan PlanOf(const std::string& acts) {
  compiler::CompileReport report;
  return compiler::PlanLibrary(compiler::ReadActs(acts, report), [](const std::string&) { return false; });
}

std::string SampleFile(const std::string& name) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(base::read_file(SourceDir() + "/samples/acts/" + name, bytes), base::OsError::None);
  return std::string(bytes.begin(), bytes.end());
}

TEST(Library, MalformedFilesAreNamedAndSkipped) {
  const std::string header = "Dz.U. z 1999 r. Nr 5, poz. 7\nUSTAWA\nz dnia 2 lutego 1999 r.\n";
  const std::string acts = ActsFolder("malformed_acts", {
      {"1998_34.txt", SampleFile("1998_34.txt")},
      {"karta.png", SampleFile("karta.png")},
      {"1999_1.txt", ""},
      {"1999_2.txt", SampleFile("karta.png")},
      {"1999_3.txt", header + "\n\n"},
      {"1999_4.txt", header + "o czym\xC5\x9B\n\nArt. 1. " + std::string(100000, 'x') + "\n"},
  });
  compiler::CompileReport report;
  const std::string out = CompileInto(acts, "malformed_library", report);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(report.acts, 1);
  ASSERT_EQ(report.messages.size(), 4u);
  const char* why[] = {"empty", "UTF-8", "title", "64 KB"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NE(report.messages[i].find("1999_" + std::to_string(i + 1) + ".txt"), std::string::npos) << report.messages[i];
    EXPECT_NE(report.messages[i].find(why[i]), std::string::npos) << report.messages[i];
  }
  EXPECT_TRUE(std::filesystem::exists(out + "/" + compiler::kLibraryFileName));
  EXPECT_TRUE(std::filesystem::exists(out + "/" + compiler::kContentsFileName));
  EXPECT_EQ(compiler::SummaryLine(report), "1 acts compiled, 4 files skipped, 0 warnings");
  EXPECT_EQ(std::filesystem::status(out + "/" + compiler::kContentsFileName).permissions(),
            std::filesystem::status(out + "/" + compiler::kLibraryFileName).permissions());
}

// Two files giving one journal address: both acts are compiled, each under contexts of its own, and
// the run warns.
TEST(Library, DuplicateAddressesKeepBothActs) {
  const std::string head = "Dz.U. z 1999 r. Nr 5, poz. 7\nUSTAWA\nz dnia 2 lutego 1999 r.\n";
  const std::string acts = ActsFolder("duplicate_acts", {
      {"1999_7.txt", head + "o pierwszym\n\nArt. 1. Jeden.\n"},
      {"1999_8.txt", head + "o drugim\n\nArt. 1. Dwa.\n"},
  });
  compiler::CompileReport report;
  const std::string out = CompileInto(acts, "duplicate_library", report);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(report.acts, 2);
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_NE(report.warnings[0].find("1999_8.txt"), std::string::npos) << report.warnings[0];
  EXPECT_NE(report.warnings[0].find("1999_7.txt"), std::string::npos) << report.warnings[0];
  EXPECT_EQ(compiler::SummaryLine(report), "2 acts compiled, 0 files skipped, 1 warnings");
  const compiler::LibraryPlan plan = PlanOf(acts);
  std::map<std::string, std::string> titles;  // context -> topic title
  for (const auto& c : plan.contexts) titles[c.name] = plan.topics[c.topic].title;
  EXPECT_NE(titles["DU.1999.0007.0000"].find("o pierwszym"), std::string::npos);
  EXPECT_NE(titles["DU.1999.0007.0000.2"].find("o drugim"), std::string::npos);
  EXPECT_EQ(titles.count("DU.1999.0007.0001.2"), 1u);
}

// Acts without an address line are filed by their file names; one dated after the year its name
// gives is named in a warning, and the heading of each says it has no journal address, naming its file.
TEST(Library, ActsWithoutAnAddressAreNamedAndMarked) {
  const std::string body = "\n\no muzeach gminnych\n\nArt. 1. Gmina prowadzi muzeum.\n";
  const std::string acts = ActsFolder("unaddressed_acts", {
      {"2002_90.txt", "USTAWA\nz dnia 11 maja 2012 r." + body},
      {"2002_91.txt", "USTAWA\nz dnia 3 marca 2002 r." + body},
  });
  compiler::CompileReport report;
  const std::string out = CompileInto(acts, "unaddressed_library", report);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(report.acts, 2);
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_NE(report.warnings[0].find("2002_90.txt"), std::string::npos) << report.warnings[0];
  EXPECT_NE(report.warnings[0].find("2012"), std::string::npos) << report.warnings[0];
  const compiler::LibraryPlan plan = PlanOf(acts);
  CompiledLibrary compiled;
  compiled.folder = out;
  const TitlePtr title = OpenLibrary(compiled);
  ASSERT_NE(title, nullptr);
  ASSERT_EQ(plan.act_topics.size(), 2u);
  for (const char* name : {"2002_90.txt", "2002_91.txt"}) {
    const size_t i = name[6] == '0' ? 0 : 1;
    const std::string text = compiler::PlainText(ReadBack(title.get(), plan.act_topics[i]).text);
    EXPECT_EQ(text.rfind(std::string("Bez adresu w Dzienniku Ustaw (plik ") + name + ")", 0), 0u) << text;
    EXPECT_EQ(text.find("poz. 9"), std::string::npos) << text;
  }
}

// An article's heading opens its first paragraph in the heading font, whether the file puts it on a
// line of its own (centred, as journal texts do) or runs the text on; the paragraph keeps the body
// margin, and its marker runs in. A heading with no text after it stands alone.
TEST(Library, ArticleHeadingsStayWithTheirText) {
  const std::string acts = ActsFolder("article_acts", {{"1999_9.txt", std::string("Dz.U. z 1999 r. Nr 5, poz. 9\nUSTAWA\n"
      "z dnia 2 lutego 1999 r.\no nagłówkach\n\n                                Art. 1.\n"
      "Ustawa określa zasady\nprowadzenia rejestru.\n\n                                Art. 2.\n"
      " § 1. Rejestr jest jawny.\n § 2. Wpis jest bezpłatny.\n\nArt. 3. Wzór rejestru:\n"
      "                                Art. 4.\n+----+\n|  a |\n+----+\n"
      "                                Rozdział 2\n                          Przepisy końcowe\n\n                                Art. 5.\n")}});
  compiler::CompileReport report;
  const compiler::LibraryPlan plan = compiler::PlanLibrary(compiler::ReadActs(acts, report), [](const std::string&) { return false; });
  ASSERT_TRUE(report.messages.empty()) << report.messages.front();
  ASSERT_EQ(plan.act_topics.size(), 1u);
  const size_t act = size_t(plan.act_topics.at(0));
  const auto& records = plan.topics[act].records;
  std::map<std::string, size_t> at;  // context -> record of the act's topic
  for (const auto& c : plan.contexts)
    if (c.topic == act) at[c.name] = c.record;
  const struct {
    const char* context;
    const char* text;
    size_t heading_runs;  // runs in the heading font: 1 for a heading run into its text, 0 alone
  } cases[] = {
      {"DU.1999.0009.0001", "Art. 1. Ustawa określa zasady prowadzenia rejestru.", 1},
      {"DU.1999.0009.0002", "Art. 2. § 1. Rejestr jest jawny.", 1},
      {"DU.1999.0009.0003", "Art. 3. Wzór rejestru:", 1},
      {"DU.1999.0009.0004", "Art. 4.", 0},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(at.count(c.context), 1u) << c.context;
    const auto& r = records.at(at[c.context]);
    EXPECT_EQ(compiler::PlainText(r.text), Cp(c.text)) << c.context;
    adt::ParagraphInfo info;
    const size_t start = adt::DpDecodeParagraphInfo(info, r.format.data(), r.format.size());
    ASSERT_GT(start, 0u);
    EXPECT_EQ(info.leftIndent, 18) << c.context;
    EXPECT_EQ(info.firstIndent, 0) << c.context;
    EXPECT_EQ(info.spaceBefore, 12) << c.context;
    // The first command picks the heading font; a run-in heading hands over to the body font after
    // "Art. N. ".
    ASSERT_GE(r.format.size(), start + 3);
    EXPECT_EQ(r.format[start], 0x80);
    EXPECT_EQ(base::load_le16(&r.format[start + 1]), uint16_t(compiler::LibraryFont::kHeading)) << c.context;
    if (c.heading_runs) {
      ASSERT_GE(r.format.size(), start + 6);
      EXPECT_EQ(base::load_le16(&r.format[start + 4]), uint16_t(compiler::LibraryFont::kBody)) << c.context;
      const size_t cut = r.text.find('\0', 1);
      EXPECT_EQ(r.text.substr(1, cut - 1), std::string(c.text, std::string_view(c.text).find('.', 5) + 2)) << c.context;
    }
  }
  // The next paragraph of an article keeps its own hanging shape; the table after a lone heading
  // stays whole; the heading at the end of a division stands alone in that division's topic.
  const auto next = records.at(at["DU.1999.0009.0002"] + 1);
  EXPECT_EQ(compiler::PlainText(next.text), Cp("§ 2. Wpis jest bezpłatny."));
  EXPECT_EQ(compiler::PlainText(records.at(at["DU.1999.0009.0004"] + 1).text), "+----+");
  ASSERT_EQ(plan.topics.size(), act + 2 + compiler::kMissingTargetTopics);
  ASSERT_FALSE(plan.topics[act + 1].records.empty());
  EXPECT_EQ(compiler::PlainText(plan.topics[act + 1].records.back().text), "Art. 5.");
}

// Citations are links of their kinds in the act's own words; a link to an act outside the library
// jumps to a context the library lacks, whose address "|BRAK" keeps; the run counts them. A formula,
// a figure's caption and a form attachment are entries of "|g" and "|f" at their own records.
TEST(Library, CitationLinksAndIndexEntries) {
  const std::string acts = ActsFolder("citing_acts", {
      {"1998_7.txt", "Dz.U. z 1998 r. Nr 3, poz. 7\nUSTAWA\nz dnia 5 maja 1998 r.\no rejestrach\n\nArt. 1. Rejestr jest jawny.\n"
                     "Art. 2. Wpis jest bezpłatny.\n"},
      {"1999_9.txt", "Dz.U. z 1999 r. Nr 5, poz. 9\nUSTAWA\nz dnia 2 lutego 1999 r.\no opłatach\n\n"
                     "Art. 1. Opłatę oblicza się według wzoru:\n\n     O = S x 0,5\n\n"
                     "gdzie: O - wysokość opłaty, S - stawka.\n"
                     "Art. 2. Do opłat stosuje się art. 2 ustawy z dnia 5 maja 1998 r. o rejestrach (Dz.U. Nr 3, poz. 7)\n"
                     "oraz art. 4 ustawy z dnia 1 marca 1997 r. o sądach (Dz.U. Nr 20, poz. 100 i Nr 21, poz. 105).\n"
                     "Art. 3. Przepis art. 1 stosuje się odpowiednio.\n\nPlan sali obsługi\n\nRysunek: plan.png\n\n"
                     "Załącznik nr 1\n\n     WZÓR WNIOSKU\n\nImię i nazwisko wnioskodawcy.\n"},
  });
  compiler::CompileReport report;
  const std::string out = CompileInto(acts, "citing_library", report);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(compiler::LinksLine(report), "links: D. U. 2, poz. 1, art. 2, art. w. 1, outside the library 3");
  title::TitleHandle* raw = title::TtlOpen((out + "/" + compiler::kLibraryFileName).c_str(), nullptr, 0, true);
  ASSERT_NE(raw, nullptr);
  TitlePtr t(raw);

  // The act's text, as the reader gets it back, is the file's; its links are runs of their fonts
  // with a jump to their targets.
  const compiler::LibraryPlan plan = PlanOf(acts);
  const auto hash = [](const char* context) { return title::HashContextString(context); };
  struct Run {
    std::string words;
    uint16_t font;
    uint32_t target;
  };
  std::vector<Run> citations;
  for (const auto& topic : plan.topics)
    for (const lumo::test::LinkRun& run : lumo::test::LinkRuns(topic))
      if (run.font != uint16_t(compiler::LibraryFont::kLink))
        citations.push_back({base::cp1250::to_utf8(run.words), run.font, run.target});
  using F = compiler::LibraryFont;
  const std::vector<Run> expected = {
      {"art. 2", uint16_t(F::kLinkArticle), hash("DU.1998.0007.0002")},
      {"Dz.U. Nr 3, poz. 7", uint16_t(F::kLinkJournal), hash("DU.1998.0007.0000")},
      {"art. 4", uint16_t(F::kLinkArticle), hash("DU.1997.0100.0000")},
      {"Dz.U. Nr 20, poz. 100", uint16_t(F::kLinkJournal), hash("DU.1997.0100.0000")},
      {"Nr 21, poz. 105", uint16_t(F::kLinkIssuePosition), hash("DU.1997.0105.0000")},
      {"art. 1", uint16_t(F::kLinkOwnArticle), hash("DU.1999.0009.0001")},
  };
  EXPECT_EQ(citations.size(), expected.size());
  for (size_t i = 0; i < std::min(citations.size(), expected.size()); ++i) {
    EXPECT_EQ(citations[i].words, expected[i].words) << i;
    EXPECT_EQ(citations[i].font, expected[i].font) << citations[i].words;
    EXPECT_EQ(citations[i].target, expected[i].target) << citations[i].words;
  }
  const size_t act = TopicOf(plan, "DU.1999.0009.0000");
  EXPECT_NE(compiler::TopicText(plan.topics[act]).find(Cp("Do opłat stosuje się art. 2 ustawy z dnia 5 maja 1998 r. o rejestrach (Dz.U. Nr 3, poz. 7) "
                                    "oraz art. 4 ustawy")),
            std::string::npos);
  // Outside the library: no context, the addresses kept for the reader.
  EXPECT_LT(fcmanage::TtlContextStringToPosition(t.get(), "DU.1997.0100.0000"), 0);
  uint16_t code = 0;
  int64_t size = 0;
  const auto outside = title::BagLoad(title::TtlGetFileSystem(t.get()), shell::kOutsideLinksFile, true, 0, 0, &size, &code);
  const std::string file(outside.begin(), outside.end());
  EXPECT_EQ(shell::OutsideLinkAddress(file, hash("DU.1997.0100.0000")), "Dz.U. z 1997 r. Nr 20, poz. 100");
  EXPECT_EQ(shell::OutsideLinkAddress(file, hash("DU.1997.0105.0000")), "Dz.U. z 1997 r. Nr 21, poz. 105");
  EXPECT_EQ(shell::OutsideLinkAddress(file, hash("DU.1998.0007.0000")), "");

  // What a link's tool tip shows for a target outside the library: the library's last two topics,
  // named by "DU.BRAK" (a journal address) and "POZ.BRAK" (the other kinds), with no tags, found by no
  // search, and out of the page sequence (the last act has no next page).
  const struct {
    const char* context;
    const char* text;
  } missing[] = {
      {"DU.BRAK", "Aktu nie ma w tej bibliotece."},
      {"POZ.BRAK", "Aktu z tej pozycji Dziennika Ustaw nie ma w tej bibliotece."},
  };
  const int32_t topics = title::TtlGetInfo(t.get(), title::kInfoTopicCount, 0, nullptr, 0);
  for (size_t k = 0; k < std::size(missing); ++k) {
    const int32_t position = fcmanage::TtlContextStringToPosition(t.get(), missing[k].context);
    ASSERT_GE(position, 0) << missing[k].context;
    fcmanage::TopicChunk chunk;
    int32_t chunk_code = 0;
    ASSERT_NE(fcmanage::FcGetChunk(t.get(), position, chunk, chunk_code), nullptr) << missing[k].context;
    EXPECT_EQ(chunk.values[2], topics - 2 + int32_t(k)) << missing[k].context;
    EXPECT_EQ(chunk.values[0], -1) << missing[k].context;
    EXPECT_EQ(chunk.values[1], -1) << missing[k].context;
    const ReadTopic read = ReadBack(t.get(), chunk.values[2]);
    EXPECT_EQ(read.text, Cp(missing[k].text));
    EXPECT_EQ(read.header_text, "");
  }
  fcmanage::TopicChunk last_act;
  int32_t last_code = 0;
  ASSERT_NE(fcmanage::FcGetChunk(t.get(), fcmanage::TtlTopicNumberToPosition(t.get(), topics - 3), last_act, last_code), nullptr);
  EXPECT_EQ(last_act.values[1], -1);
  fts::FtsError query_error{};
  // The cover's "Aktów w bibliotece" is found; the two topics are not.
  medview::TopicListHandle found = medview::MvQueryTopicList(t.get(), 0, "bibliotece", nullptr, 0, nullptr, &query_error);
  ASSERT_NE(found, nullptr);
  EXPECT_GT(medview::MvGetTopicListCount(found), 0);
  for (int32_t i = 0; found && i < medview::MvGetTopicListCount(found); ++i)
    EXPECT_LT(medview::MvGetTopicListItem(found, i), topics - 2);
  medview::MvFreeTopicList(found);

  // "Lista" of the entries opens the act at the formula, the figure, the form.
  const struct {
    const char* index;
    const char* keyword;
    const char* text;  // of the record the entry opens
  } entries[] = {
      {"|g", "O - wysokość opłaty", "O = S x 0,5"},
      {"|f", "Plan sali obsługi", "Rysunek: plan.png"},
      {"|f", "WZÓR WNIOSKU", "Załącznik nr 1"},
  };
  for (const auto& e : entries) {
    const std::vector<uint32_t> addresses = KeywordAddresses(t.get(), e.index, Cp(e.keyword));
    ASSERT_EQ(addresses.size(), 1u) << e.keyword;
    fcmanage::TopicChunk chunk;
    int32_t chunk_code = 0;
    const auto record = fcmanage::FcGetChunk(t.get(), fcmanage::TtlAddressToPosition(t.get(), int32_t(addresses[0])), chunk, chunk_code);
    ASSERT_NE(record, nullptr) << e.keyword;
    const auto bytes = record->text();
    EXPECT_EQ(compiler::PlainText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())), Cp(e.text))
        << e.keyword;
  }
}

// Generated act sets (fixed seed): acts of random sizes whose articles either repeat long words
// (each stored as one phrase code standing for many characters, so that blocks end early at the
// character offsets) or hold words that hardly repeat. Every set compiles, and every topic reads back
// whole.
TEST(Library, GeneratedActSetsCompileAndReadBack) {
  static const char* const kLongWords[] = {"współodpowiedzialności", "międzyinstytucjonalnego", "przedsiębiorstwach",
                                           "nieprzestrzegania", "ubezpieczeniowego", "najprawdopodobniej"};
  std::mt19937 random(73);
  const auto below = [&](size_t n) { return size_t(random() % n); };
  for (int set = 0; set < 8; ++set) {
    SCOPED_TRACE("set " + std::to_string(set));
    std::map<std::string, std::string> files;
    const size_t acts = 2 + below(4);
    for (size_t a = 0; a < acts; ++a) {
      const std::string year = std::to_string(2001 + a % 2), position = std::to_string(10 + a);
      std::string text = "Dz.U. z " + year + " r. Nr 5, poz. " + position + "\nUSTAWA\nz dnia 2 lutego " + year +
                         " r.\no zbiorze " + std::to_string(set) + " nr " + position + "\n\n";
      for (size_t article = 1, articles = 1 + below(6); article <= articles; ++article) {
        const bool phrases = below(3) > 0;
        const size_t size = below(3) ? 20 + below(3000) : 20000 + below(45000);
        std::string paragraph = "Art. " + std::to_string(article) + ".";
        for (size_t line = 0; paragraph.size() < size; ++line) {
          std::string word;
          if (phrases) {
            word = kLongWords[below(std::size(kLongWords))];
          } else {
            for (size_t k = 0, n = 3 + below(8); k < n; ++k) word += char('a' + below(26));
          }
          paragraph += (line % 9 == 8 ? "\n" : " ") + word;
        }
        text += paragraph + "\n\n";
      }
      files[year + "_" + position + ".txt"] = text;
    }
    const std::string name = "generated_" + std::to_string(set);
    const CompiledLibrary& library = Compile(ActsFolder(name + "_acts", files), name);
    CheckRoundTrip(library);
    EXPECT_EQ(library.report.acts, int(acts));
  }
}

// An act of 2031 (past the 7 bits the contents index first gave the year) compiles, opens, and
// stands in the contents index under its full year.
TEST(Library, ActsOfLaterYears) {
  const std::string acts = ActsFolder("later_acts", {
      {"2031_7.txt", "Dz.U. z 2031 r. Nr 2, poz. 7\nUSTAWA\nz dnia 2 lutego 2031 r.\no latach\n\nArt. 1. Rok 2031.\n"},
      {"2027_5.txt", "Dz.U. z 2027 r. Nr 1, poz. 5\nUSTAWA\nz dnia 3 marca 2027 r.\no latach\n\nArt. 1. Rok 2027.\n"},
  });
  const CompiledLibrary& library = Compile(acts, "later_library");
  EXPECT_TRUE(library.report.messages.empty()) << library.report.messages.front();
  CheckRoundTrip(library);
  std::vector<uint8_t> file;
  const auto records = ReadIndex(library, file);
  std::vector<std::pair<int, int>> found;  // full year and position of each act
  for (const auto& r : records)
    if (r.level == 7) found.emplace_back(shell::ContentsFullYear(r), r.number);
  EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{2027, 5}, {2031, 7}}));
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(title::TtlLookupContextString(t.get(), "DU.2031.0007.0000"), -1);
}

// A figure that cannot be stored (one of more than 16 MB, one that cannot be read) stays a line of
// text with a warning naming it; the library is still written. (Reading is refused only to other
// users than root.)
TEST(Library, AFigureThatCannotBeStoredStaysText) {
  const std::string acts = ActsFolder("unstored_figure_acts", {{"1998_34.txt", SampleFile("1998_34.txt")}});
  const std::string figure = acts + "/karta.png";
  const struct {
    const char* name;
    std::function<void()> spoil;
    const char* warning;
  } cases[] = {
      {"too large", [&] { std::filesystem::resize_file(figure, (16u << 20) + 1); }, "more than 16 MB"},
      {"unreadable", [&] { std::filesystem::permissions(figure, std::filesystem::perms::none); }, "cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(figure);
    { std::ofstream(figure).put('x'); }
    c.spoil();
    if (std::string_view(c.name) == "unreadable" && std::ifstream(figure).is_open()) continue;  // root reads it all the same
    compiler::CompileReport report;
    const std::string out = CompileInto(acts, "unstored_figure_library", report);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(report.acts, 1);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("karta.png"), std::string::npos) << report.warnings[0];
    EXPECT_NE(report.warnings[0].find(c.warning), std::string::npos) << report.warnings[0];
    EXPECT_TRUE(std::filesystem::exists(out + "/" + compiler::kLibraryFileName));
  }
  std::filesystem::remove(figure);
}

// Acts at the edges of what a record, a heading, a link or an index key holds are all stored whole and
// read back: a title, a division's and an attachment's name and a line each longer than a record, a
// word longer than an index key, a paragraph so dense with citations that its jumps pass a record.
TEST(Library, ActsOfOutsizedPartsAreStoredWhole) {
  const auto repeat = [](const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
  };
  const auto act = [](int position, const std::string& title, const std::string& body) {
    return "Dz.U. z 2001 r. Nr 1, poz. " + std::to_string(position) + "\nUSTAWA\nz dnia 2 lutego 2001 r.\n" + title +
           "\n\n" + body;
  };
  const std::string words = repeat("słowo ", 7000);
  const CompiledLibrary& library = Compile(ActsFolder("outsized_acts", {
      {"2001_1.txt", act(1, "o zwykłej", "Art. 1. Tekst.\n")},
      {"2001_2.txt", act(2, "o tytule " + words, "Art. 1. Tekst.\n")},
      {"2001_3.txt", act(3, "o dziale", "Rozdział 1\nNazwa " + words + "\nArt. 1. Tekst.\n")},
      {"2001_4.txt", act(4, "o słowie " + repeat("a", 400), "Art. 1. " + repeat("b", 400) + " i " + repeat("x", 40000) + "\n")},
      {"2001_5.txt", act(5, "o załączniku", "Art. 1. Tekst.\n\nZałącznik nr 1\nNazwa " + words + "\nTekst.\n")},
      {"2001_6.txt", act(6, "o cytatach", "Art. 1. zob. " + repeat("Dz.U. z 2001 r. Nr 1, poz. 1 ", 1100) + "\n")},
  }), "outsized_library");
  EXPECT_EQ(library.report.acts, 6) << (library.report.messages.empty() ? "" : library.report.messages.front());
  EXPECT_TRUE(library.report.warnings.empty()) << library.report.warnings.front();
  EXPECT_TRUE(library.plan.skipped.empty());
  CheckRoundTrip(library);
  CheckKeywordLookups(library);
}

// An act that cannot be laid out (here: looking for its figure fails) is left out whole with a
// warning naming its file and leaves no trace: its issue lists and the cover counts only the others,
// no contents record, keyword or word of the full-text index names it, and every other topic opens.
TEST(Library, AnActThatCannotBeStoredIsLeftOut) {
  const std::string acts = ActsFolder("unstorable_acts", {
      {"2001_5.txt", "Dz.U. z 2001 r. Nr 1, poz. 5\nUSTAWA\nz dnia 2 lutego 2001 r.\no pierwszej\n\nArt. 1. Tekst.\n"},
      {"2001_6.txt", "Dz.U. z 2001 r. Nr 1, poz. 6\nUSTAWA\nz dnia 3 lutego 2001 r.\no drugiej\n\nArt. 1. Tekst.\n"
                     "Rysunek: zepsuty.png\n"},
      {"2001_7.txt", "Dz.U. z 2001 r. Nr 1, poz. 7\nUSTAWA\nz dnia 4 lutego 2001 r.\no trzeciej\n\nArt. 1. Tekst.\n"},
  });
  compiler::CompileReport read;
  const compiler::LibraryPlan plan = compiler::PlanLibrary(compiler::ReadActs(acts, read), [](const std::string&) -> bool {
    throw std::runtime_error("the figure cannot be looked at");
  });
  ASSERT_EQ(plan.skipped.size(), 1u);
  EXPECT_NE(plan.skipped[0].find("2001_6.txt"), std::string::npos) << plan.skipped[0];
  ASSERT_EQ(plan.act_topics.size(), 2u);
  for (const auto& topic : plan.topics) EXPECT_EQ(topic.header_text.find("<D:2001.6>"), std::string::npos) << topic.title;
  titlebuild::TitleBuilder builder;
  std::string error;
  ASSERT_EQ(compiler::BuildLibraryTitle(plan, acts, builder, error), 0) << error;
  const std::string path = base::temp_folder() + "/unstorable_library.dat";
  ASSERT_EQ(builder.write(path), 0);
  TitlePtr t(title::TtlOpen(path.c_str(), nullptr, 0, true));
  ASSERT_NE(t, nullptr);
  const int32_t topics = title::TtlGetInfo(t.get(), title::kInfoTopicCount, 0, nullptr, 0);
  EXPECT_EQ(topics, int32_t(plan.topics.size()));
  std::vector<std::string> texts;
  for (int32_t topic = 0; topic < topics; ++topic) {
    const ReadTopic back = ReadBack(t.get(), topic);
    ASSERT_TRUE(back.ok) << topic;
    EXPECT_EQ(back.text.find("drugiej"), std::string::npos) << back.text;
    EXPECT_EQ(back.text.find("poz. 6"), std::string::npos) << back.text;
    texts.push_back(back.text);
  }
  EXPECT_NE(texts[0].find(Cp("Aktów w bibliotece: 2")), std::string::npos) << texts[0];
  const std::string& issue = texts[TopicOf(plan, "DU.2001.001")];
  EXPECT_NE(issue.find("poz. 5 USTAWA o pierwszej"), std::string::npos) << issue;
  EXPECT_NE(issue.find("poz. 7 USTAWA o trzeciej"), std::string::npos) << issue;
  for (int position : {5, 7}) EXPECT_NE(title::TtlLookupContextString(t.get(), compiler::ActContext(2001, position).c_str()), -1);
  EXPECT_EQ(title::TtlLookupContextString(t.get(), "DU.2001.0006.0000"), -1);
  EXPECT_TRUE(KeywordAddresses(t.get(), "|a", "o drugiej#USTAWA").empty());
  EXPECT_TRUE(KeywordAddresses(t.get(), "|i", "Drugiej").empty());
  EXPECT_EQ(KeywordAddresses(t.get(), "|a", "o trzeciej#USTAWA").size(), 1u);
  EXPECT_TRUE(Query(t.get(), "drugiej").empty());
  EXPECT_FALSE(Query(t.get(), "trzeciej").empty());
}

TEST(Library, AFailedRunLeavesTheOldLibrary) {
  const std::string acts = ActsFolder("failing_acts", {{"1999_1.txt", ""}, {"notes.txt", "Brak tekstu\n"}});
  const std::string out = base::temp_folder() + "/kept_library";
  std::filesystem::create_directories(out);
  const std::string old = "old library";
  ASSERT_EQ(base::write_file_atomic(out + "/" + compiler::kLibraryFileName, {reinterpret_cast<const uint8_t*>(old.data()), old.size()}),
            base::OsError::None);
  compiler::CompileReport report;
  std::string error;
  EXPECT_EQ(compiler::CompileLibrary(acts, out, report, error), 1);
  EXPECT_NE(error.find("no act"), std::string::npos) << error;
  std::vector<uint8_t> kept;
  ASSERT_EQ(base::read_file(out + "/" + compiler::kLibraryFileName, kept), base::OsError::None);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), old);
  EXPECT_FALSE(std::filesystem::exists(out + "/" + compiler::kContentsFileName));
  // An output folder that cannot be made (a file stands in its path): no half library, and the
  // reason in words.
  const std::string sample = SourceDir() + "/samples/acts";
  const std::string blocked = out + "/" + compiler::kLibraryFileName + "/folder";
  EXPECT_EQ(compiler::CompileLibrary(sample, blocked, report, error), 1);
  EXPECT_NE(error.find("the folder " + blocked + " cannot be created: "), std::string::npos) << error;
  EXPECT_EQ(error.find("code"), std::string::npos) << error;
  ASSERT_EQ(base::read_file(out + "/" + compiler::kLibraryFileName, kept), base::OsError::None);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), old);
  // A library that cannot be written where its temporary file should go (a folder holds the name).
  std::filesystem::create_directories(out + "/" + compiler::kLibraryFileName + ".tmp/taken");
  EXPECT_EQ(compiler::CompileLibrary(sample, out, report, error), 1);
  EXPECT_NE(error.find("the library cannot be written to " + out + "/" + compiler::kLibraryFileName + ".tmp: "),
            std::string::npos) << error;
  EXPECT_EQ(error.find("code"), std::string::npos) << error;
  EXPECT_EQ(error.find_first_of("0123456789", error.rfind(':')), std::string::npos) << error;
}

TEST(Library, AMissingOutputFolderIsMade) {
  const std::string out = base::temp_folder() + "/new_library_parent/new/library";
  std::filesystem::remove_all(base::temp_folder() + "/new_library_parent");
  const std::string log = base::temp_folder() + "/new_library.log";
  const std::string command = std::string(LUMOKAL_COMPILE) + " --acts " + SourceDir() + "/samples/acts --out " + out +
                              " > " + log + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(out + "/" + compiler::kLibraryFileName));
  EXPECT_TRUE(std::filesystem::is_regular_file(out + "/" + compiler::kContentsFileName));
  std::filesystem::remove_all(base::temp_folder() + "/new_library_parent");
}

// scripts/build-library.sh (make library): without a built compiler it says so and ends with status
// 1, making nothing; with one it compiles the folder, 0.
TEST(Library, TheLibraryScriptFailsWithoutTheCompiler) {
  const std::string root = base::temp_folder() + "/library_script";
  std::filesystem::remove_all(root);
  const std::string log = root + ".log";
  const std::string built = std::filesystem::path(LUMOKAL_COMPILE).parent_path().parent_path().parent_path().string();
  auto run = [&](const std::string& build) {
    const std::string command = "bash " + SourceDir() + "/scripts/build-library.sh " + build + " " + SourceDir() +
                                "/samples/acts " + root + "/library > " + log + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::vector<uint8_t> said;
  EXPECT_EQ(run(root + "/no_build"), 1);
  base::read_file(log, said);
  EXPECT_NE(std::string(said.begin(), said.end()).find("The library compiler is not built yet"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(root + "/library"));
  EXPECT_EQ(run(built), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(root + "/library/" + compiler::kLibraryFileName));
  std::filesystem::remove_all(root);
}

// A run stopped between its two renames left the new title beside the old index: the next run
// puts the waiting index in place, even when it fails itself; leftovers of a run that stopped
// before its renames go and the pair in place stays. Each run stamps its pair afresh.
TEST(Library, AHalfDoneSwitchIsFinishedByTheNextRun) {
  const std::string sample = SourceDir() + "/samples/acts";
  const std::string few = ActsFolder("switch_acts", {{"2001_5.txt", "Dz.U. z 2001 r. Nr 1, poz. 5\n\nUSTAWA\n\nz dnia 2 stycznia 2001 r.\n\no piątej\n\nArt. 1. Tekst.\n"}});
  const std::string old_pair = base::temp_folder() + "/switch_old", new_pair = base::temp_folder() + "/switch_new";
  std::filesystem::create_directories(old_pair);
  std::filesystem::create_directories(new_pair);
  compiler::CompileReport report;
  std::string error;
  ASSERT_EQ(compiler::CompileLibrary(sample, old_pair, report, error), 0) << error;
  ASSERT_EQ(compiler::CompileLibrary(few, new_pair, report, error), 0) << error;
  auto bytes = [](const std::string& path) {
    std::vector<uint8_t> out;
    base::read_file(path, out);
    return out;
  };
  const std::string title = std::string("/") + compiler::kLibraryFileName, index = std::string("/") + compiler::kContentsFileName;
  const std::vector<uint8_t> old_title = bytes(old_pair + title), old_index = bytes(old_pair + index);
  const std::vector<uint8_t> new_title = bytes(new_pair + title), new_index = bytes(new_pair + index);
  ASSERT_NE(shell::TitlePairStamp(old_pair + title), shell::TitlePairStamp(new_pair + title));
  EXPECT_FALSE(shell::PairBelongsTogether(shell::TitlePairStamp(new_pair + title), shell::ContentsPairStamp(old_pair + index)));

  auto put = [](const std::string& path, const std::vector<uint8_t>& data) {
    ASSERT_EQ(base::write_file_atomic(path, data), base::OsError::None);
  };
  const std::string out = base::temp_folder() + "/switch_out";
  std::filesystem::create_directories(out);
  // Stopped between the renames; the next run fails (no acts) but finishes the switch.
  put(out + title, new_title);
  put(out + index, old_index);
  put(out + index + ".tmp", new_index);
  const std::string empty_acts = ActsFolder("switch_no_acts", {{"1999_1.txt", ""}});
  report = {};
  EXPECT_EQ(compiler::CompileLibrary(empty_acts, out, report, error), 1);
  EXPECT_TRUE(bytes(out + title) == new_title);
  EXPECT_TRUE(bytes(out + index) == new_index);
  EXPECT_FALSE(std::filesystem::exists(out + index + ".tmp"));
  EXPECT_TRUE(std::any_of(report.warnings.begin(), report.warnings.end(),
                          [](const std::string& w) { return w.find("now in place") != std::string::npos; }));
  // Stopped before the renames: the temporary files go, the pair in place stays.
  put(out + title + ".tmp", old_title);
  put(out + index + ".tmp", old_index);
  EXPECT_FALSE(compiler::SettleLibrarySwitch(out));
  EXPECT_TRUE(bytes(out + title) == new_title);
  EXPECT_TRUE(bytes(out + index) == new_index);
  EXPECT_FALSE(std::filesystem::exists(out + title + ".tmp"));
  EXPECT_FALSE(std::filesystem::exists(out + index + ".tmp"));
  // An index under the temporary name of another run is not put beside this title.
  put(out + index + ".tmp", old_index);
  EXPECT_FALSE(compiler::SettleLibrarySwitch(out));
  EXPECT_TRUE(bytes(out + index) == new_index);
  // A library from before the stamp: neither file has one, and they belong together.
  EXPECT_TRUE(shell::PairBelongsTogether(std::nullopt, std::nullopt));
  std::vector<uint8_t> unstamped = new_index;
  unstamped.resize(unstamped.size() - shell::kPairStampSize);
  EXPECT_FALSE(shell::PairStampAtEnd(unstamped).has_value());
}

TEST(Library, SharedCorpus) {
  const std::string corpus = SharedCorpus();
  if (corpus.empty()) GTEST_SKIP() << "no shared corpus";
  const CompiledLibrary& library = CorpusLibrary();
  CheckRoundTrip(library);
  std::vector<uint8_t> file;
  const auto records = ReadIndex(library, file);
  ASSERT_EQ(records.size(), library.plan.topics.size());
  CheckTreeLinks(records);
  // One record per yearbook, issue, act, division and attachment of the corpus.
  compiler::CompileReport again;
  std::set<int> years;
  std::set<std::pair<int, int>> issues;
  size_t acts = 0, parts = 0, attachments = 0;
  for (const compiler::Act& act : compiler::ReadActs(corpus, again)) {
    years.insert(act.year);
    issues.insert({act.year, act.number});
    ++acts;
    for (size_t s = 1; s < act.sections.size(); ++s) (act.sections[s].attachment ? attachments : parts) += 1;
  }
  std::map<int, size_t> levels;
  size_t attachment_records = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    ++levels[records[i].attachment ? 0 : records[i].level];
    attachment_records += records[i].attachment;
  }
  EXPECT_EQ(levels[9], years.size());
  EXPECT_EQ(levels[8], issues.size());
  EXPECT_EQ(levels[7], acts);
  EXPECT_EQ(attachment_records, attachments);
  EXPECT_EQ(levels[1] + levels[2] + levels[3] + levels[4] + levels[5] + levels[6], parts);
  EXPECT_EQ(size_t(library.report.acts), acts);
  // The texts' citations are links of every kind; the formulas they introduce are in "Indeks wzorów".
  const compiler::LinkCounts& links = library.report.links;
  for (size_t count : {links.journal, links.position, links.article, links.own_article, links.outside}) EXPECT_GT(count, 0u);
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  fts::WordWheelHandle formulas = fts::WwOpen(t.get(), "|g", true);
  ASSERT_TRUE(formulas);
  EXPECT_GT(fts::WwGetCount(formulas), 0);
  fts::WwClose(formulas);
  CheckKeywordLookups(library);
}

}  // namespace
