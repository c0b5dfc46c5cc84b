// A second start hands its command line to the first over the local socket: the test starts
// itself again as the second process.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdlib>

#include "platform/shell/single_instance.h"
#include "tests/framework/framework_fixture.h"

namespace lumo::test {
namespace {

constexpr const char* kChildEnv = "LUMO_SINGLE_INSTANCE_CHILD";

std::string instance_name() { return "LumoKALTest" + std::to_string(QCoreApplication::applicationPid()); }

// Runs only inside the second process: it must not get the lock and must hand over.
TEST(SingleInstanceChild, HandsOverToTheFirst) {
  const char* name = std::getenv(kChildEnv);
  if (!name) GTEST_SKIP() << "only run as the second process";
  application();
  shell::SingleInstance second(name);
  EXPECT_FALSE(second.acquire([](const std::vector<std::string>&) {}));
  EXPECT_TRUE(second.hand_over({"--nologo", "/tmp/Dz.U. 2001 nr 1.lkl", "zażółć"}));
}

// Runs only inside the second process: hands over at once, before the first listens.
TEST(SingleInstanceChild, HandsOverBeforeTheFirstListens) {
  const char* name = std::getenv(kChildEnv);
  if (!name) GTEST_SKIP() << "only run as the second process";
  application();
  shell::SingleInstance second(name);
  EXPECT_TRUE(second.hand_over({"/tmp/druga.lkl"}, 20000));
}

class SingleInstanceTest : public GuiTest {
 protected:
  // Starts this test program again as the second process running `test`.
  static void start_child(QProcess& child, const std::string& name, const char* test) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildEnv, QString::fromStdString(name));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QString("--gtest_filter=") + test, "--gtest_brief=1"});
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

// Two starts at once: the second may look for the first before it listens; it waits for it.
TEST_F(SingleInstanceTest, ASecondStartBeforeTheFirstListensStillHandsOver) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  std::string name = instance_name() + "b";
  QProcess child;
  start_child(child, name, "SingleInstanceChild.HandsOverBeforeTheFirstListens");
  ASSERT_TRUE(child.waitForStarted(10000));
  QThread::msleep(1500);
  shell::SingleInstance first(name);
  std::vector<std::vector<std::string>> received;
  ASSERT_TRUE(first.acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));
  serve_until_done(child);
  EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/tmp/druga.lkl"}}));
}

TEST_F(SingleInstanceTest, SecondProcessHandsItsArgumentsToTheFirst) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  std::string name = instance_name();
  shell::SingleInstance first(name);
  std::vector<std::vector<std::string>> received;
  ASSERT_TRUE(first.acquire([&](const std::vector<std::string>& args) { received.push_back(args); }));

  QProcess child;
  start_child(child, name, "SingleInstanceChild.HandsOverToTheFirst");
  ASSERT_TRUE(child.waitForStarted(10000));
  serve_until_done(child);
  EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], (std::vector<std::string>{"--nologo", "/tmp/Dz.U. 2001 nr 1.lkl", "zażółć"}));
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

TEST_F(SecondStartTest, FirstProcessRestoresItsWindowAndOpensTheFiles) {
  CMDIFrameWnd* frame = make_main_frame();
  std::string path = temp_path("akt.tdk");
  TestDoc doc;
  doc.m_text = cp("Art. 1");
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  frame->ShowWindow(SW_MINIMIZE);
  shell::on_second_start(*app, {"--nologo", path});
  EXPECT_FALSE(frame->IsIconic());
  ASSERT_EQ(doc_template->documents().size(), 1u);
  EXPECT_EQ(utf8(static_cast<TestDoc*>(doc_template->documents().front().get())->m_text), "Art. 1");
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
