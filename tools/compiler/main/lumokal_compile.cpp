// lumokal-compile --acts DIR --out DIR: compiles a folder of acts into LumoKAL.dat and Index.idx.
// Skipped files (each named with the reason) and warnings go to the error output, then one summary
// line. The exit status is 0 when the new library is in place (from the files that could be read),
// 2 for a wrong command line, and 1 for a run that failed, however it failed: the error output says
// why, and what the folder then holds (the library it had, unless the message says otherwise).
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/compiler/library_compiler.h"

int main(int argc, char** argv) {
  std::string acts, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--acts")) acts = argv[i + 1];
    else if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
  }
  if (acts.empty() || out.empty()) {
    std::fprintf(stderr, "usage: lumokal-compile --acts DIR --out DIR\n");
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
