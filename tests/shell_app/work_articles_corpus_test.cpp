// A work's places on the real acts of both shared folders whose own articles follow a heading of
// their number that an amending provision quotes ("8) art. 7 i 8 otrzymują brzmienie: "Art. 7. ..."
// / "Art. 8. § 1. Nie podlegają ...", then the act's own "Art. 8."). Those acts alone are compiled
// into a library A, and again into a library B from copies of their sources with an own article
// added right before each such own article ("Art. 7z." before "Art. 8."). A work with a sheet on
// each such article's heading, history entries on lines inside it and a bookmark on its heading,
// saved on A, comes back on A to the same lines, and on B to lines of the same text inside the same
// own article, never to a quoted heading of its number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "navigation/act_articles.h"
#include "navigation/binder_library.h"
#include "platform/base/cp1250.h"
#include "shell/act_own_articles.h"
#include "shell/core/contents_reader.h"
#include "shell/topic_lines.h"
#include "shell/work_acts.h"
#include "shell/work_file.h"
#include "tests/binders/binder_fixture.h"
#include "tests/compiler/library_fixture.h"
#include "shell/library_texts.h"
#include "tests/shell_app/work_file_io.h"
#include "tools/compiler/act_text.h"
#include "tools/compiler/article_number.h"

namespace work_articles_corpus_test {
namespace {

using compiler::ActBlock;
using compiler::BlockKind;

const char* const kFolders[] = {"dzu", "dzu-later"};
// How far into its top line each place of the work lies.
constexpr int32_t kFraction = 300;
// The sentence of each added article.
constexpr const char* kAddedText = "Przepisy ustawy stosuje się odpowiednio.";

// An own article of a real act whose heading follows a heading of its number that the act quotes.
struct OwnArticle {
  int number = 0;      // as the compiler keeps it (article_number.h)
  std::string label;   // "8", "12a"
  bool plain = false;  // its heading and a quoted one of its number before it have plain blanks after "Art."
  int added = 0;       // the own article added right before it in B's copy of the act
};

// A real act with such own articles.
struct RealAct {
  std::string folder, file;
  int year = 0, position = 0;
  compiler::Act act;
  std::vector<OwnArticle> own;
  std::string name() const { return folder + "/" + file; }
};

// Whether the blanks after "Art." of a heading (CP1250) are plain ones, no no-break space among them.
bool PlainBlanks(std::string_view heading) {
  size_t at = heading.find("Art");
  if (at == std::string_view::npos) return false;
  at += 3;
  if (at < heading.size() && heading[at] == '.') ++at;
  const size_t number = heading.find_first_not_of(" \t\xA0", at);
  return heading.substr(at, number - at).find('\xA0') == std::string_view::npos;
}

// The own articles of `act` that come after a text in quotation whose words open with a heading of
// their number ("„Art. 8. ...", or "Art. 8. § 1. ..." inside a quotation; a no-break space after
// "Art." or not).
std::vector<OwnArticle> OwnAfterQuoted(const compiler::Act& act) {
  std::map<std::string, bool> quoted;  // each number quoted so far: whether a heading of it has plain blanks
  std::vector<OwnArticle> own;
  for (const compiler::ActSection& section : act.sections) {
    for (const ActBlock& block : section.blocks) {
      if (block.kind == BlockKind::kText && block.words_quote > 0) {
        const std::string number = binders::ArticleHeadingNumber(block.text);
        if (!number.empty()) quoted[number] = quoted[number] || PlainBlanks(block.text);
      } else if (block.kind == BlockKind::kArticle) {
        const std::string label = compiler::ArticleLabel(block.article);
        if (const auto q = quoted.find(label); q != quoted.end()) {
          own.push_back({block.article, label, q->second && PlainBlanks(block.text)});
        }
      }
    }
  }
  return own;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The act's blocks in order, each with the label of its section.
struct FlatBlock {
  const compiler::ActSection* section;
  const ActBlock* block;
};
std::vector<FlatBlock> Blocks(const compiler::Act& act) {
  std::vector<FlatBlock> blocks;
  for (const compiler::ActSection& section : act.sections) {
    for (const ActBlock& block : section.blocks) blocks.push_back({&section, &block});
  }
  return blocks;
}

bool Same(const FlatBlock& a, const FlatBlock& b) {
  return a.section->label == b.section->label && a.section->level == b.section->level &&
         a.block->kind == b.block->kind && a.block->text == b.block->text && a.block->article == b.block->article &&
         a.block->quote == b.block->quote && a.block->words_quote == b.block->words_quote &&
         a.block->level == b.block->level;
}

// What differs between `again`, an act read from a copy of its source with articles added, and
// `was`, the act as its source reads: each article added before one of `own` must be an own one
// right before it, and every other paragraph as it was. Empty when nothing.
std::string AddedAsOwn(const compiler::Act& was_act, const std::vector<OwnArticle>& own, const compiler::Act& again) {
  const std::vector<FlatBlock> was = Blocks(was_act), now = Blocks(again);
  size_t i = 0, j = 0, added = 0;
  const auto utf8 = [](const FlatBlock& flat) {
    return base::cp1250::to_utf8(flat.section->label + " | " + flat.block->text);
  };
  for (; i < was.size() || j < now.size(); ++i, ++j) {
    if (i < was.size() && j < now.size() && was[i].block->kind == BlockKind::kArticle &&
        now[j].block->kind == BlockKind::kArticle) {
      const auto before = std::find_if(own.begin(), own.end(),
                                       [&](const OwnArticle& o) { return o.number == was[i].block->article; });
      if (before != own.end() && now[j].block->article == before->added) {
        ++added;
        for (++j; j < now.size() && now[j].block->kind != BlockKind::kArticle;) ++j;
      }
    }
    if (i >= was.size() || j >= now.size() || !Same(was[i], now[j])) {
      return "paragraph " + std::to_string(i) + " was \"" + (i < was.size() ? utf8(was[i]) : "") + "\", now \"" +
             (j < now.size() ? utf8(now[j]) : "") + "\"";
    }
  }
  if (added != own.size()) return std::to_string(added) + " of " + std::to_string(own.size()) + " added";
  return {};
}

// The lines of a source (UTF-8), each without its line feed.
std::vector<std::string> LinesOf(const std::string& source) {
  std::vector<std::string> lines;
  for (size_t at = 0; at <= source.size();) {
    const size_t end = std::min(source.find('\n', at), source.size());
    lines.push_back(source.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// The lines joined again, each line of `added` before the line it is kept by.
std::string Joined(const std::vector<std::string>& lines, const std::map<size_t, std::string>& added) {
  std::string text;
  for (size_t line = 0; line < lines.size(); ++line) {
    if (const auto add = added.find(line); add != added.end()) text += add->second + "\n";
    text += lines[line];
    if (line + 1 < lines.size()) text += "\n";
  }
  return text;
}

// The source of `act` with an own article added right before the heading of each of its own
// articles after quoted ones, numbered one below it with the letter "z" ("Art. 7z." before "Art.
// 8."). The own heading's line is one that opens with a heading of its number: the first, from as
// many such lines on as the act has paragraphs opening with one before its own (the quoted headings
// a paragraph opens with; a quoted heading may also open a source line inside a paragraph), where the
// act read with the article added there reads it as own right before its article and every other
// paragraph as before. Empty, with `error` set, where no number or no line fits.
std::string WithArticlesAdded(const std::string& source, RealAct& act, std::string& error) {
  const std::vector<std::string> lines = LinesOf(source);
  const std::vector<FlatBlock> blocks = Blocks(act.act);
  std::map<size_t, std::string> added;
  for (OwnArticle& own : act.own) {
    const std::string label = std::to_string(own.number - 1) + "z";
    if (compiler::ArticleSuffixOf(own.number) != 0 || own.number < 2 ||
        compiler::ReadArticleNumber(label + ".", 0, own.added) != label.size()) {
      error = "no number fits before Art. " + own.label;
      return {};
    }
    size_t quoted = 0;
    for (const FlatBlock& flat : blocks) {
      if (flat.block->kind == BlockKind::kArticle && flat.block->article == own.number) break;
      if (flat.block->kind != BlockKind::kArticle && binders::ArticleHeadingNumber(flat.block->text) == own.label) {
        ++quoted;
      }
    }
    size_t seen = 0, line = 0;
    for (; line < lines.size(); ++line) {
      std::string text = base::cp1250::from_utf8(lines[line]);
      if (!text.empty() && text.back() == '\r') text.pop_back();
      if (binders::ArticleHeadingNumber(text) != own.label || seen++ < quoted) continue;
      const bool crlf = !lines[line].empty() && lines[line].back() == '\r';
      const std::string article = "Art. " + label + ". " + kAddedText + (crlf ? "\r" : "");
      const compiler::ActParseResult tried = compiler::ParseAct(Joined(lines, {{line, article}}), act.file);
      if (tried.ok && AddedAsOwn(act.act, {own}, tried.act).empty()) {
        added[line] = article;
        break;
      }
    }
    if (line == lines.size()) {
      error = "no line of the own heading of Art. " + own.label;
      return {};
    }
  }
  return Joined(lines, added);
}

// A compiled library opened as the work's places read it.
struct Library {
  shell::ContentsIndexReader index;
  compiler_test::TitlePtr title;
  binders::Library Of() const { return binders::LibraryOf(index); }
  LibraryTexts Texts() const { return LibraryTextsOf(title.get(), Of()); }
};

std::unique_ptr<Library> Open(const compiler_test::CompiledLibrary& compiled) {
  auto library = std::make_unique<Library>();
  std::vector<uint8_t> bytes;
  base::read_file(compiled.folder + "/" + compiler::kContentsFileName, bytes);
  library->index.OpenBytes(bytes);
  library->title = compiler_test::OpenLibrary(compiled);
  return library;
}

// The real acts, their libraries A and B, and what the test found on its way there.
struct Corpus {
  bool present = false;
  std::vector<RealAct> acts;
  std::vector<std::string> faults;  // what kept a library from being made as it should
  std::unique_ptr<Library> a, b;
};

// Reads both folders, finds the acts, writes B's copies and compiles both libraries: once per test
// program. Prints how many acts and own articles each folder gave.
const Corpus& TheCorpus() {
  static const Corpus corpus = [] {
    Corpus c;
    const char* shared = std::getenv("LUMO_SHARED_DIR");
    if (!shared) return c;
    for (const char* folder : kFolders) {
      if (!std::filesystem::is_directory(std::filesystem::path(shared) / "corpus" / folder)) return c;
    }
    c.present = true;
    const std::string acts_a = binders_test::FreshFolder("corpus_articles_a_acts");
    const std::string acts_b = binders_test::FreshFolder("corpus_articles_b_acts");
    for (const char* folder : kFolders) {
      const std::filesystem::path dir = std::filesystem::path(shared) / "corpus" / folder;
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
      size_t acts = 0, articles = 0, plain_acts = 0, plain_articles = 0;
      for (const std::filesystem::path& file : files) {
        compiler::ActParseResult read = compiler::ReadAct(file.string());
        if (!read.ok) continue;
        std::vector<OwnArticle> own = OwnAfterQuoted(read.act);
        if (own.empty()) continue;
        const size_t plain = size_t(std::count_if(own.begin(), own.end(), [](const OwnArticle& o) { return o.plain; }));
        ++acts;
        articles += own.size();
        plain_acts += plain > 0 ? 1 : 0;
        plain_articles += plain;
        RealAct act{folder, file.filename().string(), read.act.year, read.act.position, std::move(read.act),
                    std::move(own)};
        const std::string source = Slurp(file.string());
        std::string error;
        const std::string added = WithArticlesAdded(source, act, error);
        if (added.empty()) {
          c.faults.push_back(act.name() + ": " + error);
          continue;
        }
        std::filesystem::copy_file(file, acts_a + "/" + act.file);
        std::ofstream(acts_b + "/" + act.file, std::ios::binary) << added;
        compiler::ActParseResult again = compiler::ReadAct(acts_b + "/" + act.file);
        const std::string differs = again.ok ? AddedAsOwn(act.act, act.own, again.act) : again.message;
        if (!differs.empty()) c.faults.push_back(act.name() + " with articles added: " + differs);
        c.acts.push_back(std::move(act));
      }
      std::printf("%s: %zu acts, %zu own articles after a quoted heading of their number (with plain blanks after "
                  "\"Art.\" only: %zu acts, %zu articles)\n",
                  folder, acts, articles, plain_acts, plain_articles);
    }
    const compiler_test::CompiledLibrary& a = compiler_test::Compile(acts_a, "corpus_articles_a");
    const compiler_test::CompiledLibrary& b = compiler_test::Compile(acts_b, "corpus_articles_b");
    for (const compiler_test::CompiledLibrary* compiled : {&a, &b}) {
      if (compiled->result != 0 || compiled->report.acts != int(c.acts.size())) {
        c.faults.push_back(compiled->folder + ": " + std::to_string(compiled->report.acts) + " acts compiled " +
                           compiled->error);
      }
    }
    c.a = Open(a);
    c.b = Open(b);
    return c;
  }();
  return corpus;
}

// Where an own article lies in its unit's text on a library: its unit, the unit's lines, its heading's
// line and the line after its last (the next own heading's, or the end).
struct ArticleLines {
  int32_t topic = -1;
  binders::TopicLines lines;
  size_t heading = 0, end = 0;
};
ArticleLines LinesOfArticle(const Library& library, const binders::OwnArticles& own, const std::string& label) {
  ArticleLines at;
  const int32_t position = own ? own(label) : -1;
  at.topic = TopicAt(library.title.get(), position);
  at.lines = TopicLinesOf(library.title.get(), at.topic);
  const auto heading = std::find_if(at.lines.begin(), at.lines.end(),
                                    [&](const binders::TopicLine& l) { return l.position == position; });
  if (position < 0 || heading == at.lines.end()) return {};
  at.heading = size_t(heading - at.lines.begin());
  for (at.end = at.heading + 1; at.end < at.lines.size(); ++at.end) {
    const std::string number = binders::ArticleHeadingNumber(at.lines[at.end].text);
    if (!number.empty() && own(number) == at.lines[at.end].position) break;
  }
  return at;
}

binders::OwnArticles OwnOf(const Library& library, const RealAct& act) {
  const int32_t record = binders_test::ActAt(library.index, act.year, act.position);
  return OwnArticlesOf(library.title.get(), library.Of(), record);
}

// A place of the work: which own article of which act, what line of it, and that line's text on A.
struct Place {
  const RealAct* act;
  const OwnArticle* own;
  std::string what;  // "its heading", "a line inside it"
  std::string text;  // CP1250
  int32_t topic = -1, position = -1;
  std::string name() const {
    return act->name() + " Art. " + own->label + ", " + what + " \"" + base::cp1250::to_utf8(text) + "\"";
  }
};

CMvHistoryItem EntryAt(int32_t topic, int32_t position) {
  CMvHistoryItem item(topic, topic * 10, 1234, nullptr);
  item.m_nTopRecord = position;
  item.m_nTopFraction = kFraction;
  return item;
}

int32_t PositionOf(int32_t topic) { return topic * 10 + 1; }

// Each place's topic, top line and how far into it, in the order of ForEachWorkPlace.
struct Top {
  int32_t topic, record, fraction;
};
std::vector<Top> Tops(WorkLists& lists) {
  std::vector<Top> tops;
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem* item) {
    const WorkSheet* sheet = item ? nullptr : &lists.sheets[tops.size()];
    tops.push_back({topic, item ? item->m_nTopRecord : sheet->top_record,
                    item ? item->m_nTopFraction : sheet->top_fraction});
  });
  return tops;
}

// The text of line `record` of `topic` on `library`, and whether it lies inside own article
// `label` there.
struct Shown {
  std::string text = "(no line)";
  bool inside = false;
};
Shown ShownAt(const Library& library, const binders::OwnArticles& own, const std::string& label, const Top& top) {
  Shown shown;
  const ArticleLines article = LinesOfArticle(library, own, label);
  for (size_t line = 0; line < article.lines.size(); ++line) {
    if (article.lines[line].position != top.record) continue;
    shown.text = article.lines[line].text;
    shown.inside = top.topic == article.topic && line >= article.heading && line < article.end;
  }
  if (top.topic != article.topic) {
    for (const binders::TopicLine& line : TopicLinesOf(library.title.get(), top.topic)) {
      if (line.position == top.record) shown.text = line.text;
    }
  }
  return shown;
}

// B's copies read as their acts, each added article an own one right before its own article after
// quoted ones, every other paragraph as before; both libraries hold every act.
TEST(WorkArticlesCorpus, TheCopiesReadTheAddedArticlesAsOwnAndTheRestAsBefore) {
  const Corpus& corpus = TheCorpus();
  if (!corpus.present) GTEST_SKIP() << "the shared folders are absent";
  EXPECT_FALSE(corpus.acts.empty());
  for (const std::string& fault : corpus.faults) ADD_FAILURE() << fault;
}

// A work on A with a sheet on the heading of each own article after a quoted one, history entries on
// the line after its heading and on its last line, a bookmark on its heading, each named by A's own
// articles, saved and read back: on A every place comes back to its line, as far into it, and on B
// to a line of the same text inside the same own article, in the unit that holds it there. Nothing
// is left out. Every place that comes back elsewhere is named.
TEST(WorkArticlesCorpus, EveryPlaceOnAnOwnArticleAfterAQuotedOneComesBack) {
  const Corpus& corpus = TheCorpus();
  if (!corpus.present) GTEST_SKIP() << "the shared folders are absent";
  ASSERT_TRUE(corpus.a && corpus.b);
  const Library& a = *corpus.a;
  const Library& b = *corpus.b;
  WorkLists lists;
  std::map<int32_t, Place> by_line;  // A's text position of each place's line
  for (const RealAct& act : corpus.acts) {
    const binders::OwnArticles own = OwnOf(a, act);
    for (const OwnArticle& article : act.own) {
      const ArticleLines at = LinesOfArticle(a, own, article.label);
      if (at.topic < 0) {
        ADD_FAILURE() << act.name() << ": A has no own Art. " << article.label;
        continue;
      }
      const binders::TopicLine& heading = at.lines[at.heading];
      EXPECT_EQ(binders::ArticleHeadingNumber(heading.text), article.label)
          << act.name() << ": the heading of own Art. " << article.label << " reads \""
          << base::cp1250::to_utf8(heading.text) << "\"";
      std::vector<size_t> inside;
      if (at.heading + 1 < at.end) inside.push_back(at.heading + 1);
      if (at.end - 1 > at.heading + 1) inside.push_back(at.end - 1);
      WorkSheet sheet;
      sheet.topic = at.topic;
      sheet.top_record = heading.position;
      sheet.top_fraction = kFraction;
      by_line[heading.position] = {&act, &article, "its heading", heading.text, at.topic, heading.position};
      for (size_t line : inside) {
        sheet.history.push_back(EntryAt(at.topic, at.lines[line].position));
        by_line[at.lines[line].position] = {&act, &article, "a line inside it", at.lines[line].text, at.topic,
                                            at.lines[line].position};
      }
      sheet.history_count = uint32_t(sheet.history.size());
      lists.sheets.push_back(std::move(sheet));
      auto bookmark = std::make_unique<CMvBookmarkItem>();
      static_cast<CMvHistoryItem&>(*bookmark) = EntryAt(at.topic, heading.position);
      lists.bookmarks.push_back(std::move(bookmark));
    }
  }
  std::vector<Place> places;
  for (const Top& top : Tops(lists)) places.push_back(by_line.at(top.record));
  lists.addresses = WorkAddresses(a.Of(), lists);
  lists.parts = WorkPartsOn(a.Of(), lists);
  lists.articles = WorkArticlesOn(a.Of(), lists, a.Texts());
  const std::vector<uint8_t> bytes = lumo::test::WorkFileBytes(lists);

  const size_t history = places.size() - lists.sheets.size() - lists.bookmarks.size();
  std::printf("places: %zu (%zu sheets, %zu history entries, %zu bookmarks), each put on A and on B\n",
              places.size(), lists.sheets.size(), history, lists.bookmarks.size());
  // Each is named by its own article on A.
  for (size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(binders::OwnArticleNumber((*lists.articles)[i]), places[i].own->label) << places[i].name();
  }

  for (const Library* library : {&a, &b}) {
    const char* on = library == &a ? "A" : "B";
    WorkLists read = lumo::test::ReadWorkFile(bytes);
    const WorkLeftOut left_out = PlaceWorkOn(library->Of(), read, PositionOf, library->Texts());
    EXPECT_TRUE(left_out.empty()) << on << ": " << base::cp1250::to_utf8(MissingWorkActsMessage("w.lkl", left_out));
    const std::vector<Top> tops = Tops(read);
    ASSERT_EQ(tops.size(), places.size()) << on;
    std::map<const RealAct*, binders::OwnArticles> own;
    for (size_t i = 0; i < places.size(); ++i) {
      const Place& place = places[i];
      auto [mine, added] = own.try_emplace(place.act);
      if (added) mine->second = OwnOf(*library, *place.act);
      const Shown shown = ShownAt(*library, mine->second, place.own->label, tops[i]);
      const bool back = library == &a ? tops[i].topic == place.topic && tops[i].record == place.position
                                      : shown.inside && shown.text == place.text;
      EXPECT_TRUE(back && tops[i].fraction == kFraction)
          << place.name() << " came back on " << on << " to \"" << base::cp1250::to_utf8(shown.text) << "\""
          << (shown.inside ? "" : ", outside its own article") << ", " << tops[i].fraction << " into it";
    }
  }
}

// Every own article of every act of the corpus library (the shared folder dzu, compiled whole): where
// the library puts it, a line that reads as a heading of its number, however the act writes it
// ("Art. 12a.", "Art 22.", "Art. 50", "Art.\u00a05."), so a place inside it is named by it and not
// by the article before it. Acts that share their address with another are left aside (each has
// contexts of its own, and the address names the first).
TEST(WorkArticlesCorpusLibrary, EveryOwnArticleOpensWithAHeadingOfItsNumber) {
  const std::string acts = compiler_test::SharedCorpus();
  if (acts.empty()) GTEST_SKIP() << "the shared corpus is absent";
  const compiler_test::CompiledLibrary& compiled = compiler_test::CorpusLibrary();
  ASSERT_EQ(compiled.result, 0) << compiled.error;
  const std::unique_ptr<Library> library = Open(compiled);
  compiler::CompileReport report;
  const std::vector<compiler::Act> read = compiler::ReadActs(acts, report);
  std::map<std::pair<int, int>, int> sharing;
  for (const compiler::Act& act : read) ++sharing[{act.year, act.position}];
  size_t checked_acts = 0, articles = 0, irregular = 0;
  for (const compiler::Act& act : read) {
    if (sharing[{act.year, act.position}] > 1) continue;
    const int32_t record = binders_test::ActAt(library->index, act.year, act.position);
    const binders::OwnArticles own = OwnArticlesOf(library->title.get(), library->Of(), record);
    ASSERT_TRUE(own) << act.file_name << ": the library has no act of its address";
    ++checked_acts;
    std::map<int32_t, binders::TopicLines> units;
    std::set<int> seen;
    for (const compiler::ActSection& section : act.sections) {
      for (const ActBlock& block : section.blocks) {
        if (block.kind != BlockKind::kArticle || !seen.insert(block.article).second) continue;
        ++articles;
        const std::string label = compiler::ArticleLabel(block.article);
        irregular += block.text != "Art. " + label + "." ? 1 : 0;
        const int32_t position = own(label);
        const int32_t topic = TopicAt(library->title.get(), position);
        auto [unit, added] = units.try_emplace(topic);
        if (added) unit->second = TopicLinesOf(library->title.get(), topic);
        const auto line = std::find_if(unit->second.begin(), unit->second.end(),
                                       [&](const binders::TopicLine& l) { return l.position == position; });
        if (position < 0 || line == unit->second.end()) {
          ADD_FAILURE() << act.file_name << ": the library has no own Art. " << label;
          continue;
        }
        EXPECT_EQ(binders::ArticleHeadingNumber(line->text), label)
            << act.file_name << ": the heading of own Art. " << label << " reads \"" << base::cp1250::to_utf8(line->text)
            << "\"";
      }
    }
  }
  std::printf("dzu: %zu acts, %zu own articles, %zu of them headed otherwise than \"Art. N.\" (\"Art 22.\", \"Art. 50\", a no-break space)\n", checked_acts,
              articles, irregular);
}

}  // namespace
}  // namespace work_articles_corpus_test
