// Lists of provisions and address lists as a lawyer follows them, in the links lumokal-act-report
// --links lists: every item of a list of provisions leads to the act named after the list (named
// before it by "tej ustawy", or by a provision of the citing act that names it: "ustawy, o której
// mowa w art. 1"), or is text with it when the library cannot tell that act; an address whose issue number
// slipped still leads to the library's act of its position; a slip in an address list costs only
// its own item. Checked on acts written for the test (tests/compiler/provision_lists) and, when
// present, on both folders of the shared corpus read as one library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/temp_folder.h"
#include "tests/compiler/library_fixture.h"

namespace provision_lists {

using namespace compiler_test;

// A line of the links report: the citing file, the cited words, the kind and the target.
struct ReportLink {
  std::string file, words, kind, target;
};

// The links of a listing the report program wrote.
std::vector<ReportLink> LinksListed(FILE* out) {
  std::vector<ReportLink> links;
  std::string line;
  for (int ch; (ch = std::fgetc(out)) != EOF;) {
    if (ch != '\n') {
      line += char(ch);
      continue;
    }
    std::vector<std::string> fields(1);
    for (char c : line) {
      if (c == '\t') fields.emplace_back();
      else fields.back().push_back(c);
    }
    if (fields.size() == 4) links.push_back({fields[0], fields[1], fields[2], fields[3]});
    line.clear();
  }
  return links;
}

std::vector<ReportLink> LinksOf(const std::string& dir) {
  const std::string command = std::string(LUMOKAL_ACT_REPORT) + " --links '" + dir + "'";
  FILE* out = ::popen(command.c_str(), "r");
  EXPECT_NE(out, nullptr);
  if (!out) return {};
  const std::vector<ReportLink> links = LinksListed(out);
  EXPECT_EQ(::pclose(out), 0);
  return links;
}

// The links of both shared folders read as one library (the folder `dir` of links to their acts):
// listed once for every test of a test run that reads them, into the file LUMO_CORPUS_LINKS names
// (tests/compiler/corpus_links.cmake), or here for a program run alone.
std::vector<ReportLink> CorpusLinks(const std::string& dir) {
  const char* listed = std::getenv("LUMO_CORPUS_LINKS");
  if (!listed || !std::filesystem::is_regular_file(listed)) return LinksOf(dir);
  FILE* out = std::fopen(listed, "r");
  EXPECT_NE(out, nullptr) << listed;
  if (!out) return {};
  const std::vector<ReportLink> links = LinksListed(out);
  std::fclose(out);
  return links;
}

// The act a target names: the file without the article, or the address outside the library.
std::string ActOf(const std::string& target) { return target.substr(0, target.find(" art. ")); }

TEST(ProvisionLists, EachItemLeadsToTheActNamedAfterTheList) {
  const std::vector<ReportLink> links = LinksOf(SourceDir() + "/tests/compiler/provision_lists");
  const auto targets = [&](const std::string& file, const std::string& words) {
    std::vector<std::string> found;
    for (const ReportLink& link : links)
      if (link.file == file && link.words == words) found.push_back(link.kind + " " + link.target);
    return found;
  };
  using Targets = std::vector<std::string>;
  const struct {
    const char* file;
    const char* words;
    Targets targets;  // every link of these words in the file, in order; none: the words are text
  } cases[] = {
      // A list that the tax ordinance's name ends, quoted in an amendment of another act: every item
      // is the ordinance's, also after "1a, i 2", "§ 1, § 2" and "i 2 oraz".
      {"2004_1264.txt", "art. 12", {"art. 1997_926.txt art. 12"}},
      {"2004_1264.txt", "art. 29 § 1 i 2", {"art. 1997_926.txt art. 29"}},
      {"2004_1264.txt", "art. 107 § 1, 1a, i 2 pkt 2 i 4", {"art. 1997_926.txt"}},
      {"2004_1264.txt", "art. 110 § 1, § 2 pkt 2, § 3", {"art. 1997_926.txt"}},
      {"2004_1264.txt", "art. 118 § 1 i 2", {"art. 1997_926.txt"}},
      {"2004_1264.txt", "art. 119", {"art. 1997_926.txt"}},
      // The amendment's own words still name the amended act.
      {"2004_1264.txt", "art. 31", {"art. 1998_887.txt art. 31"}},
      {"2004_1264.txt", "art. 107 ust. 2", {"art. 1998_887.txt"}},
      // A list ended by "Kodeksu karnego", bare numbers and a paragraph on the next line among its items.
      {"2001_1084.txt", "art. 134", {"art. 1997_553.txt art. 134"}},
      {"2001_1084.txt", "167", {"art. 1997_553.txt"}},
      {"2001_1084.txt", "art. 189", {"art. 1997_553.txt"}},
      {"2001_1084.txt", "299 § 1-6", {"art. 1997_553.txt"}},
      {"2001_1084.txt", "art. 310 § 1, 2 i 4", {"art. 1997_553.txt"}},
      // A quoted list that goes on past its items' qualifiers ("z wyłączeniem ...", "- w zakresie ...")
      // to the code's name, with ranges written "art. 160{1}-art. 160{3}" and "148{2}-148{4}".
      {"2001_1084.txt", "art. 148{2}-148{4}", {"art. 1997_553.txt"}},
      {"2001_1084.txt", "art. 150", {"art. 1997_553.txt"}},
      {"2001_1084.txt", "art. 160{1}-art. 160{3}", {"art. 1997_553.txt"}},
      {"2001_1084.txt", "art. 163", {"art. 1997_553.txt"}},
      {"2001_1084.txt", "art. 165{1}-art. 165{5}", {"art. 1997_553.txt"}},
      // The code's own articles in a list followed by "na podstawie": links of their own act; "na
      // końcu" amends an article, whose act is then unknown.
      {"1997_553.txt", "art. 134 § 2 pkt 2-7", {"art. w. 1997_553.txt art. 134"}},
      {"1997_553.txt", "art. 135 § 2 pkt 2 i 3", {"art. w. 1997_553.txt art. 135"}},
      {"1997_553.txt", "art. 135 ust. 4", {}},
      // Repealed articles of another act are never the repealing act's own.
      {"1998_1118.txt", "art. 2 pkt 1 lit. a) i e)", {"art. poza biblioteką: Dz.U. z 1983 r. Nr 31, poz. 145"}},
      {"1998_1118.txt", "art. 4 ust. 1 pkt 3 i ust. 6", {"art. poza biblioteką: Dz.U. z 1983 r. Nr 31, poz. 145"}},
      {"1998_1118.txt", "art. 7 ust. 1, ust. 2 pkt 3 i ust. 3", {"art. poza biblioteką: Dz.U. z 1983 r. Nr 31, poz. 145"}},
      {"1998_1118.txt", "art. 20", {"art. poza biblioteką: Dz.U. z 1983 r. Nr 31, poz. 145"}},
      // An act named only by another provision: the list is text, the provision that names it a link.
      {"1998_1118.txt", "art. 5", {}},
      {"1998_1118.txt", "art. 6 ust. 2", {}},
      {"1998_1118.txt", "art. 7", {}},
      {"1998_1118.txt", "art. 1", {"art. w. 1998_1118.txt art. 1"}},
      {"1998_1118.txt", "art. 8 § 2", {}},
      {"1998_1118.txt", "art. 9", {}},
      // Another issue number than the library's act of that position: still that act, its articles too.
      {"2003_2081.txt", "Dz.U. Nr 106, poz. 1148", {"D. U. 2001_1148.txt"}},
      {"2003_2081.txt", "art. 96 § 1", {"art. 2001_1148.txt art. 96"}},
      // Slips in an address list: each item that can be read is a link, the one that cannot only
      // loses itself.
      {"2003_2081.txt", "Dz.U. z 1996 r Nr 5, poz. 24", {"D. U. poza biblioteką: Dz.U. z 1996 r. Nr 5, poz. 24"}},
      {"2003_2081.txt", "Nr 7, poz. 30", {"poz. poza biblioteką: Dz.U. z 1996 r. Nr 7, poz. 30"}},
      {"2003_2081.txt", "Dz. Nr 8, poz. 40", {"poz. poza biblioteką: Dz.U. z 1996 r. Nr 8, poz. 40"}},
      {"2003_2081.txt", "Nr 15. poz. 113", {"poz. poza biblioteką: Dz.U. z 1996 r. Nr 15, poz. 113"}},
      {"2003_2081.txt", "z 1997 r. Nr 42, poz. 273", {"poz. poza biblioteką: Dz.U. z 1997 r. Nr 42, poz. 273"}},
      {"2003_2081.txt", "z1998 r. Nr 1, poz. 2", {"poz. poza biblioteką: Dz.U. z 1998 r. Nr 1, poz. 2"}},
      {"2003_2081.txt", "Nr 3, poz. 11", {"poz. poza biblioteką: Dz.U. z 1998 r. Nr 3, poz. 11"}},
      // The last position before the sentence's end.
      {"2003_2081.txt", "1529", {"poz. poza biblioteką: Dz.U. z 1999 r. Nr 5, poz. 1529"}},
      // "tej ustawy" in a quoted amendment is the act named in the paragraph before it, not the
      // amended act; a directive and a convention without an address are text there.
      {"2002_1500.txt", "art. 12", {"art. 1997_926.txt art. 12"}},
      {"2002_1500.txt", "art. 26", {"art. 1997_926.txt art. 26"}},
      {"2002_1500.txt", "art. 29", {"art. 1997_926.txt art. 29"}},
      {"2002_1500.txt", "art. 27 ust. 1", {}},
      {"2002_1500.txt", "art. 33", {}},
      // "ustawy wymienionej w art. 1": the act art. 1 amends; "ustawy, o której mowa w art. 3",
      // whose art. 3 names no act: text. The provisions that name them are the act's own.
      {"2002_1500.txt", "art. 2", {"art. 1998_1118.txt art. 2", "art. w. 2002_1500.txt art. 2"}},
      {"2002_1500.txt", "3", {"art. 1998_1118.txt art. 3"}},
      {"2002_1500.txt", "art. 1", {"art. w. 2002_1500.txt art. 1"}},
      {"2002_1500.txt", "art. 4", {"art. 1998_1118.txt art. 4"}},
      {"2002_1500.txt", "art. 3", {"art. 1998_1118.txt art. 3", "art. w. 2002_1500.txt art. 3"}},
      // "tego kodeksu" after "Kodeksu karnego", a paragraph whose "§" was lost, a comma before the
      // code's name.
      {"2002_1500.txt", "art. 134", {"art. 1997_553.txt art. 134"}},
      {"2002_1500.txt", "art. 135  2", {"art. 1997_553.txt art. 135"}},
      {"2002_1500.txt", "art. 136", {"art. 1997_553.txt art. 136"}},
      // An address list whose journal lost its "U.", a range of positions inside it.
      {"2002_1500.txt", "Dz. Nr 12, poz. 114", {"D. U. poza biblioteką: Dz.U. z 1971 r. Nr 12, poz. 114"}},
      {"2002_1500.txt", "z 1997 r. Nr 117, poz. 751-753", {"poz. poza biblioteką: Dz.U. z 1997 r. Nr 117, poz. 751"}},
      {"2002_1500.txt", "Nr 121, poz. 769", {"poz. poza biblioteką: Dz.U. z 1997 r. Nr 121, poz. 769"}},
  };
  for (const auto& c : cases) EXPECT_EQ(targets(c.file, c.words), c.targets) << c.file << ": " << c.words;
}

// --- The shared corpus ---------------------------------------------------------------------------

// Text with every run of blanks and line breaks as one blank.
std::string Squeezed(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (!blank) out += c;
    else if (!out.empty() && out.back() != ' ') out += ' ';
  }
  return out;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (unsigned char)c >= 0x80; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A list of provisions in a (squeezed) text: from its first "art." to its last item, and the words
// after it, lower-case as far as ASCII goes.
struct ProvisionList {
  size_t begin = 0, end = 0;
  std::vector<std::pair<size_t, size_t>> items;  // each item's words, "art. 29 § 1 i 2", "167"
  std::string after;
};

// The tokens of a list of provisions.
enum class Token { kNone, kArticle, kUnit, kNumber, kLetter, kJoint };

// The token at `k` of a squeezed text (blanks skipped) and where it ends; `letters` when a letter
// may be a unit ("lit. a").
Token TokenAt(const std::string& text, size_t& k, bool letters, size_t& end) {
  while (k < text.size() && text[k] == ' ') ++k;
  const auto at = [&](std::string_view s) { return text.compare(k, s.size(), s) == 0; };
  const auto word_ends = [&](size_t e) { return e >= text.size() || !IsLetter(text[e]); };
  if (k >= text.size()) return Token::kNone;
  if (at("art.")) return end = k + 4, Token::kArticle;
  for (std::string_view unit : {"\xC2\xA7", "ust.", "lit.", "zd."})
    if (at(unit)) return end = k + unit.size(), Token::kUnit;
  if (at("pkt") && word_ends(k + 3)) return end = k + 3, Token::kUnit;
  if (IsDigit(text[k])) {
    end = k;
    while (end < text.size() && IsDigit(text[end])) ++end;
    size_t suffix = end;
    while (suffix < text.size() && text[suffix] >= 'a' && text[suffix] <= 'z') ++suffix;
    if (suffix - end <= 2 && word_ends(suffix)) end = suffix;
    if (text.compare(end, 1, "{") == 0 || text.compare(end, 1, "^") == 0) {
      ++end;
      while (end < text.size() && IsDigit(text[end])) ++end;
      if (text.compare(end, 1, "}") == 0) ++end;
    }
    return Token::kNumber;
  }
  if (letters && text[k] >= 'a' && text[k] <= 'z' && (word_ends(k + 1) || text[k + 1] == ')') && !(text[k] == 'w' && text.compare(k + 2, 4, "art.") == 0)) {
    end = k + 1;
    return Token::kLetter;
  }
  for (std::string_view joint : {",", "-", "\xE2\x80\x93", "i", "oraz", "lub", "albo", "w", "we"})
    if (at(joint) && (!IsLetter(joint[0]) || word_ends(k + joint.size()))) return end = k + joint.size(), Token::kJoint;
  return Token::kNone;
}

// The lists of a text, read by their own small grammar: "art." and numbers (with letters or a
// superscript), the units "§", "ust.", "pkt", "lit." and "zd." with their numbers and letters,
// joined by ",", "i", "oraz", "lub", "albo", "-" and "w"; a list ends where another word or mark
// stands, at a number with a bracket after it outside the units (a point of its own) and at two
// numbers in a row.
std::vector<ProvisionList> ListsOf(const std::string& text) {
  std::vector<ProvisionList> lists;
  for (size_t i = text.find("art."); i != std::string::npos; i = text.find("art.", i)) {
    if (i > 0 && IsLetter(text[i - 1])) {
      i += 4;
      continue;
    }
    ProvisionList list{i, i, {}, {}};
    size_t k = i, end = i;
    bool units = false, letters = false;
    Token last = Token::kNone;
    for (;;) {
      size_t start = k;
      const Token token = TokenAt(text, start, letters, end);
      const bool after_item = last == Token::kNumber || last == Token::kLetter;
      bool takes = false;
      switch (token) {
        case Token::kArticle:
          takes = last == Token::kNone || last == Token::kJoint;
          units = letters = false;
          if (takes) list.items.emplace_back(start, start);
          break;
        case Token::kUnit:
          takes = after_item || last == Token::kJoint;
          units = true, letters = text.compare(start, 4, "lit.") == 0;
          break;
        case Token::kNumber:
          takes = last == Token::kArticle || last == Token::kUnit || last == Token::kJoint;
          if (takes && !units && text.compare(end, 1, ")") == 0) takes = false;
          if (takes && text.compare(end, 1, ")") == 0) ++end;
          if (takes && !units && last == Token::kJoint) list.items.emplace_back(start, start);
          break;
        case Token::kLetter:
          takes = last == Token::kUnit || last == Token::kJoint;
          if (takes && text.compare(end, 1, ")") == 0) ++end;
          break;
        case Token::kJoint:
          takes = after_item || (last == Token::kJoint && text.compare(start, 1, ",") != 0);
          break;
        case Token::kNone: break;
      }
      if (!takes) break;
      if (token == Token::kNumber || token == Token::kLetter) list.end = list.items.back().second = end;
      last = token;
      k = end;
    }
    if (list.end > list.begin) {
      size_t from = list.end;
      while (from < text.size() && text[from] == ' ') ++from;
      list.after = text.substr(from, 40);
      for (char& c : list.after) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      lists.push_back(list);
    }
    i = std::max(list.end, i + 4);
  }
  return lists;
}

// Where each link of an act stands in its squeezed text: the links in the report's order, each
// looked for after the one before (one the text does not show as it stands is left out).
std::vector<std::pair<size_t, size_t>> Placed(const std::string& text, const std::vector<const ReportLink*>& links) {
  std::vector<std::pair<size_t, size_t>> placed;  // the offset in the text, the link's index in `links`
  size_t cursor = 0;
  for (size_t index = 0; index < links.size(); ++index) {
    const ReportLink* link = links[index];
    const std::string words = Squeezed(link->words);
    size_t found = text.find(words, cursor);
    // The whole reference: "art. 1" is not the beginning of "art. 17" or of "art. 1 ust. 2" (whose
    // units a link takes in).
    const auto whole = [&](size_t at) {
      if (at > 0 && (IsDigit(text[at - 1]) || IsLetter(text[at - 1]))) return false;
      size_t after = at + words.size();
      if (after < text.size() && (IsDigit(text[after]) || IsLetter(text[after]))) return false;
      while (after < text.size() && text[after] == ' ') ++after;
      for (std::string_view unit : {"\xC2\xA7", "ust.", "pkt ", "lit."})
        if (text.compare(after, unit.size(), unit) == 0) return false;
      // A dash goes on with a range only before its number ("art. 5 - 7"); before words it opens a
      // tiret ("art. 90 ust. 1 pkt 2" / "- pod warunkiem").
      if (after < text.size() && text[after] == '-') {
        size_t next = after + 1;
        while (next < text.size() && text[next] == ' ') ++next;
        if (next < text.size() && IsDigit(text[next])) return false;
      }
      return true;
    };
    while (found != std::string::npos && !whole(found)) found = text.find(words, found + 1);
    if (found == std::string::npos) continue;
    placed.emplace_back(found, index);
    cursor = found + 1;
  }
  return placed;
}

// Whether the words after a list name its act only by pointing back at it: "tejże ustawy". (A list
// before "ustawy, o której mowa w art. 1" leads where that provision names an act, and its items
// then lead there all.)
bool NamedElsewhere(const std::string& after) {
  return after.starts_with("tej\xC5\xBC" "e ") || after.starts_with("tego\xC5\xBC ");
}

// Whether the (squeezed) text before `at` names an act by one of the citing act's provisions,
// whose number stands at `at`: "ustawy, o której mowa w ", "ustawy wymienionej w ", "ustawy
// zmienianej w ", "ustawy nowelizowanej w ", "ustawy powołanej w ", "ustawy określonej w ".
bool OpensWithProvisionNamingAnAct(const std::string& text, size_t at) {
  std::string before = text.substr(at > 60 ? at - 60 : 0, at > 60 ? 60 : at);
  for (char& c : before) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (!before.ends_with(" w ")) return false;
  before.resize(before.size() - 3);
  bool form = false;
  for (std::string_view words : {"o kt\xC3\xB3rej mowa", "o kt\xC3\xB3rym mowa", "o kt\xC3\xB3rych mowa"})
    form = form || before.ends_with(words);
  if (form) {
    before.resize(before.size() - std::string_view("o kt\xC3\xB3rej mowa").size());
  } else {
    const size_t blank = before.rfind(' ');
    const std::string word = before.substr(blank == std::string::npos ? 0 : blank + 1);
    bool participle = false;
    for (std::string_view stem : {"wymienion", "zmienian", "zmienion", "nowelizowan", "powo\xC5\x82" "an", "okre\xC5\x9Blon"})
      participle = participle || word.starts_with(stem);
    if (!participle) return false;
    before.resize(blank == std::string::npos ? 0 : blank + 1);
  }
  while (!before.empty() && (before.back() == ' ' || before.back() == ',')) before.pop_back();
  for (std::string_view kind : {"ustawy", "rozporz\xC4\x85" "dzenia", "kodeksu", "dekretu", "konwencji"})
    if (before.ends_with(kind)) return true;
  return false;
}

TEST(ProvisionLists, NoItemOfTheSharedCorpusLeadsElsewhereThanTheList) {
  const std::string earlier = SharedCorpus();
  const std::string later = earlier.empty() ? std::string() : earlier + "-later";
  if (earlier.empty() || !std::filesystem::is_directory(later)) GTEST_SKIP() << "the shared corpus is absent";
  // Both folders as one library: a folder of links to their acts.
  const std::string library = base::temp_folder() + "/provision_lists_library";
  std::filesystem::create_directories(library);
  std::map<std::string, std::string> paths;
  for (const std::string& folder : {earlier, later})
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      std::error_code ec;
      std::filesystem::create_symlink(entry.path(), library + "/" + name, ec);
      paths[name] = entry.path().string();
    }
  const std::vector<ReportLink> links = CorpusLinks(library);
  ASSERT_GT(links.size(), 50000u);

  // The examples as the corpus has them.
  const char* const expected[] = {
      "2004_1264.txt\tart. 12\tart.\t1997_926.txt art. 12",
      "2004_1264.txt\tart. 29 § 1 i 2\tart.\t1997_926.txt art. 29",
      "2001_1084.txt\tart. 134\tart.\t1997_553.txt art. 134",
      "1997_555.txt\tart. 339 § 3\tart.\t1997_553.txt art. 339",
      "2003_2081.txt\tDz.U. Nr 106, poz. 1148\tD. U.\t1997_735.txt",
      "2001_92.txt\tart. 190{9}\tart.\t1997_117.txt",
      "2001_92.txt\tart. 190{23}-art. 190{41}\tart.\t1997_117.txt",
      "1999_930.txt\tart. 22 § 2 pkt 2-7\tart. w.\t1999_930.txt art. 22",
      // "tego kodeksu", "tej ustawy", "tej Konwencji": the act of that kind named last before them.
      "1997_555.txt\tart. 317 § 2\tart.\t1997_553.txt art. 317",
      "2003_1187.txt\tart. 73 § 1 pkt 1\tart.\t1997_926.txt art. 73",
      "2003_498.txt\tart. 88\tart.\t1998_1118.txt art. 88",
      "2004_2405.txt\tart. 128a\tart.\t1998_1118.txt",
      "2001_1545.txt\tart. 10\tart.\tpoza biblioteką: Dz.U. z 1986 r. Nr 14, poz. 79",
      // Lists whose items lost their "§", with a comma or "a także" before the act's name, with a
      // range of letters.
      "1997_349.txt\tart. 135  1 i 2\tart.\tpoza biblioteką: Dz.U. z 1971 r. Nr 12, poz. 116",
      "1994_419.txt\tart. 317  1\tart.\t1997_553.txt art. 317",
      "1997_44.txt\tart. 3 ust. 1\tart.\t1997_780.txt art. 3",
      "1994_670.txt\tart. 12\tart.\tpoza biblioteką: Dz.U. z 1994 r. Nr 71, poz. 312",
      "2004_2405.txt\tart. 2 pkt 1 lit. a–c\tart.\tpoza biblioteką: Dz.U. z 2013 r. poz. 666",
      // "ustawy wymienionej w art. 1", "ustawy zmienianej w art. 2": the act that article amends.
      "2000_239.txt\tart. 9b ust. 4 pkt 2-4\tart.\tpoza biblioteką: Dz.U. z 1997 r. Nr 56, poz. 357",
      "2001_1378.txt\tart. 41b ust. 1\tart.\tpoza biblioteką: Dz.U. z 2008 r. Nr 50, poz. 291",
      "1997_734.txt\tart. 10 ust. 2-4\tart.\tpoza biblioteką: Dz.U. z 1992 r. Nr 85, poz. 428",
      // An address list without its "U.", and one that goes on past a range of positions.
      "1996_459.txt\tDz. Nr 12, poz. 114\tD. U.\tpoza biblioteką: Dz.U. z 1971 r. Nr 12, poz. 114",
      "2001_1149.txt\tNr 122, poz. 1314\tpoz.\t2000_1314.txt",
      "2001_1149.txt\t1319\tpoz.\t2000_1319.txt",
      // An address whose year lost its "z".
      "1996_496.txt\t1995 r. Nr 4, poz. 17\tpoz.\tpoza biblioteką: Dz.U. z 1995 r. Nr 4, poz. 17",
      // A "§" that lost its number, a letter set apart by a blank, a unit's parts ("zdanie pierwsze",
      // "tiret drugie"): the list still ends with the act's name.
      "1998_1118.txt\tart. 204 § pkt 2a-9\tart.\tpoza biblioteką: Dz.U. z 1991 r. Nr 118, poz. 512",
      "2001_21.txt\tart. 13 a ust. 5\tart.\tpoza biblioteką: Dz.U. z 1991 r. Nr 114, poz. 492",
      "2001_1084.txt\tart. 393 § 1 zdanie pierwsze\tart.\t1997_555.txt art. 393",
      "2004_1534.txt\tart. 10 ust. 1 pkt 2 lit. c tiret drugie\tart.\t2004_897.txt art. 10",
      // Articles excepted from the act named right before them, or named before the sentence's verb.
      "2003_1610.txt\tart. 136\tart.\t1998_1118.txt art. 136",
      "2001_1382.txt\tart. 116\tart.\t2001_1381.txt art. 116",
      "1997_682.txt\tart. 60\tart.\tpoza biblioteką: Dz.U. z 1992 r. Nr 11, poz. 41",
      "2003_1031.txt\tart. 228\tart.\tpoza biblioteką: Dz.U. z 2016 r. poz. 1666",
      "1999_930.txt\tart. 18 § 2 i 3\tart.\t1997_553.txt art. 18",
      // A list past a "§" the source wrote as an apostrophe; articles excepted after a part of the act.
      "1999_930.txt\t160 § 4\tart.\t1997_555.txt art. 160",
      "1999_930.txt\tart. 339 § 1 pkt 1 i 3, ' 3 pkt 4 i § 5\tart.\t1997_555.txt art. 339",
      "1997_944.txt\tart. 44\tart.\tpoza biblioteką: Dz.U. z 1992 r. Nr 5, poz. 17",
      // "ustawy nowelizowanej w art. 1": the act that article amends.
      "1997_661.txt\tart. 32e\tart.\tpoza biblioteką: Dz.U. z 1991 r. Nr 91, poz. 408",
      // A letter after a comma that is a word ends the list.
      "1997_349.txt\tart. 69 ust. 4 pkt 1 lit. d)\tart. w.\t1997_349.txt art. 69",
  };
  const auto has = [&](const char* line) {
    for (const ReportLink& l : links)
      if (l.file + "\t" + l.words + "\t" + l.kind + "\t" + l.target == line) return true;
    return false;
  };
  for (const char* line : expected) EXPECT_TRUE(has(line)) << line;
  // Citations that stay text: of an act the library cannot name (a regulation or a directive of
  // the European Union, a convention without an address, a code it does not hold) named before
  // them or after them, also inside an amendment; of an act named only by a provision of another act.
  const char* const absent[] = {
      "1997_555.txt\tart. 317 § 2\tart. w.\t1997_555.txt art. 317",
      "2003_1187.txt\tart. 73 § 1 pkt 1\tart. w.\t2003_1187.txt art. 73",
      "2004_102.txt\tart. 84–89\tart.\tpoza biblioteką: Dz.U. z 2009 r. Nr 84, poz. 700",
      "2003_498.txt\tart. 88\tart.\tpoza biblioteką: Dz.U. z 2002 r. Nr 11, poz. 108",
      "2001_1545.txt\tart. 10\tart. w.\t2001_1545.txt art. 10",
      "2004_623.txt\tart. 11 ust. 3\tart. w.\t2004_623.txt art. 11",
      "2003_1692.txt\tart. 27 ust. 1\tart.\tpoza biblioteką: Dz.U. z 2008 r. Nr 45, poz. 271",
      "2001_475.txt\tart. 33\tart.\t1997_739.txt art. 33",
      "2003_1652.txt\tart. 1 ust. 2 lit. a, lit. c\tart.\tpoza biblioteką: Dz.U. z 2017 r. poz. 1006",
      "1997_349.txt\tart. 5-9\tart. w.\t1997_349.txt art. 5",
      "2001_18.txt\tart. 23\tart. w.\t2001_18.txt art. 23",
      "1997_593.txt\tart. 14 ust. 3 pkt 2-4\tart. w.\t1997_593.txt art. 14",
      "2003_1611.txt\tart. 151 § 2\tart.\tpoza biblioteką: Dz.U. z 2015 r. poz. 1311",
      // "tej ustawy" in a quoted passage that names no act: not the act another passage names.
      "2004_1693.txt\tart. 181 ust. 1 pkt 1\tart.\tpoza biblioteką: Dz.U. z 2013 r. poz. 686",
      // Lists cut short by a slip or a unit's part: not the amended act's, nor the act's own.
      "1998_1118.txt\tart. 204\tart.\tpoza biblioteką: Dz.U. z 1997 r. Nr 139, poz. 934",
      "2001_21.txt\tart. 13\tart. w.\t2001_21.txt art. 13",
      "1996_110.txt\tart. 36 § 1\tart. w.\t1996_110.txt art. 36",
      "2003_1652.txt\tart. 7 ust. 1\tart. w.\t2003_1652.txt art. 7",
      "1999_930.txt\tart. 18 § 2\tart. w.\t1999_930.txt art. 18",
      "1997_944.txt\tart. 44\tart. w.\t1997_944.txt art. 44",
      "1996_496.txt\tpoz. 17\tpoz.\tpoza biblioteką: Dz.U. z 1992 r. Nr 54, poz. 17",
      // A charter's article, articles excepted from a code the library lacks.
      "1996_396.txt\tart. 36\tart.\tpoza biblioteką: Dz.U. z 1974 r. Nr 24, poz. 141",
      "2004_963.txt\tart. 10\tart. w.\t2004_963.txt art. 10",
      // A link over the word after a letter.
      "1997_349.txt\tart. 69 ust. 4 pkt 1 lit. d), na\tart. w.\t1997_349.txt art. 69",
  };
  for (const char* line : absent) EXPECT_FALSE(has(line)) << line;

  std::map<std::string, std::vector<const ReportLink*>> by_file;
  for (const ReportLink& link : links)
    if (link.kind == "art." || link.kind == "art. w.") by_file[link.file].push_back(&link);
  size_t lists = 0, faults = 0;
  for (const auto& [file, act_links] : by_file) {
    std::ifstream in(paths[file], std::ios::binary);
    const std::string text = Squeezed(std::string(std::istreambuf_iterator<char>(in), {}));
    const auto placed = Placed(text, act_links);
    for (const ProvisionList& list : ListsOf(text)) {
      // The links that are the list's items word for word, each the link after the one before in
      // the report (a link placed there by the words it shares with a reference elsewhere is not).
      std::vector<const ReportLink*> inside;
      size_t previous = 0;
      // A list that opens with the provision naming the act of the words before it ("ustawy
      // wymienionej w art. 3 oraz w art. 117 ustawy ...") goes on only after that provision.
      const auto items = OpensWithProvisionNamingAnAct(text, list.begin)
                             ? std::vector<std::pair<size_t, size_t>>(list.items.begin() + 1, list.items.end())
                             : list.items;
      for (const auto& [offset, index] : placed)
        for (const auto& [begin, end] : items)
          if (offset == begin && Squeezed(act_links[index]->words) == text.substr(begin, end - begin)) {
            if (!inside.empty() && index != previous + 1) inside.clear();
            inside.push_back(act_links[index]);
            previous = index;
          }
      const bool named_elsewhere = NamedElsewhere(list.after);
      if (inside.size() < 2) continue;
      ++lists;
      bool fault = named_elsewhere;
      for (const ReportLink* link : inside) fault = fault || ActOf(link->target) != ActOf(inside.back()->target);
      if (!fault) continue;
      if (++faults <= 20) {
        std::string shown;
        for (const ReportLink* link : inside) shown += "\n  " + link->words + " -> " + link->target;
        ADD_FAILURE() << file << ": " << text.substr(list.begin, list.end - list.begin) << " | " << list.after << shown;
      }
    }
  }
  EXPECT_EQ(faults, 0u) << "of " << lists << " lists";
  EXPECT_GT(lists, 1000u);
}

}  // namespace provision_lists
