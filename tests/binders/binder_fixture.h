// What the binder tests share: a fresh private folder, and the contents index of the library the
// compiler makes of the sample acts, read into memory once as the application does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "navigation/binder_library.h"
#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"
#include "shell/core/contents_reader.h"
#include "tests/compiler/library_fixture.h"

namespace binders_test {

// An empty folder of that name in the private temporary folder.
inline std::string FreshFolder(const std::string& name) {
  const std::string folder = base::temp_folder() + "/" + name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline const shell::ContentsIndexReader& SampleIndex() {
  static shell::ContentsIndexReader index = [] {
    shell::ContentsIndexReader r;
    const auto& library = compiler_test::Compile(compiler_test::SourceDir() + "/samples/acts", "binders_sample");
    std::vector<uint8_t> bytes;
    base::read_file(library.folder + "/Index.idx", bytes);
    r.OpenBytes(bytes);
    return r;
  }();
  return index;
}

// A library of the sample acts named in `files` (a folder of their own, compiled once per test
// program under `name`): its contents index, read into memory. A file that `rewritten` gives a text
// for is written with that text in place of the sample's.
inline const shell::ContentsIndexReader& SampleSubsetIndex(const std::vector<std::string>& files, const std::string& name,
                                                          const std::map<std::string, std::string>& rewritten = {}) {
  static std::map<std::string, std::unique_ptr<shell::ContentsIndexReader>> done;
  auto& slot = done[name];
  if (slot) return *slot;
  const std::string acts = FreshFolder(name + "_acts");
  for (const std::string& file : files) {
    if (const auto text = rewritten.find(file); text != rewritten.end()) {
      std::ofstream(acts + "/" + file, std::ios::binary) << text->second;
    } else {
      std::filesystem::copy_file(compiler_test::SourceDir() + "/samples/acts/" + file, acts + "/" + file);
    }
  }
  const auto& library = compiler_test::Compile(acts, name);
  std::vector<uint8_t> bytes;
  base::read_file(library.folder + "/Index.idx", bytes);
  slot = std::make_unique<shell::ContentsIndexReader>();
  slot->OpenBytes(bytes);
  return *slot;
}

// The first record of the sample index that `wanted` accepts, or -1.
inline int32_t FindRecord(const std::function<bool(const shell::ContentsRecord&)>& wanted) {
  const shell::ContentsIndexReader& index = SampleIndex();
  for (int32_t n = 0; n < index.RecordCount(); ++n) {
    shell::ContentsRecord r;
    if (index.ReadRecord(n, r) && wanted(r)) return n;
  }
  return -1;
}

// The act record of a library's index at a year and position, or -1.
inline int32_t ActAt(const shell::ContentsIndexReader& index, int year, int position) {
  const binders::Library library = binders::LibraryOf(index);
  for (int32_t r = 0; r < library.Count(); ++r) {
    binders::ActAddress address;
    if (binders::AddressOf(library, r, address) && address.year == year && address.position == position) return r;
  }
  return -1;
}

}  // namespace binders_test
