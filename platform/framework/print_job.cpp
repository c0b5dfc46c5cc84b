#include "platform/framework/print_job.h"

#include <QPrinter>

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

std::unique_ptr<QPrinter> make_printer(const DEVNAMES& names, const DEVMODE& mode, const Paper& paper) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!names.device.IsEmpty()) {
    printer->setPrinterName(QString::fromStdString(base::cp1250::to_utf8(names.device.view())));
  }
  printer->setPageOrientation(paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer->setPageSize(QPageSize(QSizeF(paper.landscape ? paper.height_mm : paper.width_mm,
                                        paper.landscape ? paper.width_mm : paper.height_mm),
                                 QPageSize::Millimeter));
  printer->setCopyCount(std::max<int>(1, mode.dmCopies));
  return printer;
}

// The resolution of the PDF context a print to a file gets without a usable printer.
int file_dpi(const DEVMODE& mode) { return mode.dmPrintQuality > 0 ? mode.dmPrintQuality : 300; }

}  // namespace

PrintJob::PrintJob(const DEVNAMES& names, const DEVMODE& mode) : output_(names.output) {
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
    error_ = CString(base::cp1250::from_utf8("Nie można otworzyć drukarki."));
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

bool PrintJob::StartDoc(const CString& title) {
  if (!dc_.GetSafeHdc() || in_doc_) return false;
  DOCINFO info{sizeof(DOCINFO), title.GetString(), output_.IsEmpty() ? nullptr : output_.GetString(),
               nullptr, 0};
  in_doc_ = ::StartDoc(dc_, &info) > 0;
  return in_doc_;
}

bool PrintJob::StartPage() { return in_doc_ && ::StartPage(dc_) > 0; }
bool PrintJob::EndPage() { return in_doc_ && ::EndPage(dc_) > 0; }

bool PrintJob::EndDoc() {
  if (!in_doc_) return false;
  in_doc_ = false;
  if (::EndDoc(dc_) > 0) return true;
  error_ = ended_document_failure(output_, gdi::document_file_error(dc_.GetSafeHdc()));
  return false;
}

CString ended_document_failure(const CString& file, base::OsError error) {
  if (file.IsEmpty()) return CString(base::cp1250::from_utf8("Wydruk nie powiódł się: drukarka nie przyjęła dokumentu."));
  const char* reason = file_error_reason(error == base::OsError::None ? base::OsError::Io : error);
  return CString(base::cp1250::from_utf8("Wydruk nie powiódł się: nie udało się zapisać pliku „")) + file +
         CString(base::cp1250::from_utf8(std::string("”.\n\n") + reason + "\n\nŻadna strona nie została wydrukowana."));
}

void PrintJob::AbortDoc() {
  if (!in_doc_) return;
  in_doc_ = false;
  ::AbortDoc(dc_);
}

CRect PrintJob::printable_rect() const {
  if (!dc_.GetSafeHdc()) return CRect();
  return CRect(0, 0, dc_.GetDeviceCaps(HORZRES), dc_.GetDeviceCaps(VERTRES));
}

}  // namespace framework
