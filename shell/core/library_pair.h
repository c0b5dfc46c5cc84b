// The library is a pair of files, the title "LumoKAL.dat" and the contents index "Index.idx", and
// the two belong together: record n of the index describes topic n of the title. The compiler
// marks both files of one run with the same pair stamp, so that a title beside the index of
// another run (a switch of the pair cut short between its two renames, or files copied together
// from two libraries) is known for what it is.
//
// Where the stamp lies, in places the readers never look:
//   the title: its internal file "|PARA", the stamp's 16 bytes;
//   the index: the last 16 bytes of the file, after the records' title texts (every text is read
//   by its own offset and length, and the records end where the first text begins).
// A stamp is the 8 bytes "LumoPARA" and 8 bytes that differ from run to run. Libraries written
// before the stamp carry it in neither file and open as before.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mvfs {
struct TitleFileSystem;
}

namespace shell {

inline constexpr const char* kPairStampFile = "|PARA";
inline constexpr size_t kPairStampSize = 16;
using PairStamp = std::array<uint8_t, kPairStampSize>;

// A stamp no earlier run gave (the time, the process and a random number).
PairStamp NewPairStamp();
std::vector<uint8_t> PairStampBytes(const PairStamp& stamp);
// The stamp that `bytes` end with, or nothing when they end with none.
std::optional<PairStamp> PairStampAtEnd(std::span<const uint8_t> bytes);
// The stamp at the end of the contents index at `path`; nothing when it has none or cannot be read.
std::optional<PairStamp> ContentsPairStamp(const std::string& path);
// The stamp the title file system `fs` carries in its internal file; nothing for a title without
// one (or none at all).
std::optional<PairStamp> TitlePairStamp(mvfs::TitleFileSystem* fs);
// The stamp of the title file at `path`; nothing for a title without one or a file that is none.
std::optional<PairStamp> TitlePairStamp(const std::string& path);

// Whether a title and an index belong together, by their stamps: both without one (a library from
// before the stamp) or both with the same one.
inline bool PairBelongsTogether(const std::optional<PairStamp>& title, const std::optional<PairStamp>& contents) {
  return title == contents;
}

}  // namespace shell
