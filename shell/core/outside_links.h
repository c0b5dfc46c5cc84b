// "|BRAK", the library's file of the acts its citation links name outside the library: one line per
// link target, "HHHHHHHH address\n" (the hash of the context the links jump to, eight upper-case
// hexadecimal digits, a blank, the act's journal address in CP1250: "Dz.U. z 1997 r. Nr 5, poz. 24"),
// in hash order. The library compiler writes it; the reader names the address when such a link is
// followed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace shell {

inline constexpr const char* kOutsideLinksFile = "|BRAK";

std::string OutsideLinksText(const std::map<uint32_t, std::string>& addresses);

// The address of the context hash in the file's text; empty when the file does not hold it.
std::string OutsideLinkAddress(std::string_view file, uint32_t hash);

}  // namespace shell
