// Where the parts of a saved work file lie, for tests that damage one of them on purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumo::test {

// Where the print list of a work saved with the acts of its places ends: the acts end the file,
// counted in the four bytes before them, and their 32-byte tail gives, in its fourth word from the
// end, the bytes of the acts before it. The whole size when the file is too short to hold them.
template <typename Byte>
size_t PrintListEnd(const std::vector<Byte>& file) {
  constexpr size_t kTail = 32, kCount = 4;
  if (file.size() < kTail + kCount) return file.size();
  uint32_t acts = 0;
  for (size_t i = 0; i < 4; ++i) acts |= uint32_t(uint8_t(file[file.size() - 12 + i])) << (8 * i);
  const size_t part = size_t(acts) + kTail + kCount;
  return part <= file.size() ? file.size() - part : file.size();
}

}  // namespace lumo::test
