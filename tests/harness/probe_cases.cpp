// Cases of the programs the harness test runs through CTest (tests/harness/CMakeLists.txt): one
// passes and one skips, as a test does on a machine that lacks what it needs.
#include <gtest/gtest.h>

TEST(Probe, Passes) { EXPECT_EQ(2 + 2, 4); }

TEST(Probe, Skips) { GTEST_SKIP() << "what this case needs is missing, on purpose"; }
