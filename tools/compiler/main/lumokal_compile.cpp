// lumokal-compile --acts DIR --out DIR: compiles a folder of acts into LumoKAL.dat and Index.idx.
// Skipped files (each named with the reason) and warnings go to the error output, then one summary
// line. The exit status is 0 when the new library is in place (from the files that could be read),
// 2 for a wrong command line (an option given twice or without its folder, an unknown option or
// another argument anywhere: the error output says which, with the usage; an option missing: the
// usage alone), and 1 for a run that
// failed, however it failed: the error output says why, and what the folder then holds (the library
// it had, unless the message says otherwise).
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/compiler/library_compiler.h"

namespace {

constexpr const char* kUsage = "usage: lumokal-compile --acts DIR --out DIR\n";

// The two folders of the command line; false, with what is wrong in `error`, for an argument that
// is no option of the program, an option given twice or without its folder. Missing options are
// left to the caller.
bool ReadCommandLine(int argc, char** argv, std::string& acts, std::string& out, std::string& error) {
  bool given_acts = false, given_out = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    std::string* folder = nullptr;
    bool* given = nullptr;
    if (!std::strcmp(argument, "--acts")) {
      folder = &acts;
      given = &given_acts;
    } else if (!std::strcmp(argument, "--out")) {
      folder = &out;
      given = &given_out;
    } else {
      error = argument[0] == '-' ? std::string("unknown option ") + argument
                                     : std::string("unexpected argument ") + argument;
      return false;
    }
    if (*given) {
      error = std::string(argument) + " is given more than once";
      return false;
    }
    if (i + 1 >= argc) {
      error = std::string(argument) + " needs a folder";
      return false;
    }
    *given = true;
    *folder = argv[++i];
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string acts, out, wrong;
  if (!ReadCommandLine(argc, argv, acts, out, wrong)) {
    std::fprintf(stderr, "lumokal-compile: %s\n%s", wrong.c_str(), kUsage);
    return 2;
  }
  if (acts.empty() || out.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  compiler::CompileReport report;
  std::string error;
  int result = 1;
  try {
    result = compiler::CompileLibrary(acts, out, report, error);
  } catch (const std::exception& e) {
    // Whatever failed on the way (memory, the file system) is a failed run too, told as one.
    error = std::string("the run failed: ") + e.what();
    result = 1;
  }
  for (const std::string& message : report.messages) std::fprintf(stderr, "%s\n", message.c_str());
  for (const std::string& warning : report.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
  if (result != 0) {
    std::fprintf(stderr, "lumokal-compile: %s; %s\n", error.c_str(), compiler::SummaryLine(report).c_str());
    return 1;
  }
  std::printf("lumokal-compile: %s (%zu topics): %s/%s, %s/%s; %s\n", compiler::SummaryLine(report).c_str(),
              report.topics, out.c_str(), compiler::kLibraryFileName, out.c_str(), compiler::kContentsFileName,
              compiler::LinksLine(report).c_str());
  return 0;
}
