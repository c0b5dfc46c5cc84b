// The act text reader: the sample acts, every act of the shared corpus, and malformed files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_text.h"
#include "tools/compiler/article_number.h"
#include "tests/compiler/act_outline.h"
#include "tests/support/cp1250_text.h"

namespace {

using namespace compiler;

std::string Source(const std::string& rel) { return std::string(std::getenv("LUMO_SOURCE_DIR")) + "/" + rel; }
using lumo::test::Cp;
using lumo::test::Outline;

// The act's own article numbers never go back (attachments may number their own): the highest.
int ExpectOwnArticlesInOrder(const Act& act) {
  std::pair<int, int> last{0, 0};  // number and the rank of its letters or superscript
  for (const ActSection& section : act.sections) {
    if (section.attachment) continue;
    for (const ActBlock& block : section.blocks) {
      if (block.kind != BlockKind::kArticle) continue;
      const std::pair<int, int> place{ArticleNumberOf(block.article), ArticleSuffixOf(block.article)};
      EXPECT_GE(place, last) << act.file_name << ": " << block.text;
      last = place;
    }
  }
  return last.first;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ActText, SampleActWithDivisionsAndAttachment) {
  const ActParseResult r = ReadAct(Source("samples/acts/1998_34.txt"));
  ASSERT_TRUE(r.ok) << r.message;
  const Act& act = r.act;
  EXPECT_EQ(act.year, 1998);
  EXPECT_EQ(act.number, 12);
  EXPECT_EQ(act.position, 34);
  EXPECT_EQ(act.kind, "USTAWA");
  EXPECT_EQ(act.day, 14);
  EXPECT_EQ(act.month, 1);
  EXPECT_EQ(act.date_year, 1998);
  EXPECT_EQ(act.title, "o bibliotekach gminnych i czytelniach");
  std::string outline;
  for (const ActSection& s : act.sections) outline += std::to_string(s.level) + ":" + s.label + "/" + s.name + ";";
  EXPECT_EQ(outline, Cp("7:/;3:DZIAŁ I/Przepisy ogólne;2:Rozdział 1/Zakres stosowania;2:Rozdział 2/Organizacja;"
                        "3:DZIAŁ II/Zbiory i ich udostępnianie;3:DZIAŁ III/Przepisy końcowe;"
                        "7:Załącznik nr 1/WZÓR KARTY CZYTELNIKA;"));
  const ActSection& chapter = act.sections[2];
  ASSERT_GE(chapter.blocks.size(), 2u);
  EXPECT_EQ(chapter.blocks[0].kind, BlockKind::kArticle);
  EXPECT_EQ(chapter.blocks[0].article, 1);
  EXPECT_EQ(chapter.blocks[1].text, Cp("Ustawa określa zasady tworzenia, prowadzenia i finansowania bibliotek "
                                       "gminnych oraz czytelni publicznych."));
  const ActSection& attachment = act.sections.back();
  EXPECT_EQ(attachment.attachment, 1);
  ASSERT_FALSE(attachment.blocks.empty());
  EXPECT_EQ(attachment.blocks[0].kind, BlockKind::kFigure);
  EXPECT_EQ(attachment.blocks[0].text, "karta.png");
  EXPECT_EQ(attachment.blocks[1].kind, BlockKind::kTableLine);
}

TEST(ActText, PointsAndParagraphsStartNewBlocks) {
  const ActParseResult r = ParseAct(
      "Dz.U. z 1999 r. Nr 5, poz. 7\nUSTAWA\nz dnia 2 lutego 1999 r.\no czymś\n\nArt. 1. Pierwsze zdanie\n"
      "ciąg dalszy:\n 1) punkt,\n 2) drugi\n    punkt.\n \xC2\xA7 2. Ustęp.\n",
      "x.txt");
  ASSERT_TRUE(r.ok) << r.message;
  std::vector<std::string> texts;
  for (const ActBlock& b : r.act.sections[0].blocks) texts.push_back(b.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Art. 1.", Cp("Pierwsze zdanie ciąg dalszy:"), "1) punkt,",
                                             "2) drugi punkt.", Cp("§ 2. Ustęp.")}));
}

// Article headings: number, letters or a superscript (each an article of its own), the text run on
// after the period; a heading alone on its line may lack the period; a line merely starting with
// "Art. N" is text.
TEST(ActText, ArticleHeadings) {
  const struct {
    const char* line;
    const char* article;  // its label; empty for text
    const char* heading;
  } cases[] = {
      {"Art. 12a. Tekst.", "12a", "Art. 12a."}, {"    Art.  40  ", "40", "Art.  40"},   {"Art. 7", "7", "Art. 7"},
      {"Art. 127 \xC2\xA7 3 stosuje si\xC4\x99.", "", ""}, {"Art. 61{1}. Tekst.", "61^1", "Art. 61{1}."},
      {"Art. 6\xC2\xB2. Tekst.", "6^2", "Art. 6^2."}, {"Art. 61{1 Tekst.", "", ""},
      // Alone on its line a heading may lack the period after "Art" or have a blank before its own.
      {"   Art 22.", "22", "Art 22."}, {"Art. 2 .", "2", "Art. 2 ."}, {"Art 22. Tekst.", "", ""}, {"Artur 5.", "", ""},
  };
  for (const auto& c : cases) {
    const ActParseResult r = ParseAct(std::string("Dz.U. z 1999 r. Nr 5, poz. 7\nUSTAWA\no czym\xC5\x9B\n\n") + c.line + "\n"
                                      "Ust\xC4\x99p.\n", "x.txt");
    ASSERT_TRUE(r.ok) << r.message;
    const std::vector<ActBlock>& blocks = r.act.sections[0].blocks;
    ASSERT_FALSE(blocks.empty()) << c.line;
    EXPECT_EQ(blocks[0].kind == BlockKind::kArticle ? ArticleLabel(blocks[0].article) : "", c.article) << c.line;
    if (*c.article) {
      EXPECT_EQ(blocks[0].text, c.heading) << c.line;
    }
  }
}

TEST(ActText, DivisionHeadings) {
  const ActParseResult r = ParseAct(
      "Dz.U. z 1997 r. Nr 1, poz. 2\nUSTAWA\no czymś\n\nCZĘŚĆ OGÓLNA\n\nTYTUŁ I\nZasady\nArt. 1. Tekst.\n"
      "Rozdział 2a\nArt. 2.\nRozdział nowy porządek\n",
      "x.txt");
  ASSERT_TRUE(r.ok) << r.message;
  std::string outline;
  for (const ActSection& s : r.act.sections) outline += std::to_string(s.level) + ":" + s.label + "/" + s.name + ";";
  // A lower-case heading word needs a number: "Rozdział nowy porządek" is text of chapter 2a.
  EXPECT_EQ(outline, Cp("7:/;6:CZĘŚĆ OGÓLNA/;4:TYTUŁ I/Zasady;2:Rozdział 2a/;"));
  EXPECT_EQ(r.act.sections.back().blocks.back().text, Cp("Rozdział nowy porządek"));
}

// A heading's name goes on with a proper name centred under its first line; a centred line of one
// capital is a heading of its own, and a line that begins at the name's margin is text.
TEST(ActText, NamesGoOnWithCentredProperNames) {
  const struct {
    const char* second;  // the line under the chapter's name
    const char* name;
  } cases[] = {
      {"       Funduszu Gwarantowanych Świadczeń Pracowniczych", "Organizacja i finansowanie Funduszu Gwarantowanych Świadczeń Pracowniczych"},
      {"                     Zarząd funduszu", "Organizacja i finansowanie"},
      {"                 Funduszu Gwarantowanych", "Organizacja i finansowanie"},
  };
  for (const auto& c : cases) {
    const ActParseResult r = ParseAct(std::string("Dz.U. z 1997 r. Nr 1, poz. 2\nUSTAWA\no czymś\n\n"
                                                  "                    Rozdział 3\n"
                                                  "                 Organizacja i finansowanie\n") +
                                          c.second + "\n\nArt. 1. Tekst.\n",
                                      "x.txt");
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.act.sections.size(), 2u) << c.second;
    EXPECT_EQ(base::cp1250::to_utf8(r.act.sections[1].name), c.name) << c.second;
  }
}

TEST(ActText, NoteBeforeTheKindIsKeptAndTheKindUpperCased) {
  const ActParseResult r = ParseAct("Dz.U. z 1997 r. nr 59 poz. 375.\n  Wpłynął wniosek o ponowne rozpatrzenie (veto)\n"
                                    "    Ustawa\n  z dnia  26 lipca  1997 r.\n o czymś\n\nArt. 1. Tekst.\n",
                                    "x.txt");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.act.number, 59);
  EXPECT_EQ(r.act.position, 375);
  EXPECT_EQ(r.act.kind, "USTAWA");
  EXPECT_EQ(r.act.day, 26);
  EXPECT_EQ(r.act.month, 7);
  // The note is no part of the law: kept apart, the act's text opens with its first article.
  EXPECT_EQ(r.act.notes, std::vector<std::string>{Cp("Wpłynął wniosek o ponowne rozpatrzenie (veto)")});
  ASSERT_FALSE(r.act.sections[0].blocks.empty());
  EXPECT_EQ(r.act.sections[0].blocks[0].kind, BlockKind::kArticle);
}

TEST(ActText, FileNameGivesTheAddressWithIssueZero) {
  const ActParseResult r = ReadAct(Source("samples/acts/1999_302.txt"));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.act.year, 1999);
  EXPECT_EQ(r.act.position, 302);
  EXPECT_EQ(r.act.number, 0);
}

TEST(ActText, ReplacementOfCharactersOutsideTheCodePage) {
  std::string out;
  ASSERT_TRUE(Utf8ToCp1250("a\xE2\x88\x92" "b \xE2\x80\x9E" "c\xE2\x80\x9D \xE4\xB8\xAD \xC5\x82", out));
  EXPECT_EQ(out, "a-b \x84" "c\x94 ? \xB3");
  EXPECT_FALSE(Utf8ToCp1250("\xC3(", out));
  EXPECT_FALSE(Utf8ToCp1250(std::string("a\0b", 3), out));
}

// Characters the code page lacks keep their meaning: a run of superscripts is "^" and its characters,
// a subscript its plain character, Cyrillic and Greek letters Latin ones by one fixed table.
TEST(ActText, SuperscriptsSubscriptsCyrillicAndGreek) {
  const struct {
    const char* utf8;
    const char* cp1250;  // written in UTF-8
  } cases[] = {
      {"200 m³/h", "200 m^3/h"},
      {"art. 6² ust. 1", "art. 6^2 ust. 1"},
      {"10⁻⁶ i x¹²", "10^-6 i x^12"},
      {"CO₂ i H₂O", "CO2 i H2O"},
      {"Медицинска сестра", "Medicinska sestra"},
      {"Жук, Щука, Юрий, Чайка", "Žuk, Ščuka, Jurij, Čajka"},
      {"Ωμέγα, α i β", "Omega, a i b"},
      {"5 μg", "5 µg"},
  };
  for (const auto& c : cases) {
    std::string out;
    ASSERT_TRUE(Utf8ToCp1250(c.utf8, out)) << c.utf8;
    EXPECT_EQ(base::cp1250::to_utf8(out), c.cp1250) << c.utf8;
  }
}

TEST(ActText, MalformedFilesAreRefusedWithTheirName) {
  const struct {
    std::string text;
    const char* why;
  } cases[] = {
      {"", "empty"},
      {std::string("\x89PNG\r\n\x1A\n\0\0", 10), "UTF-8"},
      {"Dz.U. z 1999 r. Nr 5, poz. 7\nUSTAWA\nz dnia 2 lutego 1999 r.\n\n", "title"},
      {"Dz.U. z 1999 r. Nr 5, poz. 7\nUSTAWA\n\nArt. 1. Tekst.\n", "title"},
      {"Dz.U. z 1999 r. Nr 5, poz. 7\nUSTAWA\nz dnia 1 maja 1999 r.\no czymś\n" + std::string(70000, 'x'), "64 KB"},
      {"Brak tekstu w postaci elektronicznej\n", "no text"},
      {"Dz.U. z 1999 r. Nr 5, poz. 7\nTekst w opracowaniu.\nZob. obwieszczenie, poz. 8.\n", "kind"},
  };
  for (const auto& c : cases) {
    const ActParseResult r = c.text.empty() ? ReadAct("/nonexistent/1999_1.txt") : ParseAct(c.text, "1999_1.txt");
    EXPECT_FALSE(r.ok) << c.why;
    EXPECT_NE(r.message.find("1999_1.txt"), std::string::npos) << r.message;
    if (!c.text.empty()) {
      EXPECT_NE(r.message.find(c.why), std::string::npos) << r.message;
    }
  }
  EXPECT_FALSE(ParseAct("USTAWA\no czymś\n", "notes.txt").ok);
  // Only a file holding no act text at all is refused as such.
  EXPECT_TRUE(ParseAct("Dz.U. z 1996 r. Nr 5, poz. 7\nBrak tekstu w postaci elektronicznej\n", "1996_7.txt").no_text);
  EXPECT_FALSE(ParseAct("Dz.U. z 1996 r. Nr 5, poz. 7\nTekst w opracowaniu.\n", "1996_7.txt").no_text);
}

// Later sample acts with the shapes real journal texts take: letter-spaced, lower-case and issuer
// kinds, notes before the kind, dates with odd blanks or over several lines, titles that run into
// the body or go on with a dash line, division names over two lines, decomposed letters.
TEST(ActText, SampleKindsTitlesDatesAndHeadings) {
  const struct {
    const char* file;
    const char* kind;
    int day, month, year, position;
    const char* title;
    const char* headings;
  } cases[] = {
      {"2000_15.txt", "USTAWA", 3, 3, 2000, 15, "o zmianie ustawy o targach i jarmarkach - przepisy o jarmarkach sezonowych",
       ""},
      {"2001_2786.txt", "USTAWA", 15, 6, 2001, 2786, "o wspólnej obsłudze gminnych czytelni",
       "Rozdział 1/Przepisy ogólne;Rozdział 4/Zmiany w przepisach obowiązujących;Załącznik nr 1/WYKAZ GODZIN OTWARCIA;"},
      {"2004_104.txt", "ROZPORZĄDZENIE RADY MINISTRÓW", 7, 5, 2004, 104,
       "w sprawie wzoru karty czytelnika bibliotek gminnych", ""},
  };
  for (const auto& c : cases) {
    const ActParseResult r = ReadAct(Source(std::string("samples/acts/") + c.file));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.act.kind, Cp(c.kind)) << c.file;
    EXPECT_EQ(std::make_tuple(r.act.day, r.act.month, r.act.date_year), std::make_tuple(c.day, c.month, c.year)) << c.file;
    EXPECT_EQ(r.act.year, c.year) << c.file;
    EXPECT_EQ(r.act.position, c.position) << c.file;
    EXPECT_EQ(r.act.title, Cp(c.title)) << c.file;
    std::string headings;
    for (size_t s = 1; s < r.act.sections.size(); ++s) headings += r.act.sections[s].label + "/" + r.act.sections[s].name + ";";
    EXPECT_EQ(headings, Cp(c.headings)) << c.file;
  }
  // The note is kept apart from the law's text; the decomposed "wspólną" is stored composed.
  const ActParseResult notes = ReadAct(Source("samples/acts/2001_2786.txt"));
  ASSERT_TRUE(notes.ok);
  EXPECT_EQ(notes.act.notes, std::vector<std::string>{Cp("Tekst ustawy przyjęty przez Senat bez poprawek")});
  EXPECT_NE(notes.act.sections[2].blocks.at(1).text.find(Cp("wspólną")), std::string::npos);
  // The title ends where the preamble starts; the preamble is body text.
  const ActParseResult preamble = ReadAct(Source("samples/acts/2004_104.txt"));
  ASSERT_TRUE(preamble.ok);
  EXPECT_EQ(preamble.act.sections[0].blocks.at(0).text.substr(0, 12), "Na podstawie");
}

TEST(ActText, KindAndDateLines) {
  const struct {
    const char* text;
    const char* kind;
    int day;
    const char* title;
  } cases[] = {
      {"TEKST USTAWY ustalony ostatecznie po rozpatrzeniu poprawek Senatu\nUSTAWA\nz dnia 4 maja 2001 r.\no a\n", "USTAWA", 4, "o a"},
      {"Wpłynął wniosek\nu s t a w a\nz dnia 4 maja 2001 r.\no a\n", "USTAWA", 4, "o a"},
      {"USTAWA z dnia 4 maja 2001 r.\no a\n", "USTAWA", 4, "o a"},
      {"Ustawa\nZ DNIA 4 MAJA 2001 R.\no a\n", "USTAWA", 4, "o a"},
      {"USTAWA\nz dnia 4 maja\n\n2001 r.\no a\n", "USTAWA", 4, "o a"},
      {"OBWIESZCZENIE MINISTRA PRACY I POLITYKI SOCJALNEJ\nz dnia 4 maja 2001 r.\no a\n",
       "OBWIESZCZENIE MINISTRA PRACY I POLITYKI SOCJALNEJ", 4, "o a"},
      {"DZIAŁ I\nUSTAWA\nz dnia 4 maja 2001 r.\no a\n", "USTAWA", 4, "o a"},
      {"USTAWA\no a\nArt. 1. Tekst.\n", "USTAWA", 0, "o a"},
  };
  for (const auto& c : cases) {
    const ActParseResult r = ParseAct(std::string("Dz.U. z 2001 r. Nr 1, poz. 1\n") + c.text, "x.txt");
    ASSERT_TRUE(r.ok) << c.text << r.message;
    EXPECT_EQ(r.act.kind, Cp(c.kind)) << c.text;
    EXPECT_EQ(r.act.day, c.day) << c.text;
    EXPECT_EQ(r.act.title, Cp(c.title)) << c.text;
  }
}

// The layouts of real journal files, each in an act written for the tests: the kind, date, title,
// articles, dates of publication and entry into force, the act's first text and the note kept apart.
TEST(ActText, LayoutsOfRealActs) {
  const struct {
    const char* file;
    const char* kind;
    int day, month, year;
    const char* title;
    std::vector<int> articles;  // heading numbers in order
    ActDate published, in_force;
    const char* first_text;     // of the act's own section
    const char* note = nullptr;  // the first note before the kind
  } cases[] = {
      // "Art." alone, its number and text on the next line, right after the title and in a quoted amendment.
      {"2002_101.txt", "USTAWA", 24, 1, 2002, "o zmianie ustawy o ochronie zabytków w gminach wiejskich", {1, 2, 3}, {},
       {2002, 7, 1}, "W ustawie z dnia 12 marca 1999 r."},
      // A note whose first line is the word "Tekst".
      {"2002_215.txt", "USTAWA", 8, 2, 2002, "o zmianie ustawy o drogach gminnych i powiatowych", {1, 2}, {}, {},
       nullptr, "Tekst ustawy przyjęty przez Sejm po rozpatrzeniu poprawek Senatu"},
      // A note of three lines, the last opening with capitalised words.
      {"2003_330.txt", "USTAWA", 17, 1, 2003, "o gminnych ośrodkach sportu i rekreacji", {1, 2, 3}, {}, {2003, 5, 1},
       nullptr, "Tekst ustawy ustalony po rozpatrzeniu przez Sejm poprawek zgłoszonych przez Prezydium Senatu"},
      // "z" alone, "dnia ..." on the next line.
      {"2003_410.txt", "USTAWA", 14, 2, 2003, "o ochronie pszczół w gospodarstwach przydomowych", {1, 2}, {}, {2003, 4, 1},
       nullptr},
      // The date ending with its year, "r." alone, a blank line, then the title.
      {"2004_520.txt", "ROZPORZĄDZENIE MINISTRA INFRASTRUKTURY", 5, 3, 2004,
       "w sprawie oznakowania przystanków komunikacji gminnej", {}, {}, {2004, 6, 1}, "Na podstawie art. 12"},
      // The kind over two lines and a blank line before the date: the title says what the act is.
      {"2003_150.txt", "USTAWA", 24, 1, 2003, "budżetowa na rok 2003", {1, 2}, {}, {2003, 2, 1}, nullptr},
      // A title running into a preamble that opens with an adverbial participle.
      {"2004_880.txt", "USTAWA", 16, 4, 2004, "o ochronie przyrody w gminnych parkach krajobrazowych", {1, 2}, {},
       {2005, 1, 1}, "Uwzględniając potrzebę"},
      // The issue's dateline gives the publication date; fourteen days after it the act is in force.
      {"2003_620.txt", "USTAWA", 4, 4, 2003, "o zmianie ustawy o gminnych ośrodkach sportu i rekreacji", {1, 2},
       {2003, 4, 30}, {2003, 5, 15}, nullptr, "Warszawa, dnia 30 kwietnia 2003 r."},
  };
  for (const auto& c : cases) {
    const ActParseResult r = ReadAct(Source(std::string("tests/compiler/layouts/") + c.file));
    ASSERT_TRUE(r.ok) << r.message;
    const Act& act = r.act;
    EXPECT_EQ(act.kind, Cp(c.kind)) << c.file;
    EXPECT_EQ(std::make_tuple(act.day, act.month, act.date_year), std::make_tuple(c.day, c.month, c.year)) << c.file;
    EXPECT_EQ(act.title, Cp(c.title)) << c.file;
    std::vector<int> articles;
    for (const ActSection& section : act.sections)
      for (const ActBlock& block : section.blocks)
        if (block.kind == BlockKind::kArticle) articles.push_back(block.article);
    EXPECT_EQ(articles, c.articles) << c.file;
    EXPECT_EQ(std::make_tuple(act.published.year, act.published.month, act.published.day),
              std::make_tuple(c.published.year, c.published.month, c.published.day)) << c.file;
    EXPECT_EQ(std::make_tuple(act.in_force.year, act.in_force.month, act.in_force.day),
              std::make_tuple(c.in_force.year, c.in_force.month, c.in_force.day)) << c.file;
    const auto& own = act.sections.front().blocks;
    const auto first_text = std::find_if(own.begin(), own.end(), [](const ActBlock& b) { return b.kind == BlockKind::kText; });
    if (c.first_text) {
      ASSERT_NE(first_text, own.end()) << c.file;
      EXPECT_TRUE(first_text->text.starts_with(Cp(c.first_text))) << c.file << ": " << first_text->text;
    } else if (first_text != own.end()) {
      EXPECT_FALSE(first_text->text.starts_with("Tekst") || first_text->text.starts_with("Warszawa")) << c.file;
    }
    if (c.note) {
      ASSERT_FALSE(act.notes.empty()) << c.file;
      EXPECT_TRUE(act.notes.front().starts_with(Cp(c.note))) << c.file << ": " << act.notes.front();
    }
  }
  // The quoted article stays text of the amending point, heading and number on one line.
  const ActParseResult amending = ReadAct(Source("tests/compiler/layouts/2002_101.txt"));
  ASSERT_TRUE(amending.ok);
  const auto& blocks = amending.act.sections.front().blocks;
  EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(), [](const ActBlock& b) {
    return b.text.starts_with(Cp("2) po art. 5 dodaje się art. 5a w brzmieniu: \"Art. 5a. Gmina może"));
  }));
}

// Where an act's text ends: its footnotes after a rule line or after the signatures (after the last
// attachment too), written in brackets or bare, the next number in either form going on with the
// footnotes, their markers gone from the title and raised in the text (also one glued to the "zm."
// of "z późn. zm.1)", the act's only reference to a bare footnote); signature blocks with
// their office over two lines, blank and no-break-space lines, a mark split over lines, a name over
// two lines and one who signs for another, shown as the office over the name and filed under the
// office signed with.
TEST(ActText, FootnotesAndSignaturesCloseTheAct) {
  const struct {
    const char* file;
    const char* title;
    std::vector<std::pair<const char*, const char*>> signatories;  // office, person
    std::vector<const char*> footnotes;  // the opening of each text
    std::vector<const char*> shown;      // the paragraphs after the act's last article, in order
    const char* marked = nullptr;        // a text whose footnote reference is raised
  } cases[] = {
      {"2004_1901.txt", "o zmianie ustawy o gminnych ośrodkach sportu", {},
       {"Niniejszą ustawą zmienia się ustawę z dnia 17 stycznia 2003 r. o gminnych ośrodkach sportu.",
        "Zmiany wymienionej ustawy zostały ogłoszone w Dz.U. z 2003 r. Nr 90, poz. 840."},
       {"Ustawa wchodzi w życie po upływie 14 dni od dnia ogłoszenia."}, "z późn. zm.)\x1F" "2) w art. 2"},
      {"2004_1902.txt", "o gminnych wypożyczalniach sprzętu", {{"MARSZAŁEK SEJMU", "Nowak Ewa"}},
       {"Niniejszą ustawą zmienia się ustawę z dnia 8 marca 1990 r. o samorządzie gminnym.",
        "Zmiany tekstu jednolitego wymienionej ustawy zostały ogłoszone w Dz. U. z 2003 r. Nr 80, poz. 717."},
       {"Ustawa wchodzi w życie po upływie 30 dni od dnia ogłoszenia.", "MARSZAŁEK SEJMU", "/-/ Ewa Nowak",
        "Imię i nazwisko wypożyczającego"}},
      {"2004_1903.txt", "o zmianie ustawy o gminnych parkach", {{"PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ", ""}},
       {"Niniejsza ustawa w zakresie swojej regulacji wdraża: 1) dyrektywę Rady 92/43/EWG w sprawie ochrony siedlisk; "
        "2) częściowo dyrektywę Rady 79/409/EWG w sprawie ochrony dzikiego ptactwa.",
        "Zmiany wymienionej ustawy zostały ogłoszone w Dz. U. z 2004 r. Nr 99, poz. 1001."},
       {"Ustawa wchodzi w życie z dniem ogłoszenia.", "PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ"}, "o gminnych parkach\x1F" "2) (Dz. U."},
      {"2004_1921.txt", "o zmianie niektórych ustaw o targowiskach gminnych", {{"MARSZAŁEK SEJMU", "Wiśniewska Anna"}},
       {"Niniejszą ustawą zmienia się ustawy: ustawę z dnia 5 marca 2002 r. o targowiskach gminnych i ustawę z dnia 7 maja "
        "2003 r. o opłacie targowej.",
        "Zmiany wymienionej ustawy zostały ogłoszone w Dz. U. z 2003 r. Nr 10, poz. 100.",
        "Zmiany wymienionej ustawy zostały ogłoszone w Dz. U. z 2004 r. Nr 30, poz. 300."},
       {"Ustawa wchodzi w życie z dniem ogłoszenia.", "MARSZAŁEK SEJMU", "/-/ Anna Wiśniewska"}, "poz. 500\x1F" "3)) w art. 4"},
      {"2004_1904.txt", "o zmianie ustawy o ochronie pszczół", {{"WICEMARSZAŁEK SEJMU", "Kowalski Jan"}},
       {"Niniejszą ustawą zmienia się ustawę z dnia 14 lutego 2003 r. o ochronie pszczół w gospodarstwach przydomowych."},
       {"Ustawa wchodzi w życie z dniem ogłoszenia.", "MARSZAŁEK SEJMU", "W/Z", "/-/ Jan Kowalski", "Wicemarszałek Sejmu"}},
      {"2004_1912.txt", "o zmianie ustawy o gminnych przystaniach rzecznych", {{"MARSZAŁEK SEJMU", "Zieliński Piotr"}},
       {"Zmiany wymienionej ustawy zostały ogłoszone w Dz. U. z 2003 r. Nr 60, poz. 600 i z 2004 r. Nr 12, poz. 120."},
       {"Ustawa wchodzi w życie z dniem ogłoszenia.", "MARSZAŁEK SEJMU", "/-/ Piotr Zieliński"},
       "z późn. zm.\x1F" "1)) w art. 3"},
  };
  for (const auto& c : cases) {
    const ActParseResult r = ReadAct(Source(std::string("tests/compiler/layouts/") + c.file));
    ASSERT_TRUE(r.ok) << r.message;
    const Act& act = r.act;
    EXPECT_EQ(act.title, Cp(c.title)) << c.file;
    std::vector<std::pair<std::string, std::string>> signatories, expected;
    for (const Signatory& s : act.signatories) signatories.emplace_back(s.office, s.person);
    for (const auto& [office, person] : c.signatories) expected.emplace_back(Cp(office), Cp(person));
    EXPECT_EQ(signatories, expected) << c.file;
    std::vector<std::string> footnotes, expected_footnotes;
    for (const Footnote& f : act.footnotes) footnotes.push_back(f.text);
    for (const char* f : c.footnotes) expected_footnotes.push_back(Cp(f));
    EXPECT_EQ(footnotes, expected_footnotes) << c.file;
    for (size_t k = 0; k < act.footnotes.size(); ++k) EXPECT_EQ(act.footnotes[k].number, std::to_string(k + 1)) << c.file;
    // The paragraphs from the last article's text on: the signature, then any attachment's text.
    std::vector<std::string> shown, expected_shown;
    bool after = false;
    for (const ActSection& section : act.sections)
      for (const ActBlock& block : section.blocks) {
        if (block.kind == BlockKind::kArticle) {
          shown.clear();
          after = true;
        } else if (after) {
          shown.push_back(block.text);
          EXPECT_EQ(block.level, -1) << c.file << ": " << block.text;
        }
      }
    for (const char* text : c.shown) expected_shown.push_back(Cp(text));
    EXPECT_EQ(shown, expected_shown) << c.file;
    if (c.marked) {
      bool found = false;
      for (const ActSection& section : act.sections)
        for (const ActBlock& block : section.blocks) found = found || block.text.find(Cp(c.marked)) != std::string::npos;
      EXPECT_TRUE(found) << c.file << ": " << c.marked;
    }
  }
}

// Quotations the source leaves damaged: one never closed ends at the act's next article (whose
// heading stands as one of the act's own did, alone on its line), a jump in the act's numbers keeps
// its later articles, a mark standing for a lost number (`Nr ", poz. "`) closes nothing, and the act's
// next attachment ends a quotation its first one opened.
TEST(ActText, QuotationsTheSourceLeavesDamaged) {
  const struct {
    const char* file;
    std::vector<int> articles;
    int attachments;
    const char* quoted;  // a paragraph that stays quoted
  } cases[] = {
      {"2004_1905.txt", {1, 2, 3, 4, 30}, 0, "Art. 8. Rada parku"},
      {"2004_1906.txt", {1, 2}, 0, "1. Rower o wartości"},
      {"2004_1907.txt", {1, 2}, 2, "FLAGA GMINY NADRZECZNEJ"},
  };
  for (const auto& c : cases) {
    const ActParseResult r = ReadAct(Source(std::string("tests/compiler/layouts/") + c.file));
    ASSERT_TRUE(r.ok) << r.message;
    std::vector<int> articles;
    int attachments = 0;
    const ActBlock* quoted = nullptr;
    for (const ActSection& section : r.act.sections) {
      attachments += section.attachment > 0;
      for (const ActBlock& block : section.blocks) {
        if (block.kind == BlockKind::kArticle) articles.push_back(block.article);
        if (block.text.starts_with(Cp(c.quoted))) quoted = &block;
      }
    }
    EXPECT_EQ(articles, c.articles) << c.file;
    EXPECT_EQ(attachments, c.attachments) << c.file;
    ASSERT_NE(quoted, nullptr) << c.file;
    EXPECT_GE(quoted->quote, 1) << c.file;
  }
}

// Quotation marks the source damaged: a closing mark inside a sentence whose opening mark became a
// letter (`Przystani SŻwirek" SA, ...`) and one standing for a lost dash (`ust. 1"2`) do not end the
// provision quoted over several paragraphs; one mark for two (`zwanej dalej "operatorem.";`) ends the
// quoted words and the provision, unless the provision's list goes on below it.
TEST(ActText, QuotationsClosedByADamagedMark) {
  const ActParseResult r = ReadAct(Source("tests/compiler/layouts/2004_1911.txt"));
  ASSERT_TRUE(r.ok) << r.message;
  std::vector<std::string> depths;
  for (const ActBlock& block : r.act.sections.front().blocks)
    if (block.kind == BlockKind::kText)
      depths.push_back("q" + std::to_string(block.quote) + " " + base::cp1250::to_utf8(block.text.substr(0, 14)));
  EXPECT_EQ(depths, (std::vector<std::string>{"q0 W ustawie z dn", "q0 1) po art. 13 ", "q1 2. Spółka prze", "q1 3. Przepisy us",
                                               "q1 4. Spółkę zwal", "q1 1) skarbowych,", "q1 2) targowych.\"",
                                               "q0 2) w art. 14 u", "q0 3) skreśla się", "q0 4) w art. 16 u",
                                               "q1 1) oświadczeni", "q1 2) wykaz łodzi", "q0 5) skreśla się",
                                               "q0 Ustawa wchodzi"}));
  // The quoted paragraph's words after the damaged mark stay quoted.
  const ActBlock& damaged = r.act.sections.front().blocks[3];
  size_t quoted = 0;
  for (const QuotedRun& run : damaged.quoted) quoted += run.length;
  EXPECT_EQ(quoted, damaged.text.size()) << damaged.text;
}

// A division's name over two lines stays whole, and so does one over every line up to its article;
// a title ends before a preamble run on from it, at the legislature's words or at the footnote marker
// that closes the title.
TEST(ActText, DivisionNamesAndTitlesEndWhereTheyEnd) {
  const struct {
    const char* file;
    const char* title;
    const char* preamble;  // the act's first paragraph, where it has one before its divisions
    std::vector<const char*> names;
  } cases[] = {
      // A centred phrase under a centred name goes on with it (also where both lines begin about
      // one column); a short line of one capital is a heading of its own.
      // So does a centred name's second part after its stop, the last line before a blank one.
      {"2002_196.txt", "o rzecznikach gminnych", nullptr,
       {"Aplikacja rzecznikowska Uprawnienia i obowiązki rzecznika", "Organy samorządu",
        "Wybory do organów samorządu rzeczników gminnych. Przepisy szczególne",
        "Zmiany w przepisach obowiązujących Przepisy przejściowe i końcowe"}},
      // At the margin, a name's second part after its stop goes on with its last words in lower case.
      {"2002_1690.txt", "o opłacie targowej", nullptr,
       {"Przepisy ogólne", "Płatnik opłaty. Właściwość organów gminy", "Deklaracja roczna. Terminy wpłat opłaty"}},
      {"2004_1908.txt", "o ustanowieniu Odznaki Gminy Nadrzecznej",
       "Parlament Rzeczypospolitej Polskiej, pragnąc uhonorować mieszkańców gminy, uchwala niniejszą ustawę.",
       {"Przepisy ogólne", "Komercjalizacja Przystani Gminnej"}},
      {"2004_1909.txt", "o Gminnym Instytucie Wolności – Centrum Rozwoju Społeczeństwa Obywatelskiego",
       "Aktywność mieszkańców gminy wyraża ideały społeczeństwa obywatelskiego.", {}},
      // A name goes on over every line up to the blank line before its article, at the margin or
      // centred, its lines opening as they may; a short centred line of one capital stays a heading.
      {"2004_1910.txt", "o dokumentach podróży gminnych urzędników", nullptr,
       {"Przepisy ogólne", "Paszporty dyplomatyczne i paszporty służbowe Urzędu Gminy Nadrzecznej",
        "Obowiązki w zakresie informowania o wydanych dokumentach podróży oraz o dokumentach unieważnionych",
        "Gminne przedsiębiorstwo użyteczności publicznej \"Zakład Wydawania Dokumentów Podróży\"", "Przepisy końcowe"}},
  };
  for (const auto& c : cases) {
    const ActParseResult r = ReadAct(Source(std::string("tests/compiler/layouts/") + c.file));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.act.title, Cp(c.title)) << c.file;
    if (c.preamble) {
      ASSERT_FALSE(r.act.sections.front().blocks.empty()) << c.file;
      EXPECT_EQ(r.act.sections.front().blocks.front().text, Cp(c.preamble)) << c.file;
    }
    std::vector<std::string> names, expected;
    for (const ActSection& section : r.act.sections)
      if (section.level < 7) names.push_back(section.name);
    for (const char* name : c.names) expected.push_back(Cp(name));
    EXPECT_EQ(names, expected) << c.file;
  }
}

// The texts an amendment quotes are text of the point that quotes them, with the articles, divisions
// and paragraphs they quote, at their depth of quotation; the act's own articles stay its headings.
TEST(ActText, QuotedPassagesStayInTheAmendingPoint) {
  const ActParseResult r = ParseAct(
      "Dz.U. z 2003 r. Nr 17, poz. 155\nUSTAWA\nz dnia 10 stycznia 2003 r.\no zmianie ustawy o parkach gminnych\n\n"
      "                 Art. 1.\n"
      "W ustawie z dnia 5 maja 1999 r. o parkach gminnych (Dz.U. Nr 40, poz. 400) wprowadza się następujące zmiany:\n"
      " 1) po art. 5 dodaje się art. 5a i 5b w brzmieniu:\n"
      "      \"Art. 5a. 1. Gmina prowadzi rejestr parków.\n"
      "               2. Rejestr obejmuje:\n"
      "                 1) nazwę parku,\n"
      "                 2) jego obszar.\n"
      "       Art. 5b. Wójt ogłasza rejestr.\";\n"
      " 2) po rozdziale 2 dodaje się rozdział 2a w brzmieniu:\n"
      "                \"Rozdział 2a\n"
      "             Opieka nad parkami\n"
      "       Art. 12a. Opiekę sprawuje gmina.\";\n"
      "                 Art. 2.\n"
      "Ustawa wchodzi w życie z dniem 1 lipca 2003 r.\n",
      "2003_155.txt");
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_EQ(r.act.sections.size(), 1u);  // the quoted chapter is no chapter of the act
  std::vector<std::string> blocks;
  for (const ActBlock& b : r.act.sections[0].blocks)
    blocks.push_back(std::to_string(int(b.kind)) + " q" + std::to_string(b.quote) + " L" + std::to_string(b.level) + " " +
                     base::cp1250::to_utf8(b.text.substr(0, 24)));
  EXPECT_EQ(blocks, (std::vector<std::string>{
                        "1 q0 L-1 Art. 1.",
                        "0 q0 L-1 W ustawie z dnia 5 maja ",
                        "0 q0 L1 1) po art. 5 dodaje się ",
                        "0 q1 L0 2. Rejestr obejmuje:",
                        "0 q1 L1 1) nazwę parku,",
                        "0 q1 L1 2) jego obszar.",
                        "0 q1 L-1 Art. 5b. Wójt ogłasza re",
                        "0 q0 L1 2) po rozdziale 2 dodaje",
                        "0 q1 L-1 Art. 12a. Opiekę sprawuj",
                        "1 q0 L-1 Art. 2.",
                        "0 q0 L-1 Ustawa wchodzi w życie z",
                    }));
  EXPECT_TRUE(r.act.sections[0].blocks[7].text.ends_with(Cp("w brzmieniu: \"Rozdział 2a Opieka nad parkami")));
  // The point's own words, then the quoted article from its opening mark to its paragraph's end.
  const ActBlock& point = r.act.sections[0].blocks[2];
  const std::vector<QuotedRun> runs = QuotedRuns(point.text, point.quote);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(point.text.substr(runs[0].offset, runs[0].length), Cp("1) po art. 5 dodaje się art. 5a i 5b w brzmieniu: "));
  EXPECT_EQ(runs[1].depth, 1);
  EXPECT_EQ(point.text.substr(runs[1].offset), Cp("\"Art. 5a. 1. Gmina prowadzi rejestr parków."));
  // The finished act holds the stretches in quotation; a paragraph that quotes nothing holds none.
  ASSERT_EQ(point.quoted.size(), 1u);
  EXPECT_EQ(std::make_tuple(point.quoted[0].offset, point.quoted[0].length, point.quoted[0].depth),
            std::make_tuple(runs[1].offset, runs[1].length, runs[1].depth));
  EXPECT_TRUE(r.act.sections[0].blocks[1].quoted.empty());
  // The closing mark ends the quotation: what follows it, and the next point, are the act's own again.
  const ActBlock& last_quoted = r.act.sections[0].blocks[6];
  const std::vector<QuotedRun> closing = QuotedRuns(last_quoted.text, last_quoted.quote);
  ASSERT_EQ(closing.size(), 2u);
  EXPECT_EQ(closing[0].depth, 1);
  EXPECT_EQ(std::make_pair(last_quoted.text.substr(closing[1].offset), closing[1].depth), std::make_pair(std::string(";"), 0));
  EXPECT_EQ(r.act.in_force.year, 2003);
}

// The finished act holds how deep in quotation each paragraph's words stand: where the paragraph
// begins, deeper by the quotation marks that open it.
TEST(ActText, FinishedActHoldsTheDepthOfItsParagraphsWords) {
  const ActParseResult r = ParseAct(
      "Dz.U. z 2003 r. Nr 17, poz. 156\nUSTAWA\nz dnia 10 stycznia 2003 r.\no zmianie ustawy o parkach gminnych\n\n"
      "Art. 1. W ustawie z dnia 5 maja 1999 r. o parkach gminnych (Dz.U. Nr 40, poz. 400) art. 5 otrzymuje brzmienie:\n\n"
      "„Art. 5. 1. Gmina prowadzi rejestr parków.\n"
      "2. W rejestrze wyrazy „park gminny” oznaczają park.”\n\n"
      "Art. 2. Ustawa wchodzi w życie z dniem 1 lipca 2003 r.\n",
      "2003_156.txt");
  ASSERT_TRUE(r.ok) << r.message;
  const std::tuple<const char*, int, int> paragraphs[] = {
      // opening words, the depth the paragraph begins at, the depth of its words
      {"W ustawie z dnia 5 maja", 0, 0},
      {"„Art. 5. 1. Gmina", 0, 1},
      {"2. W rejestrze", 1, 1},
      {"Ustawa wchodzi", 0, 0},
  };
  for (const auto& [opening, quote, words] : paragraphs) {
    const ActBlock* block = nullptr;
    for (const ActBlock& b : r.act.sections[0].blocks)
      if (!block && b.kind == BlockKind::kText && b.text.starts_with(Cp(opening))) block = &b;
    ASSERT_NE(block, nullptr) << opening;
    EXPECT_EQ(block->quote, quote) << opening;
    EXPECT_EQ(block->words_quote, words) << opening;
  }
}

// The layouts of acts that real journal files take, each in an act written for the tests: amendments
// quoting whole articles, a chapter and an unmarked provision (the act's own articles go on from its
// first, a quotation never closed ends at the next one), points, letters and tirets (written with an
// en dash) nested by their lists, lines broken inside a reference or before an act's name, division
// and attachment headings over several lines or in braces, a title running into a preamble, a status
// note before the act, a table laid out in columns, a formula and a form.
TEST(ActText, LayoutsOfAmendmentsListsHeadingsAndTables) {
  const struct {
    const char* file;
    const char* title;
    std::vector<std::string> notes;
    std::vector<std::string> outline;
    std::vector<const char*> texts;  // each held whole by one block
  } cases[] = {
      {"2003_155.txt", "o zmianie ustawy o ochronie drzew w parkach gminnych", {},
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text W ustawie z dnia 5 maja 1999 r. o ochronie drzew w park",
           "text L1 1) po art. 325 dodaje się art. 325a-325c w brzmieniu",
           "text q1 L0 § 2. Rejestr obejmuje:",
           "text q1 L1 1) gatunek drzewa,",
           "text q1 L1 2) miejsce, w którym rośnie.",
           "text q1 Art. 325b. Wpis do rejestru jest bezpłatny.",
           "text q1 Art. 325c. 1. Rada gminy może określić wzór tabliczk",
           "text q1 L0 2. Tabliczkę umieszcza się przy drzewie.\";",
           "text L1 2) po rozdziale 5 dodaje się rozdział 5a w brzmieniu",
           "text q1 Art. 330a. Opiekę nad drzewami sprawuje gmina.\";",
           "text L1 3) art. 331 otrzymuje brzmienie:",
           "text q1 Art. 331. Gmina może powierzyć opiekę szkole.\";",
           "text L1 4) w art. 332 dodaje się ust. 3 w brzmieniu: \"3. Tab",
           "ART  Art. 2.",
           "text Do spraw wszczętych przed dniem wejścia w życie ustawy ",
           "ART  Art. 3.",
           "text Ustawa wchodzi w życie z dniem 1 lipca 2003 r.",
       },
       {"1) po art. 325 dodaje się art. 325a-325c w brzmieniu: \"Art. 325a. § 1. Wójt prowadzi rejestr drzew pomnikowych.",
        "2) po rozdziale 5 dodaje się rozdział 5a w brzmieniu: \"Rozdział 5a Opieka nad drzewami"}},
      {"2004_150.txt", "o zmianie ustawy o ochronie zieleni w miastach", {},
       {
           "== 7  / ",
           "== 2 Rozdział 1 / Zmiany w przepisach obowiązujących",
           "ART  Art. 1.",
           "text W ustawie z dnia 7 czerwca 2001 r. o ochronie zieleni w",
           "text L1 1) art. 2 otrzymuje brzmienie: \"Art. 2. 1. Zieleń mi",
           "text q1 L0 2. Ochrona obejmuje:",
           "text q1 L1 1) drzewa i krzewy,",
           "text q1 L1 2) trawniki i kwietniki.\";",
           "text L1 2) po rozdziale 3 dodaje się rozdział 3a w brzmieniu",
           "text q1 Art. 14a. Burmistrz prowadzi rejestr zieleni miejski",
           "text q1 Art. 14b. Rejestr jest jawny.\";",
           "ART  Art. 1a.",
           "text Przepisy art. 1 stosuje się także do zieleni na terenac",
           "ART  Art. 2.",
           "text Rada gminy uchwala plan ochrony zieleni na okres 5 lat.",
           "ART  Art. 2^1.",
           "text Plan, o którym mowa w art. 2, ogłasza się w dzienniku u",
           "ART  Art. 3.",
           "text L0 1. Plan ochrony zieleni określa w szczególności:",
           "text L1 1) tereny zieleni objęte ochroną;",
           "text L1 2) zadania gminy w zakresie utrzymania zieleni, w ty",
           "text L2 a) nasadzenia drzew i krzewów,",
           "text L2 b) pielęgnację trawników,",
           "text L2 c) urządzanie kwietników;",
           "text L1 3) sposób finansowania zadań, o których mowa w pkt 2",
           "text L0 2. Projekt planu wykłada się do publicznego wglądu n",
           "text L0 3. Każdy może wnieść uwagi do projektu planu w termi",
           "ART  Art. 4.",
           "text L0 1. Burmistrz składa radzie gminy coroczne sprawozdan",
           "text L0 2. Sprawozdanie obejmuje w szczególności:",
           "text L1 1) wykaz wykonanych nasadzeń;",
           "text L1 2) wykaz usuniętych drzew i krzewów wraz z przyczyną",
           "text L1 3) kwotę wydatków poniesionych na ochronę zieleni.",
           "text L0 3. Sprawozdanie ogłasza się w sposób zwyczajowo przy",
           "== 2 Rozdział 2 / Przepisy końcowe",
           "ART  Art. 5.",
           "text Ustawa wchodzi w życie z dniem 1 marca 2004 r., z wyjąt",
       },
       {"2) po rozdziale 3 dodaje się rozdział 3a w brzmieniu: \"Rozdział 3a Rejestr zieleni"}},
      {"2004_964.txt", "o zmianie ustawy o przystaniach gminnych", {},
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text W ustawie z dnia 3 marca 2000 r. o przystaniach gminnyc",
           "text L1 1) w art. 16:",
           "text L2 a) ust. 1 otrzymuje brzmienie: \"1. Przystań prowadzi",
           "text L2 b) w ust. 2 dodaje się pkt 3 w brzmieniu: \"3) kąpiel",
           "text L1 2) w art. 17 w ust. 1:",
           "text L2 a) pkt 1 otrzymuje brzmienie: \"1) wyspy, z wyjątkiem",
           "text q1 L2 –  wyspy Wielki Ostrów,",
           "text q1 L2 –  wyspy Mały Ostrów,\";",
           "text L2 b) skreśla się pkt 2.",
           "ART  Art. 2.",
           "text Przepisy ustawy nie dotyczą:",
           "text L1 1) portów morskich;",
           "text L1 2) przystani prywatnych, w tym:",
           "text L2 – przystani klubów,",
           "text L2 – przystani hoteli;",
           "text L1 3) przystani wojskowych.",
           "ART  Art. 3.",
           "text Ustawa wchodzi w życie z dniem 1 maja 2004 r.",
       },
       {}},
      {"2003_689.txt", "o zmianie ustawy o opłatach za korzystanie z przystani", {},
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text W ustawie z dnia 7 lipca 1999 r. o opłatach za korzysta",
           "ART  Art. 2.",
           "text Przepisów art. 1 nie stosuje się do urządzeń, o których",
           "ART  Art. 3.",
           "text Ustawa wchodzi w życie z dniem 1 czerwca 2003 r.",
       },
       {"z 2002 r. Nr 162, poz. 1121) w art. 23 ust. 2 otrzymuje brzmienie: \"2. Opłaty pobiera gmina, na której obszarze "
        "leży przystań, o której mowa w ust. 1.\".",
        "o których mowa w ustawie z dnia 16 lipca 2002 r. - Prawo przystaniowe, przeznaczonych do obsługi statków."}},
      {"2002_300.txt", "o gminnych punktach pomocy medycznej", {},
       {
           "== 7  / ",
           "== 2 Rozdział 1 / Przepisy ogólne",
           "ART  Art. 1.",
           "text Ustawa określa zadania gminnych punktów pomocy medyczne",
           "ART  Art. 2.",
           "text Punkt prowadzi:",
           "text L1 1) rejestr wizyt;",
           "text L1 2) wykaz leków.",
           "== 2 Rozdział 2 / Centralny Rejestr Zdarzeń oraz Rejestr Inc",
           "ART  Art. 3.",
           "text Punkt zgłasza zdarzenia do rejestru w terminie 7 dni.",
           "ART  Art. 4.",
           "text Ustawa wchodzi w życie z dniem 1 czerwca 2002 r.",
           "== 7 Załącznik nr 1 / Wykaz prac w szczególnych warunkach",
           "text L0 1. Prace w nocy.",
           "text L0 2. Prace w terenie.",
           "== 7 Załącznik nr 2 do ustawy z dnia 12 lutego 2002 r. / Sta",
           "tabl +----+------------------------+--------+",
           "tabl |Lp. | Rodzaj dyżuru          | Stawka |",
           "tabl +----+------------------------+--------+",
           "tabl | 1. | dzienny                |   20 zł|",
           "tabl | 2. | nocny                  |   40 zł|",
           "tabl +----+------------------------+--------+",
           "== 7 Załącznik nr 3 do ustawy z dnia 12 lutego 2002 r. o gmi",
           "text L0 1. Punkt w Nowym Polu.",
           "text L0 2. Punkt w Starym Polu.",
           "== 7 Załącznik nr 4 do ustawy z dnia 12 lutego 2002 r. (Dz.U",
           "text L0 1. Data zdarzenia.",
           "text L0 2. Opis zdarzenia.",
           "== 7 Załącznik nr 5 do ustawy z dnia 12 lutego 2002 r. o pun",
           "text L0 1. Punkt w Dolnym Polu.",
       },
       {}},
      {"2004_300.txt", "o gminnych radach seniorów", {"Tekst ustawy przyjęty przez Senat bez poprawek"},
       {
           "== 7  / ",
           "text Rzeczpospolita Polska, doceniając dorobek pokoleń, któr",
           "== 2 Rozdział 1 / Przepisy ogólne",
           "ART  Art. 1.",
           "text Rada gminy może powołać gminną radę seniorów.",
           "ART  Art. 2.",
           "text Rada seniorów ma charakter doradczy.",
           "== 2 Rozdział 2 / Przepisy końcowe",
           "ART  Art. 3.",
           "text Ustawa wchodzi w życie z dniem 1 marca 2004 r.",
       },
       {}},
      {"2004_777.txt", "o opłatach za wydobycie kopalin w gminach", {},
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text Stawki opłat za wydobycie kopalin określa załącznik nr ",
           "ART  Art. 2.",
           "text Wysokość opłaty dodatkowej ustala się według wzoru:",
           "laid       W|D = ----- x S|     560",
           "text gdzie: D - opłata dodatkowa, W - wydobycie w tonach, S ",
           "ART  Art. 3.",
           "text Wniosek o zwolnienie z opłaty składa się na formularzu,",
           "ART  Art. 4.",
           "text Ustawa wchodzi w życie z dniem 1 lipca 2004 r.",
           "== 7 Załącznik nr 1 / STAWKI OPŁAT ZA WYDOBYCIE KOPALIN",
           "tabl Lp.   Rodzaj kopaliny           Jednostka miary    Staw",
           "tabl                                                    od  ",
           "tabl 1     Alabastry                 t                  0,84",
           "tabl 2     Amfibolity                t                  0,40",
           "tabl 3     Bazalty                   t                  0,30",
           "tabl 4     Gliny ceramiczne          m3                 0,25",
           "== 7 Załącznik nr 2 / WZÓR WNIOSKU",
           "laid Ja niżej podpisany(a) .................................",
           "text wnoszę o zwolnienie z opłaty za wydobycie kopalin.",
       },
       {"Ja niżej podpisany(a) ..............................................\n"
        "                      (imiona i nazwisko wnioskodawcy)\n"
        "zamieszkały(a) .....................................................\n"
        "                      (adres zamieszkania)"}},
  };
  for (const auto& c : cases) {
    const ActParseResult r = ReadAct(Source(std::string("tests/compiler/layouts/") + c.file));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(base::cp1250::to_utf8(r.act.title), c.title) << c.file;
    std::vector<std::string> notes;
    for (const std::string& note : r.act.notes) notes.push_back(base::cp1250::to_utf8(note));
    EXPECT_EQ(notes, c.notes) << c.file;
    EXPECT_EQ(Outline(r.act), c.outline) << c.file;
    for (const char* text : c.texts) {
      bool found = false;
      for (const ActSection& section : r.act.sections)
        for (const ActBlock& block : section.blocks) found |= block.text.find(Cp(text)) != std::string::npos;
      EXPECT_TRUE(found) << c.file << ": " << text;
    }
  }
}

// Entry into force: a date, the day of publication, or a term counted from it (in force from the day
// after the term ends); without a known publication date a counted term gives nothing.
TEST(ActText, EntryIntoForce) {
  const struct {
    const char* provision;
    bool published;  // on 30 April 2003
    ActDate expected;
  } cases[] = {
      {"Ustawa wchodzi w życie z dniem 1 stycznia 2004 r.", false, {2004, 1, 1}},
      {"1. Ustawa wchodzi w życie z dniem 1 stycznia 2004 r., z wyjątkiem art. 2.", false, {2004, 1, 1}},
      {"Niniejsza ustawa wchodzi w życie dnia 1 lipca 2003 r.", false, {2003, 7, 1}},
      // "w dniu" says what "z dniem" says.
      {"Ustawa wchodzi w życie w dniu 1 stycznia 2002 r.", false, {2002, 1, 1}},
      {"Ustawa wchodzi w życie w dniu ogłoszenia.", true, {2003, 4, 30}},
      {"Ustawa wchodzi w życie z dniem ogłoszenia.", true, {2003, 4, 30}},
      {"Ustawa wchodzi w życie z dniem ogłoszenia.", false, {}},
      {"Ustawa wchodzi w życie po upływie 14 dni od dnia ogłoszenia.", true, {2003, 5, 15}},
      {"Ustawa wchodzi w życie po upływie 14 dni od dnia ogłoszenia.", false, {}},
      {"Ustawa wchodzi w życie po upływie 3 miesięcy od dnia ogłoszenia.", true, {2003, 7, 31}},
      {"Ustawa wchodzi w życie po upływie miesiąca od dnia ogłoszenia.", true, {2003, 5, 31}},
      {"Ustawa budżetowa wchodzi w życie z dniem 1 lutego 2003 r.", false, {2003, 2, 1}},
      // Another act's provision quoted in an amendment, and sentences about other acts, say nothing.
      {"\"Ustawa wchodzi w życie z dniem 1 stycznia 2004 r.\"", false, {}},
      {"Przepisy art. 3 wchodzą w życie z dniem 1 stycznia 2004 r.", false, {}},
      {"Ustawa o drogach gminnych wchodzi w życie z dniem 1 stycznia 2004 r.", false, {}},
  };
  for (const auto& c : cases) {
    const std::string dateline = c.published ? "Warszawa, dnia 30 kwietnia 2003 r.\n" : "";
    const ActParseResult r = ParseAct("Dz.U. z 2003 r. Nr 75, poz. 1\n" + dateline + "USTAWA\nz dnia 4 kwietnia 2003 r.\n"
                                      "o czymś\n\nArt. 1. Tekst.\n\nArt. 2.\n" + c.provision + "\n", "x.txt");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(std::make_tuple(r.act.in_force.year, r.act.in_force.month, r.act.in_force.day),
              std::make_tuple(c.expected.year, c.expected.month, c.expected.day)) << c.provision;
  }
}

// An attachment's label over several lines: in braces set apart on the right, broken inside its date
// and its journal address, and over seven lines, one at the margin ending with a word that needs the
// next ("... do" / "Rejestru Zdarzeń"); its name is the line after it, or its lines in capitals.
TEST(ActText, AttachmentLabelsOverSeveralLines) {
  const ActParseResult r = ReadAct(Source("tests/compiler/layouts/2002_300.txt"));
  ASSERT_TRUE(r.ok) << r.message;
  std::vector<std::string> headings;
  for (const ActSection& section : r.act.sections)
    if (section.attachment) headings.push_back(base::cp1250::to_utf8(section.label + " / " + section.name));
  EXPECT_EQ(headings, (std::vector<std::string>{
                          "Załącznik nr 1 / Wykaz prac w szczególnych warunkach",
                          "Załącznik nr 2 do ustawy z dnia 12 lutego 2002 r. / Stawki dodatku za dyżur",
                          "Załącznik nr 3 do ustawy z dnia 12 lutego 2002 r. o gminnych punktach pomocy Medycznej i "
                          "Rejestrze Zdarzeń / Wykaz punktów pomocy medycznej",
                          "Załącznik nr 4 do ustawy z dnia 12 lutego 2002 r. (Dz.U. Nr 30, poz. 300) / WZÓR ZGŁOSZENIA ZDARZENIA",
                          "Załącznik nr 5 do ustawy z dnia 12 lutego 2002 r. o punktach pomocy medycznej do Rejestru Zdarzeń "
                          "Gminnych i do Rejestru Powiatowego / WYKAZ PUNKTÓW POMOCY W POWIECIE NADRZECZNYM",
                      }));
}

// Titles of other acts cited with their date and journal address.
TEST(ActText, CitedTitles) {
  const struct {
    const char* text;
    std::vector<std::string> titles;
  } cases[] = {
      {"W ustawie z dnia 8 stycznia 1993 r. o podatku od towarów i usług (Dz.U. Nr 11, poz. 50) wprowadza się zmiany",
       {Cp("o podatku od towarów i usług")}},
      {"przepisy ustawy z dnia 26 czerwca 1974 r. - Kodeks pracy (Dz.U. z 1998 r. Nr 21, poz. 94) oraz rozporządzenia z "
       "dnia 5 maja 1999 r. w sprawie ewidencji (tekst jednolity: Dz.U. z 2000 r. Nr 3, poz. 4)",
       {"Kodeks pracy", "w sprawie ewidencji"}},
      // No journal address, no title; an issuer before the title is no title of its own.
      {"ustawa z dnia 8 stycznia 1993 r. o podatku od towarów i usług stosuje się", {}},
      {"rozporządzenia z dnia 5 maja 1999 r. Ministra Finansów w sprawie ewidencji (Dz.U. Nr 3, poz. 4)", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(FindCitedTitles(Cp(c.text)), c.titles) << c.text;
}

// The finished act holds the titles it cites: each once, in order, never its own.
TEST(ActText, FinishedActHoldsItsCitedTitles) {
  const ActParseResult r = ParseAct(
      "Dz.U. z 2003 r. Nr 75, poz. 1\nUSTAWA\nz dnia 4 kwietnia 2003 r.\no podatku rolnym\n\n"
      "Art. 1. W ustawie z dnia 26 czerwca 1974 r. - Kodeks pracy (Dz.U. z 1998 r. Nr 21, poz. 94) i w ustawie z dnia 15 "
      "listopada 1984 r. o podatku rolnym (Dz.U. Nr 52, poz. 268) wprowadza się zmiany.\n\n"
      "Art. 2. Przepisy ustawy z dnia 26 czerwca 1974 r. - Kodeks pracy (Dz.U. z 1998 r. Nr 21, poz. 94) stosuje się.\n",
      "x.txt");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.act.cited_titles, std::vector<std::string>{"Kodeks pracy"});
}

// An act whose text gives no publication date takes the one another act of its issue gives, and its
// date of entry into force counted from it; an act of another issue takes none.
TEST(ActText, ActsOfAnIssueShareItsPublicationDate) {
  const auto act = [](const std::string& address, const std::string& dateline) {
    const ActParseResult r = ParseAct("Dz.U. z 2003 r. " + address + "\n" + dateline + "USTAWA\nz dnia 4 kwietnia 2003 r.\n"
                                      "o czymś\n\nArt. 1. Ustawa wchodzi w życie po upływie 14 dni od dnia ogłoszenia.\n", "x.txt");
    EXPECT_TRUE(r.ok) << r.message;
    return r.act;
  };
  std::vector<Act> acts{act("Nr 75, poz. 7", ""), act("Nr 75, poz. 5", "Warszawa, dnia 30 kwietnia 2003 r.\n"),
                        act("Nr 76, poz. 8", "")};
  ShareIssueDates(acts);
  const auto date = [](const ActDate& d) { return std::make_tuple(d.year, d.month, d.day); };
  EXPECT_EQ(date(acts[0].published), std::make_tuple(2003, 4, 30));
  EXPECT_EQ(date(acts[0].in_force), std::make_tuple(2003, 5, 15));
  EXPECT_EQ(date(acts[1].in_force), std::make_tuple(2003, 5, 15));
  EXPECT_FALSE(acts[2].published.known());
  EXPECT_FALSE(acts[2].in_force.known());
}

// Every act of the shared corpus parses, except files that carry no act text at all.
TEST(ActText, SharedCorpus) {
  const char* shared = std::getenv("LUMO_SHARED_DIR");
  const std::filesystem::path dir = std::filesystem::path(shared ? shared : "") / "corpus/dzu";
  if (!shared || !std::filesystem::is_directory(dir)) GTEST_SKIP() << "no shared corpus";
  int parsed = 0, refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const ActParseResult r = ReadAct(entry.path().string());
    if (!r.ok) {
      ++refused;
      std::printf("%s\n", r.message.c_str());
      continue;
    }
    ++parsed;
    EXPECT_TRUE(r.act.kind.starts_with("USTAWA")) << r.act.file_name;
    EXPECT_GE(r.act.title.size(), 8u) << r.act.file_name << ": " << r.act.title;
    EXPECT_FALSE(base::cp1250::is_digit(uint8_t(r.act.title.front()))) << r.act.file_name << ": " << r.act.title;
    if (!r.act.date_line.empty()) {
      EXPECT_GT(r.act.day, 0) << r.act.file_name << ": " << r.act.date_line;
    }
    EXPECT_GT(r.act.sections.size(), 0u);
  }
  EXPECT_GT(parsed, 600);
  EXPECT_LE(refused, 1);  // the one file that holds no text of its act
}

// A paragraph of a named act of the shared folders as a lawyer reads it: the first paragraph that
// opens with `words` (UTF-8) stands at `level`, or, with kHolds, some paragraph holds `words` whole.
struct NamedOutcome {
  const char* file;
  const char* words;
  int level;
};
constexpr int kHolds = -2;
const NamedOutcome kNamedOutcomes[] = {
    // Closing words without a dash stand at the level of the unit that opens the list: the fine covers
    // the whole of ust. 1, the delegation's guideline its whole ust. 3.
    {"1996_460.txt", "podlega karze grzywny do 5000 złotych.", 0},
    {"2001_1207.txt", "uwzględniając procedury przyjęcia zgłoszenia o zdarzeniu", 0},
    // Such words go on with a point's own sentence where another point follows them, where the list's
    // other points carry their own, where a point is quoted alone, and after a dash line that closes
    // a list.
    {"2001_1207.txt", "szczegółowe zadania zespołów ratownictwa medycznego, uwzględniając wiedzę i praktykę", kHolds},
    {"2003_2275.txt", "w tym wzór karty ewidencyjnej, uwzględniając zapewnienie rzetelnego", kHolds},
    {"2004_286.txt", "sposób rozpowszechniania i specjalizację programu, uwzględniając potrzeby odbiorców", kHolds},
    {"2003_1692.txt", "produktów leczniczych weterynaryjnych mając na uwadze konieczność ochrony zdrowia zwierząt", kHolds},
    {"2004_894.txt", "o którym mowa w § 2, uwzględniając dane identyfikujące", kHolds},
    {"2003_1300.txt", "okresy, za które wynagrodzenie przysługuje, mając na względzie", kHolds},
    {"2002_1763.txt", "powinny być zgłaszane do legalizacji ponownej, uwzględniając warunki", kHolds},
    {"2003_1569.txt", "terminu i miejsca składania, uwzględniając zakres informacji", kHolds},
    // Words set out from the items' markers after a list's last item, with no dash, that finish the
    // sentence the items are pieces of stand at the level of the unit that opens the list: the verb the
    // opening words wait for, words that bind every item (a letter's list at its point's level), in a
    // quoted article too; and so does the next sentence of that unit after the list's full stop, and
    // the list that sentence opens nests under the unit.
    {"1997_945.txt", "wymaga uzyskania zezwolenia.", 0},
    {"2001_1354.txt", "zalicza się do czasu pracy w wymiarze nieprzekraczającym 8 godzin", -1},
    {"2001_1354.txt", "stanowi pracę w godzinach nadliczbowych.", 0},
    {"2003_1873.txt", "pracownikowi przysługuje oprócz normalnego wynagrodzenia", 0},
    {"1997_83.txt", "przysługuje świadczenie w wysokości dodatku kombatanckiego", -1},
    {"2001_627.txt", "wraz z uzasadnieniem ich wyboru,", 1},
    {"2001_1207.txt", "włączone do systemu na podstawie art. 24,", 0},
    {"2001_1071.txt", "wynagrodzenia miesięcznego.", 0},
    {"2001_639.txt", "w terminie do dnia 30 kwietnia roku kalendarzowego", 0},
    {"2004_2784.txt", "przy czym jedna jednostka odpowiada jednemu uprawnieniu", 0},
    {"1994_591.txt", "Narastające od początku roku obrotowego obroty", 0},
    {"1996_494.txt", "- organizację systemu teleinformatycznego", 1},
    // A penalty after a list of offences closes the whole list wherever the layout sets it, right of the
    // items' markers too; it stays an item's own where every item carries its own, and the verb that
    // imposes no punishment stays in its item.
    {"1995_1.txt", "podlega karze grzywny.", -1},
    {"1997_553.txt", "podlega karze pozbawienia wolności od roku do lat 10.", 0},
    {"2001_639.txt", "podlega karze grzywny.", -1},
    {"2003_1510.txt", "podlega karze pieniężnej.", -1},
    {"2001_499.txt", "50000 złotych, podlega grzywnie nie mniejszej", kHolds},
    {"1994_592.txt", "jednostka podlega lub jest podporządkowana", kHolds},
    // A new sentence after a list of pieces of one sentence is the unit's also at the items' own lines;
    // it stays the item's where the items hold sentences of their own, where the list goes on and after
    // an abbreviation; a relative clause after the letters that holds the list's closing words closes
    // the points.
    {"2000_819.txt", "Minister właściwy do spraw instytucji finansowych, wydając rozporządzenie, uwzględnia konieczność zapewnienia", 0},
    {"2004_2782.txt", "Przepisy § 1, § 2 zdanie drugie, § 3, 7 i 8 stosuje się.", 0},
    {"2002_1685.txt", "Rozporządzenie powinno uwzględniać zróżnicowanie uposażenia", -1},
    {"2000_1186.txt", "Koszty te wpływają na wynik finansowy okresu sprawozdawczego", 0},
    {"1994_591.txt", "ceną sprzedaży jest również kurs giełdowy. Jeżeli nie jest możliwe ustalenie ceny sprzedaży netto", kHolds},
    {"1996_199.txt", "przedmiotem referendum. Jeżeli referendum polega", kHolds},
    {"2001_1371.txt", "Prezydent m. st. Warszawy,", kHolds},
    {"2004_574.txt", "- które nie są objęte Wspólną Polityką Rybacką", -1},
    // An item's own wrapped lines, which the source sets at odd columns too, stay in the item.
    {"2001_1229.txt", "hydrologicznometeorologicznych oraz hydrogeologicznych.", kHolds},
    {"2001_1207.txt", "naukowobadawcze, stowarzyszenia, fundacje oraz inne podmioty", kHolds},
    {"1997_714.txt", "w formie spółki gdy spełnia warunek określony w ust. 4 pkt 1 lit. b)", kHolds},
    // The main clause a list's sentence waits for, set at the items' markers, stands at the level of the
    // unit that opens the list; words that close a point's letters at the point's level; a new
    // sentence between the markers and the items' own lines at the unit's.
    {"1994_591.txt", "może sporządzić uproszczony bilans oraz rachunek", 0},
    {"2001_1188.txt", "minister właściwy do spraw  gospodarki wydaje decyzję o zakończeniu", -1},
    {"2001_1381.txt", "Prezes Urzędu może wydać decyzję o dopuszczeniu do obrotu produktu leczniczego na czas", 0},
    {"2001_679.txt", "wymaga uzyskania koncesji, z zastrzeżeniem przypadków", 0},
    {"2001_811.txt", "nie są ogłaszane przez ministra.", 0},
    {"2001_21.txt", "nie ma zastosowania warunek zawarty w ust. 2 pkt 2.", 0},
    {"2001_21.txt", "wypłaca się ekwiwalent za niewykorzystywanie", 0},
    {"1996_460.txt", "finansują w całości, z własnych środków, sami ubezpieczeni.", 0},
    {"1997_882.txt", "stosuje się przepisy niniejszej ustawy.", 0},
    {"1997_926.txt", "mogą zostać ukarani karą porządkową do 2 500 zł.", 0},
    {"1997_84.txt", "z zastrzeżeniem ust. 2.", 0},
    {"1998_1118.txt", "z uwzględnieniem art. 55.", 0},
    {"1999_802.txt", "miesięcznego uposażenia.", 0},
    {"2001_627.txt", "których eksploatacja może spowodować emisję,", 1},
    {"1997_153.txt", "którzy spełnili warunki określone w art. 3.", 0},
    {"1998_1118.txt", "którzy w dniu wejścia w życie ustawy pozostawali w służbie", 0},
    {"2001_1190.txt", "udziela minister właściwy do spraw środowiska.", 0},
    {"2000_1186.txt", "Do rocznego skonsolidowanego sprawozdania finansowego grupy", 0},
    // Words with no verb that complete every item: a phrase of another preposition, a conjunction, a
    // participle of many things, the object of verbal nouns, a phrase of the opener's main clause after
    // the clauses of its "jeżeli:", the words where the layout goes back to the markers after a last item
    // with no comma, and in acts whose lists wrap further in, after items on one line each too.
    {"1999_154.txt", "na łączną kwotę nie przekraczającą 65.000.000 tys. zł", 0},
    {"1995_60.txt", "od dnia otrzymania kredytu.", -1},
    {"1995_485.txt", "dla towarów rolnych, o których mowa w art. 1 ust. 2.", 0},
    {"2000_1099.txt", "lub pełnienie przez tę osobę funkcji", 0},
    {"2000_1072.txt", "oraz imię, nazwisko i numer ewidencyjny PESEL", 0},
    {"1996_474.txt", "oraz opis metod prognozowania zastosowanych przez wnioskodawcę,", 1},
    {"1998_1118.txt", "do wysokości 50% świadczenia,", 1},
    {"2000_1314.txt", "na zasadach określonych w ustawie, o której mowa w art. 3,", 1},
    {"1997_349.txt", "przyjętych w projekcie ustawy budżetowej.", 0},
    {"1996_405.txt", "mienia, o którym mowa w art. 2.", 0},
    {"2001_1381.txt", "po stwierdzeniu na podstawie audytu", 0},
    {"1997_349.txt", "jednostki sektora finansów publicznych.", 0},
    {"2001_537.txt", "celem poddania ich recyklingowi", 0},
    {"2001_537.txt", "oraz wprowadza sankcje za nieprzestrzeganie przepisów ustawy.", 0},
    {"1993_646.txt", "których termin płatności został odroczony", 0},
    {"1998_759.txt", "oraz przepisów dotyczących obowiązku szkolnego", -1},
    {"1997_776.txt", "jako wyraz naszego przekonania, że żadne bezprawne działania", -1},
    // The items' own lines at that column stay in the item: wrapped flush with the marker, numbers,
    // after a modal or a relative pronoun, a condition of the last item's own, an amending act's point.
    {"2004_288.txt", "objętych tym samym, dołączonym do nich, świadectwem zdrowia", kHolds},
    {"1994_419.txt", "art. 193195, 198-208, 211", kHolds},
    {"2004_1693.txt", "które mogą znajdować się na terenie zakładu", kHolds},
    {"1996_110.txt", "na rzecz których jest wykonywana praca", kHolds},
    {"2002_1070.txt", "najwyżej jednak do wysokości określonej w pkt 1, jeżeli koszty pogrzebu ponosi inna osoba.", kHolds},
    {"2003_535.txt", "8) w art. 230 dodaje się ust. 8 i 9", kHolds},
    {"2004_2065.txt", "przyznanie certyfikatu niezależności nie spowoduje zagrożenia bezpieczeństwa dostaw", kHolds},
    {"2000_696.txt", "rzeczoznawców budowlanych, c)ukaranych", kHolds},
    // Closing words after a dash, whatever its indent: under "Kto:" (the article's own text), under the
    // delegations' paragraphs, and in a quoted article.
    {"2001_471.txt", "- podlega karze grzywny.", -1},
    {"2001_1438.txt", "- mając na względzie potrzebę zapewnienia kontroli przemieszczania", 0},
    {"2001_1438.txt", "- mając na względzie zapewnienie przestrzegania warunków weterynaryjnych", 0},
    {"2001_1438.txt", "- mając na względzie ochronę zdrowia ludzi i zwierząt oraz ujednolicenie", 0},
    {"2002_1689.txt", "– uwzględniając zasadę jednokrotnego opodatkowania", 0},
    {"2002_1689.txt", "– uwzględniając konieczność skutecznego funkcjonowania zwolnień", 0},
    {"2002_1689.txt", "– uwzględniając specyfikę obrotu wyrobami akcyzowymi", 0},
    {"2002_1689.txt", "– uwzględniając konieczność usprawnienia przemieszczania", 0},
    {"1996_602.txt", "- podlega karze grzywny.", -1},
    // A dash line after a list's last point closes the list, whatever its indent, where the list's
    // other points have no dash part of their own.
    {"2002_1689.txt", "– następuje w drodze decyzji.", 0},
    {"2002_1763.txt", "– zachowują moc do czasu wydania nowych przepisów", -1},
    {"2003_1039.txt", "– zwanymi dalej „zasadniczymi wymaganiami”.", -1},
    {"2001_1118.txt", "- przy czym łączna obniżka nie może przekraczać 95%", 0},
    // Where the list's points have their own ("a) ... - minister ...," / "b) ... - właściwy starosta,"),
    // the last point's dash line is its own.
    {"2001_1190.txt", "- właściwy organ koncesyjny.", 2},
    // A term and its definition are one point where the list's other points hold theirs.
    {"2002_731.txt", "9) audyt remontowy - opracowanie określające zakres", kHolds},
    {"2003_760.txt", "2) płatnik składek – pracodawcę", kHolds},
    // A dash at a line's start within one sentence goes on with it.
    {"2001_1084.txt", "czynności operacyjno - rozpoznawczych w danej sprawie.", kHolds},
    {"1995_713.txt", "i terenach nie wchodzących w skład obwodów łowieckich - wojewodowie.", kHolds},
    {"2001_1368.txt", "a przy równych cenach - temu, czyja należność jest większa.", kHolds},
    {"1995_446.txt", "natomiast zezwoleń tymczasowych - 3 lata od dnia wydania zezwolenia.", kHolds},
    // So does a dash line under a sentence left open, whatever follows it: in a quoted provision, and
    // in a point, at the point's own lines.
    {"1995_31.txt", "w pasie technicznym - dyrektor urzędu morskiego może ustanawiać", kHolds},
    {"1999_930.txt", "a w razie niemożności ich złożenia - od uiszczenia równowartości pieniężnej", kHolds},
    // So do two dashes that set words off inside one sentence.
    {"1998_577.txt", "może - po bezskutecznym wezwaniu organu, który wydał przepis", kHolds},
    {"1996_113.txt", "Pogotowia Ratunkowego - specjalistycznego stowarzyszenia kultury fizycznej", kHolds},
    {"1997_569.txt", "kalendarzowego - zwany dalej okresem zasiłkowym. W razie zgłoszenia", kHolds},
    // A number or a "§" alone with the end of a sentence goes on with it.
    {"2001_811.txt", "Jeżeli sprawca działa nieumyślnie, podlega karze pozbawienia wolności do lat 3.", kHolds},
    {"1997_553.txt", "skutek określony w art. 156 lub 157 § 1.", kHolds},
    {"1997_604.txt", "w ustawie budżetowej na rok 1998.", kHolds},
    {"2000_1186.txt", "określone w rozdziale 4.", kHolds},
    {"1998_602.txt", "wynosiłaby mniej niż 3.", kHolds},
    {"2001_1545.txt", "przez kapitana obowiązku określonego w § 1.", kHolds},
    {"2001_92.txt", "zwolnienia od cła, o którym mowa w § 1.", kHolds},
    // So does the next letter of a list of letters a reference names.
    {"1996_44.txt", "pkt 2 lit. a) i b) i pkt 3, art. 14 ust. 3", kHolds},
};

// The act's first paragraph that opens with `words` (UTF-8), or, `anywhere`, that holds them whole.
const ActBlock* Paragraph(const Act& act, const char* words, bool anywhere = false) {
  const std::string text = Cp(words);
  for (const ActSection& section : act.sections)
    for (const ActBlock& block : section.blocks)
      if (anywhere ? block.text.find(text) != std::string::npos : block.text.starts_with(text)) return &block;
  return nullptr;
}

void ExpectNamedOutcome(const Act& act, const NamedOutcome& named) {
  const ActBlock* found = Paragraph(act, named.words, named.level == kHolds);
  ASSERT_NE(found, nullptr) << named.file << ": " << named.words;
  if (named.level != kHolds) {
    EXPECT_EQ(found->level, named.level) << named.file << ": " << named.words;
  }
}

// The paragraph at `k` is nothing but a number with the stop that ends a sentence ("3.", "§ 1.",
// "1998.") between one whose sentence is left open and the next unit (a marker's paragraph, an
// article, the section's end), not a marker whose text a table's lines give below it.
bool LoneNumberAfterOpenSentence(const std::vector<ActBlock>& blocks, size_t k) {
  const std::string& before = blocks[k - 1].text;
  if (before.empty() || std::string_view(".,;:").find(before.back()) != std::string_view::npos) return false;
  if (k + 1 < blocks.size() && blocks[k + 1].kind != BlockKind::kArticle && blocks[k + 1].level < 0) return false;
  std::string_view rest(blocks[k].text);
  if (rest.starts_with(Cp("§"))) rest = rest.substr(Cp("§").size());
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  size_t digits = 0;
  while (digits < rest.size() && base::cp1250::is_digit(uint8_t(rest[digits]))) ++digits;
  return digits > 0 && rest.substr(digits) == ".";
}

// Acts of the shared folders whose layouts the reader was mended for: those of kNamedOutcomes, and
// those whose outcomes ExpectNamedActsOutcomes states.
std::set<std::string> NamedActFiles() {
  std::set<std::string> files = {"1997_470.txt",  "2001_18.txt",   "2001_41.txt",   "2002_1142.txt",
                                 "2003_760.txt",  "2003_1934.txt", "2004_1377.txt", "2004_1532.txt",
                                 "2004_1535.txt", "2004_2155.txt", "2004_2647.txt", "2004_2703.txt",
                                 "2003_507.txt",  "2003_1692.txt", "2003_1787.txt"};
  for (const NamedOutcome& named : kNamedOutcomes) files.insert(named.file);
  return files;
}

// How each named act reads (`named`: those of the shared folders that are present).
void ExpectNamedActsOutcomes(const std::map<std::string, Act>& named) {
  const auto act = [&](const char* file) -> const Act* {
    const auto found = named.find(file);
    return found == named.end() ? nullptr : &found->second;
  };
  // Closing words, dashes and numbers that end a sentence, paragraph by paragraph.
  for (const NamedOutcome& outcome : kNamedOutcomes)
    if (const Act* a = act(outcome.file)) ExpectNamedOutcome(*a, outcome);
  // A deputy who signs for the Marshal ("MARSZAŁEK SEJMU" / "W/Z" / "/-/ Elżbieta Radziszewska" /
  // "Wicemarszałek Sejmu") is filed under the office signed with.
  for (const auto& [file, person] : {std::pair{"1997_470.txt", "Małachowski Aleksander"},
                                     std::pair{"2004_2155.txt", "Radziszewska Elżbieta"},
                                     std::pair{"2004_2647.txt", "Grabarczyk Cezary"}}) {
    if (const Act* a = act(file)) {
      ASSERT_EQ(a->signatories.size(), 1u) << file;
      EXPECT_EQ(a->signatories[0].office, Cp("WICEMARSZAŁEK SEJMU")) << file;
      EXPECT_EQ(a->signatories[0].person, Cp(person)) << file;
    }
  }
  // The footnotes close the act's own text right after its signature, not its last attachment
  // ("Załącznik nr 2 Wykaz prac o szczególnym charakterze"), nor the chapters of an attachment, nor
  // after the line that heads the attachments.
  for (const auto& [file, signature] : {std::pair{"2003_760.txt", "/-/ Bronisław Komorowski"},
                                        std::pair{"2004_1532.txt", "/-/ Bronisław Komorowski"},
                                        std::pair{"2004_2703.txt", "PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ"}}) {
    if (const Act* a = act(file)) {
      EXPECT_FALSE(a->footnotes.empty()) << file;
      const TextEnd end = OwnTextEnd(*a);
      ASSERT_LT(end.section + 1, a->sections.size()) << file;
      EXPECT_GT(a->sections[end.section + 1].attachment, 0) << file;
      ASSERT_GT(end.blocks, 0u) << file;
      EXPECT_EQ(a->sections[end.section].blocks[end.blocks - 1].text, Cp(signature)) << file;
    }
  }
  // A footnote referred to after the "zm." of "z późn. zm.1)" is raised there, and a bare footnote
  // that only such references lead to closes the act instead of standing as a point of its text.
  for (const auto& [file, marked, footnotes, number] :
       {std::tuple{"2003_507.txt", "z późn. zm.\x1F" "1)) wprowadza", size_t(1), size_t(1)},
        std::tuple{"2003_1692.txt", "z późn. zm.\x1F" "3)) wprowadza", size_t(18), size_t(3)}}) {
    if (const Act* a = act(file)) {
      ASSERT_EQ(a->footnotes.size(), footnotes) << file;
      const std::string& text = a->footnotes[number - 1].text;
      EXPECT_TRUE(text.starts_with("Zmiany")) << file << ": " << text;
      bool found = false;
      for (const ActSection& section : a->sections)
        for (const ActBlock& block : section.blocks) found = found || block.text.find(Cp(marked)) != std::string::npos;
      EXPECT_TRUE(found) << file << ": " << marked;
    }
  }
  // An extra quotation mark before the act's own first point of changes opens no quotation: its points
  // are the act's own words, each a paragraph.
  if (const Act* a = act("2003_1787.txt")) {
    for (const char* point : {"1) w art. 3 § 4 otrzymuje brzmienie:", "2) w art. 30 § 4 otrzymuje brzmienie:",
                              "20) w art. 134 w § 1 pkt 1"}) {
      const ActBlock* found = Paragraph(*a, point);
      ASSERT_NE(found, nullptr) << point;
      EXPECT_EQ(found->words_quote, 0) << point;
    }
  }
  // Division names over several lines stay whole, up to the article after them.
  for (const auto& [file, label, name] :
       {std::tuple{"2004_1535.txt", "Rozdział 3", "Paszporty dyplomatyczne i paszporty służbowe Ministerstwa Spraw Zagranicznych"},
        std::tuple{"2003_760.txt", "Rozdział 7",
                   "Obowiązki Zakładu Ubezpieczeń Społecznych oraz płatników składek w zakresie tworzenia i prowadzenia "
                   "centralnego rejestru i wykazu stanowisk pracy w szczególnych warunkach lub o szczególnym charakterze oraz "
                   "centralnego rejestru i ewidencji pracowników wykonujących prace w\u00A0szczególnych warunkach lub o "
                   "szczególnym charakterze"},  // a no-break space as the source sets it
        std::tuple{"2001_18.txt", "Rozdział 14",
                   "Państwowe przedsiębiorstwo użyteczności publicznej \"Zakład Unieszkodliwiania Odpadów Promieniotwórczych\""},
        std::tuple{"2002_1142.txt", "Rozdział 2",
                   "Obowiązki w zakresie informowania o zużyciu energii przez produkty wykorzystujące energię lub wpływie tych "
                   "produktów na zużycie energii oraz innych podstawowych zasobów"}}) {
    if (const Act* a = act(file)) {
      const auto section = std::find_if(a->sections.begin(), a->sections.end(), [&](const ActSection& s) { return s.label == Cp(label); });
      ASSERT_NE(section, a->sections.end()) << file << ": " << label;
      EXPECT_EQ(section->name, Cp(name)) << file << ": " << label;
      ASSERT_FALSE(section->blocks.empty()) << file;
      EXPECT_EQ(section->blocks.front().kind, BlockKind::kArticle) << file << ": " << section->blocks.front().text;
    }
  }
  // A formula stands apart from its legend, each entry a paragraph; a point's marker alone on its line
  // ("2)" / "§ 2 otrzymuje brzmienie:") goes on with the next.
  // A quotation closed early by a damaged mark (`Kopalni Węgla Kamiennego SŻory" SA`) goes on: the
  // quoted art. 13a ust. 4 and 5 are no units of the act's own.
  if (const Act* a = act("2001_41.txt")) {
    for (const char* opening : {"4. Spółkę, o której mowa w ust. 1, zwalnia się z obowiązku:", "5. Spółka, o której mowa w ust. 1"}) {
      const ActBlock* block = Paragraph(*a, opening);
      ASSERT_NE(block, nullptr) << opening;
      EXPECT_EQ(block->quote, 1) << opening;
    }
  }
  if (const Act* a = act("2004_1377.txt")) {
    for (const char* opening : {"K = O x S, gdzie:", "K – oznacza wysokość administracyjnej kary pieniężnej,", "O – oznacza",
                                "S – oznacza stawkę"}) {
      const ActBlock* block = Paragraph(*a, opening);
      ASSERT_NE(block, nullptr) << opening;
      EXPECT_EQ(block->quote, 1) << opening;
    }
    EXPECT_EQ(Paragraph(*a, "K = O x S, gdzie:")->text, Cp("K = O x S, gdzie:"));
  }
  if (const Act* a = act("2003_1934.txt")) {
    const ActBlock* formula = Paragraph(*a, "L = w");
    ASSERT_NE(formula, nullptr);
    EXPECT_TRUE(formula->text.ends_with(Cp(", gdzie poszczególne symbole oznaczają:"))) << formula->text;
    ASSERT_NE(Paragraph(*a, "w - liczbę wyborców"), nullptr);
    const ActBlock* point = Paragraph(*a, "2) § 2 otrzymuje brzmienie:");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->level, 1);
    EXPECT_EQ(Paragraph(*a, "§ 2 otrzymuje brzmienie:"), nullptr);
  }
}

// What holds for every act of both shared folders: the act's own article numbers never go back, and
// the last article heading of the source before its closing stays its own;
// no title holds a footnote marker; every footnote's text is out of the act's text; an act whose
// source signs a name ("/-/ Jan Nowak", "– / Ewa Kopacz") has its signatories, each with a person; no
// paragraph is a number alone that ends the sentence before it; and the named acts read as above
// (ExpectNamedActsOutcomes).
TEST(ActText, SharedFoldersOutcomes) {
  const char* shared = std::getenv("LUMO_SHARED_DIR");
  if (!shared) GTEST_SKIP() << "no shared folders";
  int read = 0;
  const std::set<std::string> named_files = NamedActFiles();
  std::map<std::string, Act> named;
  for (const char* folder : {"corpus/dzu", "corpus/dzu-later"}) {
    const std::filesystem::path dir = std::filesystem::path(shared) / folder;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".txt") continue;
      const ActParseResult r = ReadAct(entry.path().string());
      if (!r.ok) continue;
      ++read;
      const Act& act = r.act;
      const std::string source = base::cp1250::from_utf8(Slurp(entry.path().string()));
      const int highest = ExpectOwnArticlesInOrder(act);
      // The source's last "Art. N." opening a line before its closing: its first attachment, its
      // signatures or the rule line above its footnotes.
      int last_heading = 0;
      bool signed_name = false, closed = false;
      for (size_t at = 0; at < source.size();) {
        const size_t end = std::min(source.find('\n', at), source.size());
        std::string_view line(source.data() + at, end - at);
        at = end + 1;
        while (!line.empty() && base::cp1250::is_space(uint8_t(line.front()))) line.remove_prefix(1);
        for (std::string_view mark : {"/-/", "/ - /", "/ \x96 /", "\x96 /", "/\x96/"})
          signed_name = signed_name || line.starts_with(mark);
        closed = closed || line.starts_with(Cp("Załącznik")) || line.starts_with(Cp("ZAŁĄCZNIK")) ||
                 line.starts_with(Cp("MARSZAŁEK")) || line.starts_with("PREZYDENT") || line.starts_with("_____");
        if (closed || !line.starts_with("Art.")) continue;
        std::string_view rest = line.substr(4);
        while (!rest.empty() && base::cp1250::is_space(uint8_t(rest.front()))) rest.remove_prefix(1);
        int number = 0;
        size_t digits = 0;
        while (digits < rest.size() && digits < 4 && base::cp1250::is_digit(uint8_t(rest[digits])))
          number = number * 10 + (rest[digits++] - '0');
        if (digits && digits < rest.size() && rest[digits] == '.' && (digits + 1 == rest.size() || rest[digits + 1] == ' '))
          last_heading = number;
      }
      if (last_heading) {
        EXPECT_GE(highest, last_heading) << act.file_name << ": the act's own last article is lost";
      }
      // No marker in the title, the footnotes out of the text.
      EXPECT_EQ(act.title.find('['), std::string::npos) << act.file_name << ": " << act.title;
      for (size_t k = 1; k + 1 < act.title.size(); ++k)
        EXPECT_FALSE(base::cp1250::is_letter(uint8_t(act.title[k - 1])) && base::cp1250::is_digit(uint8_t(act.title[k])))
            << act.file_name << ": " << act.title;
      for (const Footnote& footnote : act.footnotes) {
        const std::string opening = footnote.text.substr(0, 40);
        for (const ActSection& section : act.sections)
          for (const ActBlock& block : section.blocks) {
            EXPECT_EQ(block.text.find("[" + footnote.number + "]"), std::string::npos) << act.file_name << ": " << block.text.substr(0, 200);
            // A footnote's text standing as a paragraph (an amendment may quote one further on).
            if (opening.size() >= 30) {
              EXPECT_GT(block.text.find(opening), 6u) << act.file_name << ": " << opening;
            }
          }
      }
      if (signed_name) {
        EXPECT_FALSE(act.signatories.empty()) << act.file_name;
        for (const Signatory& signatory : act.signatories) EXPECT_FALSE(signatory.person.empty()) << act.file_name << ": " << signatory.office;
      }
      for (const ActSection& section : act.sections)
        for (size_t k = 1; k < section.blocks.size(); ++k)
          EXPECT_FALSE(LoneNumberAfterOpenSentence(section.blocks, k))
              << act.file_name << ": " << section.blocks[k - 1].text.substr(0, 200) << " / " << section.blocks[k].text;
      if (named_files.count(act.file_name)) named.emplace(act.file_name, act);
    }
  }
  if (!read) GTEST_SKIP() << "no shared folders";
  ExpectNamedActsOutcomes(named);
}

// The structure of every act of the shared corpus: the act's own article numbers never go back
// (attachments may number their own), no title holds a division, an article or a preamble; and the
// places of the corpus that amendments, broken lines and tables made hard read right.
TEST(ActText, SharedCorpusStructure) {
  const char* shared = std::getenv("LUMO_SHARED_DIR");
  const std::filesystem::path dir = std::filesystem::path(shared ? shared : "") / "corpus/dzu";
  if (!shared || !std::filesystem::is_directory(dir)) GTEST_SKIP() << "no shared corpus";
  std::map<std::string, Act> acts;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ActParseResult r = ReadAct(entry.path().string());
    if (!r.ok) continue;
    const Act& act = r.act;
    ExpectOwnArticlesInOrder(act);
    for (const char* word : {"Rozdział ", "ROZDZIAŁ ", "DZIAŁ ", "Art. ", "co następuje", "Na podstawie"})
      EXPECT_EQ(act.title.find(Cp(word)), std::string::npos) << act.file_name << ": " << act.title;
    EXPECT_NE(act.title.back(), ':') << act.file_name;
    acts.emplace(act.file_name, std::move(r.act));
  }
  const auto articles = [&](const std::string& file) {
    std::vector<int> numbers;
    for (const ActSection& section : acts.at(file).sections)
      for (const ActBlock& block : section.blocks)
        if (block.kind == BlockKind::kArticle) numbers.push_back(block.article);
    return numbers;
  };
  const auto block_with = [&](const std::string& file, const char* text) -> const ActBlock* {
    for (const ActSection& section : acts.at(file).sections)
      for (const ActBlock& block : section.blocks)
        if (block.text.find(Cp(text)) != std::string::npos) return &block;
    return nullptr;
  };
  // The quoted "Art. 24b." and "Art. 24c." stay in the point of art. 1 that quotes them.
  std::vector<int> own(articles("1996_496.txt"));
  for (size_t k = 0; k < own.size(); ++k) EXPECT_EQ(own[k], int(k) + 1) << "1996_496.txt";
  const ActBlock* quoted = block_with("1996_496.txt", "Art. 24b. Z dniem");
  ASSERT_NE(quoted, nullptr);
  EXPECT_EQ(quoted->kind, BlockKind::kText);
  EXPECT_EQ(quoted->quote, 1);
  // The quoted "Art. 34." of the customs code is no article of the amending act.
  EXPECT_EQ(articles("1994_368.txt"), (std::vector<int>{1, 2, 3, 4}));
  // Lines broken inside a journal reference or a provision's number go on with their sentence.
  EXPECT_NE(block_with("1993_602.txt", "Nr 29, poz. 133) w art. 15 ust. 1 otrzymuje brzmienie:"), nullptr);
  EXPECT_NE(block_with("1995_576.txt", "Nr 162, poz. 1121) w art. 23"), nullptr);
  EXPECT_NE(block_with("1994_195.txt", "przyjęty przez przedsiębiorców, o których mowa w ust. 1."), nullptr);
  // The pay table of the attachment in braces, and the rates of "Załącznik nr 3" by weight band.
  const Act& pay = acts.at("1997_164.txt");
  ASSERT_EQ(pay.sections.back().attachment, 1);
  EXPECT_GE(std::count_if(pay.sections.back().blocks.begin(), pay.sections.back().blocks.end(),
                          [](const ActBlock& b) { return b.kind == BlockKind::kTableLine; }),
            100);
  const ActBlock* rates = block_with("2000_1315.txt", "   12       18                 0                   22");
  ASSERT_NE(rates, nullptr);
  EXPECT_EQ(rates->kind, BlockKind::kTableLine);
}

}  // namespace
