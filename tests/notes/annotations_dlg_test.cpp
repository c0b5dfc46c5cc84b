// The "Notatki" dialog over a notes database: it opens on the first note, its toolbar follows the
// record set, delete asks first and removes the note from the file, a damaged database is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "platform/base/cp1250.h"
#include "platform/base/data_folder.h"
#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"
#include "tests/support/full_disk.h"
#include "platform/controls/standard_controls.h"
#include "platform/framework/app.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/menu.h"
#include "platform/framework/prompter.h"
#include "platform/win/window_api.h"
#include "resources/app_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/annotations_dlg.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/queued_prompter.h"
#include "tests/support/surface_png.h"
#include "tests/support/synthetic_input.h"
#include "tests/support/cp1250_text.h"

namespace {

using lumo::test::GuiTest;

using lumo::test::Cp;

// Fixture for every test: each test gets an empty data folder of its own, and a prompter stands in
// for message boxes. The prompter records each question in `asked` and answers from `answers`. The
// first test relies on it answering IDNO when no answer is queued: its first delete, with nothing
// queued, keeps the note.
class AnnotationsDlgTest : public GuiTest {
 protected:
  // Private message posted to a dialog so that its script runs from the dialog's own message loop,
  // after WM_INITDIALOG has returned and the controls are filled.
  static constexpr UINT kRunScript = WM_APP + 0x79;

  void SetUp() override {
    GuiTest::SetUp();
    resources::register_program_resources();
    controls::register_standard_controls();
    // The process id in the name keeps test processes running at the same time apart; `remove_all`
    // clears what a crashed earlier run left behind.
    folder_ = base::temp_folder() + "/notes_dlg_" + std::to_string(::getpid());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // The notes database is looked up in this folder, so every test starts with no `notatki.db`
    // unless it writes one itself.
    base::set_data_folder(folder_);
    framework::set_prompter(&prompts_);
  }
  void TearDown() override {
    // The observer is dropped first so that no script can run against windows created after the
    // test; the prompter and data folder are reset before their folder is deleted.
    win::set_message_observer(nullptr);
    framework::set_prompter(nullptr);
    base::set_data_folder("");
    std::filesystem::remove_all(folder_);
    GuiTest::TearDown();
  }
  // Installs a script run for each top-level dialog. Child dialogs are skipped by the WS_CHILD
  // test. A message box shown while a script runs is also a dialog, so a script can run more than
  // once (see the `runs` guard later).
  void OnEveryDialog(std::function<void(HWND dialog)> script) {
    win::set_message_observer([script](HWND h, UINT message, WPARAM, LPARAM) {
      if (message == WM_INITDIALOG && !(::GetWindowLong(h, GWL_STYLE) & WS_CHILD)) ::PostMessage(h, kRunScript, 0, 0);
      if (message == kRunScript) script(h);
    });
  }
  // Invalidates and repaints the window and all its children at once, pumps the queue so painting
  // finishes, then saves the window's image under the given PNG name.
  static void Picture(HWND wnd, const std::string& name) {
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump();
    EXPECT_TRUE(lumo::test::save_window_png(wnd, lumo::test::png_path(name), true));
  }
  // WM_IDLEUPDATECMDUI with TRUE makes the toolbar ask the dialog for each button's state first,
  // so the style read reflects the current record. A missing button fails the test and counts as
  // disabled.
  static bool Enabled(CAnnotationsDlg& dialog, UINT id) {
    dialog.ToolBar().SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    const int index = dialog.ToolBar().CommandToIndex(id);
    EXPECT_GE(index, 0) << id;
    return index >= 0 && !(dialog.ToolBar().GetButtonStyle(index) & TBBS_DISABLED);
  }
  // Reads a control's text into a 512-byte buffer; the 300-character texts used below fit.
  static std::string Text(HWND dialog, UINT id) {
    char text[512] = {};
    ::GetWindowText(::GetDlgItem(dialog, int(id)), text, sizeof text);
    return text;
  }
  // Writes two notes through the recordset before a dialog opens. The first has a date and Polish
  // characters; the second has neither.
  void AddNotes() {
    CNoteRecordset notes;
    ASSERT_TRUE(notes.Open());
    CNoteFields first;
    first.m_aid = "DU 1997.0123.0045";
    first.m_date = COleDateTime(2004, 5, 1, 12, 30, 0);
    first.m_note = Cp("Zażółć gęślą jaźń: ćma, łąka, źdźbło.").c_str();
    ASSERT_TRUE(notes.AddNew(first));
    CNoteFields second;
    second.m_aid = "DU 2004.0010.0001";
    second.m_note = "Druga notatka";
    ASSERT_TRUE(notes.AddNew(second));
  }

  std::string folder_;
  lumo::test::QueuedPrompter prompts_{IDNO};
};

// Checks the dialog's layout and toolbar states on the first note, then deletes both notes,
// answering No once and Yes twice.
TEST_F(AnnotationsDlgTest, OpensOnTheFirstNoteAndDeletesOnlyAfterYes) {
  AddNotes();
  CAnnotationsDlg dialog;
  bool ran = false;
  OnEveryDialog([&](HWND h) {
    ran = true;
    EXPECT_EQ(Text(h, resources::IDC_NOTE_TEXT), Cp("Zażółć gęślą jaźń: ćma, łąka, źdźbło."));
    EXPECT_EQ(Text(h, resources::IDC_NOTE_ACT), "DU 1997.0123.0045");
    EXPECT_EQ(Text(h, resources::IDC_NOTE_DATE), "01.05.2004 12:30");
    Picture(h, "notes_dialog.png");
    // The text fills the dialog below the toolbar with 3-pixel margins.
    RECT client{}, text{}, bar{};
    ::GetClientRect(h, &client);
    ::GetWindowRect(::GetDlgItem(h, int(resources::IDC_NOTE_TEXT)), &text);
    ::GetWindowRect(dialog.ToolBar().m_hWnd, &bar);
    ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&text), 2);
    ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&bar), 2);
    // The text control's left, right and bottom edges sit 3 pixels inside the client area, and its
    // top is not above the toolbar's bottom.
    EXPECT_EQ(text.left, 3);
    EXPECT_EQ(text.right, client.right - 3);
    EXPECT_EQ(text.bottom, client.bottom - 3);
    EXPECT_GE(text.top, bar.bottom);
    // The act and date texts stand right of the toolbar, the date after the act, and are drawn.
    RECT act{}, date{};
    ::GetWindowRect(::GetDlgItem(h, int(resources::IDC_NOTE_ACT)), &act);
    ::GetWindowRect(::GetDlgItem(h, int(resources::IDC_NOTE_DATE)), &date);
    ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&act), 2);
    ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&date), 2);
    // The act static starts at a fixed x of 130; the date static follows 2 pixels after it and
    // ends 3 pixels from the right edge.
    EXPECT_EQ(act.left, 130);
    EXPECT_EQ(date.left, act.right + 2);
    EXPECT_EQ(date.right, client.right - 3);
    EXPECT_LE(bar.right, act.left);
    // Scans the act static's first 40 columns for any pixel whose red, green and blue are all
    // below 0x60. One dark pixel is enough to count as drawn text.
    bool dark = false;
    HWND act_window = ::GetDlgItem(h, int(resources::IDC_NOTE_ACT));
    for (int x = 0; x < 40; ++x) {
      for (int y = 0; y < act.bottom - act.top; ++y) {
        const DWORD pixel = lumo::test::surface_pixel(act_window, x, y);
        dark = dark || (GetRValue(pixel) < 0x60 && GetGValue(pixel) < 0x60 && GetBValue(pixel) < 0x60);
      }
    }
    EXPECT_TRUE(dark) << "the act's text is not drawn";

    // On the first of two notes, edit and delete are enabled, both end commands are disabled, and
    // a command the dialog has no handler for stays disabled.
    EXPECT_TRUE(Enabled(dialog, resources::ID_NOTE_EDIT));
    EXPECT_TRUE(Enabled(dialog, resources::ID_NOTE_DELETE));
    EXPECT_FALSE(Enabled(dialog, resources::ID_NOTE_AT_END));
    EXPECT_FALSE(Enabled(dialog, resources::ID_NOTE_AT_BEGINNING));
    EXPECT_FALSE(Enabled(dialog, resources::ID_NOTE_UNHANDLED));
    ::SendMessage(h, WM_COMMAND, resources::ID_NOTE_EDIT, 0);
    // Entering edit mode disables the edit button itself.
    EXPECT_TRUE(dialog.IsEditing());
    EXPECT_FALSE(Enabled(dialog, resources::ID_NOTE_EDIT));

    // No keeps the note; Yes deletes it and shows the next.
    ::SendMessage(h, WM_COMMAND, resources::ID_NOTE_DELETE, 0);
    // No answer was queued, so the prompter's default No was used: one question was asked and both
    // records remain.
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0], "Usunąć rekord?");
    EXPECT_EQ(dialog.Records().GetRecordCount(), 2);
    prompts_.answers.push_back(IDYES);
    ::SendMessage(h, WM_COMMAND, resources::ID_NOTE_DELETE, 0);
    // After Yes the record count drops to 1 and the dialog moves on to the second note.
    EXPECT_EQ(dialog.Records().GetRecordCount(), 1);
    EXPECT_EQ(Text(h, resources::IDC_NOTE_TEXT), "Druga notatka");
    prompts_.answers.push_back(IDYES);
    ::SendMessage(h, WM_COMMAND, resources::ID_NOTE_DELETE, 0);
    // Nothing left: delete is disabled and does nothing; both ends are reached.
    EXPECT_FALSE(Enabled(dialog, resources::ID_NOTE_DELETE));
    // With no record left, both end commands turn enabled and the text is emptied.
    EXPECT_TRUE(Enabled(dialog, resources::ID_NOTE_AT_END));
    EXPECT_TRUE(Enabled(dialog, resources::ID_NOTE_AT_BEGINNING));
    EXPECT_EQ(Text(h, resources::IDC_NOTE_TEXT), "");
    ::SendMessage(h, WM_COMMAND, resources::ID_NOTE_DELETE, 0);
    // A delete with nothing to delete asks nothing: the count stays at the three questions already
    // asked.
    EXPECT_EQ(prompts_.asked.size(), 3u);
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  // The script's IDCANCEL ends the modal loop. The dialog closes its recordset on leaving, and a
  // fresh recordset confirms the deletes reached the file.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(dialog.Records().IsOpen());
  CNoteRecordset after;
  ASSERT_TRUE(after.Open());
  EXPECT_EQ(after.GetRecordCount(), 0);
}

TEST_F(AnnotationsDlgTest, ADamagedDatabaseIsReportedAndTheDialogShowsNothing) {
  // Writes 4096 bytes that are not a database where the dialog expects `notatki.db`, so opening it
  // fails.
  std::ofstream(folder_ + "/notatki.db", std::ios::binary) << std::string(4096, 'J');
  CAnnotationsDlg dialog;
  bool ran = false;
  OnEveryDialog([&](HWND h) {
    ran = true;
    // The recordset stays closed, delete is disabled and no text is shown.
    EXPECT_FALSE(dialog.Records().IsOpen());
    EXPECT_FALSE(Enabled(dialog, resources::ID_NOTE_DELETE));
    EXPECT_EQ(Text(h, resources::IDC_NOTE_TEXT), "");
    // A note written there cannot be stored: said, and the dialog keeps it until the user drops it.
    ::SendMessage(h, WM_COMMAND, resources::ID_NOTE_EDIT, 0);
    HWND text = ::GetDlgItem(h, int(resources::IDC_NOTE_TEXT));
    ::SetWindowText(text, "Nowa notatka");
    ::SendMessage(text, EM_SETMODIFY, TRUE, 0);
    ::SendMessage(h, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(::IsWindow(h));
    EXPECT_EQ(Text(h, resources::IDC_NOTE_TEXT), "Nowa notatka");
    // No answers the "save changes?" question, so cancel closes without saving.
    prompts_.answers.push_back(IDNO);
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(ran);
  // The three questions come in order: the open failure naming the full path, the failed save, and
  // the save-changes question on cancel.
  ASSERT_EQ(prompts_.asked.size(), 3u);
  EXPECT_EQ(prompts_.asked[0], "Nie można otworzyć bazy notatek " + folder_ +
                                   "/notatki.db:\nPlik jest uszkodzony albo nie jest plikiem tego programu.");
  EXPECT_EQ(prompts_.asked[1], "Nie można zapisać notatki:\nbaza notatek nie jest otwarta.");
  EXPECT_EQ(prompts_.asked[2], "Zapisać zmiany w notatce?");
}

// A note that the disk has no room for: the message gives the cause in Polish, as the work's does,
// and the database keeps its bytes.
TEST_F(AnnotationsDlgTest, ANoteTheDiskHasNoRoomForIsToldInPolish) {
  AddNotes();
  // Reads the whole database file, so its bytes before and after the failed save can be compared.
  const std::string database = folder_ + "/notatki.db";
  const auto bytes = [&database] {
    std::vector<uint8_t> b;
    base::read_file(database, b);
    return b;
  };
  const std::vector<uint8_t> before = bytes();
  CAnnotationsDlg dialog;
  OnEveryDialog([&](HWND h) {
    ::SendMessage(h, WM_COMMAND, resources::ID_NOTE_EDIT, 0);
    // 200 characters stays under the 255-character limit checked in a later test, so the save
    // fails only for lack of space.
    HWND text = ::GetDlgItem(h, int(resources::IDC_NOTE_TEXT));
    ::SetWindowText(text, std::string(200, 'n').c_str());
    ::SendMessage(text, EM_SETMODIFY, TRUE, 0);
    {
      // While this object lives, writes fail for lack of disk space; the block limits that to the
      // one OK.
      lumo::test::FullDisk disk;
      ::SendMessage(h, WM_COMMAND, IDOK, 0);
    }
    EXPECT_TRUE(::IsWindow(h));
    prompts_.answers.push_back(IDNO);
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_GE(prompts_.asked.size(), 1u);
  // The first question names the disk-space cause in Polish, and the file is unchanged byte for
  // byte.
  EXPECT_EQ(prompts_.asked[0], "Nie można zapisać notatki:\nBrak miejsca na dysku.");
  EXPECT_EQ(bytes(), before);
}

// The main window: it records the prompts and commands a dialog hands to it.
class RecordingMain : public CWnd {
 public:
  std::vector<UINT> prompts;
  std::vector<UINT> commands;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == WM_SETMESSAGESTRING) prompts.push_back(UINT(wParam));
    if (message == WM_COMMAND) commands.push_back(UINT(LOWORD(wParam)));
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
  }
};

class TestApp : public CWinApp {
 public:
  // An application object is needed so that the dialog can find the recording window through
  // `m_pMainWnd`.
  TestApp() : CWinApp("Lumo Test") {}
};

TEST_F(AnnotationsDlgTest, EditingStoresTheNoteAndAddingMakesANewOne) {
  AddNotes();
  const std::string changed = Cp("Poprawiona treść: źrebię, łódź, ćwierć.");
  {
    CAnnotationsDlg dialog;
    OnEveryDialog([&](HWND h) {
      HWND text = ::GetDlgItem(h, int(resources::IDC_NOTE_TEXT));
      // The text control is read-only until edit is chosen; edit clears ES_READONLY and gives the
      // control focus.
      EXPECT_TRUE(::GetWindowLong(text, GWL_STYLE) & ES_READONLY) << "read-only until edited";
      ::SendMessage(h, WM_COMMAND, resources::ID_NOTE_EDIT, 0);
      EXPECT_FALSE(::GetWindowLong(text, GWL_STYLE) & ES_READONLY);
      EXPECT_EQ(::GetFocus(), text);
      ::SetWindowText(text, changed.c_str());
      ::SendMessage(text, EM_SETMODIFY, TRUE, 0);
      EXPECT_FALSE(Enabled(dialog, resources::ID_NOTE_EDIT));
      Picture(h, "notes_dialog_editing.png");
      ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  CNoteRecordset after;
  ASSERT_TRUE(after.Open());
  // Editing changed the current note in place: there are still 2 records, and the first keeps its
  // act.
  ASSERT_EQ(after.GetRecordCount(), 2);
  EXPECT_EQ(std::string(after.m_note), changed);
  EXPECT_EQ(std::string(after.m_aid), "DU 1997.0123.0045") << "editing keeps the note's act";
  after.Close();

  // With no note to stand on (all deleted), editing starts a new note for the given act.
  {
    CAnnotationsDlg dialog;
    // Act id used if the edit turns into a new note.
    dialog.SetActId("DU 2001.0010.0005");
    OnEveryDialog([&](HWND h) {
      // MoveLast then MoveNext leaves the recordset past its last record, so no note is current
      // and edit starts a new, empty one.
      dialog.Records().MoveLast();
      dialog.Records().MoveNext();
      ::SendMessage(h, WM_COMMAND, resources::ID_NOTE_EDIT, 0);
      HWND text = ::GetDlgItem(h, int(resources::IDC_NOTE_TEXT));
      EXPECT_EQ(Text(h, resources::IDC_NOTE_TEXT), "");
      // Types the text as synthetic keystrokes into the focused control; `pump` delivers them
      // before the text is read back.
      lumo::test::type_text(Cp("Nowa: gęś"));
      pump();
      EXPECT_EQ(Text(h, resources::IDC_NOTE_TEXT), Cp("Nowa: gęś"));
      EXPECT_EQ(::GetFocus(), text);
      EXPECT_FALSE(Enabled(dialog, resources::ID_NOTE_DELETE));
      Picture(h, "notes_dialog_new_note.png");
      // The statics name the new note's act and no date.
      EXPECT_EQ(Text(h, resources::IDC_NOTE_ACT), "DU 2001.0010.0005");
      EXPECT_EQ(Text(h, resources::IDC_NOTE_DATE), "");
      HWND date = ::GetDlgItem(h, int(resources::IDC_NOTE_DATE));
      RECT box{};
      ::GetClientRect(date, &box);
      // Counts dark pixels, by the same rule as the act check above, over the whole date static.
      // Any ink would be a date left over from an earlier note.
      int ink = 0;
      for (int x = 0; x < box.right; ++x) {
        for (int y = 0; y < box.bottom; ++y) {
          const DWORD pixel = lumo::test::surface_pixel(date, x, y);
          ink += GetRValue(pixel) < 0x60 && GetGValue(pixel) < 0x60 && GetBValue(pixel) < 0x60;
        }
      }
      EXPECT_EQ(ink, 0) << "an old note's date is still drawn";
      ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  ASSERT_TRUE(after.Open());
  // The new note is the third record, gets id 3, and holds the given act. It was saved with a
  // valid date although the test set none.
  ASSERT_EQ(after.GetRecordCount(), 3);
  after.MoveLast();
  EXPECT_EQ(std::string(after.m_note), Cp("Nowa: gęś"));
  EXPECT_EQ(std::string(after.m_aid), "DU 2001.0010.0005");
  EXPECT_EQ(after.m_nid, 3);
  EXPECT_EQ(after.m_date.GetStatus(), COleDateTime::valid);
}

TEST_F(AnnotationsDlgTest, ALongOrUnsavedTextIsNeverLostSilently) {
  AddNotes();
  CAnnotationsDlg dialog;
  int runs = 0;
  OnEveryDialog([&](HWND h) {
    // Only the first run drives the dialog; later runs are for the message boxes the prompter
    // answers.
    if (++runs > 1) return;  // the message boxes are answered by the prompter
    HWND text = ::GetDlgItem(h, int(resources::IDC_NOTE_TEXT));
    ::SendMessage(h, WM_COMMAND, resources::ID_NOTE_EDIT, 0);
    ::SetWindowText(text, std::string(300, 'x').c_str());
    ::SendMessage(text, EM_SETMODIFY, TRUE, 0);
    // Too long: said, and the dialog stays with the text.
    ::SendMessage(h, WM_COMMAND, IDOK, 0);
    // 300 characters exceed the limit, so one question mentioning 255 is asked, and the dialog
    // stays open with all 300 characters.
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_NE(prompts_.asked[0].find("255"), std::string::npos) << prompts_.asked[0];
    EXPECT_TRUE(::IsWindow(h));
    EXPECT_EQ(Text(h, resources::IDC_NOTE_TEXT).size(), 300u);
    // Cancel asks; "Anuluj" keeps the dialog, "Nie" drops the change.
    prompts_.answers.push_back(IDCANCEL);
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_EQ(prompts_.asked[1], "Zapisać zmiany w notatce?");
    EXPECT_TRUE(::IsWindow(h));
    ::SetWindowText(text, "krótko");
    prompts_.answers.push_back(IDNO);
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  CNoteRecordset after;
  ASSERT_TRUE(after.Open());
  // The first note still holds its original text, so neither the 300-character text nor the short
  // one was stored.
  EXPECT_EQ(std::string(after.m_note), Cp("Zażółć gęślą jaźń: ćma, łąka, źdźbło.")) << "the change was dropped";
}

TEST_F(AnnotationsDlgTest, PromptsMenusAndHelpGoThroughTheMainWindowAsInAFrame) {
  AddNotes();
  TestApp app;
  RecordingMain main;
  // A visible popup window registered as the application's main window, so that prompts and
  // commands the dialog forwards are recorded there.
  ASSERT_TRUE(main.CreateEx(0, nullptr, "Główne", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  app.m_pMainWnd = &main;
  CAnnotationsDlg dialog;
  OnEveryDialog([&](HWND h) {
    // Prompts sent while the dialog was opening are discarded.
    main.prompts.clear();
    // A menu item's prompt shows when the menu waits, once; the idle prompt when it closes.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, resources::ID_NOTE_DELETE, "Usuń");
    menu.AppendMenu(MF_STRING, resources::ID_NOTE_AT_END, "Koniec");
    menu.AppendMenu(MF_STRING, resources::ID_NOTE_UNHANDLED, "Niedostępne");
    ::SendMessage(h, WM_MENUSELECT, MAKEWPARAM(resources::ID_NOTE_DELETE, MF_STRING), LPARAM(menu.m_hMenu));
    ::SendMessage(h, WM_ENTERIDLE, MSGF_MENU, 0);
    ::SendMessage(h, WM_ENTERIDLE, MSGF_MENU, 0);
    ::SendMessage(h, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    // Two idle messages while the menu waits give the delete prompt only once. Closing the menu
    // (flags 0xFFFF, no menu) sends the idle-message id.
    EXPECT_EQ(main.prompts, (std::vector<UINT>{resources::ID_NOTE_DELETE, AFX_IDS_IDLEMESSAGE}));
    // The toolbar's fly-by prompts and popped strings reach it too.
    ::SendMessage(h, WM_POPMESSAGESTRING, resources::ID_NOTE_EDIT, 0);
    EXPECT_EQ(main.prompts.back(), resources::ID_NOTE_EDIT);
    // A pop-up menu follows the dialog's command states when it opens.
    ::SendMessage(h, WM_INITMENUPOPUP, WPARAM(menu.m_hMenu), MAKELPARAM(0, FALSE));
    EXPECT_FALSE(menu.GetMenuState(resources::ID_NOTE_DELETE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(resources::ID_NOTE_AT_END, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(resources::ID_NOTE_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED);
    // Context help is the main window's mode.
    ::SendMessage(h, WM_COMMAND, ID_CONTEXT_HELP, 0);
    // ID_CONTEXT_HELP reaches the main window as its only recorded command.
    EXPECT_EQ(main.commands, (std::vector<UINT>{ID_CONTEXT_HELP}));
    // The text control's notifications are answered with 0.
    NMHDR header{::GetDlgItem(h, int(resources::IDC_NOTE_TEXT)), resources::IDC_NOTE_TEXT, 0x0700};
    // A notification from the text control returns 0 from the dialog.
    EXPECT_EQ(::SendMessage(h, WM_NOTIFY, resources::IDC_NOTE_TEXT, LPARAM(&header)), 0);
    menu.DestroyMenu();
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The application stops pointing at the main window before that window is destroyed.
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

}  // namespace
