// The damaged files of the program's own (settings, profile, keyboard shortcuts) that were met
// while they were read: each is set aside whole (os_file.h, set_aside_damaged) and noted here, so
// that the program can tell the user once it is up which file it was and where its copy lies.
#pragma once

#include <string>
#include <vector>

namespace base {

struct DamagedFile {
  std::string path;     // where the file was
  std::string kept_as;  // where its copy lies; empty when it could not be moved and stays as it was
};

void note_damaged_file(const std::string& path, const std::string& kept_as);
// The files noted since the last call, in the order they were met.
std::vector<DamagedFile> take_damaged_files();

}  // namespace base
