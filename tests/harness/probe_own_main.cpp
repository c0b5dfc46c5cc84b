// A test source with a main of its own, which exits 0 when its case skips: made as every test
// program is, it must not link (tests/harness/own_main_project), for its main would stand in for the
// shared one and its skip would pass.
#include <gtest/gtest.h>

TEST(Probe, Skips) { GTEST_SKIP() << "what this case needs is missing, on purpose"; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
