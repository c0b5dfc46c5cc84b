// The damaged files of the program's own (settings, profile, keyboard shortcuts) that were met
// while they were read: each is set aside whole (os_file.h, set_aside_damaged) and noted here, so
// that the program can tell the user once it is up which file it was and where its copy lies. A
// folder in the place of such a file is noted too: it is left as it is, and told.
#pragma once

#include <string>
#include <vector>

namespace base {

struct DamagedFile {
  std::string path;     // where the file was
  std::string kept_as;  // where its copy lies; empty when it could not be moved and stays as it was
  bool folder = false;  // a folder stands where the file should be: nothing was read or moved
};

void note_damaged_file(const std::string& path, const std::string& kept_as);
// Notes a folder found in the place of a file of the program's own.
void note_folder_in_place(const std::string& path);
// The files noted since the last call, in the order they were met.
std::vector<DamagedFile> take_damaged_files();

}  // namespace base
