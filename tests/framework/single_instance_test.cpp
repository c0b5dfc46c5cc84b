// A second start hands its command line to the first over the local socket: the test starts
// itself again as the second process.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/base/runtime_folder.h"
#include "platform/base/temp_folder.h"
#include "platform/framework/prompter.h"
#include "platform/shell/single_instance.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/scoped_variable.h"

namespace lumo::test {
namespace {

constexpr const char* kChildEnv = "LUMO_SINGLE_INSTANCE_CHILD";
// The key folder the first process holds, for the second.
constexpr const char* kChildKeyEnv = "LUMO_SINGLE_INSTANCE_KEY";

std::string child_key() {
  const char* key = std::getenv(kChildKeyEnv);
  return key ? key : "";
}

std::string instance_name() { return "LumoKALTest" + std::to_string(QCoreApplication::applicationPid()); }

// What the second process is handed over as the program starts.
const std::vector<std::string> kChildWork = {"--nologo", "/tmp/Dz.U. 2001 nr 1.lkl", "zażółć"};
// What the second process says once it looks at the lock and waits.
constexpr const char* kChildWaits = "czeka";

// Runs only inside the second process, which starts as the program starts: it finds the lock held
// and hands its work to the holder, waiting while the holder cannot take it yet.
TEST(SingleInstanceChild, HandsItsWorkToTheFirst) {
  const char* name = std::getenv(kChildEnv);
  if (!name) GTEST_SKIP() << "only run as the second process";
  application();
  shell::SingleInstance second(name, child_key());
  bool said = false;
  const auto waiting = [&](int64_t, shell::SingleInstance::Holder) {
    if (!said) std::printf("%s\n", kChildWaits);
    std::fflush(stdout);
    said = true;
    return true;
  };
  bool took_work = false;
  EXPECT_EQ(second.start(kChildWork, [&](const std::vector<std::string>&) { took_work = true; }, 3000, waiting),
            shell::SingleInstance::Start::HandedOver)
      << int(second.failure());
  EXPECT_FALSE(took_work) << "the second process became the first";
}

class SingleInstanceTest : public GuiTest {
 protected:
  void TearDown() override {
    if (!folder_.empty()) {
      std::error_code ec;
      std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
      std::filesystem::remove_all(folder_, ec);
    }
    GuiTest::TearDown();
  }

  // A path in a folder of the test's own (made on first use, removed after the test).
  std::string temp_path(const std::string& name) {
    if (folder_.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "lumo_instance_XXXXXX").string();
      if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    return name.empty() ? folder_ : folder_ + "/" + name;
  }

  std::string folder_;

  // Starts this test program again as the second process (SingleInstanceChild), on the key folder
  // `key`.
  static void start_child(QProcess& child, const std::string& name, const std::string& key) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildEnv, QString::fromStdString(name));
    env.insert(kChildKeyEnv, QString::fromStdString(key));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SingleInstanceChild.HandsItsWorkToTheFirst", "--gtest_brief=1"});
  }

  // A later start on another thread, while this thread's loop serves the first (the first's socket
  // belongs to this thread); how the start ended.
  static shell::SingleInstance::Start start_beside(shell::SingleInstance& later, const std::string& work) {
    std::atomic<bool> done{false};
    shell::SingleInstance::Start started = shell::SingleInstance::Start::Failed;
    std::thread handing([&] {
      started = later.start({work}, nullptr, 20000);
      done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    handing.join();
    QCoreApplication::processEvents();
    return started;
  }

  // Keeps the first process's loop running while the second talks to it.
  static void serve_until_done(QProcess& child) {
    QElapsedTimer timer;
    timer.start();
    while (child.state() != QProcess::NotRunning && timer.elapsed() < 60000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      child.waitForFinished(10);
    }
    QCoreApplication::processEvents();
  }
};

// Two starts at once: the second may look at the lock before the first listens (the lock says
// only that the first starts); it waits for it, and hands its work over once the first listens.
TEST_F(SingleInstanceTest, ASecondStartBeforeTheFirstListensStillHandsOver) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  std::string name = instance_name() + "b";
  const std::string key = temp_path("settings_b");
  shell::SingleInstance first(name, key);
  std::vector<std::vector<std::string>> received;
  ASSERT_TRUE(first.acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));
  // The lock as the first leaves it between taking it and listening.
  { std::ofstream(first.lock_path(), std::ios::trunc) << "starting\n"; }
  QProcess child;
  start_child(child, name, key);
  ASSERT_TRUE(child.waitForStarted(10000));
  std::string said;
  QElapsedTimer timer;
  timer.start();
  while (said.find(kChildWaits) == std::string::npos && child.state() != QProcess::NotRunning &&
         timer.elapsed() < 30000) {
    child.waitForReadyRead(100);
    said += child.readAllStandardOutput().toStdString();
  }
  ASSERT_NE(said.find(kChildWaits), std::string::npos) << "the second process did not wait: " << said;
  EXPECT_TRUE(received.empty());
  // What the first writes once it listens.
  { std::ofstream(first.lock_path(), std::ios::trunc) << first.server_name() << "\n"; }
  serve_until_done(child);
  EXPECT_EQ(child.exitCode(), 0) << said << child.readAllStandardOutput().toStdString();
  EXPECT_EQ(received, std::vector<std::vector<std::string>>{kChildWork});
}

TEST_F(SingleInstanceTest, SecondProcessHandsItsArgumentsToTheFirst) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  std::string name = instance_name();
  const std::string key = temp_path("settings_h");
  shell::SingleInstance first(name, key);
  std::vector<std::vector<std::string>> received;
  ASSERT_TRUE(first.acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));

  QProcess child;
  start_child(child, name, key);
  ASSERT_TRUE(child.waitForStarted(10000));
  serve_until_done(child);
  EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
  EXPECT_EQ(received, std::vector<std::vector<std::string>>{kChildWork});
}

// One key folder has one holder, however its path is spelled and whatever temporary folder each
// start was given; another key folder has its own. The holder holds the key folder's own lock
// too, where earlier programs look.
TEST_F(SingleInstanceTest, TheLockIsKeyedToTheFolderNotToTheTemporaryFolder) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string key = temp_path("settings_a");
  const std::string other = temp_path("settings_b");
  ASSERT_TRUE(std::filesystem::create_directories(key + "/sub"));
  ASSERT_TRUE(std::filesystem::create_directories(other));
  const std::string name = instance_name() + "k";
  shell::SingleInstance first(name, key);
  ASSERT_TRUE(first.acquire([](const std::vector<std::string>&) {}));
  const ScopedVariable temp("TMPDIR", temp_path(""));
  shell::SingleInstance same(name, key + "/sub/..");
  EXPECT_FALSE(same.acquire([](const std::vector<std::string>&) {}));
  EXPECT_EQ(same.failure(), shell::SingleInstance::Failure::Busy);
  EXPECT_EQ(same.lock_path(), first.lock_path());
  ASSERT_FALSE(first.held_locks().empty());
  EXPECT_EQ(first.held_locks().back(), key + "/" + name + ".lock");
  shell::SingleInstance elsewhere(name, other);
  EXPECT_TRUE(elsewhere.acquire([](const std::vector<std::string>&) {}));
}

// A holder that is ending takes no work; a later start waits for it to end and then holds the lock
// itself, and a holder that neither takes the work nor ends within the time is reported.
TEST_F(SingleInstanceTest, AStartWaitsForAnEndingHolderAndThenTakesItsPlace) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string key = temp_path("settings_wait");
  ASSERT_TRUE(std::filesystem::create_directories(key));
  const std::string name = instance_name() + "w";
  std::vector<std::vector<std::string>> received;
  auto first = std::make_unique<shell::SingleInstance>(name, key);
  ASSERT_TRUE(first->acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));
  first->stop_listening();
  EXPECT_FALSE(first->is_listening());
  EXPECT_FALSE(std::filesystem::exists(first->server_name()));

  shell::SingleInstance hung(name, key);
  EXPECT_EQ(hung.start({"/tmp/a.lkl"}, nullptr, 400), shell::SingleInstance::Start::Failed);
  EXPECT_EQ(hung.failure(), shell::SingleInstance::Failure::NoAnswer);

  shell::SingleInstance second(name, key);
  shell::SingleInstance::Start started = shell::SingleInstance::Start::Failed;
  bool listens = false;
  std::thread waiting([&] {
    // The holder ends once the start has looked at the lock and waits: the call comes from the
    // start's own loop.
    QTimer::singleShot(0, [&] { first.reset(); });
    started = second.start({"/tmp/b.lkl"}, nullptr, 20000);
    // The socket belongs to this thread: it goes here.
    listens = second.is_listening();
    second.stop_listening();
  });
  waiting.join();
  EXPECT_EQ(started, shell::SingleInstance::Start::First);
  EXPECT_TRUE(listens);
  EXPECT_TRUE(received.empty());
}

// A close the user cancels takes later starts again.
TEST_F(SingleInstanceTest, AHolderListeningAgainTakesTheWork) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string key = temp_path("settings_again");
  ASSERT_TRUE(std::filesystem::create_directories(key));
  const std::string name = instance_name() + "g";
  std::vector<std::vector<std::string>> received;
  shell::SingleInstance first(name, key);
  ASSERT_TRUE(first.acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));
  first.stop_listening();
  first.listen_again();
  ASSERT_TRUE(first.is_listening());
  shell::SingleInstance second(name, key);
  EXPECT_EQ(start_beside(second, "/tmp/c.lkl"), shell::SingleInstance::Start::HandedOver);
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/tmp/c.lkl"}}));
}

// The lock lies in the settings folder, so starts with different environments are one program: a
// start without a runtime folder finds the holder that has one, through the lock, and hands over.
// A runtime folder others may write is never used: the socket goes to the private temporary folder.
TEST_F(SingleInstanceTest, StartsWithDifferentEnvironmentsFindOneAnother) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string key = temp_path("settings_env");
  const std::string runtime = temp_path("runtime");
  const std::string open_folder = temp_path("open_runtime");
  ASSERT_TRUE(std::filesystem::create_directories(runtime));
  ASSERT_TRUE(std::filesystem::create_directories(open_folder));
  ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
  ASSERT_EQ(chmod(open_folder.c_str(), 0777), 0);
  const std::string name = instance_name() + "e";
  struct Case {
    std::optional<std::string> first_runtime, second_runtime;
  };
  for (const Case& c : {Case{runtime, std::nullopt}, Case{std::nullopt, runtime}, Case{open_folder, runtime}}) {
    auto environment = [](const std::optional<std::string>& folder) {
      return std::make_unique<ScopedVariable>("XDG_RUNTIME_DIR", folder.value_or(""));
    };
    std::unique_ptr<ScopedVariable> first_env = environment(c.first_runtime);
    if (!c.first_runtime) unsetenv("XDG_RUNTIME_DIR");
    shell::SingleInstance first(name, key);
    first_env.reset();
    std::vector<std::vector<std::string>> received;
    ASSERT_TRUE(first.acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));
    EXPECT_EQ(first.server_name().rfind(c.first_runtime == runtime ? runtime : base::temp_folder(), 0), 0u)
        << first.server_name();
    std::unique_ptr<ScopedVariable> second_env = environment(c.second_runtime);
    if (!c.second_runtime) unsetenv("XDG_RUNTIME_DIR");
    shell::SingleInstance second(name, key);
    second_env.reset();
    EXPECT_EQ(start_beside(second, "/tmp/e.lkl"), shell::SingleInstance::Start::HandedOver);
    EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/tmp/e.lkl"}}));
  }
  EXPECT_TRUE(std::filesystem::is_empty(open_folder));
}

// Without a runtime folder nothing lies at a fixed name in /tmp: a folder another user made there
// first stops no start.
TEST_F(SingleInstanceTest, AFolderSomeoneElseMadeInTmpStopsNoStart) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const ScopedVariable runtime("XDG_RUNTIME_DIR", "");
  unsetenv("XDG_RUNTIME_DIR");
  const std::string fixed = "/tmp/lumokal-" + std::to_string(getuid());
  const bool made = mkdir(fixed.c_str(), 0777) == 0;
  if (made) chmod(fixed.c_str(), 0777);
  shell::SingleInstance instance(instance_name() + "t", temp_path("settings_t"));
  EXPECT_EQ(instance.start({"/tmp/t.lkl"}, nullptr, 2000), shell::SingleInstance::Start::First);
  EXPECT_EQ(instance.server_name().rfind(fixed + "/", 0), std::string::npos) << instance.server_name();
  instance.stop_listening();
  if (made) rmdir(fixed.c_str());
}

// While the holder lives, a start that is told to wait goes on waiting past its time, and takes
// the holder's place once it ends; a start whose waiting gives up is Cancelled.
TEST_F(SingleInstanceTest, AStartWaitsAsLongAsTheHolderLives) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string key = temp_path("settings_long");
  const std::string name = instance_name() + "l";
  auto first = std::make_unique<shell::SingleInstance>(name, key);
  ASSERT_TRUE(first->acquire([](const std::vector<std::string>&) {}));
  first->stop_listening();

  shell::SingleInstance giving_up(name, key);
  int asked = 0;
  shell::SingleInstance::Holder seen = shell::SingleInstance::Holder::Starting;
  EXPECT_EQ(giving_up.start({"/tmp/a.lkl"}, nullptr, 100,
                            [&](int64_t, shell::SingleInstance::Holder holder) {
                              seen = holder;
                              return ++asked < 3;
                            }),
            shell::SingleInstance::Start::Failed);
  EXPECT_EQ(giving_up.failure(), shell::SingleInstance::Failure::Cancelled);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(seen, shell::SingleInstance::Holder::Ending);

  shell::SingleInstance second(name, key);
  shell::SingleInstance::Start started = shell::SingleInstance::Start::Failed;
  int64_t longest = 0;
  std::thread waiting([&] {
    started = second.start({"/tmp/b.lkl"}, nullptr, 100, [&](int64_t waited, shell::SingleInstance::Holder) {
      longest = waited;
      // The holder ends once the start has waited ten times its time.
      if (waited >= 1000) first.reset();
      return true;
    });
    second.stop_listening();
  });
  waiting.join();
  EXPECT_EQ(started, shell::SingleInstance::Start::First);
  EXPECT_GE(longest, 1000);
}

// The processor time the calling thread has used, in milliseconds.
int64_t thread_cpu_ms() {
  timespec used{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
  return int64_t(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

// A start waiting for an ending holder sleeps between its looks at the lock (a few milliseconds of
// processor time in two seconds), and stop_waiting ends it at once, Cancelled.
TEST_F(SingleInstanceTest, AWaitingStartUsesNoProcessorAndStopsAtOnce) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string key = temp_path("settings_idle");
  const std::string name = instance_name() + "i";
  shell::SingleInstance first(name, key);
  ASSERT_TRUE(first.acquire([](const std::vector<std::string>&) {}));
  first.stop_listening();
  shell::SingleInstance second(name, key);
  std::atomic<int64_t> cpu{-1}, stopped_after{-1};
  std::atomic<bool> waited_two_seconds{false};
  shell::SingleInstance::Start started = shell::SingleInstance::Start::First;
  std::thread waiting([&] {
    const int64_t cpu_before = thread_cpu_ms();
    QElapsedTimer clock;
    clock.start();
    started = second.start({"/tmp/i.lkl"}, nullptr, 100, [&](int64_t waited, shell::SingleInstance::Holder) {
      if (waited >= 2000 && !waited_two_seconds) {
        cpu = thread_cpu_ms() - cpu_before;
        waited_two_seconds = true;
        // "Anuluj" in the note: the wait ends within this turn of the loop.
        QTimer::singleShot(0, [&] {
          clock.restart();
          second.stop_waiting();
        });
      }
      return true;
    });
    stopped_after = clock.elapsed();
  });
  waiting.join();
  EXPECT_EQ(started, shell::SingleInstance::Start::Failed);
  EXPECT_EQ(second.failure(), shell::SingleInstance::Failure::Cancelled);
  EXPECT_GE(cpu.load(), 0);
  EXPECT_LT(cpu.load(), 200) << "processor milliseconds in two seconds of waiting";
  EXPECT_LT(stopped_after.load(), 100);
}

// A holder that listens but never answers (its loop does not run): a start that waits gives up
// after the answer time with NoAnswer, having sent its work once.
TEST_F(SingleInstanceTest, AHolderThatNeverAnswersEndsTheWaitWithNoAnswer) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string key = temp_path("settings_deaf_loop");
  const std::string name = instance_name() + "n";
  std::vector<std::vector<std::string>> received;
  shell::SingleInstance first(name, key);
  ASSERT_TRUE(first.acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));
  ASSERT_TRUE(first.is_listening());
  shell::SingleInstance second(name, key);
  shell::SingleInstance::Start started = shell::SingleInstance::Start::First;
  std::thread waiting([&] {
    started = second.start({"/tmp/n.lkl"}, nullptr, 100,
                           [](int64_t, shell::SingleInstance::Holder holder) {
                             return holder == shell::SingleInstance::Holder::Listening;
                           },
                           800);
  });
  waiting.join();
  EXPECT_EQ(started, shell::SingleInstance::Start::Failed);
  EXPECT_EQ(second.failure(), shell::SingleInstance::Failure::NoAnswer);
  // The work waited in the socket, once.
  QElapsedTimer clock;
  clock.start();
  while (received.empty() && clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_LE(received.size(), 1u);
}

// A holder that could make no socket says so in its lock file: a later start ends at once with
// NoSocket and the path the holder tried, instead of waiting.
TEST_F(SingleInstanceTest, AHolderWithoutASocketEndsALaterStartAtOnce) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string key = temp_path("settings_nosocket");
  const std::string name = instance_name() + "s";
  shell::SingleInstance first(name, key);
  ASSERT_TRUE(first.acquire([](const std::vector<std::string>&) {}));
  // What listen writes when neither the runtime folder nor the temporary folder takes a socket.
  const std::string tried = "/" + std::string(120, 'd') + "/" + name;
  {
    std::ofstream lock(first.lock_path(), std::ios::trunc);
    lock << "nosocket " << tried << "\n";
  }
  shell::SingleInstance second(name, key);
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(second.start({"/tmp/s.lkl"}, nullptr, 20000, [](int64_t, shell::SingleInstance::Holder) { return true; }),
            shell::SingleInstance::Start::Failed);
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(second.failure(), shell::SingleInstance::Failure::NoSocket);
  EXPECT_EQ(second.holder_detail(), tried);
}

// A runtime folder whose path is too long for a socket's name: the holder listens in its private
// temporary folder instead and says so in the lock, and a later start hands its work over there.
TEST_F(SingleInstanceTest, ARuntimeFolderTooLongForASocketIsPassedForTheTemporaryFolder) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  std::string runtime = temp_path("runtime");
  while (runtime.size() < 120) runtime += "/dlugi_folder_uruchomieniowy";
  ASSERT_TRUE(std::filesystem::create_directories(runtime));
  for (std::filesystem::path at = runtime; at.string().size() > temp_path("").size(); at = at.parent_path()) {
    ASSERT_EQ(chmod(at.c_str(), 0700), 0);
  }
  const ScopedVariable variable("XDG_RUNTIME_DIR", runtime);
  const std::string key = temp_path("settings_long_runtime");
  const std::string name = instance_name() + "r";
  std::vector<std::vector<std::string>> received;
  shell::SingleInstance first(name, key);
  ASSERT_TRUE(first.acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));
  EXPECT_TRUE(first.is_listening());
  EXPECT_EQ(first.server_name().rfind(base::temp_folder() + "/", 0), 0u) << first.server_name();
  shell::SingleInstance second(name, key);
  EXPECT_EQ(start_beside(second, "/tmp/r.lkl"), shell::SingleInstance::Start::HandedOver);
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/tmp/r.lkl"}}));
}

// A key folder that takes no lock (here one that cannot be made: a file stands in its way) keeps
// no one from starting: the lock lies in the shared runtime folder and in the user's lock folder,
// where a later start finds it busy, with a runtime folder or without; none stays once the holder
// ends.
TEST_F(SingleInstanceTest, AKeyFolderThatTakesNoLockLeavesItInTheSharedPlaces) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string blocker = temp_path("plik");
  { std::ofstream(blocker) << "x"; }
  const std::string key = blocker + "/LumoKAL";
  const std::string runtime = temp_path("runtime_lock");
  ASSERT_TRUE(std::filesystem::create_directories(runtime));
  ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
  const std::string name = instance_name() + "o";
  const std::string user = base::user_lock_folder();
  ASSERT_FALSE(user.empty()) << "/tmp/lumokal-UID is not the user's private folder";
  for (const bool with_runtime : {true, false}) {
    SCOPED_TRACE(with_runtime ? "with a runtime folder" : "without a runtime folder");
    const ScopedVariable variable("XDG_RUNTIME_DIR", with_runtime ? runtime : "");
    if (!with_runtime) unsetenv("XDG_RUNTIME_DIR");
    std::vector<std::string> held;
    {
      shell::SingleInstance first(name, key);
      ASSERT_TRUE(first.acquire([](const std::vector<std::string>&) {}));
      EXPECT_TRUE(first.guarded());
      EXPECT_NE(first.key_error(), base::OsError::None);
      held = first.held_locks();
      ASSERT_EQ(held.size(), with_runtime ? 2u : 1u) << testing::PrintToString(held);
      if (with_runtime) EXPECT_EQ(held.front().rfind(runtime + "/" + name + "-", 0), 0u) << held.front();
      EXPECT_EQ(held.back().rfind(user + "/" + name + "-", 0), 0u) << held.back();
      shell::SingleInstance second(name, key);
      EXPECT_FALSE(second.acquire([](const std::vector<std::string>&) {}));
      EXPECT_EQ(second.failure(), shell::SingleInstance::Failure::Busy);
      EXPECT_EQ(second.lock_path(), first.lock_path());
    }
    for (const std::string& lock : held) EXPECT_FALSE(std::filesystem::exists(lock)) << "the lock stayed: " << lock;
  }
}

// The order of faults: the key folder takes no lock as the first starts (a file stands in
// its way) and takes one once the first runs (the file gone: a full disk freed, a folder made
// writable). A later start, with the first's environment or another (with a runtime folder or
// without), meets a shared place the first holds and hands its work over; the first's socket stays
// where it was, and the key folder's lock, where there is one, is the first's (it takes the place
// again on its timer).
TEST_F(SingleInstanceTest, AKeyFolderThatTakesALockOnlyOnceTheFirstRunsLetsNoSecondStart) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string runtime = temp_path("runtime_mended");
  ASSERT_TRUE(std::filesystem::create_directories(runtime));
  ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
  const std::string name = instance_name() + "m";
  struct Case {
    bool first_runtime, second_runtime;
  };
  int round = 0;
  for (const Case& c : {Case{true, true}, Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "the first with a runtime folder: " << c.first_runtime
                                    << ", the later start: " << c.second_runtime);
    const std::string blocker = temp_path("zajete_" + std::to_string(round++));
    { std::ofstream(blocker) << "x"; }
    const std::string key = blocker + "/LumoKAL";
    const auto environment = [&](bool with_runtime) {
      auto variable = std::make_unique<ScopedVariable>("XDG_RUNTIME_DIR", with_runtime ? runtime : "");
      if (!with_runtime) unsetenv("XDG_RUNTIME_DIR");
      return variable;
    };
    std::unique_ptr<ScopedVariable> first_env = environment(c.first_runtime);
    shell::SingleInstance first(name, key);
    first_env.reset();
    std::vector<std::vector<std::string>> received;
    ASSERT_TRUE(first.acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));
    ASSERT_NE(first.key_error(), base::OsError::None);
    ASSERT_TRUE(first.is_listening());
    ASSERT_TRUE(std::filesystem::remove(blocker));
    ASSERT_TRUE(std::filesystem::create_directories(key));
    std::unique_ptr<ScopedVariable> second_env = environment(c.second_runtime);
    shell::SingleInstance second(name, key);
    second_env.reset();
    EXPECT_EQ(start_beside(second, "/tmp/m.lkl"), shell::SingleInstance::Start::HandedOver);
    EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/tmp/m.lkl"}}));
    EXPECT_TRUE(std::filesystem::exists(first.server_name())) << "the first's socket was removed";
    const std::vector<std::string> held = first.held_locks();
    EXPECT_TRUE(!std::filesystem::exists(key + "/" + name + ".lock") ||
                std::find(held.begin(), held.end(), key + "/" + name + ".lock") != held.end())
        << "a lock the first does not hold: " << testing::PrintToString(held);
  }
}

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs this thread's loop until `done` or a time has passed; whether it came to be.
bool serve_until(const std::function<bool()>& done, int timeout_ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeout_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

// The order: the first starts with a runtime folder while the key folder takes no lock,
// which it takes once it does (a full disk freed, a folder made writable), on its own timer: never
// while another process holds it. The place, kept in the order of a start, names the first's
// socket, so a later start of any environment hands its work over there.
TEST_F(SingleInstanceTest, APlaceThatTakesALockOnlyOnceTheFirstRunsIsTakenByTheFirst) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string runtime = temp_path("runtime_retaken");
  ASSERT_TRUE(std::filesystem::create_directories(runtime));
  ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
  const std::string name = instance_name() + "r";
  const std::string blocker = temp_path("zajete_ponownie");
  { std::ofstream(blocker) << "x"; }
  const std::string key = blocker + "/LumoKAL", key_lock = key + "/" + name + ".lock";
  std::optional<ScopedVariable> variable(std::in_place, "XDG_RUNTIME_DIR", runtime);
  shell::SingleInstance first(name, key);
  std::vector<std::vector<std::string>> received;
  ASSERT_TRUE(first.acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));
  ASSERT_EQ(first.held_locks().size(), 2u) << testing::PrintToString(first.held_locks());
  ASSERT_TRUE(std::filesystem::remove(blocker));
  ASSERT_TRUE(std::filesystem::create_directories(key));

  // Another process's lock on the place (a lock on another open file of it counts as one).
  const int other = ::open(key_lock.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  first.take_missing_places();
  EXPECT_EQ(first.held_locks().size(), 2u) << "the first took a place another process holds";
  ::close(other);

  const auto holds_the_key = [&] {
    const std::vector<std::string> held = first.held_locks();
    return std::find(held.begin(), held.end(), key_lock) != held.end();
  };
  ASSERT_TRUE(serve_until(holds_the_key, 5 * shell::SingleInstance::kRetakeMs)) << "the first did not take the place";
  EXPECT_EQ(first.held_locks().back(), key_lock);
  EXPECT_EQ(first.held_locks().front().rfind(runtime + "/", 0), 0u) << first.held_locks().front();
  EXPECT_EQ(file_text(key_lock), first.server_name() + "\n");
  variable.reset();
  unsetenv("XDG_RUNTIME_DIR");
  shell::SingleInstance second(name, key);
  EXPECT_EQ(start_beside(second, "/tmp/r.lkl"), shell::SingleInstance::Start::HandedOver);
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/tmp/r.lkl"}}));
}

// The first's tries of the places that took no lock, as it schedules them: the wait before each,
// in milliseconds, until no more come (-1). `first` has just started.
std::vector<int> retakes_until_they_end(shell::SingleInstance& first) {
  std::vector<int> waits;
  for (int wait = first.next_retake_ms(); wait >= 0 && waits.size() < 100; wait = first.next_retake_ms()) {
    waits.push_back(wait);
    first.take_missing_places();
  }
  return waits;
}

// The first tries again only the places that may still take a lock, each time after twice the
// wait before (up to a minute), and so many times: a key folder with a file in its way, however
// long the first runs, is tried ten times in about five minutes; a user's lock folder open to
// others is no place, so a first that holds the other places tries nothing.
TEST_F(SingleInstanceTest, TheTriesOfThePlacesThatTookNoLockEnd) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string runtime = temp_path("runtime_tries");
  ASSERT_TRUE(std::filesystem::create_directories(runtime));
  ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
  const std::string open_folder = temp_path("open_to_others");
  ASSERT_TRUE(std::filesystem::create_directories(open_folder));
  ASSERT_EQ(chmod(open_folder.c_str(), 0777), 0);
  const std::string blocker = temp_path("plik_w_drodze");
  { std::ofstream(blocker) << "x"; }
  const std::vector<int> backing_off = {1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000, 60000};
  struct Case {
    const char* name;
    bool file_in_the_way;
    bool user_folder_open;
    bool runtime_folder;
    size_t held;
    std::vector<int> waits;
  };
  const Case cases[] = {
      {"a file in the key folder's way", true, false, true, 2, backing_off},
      {"a file in the key folder's way, without a runtime folder", true, false, false, 1, backing_off},
      {"a user's lock folder open to others", false, true, true, 2, {}},
      {"a user's lock folder open to others, without a runtime folder", false, true, false, 1, {}},
      {"both", true, true, true, 1, backing_off},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = c.file_in_the_way ? blocker + "/LumoKAL" : temp_path("settings_tries_" + std::to_string(round));
    const std::string name = instance_name() + "t" + std::to_string(round++);
    const ScopedVariable variable("XDG_RUNTIME_DIR", c.runtime_folder ? runtime : "");
    if (!c.runtime_folder) unsetenv("XDG_RUNTIME_DIR");
    shell::SingleInstance first(name, key, c.user_folder_open ? open_folder : std::string());
    ASSERT_TRUE(first.acquire([](const std::vector<std::string>&) {}));
    EXPECT_EQ(first.held_locks().size(), c.held) << testing::PrintToString(first.held_locks());
    EXPECT_EQ(retakes_until_they_end(first), c.waits);
    EXPECT_EQ(first.retake_tries(), int(c.waits.size()));
    first.take_missing_places();
    EXPECT_EQ(first.retake_tries(), int(c.waits.size())) << "a try after the last";
    EXPECT_EQ(first.held_locks().size(), c.held);
  }
  EXPECT_TRUE(std::filesystem::is_empty(open_folder)) << "the folder open to others was used";
}

// A place that takes a lock again within the tries (the file in its way gone: a full disk freed),
// early or before the last try, is taken at the next try, and the tries end there.
TEST_F(SingleInstanceTest, APlaceFreedWithinTheTriesIsTakenAndTheTriesEnd) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const ScopedVariable variable("XDG_RUNTIME_DIR", "");
  unsetenv("XDG_RUNTIME_DIR");
  for (const int failed : {3, shell::SingleInstance::kRetakeTries - 1}) {
    SCOPED_TRACE(testing::Message() << "freed after " << failed << " tries");
    const std::string blocker = temp_path("plik_zwolniony_" + std::to_string(failed));
    { std::ofstream(blocker) << "x"; }
    const std::string key = blocker + "/LumoKAL";
    const std::string name = instance_name() + "w" + std::to_string(failed);
    shell::SingleInstance first(name, key);
    ASSERT_TRUE(first.acquire([](const std::vector<std::string>&) {}));
    ASSERT_EQ(first.held_locks().size(), 1u);
    for (int i = 0; i < failed; ++i) first.take_missing_places();
    EXPECT_EQ(first.held_locks().size(), 1u);
    ASSERT_GT(first.next_retake_ms(), 0);
    ASSERT_TRUE(std::filesystem::remove(blocker));
    ASSERT_TRUE(std::filesystem::create_directories(key));
    first.take_missing_places();
    ASSERT_EQ(first.held_locks().size(), 2u) << "the freed place was not taken at the next try";
    EXPECT_EQ(first.held_locks().back(), key + "/" + name + ".lock");
    EXPECT_EQ(first.next_retake_ms(), -1);
    EXPECT_EQ(first.retake_tries(), failed + 1);
  }
}

// A first that no place took (every disk full) runs unguarded; once a place takes its lock it
// holds it and listens, and a later start hands its work over.
TEST_F(SingleInstanceTest, AnUnguardedFirstTakesThePlacesOnceTheyTakeALock) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const ScopedVariable variable("XDG_RUNTIME_DIR", "");
  unsetenv("XDG_RUNTIME_DIR");
  const std::string name = instance_name() + "u";
  const std::string key = temp_path("settings_unguarded");
  ASSERT_TRUE(std::filesystem::create_directories(key));
  shell::SingleInstance first(name, key);
  std::vector<std::vector<std::string>> received;
  {
    FullDisk disk(0);
    ASSERT_TRUE(first.acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));
    ASSERT_FALSE(first.guarded());
    first.take_missing_places();
    EXPECT_FALSE(first.guarded());
  }
  EXPECT_FALSE(first.is_listening());
  first.take_missing_places();
  EXPECT_TRUE(first.guarded());
  EXPECT_TRUE(first.is_listening());
  EXPECT_EQ(first.held_locks().size(), 2u) << testing::PrintToString(first.held_locks());
  shell::SingleInstance second(name, key);
  EXPECT_EQ(start_beside(second, "/tmp/u.lkl"), shell::SingleInstance::Start::HandedOver);
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/tmp/u.lkl"}}));
}

// A holder that could not take the runtime folder's lock (here a folder stands in its place) does
// not listen under the runtime folder's name, which is that lock's: a socket there is left as it
// is, and the holder listens in its private temporary folder, where a later start hands over.
TEST_F(SingleInstanceTest, AHolderWithoutTheRuntimeLockLeavesTheRuntimeSocketAlone) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const std::string runtime = temp_path("runtime_taken");
  ASSERT_TRUE(std::filesystem::create_directories(runtime));
  ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
  const ScopedVariable variable("XDG_RUNTIME_DIR", runtime);
  const std::string key = temp_path("settings_runtime_taken");
  const std::string name = instance_name() + "x";
  shell::SingleInstance first(name, key);
  const std::string runtime_socket = first.server_name();
  ASSERT_EQ(runtime_socket.rfind(runtime + "/", 0), 0u) << runtime_socket;
  ASSERT_TRUE(std::filesystem::create_directories(runtime_socket + ".lock"));
  { std::ofstream(runtime_socket) << "cudze"; }
  std::vector<std::vector<std::string>> received;
  ASSERT_TRUE(first.acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));
  EXPECT_TRUE(first.guarded());
  EXPECT_EQ(first.server_name().rfind(base::temp_folder() + "/", 0), 0u) << first.server_name();
  std::ifstream kept(runtime_socket);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "cudze");
  shell::SingleInstance second(name, key);
  EXPECT_EQ(start_beside(second, "/tmp/x.lkl"), shell::SingleInstance::Start::HandedOver);
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/tmp/x.lkl"}}));
}

// A key folder whose lock file takes no line (a disk without a free block; here no file of the
// process may hold a byte) holds no lock, whatever an earlier holder left in the file: no later
// start could learn the socket from it. No other place takes a line either, so the start runs
// unguarded, and no lock file stays in the key folder.
TEST_F(SingleInstanceTest, AKeyFolderWhoseLockTakesNoLineHoldsNoLock) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  const ScopedVariable variable("XDG_RUNTIME_DIR", "");
  unsetenv("XDG_RUNTIME_DIR");
  const std::string name = instance_name() + "f";
  for (const char* left : {"", "/run/user/1000/LumoKAL Class-0123456789abcdef\n"}) {
    SCOPED_TRACE(std::string("the lock file held: ") + left);
    const std::string key = temp_path(std::string("settings_full") + (*left ? "_left" : ""));
    ASSERT_TRUE(std::filesystem::create_directories(key));
    if (*left) std::ofstream(key + "/" + name + ".lock") << left;
    FullDisk disk(0);
    shell::SingleInstance first(name, key);
    EXPECT_TRUE(first.acquire([](const std::vector<std::string>&) {}));
    EXPECT_FALSE(first.guarded());
    EXPECT_EQ(first.key_error(), base::OsError::NoSpace);
    EXPECT_FALSE(std::filesystem::exists(key + "/" + name + ".lock"));
  }
}

TEST(SingleInstanceMessage, MalformedBytesAreRefused) {
  std::vector<std::string> args;
  std::string good = shell::SingleInstance::encode({"a", ""});
  EXPECT_TRUE(shell::SingleInstance::decode(good, args));
  EXPECT_EQ(args, (std::vector<std::string>{"a", ""}));
  const std::string bad[] = {
      std::string(),                              // no count
      std::string("\x05\x00\x00\x00", 4),         // more arguments than bytes
      std::string("\x01\x00\x00\x00\xFF\xFF\xFF\x7F", 8),  // a length past the end
      good + "x",                                 // trailing bytes
  };
  for (const std::string& b : bad) EXPECT_FALSE(shell::SingleInstance::decode(b, args));
}

class SecondStartTest : public FrameworkTest {};

TEST_F(SecondStartTest, FirstProcessRestoresItsWindowAndTakesTheFilesNamed) {
  CMDIFrameWnd* frame = make_main_frame();
  const std::string path = temp_path("akt.tdk");
  frame->ShowWindow(SW_MINIMIZE);
  const std::vector<CString> works = shell::on_second_start(*app, {"--nologo", path, "", "/nologo"});
  EXPECT_FALSE(frame->IsIconic());
  ASSERT_EQ(works.size(), 1u);
  EXPECT_EQ(utf8(works.front()), path);
}

// A later start while a message box stands over the main window (the message of a start): the
// box, transient for the main window, comes forward with the keyboard; the main window, disabled
// under it, is not made the active one.
TEST_F(SecondStartTest, AMessageBoxOverTheMainWindowStaysInFront) {
  CMDIFrameWnd* frame = make_main_frame();
  framework::set_prompter(nullptr);
  QWidget* box = nullptr;
  QWindow* transient = nullptr;
  HWND active = frame->m_hWnd;
  bool main_enabled = true;
  QTimer::singleShot(0, [&] {
    box = QApplication::activeModalWidget();
    if (!box) return;
    transient = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
    shell::on_second_start(*app, {});
    active = ::GetActiveWindow();
    main_enabled = frame->IsWindowEnabled();
    if (auto* message = qobject_cast<QMessageBox*>(box); message && !message->buttons().empty()) {
      message->buttons().front()->click();
    }
  });
  AfxMessageBox(cp("Brak miejsca na dysku."), MB_OK | MB_ICONEXCLAMATION);
  framework::set_prompter(&prompter);
  ASSERT_NE(box, nullptr) << "no message box came";
  ASSERT_NE(transient, nullptr) << "the box is transient for no window";
  EXPECT_TRUE(transient->isTopLevel());
  EXPECT_NE(active, frame->m_hWnd) << "the main window was made active over its box";
  EXPECT_FALSE(main_enabled);
  EXPECT_TRUE(frame->IsWindowEnabled());
}

TEST(CommandLine, SwitchesAndPaths) {
  EXPECT_TRUE(CCommandLineInfo::IsSwitch("-nologo"));
  EXPECT_TRUE(CCommandLineInfo::IsSwitch("/nologo"));
  EXPECT_FALSE(CCommandLineInfo::IsSwitch("/tmp/akt.lkl"));
  EXPECT_FALSE(CCommandLineInfo::IsSwitch("akt.lkl"));
  EXPECT_FALSE(CCommandLineInfo::IsSwitch("-"));
}

}  // namespace
}  // namespace lumo::test
