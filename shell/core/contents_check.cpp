#include "shell/core/contents_check.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "platform/base/os_file.h"
#include "shell/core/library_pair.h"

namespace shell {
namespace {

constexpr char kCheckMagic[8] = {'L', 'u', 'm', 'o', 'S', 'U', 'M', 'A'};
// The largest index the reader takes in (far above any library's).
constexpr uint64_t kMaxIndexBytes = uint64_t(1) << 31;

// zlib's CRC-32 (reflected polynomial 0xEDB88320, all bits flipped at the start and at the end):
// the one the check block has always carried.
uint32_t Crc32(std::span<const uint8_t> bytes) {
  return uint32_t(::crc32_z(0, bytes.data(), bytes.size()));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* in) {
  return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}

}  // namespace

std::vector<uint8_t> ContentsCheckBytes(std::span<const uint8_t> body) {
  std::vector<uint8_t> block(std::begin(kCheckMagic), std::end(kCheckMagic));
  PutU32(block, uint32_t(body.size()));
  PutU32(block, Crc32(body));
  return block;
}

ContentsState CheckContentsBytes(std::span<const uint8_t> file, bool title_has_stamp) {
  // The block lies before the stamp, or at the end of an index whose stamp was taken off.
  std::span<const uint8_t> before_stamp = file;
  if (PairStampAtEnd(file)) before_stamp = file.first(file.size() - kPairStampSize);
  else if (title_has_stamp) return ContentsState::Damaged;  // the end the compiler wrote is lost
  if (before_stamp.size() < kContentsCheckSize ||
      std::memcmp(before_stamp.data() + before_stamp.size() - kContentsCheckSize, kCheckMagic, sizeof kCheckMagic) != 0) {
    // From before the check: nothing more can be told, but an index without a single record is none.
    return before_stamp.empty() ? ContentsState::Damaged : ContentsState::Sound;
  }
  const uint8_t* block = before_stamp.data() + before_stamp.size() - kContentsCheckSize;
  const std::span<const uint8_t> body = before_stamp.first(before_stamp.size() - kContentsCheckSize);
  if (GetU32(block + 8) != body.size() || GetU32(block + 12) != Crc32(body)) return ContentsState::Damaged;
  return ContentsState::Sound;
}

ContentsState CheckContentsIndex(const std::string& path, bool title_has_stamp) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? ContentsState::Missing
                                                                                  : ContentsState::Unreadable;
  if (!S_ISREG(st.st_mode)) return ContentsState::NotAFile;
  std::vector<uint8_t> bytes;
  switch (base::read_file(path, bytes, kMaxIndexBytes)) {
    case base::OsError::None: break;
    case base::OsError::Invalid: return ContentsState::Damaged;  // larger than any index
    default: return ContentsState::Unreadable;
  }
  return CheckContentsBytes(bytes, title_has_stamp);
}

}  // namespace shell
