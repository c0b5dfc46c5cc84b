// Where the parts of a saved work file lie, for tests that damage one of them on purpose.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumo::test {

// Where the print list of a work saved with the acts of its places ends: the acts, then the units of
// the places and their articles, end the file, each counted in the four bytes before it; the 28-byte
// tail of the units and of the articles ("LumoUNIT") gives, in its first word, the bytes before it,
// and the acts' 32-byte tail, in its fourth word from the end, the bytes of the acts before it. The
// whole size when the file is too short to hold them.
template <typename Byte>
size_t PrintListEnd(const std::vector<Byte>& file) {
  constexpr size_t kTail = 32, kCount = 4, kUnitsTail = 28;
  const auto word = [&file](size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t(uint8_t(file[at + i])) << (8 * i);
    return value;
  };
  size_t end = file.size();
  const char units[] = "LumoUNIT";
  while (end >= kUnitsTail + kCount &&
         std::equal(units, units + 8, file.begin() + long(end) - 8, [](char a, Byte b) { return a == char(b); })) {
    const size_t part = size_t(word(end - kUnitsTail)) + kUnitsTail + kCount;
    if (part > end) return file.size();
    end -= part;
  }
  if (end < kTail + kCount) return file.size();
  const size_t part = size_t(word(end - 12)) + kTail + kCount;
  return part <= end ? end - part : file.size();
}

}  // namespace lumo::test
