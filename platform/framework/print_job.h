// One print job on a printer or into a PDF file (print to file), with explicit document and page
// brackets and abort. The printer is described by device names and mode (print_dialogs.h).
#pragma once

#include <memory>

#include "platform/base/cstring.h"
#include "platform/base/os_file.h"
#include "platform/base/geometry.h"
#include "platform/framework/preview_dc.h"
#include "platform/gdi/core/afx_gdi.h"

class QPrinter;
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

  // The job's context, or null when the device could not be opened (error_text says why).
  CDC* dc() { return dc_.GetSafeHdc() ? &dc_ : nullptr; }
  const CString& error_text() const { return error_; }

  bool StartDoc(const CString& title);
  bool StartPage();
  bool EndPage();
  // False when the document could not be finished (a file not written): error_text says why.
  bool EndDoc();
  void AbortDoc();
  // Asks the job to stop after the current page (the abort procedure's answer).
  void Abort() { aborted_ = true; }
  bool aborted() const { return aborted_; }
  // The printable area of a page in device units.
  CRect printable_rect() const;

 private:
  std::unique_ptr<QPrinter> printer_;
  CDC dc_;
  CString output_;
  CString error_;
  bool in_doc_ = false;
  bool aborted_ = false;
};

// What the user reads when a document could not be finished: into `file` (empty: on the printer),
// with the reason the file could not be written.
CString ended_document_failure(const CString& file, base::OsError error);

// The page a job on this printer lays out on, as its context answers (the printer's, or without a
// usable printer the PDF file's a print to a file gets): the printable size in device units and
// the resolution. A preview laid out on it holds the printed page's lines.
PreviewPage printed_page(const DEVNAMES& names, const DEVMODE& mode);

}  // namespace framework
