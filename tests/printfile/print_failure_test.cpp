// A print job that cannot start or fails midway says so: which printer or file, why where known,
// and that no page was printed; a print the user stops says nothing, and print to a file works
// where no printer does.
#include <QPrinterInfo>
#include <filesystem>

#include "platform/base/cp1250.h"
#include "platform/framework/print_dialogs.h"
#include "platform/framework/print_failure.h"
#include "platform/framework/print_job.h"
#include "tests/framework/framework_fixture.h"
#include "tests/printfile/print_file_support.h"
#include "tests/support/test_printers.h"

namespace lumo::test {
namespace {

using Step = framework::PrintFailure::Step;

// Each case gives a failure step, printer, output file, page and reason with the exact message
// expected. In these cases a non-empty file is named in place of the printer, and a non-empty
// reason follows after a blank line.
TEST(PrintFailureText, SaysWhatFailedWhereAndWhy) {
  // Appended to every expected text, so each case also checks that the message ends by saying no
  // page was printed.
  const std::string none = "\n\nŻadna strona nie została wydrukowana.";
  struct Case {
    Step step;
    const char* printer;
    const char* file;
    int page;
    const char* reason;
    std::string text;
  } cases[] = {
      {Step::Start, "Drukarka domyślna", "", 0, "W systemie nie ma żadnej drukarki.",
       "Nie można rozpocząć drukowania.\n\nDrukarka „Drukarka domyślna” jest niedostępna.\n\n"
       "W systemie nie ma żadnej drukarki." + none},
      {Step::Start, "Laser", "", 0, "",
       "Nie można rozpocząć drukowania.\n\nDrukarka „Laser” nie przyjęła dokumentu." + none},
      {Step::Start, "Laser", "/tmp/akt.pdf", 0, "Brak dostępu.",
       "Nie można rozpocząć drukowania.\n\nNie udało się utworzyć pliku „/tmp/akt.pdf”.\n\nBrak dostępu." + none},
      {Step::Page, "Laser", "", 2, "", "Wydruk nie powiódł się: drukarka „Laser” nie przyjęła strony 2." + none},
      {Step::Page, "Laser", "/tmp/akt.pdf", 3, "",
       "Wydruk nie powiódł się: nie udało się zapisać strony 3 w pliku „/tmp/akt.pdf”." + none},
      {Step::End, "Laser", "", 0, "", "Wydruk nie powiódł się: drukarka „Laser” nie przyjęła dokumentu." + none},
      {Step::End, "Laser", "/tmp/żółw.pdf", 0, "Brak miejsca na dysku.",
       "Wydruk nie powiódł się: nie udało się zapisać pliku „/tmp/żółw.pdf”.\n\nBrak miejsca na dysku." + none},
  };
  for (const Case& c : cases) {
    const framework::PrintFailure failure{c.step, cp(c.printer), cp(c.file), c.page, cp(c.reason)};
    EXPECT_EQ(utf8(framework::print_failure_text(failure)), c.text);
  }
}

// Answers the printer question with the printer itself, not a file.
class PrinterAnswer : public ScriptedPrompter {
 public:
  // Clearing to_file and returning true picks the printer itself with one copy, so ID_FILE_PRINT
  // reaches the failing printer and the only thing recorded in asked is the failure message.
  bool choose_printer(HWND, CString&, CString& to_file, int& copies) override {
    to_file.Empty();
    copies = 1;
    return true;
  }
};

class PrintFailureTest : public FrameworkTest {
 protected:
  // What the reason says on this machine for a printer without a printer system.
  static std::string NoPrinterReason() {
    // The reason depends on whether Qt sees any installed printer, so the expected text differs
    // between a machine with no printers and one that has some.
    return QPrinterInfo::availablePrinterNames().isEmpty() ? "W systemie nie ma żadnej drukarki"
                                                           : "Tej drukarki nie ma w systemie drukowania";
  }
};

TEST_F(PrintFailureTest, WithoutAPrinterSystemTheDocumentDoesNotStartAndSaysWhy) {
  InstalledPrinters printers(printer_without_system);
  // With empty DEVNAMES there is neither a device nor an output file, so the job uses the default
  // printer, which is why the message names "Drukarka domyślna".
  framework::PrintJob job{DEVNAMES{}, DEVMODE{}};
  ASSERT_NE(job.dc(), nullptr) << "the page is still laid out on the printer's context";
  EXPECT_FALSE(job.failed());
  EXPECT_FALSE(job.StartDoc(cp("Ustawa")));
  ASSERT_TRUE(job.failed());
  const std::string text = utf8(job.error_text());
  EXPECT_EQ(text.rfind("Nie można rozpocząć drukowania.\n\nDrukarka „Drukarka domyślna” jest niedostępna.\n\n", 0), 0u)
      << text;
  EXPECT_NE(text.find(NoPrinterReason()), std::string::npos) << text;
  // The message also points the user to printing into a file, which the second half of this test
  // shows working with the same printer.
  EXPECT_NE(text.find("zaznaczając „Drukuj do pliku”"), std::string::npos) << text;
  // Once StartDoc has failed, the later steps fail as well instead of printing.
  EXPECT_FALSE(job.StartPage());
  EXPECT_FALSE(job.Finish(true));

  // Into a file the same printer prints.
  DEVNAMES to_file;
  const std::string pdf = temp_path("do pliku.pdf");
  // Setting output sends the document to this path, converted to CP1250 to match the text the
  // DEVNAMES field holds.
  to_file.output = CString(base::cp1250::from_utf8(pdf));
  framework::PrintJob file_job(to_file, DEVMODE{});
  ASSERT_TRUE(file_job.StartDoc(cp("Ustawa")));
  EXPECT_GT(print_page(file_job.dc()->GetSafeHdc(), 1), 0);
  EXPECT_TRUE(file_job.Finish(true));
  EXPECT_FALSE(file_job.failed());
  EXPECT_TRUE(std::filesystem::exists(pdf));
}

TEST_F(PrintFailureTest, APageRefusedMidwayFailsTheJob) {
  // Going by the checks below, the first page is accepted and the refusal only shows when the
  // second page is started.
  InstalledPrinters printers(refusing_printers(temp_path("drukarka.pdf"), 1));
  DEVNAMES names;
  names.device = cp("Laser");
  framework::PrintJob job(names, DEVMODE{});
  ASSERT_TRUE(job.StartDoc(cp("Ustawa")));
  ASSERT_TRUE(job.StartPage());
  job.dc()->TextOut(300, 300, "Strona 1");
  EXPECT_TRUE(job.EndPage());
  EXPECT_FALSE(job.failed());
  // The refusal surfaces at StartPage of page 2, not at EndPage of page 1, yet the message still
  // says no page was printed.
  EXPECT_FALSE(job.StartPage());
  ASSERT_TRUE(job.failed());
  EXPECT_EQ(utf8(job.error_text()),
            "Wydruk nie powiódł się: drukarka „Laser” nie przyjęła strony 2.\n\nŻadna strona nie została wydrukowana.");
  // Finishing a job that has already failed also reports false.
  EXPECT_FALSE(job.Finish(false));
}

// An abort procedure returning FALSE asks the printing system to stop the job, which here happens
// at the first EndPage.
BOOL stop_printing(HDC, int) { return FALSE; }

TEST_F(PrintFailureTest, APrintStoppedBetweenPagesIsNoFailure) {
  DEVNAMES names;
  names.output = CString(base::cp1250::from_utf8(temp_path("przerwany.pdf")));
  framework::PrintJob job(names, DEVMODE{});
  job.dc()->SetAbortProc(&stop_printing);
  ASSERT_TRUE(job.StartDoc(cp("Ustawa")));
  ASSERT_TRUE(job.StartPage());
  EXPECT_FALSE(job.EndPage());
  // EndPage and Finish both report false, but failed() stays false, so tell_print_failure has
  // nothing to say: a stopped print is not an error.
  EXPECT_FALSE(job.Finish(false));
  EXPECT_FALSE(job.failed());
  framework::tell_print_failure(job);
  EXPECT_TRUE(prompter.asked.empty());
}

// The view's print command on a printer that cannot start and on one that refuses the second page:
// one message each, naming the printer; into a file the pages are written as before.
TEST_F(PrintFailureTest, TheViewsPrintCommandSaysWhyItPrintedNothing) {
  PrinterAnswer printer_answer;
  framework::set_prompter(&printer_answer);
  CMDIFrameWnd* frame = make_main_frame();
  frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
  // The application's printer: the system's default, "Drukarka domyślna" where there is none.
  app->UpdatePrinterSelection(FALSE);
  // The expected texts are built from the application's actual device label in the messages'
  // quotes, so they match whichever default printer this machine has.
  const std::string printer = "„" + utf8(framework::printer_label(app->m_hDevNames->device)) + "”";
  struct Case {
    framework::PrinterMaker maker;
    std::string text;
  } cases[] = {
      {printer_without_system, "Nie można rozpocząć drukowania.\n\nDrukarka " + printer + " jest niedostępna."},
      {refusing_printers(temp_path("drukarka.pdf"), 1),
       "Wydruk nie powiódł się: drukarka " + printer + " nie przyjęła strony 2."},
  };
  for (const Case& c : cases) {
    InstalledPrinters printers(c.maker);
    // Cleared each round, so exactly one message is counted for each print command.
    printer_answer.asked.clear();
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    ASSERT_EQ(printer_answer.asked.size(), 1u) << c.text;
    EXPECT_EQ(printer_answer.asked[0].text_utf8.rfind(c.text, 0), 0u) << printer_answer.asked[0].text_utf8;
    EXPECT_EQ(printer_answer.asked[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    // The frame must be enabled again after the message, so the failed print leaves the main
    // window usable.
    EXPECT_TRUE(frame->IsWindowEnabled());
  }
  // With the fixture's prompter, whose print_file answers the printer question with a file, the
  // same printer-less setup now prints into widok.pdf and shows no message.
  framework::set_prompter(&prompter);
  const std::string pdf = temp_path("widok.pdf");
  prompter.print_file = pdf;
  {
    InstalledPrinters printers(printer_without_system);
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  }
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_TRUE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace lumo::test
