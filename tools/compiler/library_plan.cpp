#include "tools/compiler/library_plan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>

#include "engine/title/context_hash.h"
#include "platform/base/cp1250.h"
#include "shell/core/contents_index.h"
#include "shell/core/contents_reader.h"
#include "tools/compiler/article_number.h"
#include "tools/compiler/citations.h"
#include "tools/compiler/provision_acts.h"
#include "tools/compiler/index_entries.h"
#include "tools/compiler/paragraph_record.h"

namespace compiler {
namespace {

constexpr size_t kMaxRun = 30000;
constexpr size_t kMaxRecordText = 0x7FFF;  // a record's text is counted in 15 bits
constexpr size_t kRunNuls = 8;             // at most, around a text and a jump and at the record's end
constexpr size_t kMaxTitle = 255;  // below a counted record's 32,767 text bytes, with room for NULs

std::string Format(const char* pattern, int a, int b = 0, int c = 0) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
  return buffer;
}

std::string YearContext(int year) { return Format("DU.%04d.0000.0000", year); }
std::string IssueContext(int year, int number) { return Format("DU.%04d.%03d", year, number); }

std::string TwoDigitDate(const ActDate& date) { return Format("%02d.%02d.%02d", date.year % 100, date.month, date.day); }
// A date index's key: the year counted from 1900 as the contents index counts years ("100-03-03"
// is 3 March 2000), then month and day.
std::string DashDate(const ActDate& date) {
  return Format("%02d-%02d-%02d", std::max(0, date.year - 1900), date.month, date.day);
}

// How a yearbook and the list of issues name a journal issue.
std::string IssueLinkText(int number) {
  return number ? Format("Nr %d", number) : base::cp1250::from_utf8("Akty bez numeru dziennika");
}

// Tag values never hold the markers themselves.
std::string TagValue(std::string_view value) {
  std::string clean(value);
  std::replace(clean.begin(), clean.end(), '<', '(');
  std::replace(clean.begin(), clean.end(), '>', ')');
  return clean;
}

std::string Tag(const char* marker, std::string_view value) { return std::string(marker) + TagValue(value) + ">"; }

char DivisionLetter(int level) { return "?ORDTKC"[std::clamp(level, 0, 6)]; }

// Pieces of at most kMaxRun bytes, cut at blanks where there are any.
std::vector<std::string_view> Pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  while (text.size() > kMaxRun) {
    size_t cut = text.rfind(' ', kMaxRun);
    if (cut == std::string_view::npos || cut == 0) cut = kMaxRun;
    pieces.push_back(text.substr(0, cut));
    text.remove_prefix(cut);
  }
  pieces.push_back(text);
  return pieces;
}

// A link's text is one record's: past one run it is cut at a blank and ends in "...".
std::string LinkText(std::string_view text) {
  return text.size() <= kMaxRun ? std::string(text) : std::string(Pieces(text).front()) + "...";
}

// Keywords are written with single blanks: a title that a text spaces twice is the same title.
std::string KeywordText(std::string_view keyword) {
  std::string text;
  for (char ch : keyword) {
    if (base::cp1250::is_space(uint8_t(ch))) {
      if (!text.empty() && text.back() != ' ') text += ' ';
    } else {
      text += ch;
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// An attachment's label names its act's journal position ("Załącznik do ustawy z dnia 16 stycznia
// 2004 r. (poz. 195)"). Under an act filed by its file name the rows that list the attachment say
// what the act's own rows say instead: "(bez adresu w dzienniku (plik 2004_195))".
std::string AttachmentRowLabel(const std::string& label, const Act& act) {
  if (act.number) return label;
  const size_t open = label.find("(poz");
  if (open == std::string::npos) return label;
  size_t at = open + 4;
  if (at < label.size() && label[at] == '.') ++at;
  while (at < label.size() && label[at] == ' ') ++at;
  const size_t digits = at;
  while (at < label.size() && std::isdigit(uint8_t(label[at]))) ++at;
  while (at < label.size() && label[at] == ' ') ++at;
  if (at == digits || at >= label.size() || label[at] != ')') return label;
  return label.substr(0, open) + "(" + shell::NoAddressText(act.year, act.position) + ")" + label.substr(at + 1);
}

// Topic titles are list entries: long ones are cut at a blank and end in "...".
std::string ShortTitle(std::string_view title) {
  if (title.size() <= kMaxTitle) return std::string(title);
  size_t cut = title.rfind(' ', kMaxTitle - 3);
  if (cut == std::string_view::npos || cut == 0) cut = kMaxTitle - 3;
  return std::string(title.substr(0, cut)) + "...";
}

// The title index's keyword "title#rank": a long title is cut so that its rank stays whole.
std::string TitleKeyword(std::string_view title, std::string_view kind) {
  std::string rank(1, '#');
  rank += kind;
  std::string text = KeywordText(title);
  if (text.size() + rank.size() > kMaxTitle) {
    const size_t room = kMaxTitle - std::min(kMaxTitle - 8, rank.size()) - 3;
    size_t cut = text.rfind(' ', room);
    if (cut == std::string::npos || cut == 0) cut = room;
    text = text.substr(0, cut) + "...";
  }
  return text + rank;
}

// An act's title as its contents record holds it after the kind and '#': cut at a blank, ending in
// "...", where the whole would pass the record's text limit.
std::string IndexTitle(std::string_view kind, std::string_view title) {
  const size_t room = shell::kContentsMaxText - kind.size() - 1;
  if (title.size() <= room) return std::string(title);
  size_t cut = title.rfind(' ', room - 3);
  if (cut == std::string_view::npos || cut == 0) cut = room - 3;
  return std::string(title.substr(0, cut)) + "...";
}

// The rank of an act: its kind's first word ("ROZPORZĄDZENIE" of "ROZPORZĄDZENIE RADY MINISTRÓW").
std::string RankOf(const Act& act) { return act.kind.substr(0, act.kind.find(' ')); }

// The order of the ranks on the scope page, highest first; other words follow in alphabetical order.
int RankOrder(const std::string& rank) {
  static const std::vector<std::string> order = [] {
    std::vector<std::string> list;
    for (const char* word : {"KONSTYTUCJA", "USTAWA", "DEKRET", "ROZPORZĄDZENIE", "UMOWA", "KONWENCJA", "TRAKTAT",
                             "PROTOKÓŁ", "POROZUMIENIE", "UKŁAD", "UCHWAŁA", "ZARZĄDZENIE", "POSTANOWIENIE", "ORZECZENIE",
                             "WYROK", "DECYZJA", "OBWIESZCZENIE", "OŚWIADCZENIE", "KOMUNIKAT", "REGULAMIN", "STATUT"})
      list.push_back(base::cp1250::from_utf8(word));
    return list;
  }();
  const auto found = std::find(order.begin(), order.end(), rank);
  return int(found - order.begin());
}

// The subject of an act from its title: the title without a leading "o zmianie ustawy o ",
// "w sprawie " or "o ", starting with a capital ("o targach i jarmarkach" -> "Targach i jarmarkach").
std::string Subject(std::string_view title) {
  for (std::string_view lead : {"o zmianie ustawy o ", "w sprawie ", "o "}) {
    if (title.substr(0, lead.size()) == lead) {
      title.remove_prefix(lead.size());
      break;
    }
  }
  std::string subject(title);
  if (!subject.empty()) subject[0] = char(base::cp1250::to_upper(uint8_t(subject[0])));
  return subject;
}

// Acts of one journal address after the first keep contexts of their own: the address's names
// followed by ".2", ".3", ... in file order.
std::string OwnSuffix(const Act& act) {
  if (!act.copy) return {};
  std::string suffix(1, '.');
  return suffix += std::to_string(act.copy + 1);
}

// Body text sits a little off the left edge; numbered paragraphs ("1.", "§ 1."), points ("1)"),
// letters ("a)") and dashes hang their marker one step deeper for each level of nesting (all in
// 1/144 inch).
constexpr int16_t kBodyMargin = 18;
constexpr int16_t kDepthStep = 36;
constexpr int16_t kHang = 36;

// The style of a body paragraph whose text runs from `margin`: a hanging indent at its marker's
// level, else the margin itself.
ParagraphStyle BodyStyle(const ActBlock& block, int16_t margin) {
  if (block.level < 0) return {0, 4, margin, false, 0};
  return {0, 4, int16_t(margin + block.level * kDepthStep + kHang), false, int16_t(-kHang)};
}

// A short paragraph right before a table that names it: no point of a list ("j) obsługę wypłat
// ekwiwalentów, o których" is a provision the table cuts off), no introduction (":"), no phrase cut off
// at a comma.
bool IsTableHeading(const ActBlock& block) {
  const std::string& text = block.text;
  return block.level < 0 && text.size() <= 160 && text.back() != ':' && text.back() != ',' &&
         text.find("--") == std::string::npos;
}

struct ActKey {
  int year, position;
  bool operator<(const ActKey& o) const { return std::tie(year, position) < std::tie(o.year, o.position); }
};

// The font of a citation link of each kind.
LibraryFont LinkFont(LinkKind kind) {
  switch (kind) {
    case LinkKind::kJournal: return LibraryFont::kLinkJournal;
    case LinkKind::kPosition: return LibraryFont::kLinkPosition;
    case LinkKind::kIssuePosition: return LibraryFont::kLinkIssuePosition;
    case LinkKind::kArticle: return LibraryFont::kLinkArticle;
    case LinkKind::kOwnArticle: return LibraryFont::kLinkOwnArticle;
  }
  return LibraryFont::kLink;
}

// The articles of an act, by number.
std::set<int> ArticlesOf(const Act& act) {
  std::set<int> articles;
  for (const ActSection& section : act.sections)
    for (const ActBlock& block : section.blocks)
      if (block.kind == BlockKind::kArticle) articles.insert(block.article);
  return articles;
}

class Planner {
 public:
  Planner(LibraryPlan& plan, LinkTargets& targets, const ActNames& names,
          const std::function<bool(const std::string&)>& figure_exists, PlanListing* listing = nullptr)
      : plan_(plan), targets_(targets), names_(names), figure_exists_(figure_exists), listing_(listing) {}

  void topic(int level, std::string title, std::string header) {
    // The topic before is complete: its records keep no room to grow.
    if (!plan_.topics.empty()) plan_.topics.back().records.shrink_to_fit();
    plan_.topics.push_back({});
    plan_.topics.back().title = ShortTitle(title);
    plan_.topics.back().header_text = std::move(header);
    plan_.levels.push_back(level);
    years_.push_back(year_);
    ranks_.push_back(rank_);
  }

  // The year and rank of act the next topics belong to (0 and empty: none).
  void owner(int year, std::string rank) {
    year_ = year;
    rank_ = std::move(rank);
  }
  const std::vector<int>& years() const { return years_; }
  const std::vector<std::string>& ranks() const { return ranks_; }

  // The topic added last is reached by no next or previous page.
  void outside_sequence() { plan_.topics.back().paged = false; }

  size_t topic_index() const { return plan_.topics.size() - 1; }
  size_t record_index() const { return plan_.topics.back().records.size(); }

  void keyword(const std::string& index, std::string_view keyword) {
    if (keyword.empty()) return;
    plan_.keywords[index].emplace_back(ShortTitle(KeywordText(keyword)), topic_index());
    listed(index, plan_.keywords[index].back().first);
  }

  // An entry of the indexes that the texts fill, for the report.
  void listed(const std::string& index, const std::string& text) {
    if (!listing_) return;
    static const std::map<std::string, std::string> names = {
        {"|g", "wzory"}, {"|f", "formularze i rysunki"}, {"|e", "tablice"}, {"|p", "osoby"}, {"|q", "stanowiska"}};
    const auto name = names.find(index);
    if (name != names.end()) listing_->entries.push_back({citing_.file, name->second, text});
  }

  void context(std::string name) { plan_.contexts.push_back({std::move(name), topic_index(), record_index()}); }

  // An entry of "|f" or "|g" at the record added next (or, for `at_topic`, at the topic).
  void placed_keyword(const std::string& index, std::string keyword, bool at_topic = false) {
    if (keyword.empty()) return;
    plan_.placed_keywords[index].push_back({ShortTitle(KeywordText(keyword)), topic_index(), at_topic ? 0 : record_index()});
    listed(index, plan_.placed_keywords[index].back().keyword);
  }

  void add(ParagraphRecord& record) {
    titlebuild::TopicRecordSource finished = record.finish();
    if (finished.text.size() > kMaxRecordText) throw std::length_error("a paragraph too long for one record");
    plan_.topics.back().records.push_back(std::move(finished));
  }

  // One paragraph in one font (cut into several records when long).
  void plain(LibraryFont font, std::string_view text, const ParagraphStyle& style) {
    for (std::string_view piece : Pieces(text)) {
      ParagraphRecord record(style);
      record.text(font, piece);
      add(record);
    }
  }

  // A paragraph whose citations are links (citations.h). A `heading` ("Art. 5.") opens its first
  // record in the heading font, run into the text. `runs`: the paragraph's stretches in quotation
  // (ActBlock::quoted). A table's row of cells (ActBlock::cells) keeps the table's font, and each
  // cell's citations are looked for in that cell alone.
  void body(std::string_view text, const ParagraphStyle& style, std::string_view heading = {},
            const std::vector<QuotedRun>& runs = {}, LibraryFont font = LibraryFont::kBody, bool cells = false) {
    CitationScope scope{amended_, amending_, &names_, citing_date_, {}, {}, {}, {}};
    if (provisions_) scope.provision = [this](int article, int paragraph) { return provisions_->find(article, paragraph); };
    for (std::string_view piece : Pieces(text)) {
      scope.before = provision_text_.text;
      scope.before_quotes = provision_text_.quotes;
      // The quoted stretches of the piece.
      const size_t from = size_t(piece.data() - text.data());
      scope.quotes.clear();
      for (const QuotedRun& run : runs)
        if (run.depth > 0 && run.offset < from + piece.size() && run.offset + run.length > from)
          scope.quotes.emplace_back(std::max(run.offset, from) - from, std::min(run.offset + run.length, from + piece.size()) - from);
      ParagraphRecord record(style);
      if (!heading.empty()) {
        record.text(LibraryFont::kHeading, std::string(heading) + " ");
        heading = {};
      }
      // Each jump puts NULs around its text: a paragraph dense with citations goes on in a further
      // record where the next run would pass a record's text.
      const auto room_for = [&](size_t bytes) {
        if (record.text_size() + bytes + kRunNuls <= kMaxRecordText) return;
        add(record);
        record = ParagraphRecord(style);
      };
      size_t done = 0;
      for (const Citation& citation : cells ? CellCitations(piece, scope) : FindCitations(piece, scope)) {
        LinkTarget target;
        const std::optional<uint32_t> hash = targets_.resolve(citation, citing_, listing_ ? &target : nullptr);
        if (!hash) continue;
        if (listing_)
          listing_->links.push_back({citing_.file, std::string(piece.substr(citation.offset, citation.length)),
                                     citation.kind, std::move(target)});
        room_for(citation.offset + citation.length - done);
        if (citation.offset > done) marked_text(record, piece.substr(done, citation.offset - done), font);
        record.jump(piece.substr(citation.offset, citation.length), *hash, LinkFont(citation.kind));
        done = citation.offset + citation.length;
      }
      // A link that ends the paragraph needs no run after it.
      if (done == 0 || done < piece.size()) {
        room_for(piece.size() - done);
        marked_text(record, piece.substr(done), font);
      }
      add(record);
      provision_text_.add(piece, scope.quotes);
    }
  }

  // The citations of a table's row, cell by cell (cells apart by three blanks), as offsets of the row.
  static std::vector<Citation> CellCitations(std::string_view row, const CitationScope& scope) {
    std::vector<Citation> all;
    for (size_t from = 0; from < row.size();) {
      const size_t end = std::min(row.find("   ", from), row.size());
      CitationScope cell = scope;
      cell.quotes.clear();
      for (const auto& [begin, stop] : scope.quotes)
        if (begin < end && stop > from) cell.quotes.emplace_back(std::max(begin, from) - from, std::min(stop, end) - from);
      for (Citation citation : FindCitations(row.substr(from, end - from), cell)) {
        citation.offset += from;
        all.push_back(citation);
      }
      from = row.find_first_not_of(' ', end);
      if (from == std::string_view::npos) break;
    }
    return all;
  }

  // Text whose footnote references (kFootnoteMark, the number, ')') show raised and smaller.
  static void marked_text(ParagraphRecord& record, std::string_view text, LibraryFont font = LibraryFont::kBody) {
    for (size_t mark = text.find(kFootnoteMark); mark != std::string_view::npos; mark = text.find(kFootnoteMark)) {
      if (mark > 0) record.text(font, text.substr(0, mark));
      const size_t end = std::min(text.find(')', mark), text.size() - 1);
      record.text(LibraryFont::kFootnoteMark, text.substr(mark + 1, end - mark));
      text.remove_prefix(end + 1);
    }
    if (!text.empty()) record.text(font, text);
  }

  // The act's footnotes at the end of its own text (OwnTextEnd), after its signatures: a short rule,
  // then each under its number, their citations linked.
  void footnotes(const Act& act) {
    if (act.footnotes.empty()) return;
    provision_text_.clear();
    plain(LibraryFont::kBody, "______________________________", {0, 16, kBodyMargin, true});
    for (const Footnote& footnote : act.footnotes) {
      // The footnote's quoted stretches, after its number.
      const std::string number = std::string(1, kFootnoteMark) + footnote.number + ") ";
      std::vector<QuotedRun> runs = footnote.quoted;
      for (QuotedRun& run : runs) run.offset += number.size();
      body(number + footnote.text, {0, 4, kBodyMargin, false}, {}, runs);
    }
  }

  // A topic that holds only the heading of the parts after it (an act whose text begins with its
  // first division, a division that begins with its first subdivision) keeps the heading in its
  // non-scrolling region and has no scrolling region: the reader shows it above its first part.
  void heading_only_when(bool heading_only) {
    if (heading_only) plan_.topics.back().fixed_records = plan_.topics.back().records.size();
  }

  void link(std::string_view text, uint32_t hash, const ParagraphStyle& style) {
    ParagraphRecord record(style);
    record.jump(text, hash);
    add(record);
  }

  // An amending provision's bare "art. N" names the amended act's articles, up to the act's next
  // article (in a regulation without articles, up to the next "§" of its own words); so does one in
  // the text the amendment quotes. The articles an amendment quotes are text, never headings: every
  // heading is the act's own.
  void amendment_heading() {
    amended_.reset();
    amending_ = false;
    seen_article_ = true;
    provision_text_.clear();
  }
  void amendment_text(const ActBlock& block) {
    if (block.words_quote > 0) return;
    if (!seen_article_ && block.text.starts_with("\xA7")) {
      amended_.reset();
      amending_ = false;
      provision_text_.clear();
    }
    // An amending provision whose act cannot be told links no bare article.
    if (const Amendment amendment = AmendmentOf(block.text, {{}, false, &names_, citing_date_, {}, {}, {}, {}}); amendment.opens) {
      amended_ = amendment.act;
      amending_ = true;
    }
  }

  // The section's blocks, the act's footnotes before block `footnotes_at` (after the last one where it
  // is their count; kNoFootnotes: none).
  static constexpr size_t kNoFootnotes = size_t(-1);
  void blocks(const Act& act, const ActSection& section, size_t footnotes_at) {
    const std::vector<ActBlock>& all = section.blocks;
    const bool formulas = section.attachment && (IsFormulaHeading(section.name) ||
                                                 (!all.empty() && all.front().kind == BlockKind::kText && IsFormulaHeading(all.front().text)));
    std::string unit;  // the article being laid out
    if (section.attachment) {
      amended_.reset();
      amending_ = false;
      provision_text_.clear();
    }
    // An attachment of formulas whose formula the file holds as no text (a picture it lacks) is found
    // by its heading.
    bool formula_text = false;
    for (size_t k = 0; formulas && k < all.size() && !formula_text; ++k) formula_text = FormulaEntry(all, k, true).has_value();
    if (formulas && !formula_text) placed_keyword("|g", IsFormulaHeading(section.name) ? section.name : all.front().text, true);
    for (auto it = all.begin(); it != all.end(); ++it) {
      if (size_t(it - all.begin()) == footnotes_at) footnotes(act);
      const ActBlock& block = *it;
      if (block.kind == BlockKind::kArticle) {
        amendment_heading();
      } else if (block.kind == BlockKind::kText) {
        amendment_text(block);
      }
      formula_keyword(all, it, formulas);
      if (block.kind == BlockKind::kArticle) unit = block.text;
      table_keyword(act, section, it, unit);
      laid_out(act, section, it, formulas);
    }
    if (footnotes_at == all.size()) footnotes(act);
  }

  // An attachment's formula counts where the attachment is one of formulas (`formulas`) or its words
  // introduce the formula ("oblicza się zgodnie z następującym wzorem: K = ...").
  void formula_keyword(const std::vector<ActBlock>& all, std::vector<ActBlock>::const_iterator at, bool formulas) {
    if (at->kind == BlockKind::kText || at->kind == BlockKind::kLaidOut)
      if (std::optional<std::string> formula = FormulaEntry(all, size_t(at - all.begin()), formulas)) placed_keyword("|g", *formula);
  }

  // "Indeks tablic": every table, named by its heading (a short paragraph before it) or by the article
  // (`unit`) or part that holds it; an attachment's tables go under the attachment.
  void table_keyword(const Act& act, const ActSection& section, std::vector<ActBlock>::const_iterator it, const std::string& unit) {
    const std::vector<ActBlock>& all = section.blocks;
    if (it->kind != BlockKind::kTableLine || section.attachment || (it != all.begin() && std::prev(it)->kind == BlockKind::kTableLine))
      return;
    const ActBlock* before = it == all.begin() ? nullptr : &*std::prev(it);
    std::string name;
    if (before && before->kind == BlockKind::kText && IsTableHeading(*before)) name = before->text;
    else if (!unit.empty())
      name = act.title + " - " + unit.substr(0, unit.find_last_not_of(". ") + 1);
    else
      name = (section.name.empty() ? section.label : section.label + " " + section.name);
    placed_keyword("|e", name.empty() ? act.title : name);
  }

  // The records of the block at `it`; an article's heading with its first paragraph, `it` then on it.
  void laid_out(const Act& act, const ActSection& section, std::vector<ActBlock>::const_iterator& it, bool formulas) {
    const ActBlock& block = *it;
    switch (block.kind) {
      case BlockKind::kArticle:
        if (articles_.insert(block.article).second) context(ActContext(act.year, act.position, block.article) + OwnSuffix(act));
        // The heading stays with its text: it opens the article's first paragraph ("Art. 5. § 1.
        // Zbiory ..."), whose marker then runs in rather than hangs. It stands alone only when no
        // text follows it (a table, a figure or the end of its division).
        text_margins_[0] = kBodyMargin;
        if (std::next(it) != section.blocks.end() && std::next(it)->kind == BlockKind::kText) {
          ++it;
          amendment_text(*it);
          formula_keyword(section.blocks, it, formulas);
          body(it->text, {0, 12, kBodyMargin, false}, block.text, it->quoted);
        } else {
          plain(LibraryFont::kHeading, block.text, {0, 12, kBodyMargin, false});
        }
        break;
      case BlockKind::kText: {
        // The act's own paragraphs run from the body margin; a quoted one runs within the paragraph
        // that quotes it, from where that one's text runs.
        const size_t depth = std::min<size_t>(block.words_quote, text_margins_.size() - 1);
        const ParagraphStyle style = BodyStyle(block, depth ? text_margins_[depth - 1] : kBodyMargin);
        text_margins_[depth] = style.left_indent;
        body(block.text, style, {}, block.quoted);
        break;
      }
      case BlockKind::kTableLine:
        // Table lines are never wrapped: the view scrolls sideways over wide tables. A row of a
        // table given one cell a line links its cells' citations, as the cells' paragraphs would.
        if (block.cells) body(block.text, {0, 0, kBodyMargin, true}, {}, block.quoted, LibraryFont::kTable, true);
        else plain(LibraryFont::kTable, block.text, {0, 0, kBodyMargin, true});
        break;
      case BlockKind::kLaidOut: {
        // A form's or a formula's lines as they are laid out, one record each, the first a little
        // apart from the text before.
        size_t from = 0;
        for (int16_t space = 8; from <= block.text.size(); space = 0) {
          const size_t end = std::min(block.text.find('\n', from), block.text.size());
          plain(LibraryFont::kTable, std::string_view(block.text).substr(from, end - from), {0, space, kBodyMargin, true});
          from = end + 1;
        }
        break;
      }
      case BlockKind::kFigure:
        figure(section, it);
        break;
    }
  }

  // A figure's line, and where the library holds its picture, a link that shows it.
  void figure(const ActSection& section, std::vector<ActBlock>::const_iterator it) {
    const ActBlock& block = *it;
    const std::string line = base::cp1250::from_utf8("Rysunek: ") + block.text;
    if (!section.attachment) placed_keyword("|f", FigureEntry(section.blocks, size_t(it - section.blocks.begin())));
    if (!figure_exists_(block.text)) {
      plain(LibraryFont::kBody, line, {0, 8, 0, false});
      return;
    }
    plan_.figures.insert(block.text);
    ParagraphRecord record({2, 8, 0, false});
    record.text(LibraryFont::kBody, base::cp1250::from_utf8("Rysunek: "));
    record.macro(block.text, "%" + block.text + "@" + block.text);
    add(record);
  }

  void act(const Act& act) {
    articles_.clear();
    own_articles_ = ArticlesOf(act);
    citing_ = {act.year, act.position, OwnSuffix(act), &own_articles_, act.file_name};
    citing_date_ = act.date_year * 10000 + act.month * 100 + act.day;
    amended_.reset();
    amending_ = false;
    seen_article_ = false;
    provision_text_.clear();
    provisions_.emplace(act, &names_, citing_date_);
    owner(act.year, RankOf(act));
    act_heading(act);
    const TextEnd own_end = OwnTextEnd(act);
    blocks(act, act.sections.front(), own_end.section == 0 ? own_end.blocks : kNoFootnotes);
    heading_only_when(act.sections.size() > 1 && act.sections.front().blocks.empty() && (own_end.section > 0 || act.footnotes.empty()));
    for (size_t s = 1; s < act.sections.size(); ++s) act_part(act, s, own_end);
    provisions_.reset();
  }

 private:
  // The act's topic with its tags and keywords, and the heading its text opens with.
  void act_heading(const Act& act) {
    const std::string address = "<D:" + std::to_string(act.year) + "." + std::to_string(act.position) + ">";
    const std::string date = act.day ? TwoDigitDate({act.date_year, act.month, act.day}) : std::string();
    std::string long_title = act.kind;
    if (!act.date_line.empty()) long_title += " " + act.date_line;
    long_title += " " + act.title;

    // "<I:" lists the act's subjects, each ended by ';', as the "|i" index holds them.
    std::string subject = Subject(act.title);
    std::replace(subject.begin(), subject.end(), ';', ',');
    const std::string in_force = act.in_force.known() ? Tag("<W:", TwoDigitDate(act.in_force)) : std::string();
    topic(7, long_title,
          "<Q:A>" + address + Tag("<X:", act.kind) + Tag("<T:", IndexTitle(act.kind, act.title)) +
              (date.empty() ? "" : Tag("<U:", date)) + in_force + Tag("<I:", ShortTitle(subject) + ";"));
    plan_.act_topics.push_back(int32_t(topic_index()));
    // Act titles carry the act's rank after a '#' ("title#rank"), which the titles list shows apart.
    keyword("|a", TitleKeyword(act.title, act.kind));
    keyword("|i", subject);
    if (act.day) keyword("|u", DashDate({act.date_year, act.month, act.day}));
    if (act.published.known()) keyword("|v", DashDate(act.published));
    if (act.in_force.known()) keyword("|h", DashDate(act.in_force));
    // "Indeks podpisów": the persons who signed the act and their offices.
    for (const Signatory& signatory : act.signatories) {
      keyword("|p", signatory.person);
      keyword("|q", signatory.office);
    }
    for (const std::string& title : act.cited_titles) keyword("|b", title);
    if (!plan_.start_topic) plan_.start_topic = topic_index();
    context(ActContext(act.year, act.position) + OwnSuffix(act));
    // An act without an address line has none to show: its heading names the file that placed it.
    const std::string journal = act.number ? Format("Dz.U. z %d r. Nr %d, poz. %d", act.year, act.number, act.position)
                                           : "Bez adresu w Dzienniku Ustaw (plik " + act.file_name + ")";
    plain(LibraryFont::kBody, journal, {0, 0, 0, false});
    plain(LibraryFont::kActTitle, act.kind, {2, 12, 0, false});
    if (!act.date_line.empty()) plain(LibraryFont::kHeading, act.date_line, {2, 4, 0, false});
    plain(LibraryFont::kHeading, act.title, {2, 8, 0, false});
    // Notes on the act's text ("Tekst ustawy przyjęty przez Senat bez poprawek") stand under its
    // heading, in the heading's style, apart from the law's text.
    for (const std::string& note : act.notes) plain(LibraryFont::kHeading, note, {2, 8, 0, false});
  }

  // The topic of the act's part `s` (a division or an attachment) with its heading and blocks.
  void act_part(const Act& act, size_t s, const TextEnd& own_end) {
    const ActSection& section = act.sections[s];
    const std::string address = "<D:" + std::to_string(act.year) + "." + std::to_string(act.position) + ">";
    const std::string date = act.day ? TwoDigitDate({act.date_year, act.month, act.day}) : std::string();
    const std::string title = section.name.empty() ? section.label : section.label + " " + section.name;
    if (section.attachment) {
      const std::string row_label = AttachmentRowLabel(section.label, act);
      const std::string row_title = section.name.empty() ? row_label : row_label + " " + section.name;
      const auto has = [&](BlockKind kind) {
        return std::any_of(section.blocks.begin(), section.blocks.end(), [&](const ActBlock& b) { return b.kind == kind; });
      };
      topic(7, row_title,
            "<Q:Z><D:" + std::to_string(act.year) + "." + std::to_string(act.position) + ".Z" + std::to_string(section.attachment) + ">" +
                Tag("<X:", row_label) + Tag("<T:", section.name.empty() ? row_label : section.name) +
                (date.empty() ? "" : Tag("<U:", date)));
      keyword("|z", row_title);
      const auto first_text = std::find_if(section.blocks.begin(), section.blocks.end(),
                                           [](const ActBlock& b) { return b.kind == BlockKind::kText; });
      const bool form = IsFormHeading(section.name) || (first_text != section.blocks.end() && IsFormHeading(first_text->text));
      if (form || has(BlockKind::kFigure)) placed_keyword("|f", FormEntry(section), true);
      if (has(BlockKind::kTableLine)) keyword("|e", row_title);
    } else {
      topic(section.level, title,
            std::string("<Q:") + DivisionLetter(section.level) + ">" + address + Tag("<X:", section.label) +
                Tag("<T:", section.name) + (date.empty() ? "" : Tag("<W:", date)));
      keyword(std::string("|") + char(std::tolower(DivisionLetter(section.level))), section.name.empty() ? section.label : section.name);
    }
    plain(LibraryFont::kHeading, section.label, {2, 12, 0, false});
    if (!section.name.empty()) plain(LibraryFont::kHeading, section.name, {2, 4, 0, false});
    blocks(act, section, s == own_end.section ? own_end.blocks : kNoFootnotes);
    const bool opens_a_part = s + 1 < act.sections.size() && !act.sections[s + 1].attachment &&
                              act.sections[s + 1].level < section.level;
    heading_only_when(!section.attachment && section.blocks.empty() && opens_a_part);
  }

  LibraryPlan& plan_;
  LinkTargets& targets_;
  const ActNames& names_;
  const std::function<bool(const std::string&)>& figure_exists_;
  PlanListing* listing_;
  int citing_date_ = 0;
  std::set<int> articles_;
  std::set<int> own_articles_;       // of the act being laid out
  CitingAct citing_;
  std::optional<JournalAddress> amended_;  // the act the provision being laid out amends
  bool amending_ = false;                  // the provision amends an act (`amended_` when known)
  bool seen_article_ = false;
  // The provision's paragraphs laid out so far, and their stretches in quotation.
  struct ProvisionText {
    std::string text;
    std::vector<std::pair<size_t, size_t>> quotes;
    void add(std::string_view piece, const std::vector<std::pair<size_t, size_t>>& piece_quotes) {
      for (const auto& [begin, end] : piece_quotes) quotes.emplace_back(text.size() + begin, text.size() + end);
      text.append(piece).push_back(' ');
    }
    void clear() {
      text.clear();
      quotes.clear();
    }
  };
  ProvisionText provision_text_;
  std::optional<ProvisionActs> provisions_;    // the acts the act's own provisions name
  // Where the text of the last paragraph at each depth of quotation runs: a paragraph quoted by it
  // runs from there.
  std::array<int16_t, 4> text_margins_{kBodyMargin, kBodyMargin, kBodyMargin, kBodyMargin};
  int year_ = 0;
  std::string rank_;
  std::vector<int> years_;          // of each topic
  std::vector<std::string> ranks_;  // of each topic
};

// The cover (topic 0: the years, a link to each yearbook) and the list of every journal issue (topic
// 1), outside the journal's tree.
void AddFrontTopics(const std::vector<Act>& acts, Planner& planner) {
  planner.owner(0, {});
  const std::string journal = "Dziennik Ustaw";
  planner.topic(0, journal, {});
  planner.plain(LibraryFont::kActTitle, journal, {2, 0, 0, false});
  if (!acts.empty()) {
    const std::string years = Format(acts.front().year == acts.back().year ? "Rocznik %d" : "Roczniki %d-%d",
                                     acts.front().year, acts.back().year);
    planner.plain(LibraryFont::kHeading, base::cp1250::from_utf8(years), {2, 8, 0, false});
    planner.plain(LibraryFont::kBody, base::cp1250::from_utf8("Aktów w bibliotece: ") + std::to_string(acts.size()),
                  {2, 4, 0, false});
  }
  for (size_t k = 0; k < acts.size(); ++k)
    if (k == 0 || acts[k - 1].year != acts[k].year)
      planner.link(Format("Dziennik Ustaw z %d r.", acts[k].year), title::HashContextString(YearContext(acts[k].year)),
                   {0, 4, 0, false});

  const std::string list = base::cp1250::from_utf8("Spis dzienników");
  planner.topic(0, list, {});
  planner.plain(LibraryFont::kActTitle, list, {2, 0, 0, false});
  for (size_t k = 0; k < acts.size(); ++k) {
    if (k == 0 || acts[k - 1].year != acts[k].year)
      planner.plain(LibraryFont::kHeading, Format("Dziennik Ustaw z %d r.", acts[k].year), {0, 12, 0, false});
    if (k == 0 || acts[k - 1].year != acts[k].year || acts[k - 1].number != acts[k].number)
      planner.link(IssueLinkText(acts[k].number), title::HashContextString(IssueContext(acts[k].year, acts[k].number)),
                   {0, 4, 0, false});
  }
}

// The topics a link's tool tip shows for a target the library does not hold: "DU.BRAK" for a journal
// address, "POZ.BRAK" for the other kinds. They close the library, after the journal's tree: the
// library tree reads all but the last two records, no group, index or page sequence holds them, and
// their header texts carry no tags.
void AddMissingTargetTopics(Planner& planner) {
  planner.owner(0, {});
  const struct {
    const char* context;
    const char* title;
    const char* text;
  } missing[] = {
      {kMissingActContext, "Akt spoza biblioteki", "Aktu nie ma w tej bibliotece."},
      {kMissingPositionContext, "Pozycja spoza biblioteki", "Aktu z tej pozycji Dziennika Ustaw nie ma w tej bibliotece."},
  };
  for (const auto& topic : missing) {
    planner.topic(0, base::cp1250::from_utf8(topic.title), {});
    planner.outside_sequence();
    planner.context(topic.context);
    // One line, unwrapped: the tool tip takes the width of its text.
    planner.plain(LibraryFont::kBody, base::cp1250::from_utf8(topic.text), {0, 2, 0, true});
  }
}

// Record numbers of the scope pages' group records: ranks 3 to 13, years 37 to 45.
constexpr size_t kFirstRankRecord = 3, kRankRecords = 11;
constexpr size_t kFirstYearRecord = 37, kYearRecords = 9;

// The stored groups "1992" and "1993", one group per rank and per year, and the group records that
// name them.
void AddGroups(const Planner& planner, LibraryPlan& plan) {
  const auto record = [](const StoredGroup& group) { return group.name + ".\"" + group.label + "\""; };
  StoredGroup library{"1992", base::cp1250::from_utf8("Cała biblioteka"), {}};
  for (size_t t = kFrontTopics; t + kMissingTargetTopics < plan.topics.size(); ++t) library.topics.push_back(int32_t(t));
  StoredGroup acts{"1993", "Akty", plan.act_topics};
  plan.group_records = {record(library), record(acts)};
  plan.groups = {std::move(library), std::move(acts)};

  // Ranks, highest first; past the records' count the last one holds the rest.
  std::vector<std::string> ranks;
  for (const std::string& rank : planner.ranks())
    if (!rank.empty() && std::find(ranks.begin(), ranks.end(), rank) == ranks.end()) ranks.push_back(rank);
  std::sort(ranks.begin(), ranks.end(), [](const std::string& a, const std::string& b) {
    return std::make_pair(RankOrder(a), a) < std::make_pair(RankOrder(b), b);
  });
  plan.group_records.resize(kFirstRankRecord);
  for (size_t r = 0; r < std::min(ranks.size(), kRankRecords); ++r) {
    const bool rest = r + 1 == kRankRecords && ranks.size() > kRankRecords;
    StoredGroup group{Format("RANGA%d", int(r + 1)), rest ? base::cp1250::from_utf8("POZOSTAŁE") : ranks[r], {}};
    for (size_t t = 0; t < plan.topics.size(); ++t) {
      const auto at = std::find(ranks.begin(), ranks.end(), planner.ranks()[t]);
      if (at != ranks.end() && (rest ? size_t(at - ranks.begin()) >= r : size_t(at - ranks.begin()) == r))
        group.topics.push_back(int32_t(t));
    }
    plan.group_records.push_back(record(group));
    plan.groups.push_back(std::move(group));
  }

  // Years in order; past the records' count the first one holds the earliest years.
  std::vector<int> years;
  for (int year : planner.years())
    if (year && (years.empty() || years.back() != year)) years.push_back(year);
  const size_t joined = years.size() > kYearRecords ? years.size() - kYearRecords + 1 : 1;
  plan.group_records.resize(kFirstYearRecord);
  for (size_t y = joined - 1; y < years.size(); ++y) {
    const int first = y + 1 == joined ? years.front() : years[y];
    StoredGroup group{first == years[y] ? Format("ROK%d", first) : Format("ROK%d_%d", first, years[y]),
                      first == years[y] ? std::to_string(first) : Format("%d-%d", first, years[y]), {}};
    for (size_t t = 0; t < plan.topics.size(); ++t)
      if (planner.years()[t] >= first && planner.years()[t] <= years[y]) group.topics.push_back(int32_t(t));
    plan.group_records.push_back(record(group));
    plan.groups.push_back(std::move(group));
  }
}

// Which copy of its address each act is.
void SettleCopies(std::vector<Act>& acts) {
  std::map<ActKey, int> copies;
  for (Act& act : acts) act.copy = copies[ActKey{act.year, act.position}]++;
}

// Where citations lead: the acts of the library with their articles, and every context name it holds
// (no link leading outside may share a hash with one of them).
LinkTargets TargetsOf(const std::vector<Act>& acts) {
  LinkTargets targets;
  for (const Act& act : acts) {
    const std::set<int> articles = ArticlesOf(act);
    // An act filed without a journal address is no target of a citation by address.
    if (!act.copy && act.number) targets.add_act(act.year, act.number, act.position, articles, act.file_name);
    if (!act.number) targets.add_filed_act(act.year, act.position);
    if (act.copy) targets.add_second_act(act.year, act.position);
    targets.add_context(YearContext(act.year));
    targets.add_context(IssueContext(act.year, act.number));
    targets.add_context(ActContext(act.year, act.position) + OwnSuffix(act));
    for (int article : articles) targets.add_context(ActContext(act.year, act.position, article) + OwnSuffix(act));
  }
  targets.add_context(kMissingActContext);
  targets.add_context(kMissingPositionContext);
  return targets;
}

// The acts a citation may name by their title alone (those with a journal address).
ActNames NamesOf(const std::vector<Act>& acts) {
  ActNames names;
  for (const Act& act : acts)
    if (act.number && !act.copy)
      names.add(act.title, act.date_year * 10000 + act.month * 100 + act.day, {act.year, act.number, act.position});
  return names;
}

// The yearbook's and the issue's topics that the act `i` opens, before its own.
void AddJournalTopics(const std::vector<Act>& acts, size_t i, Planner& planner) {
  const Act& act = acts[i];
  const bool new_year = i == 0 || acts[i - 1].year != act.year;
  if (new_year) {
    const std::string title = Format("Dziennik Ustaw z %d r.", act.year);
    // Contents index texts: "ROCZNIK#1998" for a yearbook, "DZIENNIK USTAW#Nr 12 z 1998 r." for an
    // issue. The trees show the part after the '#'; the status bar reads an act's issue number as
    // the word after the first blank there.
    planner.topic(9, title, "<Q:Y><D:" + std::to_string(act.year) + ".0>" + Tag("<X:", "ROCZNIK") +
                                Tag("<T:", std::to_string(act.year)));
    planner.context(YearContext(act.year));
    planner.plain(LibraryFont::kActTitle, title, {2, 0, 0, false});
    for (size_t k = i; k < acts.size() && acts[k].year == act.year; ++k) {
      if (k > i && acts[k - 1].number == acts[k].number) continue;
      planner.link(IssueLinkText(acts[k].number), title::HashContextString(IssueContext(act.year, acts[k].number)),
                   {0, 4, 0, false});
    }
  }
  if (!new_year && acts[i - 1].number == act.number) return;
  const std::string title = act.number ? Format("Dz.U. z %d r. Nr %d", act.year, act.number)
                                       : Format("Dz.U. z %d r.", act.year) + base::cp1250::from_utf8(" - akty bez numeru dziennika");
  const std::string issue = act.number ? Format("Nr %d z %d r.", act.number, act.year)
                                       : Format("Nr - (akty bez numeru dziennika z %d r.)", act.year);
  planner.topic(8, title, "<Q:P><D:" + std::to_string(act.year) + "." + std::to_string(act.number) + ">" +
                              Tag("<X:", "DZIENNIK USTAW") + Tag("<T:", issue) +
                              (act.published.known() ? Tag("<V:", TwoDigitDate(act.published)) : std::string()));
  planner.context(IssueContext(act.year, act.number));
  planner.plain(LibraryFont::kActTitle, title, {2, 0, 0, false});
  for (size_t k = i; k < acts.size() && acts[k].year == act.year && acts[k].number == act.number; ++k)
    // An act filed by its file name has no position to cite: its row says so, as the reader does.
    planner.link(LinkText((acts[k].number ? Format("poz. %d", acts[k].position)
                                          : shell::NoAddressText(acts[k].year, acts[k].position)) +
                          " " + acts[k].kind + " " + acts[k].title),
                 title::HashContextString(ActContext(acts[k].year, acts[k].position) + OwnSuffix(acts[k])),
                 {0, 4, 0, false});
}

}  // namespace

std::string TopicText(const titlebuild::TopicSource& topic) {
  std::string text;
  for (const titlebuild::TopicRecordSource& record : topic.records) {
    if (!text.empty()) text += '\n';
    text += PlainText(record.text);
  }
  return text;
}

std::string ActContext(int year, int position, int article) {
  return Format("DU.%04d.%04d.", year, position) + ArticleContextPart(article);
}

LibraryPlan PlanLibrary(std::vector<Act> acts, const std::function<bool(const std::string&)>& figure_exists,
                        PlanListing* listing) {
  // Unknown issue numbers (0) sort after the year's numbered issues.
  const auto issue_order = [](const Act& a) { return a.number == 0 ? 1 << 20 : a.number; };
  std::stable_sort(acts.begin(), acts.end(), [&](const Act& a, const Act& b) {
    return std::make_tuple(a.year, issue_order(a), a.position) < std::make_tuple(b.year, issue_order(b), b.position);
  });
  // Each figure is looked for once, so that an act laid out twice finds the same.
  std::map<std::string, bool> figures_found;
  const std::function<bool(const std::string&)> figure_found = [&](const std::string& name) {
    const auto found = figures_found.find(name);
    return found != figures_found.end() ? found->second : figures_found.emplace(name, figure_exists(name)).first->second;
  };

  LibraryPlan plan;
  SettleCopies(acts);
  // An act that cannot be laid out (whatever fails while its topics are made) is found first, by
  // laying it out on its own, and left out whole: no issue, yearbook, cover, count, citation or index
  // names it then. Laid out among the others it cannot fail: its citations of acts left out only lose
  // their jumps, which makes its records shorter. Which copy of its address each act is is settled
  // again once they are left out.
  {
    LinkTargets all = TargetsOf(acts);
    const ActNames names = NamesOf(acts);
    std::erase_if(acts, [&](const Act& act) {
      LibraryPlan alone;
      try {
        Planner(alone, all, names, figure_found).act(act);
        return false;
      } catch (const std::exception& e) {
        plan.skipped.push_back(act.file_name + ": the act cannot be stored (" + e.what() + "); it is left out");
        return true;
      }
    });
  }
  SettleCopies(acts);
  LinkTargets targets = TargetsOf(acts);
  const ActNames act_names = NamesOf(acts);
  Planner planner(plan, targets, act_names, figure_found, listing);
  AddFrontTopics(acts, planner);
  for (size_t i = 0; i < acts.size(); ++i) {
    planner.owner(acts[i].year, {});
    AddJournalTopics(acts, i, planner);
    planner.act(acts[i]);
    // The act's text now lives in its records: its sections are let go as soon as they are laid out.
    std::vector<ActSection>().swap(acts[i].sections);
  }
  AddMissingTargetTopics(planner);
  if (!plan.topics.empty()) plan.topics.back().records.shrink_to_fit();
  AddGroups(planner, plan);
  plan.links = targets.counts();
  plan.outside_links = targets.outside();
  // The first of equal context names wins (two files of one act, repeated article numbers).
  std::set<std::string> names;
  std::erase_if(plan.contexts, [&](const PlannedContext& c) { return !names.insert(c.name).second; });
  return plan;
}

}  // namespace compiler
