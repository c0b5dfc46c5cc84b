#include "tools/compiler/act_body.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/heading_names.h"
#include "tools/compiler/list_items.h"
#include "tools/compiler/paragraph_markers.h"
#include "tools/compiler/quotations.h"
#include "tools/compiler/sentence_shape.h"

namespace compiler::reading {
namespace {

// The second step's result read into sections and blocks.
class BodyReader {
 public:
  explicit BodyReader(Act& act) : act_(act) { act_.sections.emplace_back(); }

  void line(const LogicalLine& line) {
    switch (line.kind) {
      case LineKind::kBlank:
        return;
      case LineKind::kFigure:
      case LineKind::kTable:
      case LineKind::kLaidOut: {
        // A figure, a table's line or a laid-out line is a block of its own.
        const BlockKind kind = line.kind == LineKind::kFigure  ? BlockKind::kFigure
                               : line.kind == LineKind::kTable ? BlockKind::kTableLine
                                                               : BlockKind::kLaidOut;
        expect_name_ = false;
        settle_closing();
        push({kind, line.text, 0, line.quote});
        section().blocks.back().cells = line.cells;
        return;
      }
      case LineKind::kText:
        break;
    }
    const std::string_view text = line.text;
    if (expect_name_ && line.role == LogicalLine::Role::kLabel && line.quote == 0) {
      section().label += ' ';
      section().label += text;
      std::erase(section().label, base::cp1250::kSoftHyphen);
      return;
    }
    if (expect_name_) {
      expect_name_ = false;
      if (line.role == LogicalLine::Role::kName && line.quote == 0 && text.size() <= kMaxNameLength) {
        section().name = text;
        std::erase(section().name, base::cp1250::kSoftHyphen);
        return;
      }
    }
    if (line.quote == 0) {
      if (const int level = DivisionOf(text)) {
        settle_closing();
        start_section(level, 0, text);
        return;
      }
      if (const int number = AttachmentOf(text, attachments_)) {
        settle_closing();
        ++attachments_;
        start_section(7, number, text);
        return;
      }
      size_t heading = 0;
      if (const int article = ArticleOf(text, heading)) {
        settle_closing();
        push({BlockKind::kArticle, ArticleHeading(text.substr(0, heading)), article});
        nesting_ = {};
        last_ = {};
        const std::string_view rest = Trim(text.substr(heading));
        if (!rest.empty()) paragraph(rest, line);
        return;
      }
    }
    paragraph(text, line);
  }

  // The end of the body settles what is left open.
  void finish() { settle_closing(); }

 private:
  ActSection& section() { return act_.sections.back(); }
  const ActSection& section() const { return act_.sections.back(); }

  void push(ActBlock block) { section().blocks.push_back(std::move(block)); }

  // "Art. l.", a letter l set for the digit one, is read "Art. 1.".
  static std::string ArticleHeading(std::string_view heading) {
    std::string text(heading);
    if (const size_t l = text.find(" l");
        l != std::string::npos && (l + 2 == text.size() || text[l + 2] == '.' || text[l + 2] == ' '))
      text[l + 1] = '1';
    return text;
  }

  // A paragraph (`text`, the words of `line` it holds) and the level of its marker among those of its
  // article or quotation.
  void paragraph(std::string_view text, const LogicalLine& line) {
    const uint8_t quote = line.quote;
    const int depth = QuoteDepthOfWords(text, quote);
    const uint8_t words_quote = uint8_t(std::min(depth, kDeepestQuote));
    if (depth >= int(nesting_.size())) {
      settle_closing();
      last_ = {};
      push({BlockKind::kText, std::string(text), 0, quote, -1});
      section().blocks.back().words_quote = words_quote;
      return;
    }
    // A quotation begun afresh nests its markers anew, and so do the quotations within it.
    for (size_t d = size_t(depth) + 1; d < nesting_.size(); ++d) nesting_[d].reset();
    if (depth > quote) nesting_[size_t(depth)].reset();
    const Marker marker = MarkerOf(AfterOpeningMarks(text));
    // A dash that follows the closing words of a list is not one: the list goes on, or tirets follow.
    if (closing_.open && depth == closing_.depth && (marker == closing_.list || marker == Marker::kTiret)) closing_ = {};
    // After the letters of a point, the next point keeps the closing the point's own.
    if (closing_.open && depth == closing_.depth && marker == Marker::kPoint) closing_.points_level.reset();
    settle_closing();
    push({BlockKind::kText, std::string(text), 0, quote, nesting_[size_t(depth)].level(marker)});
    section().blocks.back().words_quote = words_quote;
    const Marker list = last_.marker;
    if (note_closing(text, marker, depth, line)) nesting_[size_t(depth)].close(list);
    // A quotation the paragraph opens and leaves open ("otrzymuje brzmienie: "1) wyspy:") begins
    // the list the next quoted paragraphs go on with.
    const std::vector<QuotedRun> runs = QuotedRuns(text, quote);
    if (runs.empty() || runs.back().depth != depth + 1 || size_t(depth) + 1 >= nesting_.size()) return;
    nesting_[size_t(depth) + 1].level(MarkerOf(AfterOpeningMarks(text.substr(runs.back().offset))));
  }

  // A text without the quotation marks that open it.
  static std::string_view AfterOpeningMarks(std::string_view text) {
    size_t skipped = 0;
    for (size_t length = 1; skipped < text.size(); skipped += length)
      if (QuoteMarkAt(text, skipped, length) != QuoteMark::kOpens) break;
    return Trim(text.substr(skipped));
  }

  // The closing words of a list, right after its last item when that item opens no list of its own
  // (it does not end with a colon): words that close a list ("6) ... w przewidzianym terminie," /
  // "podlega karze grzywny do 5000 złotych."), words that finish the sentence its items are pieces of
  // or begin the unit's next one (LogicalLine::ends_list: "3) wytwarzania wyrobów tytoniowych" /
  // "wymaga uzyskania zezwolenia."), with a dash before them at any indent ("3) ... objętych
  // kontrolą" / "     - podlega karze grzywny."), or a dash line after a point or a letter that is no
  // part of the point's own (own_dash_part) and stands no further in than its marker or ends the
  // sentence ("4) prowadzenia działalności gospodarczej" / "- wypłaca się tylko jedno z nich ...",
  // "6) wyprowadzenia" / "     – następuje w drodze decyzji."), or one the layout sets out from the
  // items' own lines (LogicalLine::sets_out), whatever dash parts they have. True for closing words
  // without a dash: they end the list, and a list that follows them nests under the unit that opens
  // it.
  bool note_closing(std::string_view text, Marker marker, int depth, const LogicalLine& line) {
    const int indent = line.indent;
    const size_t block = section().blocks.size() - 1;
    const std::string_view words = AfterOpeningMarks(text);
    const bool follows = last_.marker != Marker::kNone && last_.depth == depth && last_.section == act_.sections.size() - 1 &&
                         last_.block + 1 == block && !last_.opens_list;
    const bool after_point = last_.marker == Marker::kPoint || last_.marker == Marker::kLetter;
    const bool dash_words = marker == Marker::kTiret && OpensWithClosingWords(Trim(words.substr(1)));
    const bool words_close = line.ends_list ||
                             (marker == Marker::kNone && (after_point || last_.marker == Marker::kTiret) && OpensWithClosingWords(words)) ||
                             (dash_words && after_point);
    // Words after a dash line that closed the list go on with its closing words, at their level.
    const int8_t opener = last_.closed ? last_.level : nesting_[size_t(depth)].opener_level(last_.marker);
    // After the letters of a list's last point, a dash line or closing words close the points where
    // they end with it.
    std::optional<int8_t> points_level;
    if (follows && (marker == Marker::kTiret || words_close) && last_.marker == Marker::kLetter && !last_.closed &&
        closes_points(last_.block, marker == Marker::kTiret ? Trim(words.substr(1)) : words))
      points_level = nesting_[size_t(depth)].opener_level(Marker::kPoint);
    // Closing words are the opening unit's, even where its list goes on after them ("2) ...," /
    // "uwzględniając ...," / "3) ..."); a dash alone, no further in than the point's marker, closes the
    // list unless it goes on.
    if (follows && words_close) {
      section().blocks.back().level = opener;
      if (points_level) closing_ = {true, act_.sections.size() - 1, block, depth, last_.marker, opener, points_level};
    } else if (follows && marker == Marker::kTiret && after_point &&
               (line.sets_out || ((indent <= last_.indent + 1 || EndsWithStop(words)) && !own_dash_part(last_.block, words)))) {
      closing_ = {true, act_.sections.size() - 1, block, depth, last_.marker, opener, points_level};
    }
    last_ = {act_.sections.size() - 1, block, depth, marker, indent, !text.empty() && text.back() == ':'};
    return follows && words_close;
  }

  // Whether the dash paragraph `words` right after the item at `item` (a point or a letter) is the
  // item's own part: a value where the item before gives its own ("5) ... ogółem 108,5%," / "6) ...
  // wynagrodzenia" / "- 110,6%."), or most of the list's other items have dash parts of their own, in
  // their words ("8) audyt energetyczny - opracowanie ..."), as a dash paragraph below them ("1) za
  // okres pełnienia funkcji" / "- w wysokości 20 zł za każdy rok,") or in the items of their own lists
  // ("1) za wydobywanie kopalin:" / "a) ... - minister ...," / "b) ... - właściwy starosta," / "2) za
  // wydobywanie z naruszeniem warunków" / "- właściwy organ koncesyjny."), and the item none in its words.
  // An item with a dash part in its words ("b) 65 lat – w przypadku mężczyzn") takes no second one:
  // the dash paragraph closes the list, as a value does that the items do not give ("d) wezwaniu ..."
  // / "- 6 zł 80 gr,"), and as the words after a list that a condition alone opens do ("1. W
  // przypadku:" / ... / "– Prezes Urzędu ... przekazuje ...") and the purpose of a list whose items
  // give none ("b) nazwę płatnika" / "– w celu sprawnej realizacji egzekucji ..."), a relative clause
  // on what its items name ("– w stosunku do których organ ... podjął decyzję ..."), the means, the
  // account ("– na wyodrębniony rachunek bankowy ...") or a condition after items that end with a
  // comma ("2) od kombatantów – w wysokości 30%," / "3) od uczniów" / "– jeżeli złożą wniosek."),
  // where the items' dash parts say no such thing.
  bool own_dash_part(size_t item, std::string_view words) const {
    const std::vector<ActBlock>& blocks = section().blocks;
    const ActBlock& last = blocks[item];
    const std::string_view after_dash = Trim(words.substr(1));
    const bool value = !after_dash.empty() && base::cp1250::is_digit(uint8_t(after_dash.front()));
    if (!value && HasDashPart(last.text)) return false;
    const Marker marker = MarkerOf(AfterOpeningMarks(last.text));
    std::vector<std::string_view> others;
    int dashed = 0;
    bool nested = false;  // an item of the list nested in the item above has a dash part
    for (size_t k = item; k-- > 0;) {
      const ActBlock& block = blocks[k];
      if (block.kind != BlockKind::kText || block.words_quote < last.words_quote) break;
      if (block.words_quote > last.words_quote) continue;
      if (block.level > last.level) {
        nested = nested || HasDashPart(block.text);
        continue;
      }
      if (block.level < last.level && OpensWithConditionAlone(block.text)) return false;
      if (block.level < last.level || MarkerOf(AfterOpeningMarks(block.text)) != marker) break;
      if (value && GivesValue(block.text)) return true;
      const bool dash_below = k + 1 < item && blocks[k + 1].words_quote == block.words_quote && !block.text.ends_with(':') &&
                              MarkerOf(AfterOpeningMarks(blocks[k + 1].text)) == Marker::kTiret;
      others.push_back(block.text);
      if (dash_below || nested || HasDashPart(block.text)) ++dashed;
      nested = false;
    }
    if (SpeaksOfEveryItem(after_dash, others))
      return std::any_of(others.begin(), others.end(), [&](std::string_view other) { return GivesWordsOnEveryItem(other, after_dash); });
    return 2 * dashed > int(others.size());
  }

  // Whether the dash paragraph or the closing words after the letter at `letter`, their words
  // `closing`, close the list of points the letter's point ends, should the points end with them,
  // rather than the point's letters.
  // The list's closing words, what holds for every item, and the verb the list's sentence waits for
  // close the points ("Kto:" / ... / "2) narusza ... poprzez:" / "a) ..." / "– podlega karze ...",
  // "10) dane dotyczące płatnika składek:" / "a) ...," / "b) ..." / "– w celu sprawnej realizacji
  // egzekucji ..."); other words, a condition among them, close them where the points end with a
  // comma ("1) ...," / "2) ... wynoszą:" / "a) ...," / "c) ...," / "– gdy ..."), not where each ends
  // its clause with a semicolon ("1) ...:" / "b) ... dojrzałości;" / "2) ...:" / "b) ..." / "-
  // jeżeli posiada kwalifikacje ..."), and words after a conjunction add to the letters ("c) wpisie
  // do ewidencji" / "– oraz w zgłoszeniu uzupełniającym ..."), a condition aside ("– oraz jeżeli
  // ..."). The point ends a list of points that begins with it ("1)"), not a point quoted alone nor
  // points quoted from the middle of their list, and the points hold no such words of their own: no
  // dash paragraph after an earlier point's letters ("– z tym że ..."), no words like these in an
  // earlier point's own ("1) ... – wyłącznie w przypadkach ..."), nor dash parts in most of them, as
  // terms and their definitions hold ("1) prawie do akcji – rozumie się przez to ...").
  bool closes_points(size_t letter, std::string_view closing) const {
    const std::vector<ActBlock>& blocks = section().blocks;
    const size_t point = point_of_letters(letter);
    if (point == letter) return false;
    if (const std::string_view added = AfterConjunction(closing); !added.empty() && !OpensWithCondition(added)) return false;
    // A relative clause after the letters speaks of the letters' nouns ("c) być członkiem
    // stowarzyszenia" / "- które działają w zakresie ..."), unless it holds the list's closing words
    // too ("d) sposób oznakowania ..." / "- które nie są objęte ..., mając na względzie ..."); words that name back what only the
    // point holds speak of the point alone ("3) kwoty umorzonych kredytów:" / ... / "- jeżeli ...
    // nastąpiła utrata możliwości spłaty tych kredytów.").
    const bool closing_words = OpensWithClosingWords(closing);
    if ((WordsOnEveryItem(closing) == EveryItemWords::kRelativeClause && !HoldsClosingWords(closing)) ||
        names_back_the_point(point, closing))
      return false;
    const bool every_item = closing_words || SpeaksOfEveryItem(closing) || OpensWithVerb(closing);
    // The points before it, each with the paragraph it ends with (its own, or its last letter's).
    int earlier = 0, dashed = 0;
    size_t first = point;
    for (size_t k = point; k-- > 0;) {
      const ActBlock& block = blocks[k];
      if (block.kind != BlockKind::kText || block.words_quote != blocks[point].words_quote || block.level < blocks[point].level) break;
      if (block.level > blocks[point].level) continue;
      if (MarkerOf(AfterOpeningMarks(block.text)) != Marker::kPoint || CarriesClosingWords(block.text, closing)) return false;
      if (!every_item && StopAtEnd(blocks[first - 1].text) == ';') return false;
      ++earlier;
      if (HasDashPart(block.text)) ++dashed;
      first = k;
    }
    return earlier > 0 && FirstInList(AfterOpeningMarks(blocks[first].text)) && (closing_words || 2 * dashed <= earlier);
  }

  // Whether `closing` names back ("tych kredytów", "tego świadczenia") what the point at `point`
  // names in its own words and no earlier point of its list does.
  bool names_back_the_point(size_t point, std::string_view closing) const {
    const std::vector<ActBlock>& blocks = section().blocks;
    const std::vector<std::string_view> named = NounsNamedBack(closing);
    if (named.empty()) return false;
    const auto names = [&](std::string_view text) {
      return std::any_of(named.begin(), named.end(), [&](std::string_view noun) { return HoldsFormOf(text, noun); });
    };
    if (!names(blocks[point].text)) return false;
    for (size_t k = point; k-- > 0;) {
      const ActBlock& block = blocks[k];
      if (block.kind != BlockKind::kText || block.words_quote != blocks[point].words_quote || block.level < blocks[point].level) break;
      if (block.level == blocks[point].level && names(block.text)) return false;
    }
    return true;
  }

  // The point the letter at `letter` stands under, in the letter's quotation (`letter` itself where
  // there is none).
  size_t point_of_letters(size_t letter) const {
    const std::vector<ActBlock>& blocks = section().blocks;
    const ActBlock& last = blocks[letter];
    for (size_t k = letter; k-- > 0;) {
      const ActBlock& block = blocks[k];
      if (block.kind != BlockKind::kText || block.words_quote != last.words_quote) break;
      if (block.level < last.level) return MarkerOf(AfterOpeningMarks(block.text)) == Marker::kPoint ? k : letter;
    }
    return letter;
  }

  // Whether an item ends with a value: its last word holds a digit ("... ogółem 108,5%,").
  static bool GivesValue(std::string_view item) {
    const std::string_view word = LastWord(Trim(item));
    return std::any_of(word.begin(), word.end(), [](char ch) { return base::cp1250::is_digit(uint8_t(ch)); });
  }

  // The closing words of a list, once nothing goes on with the list, stand at the level of the unit
  // that opens it.
  void settle_closing() {
    const int8_t level = closing_.points_level.value_or(closing_.level);
    if (closing_.open) act_.sections[closing_.section].blocks[closing_.block].level = level;
    if (closing_.open && last_.section == closing_.section && last_.block == closing_.block) {
      last_.closed = true;
      last_.level = level;
    }
    closing_ = {};
  }

  void start_section(int level, int attachment, std::string_view label) {
    ActSection next;
    next.level = level;
    next.attachment = attachment;
    next.label = std::string(label);
    std::erase(next.label, base::cp1250::kSoftHyphen);
    act_.sections.push_back(std::move(next));
    nesting_ = {};
    expect_name_ = true;
  }

  Act& act_;
  bool expect_name_ = false;
  int attachments_ = 0;
  // Markers nest by depth of quotation: the act's own text and kNestedQuotes depths within it.
  static constexpr size_t kNestedQuotes = 3;
  std::array<MarkerNesting, kNestedQuotes + 1> nesting_;
  // The last paragraph and its marker.
  struct Listed {
    size_t section = 0, block = 0;
    int depth = 0;
    Marker marker = Marker::kNone;
    int indent = 0;
    bool opens_list = false;
    bool closed = false;  // a dash line that closed the list before it, at `level`
    int8_t level = -1;
  } last_;
  // A dash line that closes a list unless the list goes on; after the letters of a point, the list of
  // points at `points_level` where the points end with it.
  struct Closing {
    bool open = false;
    size_t section = 0, block = 0;
    int depth = 0;
    Marker list = Marker::kNone;
    int8_t level = -1;
    std::optional<int8_t> points_level;
  } closing_;
};

}  // namespace

void ReadBody(const std::vector<LogicalLine>& lines, Act& act) {
  BodyReader body(act);
  for (const LogicalLine& line : lines) body.line(line);
  body.finish();
}

}  // namespace compiler::reading
