/*
 * Gives the framework's CFile, CFileException and CFileStatus their behaviour over base::OsFile,
 * plus helpers that turn CP1250 names with either separator into UTF-8 disk paths and back. Open
 * maps the framework's mode flags onto an OsFile open mode and keeps the name. Every later
 * operation reports an OsError that CauseOf turns into a CFileException cause. Open returns false,
 * the constructor and the other operations throw. GetStatus and the static Rename and Remove work
 * by name through the same path conversion and need no open file.
 */
#include "platform/base/cfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/base/cp1250.h"

namespace base {
std::string os_path(const CString& path) {
  std::string p = cp1250::to_utf8(std::string_view(path.GetString(), size_t(path.GetLength())));
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

std::string full_os_path(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // When the path cannot be made absolute, the caller still gets a tidied form of what it gave
  // rather than nothing.
  if (error) return std::filesystem::path(path).lexically_normal().string();
  // weakly_canonical resolves links and dots only as far as the path exists; if it fails, the
  // absolute path is only tidied lexically.
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
  return (error ? absolute.lexically_normal() : canonical).string();
}

CString full_path(const CString& path) {
  if (path.IsEmpty()) return path;
  return CString(cp1250::from_utf8(full_os_path(os_path(path))));
}
}  // namespace base

namespace {

CString file_part(const CString& path) {
  // Both separators may appear in one name, so the later one wins: "a/b\c.txt" gives cut 3 and the
  // result "c.txt".
  int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return path.Mid(cut + 1);
}

base::OpenMode open_mode(unsigned flags) {
  bool writes = (flags & (CFile::modeWrite | CFile::modeReadWrite)) != 0;
  // modeCreate decides alone, ahead of the write bits, and modeRead is 0, so flags 0 open for
  // reading.
  if (flags & CFile::modeCreate) return base::OpenMode::Create;
  return writes ? base::OpenMode::ReadWrite : base::OpenMode::Read;
}

}  // namespace

const char* CFileException::what() const noexcept {
  switch (m_cause) {
    case fileNotFound: return "file not found";
    case badPath: return "bad path";
    case tooManyOpenFiles: return "too many open files";
    case accessDenied: return "access denied";
    case badSeek: return "bad seek";
    case diskFull: return "disk full";
    case endOfFile: return "end of file";
    case hardIO: return "input/output error";
    default: return "file error";
  }
}

// OsError::Exists is reported as accessDenied, and any value the switch does not list becomes
// genericException.
int CFileException::CauseOf(base::OsError error) {
  switch (error) {
    case base::OsError::None: return none;
    case base::OsError::NotFound: return fileNotFound;
    case base::OsError::Access: return accessDenied;
    case base::OsError::Exists: return accessDenied;
    case base::OsError::NoSpace: return diskFull;
    case base::OsError::TooManyOpen: return tooManyOpenFiles;
    case base::OsError::Invalid: return badPath;
    case base::OsError::Io: case base::OsError::Loop: return hardIO;
  }
  return genericException;
}

CFile::CFile(const char* lpszFileName, unsigned nOpenFlags) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error)) throw error;
}

bool CFile::Open(const char* lpszFileName, unsigned nOpenFlags, CFileException* pError) {
  // Any file already open is closed and its name dropped first, so a failed Open leaves the object
  // closed.
  Abort();
  CString name = lpszFileName ? lpszFileName : "";
  std::string path = base::os_path(name);
  // An empty or null name never reaches the OS layer and fails as Invalid, which CauseOf reports
  // as badPath.
  base::OsError e = base::OsError::Invalid;
  if (!name.IsEmpty()) {
    // Keeping what is there: open the existing file, and create it only when it is missing.
    if ((nOpenFlags & modeCreate) && (nOpenFlags & modeNoTruncate)) {
      e = m_file.open(path, base::OpenMode::ReadWrite);
      if (e == base::OsError::NotFound) e = m_file.open(path, base::OpenMode::Create);
    } else {
      e = m_file.open(path, open_mode(nOpenFlags));
    }
  }
  if (e != base::OsError::None) {
    if (pError) *pError = CFileException(CFileException::CauseOf(e), name);
    return false;
  }
  // The name is stored as given, in CP1250, not as the converted disk path.
  m_strFileName = name;
  return true;
}

void CFile::Fail(base::OsError error) const {
  throw CFileException(CFileException::CauseOf(error), m_strFileName);
}

unsigned CFile::Read(void* lpBuf, unsigned nCount) {
  // Use before a successful Open throws with cause badPath, since CauseOf maps Invalid to badPath.
  if (!m_file.is_open()) Fail(base::OsError::Invalid);
  size_t done = 0;
  if (base::OsError e = m_file.read(lpBuf, nCount, done); e != base::OsError::None) Fail(e);
  // done may be below nCount, for example 0 at the end of the file, and that is not an error.
  return unsigned(done);
}

void CFile::Write(const void* lpBuf, unsigned nCount) {
  if (!m_file.is_open()) Fail(base::OsError::Invalid);
  if (base::OsError e = m_file.write(lpBuf, nCount); e != base::OsError::None) Fail(e);
}

uint64_t CFile::Seek(int64_t lOff, unsigned nFrom) {
  if (!m_file.is_open()) Fail(base::OsError::Invalid);
  // Any nFrom other than current or end, including unknown values, counts from the start.
  auto whence = nFrom == current ? base::OsFile::Whence::Current
                : nFrom == end   ? base::OsFile::Whence::End
                                 : base::OsFile::Whence::Begin;
  uint64_t pos = 0;
  // Every seek failure becomes badSeek, whatever OsError the seek gave.
  if (m_file.seek(lOff, whence, &pos) != base::OsError::None) {
    throw CFileException(CFileException::badSeek, m_strFileName);
  }
  return pos;
}

uint64_t CFile::GetPosition() const {
  if (!m_file.is_open()) Fail(base::OsError::Invalid);
  uint64_t pos = 0;
  if (base::OsError e = m_file.tell(pos); e != base::OsError::None) Fail(e);
  return pos;
}

uint64_t CFile::GetLength() const {
  if (!m_file.is_open()) Fail(base::OsError::Invalid);
  uint64_t size = 0;
  if (base::OsError e = m_file.size(size); e != base::OsError::None) Fail(e);
  return size;
}

void CFile::SetLength(uint64_t dwNewLen) {
  if (!m_file.is_open()) Fail(base::OsError::Invalid);
  if (base::OsError e = m_file.set_size(dwNewLen); e != base::OsError::None) Fail(e);
}

void CFile::Flush() {
  // Unlike the reads and writes, Flush and Close on a closed file do nothing instead of throwing.
  if (!m_file.is_open()) return;
  if (base::OsError e = m_file.sync(); e != base::OsError::None) Fail(e);
}

void CFile::Close() {
  if (!m_file.is_open()) return;
  // When close fails this throws, and m_strFileName is left set; only Abort clears the name.
  base::OsError e = m_file.close();
  if (e != base::OsError::None) Fail(e);
}

void CFile::Abort() {
  m_file.close();
  m_strFileName.Empty();
}

CString CFile::GetFileName() const { return file_part(m_strFileName); }

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

bool CFile::GetStatus(CFileStatus& rStatus) const {
  // The status is looked up by the stored name, so it describes whatever is at that path now.
  return m_file.is_open() && GetStatus(m_strFileName, rStatus);
}

bool CFile::GetStatus(const char* lpszFileName, CFileStatus& rStatus) {
  CString name = lpszFileName ? lpszFileName : "";
  if (name.IsEmpty()) return false;
  std::string path = base::os_path(name);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  // Reset only after stat succeeds: a failed lookup leaves the caller's struct untouched, a
  // successful one starts from defaults.
  rStatus = CFileStatus{};
  rStatus.m_ctime = CTime(int64_t(st.st_ctime));
  rStatus.m_mtime = CTime(int64_t(st.st_mtime));
  rStatus.m_atime = CTime(int64_t(st.st_atime));
  // Folders, devices and other non-regular files report size 0.
  rStatus.m_size = S_ISREG(st.st_mode) ? uint64_t(st.st_size) : 0;
  uint8_t attributes = 0;
  // Only the owner's write bit decides readOnly.
  if (!(st.st_mode & S_IWUSR)) attributes |= readOnly;
  std::string leaf = std::filesystem::path(path).filename().string();
  // Names beginning with a dot count as hidden, except the "." and ".." entries.
  if (!leaf.empty() && leaf[0] == '.' && leaf != "." && leaf != "..") attributes |= hidden;
  if (S_ISDIR(st.st_mode)) {
    attributes |= directory;
  } else if (S_ISREG(st.st_mode)) {
    attributes |= archive;
  } else {
    // Anything neither a folder nor a regular file, such as a device or pipe, is marked system.
    attributes |= system;
  }
  rStatus.m_attribute = attributes;
  std::error_code ec;
  // Unlike full_os_path, links are not resolved here; the path is only made absolute and tidied.
  std::string full = std::filesystem::absolute(path, ec).lexically_normal().string();
  std::string cp = base::cp1250::from_utf8(ec ? path : full);
  // Long names are cut to 259 bytes; the last byte stays zero from the reset above, so the name is
  // always terminated.
  std::strncpy(rStatus.m_szFullName, cp.c_str(), sizeof rStatus.m_szFullName - 1);
  return true;
}

void CFile::Rename(const char* lpszOldName, const char* lpszNewName) {
  base::OsError e = base::rename_file(base::os_path(lpszOldName), base::os_path(lpszNewName));
  // The exception names the old file, not the new one.
  if (e != base::OsError::None) throw CFileException(CFileException::CauseOf(e), lpszOldName);
}

void CFile::Remove(const char* lpszFileName) {
  base::OsError e = base::remove_file(base::os_path(lpszFileName));
  if (e != base::OsError::None) throw CFileException(CFileException::CauseOf(e), lpszFileName);
}
