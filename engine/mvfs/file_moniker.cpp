// File monikers: building absolute paths, splitting them into parts, searching folders, temporary
// names, and loading libraries from the program folder.
#include "engine/mvfs/file_moniker.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <random>
#include <string_view>
#include <vector>

#include "platform/base/temp_folder.h"

namespace mvfs {
namespace {

// Both slash forms count, so split paths that still hold backslashes give the same parts.
bool isSeparator(char c) { return c == '/' || c == '\\'; }
// Only ASCII letters fold; other bytes are compared as they are.
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }
bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
}

// Where each part of a path starts, found in one left-to-right scan. The drive is [0, folder), the
// folder [folder, base), the base name [base, extension), the extension [extension, size).
struct PathParts {
  size_t folder = 0;
  size_t base = 0;
  size_t extension = 0;
  size_t size = 0;
  // Any part code other than drive, folder or base name maps to the extension range.
  size_t begin(uint16_t part) const {
    switch (part) {
      case kFmDrive: return 0;
      case kFmFolder: return folder;
      case kFmBaseName: return base;
      default: return extension;
    }
  }
  size_t end(uint16_t part) const {
    switch (part) {
      case kFmDrive: return folder;
      case kFmFolder: return base;
      case kFmBaseName: return extension;
      default: return size;
    }
  }
};

// Example: "C:/dir/name.tar.gz" gives drive "C:", folder "/dir/", base "name.tar" and extension
// ".gz"; a colon or separator resets the last dot, so dots in folders never count.
PathParts splitPath(std::string_view path) {
  PathParts p;
  p.size = path.size();
  size_t lastDot = std::string_view::npos;
  for (size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (c == ':') {
      p.folder = p.base = i + 1;
      lastDot = std::string_view::npos;
    } else if (isSeparator(c)) {
      p.base = i + 1;
      lastDot = std::string_view::npos;
    } else if (c == '.' && i > p.base) {
      lastDot = i;
    }
  }
  // With no dot the extension is empty at the end.
  p.extension = lastDot == std::string_view::npos ? p.size : lastDot;
  return p;
}

// Parts are always joined in this order, whatever order the caller's bits suggest.
constexpr uint16_t kAllParts[] = {kFmDrive, kFmFolder, kFmBaseName, kFmExtension};

std::string_view partOf(std::string_view path, const PathParts& parts, uint16_t part) {
  return path.substr(parts.begin(part), parts.end(part) - parts.begin(part));
}

// A colon anywhere makes folder nonzero and counts as a drive.
bool hasDriveOrRoot(std::string_view path) {
  return splitPath(path).folder > 0 || (!path.empty() && isSeparator(path[0]));
}

std::string withForwardSlashes(std::string_view path) {
  std::string s(path);
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

std::string currentFolder() {
  std::vector<char> buffer(4096);
  // Failure, for instance a folder path longer than the buffer, gives an empty string.
  if (!::getcwd(buffer.data(), buffer.size())) return {};
  std::string s(buffer.data());
  // A trailing '/' lets callers append names directly.
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

std::string programFolder() {
  std::vector<char> buffer(4096);
  // readlink adds no terminator, so the returned length bounds the string; no '/' in it gives an
  // empty folder.
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  std::string s(buffer.data(), size_t(n));
  return s.substr(0, s.rfind('/') + 1);
}

// Function-local statics are built on first use; the lock serialises every read and write of the
// setting.
std::mutex& dataFolderLock() {
  static std::mutex lock;
  return lock;
}
std::string& dataFolderSetting() {
  static std::string folder;
  return folder;
}

// Resolves "." and ".." and doubled separators of an absolute path (a drive path is left as it is).
std::string normalised(const std::string& path) {
  // Example: "/a/./b//../c/" keeps "a" and "c" and gives "/a/c/"; a ".." at the root is dropped; a
  // path not starting with '/' comes back unchanged.
  if (path.empty() || path[0] != '/') return path;
  std::vector<std::string_view> kept;
  std::string_view rest(path);
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    std::string_view piece = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (piece.empty() || piece == ".") continue;
    if (piece == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(piece);
  }
  std::string out;
  for (std::string_view piece : kept) {
    out += '/';
    out += piece;
  }
  // A path of only separators and dots becomes "/".
  if (out.empty() || path.back() == '/') out += '/';
  return out;
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  // stat follows links; folders and other non-regular entries count as absent.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The path as given when it names a file; otherwise the same folder with the final name matched
// ignoring case (the alphabetically first such entry, so the answer does not depend on folder order).
std::string resolveCase(const std::string& path) {
  if (isRegularFile(path)) return path;
  const size_t slash = path.rfind('/');
  // A path ending in '/' names a folder and is returned as given.
  if (slash == std::string::npos || slash + 1 == path.size()) return path;
  const std::string folder = path.substr(0, slash + 1);
  const std::string_view name = std::string_view(path).substr(slash + 1);
  std::string best;
  // An unreadable folder or no match leaves the path unchanged.
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view candidate(entry->d_name);
      if (equalIgnoringCase(candidate, name) && (best.empty() || candidate < best) &&
          isRegularFile(folder + std::string(candidate)))
        best = candidate;
    }
    ::closedir(dir);
  }
  return best.empty() ? path : folder + best;
}

// The full form of a path: separators made '/', relative paths completed against the current folder,
// dots resolved and the final name's case matched to an existing file.
std::string fullForm(std::string_view path) {
  std::string s = withForwardSlashes(path);
  // Completion must come first, since normalised only touches absolute paths.
  if (!hasDriveOrRoot(s)) s = currentFolder() + s;
  return resolveCase(normalised(s));
}

// The folder of one kind, ending with '/'; empty (error 1) when it cannot be determined.
std::string folderOfKind(uint16_t kind) {
  switch (kind) {
    case kFmCurrentFolder: return currentFolder();
    case kFmProgramFolder: return programFolder();
    case kFmDataFolder: {
      std::string folder = FmGetDataFolder();
      // The setting is stored without a forced '/'; it is added here on each read.
      if (!folder.empty() && folder.back() != '/') folder += '/';
      return folder;
    }
    default: return {};
  }
}

FileMonikerPtr makeMoniker(std::string path) {
  try {
    // Allocation failure becomes kFsNoMemory and null; callers set kFsOk only when a moniker was
    // made.
    return std::make_unique<FileMoniker>(std::move(path));
  } catch (const std::bad_alloc&) {
    FS_SET_ERROR(kFsNoMemory);
    return nullptr;
  }
}

// The first existing candidate of folder + relative path among the kinds searched by the system search.
std::string systemSearch(const std::string& relative) {
  // Current, program, then data folder; the first regular file wins and missing folders are
  // skipped.
  for (uint16_t kind : {kFmCurrentFolder, kFmProgramFolder, kFmDataFolder}) {
    const std::string folder = folderOfKind(kind);
    if (folder.empty()) continue;
    std::string candidate = fullForm(folder + relative);
    if (isRegularFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace

void FmSetDataFolder(const std::string& folder) {
  std::lock_guard guard(dataFolderLock());
  dataFolderSetting() = withForwardSlashes(folder);
}

std::string FmGetDataFolder() {
  std::lock_guard guard(dataFolderLock());
  return dataFolderSetting();
}

FileMonikerPtr FmNewFromPath(const char* path, uint16_t folderKind) {
  if (!path || !*path) {
    FS_SET_ERROR(kFsBadArgument);
    return nullptr;
  }
  const std::string given = withForwardSlashes(path);
  const PathParts parts = splitPath(given);
  std::string full;
  // A relative path with a base name is completed against a chosen folder.
  if (parts.base < parts.size && !hasDriveOrRoot(given)) {
    // x & -x keeps the lowest set bit: folderKind 6 gives 6 & 0xFFFA = 2.
    const uint16_t kind = folderKind & uint16_t(-folderKind);  // the lowest kind named
    if (kind == kFmSystemSearch) {
      full = systemSearch(given);
      // When the system search finds nothing, a moniker for the current-folder form is still
      // returned, whether or not the file exists.
      if (full.empty()) full = fullForm(given);
    } else {
      // No kind bit means the current folder; an undeterminable folder fails with kFsFailure.
      const std::string folder = kind ? folderOfKind(kind) : currentFolder();
      if (folder.empty()) {
        FS_SET_ERROR(kFsFailure);
        return nullptr;
      }
      full = fullForm(folder + given);
    }
  } else if (parts.base == parts.size) {
    full = currentFolder();  // a path without a base name names the current folder
  } else {
    // Absolute paths are only normalised and case-matched; the file need not exist.
    full = fullForm(given);
  }
  FileMonikerPtr moniker = makeMoniker(std::move(full));
  if (moniker) FS_SET_ERROR(kFsOk);
  return moniker;
}

FileMonikerPtr FmSearch(const char* path, uint16_t folderKinds) {
  if (!path || !*path) {
    FS_SET_ERROR(kFsBadArgument);
    return nullptr;
  }
  const std::string given = withForwardSlashes(path);
  std::string found;
  // An absolute path is taken only if it names an existing regular file.
  if (hasDriveOrRoot(given)) {
    std::string full = fullForm(given);
    if (isRegularFile(full)) found = std::move(full);
  } else {
    // Kind bits are tried from the lowest up, stopping at the first file found; bit 2 is never
    // searched here.
    for (uint16_t kind = 1; kind <= kFmSystemSearch && found.empty(); kind <<= 1) {
      if (!(folderKinds & kind) || kind == 2) continue;
      if (kind == kFmSystemSearch) {
        found = systemSearch(given);
        continue;
      }
      const std::string folder = folderOfKind(kind);
      if (folder.empty()) continue;
      std::string candidate = fullForm(folder + given);
      if (isRegularFile(candidate)) found = std::move(candidate);
    }
  }
  if (found.empty()) {
    FS_SET_ERROR(kFsNotFound);
    return nullptr;
  }
  FileMonikerPtr moniker = makeMoniker(std::move(found));
  if (moniker) FS_SET_ERROR(kFsOk);
  return moniker;
}

FileMonikerPtr FmLocateTitle(const char* fileName) {
  constexpr uint16_t kKinds = kFmCurrentFolder | kFmDataFolder | kFmSystemSearch;
  if (FileMonikerPtr found = FmSearch(fileName, kKinds)) return found;
  // FmSearch has already reported the bad argument; this check keeps a null name out of
  // std::string.
  if (!fileName || !*fileName) return nullptr;
  // The second try appends the title extension to the name as given.
  return FmSearch((std::string(fileName) + ".M14").c_str(), kKinds);
}

bool FmExists(const FileMoniker* moniker) {
  if (!moniker) {
    FS_SET_ERROR(kFsBadArgument);
    return false;
  }
  struct stat st;
  if (::stat(moniker->path().c_str(), &st) == 0) {
    FS_SET_ERROR(kFsOk);
    return S_ISREG(st.st_mode);
  }
  // A missing file or a non-folder in the path is a plain "no" with the ok code; other stat
  // failures are mapped to a file-system error.
  FS_SET_ERROR(errno == ENOENT || errno == ENOTDIR ? kFsOk : FsMapOsError(base::os_error_from_errno(errno)));
  return false;
}

FileMonikerPtr FmCopy(const FileMoniker* moniker) {
  if (!moniker) {
    FS_SET_ERROR(kFsBadArgument);
    return nullptr;
  }
  FileMonikerPtr copy = makeMoniker(moniker->path());
  if (copy) FS_SET_ERROR(kFsOk);
  return copy;
}

// Taking the owning pointer by value frees the moniker when the call returns.
void FmFree(FileMonikerPtr) {}

FileMonikerPtr FmNewTemp(const char* prefix) {
  std::string letters;
  // Up to five ASCII letters of the prefix are kept and other characters skipped: "m-v3x" gives
  // "mvx"; with none, three random capitals are drawn.
  for (const char* p = prefix; p && *p && letters.size() < 5; ++p)
    if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) letters += *p;
  if (letters.empty()) {
    std::random_device device;
    std::uniform_int_distribution<int> letter('A', 'Z');
    for (int i = 0; i < 3; ++i) letters += char(letter(device));
  }
  // The name is taken by creating the file exclusively in the private temporary folder; the file stays,
  // so no other process can take the name between here and its use.
  base::OsFile file;
  std::string path;
  if (base::create_temp_file(letters, "", file, path) != base::OsError::None) {
    FS_SET_ERROR(kFsFailure);
    return nullptr;
  }
  FileMonikerPtr moniker = makeMoniker(path);
  if (!moniker) {
    // The created file is removed when no moniker can hold it, so no stray file stays.
    base::remove_file(path);
    return nullptr;
  }
  FS_SET_ERROR(kFsOk);
  return moniker;
}

bool FmIsTempName(std::string_view name) {
  size_t letters = 0;
  while (letters < name.size() && letters < 5 &&
         ((name[letters] >= 'a' && name[letters] <= 'z') || (name[letters] >= 'A' && name[letters] <= 'Z'))) {
    ++letters;
  }
  const std::string_view number = name.substr(letters);
  // One to five letters then 1..10 digits and nothing else: "ABC123" passes, "ABCDEF1" fails
  // because "F1" is not all digits.
  return letters > 0 && !number.empty() && number.size() <= 10 &&
         number.find_first_not_of("0123456789") == std::string_view::npos;
}

FileMonikerPtr FmNewRelative(const FileMoniker* moniker, const char* path) {
  if (!moniker || !path || !*path) {
    FS_SET_ERROR(kFsBadArgument);
    return nullptr;
  }
  const std::string given = withForwardSlashes(path);
  std::string full;
  if (hasDriveOrRoot(given)) {
    full = fullForm(given);
  } else {
    const std::string& base = moniker->path();
    // The relative path is joined to the moniker's drive and folder: "/t/book/a.m" with
    // "img/p.bmp" gives "/t/book/img/p.bmp" before case matching.
    full = fullForm(base.substr(0, splitPath(base).base) + given);
  }
  FileMonikerPtr relative = makeMoniker(std::move(full));
  if (relative) FS_SET_ERROR(kFsOk);
  return relative;
}

char* FmGetName(const FileMoniker* moniker, char* buffer, int32_t bufferSize, uint16_t parts) {
  if (!buffer || bufferSize <= 0) return buffer;
  buffer[0] = 0;
  if (!moniker) {
    FS_SET_ERROR(kFsBadArgument);
    return buffer;
  }
  const std::string& path = moniker->path();
  std::string text;
  if (parts == kFmWholePath) {
    text = path;
  } else {
    const PathParts split = splitPath(path);
    for (uint16_t part : kAllParts)
      if (parts & part) text += partOf(path, split, part);
  }
  // Text is cut to bufferSize - 1 characters and always terminated; every path returns the buffer.
  const size_t n = std::min(text.size(), size_t(bufferSize - 1));
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  FS_SET_ERROR(kFsOk);
  return buffer;
}

int32_t FmGetLength(const FileMoniker* moniker, uint16_t parts) {
  if (!moniker) return -1;
  const std::string& path = moniker->path();
  // Lengths count the terminator, so they are the buffer size FmGetName needs to avoid cutting; a
  // null moniker gives -1 without setting an error.
  if (parts == kFmWholePath) return int32_t(path.size() + 1);
  const PathParts split = splitPath(path);
  size_t length = 0;
  for (uint16_t part : kAllParts)
    if (parts & part) length += split.end(part) - split.begin(part);
  return int32_t(length + 1);
}

bool FmEqual(const FileMoniker* a, const FileMoniker* b) {
  if (!a || !b) return false;
  // Stored paths are compared ignoring ASCII case, with no further normalising.
  return a == b || equalIgnoringCase(a->path(), b->path());
}

uint16_t FmPartsPresent(const char* path) {
  if (!path) return 0;
  const std::string_view s(path);
  const PathParts split = splitPath(s);
  // Bits reflect the path as written, before any completion against a folder.
  uint16_t present = 0;
  for (uint16_t part : kAllParts)
    if (split.end(part) > split.begin(part)) present |= part;
  return present;
}

bool FmSameFile(const char* pathA, const char* pathB) {
  if (!pathA || !pathB) return false;
  // Only parts written in both paths are compared: "a.txt" and "/x/y/A.TXT" share only base name
  // and extension, so they match whatever the current folder is.
  const uint16_t both = FmPartsPresent(pathA) & FmPartsPresent(pathB);
  const std::string a = fullForm(pathA), b = fullForm(pathB);
  const PathParts sa = splitPath(a), sb = splitPath(b);
  for (uint16_t part : kAllParts)
    if ((both & part) && !equalIgnoringCase(partOf(a, sa, part), partOf(b, sb, part))) return false;
  return true;
}

LoadedLibrary::~LoadedLibrary() {
  // A null handle is never closed.
  if (handle_) ::dlclose(handle_);
}

// dlsym gives null for a missing symbol.
void* LoadedLibrary::symbol(const char* name) const { return ::dlsym(handle_, name); }

std::unique_ptr<LoadedLibrary> FmLoadLibrary(const char* fileName, FsErrorCode* code) {
  // Each outcome goes both to the caller's code, when given, and to the shared error.
  auto finish = [&](FsErrorCode result) {
    if (code) *code = result;
    FS_SET_ERROR(result);
  };
  if (!fileName || !*fileName) {
    finish(kFsNotFound);
    return nullptr;
  }
  // Only the name and extension count: a library named by title data is loaded from the program
  // folder and nowhere else, never through the loader's search path.
  const std::string given = withForwardSlashes(fileName);
  const std::string folder = programFolder();
  // Only the base name and extension of the given name are kept, with case matched to a file in
  // the program folder.
  const std::string path = folder.empty() ? std::string() : resolveCase(folder + given.substr(splitPath(given).base));
  if (path.empty() || !isRegularFile(path)) {
    finish(kFsNotFound);
    return nullptr;
  }
  // RTLD_NOW resolves every symbol at load so unresolved ones fail here as kFsBadVersion;
  // RTLD_LOCAL keeps the library's symbols out of later lookups.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    finish(kFsBadVersion);
    return nullptr;
  }
  try {
    auto library = std::make_unique<LoadedLibrary>(handle);
    finish(kFsOk);
    return library;
  } catch (const std::bad_alloc&) {
    ::dlclose(handle);
    finish(kFsNoMemory);
    return nullptr;
  }
}

}  // namespace mvfs
