/*
 * Opens a full-text index and serves its blocks to readers. The index lives inside a wrapped title
 * file system, inside a container named by path, or in a plain operating-system file. Opening
 * reads the header and then the root block, whose number comes from the header, so that order is
 * required. The root stays in memory for the index's life. Other blocks go into a bounded cache
 * that hands out pointers, and every failure is written to the caller's error record held by the
 * index.
 */
#include "engine/fts/index/fts_index.h"

#include <algorithm>

#include "engine/fts/common/fts_path.h"

namespace fts {

FtsIndex::~FtsIndex() {
  // The internal file goes before the file system that holds it.
  if (file) FtsFileClose(std::move(file));
  if (wrapper) {
    // The wrapper is either a wrapped file system, which needs its own free, or a container file
    // that closes like any other file.
    if (FtsFileGetKind(wrapper.get()) == FtsFileKind::kWrapper)
      FtsFreeWrapper(std::move(wrapper));
    else
      FtsFileClose(std::move(wrapper));
  }
}

namespace {

// Reads exactly `count` bytes at `offset`: 0, the file layer's code (the poll callback's refusal
// among them) or 2022 for a short read.
int32_t read_exact(FtsIndex& index, uint64_t offset, uint8_t* out, size_t count) {
  const int64_t done = FtsFileReadAt(index.file.get(), out, offset, count, index.error);
  if (done == kFtsTransferFailed) {
    // With no record, or a record holding 0, damage is reported, so a failed read never returns 0.
    const int32_t code = index.error ? index.error->code : kFtsDamaged;
    return FtsSetError(index.error, code ? code : kFtsDamaged);
  }
  // A read that returns fewer bytes than asked counts as damage.
  if (size_t(done) != count) return FtsSetError(index.error, kFtsDamaged);
  return kFtsOk;
}

}  // namespace

int32_t FtsReadIndexHeader(FtsIndex& index) {
  uint8_t bytes[kIndexHeaderSize];
  if (int32_t code = read_exact(index, 0, bytes, sizeof bytes)) return code;
  if (int32_t code = ParseIndexHeader(bytes, index.header)) return FtsSetError(index.error, code);
  index.trailerSize = index.header.trailer_size();
  return kFtsOk;
}

int32_t FtsLoadRoot(FtsIndex& index) {
  if (index.root) return kFtsOk;
  auto root = std::make_unique<IndexBlock>();
  if (int32_t code = read_exact(index, IndexBlockOffset(index.header.root), root->data(), root->size()))
    return code;
  index.root = std::move(root);
  return kFtsOk;
}

int32_t FtsKeptIndexBlock(FtsIndex& index, uint32_t block, const IndexBlock*& out) {
  // The root comes from memory without a poll, so the callback never sees it.
  if (block == index.header.root && index.root) {
    out = index.root.get();
    return kFtsOk;
  }
  if (const auto found = index.kept.find(block); found != index.kept.end()) {
    // A cached block still goes through the poll callback, which can refuse it just as it can
    // refuse a real read.
    if (int32_t code = FtsFilePoll(index.file.get(), index.error)) return code;
    out = found->second.get();
    return kFtsOk;
  }
  auto fresh = std::make_unique<IndexBlock>();
  if (int32_t code = read_exact(index, IndexBlockOffset(block), fresh->data(), fresh->size())) return code;
  // When the cache is full, all kept blocks and the directories decoded from them are dropped
  // together. This leaves any pointer handed out earlier dangling. The fresh block is inserted
  // after the clear, so the returned pointer stays valid.
  if (index.kept.size() >= kFtsKeptBlocks) {
    index.kept.clear();
    index.directories.clear();
  }
  out = fresh.get();
  index.kept.emplace(block, std::move(fresh));
  return kFtsOk;
}

int32_t FtsReadIndexBlock(FtsIndex& index, uint32_t block, IndexBlock& out) {
  const IndexBlock* kept = nullptr;
  if (int32_t code = FtsKeptIndexBlock(index, block, kept)) return code;
  // The copy lets the caller keep the block after a later read clears the cache.
  out = *kept;
  return kFtsOk;
}

FtsIndexPtr FtsOpenIndex(mvfs::TitleFileSystem* fs, std::string_view name, FtsPollCallback poll,
                         intptr_t poll_value, FtsError* error) {
  auto index = std::make_unique<FtsIndex>();
  index->poll = poll;
  index->pollValue = poll_value;
  index->error = error;
  if (fs) {
    index->wrapper = FtsWrapFileSystem(fs, error);
    if (!index->wrapper) return nullptr;
    index->file = FtsFileOpen(&index->wrapper, name.empty() ? kFtsIndexFileName : name, kFtsIndexFileName,
                              FtsFileKind::kInternal, 0, error);
  } else if (FtsHasSubfileMark(name)) {
    index->file = FtsFileOpen(&index->wrapper, name, kFtsIndexFileName, FtsFileKind::kInternal, 0, error);
  } else {
    index->file = FtsFileOpen(nullptr, name, kFtsIndexFileName, FtsFileKind::kOsFile, 0, error);
  }
  if (!index->file) return nullptr;
  FtsFileSetPoll(index->file.get(), poll, poll_value);
  // On failure the unique_ptr destroys the index, which closes the file and the wrapper.
  if (FtsReadIndexHeader(*index) || FtsLoadRoot(*index)) return nullptr;
  return index;
}

void FtsCloseIndex(FtsIndexPtr index) { index.reset(); }

}  // namespace fts
