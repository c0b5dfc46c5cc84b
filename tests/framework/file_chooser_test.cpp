// The platform's own file, folder and printer questions, in Polish: the filter rules as plain
// functions, and the dialogs driven with keys inside their modal loops over a folder of files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/base/cp1250.h"
#include "platform/framework/control_messages.h"
#include "platform/framework/file_chooser.h"
#include "platform/framework/print_dialogs.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/surface_png.h"
#include "tests/support/synthetic_input.h"

namespace lumo::test {
namespace {

using framework::filechoice::FileType;

// Tests the filter rules as plain calls without a dialog. The filter string alternates a
// description and a pattern list separated by '|'. A pattern list splits on ';' with the spaces
// trimmed, so "*.png; *.bmp" gives two patterns. An empty filter still yields one type, and its
// only pattern is "*".
TEST(FileChoiceRules, FiltersPatternsAndExtensions) {
  const std::vector<FileType> types = framework::filechoice::ParseFilter("Prace (*.lkl)|*.lkl|Obrazy|*.png; *.bmp|Wszystkie pliki (*.*)|*.*||");
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0].description, "Prace (*.lkl)");
  EXPECT_EQ(types[1].patterns, (std::vector<std::string>{"*.png", "*.bmp"}));
  EXPECT_EQ(types[2].patterns, std::vector<std::string>{"*.*"});
  EXPECT_EQ(framework::filechoice::ParseFilter("").front().patterns, std::vector<std::string>{"*"});

  // Each row is a case of Fits. Case does not matter, but the whole name must match, so
  // "praca.lkl.bak" fails "*.lkl". '?' takes exactly one character, "*.*" fits a name without a
  // dot, "*" fits the empty name, and an empty pattern fits nothing.
  struct Fit {
    const char* name;
    const char* pattern;
    bool fits;
  } fits[] = {
      {"praca.lkl", "*.lkl", true},  {"PRACA.LKL", "*.lkl", true}, {"praca.lkl.bak", "*.lkl", false},
      {"README", "*.*", true},       {"a.pdf", "?.pdf", true},     {"ab.pdf", "?.pdf", false},
      {"akt.pdf", "a*t.*", true},    {"", "*", true},              {"x", "", false},
  };
  // Streams the name and the pattern so that a failing row shows which case it is.
  for (const Fit& f : fits) EXPECT_EQ(framework::filechoice::Fits(f.name, f.pattern), f.fits) << f.name << " " << f.pattern;
  // Polish letters fit their other case.
  EXPECT_TRUE(framework::filechoice::Fits(base::cp1250::from_utf8("ŻÓŁW.PDF"), base::cp1250::from_utf8("żółw.*")));

  // Only text with wildcards gives patterns. A plain name such as "akt.pdf" gives an empty list.
  EXPECT_EQ(framework::filechoice::TypedPatterns("*.pdf;*.txt"), (std::vector<std::string>{"*.pdf", "*.txt"}));
  EXPECT_TRUE(framework::filechoice::TypedPatterns("akt.pdf").empty());
  // The extension is added only when the last path component has none. A dot in a folder name
  // ("/dane.d") does not count, and an empty extension leaves the name as it is.
  EXPECT_EQ(framework::filechoice::WithExtension("/dane/akt", "pdf"), "/dane/akt.pdf");
  EXPECT_EQ(framework::filechoice::WithExtension("/dane/akt.txt", "pdf"), "/dane/akt.txt");
  EXPECT_EQ(framework::filechoice::WithExtension("/dane.d/akt", "pdf"), "/dane.d/akt.pdf");
  EXPECT_EQ(framework::filechoice::WithExtension("/dane/akt", ""), "/dane/akt");
}

// ask_file_question and the other questions return only when their dialog ends, so the tests run
// their scripts inside the dialog's own modal loop through a message observer.
class FileChooserTest : public FrameworkTest {
 protected:
  // A private message posted to the dialog. It is handled only after WM_INITDIALOG has returned
  // and the lists are filled.
  static constexpr UINT kRunScript = WM_APP + 0x61;

  void SetUp() override {
    FrameworkTest::SetUp();
    folder_ = temp_path("wybor");
    // Removes any leftovers so the listed rows are exactly the files made here.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ + "/Akty");
    std::filesystem::create_directories(folder_ + "/.ukryty");
    // The fixed set the tests expect: two visible PDFs, a text file, a hidden dot file, a hidden
    // dot folder and a subfolder Akty holding one PDF.
    for (const char* name : {"b.pdf", "notatka.txt", ".schowany.pdf", "żółw.pdf", "Akty/stary.pdf"}) {
      std::ofstream(folder_ + "/" + name) << "x";
    }
    // The main frame is the owner window of every dialog.
    frame_ = make_main_frame();
  }
  void TearDown() override {
    // Removes the observer before the fixture goes away, because its lambda captures this.
    win::set_message_observer(nullptr);
    std::filesystem::remove_all(folder_);
    FrameworkTest::TearDown();
  }
  // Runs `script` in the first dialog that comes up, inside its modal loop.
  void InDialog(std::function<void(HWND)> script) {
    // The script is taken out and cleared before it runs, so later dialogs or a second kRunScript
    // do not run it again.
    script_ = std::move(script);
    win::set_message_observer([this](HWND h, UINT message, WPARAM, LPARAM) {
      // Only a top-level dialog triggers the script. Embedded WS_CHILD dialogs also receive
      // WM_INITDIALOG and would otherwise run it too early.
      if (message == WM_INITDIALOG && !(::GetWindowLong(h, GWL_STYLE) & WS_CHILD)) ::PostMessage(h, kRunScript, 0, 0);
      if (message == kRunScript && script_) {
        auto run = std::move(script_);
        script_ = nullptr;
        run(h);
      }
    });
  }
  // Reads every row of a list box and converts it from CP1250 to UTF-8. Each row is read into a
  // 256-byte buffer.
  static std::vector<std::string> Rows(HWND dialog, int id) {
    std::vector<std::string> rows;
    HWND list = ::GetDlgItem(dialog, id);
    for (LRESULT i = 0, n = ::SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
      char text[256] = {};
      ::SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
      rows.push_back(utf8(CString(text)));
    }
    return rows;
  }
  static std::string Text(HWND h) {
    char text[256] = {};
    ::GetWindowText(h, text, sizeof text);
    return utf8(CString(text));
  }
  // Repaints the whole window at once. A PNG is written only when LUMO_PNG_DIR is set; otherwise
  // this just repaints.
  static void Picture(HWND h, const std::string& name) {
    ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump();
    const char* dir = std::getenv("LUMO_PNG_DIR");
    if (dir) {
      EXPECT_TRUE(save_window_png(h, std::string(dir) + "/" + name, true));
    }
  }

  static constexpr int kFolderText = 0x0440, kNameField = 0x0480, kFileList = 0x0460, kFolderList = 0x0461;
  std::string folder_;
  CMDIFrameWnd* frame_ = nullptr;
  std::function<void(HWND)> script_;
};

// In save mode the caption comes from the title, OK reads "&Zapisz", and the name field starts
// with the file part of `initial`.
TEST_F(FileChooserTest, SavingListsTheTypesFilesGoesIntoAFolderAndAddsTheExtension) {
  framework::FileQuestion question;
  question.open = false;
  question.title = cp("Drukuj do pliku");
  question.filter = cp("Pliki PDF (*.pdf)|*.pdf|Wszystkie pliki (*.*)|*.*||");
  question.default_extension = "pdf";
  question.initial = cp((folder_ + "/Wydruk.pdf").c_str());
  bool ran = false;
  InDialog([&](HWND h) {
    ran = true;
    EXPECT_EQ(Text(h), "Drukuj do pliku");
    EXPECT_EQ(Text(::GetDlgItem(h, IDOK)), "&Zapisz");
    EXPECT_EQ(Text(::GetDlgItem(h, kNameField)), "Wydruk.pdf");
    // Files of the type in Polish order, hidden ones left out; the folders with the way up.
    EXPECT_EQ(Rows(h, kFileList), (std::vector<std::string>{"b.pdf", "żółw.pdf"}));
    // The folder list starts with ".." and omits the hidden ".ukryty".
    EXPECT_EQ(Rows(h, kFolderList), (std::vector<std::string>{"..", "Akty"}));
    Picture(h, "file_chooser_save.png");
    // A folder's name goes into it; a name without an extension takes the type's.
    ::SetFocus(::GetDlgItem(h, kNameField));
    ::SetDlgItemText(h, kNameField, "Akty");
    // Enter on a folder name moves into that folder instead of ending the dialog. The file list
    // then shows Akty's PDF, and the folder label shows the full path.
    press_key(VK_RETURN, '\r');
    pump();
    EXPECT_EQ(Rows(h, kFileList), std::vector<std::string>{"stary.pdf"});
    EXPECT_EQ(Text(::GetDlgItem(h, kFolderText)), folder_ + "/Akty");
    // Saving over a file asks; "Nie" stays in the dialog.
    prompter.answers = {IDNO};
    ::SetDlgItemText(h, kNameField, "stary");
    // "stary" has no extension, so it becomes "stary.pdf". That file exists in Akty, so the
    // overwrite question appears, and IDNO keeps the dialog open.
    press_key(VK_RETURN, '\r');
    pump();
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_NE(prompter.asked[0].text_utf8.find("już istnieje"), std::string::npos);
    ::SetDlgItemText(h, kNameField, cp("nowy wydruk"));
    // "nowy wydruk" does not exist, so Enter ends the dialog with Akty/nowy wydruk.pdf.
    press_key(VK_RETURN, '\r');
  });
  std::vector<CString> chosen;
  // The call blocks in the modal loop, which is why InDialog has to be set up before it.
  ASSERT_TRUE(framework::ask_file_question(frame_->m_hWnd, question, chosen));
  EXPECT_TRUE(ran);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(utf8(chosen[0]), folder_ + "/Akty/nowy wydruk.pdf");
}

// In open mode the caption defaults to "Otwórz". The *.lkl filter matches none of the sample
// files, so the list starts empty.
TEST_F(FileChooserTest, OpeningWantsAFileThatExistsAndTypedPatternsFilterTheList) {
  framework::FileQuestion question;
  question.filter = cp("Prace LumoKAL (*.lkl)|*.lkl||");
  question.initial = cp((folder_ + "/").c_str());
  InDialog([&](HWND h) {
    EXPECT_EQ(Text(h), "Otwórz");
    EXPECT_TRUE(Rows(h, kFileList).empty());
    ::SetFocus(::GetDlgItem(h, kNameField));
    ::SetDlgItemText(h, kNameField, "*.txt;*.pdf");
    press_key(VK_RETURN, '\r');
    pump();
    // Typed patterns replace the filter. Rows are in Polish order, so "żółw.pdf" comes after
    // "notatka.txt".
    EXPECT_EQ(Rows(h, kFileList), (std::vector<std::string>{"b.pdf", "notatka.txt", "żółw.pdf"}));
    ::SetDlgItemText(h, kNameField, "brak.lkl");
    press_key(VK_RETURN, '\r');
    pump();
    // A name that does not exist is reported through the prompter, and the dialog stays open.
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_NE(prompter.asked[0].text_utf8.find("Nie można odnaleźć pliku"), std::string::npos);
    // A double click on a row takes it.
    HWND files = ::GetDlgItem(h, kFileList);
    ::SendMessage(files, LB_SETCURSEL, 1, 0);
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(kFileList, LBN_DBLCLK), LPARAM(files));
  });
  std::vector<CString> chosen;
  ASSERT_TRUE(framework::ask_file_question(frame_->m_hWnd, question, chosen));
  ASSERT_EQ(chosen.size(), 1u);
  // Row 1 of the list above is notatka.txt, so the double click chooses it.
  EXPECT_EQ(utf8(chosen[0]), folder_ + "/notatka.txt");

  // Cancelled, it chooses nothing.
  InDialog([](HWND) { press_key(VK_ESCAPE, 0x1B); });
  // Cleared so the emptiness check applies to this call alone.
  chosen.clear();
  EXPECT_FALSE(framework::ask_file_question(frame_->m_hWnd, question, chosen));
  EXPECT_TRUE(chosen.empty());
}

TEST_F(FileChooserTest, TheFolderQuestionAnswersTheChosenFolder) {
  InDialog([&](HWND h) {
    EXPECT_EQ(Text(h), "Wybierz katalog danych");
    // The folder question hides the file list and keeps only the folders.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(h, kFileList)));
    EXPECT_EQ(Rows(h, kFolderList), (std::vector<std::string>{"..", "Akty"}));
    Picture(h, "file_chooser_folder.png");
    ::SendDlgItemMessage(h, kFolderList, LB_SETCURSEL, 1, 0);
    ::SendMessage(h, WM_COMMAND, IDOK, 0);
  });
  // The same CString holds the starting folder and receives the answer.
  CString folder = cp(folder_.c_str());
  // Row 1 is Akty, since row 0 is "..", so OK answers the subfolder.
  ASSERT_TRUE(framework::ask_folder_question(frame_->m_hWnd, cp("Wybierz katalog danych"), folder));
  EXPECT_EQ(utf8(folder), folder_ + "/Akty");
}

TEST_F(FileChooserTest, ThePrinterQuestionsSpeakPolishAndReturnTheChoice) {
  PRINTDLG pd;
  pd.hDevNames = std::make_shared<DEVNAMES>();
  pd.hDevMode = std::make_shared<DEVMODE>();
  // Pages 1 to 3 and one copy are the starting values the dialog shows.
  pd.nMinPage = 1;
  pd.nMaxPage = 3;
  pd.nFromPage = 1;
  pd.nToPage = 3;
  pd.nCopies = 1;
  InDialog([&](HWND h) {
    EXPECT_EQ(Text(h), "Drukuj");
    EXPECT_EQ(Text(::GetDlgItem(h, chx1)), "Drukuj do pl&iku");
    EXPECT_GT(::SendDlgItemMessage(h, cmb4, CB_GETCOUNT, 0, 0), 0);
    Picture(h, "print_question.png");
    ::CheckDlgButton(h, chx1, BST_CHECKED);
    ::SetDlgItemText(h, edt3, "2");
    ::SendMessage(h, WM_COMMAND, IDOK, 0);
  });
  // The checked box sets PD_PRINTTOFILE, and the "2" typed into edt3 becomes nCopies.
  ASSERT_EQ(framework::ask_print_question(frame_->m_hWnd, pd), IDOK);
  EXPECT_TRUE(pd.Flags & PD_PRINTTOFILE);
  EXPECT_EQ(pd.nCopies, 2);
  EXPECT_FALSE(pd.Flags & PD_ENABLEPRINTTEMPLATE);

  PRINTDLG setup;
  // PD_PRINTSETUP switches to the setup variant: it has its own caption and no rad1 control.
  setup.Flags = PD_PRINTSETUP;
  setup.hDevNames = std::make_shared<DEVNAMES>();
  setup.hDevMode = std::make_shared<DEVMODE>();
  InDialog([&](HWND h) {
    EXPECT_EQ(Text(h), "Opcje wydruku");
    EXPECT_EQ(::GetDlgItem(h, rad1), nullptr);
    press_key(VK_ESCAPE, 0x1B);
  });
  // Escape ends the setup question with IDCANCEL.
  EXPECT_EQ(framework::ask_print_question(frame_->m_hWnd, setup), IDCANCEL);
}

}  // namespace
}  // namespace lumo::test
