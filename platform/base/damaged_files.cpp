/*
 * Keeps one list of noted damaged files for the whole process, behind a mutex. Each note is
 * appended in call order, and taking the list empties it within the same locked step.
 */
#include "platform/base/damaged_files.h"

#include <mutex>
#include <utility>

namespace base {

namespace {
std::mutex& noted_mutex() {
  static std::mutex m;
  return m;
}
// Function-local statics are built on first use, so a note made during another file's static
// initialization still finds the list and its mutex.
std::vector<DamagedFile>& noted() {
  static std::vector<DamagedFile> files;
  return files;
}
}  // namespace

void note_damaged_file(const std::string& path, const std::string& kept_as) {
  std::lock_guard lock(noted_mutex());
  noted().push_back({path, kept_as});
}

void note_folder_in_place(const std::string& path) {
  std::lock_guard lock(noted_mutex());
  noted().push_back({path, {}, true});
}

std::vector<DamagedFile> take_damaged_files() {
  std::lock_guard lock(noted_mutex());
  return std::exchange(noted(), {});
}

}  // namespace base
