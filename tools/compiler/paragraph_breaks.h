// Where the paragraphs of an act's body break: whether a source line opens a paragraph of its own
// after the paragraph so far or goes on with it, which breaks off inside a reference ("... Nr 29,
// poz." / "133) w art. 15"), before the number that ends its sentence ("do lat" / "3."), inside a
// sentence a dash goes on with ("... wypłaca" / "- wojewodowie."), or after a marker alone on its
// line ("2)" / "§ 2 otrzymuje brzmienie:"). Internal to the reader (logical_lines.h reads with them).
#pragma once

#include <string_view>

namespace compiler::reading {

// A sentence broken inside a reference to a provision or a journal position: "... Nr 29, poz." then
// "133) w art. 15", "lit." then "c)", "„§" then "1.": the marker goes on with it.
bool EndsInsideReference(std::string_view text);

// A sentence broken after a number it lists or a word that needs its object, before the number the
// next line opens with: "poz. 708 i" then "711) wprowadza się", "do" then "25. dnia", "art. 282" then
// "§ 2"; or after a letter of a list of letters a reference names, before its next letter: "lit. b),
// c) i" then "d) są przechowywane".
bool EndsBeforeItsNumber(std::string_view text, std::string_view line);

// A dash that goes on with the sentence the line before breaks off: a definition ("23) dystrybutorze"
// / "– należy przez to rozumieć ..."), an act's name after its kind ("o zmianie ustawy" / "–
// Ordynacja podatkowa"), or the rest of a proper name ("Instytut Uprawy, Nawożenia i
// Gleboznawstwa" / "– Państwowy Instytut Badawczy").
bool DashInsideSentence(std::string_view before, std::string_view line);

// A dash that goes on with a name (`before` the words before it, `rest` those after it): an act's name
// after its kind or its date ("o zmianie ustawy" / "– Ordynacja podatkowa", "ustawy z dnia 16 lipca
// 2004 r." / "- Prawo telekomunikacyjne"), or the rest of a proper name ("... Gleboznawstwa" / "–
// Państwowy Instytut Badawczy").
bool DashGoesOnWithName(std::string_view before, std::string_view rest);

// A line holding nothing but a number ("3.", "1998.", "1-2."), a "§" and its number ("§ 1.") or a
// letter ("d)."), and the stop that ends a sentence, with the quotation marks or the punctuation that
// may close it ("4.";").
bool IsLoneNumber(std::string_view line);

// A paragraph that opens a list: it ends with a colon, or with a colon and the dotted line a form
// leaves to fill in ("(nazwa, siedziba spółki): ..........").
bool OpensList(std::string_view paragraph);

// A paragraph that is an item of a list: a point, a letter or a tiret.
bool IsListItem(std::string_view paragraph);

// A line ending with an act's date ("ustawy z dnia 16 lipca 2004 r."), after which "- Prawo
// telekomunikacyjne" goes on with the act's name.
bool EndsWithActDate(std::string_view text);

// Whether `line` opens a paragraph of its own after `before`, the paragraph so far: it opens with a
// marker, unless it goes on with a reference `before` breaks off ("poz." / "133) w art. 15"), with a
// number that ends its sentence ("do lat" / "3."), or with the name of an act `before` gives the date
// of ("- Prawo telekomunikacyjne"), or it is a dash within words `before` quotes ("wyrazy "a jeżeli" /
// "- także organowi"", `before` not ending with a semicolon, a colon or a comma) or within a sentence
// outside a list (`dash_below`: another dash line follows it, as a list's next item).
bool BeginsParagraph(std::string_view before, bool open_words, std::string_view line, bool dash_below);

// A marker alone on its line (`before`, the paragraph so far) goes on with the next line's text, even
// where that opens with a marker of another list that is not the list's first: "2)" / "§ 2 otrzymuje
// brzmienie:". A first one ("1." / "1) omówienie ...") opens the list under it, and a marker of the
// same list one of its own.
bool MarkerAloneGoesOn(std::string_view before, std::string_view line);

// Where a formula's legend goes on: a paragraph that opens with "gdzie", or ends with "gdzie:"
// ("K = O x S, gdzie:"), or a formula's own.
bool OpensLegend(std::string_view text);

}  // namespace compiler::reading
