// The headings of an act's body as its lines write them: divisions ("Rozdział 2"), attachments
// ("Załącznik nr 1"), articles ("Art. 12a.") and the markers that open paragraphs ("§ 2.", "3)", "-");
// a heading broken after its word or written in braces is made one line first. Internal to the reader.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace compiler::reading {

// A division's heading line is short ("Rozdział 2a", "CZĘŚĆ OGÓLNA"): a line opening with a division's
// word that is longer than kMaxDivisionLine is text. An attachment's heading line ("ZAŁĄCZNIK Nr 1 do
// ustawy z dnia ...") is at most kMaxAttachmentLine long.
inline constexpr size_t kMaxDivisionLine = 40, kMaxAttachmentLine = 80;
// Attachments are numbered 1 to kMaxAttachmentNumber: the contents index holds the number in six bits.
inline constexpr int kMaxAttachmentNumber = 63;
// An attachment's number has at most kAttachmentDigits digits.
inline constexpr size_t kAttachmentDigits = 3;

// "DZIAŁ IV", "Rozdział 2a", "CZĘŚĆ OGÓLNA": the division's level, or 0. Upper-case headings may be
// named by an upper-case word instead of a number.
int DivisionOf(std::string_view line);

// "Załącznik nr 2", "ZAŁĄCZNIK Nr 1 do ustawy": the attachment number (the next one after `seen`
// without a number, kMaxAttachmentNumber at most), or 0.
int AttachmentOf(std::string_view line, int seen);

// "Art. 12a." at the start of a line: the article number and the heading's length, or 0. A heading
// alone on its line may lack its period ("Art. 40"), the period after "Art" ("Art 22."), or have a
// blank before its period ("Art. 2 ."), as some journal files write it.
int ArticleOf(std::string_view line, size_t& heading_length);

// "§ 2.", "3.", "4)", "1a)", "b)", "-" (or an en or em dash) followed by a blank start a new paragraph.
bool StartsParagraph(std::string_view line);

// A line of a heading: an article, a division or an attachment.
bool IsHeadingLine(std::string_view text);

// A line that is neither a heading nor opens a paragraph, a figure or a drawn table.
bool IsPlainLine(std::string_view text);

// Heading lines broken after their word: "Art." / "12. Tekst", "Rozdział" / "2", "Załącznik" / "nr
// 1", are one line; a heading written in braces ("{Załącznik}" / "{do ustawy z dnia ...}", a line
// of nothing but brace groups) is read without them. `store` keeps the lines made.
void JoinBrokenHeadings(std::vector<std::string_view>& lines, std::deque<std::string>& store);

}  // namespace compiler::reading
