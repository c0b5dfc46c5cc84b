#include "platform/framework/prompter.h"

#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTranslator>

#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/framework/file_chooser.h"
#include "platform/framework/print_dialogs.h"
#include "platform/res/resource_store.h"
#include "platform/win/cwnd.h"
#include "platform/win/modal_question.h"
#include "platform/win/window_api.h"

namespace framework {
namespace {

QString qt(const CString& cp1250) { return QString::fromStdString(base::cp1250::to_utf8(cp1250.view())); }
CString cp(const QString& text) { return CString(base::cp1250::from_utf8(text.toStdString())); }

// Runs a Qt dialog under the program's modal rules: the owner disabled, and the framework's
// modal loop (the one modal dialogs run) pumping the program's queue until the dialog finishes,
// so the program's windows keep painting and posted messages keep flowing; the dialog stands over
// the owner's window (transient for it). The loop runs for a
// hidden window owned by the owner; the dialog ending ends the loop. When the loop ends first
// (the program is quitting) the dialog is rejected. Returns the dialog's result.
int run_modal(HWND owner, QDialog& dialog) {
  ModalOwner modal(owner);
  CWnd loop;
  if (!loop.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 0, 0, modal.window(), nullptr, nullptr)) {
    return dialog.exec();
  }
  QObject::connect(&dialog, &QDialog::finished, [&loop](int result) { loop.EndModalLoop(result); });
  dialog.setWindowModality(Qt::ApplicationModal);
  win::own_toolkit_dialog(dialog, modal.window());
  dialog.show();
  int result = loop.RunModalLoop(MLF_NOIDLEMSG);
  if (dialog.isVisible()) {
    dialog.reject();
    result = QDialog::Rejected;
  }
  QObject::disconnect(&dialog, &QDialog::finished, nullptr, nullptr);
  loop.DestroyWindow();
  return result;
}

// The page set-up structure's unit as Qt's, and how many structure units one Qt unit has
// (thousandths of an inch, or hundredths of a millimetre).
QPageLayout::Unit layout_unit(DWORD flags) {
  return (flags & PSD_INTHOUSANDTHSOFINCHES) ? QPageLayout::Inch : QPageLayout::Millimeter;
}
double units_per(DWORD flags) { return (flags & PSD_INTHOUSANDTHSOFINCHES) ? 1000.0 : 100.0; }

// The printer of the device names and mode, for a Qt dialog to start from.
void set_up_printer(QPrinter& p, const DEVNAMES* names, const DEVMODE* mode) {
  if (names && !names->device.IsEmpty()) p.setPrinterName(qt(names->device));
  if (!mode) return;
  p.setPageOrientation(mode->dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
  if (mode->dmPaperWidth > 0 && mode->dmPaperLength > 0) {
    p.setPageSize(QPageSize(QSizeF(mode->dmPaperWidth / 10.0, mode->dmPaperLength / 10.0),
                            QPageSize::Millimeter));
  }
  p.setCopyCount(std::max<int>(1, mode->dmCopies));
}

// New device names and mode for the printer the user chose (the old ones stay with whoever
// holds them).
void take_printer(const QPrinter& p, HDEVNAMES& names, HDEVMODE& mode) {
  auto n = std::make_shared<DEVNAMES>(names ? *names : DEVNAMES{});
  auto m = std::make_shared<DEVMODE>(mode ? *mode : DEVMODE{});
  bool to_file = p.outputFormat() == QPrinter::PdfFormat;
  // Printing to a file keeps the printer chosen before for later prints.
  if (!to_file) n->device = cp(p.printerName());
  n->output = to_file ? cp(p.outputFileName()) : CString();
  m->dmDeviceName = n->device;
  m->dmOrientation = p.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE
                                                                           : DMORIENT_PORTRAIT;
  QSizeF paper = p.pageLayout().pageSize().size(QPageSize::Millimeter);
  m->dmPaperWidth = short(paper.width() * 10 + 0.5);
  m->dmPaperLength = short(paper.height() * 10 + 0.5);
  m->dmPaperSize = p.pageLayout().pageSize().id() == QPageSize::A4       ? DMPAPER_A4
                   : p.pageLayout().pageSize().id() == QPageSize::Letter ? DMPAPER_LETTER
                                                                         : DMPAPER_USER;
  m->dmCopies = short(std::max(1, p.copyCount()));
  names = n;
  mode = m;
}

class QtPrompter : public Prompter {
 public:
  // The desktop's dialogs speak Polish, as the program does: their own texts (the file and folder
  // choosers' labels, columns, buttons and menus) come from the toolkit's Polish translation when it
  // is installed (Debian's qt6-translations-l10n), else stay as the toolkit has them.
  QtPrompter() {
    if (translation_.load(QLocale(QLocale::Polish), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(&translation_);
    }
  }

  int message_box(HWND owner, const CString& text, const CString& caption, UINT type) override {
    QMessageBox box;
    box.setText(qt(text));
    box.setWindowTitle(qt(caption));
    switch (type & MB_ICONMASK) {
      case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
      case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
      case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
      case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
      default: break;
    }
    PromptButton buttons[3];
    int n = message_box_buttons(type, buttons);
    std::vector<QPushButton*> made;
    for (int i = 0; i < n; ++i) {
      const QString label = qt(buttons[i].label);
      made.push_back(box.addButton(buttons[i].mnemonic ? "&" + label : label, QMessageBox::ActionRole));
    }
    int def = int((type & MB_DEFMASK) >> 8);
    if (def < n) box.setDefaultButton(made[size_t(def)]);
    // Escape answers "Anuluj" (a box of one button it closes by itself).
    for (int i = 0; i < n; ++i) {
      if (buttons[i].answer == IDCANCEL) box.setEscapeButton(made[size_t(i)]);
    }
    // Ctrl+C copies the whole box as text, as the platform's message boxes do.
    QShortcut copy(QKeySequence::Copy, &box);
    QObject::connect(&copy, &QShortcut::activated, [&] {
      QGuiApplication::clipboard()->setText(qt(message_box_copy_text(caption, text, type)));
    });
    run_modal(owner, box);
    for (int i = 0; i < n; ++i) {
      if (box.clickedButton() == made[size_t(i)]) return buttons[i].answer;
    }
    return IDCANCEL;
  }

  // Files, folders and printers are asked in the platform's own dialogs, in Polish.
  bool choose_files(HWND owner, const FileQuestion& q, std::vector<CString>& chosen) override {
    return ask_file_question(owner, q, chosen);
  }

  bool choose_folder(HWND owner, const CString& title, CString& folder) override {
    return ask_folder_question(owner, title, folder);
  }

  bool choose_colour(HWND owner, COLORREF& colour) override {
    QColorDialog dialog(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    if (run_modal(owner, dialog) != QDialog::Accepted) return false;
    QColor c = dialog.selectedColor();
    if (!c.isValid()) return false;
    colour = RGB(c.red(), c.green(), c.blue());
    return true;
  }

  bool choose_printer(HWND owner, CString& printer, CString& to_file, int& copies) override {
    PRINTDLG pd;
    pd.Flags = PD_PRINTSETUP;
    pd.hDevNames = std::make_shared<DEVNAMES>();
    pd.hDevNames->device = printer;
    pd.hDevMode = std::make_shared<DEVMODE>();
    pd.hDevMode->dmDeviceName = printer;
    pd.nCopies = WORD(std::max(1, copies));
    if (ask_print_question(owner, pd) != IDOK) return false;
    printer = pd.hDevNames ? pd.hDevNames->device : CString();
    to_file.Empty();
    return true;
  }

  int print_dialog(HWND owner, PRINTDLG& pd) override { return ask_print_question(owner, pd); }

  int page_setup_dialog(HWND owner, PAGESETUPDLG& psd) override {
    QPrinter p;
    set_up_printer(p, psd.hDevNames.get(), psd.hDevMode.get());
    double scale = units_per(psd.Flags);
    QPageLayout::Unit unit = layout_unit(psd.Flags);
    if (psd.Flags & PSD_MARGINS) {
      p.setPageMargins(QMarginsF(psd.rtMargin.left / scale, psd.rtMargin.top / scale,
                                 psd.rtMargin.right / scale, psd.rtMargin.bottom / scale),
                       unit);
    }
    QPageSetupDialog dialog(&p);
    if (run_modal(owner, dialog) != QDialog::Accepted) return IDCANCEL;
    take_printer(p, psd.hDevNames, psd.hDevMode);
    QMarginsF m = p.pageLayout().margins(unit);
    psd.rtMargin = RECT{LONG(m.left() * scale + 0.5), LONG(m.top() * scale + 0.5),
                        LONG(m.right() * scale + 0.5), LONG(m.bottom() * scale + 0.5)};
    QSizeF paper = p.pageLayout().fullRect(unit).size();
    psd.ptPaperSize = POINT{LONG(paper.width() * scale + 0.5), LONG(paper.height() * scale + 0.5)};
    return IDOK;
  }

 private:
  QTranslator translation_;
};

Prompter*& installed() {
  static Prompter* p = nullptr;
  return p;
}

}  // namespace

int message_box_buttons(UINT type, PromptButton out[3]) {
  // Labels are written in UTF-8 here and handed out in CP1250.
  struct Label {
    int answer;
    std::string text;
    bool mnemonic = false;
  };
  static const Label labels[] = {
      {IDOK, "OK"},
      {IDCANCEL, base::cp1250::from_utf8("Anuluj")},
      {IDYES, "Tak", true},
      {IDNO, "Nie", true},
      {IDRETRY, base::cp1250::from_utf8("Ponów")},
      {IDABORT, base::cp1250::from_utf8("Przerwij")},
      {IDIGNORE, base::cp1250::from_utf8("Ignoruj")},
  };
  auto put = [&](std::initializer_list<int> answers) {
    int n = 0;
    for (int a : answers) {
      for (const Label& l : labels) {
        if (l.answer == a) out[n++] = PromptButton{a, l.text.c_str(), l.mnemonic};
      }
    }
    return n;
  };
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return put({IDOK, IDCANCEL});
    case MB_ABORTRETRYIGNORE: return put({IDABORT, IDRETRY, IDIGNORE});
    case MB_YESNOCANCEL: return put({IDYES, IDNO, IDCANCEL});
    case MB_YESNO: return put({IDYES, IDNO});
    case MB_RETRYCANCEL: return put({IDRETRY, IDCANCEL});
    default: return put({IDOK});
  }
}

CString message_box_copy_text(const CString& caption, const CString& text, UINT type) {
  PromptButton buttons[3];
  const int n = message_box_buttons(type, buttons);
  return message_box_copy_text(caption, text, std::span<const PromptButton>(buttons, size_t(n)));
}

CString message_box_copy_text(const CString& caption, const CString& text, std::span<const PromptButton> buttons) {
  const std::string rule = "---------------------------\n";
  std::string labels;
  for (const PromptButton& button : buttons) labels += std::string(button.label) + "   ";
  return CString(rule + caption.str() + "\n" + rule + text.str() + "\n" + rule + labels + "\n" + rule);
}

int Prompter::print_dialog(HWND owner, PRINTDLG& pd) {
  CString printer = pd.hDevNames ? pd.hDevNames->device : CString();
  CString to_file;
  int copies = pd.nCopies;
  if (!choose_printer(owner, printer, to_file, copies)) return IDCANCEL;
  auto names = std::make_shared<DEVNAMES>(pd.hDevNames ? *pd.hDevNames : DEVNAMES{});
  if (to_file.IsEmpty()) names->device = printer;
  names->output = to_file;
  pd.hDevNames = names;
  pd.Flags = to_file.IsEmpty() ? (pd.Flags & ~PD_PRINTTOFILE) : (pd.Flags | PD_PRINTTOFILE);
  pd.nCopies = WORD(std::max(1, copies));
  return IDOK;
}

int Prompter::page_setup_dialog(HWND, PAGESETUPDLG&) { return IDCANCEL; }

ModalOwner::ModalOwner(HWND owner) {
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(FALSE);
  top_ = owner && IsWindow(owner) ? GetAncestorTopLevel(owner) : nullptr;
  disabled_ = top_ && IsWindowEnabled(top_);
  if (disabled_) EnableWindow(top_, FALSE);
}

ModalOwner::~ModalOwner() {
  if (disabled_ && IsWindow(top_)) {
    EnableWindow(top_, TRUE);
    SetActiveWindow(top_);
  }
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(TRUE);
}

Prompter& prompter() {
  static QtPrompter qt_prompter;
  return installed() ? *installed() : qt_prompter;
}

void set_prompter(Prompter* p) { installed() = p; }

}  // namespace framework

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  // The owner's top-level window is disabled while the question is up, as for modal dialogs.
  framework::ModalOwner modal(owner);
  return framework::prompter().message_box(owner, CString(text), CString(caption ? std::string(caption) : base::cp1250::from_utf8("Błąd")), type);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT help) {
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(text, type, help);
  return MessageBox(nullptr, text, nullptr, type);
}

int AfxMessageBox(UINT id, UINT type, UINT help) {
  CString text;
  AfxLoadString(id, text);
  return AfxMessageBox(text, type, help == UINT(-1) ? id : help);
}
