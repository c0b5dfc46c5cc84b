/*
 * Sets up and tears down each application test: registers resources and controls, compiles the
 * acts or reuses the shared corpus's library, gives the test a per-process folder for its profile,
 * registry file and data folder, installs the queued prompter, and saves settings before making
 * the application object. StartWithLibrary needs SetUp to have run, because it writes the library
 * folder into the profile that SetUp redirected. TearDown destroys the main window before dropping
 * the application and removes the folder only after GuiTest's own tear-down.
 */
#include "tests/support/app_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "platform/base/data_folder.h"
#include "platform/base/profile.h"
#include "platform/base/registry_store.h"
#include "platform/base/temp_folder.h"
#include "platform/controls/standard_controls.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/prompter.h"
#include "resources/program_resources.h"

namespace lumo::test {

AppTest::AppTest(std::string sample, int otherwise, std::string acts)
    : prompts_(otherwise), sample_(std::move(sample)), acts_(std::move(acts)) {}

void AppTest::SetUp() {
  GuiTest::SetUp();
  resources::register_program_resources();
  controls::register_standard_controls();
  // The shared corpus's library is the one the test run compiled (the program only reads it).
  const bool corpus = !acts_.empty() && acts_ == compiler_test::SharedCorpus();
  // With acts_ empty, the samples folder under the source directory is compiled; otherwise the
  // given folder is.
  library_ = corpus ? &compiler_test::CorpusLibrary()
                    : &compiler_test::Compile(acts_.empty() ? compiler_test::SourceDir() + "/samples/acts" : acts_, sample_);
  // A skipped file (exit 1) still leaves the library written.
  ASSERT_TRUE(library_->result == 0 || (!acts_.empty() && library_->result == 1 &&
                                        std::filesystem::exists(LibraryTitlePath())))
      << library_->error;
  // The process id in the name keeps test programs of the same sample apart, and remove_all first
  // clears whatever an earlier run with the same id left.
  folder_ = base::temp_folder() + "/" + sample_ + "_test_" + std::to_string(::getpid());
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_ + "/data");
  // The profile, the registry and the data folder all point into the test's folder, so the
  // settings saved below and those the program writes stay inside it.
  base::Profile::set_app_path(folder_ + "/LumoKAL.ini");
  base::RegistryStore::set_user_path(folder_ + "/registry.dat");
  base::set_data_folder(folder_ + "/data");
  framework::set_prompter(&prompts_);
  // A user who has turned the tip of the day at start-up off: starts run to the main window.
  CUserData settings;
  settings.m_bTipAtStart = 0;
  settings.Save();
  app_ = std::make_unique<CLumoApp>();
  // The scope carries the sample and the pid, so this program's lock never meets another
  // program's.
  app_->GetInstanceGuard().SetScope(InstanceScope());
}

void AppTest::TearDown() {
  // Each link is checked because a test may never start the program, or its main window may
  // already be gone; the pump then lets the destruction's messages run before the application is
  // reset.
  if (app_ && app_->m_pMainWnd && app_->m_pMainWnd->m_hWnd) app_->m_pMainWnd->DestroyWindow();
  pump();
  app_.reset();
  framework::set_prompter(nullptr);
  base::set_data_folder("");
  GuiTest::TearDown();
  std::filesystem::remove_all(folder_);
}

BOOL AppTest::StartWithLibrary() {
  // This runs after SetUp redirected the profile, so DataDir lands in the test's own ini file.
  base::Profile::app().WriteProfileString("Main", "DataDir", library_->folder.c_str());
  // A writable array, because argv entries are char* and not pointers to string literals.
  char program[] = "lumokal";
  char* argv[] = {program};
  app_->SetCommandLine(1, argv);
  return app_->InitInstance();
}

CFrameWnd* AppTest::StartWithLibraryAt(int width, int height) {
  if (!StartWithLibrary()) return nullptr;
  // Null when the main window is not a CFrameWnd, and the move is then skipped.
  auto* main = dynamic_cast<CFrameWnd*>(app_->m_pMainWnd);
  if (main) main->MoveWindow(0, 0, width, height);
  return main;
}

// For sample "acts" in process 4321 this gives "-acts-4321".
std::string AppTest::InstanceScope() const { return "-" + sample_ + "-" + std::to_string(::getpid()); }

std::string AppTest::LibraryTitlePath() const { return library_->folder + "/" + compiler::kLibraryFileName; }

}  // namespace lumo::test
