// Whether a line goes on with the heading above it: a division's or an attachment's name over
// several lines ("Rozdział 3" / "Paszporty" / "dyplomatyczne i paszporty służbowe"), an attachment's
// label over its "do ustawy z dnia ..." lines. Internal to the reader (logical_lines.h reads with
// them).
#pragma once

#include <cstddef>
#include <string_view>

namespace compiler::reading {

// A division's name runs over at most kMaxNameLines lines and kMaxNameLength characters; a longer
// stretch is text.
inline constexpr int kMaxNameLines = 8;
inline constexpr size_t kMaxNameLength = 400;

// Whether `line` goes on with the name of a division (or an attachment) begun in `name` over
// `lines` lines, `after` being the line below it: a name runs over three lines at most (four at the
// margin, where lines are short: "Deklaracja" / "podatkowa." / "Terminy płatności" / "akcyzy"; six for
// an attachment's name in capitals, as a form's is) and past a full stop only into a division name's
// second part (centred under the first, or at the margin as below); its next line starts in lower case, or is upper case as the name is, or follows a
// joining word ("... w" / "szczególnych warunkach"), or goes on with a proper name (two words or more
// in capitals) or with a phrase of three words or more, the last line before a blank line or a
// heading, centred under the name's first line as a heading's lines are (`centred`: "Wykaz osób
// prawnych" / "Kościoła Starokatolickiego w Rzeczypospolitej Polskiej", "Aplikacja ekspercka" /
// "Uprawnienia i obowiązki eksperta"; a short line of one capital, "Zarząd spółki", is a heading of its
// own), or (for a division) is one word, or (`flush`: the name and the line both at the margin, as
// later journal files set them) a line without a stop of its own, the last before a blank line or a
// heading or before its own last words in lower case ("... oraz Rejestr Incydentów" / "Medycznych",
// "Komercjalizacja" / "Poczty Polskiej", "Podatnik akcyzy." / "Właściwość organów" / "podatkowych").
bool ContinuesName(std::string_view name, int lines, bool division, std::string_view line, std::string_view after,
                   bool centred, bool flush);

// Whether `line` goes on with an attachment's label (`label` the label so far): "do ustawy z dnia 6
// marca 1997 r.", "(Dz.U. Nr ..., poz. ...)", the rest of a date or a parenthesis the label leaves
// open ("z dnia 30" / "czerwca 1995 r. (Dz. U. Nr 97," / "poz. 481)"), the title of the act it names
// run on in lower case ("z dnia 11 grudnia" / "1997 r. o ochronie przed nadmiernym" / "przywozem na
// polski obszar celny"), or (`aligned`) a line right below it at its indentation, well in from the
// margin, as the lines of a label set apart on the right are ("{do ustawy z dnia 13 maja 1994 r.}" /
// "{o stosunku Państwa do Kościoła}" / "{Ewangelicko-Reformowanego w}"), or a line after a label's
// word that needs the next ("Załącznik" / "do" / "ustawy" / "z" / "dnia 20 lipca 2018 r.", "Ordynacja
// wyborcza do" / "Sejmu Rzeczypospolitej").
bool ContinuesAttachmentLabel(std::string_view label, std::string_view line, bool aligned);

}  // namespace compiler::reading
