// Roads of the program the harness test runs through CTest (tests/harness/CMakeLists.txt), on the
// roads' own fixture: a road whose reader ends as a reader should passes, one whose reader crashes
// after the road's last check fails. The crash is a signal sent from outside, unknown to the
// fixture, as a fault of the program's own would end it: SIGSEGV, which the sanitizers catch and
// end the program with their status (a build without them ends by the signal), and SIGABRT, which
// ends it by the signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

using ProbeRoad = SmokeTest;

// Still running when the road is done: it ends as its X server goes.
TEST_F(ProbeRoad, ReaderEndsWithItsServer) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  EXPECT_FALSE(window_titled(kNewWorkCaption).empty()) << visible_windows();
}

// Closed by the road: it ends of itself, with status 0.
TEST_F(ProbeRoad, ReaderClosedByTheRoad) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  close_without_saving(main_, *program_);
}

struct Crash {
  const char* name;
  int signal;
};

void PrintTo(const Crash& c, std::ostream* out) { *out << c.name; }

class ProbeCrashRoad : public SmokeTest, public ::testing::WithParamInterface<Crash> {};

TEST_P(ProbeCrashRoad, ReaderCrashesAfterTheLastCheck) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  EXPECT_FALSE(window_titled(kNewWorkCaption).empty()) << visible_windows();
  ASSERT_EQ(kill(program_->pid(), GetParam().signal), 0);
}

INSTANTIATE_TEST_SUITE_P(Crashes, ProbeCrashRoad, ::testing::Values(Crash{"segv", SIGSEGV}, Crash{"abort", SIGABRT}),
                         [](const ::testing::TestParamInfo<Crash>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::test
