// The contents index's check: a whole index passes, one damaged anywhere, cut, emptied or missing
// is known, and indexes from before the check are taken as they always were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"
#include "shell/core/contents_check.h"
#include "shell/core/contents_index.h"
#include "shell/core/library_pair.h"

namespace {

// An index of three records as the compiler writes it: records, texts, check, stamp.
std::vector<uint8_t> Body() {
  std::vector<uint8_t> body(3 * shell::kContentsRecordSize + 24);
  for (size_t i = 0; i < body.size(); ++i) body[i] = uint8_t(i * 7 + 3);
  return body;
}

std::vector<uint8_t> Stamped(std::vector<uint8_t> file) {
  const std::vector<uint8_t> stamp = shell::PairStampBytes(shell::NewPairStamp());
  file.insert(file.end(), stamp.begin(), stamp.end());
  return file;
}

std::vector<uint8_t> Checked(std::vector<uint8_t> body) {
  const std::vector<uint8_t> check = shell::ContentsCheckBytes(body);
  body.insert(body.end(), check.begin(), check.end());
  return body;
}

TEST(ContentsCheck, DamageAnywhereIsKnownAndOldIndexesOpenAsBefore) {
  using State = shell::ContentsState;
  const std::vector<uint8_t> whole = Stamped(Checked(Body()));
  struct Case {
    const char* name;
    std::function<std::vector<uint8_t>()> file;
    bool title_stamped;
    State expected;
  };
  const std::vector<Case> cases = {
      {"whole", [&] { return whole; }, true, State::Sound},
      {"a record's byte changed", [&] { auto f = whole; f[5] ^= 0x40; return f; }, true, State::Damaged},
      {"a text's byte changed", [&] { auto f = whole; f[3 * 32 + 2] ^= 1; return f; }, true, State::Damaged},
      {"the check changed", [&] { auto f = whole; f[f.size() - 20] ^= 1; return f; }, true, State::Damaged},
      {"cut in half", [&] { auto f = whole; f.resize(f.size() / 2); return f; }, true, State::Damaged},
      {"cut before the stamp", [&] { auto f = whole; f.resize(f.size() - 16); return f; }, true, State::Damaged},
      {"empty", [] { return std::vector<uint8_t>(); }, true, State::Damaged},
      {"empty beside an old title", [] { return std::vector<uint8_t>(); }, false, State::Damaged},
      {"stamp taken off both files", [&] { return Checked(Body()); }, false, State::Sound},
      {"from before the check, stamped", [&] { return Stamped(Body()); }, true, State::Sound},
      {"from before the stamp", [&] { return Body(); }, false, State::Sound},
      {"only a stamp", [] { return Stamped({}); }, true, State::Damaged},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::CheckContentsBytes(c.file(), c.title_stamped), c.expected) << c.name;
}

TEST(ContentsCheck, AFileThatIsNotThereOrNoFileIsTold) {
  const std::string folder = base::temp_folder() + "/contents_check";
  std::filesystem::create_directories(folder + "/Index.idx");
  EXPECT_EQ(shell::CheckContentsIndex(folder + "/Index.idx", true), shell::ContentsState::NotAFile);
  EXPECT_EQ(shell::CheckContentsIndex(folder + "/brak.idx", true), shell::ContentsState::Missing);
  const std::string path = folder + "/Dobry.idx";
  ASSERT_EQ(base::write_file_atomic(path, Stamped(Checked(Body()))), base::OsError::None);
  EXPECT_EQ(shell::CheckContentsIndex(path, true), shell::ContentsState::Sound);
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    EXPECT_EQ(shell::CheckContentsIndex(path, true), shell::ContentsState::Unreadable);
  }
}

}  // namespace
