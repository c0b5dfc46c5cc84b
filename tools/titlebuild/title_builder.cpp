/*
 * Collects named internal files and writes them into a new title container. Each file is held
 * either as an in-memory byte vector or as a TempSink backed by an unnamed temporary file. Adding
 * a name again replaces its entry and drops any copy cached by file(). write() walks the map in
 * name order and streams each file through write_internal_file in pieces of at most 1 MiB. It
 * closes the container and returns at the first failing code.
 */
#include "tools/titlebuild/title_builder.h"

#include <algorithm>
#include <stdexcept>

#include "engine/mvfs/fs_authoring.h"
#include "platform/base/temp_folder.h"

namespace titlebuild {

void VectorSink::overwrite(uint64_t offset, const uint8_t* data, size_t size) {
  // Writes over bytes already appended; the vector's size does not change.
  std::copy(data, data + size, bytes_.begin() + int64_t(offset));
}

std::runtime_error TempFileFailure(const std::string& what, base::OsError cause) {
  const std::string& folder = base::temp_folder();
  // An empty folder path is replaced by a generic phrase, so the message still reads as a
  // sentence.
  return std::runtime_error(what + " " + (folder.empty() ? std::string("the temporary folder") : folder) + ": " +
                            base::os_error_text(cause));
}

// A file in the temporary folder, without a name: it goes when the builder lets it go.
class TitleBuilder::TempSink : public ByteSink {
 public:
  TempSink() {
    if (const base::OsError e = base::create_unnamed_temp_file(file_); e != base::OsError::None)
      throw TempFileFailure("no temporary file can be made in", e);
  }
  void append(const uint8_t* data, size_t size) override {
    // size_ is the logical end, so each append writes there; zero-size appends touch no file.
    if (size) write(size_, data, size);
    size_ += size;
  }
  void overwrite(uint64_t offset, const uint8_t* data, size_t size) override {
    // Overwrite can never extend the file. With size_ 10, offset 8 and size 4, the end at 12
    // throws.
    if (offset + size > size_) throw std::runtime_error("a temporary file is written past its end");
    if (size) write(offset, data, size);
  }
  uint64_t size() const override { return size_; }
  // Bytes [offset, offset + size) into `out`; false when they cannot be read.
  bool read(uint64_t offset, uint8_t* out, size_t size) {
    return file_.read_at(offset, out, size) == base::OsError::None;
  }

 private:
  void write(uint64_t offset, const uint8_t* data, size_t size) {
    if (const base::OsError e = file_.write_at(offset, data, size); e != base::OsError::None)
      throw TempFileFailure("a temporary file cannot be written to", e);
  }

  base::OsFile file_;
  uint64_t size_ = 0;
};

void TitleBuilder::add_file(const std::string& name, std::vector<uint8_t> bytes) {
  // A cached read-back copy under this name would otherwise outlive the replaced file.
  read_back_.erase(name);
  files_[name] = {std::move(bytes), nullptr};
}

ByteSink& TitleBuilder::add_file_in_temp(const std::string& name) {
  read_back_.erase(name);
  Entry& entry = files_[name];
  entry = {{}, std::make_shared<TempSink>()};
  return *entry.temp;
}

const std::vector<uint8_t>& TitleBuilder::file(const std::string& name) const {
  // Unknown names get this static empty vector, so the returned reference stays valid.
  static const std::vector<uint8_t> none;
  const auto it = files_.find(name);
  if (it == files_.end()) return none;
  if (!it->second.temp) return it->second.bytes;
  // A temp-backed file is read again on every call into the same cached vector. A reference
  // returned earlier for this name sees the new contents, and a failed read leaves it empty.
  std::vector<uint8_t>& bytes = read_back_[name];
  bytes.resize(size_t(it->second.temp->size()));
  if (!it->second.temp->read(0, bytes.data(), bytes.size())) bytes.clear();
  return bytes;
}

namespace {

constexpr size_t kCopyPiece = size_t(1) << 20;

// Writes the internal file `name` from `size` bytes that `piece(offset, out, n)` gives; 0 or the
// container's code.
template <typename Piece>
int write_internal_file(mvfs::TitleFileSystem* fs, const std::string& name, uint64_t size, Piece piece) {
  mvfs::InternalFilePtr file = mvfs::FsCreateFile(fs, name.c_str(), 0);
  if (!file) return mvfs::FsGetLastError();
  for (uint64_t at = 0; at < size;) {
    // A 2.5 MiB file goes in pieces of 1 MiB, 1 MiB and 0.5 MiB.
    const size_t n = size_t(std::min<uint64_t>(kCopyPiece, size - at));
    const uint8_t* data = piece(at, n);
    if (!data || mvfs::FsWriteFile(file.get(), data, int64_t(n)) != int64_t(n)) {
      // A null piece means the temporary file could not be read, so there is no container error.
      // kFsWriteFailed is returned then, and also when the container reports 0.
      const int code = data ? mvfs::FsGetLastError() : 0;
      mvfs::FsAbandonFile(std::move(file));
      return code ? code : mvfs::kFsWriteFailed;
    }
    at += n;
  }
  return mvfs::FsCloseFile(std::move(file));
}

}  // namespace

int TitleBuilder::write(const std::string& path) const {
  // The title is always created fresh rather than opened.
  base::remove_file(path);
  const mvfs::FileMoniker moniker(path);
  mvfs::TitleFileSystemPtr fs = mvfs::FsCreate(&moniker, nullptr);
  if (!fs) return mvfs::FsGetLastError();
  std::vector<uint8_t> buffer;
  for (const auto& named : files_) {
    const std::string& name = named.first;
    const auto& entry = named.second;  // a plain reference: lambdas below capture it
    int code = 0;
    if (!entry.temp) {
      code = write_internal_file(fs.get(), name, entry.bytes.size(),
                                 [&](uint64_t at, size_t) { return entry.bytes.data() + at; });
    } else {
      // One buffer serves every piece of every temp-backed file. The pointer returned is valid
      // only until the next piece is asked for.
      code = write_internal_file(fs.get(), name, entry.temp->size(), [&](uint64_t at, size_t n) -> const uint8_t* {
        buffer.resize(n);
        return entry.temp->read(at, buffer.data(), n) ? buffer.data() : nullptr;
      });
    }
    if (code) {
      // The container is closed, but the first failure's code is returned rather than the close's.
      mvfs::FsClose(std::move(fs));
      return code;
    }
  }
  return mvfs::FsClose(std::move(fs));
}

}  // namespace titlebuild
