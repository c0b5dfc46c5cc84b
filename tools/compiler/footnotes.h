// The footnotes of an act: the forms of their texts, each opening with its marker ("[1])", "[1]", or
// a bare "1)" where the text refers to it so), and the places in the text that refer to them. The
// footnotes themselves are read where the act's text ends, with its signatures, in act_closing.cpp:
// the rule line ("_____") that ends the text, the footnotes' texts after it and the lines each runs
// over. Internal to the reader (MarkFootnotes is public: act_text.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/act_text.h"

namespace compiler::reading {

// A footnote's number has kFootnoteDigits digits at most.
inline constexpr size_t kFootnoteDigits = 2;

// A footnote's text opening a line: "[1]) ...", "[1] ..." or, `bare`, "1) ...", or the marker alone
// on its line with the text below: its number and the marker's length.
bool FootnoteOpening(std::string_view line, bool bare, int& number, size_t& length);

// Whether the text refers to footnotes by a bare number glued to a word ("ustaw1)") or to the "zm."
// of "z późn. zm.1)": in the title or in the body's lines from `from` up to `to`.
bool RefersByBareNumbers(std::string_view title, const std::vector<std::string_view>& lines, size_t from, size_t to);

// Bare "1) ..." footnotes stand right after the signatures or close the file: the first line from
// `first` on where a run of them, numbered from 1, reaches the end of the file (the lines' count when
// none does).
size_t BareFootnoteTail(const std::vector<std::string_view>& lines, size_t first);

// Marks the footnote references of the body's texts; headings lose theirs.
void MarkBodyFootnotes(Act& act);

}  // namespace compiler::reading
