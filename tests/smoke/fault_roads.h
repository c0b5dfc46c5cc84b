// The fixture of the roads that meet damaged files and failing disks through the real program:
// what the program shows at its start (its main window, the library prompt, a message), the
// text of a message box as a user copies it (Ctrl+C), the walk through the parts of the program
// that read the library, and the bytes of files before and after, compared whole.
#pragma once

// The engine's headers come before Qt's (through the smoke fixture), whose keyword macros they
// would meet.
#include "engine/mvfs/container_format.h"
#include "engine/mvfs/container_io.h"
#include "engine/mvfs/handles.h"
#include "engine/mvfs/title_file_system.h"
#include "tests/smoke/smoke_fixture.h"

#include <fstream>
#include <iterator>
#include <map>

namespace lumo::test {

inline void put_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Where the bytes of an internal file of a library title lie in the title file: the offset of
// its first byte and their count; size 0 when the title has no such file.
struct ByteSpan {
  int64_t offset = 0;
  int64_t size = 0;
};

inline ByteSpan internal_file_span(const std::string& title_path, const std::string& name) {
  mvfs::FileMoniker moniker(title_path);
  mvfs::TitleFileSystemPtr fs = mvfs::FsOpen(&moniker, mvfs::kFsOpenReadOnly);
  if (!fs) return {};
  int32_t offset = 0;
  mvfs::FileHeader header;
  ByteSpan span;
  if (mvfs::DirectoryLookup(fs.get(), name.c_str(), offset) == 0 &&
      mvfs::ReadInternalFileHeader(fs.get(), offset, header) == 0) {
    span = {int64_t(offset) + mvfs::kFileHeaderSize, header.used};
  }
  mvfs::FsClose(std::move(fs));
  return span;
}

// The directory of the title file system: its own internal file, named by the container header.
inline ByteSpan directory_span(const std::string& title_path) {
  const std::vector<uint8_t> bytes = file_bytes(title_path);
  if (bytes.size() < size_t(mvfs::kContainerHeaderSize)) return {};
  const mvfs::ContainerHeader header =
      mvfs::ReadContainerHeader(std::span<const uint8_t, mvfs::kContainerHeaderSize>(bytes.data(), mvfs::kContainerHeaderSize));
  if (header.directory < mvfs::kContainerHeaderSize || size_t(header.directory) + mvfs::kFileHeaderSize > bytes.size()) {
    return {};
  }
  const mvfs::FileHeader file = mvfs::ReadFileHeader(
      std::span<const uint8_t, mvfs::kFileHeaderSize>(bytes.data() + header.directory, mvfs::kFileHeaderSize));
  return {int64_t(header.directory) + mvfs::kFileHeaderSize, file.used};
}

// Inverts `run` bytes at each of the given fractions of the span (0 the first byte, 1 the last
// run), so that every part of a structure is hit, its head included.
inline void flip_bytes(std::vector<uint8_t>& bytes, const ByteSpan& span, std::initializer_list<double> at, int64_t run) {
  for (double fraction : at) {
    const int64_t first = span.offset + int64_t(double(std::max<int64_t>(span.size - run, 0)) * fraction);
    for (int64_t i = first; i < first + run && i < span.offset + span.size && size_t(i) < bytes.size(); ++i) {
      bytes[size_t(i)] ^= 0xFF;
    }
  }
}

// English words that give away a text no user should read.
inline bool reads_english(const std::string& text) {
  std::string lower;
  for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"error", "file", "cannot", "failed", "unexpected", "denied", "invalid", "disk full", "disk is full"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

// A work file as the program writes it (the layout of shell/work_file.h): default settings, the
// statistics with a title, one query in the history and one sheet at `topic` without history.
inline std::vector<uint8_t> work_file(const std::string& title, const std::string& query, int32_t topic) {
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  auto text = [&](const std::string& t) {
    out.push_back(uint8_t(t.size()));
    out.insert(out.end(), t.begin(), t.end());
  };
  out.insert(out.end(), 4, 0);  // bold links
  u32(1);                       // workbook mode
  for (uint32_t colour : {0x808080u, 0xA4A0A0u, 0x808080u, 0x800080u, 0x008080u, 0x800000u, 0x808000u, 0u}) u32(colour);
  u32(600);  // working time
  u32(946684800);
  u32(946684800);
  for (int counter = 0; counter < 3; ++counter) u32(1);
  text(title);
  text("test");
  u32(0);  // bookmarks
  u32(1);
  text(query);
  u32(1);  // sheets
  u32(uint32_t(topic));
  text("");
  u32(0);
  u32(1);  // their histories
  u32(0);
  return out;
}

// Whether the machine lets a test mount file systems in namespaces of its own.
inline bool namespaces_allowed() { return run_program({"unshare", "-Urm", "true"}, {}, 10s).exit_code == 0; }

class FaultRoadsTest : public SmokeTest {
 protected:
  static constexpr const char* kLibraryPrompt = "LumoKAL - Informacja";

  // The main window's caption with the work at `path` open: the program's name and the file's.
  static std::string caption_of(const std::string& path) { return "LumoKAL - " + path.substr(path.rfind('/') + 1); }

  // The first visible window whose name starts with `prefix` within the time given; or empty
  // once the program has ended.
  std::string window_starting(const std::string& prefix, ChildProcess& program, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
      for (const auto& [id, name] : named_windows()) {
        if (name.compare(0, prefix.size(), prefix) == 0) return id;
      }
      if (program.wait_for(0ms)) return {};
      usleep(150000);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
  }

  // The texts of the message boxes that come while the program ends after Alt+F4 (each answered as
  // close_without_saving answers it), and its ending.
  std::optional<int> close_telling(ChildProcess& program, const std::string& main, std::vector<std::string>& told) {
    xdotool({"windowfocus", "--sync", main});
    keys_to(main, {"alt+F4"});
    const auto deadline = std::chrono::steady_clock::now() + 40s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::optional<int> status = program.wait_for(0ms)) return status;
      for (const std::string& box : message_boxes()) told.push_back(answer(box));
      usleep(200000);
    }
    return program.wait_for(0ms);
  }

  // "Plik", "Otwórz..." from the keyboard (the item's letter once the menu is drawn), and the
  // file's path typed into the question.
  bool open_from_menu(const std::string& main, const std::string& path) {
    xdotool({"windowfocus", "--sync", main});
    focus_sheet(main);
    if (!menu_opened(main, "alt+p")) return false;
    keys_to(main, {"o"});
    const std::string question = window_titled("Otwórz", 20s);
    if (question.empty()) return false;
    usleep(500000);
    keys_to(question, {"ctrl+a"});
    type_to(question, path, 10ms);
    keys_to(question, {"Return"});
    return true;
  }
};

// Two works beside the library, "pierwsza.lkl" and "druga.lkl", each with its own query: the roads
// of two starts on one settings folder.
class TwoWorksRoadsTest : public FaultRoadsTest {
 protected:
  void SetUp() override {
    FaultRoadsTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    first_work_ = folder_ + "/pierwsza.lkl";
    second_work_ = folder_ + "/druga.lkl";
    first_bytes_ = work_file("Pierwsza praca", "biblioteki", 2);
    second_bytes_ = work_file("Druga praca", "drzewa", 2);
    put_file(first_work_, first_bytes_);
    put_file(second_work_, second_bytes_);
  }

  std::string first_work_, second_work_;
  std::vector<uint8_t> first_bytes_, second_bytes_;
};

}  // namespace lumo::test
