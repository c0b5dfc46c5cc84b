/*
 * Offers a bookmark for the place the viewer shows. The reference, kind and date of its act are
 * filled in from the act description, and the proposed name comes from the title and, when the
 * view is scrolled below the unit's top, the first words shown. Adding makes a CMvBookmarkItem for
 * the viewer and title and hands it to the caller's list. It then shows the item as a row of the
 * navigator's bookmark tab or, when there is no such tab, marks the current work modified. Adding
 * and closing both store the dialog's position under kPlacementValue, which OnInitDialog restores.
 */
#include "navigation/bookmark_quick_dlg.h"

#include "engine/frame/selection.h"
#include "engine/medview/viewer_scroll.h"
#include "navigation/bookmark_tab.h"
#include "navigation/nav_bar.h"
#include "navigation/nav_commands.h"
#include "platform/framework/control_messages.h"
#include "resources/app_ids.h"
#include "shell/frame_placement.h"
#include "shell/lumo_kal_doc.h"

using namespace resources;

namespace {
constexpr const char* kPlacementValue = "BookmarkQuickPos";
constexpr size_t kPlaceWords = 40;
}  // namespace

BEGIN_MESSAGE_MAP(CBookmarkQuickDlg, CGSDialog)
  ON_CONTROL(BN_CLICKED, IDC_BOOKMARK_ADD, &CBookmarkQuickDlg::OnAdd)
  ON_CONTROL(BN_CLICKED, IDC_BOOKMARK_CLOSE, &CBookmarkQuickDlg::OnClose)
END_MESSAGE_MAP()

CBookmarkQuickDlg::CBookmarkQuickDlg(std::vector<std::unique_ptr<CMvBookmarkItem>>* bookmarks,
                                     medview::ViewerHandle viewer, title::TitleHandle* title,
                                     const shell::ActDescription& description, CWnd* pParent)
    : CGSDialog(IDD_BOOKMARK_QUICK, pParent),
      m_pBookmarks(bookmarks),
      m_viewer(viewer),
      m_pTitle(title),
      m_description(description) {}

CBookmarkQuickDlg::~CBookmarkQuickDlg() = default;

BOOL CBookmarkQuickDlg::OnInitDialog() {
  CGSDialog::OnInitDialog();
  RestorePlacement();
  // The note and its label have no use.
  for (UINT id : {IDC_BOOKMARK_QUICK_NOTE_LABEL, IDC_BOOKMARK_QUICK_NOTE}) {
    if (CWnd* item = GetDlgItem(int(id))) item->ShowWindow(SW_HIDE);
  }
  shell::ContentsRecord act = m_description.record;
  // With a current work, the description's record is replaced by the act record
  // navcmd::ActRecordOf finds for it; without one, the description's own record is described.
  if (const CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork()) act = navcmd::ActRecordOf(*work, m_description);
  const navtext::BookmarkFields fields = navtext::DescribeBookmark(m_description, act);
  SetDlgItemText(IDC_BOOKMARK_REFERENCE, CString(fields.reference));
  SetDlgItemText(IDC_BOOKMARK_KIND, CString(fields.kind));
  SetDlgItemText(IDC_BOOKMARK_DATE, CString(fields.date));
  // A place below the unit's top is named by the words it shows first as well.
  std::string words;
  // A vertical thumb of 0 means the unit's top is shown, so the words stay empty and PlaceName
  // names the place by the title alone.
  if (m_viewer && medview::MvGetVerticalThumb(m_viewer) > 0) words = frame::MvGetTopWords(m_viewer, kPlaceWords);
  SetDlgItemText(IDC_BOOKMARK_NAME, CString(navtext::PlaceName(words, navtext::TitleText(m_description))));
  SendDlgItemMessage(m_hWnd, IDC_BOOKMARK_NAME, EM_LIMITTEXT, kNameLimit, 0);
  SetDefID(IDC_BOOKMARK_ADD);
  return TRUE;
}

void CBookmarkQuickDlg::OnAdd() {
  CString name = GetDlgItemText(IDC_BOOKMARK_NAME);
  // EM_LIMITTEXT bounds only what the user types, not text set before it, so a long proposed name
  // left unedited is cut here.
  if (name.GetLength() > kNameLimit) name = name.Left(kNameLimit);
  if (m_pBookmarks) {
    auto bookmark = std::make_unique<CMvBookmarkItem>(name, m_viewer, m_pTitle, CString());
    // The caller's list owns the item once it is moved in; m_pAdded keeps a plain pointer to it
    // for the tab row.
    m_pAdded = bookmark.get();
    m_pBookmarks->push_back(std::move(bookmark));
    // Without a bookmark tab to show the new row, the work is marked modified so the added
    // bookmark still counts as an unsaved change.
    if (COutputWnd* nav = navcmd::FindOutputWnd(); nav && nav->GetBookmarkTab()) {
      nav->GetBookmarkTab()->InsertRow(m_description, name, m_pAdded);
    } else if (CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork()) {
      work->SetModifiedFlag();
    }
  }
  SavePlacement();
  EndDialog(IDOK);
}

void CBookmarkQuickDlg::OnClose() {
  SavePlacement();
  EndDialog(IDCANCEL);
}

// Esc takes the same path as the close button, so the position is stored either way.
void CBookmarkQuickDlg::OnCancel() { OnClose(); }

void CBookmarkQuickDlg::RestorePlacement() { frame_placement::RestorePosition(m_hWnd, kPlacementValue); }

void CBookmarkQuickDlg::SavePlacement() { frame_placement::Store(m_hWnd, kPlacementValue); }
