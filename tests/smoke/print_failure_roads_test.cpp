// Printing on a machine without a printer system, walked from outside under a virtual X server on
// the sample library: the print dialog offers "Drukarka domyślna" alone, and OK on it (Ctrl+P on an
// act, "Drukuj listę" on the results list) brings a Polish message that printing cannot start on
// that printer and why, instead of closing and printing nothing; printing to a file still writes
// the act. The program is started with the print service's address pointing nowhere, so the road
// sees no printer on any machine. Screens are saved as PNG files into LUMO_PNG_DIR (or the working
// folder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/smoke/kept_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

class PrintFailureRoadsTest : public KeptRoadsTest {
 protected:
  void start_without_printers() {
    ASSERT_NO_FATAL_FAILURE(start_reader({}, {"CUPS_SERVER=" + folder_ + "/no-print-service", "HOME=" + folder_}));
  }

  // OK on the open print dialog's printer; the text of the message box that comes, saved as
  // `picture`, once its OK has closed it (empty when none came).
  std::string print_on_the_printer(const std::string& picture) {
    const std::string dialog = window_titled("Drukuj");
    EXPECT_FALSE(dialog.empty()) << "no print dialog: " << visible_windows();
    if (dialog.empty()) return {};
    window_drawn(dialog);
    save_screen(prefix() + picture + "_dialog");
    xdotool({"windowfocus", "--sync", dialog});
    keys_to(dialog, {"Return"});
    // The box is looked for once the dialog has gone: the dialog, still up while the key is on its
    // way, is no box.
    EXPECT_TRUE(window_gone("Drukuj", 20s)) << "OK did not close the print dialog: " << visible_windows();
    const std::string box = message_box(*program_);
    EXPECT_FALSE(box.empty()) << "OK printed nothing and said nothing: " << visible_windows();
    if (box.empty()) return {};
    Geometry g;
    box_drawn(box, &g);
    save_screen(prefix() + picture);
    const std::string text = message_text(box);
    press(box);
    EXPECT_TRUE(window_gone(kMessageCaption, 5s)) << visible_windows();
    return text;
  }

  // The message says that printing cannot start on "Drukarka domyślna", why, and that nothing was
  // printed.
  static void expect_told_why(const std::string& text) {
    for (const char* part : {"Nie można rozpocząć drukowania.", "Drukarka „Drukarka domyślna” jest niedostępna.",
                             "W systemie nie ma żadnej drukarki", "„Drukuj do pliku”",
                             "Żadna strona nie została wydrukowana."}) {
      EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
  }
};

TEST_P(PrintFailureRoadsTest, CtrlPOnAnActSaysThereIsNoPrinterAndPrintsToAFile) {
  const std::vector<size_t> acts = whole_acts();
  ASSERT_FALSE(acts.empty());
  ASSERT_NO_FATAL_FAILURE(start_without_printers());
  ASSERT_NO_FATAL_FAILURE(go_to(acts.front()));
  focus_sheet(main_);
  keys_to(main_, {"ctrl+p"});
  expect_told_why(print_on_the_printer("print_failure_act"));

  // Into a file the act prints as before, and nothing more is said.
  xdotool({"windowfocus", "--sync", main_});
  keys_to(main_, {"ctrl+p"});
  const std::string pdf = folder_ + "/akt.pdf";
  ASSERT_TRUE(print_dialog_to_file(pdf, prefix() + "print_failure_to_file"));
  EXPECT_NE(pdf_text(pdf).find(heading(acts.front())), std::string::npos) << pdf_text(pdf).substr(0, 400);
  EXPECT_TRUE(message_boxes().empty()) << visible_windows();
  close_without_saving(main_, *program_);
}

TEST_P(PrintFailureRoadsTest, DrukujListeOnTheResultsSaysThereIsNoPrinter) {
  ASSERT_NO_FATAL_FAILURE(start_without_printers());
  ASSERT_NO_FATAL_FAILURE(find_into_results("ustawa"));
  ASSERT_TRUE(print_results_list()) << "the results list's menu did not open: " << visible_windows();
  expect_told_why(print_on_the_printer("print_failure_list"));
  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, PrintFailureRoadsTest, ::testing::Values("sample"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
