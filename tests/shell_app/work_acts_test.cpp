// A work's places on libraries of the sample acts: saved on four acts, the work file carries the act
// of each place; read back on the same library nothing moves, on the same acts compiled again with
// more each place finds its own act (where its number names another), and on a library without some
// of them those are named once and left out; the same holds for places on a yearbook's or an issue's
// row of the library tree. A work written before the acts were kept opens by its numbers as it
// always did, one written with the acts but before the rows keeps its rows' numbers, and a damaged
// part of acts is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "navigation/act_parts.h"
#include "navigation/binder_library.h"
#include "platform/base/cp1250.h"
#include "shell/work_acts.h"
#include "shell/work_file.h"
#include "shell/work_items.h"
#include "tests/binders/binder_fixture.h"
#include "tests/shell_app/work_file_io.h"
#include "tests/support/cp1250_text.h"
#include "tests/support/sample_act_versions.h"

namespace {

using binders_test::ActAt;

// The four acts a work is saved on, and two other libraries: the same acts compiled again with all
// the others, and one without 2001 poz. 2786 and 2004 poz. 104.
const shell::ContentsIndexReader& First() {
  return binders_test::SampleSubsetIndex({"1999_302.txt", "2000_15.txt", "2001_2786.txt", "2004_104.txt"}, "work_first");
}
const shell::ContentsIndexReader& All() { return binders_test::SampleIndex(); }
const shell::ContentsIndexReader& Early() {
  return binders_test::SampleSubsetIndex({"1998_34.txt", "1998_35.txt", "2000_15.txt", "karta.png"}, "work_early");
}

// A place `depth` records below the act of `year` and `position` on `index` (-1 without the act).
int32_t PlaceIn(const shell::ContentsIndexReader& index, int year, int position, int32_t depth) {
  const int32_t act = ActAt(index, year, position);
  return act < 0 ? -1 : act + depth;
}

CMvHistoryItem Place(int32_t topic) { return CMvHistoryItem(topic, topic * 10, 7, nullptr); }

// The work of the road on the four acts: a sheet of 2000 poz. 15 that came from 2001 poz. 2786 and
// a division of it, a sheet of 2004 poz. 104 that came from the cover, a bookmark of 2004 poz. 104
// and 2000 poz. 15 on the print list.
WorkLists SavedWork(const shell::ContentsIndexReader& index) {
  WorkLists lists;
  WorkSheet first, second;
  first.topic = PlaceIn(index, 2000, 15, 0);
  first.history = {Place(PlaceIn(index, 2001, 2786, 0)), Place(PlaceIn(index, 2001, 2786, 1))};
  second.topic = PlaceIn(index, 2004, 104, 0);
  second.history = {Place(0)};
  for (WorkSheet* sheet : {&first, &second}) sheet->history_count = uint32_t(sheet->history.size());
  lists.sheets = {first, second};
  auto bookmark = std::make_unique<CMvBookmarkItem>();
  static_cast<CMvHistoryItem&>(*bookmark) = Place(PlaceIn(index, 2004, 104, 0));
  bookmark->m_strName = CString(lumo::test::Cp("Rozporządzenie"));
  lists.bookmarks.push_back(std::move(bookmark));
  auto printed = std::make_unique<CMvPrintmarkItem>();
  static_cast<CMvHistoryItem&>(*printed) = Place(PlaceIn(index, 2000, 15, 0));
  lists.print_list.push_back(std::move(printed));
  return lists;
}

// The yearbook of `year` on `index` (-1 without one).
int32_t YearbookOf(const shell::ContentsIndexReader& index, int year) {
  for (int32_t r = 0; r < index.RecordCount(); ++r) {
    shell::ContentsRecord record;
    const bool yearbook = index.ReadRecord(r, record) && record.level == shell::kLevelYearbook;
    if (yearbook && shell::ContentsFullYear(record) == year) return r;
  }
  return -1;
}

// The journal issue that holds the act of `year` and `position` on `index` (-1 without the act).
int32_t IssueOf(const shell::ContentsIndexReader& index, int year, int position) {
  shell::ContentsRecord act;
  const int32_t at = ActAt(index, year, position);
  return at >= 0 && index.ReadRecord(at, act) ? act.parent : -1;
}

// The work of the road with two bookmarks more, on the library tree's rows: the yearbook 2004 and
// the issue of 2004 poz. 104.
WorkLists WorkWithRows(const shell::ContentsIndexReader& index) {
  WorkLists lists = SavedWork(index);
  for (const int32_t row : {YearbookOf(index, 2004), IssueOf(index, 2004, 104)}) {
    auto bookmark = std::make_unique<CMvBookmarkItem>();
    static_cast<CMvHistoryItem&>(*bookmark) = Place(row);
    lists.bookmarks.push_back(std::move(bookmark));
  }
  return lists;
}

// What a work file keeps of its places: their numbers alone (as works were written before), the acts
// too, or the acts and the units in them (as works are written now).
enum class Kept { kNumbers, kActs, kActsAndUnits };

// The work's file as saved on `index`, keeping `kept`; `work` gives the work (the road's by default).
std::vector<uint8_t> Saved(const shell::ContentsIndexReader& index, Kept kept = Kept::kActsAndUnits,
                           WorkLists (*work)(const shell::ContentsIndexReader&) = SavedWork) {
  WorkLists lists = work(index);
  if (kept != Kept::kNumbers) lists.addresses = WorkAddresses(binders::LibraryOf(index), lists);
  if (kept == Kept::kActsAndUnits) lists.parts = WorkPartsOn(binders::LibraryOf(index), lists);
  return lumo::test::WorkFileBytes(lists);
}

WorkLists Read(const std::vector<uint8_t>& bytes) { return lumo::test::ReadWorkFile(bytes); }

// `bytes` with the byte at `at` made `value`.
std::vector<uint8_t> Changed(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

// Every place's topic in the order of ForEachWorkPlace.
std::vector<int32_t> Topics(WorkLists& lists) {
  std::vector<int32_t> topics;
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem*) { topics.push_back(topic); });
  return topics;
}

// Text positions as a library gives them, for the test: the topic's number, tenfold, and one.
int32_t PositionOf(int32_t topic) { return topic * 10 + 1; }
// The places of these works lie in no article: their texts are never read.
const LibraryTexts NoLines{};

TEST(WorkActs, OnTheLibraryItWasSavedOnNothingMoves) {
  const std::vector<uint8_t> bytes = Saved(First());
  WorkLists lists = Read(bytes);
  ASSERT_TRUE(lists.addresses);
  EXPECT_FALSE(lists.lost.any());
  EXPECT_EQ(lists.addresses->acts.size(), WorkPlaceCount(lists));
  const std::vector<int32_t> saved = Topics(lists);
  const auto no_position = [](int32_t) -> int32_t {
    ADD_FAILURE() << "a place moved on its own library";
    return -1;
  };
  EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(First()), lists, no_position, NoLines).empty());
  EXPECT_EQ(Topics(lists), saved);
  EXPECT_EQ(lists.sheets[0].history[1].m_nPosition, saved[3] * 10);

  // Saved again there, the file is the same.
  WorkLists again = Read(bytes);
  again.addresses = WorkAddresses(binders::LibraryOf(First()), again);
  again.parts = WorkPartsOn(binders::LibraryOf(First()), again);
  EXPECT_EQ(lumo::test::WorkFileBytes(again), bytes);
}

// The fault this keeps away: on the same acts compiled again with more, the numbers the work kept
// name other acts; each place goes to its own act, to the same unit of it.
TEST(WorkActs, OnTheActsCompiledAgainWithMoreEachPlaceFindsItsOwnAct) {
  WorkLists lists = Read(Saved(First()));
  ASSERT_NE(Topics(lists)[0], PlaceIn(All(), 2000, 15, 0)) << "the libraries number the act alike";
  EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(All()), lists, PositionOf, NoLines).empty());
  const std::vector<int32_t> expected = {PlaceIn(All(), 2000, 15, 0),   PlaceIn(All(), 2004, 104, 0),
                                         PlaceIn(All(), 2001, 2786, 0), PlaceIn(All(), 2001, 2786, 1),
                                         0,                             PlaceIn(All(), 2004, 104, 0),
                                         PlaceIn(All(), 2000, 15, 0)};
  EXPECT_EQ(Topics(lists), expected);
  std::vector<int32_t> positions;
  ForEachWorkPlace(lists, [&](int32_t&, CMvHistoryItem* item) {
    if (item) positions.push_back(item->m_nPosition);
  });
  // The start page keeps its number and its position.
  EXPECT_EQ(positions, (std::vector<int32_t>{PositionOf(expected[2]), PositionOf(expected[3]), 0,
                                             PositionOf(expected[5]), PositionOf(expected[6])}));
  EXPECT_EQ(lists.bookmarks[0]->m_strName.str(), lumo::test::Cp("Rozporządzenie"));
  EXPECT_EQ(lists.sheets[0].history_count, 2u);
  EXPECT_FALSE(lists.addresses);
}

// On a library without 2001 poz. 2786 and 2004 poz. 104: each is named once, whatever number of
// places it held, and every place of them is left out (a sheet with its history).
TEST(WorkActs, OnAnotherLibraryTheActsItLacksAreNamedOnceAndLeftOut) {
  WorkLists lists = Read(Saved(First()));
  const WorkLeftOut left_out = PlaceWorkOn(binders::LibraryOf(Early()), lists, PositionOf, NoLines);
  const std::vector<binders::ActAddress>& missing = left_out.missing;
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_FALSE(left_out.lost());
  // In the order first met: the second sheet's act, then the first sheet's history.
  EXPECT_EQ(std::pair(missing[0].year, missing[0].position), std::pair(2004, 104));
  EXPECT_EQ(std::pair(missing[1].year, missing[1].position), std::pair(2001, 2786));
  EXPECT_EQ(Topics(lists), (std::vector<int32_t>{PlaceIn(Early(), 2000, 15, 0), PlaceIn(Early(), 2000, 15, 0)}));
  ASSERT_EQ(lists.sheets.size(), 1u);
  EXPECT_TRUE(lists.sheets[0].history.empty());
  EXPECT_EQ(lists.sheets[0].history_count, 0u);
  EXPECT_TRUE(lists.bookmarks.empty());
  EXPECT_EQ(lists.print_list.size(), 1u);

  const std::string told = base::cp1250::to_utf8(MissingWorkActsMessage("w1.lkl", left_out));
  EXPECT_EQ(told.find("W tej bibliotece nie ma 2 aktów z pracy „w1.lkl”:\n"), 0u) << told;
  for (const char* act : {"poz. 2786", "poz. 104"}) {
    const size_t at = told.find(act);
    EXPECT_NE(at, std::string::npos) << act << ": " << told;
    EXPECT_EQ(told.find(act, at + 1), std::string::npos) << act << " named twice: " << told;
  }
  EXPECT_NE(told.find("pominięto. Plik pracy pozostaje bez zmian, dopóki nie zapiszesz pracy."), std::string::npos)
      << told;
}

// A work written before the acts were kept opens by its numbers, on any library, and says nothing;
// a work written now is that same file with the acts after it, where readers of the older parts
// never look.
TEST(WorkActs, AWorkWrittenWithoutTheActsOpensByItsNumbers) {
  const std::vector<uint8_t> old_file = Saved(First(), Kept::kNumbers);
  const std::vector<uint8_t> bytes = Saved(First());
  ASSERT_GT(bytes.size(), old_file.size());
  EXPECT_TRUE(std::equal(old_file.begin(), old_file.end(), bytes.begin()));
  WorkLists lists = Read(old_file);
  EXPECT_FALSE(lists.addresses);
  EXPECT_FALSE(lists.lost.any());
  const std::vector<int32_t> saved = Topics(lists);
  EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(Early()), lists, PositionOf, NoLines).empty());
  EXPECT_EQ(Topics(lists), saved);
  EXPECT_EQ(lists.sheets.size(), 2u);
  EXPECT_EQ(lists.bookmarks.size(), 1u);
}

// The acts are read whole or not at all: damaged, or not one for each place, they are lost and the
// user told. On the library the work was saved on, which the units' part or the file's end still
// tells, the places keep their numbers. Where nothing tells it, the places past the front topics are
// left out and counted (their numbers may name other acts); the cover stays. A work written before
// the acts were kept opens by its numbers.
TEST(WorkActs, DamagedActsAreToldAndKeepTheirNumbersOnlyWhereTheLibraryIsKnownToBeTheirs) {
  const std::vector<uint8_t> old_file = Saved(First(), Kept::kNumbers);
  const std::vector<uint8_t> acts_only = Saved(First(), Kept::kActs);
  const std::vector<uint8_t> bytes = Saved(First());
  const std::vector<uint8_t> units(bytes.begin() + long(acts_only.size()), bytes.end());
  WorkLists whole = Read(old_file);
  const std::vector<int32_t> numbers = Topics(whole);
  // The acts of one place fewer than the work has.
  binders::BinderAddresses fewer = *Read(bytes).addresses;
  fewer.acts.pop_back();
  const std::vector<uint8_t> encoded = binders::EncodeAddresses(fewer);
  std::vector<uint8_t> one_short = old_file;
  for (int i = 0; i < 4; ++i) one_short.push_back(uint8_t(encoded.size() >> (8 * i)));
  one_short.insert(one_short.end(), encoded.begin(), encoded.end());
  const auto with_units = [&](std::vector<uint8_t> file) {
    file.insert(file.end(), units.begin(), units.end());
    return file;
  };
  std::vector<uint8_t> another_magic = acts_only;
  another_magic.back() ^= 0xFF;
  std::vector<uint8_t> inflated = bytes;
  inflated[old_file.size() + 3] = 0x7F;
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    bool told;  // whether the file still tells the library it was saved on
  } cases[] = {
      {"one place short", with_units(one_short), true},
      {"another magic", with_units(another_magic), true},
      {"one place short, no units", one_short, true},  // the acts' own end tells it
      {"a count past the end", inflated, true},        // the units' end tells it
      {"another magic, no units", another_magic, false},
      {"cut after the count", std::vector<uint8_t>(one_short.begin(), one_short.begin() + long(old_file.size() + 4)),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkLists lists = Read(c.file);
    EXPECT_FALSE(lists.addresses);
    EXPECT_TRUE(lists.lost.addresses);
    EXPECT_FALSE(lists.lost.parts);
    EXPECT_FALSE(lists.lost.print_list);
    EXPECT_EQ(Topics(lists), numbers);
    const WorkLeftOut left_out = PlaceWorkOn(binders::LibraryOf(First()), lists, PositionOf, NoLines);
    if (c.told) {
      EXPECT_TRUE(left_out.empty());
      EXPECT_EQ(Topics(lists), numbers);
      continue;
    }
    EXPECT_TRUE(left_out.missing.empty());
    EXPECT_FALSE(left_out.another_library);
    EXPECT_EQ(left_out.sheets, 2u);
    EXPECT_EQ(left_out.history, 0u);  // the sheets' histories go with them
    EXPECT_EQ(left_out.bookmarks, std::vector<std::string>{lumo::test::Cp("Rozporządzenie")});
    EXPECT_EQ(left_out.print_list, 1u);
    EXPECT_TRUE(Topics(lists).empty());
  }
  WorkLists before = Read(old_file);
  EXPECT_FALSE(before.lost.any());
  EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(Early()), before, PositionOf, NoLines).empty());
  EXPECT_EQ(Topics(before), numbers);
  EXPECT_EQ(WorkLossText({false, false, true, true}), "listy do wydruku, adresów aktów");
}

// The fault this keeps away: a work whose acts' addresses were damaged, opened on another library,
// opened its places by their numbers, on other acts, without a word. Its places past the front topics
// are left out and named (the bookmarks by name), after the damage; the cover stays.
TEST(WorkActs, DamagedActsOnAnotherLibraryLeaveOutAndNameThePlaces) {
  std::vector<uint8_t> file = Saved(First());
  file[Saved(First(), Kept::kActs).size() - 1] ^= 0xFF;  // part 11's magic
  WorkLists lists = Read(file);
  ASSERT_TRUE(lists.lost.addresses);
  // The first sheet (2000 poz. 15) stands on both libraries, but its number is another act's here.
  const WorkLeftOut left_out = PlaceWorkOn(binders::LibraryOf(All()), lists, PositionOf, NoLines);
  EXPECT_TRUE(left_out.another_library);
  EXPECT_EQ(left_out.sheets, 2u);
  EXPECT_EQ(left_out.print_list, 1u);
  EXPECT_TRUE(lists.sheets.empty());
  EXPECT_TRUE(lists.bookmarks.empty());
  EXPECT_TRUE(lists.print_list.empty());
  const std::string told = base::cp1250::to_utf8(MissingWorkActsMessage("w1.lkl", left_out));
  EXPECT_EQ(told,
            "Nie udało się odczytać adresów aktów z pracy „w1.lkl”, a zapisano ją w innej bibliotece: numery jej "
            "miejsc wskazują tu inne akty. Pominięto:\narkusze (z ich historią): 2\nzakładki: „Rozporządzenie”\n"
            "miejsca listy do wydruku: 1\nPlik pracy pozostaje bez zmian, dopóki nie zapiszesz pracy.");

  // A sheet on the cover stays, with its history entries on the front topics; one on a topic
  // outside the tree after it (an index's page) is numbered by what comes before it, and goes.
  WorkLists cover = Read(file);
  const int32_t last = All().RecordCount() - 1;
  shell::ContentsRecord after_the_tree;
  ASSERT_TRUE(All().ReadRecord(last, after_the_tree));
  ASSERT_EQ(after_the_tree.level, 0);
  cover.sheets[1].topic = 0;
  cover.sheets[1].history = {Place(0), Place(PlaceIn(First(), 2000, 15, 0)), Place(last)};
  cover.sheets[1].history_count = 3;
  cover.lost.addresses = true;
  const WorkLeftOut kept = PlaceWorkOn(binders::LibraryOf(All()), cover, PositionOf, NoLines);
  EXPECT_EQ(kept.sheets, 1u);
  EXPECT_EQ(kept.history, 2u);
  ASSERT_EQ(cover.sheets.size(), 1u);
  EXPECT_EQ(Topics(cover), (std::vector<int32_t>{0, 0}));
}

// The fault this keeps away: a bookmark on the row of a yearbook or of an issue kept its number, so
// on the same acts compiled again with more it opened another row. Each finds its own row there.
TEST(WorkActs, OnTheActsCompiledAgainWithMoreABookmarkOnARowFindsItsRow) {
  const std::vector<int32_t> rows = {YearbookOf(First(), 2004), IssueOf(First(), 2004, 104)};
  const std::vector<int32_t> expected = {YearbookOf(All(), 2004), IssueOf(All(), 2004, 104)};
  ASSERT_GE(rows[0], 0);
  ASSERT_GE(rows[1], 0);
  ASSERT_NE(rows, expected) << "the libraries number the rows alike";
  WorkLists lists = Read(Saved(First(), Kept::kActsAndUnits, WorkWithRows));
  ASSERT_TRUE(lists.addresses);
  EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(All()), lists, PositionOf, NoLines).empty());
  ASSERT_EQ(lists.bookmarks.size(), 3u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(lists.bookmarks[i + 1]->m_nTopic, expected[i]) << i;
    EXPECT_EQ(lists.bookmarks[i + 1]->m_nPosition, PositionOf(expected[i])) << i;
  }
  // The acts' places move as they do without rows; the start page keeps its number.
  EXPECT_EQ(lists.bookmarks[0]->m_nTopic, PlaceIn(All(), 2004, 104, 0));
  EXPECT_EQ(lists.sheets[1].history[0].m_nTopic, 0);
}

// On a library without the year 2004 its yearbook and its issue are named, once each, beside the
// act, and the bookmarks on them are left out.
TEST(WorkActs, OnALibraryWithoutTheYearItsRowsAreNamedAndLeftOut) {
  WorkLists lists = Read(Saved(First(), Kept::kActsAndUnits, WorkWithRows));
  const WorkLeftOut missing = PlaceWorkOn(binders::LibraryOf(Early()), lists, PositionOf, NoLines);
  ASSERT_EQ(missing.missing.size(), 4u);
  EXPECT_TRUE(lists.bookmarks.empty());
  const std::string told = base::cp1250::to_utf8(MissingWorkActsMessage("w1.lkl", missing));
  shell::ContentsRecord issue;
  ASSERT_TRUE(First().ReadRecord(IssueOf(First(), 2004, 104), issue));
  const std::string issue_line = "Dz.U. z 2004 r. Nr " + std::to_string(issue.number) + "\n";
  EXPECT_EQ(told.find("W tej bibliotece nie ma z pracy „w1.lkl”:\n"), 0u) << told;
  for (const std::string& line : {std::string("\nRocznik 2004\n"), "\n" + issue_line, std::string("poz. 104")}) {
    const size_t at = told.find(line);
    EXPECT_NE(at, std::string::npos) << line << ": " << told;
    EXPECT_EQ(told.find(line, at + 1), std::string::npos) << line << " named twice: " << told;
  }
  EXPECT_NE(told.find("do wydruku, które do nich prowadzą, pominięto. Plik pracy pozostaje bez zmian"),
            std::string::npos)
      << told;
  WorkLeftOut yearbook;
  yearbook.missing = {binders::ActAddress{2004, 0, 0, {}, shell::kLevelYearbook}};
  const std::string one = base::cp1250::to_utf8(MissingWorkActsMessage("w1.lkl", yearbook));
  EXPECT_EQ(one.find("W tej bibliotece nie ma z pracy „w1.lkl”:\nRocznik 2004\nArkusze, wpisy historii, zakładki i "
                     "miejsca listy do wydruku, które do niego prowadzą, pominięto."),
            0u)
      << one;
}

// The acts as the work file carried them before the rows were kept, byte for byte: a place outside
// every act, then the 2000 poz. 15 of another library. They read as they did, and a work so written
// keeps the numbers of its places outside acts on any library.
TEST(WorkActs, TheActsWrittenBeforeTheRowsReadAsTheyDid) {
  std::vector<uint8_t> acts = {
      0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // outside
      0x05, 0x00, 0x00, 0x00, 0xD0, 0x07, 0x03, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x01, 0x00, 'U'};
  const std::vector<uint8_t> tail = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C,
                                     0x0D, 0x0E, 0x0F, 0x10, 0x02, 0x00, 0x00, 0x00, 0x21, 0x00, 0x00, 0x00,
                                     'L',  'u',  'm',  'o',  'S',  'E',  'G',  'A'};
  acts.insert(acts.end(), tail.begin(), tail.end());
  const std::optional<binders::BinderAddresses> read = binders::AddressesAtEnd(acts);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->acts.size(), 2u);
  EXPECT_EQ(read->acts[0].record, -1);
  EXPECT_EQ(read->acts[0].address.row, 0);
  EXPECT_EQ(read->acts[0].address.year, 0);
  EXPECT_EQ(read->acts[1].record, 5);
  EXPECT_TRUE(read->acts[1].address.SamePlace(binders::ActAddress{2000, 3, 15, "U"}));
  EXPECT_EQ(binders::EncodeAddresses(*read), acts);

  // A work with rows is that same part with the rows before it: a reader of the acts alone reads
  // the acts from the tail as before and keeps the rows' numbers.
  const std::vector<uint8_t> old_file = Saved(First(), Kept::kNumbers, WorkWithRows);
  const std::vector<uint8_t> bytes = Saved(First(), Kept::kActs, WorkWithRows);
  binders::BinderAddresses without_rows = *Read(bytes).addresses;
  for (binders::BinderAct& act : without_rows.acts) {
    if (act.address.row) act = {};
  }
  const std::vector<uint8_t> acts_only = binders::EncodeAddresses(without_rows);
  constexpr size_t kRows = 2 * 11 + 12;
  ASSERT_EQ(bytes.size(), old_file.size() + 4 + kRows + acts_only.size());
  EXPECT_TRUE(std::equal(acts_only.begin(), acts_only.end(), bytes.end() - long(acts_only.size())));
  EXPECT_TRUE(std::equal(bytes.begin() + long(old_file.size() + 4 + kRows) - 8,
                         bytes.begin() + long(old_file.size() + 4 + kRows), "LumoROWS"));

  // The work written with the acts alone: its acts move, its rows keep their numbers.
  std::vector<uint8_t> before_rows = old_file;
  for (int i = 0; i < 4; ++i) before_rows.push_back(uint8_t(acts_only.size() >> (8 * i)));
  before_rows.insert(before_rows.end(), acts_only.begin(), acts_only.end());
  WorkLists lists = Read(before_rows);
  ASSERT_TRUE(lists.addresses);
  EXPECT_FALSE(lists.lost.any());
  EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(All()), lists, PositionOf, NoLines).empty());
  ASSERT_EQ(lists.bookmarks.size(), 3u);
  EXPECT_EQ(lists.bookmarks[0]->m_nTopic, PlaceIn(All(), 2004, 104, 0));
  EXPECT_EQ(lists.bookmarks[1]->m_nTopic, YearbookOf(First(), 2004));
  EXPECT_EQ(lists.bookmarks[2]->m_nTopic, IssueOf(First(), 2004, 104));
}

// Rows that do not read as described cost the whole part, as damaged acts do; on the library the work
// was saved on the places keep their numbers.
TEST(WorkActs, DamagedRowsAreToldAndThePlacesKeepTheirNumbers) {
  const std::vector<uint8_t> old_file = Saved(First(), Kept::kNumbers, WorkWithRows);
  const std::vector<uint8_t> bytes = Saved(First(), Kept::kActsAndUnits, WorkWithRows);
  const size_t rows = old_file.size() + 4;  // the first row: its place, level, year, issue
  const auto changed = [&](size_t at, uint8_t value) { return Changed(bytes, at, value); };
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"the place of an act", changed(rows, 0)},
      {"a place past the last", changed(rows + 1, 0x7F)},
      {"another level", changed(rows + 4, 7)},
      {"a year before 1900", changed(rows + 6, 0)},
      {"a yearbook with an issue", changed(rows + 7, 1)},
      {"more rows than bytes", changed(rows + 2 * 11, 0x7F)},
  };
  WorkLists plain = Read(old_file);
  const std::vector<int32_t> numbers = Topics(plain);
  for (const auto& [what, file] : cases) {
    SCOPED_TRACE(what);
    WorkLists lists = Read(file);
    EXPECT_FALSE(lists.addresses);
    EXPECT_TRUE(lists.lost.addresses);
    EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(First()), lists, PositionOf, NoLines).empty());
    EXPECT_EQ(Topics(lists), numbers);
  }
}

// Libraries of 1998 poz. 34 (and 2000 poz. 15) as the samples have it, with a third chapter, and
// without its second chapter and its attachment.
const shell::ContentsIndexReader& Act34(const std::string& name, const std::string& text) {
  return binders_test::SampleSubsetIndex({"1998_34.txt", "2000_15.txt", "karta.png"}, name, {{"1998_34.txt", text}});
}
const shell::ContentsIndexReader& Sample34() { return Act34("act34", lumo::test::SampleAct34()); }
const shell::ContentsIndexReader& Longer34() { return Act34("act34_longer", lumo::test::SampleAct34WithAThirdChapter()); }
const shell::ContentsIndexReader& Shorter34() { return Act34("act34_shorter", lumo::test::SampleAct34WithoutAChapterAndItsAttachment()); }

// The unit of 1998 poz. 34 on `index` whose title text begins with `label` (its attachment's with
// "ZAŁĄCZNIK"), -1 when it has none.
int32_t UnitOf34(const shell::ContentsIndexReader& index, const std::string& label) {
  binders::ActRange act;
  if (!binders::FindActRange(index, ActAt(index, 1998, 34), act)) return -1;
  for (int32_t r = act.act + 1; r < act.end; ++r) {
    shell::ContentsRecord record;
    std::string text;
    if (index.ReadRecord(r, record) && index.ReadText(record, text) && text.rfind(label + "#", 0) == 0) return r;
  }
  return -1;
}

// The work of the issue on 1998 poz. 34: a sheet, a bookmark and a print-list place on "DZIAŁ II",
// the sheet come from the act's second chapter and its attachment.
WorkLists WorkOn34(const shell::ContentsIndexReader& index) {
  WorkLists lists;
  WorkSheet sheet;
  sheet.topic = UnitOf34(index, lumo::test::Cp("DZIAŁ II"));
  sheet.history = {Place(UnitOf34(index, lumo::test::Cp("Rozdział 2"))),
                   Place(UnitOf34(index, lumo::test::Cp("ZAŁĄCZNIK")))};
  sheet.history_count = 2;
  lists.sheets = {sheet};
  auto bookmark = std::make_unique<CMvBookmarkItem>();
  static_cast<CMvHistoryItem&>(*bookmark) = Place(sheet.topic);
  bookmark->m_strName = CString(lumo::test::Cp("Dz.U. 1998 poz. 34 DZIAŁ II"));
  lists.bookmarks.push_back(std::move(bookmark));
  auto printed = std::make_unique<CMvPrintmarkItem>();
  static_cast<CMvHistoryItem&>(*printed) = Place(sheet.topic);
  lists.print_list.push_back(std::move(printed));
  return lists;
}

// The units' names go with the acts, after them: the file is the one written before with part 12
// added, reads back to the names each place lay in, and is written again the same.
TEST(WorkActs, TheUnitsOfThePlacesAreKeptByTheirNames) {
  const std::vector<uint8_t> acts_only = Saved(Sample34(), Kept::kActs, WorkOn34);
  const std::vector<uint8_t> bytes = Saved(Sample34(), Kept::kActsAndUnits, WorkOn34);
  ASSERT_GT(bytes.size(), acts_only.size());
  EXPECT_TRUE(std::equal(acts_only.begin(), acts_only.end(), bytes.begin()));
  WorkLists lists = Read(bytes);
  ASSERT_TRUE(lists.parts);
  EXPECT_FALSE(lists.lost.any());
  const std::string second = lumo::test::Cp("DZIAŁ II#Zbiory i ich udostępnianie");
  const std::vector<binders::PartNames> expected = {
      {second},
      {lumo::test::Cp("DZIAŁ I#Przepisy ogólne"), lumo::test::Cp("Rozdział 2#Organizacja")},
      {lumo::test::Cp("Załącznik nr 1#WZÓR KARTY CZYTELNIKA")},
      {second},
      {second}};
  EXPECT_EQ(lists.parts->names, expected);
  EXPECT_EQ(lists.parts->library, *Sample34().Stamp());
  EXPECT_EQ(lumo::test::WorkFileBytes(lists), bytes);
  // A reader of the acts alone stops before the names.
  EXPECT_TRUE(Read(acts_only).addresses);
  EXPECT_FALSE(Read(acts_only).lost.any());
  EXPECT_EQ(binders::PartNamesText(expected[1]), lumo::test::Cp("DZIAŁ I, Rozdział 2"));
}

// The fault this keeps away: with a chapter added before "DZIAŁ II", the place kept as the n-th unit
// of the act showed the new chapter. Each place goes to its own unit, wherever it lies now, and
// nothing is said; on the same act compiled again each stays where it was.
TEST(WorkActs, OnTheActWithAChapterAddedEachPlaceFindsItsOwnUnit) {
  const int32_t second = UnitOf34(Sample34(), lumo::test::Cp("DZIAŁ II"));
  const int32_t moved = UnitOf34(Longer34(), lumo::test::Cp("DZIAŁ II"));
  ASSERT_GE(second, 0);
  ASSERT_NE(moved - ActAt(Longer34(), 1998, 34), second - ActAt(Sample34(), 1998, 34)) << "nothing came before it";
  for (const auto* library : {&Longer34(), &Act34("act34_again", lumo::test::SampleAct34())}) {
    WorkLists lists = Read(Saved(Sample34(), Kept::kActsAndUnits, WorkOn34));
    EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(*library), lists, PositionOf, NoLines).empty());
    const int32_t division = UnitOf34(*library, lumo::test::Cp("DZIAŁ II"));
    EXPECT_EQ(Topics(lists), (std::vector<int32_t>{division, UnitOf34(*library, lumo::test::Cp("Rozdział 2")),
                                                   UnitOf34(*library, lumo::test::Cp("ZAŁĄCZNIK")), division,
                                                   division}));
    EXPECT_EQ(lists.bookmarks[0]->m_nPosition, PositionOf(division));
  }
  // A work saved before the units were named goes as deep into the act as it lay, as it did.
  WorkLists old = Read(Saved(Sample34(), Kept::kActs, WorkOn34));
  EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(Longer34()), old, PositionOf, NoLines).empty());
  EXPECT_EQ(old.sheets[0].topic, ActAt(Longer34(), 1998, 34) + (second - ActAt(Sample34(), 1998, 34)));
}

// The fault this keeps away: saved on the longer act and opened on the shorter, a place on a unit
// the act no longer has opened the act's top, silently. The unit is named with its act, once, and
// the places on it left out; the places on units it keeps go there.
TEST(WorkActs, AUnitTheActNoLongerHasIsNamedWithItsAct) {
  WorkLists lists = Read(Saved(Longer34(), Kept::kActsAndUnits, WorkOn34));
  lists.sheets[0].history.push_back(lists.sheets[0].history.back());
  lists.sheets[0].history_count = 3;
  lists.parts->names.insert(lists.parts->names.begin() + 3, lists.parts->names[2]);
  lists.addresses->acts.insert(lists.addresses->acts.begin() + 3, lists.addresses->acts[2]);
  const WorkLeftOut left_out = PlaceWorkOn(binders::LibraryOf(Shorter34()), lists, PositionOf, NoLines);
  ASSERT_EQ(left_out.missing.size(), 2u);
  EXPECT_EQ(left_out.missing[0].part, lumo::test::Cp("DZIAŁ I, Rozdział 2"));
  EXPECT_EQ(left_out.missing[1].part, lumo::test::Cp("Załącznik nr 1"));
  const int32_t division = UnitOf34(Shorter34(), lumo::test::Cp("DZIAŁ II"));
  EXPECT_EQ(Topics(lists), (std::vector<int32_t>{division, division, division}));
  const std::string told = base::cp1250::to_utf8(MissingWorkActsMessage("w1.lkl", left_out));
  EXPECT_EQ(told.find("W tej bibliotece nie ma z pracy „w1.lkl”:\n"
                      "Dz.U. z 1998 r. Nr 12, poz. 34, DZIAŁ I, Rozdział 2 – USTAWA o bibliotekach gminnych i "
                      "czytelniach\n"
                      "Dz.U. z 1998 r. Nr 12, poz. 34, Załącznik nr 1 – USTAWA o bibliotekach gminnych i "
                      "czytelniach\n"),
            0u)
      << told;
  EXPECT_NE(told.find("\nArkusze, wpisy historii, zakładki i miejsca listy do wydruku, które do nich prowadzą, "
                      "pominięto. Plik pracy pozostaje bez zmian"),
            std::string::npos)
      << told;
}

// Units' names that do not read as described, or are not one for each place, are lost and told; the
// places then go as deep into their acts as they lay.
TEST(WorkActs, DamagedUnitsAreToldAndThePlacesGoAsDeepAsTheyLay) {
  const std::vector<uint8_t> acts_only = Saved(Sample34(), Kept::kActs, WorkOn34);
  const std::vector<uint8_t> bytes = Saved(Sample34(), Kept::kActsAndUnits, WorkOn34);
  const size_t units = acts_only.size() + 4;  // the count, then the first place's names
  const auto changed = [&](size_t at, uint8_t value) { return Changed(bytes, at, value); };
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"a place fewer", changed(units, 4)},
      {"too many levels", changed(units + 4, 11)},
      {"a name past the end", changed(units + 6, 0x7F)},
      {"cut short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)},
      {"a count past the end", changed(acts_only.size() + 3, 0x7F)},
  };
  for (const auto& [what, file] : cases) {
    SCOPED_TRACE(what);
    WorkLists lists = Read(file);
    EXPECT_TRUE(lists.addresses);
    EXPECT_FALSE(lists.parts);
    EXPECT_TRUE(lists.lost.parts);
    EXPECT_FALSE(lists.lost.addresses);
    EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(Longer34()), lists, PositionOf, NoLines).empty());
    EXPECT_EQ(lists.sheets[0].topic, ActAt(Longer34(), 1998, 34) + UnitOf34(Sample34(), lumo::test::Cp("DZIAŁ II")) -
                                         ActAt(Sample34(), 1998, 34));
  }
  EXPECT_EQ(WorkLossText({false, false, false, true, true}), "adresów aktów, nazw części aktów");
}

}  // namespace
