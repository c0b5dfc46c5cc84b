#include "platform/framework/print_job.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include "platform/base/cp1250.h"
#include "platform/framework/document.h"
#include "platform/framework/print_dialogs.h"
#include "platform/gdi/core/dc_api.h"
#include "platform/gdi/paged_device.h"

namespace framework {

namespace {

// The paper of a device mode in millimetres as the page lies (landscape swaps the sides), and
// whether it lies so.
struct Paper {
  double width_mm = 210;
  double height_mm = 297;
  bool landscape = false;
};

Paper paper_of(const DEVMODE& mode) {
  Paper paper;
  paper.landscape = mode.dmOrientation == DMORIENT_LANDSCAPE;
  // Paper sizes are kept in tenths of a millimetre, portrait.
  paper.width_mm = (mode.dmPaperWidth > 0 ? mode.dmPaperWidth : 2100) / 10.0;
  paper.height_mm = (mode.dmPaperLength > 0 ? mode.dmPaperLength : 2970) / 10.0;
  if (paper.landscape) std::swap(paper.width_mm, paper.height_mm);
  return paper;
}

// Qt's printer of the system by that name (empty: the default printer).
std::unique_ptr<QPrinter> system_printer(const QString& name) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!name.isEmpty()) printer->setPrinterName(name);
  return printer;
}

PrinterMaker& printer_maker() {
  static PrinterMaker maker;
  return maker;
}

std::unique_ptr<QPrinter> make_printer(const DEVNAMES& names, const DEVMODE& mode, const Paper& paper) {
  const QString name = QString::fromStdString(base::cp1250::to_utf8(names.device.view()));
  std::unique_ptr<QPrinter> printer = printer_maker() ? printer_maker()(name) : system_printer(name);
  printer->setPageOrientation(paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer->setPageSize(QPageSize(QSizeF(paper.landscape ? paper.height_mm : paper.width_mm,
                                        paper.landscape ? paper.width_mm : paper.height_mm),
                                 QPageSize::Millimeter));
  printer->setCopyCount(std::max<int>(1, mode.dmCopies));
  return printer;
}

// The resolution of the PDF context a print to a file gets without a usable printer.
int file_dpi(const DEVMODE& mode) { return mode.dmPrintQuality > 0 ? mode.dmPrintQuality : 300; }

// Why a print has no printer to go to: the system has none, or not the one named.
CString missing_printer_reason() {
  std::string why = QPrinterInfo::availablePrinterNames().isEmpty()
                        ? "W systemie nie ma żadnej drukarki: system drukowania nie działa albo nie ma w nim "
                          "drukarek."
                        : "Tej drukarki nie ma w systemie drukowania.";
  why += " Wydruk można zapisać w pliku PDF, zaznaczając „Drukuj do pliku”.";
  return CString(base::cp1250::from_utf8(why));
}

// Why a document could not start or end: for a file, why it could not be written; nothing is told
// about a printer.
CString document_reason(const CString& file, HDC dc) {
  if (file.IsEmpty()) return CString();
  const base::OsError error = gdi::document_file_error(dc);
  return CString(base::cp1250::from_utf8(file_error_reason(error == base::OsError::None ? base::OsError::Io : error)));
}

}  // namespace

void set_printer_maker(PrinterMaker maker) { printer_maker() = std::move(maker); }

PrintJob::PrintJob(const DEVNAMES& names, const DEVMODE& mode)
    : printer_name_(printer_label(names.device)), output_(names.output) {
  const Paper paper = paper_of(mode);
  // The context is the printer's; a file chosen for this print is named only at StartDoc. Without
  // a usable printer a file still gets the pages, on a context made for that file.
  printer_ = make_printer(names, mode, paper);
  HDC hdc = nullptr;
  if (printer_->isValid()) {
    hdc = gdi::create_paged_dc(printer_.get(), [printer = printer_.get()] { printer->abort(); });
  } else if (!output_.IsEmpty()) {
    hdc = gdi::create_pdf_dc(base::cp1250::to_utf8(output_.view()), file_dpi(mode), paper.width_mm, paper.height_mm);
  }
  if (hdc) {
    dc_.Attach(hdc);
    dc_.m_bPrinting = TRUE;
  } else {
    fail(PrintFailure::Step::Start);
  }
}

PreviewPage printed_page(const DEVNAMES& names, const DEVMODE& mode) {
  // The context a print makes, asked and dropped before any document: the printer's, or the PDF
  // file's a print to a file gets without a usable printer.
  const Paper paper = paper_of(mode);
  std::unique_ptr<QPrinter> printer = make_printer(names, mode, paper);
  HDC hdc = printer->isValid() ? gdi::create_paged_dc(printer.get())
                               : gdi::create_pdf_dc(std::string(), file_dpi(mode), paper.width_mm, paper.height_mm);
  PreviewPage page;
  if (!hdc) return page;
  page.width = ::GetDeviceCaps(hdc, HORZRES);
  page.height = ::GetDeviceCaps(hdc, VERTRES);
  page.dpi_x = ::GetDeviceCaps(hdc, LOGPIXELSX);
  page.dpi_y = ::GetDeviceCaps(hdc, LOGPIXELSY);
  ::DeleteDC(hdc);
  return page;
}

PrintJob::~PrintJob() {
  if (in_doc_) AbortDoc();
  if (dc_.GetSafeHdc()) ::DeleteDC(dc_.Detach());
}

bool PrintJob::reaches_printer() const {
  // Without a printer Qt's printer writes a PDF, and only into a file of its own.
  return printer_->outputFormat() == QPrinter::NativeFormat || !printer_->outputFileName().isEmpty();
}

void PrintJob::fail(PrintFailure::Step step, const CString& reason, int page) {
  failure_ = PrintFailure{step, printer_name_, output_, page, reason};
}

CString PrintJob::error_text() const { return failure_ ? print_failure_text(*failure_) : CString(); }

bool PrintJob::StartDoc(const CString& title) {
  if (!dc_.GetSafeHdc() || in_doc_) return false;
  if (output_.IsEmpty() && !reaches_printer()) {
    fail(PrintFailure::Step::Start, missing_printer_reason());
    return false;
  }
  DOCINFO info{sizeof(DOCINFO), title.GetString(), output_.IsEmpty() ? nullptr : output_.GetString(),
               nullptr, 0};
  pages_ = 0;
  failure_.reset();
  in_doc_ = ::StartDoc(dc_, &info) > 0;
  if (!in_doc_) fail(PrintFailure::Step::Start, document_reason(output_, dc_));
  return in_doc_;
}

bool PrintJob::StartPage() {
  if (!in_doc_) return false;
  if (::StartPage(dc_) <= 0) {
    fail(PrintFailure::Step::Page, CString(), pages_ + 1);
    return false;
  }
  ++pages_;
  return true;
}

bool PrintJob::EndPage() {
  if (!in_doc_) return false;
  const int ended = ::EndPage(dc_);
  if (ended > 0) return true;
  if (ended == SP_APPABORT) {
    // The abort procedure stopped the document, and the device has thrown it away.
    in_doc_ = false;
  } else {
    fail(PrintFailure::Step::Page, CString(), pages_);
  }
  return false;
}

bool PrintJob::EndDoc() {
  if (!in_doc_) return false;
  in_doc_ = false;
  if (::EndDoc(dc_) > 0) return true;
  fail(PrintFailure::Step::End, document_reason(output_, dc_));
  return false;
}

void PrintJob::AbortDoc() {
  if (!in_doc_) return;
  in_doc_ = false;
  ::AbortDoc(dc_);
}

bool PrintJob::Finish(bool complete) {
  if (complete) return EndDoc();
  AbortDoc();
  return false;
}

CRect PrintJob::printable_rect() const {
  if (!dc_.GetSafeHdc()) return CRect();
  return CRect(0, 0, dc_.GetDeviceCaps(HORZRES), dc_.GetDeviceCaps(VERTRES));
}

}  // namespace framework
