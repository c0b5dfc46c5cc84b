/*
 * Gets a media element's bytes, or a file path for it, by one of two routes chosen by
 * ProcedureFor. A compound name whose title extension has an installed I/O procedure is read in 16
 * KiB chunks through that procedure; any other name is opened as a plain file after conversion
 * from code page 1250 to UTF-8. MediaOpenElementFile reuses MediaReadElement for compound names
 * and writes the bytes to a temporary file. MediaElementFile deletes that file when it is
 * destroyed or overwritten, and IsMediaCopyName recognises such copy names.
 */
#include "pictures/image/media_element.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "engine/mvmci/media_io.h"
#include "platform/base/cp1250.h"
#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"

namespace media {
namespace {

// Shared by the temporary copies' names and IsMediaCopyName, so the two stay in step only while
// both use this value.
constexpr std::string_view kCopyPrefix = "media";

// The I/O procedure for a compound name, found by the four-character code of the extension before
// the "+"; null for a plain name.
mvmci::MediaIoProcedure ProcedureFor(std::string_view name) {
  const size_t plus = name.find('+');
  if (plus == std::string_view::npos) return nullptr;
  const std::string_view head = name.substr(0, plus);
  const size_t dot = head.find_last_of('.');
  // The dot must follow the last path separator, so a dot in a folder name does not count as the
  // title's extension.
  if (dot == std::string_view::npos || head.find_first_of("/\\", dot) != std::string_view::npos) return nullptr;
  char code[4] = {' ', ' ', ' ', ' '};
  const std::string_view ext = head.substr(dot + 1);
  // The extension is upper-cased, cut to four characters and padded with spaces; for
  // "title.m14+pic.bmp" the code is "M14 ".
  for (size_t i = 0; i < ext.size() && i < 4; ++i) code[i] = char(std::toupper(uint8_t(ext[i])));
  return mvmci::MediaFindIOProc(mvmci::MakeFourCC(code[0], code[1], code[2], code[3]));
}

}  // namespace

bool MediaReadElement(std::string_view name, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const std::string text(name);
  if (mvmci::MediaIoProcedure proc = ProcedureFor(name)) {
    mvmci::MediaIoInfo info;
    if (proc(info, mvmci::kMediaOpen, reinterpret_cast<intptr_t>(text.c_str()), 0) != 0) return false;
    uint8_t chunk[16384];
    bool ok = true;
    for (;;) {
      // A read of 0 ends the element; a negative result, or a chunk that would take the total past
      // kMaxElementBytes, fails the whole read.
      const int64_t got = proc(info, mvmci::kMediaRead, reinterpret_cast<intptr_t>(chunk), sizeof chunk);
      if (got < 0 || bytes.size() + size_t(got) > kMaxElementBytes) {
        ok = false;
        break;
      }
      if (got == 0) break;
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // Reached on every path once the open succeeded, so the procedure is closed after both success
    // and failure.
    proc(info, mvmci::kMediaClose, 0, 0);
    if (!ok) bytes.clear();
    return ok;
  }
  // Names are code page 1250, as every file name the program holds; the file system's are UTF-8.
  base::OsFile file;
  uint64_t size = 0;
  // Any open or size error, or a size over the limit, fails before memory is allocated.
  if (file.open(base::cp1250::to_utf8(text), base::OpenMode::Read) != base::OsError::None || file.size(size) != base::OsError::None ||
      size > kMaxElementBytes) {
    return false;
  }
  bytes.resize(size_t(size));
  // An empty file needs no read and counts as success.
  return size == 0 || file.read_at(0, bytes.data(), bytes.size()) == base::OsError::None;
}

// Exchanging the flag keeps the moved-from object from deleting the file it no longer owns.
MediaElementFile::MediaElementFile(MediaElementFile&& other) noexcept
    : path(std::move(other.path)), temporary(std::exchange(other.temporary, false)) {}

MediaElementFile& MediaElementFile::operator=(MediaElementFile&& other) noexcept {
  if (this != &other) {
    // Any temporary copy this object held is deleted before it takes the other's path.
    if (temporary) std::remove(path.c_str());
    path = std::move(other.path);
    temporary = std::exchange(other.temporary, false);
  }
  return *this;
}

MediaElementFile::~MediaElementFile() {
  if (temporary) std::remove(path.c_str());
}

bool MediaOpenElementFile(std::string_view name, MediaElementFile& file) {
  if (!ProcedureFor(name)) {
    // A plain name is only converted; nothing checks that the file exists, and it is never
    // deleted.
    file.path = base::cp1250::to_utf8(name);
    file.temporary = false;
    return true;
  }
  std::vector<uint8_t> bytes;
  if (!MediaReadElement(name, bytes)) return false;
  // The copy keeps the element's extension so that the platform recognises its format.
  std::string extension;
  const size_t dot = name.find_last_of('.');
  // Only a dot after the '+' gives an extension, so the title's ".M14" is never taken for the
  // element's.
  if (dot != std::string_view::npos && dot > name.find('+')) extension = std::string(name.substr(dot));
  base::OsFile out;
  std::string path;
  if (base::create_temp_file(std::string(kCopyPrefix), extension, out, path) != base::OsError::None) return false;
  const bool written = bytes.empty() || out.write(bytes.data(), bytes.size()) == base::OsError::None;
  // The file is closed before its path is handed out, so the platform opens a finished file.
  out.close();
  if (!written) {
    std::remove(path.c_str());
    return false;
  }
  // Assigning a fresh object first deletes any temporary copy `file` already held.
  file = MediaElementFile();
  file.path = std::move(path);
  file.temporary = true;
  return true;
}

bool IsMediaCopyName(std::string_view name) {
  if (!name.starts_with(kCopyPrefix)) return false;
  const std::string_view rest = name.substr(kCopyPrefix.size());
  // Counts leading digits; npos, when all of the rest is digits, becomes the rest's length.
  const size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
  // "media12" and "media12.bmp" match; "media.bmp" and "media12x" do not.
  return digits > 0 && (digits == rest.size() || rest[digits] == '.');
}

}  // namespace media
