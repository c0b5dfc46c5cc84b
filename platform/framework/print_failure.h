// What the user reads when a print job fails, and the one place every print command tells it: a
// printout that could not start, a page the printer or the file did not take, a document that
// could not be finished. Each names where the pages were going (the printer as the print dialog
// shows it, or the file), says why where that is known, and that no page was printed.
#pragma once

#include "platform/base/cstring.h"

namespace framework {

class PrintJob;

struct PrintFailure {
  enum class Step { Start, Page, End };
  Step step = Step::Start;
  CString printer;  // the printer as the print dialog names it (for a print on a printer)
  CString file;     // the file of a print to a file; empty for a printer
  int page = 0;     // the page not taken (Step::Page), counted from 1
  CString reason;   // why, as a sentence; empty when nothing tells
};

CString print_failure_text(const PrintFailure& failure);

// Tells the user in a message box why `job` failed, when it failed; a job that printed, that the
// user stopped or that had nothing to print says nothing.
void tell_print_failure(const PrintJob& job);

}  // namespace framework
