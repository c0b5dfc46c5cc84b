/*
 * Extends the common page setup and print dialogs with the program's own templates: margin and
 * notes-margin fields in centimetres with spin buttons, kept as whole millimetres. Each
 * constructor installs its template and the framework hook and registers the up-down class.
 * OnInitDialog hides unused standard controls and prepares the spins. Change handlers keep the
 * members and, in page setup, the hidden standard margin fields and rtMargin in step while the
 * dialog is visible. The bottom standard field carries the bottom margin plus the notes margin
 * when notes are on. Context and F1 help go to print_dialog_help first.
 */
#include "controls/gs_print_dialogs.h"

#include "controls/margin_exchange.h"
#include "controls/number_field_text.h"
#include "controls/print_dialog_help.h"
#include "platform/controls/common_controls.h"
#include "platform/framework/app.h"
#include "platform/framework/control_messages.h"
#include "platform/framework/data_exchange.h"
#include "resources/controls_ids.h"

using namespace resources;

namespace {

// The range of a margin field's spin, in centimetres, and its step: one up arrow raises the value
// by a tenth of a millimetre in both dialogs.
struct SpinRange {
  float minimum;
  float maximum;
};
constexpr SpinRange kTopRange{0.0f, 5.0f};
constexpr SpinRange kSideRange{0.0f, 10.0f};
constexpr SpinRange kNotesRange{2.0f, 10.0f};
constexpr SpinRange kPrintNotesRange{0.0f, 10.0f};
constexpr float kMarginStep = 0.01f;

// The limits the exchange checks, in millimetres.
constexpr UINT kMarginMinimum = 5;
// Side margins are checked against 5 to 50 mm; the notes margin against 20 to 100 mm, which
// matches its 2 to 10 cm spin range.
constexpr UINT kMarginMaximum = 50;
constexpr UINT kNotesMinimum = 20;
constexpr UINT kNotesMaximum = 100;

// The standard controls the templates keep for the common dialogs but do not show.
constexpr int kPageSetupHidden[] = {edt4, edt5, edt6, edt7};
constexpr int kPrintHidden[] = {IDC_PRINT_WHOLE_ACT, IDC_PRINT_ATTACHMENTS, IDC_PRINT_WORK_INFO, rad1, rad2, rad3,
                                edt1, edt2};

// Items absent from a template are skipped, so one list can serve templates that differ.
void hide_items(CWnd& dialog, std::span<const int> ids) {
  for (int id : ids) {
    if (CWnd* item = dialog.GetDlgItem(id)) item->ShowWindow(SW_HIDE);
  }
}

void enable_item(CWnd& dialog, int id, BOOL enable) {
  if (CWnd* item = dialog.GetDlgItem(id)) item->EnableWindow(enable);
}

// The templates hold up-down controls.
void register_spin_class() {
  // Both constructors call this before their dialog can load a template containing up-down
  // controls.
  INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&classes);
}

// The spin is bound to its field, limited to the range in centimetres and stepped by kMarginStep.
void prepare_spin(CNumSpinCtrl& spin, CNumEdit& field, SpinRange range) {
  spin.SetBuddy(&field);
  spin.SetRange(range.minimum, range.maximum);
  spin.SetDelta(kMarginStep);
}

// A field's value as whole millimetres.
UINT field_millimetres(CNumEdit& field) {
  int mm = number_field::CentimetresToMillimetres(field.GetValue());
  // A value at or below 0 mm is stored as 0, so the unsigned margin never wraps.
  return mm > 0 ? UINT(mm) : 0;
}

}  // namespace

// --- CGSPageSetupDialog -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGSPageSetupDialog, CPageSetupDialog)

BEGIN_MESSAGE_MAP(CGSPageSetupDialog, CPageSetupDialog)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_MARGIN_BOTTOM, IDC_MARGIN_LEFT, &CGSPageSetupDialog::OnMarginChange)
  ON_CONTROL(EN_CHANGE, IDC_NOTES_MARGIN, &CGSPageSetupDialog::OnNotesMarginChange)
  ON_CONTROL(BN_CLICKED, IDC_NOTES_SWITCH, &CGSPageSetupDialog::OnNotesSwitch)
  ON_WM_CONTEXTMENU()
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CGSPageSetupDialog::CGSPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CPageSetupDialog(dwFlags, pParentWnd) {
  // The template replaces the standard layout and AfxCommDlgProc as hook routes its messages to
  // this class's message map and DoDataExchange.
  m_psd.Flags |= PSD_ENABLEPAGESETUPTEMPLATE | PSD_ENABLEPAGESETUPHOOK;
  m_psd.hInstance = AfxGetResourceHandle();
  m_psd.lpPageSetupTemplateName = MAKEINTRESOURCE(int(IDD_GS_PAGE_SETUP));
  m_psd.lpfnPageSetupHook = AfxCommDlgProc;
  register_spin_class();
}

CGSPageSetupDialog::~CGSPageSetupDialog() = default;

void CGSPageSetupDialog::DoDataExchange(CDataExchange* pDX) {
  CPageSetupDialog::DoDataExchange(pDX);
  struct Side {
    int field, spin;
    CNumEdit& edit;
    CNumSpinCtrl& spinner;
    UINT& margin;
  };
  const Side sides[] = {
      {IDC_MARGIN_TOP, IDC_MARGIN_TOP_SPIN, m_editTop, m_spinTop, m_nTopMargin},
      {IDC_MARGIN_RIGHT, IDC_MARGIN_RIGHT_SPIN, m_editRight, m_spinRight, m_nRightMargin},
      {IDC_MARGIN_BOTTOM, IDC_MARGIN_BOTTOM_SPIN, m_editBottom, m_spinBottom, m_nBottomMargin},
      {IDC_MARGIN_LEFT, IDC_MARGIN_LEFT_SPIN, m_editLeft, m_spinLeft, m_nLeftMargin},
  };
  // Each side's edit and spin are subclassed before its value is exchanged, and each stored margin
  // is validated against 5 to 50 mm.
  for (const Side& side : sides) {
    DDX_Control(pDX, side.field, side.edit);
    DDX_Control(pDX, side.spin, side.spinner);
    DDX_Margin(pDX, side.field, side.margin);
    DDV_Margin(pDX, side.margin, kMarginMinimum, kMarginMaximum);
  }
  DDX_Control(pDX, IDC_NOTES_MARGIN, m_editNotes);
  DDX_Control(pDX, IDC_NOTES_MARGIN_SPIN, m_spinNotes);
  DDX_Margin(pDX, IDC_NOTES_MARGIN, m_nNotesMargin);
  // A field the user cannot reach (notes switched off) is not held against them.
  if (m_editNotes.IsWindowEnabled()) DDV_NotesMargin(pDX, m_nNotesMargin, kNotesMinimum, kNotesMaximum);
  // The switch is exchanged last, so on saving, the notes margin is validated by the field's
  // enabled state rather than by this value.
  DDX_Check(pDX, IDC_NOTES_SWITCH, m_bNotes);
}

BOOL CGSPageSetupDialog::OnInitDialog() {
  // The base runs the data exchange, subclassing the fields and filling the members, before the
  // spins and fields are touched here.
  CPageSetupDialog::OnInitDialog();
  hide_items(*this, kPageSetupHidden);
  // The program's help button shows only when the caller asked for help.
  if (!(m_psd.Flags & PSD_SHOWHELP)) hide_items(*this, std::span<const int>(&IDC_PAGE_SETUP_HELP, 1));
  prepare_spin(m_spinLeft, m_editLeft, kSideRange);
  prepare_spin(m_spinRight, m_editRight, kSideRange);
  prepare_spin(m_spinTop, m_editTop, kTopRange);
  prepare_spin(m_spinBottom, m_editBottom, kSideRange);
  prepare_spin(m_spinNotes, m_editNotes, kNotesRange);
  // The stored margins as the exchange left them (0 already made the default), shown in the
  // fields' own form.
  margins::ShowMargin(m_editLeft.m_hWnd, m_nLeftMargin);
  margins::ShowMargin(m_editRight.m_hWnd, m_nRightMargin);
  margins::ShowMargin(m_editTop.m_hWnd, m_nTopMargin);
  margins::ShowMargin(m_editBottom.m_hWnd, m_nBottomMargin);
  margins::ShowMargin(m_editNotes.m_hWnd, m_nNotesMargin);
  EnableNotes();
  // The standard margins are set from the stored millimetres, converted by FromMillimetres.
  m_psd.rtMargin = RECT{LONG(FromMillimetres(int(m_nLeftMargin))), LONG(FromMillimetres(int(m_nTopMargin))),
                        LONG(FromMillimetres(int(m_nRightMargin))), LONG(FromMillimetres(int(m_nBottomMargin)))};
  // The hidden standard fields receive millimetres so that the common dialog's own layout sees the
  // same margins.
  SetDlgItemInt(edt4, m_nLeftMargin);
  SetDlgItemInt(edt5, m_nTopMargin);
  SetDlgItemInt(edt6, m_nRightMargin);
  ShowBottomWithNotes();
  return TRUE;
}

void CGSPageSetupDialog::ShowBottomWithNotes() {
  // For example, a bottom of 15 mm with notes on at 30 mm puts 45 into edt7, and with notes off it
  // puts 15.
  SetDlgItemInt(edt7, m_nBottomMargin + (m_bNotes ? m_nNotesMargin : 0));
}

void CGSPageSetupDialog::EnableNotes() {
  enable_item(*this, IDC_NOTES_MARGIN, m_bNotes);
  enable_item(*this, IDC_NOTES_MARGIN_SPIN, m_bNotes);
}

void CGSPageSetupDialog::OnMarginChange(UINT nID) {
  // Changes before the dialog is shown, such as those from filling the fields during
  // initialisation, are ignored.
  if (!IsWindowVisible()) return;
  struct Side {
    int field;
    CNumEdit& edit;
    UINT& margin;
    LONG& rect_side;
    int standard;
  };
  const Side sides[] = {
      {IDC_MARGIN_LEFT, m_editLeft, m_nLeftMargin, m_psd.rtMargin.left, edt4},
      {IDC_MARGIN_TOP, m_editTop, m_nTopMargin, m_psd.rtMargin.top, edt5},
      {IDC_MARGIN_RIGHT, m_editRight, m_nRightMargin, m_psd.rtMargin.right, edt6},
      {IDC_MARGIN_BOTTOM, m_editBottom, m_nBottomMargin, m_psd.rtMargin.bottom, edt7},
  };
  for (const Side& side : sides) {
    // Only the field that sent the change, and only once it has been subclassed, updates its
    // member, rtMargin and standard field.
    if (int(LOWORD(nID)) != side.field || !side.edit.m_hWnd) continue;
    side.margin = field_millimetres(side.edit);
    side.rect_side = LONG(FromMillimetres(int(side.margin)));
    // The bottom's standard field also carries the notes margin, so it is rebuilt rather than set
    // directly.
    if (side.standard == edt7) {
      ShowBottomWithNotes();
    } else {
      SetDlgItemInt(side.standard, side.margin);
    }
  }
}

void CGSPageSetupDialog::OnNotesMarginChange() {
  if (!IsWindowVisible() || !m_editNotes.m_hWnd) return;
  m_nNotesMargin = field_millimetres(m_editNotes);
  ShowBottomWithNotes();
}

void CGSPageSetupDialog::OnNotesSwitch() {
  // The switch is read directly, so the enabled fields and the bottom total follow the click at
  // once.
  m_bNotes = IsDlgButtonChecked(IDC_NOTES_SWITCH) ? 1 : 0;
  EnableNotes();
  ShowBottomWithNotes();
}

void CGSPageSetupDialog::OnContextMenu(CWnd* pWnd, CPoint point) {
  // Anything that print_dialog_help does not answer falls to the default handling; the flag marks
  // this as the page setup dialog.
  if (!print_dialog_help::AnswerContextMenu(*this, pWnd, point, true)) Default();
}

BOOL CGSPageSetupDialog::OnHelpInfo(HELPINFO* pHelpInfo) {
  if (print_dialog_help::AnswerHelpInfo(pHelpInfo)) return TRUE;
  return CPageSetupDialog::OnHelpInfo(pHelpInfo);
}

// --- CGSPrintDialog -----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGSPrintDialog, CPrintDialog)

BEGIN_MESSAGE_MAP(CGSPrintDialog, CPrintDialog)
  ON_CONTROL(EN_CHANGE, IDC_PRINT_NOTES_MARGIN, &CGSPrintDialog::OnNotesMarginChange)
  ON_CONTROL(BN_CLICKED, IDC_PRINT_NOTES_SWITCH, &CGSPrintDialog::OnNotesSwitch)
  ON_WM_CONTEXTMENU()
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CGSPrintDialog::CGSPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CPrintDialog(bPrintSetupOnly, dwFlags, pParentWnd) {
  // As for page setup: the program's template, and a hook that routes the template's messages into
  // this class.
  m_pd.Flags |= PD_ENABLEPRINTTEMPLATE | PD_ENABLEPRINTHOOK;
  m_pd.hInstance = AfxGetResourceHandle();
  m_pd.lpPrintTemplateName = MAKEINTRESOURCE(int(IDD_GS_PRINT));
  m_pd.lpfnPrintHook = AfxCommDlgProc;
  register_spin_class();
}

CGSPrintDialog::~CGSPrintDialog() = default;

void CGSPrintDialog::DoDataExchange(CDataExchange* pDX) {
  CPrintDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PRINT_NOTES_SPIN, m_spinNotes);
  DDX_Control(pDX, IDC_PRINT_NOTES_MARGIN, m_editNotes);
  DDX_Control(pDX, IDC_PRINT_WHOLE_ACT, m_btnWholeAct);
  DDX_Control(pDX, IDC_PRINT_CURRENT_PAGE, m_btnCurrentPage);
  DDX_Control(pDX, IDC_PRINT_SELECTION, m_btnSelection);
  DDX_Margin(pDX, IDC_PRINT_NOTES_MARGIN, m_nNotesMargin);
  // The notes margin is validated only while its field is enabled; the selection check is
  // exchanged with the other choices.
  if (m_editNotes.IsWindowEnabled()) DDV_NotesMargin(pDX, m_nNotesMargin, kNotesMinimum, kNotesMaximum);
  DDX_Check(pDX, IDC_PRINT_NOTES_SWITCH, m_bNotes);
  DDX_Check(pDX, IDC_PRINT_SELECTION, m_bSelection);
}

BOOL CGSPrintDialog::OnInitDialog() {
  CPrintDialog::OnInitDialog();
  hide_items(*this, kPrintHidden);
  // The whole-act button stays disabled as well as hidden.
  enable_item(*this, IDC_PRINT_WHOLE_ACT, FALSE);
  prepare_spin(m_spinNotes, m_editNotes, kPrintNotesRange);
  margins::ShowMargin(m_editNotes.m_hWnd, m_nNotesMargin);
  CheckDlgButton(IDC_PRINT_NOTES_SWITCH, m_bNotes ? BST_CHECKED : BST_UNCHECKED);
  enable_item(*this, chx2, FALSE);
  EnableNotes();
  // "Zaznaczony fragment" only with a selection in the text pane; otherwise (and without a text
  // pane, as for the print list) "Bieżącą stronę" is the one choice.
  const BOOL selection = m_bTextPane && m_bPaneSelection;
  // Exactly one of the two range buttons ends up checked; without a selection, the selection
  // button is also disabled.
  m_btnSelection.SetCheck(selection ? BST_CHECKED : BST_UNCHECKED);
  m_btnCurrentPage.SetCheck(selection ? BST_UNCHECKED : BST_CHECKED);
  m_btnSelection.EnableWindow(selection);
  return TRUE;
}

void CGSPrintDialog::EnableNotes() {
  enable_item(*this, IDC_PRINT_NOTES_MARGIN, m_bNotes);
  enable_item(*this, IDC_PRINT_NOTES_SPIN, m_bNotes);
}

void CGSPrintDialog::OnNotesMarginChange() {
  if (!IsWindowVisible() || !m_editNotes.m_hWnd) return;
  // Only the member changes here; this dialog has no standard field to update.
  m_nNotesMargin = field_millimetres(m_editNotes);
}

void CGSPrintDialog::OnNotesSwitch() {
  m_bNotes = IsDlgButtonChecked(IDC_PRINT_NOTES_SWITCH) ? 1 : 0;
  EnableNotes();
}

void CGSPrintDialog::OnContextMenu(CWnd* pWnd, CPoint point) {
  // The false flag marks this as the print dialog; anything unanswered falls to the default
  // handling.
  if (!print_dialog_help::AnswerContextMenu(*this, pWnd, point, false)) Default();
}

BOOL CGSPrintDialog::OnHelpInfo(HELPINFO* pHelpInfo) {
  if (print_dialog_help::AnswerHelpInfo(pHelpInfo)) return TRUE;
  return CPrintDialog::OnHelpInfo(pHelpInfo);
}
