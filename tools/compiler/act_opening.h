// The opening of an act's file, before its body: the journal address line ("Dz.U. z 1997 r. Nr 89,
// poz. 555", or else the file name "YEAR_POSITION.txt"), editorial notes, the kind of act ("USTAWA"),
// its date and its title (act_text.h tells the layouts). Each step reads its part into the act and
// moves past it. Internal to the reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/act_text.h"

namespace compiler::reading {

// The kind of act on `line` ("USTAWA", "u s t a w a", "Rozporządzenie Rady Ministrów", possibly
// followed by its date): upper-case, letter-spacing closed up; empty when the line is no kind.
// `date` receives a date that follows the kind on the same line. With `known_only` (within an
// editorial note) only a line opening with a known kind word is a kind.
std::string KindOf(std::string_view line, std::string& date, bool known_only);

// Lines that open a preamble and so end the title: the usual openings, and any sentence opening with
// an adverbial participle ("Uwzględniając", "Pragnąc", "Działając": a capitalised word ending in "ąc").
bool StartsPreamble(std::string_view line);

// The file's lines and the one the opening is read at.
struct OpeningLines {
  const std::vector<std::string_view>& lines;
  size_t i = 0;
  // Moves to the next line that is not blank; false at the end of the file.
  bool next_nonblank();
};

// The journal address (and a publication date the address line gives), from the address line or the
// file name; why the file is refused, or null.
const char* ReadJournalAddress(OpeningLines& at, Act& act);

// The kind of act is looked for in the kKindLines lines that are not blank after the address line.
inline constexpr int kKindLines = 12;

// The editorial notes before the kind and the kind itself (left empty when no line up to the
// kKindLines-th is one); the date the kind's line gives after it, if any.
std::string ReadNotesAndKind(OpeningLines& at, Act& act);

// The act's date: the one the kind's line gave, or the lines after the kind.
void ReadActDate(OpeningLines& at, Act& act, const std::string& inline_date);

// The title; false when the file has none.
bool ReadTitle(OpeningLines& at, Act& act);

// The date after the title, where the kind ran over two lines ("USTAWA BUDŻETOWA" / "NA ROK 2003"),
// and the title that kind gives ("budżetowa na rok 2003").
void ReadDateAfterTitle(OpeningLines& at, Act& act);

}  // namespace compiler::reading
