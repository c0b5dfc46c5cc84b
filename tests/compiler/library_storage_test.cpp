// How a compile treats the disk: two runs into one folder, a killed run's leftovers, a full disk,
// and the syncs that make a finished library last. The compiler program itself is run, as a user
// runs it, and the folder is looked at afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"
#include "shell/core/contents_check.h"
#include "shell/core/library_pair.h"
#include "tests/compiler/library_fixture.h"

namespace {

using namespace compiler_test;
namespace fs = std::filesystem;

std::string Sample() { return SourceDir() + "/samples/acts"; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs a shell command line; its exit status.
int RunShell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The folder holds one whole library: both files, of one run, the index whole by its check.
void ExpectWholePair(const std::string& out) {
  EXPECT_EQ(Names(out), (std::vector<std::string>{compiler::kContentsFileName, compiler::kLibraryFileName}));
  const std::optional<shell::PairStamp> title = shell::TitlePairStamp(out + "/" + compiler::kLibraryFileName);
  ASSERT_TRUE(title.has_value());
  EXPECT_EQ(shell::ContentsPairStamp(out + "/" + compiler::kContentsFileName), title);
  EXPECT_EQ(shell::CheckContentsIndex(out + "/" + compiler::kContentsFileName, true), shell::ContentsState::Sound);
}

// A second compile into the folder of a run held between its two renames is refused with the
// folder named; the first run then finishes its library whole.
TEST(LibraryStorage, ASecondCompileIntoTheFolderOfARunningOneIsRefused) {
  const std::string out = base::temp_folder() + "/locked_library";
  fs::remove_all(out);
  const std::string log = base::temp_folder() + "/locked_first.log";
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ::setenv("LUMO_TEST_SAVE_PAUSE_MS", "4000", 1);
    ::setenv("LUMO_TEST_SAVE_PAUSE_NAME", compiler::kContentsFileName, 1);
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::execl(LUMOKAL_COMPILE, LUMOKAL_COMPILE, "--acts", Sample().c_str(), "--out", out.c_str(), nullptr);
    ::_exit(127);
  }
  // The first is between its renames when its title is in place and its index waits.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < deadline &&
         !(fs::exists(out + "/" + compiler::kLibraryFileName) && fs::exists(out + "/" + compiler::kContentsFileName + ".tmp"))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(fs::exists(out + "/" + compiler::kContentsFileName + ".tmp")) << ReadText(log);
  compiler::CompileReport report;
  std::string error;
  EXPECT_EQ(compiler::CompileLibrary(Sample(), out, report, error), 1);
  EXPECT_EQ(error, "another run is compiling into the folder " + out + "; run again when it has ended");
  // The refused run took nothing of the first's.
  EXPECT_TRUE(fs::exists(out + "/" + compiler::kContentsFileName + ".tmp"));
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(log);
  ExpectWholePair(out);
  // Once the first has ended, the folder takes the next run.
  EXPECT_EQ(compiler::CompileLibrary(Sample(), out, report, error), 0) << error;
  ExpectWholePair(out);
}

// The temporary folders killed runs left (of an earlier version: without the owner lock file) lose
// the container's files with the next run, and go when nothing else is in them; a file that is not
// the container's, which may be the user's own, stays, and so does a folder of a run still going.
TEST(LibraryStorage, AKilledRunsTemporaryFilesAreSweptByTheNext) {
  const fs::path root = fs::path(base::temp_folder()).parent_path();
  // Process ids above the kernel's limit run nowhere. The suffixes carry this run's own id, so that
  // two runs of the test at once do not sweep each other's folders.
  const std::string own = std::to_string(::getpid());
  const fs::path killed = root / ("lumokal-4194305-s" + own + "a");
  const fs::path with_notes = root / ("lumokal-4194306-s" + own + "b");
  const fs::path running = root / ("lumokal-" + std::to_string(::getppid()) + "-s" + own + "c");
  // Any run of the compiler beside this test sweeps these folders too: each is filled under a name
  // no sweep takes and then renamed, so that no sweep finds it half made.
  for (const fs::path& folder : {killed, with_notes, running}) {
    const fs::path making = root / ("making-" + folder.filename().string());
    fs::remove_all(folder);
    fs::remove_all(making);
    fs::create_directories(making);
    std::ofstream(making / "TOPIC12") << std::string(1 << 20, 'x');
    std::ofstream(making / "dir3") << "y";
    if (folder == with_notes) std::ofstream(making / "notatki.txt") << "z";
    fs::rename(making, folder);
  }
  compiler::CompileReport report;
  std::string error;
  const std::string out = base::temp_folder() + "/swept_library";
  ASSERT_EQ(compiler::CompileLibrary(Sample(), out, report, error), 0) << error;
  EXPECT_FALSE(fs::exists(killed));
  ASSERT_TRUE(fs::exists(with_notes));
  EXPECT_EQ(Names(with_notes.string()), (std::vector<std::string>{"notatki.txt"}));
  EXPECT_EQ(Names(running.string()), (std::vector<std::string>{"TOPIC12", "dir3"}));
  fs::remove_all(with_notes);
  fs::remove_all(running);
}

// A disk that fills while the title or while the index is written: the run fails, says that the
// disk is full, and leaves nothing in the folder. The library is compiled into a small memory file
// system of its own (in a namespace), sized for none of it or for the title alone.
TEST(LibraryStorage, AFullDiskIsToldWithItsCauseAndLeavesNothing) {
  if (RunShell("unshare -Urm true > /dev/null 2>&1") != 0) GTEST_SKIP() << "no namespaces to mount a small file system in";
  const std::string whole = base::temp_folder() + "/sized_library";
  compiler::CompileReport report;
  std::string error;
  ASSERT_EQ(compiler::CompileLibrary(Sample(), whole, report, error), 0) << error;
  const uintmax_t title_pages = (fs::file_size(whole + "/" + compiler::kLibraryFileName) + 4095) / 4096;
  struct Case {
    const char* name;
    uintmax_t pages;
    std::string said;
  };
  const std::string out = base::temp_folder() + "/full_disk";
  fs::create_directories(out);
  for (const Case& c : {Case{"title", title_pages - 1, "the library cannot be written to " + out + "/" +
                                                           compiler::kLibraryFileName + ".tmp: the disk is full"},
                        Case{"index", title_pages, "the library cannot be written to " + out + "/" +
                                                       compiler::kContentsFileName + ".tmp: the disk is full"}}) {
    const std::string log = base::temp_folder() + "/full_" + c.name + ".log";
    const std::string listing = base::temp_folder() + "/full_" + c.name + ".list";
    const std::string command = "unshare -Urm sh -c 'mount -t tmpfs -o size=" + std::to_string(c.pages * 4096) +
                                " tmpfs \"$1\" || exit 99; \"$2\" --acts \"$3\" --out \"$1\" > \"$4\" 2>&1; s=$?; "
                                "ls -A \"$1\" > \"$5\"; exit $s' sh " + out + " " + LUMOKAL_COMPILE + " " + Sample() +
                                " " + log + " " + listing;
    EXPECT_EQ(RunShell(command), 1) << c.name << ": " << ReadText(log);
    EXPECT_NE(ReadText(log).find(c.said), std::string::npos) << c.name << ": " << ReadText(log);
    EXPECT_EQ(ReadText(listing), "") << c.name;
  }
}

// A temporary folder that fills while the topics are stored (a memory file system of one page as
// $TMPDIR, in a namespace): the run fails with status 1, names the temporary folder the file was in
// and says that the disk is full; the library in the output folder stays as it was, whole.
TEST(LibraryStorage, AFullTemporaryFolderIsNamedWithItsCause) {
  if (RunShell("unshare -Urm true > /dev/null 2>&1") != 0) GTEST_SKIP() << "no namespaces to mount a small file system in";
  const std::string out = base::temp_folder() + "/full_temp_library";
  fs::remove_all(out);
  compiler::CompileReport report;
  std::string error;
  ASSERT_EQ(compiler::CompileLibrary(Sample(), out, report, error), 0) << error;
  std::vector<uint8_t> title, index;
  ASSERT_EQ(base::read_file(out + "/" + compiler::kLibraryFileName, title), base::OsError::None);
  ASSERT_EQ(base::read_file(out + "/" + compiler::kContentsFileName, index), base::OsError::None);
  const std::string temp = base::temp_folder() + "/small_temp";
  const std::string log = base::temp_folder() + "/small_temp.log";
  fs::create_directories(temp);
  const std::string command = "unshare -Urm sh -c 'mount -t tmpfs -o size=4096 tmpfs \"$1\" || exit 99; TMPDIR=\"$1\" "
                              "\"$2\" --acts \"$3\" --out \"$4\" > \"$5\" 2>&1' sh " + temp + " " + LUMOKAL_COMPILE +
                              " " + Sample() + " " + out + " " + log;
  EXPECT_EQ(RunShell(command), 1) << ReadText(log);
  const std::string said = ReadText(log);
  const std::string start = "lumokal-compile: the topics cannot be stored: a temporary file cannot be written to " + temp +
                            "/lumokal-";
  const size_t at = said.find(start);
  ASSERT_NE(at, std::string::npos) << said;
  EXPECT_EQ(said.find(": the disk is full;", at + start.size()), said.find(':', at + start.size())) << said;
  EXPECT_EQ(Names(out), (std::vector<std::string>{compiler::kContentsFileName, compiler::kLibraryFileName}));
  std::vector<uint8_t> title_after, index_after;
  ASSERT_EQ(base::read_file(out + "/" + compiler::kLibraryFileName, title_after), base::OsError::None);
  ASSERT_EQ(base::read_file(out + "/" + compiler::kContentsFileName, index_after), base::OsError::None);
  EXPECT_TRUE(title_after == title);
  EXPECT_TRUE(index_after == index);
}

// The title and the index are on the disk before either takes its name, and the folder is synced
// after the last rename: a power cut after the run cannot take the library back. The compiler's
// calls are watched with strace.
TEST(LibraryStorage, BothFilesAndTheFolderAreSynced) {
  if (RunShell("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  const std::string out = base::temp_folder() + "/synced_library";
  const std::string trace = base::temp_folder() + "/synced.trace";
  fs::remove_all(out);
  const std::string command = "strace -f -y -qq -o " + trace + " -e trace=fsync,fdatasync,rename,renameat,renameat2 " +
                              LUMOKAL_COMPILE + " --acts " + Sample() + " --out " + out + " > /dev/null 2>&1";
  if (RunShell(command) != 0 && !fs::exists(out + "/" + compiler::kContentsFileName)) GTEST_SKIP() << "strace cannot trace here";
  std::vector<std::string> lines;
  std::istringstream in(ReadText(trace));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto first = [&](const std::string& call, const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(call) != std::string::npos && lines[i].find(text) != std::string::npos) return int(i);
    return -1;
  };
  auto last = [&](const std::string& call, const std::string& text) {
    for (size_t i = lines.size(); i-- > 0;)
      if (lines[i].find(call) != std::string::npos && lines[i].find(text) != std::string::npos) return int(i);
    return -1;
  };
  const std::string title_temp = out + "/" + compiler::kLibraryFileName + ".tmp";
  const std::string index_temp = out + "/" + compiler::kContentsFileName + ".tmp";
  const int title_synced = first("fsync(", title_temp + ">");
  const int title_renamed = first("rename", "\"" + title_temp + "\"");
  const int index_renamed = last("rename", "\"" + index_temp + "\"");
  const int index_synced = first("fsync(", index_temp);
  const int folder_synced = last("fsync(", "<" + out + ">");
  ASSERT_GE(title_renamed, 0) << ReadText(trace);
  ASSERT_GE(index_renamed, 0) << ReadText(trace);
  EXPECT_GE(title_synced, 0) << ReadText(trace);
  EXPECT_LT(title_synced, title_renamed);
  EXPECT_GE(index_synced, 0) << ReadText(trace);
  EXPECT_LT(index_synced, index_renamed);
  EXPECT_GT(folder_synced, index_renamed) << ReadText(trace);
}

}  // namespace
