// One print job on a printer or into a PDF file (print to file), with explicit document and page
// brackets and abort. The printer is described by device names and mode (print_dialogs.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/framework/preview_dc.h"
#include "platform/framework/print_failure.h"
#include "platform/gdi/core/afx_gdi.h"

class QPrinter;
class QString;
struct DEVMODE;
struct DEVNAMES;

namespace framework {

class PrintJob {
 public:
  // On the printer `names.device` (empty: the system's default) with the paper, orientation and
  // resolution of `mode`. When `names.output` is given, StartDoc sends the document into that PDF
  // file instead (on a context made for the file when there is no usable printer).
  PrintJob(const DEVNAMES& names, const DEVMODE& mode);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // The job's context, or null when the device could not be opened (the job has failed then).
  CDC* dc() { return dc_.GetSafeHdc() ? &dc_ : nullptr; }

  // Each step answers false when it could not be done. A step the printer or the file refused
  // fails the job: failed() and error_text() then say where and why. A document without a printer
  // to reach (none in the system, or not the one named) does not start.
  bool StartDoc(const CString& title);
  bool StartPage();
  // False as well when the abort procedure stopped the document (the user's stop, no failure).
  bool EndPage();
  bool EndDoc();
  void AbortDoc();
  // Ends the document: finished when every page was printed (`complete`), else thrown away; true
  // when it reached the printer or its file.
  bool Finish(bool complete);

  bool failed() const { return failure_.has_value(); }
  // What the user reads about the failure (empty while the job has not failed).
  CString error_text() const;
  // The printable area of a page in device units.
  CRect printable_rect() const;

 private:
  // Whether a document on the printer's context reaches a printer (or the file of the printer
  // device itself).
  bool reaches_printer() const;
  // `page` counts from 1: the page refused.
  void fail(PrintFailure::Step step, const CString& reason = CString(), int page = 0);

  std::unique_ptr<QPrinter> printer_;
  CDC dc_;
  CString printer_name_;
  CString output_;
  std::optional<PrintFailure> failure_;
  int pages_ = 0;
  bool in_doc_ = false;
};

// Makes the printer of a name (UTF-8; empty: the default printer) that a job or a preview is set
// up on: Qt's printer of the system, unless another maker is installed (tests install printers of
// their own); an empty maker restores it.
using PrinterMaker = std::function<std::unique_ptr<QPrinter>(const QString& name)>;
void set_printer_maker(PrinterMaker maker);

// The page a job on this printer lays out on, as its context answers (the printer's, or without a
// usable printer the PDF file's a print to a file gets): the printable size in device units and
// the resolution. A preview laid out on it holds the printed page's lines.
PreviewPage printed_page(const DEVNAMES& names, const DEVMODE& mode);

}  // namespace framework
