/*
 * Implements the document: its title and path, its list of views, reading and writing its contents
 * through Serialize and a CArchive, and the flow for saving before a close. Loading reads the
 * whole file into memory before Serialize sees it. Saving serializes into memory before anything
 * is written, so a format error never reaches the disk half-done. Closing goes through the views'
 * frames, and each view's removal re-enters OnChangedViewList, which would close the document
 * again if auto-delete stayed on. OnCloseDocument therefore turns auto-delete off while it works.
 * Failures are shown to the user through ReportSaveLoadException, with the reason texts from the
 * framework helpers.
 */
#include "platform/framework/document.h"

#include <algorithm>
#include <memory>

#include "platform/base/cfile.h"
#include "platform/base/cp1250.h"
#include "platform/base/os_file.h"
#include "platform/framework/app.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/prompter.h"
#include "platform/framework/view.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {
// The text of a Polish message with one "%1" replaced.
CString message(const char* utf8, const CString& arg) {
  // The UTF-8 text is converted to CP1250 before searching, and only the first "%1" is replaced.
  // For "ab %1." with arg "x", Find gives 3, so Left(3) + "x" + Mid(5) makes "ab x.".
  CString text(base::cp1250::from_utf8(utf8));
  int at = text.Find("%1");
  return at < 0 ? text : text.Left(at) + arg + text.Mid(at + 2);
}
}  // namespace

namespace framework {

// Maps each operating-system error kind to the sentence shown under the "cannot open/save" line.
// The strings stay UTF-8 here and are converted when shown.
const char* file_error_reason(base::OsError e) {
  switch (e) {
    case base::OsError::None: return "";
    case base::OsError::NotFound: return "Nie znaleziono pliku lub folderu.";
    case base::OsError::Access:
      return "Brak dostępu: plik lub folder jest tylko do odczytu albo brak do niego uprawnień.";
    case base::OsError::Exists: return "Plik o tej nazwie już istnieje.";
    case base::OsError::NoSpace: return "Brak miejsca na dysku.";
    case base::OsError::TooManyOpen: return "Otwartych jest zbyt wiele plików.";
    case base::OsError::Invalid: return "Nieprawidłowa nazwa pliku lub folderu.";
    case base::OsError::Io: return "Błąd odczytu lub zapisu na dysku.";
    case base::OsError::Loop:
      return "Dowiązanie symboliczne o tej nazwie prowadzi w pętli z powrotem do siebie, a nie do pliku; pozostało "
             "bez zmian.";
  }
  // Reached only by a value outside the listed cases, which falls back to the general read/write
  // sentence.
  return "Błąd odczytu lub zapisu na dysku.";
}

// Tells a file that ended too early apart from any other archive failure, which is put down to a
// damaged or foreign file.
const char* archive_error_reason(const CArchiveException& e) {
  return e.m_cause == CArchiveException::endOfFile ? "Plik jest niepełny lub uszkodzony."
                                                   : "Plik jest uszkodzony albo nie jest plikiem tego programu.";
}

}  // namespace framework

CDocument::~CDocument() {
  // Views outliving their document must not reach it.
  for (CView* v : m_viewList) v->m_pDocument = nullptr;
}

// A null title becomes empty. Every view's frame is asked to redraw its caption, so a frame
// holding two views of this document is updated twice.
void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  for (CView* v : m_viewList) {
    if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
  }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
  // The full name: a work named as typed in another folder is still this file.
  m_strPathName = base::full_path(CString(lpszPathName ? lpszPathName : ""));
  // The title is the text after the last '/'. For "/home/u/a.doc", ReverseFind gives 7 and the
  // title is "a.doc"; with no slash it gives -1 and the whole path becomes the title.
  int slash = m_strPathName.ReverseFind('/');
  SetTitle(m_strPathName.Mid(slash + 1));
  // The path reaches the recent-file list only when an application object exists.
  if (bAddToMRU && AfxGetApp()) AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView) {
  // Null and already-listed views are ignored, so each view appears once and a repeat does not
  // fire OnChangedViewList.
  if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end()) return;
  m_viewList.push_back(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
  // Removing a view that is not listed does nothing, and OnChangedViewList is not called.
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  pView->m_pDocument = nullptr;
  OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const {
  // Positions are 1-based indices cast to POSITION, so null can mean "no more". The first view is
  // index 1.
  return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t(1));
}

CView* CDocument::GetNextView(POSITION& pos) const {
  auto index = reinterpret_cast<std::uintptr_t>(pos);
  if (index == 0 || index > m_viewList.size()) {
    pos = nullptr;
    return nullptr;
  }
  CView* v = m_viewList[index - 1];
  // With two views, the first call takes pos 1, returns view 0 and sets pos to 2. The second call
  // returns view 1 and sets pos to null, because 2 is not less than the size. An out-of-range
  // position ends the walk and returns null.
  pos = index < m_viewList.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
  return v;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // Works on a copy because an OnUpdate handler may add or remove views, which would invalidate
  // iterators into m_viewList.
  std::vector<CView*> views = m_viewList;
  for (CView* v : views) {
    if (v != pSender) v->OnUpdate(pSender, lHint, pHint);
  }
}

BOOL CDocument::OnNewDocument() {
  // Clears contents and path, keeps the title, and marks the document as unmodified.
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  std::vector<uint8_t> bytes;
  // The whole file is read before the current contents are touched, so a missing or unreadable
  // file leaves the open document as it was.
  base::OsError e = base::read_file(base::os_path(lpszPathName), bytes);
  if (e != base::OsError::None) {
    ReportSaveLoadException(lpszPathName, framework::file_error_reason(e), FALSE);
    return FALSE;
  }
  // What saves of programs no longer running left half-written beside the file goes.
  base::remove_stale_temporaries_of(base::os_path(lpszPathName));
  // From here on the old contents are gone, whether or not the read succeeds.
  DeleteContents();
  SetModifiedFlag(TRUE);  // a failed read leaves contents that do not match the file
  try {
    CArchive ar(bytes);
    ar.m_pDocument = this;
    Serialize(ar);
  } catch (const CArchiveException& ex) {
    // A partly read archive is discarded, and the modified flag set above stays TRUE.
    DeleteContents();
    ReportSaveLoadException(lpszPathName, framework::archive_error_reason(ex), FALSE);
    return FALSE;
  }
  // Only a complete Serialize marks the document as matching its file.
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  std::vector<uint8_t> bytes;
  try {
    // Serialize writes into an archive built without bytes, and TakeBytes moves out what it wrote.
    // Nothing reaches the disk if Serialize throws.
    CArchive ar;
    ar.m_pDocument = this;
    Serialize(ar);
    bytes = ar.TakeBytes();
  } catch (const CArchiveException& ex) {
    ReportSaveLoadException(lpszPathName, framework::archive_error_reason(ex), TRUE);
    return FALSE;
  }
  // The old file stays whole until the new one is completely written.
  base::OsError e = base::write_file_atomic(base::os_path(lpszPathName), bytes);
  if (e != base::OsError::None) {
    ReportSaveLoadException(lpszPathName, framework::file_error_reason(e), TRUE);
    return FALSE;
  }
  // The flag clears only after the write succeeded; renaming is left to DoSave.
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, const char* what, BOOL bSaving) {
  CString text = message(bSaving ? "Nie można zapisać pliku %1." : "Nie można otworzyć pliku %1.",
                         CString(lpszPathName));
  // The reason goes on a second line, and only when one was given.
  if (what && *what) text += CString("\n") + CString(base::cp1250::from_utf8(what));
  AfxMessageBox(text, MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument() {
  // Destroying the frames removes the views; the document must not delete itself meanwhile.
  BOOL auto_delete = m_bAutoDelete;
  m_bAutoDelete = FALSE;
  // Each pass removes at least the front view. Destroying a frame other than the main window
  // removes its views; in the main window only the view itself is destroyed, so the main frame
  // stays.
  while (!m_viewList.empty()) {
    CView* v = m_viewList.front();
    CFrameWnd* frame = v->GetParentFrame();
    if (frame && frame != AfxGetMainWnd()) {
      PreCloseFrame(frame);
      frame->DestroyWindow();
    } else {
      v->DestroyWindow();
    }
    // A view that did not leave (no window) is taken off by hand so the loop ends.
    if (!m_viewList.empty() && m_viewList.front() == v) RemoveView(v);
  }
  // Restored before the check below, so that check sees the caller's setting.
  m_bAutoDelete = auto_delete;
  DeleteContents();
  // Only auto-deleting documents that belong to a template are destroyed here.
  if (m_bAutoDelete && m_pDocTemplate) {
    // The template hands over its ownership: `self` ends this document on return, so nothing
    // may touch a member after this line.
    std::unique_ptr<CDocument> self = m_pDocTemplate->RemoveDocument(this);
  }
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  // The name shown is the last part of the path, or of the title for a document never saved. For
  // example, "/d/a.txt" gives "a.txt".
  CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
  int slash = name.ReverseFind('/');
  name = name.Mid(slash + 1);
  // The name in quotes reads in any case the sentence needs ("nienazwana praca" as much as a file).
  switch (AfxMessageBox(message("Czy zapisać zmiany w dokumencie „%1”?", name), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      // Yes lets the close go on only if the save succeeded, so a cancelled save-as dialog keeps
      // the document open.
      return DoFileSave();
    case IDNO:
      return TRUE;
    // Cancel, or closing the box, stops the close.
    default:
      return FALSE;
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
  // Another frame still shows this document: closing this one loses nothing.
  for (CView* v : m_viewList) {
    // A single view in a different frame is enough to allow closing without asking.
    if (v->GetParentFrame() != pFrame) return TRUE;
  }
  return SaveModified();
}

void CDocument::OnChangedViewList() {
  // When the last view leaves an auto-deleting document, the document closes itself. This is why
  // OnCloseDocument switches auto-delete off during its loop.
  if (m_viewList.empty() && m_bAutoDelete) {
    OnCloseDocument();
    return;
  }
  for (CView* v : m_viewList) {
    if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
  }
}

// Hook called for each frame that OnCloseDocument destroys; it does nothing here.
void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  CString path(lpszPathName ? lpszPathName : "");
  if (path.IsEmpty()) {
    // With no path given, the user is asked, and the proposed name is the current path or title.
    path = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CString ext;
    // The template's first extension is added only when the name has no dot. With a filter
    // extension of ".txt;.log", SpanExcluding gives ".txt", so "Doc1" becomes "Doc1.txt".
    if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
        !ext.IsEmpty() && path.ReverseFind('.') < 0) {
      path += ext.SpanExcluding(";");
    }
    CWinApp* app = AfxGetApp();
    // With no application, or when the user cancels the save dialog (FALSE: not an open dialog),
    // nothing is saved and FALSE is returned.
    if (!app || !app->DoPromptFileName(path, 0, 0, FALSE, m_pDocTemplate)) return FALSE;
  }
  if (!OnSaveDocument(path)) return FALSE;
  // With bReplace, a successful save renames the document to the new path and adds it to the
  // recent files; without it, the document keeps its old path.
  if (bReplace) SetPathName(path);
  return TRUE;
}

BOOL CDocument::DoFileSave() {
  // A document never saved asks where to save; one whose file became read-only says so first.
  if (m_strPathName.IsEmpty()) return DoSave(nullptr);
  // A read-only existing file is reported with the access sentence, and the save-as dialog is
  // offered instead of a write that would fail.
  if (base::file_exists(base::os_path(m_strPathName)) && base::is_read_only(base::os_path(m_strPathName))) {
    ReportSaveLoadException(m_strPathName, framework::file_error_reason(base::OsError::Access), TRUE);
    return DoSave(nullptr);
  }
  return DoSave(m_strPathName);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Commands the document does not handle go next to its template, if it has one.
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileClose() {
  // Cancel in the save question leaves the document open.
  if (!SaveModified()) return;
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
// Save As always asks for a path and renames the document to it.
void CDocument::OnFileSaveAs() { DoSave(nullptr); }
