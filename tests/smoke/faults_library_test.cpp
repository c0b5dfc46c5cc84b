// A damaged library met through the real program: the title file cut short at several points or
// with inverted bytes in its file system, B-trees, topic blocks, full-text index and keyword
// indexes, and a contents index cut short, empty or of another library. Each time the program
// starts and its reading roads are walked (acts opened from the tree, a query, the titles index),
// or it says in Polish what is wrong; it never crashes or hangs, ends cleanly, and leaves the
// library's files as they were, byte for byte. A compile killed between the renames of its two
// files is refused by the reader and finished by the next compile; a library without the pair
// stamp opens as before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/fts/index/word_wheel.h"
#include "tests/smoke/fault_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

struct LibraryFault {
  const char* name;
  // Damages the library in the folder given (the acts' folder is the second argument).
  std::function<void(const std::string& library, const std::string& other_library)> damage;
};

void PrintTo(const LibraryFault& fault, std::ostream* out) { *out << fault.name; }

std::string title_of(const std::string& library) { return library + "/LumoKAL.dat"; }
std::string index_of(const std::string& library) { return library + "/Index.idx"; }

void flip_in(const std::string& library, std::initializer_list<std::string> names) {
  const std::string path = title_of(library);
  std::vector<uint8_t> bytes = file_bytes(path);
  for (const std::string& name : names) {
    const ByteSpan span = name.empty() ? directory_span(path) : internal_file_span(path, name);
    ASSERT_GT(span.size, 0) << "the library has no internal file " << name;
    flip_bytes(bytes, span, {0.0, 0.1, 0.35, 0.6, 1.0}, 12);
  }
  put_file(path, bytes);
}

std::vector<std::string> keyword_files(const std::string& index) {
  const fts::KeywordIndexNames names = fts::WwFileNames(index);
  return {names.btree, names.map, names.data};
}

// Cuts the title file in the middle of one of its internal files ("" the file system's directory).
void cut_in(const std::string& library, const std::string& name) {
  const std::string path = title_of(library);
  const ByteSpan span = name.empty() ? directory_span(path) : internal_file_span(path, name);
  ASSERT_GT(span.size, 0) << "the library has no internal file " << name;
  std::vector<uint8_t> bytes = file_bytes(path);
  bytes.resize(size_t(span.offset + span.size / 2));
  put_file(path, bytes);
}

const LibraryFault kFaults[] = {
    {"title_empty", [](const std::string& l, const std::string&) { put_file(title_of(l), {}); }},
    {"title_cut_in_header", [](const std::string& l, const std::string&) {
       std::vector<uint8_t> bytes = file_bytes(title_of(l));
       bytes.resize(9);
       put_file(title_of(l), bytes);
     }},
    {"title_cut_in_file_system", [](const std::string& l, const std::string&) { cut_in(l, ""); }},
    {"title_cut_in_full_text_index", [](const std::string& l, const std::string&) { cut_in(l, "|MVINDEX"); }},
    {"title_cut_in_topic_blocks", [](const std::string& l, const std::string&) { cut_in(l, "|TOPIC"); }},
    {"title_cut_in_keyword_index", [](const std::string& l, const std::string&) { cut_in(l, "|aKWBTREE"); }},
    {"title_cut_before_last_byte", [](const std::string& l, const std::string&) {
       std::vector<uint8_t> bytes = file_bytes(title_of(l));
       bytes.pop_back();
       put_file(title_of(l), bytes);
     }},
    {"title_header_inverted", [](const std::string& l, const std::string&) {
       std::vector<uint8_t> bytes = file_bytes(title_of(l));
       flip_bytes(bytes, {4, 12}, {0.0}, 12);
       put_file(title_of(l), bytes);
     }},
    {"file_system_directory_inverted", [](const std::string& l, const std::string&) { flip_in(l, {""}); }},
    {"context_and_title_trees_inverted",
     [](const std::string& l, const std::string&) { flip_in(l, {"|CONTEXT", "|TTLBTREE"}); }},
    {"system_and_phrases_inverted", [](const std::string& l, const std::string&) { flip_in(l, {"|SYSTEM", "|Phrases"}); }},
    {"topic_blocks_inverted", [](const std::string& l, const std::string&) { flip_in(l, {"|TOPIC"}); }},
    {"full_text_index_inverted", [](const std::string& l, const std::string&) { flip_in(l, {"|MVINDEX"}); }},
    {"keyword_indexes_inverted", [](const std::string& l, const std::string&) {
       for (const char* index : {"|a", "|t", "|k"}) {
         const std::vector<std::string> files = keyword_files(index);
         const std::string path = title_of(l);
         std::vector<uint8_t> bytes = file_bytes(path);
         for (const std::string& name : files) {
           const ByteSpan span = internal_file_span(path, name);
           if (span.size > 0) flip_bytes(bytes, span, {0.0, 0.5, 1.0}, 8);
         }
         put_file(path, bytes);
       }
     }},
    {"contents_index_empty", [](const std::string& l, const std::string&) { put_file(index_of(l), {}); }},
    {"contents_index_cut", [](const std::string& l, const std::string&) {
       std::vector<uint8_t> bytes = file_bytes(index_of(l));
       bytes.resize(bytes.size() / 2 + 5);
       put_file(index_of(l), bytes);
     }},
    {"contents_index_of_another_library",
     [](const std::string& l, const std::string& other) { put_file(index_of(l), file_bytes(index_of(other))); }},
};

class LibraryFaultTest : public FaultRoadsTest, public ::testing::WithParamInterface<LibraryFault> {
 protected:
  // Every message box the program shows: its text must be Polish; the save question is answered
  // "Nie", any other box with its default button. What was shown is kept for the report.
  bool dismiss_messages(ChildProcess& program) {
    bool any = false;
    for (const std::string& id : message_boxes()) {
      const std::string text = message_text(id);
      messages_.push_back(text);
      EXPECT_FALSE(reads_english(text)) << GetParam().name << ": a message in English: " << text;
      press(id, text.find("Czy zapisać zmiany") != std::string::npos ? "Nie" : "");
      any = true;
    }
    (void)program;
    return any;
  }

  // Keys to `window`, each once it has the keyboard (a message that came of a key before holds it
  // until it is answered) and followed by a look for messages; false once the program has gone.
  bool walk(ChildProcess& program, const std::string& window, std::initializer_list<std::string> names) {
    for (const std::string& key : names) {
      for (int look = 0; look < 10 && !program.wait_for(0ms) && !keyboard_with(window, 1s); ++look) {
        dismiss_messages(program);
      }
      if (program.wait_for(0ms)) return false;
      keys_to(window, {key});
      dismiss_messages(program);
    }
    return !program.wait_for(0ms);
  }

  // The library's reading roads: acts and their parts from the tree (the first yearbook's and
  // the last one's), a query, the titles index.
  void walk_reading_roads(ChildProcess& program, const std::string& main) {
    const Geometry frame = geometry_of(main);
    // Each act opened takes the keys; a click on the tree's row gives them back for the next one.
    auto open_next = [&](int acts) {
      for (int i = 0; i < acts; ++i) {
        focus_tree_selection(frame);
        if (!walk(program, main, {"Down", "Return"})) return false;
      }
      return true;
    };
    focus_tree(frame);
    if (!walk(program, main, {"Home", "Right", "Down", "Right", "Down", "Return"}) || !open_next(2)) return;
    focus_tree(frame);
    if (!walk(program, main, {"End", "Right", "Down", "Right", "Down", "Return"}) || !open_next(1)) return;
    save_screen(std::string(GetParam().name) + "_tree_walked");
    focus_sheet(main);
    if (!walk(program, main, {"Next", "Next", "End", "Home", "ctrl+q"})) return;
    const std::string find = window_titled("Znajdź/Przejdź do", 5s);
    dismiss_messages(program);
    if (!find.empty()) {
      type_to(find, "ustawa", 30ms);
      if (!walk(program, find, {"Return"})) return;
      usleep(1500000);
      dismiss_messages(program);
      save_screen(std::string(GetParam().name) + "_query");
      if (!walk(program, find, {"Escape"})) return;
      window_gone("Znajdź/Przejdź do", 3s);
    }
    xdotool({"windowfocus", "--sync", main});
    focus_tree(frame);
    if (!walk(program, main, {"F5"})) return;
    const std::string titles = window_titled("Indeks tytułów", 5s);
    dismiss_messages(program);
    if (!titles.empty()) {
      type_to(titles, "o bi");
      usleep(500000);
      dismiss_messages(program);
      save_screen(std::string(GetParam().name) + "_titles_index");
      walk(program, titles, {"Escape"});
      window_gone("Indeks tytułów", 3s);
    }
  }

  std::vector<std::string> messages_;
};

TEST_P(LibraryFaultTest, TheProgramStartsOrSaysWhatIsWrongAndLeavesTheLibraryAlone) {
  const LibraryFault& fault = GetParam();
  const std::string library = folder_ + "/library";
  // Another library, of three of the acts, for the contents index of another library.
  const std::string other = compile_sample({"1998_35.txt", "2000_15.txt", "2004_104.txt"}, "other_library");
  ASSERT_FALSE(other.empty());
  fault.damage(library, other);
  if (HasFatalFailure()) return;
  const std::vector<uint8_t> title_before = file_bytes(title_of(library));
  const std::vector<uint8_t> index_before = file_bytes(index_of(library));

  std::shared_ptr<ChildProcess> program = start_program(library);
  ASSERT_TRUE(program->started());
  // The program comes up with the new work, or asks for the library's folder, or says what is
  // wrong; the splash alone is not an answer.
  std::string shown;
  const auto deadline = std::chrono::steady_clock::now() + 90s;
  while (shown.empty() && std::chrono::steady_clock::now() < deadline && !program->wait_for(0ms)) {
    for (const auto& [id, name] : named_windows()) {
      if (name == kNewWorkCaption || name == kLibraryPrompt) shown = name;
    }
    if (shown.empty() && dismiss_messages(*program)) continue;
    usleep(200000);
  }
  save_screen(std::string(fault.name) + "_start");
  std::optional<int> status = program->wait_for(0ms);
  ASSERT_FALSE(status && WIFSIGNALED(*status)) << fault.name << ": the program " << ending(status);
  ASSERT_FALSE(shown.empty() && !status) << fault.name << ": the program hangs; windows: " << visible_windows();

  if (shown == kLibraryPrompt) {
    // The folder holds no library the program can read: "Przerwij" ends the start.
    const std::string prompt = window_titled(kLibraryPrompt, 1s);
    xdotool({"windowfocus", "--sync", prompt});
    keys_to(prompt, {"Escape"});
    status = program->wait_for(30s);
    if (!status) save_screen(std::string(fault.name) + "_prompt_stays");
    ASSERT_TRUE(status.has_value()) << fault.name << ": the program did not end after the prompt's Przerwij";
  } else if (shown == kNewWorkCaption) {
    const std::string main = window_titled(kNewWorkCaption, 1s);
    ASSERT_FALSE(main.empty());
    usleep(1000000);
    dismiss_messages(*program);
    walk_reading_roads(*program, main);
    status = program->wait_for(0ms);
    ASSERT_FALSE(status.has_value()) << fault.name << ": the program " << ending(status)
                                     << " on the reading roads; messages: " << testing::PrintToString(messages_);
    xdotool({"windowfocus", "--sync", main});
    keys_to(main, {"alt+F4"});
    for (int i = 0; i < 100 && !(status = program->wait_for(0ms)); ++i) {
      dismiss_messages(*program);
      usleep(200000);
    }
    if (!status) save_screen(std::string(fault.name) + "_not_closed");
    ASSERT_TRUE(status.has_value()) << fault.name << ": Alt+F4 did not end the program: " << visible_windows();
  }
  ASSERT_TRUE(WIFEXITED(*status)) << fault.name << ": the program " << ending(status);
  EXPECT_TRUE(file_bytes(title_of(library)) == title_before) << fault.name << ": the library title changed";
  EXPECT_TRUE(file_bytes(index_of(library)) == index_before) << fault.name << ": the contents index changed";
  std::cout << fault.name << ": " << (shown.empty() ? std::string("ended") : shown) << "; messages: "
            << testing::PrintToString(messages_) << "\n";
}

class LibrarySwitchTest : public FaultRoadsTest {
 protected:
  // The reader started on the library: the main window with its new work within the time, the
  // texts of the messages it showed first kept (each answered with its default button).
  std::string comes_up(ChildProcess& program) {
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (std::chrono::steady_clock::now() < deadline && !program.wait_for(0ms)) {
      const std::string main = window_titled(kNewWorkCaption, 0ms);
      if (!main.empty()) return main;
      for (const std::string& box : message_boxes()) {
        messages_.push_back(message_text(box));
        press(box);
      }
      usleep(200000);
    }
    return {};
  }

  void close_program(ChildProcess& program, const std::string& main) {
    xdotool({"windowfocus", "--sync", main});
    keys_to(main, {"alt+F4"});
    std::optional<int> status = program.wait_for(30s);
    ASSERT_TRUE(status.has_value()) << visible_windows();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  }

  std::vector<std::string> messages_;
};

// A compile stopped between renaming the title and renaming its index leaves the new title beside
// the old index. The reader refuses that pair in Polish (and asks for a library's folder) instead
// of showing one library's tree over the other's texts; the next compile, even one that fails,
// puts the waiting index in place, and the reader opens the library.
TEST_F(LibrarySwitchTest, ACompileKilledBetweenItsRenamesIsRefusedAndTheNextRunFinishesIt) {
  const std::string library = folder_ + "/library";
  const std::string acts = folder_ + "/few_acts";
  ASSERT_EQ(mkdir(acts.c_str(), 0700), 0);
  for (const char* act : {"1998_35.txt", "2000_15.txt", "2004_104.txt"}) {
    std::filesystem::copy_file(sample_acts() + "/" + act, acts + "/" + act);
  }
  const std::vector<uint8_t> old_index = file_bytes(index_of(library));
  const std::optional<shell::PairStamp> old_stamp = shell::TitlePairStamp(title_of(library));
  ASSERT_TRUE(old_stamp.has_value());
  std::vector<std::string> env = environment();
  env.insert(env.end(), {"LUMO_TEST_SAVE_PAUSE_MS=60000", "LUMO_TEST_SAVE_PAUSE_NAME=Index.idx"});
  {
    ChildProcess compile({.arguments = {LUMOKAL_COMPILER, "--acts", acts, "--out", library}, .environment = env});
    ASSERT_TRUE(compile.started());
    // Held between the renames: the title is in place, its index still under the temporary name.
    bool held = false;
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!held && std::chrono::steady_clock::now() < deadline && !compile.wait_for(0ms)) {
      held = !std::filesystem::exists(title_of(library) + ".tmp") && std::filesystem::exists(index_of(library) + ".tmp");
      if (!held) usleep(100000);
    }
    ASSERT_TRUE(held) << "the compile never stopped between its renames; it " << ending(compile.wait_for(0ms));
    ASSERT_TRUE(compile.send_signal(SIGKILL));
    const std::optional<int> status = compile.wait_for(10s);
    ASSERT_TRUE(status && WIFSIGNALED(*status)) << ending(status);
  }
  const std::optional<shell::PairStamp> new_stamp = shell::TitlePairStamp(title_of(library));
  ASSERT_TRUE(new_stamp.has_value());
  EXPECT_NE(new_stamp, old_stamp);
  EXPECT_TRUE(file_bytes(index_of(library)) == old_index);
  const std::vector<uint8_t> title_after = file_bytes(title_of(library));
  const std::vector<uint8_t> waiting_index = file_bytes(index_of(library) + ".tmp");
  EXPECT_EQ(shell::PairStampAtEnd(waiting_index), new_stamp);

  // The reader says what is wrong and asks for a library's folder; "Przerwij" ends it.
  std::shared_ptr<ChildProcess> reader = start_program(library);
  ASSERT_TRUE(reader->started());
  const std::string box = message_box(*reader, 90s);
  save_screen("mismatched_library_message");
  ASSERT_FALSE(box.empty()) << "no message; the reader " << ending(reader->wait_for(0ms)) << "; " << visible_windows();
  const std::string text = message_text(box);
  EXPECT_NE(text.find("nie pasują do siebie"), std::string::npos) << text;
  EXPECT_NE(text.find(library), std::string::npos) << text;
  EXPECT_NE(text.find("Uruchom kompilator biblioteki ponownie"), std::string::npos) << text;
  EXPECT_FALSE(reads_english(text)) << text;
  EXPECT_TRUE(window_titled(kNewWorkCaption, 0ms).empty()) << "the library opened";
  press(box);
  const std::string prompt = window_titled(kLibraryPrompt, 20s);
  save_screen("mismatched_library_prompt");
  ASSERT_FALSE(prompt.empty()) << visible_windows();
  xdotool({"windowfocus", "--sync", prompt});
  keys_to(prompt, {"Escape"});
  const std::optional<int> reader_end = reader->wait_for(30s);
  ASSERT_TRUE(reader_end.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*reader_end)) << ending(reader_end);
  EXPECT_TRUE(file_bytes(title_of(library)) == title_after);
  EXPECT_TRUE(file_bytes(index_of(library)) == old_index);

  // The next compile finds nothing to compile, and still finishes the switch.
  const std::string no_acts = folder_ + "/no_acts";
  ASSERT_EQ(mkdir(no_acts.c_str(), 0700), 0);
  const RunResult next = run_program({LUMOKAL_COMPILER, "--acts", no_acts, "--out", library}, environment(), 120s);
  EXPECT_EQ(next.exit_code, 1) << next.output;
  EXPECT_TRUE(file_bytes(title_of(library)) == title_after);
  EXPECT_TRUE(file_bytes(index_of(library)) == waiting_index);
  EXPECT_FALSE(std::filesystem::exists(index_of(library) + ".tmp"));

  // The reader opens the new library at its first act.
  reader = start_program(library);
  const std::string main = comes_up(*reader);
  ASSERT_FALSE(main.empty()) << visible_windows() << "; messages " << testing::PrintToString(messages_);
  EXPECT_TRUE(messages_.empty()) << testing::PrintToString(messages_);
  focus_sheet(main);
  std::string copied;
  EXPECT_TRUE(sheet_shows(main, "o ochronie zieleni przydrożnej i zadrzewień", &copied)) << copied;
  save_screen("switched_library_opens");
  close_program(*reader, main);
}

// A library compiled before the stamp carries it in neither file, and opens as it always did.
TEST_F(LibrarySwitchTest, ALibraryWithoutTheStampStillOpens) {
  const std::string library = folder_ + "/library";
  std::vector<uint8_t> title = file_bytes(title_of(library));
  const ByteSpan stamp = internal_file_span(title_of(library), shell::kPairStampFile);
  ASSERT_EQ(stamp.size, int64_t(shell::kPairStampSize));
  flip_bytes(title, stamp, {0.0}, stamp.size);
  put_file(title_of(library), title);
  std::vector<uint8_t> index = file_bytes(index_of(library));
  index.resize(index.size() - shell::kPairStampSize);
  put_file(index_of(library), index);
  ASSERT_FALSE(shell::TitlePairStamp(title_of(library)).has_value());
  ASSERT_FALSE(shell::ContentsPairStamp(index_of(library)).has_value());

  std::shared_ptr<ChildProcess> reader = start_program(library);
  const std::string main = comes_up(*reader);
  save_screen("library_without_stamp");
  ASSERT_FALSE(main.empty()) << visible_windows() << "; messages " << testing::PrintToString(messages_);
  EXPECT_TRUE(messages_.empty()) << testing::PrintToString(messages_);
  close_program(*reader, main);
}

INSTANTIATE_TEST_SUITE_P(Faults, LibraryFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<LibraryFault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::test
