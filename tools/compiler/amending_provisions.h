// Amending provisions as citations meet them: the paragraph that opens one ("W ustawie z dnia ...
// (Dz.U. ...) wprowadza się ...", "1) w rozporządzeniu ... (Dz. U. ...)"), with the act it amends
// (AmendmentOf and ActsNamedBy of citations.h), and the words after an article's number that amend
// it ("art. 5 otrzymuje brzmienie"). Internal to the citations.
#pragma once

#include <cstddef>
#include <string_view>

namespace compiler::citation_forms {

// Words after an article's number that amend it ("art. 5 otrzymuje brzmienie", "w art. 5 w ust. 1
// wyrazy ... zastępuje się", "w art. 5 na końcu dodaje się"): outside an amending provision the act
// they amend is unknown. "na" amends only before "końcu" or "początku": "art. 47 § 2 pkt 2 i 3 na
// podstawie ..." cites the article; nor does "w części dotyczącej" amend ("art. 1 pkt 1 lit. a tiret
// drugie w części dotyczącej pkt 5c").
bool AmendsIt(std::string_view text, size_t at);

}  // namespace compiler::citation_forms
