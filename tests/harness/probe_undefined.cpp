// The case of a probe program the harness test runs (tests/harness/CMakeLists.txt): its test
// passes, and on its way out, after the test, the program adds past the largest int, which
// UndefinedBehaviorSanitizer reports. The report must end the program with the sanitizers' own
// status, as an AddressSanitizer report does, not with 1 (a reader's status when its X server goes)
// nor with the test's 0.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

namespace {

// Overflows as the program ends, once its tests have passed.
struct OverflowAtExit {
  ~OverflowAtExit() {
    volatile int largest = INT_MAX;
    const int past = largest + 1;
    std::printf("past the largest int: %d\n", past);
  }
};

OverflowAtExit overflow_at_exit;

TEST(ProbeUndefined, PassesBeforeTheReport) { EXPECT_EQ(2 + 2, 4); }

}  // namespace
