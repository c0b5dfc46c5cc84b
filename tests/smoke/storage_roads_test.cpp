// The program's files met as a user meets them, through the real program: a library whose contents
// index is missing, a folder, damaged behind a sound end, cut or empty; two starts on one settings
// folder with different environments; a start while the first is still ending; a save through a
// link; a folder in the place of a settings file. What the user sees is checked, and the files on
// disk afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/smoke/fault_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

std::string index_of(const std::string& library) { return library + "/Index.idx"; }

struct IndexFault {
  const char* name;
  std::function<void(const std::string& index)> damage;
  const char* cause;  // the sentence that says what is wrong
};

void PrintTo(const IndexFault& fault, std::ostream* out) { *out << fault.name; }

const IndexFault kIndexFaults[] = {
    {"missing", [](const std::string& index) { std::filesystem::remove(index); }, "Nie ma go w katalogu biblioteki."},
    {"folder_in_its_place",
     [](const std::string& index) {
       std::filesystem::remove(index);
       std::filesystem::create_directory(index);
     },
     "W jego miejscu jest katalog, a nie plik."},
    // Records damaged while the end, with the pair stamp, survives: the labels would be garbled.
    {"damaged_behind_a_sound_end",
     [](const std::string& index) {
       std::vector<uint8_t> bytes = file_bytes(index);
       for (size_t at = 40; at < bytes.size() / 2; at += 97) bytes[at] ^= 0x5A;
       put_file(index, bytes);
     },
     "Jego zawartość jest niezgodna z zapisaną przy kompilacji albo plik jest niepełny."},
    {"cut",
     [](const std::string& index) {
       std::vector<uint8_t> bytes = file_bytes(index);
       bytes.resize(bytes.size() / 2 + 5);
       put_file(index, bytes);
     },
     "Jego zawartość jest niezgodna z zapisaną przy kompilacji albo plik jest niepełny."},
    {"empty", [](const std::string& index) { put_file(index, {}); },
     "Jego zawartość jest niezgodna z zapisaną przy kompilacji albo plik jest niepełny."},
};

class IndexFaultTest : public FaultRoadsTest, public ::testing::WithParamInterface<IndexFault> {};

// The program says in Polish that the contents index is damaged, with the file and the cause, and
// then asks for the library's folder; the library's files stay as they were.
TEST_P(IndexFaultTest, ADamagedContentsIndexIsToldAndTheLibraryPromptFollows) {
  const IndexFault& fault = GetParam();
  const std::string library = folder_ + "/library";
  fault.damage(index_of(library));
  const std::vector<uint8_t> title_before = file_bytes(library + "/LumoKAL.dat");
  const bool was_file = std::filesystem::is_regular_file(index_of(library));
  const std::vector<uint8_t> index_before = was_file ? file_bytes(index_of(library)) : std::vector<uint8_t>();

  std::shared_ptr<ChildProcess> program = start_program(library);
  const std::string box = message_box(*program, 90s);
  save_screen(std::string("contents_index_") + fault.name);
  ASSERT_FALSE(box.empty()) << fault.name << ": nothing was said; " << visible_windows() << "; the program "
                            << ending(program->wait_for(0ms));
  const std::string text = message_text(box);
  EXPECT_NE(text.find("Spis treści biblioteki jest uszkodzony lub niekompletny:\n\n" + index_of(library) + "\n\n" +
                      fault.cause),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("różnych kompilacji"), std::string::npos) << text;
  EXPECT_FALSE(reads_english(text)) << text;
  EXPECT_TRUE(window_titled(kNewWorkCaption, 0ms).empty()) << "the library opened";
  press(box);
  const std::string prompt = window_titled(kLibraryPrompt, 30s);
  save_screen(std::string("contents_index_prompt_") + fault.name);
  ASSERT_FALSE(prompt.empty()) << fault.name << ": no library prompt; " << visible_windows();
  xdotool({"windowfocus", "--sync", prompt});
  keys_to(prompt, {"Escape"});
  const std::optional<int> status = program->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status)) << ending(status);
  EXPECT_TRUE(file_bytes(library + "/LumoKAL.dat") == title_before);
  EXPECT_EQ(std::filesystem::is_regular_file(index_of(library)), was_file);
  if (was_file) {
    EXPECT_TRUE(file_bytes(index_of(library)) == index_before);
  }
}

INSTANTIATE_TEST_SUITE_P(Storage, IndexFaultTest, ::testing::ValuesIn(kIndexFaults),
                         [](const ::testing::TestParamInfo<IndexFault>& info) { return std::string(info.param.name); });

class SettingsFolderTest : public TwoWorksRoadsTest {
 protected:
  std::string config() const { return folder_ + "/config/LumoKAL"; }

  // The first message box whose copied text holds `fragment`, within the time given (windows that go
  // while they are read, as the first program's do while it ends, are passed over); its id and text.
  std::pair<std::string, std::string> box_saying(const std::string& fragment, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
      for (const std::string& box : message_boxes()) {
        const std::string text = message_text(box);
        if (text.find(fragment) != std::string::npos) return {box, text};
      }
      usleep(200000);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
  }

};

// A start from a terminal without a session (no runtime folder) beside a program started with one
// is the same program: it hands its work over and ends, and the first shows the work.
TEST_F(SettingsFolderTest, StartsWithAndWithoutARuntimeFolderAreOneProgram) {
  std::shared_ptr<ChildProcess> first = start_program(folder_ + "/library", {first_work_});
  const std::string main = window_titled(caption_of(first_work_), 90s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  std::shared_ptr<ChildProcess> second = start_program(folder_ + "/library", {second_work_}, {"XDG_RUNTIME_DIR"});
  const std::optional<int> second_end = second->wait_for(60s);
  ASSERT_TRUE(second_end.has_value()) << "the second start runs on its own: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*second_end)) << ending(second_end);
  std::string shown;
  for (int i = 0; i < 200 && shown.empty(); ++i) {
    shown = window_titled(caption_of(second_work_), 0ms);
    for (const std::string& box : message_boxes()) {
      const std::string text = message_text(box);
      press(box, text.find("Czy zapisać zmiany") != std::string::npos ? "Nie" : "");
    }
    usleep(200000);
  }
  save_screen("storage_two_environments");
  ASSERT_FALSE(shown.empty()) << "the first did not show the handed work: " << visible_windows();
  const std::optional<int> status = close_without_saving(*first, shown);
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  // Nothing of the program's lies in the shared /tmp under a fixed name.
  EXPECT_FALSE(std::filesystem::exists("/tmp/lumokal-" + std::to_string(getuid()) + "/LumoKAL Class.lock"));
}

// The first program's end is slow (each write of registry.dat held twice 6 s): it writes each
// settings file once, and a start meanwhile says after a few seconds that it waits, then opens its
// own work once the first has gone.
TEST_F(SettingsFolderTest, AStartWhileTheFirstEndsSlowlySaysItWaitsAndThenOpensItsWork) {
  std::shared_ptr<ChildProcess> first = start_program(
      folder_ + "/library", {first_work_}, {"LUMO_TEST_SAVE_PAUSE_MS=6000", "LUMO_TEST_SAVE_PAUSE_NAME=registry.dat"});
  const std::string main = window_titled(caption_of(first_work_), 90s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  const auto closed_at = std::chrono::steady_clock::now();
  keys_to(main, {"alt+F4"});
  ASSERT_TRUE(window_gone(caption_of(first_work_), 20s)) << "the first did not begin to end";
  ASSERT_FALSE(first->wait_for(0ms).has_value()) << "the first ended before the second start";
  std::shared_ptr<ChildProcess> second = start_program(folder_ + "/library", {second_work_});
  const auto [note, text] = box_saying("Czekam na jego zamknięcie", 30s);
  save_screen("storage_start_waits_for_the_first");
  const std::optional<int> first_end = first->wait_for(120s);
  const auto ended_at = std::chrono::steady_clock::now();
  ASSERT_TRUE(first_end.has_value()) << "the first did not end: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*first_end) && WEXITSTATUS(*first_end) == 0) << ending(first_end);
  // One write of registry.dat (two holds of 6 s), not one for every value stored (six writes: 72 s).
  EXPECT_LT(ended_at - closed_at, 40s);
  ASSERT_FALSE(note.empty()) << "the second start said nothing while it waited";
  EXPECT_NE(text.find("jeszcze się nie zakończył"), std::string::npos) << text;
  EXPECT_NE(text.find("Czekam na jego zamknięcie"), std::string::npos) << text;
  EXPECT_FALSE(reads_english(text)) << text;
  const std::string shown = window_titled(caption_of(second_work_), 60s);
  save_screen("storage_start_after_the_first");
  ASSERT_FALSE(shown.empty()) << "the second start did not open its work: " << visible_windows() << "; the second "
                              << ending(second->wait_for(0ms));
  const std::vector<std::string> boxes = message_boxes();
  EXPECT_TRUE(std::find(boxes.begin(), boxes.end(), note) == boxes.end()) << "the note stays";
  const std::optional<int> status = close_without_saving(*second, shown);
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
}

// A work shared with the group (mode 0664) and opened through a link on the desk: Ctrl+S writes the
// file the link points to, which keeps its mode, and the link stays a link.
TEST_F(SettingsFolderTest, ASaveThroughALinkKeepsTheLinkAndTheMode) {
  namespace fs = std::filesystem;
  const std::string real = folder_ + "/wspolne/praca.lkl";
  const std::string link = folder_ + "/pulpit/praca.lkl";
  fs::create_directories(folder_ + "/wspolne");
  fs::create_directories(folder_ + "/pulpit");
  put_file(real, file_bytes(first_work_));
  ASSERT_EQ(chmod(real.c_str(), 0664), 0);
  fs::create_symlink("../wspolne/praca.lkl", link);
  struct stat before {};
  ASSERT_EQ(stat(real.c_str(), &before), 0);
  std::shared_ptr<ChildProcess> program = start_program(folder_ + "/library", {link});
  const std::string main = window_titled(caption_of(link), 90s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  keys_to(main, {"ctrl+s"});
  // The save is done when the file behind the link is a new one.
  struct stat after {};
  for (int i = 0; i < 100 && (stat(real.c_str(), &after) != 0 || after.st_ino == before.st_ino); ++i) usleep(200000);
  save_screen("storage_saved_through_a_link");
  EXPECT_NE(after.st_ino, before.st_ino) << "the file behind the link was not saved";
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link was replaced by a file";
  EXPECT_EQ(after.st_mode & 07777, 0664u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ + "/pulpit"), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ + "/wspolne"), fs::directory_iterator()), 1);
  const std::optional<int> status = close_without_saving(*program, main);
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
}

class FolderInPlaceTest : public SettingsFolderTest, public ::testing::WithParamInterface<const char*> {};

// A folder where a settings file should be is told at the start, with the cause, and again at the
// end with the same cause; the folder stays.
TEST_P(FolderInPlaceTest, AFolderInPlaceOfASettingsFileIsToldAtTheStart) {
  const std::string path = config() + "/" + GetParam();
  std::filesystem::create_directories(config());
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  std::shared_ptr<ChildProcess> program = start_program(folder_ + "/library");
  const std::string box = message_box(*program, 90s);
  save_screen(std::string("storage_folder_in_place_") + GetParam());
  ASSERT_FALSE(box.empty()) << "nothing was said at the start: " << visible_windows();
  const std::string text = message_text(box);
  EXPECT_NE(text.find("W miejscu pliku " + path + " jest folder"), std::string::npos) << text;
  EXPECT_FALSE(reads_english(text)) << text;
  press(box);
  const std::string main = window_titled(kNewWorkCaption, 60s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  // Without the stored settings the tip of the day shows at the start, as for a new user.
  if (const std::string tip = window_titled("Porada dnia", 5s); !tip.empty()) {
    xdotool({"windowfocus", "--sync", tip});
    keys_to(tip, {"Escape"});
    window_gone("Porada dnia", 10s);
  }
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  keys_to(main, {"alt+F4"});
  const std::string last = message_box(*program, 30s);
  ASSERT_FALSE(last.empty()) << "nothing was said at the end: " << visible_windows();
  const std::string end_text = message_text(last);
  EXPECT_NE(end_text.find("Nie można zapisać ustawień programu w pliku " + path +
                          ".\nW miejscu pliku jest folder o tej samej nazwie."),
            std::string::npos)
      << end_text;
  press(last);
  const std::optional<int> status = program->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

INSTANTIATE_TEST_SUITE_P(Storage, FolderInPlaceTest, ::testing::Values("registry.dat", "LumoKAL.ini"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

}  // namespace
}  // namespace lumo::test
