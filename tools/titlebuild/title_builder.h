// The title builder: collects the internal files of a library title and writes them into a new title
// container through the container's authoring interface.
//
// Every writer of a stored format adds its file by name as finished bytes. Adding a name again
// replaces the earlier file. Files are written in name order, so the same content always gives the
// same title.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace titlebuild {

class TitleBuilder {
 public:
  void add_file(const std::string& name, std::vector<uint8_t> bytes);
  bool has_file(const std::string& name) const { return files_.count(name) != 0; }
  // The bytes of a file added with add_file (empty for unknown names).
  const std::vector<uint8_t>& file(const std::string& name) const;

  // Creates the title at `path` (replacing an existing file) and writes every file; 0 or the
  // container's code of the first failure.
  int write(const std::string& path) const;

 private:
  std::map<std::string, std::vector<uint8_t>> files_;
};

}  // namespace titlebuild
