// The application object: its command line and data folder, the start with and without a library
// (the library prompt), a second start handing over its work, the work's file, title and pending
// requests, picture extraction, and the small conversions it offers.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

#include "controls/modify_button_for_folder.h"
#include "engine/medview/engine_titles.h"
#include "platform/base/cp1250.h"
#include "platform/base/data_folder.h"
#include "platform/base/os_file.h"
#include "platform/base/profile.h"
#include "platform/base/registry_store.h"
#include "platform/base/temp_folder.h"
#include "platform/controls/standard_controls.h"
#include "platform/framework/menu.h"
#include "platform/framework/prompter.h"
#include "platform/framework/view.h"
#include "platform/win/message_queue.h"
#include "resources/app_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "engine/frame/topic_layout.h"
#include "shell/child_frames.h"
#include "shell/library_title.h"
#include "shell/view/lumo_kal_view.h"
#include "pictures/sheets/lumo_bmp_doc.h"
#include "shell/lumo_app.h"
#include "shell/lumo_kal_doc.h"
#include "shell/main_frame.h"
#include "navigation/nav_bar.h"
#include "shell/print/printmark_tab.h"
#include "shell/work_acts.h"
#include "tests/gallery/gallery.h"
#include "tests/support/app_fixture.h"
#include "tests/support/cp1250_text.h"
#include "tests/support/full_disk.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/surface_png.h"
#include "tests/support/synthetic_input.h"
#include "tests/support/work_file_bytes.h"
#include "navigation/nav_commands.h"
#include "toolkit/widgets/command_catalog.h"
#include "toolkit/widgets/key_binding_file.h"
#include "toolkit/widgets/key_binding_table.h"
#include "toolkit/widgets/user_files.h"
#include "platform/framework/frame_wnd.h"
#include "platform/win/virtual_keys.h"

namespace lumo::test {
namespace {

std::vector<CString> arguments_of(std::initializer_list<const char*> texts) {
  std::vector<CString> out;
  for (const char* t : texts) out.emplace_back(t);
  return out;
}

std::string utf8(const CString& text) { return base::cp1250::to_utf8(text.str()); }
CString cp(const char* text) { return CString(base::cp1250::from_utf8(text)); }

TEST(LumoCommandLine, NamesTheLibraryFolderAndAWorkFile) {
  struct Case {
    std::initializer_list<const char*> arguments;
    const char* data_dir;
    const char* file;
  };
  const Case cases[] = {
      {{}, "", ""},
      {{"--data", "/srv/biblioteka"}, "/srv/biblioteka", ""},
      {{"--data=/srv/biblioteka"}, "/srv/biblioteka", ""},
      {{"--data", "-dziwna"}, "-dziwna", ""},  // the value is taken as it stands
      {{"--data"}, "", ""},                     // no value: no folder
      {{"/home/ala/praca.lkl"}, "", "/home/ala/praca.lkl"},
      {{"--data", "/srv/b", "praca.lkl"}, "/srv/b", "praca.lkl"},
      {{"praca.lkl", "--data", "/srv/b"}, "/srv/b", "praca.lkl"},
  };
  for (const Case& c : cases) {
    CLumoCommandLineInfo info;
    info.Parse(arguments_of(c.arguments));
    EXPECT_EQ(info.m_strDataDir.str(), c.data_dir);
    EXPECT_EQ(info.m_strFileName.str(), c.file);
    EXPECT_EQ(info.m_nShellCommand, *c.file ? CCommandLineInfo::FileOpen : CCommandLineInfo::FileNew);
  }
}

TEST(LumoDataDir, AFolderLongerThanOneCharacterEndsWithASeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"D", "D"}, {"/srv/biblioteka", "/srv/biblioteka/"}, {"/srv/biblioteka/", "/srv/biblioteka/"},
  };
  for (const auto& [value, folder] : cases) {
    EXPECT_EQ(CLumoApp::DataDirFromProfileValue(value).str(), folder) << value;
  }
}

TEST(LumoConversions, CentimetresAreParsedStrictlyAndFormattedShort) {
  const struct {
    const char* text;
    bool ok;
    int millimetres;
  } parsed[] = {
      {"2.5 cm", true, 25}, {"3CM", true, 30},  {"2.5", true, 25},   {" 1.25cm", true, 13}, {"-0.25", false, 0},
      {"2,5", true, 25},    {"", false, 0},     {"3 mm", false, 0},  {"cm", false, 0},      {"inf", false, 0},
      {"nan", false, 0},    {"1e300", false, 0}, {"2.5 cm x", false, 0},
  };
  for (const auto& c : parsed) {
    int mm = -999;
    EXPECT_EQ(CLumoApp::ParseCentimetres(CString(c.text), mm), c.ok) << c.text;
    if (c.ok) { EXPECT_EQ(mm, c.millimetres) << c.text; }
  }
  const struct {
    int millimetres, decimals;
    const char* text;
  } formatted[] = {{200, 2, "20cm"}, {215, 2, "21.5cm"}, {215, 0, "22cm"}, {5, 1, "0.5cm"}, {-15, 2, "-1.5cm"}, {215, 9, "21.5cm"}};
  for (const auto& c : formatted) {
    CString text;
    CLumoApp::FormatCentimetres(c.millimetres, c.decimals, text);
    EXPECT_EQ(text.str(), c.text) << c.millimetres;
  }
  EXPECT_FALSE(CLumoApp::IsCommonControlsVersionAccepted(4, 71));
  EXPECT_TRUE(CLumoApp::IsCommonControlsVersionAccepted(4, 72));
  EXPECT_TRUE(CLumoApp::IsCommonControlsVersionAccepted(5, 0));
  EXPECT_FALSE(CLumoApp::IsCommonControlsVersionAccepted(3, 99));
}

class TestView : public CView {
 public:
  void OnDraw(CDC*) override {}
};

class LumoAppTest : public AppTest {
 protected:
  static constexpr UINT kRunScript = WM_APP + 0x77;

  LumoAppTest() : AppTest("shell_app_sample") {}

  void TearDown() override {
    win::set_message_observer(nullptr);
    AppTest::TearDown();
  }

  // A second start of the program with the work at `path`, on a thread of its own, while this one
  // runs its loop until the work is open here (or a time has passed); whether the second started.
  BOOL StartAgainWith(const std::string& path) {
    BOOL second_started = TRUE;
    std::thread second([&] {
      CInstanceGuard guard;
      guard.SetScope(InstanceScope());
      second_started = guard.RegisterMainClass(resources::IDS_APP_NAME, CString(path));
    });
    for (int round = 0; round < 500; ++round) {
      pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      CLumoKALDoc* current = CLumoKALDoc::GetCurrentWork();
      if (current && current->GetPathName().str() == path) break;
    }
    second.join();
    return second_started;
  }

  // Runs `script` on every dialog box once it is up (the n-th dialog gets n, from 0).
  void OnEveryDialog(std::function<void(HWND dialog, int n)> script) {
    dialogs_ = 0;
    win::set_message_observer([this, script](HWND h, UINT message, WPARAM, LPARAM) {
      // Only the prompts: the navigator bars' tabs are dialogs inside the main window.
      if (message == WM_INITDIALOG && !(::GetWindowLong(h, GWL_STYLE) & WS_CHILD)) ::PostMessage(h, kRunScript, 0, 0);
      if (message == kRunScript) script(h, dialogs_++);
    });
  }

  int dialogs_ = 0;

  // Ctrl+S pressed with `focus` focused, the file prompt answering `path` and every box answered
  // with OK; the boxes' captions in the order they came.
  std::vector<std::string> SaveWithCtrlS(CWnd* focus, const std::string& path) {
    std::vector<std::string> captions;
    OnEveryDialog([&captions](HWND h, int) {
      char caption[64] = {};
      ::GetWindowText(h, caption, sizeof caption);
      captions.push_back(utf8(CString(caption)));
      ::PostMessage(h, WM_COMMAND, IDOK, 0);
    });
    win::set_pre_translate_handler([this](MSG& m) { return app_->PreTranslateMessage(&m) != FALSE; });
    prompts_.files = {path};
    focus->SetFocus();
    press_key('S', 0, win::KeyModifiers{.control = true});
    pump();
    win::set_pre_translate_handler(nullptr);
    return captions;
  }
};

TEST_F(LumoAppTest, StartsWithTheLibraryTheCommandLineNamesAndEndsThroughExit) {
  base::Profile::app().WriteProfileString("Main", "DataDir", "/z/profilu");
  char program[] = "lumokal", data_switch[] = "--data";
  std::string data = library_->folder;
  char* argv[] = {program, data_switch, data.data()};
  app_->SetCommandLine(3, argv);
  ASSERT_TRUE(app_->InitInstance());
  // The command line's folder wins over the stored one for this run and is not stored.
  EXPECT_EQ(app_->GetDataDir().str(), library_->folder + "/");
  EXPECT_EQ(base::Profile::app().GetProfileString("Main", "DataDir").str(), "/z/profilu");
  EXPECT_TRUE(prompts_.asked.empty());
  // The library is open, with its contents index; the first work is new and untitled.
  ASSERT_NE(LibraryTitle(), nullptr);
  EXPECT_EQ(app_->GetCatalog().RecordCount(), int32_t(library_->report.topics));
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  EXPECT_EQ(work->GetTitle().str(), "nienazwana praca");
  EXPECT_FALSE(work->IsModified());
  EXPECT_EQ(app_->GetDocumentData().m_strTitle.str(), "Nowa praca");
  EXPECT_FALSE(base::Profile::app().GetProfileString("Main", "AppDir").IsEmpty());
  shell::ActDescription description;
  work->GetActDescription(int32_t(compiler::kFrontTopics) + 1, description);  // the first issue
  EXPECT_GE(description.FullYear(), 1998);

  CMainFrame* frame = app_->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsWindowVisible());
  char class_name[64] = {};
  ::GetClassName(frame->m_hWnd, class_name, sizeof class_name);
  EXPECT_EQ(std::string(class_name), "LumoKAL Class");
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title.str(), "LumoKAL - nienazwana praca");
  std::vector<std::string> popups;
  // The bar shows the text sheets' menu; the maximised sheet's own window menu stands first.
  for (const auto& item : framework::menu_items(::GetMenu(frame->m_hWnd))) {
    if (item.popup && item.text != "-") popups.push_back(utf8(item.text));
  }
  EXPECT_EQ(popups, (std::vector<std::string>{"&Plik", "&Edycja", "&Widok", "Za&kładki", "&Narzędzia", "&Indeks",
                                              "&Okno", "Pomo&c", "P&rogramista"}));
  // The new work comes with its first sheet, maximised, on the library's contents page, and the
  // workbook shows its tab.
  ASSERT_NE(frame->m_hWndMDIClient, nullptr);
  BOOL maximised = FALSE;
  auto* sheet = dynamic_cast<CChildKALFrame*>(frame->MDIGetActive(&maximised));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(maximised);
  EXPECT_TRUE(frame->GetWorkbookMode());
  EXPECT_EQ(frame->GetSheetCount(), 1);
  ASSERT_NE(work->GetCurrentTextView(), nullptr);
  EXPECT_EQ(work->GetCurrentTextView()->GetParentFrame(), sheet);
  EXPECT_TRUE(CLumoKALDoc::AreViewsAttached());
  EXPECT_GE(frame::MvGetCurrentTopic(work->GetCurrentTextView()->GetViewer()), 0);
  frame->MoveWindow(0, 0, 640, 480);
  pump();
  CGSStatusBar& status = frame->GetStatusBar();
  EXPECT_EQ(utf8(status.GetPaneText(0)), " Naciśnij przycisk F1 aby uzyskać pomoc");
  EXPECT_EQ(status.CommandToIndex(resources::ID_INDICATOR_MARK), 6);
  EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_CAPS), 4);
  RECT client;
  ::GetClientRect(frame->m_hWndMDIClient, &client);
  // The client shows the desktop colour behind the sheets.
  EXPECT_EQ(surface_pixel(frame->m_hWndMDIClient, client.right / 2, client.bottom / 2), 0x808000u);

  frame->SendMessage(WM_COMMAND, ID_APP_EXIT);
  pump();
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(app_->ExitInstance(), 0);
  EXPECT_EQ(LibraryTitle(), nullptr);
}

TEST_F(LumoAppTest, WithoutALibraryTheCancelledPromptEndsTheStart) {
  base::set_data_folder(folder_ + "/dane ąęłóśżźćń");
  OnEveryDialog([&](HWND dialog, int) {
    // The prompt shows the folder tried, in Polish as it stands.
    char text[260] = {};
    ::GetDlgItemText(dialog, resources::IDC_INSERT_CD_FOLDER, text, sizeof text);
    EXPECT_EQ(base::cp1250::to_utf8(text), folder_ + "/dane ąęłóśżźćń/");
    gallery::Picture picture(dialog, "insert_cd_prompt", true);
    // The texts and buttons are drawn: the long hint wraps over its lines, the buttons carry text.
    for (int id : {int(resources::IDC_INSERT_CD_HINT), int(resources::IDC_INSERT_CD_OK),
                   int(resources::IDC_INSERT_CD_CANCEL), int(resources::IDC_INSERT_CD_OLD_STYLE)}) {
      const RECT box = gallery::rect_in(::GetDlgItem(dialog, id), dialog, true);
      EXPECT_GT(picture.dark(box), 20) << id;
    }
    // No control covers another (a wrapped line of the first text once hid under the hint), and
    // the folder field has its browse button, shown and drawn.
    std::vector<RECT> boxes;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      if (::IsWindowVisible(child)) boxes.push_back(gallery::rect_in(child, dialog, true));
    }
    EXPECT_EQ(boxes.size(), 7u);
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const bool apart = boxes[i].right <= boxes[j].left || boxes[j].right <= boxes[i].left ||
                           boxes[i].bottom <= boxes[j].top || boxes[j].bottom <= boxes[i].top;
        EXPECT_TRUE(apart) << i << " " << j;
      }
    }
    HWND browse = ::GetDlgItem(dialog, CModifyButtonForFolder::kButtonId);
    ASSERT_TRUE(browse && ::IsWindowVisible(browse));
    EXPECT_GE(picture.dark(gallery::rect_in(browse, dialog, true)), 3);  // its three dots
    const RECT hint = gallery::rect_in(::GetDlgItem(dialog, resources::IDC_INSERT_CD_HINT), dialog, true);
    // Every line of the hint is shown: its text ends above the bottom edge, not cut by it.
    EXPECT_GT(picture.lowest_dark(hint), hint.top + (hint.bottom - hint.top) / 2);
    EXPECT_LT(picture.lowest_dark(hint), hint.bottom - 3);
    ::PostMessage(dialog, WM_COMMAND, resources::IDC_INSERT_CD_CANCEL, 0);
  });
  char program[] = "lumokal";
  char* argv[] = {program};
  app_->SetCommandLine(1, argv);
  EXPECT_FALSE(app_->InitInstance());
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(LibraryTitle(), nullptr);
  EXPECT_EQ(CLumoKALDoc::GetCurrentWork(), nullptr);
  EXPECT_TRUE(base::Profile::app().GetProfileString("Main", "DataDir").IsEmpty());
}

TEST_F(LumoAppTest, AFolderTypedInThePromptIsTriedUntilTheLibraryOpens) {
  // A CD shows the title's name upper-cased with a version suffix.
  const std::string cd = folder_ + "/cd";
  std::filesystem::create_directories(cd);
  std::filesystem::copy_file(LibraryTitlePath(), cd + "/LUMOKAL.DAT;1");
  std::filesystem::copy_file(library_->folder + "/Index.idx", cd + "/Index.idx");
  OnEveryDialog([&](HWND dialog, int n) {
    char text[260] = {};
    ::GetDlgItemText(dialog, resources::IDC_INSERT_CD_FOLDER, text, sizeof text);
    if (n == 0) {
      ::SetDlgItemText(dialog, resources::IDC_INSERT_CD_FOLDER, "/nie/ma/takiego");
    } else {
      EXPECT_EQ(std::string(text), "/nie/ma/takiego");  // the folder that failed comes back
      ::SetDlgItemText(dialog, resources::IDC_INSERT_CD_FOLDER, cd.c_str());
    }
    ::PostMessage(dialog, WM_COMMAND, resources::IDC_INSERT_CD_OK, 0);
  });
  char program[] = "lumokal";
  char* argv[] = {program};
  app_->SetCommandLine(1, argv);
  ASSERT_TRUE(app_->InitInstance());
  EXPECT_EQ(dialogs_, 2);
  EXPECT_NE(LibraryTitle(), nullptr);
  EXPECT_EQ(app_->GetDataDir().str(), cd + "/");
  EXPECT_EQ(base::Profile::app().GetProfileString("Main", "DataDir").str(), cd + "/");
  EXPECT_EQ(app_->GetCatalog().RecordCount(), int32_t(library_->report.topics));
}

TEST_F(LumoAppTest, TheFolderFieldsButtonAsksForTheFolderOfTheLibrary) {
  const std::string copy = folder_ + "/kopia";
  std::filesystem::create_directories(copy);
  std::filesystem::copy_file(LibraryTitlePath(), copy + "/LumoKAL.dat");
  std::filesystem::copy_file(library_->folder + "/Index.idx", copy + "/Index.idx");
  prompts_.folders = {copy, copy};
  OnEveryDialog([&](HWND dialog, int) {
    // The folder is shown, not typed: the field is read-only, the "..." button beside it asks.
    HWND field = ::GetDlgItem(dialog, resources::IDC_INSERT_CD_FOLDER);
    EXPECT_TRUE(::GetWindowLong(field, GWL_STYLE) & ES_READONLY);
    HWND browse = ::GetDlgItem(dialog, CModifyButtonForFolder::kButtonId);
    ASSERT_NE(browse, nullptr);
    char caption[16] = {};
    ::GetWindowText(browse, caption, sizeof caption);
    EXPECT_EQ(std::string(caption), "...");
    // The shell's folder question first; then, with "Old Style", the older folder dialog.
    ::SendMessage(browse, BM_CLICK, 0, 0);
    char text[260] = {};
    ::GetDlgItemText(dialog, resources::IDC_INSERT_CD_FOLDER, text, sizeof text);
    EXPECT_EQ(std::string(text), copy);
    ::SetDlgItemText(dialog, resources::IDC_INSERT_CD_FOLDER, "/nie/ma/takiego");
    ::SendMessage(::GetDlgItem(dialog, resources::IDC_INSERT_CD_OLD_STYLE), BM_CLICK, 0, 0);
    ::SendMessage(browse, BM_CLICK, 0, 0);
    ::GetDlgItemText(dialog, resources::IDC_INSERT_CD_FOLDER, text, sizeof text);
    EXPECT_EQ(std::string(text), copy);
    gallery::Picture picture(dialog, "insert_cd_folder_chosen", true);
    ::PostMessage(dialog, WM_COMMAND, resources::IDC_INSERT_CD_OK, 0);
  });
  char program[] = "lumokal";
  char* argv[] = {program};
  app_->SetCommandLine(1, argv);
  ASSERT_TRUE(app_->InitInstance());
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(prompts_.folder_titles, (std::vector<std::string>(2, base::cp1250::from_utf8("Wybór katalogu"))));
  EXPECT_EQ(app_->GetDataDir().str(), copy + "/");
}

TEST_F(LumoAppTest, ASecondStartHandsItsWorkToTheFirst) {
  ASSERT_TRUE(StartWithLibrary());
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  auto bookmark = std::make_unique<CMvBookmarkItem>();
  bookmark->m_nTopic = 3;
  bookmark->m_strName = cp("Zakładka ąę");
  work->GetBookmarks().push_back(std::move(bookmark));
  const std::string path = folder_ + "/przekazana.lkl";
  ASSERT_TRUE(work->OnSaveDocument(path.c_str()));
  work->DeleteBookmarks();

  EXPECT_FALSE(StartAgainWith(path));
  CLumoKALDoc* opened = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetPathName().str(), path);
  // The caption names the work by its file, once: "LumoKAL - przekazana.lkl".
  EXPECT_EQ(utf8(opened->GetTitle()), "przekazana.lkl");
  ASSERT_EQ(opened->GetBookmarks().size(), 1u);
  EXPECT_EQ(utf8(opened->GetBookmarks()[0]->m_strName), "Zakładka ąę");
  EXPECT_EQ(app_->GetTextTemplate()->documents().size(), 1u);  // one work at a time
}

// A main window class that cannot be registered (a class of its name stands with another window
// procedure) ends the start in Polish, through the prompter, and the lock is let go.
TEST_F(LumoAppTest, AMainWindowClassThatCannotBeRegisteredEndsTheStartInPolish) {
  ::UnregisterClass("LumoKAL Class");
  WNDCLASS foreign;
  foreign.lpfnWndProc = ::DefWindowProc;
  foreign.lpszClassName = "LumoKAL Class";
  ASSERT_NE(::RegisterClass(&foreign), 0);
  {
    CInstanceGuard guard;
    guard.SetScope(InstanceScope() + "-klasa");
    EXPECT_FALSE(guard.RegisterMainClass(resources::IDS_APP_NAME));
    EXPECT_FALSE(guard.IsHeld());
    EXPECT_FALSE(guard.HasHandedOver());
  }
  EXPECT_TRUE(::UnregisterClass("LumoKAL Class"));
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_EQ(prompts_.asked[0],
            "Nie można uruchomić programu LumoKAL.\n\nNie udało się zarejestrować klasy okna głównego „LumoKAL Class”.");
}

// Closing the main window stops taking work from later starts; a close the user cancels at the
// save question takes it again, and a later start's work then opens.
TEST_F(LumoAppTest, AfterACancelledCloseASecondStartStillHandsOverItsWork) {
  ASSERT_TRUE(StartWithLibrary());
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  const std::string path = folder_ + "/po_anulowaniu.lkl";
  ASSERT_TRUE(work->OnSaveDocument(path.c_str()));
  work->SetModifiedFlag(TRUE);
  prompts_.asked.clear();
  prompts_.answers = {IDCANCEL};
  CMainFrame* frame = app_->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  frame->SendMessage(WM_CLOSE);
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_NE(prompts_.asked[0].find("Czy zapisać zmiany"), std::string::npos) << prompts_.asked[0];
  ASSERT_TRUE(::IsWindow(frame->m_hWnd));
  work->SetModifiedFlag(FALSE);

  EXPECT_FALSE(StartAgainWith(path));
  EXPECT_EQ(prompts_.asked.size(), 1u) << "the second start said something";
  ASSERT_NE(CLumoKALDoc::GetCurrentWork(), nullptr);
  EXPECT_EQ(CLumoKALDoc::GetCurrentWork()->GetPathName().str(), path);
}

TEST_F(LumoAppTest, WorksReopenWithTheirSheetsBookmarksAndQueries) {
  ASSERT_TRUE(StartWithLibrary());
  // A work saved elsewhere with two sheets, a bookmark and two queries.
  CUserData settings;
  CDocumentData statistics;
  WorkLists lists;
  lists.bookmarks.push_back(std::make_unique<CMvBookmarkItem>());
  lists.bookmarks[0]->m_nTopic = 5;
  lists.bookmarks[0]->m_strName = CString("Art. 1");
  lists.queries = {CString("biblioteka"), CString("gmina")};
  lists.sheets.resize(2);
  lists.sheets[0].topic = 3;
  lists.sheets[1].topic = 5;
  // Places the sheets went through before: topics 1 then 2 in the first, 4 in the second.
  for (int32_t topic : {1, 2}) lists.sheets[0].history.emplace_back().m_nTopic = topic;
  lists.sheets[1].history.emplace_back().m_nTopic = 4;
  CArchive out;
  SerializeWork(out, settings, statistics, lists);
  const std::string old_path = folder_ + "/stara.lkl";
  ASSERT_EQ(base::write_file_atomic(old_path, out.GetBytes()), base::OsError::None);

  // A reopened work shows its saved sheets in order: the first in the sheet the work opens with,
  // the others each in a sheet of its own; what was saved of them is then used up.
  using Histories = std::vector<std::vector<int32_t>>;
  const Histories saved_histories{{1, 2}, {4}};
  auto check = [&](CLumoKALDoc* work, const Histories& histories) {
    ASSERT_NE(work, nullptr);
    pump();
    EXPECT_EQ(work->GetSavedTopic(), -1);
    EXPECT_TRUE(work->GetSavedSheets().empty());
    CMainFrame* frame = app_->GetMainFrame();
    ASSERT_EQ(frame->GetSheetCount(), 2);
    std::vector<int32_t> shown;
    Histories places;
    for (SECWorksheet* sheet : frame->m_sheets) {
      auto* view = dynamic_cast<CLumoKALView*>(sheet->GetActiveView());
      ASSERT_NE(view, nullptr);
      shown.push_back(frame::MvGetCurrentTopic(view->GetViewer()));
      places.emplace_back();
      for (int i = 0; i < view->GetHistoryCount(); ++i) places.back().push_back(view->GetHistoryItem(i)->m_nTopic);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(places, histories);
    ASSERT_EQ(work->GetBookmarks().size(), 1u);
    EXPECT_EQ(work->GetBookmarks()[0]->m_strName.str(), "Art. 1");
    ASSERT_EQ(work->GetQueryHistory().size(), 2u);
    EXPECT_EQ(work->GetQueryHistory()[1].str(), "gmina");
  };
  auto* work = dynamic_cast<CLumoKALDoc*>(app_->OpenDocumentFile(old_path.c_str()));
  check(work, saved_histories);
  EXPECT_EQ(work, CLumoKALDoc::GetCurrentWork());
  const std::string new_path = folder_ + "/nowa.lkl";
  ASSERT_TRUE(work->DoSave(new_path.c_str()));
  EXPECT_EQ(work->GetPathName().str(), new_path);
  work = dynamic_cast<CLumoKALDoc*>(app_->OpenDocumentFile(new_path.c_str()));
  check(work, saved_histories);
  EXPECT_NE(LibraryTitle(), nullptr);  // the library was opened again for the work
  EXPECT_TRUE(prompts_.asked.empty());

  // The histories come before the binder's name and the print list (three counts and three places of
  // 15 bytes, then an empty text and a zero count): a work that ends before them, and one whose histories are damaged,
  // open with empty histories; the damaged one says what it lost.
  const std::vector<uint8_t>& full = out.GetBytes();
  const size_t histories_at = full.size() - (3 * 4 + 3 * 15 + 1 + 4);
  ASSERT_EQ(full[histories_at], 2);
  std::vector<uint8_t> older(full.begin(), full.begin() + long(histories_at));
  std::vector<uint8_t> damaged = full;
  damaged[histories_at + 4] = 7;  // the first sheet's entry count disagrees with its sheet's
  for (const auto& [name, bytes] : {std::pair{"/bez historii.lkl", older}, std::pair{"/zla historia.lkl", damaged}}) {
    const std::string path = folder_ + name;
    ASSERT_EQ(base::write_file_atomic(path, bytes), base::OsError::None);
    work = dynamic_cast<CLumoKALDoc*>(app_->OpenDocumentFile(path.c_str()));
    check(work, Histories{{}, {}});
  }
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_NE(prompts_.asked[0].find("zla historia.lkl jest uszkodzony. Otwarto to, co udało się z niego odczytać; nie "
                                   "udało się odczytać: historii arkuszy, segregatora otwartego w pracy, listy do wydruku, "
                                   "adresów aktów."),
            std::string::npos)
      << prompts_.asked[0];
  prompts_.asked.clear();

  // More sheets than the settings allow: one message, the first ones kept.
  lists.sheets.resize(20);
  for (WorkSheet& sheet : lists.sheets) sheet.topic = 3;
  CArchive many;
  SerializeWork(many, settings, statistics, lists);
  const std::string many_path = folder_ + "/wiele.lkl";
  ASSERT_EQ(base::write_file_atomic(many_path, many.GetBytes()), base::OsError::None);
  work = dynamic_cast<CLumoKALDoc*>(app_->OpenDocumentFile(many_path.c_str()));
  ASSERT_NE(work, nullptr);
  pump();
  EXPECT_EQ(app_->GetMainFrame()->GetSheetCount(), app_->GetUserData().m_nMaxSheets);
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_NE(prompts_.asked[0].find("więcej arkuszy"), std::string::npos);

  // A work cut short, one whose count runs past its bytes, another program's file and an empty
  // file are each refused with the load message before anything closes: the changed work stays
  // open as it was, without a save question, and the files are left as they were.
  work->SetModifiedFlag(TRUE);
  std::vector<uint8_t> cut(out.GetBytes().begin(), out.GetBytes().begin() + 60);
  std::vector<uint8_t> inflated = out.GetBytes();
  inflated[4 + 4 + 32 + 24 + 2] = 0xFF;  // the bookmark count after the settings and the statistics
  const std::vector<uint8_t> picture = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (const auto& [name, bytes] : {std::pair{"/ucieta.lkl", cut}, std::pair{"/zawyzona.lkl", inflated},
                                    std::pair{"/obrazek.lkl", picture}, std::pair{"/pusta.lkl", std::vector<uint8_t>{}}}) {
    const std::string path = folder_ + name;
    ASSERT_EQ(base::write_file_atomic(path, bytes), base::OsError::None);
    prompts_.asked.clear();
    EXPECT_EQ(app_->OpenDocumentFile(path.c_str()), nullptr) << name;
    ASSERT_EQ(prompts_.asked.size(), 1u) << name;
    EXPECT_EQ(prompts_.asked[0].rfind("Nie można otworzyć pliku " + path + ".\nPlik jest ", 0), 0u) << prompts_.asked[0];
    EXPECT_EQ(CLumoKALDoc::GetCurrentWork(), work) << name;
    EXPECT_TRUE(work->IsModified()) << name;
    EXPECT_EQ(app_->GetMainFrame()->GetSheetCount(), app_->GetUserData().m_nMaxSheets) << name;
    std::vector<uint8_t> after;
    ASSERT_EQ(base::read_file(path, after), base::OsError::None);
    EXPECT_EQ(after, bytes) << name;
  }
  // A file that is gone too.
  prompts_.asked.clear();
  EXPECT_EQ(app_->OpenDocumentFile((folder_ + "/brak.lkl").c_str()), nullptr);
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_NE(prompts_.asked[0].find("Nie znaleziono pliku"), std::string::npos) << prompts_.asked[0];
  EXPECT_EQ(CLumoKALDoc::GetCurrentWork(), work);
}

// The sheets of the work that goes leave the count of open sheets with their windows: a work
// opened from the file list of "Plik", with the keys, while eight sheets are open, comes with all
// its own sheets, no message about the limit, and unchanged. At the limit, a sheet asked for and
// refused leaves the current sheet's act as it was. The window menu names every sheet by the act
// it shows, at once.
TEST_F(LumoAppTest, SheetsOfTheWorkLeftDoNotCountAgainstTheLimit) {
  CFrameWnd* main = StartWithLibraryAt(900, 650);
  ASSERT_NE(main, nullptr);
  auto* frame = dynamic_cast<CMainFrame*>(main);
  ASSERT_NE(frame, nullptr);
  const int limit = app_->GetUserData().m_nMaxSheets;
  ASSERT_EQ(limit, 8);
  CUserData settings;
  CDocumentData statistics;
  WorkLists lists;
  // Eight acts of the library, each its own caption.
  std::vector<int32_t> topics;
  for (int32_t n = 0; n < app_->GetCatalog().RecordCount() && topics.size() < 8; ++n) {
    shell::ContentsRecord r;
    if (app_->GetCatalog().ReadRecord(n, r) && r.level == shell::kLevelAct && !r.attachment) topics.push_back(n);
  }
  ASSERT_EQ(topics.size(), 8u);
  lists.sheets.resize(8);
  for (size_t i = 0; i < 8; ++i) lists.sheets[i].topic = topics[i];
  CArchive out;
  SerializeWork(out, settings, statistics, lists);
  const std::string path = folder_ + "/osiem arkuszy.lkl";
  ASSERT_EQ(base::write_file_atomic(path, out.GetBytes()), base::OsError::None);
  app_->AddToRecentFileList(CString(path));

  // "Nowe okno" until the limit: the window menu lists each sheet by its act, the new one too.
  auto window_menu = [&] {
    std::vector<std::string> items;
    const int count = ::GetMenuItemCount(frame->m_hWindowMenu);
    for (int i = 0; i < count; ++i) {
      char text[256] = {};
      ::GetMenuString(frame->m_hWindowMenu, UINT(i), text, int(sizeof text), MF_BYPOSITION);
      if (text[0] == '&' && text[1] >= '1' && text[1] <= '9') items.push_back(utf8(CString(text)));
    }
    return items;
  };
  auto caption_of = [](CFrameWnd* sheet) {
    CString text;
    sheet->GetWindowText(text);
    return utf8(text);
  };
  for (int i = 1; i < limit; ++i) frame->SendMessage(WM_COMMAND, resources::ID_WINDOW_NEW, 0);
  pump();
  ASSERT_EQ(frame->GetSheetCount(), limit);
  std::vector<std::string> listed = window_menu();
  ASSERT_GE(listed.size(), size_t(limit));
  const std::string first_caption = caption_of(frame->GetSheet(0));
  ASSERT_FALSE(first_caption.empty());
  EXPECT_EQ(listed[listed.size() - 1], "&" + std::to_string(limit) + " " + first_caption);
  // The act of the active sheet changes: its entry follows.
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  ASSERT_TRUE(work->OpenTopic(topics[2], 0, 0));
  pump();
  const std::string changed = caption_of(frame->MDIGetActive());
  EXPECT_NE(changed, first_caption);
  listed = window_menu();
  EXPECT_NE(std::find(listed.begin(), listed.end(), "&" + std::to_string(limit) + " " + changed), listed.end())
      << listed.back();

  // At the limit a new sheet is refused with the message, and the sheet shown keeps its act.
  auto* active = dynamic_cast<CLumoKALView*>(frame->MDIGetActive()->GetActiveView());
  ASSERT_NE(active, nullptr);
  const int32_t shown = frame::MvGetCurrentTopic(active->GetViewer());
  work->SetModifiedFlag(FALSE);
  prompts_.asked.clear();
  navcmd::OpenRecord(topics[0], true);
  pump();
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_EQ(prompts_.asked[0].rfind("Program nie może utworzyć nowego arkusza", 0), 0u) << prompts_.asked[0];
  EXPECT_EQ(frame::MvGetCurrentTopic(active->GetViewer()), shown);
  EXPECT_EQ(caption_of(frame->MDIGetActive()), changed);
  EXPECT_EQ(frame->GetSheetCount(), limit);
  EXPECT_FALSE(work->IsModified());

  // Alt+P and "1" from the sheet: the saved work opens with all its eight sheets.
  prompts_.asked.clear();
  prompts_.answers = {IDNO};  // the open work is not saved
  active->SetFocus();
  // Both keys wait in the queue: the menu's own loop takes the second.
  press_key('P', 'p', win::KeyModifiers{.alt = true});
  press_key('1', '1');
  for (int round = 0; round < 50 && (!CLumoKALDoc::GetCurrentWork() ||
                                     CLumoKALDoc::GetCurrentWork()->GetPathName().str() != path);
       ++round) {
    pump();
  }
  pump();
  CLumoKALDoc* opened = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetPathName().str(), path);
  for (const std::string& asked : prompts_.asked) {
    EXPECT_EQ(asked.find("Program nie może utworzyć nowego arkusza"), std::string::npos) << asked;
  }
  ASSERT_EQ(frame->GetSheetCount(), 8);
  for (int i = 0; i < 8; ++i) {
    auto* view = dynamic_cast<CLumoKALView*>(frame->GetSheet(i)->GetActiveView());
    ASSERT_NE(view, nullptr);
    // An act that holds only its heading shows its first part.
    shell::ContentsRecord act;
    EXPECT_EQ(app_->GetCatalog().FindAncestor(frame::MvGetCurrentTopic(view->GetViewer()), act, shell::kLevelAct),
              topics[i])
        << i;
  }
  EXPECT_FALSE(opened->IsModified());
  EXPECT_EQ(sheets::TextFrameCount(), 8);
}

// What the print list holds is saved with the work: "Dodaj do wydruku" with the whole act, and an
// act added from a list, come back as the same rows when the saved work is opened again.
TEST_F(LumoAppTest, ThePrintListComesBackWithTheSavedWork) {
  CFrameWnd* main = StartWithLibraryAt(900, 650);
  ASSERT_NE(main, nullptr);
  auto* frame = dynamic_cast<CMainFrame*>(main);
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  CPrintmarkTab* tab = navcmd::FindOutputWnd() ? navcmd::FindOutputWnd()->GetPrintmarkTab() : nullptr;
  ASSERT_NE(tab, nullptr);
  auto rows = [&] {
    std::vector<std::string> out;
    CGSListCtrl& list = tab->GetList();
    for (int i = 0; i < list.GetItemCount(); ++i) {
      out.push_back(utf8(list.GetItemText(i, 0)) + "|" + utf8(list.GetItemText(i, 1)) + "|" + utf8(list.GetItemText(i, 4)));
    }
    return out;
  };
  EXPECT_TRUE(rows().empty());
  OnEveryDialog([](HWND h, int) {
    ::CheckRadioButton(h, resources::IDC_PRINTMARK_VISIBLE, resources::IDC_PRINTMARK_CHOSEN,
                       resources::IDC_PRINTMARK_WHOLE_ACT);
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(resources::IDC_PRINTMARK_ADD, BN_CLICKED), 0);
  });
  work->SetModifiedFlag(FALSE);
  frame->SendMessage(WM_COMMAND, resources::ID_ADD_TO_PRINT_LIST, 0);
  pump();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_TRUE(work->IsModified());
  int32_t other = -1;
  for (int32_t n = app_->GetCatalog().RecordCount() - 1; n >= 0 && other < 0; --n) {
    shell::ContentsRecord r;
    if (app_->GetCatalog().ReadRecord(n, r) && r.level == shell::kLevelAct && !r.attachment) other = n;
  }
  ASSERT_TRUE(navcmd::AddRecordToPrintList(other));
  const std::vector<std::string> before = rows();
  ASSERT_GE(before.size(), 3u);  // an act with its units, then the other act
  EXPECT_EQ(work->GetPrintList().size(), 2u);

  const std::string path = folder_ + "/wydruk.lkl";
  ASSERT_TRUE(work->DoSave(path.c_str()));
  frame->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);  // "Nowy"
  pump();
  ASSERT_NE(CLumoKALDoc::GetCurrentWork(), nullptr);
  EXPECT_TRUE(rows().empty());
  auto* opened = dynamic_cast<CLumoKALDoc*>(app_->OpenDocumentFile(path.c_str()));
  ASSERT_NE(opened, nullptr);
  pump();
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(opened->GetPrintList().size(), 2u);
  EXPECT_FALSE(opened->IsModified());
}

// A work read from a damaged file (cut inside its print list) opens with what could be read, and
// the user is told what could not. Its file is written over only when the user says so: "Anuluj"
// saves nothing, the file question naming the damaged file again and "Nie" save nothing, "Nie"
// to the first question saves under another name, and "Tak" replaces the file, which then reads
// whole.
TEST_F(LumoAppTest, ADamagedWorkSaysWhatItLostAndIsNotWrittenOverUnasked) {
  ASSERT_TRUE(StartWithLibrary());
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  int32_t act = -1;
  for (int32_t n = 0; n < app_->GetCatalog().RecordCount() && act < 0; ++n) {
    shell::ContentsRecord r;
    if (app_->GetCatalog().ReadRecord(n, r) && r.level == shell::kLevelAct && !r.attachment) act = n;
  }
  ASSERT_TRUE(navcmd::AddRecordToPrintList(act));
  const std::string path = folder_ + "/uszkodzona.lkl";
  ASSERT_TRUE(work->DoSave(path.c_str()));
  std::vector<uint8_t> bytes;
  ASSERT_EQ(base::read_file(path, bytes), base::OsError::None);
  const size_t list_end = lumo::test::PrintListEnd(bytes);
  ASSERT_LT(list_end, bytes.size()) << "the work was saved without the acts of its places";
  bytes.resize(list_end - 3);  // inside the print list's only place
  ASSERT_EQ(base::write_file_atomic(path, bytes), base::OsError::None);
  auto file_now = [&path] {
    std::vector<uint8_t> now;
    base::read_file(path, now);
    return now;
  };
  auto open_damaged = [&] {
    prompts_.asked.clear();
    auto* opened = dynamic_cast<CLumoKALDoc*>(app_->OpenDocumentFile(path.c_str()));
    pump();
    EXPECT_NE(opened, nullptr);
    EXPECT_EQ(prompts_.asked.size(), 1u);
    if (!opened || prompts_.asked.empty()) return opened;
    EXPECT_NE(prompts_.asked[0].find("Plik pracy " + path + " jest uszkodzony."), std::string::npos) << prompts_.asked[0];
    EXPECT_NE(prompts_.asked[0].find("nie udało się odczytać: listy do wydruku, adresów aktów."), std::string::npos)
        << prompts_.asked[0];
    EXPECT_TRUE(opened->IsOpenedDamaged());
    EXPECT_TRUE(opened->GetPrintList().empty());
    EXPECT_FALSE(opened->IsModified());
    opened->SetModifiedFlag(TRUE);
    prompts_.asked.clear();
    return opened;
  };
  CLumoKALDoc* opened = open_damaged();
  ASSERT_NE(opened, nullptr);
  prompts_.answers = {IDCANCEL};
  EXPECT_FALSE(opened->DoFileSave());
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_NE(prompts_.asked[0].find("Czy zastąpić ten plik? Wybierz „Nie”, aby zapisać pracę pod inną nazwą."),
            std::string::npos)
      << prompts_.asked[0];
  EXPECT_EQ(file_now(), bytes);
  // "Zapisz jako" naming the damaged file: asked again, without the other name.
  prompts_.asked.clear();
  prompts_.answers = {IDNO};
  prompts_.files = {path};
  EXPECT_FALSE(opened->DoSave(nullptr));
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_EQ(prompts_.asked[0].find("Wybierz"), std::string::npos) << prompts_.asked[0];
  EXPECT_EQ(file_now(), bytes);
  // "Nie": another name; the damaged file stays, and the work is whole under its new name.
  const std::string other = folder_ + "/odzyskana.lkl";
  prompts_.asked.clear();
  prompts_.answers = {IDNO};
  prompts_.files = {other};
  EXPECT_TRUE(opened->DoFileSave());
  EXPECT_EQ(file_now(), bytes);
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_EQ(opened->GetPathName().str(), other);
  EXPECT_FALSE(opened->IsOpenedDamaged());
  // "Tak": the damaged file is replaced and reads whole.
  opened = open_damaged();
  ASSERT_NE(opened, nullptr);
  prompts_.answers = {IDYES};
  EXPECT_TRUE(opened->DoFileSave());
  EXPECT_EQ(prompts_.asked.size(), 1u);
  EXPECT_NE(file_now(), bytes);
  EXPECT_FALSE(opened->IsOpenedDamaged());
  EXPECT_TRUE(ReadsAsWork(file_now()));
  prompts_.asked.clear();
  opened->SetModifiedFlag(TRUE);
  EXPECT_TRUE(opened->DoFileSave());
  EXPECT_TRUE(prompts_.asked.empty()) << "a whole work is saved without a question";
}

// Every command item of a menu and its sub-menus, with its text in UTF-8, by command (a
// maximised sheet's window commands left out).
std::map<UINT, std::string> menu_texts(HMENU menu) {
  std::map<UINT, std::string> texts;
  for (const auto& item : framework::menu_items(menu)) {
    if (item.popup) {
      texts.merge(menu_texts(item.popup));
    } else if (!(item.flags & MF_SEPARATOR) && item.id < 0xF000) {
      texts[item.id] = utf8(CString(item.text));
    }
  }
  return texts;
}

// The shortcut an item's text names (after its tab), empty for none.
std::string shortcut_of(const std::string& text) {
  const size_t tab = text.find('\t');
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// From the start every menu names the keys of its items as the frame's table binds them: the text
// sheets' own menu (which the bar shows), the picture sheets' and the main menu; a picture sheet's
// "Kopiuj" names Ctrl+C, which copies its picture; the developer's "Drukuj" names none, as
// Ctrl+P prints through "Plik".
TEST_F(LumoAppTest, EveryMenuNamesItsKeysFromTheStart) {
  SECKeyBindingTable::ForgetDefaultTable();
  ASSERT_TRUE(StartWithLibrary());
  CMainFrame* frame = app_->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  const SECKeyBindingTable keys;
  auto* pictures = dynamic_cast<CMultiDocTemplate*>(app_->GetPictureTemplate());
  ASSERT_NE(pictures, nullptr);
  for (HMENU menu : {frame->m_hMenuDefault, app_->GetTextTemplate()->m_hMenuShared, pictures->m_hMenuShared}) {
    ASSERT_NE(menu, nullptr);
    for (const auto& [command, text] : menu_texts(menu)) EXPECT_EQ(shortcut_of(text), utf8(keys.ShortcutText(command))) << text;
  }
  const std::map<UINT, std::string> bar = menu_texts(::GetMenu(frame->m_hWnd));
  const std::pair<UINT, const char*> expected[] = {
      {UINT(ID_FILE_SAVE), "&Zapisz\tCtrl+S"},
      {UINT(ID_FILE_SAVE_AS), "Zapisz &jako..."},
      {resources::ID_EDIT_UNDO, "&Cofnij\tCtrl+Z"},
      {resources::ID_CLOSE_SHEET, "&Zamknij okno\tCtrl+F4"},
      {resources::ID_TITLES_INDEX, "Indeks tytułów...\tF5"},
      {resources::ID_SIGNATORIES_INDEX, "Indeks podpisów...\tF6"},
      {resources::ID_SUBJECT_INDEX, "&Indeks rzeczowy...\tF7"},
      {resources::ID_FIND_IN_ACT, "&Znajdź w akcie...\tCtrl+F"},
      {resources::ID_VIEW_CONTENTS_BAR, "&Spis treści...\tF9"},
      {resources::ID_NEXT_PAGE, "&Następna strona\tShift+Page Down"},
      {resources::ID_HIGHLIGHT_FOUND, "&Wyróżnij znalezione\tCtrl+W"},
      {resources::ID_PRINT_ACT_JOB, "Drukuj\tCtrl+P"},
  };
  for (const auto& [command, text] : expected) EXPECT_EQ(bar.count(command) ? bar.at(command) : "", text) << command;
  EXPECT_EQ(menu_texts(pictures->m_hMenuShared).at(resources::ID_COPY_PICTURE), "&Kopiuj\tCtrl+C");
  EXPECT_EQ(menu_texts(frame->m_hMenuDefault).at(resources::ID_VIEW_CONTENTS_BAR), "&Spis treści...\tF9");
  // The shortcut dialog's catalogue names the new commands by their menus and lists none of the
  // maximised sheet's window commands.
  const SECCommandCatalog catalog(true);
  for (int i = 0; i < catalog.GetSize(); ++i) {
    EXPECT_LT(catalog.GetAt(i).id, 0xF000u) << utf8(catalog.GetAt(i).name);
    EXPECT_NE(utf8(catalog.GetAt(i).name).rfind("-:", 0), 0u) << utf8(catalog.GetAt(i).name);
  }
  ASSERT_GE(catalog.Find(ID_FILE_SAVE), 0);
  EXPECT_EQ(utf8(catalog.GetAt(catalog.Find(ID_FILE_SAVE)).name), "Plik:Zapisz");
  ASSERT_GE(catalog.Find(resources::ID_CLOSE_SHEET), 0);
  EXPECT_EQ(utf8(catalog.GetAt(catalog.Find(resources::ID_CLOSE_SHEET)).name), "Okno:Zamknij okno");
}

// A user's own shortcuts, kept from an earlier run, name the menus from the start.
TEST_F(LumoAppTest, TheUsersOwnShortcutsNameTheMenusFromTheStart) {
  SECKeyBindingTable::ForgetDefaultTable();
  // "Zapisz" moved to F2; "Indeks tytułów" without a key.
  std::vector<SECKeyBindingEntry> entries;
  for (const res::AcceleratorResource& a : resources::main_frame_accelerators()) {
    if (a.cmd == resources::ID_TITLES_INDEX) continue;
    if (a.cmd == ID_FILE_SAVE) {
      entries.push_back({BYTE(FVIRTKEY | FNOINVERT), WORD(VK_F1 + 1), WORD(ID_FILE_SAVE)});
    } else {
      entries.push_back({a.fVirt, a.key, a.cmd});
    }
  }
  const CString file = SECKeyBindingTable::FileNameFor(SECUserDataFolder(), "lumokal");
  std::filesystem::create_directories(std::filesystem::path(file.str()).parent_path());
  ASSERT_EQ(base::write_file_atomic(file.str(), keybinding_file::encode(entries)), base::OsError::None);
  ASSERT_TRUE(StartWithLibrary());
  CMainFrame* frame = app_->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  const std::map<UINT, std::string> bar = menu_texts(::GetMenu(frame->m_hWnd));
  EXPECT_EQ(bar.at(ID_FILE_SAVE), "&Zapisz\tF2");
  EXPECT_EQ(bar.at(resources::ID_TITLES_INDEX), "Indeks tytułów...");
  EXPECT_EQ(bar.at(resources::ID_EDIT_UNDO), "&Cofnij\tCtrl+Z");
  EXPECT_EQ(menu_texts(frame->m_hMenuDefault).at(resources::ID_TITLES_INDEX), "Indeks tytułów...");
}

// Ctrl+S on a new work shows the work's properties, then asks where to save it; "Zapisz jako..."
// saves it under a second name without the properties; the main window names the work saved; both
// files open as works.
TEST_F(LumoAppTest, ZapiszAndZapiszJakoSaveTheWorkUnderTheNamesGiven) {
  ASSERT_TRUE(StartWithLibrary());
  CMainFrame* frame = app_->GetMainFrame();
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(work, nullptr);
  ASSERT_NE(work->GetCurrentTextView(), nullptr);
  const std::string first = folder_ + "/pierwsza.lkl", second = folder_ + "/druga.lkl";
  EXPECT_EQ(SaveWithCtrlS(work->GetCurrentTextView(), first), std::vector<std::string>{"Informacja"});
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_EQ(work->GetPathName().str(), first);
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title.str(), "LumoKAL - pierwsza.lkl");
  int boxes = 0;
  OnEveryDialog([&boxes](HWND h, int) {
    ++boxes;
    ::PostMessage(h, WM_COMMAND, IDOK, 0);
  });
  prompts_.files = {second};
  frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
  pump();
  EXPECT_EQ(boxes, 0) << "the properties come before the first save only";
  EXPECT_TRUE(std::filesystem::exists(second));
  EXPECT_EQ(work->GetPathName().str(), second);
  frame->GetWindowText(title);
  EXPECT_EQ(title.str(), "LumoKAL - druga.lkl");
  for (const std::string& path : {first, second}) {
    CDocument* opened = app_->OpenDocumentFile(path.c_str());
    ASSERT_NE(opened, nullptr) << path;
    EXPECT_EQ(opened->GetPathName().str(), path);
  }
}

// The work outlives its last sheet: with the sheet closed the title bar still names the work,
// "Plik" still has "Zapisz" and "Zapisz jako...", and Ctrl+S saves the work (its properties first,
// as for any first save), the title bar then naming its file.
TEST_F(LumoAppTest, WithItsLastSheetClosedTheWorkKeepsItsNameAndItsSave) {
  ASSERT_TRUE(StartWithLibrary());
  CMainFrame* frame = app_->GetMainFrame();
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(work, nullptr);
  CMDIChildWnd* sheet = frame->MDIGetActive();
  ASSERT_NE(sheet, nullptr);
  sheet->SendMessage(WM_COMMAND, resources::ID_CLOSE_SHEET);
  pump();
  ASSERT_EQ(frame->MDIGetActive(), nullptr);
  ASSERT_EQ(CLumoKALDoc::GetCurrentWork(), work);
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title.str(), "LumoKAL - nienazwana praca");
  const auto file_items = [&] {
    std::vector<std::string> texts;
    for (const auto& popup : framework::menu_items(::GetMenu(frame->m_hWnd))) {
      if (popup.popup && popup.text == "&Plik") {
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.popup), 0);
        for (const auto& item : framework::menu_items(popup.popup)) {
          const bool grey = (::GetMenuState(popup.popup, item.id, MF_BYCOMMAND) & MF_GRAYED) != 0;
          if (item.id == ID_FILE_SAVE || item.id == ID_FILE_SAVE_AS) texts.push_back(utf8(item.text) + (grey ? " (szare)" : ""));
        }
      }
    }
    return texts;
  };
  EXPECT_EQ(file_items(), (std::vector<std::string>{"&Zapisz\tCtrl+S", "Zapisz &jako..."}));
  const std::string path = folder_ + "/bez arkusza.lkl";
  EXPECT_EQ(SaveWithCtrlS(frame, path), std::vector<std::string>{"Informacja"});
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(work->GetPathName().str(), path);
  frame->GetWindowText(title);
  EXPECT_EQ(title.str(), "LumoKAL - bez arkusza.lkl");
}

// A work file named at start that cannot be read says why, and the program starts with a new work
// in place of ending.
TEST_F(LumoAppTest, AWorkFileThatCannotBeReadAtStartGivesWayToANewWork) {
  const std::string path = folder_ + "/nie praca.lkl";
  std::ofstream(path) << "To nie jest plik pracy, tylko zwykły tekst.";
  base::Profile::app().WriteProfileString("Main", "DataDir", library_->folder.c_str());
  char program[] = "lumokal";
  std::string named = path;
  char* argv[] = {program, named.data()};
  app_->SetCommandLine(2, argv);
  ASSERT_TRUE(app_->InitInstance());
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_NE(prompts_.asked[0].find(path), std::string::npos) << prompts_.asked[0];
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  EXPECT_TRUE(work->GetPathName().IsEmpty());
  CString title;
  app_->GetMainFrame()->GetWindowText(title);
  EXPECT_EQ(title.str(), "LumoKAL - nienazwana praca");
  EXPECT_TRUE(app_->GetMainFrame()->IsWindowVisible());
  EXPECT_NE(app_->GetMainFrame()->MDIGetActive(), nullptr) << "the new work has its sheet";
}

// "LumoKAL - Pomoc..." (also a double click on the status bar's message pane) opens the program's
// help contents: the eight roads, the first one's text shown, another's when it is chosen. The
// maker's pages are on "Pomoc"; one whose address the configuration leaves unset is grey.
TEST_F(LumoAppTest, PomocOpensTheHelpContentsAndTheMakersPages) {
  ASSERT_TRUE(StartWithLibrary());
  CMainFrame* frame = app_->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  std::vector<std::string> roads, texts;
  std::string caption;
  OnEveryDialog([&](HWND h, int) {
    char text[64] = {};
    ::GetWindowText(h, text, sizeof text);
    caption = text;
    HWND list = ::GetDlgItem(h, int(resources::IDC_HELP_TOPICS));
    for (int i = 0; i < int(::SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
      char row[64] = {};
      ::SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(row));
      roads.push_back(utf8(CString(row)));
    }
    auto shown = [h] {
      char field[1024] = {};
      ::GetDlgItemText(h, int(resources::IDC_HELP_TEXT), field, sizeof field);
      return utf8(CString(field));
    };
    texts.push_back(shown());
    gallery::Picture(h, "help_contents", true);
    ::SendMessage(list, LB_SETCURSEL, 3, 0);
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(resources::IDC_HELP_TOPICS, LBN_SELCHANGE), LPARAM(list));
    texts.push_back(shown());
    ::PostMessage(h, WM_COMMAND, IDOK, 0);
  });
  frame->SendMessage(WM_COMMAND, ID_HELP_FINDER);
  pump();
  EXPECT_EQ(caption, "LumoKAL - Pomoc");
  EXPECT_EQ(roads, (std::vector<std::string>{"Drzewo Biblioteki", "Czytanie aktów", "Odsyłacze", "Wyszukiwanie", "Indeksy",
                                             "Segregatory", "Praca", "Drukowanie"}));
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind("Spis treści (Widok > Spis treści, F9)", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1].rfind("Narzędzia > Zapytanie (Ctrl+Q)", 0), 0u) << texts[1];

  // "Pomoc" of the bar as it opens: the maker's pages enabled, the bulletin grey once unset.
  HMENU help = nullptr;
  for (const auto& item : framework::menu_items(::GetMenu(frame->m_hWnd))) {
    if (item.popup && utf8(CString(item.text)) == "Pomo&c") help = item.popup;
  }
  ASSERT_NE(help, nullptr);
  auto grey = [&](UINT command) {
    framework::update_menu_popup(frame, CMenu::FromHandle(help));
    return (::GetMenuState(help, command, MF_BYCOMMAND) & MF_GRAYED) != 0;
  };
  for (UINT command : {resources::ID_HOME_PAGE, resources::ID_BULLETIN_PAGE, resources::ID_NEWSLETTER_PAGE,
                       resources::ID_SEND_MAIL, UINT(ID_HELP_FINDER)}) {
    EXPECT_FALSE(grey(command)) << command;
  }
  EXPECT_EQ(app_->GetMakerAddress(resources::ID_BULLETIN_PAGE).str(), "https://www.fenwar.pl/biuletyn/");
  app_->SetMakerAddress(resources::ID_BULLETIN_PAGE, CString());
  EXPECT_TRUE(grey(resources::ID_BULLETIN_PAGE));
  EXPECT_FALSE(grey(resources::ID_HOME_PAGE));
}

TEST_F(LumoAppTest, AModifiedWorkStaysWhenTheSaveQuestionIsCancelled) {
  ASSERT_TRUE(StartWithLibrary());
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  work->SetModifiedFlag(TRUE);
  CUserData settings;
  CDocumentData statistics;
  WorkLists lists;
  CArchive other;
  SerializeWork(other, settings, statistics, lists);
  const std::string other_path = folder_ + "/inna.lkl";
  ASSERT_EQ(base::write_file_atomic(other_path, other.GetBytes()), base::OsError::None);
  prompts_.answers = {IDCANCEL};
  EXPECT_EQ(app_->OpenDocumentFile(other_path.c_str()), work);
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_NE(prompts_.asked[0].find("Czy zapisać zmiany"), std::string::npos);
  EXPECT_EQ(CLumoKALDoc::GetCurrentWork(), work);
  EXPECT_NE(LibraryTitle(), nullptr);
  // "Nowy" with the answer No: the work goes and a new one comes, built in code without touching
  // the settings (a bold-link flag stays as the user set it).
  // The new work may take the old one's memory, so the two are told apart by what the old one
  // held (a title of its own, unsaved changes), never by their addresses.
  app_->GetUserData().m_bBoldArt = 1;
  work->SetTitle(CString("stara praca"));
  prompts_.answers = {IDNO};
  app_->OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr);
  ASSERT_NE(CLumoKALDoc::GetCurrentWork(), nullptr);
  EXPECT_EQ(prompts_.asked.size(), 2u);
  EXPECT_FALSE(CLumoKALDoc::GetCurrentWork()->IsModified());
  EXPECT_EQ(app_->GetTextTemplate()->documents().size(), 1u);
  EXPECT_EQ(app_->GetUserData().m_bBoldArt, 1);
  EXPECT_EQ(app_->GetUserData().m_nWorkbookMode, 1);
  EXPECT_EQ(CLumoKALDoc::GetCurrentWork()->GetTitle().str(), "nienazwana praca");
}

// A work saved on another library, whose acts carry addresses: the act this library lacks is named
// in one message and its places (here a sheet) are left out; the act it has opens by its address.
// The work is not changed by that, and its file stays as it was until the user saves.
TEST_F(LumoAppTest, AWorkFromAnotherLibraryNamesTheActItLacksOnceAndLeavesItsPlacesOut) {
  ASSERT_TRUE(StartWithLibrary());
  int32_t act = -1;
  for (int32_t n = 0; n < app_->GetCatalog().RecordCount() && act < 0; ++n) {
    shell::ContentsRecord r;
    if (app_->GetCatalog().ReadRecord(n, r) && r.level == shell::kLevelAct && !r.attachment) act = n;
  }
  ASSERT_GE(act, 0);
  WorkLists lists;
  lists.sheets.resize(2);
  lists.sheets[0].topic = act;
  lists.sheets[1].topic = act;
  lists.bookmarks.push_back(std::make_unique<CMvBookmarkItem>());
  lists.bookmarks[0]->m_nTopic = act;
  lists.bookmarks[0]->m_strName = CString("Ustawa");
  lists.addresses = WorkAddresses(binders::LibraryOf(app_->GetCatalog()), lists);
  // Saved on a library of another compile, where the second sheet showed an act this one lacks.
  lists.addresses->library.fill(7);
  lists.addresses->acts[1].address = {1901, 1, 1, lumo::test::Cp("USTAWA#o bibliotece, której nie ma")};
  CUserData settings;
  CDocumentData statistics;
  CArchive out;
  SerializeWork(out, settings, statistics, lists);
  const std::string path = folder_ + "/obca.lkl";
  ASSERT_EQ(base::write_file_atomic(path, out.GetBytes()), base::OsError::None);

  auto* work = dynamic_cast<CLumoKALDoc*>(app_->OpenDocumentFile(path.c_str()));
  ASSERT_NE(work, nullptr);
  pump();
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_EQ(prompts_.asked[0], "W tej bibliotece nie ma aktu z pracy „obca.lkl”:\n"
                               "Dz.U. z 1901 r. Nr 1, poz. 1 – USTAWA o bibliotece, której nie ma\n"
                               "Arkusze, wpisy historii, zakładki i miejsca listy do wydruku z tym aktem pominięto. "
                               "Plik pracy pozostaje bez zmian, dopóki nie zapiszesz pracy.");
  EXPECT_EQ(app_->GetMainFrame()->GetSheetCount(), 1);
  ASSERT_EQ(work->GetBookmarks().size(), 1u);
  EXPECT_EQ(work->GetBookmarks()[0]->m_nTopic, act);
  EXPECT_FALSE(work->IsModified());
  std::vector<uint8_t> now;
  ASSERT_EQ(base::read_file(path, now), base::OsError::None);
  EXPECT_EQ(now, out.GetBytes());
}

TEST_F(LumoAppTest, PlacesSavedWithAnotherSystemsPathsOpenInTheOpenLibrary) {
  ASSERT_TRUE(StartWithLibrary());
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  title::TitleHandle* open = LibraryTitle();
  CMvHistoryItem place;
  place.m_nTopic = 12;
  place.m_nTitleIndex = TitleNamePool::IndexOfName(CString("D:\\BAZA\\LUMOKAL.DAT"));
  EXPECT_TRUE(place.ShowInWork());  // shown in the sheet the work opened with
  EXPECT_EQ(frame::MvGetCurrentTopic(work->GetCurrentTextView()->GetViewer()), 12);
  EXPECT_EQ(LibraryTitle(), open);
  // Another title file that cannot be opened leaves the library open.
  place.m_nTitleIndex = TitleNamePool::IndexOfName(CString("/nie/ma/Inny.dat"));
  EXPECT_FALSE(place.ShowInWork());
  EXPECT_EQ(LibraryTitle(), open);
}

TEST_F(LumoAppTest, ClosingAWorkClosesEveryPictureSheet) {
  ASSERT_TRUE(StartWithLibrary());
  // The program's own picture template.
  CDocTemplate* pictures = app_->GetPictureTemplate();
  ASSERT_NE(pictures, nullptr);
  pictures->CreateNewDocument();
  pictures->CreateNewDocument();
  ASSERT_EQ(pictures->documents().size(), 2u);
  CLumoKALDoc::GetCurrentWork()->OnCloseDocument();
  EXPECT_TRUE(pictures->documents().empty());
  EXPECT_EQ(CLumoKALDoc::GetCurrentWork(), nullptr);
  EXPECT_EQ(LibraryTitle(), nullptr);
}

TEST_F(LumoAppTest, OpeningAnotherTitleNeverTouchesTheWorksPath) {
  ASSERT_TRUE(StartWithLibrary());
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  const std::string own = folder_ + "/moja.lkl";
  work->SetPathName(own.c_str(), FALSE);
  title::TitleHandle* title = work->OpenTitleAt(LibraryTitlePath().c_str(), 0, 2);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(work->GetPathName().str(), own);
  EXPECT_TRUE(CLumoKALDoc::AreViewsAttached());
  // A title that does not open leaves the open one in place.
  EXPECT_EQ(work->OpenTitle("/nie/ma/LumoKAL.dat"), nullptr);
  EXPECT_EQ(LibraryTitle(), title);
  EXPECT_TRUE(medview::MvIsTitleValid(LibraryTitle()));
  work->CloseTitle();
  EXPECT_EQ(LibraryTitle(), nullptr);
  EXPECT_FALSE(CLumoKALDoc::AreViewsAttached());
}

TEST_F(LumoAppTest, RequestsBeforeTheFirstSheetAreShownWhenItIsBound) {
  ASSERT_TRUE(StartWithLibrary());
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  // The library opens again while no sheet is bound to it (the first sheet was bound at start).
  work->CloseTitle();
  ASSERT_NE(work->OpenTitle(LibraryTitlePath().c_str()), nullptr);
  EXPECT_FALSE(CLumoKALDoc::AreViewsAttached());
  EXPECT_FALSE(work->OpenTopic(77, 0, 0));
  EXPECT_FALSE(work->OpenTopic(-1, 0, 0));  // ignored
  EXPECT_EQ(work->GetPendingTopic(), 77);
  TestView view;
  EXPECT_EQ(work->AttachFirstView(&view), 77);
  EXPECT_EQ(work->GetPendingTopic(), -1);
  EXPECT_TRUE(CLumoKALDoc::AreViewsAttached());
  EXPECT_EQ(work->AttachFirstView(&view), -1);  // bound already
  work->SetAbort();
  EXPECT_EQ(work->TakeAbort(), 1);
  EXPECT_EQ(work->TakeAbort(), 0);
}

// A socket file at `path`, as a listening program leaves one that is killed.
bool MakeSocketFile(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::copy(path.begin(), path.end(), address.sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return bound;
}

TEST_F(LumoAppTest, PicturesAreCopiedIntoThePrivateTemporaryFolder) {
  ASSERT_TRUE(StartWithLibrary());
  EXPECT_TRUE(app_->PictureExists(CString("karta.png")));
  EXPECT_FALSE(app_->PictureExists(CString("brak.png")));
  CString first("karta.png"), second("karta.png"), missing("brak.png"), empty;
  ASSERT_TRUE(app_->ExtractPicture(first));
  ASSERT_TRUE(app_->ExtractPicture(second));
  EXPECT_FALSE(app_->ExtractPicture(missing));
  EXPECT_EQ(missing.str(), "brak.png");
  EXPECT_FALSE(app_->ExtractPicture(empty));
  const std::filesystem::path a(first.str()), b(second.str());
  EXPECT_EQ(a.parent_path().string(), base::temp_folder());
  const long na = std::stol(a.stem().string()), nb = std::stol(b.stem().string());
  EXPECT_GT(na, 2100000);
  EXPECT_EQ(nb, na + 1);
  EXPECT_EQ(a.extension(), ".png");
  std::vector<uint8_t> copied, source;
  ASSERT_EQ(base::read_file(a.string(), copied), base::OsError::None);
  ASSERT_EQ(base::read_file(compiler_test::SourceDir() + "/samples/acts/karta.png", source), base::OsError::None);
  EXPECT_EQ(copied, source);
  // Extracted pictures never enter the recent-file list; works do.
  app_->AddToRecentFileList(first);
  app_->AddToRecentFileList(CString("/x/obraz.Png"));
  app_->AddToRecentFileList(CString("/x/praca.lkl"));
  ASSERT_NE(app_->m_pRecentFileList, nullptr);
  EXPECT_EQ((*app_->m_pRecentFileList)[0].str(), "/x/praca.lkl");
  EXPECT_TRUE((*app_->m_pRecentFileList)[1].IsEmpty());
  // A copy opens in a picture sheet that knows the picture's name; closing the sheets deletes the copy.
  auto* sheet = dynamic_cast<CLumoBMPDoc*>(app_->OpenPictureSheet(first, CString("karta.png")));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->pictureName.str(), "karta.png");
  EXPECT_EQ(app_->OpenPictureSheet(missing, CString("brak.png")), nullptr);
  EXPECT_TRUE(app_->CloseAllPictureDocuments());
  EXPECT_FALSE(std::filesystem::exists(a));
  // The sweep takes our pictures and scope groups, nothing else.
  const std::string other = base::temp_folder() + "/inny.png";
  const std::string scope = base::temp_folder() + "/pr.lkg";
  base::write_file_atomic(other, std::vector<uint8_t>{1});
  base::write_file_atomic(scope, std::vector<uint8_t>{1});
  CLumoApp::SweepTemporaryFiles();
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_FALSE(std::filesystem::exists(b));
  EXPECT_FALSE(std::filesystem::exists(scope));
  EXPECT_TRUE(std::filesystem::exists(other));
  std::filesystem::remove(other);

  // A run that crashed (or was killed) left its folder behind, with the socket it listened on: the
  // next start clears it. A folder of a run still going stays as it is, its socket too. The folders
  // stand in a temporary root of their own, where no program that other tests start meanwhile
  // sweeps the crashed one away first.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::filesystem::path root = std::filesystem::path(base::temp_folder()) / "root";
  std::filesystem::create_directories(root);
  std::optional<lumo::test::ScopedVariable> tmpdir(std::in_place, "TMPDIR", root.string());
  const std::filesystem::path crashed = root / ("lumokal-" + std::to_string(gone) + "-test00");
  const std::filesystem::path running = root / ("lumokal-" + std::to_string(::getppid()) + "-test00");
  for (const auto& folder : {crashed, running}) {
    std::filesystem::create_directories(folder);
    base::write_file_atomic((folder / "2101.png").string(), std::vector<uint8_t>{1});
    base::write_file_atomic((folder / "lg.lkg").string(), std::vector<uint8_t>{1});
    ASSERT_TRUE(MakeSocketFile((folder / "LumoKAL Class-0123456789abcdef").string()));
  }
  // A folder of the user's own named so (no owner lock file in it) loses only what the program
  // makes there: its work stays, and the folder with it.
  const std::filesystem::path users = root / ("lumokal-" + std::to_string(gone) + "-x");
  std::filesystem::create_directories(users);
  for (const char* name : {"praca.txt", "2102.png", "pr.lkg", "TOPIC12", "media3.wav", "binder_decode"}) {
    base::write_file_atomic((users / name).string(), std::vector<uint8_t>{1});
  }
  const std::vector<std::string> abandoned = base::abandoned_temp_folders();
  EXPECT_NE(std::find(abandoned.begin(), abandoned.end(), crashed.string()), abandoned.end());
  EXPECT_EQ(std::find(abandoned.begin(), abandoned.end(), running.string()), abandoned.end());
  CLumoApp::SweepTemporaryFiles();
  EXPECT_FALSE(std::filesystem::exists(crashed));
  std::vector<std::string> left_in_users;
  for (const auto& entry : std::filesystem::directory_iterator(users)) left_in_users.push_back(entry.path().filename());
  EXPECT_EQ(left_in_users, std::vector<std::string>{"praca.txt"});
  EXPECT_TRUE(std::filesystem::exists(running / "lg.lkg"));
  EXPECT_TRUE(std::filesystem::is_socket(running / "LumoKAL Class-0123456789abcdef"));
  EXPECT_TRUE(std::filesystem::exists(base::temp_folder()));
  tmpdir.reset();
  std::filesystem::remove_all(root);
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  base::read_file(path, bytes);
  return bytes;
}

// The settings store, the profile and the keyboard shortcuts found damaged: the start tells the
// user of each in Polish, naming the file and where its copy lies; each copy holds the damaged
// bytes whole, and the program runs on the defaults (the keys of the menus).
TEST_F(LumoAppTest, DamagedSettingsProfileAndShortcutsAreToldAtTheStartWithTheirCopies) {
  const std::string registry = folder_ + "/registry.dat", profile = folder_ + "/LumoKAL.ini";
  const std::string shortcuts = SECKeyBindingTable::FileNameFor(SECUserDataFolder(), "lumokal").str();
  std::vector<uint8_t> store = FileBytes(registry);
  ASSERT_GT(store.size(), 16u);
  for (size_t i = 8; i < store.size(); i += 5) store[i] ^= 0x5A;
  const std::string layout = "[Main]\nDataDir=" + library_->folder + "\n\x01\x7f\x02\x03 zniszczone\n";
  const std::vector<uint8_t> keys = {'M', 'A', 'C', 'R', 1, 0, 9, 0, 1};
  std::filesystem::create_directories(std::filesystem::path(shortcuts).parent_path());
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged = {
      {registry, store}, {profile, std::vector<uint8_t>(layout.begin(), layout.end())}, {shortcuts, keys}};
  for (const auto& [path, bytes] : damaged) ASSERT_EQ(base::write_file_atomic(path, bytes), base::OsError::None);
  base::RegistryStore::set_user_path(registry);
  base::Profile::set_app_path(profile, true);
  // The settings start from their defaults, the tip of the day at the start among them.
  OnEveryDialog([](HWND h, int) { ::PostMessage(h, WM_COMMAND, IDCANCEL, 0); });
  ASSERT_TRUE(StartWithLibrary());
  pump();
  ASSERT_EQ(prompts_.asked.size(), 3u);
  for (size_t i = 0; i < damaged.size(); ++i) {
    const std::string& path = damaged[i].first;
    EXPECT_EQ(prompts_.asked[i], "Plik " + path + " był uszkodzony. Jego kopię zachowano jako " + path +
                                     ".corrupt-1.\nUstawienia, których nie udało się z niego odczytać, wróciły do "
                                     "domyślnych.");
    EXPECT_EQ(FileBytes(path + ".corrupt-1"), damaged[i].second) << path;
  }
  // The readable part of the profile holds: the library opened from the folder it names.
  EXPECT_EQ(app_->GetDataDir().str(), library_->folder + "/");
  EXPECT_EQ(menu_texts(::GetMenu(app_->GetMainFrame()->m_hWnd)).at(ID_FILE_SAVE), "&Zapisz\tCtrl+S");
}

// Settings that cannot be stored at the end (read-only files, a full disk): the user is told in
// Polish with the cause, per file, and the files keep their bytes.
TEST_F(LumoAppTest, SettingsThatCannotBeStoredAtTheEndAreToldWithTheCause) {
  const std::string registry = folder_ + "/registry.dat", profile = folder_ + "/LumoKAL.ini";
  ASSERT_TRUE(StartWithLibrary());
  base::Profile::app().Save();
  for (const bool full : {false, true}) {
    const std::vector<uint8_t> stored = FileBytes(registry), layout = FileBytes(profile);
    ASSERT_FALSE(stored.empty());
    ASSERT_FALSE(layout.empty());
    // Changes of this run: the tip of the day at the start, and a value of the profile.
    app_->GetUserData().m_bTipAtStart = !app_->GetUserData().m_bTipAtStart;
    prompts_.asked.clear();
    if (!full) {
      ASSERT_EQ(::chmod(registry.c_str(), 0444), 0);
      ASSERT_EQ(::chmod(profile.c_str(), 0444), 0);
    }
    {
      std::optional<FullDisk> disk;
      if (full) disk.emplace();
      // The profile is written once, at the end: the value is taken now, and its write fails then.
      EXPECT_TRUE(base::Profile::app().WriteProfileInt("Test", "Przebieg", full ? 2 : 1));
      app_->GetUserData().Save();
      CLumoApp::ReportUnsavedSettings();
    }
    const std::string reason = full ? "Brak miejsca na dysku."
                                    : "Brak dostępu: plik lub folder jest tylko do odczytu albo brak do niego uprawnień.";
    ASSERT_EQ(prompts_.asked.size(), 2u) << full << ": " << (prompts_.asked.empty() ? "" : prompts_.asked[0]);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(prompts_.asked[i], "Nie można zapisać ustawień programu w pliku " + (i == 0 ? registry : profile) +
                                       ".\n" + reason + "\nZmienione ustawienia nie zostały zachowane, a plik "
                                       "pozostał bez zmian.");
    }
    EXPECT_EQ(FileBytes(registry), stored);
    EXPECT_EQ(FileBytes(profile), layout);
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
    // The change holds for the rest of the run, and is stored once the files take it.
    EXPECT_EQ(base::Profile::app().GetProfileInt("Test", "Przebieg", 0), full ? 2 : 1);
    ::chmod(registry.c_str(), 0644);
    ::chmod(profile.c_str(), 0644);
    prompts_.asked.clear();
    CLumoApp::ReportUnsavedSettings();
    EXPECT_TRUE(prompts_.asked.empty());
    EXPECT_EQ(base::Profile(profile).GetProfileInt("Test", "Przebieg", 0), full ? 2 : 1);
  }
}

// "Zapisz" on a work whose file became read-only says why before it asks where to save; the file
// keeps its bytes and the work goes to the name given.
TEST_F(LumoAppTest, ZapiszOnAReadOnlyWorkSaysWhyBeforeAskingWhere) {
  ASSERT_TRUE(StartWithLibrary());
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  const std::string path = folder_ + "/chroniona.lkl", other = folder_ + "/kopia.lkl";
  OnEveryDialog([](HWND h, int) { ::PostMessage(h, WM_COMMAND, IDOK, 0); });
  ASSERT_TRUE(work->DoSave(path.c_str()));
  const std::vector<uint8_t> saved = FileBytes(path);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  work->SetModifiedFlag(TRUE);
  prompts_.asked.clear();
  prompts_.files = {other};
  app_->GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
  pump();
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_EQ(prompts_.asked[0], "Nie można zapisać pliku " + path +
                                   ".\nBrak dostępu: plik lub folder jest tylko do odczytu albo brak do niego "
                                   "uprawnień.");
  EXPECT_TRUE(prompts_.files.empty()) << "no file question came after it";
  EXPECT_EQ(FileBytes(path), saved);
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_EQ(work->GetPathName().str(), other);
  ::chmod(path.c_str(), 0644);
}

// "Zapisz jako" onto a name whose links lead back to themselves (a.lkl -> b.lkl -> a.lkl): the save
// says so in Polish, nothing is written, and both links stay as they were; the work keeps its name
// and its changes.
TEST_F(LumoAppTest, ZapiszJakoOntoLinksThatLoopSaysSoAndKeepsTheLinks) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(StartWithLibrary());
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  OnEveryDialog([](HWND h, int) { ::PostMessage(h, WM_COMMAND, IDOK, 0); });
  const std::string folder = folder_ + "/petla", first = folder + "/a.lkl", second = folder + "/b.lkl";
  fs::create_directories(folder);
  fs::create_symlink("b.lkl", first);
  fs::create_symlink("a.lkl", second);
  const std::string own = folder_ + "/wlasna.lkl";
  ASSERT_TRUE(work->DoSave(own.c_str()));
  work->SetModifiedFlag(TRUE);
  for (const std::string& chosen : {first, second}) {
    prompts_.asked.clear();
    prompts_.files = {chosen};
    app_->GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    pump();
    ASSERT_EQ(prompts_.asked.size(), 1u) << chosen;
    EXPECT_EQ(prompts_.asked[0], "Nie można zapisać pliku " + chosen +
                                     ".\nDowiązanie symboliczne o tej nazwie prowadzi w pętli z powrotem do siebie, "
                                     "a nie do pliku; pozostało bez zmian.");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(first)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(second)));
    EXPECT_EQ(fs::read_symlink(first), "b.lkl");
    EXPECT_EQ(fs::read_symlink(second), "a.lkl");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "a file was left";
    EXPECT_EQ(work->GetPathName().str(), own);
    EXPECT_TRUE(work->IsModified());
  }
}

// Half-written temporaries that saves of programs no longer running left beside the settings, the
// user's data, the binders and the work go when the program starts and when the work opens; those
// of a program still running and of other files stay.
TEST_F(LumoAppTest, TemporariesOfKilledSavesGoAtTheStartAndWhenTheWorkOpens) {
  const std::string binders = folder_ + "/data/Segregatory", works = folder_ + "/prace", work = works + "/praca.lkl";
  std::filesystem::create_directories(binders);
  std::filesystem::create_directories(works);
  const std::string live = std::to_string(::getpid());
  const std::vector<std::pair<std::string, bool>> files = {
      {folder_ + "/registry.dat.tmp4194305_0", false},  {folder_ + "/LumoKAL.ini.tmp4194305_2", false},
      {folder_ + "/data/LumoKAL.MAC.tmp4194305_0", false}, {binders + "/Praca.seg.tmp4194306_0", false},
      {binders + "/Praca.se_.tmp4194306_1", false},     {work + ".tmp4194307_0", false},
      {binders + "/Praca.seg.tmp" + live + "_0", true}, {binders + "/lista.txt.tmp4194305_0", true},
      {works + "/inna.lkl.tmp4194305_0", true}};
  const std::string half(512, 'x');
  for (const auto& [path, stays] : files) {
    ASSERT_EQ(base::write_file_atomic(path, std::span(reinterpret_cast<const uint8_t*>(half.data()), half.size())),
              base::OsError::None);
  }
  ASSERT_TRUE(StartWithLibrary());
  for (const auto& [path, stays] : files) {
    if (path.find(".lkl") == std::string::npos) {
      EXPECT_EQ(std::filesystem::exists(path), stays) << path;
    }
  }
  // The work, saved under its name before, opens: what its killed save left goes.
  OnEveryDialog([](HWND h, int) { ::PostMessage(h, WM_COMMAND, IDOK, 0); });
  ASSERT_TRUE(CLumoKALDoc::GetCurrentWork()->DoSave(work.c_str()));
  ASSERT_EQ(base::write_file_atomic(work + ".tmp4194307_0", std::span(reinterpret_cast<const uint8_t*>(half.data()), half.size())),
            base::OsError::None);
  ASSERT_NE(app_->OpenDocumentFile(work.c_str()), nullptr);
  for (const auto& [path, stays] : files) EXPECT_EQ(std::filesystem::exists(path), stays) << path;
}

}  // namespace
}  // namespace lumo::test
