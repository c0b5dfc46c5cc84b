// The contents index's check: a damaged "Index.idx" is known before its tree is shown.
//
// The compiler ends the index's records and texts with a check block, before the pair stamp
// (library_pair.h), in bytes no reader of the records looks at:
//   "LumoSUMA", then the length of the bytes before the block (32 bits), then their CRC-32 (32 bits),
//   both little-endian.
// An index without the block (written before it) is checked as far as it can be: one whose title has
// a pair stamp ends with the stamp, so an index that lost its end (cut, emptied) is known as well.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace shell {

inline constexpr size_t kContentsCheckSize = 16;

// The check block for `body` (the records and their texts).
std::vector<uint8_t> ContentsCheckBytes(std::span<const uint8_t> body);

enum class ContentsState {
  Sound,       // checked and whole, or a library from before the check
  Missing,     // no file of that name
  NotAFile,    // a folder (or other thing that is no file) holds the name
  Unreadable,  // the file cannot be read (no permission, a failing device)
  Damaged,     // its check fails, or it lost its end
};

// The state of the index at `path` beside a title that has a pair stamp or not.
ContentsState CheckContentsIndex(const std::string& path, bool title_has_stamp);
// The same for the index's bytes.
ContentsState CheckContentsBytes(std::span<const uint8_t> file, bool title_has_stamp);

}  // namespace shell
