// An open full-text index: its header, its file and the cached root block.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/fts/common/fts_error.h"
#include "engine/fts/common/fts_file.h"
#include "engine/fts/index/index_format.h"

namespace fts {

using IndexBlock = std::array<uint8_t, kIndexBlockSize>;

// The blocks an index keeps once read (4 KB each): the index is only read while it is open.
inline constexpr size_t kFtsKeptBlocks = 1024;

// The entries of one block decoded once, so that a term is looked for by bisection rather than by
// decoding the block's front-coded keys one after another: each entry's key in full (a counted
// string), its field and child (internal blocks) and where it starts in the block. A leaf's keys
// depend on the key its first entry is coded against, which is kept with them.
struct FtsBlockDirectory {
  struct Entry {
    std::string key;  // counted: length byte, then the key
    uint32_t field = 0;
    uint32_t child = 0;
    uint16_t offset = 0;
  };
  std::string startKey;  // counted; leaves only
  std::vector<Entry> entries;
};

struct FtsIndex {
  FtsIndexHeader header;
  FtsFilePtr wrapper;  // the title's file system (or a container opened by path)
  FtsFilePtr file;
  FtsPollCallback poll = nullptr;
  intptr_t pollValue = 0;
  FtsError* error = nullptr;  // where every failure of this index is reported
  std::unique_ptr<IndexBlock> root;
  // Blocks read so far, up to kFtsKeptBlocks (then they all go and the keeping starts again), and the
  // directories made of them.
  std::unordered_map<uint32_t, std::unique_ptr<IndexBlock>> kept;
  std::unordered_map<uint32_t, std::unique_ptr<const FtsBlockDirectory>> directories;
  uint32_t trailerSize = 12;

  ~FtsIndex();
};
using FtsIndexPtr = std::unique_ptr<FtsIndex>;

inline constexpr std::string_view kFtsIndexFileName = "|MVINDEX";

// Opens the index: with `fs` its internal file `name` (default "|MVINDEX"); without one, a name
// holding '!' as an internal file by path, any other as an operating-system file. Reads the header
// and loads the root block. Null with the record filled on failure.
FtsIndexPtr FtsOpenIndex(mvfs::TitleFileSystem* fs, std::string_view name, FtsPollCallback poll,
                         intptr_t poll_value, FtsError* error);
// Closes the file and the wrapper and frees the root cache.
void FtsCloseIndex(FtsIndexPtr index);

// 0, or 2022 when fewer than 56 bytes were read (2007 for a wrong first word or version).
int32_t FtsReadIndexHeader(FtsIndex& index);
// 0, or 2022 when the root block reads short (the poll callback's code when it refused the read).
int32_t FtsLoadRoot(FtsIndex& index);
// Reads one block into `out` (the root and the blocks read before from memory); the poll callback
// runs before every block but the root, kept or not. 0 or a code, recorded in the index's record.
int32_t FtsReadIndexBlock(FtsIndex& index, uint32_t block, IndexBlock& out);
// The same block where the index keeps it, without a copy: valid until the next block is read
// (reading may let the kept blocks go). `out` is left as it was on failure.
int32_t FtsKeptIndexBlock(FtsIndex& index, uint32_t block, const IndexBlock*& out);

}  // namespace fts
