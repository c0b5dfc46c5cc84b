// ParseAct and ReadAct: an act's file read in order, from its opening through its body to the finished
// act the planner receives (act_text.h).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/os_file.h"
#include "tools/compiler/act_body.h"
#include "tools/compiler/act_closing.h"
#include "tools/compiler/act_dates.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_opening.h"
#include "tools/compiler/act_text.h"
#include "tools/compiler/cited_titles.h"
#include "tools/compiler/footnotes.h"
#include "tools/compiler/logical_lines.h"
#include "tools/compiler/page_markup.h"
#include "tools/compiler/quotations.h"

namespace compiler {
namespace {

constexpr uint64_t kMaxFileBytes = 16u << 20;
constexpr size_t kMaxLineBytes = 64u << 10;

ActParseResult Refuse(const std::string& file_name, const std::string& why) {
  ActParseResult result;
  result.message = file_name + ": " + why + "; the act is skipped";
  return result;
}

// The CP1250 text's lines, without their line ends; false for a line over kMaxLineBytes.
bool SplitLines(std::string_view text, std::vector<std::string_view>& lines) {
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineBytes) return false;
    lines.push_back(line);
    start = end + 1;
  }
  return true;
}

}  // namespace

ActParseResult ParseAct(std::string_view utf8, const std::string& file_name) {
  using namespace reading;
  std::string text;
  if (!Utf8ToCp1250(utf8, text)) return Refuse(file_name, "not a UTF-8 text file");
  std::vector<std::string_view> lines;
  if (!SplitLines(text, lines)) return Refuse(file_name, "a line is longer than 64 KB");
  DropPageMarkup(lines);
  std::deque<std::string> made;  // lines joined from two; the lines' views point into it
  JoinBrokenHeadings(lines, made);

  ActParseResult result;
  Act& act = result.act;
  act.file_name = file_name;
  // The opening: the journal address, notes and the kind, the date, the title.
  OpeningLines opening{lines};
  if (const char* why = ReadJournalAddress(opening, act)) return Refuse(file_name, why);
  const std::string inline_date = ReadNotesAndKind(opening, act);
  if (act.kind.empty()) {
    const bool no_text = !act.notes.empty() && StartsWith(act.notes.front(), "Brak tekstu");
    ActParseResult refused = Refuse(file_name, no_text ? "the file holds no text of the act" : "no kind of act line (such as USTAWA)");
    refused.no_text = no_text;
    return refused;
  }
  ReadActDate(opening, act, inline_date);
  if (!ReadTitle(opening, act)) return Refuse(file_name, "no title line");
  ReadDateAfterTitle(opening, act);

  // The body: its closing signatures and footnotes set apart, its lines read as logical lines, their
  // depths of quotation, then its sections and blocks.
  ReadSignaturesAndFootnotes(lines, opening.i, act, made);
  std::vector<LogicalLine> body_lines = ReadLogicalLines({lines.begin() + std::ptrdiff_t(std::min(opening.i, lines.size())), lines.end()});
  MarkQuotations(body_lines);
  ReadBody(body_lines, act);
  MarkBodyFootnotes(act);

  // The finished act holds what the planner reads from it: the date of entry into force, each
  // paragraph's quoted stretches, the titles the act cites.
  FindEntryIntoForce(act);
  NoteQuotedRuns(act);
  NoteCitedTitles(act);
  result.ok = true;
  return result;
}

ActParseResult ReadAct(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  std::vector<uint8_t> bytes;
  const base::OsError error = base::read_file(path, bytes, kMaxFileBytes);
  if (error != base::OsError::None) return Refuse(name, std::string("cannot be read (") + base::os_error_text(error) + ")");
  if (bytes.empty()) return Refuse(name, "the file is empty");
  return ParseAct(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
}

}  // namespace compiler
