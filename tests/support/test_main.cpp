// The main of every test program. Its exit status is what CTest counts, so it says more than
// GoogleTest's own main, which exits 0 both when every test passed and when some skipped:
//   1   a test failed (whatever else skipped), or the program ran no test at all: a filter that
//       names no test (a renamed test in a split part) checks nothing and must not pass;
//   77  no test failed and at least one skipped (a program, a folder or a device the machine
//       lacks): CTest shows the program as skipped (SKIP_RETURN_CODE, cmake/Lumo.cmake);
//   0   every test that ran passed.
#include <gtest/gtest.h>

#include <cstdio>

namespace {
constexpr int kFailed = 1;
constexpr int kSkipped = 77;
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Asked only for the list of tests: nothing ran, and nothing is wrong.
  if (GTEST_FLAG_GET(list_tests)) return result;
  const testing::UnitTest& run = *testing::UnitTest::GetInstance();
  if (result != 0) return kFailed;
  if (run.test_to_run_count() == 0) {
    std::fprintf(stderr, "No test matches the filter \"%s\": the program checked nothing.\n",
                 GTEST_FLAG_GET(filter).c_str());
    return kFailed;
  }
  return run.skipped_test_count() > 0 ? kSkipped : 0;
}
