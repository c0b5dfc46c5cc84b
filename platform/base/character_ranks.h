// The places of the code page's characters in the Polish alphabetical order, for comparisons that
// go character by character.
#pragma once

#include <array>
#include <cstdint>

namespace base::cp1250 {

// The place of every byte, taken lower-cased, among the single characters in the order of collate
// (1 for the first, never 0): comparing texts character by character on these places keeps the
// Polish order of the letters, while a text still sorts before every longer text it begins.
const std::array<uint16_t, 256>& character_ranks();

}  // namespace base::cp1250
