// The compiler program's command line: a wrong one says what is wrong, with the usage, exits with
// status 2 and compiles nothing, wherever the fault stands among the arguments.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"
#include "tools/compiler/library_compiler.h"

namespace {

constexpr const char* kUsage = "usage: lumokal-compile --acts DIR --out DIR\n";

// Runs the program with `arguments` (none holds a quote); its status and its error output.
int RunCompiler(const std::vector<std::string>& arguments, const std::string& log, std::string& errors) {
  std::string command = LUMOKAL_COMPILE;
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  const int status = std::system((command + " > /dev/null 2> '" + log + "'").c_str());
  std::vector<uint8_t> bytes;
  base::read_file(log, bytes);
  errors.assign(bytes.begin(), bytes.end());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CompileCommandLine, AWrongCommandLineSaysWhatIsWrongAndCompilesNothing) {
  const std::string folder = base::temp_folder() + "/command_line";
  const std::string acts = folder + "/acts", a = folder + "/a", b = folder + "/b";
  std::filesystem::create_directories(acts);
  const std::string act = "Dz.U. z 1996 r. Nr 5, poz. 401\nUSTAWA\nz dnia 2 lutego 1996 r.\no czymś\n\nArt. 1. Tekst.\n";
  ASSERT_EQ(base::write_file_atomic(acts + "/1996_401.txt", {reinterpret_cast<const uint8_t*>(act.data()), act.size()}),
            base::OsError::None);
  struct Case {
    std::vector<std::string> arguments;
    std::string said;  // the line before the usage; empty: the usage alone
  };
  const Case cases[] = {
      {{"--acts", acts, "--out", a, "--out", b}, "--out is given more than once"},
      {{"--acts", acts, "--acts", acts, "--out", a}, "--acts is given more than once"},
      {{"--acts", acts, "--out", a, "--oout", "typo"}, "unknown option --oout"},
      {{"--ot", "x", "--acts", acts, "--out", a}, "unknown option --ot"},
      {{"--acts=" + acts, "--out", a}, "unknown option --acts=" + acts},
      {{"-h"}, "unknown option -h"},
      {{"--acts", acts, "--out", a, "reszta"}, "unexpected argument reszta"},
      {{"--acts", acts, "--out"}, "--out needs a folder"},
      {{"--acts", acts}, ""},
      {{"--out", a, "--acts", ""}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += " " + argument;
    std::string errors;
    EXPECT_EQ(RunCompiler(c.arguments, folder + "/errors.txt", errors), 2) << shown << "\n" << errors;
    EXPECT_EQ(errors, c.said.empty() ? std::string(kUsage) : "lumokal-compile: " + c.said + "\n" + kUsage) << shown;
    for (const std::string& out : {a, b}) {
      EXPECT_FALSE(std::filesystem::exists(out + "/" + compiler::kLibraryFileName)) << shown << " compiled into " << out;
    }
  }
  // The same folders, each option once, in either order: the library is written.
  for (const std::vector<std::string>& right : {std::vector<std::string>{"--acts", acts, "--out", a},
                                                 std::vector<std::string>{"--out", b, "--acts", acts}}) {
    std::string errors;
    EXPECT_EQ(RunCompiler(right, folder + "/errors.txt", errors), 0) << errors;
    EXPECT_TRUE(std::filesystem::exists(right[right[0] == "--out" ? 1 : 3] + "/" + compiler::kLibraryFileName));
  }
}

}  // namespace
