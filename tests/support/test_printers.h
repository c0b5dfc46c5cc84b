// Printers the print tests set print jobs up on in place of the system's: the printer of a machine
// without a printer system, and a printer that refuses a page midway. Neither reaches a printer of
// the machine the tests run on.
#pragma once

#include <QPrinter>
#include <memory>
#include <string>
#include <utility>

#include "platform/framework/print_job.h"

namespace lumo::test {

// What Qt's printer is on a machine without a printer system: a PDF writer without a file.
inline std::unique_ptr<QPrinter> printer_without_system(const QString&) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  return printer;
}

// A printer that takes its first `taken` pages into the PDF file `file` and refuses the next one.
class RefusingPrinter : public QPrinter {
 public:
  RefusingPrinter(const std::string& file, int taken) : QPrinter(QPrinter::HighResolution), taken_(taken) {
    setOutputFormat(QPrinter::PdfFormat);
    setOutputFileName(QString::fromStdString(file));
  }
  bool newPage() override { return ++pages_ <= taken_ && QPrinter::newPage(); }

 private:
  int taken_;
  int pages_ = 1;  // the first page opens with the painter
};

// While it lives, print jobs and previews are set up on the printers `maker` makes.
class InstalledPrinters {
 public:
  explicit InstalledPrinters(framework::PrinterMaker maker) { framework::set_printer_maker(std::move(maker)); }
  ~InstalledPrinters() { framework::set_printer_maker({}); }
  InstalledPrinters(const InstalledPrinters&) = delete;
  InstalledPrinters& operator=(const InstalledPrinters&) = delete;
};

// A maker of printers that refuse the page after the first `taken`, writing into `file`.
inline framework::PrinterMaker refusing_printers(const std::string& file, int taken) {
  return [file, taken](const QString&) { return std::make_unique<RefusingPrinter>(file, taken); };
}

}  // namespace lumo::test
