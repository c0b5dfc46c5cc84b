// The words of the kinds of act a citation names: the kind after a list of provisions ("art. 3
// ustawy", "art. 5 Kodeksu pracy"), the forms "tej ustawy" and its kin name back by, and the pointers
// that name an act again ("tejże ustawy"). Internal to the citations.
#pragma once

#include <string>
#include <vector>

namespace compiler::citation_forms {

// Words after an article's number that name another act ("art. 3 ustawy z dnia ...").
bool NamesAnotherAct(const std::string& word);

// Kind words of an act named by its title in the genitive: "Kodeksu pracy", "Ordynacji
// podatkowej", "Prawa bankowego".
bool IsNamedInGenitive(const std::string& word);

// The pointers that name an act again ("tejże ustawy"): never a link.
bool IsPointer(const std::string& word);

// The forms of the kinds of act that "tej ustawy", "tego kodeksu" and their kin name back, by the
// genitive those words write; none for another word.
const std::vector<std::string>* FormsOfKind(const std::string& genitive);

// Whether a word (lower-case) is a form of a kind of act.
bool IsKindForm(const std::string& word);

}  // namespace compiler::citation_forms
