/*
 * Lets the user choose how much of the place a view shows to add to the work's print list. On Add
 * it appends one print-list item to the list it was given, marks the work modified and adds the
 * matching rows to the print-list tab. AddViewPlaceToPrintList builds the dialog over a view's
 * work and text viewer and reports whether the list grew. The dialog's position is restored when
 * it opens and stored when Add closes it.
 */
#include "shell/print/printmark_quick_dlg.h"

#include "engine/frame/topic_layout.h"
#include "navigation/nav_bar.h"
#include "navigation/nav_commands.h"
#include "platform/framework/control_messages.h"
#include "resources/app_ids.h"
#include "shell/frame_placement.h"
#include "shell/library_title.h"
#include "shell/lumo_kal_doc.h"
#include "shell/print/printmark_tab.h"
#include "shell/view/lumo_kal_view.h"

using namespace resources;

namespace {
// Both OnInitDialog (restore) and OnAdd (store) use this one placement name, so the dialog reopens
// where it was left.
constexpr const char* kPlacementValue = "PrintmarkQuickPos";
}  // namespace

BEGIN_MESSAGE_MAP(CPrintmarkQuickDlg, CGSDialog)
  ON_COMMAND(IDC_PRINTMARK_ADD, &CPrintmarkQuickDlg::OnAdd)
END_MESSAGE_MAP()

CPrintmarkQuickDlg::CPrintmarkQuickDlg(std::vector<std::unique_ptr<CMvPrintmarkItem>>* pList,
                                       medview::ViewerHandle viewer, CLumoKALView* pView, CWnd* pParent)
    : CGSDialog(IDD_PRINTMARK_QUICK, pParent), m_pList(pList), m_pViewer(viewer), m_pView(pView) {}

BOOL CPrintmarkQuickDlg::OnInitDialog() {
  CGSDialog::OnInitDialog();
  // -1 when there is no viewer.
  m_nTopic = m_pViewer ? frame::MvGetCurrentTopic(m_pViewer) : -1;
  const int level = m_pView ? m_pView->GetActDescription().record.level : 0;
  // At issue level or deeper the whole-act choice is disabled and the visible unit is preselected.
  // Otherwise, including when there is no view (level 0), the whole act is preselected.
  if (level >= shell::kLevelIssue) {
    GetDlgItem(IDC_PRINTMARK_WHOLE_ACT)->EnableWindow(FALSE);
    CheckDlgButton(IDC_PRINTMARK_VISIBLE, BST_CHECKED);
  } else {
    CheckDlgButton(IDC_PRINTMARK_WHOLE_ACT, BST_CHECKED);
  }
  // A selected fragment and units chosen from a list cannot be kept as places yet: they add
  // nothing, so they are not offered.
  GetDlgItem(IDC_PRINTMARK_SELECTION)->EnableWindow(FALSE);
  GetDlgItem(IDC_PRINTMARK_CHOSEN)->EnableWindow(FALSE);
  frame_placement::RestorePosition(m_hWnd, kPlacementValue);
  return TRUE;
}

// Returns the first checked button in this order, or 0 when none is checked.
UINT CPrintmarkQuickDlg::GetChoice() const {
  for (UINT id : {IDC_PRINTMARK_SELECTION, IDC_PRINTMARK_VISIBLE, IDC_PRINTMARK_WHOLE_ACT, IDC_PRINTMARK_CHOSEN}) {
    if (IsDlgButtonChecked(int(id)) == BST_CHECKED) return id;
  }
  return 0;
}

void CPrintmarkQuickDlg::OnAdd() {
  const UINT choice = GetChoice();
  // Only the visible-unit and whole-act choices give a row mode. Anything else leaves mode 0,
  // nothing is added, and the dialog still closes with IDOK.
  const int mode = choice == IDC_PRINTMARK_VISIBLE    ? CPrintmarkTab::kVisibleUnit
                   : choice == IDC_PRINTMARK_WHOLE_ACT ? CPrintmarkTab::kWholeAct
                                                       : 0;
  if (mode && m_pList && m_pViewer) {
    // The print list is kept in the work file: the work has changed.
    auto item = std::make_unique<CMvPrintmarkItem>(m_pViewer, LibraryTitle(), 7);
    item->m_nRows = mode;
    m_pList->push_back(std::move(item));
    if (CLumoKALDoc* work = m_pView ? m_pView->GetWork() : nullptr) work->SetModifiedFlag(TRUE);
    COutputWnd* nav = navcmd::FindOutputWnd();
    // The tab's rows come from the same view's act description. Without the output window or its
    // tab, only the item is stored.
    if (nav && nav->GetPrintmarkTab() && m_pView) nav->GetPrintmarkTab()->AddRows(m_pView->GetActDescription(), mode);
  }
  // Stored before EndDialog, while the window still exists.
  frame_placement::Store(m_hWnd, kPlacementValue);
  EndDialog(IDOK);
}

BOOL AddViewPlaceToPrintList(CLumoKALView* pView) {
  CLumoKALDoc* work = pView ? pView->GetWork() : nullptr;
  // Without a work or a text viewer no dialog is shown.
  if (!work || !pView->GetTextPane().GetViewer()) return FALSE;
  const size_t before = work->GetPrintList().size();
  CPrintmarkQuickDlg dialog(&work->GetPrintList(), pView->GetTextPane().GetViewer(), pView, pView);
  // TRUE only when the user confirmed and the list really grew. An Add with no usable choice
  // returns IDOK but leaves the size unchanged, so it gives FALSE.
  return dialog.DoModal() == IDOK && work->GetPrintList().size() > before;
}
