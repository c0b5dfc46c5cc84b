/*
 * Makes pair stamps and finds them again. A stamp is the magic bytes followed by eight varying
 * bytes, and it is found at the end of the contents index or as the whole internal stamp file of a
 * title. Every lookup ends in PairStampAtEnd, which accepts 16 bytes only when they begin with the
 * magic. Any failure to open or read gives nothing.
 */
#include "shell/core/library_pair.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>

#include "engine/mvfs/file_moniker.h"
#include "engine/mvfs/title_file_system.h"
#include "platform/base/os_file.h"

namespace shell {
namespace {
constexpr char kPairMagic[8] = {'L', 'u', 'm', 'o', 'P', 'A', 'R', 'A'};
}  // namespace

PairStamp NewPairStamp() {
  PairStamp stamp{};
  std::memcpy(stamp.data(), kPairMagic, sizeof kPairMagic);
  const uint64_t time = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  std::random_device device;
  // The time, the process id and two random draws are XORed, with the process id and one draw
  // shifted so that their bits land apart; the result fills the stamp low byte first.
  uint64_t mixed = time ^ (uint64_t(::getpid()) << 40) ^ (uint64_t(device()) << 20) ^ uint64_t(device());
  for (size_t i = sizeof kPairMagic; i < kPairStampSize; ++i, mixed >>= 8) stamp[i] = uint8_t(mixed);
  return stamp;
}

std::vector<uint8_t> PairStampBytes(const PairStamp& stamp) { return std::vector<uint8_t>(stamp.begin(), stamp.end()); }

std::optional<PairStamp> PairStampAtEnd(std::span<const uint8_t> bytes) {
  if (bytes.size() < kPairStampSize) return std::nullopt;
  const uint8_t* end = bytes.data() + bytes.size() - kPairStampSize;
  // Only the magic is compared; the varying bytes are taken as they stand.
  if (std::memcmp(end, kPairMagic, sizeof kPairMagic) != 0) return std::nullopt;
  PairStamp stamp;
  std::memcpy(stamp.data(), end, kPairStampSize);
  return stamp;
}

std::optional<PairStamp> ContentsPairStamp(const std::string& path) {
  base::OsFile file;
  uint64_t size = 0;
  if (file.open(path, base::OpenMode::Read) != base::OsError::None || file.size(size) != base::OsError::None ||
      size < kPairStampSize) {
    return std::nullopt;
  }
  PairStamp tail;
  // Only the last 16 bytes are read, whatever the file's size.
  if (file.read_at(size - kPairStampSize, tail.data(), tail.size()) != base::OsError::None) return std::nullopt;
  return PairStampAtEnd(tail);
}

std::optional<PairStamp> TitlePairStamp(mvfs::TitleFileSystem* fs) {
  std::vector<uint8_t> bytes;
  // At most the stamp size is read, and anything other than exactly 16 bytes counts as no stamp.
  if (!fs || mvfs::FsReadWholeFile(fs, kPairStampFile, kPairStampSize, bytes) != mvfs::FsWholeFile::kRead ||
      bytes.size() != kPairStampSize) {
    return std::nullopt;
  }
  return PairStampAtEnd(bytes);
}

std::optional<PairStamp> TitlePairStamp(const std::string& path) {
  if (!base::file_exists(path)) return std::nullopt;
  mvfs::FileMoniker moniker(path);
  mvfs::TitleFileSystemPtr fs = mvfs::FsOpen(&moniker, mvfs::kFsOpenReadOnly);
  if (!fs) return std::nullopt;
  const std::optional<PairStamp> stamp = TitlePairStamp(fs.get());
  // The title is closed before returning, whether or not a stamp was found.
  mvfs::FsClose(std::move(fs));
  return stamp;
}

}  // namespace shell
