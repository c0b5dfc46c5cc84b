// The title builder: collects the internal files of a library title and writes them into a new title
// container through the container's authoring interface.
//
// Every writer of a stored format adds its file by name as finished bytes, or, for a large file, writes
// it piece by piece into a file the builder keeps in the private temporary folder rather than in
// memory. Adding a name again replaces the earlier file. Files are written in name order, so the same
// content always gives the same title.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/os_file.h"

namespace titlebuild {

// Where a writer puts a file's bytes: appended in order; bytes already written may be written over.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void append(const uint8_t* data, size_t size) = 0;
  virtual void overwrite(uint64_t offset, const uint8_t* data, size_t size) = 0;
  virtual uint64_t size() const = 0;
};

// A sink into a byte vector.
class VectorSink : public ByteSink {
 public:
  explicit VectorSink(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  void append(const uint8_t* data, size_t size) override { bytes_.insert(bytes_.end(), data, data + size); }
  void overwrite(uint64_t offset, const uint8_t* data, size_t size) override;
  uint64_t size() const override { return bytes_.size(); }

 private:
  std::vector<uint8_t>& bytes_;
};

// The failure of a file the builder keeps in the private temporary folder, for a message: `what`
// (ending in "in" or "to"), the folder and the cause ("a temporary file cannot be written to
// /tmp/lumokal-12-ab: the disk is full"). Such files have no name of their own.
std::runtime_error TempFileFailure(const std::string& what, base::OsError cause);

class TitleBuilder {
 public:
  void add_file(const std::string& name, std::vector<uint8_t> bytes);
  // A file written through the returned sink into a temporary file (valid until the name is added
  // again or the builder goes). Throws std::runtime_error when the temporary file cannot be made or
  // written.
  ByteSink& add_file_in_temp(const std::string& name);
  bool has_file(const std::string& name) const { return files_.count(name) != 0; }
  // The bytes of a file added (read back for one kept in a temporary file; empty for unknown names).
  const std::vector<uint8_t>& file(const std::string& name) const;

  // Creates the title at `path` (replacing an existing file) and writes every file; 0 or the
  // container's code of the first failure.
  int write(const std::string& path) const;

 private:
  class TempSink;
  struct Entry {
    std::vector<uint8_t> bytes;
    std::shared_ptr<TempSink> temp;  // the file's bytes are here when set (a copy of the builder shares it)
  };
  std::map<std::string, Entry> files_;
  mutable std::map<std::string, std::vector<uint8_t>> read_back_;
};

}  // namespace titlebuild
