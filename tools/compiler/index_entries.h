// Entries of the keyword indexes "|f" (forms and figures) and "|g" (formulas), as the acts' texts
// mark them:
//
// - an attachment that is a form: its name, or its first line, opens with "WZÓR", "WZORY",
//   "FORMULARZ" or "DRUK" (in any case): "Załącznik nr 1" / "WZÓR KARTY CZYTELNIKA"; the entry is the
//   form's own title (FormEntry), at the attachment. So is an attachment that holds a figure. An
//   attachment "Wzór służący do obliczenia ..." holds formulas, not a form;
// - a figure ("Rysunek: plan.png") outside an attachment: the entry is the short paragraph before it
//   (its caption, at most 160 characters), else "Rysunek: plan.png", at the figure;
// - a formula: a paragraph holding "=" right after one that introduces it ("... według wzoru:",
//   "... według następującego wzoru:", "Wzór:", "... wyraża się wzorem"), or inside it (FormulaEntry);
//   the entry is the formula's symbol (the word before
//   its "=") with what the symbol stands for where the text says it ("Dc - wysokość dotacji celowej
//   dla danej partii", from "gdzie ... Dc - wysokość dotacji celowej dla danej partii, ..."), else the
//   symbol with the sentence that introduces it ("U - Dla 1996 r. wskaźnik ... według wzoru"); at the
//   formula.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/act_text.h"

namespace compiler {

bool IsFormHeading(std::string_view line);
// Words that introduce a formula: a paragraph ending with "wzoru:", "wzór:" or "wzorem:" (the colon
// may be missing: "... wyraża się wzorem").
bool IntroducesFormula(std::string_view text);
// An attachment of formulas, not a form: "Wzór służący do obliczenia ...", "WZÓR DO OBLICZANIA ...".
bool IsFormulaHeading(std::string_view line);

// The "|g" entry of `blocks[k]` when it is a formula: one that follows the paragraph introducing it,
// one inside that paragraph ("... ustala się według wzoru: Dp = Kp x L, gdzie: Dp - dotacja
// podmiotowa"; also after "ze wzoru", "zgodnie z (następującym) wzorem", "wyraża się wzorem"), or,
// in an attachment of formulas (`formula_attachment`), the first paragraph of a formula.
std::optional<std::string> FormulaEntry(const std::vector<ActBlock>& blocks, size_t k, bool formula_attachment = false);

// The "|f" entry of an attachment that is a form: the form's own title ("WZÓR OZNAKOWANIA CE",
// "WNIOSEK O ZWROT UTRACONYCH DOCHODÓW ..." under "WZÓR"), else the attachment's name.
std::string FormEntry(const ActSection& section);

// The "|f" entry of the figure `blocks[k]` outside an attachment.
std::string FigureEntry(const std::vector<ActBlock>& blocks, size_t k);

}  // namespace compiler
