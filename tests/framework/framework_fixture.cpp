/*
 * Provides the shared pieces of the framework tests: conversion between the tests' UTF-8 literals
 * and the framework's CP1250 strings, one-time registration of the test strings, menu,
 * accelerators and dialogs, the scripted prompter, the one-line document with its view and a bar,
 * and the fixture. SetUp gives each test its own folder and profile file and installs the prompter
 * before the application object exists. make_main_frame then builds the frame from the
 * IDR_TEST_MAIN resources and adds the document template. TearDown destroys the main window and
 * pumps before dropping the application, and removes the folder last.
 */
#include "tests/framework/framework_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "platform/base/cp1250.h"
#include "platform/base/profile.h"
#include "platform/base/temp_folder.h"
#include "platform/controls/standard_controls.h"
#include "platform/framework/control_messages.h"
#include "platform/framework/dialog.h"
#include "platform/framework/menu.h"
#include "platform/res/resource_store.h"
#include "platform/win/cmd_ui.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_dc.h"

namespace lumo::test {

// Tests write their literals in UTF-8 while the framework stores CP1250, so utf8 converts
// framework strings back for comparison and cp converts literals going in.
std::string utf8(const CString& s) { return base::cp1250::to_utf8(s.view()); }
CString cp(const char* u) { return CString(base::cp1250::from_utf8(u)); }

void register_test_resources() {
  // The static lambda runs once per process, so the resources are added once even though SetUp
  // calls this before every test.
  static bool done = [] {
    // The IDR_TEST_DOC string is the newline-separated template string: "Dok" is the base of new
    // titles such as "Dok1", and ".tdk" is the extension the document tests save under.
    static const res::StringResource strings[] = {
        {IDR_TEST_MAIN, "Lumo Test"},
        {IDR_TEST_DOC, "\nDok\nDokument\nDokumenty testowe (*.tdk)\n.tdk\nLumo.Test\nDokument testowy"},
        {ID_TEST_ACTION, "Wykonuje akcję\nAkcja"},
    };
    res::add_strings(strings);
    // The first number of a row is its nesting level: 0 opens a popup and 1 is an item of the last
    // popup. In "&Plik", New, Open and Save sit at positions 0 to 2 and the separator at 3, so the
    // grayed recent-file placeholder is position 4, and eight recent entries fill positions 4 to
    // 11.
    static const res::MenuItemResource menu[] = {
        {0, 0, res::MF_POPUP, "&Plik"},
        {1, ID_FILE_NEW, 0, "&Nowy\tCtrl+N"},
        {1, ID_FILE_OPEN, 0, "&Otwórz..."},
        {1, ID_FILE_SAVE, 0, "&Zapisz"},
        {1, 0, res::MF_SEPARATOR, nullptr},
        {1, ID_FILE_MRU_FILE1, res::MF_GRAYED, "Ostatni plik"},
        {1, 0, res::MF_SEPARATOR, nullptr},
        {1, ID_FILE_CLOSE, 0, "Zam&knij"},
        {0, 0, res::MF_POPUP, "&Edycja"},
        {1, ID_TEST_ACTION, 0, "&Akcja\tCtrl+K"},
        {1, ID_TEST_DISABLED, 0, "&Wyłączone\tCtrl+D"},
        {1, ID_TEST_NOHANDLER, 0, "&Bez obsługi"},
        {0, 0, res::MF_POPUP, "&Okno"},
        {1, ID_WINDOW_CASCADE, 0, "&Kaskadowo"},
        {0, 0, res::MF_POPUP, "Pomo&c"},
        {1, ID_APP_ABOUT, 0, "&O programie"},
    };
    res::add_menu(IDR_TEST_MAIN, menu);
    // Ctrl+K sends ID_TEST_ACTION and Ctrl+D sends ID_TEST_DISABLED, whose item TestView keeps
    // disabled.
    static const res::AcceleratorResource accelerators[] = {
        {res::FVIRTKEY | res::FCONTROL, 'K', WORD(ID_TEST_ACTION)},
        {res::FVIRTKEY | res::FCONTROL, 'D', WORD(ID_TEST_DISABLED)},
    };
    res::add_accelerators(IDR_TEST_MAIN, accelerators);

    static const res::DialogControlResource value_controls[] = {
        {UINT(IDC_TEST_LABEL), "Static", "&Wartość:", {7, 7, 50, 17}, WS_VISIBLE, 0},
        {UINT(IDC_TEST_VALUE), "Edit", "", {55, 7, 120, 19}, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0},
        {UINT(IDC_TEST_NAME), "Edit", "", {55, 24, 120, 36}, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0},
        {UINT(IDC_TEST_BOLD), "Button", "&Pogrubienie", {7, 40, 120, 50}, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0},
        {UINT(IDOK), "Button", "OK", {130, 7, 180, 21}, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0},
        {UINT(IDCANCEL), "Button", "Anuluj", {130, 24, 180, 38}, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0},
    };
    res::add_dialog({IDD_TEST_VALUE, "Wartość", {0, 0, 190, 60}, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, nullptr, 8,
                     value_controls});
    static const res::DialogControlResource page1[] = {
        {UINT(IDC_TEST_PAGE_NUMBER), "Edit", "", {7, 7, 80, 19}, WS_VISIBLE | WS_TABSTOP, 0},
    };
    // The two pages are WS_CHILD dialogs that are embedded in another window rather than shown on
    // their own.
    res::add_dialog({IDD_TEST_PAGE1, "Ogólne", {0, 0, 150, 80}, WS_CHILD, 0, nullptr, 8, page1});
    static const res::DialogControlResource page2[] = {
        {UINT(IDC_TEST_PAGE_CHECK), "Button", "&Pokaż", {7, 7, 80, 19}, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    };
    res::add_dialog({IDD_TEST_PAGE2, "Widok", {0, 0, 150, 80}, WS_CHILD, 0, nullptr, 8, page2});
    return true;
  }();
  (void)done;
}

// --- Prompter ---------------------------------------------------------------------------------------

int ScriptedPrompter::message_box(HWND, const CString& text, const CString&, UINT type) {
  // Every question is recorded before it is answered, even one that ends up cancelled, and
  // on_message sees its text first. An empty answers queue returns IDCANCEL, so a question the
  // test did not script cancels instead of waiting.
  asked.push_back({utf8(text), type});
  if (on_message) on_message(utf8(text));
  if (answers.empty()) return IDCANCEL;
  int a = answers.front();
  answers.pop_front();
  return a;
}

bool ScriptedPrompter::choose_files(HWND, const framework::FileQuestion& q, std::vector<CString>& chosen) {
  // The title is recorded even when no file is queued. Each call consumes one queued path and
  // returns it as the only choice; with an empty queue it returns false, as a cancelled dialog
  // does.
  file_titles.push_back(base::cp1250::to_utf8(q.title.view()));
  if (files.empty()) return false;
  chosen = {CString(files.front())};
  files.pop_front();
  return true;
}

bool ScriptedPrompter::choose_printer(HWND, CString&, CString& to_file, int& copies) {
  // With no print_file this answers as a cancel. The printer name is left untouched and the copy
  // count is forced to 1.
  if (print_file.empty()) return false;
  to_file = CString(print_file);
  copies = 1;
  return true;
}

// --- Document and view ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(TestDoc, CDocument)

void TestDoc::Serialize(CArchive& ar) {
  // The whole document is one CString. The document tests expect the first stored byte to be 22,
  // the length of "Ustawa o zmianie ustaw".
  if (ar.IsStoring()) {
    ar << m_text;
  } else {
    ar >> m_text;
  }
}

IMPLEMENT_DYNCREATE(TestView, CView)

BEGIN_MESSAGE_MAP(TestView, CView)
  ON_COMMAND(ID_TEST_ACTION, &TestView::OnAction)
  ON_COMMAND(ID_TEST_DISABLED, &TestView::OnDisabled)
  ON_UPDATE_COMMAND_UI(ID_TEST_DISABLED, &TestView::OnUpdateDisabled)
END_MESSAGE_MAP()

int TestView::actions = 0;
// Both counters are static, so SetUp resets them before each test.
int TestView::disabled_runs = 0;

void TestView::OnDraw(CDC* pDC) {
  // Draws only while the view is attached to a document.
  if (doc()) pDC->TextOut(10, 10, doc()->m_text);
}

// Keeps the command disabled, so OnDisabled never runs from the menu or the accelerator.
void TestView::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

BOOL TestView::OnPreparePrinting(CPrintInfo* pInfo) {
  // Two pages. DoPreparePrinting then asks the print question.
  pInfo->SetMaxPage(2);
  return DoPreparePrinting(pInfo);
}

void TestView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  CFont font;
  // CreatePointFont takes tenths of a point, so 240 is a 24-point font.
  font.CreatePointFont(240, "Arial", pDC);
  CFont* old = pDC->SelectObject(&font);
  CString text;
  text.Format("Strona %u", pInfo->m_nCurPage);
  pDC->TextOut(pInfo->m_rectDraw.left + 200, pInfo->m_rectDraw.top + 200, text);
  // Restores the previous font before the local CFont is destroyed.
  pDC->SelectObject(old);
}

// --- Bar --------------------------------------------------------------------------------------------

BOOL TestBar::Create(CWnd* parent, DWORD bar_style, UINT id) {
  // The bar style is kept in m_dwStyle and not passed as a window style. The window starts with an
  // empty rectangle and the frame's layout gives it its size.
  m_dwStyle = bar_style;
  return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
}

void TestBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The update-UI chain for `command` runs against pTarget. `enabled` keeps the result and
  // `updates` counts the calls.
  CTestCmdUI state;
  state.m_nID = command;
  state.DoUpdate(pTarget, bDisableIfNoHndler);
  ++updates;
  enabled = state.m_bEnabled;
}

CSize TestBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
  // height sets only the bar's thickness: cy for a horizontal bar, cx for a vertical one. The
  // length stays as the base computed it.
  if (bHorz) {
    size.cy = height;
  } else {
    size.cx = height;
  }
  return size;
}

// --- Fixture ----------------------------------------------------------------------------------------

void FrameworkTest::SetUp() {
  GuiTest::SetUp();
  controls::register_standard_controls();
  register_test_resources();
  // The process id and the test name keep the folders of separate runs and separate tests apart;
  // remove_all clears anything left from an earlier run.
  folder = base::temp_folder() + "/framework_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // A fresh profile file for each test means the recent-file list starts empty.
  base::Profile::set_app_path(folder + "/profile.ini");
  // The prompter is installed before the application exists, so every question goes to the script.
  framework::set_prompter(&prompter);
  framework::set_menu_chooser(nullptr);
  TestView::actions = 0;
  TestView::disabled_runs = 0;
  // The application is created last, after the profile path and the prompter are in place.
  app = std::make_unique<TestApp>();
}

void FrameworkTest::TearDown() {
  // The main window is destroyed while the application still exists. The pump then delivers the
  // messages that destruction leaves pending.
  if (app && app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
  pump();
  app.reset();
  // Cleared before the fixture's own prompter member is destroyed.
  framework::set_prompter(nullptr);
  framework::set_menu_chooser(nullptr);
  GuiTest::TearDown();
  std::filesystem::remove_all(folder);
}

std::string FrameworkTest::temp_path(const std::string& name) const { return folder + "/" + name; }

CMDIFrameWnd* FrameworkTest::make_main_frame() {
  // The frame owns itself (it ends when its window goes).
  auto* frame = std::make_unique<CMDIFrameWnd>().release();
  EXPECT_TRUE(frame->LoadFrame(IDR_TEST_MAIN));
  frame->MoveWindow(0, 0, 800, 600);
  frame->ShowWindow(SW_SHOW);
  app->m_pMainWnd = frame;
  // Eight recent-file entries, read from this test's profile, which is the limit the recent-file
  // test checks.
  app->LoadStdProfileSettings(8);
  auto owned = std::make_unique<CMultiDocTemplate>(IDR_TEST_DOC, RUNTIME_CLASS(TestDoc),
                                                   RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(TestView));
  doc_template = owned.get();
  // The application takes ownership of the template. doc_template keeps a plain pointer for the
  // tests.
  app->AddDocTemplate(owned.release());
  // Processes the creation and layout messages before the frame is returned.
  pump();
  return frame;
}

}  // namespace lumo::test
