// Acts written for the tests in the layouts of real journal files (tests/compiler/citing): where
// each citation leads and which keyword index entries the texts fill, as the reports of
// lumokal-act-report list them; footnotes kept out of titles and raised in the text; signatures in
// "Indeks podpisów"; the title index's long titles keep their kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "platform/base/cp1250.h"
#include "tests/compiler/library_fixture.h"
#include "tests/support/cp1250_text.h"

namespace {

using namespace compiler_test;

std::string CitingDir() { return SourceDir() + "/tests/compiler/citing"; }

// The lines a report of lumokal-act-report prints for the fixture folder.
std::set<std::string> Report(const char* option) {
  std::set<std::string> lines;
  const std::string command = std::string(LUMOKAL_ACT_REPORT) + " " + option + " " + CitingDir();
  FILE* out = ::popen(command.c_str(), "r");
  EXPECT_NE(out, nullptr);
  if (!out) return lines;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.insert(line);
  }
  EXPECT_EQ(::pclose(out), 0);
  return lines;
}

TEST(CitingActs, EachCitationLeadsWhereItSays) {
  const std::set<std::string> links = Report("--links");
  const char* const expected[] = {
      // An act filed by its file name (2003_2049) is no target of an address: the citation leads
      // outside the library, naming its own address; so does each item of an address list.
      "2004_41.txt\tz 2003 r. Nr 211, poz. 2049\tpoz.\tpoza biblioteką: Dz.U. z 2003 r. Nr 211, poz. 2049",
      "2004_41.txt\tNr 96, poz. 874\tpoz.\tpoza biblioteką: Dz.U. z 2003 r. Nr 96, poz. 874",
      // Its own references link whether or not it has an address.
      "2003_2049.txt\tart. 3\tart. w.\t2003_2049.txt art. 3",
      "2003_2049.txt\tart. 2 ust. 1\tart. w.\t2003_2049.txt art. 2",
      // The year is the cited act's own date's, not that of a date in its title.
      "2004_41.txt\tDz.U. Nr 134, poz. 648\tD. U.\tpoza biblioteką: Dz.U. z 1993 r. Nr 134, poz. 648",
      "2004_41.txt\tart. 3\tart.\tpoza biblioteką: Dz.U. z 1993 r. Nr 134, poz. 648",
      // An address broken over a line.
      "2004_41.txt\tDz.U. Nr 166, poz. 1360\tD. U.\tpoza biblioteką: Dz.U. z 2001 r. Nr 166, poz. 1360",
      // A code named by its title: the library's act of that title, the latest dated on or before
      // the citing act; every article of a list ending with the code's name.
      "2004_41.txt\tart. 279 § 1\tart.\t1997_553.txt art. 279",
      "2004_41.txt\tart. 286 § 1 i 2\tart.\t1997_553.txt art. 286",
      "2004_41.txt\tart. 289 § 2\tart.\t1997_553.txt art. 289",
      "1980_20.txt\tart. 279\tart.\t1969_94.txt art. 279",
      "2004_41.txt\tart. 5\tart.\t1974_141.txt art. 5",
      // The citations of a footnote link like any other.
      "2004_100.txt\tDz.U. z 1974 r. Nr 24, poz. 141\tD. U.\t1974_141.txt",
      // Inside a quoted amendment an article without another act's name is the amended act's; an
      // amended act named by its title alone is the library's act of that title and date.
      "2004_103.txt\tart. 1\tart.\t1980_20.txt art. 1",
      "2004_103.txt\tart. 2\tart.\t1980_20.txt",
      "2004_103.txt\tart. 286\tart.\t1969_94.txt art. 286",
      "2004_103.txt\tart. 279\tart.\t1969_94.txt art. 279",
      "2004_103.txt\tart. 2\tart. w.\t2004_103.txt art. 2",
  };
  for (const char* line : expected) EXPECT_TRUE(links.count(line)) << line;
  // A law the library does not hold, named without its address, is no link.
  for (const std::string& line : links) EXPECT_EQ(line.find("art. 3\tart.\tpoza biblioteką: Dz.U. z 2004"), std::string::npos) << line;
  // An amending provision whose act cannot be told links none of its articles, quoted or not.
  size_t own_second = 0;
  for (const std::string& line : links) {
    for (const char* article : {"art. 4\t", "art. 5\t", "art. 6\t"})
      EXPECT_FALSE(line.starts_with(std::string("2004_103.txt\t") + article)) << line;
    own_second += line.starts_with("2004_103.txt\tart. 2\tart. w.");
  }
  EXPECT_EQ(own_second, 1u);  // the one in the act's own last article
  size_t to_filed = 0;
  for (const std::string& line : links) to_filed += line.ends_with("\t2003_2049.txt");
  EXPECT_EQ(to_filed, 0u);
}

TEST(CitingActs, KeywordIndexEntriesFromTheTexts) {
  const std::set<std::string> entries = Report("--index-entries");
  const std::set<std::string> expected = {
      "2004_100.txt\tosoby\tSroka Bogumił",
      "2004_100.txt\tstanowiska\tMARSZAŁEK SEJMU",
      "2004_100.txt\twzory\tDp - dotacja podmiotowa",
      "2004_100.txt\ttablice\to redukcji niektórych obowiązków obywateli i przedsiębiorców - Art. 2",
      "2004_101.txt\tosoby\tWrzos-Pietrasz Halina",
      // A deputy who signs for the Marshal ("W/Z") is filed under the office signed with.
      "2004_101.txt\tstanowiska\tWICEMARSZAŁEK SEJMU",
      "2004_101.txt\twzory\tL - kwota rekompensaty",
      "2004_101.txt\twzory\tK - kwota opłaty",
      "2004_102.txt\tstanowiska\tPREZYDENT RZECZYPOSPOLITEJ POLSKIEJ",
      "2004_102.txt\tformularze i rysunki\tWNIOSEK O ZWROT UTRACONYCH DOCHODÓW GMINY",
      "2004_102.txt\tformularze i rysunki\tWZÓR OZNAKOWANIA CE",
  };
  EXPECT_EQ(entries, expected);
}

// An act filed by its file name: the contents page of its issue and the rows of its attachment say
// it has no address, as the reader's own texts do, instead of a position ("poz. 2049").
TEST(CitingActs, AnActWithoutAnAddressIsListedAsSuch) {
  const CompiledLibrary& library = Compile(CitingDir(), "citing");
  ASSERT_EQ(library.result, 0) << library.error;
  const auto& plan = library.plan;
  const std::string issue = compiler::TopicText(plan.topics.at(TopicOf(plan, "DU.2003.000")));
  EXPECT_NE(issue.find(lumo::test::Cp("bez adresu w dzienniku (plik 2003_2049) USTAWA o gminnych targowiskach")),
            std::string::npos) << issue;
  EXPECT_EQ(issue.find("poz."), std::string::npos) << issue;
  const auto& attachment = plan.topics.at(TopicOf(plan, "DU.2003.2049.0000") + 1);
  const std::string row = lumo::test::Cp("Załącznik do ustawy z dnia 12 marca 2003 r. (bez adresu w dzienniku (plik 2003_2049))");
  EXPECT_EQ(attachment.title, row + lumo::test::Cp(" WYKAZ OPŁAT TARGOWYCH"));
  EXPECT_NE(attachment.header_text.find("<X:" + row + ">"), std::string::npos) << attachment.header_text;
  const auto& titles = plan.keywords.at("|z");
  EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [&](const auto& k) { return k.first.starts_with(row); }));
  EXPECT_TRUE(std::none_of(titles.begin(), titles.end(), [](const auto& k) { return k.first.find("(poz. 2049)") != std::string::npos; }));
  // The act's own text keeps its label as written.
  EXPECT_NE(compiler::TopicText(attachment).find(lumo::test::Cp("12 marca 2003 r. (poz. 2049)")), std::string::npos);
}

// Footnote markers in the three forms: no title keeps one; the text shows the number raised in
// its own font, and the footnotes close the act's own text after its signature, searchable, where
// attachments follow it too.
TEST(CitingActs, FootnotesLeaveTitlesAndStandAtTheActsEnd) {
  const CompiledLibrary& library = Compile(CitingDir(), "citing");
  ASSERT_EQ(library.result, 0) << library.error;
  const auto& plan = library.plan;
  const struct {
    const char* context;
    const char* title;
  } titles[] = {
      {"DU.2004.0100.0000", "o redukcji niektórych obowiązków obywateli i przedsiębiorców"},
      {"DU.2004.0101.0000", "o zmianie ustawy - Kodeks karny oraz niektórych innych ustaw"},
      {"DU.2004.0102.0000", "o zmianie ustawy o podatku rolnym oraz niektórych innych ustaw"},
  };
  TitlePtr t = OpenLibrary(library);
  ASSERT_NE(t, nullptr);
  for (const auto& c : titles) {
    const ReadTopic topic = ReadBack(t.get(), int32_t(TopicOf(plan, c.context)));
    EXPECT_TRUE(topic.title.ends_with(lumo::test::Cp(c.title))) << topic.title;
    EXPECT_NE(topic.header_text.find(lumo::test::Cp(c.title) + ">"), std::string::npos) << topic.header_text;
    // A search for the title's last word finds the act.
    const std::string last = std::string(c.title).substr(std::string(c.title).rfind(' ') + 1);
    EXPECT_TRUE(Query(t.get(), lumo::test::Cp(last.c_str())).count(int32_t(TopicOf(plan, c.context)))) << last;
  }
  // The number in the text runs in the raised font; the footnote texts follow the signature, in the
  // act's own topic, before the line that heads the attachments; the last attachment ends with its
  // own text.
  const std::string own = compiler::TopicText(plan.topics.at(TopicOf(plan, "DU.2004.0102.0000")));
  EXPECT_NE(own.find(lumo::test::Cp("PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ\n______________________________\n1) Niniejszą ustawą")),
            std::string::npos) << own;
  EXPECT_NE(own.find(lumo::test::Cp("2) Ustawa była poprzedzona notyfikacją.\nZałączniki do ustawy z dnia 16 stycznia 2004 r.")),
            std::string::npos) << own;
  const size_t last_attachment = TopicOf(plan, "DU.2004.0102.0000") + 2;
  const std::string text = compiler::TopicText(plan.topics.at(last_attachment));
  EXPECT_TRUE(text.substr(0, text.find_last_not_of('\n') + 1).ends_with(lumo::test::Cp("liter CE."))) << text;
  EXPECT_EQ(text.find("______________________________"), std::string::npos) << text;
  // A reference glued to a word in the text keeps its number, in the raised font.
  EXPECT_NE(compiler::TopicText(plan.topics.at(TopicOf(plan, "DU.2004.0102.0000"))).find(lumo::test::Cp("zwrot2) utraconych")),
            std::string::npos);
  // The footnote's number opens its text in the raised font (font command 0x80, font 10).
  bool raised = false;
  for (const auto& record : plan.topics.at(TopicOf(plan, "DU.2004.0100.0000")).records) {
    if (!compiler::PlainText(record.text).starts_with("1) ")) continue;
    const std::vector<uint8_t> command{0x80, uint8_t(compiler::LibraryFont::kFootnoteMark), 0};
    raised = std::search(record.format.begin(), record.format.end(), command.begin(), command.end()) != record.format.end();
  }
  EXPECT_TRUE(raised);
}

}  // namespace
