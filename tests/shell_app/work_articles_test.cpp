// A work's places inside articles: an article's heading and its numbered paragraphs found in a
// unit's text (a table of text fragments), and a work on 1998 poz. 34 whose sheet, history entry,
// bookmark and print-list place lie in its articles (and a bookmark in the text of 2000 poz. 15,
// which has no divisions), read back on the act as saved, compiled again, with articles added
// before them, with its unit moved and without one of them. A file without the
// places' articles opens as before, and a damaged part of them is told.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "navigation/act_articles.h"
#include "navigation/binder_library.h"
#include "platform/base/cp1250.h"
#include "shell/topic_lines.h"
#include "shell/work_acts.h"
#include "shell/work_file.h"
#include "tests/binders/binder_fixture.h"
#include "tests/compiler/library_fixture.h"
#include "shell/library_texts.h"
#include "tests/shell_app/work_file_io.h"
#include "tests/support/cp1250_text.h"
#include "tests/support/sample_act_versions.h"

namespace work_articles_test {
namespace {

using binders::ArticlePlace;
using binders::TopicLines;
std::string Cp(const std::string& utf8) { return lumo::test::Cp(utf8.c_str()); }

TopicLines LinesOfTexts(const std::vector<std::string>& texts) {
  TopicLines lines;
  for (size_t i = 0; i < texts.size(); ++i) lines.push_back({int32_t(100 + 10 * i), Cp(texts[i])});
  return lines;
}

// The act's own articles of a text, as a library gives them: the headings of lines `own` are the
// act's, every other heading is quoted.
binders::OwnArticles OwnAt(const TopicLines& lines, std::vector<size_t> own) {
  std::map<std::string, int32_t> at;
  for (size_t line : own) at.emplace(binders::ArticleHeadingNumber(lines[line].text), lines[line].position);
  return [at](std::string_view number) {
    const auto found = at.find(std::string(number));
    return found == at.end() ? -1 : found->second;
  };
}

std::vector<std::string> Utf8Names(const ArticlePlace& place) {
  std::vector<std::string> names;
  for (const std::string& name : place.names) names.push_back(base::cp1250::to_utf8(name));
  return names;
}

// What opens an article's heading: "Art.", blanks (a no-break space among them) and a number with
// its full stop, or as some journal files write them, after a quotation mark where it is quoted.
TEST(ActArticles, AHeadingIsArtAndANumber) {
  const struct {
    const char* text;
    const char* number;
  } cases[] = {
      {"Art. 5. Tekst", "5"},       {"Art. 12a. Tekst", "12a"},   {"Art. 6^2. Tekst", "6^2"},
      {"Art. 6{2}. Tekst", "6^2"},  {"Art.\u00a02.", "2"},        {"Art.\u00a0 14.\u00a0§ 1.", "14"},
      {"  Art. 7.", "7"},           {"„Art. 8. § 1. Nie", "8"},   {"\"Art. 13. § 1.", "13"},
      // As some journal files write an article's heading, its first paragraph run on after it.
      {"Art.5. Tekst", "5"},        {"Art 22. Tekst", "22"},      {"Art. 50 1. Przepisy", "50"},
      {"Art. 60 . Tekst", "60"},    {"Art. 5.Tekst", "5"},        {"Art. l. Tekst", "1"},
      // No heading.
      {"Art. 12345. Tekst", ""},    {"art. 5. Tekst", ""},        {"Artykuł 5.", ""},
      {"Art. 5, Tekst", ""},        {"Art. 0. Tekst", ""},        {"Art. 5abc. Tekst", ""},
      {"Art 5.Tekst", ""},          {"Art. l Tekst", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(binders::ArticleHeadingNumber(Cp(c.text)), c.number) << c.text;
}

// The articles and paragraphs a line of a unit's text opens, and where a place kept by them goes in
// another text of the unit.
TEST(ActArticles, APlaceIsNamedByItsArticleAndParagraphAndFoundByThem) {
  const TopicLines saved = LinesOfTexts({"Rozdział 2", "Organizacja", "Art. 3. Bibliotekę tworzy rada gminy:",
                                         "1) nazwę,", "Art. 4. 1. Bibliotekę prowadzi kierownik.",
                                         "2. Kierownika powołuje wójt,", "a odwołuje rada.", "§ 3. Nie ust.",
                                         "Art. 12a. Tekst.", "Art. 6^2. Tekst.", "Art. 13. 1. Opłaty wynoszą:",
                                         "1. za kartę 5 zł,", "2. za wpis 2 zł.", "2. Opłaty pobiera kierownik.",
                                         "Art. 14 1. Przepisy stosuje się.", "2. W przypadku braku warunków."});
  const binders::OwnArticles own = OwnAt(saved, {2, 4, 8, 9, 10, 14});
  const struct {
    size_t line;
    std::vector<std::string> names;
    uint32_t lines;
  } named[] = {
      {0, {}, 0},                        // above every article
      {1, {}, 0},
      {2, {"Art. 3"}, 0},                // the heading's line
      {3, {"Art. 3"}, 1},                // a point is no paragraph
      {4, {"Art. 4"}, 0},                // its first paragraph runs on the heading's line
      {5, {"Art. 4", "ust. 2"}, 0},
      {6, {"Art. 4", "ust. 2"}, 1},
      {7, {"Art. 4", "§ 3"}, 0},
      {8, {"Art. 12a"}, 0},
      {9, {"Art. 6^2"}, 0},
      {11, {"Art. 13", "ust. 1"}, 0},    // a list numbered as paragraphs are
      {12, {"Art. 13", "ust. 2"}, 0},
      {13, {"Art. 13", "ust. 2#2"}, 0},  // the article's own second paragraph after it
      {15, {"Art. 14", "ust. 2"}, 0},    // in an article whose heading has no full stop
  };
  for (const auto& c : named) {
    SCOPED_TRACE(c.line);
    const ArticlePlace place = binders::ArticlePlaceAt(saved, saved[c.line].position, 77, own);
    EXPECT_EQ(Utf8Names(place), c.names);
    EXPECT_EQ(place.lines, c.lines);
    if (c.names.empty()) EXPECT_FALSE(binders::FindArticlePlace(saved, place, own));
    // On the same text every place comes back to its own line, as far into it.
    if (c.names.empty()) continue;
    const auto back = binders::FindArticlePlace(saved, place, own);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->line, c.line);
    EXPECT_EQ(back->fraction, 77);
  }
  EXPECT_TRUE(binders::ArticlePlaceAt(saved, 12345, 0, own).names.empty());
  EXPECT_TRUE(binders::ArticlePlaceAt(saved, -1, 0, own).names.empty());
  // A text whose headings the library gives no article of has none of its own.
  EXPECT_TRUE(binders::ArticlePlaceAt(saved, saved[5].position, 0, OwnAt(saved, {})).names.empty());
  EXPECT_TRUE(binders::ArticlePlaceAt(saved, saved[5].position, 0, {}).names.empty());

  // Another text of the unit: an article before them, a line fewer in Art. 4's second paragraph, no
  // third paragraph.
  const TopicLines now = LinesOfTexts({"Rozdział 2", "Organizacja", "Art. 2a. Nowy.", "Art. 3. Bibliotekę tworzy:",
                                       "1) nazwę,", "Art. 4. 1. Bibliotekę prowadzi kierownik.",
                                       "2. Kierownika powołuje wójt.", "Art. 12a. Tekst."});
  const struct {
    size_t saved;
    long line;  // -1: not found
    int32_t fraction;
  } found[] = {{2, 3, 77}, {3, 4, 77}, {5, 6, 77}, {6, 6, 0}, {7, 5, 0}, {8, 7, 77}, {9, -1, 0}};
  for (const auto& c : found) {
    SCOPED_TRACE(c.saved);
    const auto line = binders::FindArticlePlace(now, binders::ArticlePlaceAt(saved, saved[c.saved].position, 77, own),
                                                OwnAt(now, {2, 3, 5, 7}));
    ASSERT_EQ(line.has_value(), c.line >= 0);
    if (!line) continue;
    EXPECT_EQ(long(line->line), c.line);
    EXPECT_EQ(line->fraction, c.fraction);
  }
}

// An amending act's unit: its Art. 1 quotes an Art. 2 and an Art. 8 of the acts it changes (Art. 2
// twice, of two acts) before its own Art. 2 and Art. 8, the latter written with a no-break space.
// Each place is named by the own article that holds it and, inside it, by the quoted article it lies
// in; on the same text and on the text compiled again with an article and a chapter's heading added
// above, every place comes back to its own line (the same text), never to a quoted heading of its
// article's number.
TEST(ActArticles, APlaceOnTheActsOwnArticleIsNeverTakenForAQuotedOne) {
  const std::vector<std::string> unit = {
      "Art. 1. W ustawie z dnia 5 lutego 1999 r. wprowadza się następujące zmiany:",  // 0
      "1) art. 2 otrzymuje brzmienie:",                                                 // 1
      "„Art. 2. Ustala się przychody budżetu państwa",                                 // 2
      "1. w wysokości 100 zł,",                                                         // 3
      "2. na rok 1999.”,",                                                              // 4
      "2) art. 8 otrzymuje brzmienie:",                                                 // 5
      "Art. 8. § 1. Nie podlegają egzekucji:",                                          // 6
      "1) przedmioty urządzenia domowego,",                                             // 7
      "3) w ustawie z dnia 1 marca 1998 r. art. 2 otrzymuje brzmienie:",                // 8
      "„Art. 2. Przepis stosuje się odpowiednio.”.",                                   // 9
      "Art. 2. Ustawa wchodzi w życie z dniem ogłoszenia.",                             // 10
      "Art.\u00a08. 1. Traci moc ustawa z dnia 2 lutego 1990 r.",                       // 11
      "2. Przepisy wykonawcze zachowują moc.",                                          // 12
  };
  const TopicLines saved = LinesOfTexts(unit);
  const binders::OwnArticles own = OwnAt(saved, {0, 10, 11});
  const struct {
    size_t line;
    std::vector<std::string> names;
    uint32_t lines;
  } named[] = {
      {0, {"Art. 1"}, 0},
      {1, {"Art. 1"}, 1},
      {2, {"Art. 1", "Art. 2"}, 0},      // inside the quoted Art. 2
      {4, {"Art. 1", "Art. 2"}, 2},      // its paragraphs are the quoted article's
      {6, {"Art. 1", "Art. 8"}, 0},
      {8, {"Art. 1", "Art. 8"}, 2},      // the quoting article's own point, after the quotation
      {9, {"Art. 1", "Art. 2#2"}, 0},    // the second Art. 2 quoted
      {10, {"Art. 2"}, 0},               // the act's own Art. 2
      {11, {"Art. 8"}, 0},               // its own Art. 8, a no-break space after "Art."
      {12, {"Art. 8", "ust. 2"}, 0},
  };
  // Compiled again: a chapter's heading above, an own article added before Art. 2, every position
  // another.
  std::vector<std::string> again = {"Rozdział 1"};
  again.insert(again.end(), unit.begin(), unit.begin() + 10);
  again.push_back("Art. 1a. Nowy przepis.");
  again.insert(again.end(), unit.begin() + 10, unit.end());
  TopicLines now = LinesOfTexts(again);
  for (binders::TopicLine& line : now) line.position += 5000;
  const binders::OwnArticles own_now = OwnAt(now, {1, 11, 12, 13});
  for (const auto& c : named) {
    SCOPED_TRACE(c.line);
    const ArticlePlace place = binders::ArticlePlaceAt(saved, saved[c.line].position, 77, own);
    EXPECT_EQ(Utf8Names(place), c.names);
    EXPECT_EQ(place.lines, c.lines);
    const auto back = binders::FindArticlePlace(saved, place, own);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->line, c.line);
    EXPECT_EQ(back->fraction, 77);
    const auto moved = binders::FindArticlePlace(now, place, own_now);
    ASSERT_TRUE(moved);
    EXPECT_EQ(base::cp1250::to_utf8(now[moved->line].text), unit[c.line]);
    EXPECT_EQ(moved->fraction, 77);
  }
  // An own article the act no longer has is not found, whatever heading of its number is quoted.
  EXPECT_FALSE(binders::FindArticlePlace(now, binders::ArticlePlaceAt(saved, saved[10].position, 0, own),
                                         OwnAt(now, {1, 11, 13})));
}

// --- A work on 1998 poz. 34 ------------------------------------------------------------------------

// The libraries of 1998 poz. 34 (and 2000 poz. 15) a work meets: as the samples have it, the same
// compiled again, with articles added before its Art. 4 and Art. 5, with a chapter added before its
// second division, without Art. 4.
struct Library34 {
  const shell::ContentsIndexReader* index;
  compiler_test::TitlePtr title;
};
const Library34& Act34(const std::string& name, const std::string& text) {
  static std::map<std::string, Library34> done;
  Library34& library = done[name];
  if (!library.index) {
    library.index = &binders_test::SampleSubsetIndex({"1998_34.txt", "2000_15.txt", "karta.png"}, name,
                                                     {{"1998_34.txt", text}});
    library.title = compiler_test::OpenLibrary(compiler_test::Compile({}, name));
  }
  return library;
}
const Library34& Saved34() { return Act34("art34", lumo::test::SampleAct34()); }
const Library34& Again34() { return Act34("art34_again", lumo::test::SampleAct34()); }
const Library34& Added34() { return Act34("art34_added", lumo::test::SampleAct34WithArticlesAdded()); }
const Library34& Moved34() { return Act34("art34_moved", lumo::test::SampleAct34WithAThirdChapter()); }
const Library34& Without4() { return Act34("art34_without4", lumo::test::SampleAct34WithoutArticle4()); }
const Library34& Amending34() { return Act34("art34_amending", lumo::test::SampleAct34WithAnAmendingDivision()); }
const Library34& AmendingAgain34() {
  return Act34("art34_amending_again", lumo::test::SampleAct34WithAnAmendingDivision());
}
const Library34& AmendingAdded34() {
  return Act34("art34_amending_added",
               lumo::test::SampleAct34WithAnArticleBefore7(lumo::test::SampleAct34WithAnAmendingDivision()));
}
const Library34& Article4Moved34() { return Act34("art34_article4_moved", lumo::test::SampleAct34WithArticle4Moved()); }

binders::Library LibraryOf(const Library34& library) { return binders::LibraryOf(*library.index); }
LibraryTexts TextsOn(const Library34& library) {
  return LibraryTextsOf(library.title.get(), LibraryOf(library));
}

// The places of the work, each by its act (1998 poz. 34, or 2000 poz. 15, which has no divisions),
// its unit (by the beginning of its title text, an attachment's "ZAŁĄCZNIK"; empty for the act's own
// text) and the line its top lies on.
struct Where {
  const char* unit;
  const char* line;
  int year = 1998;
  int position = 34;
};
const Where kSheet{"Rozdział 2", "Art. 4."};               // on Art. 4
const Where kBeforeArticles{"Rozdział 2", "Rozdział 2"};   // a history entry above the chapter's articles
const Where kParagraph{"DZIAŁ II", "§ 2."};                // a bookmark in Art. 5 § 2
const Where kOwnText{"", "Art. 2.", 2000, 15};             // a bookmark in the act's own text
const Where kAttachment{"ZAŁĄCZNIK", "WZÓR"};              // a history entry in an attachment
const Where kPrinted{"Rozdział 2", "Art. 4."};              // a print-list place, added on Art. 4

// The unit of `where` on `library`, -1 when it has none.
int32_t UnitOf(const Library34& library, const Where& where) {
  binders::ActRange act;
  const shell::ContentsIndexReader& index = *library.index;
  if (!binders::FindActRange(index, binders_test::ActAt(index, where.year, where.position), act)) return -1;
  if (!*where.unit) return act.act;
  for (int32_t r = act.act + 1; r < act.end + 1; ++r) {
    shell::ContentsRecord record;
    std::string text;
    if (index.ReadRecord(r, record) && index.ReadText(record, text) && text.rfind(Cp(where.unit) + "#", 0) == 0) {
      return r;
    }
  }
  return -1;
}

// The line of `where`'s unit's text that begins with its line, and its text position.
struct UnitLine {
  int32_t topic = -1;
  size_t line = 0;
  int32_t position = -1;
};
UnitLine LineOf(const Library34& library, const Where& where) {
  UnitLine at{UnitOf(library, where)};
  const TopicLines lines = TopicLinesOf(library.title.get(), at.topic);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text.rfind(Cp(where.line), 0) == 0) return {at.topic, i, lines[i].position};
  }
  ADD_FAILURE() << where.unit << " has no line " << where.line;
  return at;
}

CMvHistoryItem PlaceAt(const UnitLine& at) {
  CMvHistoryItem item(at.topic, at.topic * 10, 1234, nullptr);
  item.m_nTopRecord = at.position;
  item.m_nTopFraction = 300;
  return item;
}

// A work on `library` whose sheet, history entries, bookmarks and print-list places lie on the lines
// named.
WorkLists WorkWith(const Library34& library, const Where& sheet, const std::vector<Where>& history,
                   const std::vector<Where>& bookmarks, const std::vector<Where>& printed = {}) {
  WorkLists lists;
  WorkSheet saved;
  const UnitLine top = LineOf(library, sheet);
  saved.topic = top.topic;
  saved.top_record = top.position;
  saved.top_fraction = 300;
  for (const Where& where : history) saved.history.push_back(PlaceAt(LineOf(library, where)));
  saved.history_count = uint32_t(saved.history.size());
  lists.sheets = {saved};
  for (const Where& where : bookmarks) {
    auto bookmark = std::make_unique<CMvBookmarkItem>();
    static_cast<CMvHistoryItem&>(*bookmark) = PlaceAt(LineOf(library, where));
    lists.bookmarks.push_back(std::move(bookmark));
  }
  for (const Where& where : printed) {
    auto place = std::make_unique<CMvPrintmarkItem>();
    static_cast<CMvHistoryItem&>(*place) = PlaceAt(LineOf(library, where));
    lists.print_list.push_back(std::move(place));
  }
  return lists;
}

WorkLists WorkOn(const Library34& library) {
  return WorkWith(library, kSheet, {kBeforeArticles, kAttachment}, {kParagraph, kOwnText}, {kPrinted});
}

// The file of work `lists` on `library`, which keeps the places' numbers alone, their acts too, their
// units too (as works were written before), or the articles too; the work of Saved34() by default.
enum class Kept { kNumbers, kActs, kUnits, kArticles };
std::vector<uint8_t> FileOf(const Library34& library, WorkLists lists, Kept kept = Kept::kArticles) {
  if (kept >= Kept::kActs) lists.addresses = WorkAddresses(LibraryOf(library), lists);
  if (kept >= Kept::kUnits) lists.parts = WorkPartsOn(LibraryOf(library), lists);
  if (kept == Kept::kArticles) lists.articles = WorkArticlesOn(LibraryOf(library), lists, TextsOn(library));
  return lumo::test::WorkFileBytes(lists);
}
std::vector<uint8_t> Saved(Kept kept = Kept::kArticles) { return FileOf(Saved34(), WorkOn(Saved34()), kept); }

WorkLists Read(const std::vector<uint8_t>& bytes) { return lumo::test::ReadWorkFile(bytes); }

int32_t PositionOf(int32_t topic) { return topic * 10 + 1; }

// Each place's topic and top line (a sheet's, an entry's) in the order of ForEachWorkPlace.
std::vector<std::pair<int32_t, int32_t>> Tops(WorkLists& lists) {
  std::vector<std::pair<int32_t, int32_t>> tops;
  size_t place = 0;
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem* item) {
    tops.emplace_back(topic, item ? item->m_nTopRecord : lists.sheets[place].top_record);
    ++place;
  });
  return tops;
}
// The same as the places of `library` on the lines named: -1 for a line not kept.
std::vector<std::pair<int32_t, int32_t>> Expected(const Library34& library, std::vector<Where> places,
                                                  std::vector<bool> kept_line) {
  std::vector<std::pair<int32_t, int32_t>> tops;
  for (size_t i = 0; i < places.size(); ++i) {
    tops.emplace_back(UnitOf(library, places[i]), kept_line[i] ? LineOf(library, places[i]).position : -1);
  }
  return tops;
}

// The articles go after the units: the file is the one written before with part 13 added; each
// place in an article is kept by it, the others by nothing.
TEST(WorkArticles, ThePlacesInArticlesAreKeptByTheirNames) {
  const std::vector<uint8_t> before = Saved(Kept::kUnits);
  const std::vector<uint8_t> bytes = Saved();
  ASSERT_GT(bytes.size(), before.size());
  EXPECT_TRUE(std::equal(before.begin(), before.end(), bytes.begin()));
  EXPECT_TRUE(std::equal(bytes.end() - 8, bytes.end(), "LumoUNIT"));
  WorkLists lists = Read(bytes);
  EXPECT_FALSE(lists.lost.any());
  ASSERT_TRUE(lists.articles);
  const std::vector<ArticlePlace> expected = {
      {{Cp("Art. 4")}, 0, 300}, {}, {}, {{Cp("Art. 5"), Cp("§ 2")}, 0, 300}, {{Cp("Art. 2")}, 0, 300}, {}};
  EXPECT_EQ(*lists.articles, expected);
  // Read, the lines are not known until the places are put on a library.
  EXPECT_EQ(lists.sheets[0].top_record, -1);
  EXPECT_EQ(lists.bookmarks[0]->m_nTopRecord, -1);
  // Written again, the same file.
  EXPECT_EQ(lumo::test::WorkFileBytes(lists), bytes);
}

// Where each place goes: on the library it was saved on and on the same acts compiled again, to its
// own line, its scroll position and text position as they were; with articles added before them and
// with its unit moved, to its article and paragraph, nothing said; without its article, left out
// with the article named with its act. A place above every article and one in an attachment keep
// their scroll positions alone, as before, and so does a print-list place, which prints its unit:
// added on Art. 4, it stays on the chapter without it.
TEST(WorkArticles, EachPlaceGoesToItsArticle) {
  const std::vector<Where> all = {kSheet, kBeforeArticles, kAttachment, kParagraph, kOwnText, kPrinted};
  const std::vector<bool> lines = {true, false, false, true, true, false};
  const struct {
    const char* what;
    const Library34* library;
    std::vector<Where> places;
    const char* told;
  } cases[] = {
      {"the library it was saved on", &Saved34(), all, ""},
      {"the same acts compiled again", &Again34(), all, ""},
      {"articles added before them", &Added34(), all, ""},
      {"its unit moved", &Moved34(), all, ""},
      {"without its article", &Without4(), {kParagraph, kOwnText, kPrinted},
       "W tej bibliotece nie ma z pracy „w1.lkl”:\nDz.U. z 1998 r. Nr 12, poz. 34, Art. 4 – USTAWA o bibliotekach "
       "gminnych i czytelniach\nArkusze, wpisy historii, zakładki i miejsca listy do wydruku, które do niego "
       "prowadzą, pominięto. Plik pracy pozostaje bez zmian, dopóki nie zapiszesz pracy."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkLists lists = Read(Saved());
    const WorkLeftOut left_out = PlaceWorkOn(LibraryOf(*c.library), lists, PositionOf, TextsOn(*c.library));
    EXPECT_EQ(base::cp1250::to_utf8(MissingWorkActsMessage("w1.lkl", left_out)), c.told);
    const std::vector<bool> kept(lines.end() - long(c.places.size()), lines.end());
    EXPECT_EQ(Tops(lists), Expected(*c.library, c.places, kept));
    size_t place = 0;
    ForEachWorkPlace(lists, [&](int32_t&, CMvHistoryItem* item) {
      if (item) EXPECT_EQ(item->m_nScrollPos, 1234) << place;
      if (item && item->m_nTopRecord >= 0) EXPECT_EQ(item->m_nTopFraction, 300) << place;
      ++place;
    });
  }
  // The bookmark on the library it was saved on keeps its text position as well.
  WorkLists same = Read(Saved());
  PlaceWorkOn(LibraryOf(Saved34()), same, PositionOf, TextsOn(Saved34()));
  EXPECT_EQ(same.bookmarks[0]->m_nPosition, UnitOf(Saved34(), kParagraph) * 10);
}

// A file written before the articles were kept opens as it did: each place on its unit, no line
// taken. A damaged part of articles is told, and costs only the lines. A part before it that breaks
// off, so that the articles cannot be found, loses them too: told where the file had them, never
// where it ends after the units.
TEST(WorkArticles, AFileWithoutThemOrWithThemDamagedOpensOnTheUnits) {
  const size_t acts = Saved(Kept::kNumbers).size();  // the count of the acts' bytes
  const size_t units = Saved(Kept::kActs).size();  // the count of the units' bytes
  const std::vector<uint8_t> before = Saved(Kept::kUnits);
  const std::vector<uint8_t> bytes = Saved();
  const size_t articles = before.size() + 4;  // the count of places, then the sheet's names
  const auto changed_in = [](std::vector<uint8_t> file, size_t at, uint8_t value) {
    file[at] = value;
    return file;
  };
  const auto changed = [&](size_t at, uint8_t value) { return changed_in(bytes, at, value); };
  // The units' count a byte short: what is left after it does not begin the articles.
  ASSERT_GT(bytes[units], 0);
  const uint8_t short_units = uint8_t(bytes[units] - 1);
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    const char* told;  // what the user is told the file lost
    bool units_read = true;  // whether the units' names are read
    const Library34* on = &Added34();  // the library it opens on
  } cases[] = {
      {"without them", before, ""},
      {"a place fewer", changed(articles, 3), "miejsc w artykułach"},
      {"three names", changed(articles + 4, 3), "miejsc w artykułach"},
      {"a name past the end", changed(articles + 5, 0x7F), "miejsc w artykułach"},
      {"a fraction past a line", changed(articles + 4 + 1 + 2 + 6 + 4 + 2, 1), "miejsc w artykułach"},
      {"cut short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), "miejsc w artykułach"},
      {"a count past the end", changed(before.size() + 3, 0x7F), "miejsc w artykułach"},
      {"the units' count past the end", changed(units + 3, 0x7F), "nazw części aktów, miejsc w artykułach", false},
      {"the units' count short", changed(units, short_units), "nazw części aktów, miejsc w artykułach", false},
      {"without them, the units' count past the end", changed_in(before, units + 3, 0x7F), "nazw części aktów",
       false},
      {"without them, the units' count short", changed_in(before, units, short_units), "nazw części aktów", false},
      // The units are told as their acts are; on the library it was saved on the places keep their
      // numbers.
      {"the acts' count past the end", changed(acts + 3, 0x7F), "adresów aktów, miejsc w artykułach", false,
       &Saved34()},
      {"without them, the acts' count past the end", changed_in(before, acts + 3, 0x7F), "adresów aktów", false,
       &Saved34()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkLists lists = Read(c.file);
    EXPECT_FALSE(lists.articles);
    EXPECT_EQ(WorkLossText(lists.lost), c.told);
    EXPECT_EQ(lists.parts.has_value(), c.units_read);
    EXPECT_TRUE(PlaceWorkOn(LibraryOf(*c.on), lists, PositionOf, TextsOn(*c.on)).empty());
    EXPECT_EQ(Tops(lists), Expected(*c.on, {kSheet, kBeforeArticles, kAttachment, kParagraph, kOwnText, kPrinted},
                                    {false, false, false, false, false, false}));
  }
  EXPECT_EQ(WorkLossText({false, false, false, false, false, true}), "miejsc w artykułach");
}

// --- Own articles after quoted ones, and an article moved ----------------------------------------

// A work on `library` whose sheet, history entries and bookmarks lie on the lines named, as its file
// keeps it.
std::vector<uint8_t> SavedWork(const Library34& library, const Where& sheet, const std::vector<Where>& history,
                               const std::vector<Where>& bookmarks) {
  return FileOf(library, WorkWith(library, sheet, history, bookmarks));
}

// Each place of `lists` on `library` as a reader sees it: its unit's title (to its '#') and the text
// of its top line, "–" where the place keeps no line (UTF-8).
std::vector<std::string> Shown(WorkLists& lists, const Library34& library) {
  std::vector<std::string> shown;
  size_t place = 0;
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem* item) {
    const int32_t top = item ? item->m_nTopRecord : lists.sheets[place].top_record;
    ++place;
    shell::ContentsRecord record;
    std::string unit, line = "–";
    if (library.index->ReadRecord(topic, record)) library.index->ReadText(record, unit);
    for (const binders::TopicLine& l : TopicLinesOf(library.title.get(), topic)) {
      if (l.position == top) line = base::cp1250::to_utf8(l.text);
    }
    shown.push_back(base::cp1250::to_utf8(unit.substr(0, unit.find('#'))) + ": " + line);
  });
  return shown;
}

// An amending division (SampleAct34WithAnAmendingDivision): a sheet on the act's own Art. 7, whose
// heading has a no-break space after "Art.", history entries inside the Art. 7 its Art. 6a quotes and
// in its own point after the quotation, bookmarks inside the two Art. 7 its Art. 6b quotes. On the
// library it was saved on, on the same acts compiled again and with an article added before the own
// Art. 7, every place comes back to its own line, nothing said: none to a quoted heading of its
// article's number.
TEST(WorkArticles, APlaceOnTheOwnArticleAfterQuotedOnesOfItsNumberKeepsIt) {
  const Where own{"DZIAŁ III", "Art.\u00a07."};
  const Where quoted{"DZIAŁ III", "Art. 7. § 1. Zbiory publiczne"};
  const Where quoted_paragraph{"DZIAŁ III", "§ 2. Minister"};
  const Where after_quote{"DZIAŁ III", "2) w art. 9 skreśla"};
  const Where quoted_first{"DZIAŁ III", "Art. 7. Czytelnia"};
  const Where quoted_second{"DZIAŁ III", "Art. 7. Archiwum"};
  const std::vector<uint8_t> bytes =
      SavedWork(Amending34(), own, {quoted, quoted_paragraph, after_quote}, {quoted_first, quoted_second, own});
  const std::vector<std::string> expected = {
      "DZIAŁ III: Art.\u00a07. Ustawa wchodzi w życie po upływie 30 dni od dnia ogłoszenia.",
      "DZIAŁ III: Art. 7. § 1. Zbiory publiczne udostępnia się bezpłatnie.",
      "DZIAŁ III: § 2. Minister właściwy do spraw kultury określi, w drodze rozporządzenia, zasady udostępniania "
      "zbiorów.\",",
      "DZIAŁ III: 2) w art. 9 skreśla się ust. 2.",
      "DZIAŁ III: Art. 7. Czytelnia udostępnia zbiory na miejscu.\",",
      "DZIAŁ III: Art. 7. Archiwum udostępnia akta w pracowni.\".",
      "DZIAŁ III: Art.\u00a07. Ustawa wchodzi w życie po upływie 30 dni od dnia ogłoszenia.",
  };
  for (const Library34* library : {&Amending34(), &AmendingAgain34(), &AmendingAdded34()}) {
    SCOPED_TRACE(library == &Amending34() ? "saved on" : library == &AmendingAgain34() ? "again" : "added");
    WorkLists lists = Read(bytes);
    const WorkLeftOut left_out = PlaceWorkOn(LibraryOf(*library), lists, PositionOf, TextsOn(*library));
    EXPECT_TRUE(left_out.empty()) << base::cp1250::to_utf8(MissingWorkActsMessage("w1.lkl", left_out));
    EXPECT_EQ(Shown(lists, *library), expected);
  }
}

// An article moved to another unit of its act: Art. 4, cut from the second chapter and set at the top
// of the second division. The sheet on it follows it there, nothing said; the places beside it stay.
TEST(WorkArticles, APlaceFollowsItsArticleToAnotherUnit) {
  const Where article3{"Rozdział 2", "1) nazwę"};
  const std::vector<uint8_t> bytes = SavedWork(Saved34(), kSheet, {article3}, {kParagraph});
  WorkLists lists = Read(bytes);
  const WorkLeftOut left_out = PlaceWorkOn(LibraryOf(Article4Moved34()), lists, PositionOf, TextsOn(Article4Moved34()));
  EXPECT_TRUE(left_out.empty()) << base::cp1250::to_utf8(MissingWorkActsMessage("w1.lkl", left_out));
  EXPECT_EQ(Shown(lists, Article4Moved34()),
            (std::vector<std::string>{
                "DZIAŁ II: Art. 4. Bibliotekę gminną prowadzi kierownik powoływany przez wójta, burmistrza albo "
                "prezydenta miasta.",
                "Rozdział 2: 1) nazwę i siedzibę biblioteki,",
                "DZIAŁ II: § 2. Za przetrzymanie wypożyczonych zbiorów biblioteka może pobierać opłatę w wysokości "
                "określonej w regulaminie, nie wyższej jednak niż 5 zł za każdy tydzień zwłoki.",
            }));
}

}  // namespace
}  // namespace work_articles_test
