// A work's places on libraries of the sample acts: saved on four acts, the work file carries the act
// of each place; read back on the same library nothing moves, on the same acts compiled again with
// more each place finds its own act (where its number names another), and on a library without some
// of them those are named once and left out. A work written before the acts were kept opens by its
// numbers as it always did, and a damaged part of acts is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/cp1250.h"
#include "shell/work_acts.h"
#include "shell/work_file.h"
#include "shell/work_items.h"
#include "tests/binders/binder_fixture.h"
#include "tests/support/cp1250_text.h"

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

// The work's file as saved on `index`, with the acts of its places or (`with_acts` false) as works
// were written before.
std::vector<uint8_t> Saved(const shell::ContentsIndexReader& index, bool with_acts = true) {
  WorkLists lists = SavedWork(index);
  if (with_acts) lists.addresses = WorkAddresses(binders::LibraryOf(index), lists);
  CUserData settings;
  CDocumentData statistics;
  CArchive ar;
  SerializeWork(ar, settings, statistics, lists);
  return ar.TakeBytes();
}

WorkLists Read(const std::vector<uint8_t>& bytes) {
  WorkLists lists;
  CUserData settings;
  CDocumentData statistics;
  CArchive ar(bytes);
  SerializeWork(ar, settings, statistics, lists);
  return lists;
}

// Every place's topic in the order of ForEachWorkPlace.
std::vector<int32_t> Topics(WorkLists& lists) {
  std::vector<int32_t> topics;
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem*) { topics.push_back(topic); });
  return topics;
}

// Text positions as a library gives them, for the test: the topic's number, tenfold, and one.
int32_t PositionOf(int32_t topic) { return topic * 10 + 1; }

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
  EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(First()), lists, no_position).empty());
  EXPECT_EQ(Topics(lists), saved);
  EXPECT_EQ(lists.sheets[0].history[1].m_nPosition, saved[3] * 10);

  // Saved again there, the file is the same.
  WorkLists again = Read(bytes);
  again.addresses = WorkAddresses(binders::LibraryOf(First()), again);
  CUserData settings;
  CDocumentData statistics;
  CArchive ar;
  SerializeWork(ar, settings, statistics, again);
  EXPECT_EQ(ar.TakeBytes(), bytes);
}

// The fault this keeps away: on the same acts compiled again with more, the numbers the work kept
// name other acts; each place goes to its own act, to the same unit of it.
TEST(WorkActs, OnTheActsCompiledAgainWithMoreEachPlaceFindsItsOwnAct) {
  WorkLists lists = Read(Saved(First()));
  ASSERT_NE(Topics(lists)[0], PlaceIn(All(), 2000, 15, 0)) << "the libraries number the act alike";
  EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(All()), lists, PositionOf).empty());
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
  const std::vector<binders::ActAddress> missing = PlaceWorkOn(binders::LibraryOf(Early()), lists, PositionOf);
  ASSERT_EQ(missing.size(), 2u);
  // In the order first met: the second sheet's act, then the first sheet's history.
  EXPECT_EQ(std::pair(missing[0].year, missing[0].position), std::pair(2004, 104));
  EXPECT_EQ(std::pair(missing[1].year, missing[1].position), std::pair(2001, 2786));
  EXPECT_EQ(Topics(lists), (std::vector<int32_t>{PlaceIn(Early(), 2000, 15, 0), PlaceIn(Early(), 2000, 15, 0)}));
  ASSERT_EQ(lists.sheets.size(), 1u);
  EXPECT_TRUE(lists.sheets[0].history.empty());
  EXPECT_EQ(lists.sheets[0].history_count, 0u);
  EXPECT_TRUE(lists.bookmarks.empty());
  EXPECT_EQ(lists.print_list.size(), 1u);

  const std::string told = base::cp1250::to_utf8(MissingWorkActsMessage("w1.lkl", missing));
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
  const std::vector<uint8_t> old_file = Saved(First(), false);
  const std::vector<uint8_t> bytes = Saved(First());
  ASSERT_GT(bytes.size(), old_file.size());
  EXPECT_TRUE(std::equal(old_file.begin(), old_file.end(), bytes.begin()));
  WorkLists lists = Read(old_file);
  EXPECT_FALSE(lists.addresses);
  EXPECT_FALSE(lists.lost.any());
  const std::vector<int32_t> saved = Topics(lists);
  EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(Early()), lists, PositionOf).empty());
  EXPECT_EQ(Topics(lists), saved);
  EXPECT_EQ(lists.sheets.size(), 2u);
  EXPECT_EQ(lists.bookmarks.size(), 1u);
}

// The acts are read whole or not at all: damaged, or not one for each place, they are lost (and the
// user told), and the places keep their numbers.
TEST(WorkActs, DamagedActsAreToldAndThePlacesKeepTheirNumbers) {
  const std::vector<uint8_t> old_file = Saved(First(), false);
  const std::vector<uint8_t> bytes = Saved(First());
  WorkLists whole = Read(old_file);
  const std::vector<int32_t> numbers = Topics(whole);
  // The acts of one place fewer than the work has.
  binders::BinderAddresses fewer = *Read(bytes).addresses;
  fewer.acts.pop_back();
  const std::vector<uint8_t> encoded = binders::EncodeAddresses(fewer);
  std::vector<uint8_t> one_short = old_file;
  for (int i = 0; i < 4; ++i) one_short.push_back(uint8_t(encoded.size() >> (8 * i)));
  one_short.insert(one_short.end(), encoded.begin(), encoded.end());
  std::vector<uint8_t> another_magic = bytes;
  another_magic.back() ^= 0xFF;
  std::vector<uint8_t> inflated = bytes;
  inflated[old_file.size() + 3] = 0x7F;
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"one place short", one_short},
      {"another magic", another_magic},
      {"cut short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 3)},
      {"cut after the count", std::vector<uint8_t>(one_short.begin(), one_short.begin() + long(old_file.size() + 4))},
      {"none (written before)", old_file},
      {"a count past the end", inflated},
  };
  for (const auto& [what, file] : cases) {
    SCOPED_TRACE(what);
    WorkLists lists = Read(file);
    EXPECT_FALSE(lists.addresses);
    EXPECT_FALSE(lists.lost.print_list);
    EXPECT_EQ(lists.print_list.size(), 1u);
    EXPECT_EQ(Topics(lists), numbers);
    EXPECT_TRUE(PlaceWorkOn(binders::LibraryOf(Early()), lists, PositionOf).empty());
    EXPECT_EQ(Topics(lists), numbers);
  }
  for (const auto& [what, file] : cases) EXPECT_EQ(Read(file).lost.addresses, file.size() > old_file.size()) << what;
  EXPECT_EQ(WorkLossText({false, false, true, true}), "listy do wydruku, adresów aktów");
}

}  // namespace
