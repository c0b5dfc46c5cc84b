#include "shell/view/lumo_kal_view.h"

#include <algorithm>

#include "engine/frame/clipboard_render.h"
#include "engine/frame/hit_marks.h"
#include "engine/frame/painting.h"
#include "engine/frame/scrolling.h"
#include "engine/frame/selection.h"
#include "engine/frame/topic_layout.h"
#include "engine/medview/engine_titles.h"
#include "engine/medview/viewer_selection.h"
#include "navigation/nav_commands.h"
#include "pictures/sheets/lumo_bmp_view.h"
#include "navigation/topic_ole.h"
#include "platform/base/cp1250.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/status_bar.h"
#include "toolkit/frame/sec_status_bar.h"
#include "platform/shell/drag_drop.h"
#include "platform/win/cmd_ui.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_api.h"
#include "resources/resource_ids.h"
#include "shell/annotations_dlg.h"
#include "shell/print/printmark_quick_dlg.h"
#include "shell/library_title.h"
#include "navigation/act_dlg.h"
#include "navigation/bookmark_quick_dlg.h"
#include "navigation/du_tree.h"
#include "navigation/gtf_sheet.h"
#include "navigation/history_tab.h"
#include "navigation/nav_bar.h"
#include "navigation/nav_commands.h"
#include "shell/core/library_tree.h"
#include "shell/lumo_app.h"
#include "shell/lumo_kal_doc.h"
#include "shell/main_frame.h"
#include "shell/view/view_rules.h"

namespace {

constexpr COLORREF kPaneBackground = 0x808080;
// Pixels below the text's top edge that a place gone to may begin at and still count as on top.
constexpr int32_t kTargetTopSlack = 2;
constexpr UINT kPaneCursor = 103;

// The wait cursor while a jump moves the panes; the cursor before it comes back however it ends.
class WaitCursor {
 public:
  WaitCursor() : previous_(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { ::SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

// The in-act query's results, one set for the whole program: the topic list (which owns the hits),
// its hits and the view that ran the query.
struct InActResults {
  medview::TopicListHandle list = nullptr;
  fts::HitHighlightHandle hits = nullptr;
  CLumoKALView* owner = nullptr;
};
InActResults g_in_act;
std::string g_last_selection_search;

HBRUSH FirstHitBrush() {
  static HBRUSH brush = ::CreateSolidBrush(0x800000);
  return brush;
}
HBRUSH SecondHitBrush() {
  static HBRUSH brush = ::CreateSolidBrush(0x4000);
  return brush;
}

bool CtrlDown() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

}  // namespace

IMPLEMENT_DYNCREATE(CLumoKALView, CFormView)

BEGIN_MESSAGE_MAP(CLumoKALView, CFormView)
  ON_WM_CTLCOLOR()
  ON_WM_SIZE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_SETFOCUS()
  ON_COMMAND(::ID_EDIT_COPY, &CLumoKALView::OnEditCopy)
  ON_UPDATE_COMMAND_UI(::ID_EDIT_COPY, &CLumoKALView::OnUpdateEditCopy)
  ON_COMMAND(resources::ID_ADD_TO_BINDER, &CLumoKALView::OnAddToBinder)
  ON_UPDATE_COMMAND_UI(resources::ID_ADD_TO_BINDER, &CLumoKALView::OnUpdateAddToBinder)
  ON_COMMAND(resources::ID_EDIT_SELECT_ALL, &CLumoKALView::OnSelectAll)
  ON_COMMAND(resources::ID_NEXT_PAGE, &CLumoKALView::OnNextPage)
  ON_UPDATE_COMMAND_UI(resources::ID_NEXT_PAGE, &CLumoKALView::OnUpdateNextPage)
  ON_COMMAND(resources::ID_PREVIOUS_PAGE, &CLumoKALView::OnPreviousPage)
  ON_UPDATE_COMMAND_UI(resources::ID_PREVIOUS_PAGE, &CLumoKALView::OnUpdatePreviousPage)
  ON_COMMAND(resources::ID_SMOOTH_SCROLL, &CLumoKALView::OnSmoothScroll)
  ON_UPDATE_COMMAND_UI(resources::ID_SMOOTH_SCROLL, &CLumoKALView::OnUpdateSmoothScroll)
  ON_COMMAND(resources::ID_NEXT_FOUND, &CLumoKALView::OnNextFound)
  ON_UPDATE_COMMAND_UI(resources::ID_NEXT_FOUND, &CLumoKALView::OnUpdateNextFound)
  ON_COMMAND(::ID_EDIT_UNDO, &CLumoKALView::OnGoBack)
  ON_UPDATE_COMMAND_UI(::ID_EDIT_UNDO, &CLumoKALView::OnUpdateGoBack)
  ON_COMMAND(resources::ID_HIGHLIGHT_FOUND, &CLumoKALView::OnHighlightFound)
  ON_UPDATE_COMMAND_UI(resources::ID_HIGHLIGHT_FOUND, &CLumoKALView::OnUpdateHighlightFound)
  ON_COMMAND(resources::ID_MOVE_SELECTION, &CLumoKALView::OnMoveSelection)
  ON_COMMAND(resources::ID_FIND_SELECTION_IN_ACT, &CLumoKALView::OnFindSelectionInAct)
  ON_MESSAGE(kMsgDeferredJump, &CLumoKALView::OnDeferredJump)
  ON_COMMAND(resources::ID_FILE_PRINT, &CLumoKALView::OnFilePrintAct)
  ON_UPDATE_COMMAND_UI(resources::ID_FILE_PRINT, &CLumoKALView::OnUpdateFilePrintAct)
  ON_COMMAND(resources::ID_PRINT_ACT_JOB, &CLumoKALView::OnPrintActJob)
  ON_COMMAND(resources::ID_LOCATE_IN_LIBRARY, &CLumoKALView::OnLocateInLibrary)
  ON_COMMAND(resources::ID_BUILD_INDEX, &CLumoKALView::OnBuildIndex)
  ON_COMMAND(resources::ID_ANNOTATION, &CLumoKALView::OnAnnotation)
  ON_UPDATE_COMMAND_UI(resources::ID_LOCATE_IN_LIBRARY, &CLumoKALView::OnUpdateLocateInLibrary)
  ON_COMMAND(resources::ID_INSERT_BOOKMARK, &CLumoKALView::OnAddBookmark)
  ON_UPDATE_COMMAND_UI(resources::ID_INSERT_BOOKMARK, &CLumoKALView::OnUpdateAddBookmark)
END_MESSAGE_MAP()

CLumoKALView::CLumoKALView() : CFormView(kTemplate) {
  MvPaneClassName();
  m_hWhiteBrush = ::CreateSolidBrush(0xFFFFFF);
}

CLumoKALView::~CLumoKALView() {
  if (g_in_act.owner == this) g_in_act.owner = nullptr;
  // The history tab lets go of the list that goes with the view.
  if (CHistoryTab* tab = HistoryTab(); tab && tab->GetBoundView() == this) tab->Bind(nullptr, nullptr);
  ClearHistory();
  // The panes go before the viewers they were cloned from.
  for (CMvPane* pane : {static_cast<CMvPane*>(&m_textPane), static_cast<CMvPane*>(&m_topicHeader),
                        static_cast<CMvPane*>(&m_actHeader)}) {
    pane->Detach(TRUE);
  }
  DetachTitle();
  ::DeleteObject(m_hWhiteBrush);
}

CLumoKALDoc* CLumoKALView::GetWork() const { return dynamic_cast<CLumoKALDoc*>(m_pDocument); }

void CLumoKALView::FreeQueryResults() {
  if (g_in_act.list) medview::MvFreeTopicList(g_in_act.list);
  g_in_act = {};
}

fts::HitHighlightHandle CLumoKALView::GetOwnQueryHits() const {
  return g_in_act.owner == this ? g_in_act.hits : nullptr;
}

fts::HitHighlightHandle CLumoKALView::GetFoundWordSource() const {
  if (fts::HitHighlightHandle own = GetOwnQueryHits()) return own;
  return CLumoKALDoc::GetResultListHits();
}

// --- Initial update and panes -----------------------------------------------------------------

void CLumoKALView::OnInitialUpdate() {
  m_actHeader.Create(kActHeaderId, this, TRUE);
  m_topicHeader.Create(kTopicHeaderId, this, TRUE);
  m_textPane.Create(kTextId, this, TRUE);
  CFormView::OnInitialUpdate();
  // The panes fill the sheet and scroll their own text: the form itself never scrolls, so a sheet
  // smaller than the form's template shows no second bar beside the text pane's.
  SetScrollSizes(MM_TEXT, CSize(0, 0));
  CWinApp* app = AfxGetApp();
  HCURSOR cursor = app ? app->LoadCursor(kPaneCursor) : nullptr;
  for (CMvPane* pane : m_panes) {
    pane->SetBackColor(kPaneBackground);
    for (int kind : {1, 2, 0}) pane->SetKindCursor(kind, cursor);
  }
  if (CLumoKALDoc* work = GetWork()) work->AttachFirstView(this);
  if (m_pViewer) LayoutPanes(nullptr);
  RegisterTopicDropTarget();
}

void CLumoKALView::OnAddToBinder() {
  if (m_pViewer) navcmd::AddTopicToBinder(frame::MvGetCurrentTopic(m_pViewer));
}

void CLumoKALView::OnUpdateAddToBinder(CCmdUI* pCmdUI) {
  const int level = m_current.record.level;
  pCmdUI->Enable(m_pViewer && level >= 1 && level <= shell::kLevelAct && navcmd::IsBinderOpen());
}

void CLumoKALView::RegisterTopicDropTarget() {
  if (m_pDropTarget) return;
  m_pDropTarget = std::make_unique<CTopicOleDropTarget>();
  m_pDropTarget->Register(this);
}

int CLumoKALView::AddPane(CMvPane* pane) {
  if (std::find(m_panes.begin(), m_panes.end(), pane) == m_panes.end()) m_panes.push_back(pane);
  ClearHistory();
  return 0;
}

CMvPane* CLumoKALView::RemovePane(CMvPane* pane) {
  auto it = std::find(m_panes.begin(), m_panes.end(), pane);
  if (it == m_panes.end()) return nullptr;
  m_panes.erase(it);
  ClearHistory();
  return pane;
}

BOOL CLumoKALView::AttachTitle(title::TitleHandle* title, LPCTSTR lpszTitleFile) {
  DetachTitle();
  if (!title) return FALSE;
  const std::string name = lpszTitleFile ? CString(lpszTitleFile).str() : std::string();
  m_pViewer = medview::MvCreateViewer(title, nullptr);
  if (!m_pViewer || !medview::MvSetTitle(m_pViewer, title, name.empty() ? nullptr : name.c_str(), nullptr)) {
    DetachTitle();
    return FALSE;
  }
  m_pSecondViewer = medview::MvCreateViewer(title, nullptr);
  if (!m_pSecondViewer) {
    DetachTitle();
    return FALSE;
  }
  medview::MvSetKerningMinSize(m_pViewer, 40);
  medview::MvSetKerningMinSize(m_pSecondViewer, 40);
  BOOL all = TRUE;
  BOOL focused = FALSE;
  for (CMvPane* pane : m_panes) {
    all = pane->AttachViewer(title, lpszTitleFile, &m_pViewer) && all;
    pane->ApplyLinkStyles(TRUE);
    if (all && !focused && pane->ShowsScrollingRegion() && pane->m_hWnd) {
      pane->SetFocus();
      focused = TRUE;
    }
  }
  m_nPosition = 0;
  return all;
}

void CLumoKALView::DetachTitle() {
  if (m_pViewer) {
    for (CMvPane* pane : m_panes) pane->FreeViewer();
    frame::MvResetView(m_pViewer);
    medview::MvDestroyViewer(m_pViewer);
    m_pViewer = nullptr;
    ClearHistory();
    m_nPosition = -1;
  }
  if (m_pSecondViewer) {
    for (CMvPane* pane : m_panes) pane->FreeViewer();
    frame::MvResetView(m_pSecondViewer);
    medview::MvDestroyViewer(m_pSecondViewer);
    m_pSecondViewer = nullptr;
  }
}

BOOL CLumoKALView::PaintMainViewer(CDC* pDC, const RECT* clip) {
  return m_pViewer && pDC && medview::MvPaint(m_pViewer, pDC->m_hDC, clip, nullptr);
}

int CLumoKALView::LayoutPanesAt(int flag, LPARAM top_left, LPARAM bottom_right) {
  if (flag != 0) return flag;
  const RECT rect{LOWORD(top_left), HIWORD(top_left), LOWORD(bottom_right), HIWORD(bottom_right)};
  return LayoutPanes(&rect);
}

shell::ContentsRecord CLumoKALView::CurrentRecord() const { return m_current.record; }

BOOL CLumoKALView::IsActHeaderShown(const shell::ContentsRecord& record) const {
  return m_bActHeader && ((record.level > 0 && record.level < shell::kLevelAct) || record.attachment);
}

BOOL CLumoKALView::ShowsPartBelowHeading(const CMvPane* pane) const {
  return pane == &m_textPane && m_pViewer && m_textPane.GetCurrentTopic() != frame::MvGetCurrentTopic(m_pViewer);
}

COLORREF CLumoKALView::BinderShade(const engine::TopicGroup* group) const {
  const CLumoApp* app = LumoApp();
  if (!group || !app || !const_cast<CLumoApp*>(app)->GetUserData().m_bGreyOutsideBinder) return 0;
  return medview::MvGroupHasItem(group, m_textPane.GetCurrentTopic()) ? 0 : kShadeColour;
}

BOOL CLumoKALView::LayoutPanes(const RECT* rect) {
  if (!LibraryTitle() || !m_pViewer || !m_hWnd) return FALSE;
  CRect area;
  if (rect) {
    area = *rect;
  } else {
    GetClientRect(&area);
  }
  area.OffsetRect(-area.left, -area.top);
  if (area.Width() <= 0 || area.Height() <= 0) return FALSE;
  SetRedraw(FALSE);
  // The act shown may have changed: the text is grey when it lies outside the open binder.
  if (CIndexWnd* lists = navcmd::FindIndexWnd()) SetBinderShading(lists->GetShadingGroup());
  const bool act_header = IsActHeaderShown(CurrentRecord());
  int y = 0;
  for (CMvPane* pane : m_panes) {
    if (pane == &m_actHeader && !act_header) {
      pane->ShowWindow(SW_HIDE);
      continue;
    }
    // A header shows nothing of a topic without a non-scrolling region: its text would repeat the
    // text pane's. The act's header shows another topic, the act's heading, whatever its regions.
    const bool own_act = pane == &m_actHeader && pane->GetViewer() &&
                         frame::MvGetCurrentTopic(pane->GetViewer()) != frame::MvGetCurrentTopic(m_pViewer);
    if (!pane->ShowsScrollingRegion() && !own_act && !frame::MvHasNonScrollRegion(m_pViewer)) {
      pane->SetWindowPos(nullptr, 5, y, area.Width() - 5, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      // A header keeps its height until it has fitted itself to its text: every change of a
      // window's size costs a new surface.
      CRect current;
      pane->GetWindowRect(&current);
      const int height = pane->ShowsScrollingRegion() ? area.Height() - y : std::max(1, current.Height());
      pane->SetWindowPos(nullptr, 5, y, area.Width() - 5, height, SWP_NOZORDER | SWP_NOACTIVATE);
      pane->FitToContent(TRUE);
      CRect client;
      pane->GetClientRect(&client);
      CRect window;
      pane->GetWindowRect(&window);
      y += window.Height();
      // The new layout starts at the line the pane showed at its top (the viewer keeps its place
      // through a layout); only the scroll bar follows. Going back by the estimated thumb would move
      // the text by lines: a jump to an article would end several lines into it.
      if (pane->ShowsScrollingRegion() && pane->GetViewer()) {
        pane->SetScrollPos(SB_VERT, medview::MvGetVerticalThumb(pane->GetViewer()), TRUE);
      }
    }
    if (!pane->IsWindowVisible()) pane->ShowWindow(SW_SHOWNA);
  }
  SetRedraw(TRUE);
  Invalidate();
  for (CMvPane* pane : m_panes) pane->Invalidate();
  return TRUE;
}

void CLumoKALView::OnSize(UINT nType, int cx, int cy) {
  CFormView::OnSize(nType, cx, cy);
  if (m_pViewer && cx > 0 && cy > 0) LayoutPanes(nullptr);
}

void CLumoKALView::OnSetFocus(CWnd* pOldWnd) {
  // The sheet keeps no keys of its own: they go to the first pane that shows the scrolling region,
  // whether the sheet was opened, brought forward or its window activated.
  for (CMvPane* pane : m_panes) {
    if (pane->ShowsScrollingRegion() && pane->m_hWnd && pane->IsWindowVisible()) {
      pane->SetFocus();
      return;
    }
  }
  CFormView::OnSetFocus(pOldWnd);
}

BOOL CLumoKALView::DispatchDoubleClick(UINT nFlags, const CMvPane* pane) {
  // Only the sheet's own panes hand it on (not its pop-ups), and only with no key held.
  if (pane && std::find(m_panes.begin(), m_panes.end(), pane) == m_panes.end()) return FALSE;
  if ((nFlags & (MK_CONTROL | MK_SHIFT)) || (::GetKeyState(VK_MENU) & 0x8000)) return FALSE;
  CLumoApp* app = LumoApp();
  CMainFrame* main = app ? app->GetMainFrame() : nullptr;
  return main && main->DispatchMouseCommand(kMouseContextText);
}

void CLumoKALView::OnLButtonDblClk(UINT nFlags, CPoint) {
  // The double-click of a text sheet runs the command the user gave it on the mouse page.
  DispatchDoubleClick(nFlags);
}

HBRUSH CLumoKALView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (nCtlColor == CTLCOLOR_STATIC) return m_hWhiteBrush;
  return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
}

// --- Jumps ------------------------------------------------------------------------------------

BOOL CLumoKALView::GoToContents() {
  title::TitleHandle* title = LibraryTitle();
  if (!title || !m_pViewer) return FALSE;
  SetStatusPane(1, CString());
  SetStatusPane(2, CString());
  SetStatusPane(6, CString());
  return JumpTo(medview::MvGetStartTopicPosition(title), shell::view::kJumpOrdinary, 0);
}

BOOL CLumoKALView::JumpToTopicNumber(int32_t topic, int mode, int32_t scroll) {
  title::TitleHandle* title = LibraryTitle();
  if (!title || !m_pViewer) return FALSE;
  const int32_t position = medview::MvTopicNumberToPosition(title, topic);
  if (position == -1) return FALSE;
  if (JumpTo(position, mode, scroll)) return TRUE;
  // An act with no text of its own is shown by its first part.
  CLumoKALDoc* work = GetWork();
  shell::ContentsRecord record, next;
  if (!work || !work->ReadCatalogRecord(topic, record) || !work->ReadCatalogRecord(topic + 1, next)) return FALSE;
  if (next.parent != topic || next.number >= record.number) return FALSE;
  const int32_t following = medview::MvTopicNumberToPosition(title, topic + 1);
  return following != -1 && JumpTo(following, mode, 0);
}

// One jump on its way: where it was asked to go and how, the topic it leaves, where the panes went,
// and the place left as its history entry keeps it.
struct CLumoKALView::JumpCourse {
  int32_t asked;
  shell::view::JumpMode mode;
  int32_t topic_before;
  // The position the main viewer and the header panes show.
  int32_t shown = -1;
  // The position the text pane went to: the part below a heading-only topic, or `shown`.
  int32_t text = -1;
  // The place left: the text pane's scroll and the line it showed at its top.
  int32_t left_scroll = 0;
  int32_t left_top_record = -1;
  int32_t left_top_fraction = 0;
};

BOOL CLumoKALView::JumpTo(int32_t position, int mode, int32_t scroll) {
  if (!m_pViewer) return FALSE;
  const auto kind = shell::view::JumpMode(mode);
  CloseAllPopups();
  if (kind != shell::view::kJumpStoredPlace && m_textPane.GetViewer()) {
    UpdateLastHistoryScroll(m_nPosition, medview::MvGetPlaceThumb(m_textPane.GetViewer()));
  }
  // A jump to the position shown has nothing to do, unless it goes to a stored place: that
  // scrolls to the place even in the unit shown.
  if (kind != shell::view::kJumpStoredPlace && ShowsAlready(position)) return TRUE;
  if (position == -1) return FALSE;
  const WaitCursor wait;
  JumpCourse jump{position, kind, frame::MvGetCurrentTopic(m_pViewer)};
  jump.shown = SetMainViewer(jump);
  if (jump.shown == -1) return FALSE;
  DescribeShownAct();
  if (!MovePanes(jump)) return FALSE;
  ShowActHeading();
  if (g_in_act.owner) FreeQueryResults();
  if (!LayoutPanes(nullptr)) return FALSE;
  // The place's thumb was taken with the text pane at its size then: it comes back at the size the
  // headers of the topic shown leave it. A place the unit ends too soon to bring to the top leaves
  // the unit's end at the pane's bottom and the line above it cut by the pane's top edge, under the
  // act's header: it shows whole.
  if (kind == shell::view::kJumpStoredPlace) {
    ScrollTextToPlace(scroll);
  } else {
    m_textPane.ShowTopLineWhole();
  }
  UpdateTitleAndStatus();
  RecordPlaceLeft(jump);
  m_nPosition = jump.shown;
  m_lastJump = {position, m_pViewer->target, m_textPane.GetViewer() ? m_textPane.GetViewer()->target : -1};
  m_timeShown = CTime::GetCurrentTime();
  ShowJumpEnd(jump);
  return TRUE;
}

void CLumoKALView::CloseAllPopups() {
  for (CMvPane* pane : m_panes) {
    pane->ClosePopups();
    pane->ForgetHoveredLink();
  }
}

BOOL CLumoKALView::ShowsAlready(int32_t position) const {
  medview::ViewerHandle text = m_textPane.GetViewer();
  if (!text) return FALSE;
  return (m_pViewer->target == position && text->target == position) ||
         (position == m_lastJump.asked && m_pViewer->target == m_lastJump.shown && text->target == m_lastJump.text);
}

// The main viewer goes to the scrolling region of the place asked for. A topic without one (a
// heading) is shown itself when the previous page comes back to it from the part below; otherwise
// an act that is only a heading is shown by its first part, and a heading whose parts below are
// headings too by the last of them above text.
int32_t CLumoKALView::SetMainViewer(const JumpCourse& jump) {
  m_bScrollRegion = frame::MvSetTopic(m_pViewer, jump.asked, 1, 0, nullptr);
  if (m_bScrollRegion) return jump.asked;
  const int32_t n = frame::MvGetCurrentTopic(m_pViewer);
  if (jump.mode == shell::view::kJumpPreviousPage && jump.topic_before == n + 1) {
    frame::MvSetTopic(m_pViewer, jump.asked, 0, 0, nullptr);
    SetMainViewerRegion(jump.asked);
    return jump.asked;
  }
  int32_t shown = jump.asked;
  CLumoKALDoc* work = GetWork();
  shell::ContentsRecord record;
  if (work && work->ReadCatalogRecord(n, record) && record.level == shell::kLevelAct) {
    shown = medview::MvTopicNumberToPosition(LibraryTitle(), n + 1);
    if (shown == -1) return -1;
    SetMainViewerRegion(shown);
  } else {
    frame::MvSetTopic(m_pViewer, shown, 0, 0, nullptr);
  }
  return m_bScrollRegion ? shown : GoDownToLastHeading(shown);
}

void CLumoKALView::SetMainViewerRegion(int32_t position) {
  m_bScrollRegion = frame::MvSetTopic(m_pViewer, position, 1, 0, nullptr);
  if (!m_bScrollRegion) frame::MvSetTopic(m_pViewer, position, 0, 0, nullptr);
}

void CLumoKALView::DescribeShownAct() {
  m_previous = m_current;
  if (CLumoKALDoc* work = GetWork()) work->GetActDescription(frame::MvGetCurrentTopic(m_pViewer), m_current);
  if (CGTFSheet* sheet = CGTFSheet::GetOpen()) sheet->SetActiveTopic(this);
}

// The header panes show the topic the main viewer went to (an act's first part when the act is only
// a heading); the text pane may go on to the topic after it.
BOOL CLumoKALView::MovePanes(JumpCourse& jump) {
  // The line the text showed at its top, which the history entry of the place left keeps.
  if (m_textPane.GetViewer()) {
    frame::MvGetTopicPosition(m_textPane.GetViewer(), &jump.left_top_record, nullptr, &jump.left_top_fraction);
  }
  jump.text = jump.shown;
  for (CMvPane* pane : m_panes) {
    if (pane->GetViewer()) medview::MvSetHitList(pane->GetViewer(), nullptr, TRUE, nullptr);
    if (!pane->ShowsScrollingRegion()) {
      if (!pane->GoToTopic(jump.shown, 0, FALSE)) return FALSE;
      continue;
    }
    jump.left_scroll = pane->GetViewer() ? medview::MvGetPlaceThumb(pane->GetViewer()) : 0;
    if (!m_bScrollRegion) {
      const int32_t next =
          medview::MvTopicNumberToPosition(LibraryTitle(), frame::MvGetCurrentTopic(m_pViewer) + 1);
      if (next != -1) jump.text = next;
    }
    if (!GoScrollingPane(pane, jump)) return FALSE;
  }
  return TRUE;
}

BOOL CLumoKALView::GoScrollingPane(CMvPane* pane, const JumpCourse& jump) {
  if (!pane->GoToTopic(jump.text, 0, m_bScrollRegion)) return FALSE;
  CMvSR* text = &m_textPane == pane ? &m_textPane : nullptr;
  // Laid out at the size the pane had for the topic left: the panes' layout below starts from the
  // place gone to again when the headers of this topic leave the pane another size.
  if (text) {
    text->LayoutNewPlace();
  } else {
    pane->Layout();
  }
  // A stored place is scrolled to once the panes have their sizes.
  if (jump.mode == shell::view::kJumpStoredPlace) return TRUE;
  pane->SetScrollPos(SB_VERT, medview::MvGetVerticalThumb(pane->GetViewer()), TRUE);
  pane->SetScrollPos(SB_HORZ, medview::MvGetHorizontalThumb(pane->GetViewer()), TRUE);
  const CLumoApp* app = LumoApp();
  if (text && m_nFoundWordMode && app && const_cast<CLumoApp*>(app)->GetUserData().m_bFirstFoundWord) {
    text->ScrollToFirstHit(FALSE);
  }
  return TRUE;
}

// A part of an act shows the act's heading in the act header.
void CLumoKALView::ShowActHeading() {
  const shell::ContentsRecord& record = m_current.record;
  const int32_t act = m_current.records[shell::kLevelAct];
  if (record.level > 0 && record.level <= shell::kLevelAct && act > 0 && act != frame::MvGetCurrentTopic(m_pViewer)) {
    const int32_t act_position = medview::MvTopicNumberToPosition(LibraryTitle(), act);
    if (act_position != -1 && m_actHeader.GoToTopic(act_position, 0, FALSE)) m_actHeader.Layout();
  }
}

// A jump that ends on the position it left (an act that is only a heading, asked for while its first
// part is shown) has left nothing to go back to. The place is named by the position the headers
// show, not by the part below a heading-only division that the text pane went on to: going back
// there shows the division's heading above its part again.
void CLumoKALView::RecordPlaceLeft(const JumpCourse& jump) {
  if (m_nPosition == 0 || jump.topic_before == 0 || jump.topic_before == -1 || m_nPosition == jump.shown) return;
  AddToHistory(m_nPosition, jump.topic_before, jump.mode != shell::view::kJumpStoredPlace, jump.left_scroll);
  // The entry of the place left is the newest (added now, or taking the new scroll position).
  if (!m_history.empty() && m_history.back()->m_nPosition == m_nPosition) {
    m_history.back()->m_nTopRecord = jump.left_top_record;
    m_history.back()->m_nTopFraction = jump.left_top_fraction;
  }
  if (CLumoApp* app = LumoApp()) app->GetDocumentData().m_nOpenedTopics++;
}

void CLumoKALView::ShowJumpEnd(const JumpCourse& jump) {
  if (jump.mode != shell::view::kJumpUnpainted) {
    Invalidate();
    UpdateWindow();
  }
  if (m_nFoundWordMode) {
    ApplyResultListHits();
  } else {
    SetStatusPane(2, CString(" "));
  }
  FollowInActInfoDialog(frame::MvGetCurrentTopic(m_pViewer));
  // The first words marked at an earlier jump go with this one: they named the place left.
  if (medview::MvClearPlaceMark(m_textPane.GetViewer())) m_textPane.Invalidate();
  if (jump.mode == shell::view::kJumpOrdinary && jump.text == jump.asked) MarkTargetBelowTop(jump.asked);
}

// The main viewer shows a topic that is only a heading. Where the part below it is only a heading
// too (a title holding only its divisions' headings), the main viewer goes on down to the last heading
// above the first part with text: the header band shows that heading and the text pane the part
// below it, as for one heading-only level. Returns the position the main viewer shows.
int32_t CLumoKALView::GoDownToLastHeading(int32_t position) {
  title::TitleHandle* title = LibraryTitle();
  CLumoKALDoc* work = GetWork();
  if (!title || !work) return position;
  for (;;) {
    const int32_t n = frame::MvGetCurrentTopic(m_pViewer);
    shell::ContentsRecord below;
    if (!work->ReadCatalogRecord(n + 1, below) || below.parent != n) break;
    const int32_t first = medview::MvTopicNumberToPosition(title, n + 1);
    if (first == -1) break;
    if (frame::MvSetTopic(m_pViewer, first, 1, 0, nullptr) || !frame::MvSetTopic(m_pViewer, first, 0, 0, nullptr)) {
      // The part below holds text (or cannot be shown): the heading shown stays.
      frame::MvSetTopic(m_pViewer, position, 0, 0, nullptr);
      break;
    }
    position = first;
  }
  return position;
}

void CLumoKALView::MarkTargetBelowTop(int32_t position) {
  medview::ViewerHandle viewer = m_textPane.GetViewer();
  title::TitleHandle* title = LibraryTitle();
  if (!viewer || !title) return;
  // Only a place inside the unit (an article a link or an address names), not the unit itself.
  if (position == medview::MvTopicNumberToPosition(title, m_textPane.GetCurrentTopic())) return;
  int32_t top = 0;
  if (!medview::MvGetRecordTop(viewer, position, &top) || top <= kTargetTopSlack) return;
  // The unit ends too soon to scroll the place to the top: its first words are marked (drawn as a
  // selection is, but none: copying and printing take what the user selects).
  if (medview::MvMarkRecordLead(viewer, position)) m_textPane.Invalidate();
}

bool CLumoKALView::IsOwnPane(const CMvPane* pane) const {
  return std::find(m_panes.begin(), m_panes.end(), pane) != m_panes.end();
}

LRESULT CLumoKALView::OnDeferredJump(WPARAM wParam, LPARAM) {
  return JumpTo(int32_t(uint32_t(wParam)), shell::view::kJumpOrdinary, 0);
}

BOOL CLumoKALView::PaneRepeats(const CMvPane* pane) const {
  const int region = pane->ShownRegion();
  if (region < 0 || region == (pane->ShowsScrollingRegion() ? 1 : 0)) return FALSE;
  for (const CMvPane* other : m_panes) {
    if (other != pane && other->ShownRegion() == region && region == (other->ShowsScrollingRegion() ? 1 : 0) &&
        other->GetCurrentTopic() == pane->GetCurrentTopic()) {
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CLumoKALView::HasSelection() {
  for (CMvPane* pane : m_panes) {
    if (pane->GetViewer() && medview::MvHasSelection(pane->GetViewer())) return TRUE;
  }
  return FALSE;
}

BOOL CLumoKALView::HasPreviousTopic() {
  return m_pViewer && frame::MvGetPrevTopic(m_pViewer) != -1;
}

BOOL CLumoKALView::HasNextTopic() { return m_pViewer && frame::MvGetNextTopic(m_pViewer) != -1; }

// --- Topic texts -------------------------------------------------------------------------------

CString CLumoKALView::GetTopicTitle(int32_t position) {
  if (position == -1 || !m_pViewer) return CString();
  frame::MvSetTopic(m_pViewer, position, m_bScrollRegion ? 1 : 0, 0, nullptr);
  std::string text = frame::MvGetTopicTitle(m_pViewer);
  return CString(text.empty() ? std::string(base::cp1250::from_utf8("Bez nazwy")) : text);
}

CString CLumoKALView::GetTopicHeaderText(int32_t position) {
  if (!m_pViewer) return CString();
  if (!frame::MvSetTopic(m_pViewer, position, 0, 0, nullptr)) frame::MvSetTopic(m_pViewer, position, 1, 0, nullptr);
  for (CMvPane* pane : m_panes) {
    if (pane->GoToTopic(position, 0, pane->ShowsScrollingRegion())) pane->Layout();
  }
  std::string text = frame::MvGetTopicHeaderText(m_pViewer);
  return CString(text.empty() ? std::string(base::cp1250::from_utf8("Bez nazwy")) : text);
}

CString CLumoKALView::GetTopicTitleByNumber(int32_t topic) {
  title::TitleHandle* title = LibraryTitle();
  if (!title || !m_pViewer) return CString();
  const int32_t position = medview::MvTopicNumberToPosition(title, topic);
  return position == -1 ? CString() : GetTopicTitle(position);
}

CString CLumoKALView::GetTopicHeaderTextByNumber(int32_t topic) {
  title::TitleHandle* title = LibraryTitle();
  if (!title || !m_pViewer) return CString();
  const int32_t position = medview::MvTopicNumberToPosition(title, topic);
  return position == -1 ? CString() : GetTopicHeaderText(position);
}

// --- Title and status --------------------------------------------------------------------------

void CLumoKALView::SetStatusPane(int pane, const CString& text) {
  if (pane < 0 || pane >= 7) return;
  m_strStatus[pane] = text;
  ShowInStatusBar(pane, text);
}

void CLumoKALView::ShowInStatusBar(int pane, const CString& text) {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->m_hWnd) return;
  // The main frame's status bar is the toolkit's; a plain frame's is the framework's.
  CWnd* bar = main->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
  if (auto* toolkit_bar = dynamic_cast<SECStatusBar*>(bar)) {
    toolkit_bar->SetPaneText(pane, text);
  } else if (auto* plain_bar = dynamic_cast<CStatusBar*>(bar)) {
    plain_bar->SetPaneText(pane, text);
  }
}

shell::view::SheetTexts CLumoKALView::DescribeSheet(const CLumoKALDoc* work, const shell::ActDescription& shown) {
  shell::ContentsRecord act;
  const shell::ContentsRecord& record = shown.record;
  if (record.level > 0 && record.level < shell::kLevelAct && work) {
    work->FindAncestorRecord(record.parent, act, shell::kLevelAct);
  }
  return shell::view::MakeSheetTexts(shown, act);
}

void CLumoKALView::UpdateTitleAndStatus() {
  const shell::ContentsRecord& record = m_current.record;
  const shell::view::SheetTexts texts = DescribeSheet(GetWork(), m_current);
  if (!texts.changed) return;
  m_strSheetTitle = CString(texts.short_text);
  if (CFrameWnd* frame = GetParentFrame()) frame->SetWindowText(m_strSheetTitle);
  SetStatusPane(1, CString(texts.long_text));
  SetStatusPane(2, m_nFoundWords > 0 ? CString("  " + std::to_string(m_nFoundWords)) : CString(" "));
  SetStatusPane(6, CString(record.marker ? "W" : ""));
}

void CLumoKALView::ToggleActHeader() {
  m_bActHeader = !m_bActHeader;
  LayoutPanes(nullptr);
}

// --- History -------------------------------------------------------------------------------------

int CLumoKALView::AddToHistory(int32_t position, int32_t topic, BOOL bMove, int32_t scroll) {
  auto item = std::make_unique<CMvHistoryItem>(topic, position, scroll, nullptr);
  if (CLumoKALDoc* work = GetWork()) work->SetCurrentTextView(this);
  // The position the newest entry holds already is not listed twice in a row (going there shows
  // the same place whichever topic of it the row names): that entry takes the scroll position, and
  // the way back starts at it when this jump went forward.
  if (!m_history.empty()) {
    CMvHistoryItem& newest = *m_history.back();
    if (newest.m_nPosition == position && newest.m_nTitleIndex == item->m_nTitleIndex) {
      newest.SetScrollPos(scroll);
      if (bMove) {
        newest.m_bAhead = false;
        m_nHistoryPos = int(m_history.size()) - 1;
      }
      return GetHistoryLimit();
    }
  }
  item->m_bAhead = !bMove;
  m_history.push_back(std::move(item));
  const CMvHistoryItem* added = m_history.back().get();
  if (bMove) m_nHistoryPos = int(m_history.size()) - 1;
  while (int(m_history.size()) > GetHistoryLimit()) {
    m_history.pop_front();
    if (m_nHistoryPos >= 0) --m_nHistoryPos;  // -1 when it pointed at the dropped one
  }
  // The history tab shows the current sheet's places: this one's from now on.
  if (CHistoryTab* tab = HistoryTab()) {
    if (tab->GetBoundView() == this) {
      tab->InsertItem(m_previous, added);
    } else {
      tab->Bind(this, &m_history);
    }
  }
  return GetHistoryLimit();
}

CHistoryTab* CLumoKALView::HistoryTab() {
  COutputWnd* navigator = navcmd::FindOutputWnd();
  return navigator ? navigator->GetHistoryTab() : nullptr;
}

void CLumoKALView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
  if (!bActivate || pActivateView != this) return;
  // The sheet the user brought forward is the one the work's commands act on.
  if (CLumoKALDoc* work = GetWork()) work->SetCurrentTextView(this);
  CHistoryTab* tab = HistoryTab();
  if (tab && tab->GetBoundView() != this) tab->Bind(this, &m_history);
}

void CLumoKALView::RefreshHistoryTab() {
  CHistoryTab* tab = HistoryTab();
  if (tab && tab->GetBoundView() == this) tab->FillList();
}

void CLumoKALView::UpdateLastHistoryScroll(int32_t position, int32_t scroll) {
  if (m_nPosition != 0 && !m_history.empty() && m_history.back()->m_nPosition == position) {
    CMvHistoryItem& newest = *m_history.back();
    newest.SetScrollPos(scroll);
    if (m_textPane.GetViewer()) {
      frame::MvGetTopicPosition(m_textPane.GetViewer(), &newest.m_nTopRecord, nullptr, &newest.m_nTopFraction);
    }
  }
}

BOOL CLumoKALView::GetTextTop(int32_t* topic, int32_t* record, int32_t* fraction) {
  medview::ViewerHandle viewer = m_textPane.GetViewer();
  if (!viewer) return FALSE;
  *topic = m_textPane.GetCurrentTopic();
  const CMvSR::TopPlace seen = m_textPane.SeenTop();
  *record = seen.record;
  *fraction = seen.fraction;
  return *record >= 0;
}

void CLumoKALView::ScrollTextToPlace(int32_t scroll) {
  medview::ViewerHandle viewer = m_textPane.GetViewer();
  if (!viewer) return;
  const int32_t thumb = medview::MvScrollToPlace(viewer, scroll, nullptr);
  if (thumb >= 0) m_textPane.SetScrollPos(SB_VERT, thumb, TRUE);
  m_textPane.Invalidate();
}

BOOL CLumoKALView::ShowTextTop(int32_t record, int32_t fraction) {
  medview::ViewerHandle viewer = m_textPane.GetViewer();
  if (!viewer || record < 0) return FALSE;
  int16_t region = 1;
  frame::MvGetTopicPosition(viewer, nullptr, &region, nullptr);
  if (!frame::MvSetTopic(viewer, record, region, fraction, nullptr)) return FALSE;
  m_textPane.LayoutPlaceSeen();
  m_textPane.SetScrollPos(SB_VERT, medview::MvGetVerticalThumb(viewer), TRUE);
  m_textPane.Invalidate();
  return TRUE;
}

int CLumoKALView::BackTarget() const {
  // An entry of the position shown now would show nothing new: the way back passes over it.
  for (int at = std::min(m_nHistoryPos, int(m_history.size()) - 1); at >= 0; --at) {
    const CMvHistoryItem& entry = *m_history[size_t(at)];
    if (!entry.m_bAhead && entry.m_nPosition != m_nPosition) return at;
  }
  return -1;
}

BOOL CLumoKALView::GoBack() {
  const int at = BackTarget();
  if (at < 0) return FALSE;
  const CMvHistoryItem* target = m_history[size_t(at)].get();
  const CMvHistoryItem item = *target;
  if (!item.ShowInView(this)) return FALSE;
  // The jump added the place left (and may have dropped the oldest entry): the way back goes on
  // from the entry before the one shown.
  const auto shown = std::find_if(m_history.begin(), m_history.end(), [&](const auto& e) { return e.get() == target; });
  m_nHistoryPos = shown == m_history.end() ? -1 : int(shown - m_history.begin()) - 1;
  return TRUE;
}

void CLumoKALView::ClearHistory() {
  m_history.clear();
  m_nHistoryPos = -1;
  RefreshHistoryTab();
}

const CMvHistoryItem* CLumoKALView::GetHistoryItem(int index) const {
  return index >= 0 && index < int(m_history.size()) ? m_history[size_t(index)].get() : nullptr;
}

int CLumoKALView::CopyHistoryFrom(const std::vector<CMvHistoryItem>& items) {
  if (!m_hWnd) return 0;
  for (const CMvHistoryItem& item : items) m_history.push_back(std::make_unique<CMvHistoryItem>(item));
  m_nHistoryPos = int(m_history.size()) - 1;
  RefreshHistoryTab();
  return int(m_history.size());
}

int32_t CLumoKALView::GetShownTopic() const {
  return m_pViewer ? frame::MvGetCurrentTopic(m_pViewer) : -1;
}

int CLumoKALView::GetShownScroll() const {
  medview::ViewerHandle viewer = m_textPane.GetViewer();
  return viewer ? int(medview::MvGetVerticalThumb(viewer)) : 0;
}

void CLumoKALView::CopyHistoryFrom(CView* pOther) {
  std::vector<CMvHistoryItem> items;
  if (auto* other = dynamic_cast<CLumoKALView*>(pOther); other && other != this) {
    for (const auto& item : other->m_history) items.push_back(*item);
  } else if (auto* picture = dynamic_cast<CLumoBMPView*>(pOther)) {
    // A picture sheet hands back the history it took over from the act's sheet.
    for (const auto& item : picture->GetHistory()) items.push_back(*item);
  } else {
    return;
  }
  CopyHistoryFrom(items);
}

// --- Addresses ----------------------------------------------------------------------------------

std::string CLumoKALView::MakeAddressContext(const CString& text, BOOL bIssueOnly) const {
  return MakeAddressContext(m_current, GetWork(), text, bIssueOnly);
}

std::string CLumoKALView::MakeAddressContext(const shell::ActDescription& shown, const CLumoKALDoc* work,
                                             const CString& text, BOOL bIssueOnly, bool whole_parts) {
  shell::view::AddressDefaults defaults;
  defaults.full_year = shown.year != 0 ? shown.FullYear() : shell::ContentsFullYear(shown.record);
  if (work && work->GetCatalog()) {
    defaults.library_years = shell::LibraryYears(*work->GetCatalog(), work->GetCatalog()->RecordCount());
  }
  return shell::view::MakeAddressContext(text.str(), bIssueOnly, defaults, whole_parts);
}

int32_t CLumoKALView::FindAddress(const CString& address) const {
  if (!m_pViewer) return -1;
  return FindAddress(m_current, GetWork(), address);
}

int32_t CLumoKALView::FindAddress(const shell::ActDescription& shown, const CLumoKALDoc* work, const CString& address) {
  title::TitleHandle* title = LibraryTitle();
  if (!title) return -1;
  const int32_t position =
      medview::MvContextStringToPosition(title, MakeAddressContext(shown, work, address, FALSE).c_str());
  if (position != -1) return position;
  return medview::MvContextStringToPosition(title, MakeAddressContext(shown, work, address, TRUE).c_str());
}

BOOL CLumoKALView::GoToAddress(const CString& address) {
  const int32_t position = FindAddress(address);
  return position != -1 && JumpTo(position, shell::view::kJumpOrdinary, 0);
}

// --- Pages --------------------------------------------------------------------------------------

void CLumoKALView::StepPage(BOOL bNext) {
  medview::ViewerHandle header = m_topicHeader.GetViewer();
  title::TitleHandle* title = LibraryTitle();
  if (!header || !title) return;
  const int32_t address = bNext ? frame::MvGetNextTopic(header) : frame::MvGetPrevTopic(header);
  if (address == -1) return;
  const int32_t position = medview::MvAddressToPosition(title, address);
  if (!CtrlDown()) {
    JumpTo(position, bNext ? shell::view::kJumpOrdinary : shell::view::kJumpPreviousPage, 0);
    return;
  }
  if (position == -1) return;
  medview::ViewerHandle clone = medview::MvCloneViewer(m_pViewer, nullptr);
  if (!clone) return;
  int32_t topic = -1;
  if (frame::MvSetTopic(clone, position, 0, 0, nullptr)) topic = frame::MvGetCurrentTopic(clone);
  medview::MvDestroyViewer(clone);
  if (topic >= 0) {
    if (CLumoKALDoc* work = GetWork()) work->OpenTopicInNewSheet(topic);
  }
}

void CLumoKALView::OnNextPage() { StepPage(TRUE); }
void CLumoKALView::OnPreviousPage() { StepPage(FALSE); }

void CLumoKALView::OnUpdateNextPage(CCmdUI* pCmdUI) { pCmdUI->Enable(LibraryTitle() && HasNextTopic()); }
void CLumoKALView::OnUpdatePreviousPage(CCmdUI* pCmdUI) { pCmdUI->Enable(LibraryTitle() && HasPreviousTopic()); }

BOOL CLumoKALView::PreTranslateMessage(MSG* pMsg) {
  // Shift with the page keys is the next and previous page: the accelerators take it even while
  // a pane holds the focus.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) &&
      (::GetKeyState(VK_SHIFT) & 0x8000)) {
    return CWnd::PreTranslateMessage(pMsg);
  }
  return CFormView::PreTranslateMessage(pMsg);
}

// --- Commands -----------------------------------------------------------------------------------

// The selections of every pane go to the clipboard together, in the panes' order: the act's
// heading, the topic's heading and the text as they stand one under another.
void CLumoKALView::OnEditCopy() {
  std::vector<medview::ViewerHandle> selected;
  for (CMvPane* pane : m_panes) {
    if (pane->GetViewer() && medview::MvHasSelection(pane->GetViewer())) selected.push_back(pane->GetViewer());
  }
  if (selected.empty()) return;
  if (medview::ClipFormatTablePtr table = medview::MvRenderClipFormats(selected, TRUE, 0, nullptr)) {
    COleDataSource source;
    for (const medview::ClipFormatItem& item : table->items) source.CacheData(item.format, item.data);
    source.SetClipboard();
  }
  for (CMvPane* pane : m_panes) {
    if (!pane->GetViewer() || !medview::MvHasSelection(pane->GetViewer())) continue;
    medview::MvClearSelection(pane->GetViewer(), nullptr);
    pane->Invalidate();
  }
}

void CLumoKALView::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(HasSelection()); }

// Every pane the sheet shows its own text in: the act's heading and the topic's heading with the
// text, as a copy of the whole act takes them.
void CLumoKALView::OnSelectAll() {
  for (CMvPane* pane : m_panes) {
    if (!pane->GetViewer() || !pane->IsWindowVisible() || PaneRepeats(pane)) continue;
    medview::MvSelectAt(pane->GetViewer(), medview::kSelectAll, 0, 0, FALSE, nullptr);
    pane->Invalidate();
  }
}

void CLumoKALView::OnSmoothScroll() { m_textPane.ToggleSmoothScroll(); }

void CLumoKALView::OnUpdateSmoothScroll(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_textPane.IsSmoothScrolling() && m_textPane.CanScrollV());
}

void CLumoKALView::OnNextFound() { ShowFoundWord((::GetKeyState(VK_SHIFT) & 0x8000) == 0, FALSE); }

void CLumoKALView::OnUpdateNextFound(CCmdUI* pCmdUI) {
  fts::HitHighlightHandle source = GetFoundWordSource();
  int count = 0;
  if (source && m_textPane.GetViewer()) {
    fts::TopicHitListPtr hits = medview::MvGetTopicHits(source, uint32_t(m_textPane.GetCurrentTopic()));
    count = medview::MvGetHitCount(hits.get());
  }
  pCmdUI->Enable(count > 0);
}

void CLumoKALView::OnGoBack() { GoBack(); }
void CLumoKALView::OnUpdateGoBack(CCmdUI* pCmdUI) { pCmdUI->Enable(CanGoBack()); }

void CLumoKALView::OnHighlightFound() {
  m_nFoundWordMode = m_nFoundWordMode ? 0 : 8;
  if (g_in_act.owner) FreeQueryResults();
  for (CMvPane* pane : m_panes) pane->SetHitMarkBrush(FirstHitBrush());
  ApplyResultListHits();
}

void CLumoKALView::OnUpdateHighlightFound(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nFoundWordMode == 8); }

void CLumoKALView::OnMoveSelection() {
  medview::ViewerHandle viewer = m_textPane.GetViewer();
  int32_t a, b, c, d;
  if (!viewer || !medview::MvGetSelection(viewer, &a, &b, &c, &d)) return;
  medview::MvSetSelection(viewer, a, b + 5, c, d + 5);
  m_textPane.Invalidate();
}

void CLumoKALView::OnFindSelectionInAct() {
  CString text;
  if (!GetSelectedText(text)) return;
  const std::string wanted = text.str();
  auto lower = [](std::string s) {
    for (char& c : s) c = char(base::cp1250::to_lower(static_cast<unsigned char>(c)));
    return s;
  };
  if (g_in_act.owner == this && lower(wanted) == lower(g_last_selection_search)) return;
  g_last_selection_search = wanted;
  FindInAct(text);
}

BOOL CLumoKALView::AddBookmark() {
  CLumoKALDoc* work = GetWork();
  const auto pane = std::find_if(m_panes.begin(), m_panes.end(),
                                 [](CMvPane* p) { return p->ShowsScrollingRegion() && p->GetViewer(); });
  if (!work || pane == m_panes.end()) return FALSE;
  CBookmarkQuickDlg dialog(&work->GetBookmarks(), (*pane)->GetViewer(), LibraryTitle(), m_current, this);
  return dialog.DoModal() == IDOK;
}

void CLumoKALView::OnAddBookmark() { AddBookmark(); }

void LocateTopicInLibrary(CLumoKALDoc* work, int32_t topic) {
  if (topic <= 0) return;
  // An attachment is found under its act.
  int32_t record = topic;
  shell::ContentsRecord shown, act;
  if (work && work->ReadCatalogRecord(topic, shown) && shown.attachment) {
    record = work->FindAncestorRecord(shown.parent, act, shell::kLevelAct);
  }
  if (record > 0) navcmd::LocateInLibrary(record);
}

void CLumoKALView::OnLocateInLibrary() {
  LocateTopicInLibrary(GetWork(), m_pViewer ? frame::MvGetCurrentTopic(m_pViewer) : 0);
}

void CLumoKALView::OnUpdateLocateInLibrary(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pViewer && frame::MvGetCurrentTopic(m_pViewer) > 0);
}

void CLumoKALView::OnUpdateAddBookmark(CCmdUI* pCmdUI) { pCmdUI->Enable(GetWork() && m_textPane.GetViewer()); }
BOOL CLumoKALView::AddToPrintList() { return AddViewPlaceToPrintList(this); }

// --- Found words ---------------------------------------------------------------------------------

BOOL CLumoKALView::GetSelectedText(CString& text) {
  text = CString();
  medview::ViewerHandle viewer = m_textPane.GetViewer();
  if (!viewer || !medview::MvHasSelection(viewer)) return FALSE;
  // The length is measured on the plain text itself: offsets of two records cannot be subtracted.
  const std::vector<uint8_t> plain = medview::MvCopySelectionText(viewer, nullptr);
  std::string_view view(reinterpret_cast<const char*>(plain.data()), plain.size());
  if (const size_t end = view.find('\0'); end != std::string_view::npos) view = view.substr(0, end);
  text = CString(shell::view::SelectedTextForSearch(view));
  return !text.IsEmpty();
}

BOOL CLumoKALView::FindInAct(const CString& query) {
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const std::string text = shell::view::TrimBlanks(query.str());
  CLumoApp* app = LumoApp();
  title::TitleHandle* title = LibraryTitle();
  if (text.empty() || !title || !m_textPane.GetViewer()) {
    ::SetCursor(previous);
    return FALSE;
  }
  if (app) app->GetDocumentData().m_nSearches++;
  {
    LoadProgress progress("Trwa przeszukiwanie...");
    for (size_t step = 0; step < 100; ++step) progress.Step(step, 100);
  }
  // The text searched joins the query history unless it holds it already; the query boxes show it.
  if (CMainFrame* main = app ? app->GetMainFrame() : nullptr) main->AddQueryToHistory(CString(text));
  if (g_in_act.owner) FreeQueryResults();
  ApplyQueryHits(FALSE);
  medview::TopicListHandle scope = medview::MvCreateSingleTopicList(title, m_textPane.GetCurrentTopic());
  fts::HitHighlightHandle hits = nullptr;
  const uint16_t near = app ? app->GetUserData().m_nNearDistance : 8;
  medview::TopicListHandle found = medview::MvQueryTopicList(title, 0, text.c_str(), scope, near, &hits, nullptr);
  if (scope) medview::MvFreeTopicList(scope);
  if (!found || medview::MvGetTopicListCount(found) <= 0 || !hits) {
    if (found) medview::MvFreeTopicList(found);
    if (app) app->PlaySoundResource(292);
    ::SetCursor(previous);
    return FALSE;
  }
  g_in_act = {found, hits, this};
  ApplyQueryHits(TRUE);
  ::SetCursor(previous);
  return TRUE;
}

void CLumoKALView::ShowFoundWord(BOOL bForward, BOOL bFirst) {
  if (bFirst) {
    m_textPane.ScrollToFirstHit(FALSE);
  } else if (bForward) {
    m_textPane.ScrollToNextHit();
  } else {
    m_textPane.ScrollToPreviousHit();
  }
}

void CLumoKALView::ApplyResultListHits() {
  fts::HitHighlightHandle hits = CLumoKALDoc::GetResultListHits();
  if (m_nFoundWordMode == 0 || !hits) {
    for (CMvPane* pane : m_panes) pane->SetHits(nullptr, FALSE);
    m_textPane.ResetCurrentHit();
    m_nFoundWords = 0;
    SetStatusPane(2, CString(" "));
    return;
  }
  int kept = 0, side = 0, below = 0;
  const bool act_visible = m_actHeader.m_hWnd && m_actHeader.IsWindowVisible();
  for (CMvPane* pane : m_panes) {
    pane->SetHitMarkBrush(FirstHitBrush());
    const int count = pane->SetHits(hits, TRUE);
    if (!pane->ShowsScrollingRegion()) {
      if (pane == &m_actHeader) {
        if (act_visible) side = count;
      } else {
        kept = count;
      }
    } else if (ShowsPartBelowHeading(pane)) {
      below = count;
    }
    pane->Layout();
    pane->Invalidate();
  }
  m_nFoundWords = kept + side + below;
  SetStatusPane(2, m_nFoundWords > 0 ? CString("  " + std::to_string(m_nFoundWords)) : CString(" "));
}

void CLumoKALView::ApplyQueryHits(BOOL bOn) {
  m_nFoundWordMode = 0;
  fts::HitHighlightHandle hits = GetOwnQueryHits();
  if (!bOn || !hits) {
    for (CMvPane* pane : m_panes) pane->SetHits(nullptr, FALSE);
    m_textPane.ResetCurrentHit();
    m_nFoundWords = 0;
    SetStatusPane(2, CString(" "));
    return;
  }
  int kept = 0, below = 0;
  for (CMvPane* pane : m_panes) {
    pane->SetHitMarkBrush(SecondHitBrush());
    const int count = pane->SetHits(hits, TRUE);
    if (pane == &m_textPane) {
      if (!medview::MvHasSelection(pane->GetViewer())) m_textPane.ScrollToFirstHit(FALSE);
      if (ShowsPartBelowHeading(pane)) below = count;
    } else if (pane != &m_actHeader) {
      kept = count;
    }
    pane->Invalidate();
  }
  m_nFoundWords = kept + below;
  SetStatusPane(2, m_nFoundWords > 0 ? CString("  " + std::to_string(m_nFoundWords)) : CString(" "));
}

void CLumoKALView::SetBinderShading(const engine::TopicGroup* group) {
  const COLORREF colour = BinderShade(group);
  if (colour == m_crShade) return;
  m_crShade = colour;
  for (CMvPane* pane : m_panes) {
    if (!pane->ShowsScrollingRegion()) continue;
    pane->SetTextColor(colour);
    // The colour is taken into the laid-out text.
    pane->Layout();
    pane->Invalidate();
  }
}

void CLumoKALView::ApplyLinkStyles(int option) {
  for (CMvPane* pane : m_panes) {
    pane->ApplyLinkStyles(option == 8);
    pane->Layout();
    pane->Invalidate();
  }
}

void CLumoKALView::OnAnnotation() {
  CAnnotationsDlg dialog;
  // A new note belongs to the act shown: "DU year.issue.position".
  const shell::ActDescription& d = GetActDescription();
  if (d.position > 0) {
    CString act;
    act.Format("DU %d.%04d.%04d", d.FullYear(), d.issue_number, d.position);
    dialog.SetActId(act);
  }
  dialog.DoModal();
}
