#include "platform/framework/print_failure.h"

#include <string>

#include "platform/base/cp1250.h"
#include "platform/framework/print_info.h"
#include "platform/framework/print_job.h"
#include "platform/framework/prompter.h"

namespace framework {

namespace {

std::string quoted(const CString& name) { return "„" + base::cp1250::to_utf8(name.view()) + "”"; }

// What could not be done, and where the pages were going: the framework's "Nie można rozpocząć
// drukowania." and the printer or file for a printout that did not start.
std::string what_failed(const PrintFailure& f) {
  const bool to_file = !f.file.IsEmpty();
  const std::string failed = "Wydruk nie powiódł się: ";
  switch (f.step) {
    case PrintFailure::Step::Start: {
      const std::string head = base::cp1250::to_utf8(start_printing_failed_text().view()) + "\n\n";
      if (to_file) return head + "Nie udało się utworzyć pliku " + quoted(f.file) + ".";
      // A reason tells why the printer is out of reach; without one it refused the document.
      const char* state = f.reason.IsEmpty() ? " nie przyjęła dokumentu." : " jest niedostępna.";
      return head + "Drukarka " + quoted(f.printer) + state;
    }
    case PrintFailure::Step::Page: {
      const std::string page = "strony " + std::to_string(f.page);
      if (to_file) return failed + "nie udało się zapisać " + page + " w pliku " + quoted(f.file) + ".";
      return failed + "drukarka " + quoted(f.printer) + " nie przyjęła " + page + ".";
    }
    case PrintFailure::Step::End:
      if (to_file) return failed + "nie udało się zapisać pliku " + quoted(f.file) + ".";
      return failed + "drukarka " + quoted(f.printer) + " nie przyjęła dokumentu.";
  }
  return {};
}

}  // namespace

CString print_failure_text(const PrintFailure& failure) {
  std::string text = what_failed(failure);
  if (!failure.reason.IsEmpty()) text += "\n\n" + base::cp1250::to_utf8(failure.reason.view());
  text += "\n\nŻadna strona nie została wydrukowana.";
  return CString(base::cp1250::from_utf8(text));
}

void tell_print_failure(const PrintJob& job) {
  if (job.failed()) AfxMessageBox(job.error_text(), MB_ICONEXCLAMATION);
}

}  // namespace framework
