/*
 * Asks for the library folder. OnInitDialog puts m_strFolder into the folder field. DoDataExchange
 * binds the buttons, the Old Style check and the field. OK reads the field's text back into
 * m_strFolder before the dialog closes.
 */
#include "shell/insert_cd_dlg.h"

#include "platform/base/cp1250.h"
#include "platform/framework/data_exchange.h"
#include "resources/app_ids.h"

namespace {
// The folder field asks for a repaint of itself with this notification code.
constexpr UINT kFolderRepaint = 1024;
}  // namespace

BEGIN_MESSAGE_MAP(CInsertCDDlg, CGSDialog)
  ON_CONTROL(BN_CLICKED, resources::IDC_INSERT_CD_OLD_STYLE, &CInsertCDDlg::OnOldStyle)
  ON_CONTROL(kFolderRepaint, resources::IDC_INSERT_CD_FOLDER, &CInsertCDDlg::OnFolderRepaint)
  ON_CONTROL(BN_CLICKED, resources::IDC_INSERT_CD_OK, &CInsertCDDlg::OnAccept)
  ON_CONTROL(BN_CLICKED, resources::IDC_INSERT_CD_CANCEL, &CInsertCDDlg::OnBreak)
END_MESSAGE_MAP()

CInsertCDDlg::CInsertCDDlg(CWnd* pParentWnd) : CGSDialog(resources::IDD_INSERT_CD, pParentWnd) {}

BOOL CInsertCDDlg::OnInitDialog() {
  CGSDialog::OnInitDialog();
  SetDefID(resources::IDC_INSERT_CD_OK);
  m_wndFolder.SetWindowText(m_strFolder);
  return TRUE;
}

void CInsertCDDlg::DoDataExchange(CDataExchange* pDX) {
  CGSDialog::DoDataExchange(pDX);
  DDX_Control(pDX, resources::IDC_INSERT_CD_OK, m_btnOk);
  DDX_Control(pDX, resources::IDC_INSERT_CD_CANCEL, m_btnBreak);
  DDX_Control(pDX, resources::IDC_INSERT_CD_OLD_STYLE, m_btnOldStyle);
  DDX_Check(pDX, resources::IDC_INSERT_CD_OLD_STYLE, m_nOldStyle);
  DDX_Text(pDX, resources::IDC_INSERT_CD_FOLDER, m_strFolder);
  // The field's chooser follows m_nOldStyle as read by the last exchange, which is why OnOldStyle
  // runs UpdateData(TRUE).
  DDX_FolderControl(pDX, resources::IDC_INSERT_CD_FOLDER, m_wndFolder,
                    m_nOldStyle ? CGetFolderControl::kOldStyleDialog : 0,
                    CString(base::cp1250::from_utf8("Wybór katalogu")));
}

void CInsertCDDlg::OnOldStyle() { UpdateData(TRUE); }

void CInsertCDDlg::OnFolderRepaint() {
  CRect rect;
  m_wndFolder.GetWindowRect(&rect);
  ScreenToClient(&rect);
  // The field's screen rectangle is turned into dialog coordinates so the repaint covers the field
  // and its child windows.
  RedrawWindow(&rect, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CInsertCDDlg::OnOK() {
  // The folder is taken from the field itself before the base OnOK closes the dialog.
  m_wndFolder.GetWindowText(m_strFolder);
  CGSDialog::OnOK();
}

void CInsertCDDlg::OnAccept() { OnOK(); }

// Ends with IDCANCEL and reads nothing from the field.
void CInsertCDDlg::OnBreak() { EndDialog(IDCANCEL); }
