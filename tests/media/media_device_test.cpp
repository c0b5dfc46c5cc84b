/*
 * Tests the media back end: opening devices and the error codes they report, playing a generated
 * wave and video, reading media element files by name in code page 1250, and a movie-player back
 * end driven by a fake library. WriteWave and WriteVideo write small files to the temp folder, and
 * the tests that use them remove them afterwards. RealDevice installs an error receiver in SetUp
 * that collects codes, and clears it in TearDown. The movie tests install a FakeMovies library and
 * unload it again, so the next test starts with no library.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <thread>
#include <chrono>
#include <string>

#include <QCoreApplication>
#include <QTimer>

#include "pictures/image/media_element.h"
#include "pictures/media/media_device.h"
#include "pictures/media/media_text.h"
#include "pictures/media/movie_player.h"
#include "platform/base/cp1250.h"
#include "platform/base/temp_folder.h"
#include "platform/gdi/core/bitmap_api.h"
#include "platform/gdi/core/dc_api.h"
#include "platform/gdi/core/draw_api.h"
#include "platform/gdi/core/object_api.h"
#include "tests/media/fake_media.h"
#include "platform/shell/wave_out.h"
#include "tests/support/gui_fixture.h"

namespace media {
namespace {

// A mono 8-bit wave of `ms` milliseconds at 8 kHz.
std::string WriteWave(int ms) {
  // The path is the same on every call, so each call overwrites the last file. At 8 kHz mono 8-bit
  // there are 8 one-byte samples a millisecond: 400 ms gives 3200 bytes.
  const std::string path = base::temp_folder() + "/proba.wav";
  const uint32_t samples = 8 * ms;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk (8 + 16) and the
  // data header (8) make 36, plus the samples.
  u32(36 + samples);
  out << "WAVEfmt ";
  // The 16-byte fmt body is PCM format 1, one channel, 8000 samples a second, 8000 bytes a second,
  // block alignment 1 and 8 bits.
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  out << "data";
  u32(samples);
  // 8-bit PCM is unsigned around 128, so samples alternate between 168 and 88 every 10 samples: a
  // 20-sample period, 400 Hz at 8 kHz.
  for (uint32_t i = 0; i < samples; ++i) out.put(char(128 + ((i / 10) % 2 ? 40 : -40)));
  return path;
}

// An uncompressed AVI of `frames` pictures of 32 by 24 pixels at 5 a second: the first half red,
// the second half blue.
std::string WriteVideo(int frames) {
  // A frame is 32 × 24 pixels of 3 bytes, 2304 bytes.
  constexpr uint32_t kWidth = 32, kHeight = 24, kFrameBytes = kWidth * kHeight * 3;
  const std::string path = base::temp_folder() + "/film.avi";
  std::string body;
  auto u32 = [](std::string& to, uint32_t v) { to.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::string& to, uint16_t v) { to.append(reinterpret_cast<const char*>(&v), 2); };
  // A chunk is its four-character id, the data length as four bytes, then the data.
  auto chunk = [&](const char* id, const std::string& data) {
    std::string out(id, 4);
    u32(out, uint32_t(data.size()));
    return out + data;
  };
  auto list = [&](const char* kind, const std::string& data) { return chunk("LIST", std::string(kind, 4) + data); };
  std::string avih;
  // The avih words: 200000 µs a frame (5 frames a second), bytes a second for 5 frames, padding,
  // flag 0x10 (has an index), the frame count, no initial frames, one stream, a one-frame buffer,
  // the width and height, and four reserved zeros.
  for (uint32_t v : {200000u, kFrameBytes * 5, 0u, 0x10u, uint32_t(frames), 0u, 1u, kFrameBytes, kWidth, kHeight, 0u, 0u,
                     0u, 0u}) {
    u32(avih, v);
  }
  // After the "vids" type and "DIB " handler come flags, priority, initial frames, scale 1 and
  // rate 5 (5 frames a second), start 0, length, buffer size, quality 0xFFFFFFFF and sample size
  // 0, then the frame rectangle as four 16-bit values.
  std::string strh = "vidsDIB ";
  for (uint32_t v : {0u, 0u, 0u, 1u, 5u, 0u, uint32_t(frames), kFrameBytes, 0xFFFFFFFFu, 0u}) u32(strh, v);
  for (uint16_t v : {uint16_t(0), uint16_t(0), uint16_t(kWidth), uint16_t(kHeight)}) u16(strh, v);
  std::string strf;
  // strf is a 40-byte bitmap info header: a positive height (bottom-up rows), one plane, 24 bits,
  // no compression, the image size, and zero resolutions and colour counts.
  u32(strf, 40);
  u32(strf, kWidth);
  u32(strf, kHeight);
  u16(strf, 1);
  u16(strf, 24);
  for (uint32_t v : {0u, kFrameBytes, 0u, 0u, 0u, 0u}) u32(strf, v);
  std::string movi = "movi";
  std::string index;
  for (int i = 0; i < frames; ++i) {
    // frames / 2 rounds down: with 10 frames, 0–4 are red and 5–9 blue; an odd count gives blue
    // the extra frame.
    const bool red = i < frames / 2;
    std::string pixels;
    // 24-bit DIB pixels store blue first, so these byte triples give red and blue.
    for (uint32_t p = 0; p < kWidth * kHeight; ++p) pixels += red ? std::string("\x00\x00\xff", 3) : std::string("\xff\x00\x00", 3);
    // Each index entry holds the chunk id, key-frame flag 0x10, the chunk's offset from the "movi"
    // word (taken before appending, so the first frame sits at 4) and the frame length.
    index += "00db";
    u32(index, 0x10);
    u32(index, uint32_t(movi.size()));
    u32(index, kFrameBytes);
    movi += chunk("00db", pixels);
  }
  // movi already begins with its kind, so it goes straight into a LIST chunk.
  body = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf))) +
         chunk("LIST", movi) + chunk("idx1", index);
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts "AVI " plus the body.
  const uint32_t size = uint32_t(4 + body.size());
  out.write(reinterpret_cast<const char*>(&size), 4);
  out << "AVI " << body;
  return path;
}

class RealDevice : public lumo::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Records each reported code in order; the window and message text are not used.
    SetMediaErrorReceiver([this](HWND, uint32_t code, const std::string&) { errors.push_back(code); });
  }
  void TearDown() override {
    // The receiver captures this fixture, so it is removed before the fixture goes.
    SetMediaErrorReceiver({});
    GuiTest::TearDown();
  }
  std::vector<uint32_t> errors;
};

TEST_F(RealDevice, DevicesThatCannotExistHereFailWithAClearCode) {
  struct Case {
    const char* type;
    const char* element;
    uint32_t code;
  } cases[] = {{"cdaudio", "", MCIERR_DEVICE_NOT_INSTALLED},
               {"sequencer", "utwor.mid", MCIERR_DEVICE_NOT_INSTALLED},
               {"", "utwor.mid", MCIERR_DEVICE_NOT_INSTALLED},
               {"", "dokument.xyz", kErrNoDriver},
               {"waveaudio", "", kErrFileRequired},
               {"teleks", "", MCIERR_INVALID_DEVICE_NAME},
               {"", "/nie/ma/takiego.wav", MCIERR_FILE_NOT_FOUND}};
  for (const Case& c : cases) {
    errors.clear();
    // Each case must fail with id 0 and exactly one error code; an empty type leaves the choice to
    // the element's extension.
    EXPECT_EQ(MciOpenDevice(nullptr, c.type, c.element, nullptr), 0) << c.type << c.element;
    EXPECT_EQ(errors, (std::vector<uint32_t>{c.code})) << c.type << c.element;
  }
}

TEST_F(RealDevice, AWaveFilePlaysToItsEnd) {
  const std::string path = WriteWave(400);
  MediaDevice device;
  device.id = MciOpenDevice(nullptr, "", path, &device);
  // Id 0 means opening failed, which this test takes as no back end.
  if (device.id == 0) GTEST_SKIP() << "no media back end on this machine";
  ASSERT_TRUE(MciQueryDevice(device));
  EXPECT_EQ(device.type, MCI_DEVTYPE_WAVEFORM_AUDIO);
  EXPECT_TRUE(device.has(kDevAudio));
  EXPECT_FALSE(device.has(kDevVideo));
  EXPECT_NEAR(device.rangeLength, 400, 30);
  EXPECT_EQ(device.alias.substr(0, 5), "MVMCI");
  if (shell::wave_output_audible()) {
    // Where an audio device exists the wave is heard to its end, which the device reports.
    HWND target = CreateWindowEx(0, lumo::test::test_window_class("MediaTarget", DefWindowProc), "", 0, 0, 0, 10,
                                 10, nullptr, nullptr, nullptr);
    device.playBar = target;
    // Both stop at the last position, rangeLength − 1 (about 399 for 400 ms), so the whole wave
    // plays.
    device.last = device.stopAt = device.rangeLength - 1;
    ASSERT_TRUE(MciPlay(device));
    MSG msg{};
    bool ended = false;
    const DWORD start = GetTickCount();
    // Polls for up to 5 seconds; unsigned subtraction stays right across a tick-counter wrap.
    while (!ended && GetTickCount() - start < 5000) {
      pump();
      while (PeekMessage(&msg, target, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) ended = msg.wParam == MCI_NOTIFY_SUCCESSFUL;
    }
    EXPECT_TRUE(ended);
  }
  MciCloseDevice(device.id);
  std::remove(path.c_str());
}

TEST_F(RealDevice, AVideoShowsItsPicturesAsTheyCome) {
  const std::string path = WriteVideo(10);
  // Opening waits for the file, but runs nothing else of the program meanwhile.
  bool ran = false;
  QTimer::singleShot(1, [&ran] { ran = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  MediaDevice device;
  device.id = MciOpenDevice(nullptr, "", path, &device);
  EXPECT_FALSE(ran);
  if (device.id == 0) GTEST_SKIP() << "no media back end on this machine";
  ASSERT_TRUE(MciQueryDevice(device));
  ASSERT_TRUE(device.has(kDevVideo));
  // 10 frames at 5 a second last 2000 ms.
  EXPECT_NEAR(device.rangeLength, 2000, 250);
  HWND picture = CreateWindowEx(0, lumo::test::test_window_class("VideoPicture", DefWindowProc), "", WS_POPUP, 0, 0,
                                32, 24, nullptr, nullptr, nullptr);
  ASSERT_TRUE(MciSetVideoWindow(device, picture));
  device.playBar = picture;
  device.last = device.stopAt = device.rangeLength - 1;
  ASSERT_TRUE(MciPlay(device));
  // Every new picture invalidates the window; what it then draws is the picture of the moment.
  std::set<std::string> seen;
  int repaints = 0;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 5000 && seen.size() < 2) {
    pump();
    // Lets Qt's events run for up to 20 ms on each pass.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    RECT dirty{};
    // No invalid area means no new picture since the last check.
    if (!GetUpdateRect(picture, &dirty, FALSE)) continue;
    // Validating clears the area, so the next invalidation marks the next picture.
    ValidateRect(picture, nullptr);
    ++repaints;
    HDC screen = GetDC(picture);
    HDC memory = CreateCompatibleDC(screen);
    // Draws into an off-screen bitmap and reads its centre pixel (16, 12); the loose thresholds
    // below accept colours near pure red and blue.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 24);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const RECT area{0, 0, 32, 24};
    MciDrawPicture(device, memory, &area);
    const COLORREF centre = GetPixel(memory, 16, 12);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(picture, screen);
    if (GetRValue(centre) > 200 && GetBValue(centre) < 60) seen.insert("red");
    if (GetBValue(centre) > 200 && GetRValue(centre) < 60) seen.insert("blue");
  }
  EXPECT_GE(repaints, 2);
  EXPECT_EQ(seen, (std::set<std::string>{"red", "blue"}));
  MciStop(device);
  MciCloseDevice(device.id);
  DestroyWindow(picture);
  std::remove(path.c_str());
}

TEST_F(RealDevice, AWaveFileNamedInPolishOpens) {
  // Names reach the device in code page 1250; the file on disk carries the UTF-8 name.
  const std::string plain = WriteWave(200);
  // A plain name opens first, to tell a missing back end from a name problem.
  if (const uint16_t id = MciOpenDevice(nullptr, "", plain, nullptr)) MciCloseDevice(id);
  else GTEST_SKIP() << "no media back end on this machine";
  const std::string utf8 = base::temp_folder() + "/źródło ąęłóśżźćń.wav";
  ASSERT_EQ(std::rename(plain.c_str(), utf8.c_str()), 0);
  MediaDevice device;
  // The name is converted to code page 1250, and opening must report no error.
  device.id = MciOpenDevice(nullptr, "", base::cp1250::from_utf8(utf8), &device);
  EXPECT_EQ(errors, std::vector<uint32_t>{});
  ASSERT_NE(device.id, 0);
  ASSERT_TRUE(MciQueryDevice(device));
  EXPECT_NEAR(device.rangeLength, 200, 30);
  MciCloseDevice(device.id);
  std::remove(utf8.c_str());
}

TEST(MediaElement, PlainFilesAreReadWhole) {
  const std::string path = WriteWave(10);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(MediaReadElement(path, bytes));
  // A 44-byte header plus 8 × 10 samples.
  EXPECT_EQ(bytes.size(), 44u + 80u);
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  EXPECT_FALSE(MediaReadElement(path + ".brak", bytes));
  // A compound name whose extension has no I/O procedure is an ordinary (missing) file.
  EXPECT_FALSE(MediaReadElement("/nie/ma/tytul.xyz+dzwiek.wav", bytes));
  MediaElementFile file;
  ASSERT_TRUE(MediaOpenElementFile(path, file));
  EXPECT_EQ(file.path, path);
  // An ordinary file is used in place, not copied to a temporary file.
  EXPECT_FALSE(file.temporary);
  // Names are code page 1250; the file system's names are UTF-8.
  const std::string polish = base::temp_folder() + "/dźwięk.wav";
  ASSERT_EQ(std::rename(path.c_str(), polish.c_str()), 0);
  ASSERT_TRUE(MediaReadElement(base::cp1250::from_utf8(polish), bytes));
  EXPECT_EQ(bytes.size(), 44u + 80u);
  ASSERT_TRUE(MediaOpenElementFile(base::cp1250::from_utf8(polish), file));
  // The path given back is the UTF-8 name on disk.
  EXPECT_EQ(file.path, polish);
  std::remove(polish.c_str());
}

// A movie library that plays a movie of `frames` frames with labels.
class FakeMovies : public MoviePlayerLibrary {
 public:
  // Byte 4 carries the frame count, read back as length, and byte 14 the value read back as width;
  // the count is cut to a byte, so counts over 255 wrap.
  int32_t mmpGetFileInfo(const char*, uint8_t* info, size_t size) override {
    std::memset(info, 0, size);
    info[4] = uint8_t(frames);
    info[14] = 64;
    info[18] = 48;
    return 1;
  }
  intptr_t mmpOpen(HWND, int32_t) override { return 7; }
  int32_t mmpLoadFile(intptr_t, const char*, uint32_t) override { return 1; }
  // frame follows GoToFrame and each Animate step.
  int32_t mmpGoToFrame(intptr_t, int16_t f, uint16_t) override {
    frame = f;
    return 1;
  }
  int32_t mmpStartAnimating(intptr_t, int32_t) override {
    playing = true;
    return 1;
  }
  int32_t mmpAnimate(intptr_t) override {
    ++frame;
    return 5;
  }
  int32_t mmpStopAnimating(intptr_t, int32_t) override {
    playing = false;
    return 1;
  }
  int32_t mmpAnimStopped(intptr_t) override { return !playing; }
  int16_t mmpGetCurFrame(intptr_t) override { return frame; }
  int32_t mmpGetMovieInfo(intptr_t, uint8_t* info, size_t size) override {
    std::memset(info, 0, size);
    info[4] = uint8_t(frames);
    return 1;
  }
  HPALETTE mmpGetPaletteHandle(intptr_t) override { return nullptr; }
  // Answers only codes -8, -6 and -7, writing through the answer pointer in the type each expects;
  // the table and names are static, so the pointers stay valid. Other codes report success and
  // write nothing.
  int32_t mmpGetInfo(intptr_t, int32_t code, void* answer, int32_t) override {
    static const uint16_t table[] = {10, 0, 20, 8, 30, 10, 40, 12};
    static const char names[] = "$$Wstęp#x$#$ Koniec";
    if (code == -8) *static_cast<int32_t*>(answer) = 4;
    if (code == -6) *static_cast<const uint16_t**>(answer) = table;
    if (code == -7) *static_cast<const char**>(answer) = names;
    return 1;
  }
  int32_t mmpUpdate(intptr_t, HDC, const RECT*) override { return 1; }
  int32_t mmpSetMute(intptr_t, int32_t) override { return 1; }
  uint32_t mmpError(int32_t, int32_t, int32_t) override { return 0; }
  int32_t mmpFreeFile(intptr_t, uint32_t) override { return 1; }
  int32_t mmpClose(intptr_t, int32_t) override {
    ++closes;
    return 1;
  }
  int frames = 50;
  int16_t frame = 0;
  bool playing = false;
  int closes = 0;
};

TEST(MoviePlayer, TheAbsentLibraryRefusesEveryMovie) {
  // Unloads first so no library set by an earlier test remains.
  MovieUnloadLibrary();
  MovieFileInfo info;
  EXPECT_FALSE(MovieGetFileInfo("film.mmm", info));
  MediaDevice device;
  std::vector<uint32_t> errors;
  SetMediaErrorReceiver([&](HWND, uint32_t code, const std::string&) { errors.push_back(code); });
  EXPECT_FALSE(MovieOpen(device, "film.mmm"));
  SetMediaErrorReceiver({});
  EXPECT_EQ(errors, (std::vector<uint32_t>{kErrMovieOpen}));
}

TEST(MoviePlayer, AFakeLibraryDrivesTheBackEnd) {
  // Kept shared so closes can be read after MovieClose.
  auto library = std::make_shared<FakeMovies>();
  SetMoviePlayerLibrary(library);
  MovieFileInfo info;
  ASSERT_TRUE(MovieGetFileInfo("film.mmm", info));
  EXPECT_EQ(info.length, 50);
  EXPECT_EQ(info.width, 64);
  MediaDevice device;
  ASSERT_TRUE(MovieOpen(device, "film.mmm"));
  EXPECT_EQ(device.id, 0x8000);
  EXPECT_EQ(device.type, MCI_DEVTYPE_ANIMATION);
  // A movie of n frames plays positions 2 to n.
  EXPECT_EQ(device.rangeStart, 2);
  EXPECT_EQ(device.rangeStart + device.rangeLength - 1, 50);
  const std::vector<MovieMark> marks = MovieLabelMarks(device);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_TRUE(marks[0].stop);
  EXPECT_EQ(marks[0].name, "Wstęp");
  EXPECT_EQ(marks[0].position, 9);
  EXPECT_TRUE(marks[1].section);
  EXPECT_EQ(marks[1].position, 21);
  EXPECT_EQ(marks[2].name, "Koniec");
  EXPECT_EQ(marks[2].position, 39);
  MovieClose(device);
  EXPECT_EQ(library->closes, 1);
  MovieUnloadLibrary();
}

TEST(MoviePlayer, TheSoundTrackDeviceNamedAfterTheMovieFollowsIt) {
  auto library = std::make_shared<FakeMovies>();
  SetMoviePlayerLibrary(library);
  test::Rig rig;  // the sound track's device
  MediaDevice sound;
  sound.id = MciOpenDevice(nullptr, "", "sciezka.wav", &sound);
  ASSERT_NE(sound.id, 0);
  MediaDevice device;
  // The movie's base name is the sound device's alias, with the extension in upper case.
  ASSERT_TRUE(MovieOpen(device, "/filmy/" + sound.alias + ".MMM"));
  EXPECT_EQ(device.movieState->soundAlias, sound.alias);
  ASSERT_TRUE(MoviePlay(device));
  // Playing the movie plays its sound device over 0–10000, as the rig's log shows.
  EXPECT_EQ(rig.script.log.back(), "play 0-10000");
  ASSERT_TRUE(MoviePause(device));
  EXPECT_EQ(rig.script.log.back(), "pause");
  MoviePlay(device);
  ASSERT_TRUE(MovieStop(device));
  EXPECT_EQ(rig.script.log.back(), "stop");
  MovieClose(device);
  // MciDriver gives nullptr once the id is closed.
  EXPECT_EQ(MciDriver(sound.id), nullptr);  // closed with the movie
  // A movie whose name no device carries has no sound track to steer.
  MediaDevice other;
  ASSERT_TRUE(MovieOpen(other, "/filmy/inny.mmm"));
  EXPECT_TRUE(other.movieState->soundAlias.empty());
  MovieClose(other);
  MovieUnloadLibrary();
}

}  // namespace
}  // namespace media
