// A case that fails on purpose, beside the cases that pass and skip (probe_cases.cpp).
#include <gtest/gtest.h>

TEST(Probe, Fails) { EXPECT_EQ(1, 2) << "this case fails on purpose"; }
