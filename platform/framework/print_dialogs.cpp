/*
 * Runs the program's print, print set-up and page set-up dialogs over PRINTDLG and PAGESETUPDLG
 * structures whose device handles are shared pointers. Each DoModal first gives the dialog its own
 * copies of the application's printer through take_selection, then shows either a template from
 * the resource store or, when no template applies, the prompter's dialog. With a template,
 * OnInitDialog fills the controls from the structure and OnOK reads them back before ending with
 * IDOK. DoModal then clamps the answer. The built-in Polish templates are registered once, on the
 * first ask_print_question, which runs a CPrintDialog over a caller's PRINTDLG.
 */
#include "platform/framework/print_dialogs.h"

#include <algorithm>
#include <cmath>

#include <QPrinterInfo>

#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/framework/control_messages.h"
#include "platform/framework/print_info.h"
#include "platform/framework/print_job.h"
#include "platform/framework/prompter.h"
#include "platform/framework/control_messages.h"
#include "platform/framework/dialog.h"
#include "platform/res/resource_store.h"
#include "platform/win/window_styles.h"

// Returns 0 for every message; both dialog constructors install it as their hook procedures
// alongside the hook flags.
UINT_PTR AfxCommDlgProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

namespace {

// The application's printer as new handles of the dialog's own, so that what the dialog changes
// reaches the application only through its OK.
void take_selection(HDEVMODE& mode, HDEVNAMES& names) {
  // The dialog keeps its handles only when it already has both; if either is missing, both are
  // replaced, so a mode given without names is dropped.
  if (mode && names) return;
  CWinApp* app = AfxGetApp();
  if (app) app->UpdatePrinterSelection(FALSE);
  // The application's structures are copied by value into new shared objects; with no application,
  // or no handle there, a default-constructed structure is used.
  mode = std::make_shared<DEVMODE>(app && app->m_hDevMode ? *app->m_hDevMode : DEVMODE{});
  names = std::make_shared<DEVNAMES>(app && app->m_hDevNames ? *app->m_hDevNames : DEVNAMES{});
}

// The template of a common dialog when the flag asks for one and the store has it.
UINT template_id(DWORD flags, DWORD flag, LPCTSTR name) {
  // Only an integer resource id qualifies. A clear flag, a null or string name, or an id the store
  // lacks gives 0, which callers treat as no template.
  if (!(flags & flag) || !name || !IS_INTRESOURCE(name)) return 0;
  UINT id = UINT(reinterpret_cast<std::uintptr_t>(name));
  return res::find_dialog(id) ? id : 0;
}

// A whole number from a field of a template dialog, or `fallback` when the field is missing or
// does not hold one.
int field_int(HWND dialog, int id, int fallback) {
  if (!GetDlgItem(dialog, id)) return fallback;
  BOOL ok = FALSE;
  // Signed parsing, so "-3" gives -3; ok stays FALSE for empty or non-numeric text, which then
  // yields the fallback.
  int v = int(GetDlgItemInt(dialog, id, &ok, TRUE));
  return ok ? v : fallback;
}

void enable_item(HWND dialog, int id, BOOL enable) {
  if (HWND h = GetDlgItem(dialog, id)) EnableWindow(h, enable);
}

void show_item(HWND dialog, int id, BOOL show) {
  if (HWND h = GetDlgItem(dialog, id)) ShowWindow(h, show ? SW_SHOW : SW_HIDE);
}

// A printer job on the dialog's printer: the file of the device names when printing to a file.
std::unique_ptr<framework::PrintJob> open_printer(const HDEVNAMES& names, const HDEVMODE& mode,
                                                  bool to_file) {
  DEVNAMES n = names ? *names : DEVNAMES{};
  // Without print-to-file the output is emptied, so the job goes to the device rather than to a
  // file named in the device names.
  if (!to_file) n.output.Empty();
  return std::make_unique<framework::PrintJob>(n, mode ? *mode : DEVMODE{});
}

// The papers a page set-up template offers, sizes in tenths of a millimetre (portrait).
struct Paper {
  short id;
  const char* name;
  short width;
  short length;
};
constexpr Paper kPapers[] = {
    {DMPAPER_A4, "A4 (210 x 297 mm)", 2100, 2970},
    {DMPAPER_A5, "A5 (148 x 210 mm)", 1480, 2100},
    {DMPAPER_LETTER, "Letter (216 x 279 mm)", 2159, 2794},
    {DMPAPER_LEGAL, "Legal (216 x 356 mm)", 2159, 3556},
};

CString list_text(HWND list, int index) {
  int length = int(SendMessage(list, CB_GETLBTEXTLEN, WPARAM(index), 0));
  // An invalid index gives a negative length (CB_ERR), and the result is then an empty string.
  if (length < 0) return CString();
  // One extra character for the terminator the combo box writes; the resize then drops it.
  std::string text(size_t(length) + 1, '\0');
  SendMessage(list, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(length));
  return CString(std::move(text));
}

// The template's printer list, the current printer chosen.
void fill_printers(HWND dialog, const HDEVNAMES& names) {
  HWND list = GetDlgItem(dialog, cmb4);
  if (!list) return;
  CString current = names ? names->device : CString();
  SendMessage(list, CB_RESETCONTENT, 0, 0);
  for (const CString& name : framework::printer_choices(current)) {
    CString shown = framework::printer_label(name);
    int at = int(SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.GetString())));
    // An empty current device matches the empty entry printer_choices adds, so the default printer
    // is preselected under its label.
    if (name == current) SendMessage(list, CB_SETCURSEL, WPARAM(at), 0);
  }
}

// The printer chosen in the template's list goes into new handles of the dialog's own.
void read_printer(HWND dialog, HDEVNAMES& names, HDEVMODE& mode) {
  HWND list = GetDlgItem(dialog, cmb4);
  int chosen = list ? int(SendMessage(list, CB_GETCURSEL, 0, 0)) : -1;
  if (chosen < 0) return;
  CString device = list_text(list, chosen);
  // The default-printer label is stored as an empty device name, never as the label text itself.
  if (device == framework::printer_label(CString())) device.Empty();
  // An unchanged choice keeps the existing handles, so no new copies are made.
  if (names && names->device == device) return;
  // New objects rather than in-place edits, because the old handles may be shared with the
  // application or the caller.
  names = std::make_shared<DEVNAMES>(names ? *names : DEVNAMES{});
  names->device = device;
  mode = std::make_shared<DEVMODE>(mode ? *mode : DEVMODE{});
  mode->dmDeviceName = device;
}

}  // namespace

namespace framework {

CString printer_label(const CString& device) {
  // An empty device name stands for the default printer; the label is converted from UTF-8 into
  // CP1250 like the other texts.
  return device.IsEmpty() ? CString(base::cp1250::from_utf8("Drukarka domyślna")) : device;
}

std::vector<CString> printer_choices(const CString& current) {
  std::vector<CString> choices;
  // With no current device, the first entry is an empty name for the default printer.
  if (current.IsEmpty()) choices.emplace_back();
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    choices.emplace_back(base::cp1250::from_utf8(name.toStdString()));
  }
  // A current device that is not installed is put first so the list can still show it; an empty
  // current is already present, so it is never added twice.
  if (std::find(choices.begin(), choices.end(), current) == choices.end()) choices.insert(choices.begin(), current);
  return choices;
}

CString print_text(UINT id, const char* utf8_default) {
  CString text;
  // A loaded, non-empty resource string wins; otherwise the UTF-8 default is converted.
  if (AfxLoadString(id, text) && !text.IsEmpty()) return text;
  return CString(base::cp1250::from_utf8(utf8_default));
}

CString preview_page_description() {
  return print_text(AFX_IDS_PREVIEWPAGEDESC, "Strona %u\nStrony %u-%u\n");
}

CString start_printing_failed_text() {
  return print_text(AFX_IDP_FAILED_TO_START_PRINT, "Nie można rozpocząć drukowania.");
}

namespace {

constexpr UINT kPrintTemplate = 0x7F31;
constexpr UINT kPrintSetupTemplate = 0x7F32;

void register_print_templates() {
  // Registration happens once; every later call returns here at once.
  static bool done = false;
  if (done) return;
  done = true;
  constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
  constexpr DWORD kList = kTab | CBS_DROPDOWNLIST | WS_VSCROLL;
  constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
  constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
  constexpr DWORD kField = kTab | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  // Label and group-box entries take the id 0xFFFF since no code looks them up. The real ids
  // (cmb4, chx1, rad1 to rad3, edt1 to edt3, chx2) are the ones CPrintDialog::OnInitDialog and
  // OnOK work with.
  static const res::DialogControlResource print[] = {
      {0xFFFF, "Button", "Drukarka", {7, 4, 253, 50}, kGroup, 0},
      {0xFFFF, "Static", "&Nazwa:", {14, 18, 44, 28}, WS_VISIBLE | SS_LEFT, 0},
      {UINT(cmb4), "ComboBox", "", {46, 16, 246, 80}, kList, 0},
      {UINT(chx1), "Button", "Drukuj do pl&iku", {14, 33, 120, 45}, kCheck, 0},
      {0xFFFF, "Button", "Zakres wydruku", {7, 54, 140, 112}, kGroup, 0},
      {UINT(rad1), "Button", "&Wszystko", {14, 67, 134, 79}, kRadio | WS_GROUP | WS_TABSTOP, 0},
      {UINT(rad2), "Button", "&Zaznaczenie", {14, 81, 134, 93}, kRadio, 0},
      {UINT(rad3), "Button", "&Strony", {14, 95, 52, 107}, kRadio, 0},
      {0xFFFF, "Static", "&od:", {54, 96, 66, 106}, WS_VISIBLE | SS_LEFT, 0},
      {UINT(edt1), "Edit", "", {67, 94, 95, 106}, kField | WS_GROUP, 0},
      {0xFFFF, "Static", "&do:", {99, 96, 111, 106}, WS_VISIBLE | SS_LEFT, 0},
      {UINT(edt2), "Edit", "", {112, 94, 134, 106}, kField, 0},
      {0xFFFF, "Button", "Kopie", {146, 54, 253, 112}, kGroup, 0},
      {0xFFFF, "Static", "Liczba &kopii:", {153, 68, 200, 78}, WS_VISIBLE | SS_LEFT, 0},
      {UINT(edt3), "Edit", "", {204, 66, 246, 78}, kField | WS_GROUP, 0},
      {UINT(chx2), "Button", "Sor&tuj", {153, 81, 246, 93}, kCheck, 0},
      {UINT(IDOK), "Button", "OK", {146, 120, 196, 134}, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 0},
      {UINT(IDCANCEL), "Button", "Anuluj", {203, 120, 253, 134}, kTab | BS_PUSHBUTTON, 0},
  };
  // The set-up template has only the printer list and the buttons. Helpers that look controls up
  // first skip the missing ones, and IsDlgButtonChecked reads missing check boxes as unchecked.
  static const res::DialogControlResource setup[] = {
      {0xFFFF, "Button", "Drukarka", {7, 4, 253, 34}, kGroup, 0},
      {0xFFFF, "Static", "&Nazwa:", {14, 18, 44, 28}, WS_VISIBLE | SS_LEFT, 0},
      {UINT(cmb4), "ComboBox", "", {46, 16, 246, 80}, kList | WS_GROUP, 0},
      {UINT(IDOK), "Button", "OK", {146, 42, 196, 56}, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 0},
      {UINT(IDCANCEL), "Button", "Anuluj", {203, 42, 253, 56}, kTab | BS_PUSHBUTTON, 0},
  };
  res::add_dialog({kPrintTemplate, "Drukuj", {0, 0, 260, 141}, kStyle, 0, "MS Sans Serif", 8, print});
  res::add_dialog({kPrintSetupTemplate, "Opcje wydruku", {0, 0, 260, 63}, kStyle, 0, "MS Sans Serif", 8, setup});
}

}  // namespace

int ask_print_question(HWND owner, PRINTDLG& pd) {
  register_print_templates();
  // PD_PRINTSETUP in the caller's flags chooses the set-up template; otherwise the print template
  // is used.
  const bool setup = (pd.Flags & PD_PRINTSETUP) != 0;
  CPrintDialog dialog(setup, 0, CWnd::FromHandle(owner));
  dialog.m_pd = pd;
  // The dialog's context is made by the caller's dialog, which asked.
  dialog.m_pd.Flags &= ~PD_RETURNDC;
  if (setup) {
    dialog.m_pd.Flags |= PD_ENABLESETUPTEMPLATE;
    dialog.m_pd.lpSetupTemplateName = MAKEINTRESOURCE(int(kPrintSetupTemplate));
  } else {
    dialog.m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
    dialog.m_pd.lpPrintTemplateName = MAKEINTRESOURCE(int(kPrintTemplate));
  }
  // On cancel the caller's structure is left exactly as it was.
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  const PRINTDLG asked = pd;
  // The answer (printer handles, range, copies, flags) goes back, but the caller's template flags
  // and names, PD_RETURNDC and hDC are put back, so the built-in templates never show in what the
  // caller sees.
  pd = dialog.m_pd;
  pd.Flags = (pd.Flags & ~(PD_ENABLESETUPTEMPLATE | PD_ENABLEPRINTTEMPLATE | PD_RETURNDC)) |
             (asked.Flags & (PD_ENABLESETUPTEMPLATE | PD_ENABLEPRINTTEMPLATE | PD_RETURNDC));
  pd.lpPrintTemplateName = asked.lpPrintTemplateName;
  pd.lpSetupTemplateName = asked.lpSetupTemplateName;
  pd.hDC = asked.hDC;
  return IDOK;
}

bool choose_print_file(CPrintDialog& dialog) {
  // Returns true without asking when not printing to a file or when an output file is already
  // named.
  if (!dialog.PrintToFile() || !dialog.GetOutputFile().IsEmpty()) return true;
  FileQuestion question;
  question.open = false;
  question.overwrite_prompt = true;
  question.title = print_text(AFX_IDS_PRINTCAPTION, "Drukuj do pliku");
  question.filter = print_text(AFX_IDS_PRINTFILTER, "Pliki PDF (*.pdf)|*.pdf|Wszystkie pliki (*.*)|*.*||");
  question.default_extension = print_text(AFX_IDS_PRINTDEFAULTEXT, "pdf");
  question.initial = print_text(AFX_IDS_PRINTDEFAULT, "Wydruk.pdf");
  std::vector<CString> chosen;
  ModalOwner modal(dialog.m_pd.hwndOwner);
  // A cancelled chooser or an empty choice returns false and leaves the device names unchanged.
  if (!prompter().choose_files(dialog.m_pd.hwndOwner, question, chosen) || chosen.empty()) return false;
  // The first chosen file becomes the output of a new copy of the device names, which
  // GetOutputFile then reports while print-to-file is set.
  auto names = std::make_shared<DEVNAMES>(dialog.m_pd.hDevNames ? *dialog.m_pd.hDevNames : DEVNAMES{});
  names->output = chosen.front();
  dialog.m_pd.hDevNames = names;
  return true;
}
}  // namespace framework

// --- CPrintInfo ---------------------------------------------------------------------------------------

CPrintInfo::CPrintInfo()
    : m_pPD(std::make_unique<CPrintDialog>(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
  // The range starts as 1 to 0xFFFF; DoModal clamps it once the view has set real bounds.
  SetMinPage(1);
  SetMaxPage(0xFFFF);
  m_pPD->m_pd.nFromPage = 1;
  m_pPD->m_pd.nToPage = 0xFFFF;
}

// --- CPrintDialog -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CPrintDialog, CCommonDialog)
  ON_CONTROL(BN_CLICKED, chx1, &CPrintDialog::OnPrintToFileClicked)
END_MESSAGE_MAP()

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
  // The hook flags are always on, and both hooks point at AfxCommDlgProc.
  m_pd.Flags = dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
  if (bPrintSetupOnly) m_pd.Flags |= PD_PRINTSETUP;
  m_pd.lpfnPrintHook = AfxCommDlgProc;
  m_pd.lpfnSetupHook = AfxCommDlgProc;
  m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog() = default;

BOOL CPrintDialog::UsesTemplate() const {
  // In set-up mode only the set-up template is considered, and otherwise only the print template.
  if (m_pd.Flags & PD_PRINTSETUP) return template_id(m_pd.Flags, PD_ENABLESETUPTEMPLATE, m_pd.lpSetupTemplateName) != 0;
  return template_id(m_pd.Flags, PD_ENABLEPRINTTEMPLATE, m_pd.lpPrintTemplateName) != 0;
}

INT_PTR CPrintDialog::DoModal() {
  take_selection(m_pd.hDevMode, m_pd.hDevNames);
  m_pd.hwndOwner = OwnerWindow();
  // A range the view could not bound yet still starts within the pages it has.
  if (m_pd.nMaxPage < m_pd.nMinPage) m_pd.nMaxPage = m_pd.nMinPage;
  // Example: min 1, max 0 becomes max 1, then a from page of 5 clamps to 1.
  m_pd.nFromPage = std::clamp(m_pd.nFromPage, m_pd.nMinPage, m_pd.nMaxPage);
  m_pd.nToPage = std::clamp(m_pd.nToPage, m_pd.nMinPage, m_pd.nMaxPage);
  // Zero copies become one.
  m_pd.nCopies = std::max<WORD>(1, m_pd.nCopies);
  INT_PTR result = IDCANCEL;
  if (UsesTemplate()) {
    // UsesTemplate has just confirmed this id is nonzero.
    m_nIDTemplate = (m_pd.Flags & PD_PRINTSETUP) ? template_id(m_pd.Flags, PD_ENABLESETUPTEMPLATE, m_pd.lpSetupTemplateName)
                                                 : template_id(m_pd.Flags, PD_ENABLEPRINTTEMPLATE, m_pd.lpPrintTemplateName);
    result = CDialog::DoModal();
  } else {
    framework::ModalOwner modal(m_pd.hwndOwner);
    result = framework::prompter().print_dialog(m_pd.hwndOwner, m_pd);
  }
  // A cancelled dialog returns before any clamping or device context.
  if (result != IDOK) return result;
  // Whatever the answer, a range stays inside the pages there are; a backward range stays
  // backward (print loops run it from its first page down).
  m_pd.nFromPage = std::clamp(m_pd.nFromPage, m_pd.nMinPage, m_pd.nMaxPage);
  m_pd.nToPage = std::clamp(m_pd.nToPage, m_pd.nMinPage, m_pd.nMaxPage);
  m_pd.nCopies = std::max<WORD>(1, m_pd.nCopies);
  // The device mode's copies follow nCopies, so GetCopies gives the same number either way.
  if (m_pd.hDevMode) m_pd.hDevMode->dmCopies = short(m_pd.nCopies);
  // A printer context that cannot be made turns an OK into IDCANCEL.
  if ((m_pd.Flags & PD_RETURNDC) && !CreatePrinterDC()) return IDCANCEL;
  return result;
}

BOOL CPrintDialog::GetDefaults() {
  take_selection(m_pd.hDevMode, m_pd.hDevNames);
  // With PD_RETURNDC, success depends on making a printer context.
  if (m_pd.Flags & PD_RETURNDC) return CreatePrinterDC() != nullptr;
  return TRUE;
}

CString CPrintDialog::GetDeviceName() const { return m_pd.hDevNames ? m_pd.hDevNames->device : CString(); }
CString CPrintDialog::GetDriverName() const { return m_pd.hDevNames ? m_pd.hDevNames->driver : CString(); }
CString CPrintDialog::GetPortName() const { return m_pd.hDevNames ? m_pd.hDevNames->output : CString(); }
// The port name counts as the output file only while print-to-file is set.
CString CPrintDialog::GetOutputFile() const { return PrintToFile() ? GetPortName() : CString(); }

int CPrintDialog::GetCopies() const {
  // The device mode's copies win when PD_USEDEVMODECOPIES is set and a mode exists.
  if ((m_pd.Flags & PD_USEDEVMODECOPIES) && m_pd.hDevMode) return m_pd.hDevMode->dmCopies;
  return m_pd.nCopies;
}

// -1 when the dialog is not set to a page range.
int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

HDC CPrintDialog::CreatePrinterDC() {
  // Cleared first, so a job with no context leaves hDC null. The job is kept in m_job because hDC
  // is taken from its context.
  m_pd.hDC = nullptr;
  m_job = open_printer(m_pd.hDevNames, m_pd.hDevMode, PrintToFile());
  CDC* dc = m_job->dc();
  m_pd.hDC = dc ? dc->GetSafeHdc() : nullptr;
  return m_pd.hDC;
}

BOOL CPrintDialog::OnInitDialog() {
  HWND h = m_hWnd;
  // With PD_PAGENUMS the fields show the asked range; otherwise they show the whole min to max
  // span.
  bool range = (m_pd.Flags & PD_PAGENUMS) != 0;
  ::SetDlgItemInt(h, edt1, range ? m_pd.nFromPage : m_pd.nMinPage, FALSE);
  ::SetDlgItemInt(h, edt2, range ? m_pd.nToPage : m_pd.nMaxPage, FALSE);
  ::SetDlgItemInt(h, edt3, m_pd.nCopies, FALSE);
  // Selection outranks a page range, which outranks all pages.
  int choice = (m_pd.Flags & PD_SELECTION) ? rad2 : range ? rad3 : rad1;
  ::CheckRadioButton(h, rad1, rad3, choice);
  ::CheckDlgButton(h, chx1, (m_pd.Flags & PD_PRINTTOFILE) ? 1 : 0);
  ::CheckDlgButton(h, chx2, (m_pd.Flags & PD_COLLATE) ? 1 : 0);
  enable_item(h, rad2, !(m_pd.Flags & PD_NOSELECTION));
  bool pages = !(m_pd.Flags & PD_NOPAGENUMS);
  enable_item(h, rad3, pages);
  enable_item(h, edt1, pages);
  enable_item(h, edt2, pages);
  enable_item(h, chx1, !(m_pd.Flags & PD_DISABLEPRINTTOFILE));
  show_item(h, chx1, !(m_pd.Flags & PD_HIDEPRINTTOFILE));
  fill_printers(h, m_pd.hDevNames);
  // The copy count to restore when print-to-file is unchecked again.
  m_nCopiesForPrinter = m_pd.nCopies;
  ShowCopiesForTarget();
  return CDialog::OnInitDialog();
}

void CPrintDialog::OnPrintToFileClicked() { ShowCopiesForTarget(); }

void CPrintDialog::ShowCopiesForTarget() {
  HWND h = m_hWnd;
  HWND copies = ::GetDlgItem(h, edt3);
  if (!copies) return;
  const bool to_file = ::IsDlgButtonChecked(h, chx1) != 0;
  // Nothing to do when the field already matches: disabled while printing to a file, or enabled
  // while not.
  if (to_file == !::IsWindowEnabled(copies)) return;
  // Saves the printer's count before the field is forced to 1, clamped to 1 to 0x7FFF; an
  // unreadable field keeps the previous count.
  if (to_file) m_nCopiesForPrinter = std::clamp(field_int(h, edt3, m_nCopiesForPrinter), 1, 0x7FFF);
  ::SetDlgItemInt(h, edt3, to_file ? 1 : UINT(m_nCopiesForPrinter), FALSE);
  ::EnableWindow(copies, !to_file);
}

void CPrintDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  HWND h = m_hWnd;
  // The four answer flags are cleared and rebuilt from the controls. Radio buttons count only when
  // the template has them.
  m_pd.Flags &= ~(PD_SELECTION | PD_PAGENUMS | PD_PRINTTOFILE | PD_COLLATE);
  if (GetDlgItem(rad2) && ::IsDlgButtonChecked(h, rad2)) m_pd.Flags |= PD_SELECTION;
  if (GetDlgItem(rad3) && ::IsDlgButtonChecked(h, rad3)) m_pd.Flags |= PD_PAGENUMS;
  if (::IsDlgButtonChecked(h, chx1)) m_pd.Flags |= PD_PRINTTOFILE;
  if (::IsDlgButtonChecked(h, chx2)) m_pd.Flags |= PD_COLLATE;
  if (m_pd.Flags & PD_PAGENUMS) {
    // Clamped to what a WORD holds; DoModal then clamps to the page bounds.
    m_pd.nFromPage = WORD(std::clamp(field_int(h, edt1, m_pd.nFromPage), 0, 0xFFFF));
    m_pd.nToPage = WORD(std::clamp(field_int(h, edt2, m_pd.nToPage), 0, 0xFFFF));
  }
  // While printing to a file the disabled field shows 1, so one copy is stored.
  m_pd.nCopies = WORD(std::clamp(field_int(h, edt3, m_pd.nCopies), 1, 0x7FFF));
  read_printer(h, m_pd.hDevNames, m_pd.hDevMode);
  EndDialog(IDOK);
}

// --- CPageSetupDialog ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CPageSetupDialog, CCommonDialog)
  ON_CONTROL(BN_CLICKED, psh3, &CPageSetupDialog::OnPrinter)
END_MESSAGE_MAP()

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
  // Like CPrintDialog, the hook flag is always set with AfxCommDlgProc.
  m_psd.Flags = dwFlags | PSD_ENABLEPAGESETUPHOOK;
  m_psd.lpfnPageSetupHook = AfxCommDlgProc;
  // The locale's measure is metric.
  if (!(m_psd.Flags & PSD_INTHOUSANDTHSOFINCHES)) m_psd.Flags |= PSD_INHUNDREDTHSOFMILLIMETERS;
}

CPageSetupDialog::~CPageSetupDialog() = default;

BOOL CPageSetupDialog::UsesTemplate() const {
  return template_id(m_psd.Flags, PSD_ENABLEPAGESETUPTEMPLATE, m_psd.lpPageSetupTemplateName) != 0;
}

int CPageSetupDialog::FromMillimetres(int mm) const {
  // Thousandths of an inch: 10 mm gives lround(393.7) = 394; in hundredths of a millimetre, 10 mm
  // gives 1000.
  if (m_psd.Flags & PSD_INTHOUSANDTHSOFINCHES) return int(std::lround(mm * 1000.0 / 25.4));
  return mm * 100;
}

int CPageSetupDialog::ToMillimetres(int units) const {
  // Example: 394 thousandths gives lround(10.0076) = 10 mm; 1250 hundredths gives lround(12.5) =
  // 13, since lround rounds halves away from zero.
  if (m_psd.Flags & PSD_INTHOUSANDTHSOFINCHES) return int(std::lround(units * 25.4 / 1000.0));
  return int(std::lround(units / 100.0));
}

INT_PTR CPageSetupDialog::DoModal() {
  take_selection(m_psd.hDevMode, m_psd.hDevNames);
  m_psd.hwndOwner = OwnerWindow();
  INT_PTR result = IDCANCEL;
  if (UsesTemplate()) {
    m_nIDTemplate = template_id(m_psd.Flags, PSD_ENABLEPAGESETUPTEMPLATE, m_psd.lpPageSetupTemplateName);
    result = CDialog::DoModal();
  } else {
    framework::ModalOwner modal(m_psd.hwndOwner);
    result = framework::prompter().page_setup_dialog(m_psd.hwndOwner, m_psd);
  }
  if (result != IDOK) return result;
  // The paper of the chosen printer, in the structure's units, as the page shows it.
  if (const DEVMODE* mode = m_psd.hDevMode.get()) {
    // The paper is in tenths of a millimetre; landscape swaps width and length.
    int w = mode->dmPaperWidth, l = mode->dmPaperLength;
    if (mode->dmOrientation == DMORIENT_LANDSCAPE) std::swap(w, l);
    // FromMillimetres applied to tenths is ten times too big, hence /10. A4 width 2100 gives 21000
    // hundredths of a millimetre, or 8268 thousandths of an inch.
    m_psd.ptPaperSize = POINT{LONG(std::lround(FromMillimetres(w) / 10.0)), LONG(std::lround(FromMillimetres(l) / 10.0))};
  }
  return result;
}

CString CPageSetupDialog::GetDeviceName() const { return m_psd.hDevNames ? m_psd.hDevNames->device : CString(); }
CString CPageSetupDialog::GetDriverName() const { return m_psd.hDevNames ? m_psd.hDevNames->driver : CString(); }
CString CPageSetupDialog::GetPortName() const { return m_psd.hDevNames ? m_psd.hDevNames->output : CString(); }

void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const {
  if (lpRectMargins) *lpRectMargins = m_psd.rtMargin;
  if (lpRectMinMargins) *lpRectMinMargins = m_psd.rtMinMargin;
}

HDC CPageSetupDialog::CreatePrinterDC() {
  // Page set-up never prints to a file, and the context is only returned, not stored in the
  // structure.
  m_job = open_printer(m_psd.hDevNames, m_psd.hDevMode, false);
  CDC* dc = m_job->dc();
  return dc ? dc->GetSafeHdc() : nullptr;
}

// The template's margin fields show whole millimetres.
BOOL CPageSetupDialog::OnInitDialog() {
  const int fields[] = {edt4, edt5, edt6, edt7};
  const LONG margins[] = {m_psd.rtMargin.left, m_psd.rtMargin.top, m_psd.rtMargin.right, m_psd.rtMargin.bottom};
  for (int i = 0; i < 4; ++i) {
    ::SetDlgItemInt(m_hWnd, fields[i], UINT(ToMillimetres(margins[i])), TRUE);
    enable_item(m_hWnd, fields[i], !(m_psd.Flags & PSD_DISABLEMARGINS));
  }
  const DEVMODE mode = m_psd.hDevMode ? *m_psd.hDevMode : DEVMODE{};
  if (HWND papers = ::GetDlgItem(m_hWnd, cmb2)) {
    for (const Paper& paper : kPapers) {
      int at = int(::SendMessage(papers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper.name)));
      // A paper not in kPapers leaves no selection, and OnOK then keeps the mode's paper
      // unchanged.
      if (paper.id == mode.dmPaperSize) ::SendMessage(papers, CB_SETCURSEL, WPARAM(at), 0);
    }
  }
  if (HWND sources = ::GetDlgItem(m_hWnd, cmb3)) {
    ::SendMessage(sources, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Automatycznie"));
    ::SendMessage(sources, CB_SETCURSEL, 0, 0);
  }
  ::CheckRadioButton(m_hWnd, rad1, rad2, mode.dmOrientation == DMORIENT_LANDSCAPE ? rad2 : rad1);
  // Disabling also covers the source list, which only ever holds the one automatic entry.
  for (int id : {cmb2, cmb3}) enable_item(m_hWnd, id, !(m_psd.Flags & PSD_DISABLEPAPER));
  for (int id : {rad1, rad2}) enable_item(m_hWnd, id, !(m_psd.Flags & PSD_DISABLEORIENTATION));
  enable_item(m_hWnd, psh3, !(m_psd.Flags & PSD_DISABLEPRINTER));
  return CDialog::OnInitDialog();
}

void CPageSetupDialog::OnPrinter() {
  CString printer = GetDeviceName(), to_file;
  // Without a device mode the prompter starts from one copy.
  int copies = m_psd.hDevMode ? m_psd.hDevMode->dmCopies : 1;
  {
    framework::ModalOwner modal(m_hWnd);
    if (!framework::prompter().choose_printer(m_hWnd, printer, to_file, copies)) return;
  }
  // Only the chosen device name is kept, in new copies of both handles.
  auto names = std::make_shared<DEVNAMES>(m_psd.hDevNames ? *m_psd.hDevNames : DEVNAMES{});
  names->device = printer;
  m_psd.hDevNames = names;
  auto mode = std::make_shared<DEVMODE>(m_psd.hDevMode ? *m_psd.hDevMode : DEVMODE{});
  mode->dmDeviceName = printer;
  m_psd.hDevMode = mode;
}

void CPageSetupDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A field that holds no whole number of millimetres (or is missing) keeps its margin.
  LONG* margins[] = {&m_psd.rtMargin.left, &m_psd.rtMargin.top, &m_psd.rtMargin.right, &m_psd.rtMargin.bottom};
  const int fields[] = {edt4, edt5, edt6, edt7};
  for (int i = 0; i < 4; ++i) {
    // -1 marks a missing or non-numeric field, which the range check rejects; 0 to 10000 mm are
    // accepted.
    int mm = field_int(m_hWnd, fields[i], -1);
    if (mm >= 0 && mm <= 10000) *margins[i] = FromMillimetres(mm);
  }
  // Paper and orientation as chosen, in a device mode of the dialog's own.
  auto mode = std::make_shared<DEVMODE>(m_psd.hDevMode ? *m_psd.hDevMode : DEVMODE{});
  HWND papers = GetDlgItem(cmb2) ? GetDlgItem(cmb2)->m_hWnd : nullptr;
  int paper = papers ? int(::SendMessage(papers, CB_GETCURSEL, 0, 0)) : -1;
  // The combo index maps straight into kPapers because OnInitDialog added the papers in array
  // order.
  if (paper >= 0 && paper < int(std::size(kPapers))) {
    mode->dmPaperSize = kPapers[paper].id;
    mode->dmPaperWidth = kPapers[paper].width;
    mode->dmPaperLength = kPapers[paper].length;
  }
  if (GetDlgItem(rad1) && GetDlgItem(rad2)) {
    // Orientation is read only when both radio buttons exist.
    mode->dmOrientation = ::IsDlgButtonChecked(m_hWnd, rad2) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  }
  m_psd.hDevMode = mode;
  // PSD_MARGINS marks rtMargin as holding the chosen margins.
  m_psd.Flags |= PSD_MARGINS;
  EndDialog(IDOK);
}
