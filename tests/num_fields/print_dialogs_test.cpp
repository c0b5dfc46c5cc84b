// The printer and page set-up dialogs with margin fields: what they show of the stored margins,
// what they store back, the messages of a bad margin (answered through the prompter), the spin
// arrows, the print range choice, their context help, printing into a PDF file through the
// dialog's printer, and pictures of both.
#include "controls/gs_print_dialogs.h"

#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/base/cp1250.h"
#include "platform/framework/control_messages.h"
#include "platform/framework/print_job.h"
#include "platform/gdi/core/afx_gdi.h"
#include "platform/shell/services.h"
#include "platform/win/context_help.h"
#include "resources/controls_ids.h"
#include "resources/program_resources.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/polish_locale.h"
#include "tests/support/surface_png.h"

namespace lumo::test {
namespace {

using namespace resources;

// Runs `script` from inside the dialog's modal loop once it is shown.
template <class Dialog>
class Scripted : public Dialog {
 public:
  using Dialog::Dialog;
  // Runs once per dialog; each script here ends the dialog itself with OK or EndDialog, otherwise
  // DoModal would not return.
  std::function<void(Scripted&)> script;

 protected:
  BOOL OnInitDialog() override {
    BOOL result = Dialog::OnInitDialog();
    // The WM_APP is posted rather than the script being called here, so the script runs from the
    // modal loop after the dialog is fully set up and shown.
    if (script) this->PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only WM_APP is taken; every other message reaches the dialog unchanged.
    if (message != WM_APP) return Dialog::WindowProc(message, wParam, lParam);
    script(*this);
    return 0;
  }
};

// Stands in for the help service: it stores each request in order and reports each one as shown.
class RecordingHelp : public shell::HelpService {
 public:
  std::vector<shell::HelpRequest> requests;
  bool show(const shell::HelpRequest& request) override {
    requests.push_back(request);
    return true;
  }
};

class PrintDialogsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The static runs the registration once per process, though SetUp runs before every test.
    static const bool registered = [] {
      register_controls_resources();
      return true;
    }();
    (void)registered;
    frame = make_main_frame();
    // Help requests from the dialogs land in `help`; TearDown unsets the service before this
    // member is destroyed.
    shell::set_help_service(&help);
  }
  void TearDown() override {
    shell::set_help_service(nullptr);
    use_c_numbers();
    FrameworkTest::TearDown();
  }
  // Reads the text as UTF-8, so expectations with Polish letters compare as written.
  static std::string text_of(CWnd& dialog, int id) { return utf8(CString(GetWindowTextString(dialog.GetDlgItem(id)->m_hWnd))); }
  static void set_text(CWnd& dialog, int id, const char* text) { dialog.GetDlgItem(id)->SetWindowText(text); }
  static bool enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  // Only BST_CHECKED counts; an indeterminate button reads as unchecked.
  static bool checked(CWnd& dialog, int id) { return ::IsDlgButtonChecked(dialog.m_hWnd, id) == BST_CHECKED; }
  // Presses OK; true when the dialog closed.
  template <class D>
  static bool press_ok(D& dialog) {
    // IDOK is sent synchronously, so when the dialog refuses the values it is still modal and
    // press_ok returns false.
    dialog.SendMessage(WM_COMMAND, IDOK);
    return !dialog.ContinueModal();
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& a : prompter.asked) out.push_back(a.text_utf8);
    return out;
  }
  // The folder pictures are written to: $LUMO_PICTURES when set, else the test's own folder.
  std::string picture_path(const std::string& name) const {
    const char* folder = std::getenv("LUMO_PICTURES");
    return (folder ? std::string(folder) : this->folder) + "/" + name;
  }

  CMDIFrameWnd* frame = nullptr;
  RecordingHelp help;
};

// --- Page set-up --------------------------------------------------------------------------------

TEST_F(PrintDialogsTest, PageSetupShowsStoredMarginsInTheFieldsOwnForm) {
  if (!use_polish_numbers()) GTEST_SKIP() << "no Polish locale on this system";
  Scripted<CGSPageSetupDialog> dialog(PSD_MARGINS, frame);
  dialog.m_nLeftMargin = 25;
  dialog.m_nRightMargin = 15;
  dialog.m_nTopMargin = 0;  // not set: 2 cm
  dialog.m_nBottomMargin = 20;
  dialog.m_nNotesMargin = 0;  // not set: 2 cm, which the notes range allows
  dialog.m_bNotes = 0;
  dialog.script = [&](CGSPageSetupDialog& d) {
    // 25 mm shows as "2.5 cm", and whole centimetres show without decimals, even under the Polish
    // locale.
    EXPECT_EQ(text_of(d, IDC_MARGIN_LEFT), "2.5 cm");
    EXPECT_EQ(text_of(d, IDC_MARGIN_RIGHT), "1.5 cm");
    EXPECT_EQ(text_of(d, IDC_MARGIN_TOP), "2 cm");
    EXPECT_EQ(text_of(d, IDC_NOTES_MARGIN), "2 cm");
    for (CNumEdit* field : {&d.m_editLeft, &d.m_editRight, &d.m_editTop, &d.m_editBottom, &d.m_editNotes}) {
      // Every field, the greyed notes one included, must read back as valid the text that loading
      // wrote.
      EXPECT_EQ(field->IsValid(), 0) << "the numeric field accepts what loading wrote";
    }
    EXPECT_FALSE(enabled(d, IDC_NOTES_MARGIN));
    EXPECT_FALSE(enabled(d, IDC_NOTES_MARGIN_SPIN));
    // The hidden standard fields edt4 to edt7 carry left, top, right and bottom in millimetres;
    // the unset top shows as 20.
    EXPECT_EQ(text_of(d, edt4), "25");
    EXPECT_EQ(text_of(d, edt5), "20");
    EXPECT_EQ(text_of(d, edt6), "15");
    EXPECT_EQ(text_of(d, edt7), "20");
    EXPECT_FALSE(d.GetDlgItem(edt4)->IsWindowVisible());
    EXPECT_FALSE(d.GetDlgItem(IDC_PAGE_SETUP_HELP)->IsWindowVisible());
    // An emptied field stores 2 cm; centimetres round to the nearest millimetre.
    set_text(d, IDC_MARGIN_LEFT, "");
    // 3.25 cm is 32.5 mm, which is stored as 33.
    set_text(d, IDC_MARGIN_RIGHT, "3.25 cm");
    EXPECT_TRUE(press_ok(d));
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Traced: the emptied left gives 20, the right gives 33, and the unset top and notes give 20; no
  // message was shown.
  EXPECT_EQ(dialog.m_nLeftMargin, 20u);
  EXPECT_EQ(dialog.m_nRightMargin, 33u);
  EXPECT_EQ(dialog.m_nTopMargin, 20u);
  EXPECT_EQ(dialog.m_nNotesMargin, 20u);
  EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(PrintDialogsTest, BadMarginsKeepTheDialogOpenWithTheirMessage) {
  struct Case {
    int field;
    const char* text;
    const char* message;
    UINT icon;
  };
  // Values outside 0.5 to 5 cm get the range message with an exclamation icon; text that is no
  // margin at all (a wrong unit, nan, hex or two commas) gets the other message with an
  // information icon. The notes field has its own limits of 2 to 10 cm.
  const Case cases[] = {
      {IDC_MARGIN_TOP, "7 cm", "Rozmiar marginesów musi mieścić się pomiędzy 0.5cm a 5cm.", MB_ICONEXCLAMATION},
      {IDC_MARGIN_LEFT, "0.4", "Rozmiar marginesów musi mieścić się pomiędzy 0.5cm a 5cm.", MB_ICONEXCLAMATION},
      {IDC_MARGIN_BOTTOM, "2 mm", "Niepoprawny rozmiar marginesów", MB_ICONINFORMATION},
      {IDC_MARGIN_RIGHT, "nan", "Niepoprawny rozmiar marginesów", MB_ICONINFORMATION},
      {IDC_MARGIN_RIGHT, "0x10", "Niepoprawny rozmiar marginesów", MB_ICONINFORMATION},
      {IDC_MARGIN_RIGHT, "2,5,1 cm", "Niepoprawny rozmiar marginesów", MB_ICONINFORMATION},
      {IDC_NOTES_MARGIN, "1.5 cm", "Dodatkowy margines na notatki musi zawierać się w granicach 2 do 10 cm",
       MB_ICONEXCLAMATION},
  };
  for (const Case& c : cases) {
    prompter.asked.clear();
    Scripted<CGSPageSetupDialog> dialog(PSD_MARGINS, frame);
    // Notes are on, so the notes field is enabled and checked on OK.
    dialog.m_bNotes = 1;
    dialog.script = [&](CGSPageSetupDialog& d) {
      set_text(d, c.field, c.text);
      EXPECT_FALSE(press_ok(d)) << c.text;
      EXPECT_EQ(::GetFocus(), d.GetDlgItem(c.field)->m_hWnd) << "the field with the bad margin has the focus";
      // The dialog stays open after the refusal, so it is closed here.
      d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Exactly one message is shown per bad field.
    ASSERT_EQ(prompter.asked.size(), 1u) << c.text;
    EXPECT_EQ(prompter.asked[0].text_utf8, c.message) << c.text;
    EXPECT_EQ(prompter.asked[0].type & MB_ICONMASK, c.icon) << c.text;
  }
}

TEST_F(PrintDialogsTest, TypedMarginsFollowIntoTheStructureAndHiddenFields) {
  Scripted<CGSPageSetupDialog> dialog(PSD_MARGINS, frame);
  dialog.m_nBottomMargin = 20;
  dialog.m_nNotesMargin = 30;
  dialog.m_bNotes = 1;
  dialog.script = [&](CGSPageSetupDialog& d) {
    // With notes on, edt7 holds the bottom plus the notes margin: 20 + 30 = 50.
    EXPECT_EQ(text_of(d, edt7), "50") << "bottom 2 cm and notes 3 cm";
    EXPECT_TRUE(enabled(d, IDC_NOTES_MARGIN));
    set_text(d, IDC_MARGIN_BOTTOM, "2.3 cm");
    // Typing takes effect at once, without OK: 2.3 cm becomes 23 mm and rtMargin becomes 2300, in
    // hundredths of a millimetre, and edt7 becomes 23 + 30 = 53.
    EXPECT_EQ(d.m_nBottomMargin, 23u) << "rounded, not cut to 22";
    EXPECT_EQ(d.m_psd.rtMargin.bottom, 2300);
    EXPECT_EQ(text_of(d, edt7), "53");
    set_text(d, IDC_MARGIN_LEFT, "1.7 cm");
    EXPECT_EQ(d.m_psd.rtMargin.left, 1700);
    EXPECT_EQ(text_of(d, edt4), "17");
    // The Polish decimal comma reads as the point.
    set_text(d, IDC_MARGIN_TOP, "2,5 cm");
    EXPECT_EQ(d.m_psd.rtMargin.top, 2500);
    // Clicking the switch unticks notes, greys the field and its spin, and drops the notes part
    // from edt7, back to 23.
    d.GetDlgItem(IDC_NOTES_SWITCH)->SendMessage(BM_CLICK);
    EXPECT_FALSE(checked(d, IDC_NOTES_SWITCH));
    EXPECT_FALSE(enabled(d, IDC_NOTES_MARGIN));
    EXPECT_FALSE(enabled(d, IDC_NOTES_MARGIN_SPIN));
    EXPECT_EQ(text_of(d, edt7), "23");
    EXPECT_TRUE(press_ok(d));
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_bNotes, 0);
  EXPECT_EQ(dialog.m_nBottomMargin, 23u);
  RECT margins{};
  dialog.GetMargins(&margins, nullptr);
  EXPECT_EQ(margins.left, 1700);
  EXPECT_EQ(margins.bottom, 2300);
}

TEST_F(PrintDialogsTest, PageSetupTakesPaperOrientationAndPrinter) {
  Scripted<CGSPageSetupDialog> dialog(PSD_MARGINS, frame);
  bool asked_printer = false;
  dialog.script = [&](CGSPageSetupDialog& d) {
    CWnd* papers = d.GetDlgItem(cmb2);
    // The test printer's device mode puts A4 first in the paper list and selects portrait, rad1.
    EXPECT_EQ(papers->SendMessage(CB_GETCURSEL), 0) << "A4 from the printer's device mode";
    EXPECT_TRUE(checked(d, rad1));
    papers->SendMessage(CB_SETCURSEL, 1);  // A5
    d.GetDlgItem(rad2)->SendMessage(BM_CLICK);
    EXPECT_FALSE(checked(d, rad1));
    prompter.print_file.clear();  // the printer question is cancelled
    d.GetDlgItem(IDC_PAGE_SETUP_PRINTER)->SendMessage(BM_CLICK);
    asked_printer = true;
    EXPECT_TRUE(press_ok(d));
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(asked_printer);
  ASSERT_NE(dialog.GetDevMode(), nullptr);
  EXPECT_EQ(dialog.GetDevMode()->dmPaperSize, DMPAPER_A5);
  EXPECT_EQ(dialog.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
  // A5 is 14800 by 21000; landscape swaps the two.
  EXPECT_EQ(dialog.GetPaperSize(), CSize(21000, 14800)) << "landscape A5 in hundredths of a millimetre";
}

TEST_F(PrintDialogsTest, UpArrowRaisesMarginsInBothDialogs) {
  Scripted<CGSPageSetupDialog> setup(PSD_MARGINS, frame);
  setup.m_nTopMargin = 25;
  setup.script = [&](CGSPageSetupDialog& d) {
    // One up step on a 2.5 cm margin adds 0.01 cm, giving "2.51 cm"; two down steps then end at
    // 2.49.
    controls::spin_step(d.m_spinTop.m_hWnd, 1);
    EXPECT_EQ(text_of(d, IDC_MARGIN_TOP), "2.51 cm");
    controls::spin_step(d.m_spinTop.m_hWnd, -1);
    controls::spin_step(d.m_spinTop.m_hWnd, -1);
    EXPECT_EQ(text_of(d, IDC_MARGIN_TOP), "2.49 cm");
    d.EndDialog(IDCANCEL);
  };
  setup.DoModal();
  Scripted<CGSPrintDialog> print(FALSE, PD_ALLPAGES | PD_NOPAGENUMS, frame);
  print.m_nNotesMargin = 30;
  print.m_bNotes = 1;
  print.script = [&](CGSPrintDialog& d) {
    // The print dialog's notes spin steps the same way: 3 cm goes up to 3.01.
    controls::spin_step(d.m_spinNotes.m_hWnd, 1);
    EXPECT_EQ(text_of(d, IDC_PRINT_NOTES_MARGIN), "3.01 cm");
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(print.DoModal(), IDCANCEL);
}

// --- Print --------------------------------------------------------------------------------------

// Without a text pane (the print list) the range has one choice too: the current page.
TEST_F(PrintDialogsTest, PrintRangeFollowsTheTextPaneSelection) {
  // Three cases: a pane without a selection, a pane with one, and no pane.
  for (const auto& [pane, selection] : {std::pair{true, false}, std::pair{true, true}, std::pair{false, false}}) {
    SCOPED_TRACE(pane ? "text pane" : "no text pane");
    Scripted<CGSPrintDialog> dialog(FALSE, PD_ALLPAGES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE, frame);
    dialog.m_bTextPane = pane;
    dialog.m_bPaneSelection = selection;
    dialog.m_nNotesMargin = 0;
    dialog.script = [&](CGSPrintDialog& d) {
      // The selection button is ticked and enabled only when there is a selection; otherwise the
      // current page is ticked.
      EXPECT_EQ(checked(d, IDC_PRINT_SELECTION), selection);
      EXPECT_EQ(checked(d, IDC_PRINT_CURRENT_PAGE), !selection);
      EXPECT_EQ(enabled(d, IDC_PRINT_SELECTION), selection);
      EXPECT_FALSE(d.GetDlgItem(IDC_PRINT_WHOLE_ACT)->IsWindowVisible());
      EXPECT_FALSE(enabled(d, chx2)) << "Sortuj";
      EXPECT_FALSE(enabled(d, IDC_PRINT_NOTES_MARGIN));
      // A notes margin of 0 shows as 2 cm, greyed while notes are off.
      EXPECT_EQ(text_of(d, IDC_PRINT_NOTES_MARGIN), "2 cm");
      d.GetDlgItem(IDC_PRINT_NOTES_SWITCH)->SendMessage(BM_CLICK);
      EXPECT_TRUE(enabled(d, IDC_PRINT_NOTES_MARGIN));
      // 4.35 cm is 43.5 mm, rounded to 44 and stored while typing.
      set_text(d, IDC_PRINT_NOTES_MARGIN, "4.35 cm");
      EXPECT_EQ(d.m_nNotesMargin, 44u);
      EXPECT_TRUE(press_ok(d));
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_bSelection, selection ? 1 : 0);
    EXPECT_EQ(dialog.m_bNotes, 1);
    EXPECT_EQ(dialog.m_nNotesMargin, 44u);
  }
}

TEST_F(PrintDialogsTest, NotesMarginOutsideItsLimitsIsRefused) {
  Scripted<CGSPrintDialog> dialog(FALSE, PD_ALLPAGES | PD_NOPAGENUMS, frame);
  dialog.m_bNotes = 1;
  dialog.script = [&](CGSPrintDialog& d) {
    // 1.5 lies below 2 and 12 above 10; both are refused with the same message, and the dialog
    // stays open.
    set_text(d, IDC_PRINT_NOTES_MARGIN, "1.5");
    EXPECT_FALSE(press_ok(d));
    set_text(d, IDC_PRINT_NOTES_MARGIN, "12 cm");
    EXPECT_FALSE(press_ok(d));
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::string message = "Dodatkowy margines na notatki musi zawierać się w granicach 2 do 10 cm";
  EXPECT_EQ(messages(), (std::vector<std::string>{message, message}));
}

std::string run(const std::string& command) {
  // Collects everything the command writes to standard output; if popen fails, the result is
  // empty.
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

TEST_F(PrintDialogsTest, PrintsIntoAPdfThroughTheDialogsPrinter) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  std::string pdf = temp_path("marginesy.pdf");
  Scripted<CGSPrintDialog> dialog(FALSE, PD_ALLPAGES | PD_NOPAGENUMS, frame);
  dialog.m_bNotes = 1;
  dialog.m_nNotesMargin = 35;
  dialog.script = [&](CGSPrintDialog& d) {
    CWnd* printers = d.GetDlgItem(cmb4);
    EXPECT_GE(printers->SendMessage(CB_GETCOUNT), 1);
    EXPECT_GE(printers->SendMessage(CB_GETCURSEL), 0) << "the current printer is chosen";
    // Ticking print to file makes PrintToFile true after OK; choose_print_file then takes the path
    // queued in prompter.files.
    d.GetDlgItem(chx1)->SendMessage(BM_CLICK);  // print to a file
    EXPECT_TRUE(press_ok(d));
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_TRUE(dialog.PrintToFile());
  prompter.files = {pdf};
  ASSERT_TRUE(framework::choose_print_file(dialog));
  // A printer DC for the dialog's printer is needed before a print job can be had.
  ASSERT_NE(dialog.CreatePrinterDC(), nullptr);
  framework::PrintJob* job = dialog.GetPrintJob();
  ASSERT_NE(job, nullptr);
  ASSERT_TRUE(job->StartDoc("Marginesy"));
  ASSERT_TRUE(job->StartPage());
  CString line;
  // The line reads "Miejsce na notatki (żółć): 35 mm"; finding it in pdftotext's output shows that
  // the Polish letters and the margin reached the PDF.
  line.Format("%s %u mm", cp("Miejsce na notatki (żółć):").GetString(), dialog.m_nNotesMargin);
  job->dc()->TextOut(200, 200, line, line.GetLength());
  ASSERT_TRUE(job->EndPage());
  ASSERT_TRUE(job->EndDoc());
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_NE(run("pdftotext '" + pdf + "' -").find("Miejsce na notatki (żółć): 35 mm"), std::string::npos);
}

// A file holds one copy: while "Drukuj do pliku" is ticked the copies field shows 1 and is grey,
// and the count typed for the printer comes back when it is unticked.
TEST_F(PrintDialogsTest, TheCopiesFieldSaysAFileHoldsOneCopy) {
  Scripted<CGSPrintDialog> dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS, frame);
  dialog.m_pd.nCopies = 2;
  dialog.script = [&](CGSPrintDialog& d) {
    // The preset two copies show in edt3, which can be edited while output goes to the printer.
    EXPECT_EQ(text_of(d, edt3), "2");
    EXPECT_TRUE(enabled(d, edt3));
    set_text(d, edt3, "3");
    // Ticking to-file shows 1 and greys the field; the 3 typed before is kept aside and comes back
    // when unticked.
    d.GetDlgItem(chx1)->SendMessage(BM_CLICK);
    EXPECT_EQ(text_of(d, edt3), "1");
    EXPECT_FALSE(enabled(d, edt3));
    // Repaints the dialog and all its children and pumps the pending paints, so the picture shows
    // the current state.
    d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    pump();
    EXPECT_TRUE(save_window_png(d.m_hWnd, picture_path("print_dialog_to_file.png"), true));
    d.GetDlgItem(chx1)->SendMessage(BM_CLICK);
    EXPECT_EQ(text_of(d, edt3), "3");
    EXPECT_TRUE(enabled(d, edt3));
    // Ticked again before OK, so the result is one copy to a file.
    d.GetDlgItem(chx1)->SendMessage(BM_CLICK);
    EXPECT_TRUE(press_ok(d));
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.PrintToFile());
  EXPECT_EQ(dialog.GetCopies(), 1);
}

// --- Context help -------------------------------------------------------------------------------

TEST_F(PrintDialogsTest, ContextHelpNamesTheControlAndItsTemplateId) {
  app->m_pszHelpFilePath = "lumokal.hlp";
  Scripted<CGSPageSetupDialog> setup(PSD_MARGINS, frame);
  setup.m_bNotes = 1;
  setup.script = [&](CGSPageSetupDialog& d) {
    CWnd* left = d.GetDlgItem(IDC_MARGIN_LEFT);
    CRect r;
    left->GetWindowRect(&r);
    // Right-clicks at the centre of the left margin field, in the screen coordinates that
    // WM_CONTEXTMENU carries.
    d.SendMessage(WM_CONTEXTMENU, WPARAM(d.m_hWnd), MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    // An F1 request for the same field; its context id equals the one the right-click produced.
    HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, IDC_MARGIN_LEFT, left->m_hWnd, 0xFFFF046E, {0, 0}};
    d.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    // A hidden field is passed over: the group box under it is asked for.
    CWnd* notes = d.GetDlgItem(IDC_NOTES_MARGIN);
    notes->GetWindowRect(&r);
    notes->ShowWindow(SW_HIDE);
    // The centre of the hidden notes field now falls on the group box around it.
    d.SendMessage(WM_CONTEXTMENU, WPARAM(d.m_hWnd), MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    d.EndDialog(IDCANCEL);
  };
  setup.DoModal();
  // Three requests: the context menu for the left field, F1 for it, and the context menu for the
  // group.
  ASSERT_EQ(help.requests.size(), 3u);
  EXPECT_EQ(help.requests[0].command, HELP_CONTEXTMENU);
  EXPECT_EQ(help.requests[0].control_id, UINT(IDC_MARGIN_LEFT));
  EXPECT_EQ(help.requests[0].context_id, 0xFFFF046Eu);
  EXPECT_EQ(help.requests[0].help_file.str(), "lumokal.hlp");
  EXPECT_EQ(help.requests[1].command, HELP_WM_HELP);
  EXPECT_EQ(help.requests[1].context_id, 0xFFFF046Eu);
  EXPECT_EQ(help.requests[2].control_id, 1075u) << "the margins group";

  help.requests.clear();
  Scripted<CGSPrintDialog> print(FALSE, PD_ALLPAGES | PD_NOPAGENUMS, frame);
  print.script = [&](CGSPrintDialog& d) {
    // The print dialog considers hidden children too.
    CWnd* notes = d.GetDlgItem(IDC_PRINT_NOTES_MARGIN);
    CRect r;
    notes->GetWindowRect(&r);
    notes->ShowWindow(SW_HIDE);
    d.SendMessage(WM_CONTEXTMENU, WPARAM(d.m_hWnd), MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    d.EndDialog(IDCANCEL);
  };
  print.DoModal();
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].control_id, UINT(IDC_PRINT_NOTES_MARGIN));
  // For the hidden field, the print dialog gives the context id as 0xFFFF0000 combined with the
  // control id.
  EXPECT_EQ(help.requests[0].context_id, 0xFFFF0000u | IDC_PRINT_NOTES_MARGIN);
}

// --- Pictures -----------------------------------------------------------------------------------

// Whether the control's surface has a dark pixel (text or arrow) inside `area` (client
// coordinates); smoothed glyph edges are not counted.
bool has_dark(HWND h, const CRect& area) {
  // Scans row by row and stops at the first pixel whose three low bytes are all under 0x50.
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      DWORD c = surface_pixel(h, x, y);
      if (c != 0xFFFFFFFF && (c & 0xFF) < 0x50 && ((c >> 8) & 0xFF) < 0x50 && ((c >> 16) & 0xFF) < 0x50) return true;
    }
  }
  return false;
}

TEST_F(PrintDialogsTest, PicturesOfBothDialogs) {
  Scripted<CGSPageSetupDialog> setup(PSD_MARGINS, frame);
  setup.m_nLeftMargin = 25;
  setup.m_nNotesMargin = 30;
  setup.m_bNotes = 1;
  setup.script = [&](CGSPageSetupDialog& d) {
    EXPECT_TRUE(d.IsWindowVisible());
    d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    pump();
    EXPECT_TRUE(save_window_png(d.m_hWnd, picture_path("page_setup_dialog.png"), true));
    // The notes box's label stands on two lines beside the box.
    HWND notes = d.GetDlgItem(IDC_NOTES_SWITCH)->m_hWnd;
    CRect box;
    ::GetClientRect(notes, &box);
    // Dark pixels in both the top and the bottom quarter of the switch's client area, right of x
    // 20, show that the label takes two lines.
    EXPECT_TRUE(has_dark(notes, CRect(20, 0, box.right, box.Height() / 4))) << "first line";
    EXPECT_TRUE(has_dark(notes, CRect(20, box.Height() * 3 / 4, box.right, box.bottom))) << "second line";
    // Both halves of a spin carry an arrow.
    HWND spin = d.m_spinLeft.m_hWnd;
    ::GetClientRect(spin, &box);
    // Each half of the spin, measured 2 pixels in from the edges and a pixel off the middle, must
    // hold some dark pixel.
    EXPECT_TRUE(has_dark(spin, CRect(2, 2, box.right - 2, box.Height() / 2 - 1)));
    EXPECT_TRUE(has_dark(spin, CRect(2, box.Height() / 2 + 1, box.right - 2, box.bottom - 2)));
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(setup.DoModal(), IDCANCEL);
  Scripted<CGSPrintDialog> print(FALSE, PD_ALLPAGES | PD_NOPAGENUMS, frame);
  print.m_bTextPane = TRUE;
  print.m_nNotesMargin = 25;
  print.m_bNotes = 1;
  print.script = [&](CGSPrintDialog& d) {
    EXPECT_TRUE(d.IsWindowVisible());
    d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    pump();
    EXPECT_TRUE(save_window_png(d.m_hWnd, picture_path("print_dialog.png"), true));
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(print.DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace lumo::test
