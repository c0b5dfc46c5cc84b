/*
 * Runs the binders dialog, an editable list of the binders in the data folder and the fallback
 * folder. Adding a row creates a binder file, editing a row renames one, and deleting a row
 * deletes one. The editor keeps a blank placeholder row last and, after each add or rename, moves
 * the row to its place by NameBefore. It keeps the dialog's m_names in step with the list, and
 * m_strName and m_strOpen follow renames and deletions of the binder they name. OK returns the
 * selected name, whose path GetPath builds in the data folder.
 */
#include "navigation/custom_dlg.h"

#include <algorithm>
#include <cstdio>

#include "navigation/binder_store.h"
#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/framework/prompter.h"
#include "resources/app_ids.h"
#include "resources/resource_ids.h"
#include "shell/frame_placement.h"

using namespace resources;

namespace {

constexpr const char* kPlacementValue = "Custom";

// String `id` with `name` in the place of its "%s".
CString Message(UINT id, const CString& name) {
  // A string that fails to load gives the name alone, and only the first "%s" is replaced.
  CString format;
  if (!AfxLoadString(id, format)) return name;
  std::string text(format.GetString());
  if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name.GetString());
  return CString(text);
}

}  // namespace

// --- The editable list ------------------------------------------------------------------------------

BOOL CGSListBoxEditor::IsNameTaken(int nIndex, const CString& strName) {
  // Names match case-insensitively, and row nIndex, the one being edited, is not counted against
  // itself.
  CListBox* list = GetListBox();
  for (int i = 0, n = list->GetCount(); i < n; ++i) {
    CString text;
    list->GetText(i, text);
    if (i != nIndex && text.CompareNoCase(strName) == 0) return TRUE;
  }
  return FALSE;
}

void CGSListBoxEditor::OnItemAdded(int nIndex, const CString& strText) {
  const CString name(binders::TrimName(strText.GetString()));
  CListBox* list = GetListBox();
  // Removes the row just added when a check fails, so no row stands for a binder that was never
  // made.
  auto drop = [&] {
    if (nIndex >= 0 && nIndex < list->GetCount()) list->DeleteString(UINT(nIndex));
  };
  // The checks run in this order: empty, already in the list, invalid, the user's consent, and
  // only then creating the file.
  if (name.IsEmpty()) {
    AfxMessageBox(IDS_BINDER_NAME_EMPTY, MB_OK | MB_ICONEXCLAMATION);
    drop();
    return;
  }
  if (IsNameTaken(nIndex, name)) {
    AfxMessageBox(Message(IDS_BINDER_EXISTS, name), MB_OK | MB_ICONEXCLAMATION);
    drop();
    return;
  }
  if (!binders::IsValidName(name.GetString())) {
    AfxMessageBox(CString(binders::ErrorMessage(binders::BinderError::BadName, name.GetString())),
                  MB_OK | MB_ICONEXCLAMATION);
    drop();
    return;
  }
  if (AfxMessageBox(Message(IDS_BINDER_CREATE, name), MB_YESNO | MB_ICONQUESTION) != IDYES) {
    drop();
    return;
  }
  const binders::BinderError error = binders::CreateBinder(m_pDialog->GetFolder(), name.GetString());
  // Exists is taken as success: a file of that name already in the data folder becomes the listed
  // binder.
  if (error != binders::BinderError::None && error != binders::BinderError::Exists) {
    AfxMessageBox(CString(binders::ErrorMessage(error, name.GetString())), MB_OK | MB_ICONEXCLAMATION);
    drop();
    return;
  }
  // The row shows the trimmed name, so " Contracts " becomes "Contracts".
  if (name != strText) ReplaceItemText(nIndex, name);
  m_pDialog->GetNames().push_back(name.GetString());
  PlaceInOrder(nIndex);
}

void CGSListBoxEditor::PlaceInOrder(int nIndex) {
  CListBox* list = GetListBox();
  if (nIndex < 0 || nIndex >= list->GetCount()) return;
  CString name;
  list->GetText(nIndex, name);
  list->DeleteString(UINT(nIndex));
  // Before the first named entry that comes after it, else after the last named one (the empty
  // row for a new name stays last).
  int at = 0;
  for (int i = 0, n = list->GetCount(); i < n; ++i) {
    CString text;
    list->GetText(i, text);
    if (binders::TrimName(text.GetString()).empty()) continue;
    // With the rows "Akty", "Prawo" and the blank one, "Kodeks" passes "Akty" (at becomes 1) and
    // stops before "Prawo", so it is inserted at 1.
    if (binders::NameBefore(name.GetString(), text.GetString())) {
      at = i;
      break;
    }
    at = i + 1;
  }
  list->InsertString(at, name);
  SelectItem(at);
}

void CGSListBoxEditor::OnItemChanged(int nIndex, const CString& strOld, const CString& strNew) {
  const CString name(binders::TrimName(strNew.GetString()));
  // An empty new name restores the old text, and nothing on disk changes.
  if (name.IsEmpty()) {
    ReplaceItemText(nIndex, strOld);
    return;
  }
  CListBox* list = GetListBox();
  // Editing the last row uses up the placeholder, so a new blank row is added to keep one last.
  if (nIndex == list->GetCount() - 1 && UsesPlaceholder()) list->AddString("");
  // A row that had no name had no binder, so there is nothing to rename and only its text is
  // trimmed.
  if (strOld.IsEmpty()) {
    if (name != strNew) ReplaceItemText(nIndex, name);
    return;
  }
  // A name that another row holds is refused as Exists before the file system is asked.
  binders::BinderError error = IsNameTaken(nIndex, name) ? binders::BinderError::Exists : binders::BinderError::None;
  if (error == binders::BinderError::None) {
    error = binders::RenameBinder(m_pDialog->GetFolder(), strOld.GetString(), name.GetString());
  }
  if (error != binders::BinderError::None) {
    // The old binder stays as it was, under its old name.
    AfxMessageBox(CString(binders::ErrorMessage(error, name.GetString())), MB_OK | MB_ICONEXCLAMATION);
    ReplaceItemText(nIndex, strOld);
    return;
  }
  if (name != strNew) ReplaceItemText(nIndex, name);
  auto& names = m_pDialog->GetNames();
  // Every copy of the old name in m_names, along with the dialog's chosen and open names, now
  // follows the binder to its new name.
  std::replace(names.begin(), names.end(), std::string(strOld.GetString()), std::string(name.GetString()));
  if (m_pDialog->m_strName == strOld) m_pDialog->m_strName = name;
  if (m_pDialog->m_strOpen == strOld) m_pDialog->m_strOpen = name;
  PlaceInOrder(nIndex);
}

BOOL CGSListBoxEditor::CanDelete(int, const CString& strText) {
  const CString name(binders::TrimName(strText.GetString()));
  // A row with no valid name, or whose file is not in the data folder (such as a binder read only
  // from the fallback folder), leaves the list without a question, and no file is touched.
  if (name.IsEmpty() || !binders::IsValidName(name.GetString())) return TRUE;
  if (!base::file_exists(binders::BinderPath(m_pDialog->GetFolder(), name.GetString()))) return TRUE;
  CString question;
  AfxLoadString(IDS_BINDER_DELETE, question);
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
  // The chosen and open names are cleared first, so the dialog no longer names the deleted binder.
  if (m_pDialog->m_strName == name) m_pDialog->m_strName.Empty();
  if (m_pDialog->m_strOpen == name) m_pDialog->m_strOpen.Empty();
  binders::DeleteBinder(m_pDialog->GetFolder(), name.GetString());
  auto& names = m_pDialog->GetNames();
  names.erase(std::remove(names.begin(), names.end(), std::string(name.GetString())), names.end());
  return TRUE;
}

// --- The dialog ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCustomDlg, CGSDialog)
  ON_CONTROL(LBN_SELCHANGE, IDC_BINDER_LIST, &CCustomDlg::OnSelChange)
  ON_CONTROL(LBN_DBLCLK, IDC_BINDER_LIST, &CCustomDlg::OnOK)
  ON_CONTROL(BN_CLICKED, IDC_BINDER_NEW, &CCustomDlg::OnNew)
  ON_CONTROL(BN_CLICKED, IDC_BINDER_RENAME, &CCustomDlg::OnRename)
  ON_CONTROL(BN_CLICKED, IDC_BINDER_DELETE, &CCustomDlg::OnDelete)
  ON_CONTROL(BN_CLICKED, IDC_BINDER_OPEN, &CCustomDlg::OnOK)
END_MESSAGE_MAP()

CCustomDlg::CCustomDlg(const std::string& folder, const std::string& fallback, const CString& open, CWnd* pParent)
    : CGSDialog(IDD_BINDERS_DLG, pParent),
      m_strName(open),
      m_strOpen(open),
      m_editor(this),
      m_folder(folder),
      m_fallback(fallback) {}

CCustomDlg::~CCustomDlg() = default;

CString CCustomDlg::GetPath() const {
  // The path is always in the data folder, even for a binder listed from the fallback folder; an
  // empty name gives an empty path.
  return m_strName.IsEmpty() ? CString() : CString(binders::BinderPath(m_folder, m_strName.GetString()));
}

BOOL CCustomDlg::OnInitDialog() {
  CGSDialog::OnInitDialog();
  frame_placement::RestorePosition(m_hWnd, kPlacementValue);
  // The header caption is set only when the editor could attach to the list.
  if (m_editor.Initialize(this, IDC_BINDER_LIST, LBE_BUTTONS | LBE_TOOLTIPS | LBE_SHORTCUTS | LBE_NEWBUTTON |
                                                    LBE_DELBUTTON)) {
    // The header draws its caption as it stands: no mnemonic mark.
    m_editor.SetWindowText(CString("Segregatory:"));
  }
  m_names = binders::ListBinders(m_folder, m_fallback);
  CListBox* list = m_editor.GetListBox() ? m_editor.GetListBox() : nullptr;
  if (list) {
    // The placeholder row the editor keeps stays last.
    int current = -1;
    // Names go in before the placeholder row in ListBinders' order, and the row of the name passed
    // in is selected; when it is not found, -1 selects none.
    for (size_t i = 0; i < m_names.size(); ++i) {
      list->InsertString(int(i), CString(m_names[i]));
      if (!m_strName.IsEmpty() && m_names[i] == m_strName.GetString()) current = int(i);
    }
    m_editor.SelectItem(current);
  }
  UpdateButtons();
  return TRUE;
}

CString CCustomDlg::SelectedName() {
  CListBox* list = m_editor.GetListBox();
  const int index = list ? list->GetCurSel() : -1;
  CString text;
  if (index >= 0) list->GetText(index, text);
  // Trimming makes the blank placeholder row read as no name.
  return CString(binders::TrimName(text.GetString()));
}

void CCustomDlg::UpdateButtons() {
  // Open, rename and delete are enabled only while a named row is selected.
  const BOOL named = !SelectedName().IsEmpty();
  for (UINT id : {IDC_BINDER_OPEN, IDC_BINDER_RENAME, IDC_BINDER_DELETE}) {
    if (CWnd* button = GetDlgItem(int(id))) button->EnableWindow(named);
  }
}

void CCustomDlg::OnSelChange() { UpdateButtons(); }

void CCustomDlg::OnNew() {
  if (m_editor.GetListBox()) m_editor.NewItem();
}

void CCustomDlg::OnRename() {
  CListBox* list = m_editor.GetListBox();
  const int index = list ? list->GetCurSel() : -1;
  if (index >= 0 && !SelectedName().IsEmpty()) m_editor.EditItem(index, FALSE, nullptr);
}

void CCustomDlg::OnDelete() {
  // The buttons are updated afterwards, since the selected row may be gone.
  if (m_editor.GetListBox() && !SelectedName().IsEmpty()) m_editor.DeleteSelected();
  UpdateButtons();
}

void CCustomDlg::OnOK() {
  // Enter or a double click during an in-place edit ends the edit instead of closing the dialog.
  if (m_editor.IsEditing()) {
    m_editor.EndEdit();
    return;
  }
  const CString name = SelectedName();
  // With no named row selected, OK does nothing and the dialog stays open.
  if (name.IsEmpty()) return;
  m_strName = name;
  frame_placement::Store(m_hWnd, kPlacementValue);
  EndDialog(IDOK);
}

void CCustomDlg::OnCancel() {
  if (m_editor.IsEditing()) return;  // Esc ends the in-place edit first
  frame_placement::Store(m_hWnd, kPlacementValue);
  EndDialog(IDCANCEL);
}
