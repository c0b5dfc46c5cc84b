// The contents index's check: a whole index passes, one damaged anywhere, cut, emptied or missing
// is known, and indexes from before the check are taken as they always were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"
#include "shell/core/contents_check.h"
#include "shell/core/contents_index.h"
#include "shell/core/library_pair.h"

namespace {

// An index of three records as the compiler writes it: records, texts, check, stamp.
std::vector<uint8_t> Body() {
  // Three records plus 24 bytes standing for their texts. With the 32-byte records the reader test
  // encodes, this is 120 bytes, the length written into the hand-made check block further down.
  std::vector<uint8_t> body(3 * shell::kContentsRecordSize + 24);
  // A fill derived from position (byte i is i*7+3 modulo 256, so 3, 10, 17, ...) keeps the
  // expected CRC fixed, and makes any flipped byte differ from what the check covers.
  for (size_t i = 0; i < body.size(); ++i) body[i] = uint8_t(i * 7 + 3);
  return body;
}

// Takes the file by value so each case builds its own copy, then appends a freshly made pair stamp
// after everything else.
std::vector<uint8_t> Stamped(std::vector<uint8_t> file) {
  const std::vector<uint8_t> stamp = shell::PairStampBytes(shell::NewPairStamp());
  file.insert(file.end(), stamp.begin(), stamp.end());
  return file;
}

// The check is computed over exactly the bytes passed in, so Stamped(Checked(Body())) lays them
// out as body, check, stamp.
std::vector<uint8_t> Checked(std::vector<uint8_t> body) {
  const std::vector<uint8_t> check = shell::ContentsCheckBytes(body);
  body.insert(body.end(), check.begin(), check.end());
  return body;
}

// Each case pairs the index bytes with whether the title is stamped. That flag separates an index
// from before the stamp (no stamp on either side) from one whose stamp was cut off.
TEST(ContentsCheck, DamageAnywhereIsKnownAndOldIndexesOpenAsBefore) {
  using State = shell::ContentsState;
  // Built once; each lambda copies it, so every damaged variant starts from the same sound bytes.
  const std::vector<uint8_t> whole = Stamped(Checked(Body()));
  struct Case {
    const char* name;
    std::function<std::vector<uint8_t>()> file;
    bool title_stamped;
    State expected;
  };
  // An empty file is damaged even beside an unstamped title, while a bare Body() with no check
  // passes there: zero bytes never count as an index from before the check.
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
  // The case name goes into the failure message, so a failing row names itself.
  for (const Case& c : cases) EXPECT_EQ(shell::CheckContentsBytes(c.file(), c.title_stamped), c.expected) << c.name;
}

// The check carries the standard CRC-32 of the bytes before it (the published values for the
// common inputs, the rest worked out apart from this code), so indexes compiled before read as they did.
TEST(ContentsCheck, TheCheckCarriesTheCrc32OfTheBytesBeforeIt) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    uint32_t crc;
  };
  // Copies the characters without a terminator, so the CRC covers exactly the text shown.
  auto bytes = [](std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  // 100000 bytes give a length above 65535, so the size field's third byte is used: 100000 is
  // 0x0186A0, written A0 86 01 00.
  std::vector<uint8_t> long_run(100000);
  for (size_t i = 0; i < long_run.size(); ++i) long_run[i] = uint8_t(i * 7 + 3);
  const std::vector<Case> cases = {
      {"nothing", {}, 0x00000000},
      {"one letter", bytes("a"), 0xE8B7BE43},
      {"the nine digits", bytes("123456789"), 0xCBF43926},
      {"a sentence", bytes("The quick brown fox jumps over the lazy dog"), 0x414FA339},
      {"a line of an act in CP1250", bytes("Art. 1. Ustawa okre\x9c" "la zasady ochrony \x9c" "rodowiska"), 0x8A84FEAD},
      {"three records and their texts", Body(), 0x3A47AD39},
      {"a long index", long_run, 0xF730CAA8},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> check = shell::ContentsCheckBytes(c.bytes);
    // The size field holds the length truncated to 32 bits; every case here fits.
    const uint32_t size = uint32_t(c.bytes.size());
    // Tag, then length, then CRC, both low byte first. For "123456789" this is 9,0,0,0 followed by
    // 0x26,0x39,0xF4,0xCB.
    const std::vector<uint8_t> expected = {
        'L', 'u', 'm', 'o', 'S', 'U', 'M', 'A',
        uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24),
        uint8_t(c.crc), uint8_t(c.crc >> 8), uint8_t(c.crc >> 16), uint8_t(c.crc >> 24)};
    EXPECT_EQ(check, expected) << c.name;
  }
  // An index as the compiler has always written it reads as whole; a check one bit off does not.
  const std::vector<uint8_t> block = {'L', 'u', 'm', 'o', 'S', 'U', 'M', 'A', 120, 0, 0, 0, 0x39, 0xAD, 0x47, 0x3A};
  // The literal block above is appended: 120 for the length and 0x3A47AD39 split low byte first,
  // the same CRC the table gives for Body().
  std::vector<uint8_t> written = Body();
  written.insert(written.end(), block.begin(), block.end());
  // Read as sound both with a stamp after the check and with none when the title has none.
  EXPECT_EQ(shell::CheckContentsBytes(Stamped(written), true), shell::ContentsState::Sound);
  EXPECT_EQ(shell::CheckContentsBytes(written, false), shell::ContentsState::Sound);
  // Flips the lowest bit of the CRC's top byte; tag and length stay intact, so only the CRC
  // comparison can reject the file.
  written.back() ^= 1;
  EXPECT_EQ(shell::CheckContentsBytes(written, false), shell::ContentsState::Damaged);
}

TEST(ContentsCheck, AFileThatIsNotThereOrNoFileIsTold) {
  const std::string folder = base::temp_folder() + "/contents_check";
  // A directory at the index's path, so the path exists but is not a regular file.
  std::filesystem::create_directories(folder + "/Index.idx");
  EXPECT_EQ(shell::CheckContentsIndex(folder + "/Index.idx", true), shell::ContentsState::NotAFile);
  // Nothing exists at this path, a result kept apart from NotAFile.
  EXPECT_EQ(shell::CheckContentsIndex(folder + "/brak.idx", true), shell::ContentsState::Missing);
  const std::string path = folder + "/Dobry.idx";
  // ASSERT, so the read checks below never run against a file that failed to be written.
  ASSERT_EQ(base::write_file_atomic(path, Stamped(Checked(Body()))), base::OsError::None);
  EXPECT_EQ(shell::CheckContentsIndex(path, true), shell::ContentsState::Sound);
  // Root reads a file whatever its mode, so the unreadable case is only tried under another user.
  if (::geteuid() != 0) {
    // Mode 0 clears every permission bit.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    EXPECT_EQ(shell::CheckContentsIndex(path, true), shell::ContentsState::Unreadable);
  }
}

}  // namespace
