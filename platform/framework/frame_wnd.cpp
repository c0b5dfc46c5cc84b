/*
 * Implements the frame window that holds a view pane, control bars, an accelerator table and a
 * menu bar drawn into its non-client area. Creation runs Create or LoadFrame, then OnCreate, then
 * OnCreateClient and CreateView, and InitialUpdateFrame later picks the active view and sends
 * WM_INITIALUPDATE. Layout and title work is usually deferred through m_nIdleFlags and done when
 * WM_IDLEUPDATECMDUI arrives; RecalcLayout lets each bar take a strip by WM_SIZEPARENT and gives
 * the rest to the pane. Keys go first to the menu bar's keyboard mode, then to accelerators unless
 * a text field owns them, and commands go to the view, then the frame, then the application. Owned
 * tool windows follow the frame's minimising, enabling and activation, and a process-wide set
 * records which frames still exist.
 */
#include "platform/framework/frame_wnd.h"

#include <algorithm>
#include <set>

#include "platform/framework/accelerators.h"
#include "platform/framework/app.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/dock_bar.h"
#include "platform/framework/document.h"
#include "platform/framework/menu.h"
#include "platform/framework/menu_bar.h"
#include "platform/framework/mini_frame.h"
#include "platform/framework/view.h"
#include "platform/res/resource_store.h"
#include "platform/win/cmd_ui.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"

// Lets a frame be made from its runtime class; the map sends the non-client messages to the
// handlers of the drawn menu bar.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_ENABLE()
  ON_WM_INITMENUPOPUP()
  ON_WM_MENUSELECT()
  ON_WM_ERASEBKGND()
  ON_WM_ACTIVATE()
  ON_MESSAGE(WM_NCACTIVATE, &CFrameWnd::OnNcActivateStay)
  ON_COMMAND(ID_CONTEXT_HELP, &CFrameWnd::OnContextHelp)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUIMessage)
  ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageStringMessage)
  ON_MESSAGE(WM_NCCALCSIZE, &CFrameWnd::OnMenuBarNcCalcSize)
  ON_MESSAGE(WM_NCPAINT, &CFrameWnd::OnMenuBarNcPaint)
  ON_MESSAGE(WM_NCHITTEST, &CFrameWnd::OnMenuBarNcHitTest)
  ON_MESSAGE(WM_NCMOUSEMOVE, &CFrameWnd::OnMenuBarNcMouseMove)
  ON_MESSAGE(WM_NCLBUTTONDOWN, &CFrameWnd::OnMenuBarNcLButtonDown)
  ON_MESSAGE(WM_SYSCOMMAND, &CFrameWnd::OnMenuBarSysCommand)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

// A function-local static, so the set exists before the first frame's constructor uses it; it
// holds addresses only, which are looked up and never followed.
std::set<const CFrameWnd*>& live_frames() {
  static std::set<const CFrameWnd*> frames;
  return frames;
}

// Update-UI over the items of a menu: enable, check and text by position.
class CMenuCmdUI : public CCmdUI {
 public:
  // Records that Enable was called, besides greying or enabling the item at m_nIndex.
  void Enable(BOOL bOn) override {
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override {
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  }
  // ModifyMenu replaces the whole item, so the grey, check and default bits are read first and
  // passed back; without them a new text would also re-enable and uncheck the item.
  void SetText(LPCTSTR lpszText) override {
    if (!lpszText) return;
    UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_CHECKED | MF_DEFAULT)),
                        m_nID, lpszText);
  }
};

// Registered on the first call only and kept in a static; the background brush uses the
// COLOR_BTNFACE + 1 system-colour form.
const char* frame_class() {
  static LPCTSTR name = AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  return name;
}

}  // namespace

namespace framework {
// True from a frame's construction until its destructor runs, so a pointer can be tested even
// after PostNcDestroy deleted the frame.
bool frame_alive(const CFrameWnd* frame) { return live_frames().count(frame) != 0; }
}  // namespace framework

CFrameWnd::CFrameWnd() { live_frames().insert(this); }

// Frees the accelerator table from LoadAccelTable and the menu loaded in Create.
CFrameWnd::~CFrameWnd() {
  live_frames().erase(this);
  if (m_hAccelTable) DestroyAcceleratorTable(m_hAccelTable);
  if (m_hMenuDefault) ::DestroyMenu(m_hMenuDefault);
}

// Only a menu given as an integer resource id can load; a string name gives no menu and creation
// fails before any window exists.
BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  m_strTitle = lpszWindowName ? lpszWindowName : "";
  HMENU menu = nullptr;
  if (lpszMenuName) {
    menu = IS_INTRESOURCE(lpszMenuName) ? ::LoadMenu(nullptr, UINT(reinterpret_cast<std::uintptr_t>(lpszMenuName)))
                                        : nullptr;
    if (!menu) return FALSE;
    m_hMenuDefault = menu;
  }
  // A child frame gets AFX_IDW_PANE_FIRST as its control id in the menu parameter, since child
  // windows carry an id there instead of a menu.
  HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
  BOOL child = (dwStyle & WS_CHILD) != 0;
  // The default rectangle lets the window layer choose the place and size.
  bool by_default = rect.left == CW_USEDEFAULT;
  // For rectDefault both sizes become CW_USEDEFAULT; for a rect of (10, 20, 410, 320) they are 400
  // by 300.
  int cx = by_default ? CW_USEDEFAULT : rect.right - rect.left;
  int cy = by_default ? CW_USEDEFAULT : rect.bottom - rect.top;
  // The frame styles share bits with window styles (FWS_PREFIXTITLE is WS_THICKFRAME's bit), so
  // the frame keeps its own copy and the window keeps its style. FWS_ADDTOTITLE travels in the
  // creation style, so that PreCreateWindow overrides may clear it; the frame takes it from there.
  m_frameStyle = dwStyle & (FWS_PREFIXTITLE | FWS_SNAPTOBARS);
  if (!CreateEx(dwExStyle, lpszClassName ? lpszClassName : frame_class(), m_strTitle, dwStyle,
                rect.left, rect.top, cx, cy, parent,
                child ? reinterpret_cast<HMENU>(std::uintptr_t(AFX_IDW_PANE_FIRST)) : menu, pContext)) {
    return FALSE;
  }
  return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // What the overrides left of FWS_ADDTOTITLE is the frame's; the window never carries the bit.
  m_frameStyle = (m_frameStyle & ~FWS_ADDTOTITLE) | (DWORD(cs.style) & FWS_ADDTOTITLE);
  cs.style &= ~LONG(FWS_ADDTOTITLE);
  return CWnd::PreCreateWindow(cs);
}

// Sets the help id and returns the part of the string resource before its first newline, so
// "Edytor\nDokument" gives "Edytor"; a missing string gives an empty title.
CString CFrameWnd::BeginLoadFrame(UINT nIDResource) {
  m_nIDHelp = nIDResource;
  CString strings;
  AfxLoadString(nIDResource, strings);
  return strings.SpanExcluding("\n");
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  CString title = BeginLoadFrame(nIDResource);
  // A menu id is passed only when the resource store has that menu, because Create fails on a menu
  // it cannot load.
  LPCTSTR menu = res::find_menu(nIDResource).empty() ? nullptr : MAKEINTRESOURCE(int(nIDResource));
  if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, menu, 0, pContext)) return FALSE;
  LoadAccelTable(nIDResource);
  if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

// A table already loaded is kept and FALSE returned; the destructor frees whichever table is held.
BOOL CFrameWnd::LoadAccelTable(UINT nIDResource) {
  if (m_hAccelTable) return FALSE;
  m_hAccelTable = LoadAccelerators(nullptr, nIDResource);
  return m_hAccelTable != nullptr;
}

// The creation context arrives through lpCreateParams from CreateEx; returning -1 makes window
// creation fail. Both idle flags are set so the first idle pass lays out and titles the frame.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (!OnCreateClient(lpcs, context)) return -1;
  m_nIdleFlags |= idleLayout | idleTitle;
  return 0;
}

// Without a context or a view class the frame has no pane, which is still a success.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
  return TRUE;
}

// An object that is not a CWnd is deleted by the unique_ptr; the view is made with an empty
// rectangle because RecalcLayout sizes it as the pane.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  std::unique_ptr<CObject> object = pContext->m_pNewViewClass->CreateObject();
  if (!object || !object->IsKindOf(RUNTIME_CLASS(CWnd))) return nullptr;
  auto* view = static_cast<CWnd*>(object.release());
  CRect rect(0, 0, 0, 0);
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, this, nID, pContext)) {
    // A view whose window never came to be was not ended by PostNcDestroy.
    if (!view->m_hWnd) std::unique_ptr<CWnd> discard(view);
    return nullptr;
  }
  return view;
}

// The pane becomes the active view only when none is set and it is a CView; passing FALSE skips
// activation calls until the frame is shown, when the view is told with itself as both views.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  if (!m_pViewActive) {
    if (CWnd* pane = GetDescendantWindow(int(AFX_IDW_PANE_FIRST), TRUE);
        pane && pane->IsKindOf(RUNTIME_CLASS(CView))) {
      SetActiveView(static_cast<CView*>(pane), FALSE);
    }
  }
  SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  if (bMakeVisible) {
    ActivateFrame();
    if (m_pViewActive) m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
  }
  // The title is refreshed only with a document, and layout runs last so the pane is sized for the
  // shown frame.
  if (pDoc) OnUpdateFrameTitle(TRUE);
  RecalcLayout();
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  // The default -1 restores a minimised frame and otherwise just shows it.
  if (nCmdShow == -1) nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
  ShowWindow(nCmdShow);
  BringWindowToTop();
  // A child frame does not take activation from its top-level window.
  if (!(GetStyle() & WS_CHILD)) SetActiveWindow();
}

// Setting the same view does nothing; the old view is told before the new one, and the title waits
// for idle since the active document may change.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* old = m_pViewActive;
  if (old == pViewNew) return;
  m_pViewActive = pViewNew;
  if (bNotify && old) old->OnActivateView(FALSE, pViewNew, old);
  if (bNotify && pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, old);
  m_nIdleFlags |= idleTitle;
}

CDocument* CFrameWnd::GetActiveDocument() {
  return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

// --- Layout -----------------------------------------------------------------------------------------

void CFrameWnd::RecalcLayout(BOOL) {
  // Guards against re-entry while a layout is running; the flag is cleared again at the end.
  if (m_bInRecalcLayout) return;
  m_bInRecalcLayout = TRUE;
  m_nIdleFlags &= ~idleLayout;
  // Every child id except the pane's is offered space, and reposExtra shrinks the pane's area
  // further by m_rectBorder.
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
  m_bInRecalcLayout = FALSE;
}

// Example with reposExtra: a client of (0, 0, 800, 600) whose bars take a 30-pixel top strip
// leaves (0, 30, 800, 600); a border of 5 on each side gives the pane (5, 35, 795, 595).
void CFrameWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag,
                               LPRECT lpRectParam, LPCRECT lpRectClient, BOOL bStretch) {
  AFX_SIZEPARENTPARAMS layout{};
  // Bars move only when hDWP is set; a query leaves every window where it is.
  layout.hDWP = nFlag == reposQuery ? nullptr : this;
  layout.bStretch = bStretch;
  if (lpRectClient) {
    layout.rect = *lpRectClient;
  } else {
    GetClientRect(&layout.rect);
  }
  HWND left_over = nullptr;
  // Children in Z order, top first: each bar takes its strip from what is left.
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    UINT id = UINT(::GetDlgCtrlID(child));
    // The pane is only remembered, never sent WM_SIZEPARENT; if several children share its id the
    // last one in Z order is used.
    if (id == nIDLeftOver) {
      left_over = child;
    } else if (id >= nIDFirst && id <= nIDLast) {
      ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
  }
  CRect rest(layout.rect);
  if (nFlag == reposQuery) {
    if (lpRectParam) {
      *lpRectParam = rest;
      // With stretching the reported width is the larger of the rest's width and the bars'
      // sizeTotal.cx.
      if (bStretch) {
        CRect client;
        GetClientRect(&client);
        lpRectParam->right = lpRectParam->left + std::max(rest.Width(), layout.sizeTotal.cx);
      }
    }
    return;
  }
  if (nFlag == reposExtra && lpRectParam) {
    rest.left += lpRectParam->left;
    rest.top += lpRectParam->top;
    rest.right -= lpRectParam->right;
    rest.bottom -= lpRectParam->bottom;
  }
  if (left_over) {
    // Bars wider or taller than the client would give a negative size; e.g. top 700 and bottom 600
    // becomes height 0.
    if (rest.right < rest.left) rest.right = rest.left;
    if (rest.bottom < rest.top) rest.bottom = rest.top;
    ::MoveWindow(left_over, rest.left, rest.top, rest.Width(), rest.Height(), TRUE);
  }
}

// Only marks the work; OnIdleUpdateCmdUIMessage does it on the next idle pass.
void CFrameWnd::DelayRecalcLayout(BOOL bNotify) {
  m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

INT_PTR CFrameWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  return framework::child_tool_hit_test(this, point, pTI);
}

// Linear search; the first registered bar with the id wins, none gives null.
CControlBar* CFrameWnd::GetControlBar(UINT nID) {
  for (CControlBar* bar : m_listControlBars) {
    if (UINT(bar->GetDlgCtrlID()) == nID) return bar;
  }
  return nullptr;
}

// A delayed change records the state and waits for idle layout; an immediate one shows without
// activating.
void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (!pBar) return;
  if (bDelay) {
    pBar->DelayShow(bShow);
    DelayRecalcLayout();
  } else {
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    // A show or hide still waiting for the next layout is overtaken.
    pBar->DelayShow(bShow);
    RecalcLayout();
  }
  // A floating bar's frame shows while it holds a visible bar.
  if (pBar->IsFloating() && pBar->m_pDockBar) pBar->m_pDockBar->SyncFloatingFrame();
}

// A bar already listed is not added again, so registration order is kept.
void CFrameWnd::AddControlBar(CControlBar* pBar) {
  if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end()) {
    m_listControlBars.push_back(pBar);
  }
}

// Removes every entry for the bar; an unlisted bar leaves the list as it was.
void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
  m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar),
                          m_listControlBars.end());
}

// --- Title, menus, messages --------------------------------------------------------------------------

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // FWS_ADDTOTITLE is set from what PreCreateWindow's overrides left in the style.
  if (!(m_frameStyle & FWS_ADDTOTITLE)) return;
  CDocument* doc = GetActiveDocument();
  UpdateFrameTitleForDocument(bAddToTitle && doc ? doc->GetTitle().GetString() : nullptr);
}

// With title "Edytor" and document "a.txt": prefix style gives "a.txt - Edytor", otherwise "Edytor
// - a.txt"; an empty title gives "a.txt", no document "Edytor".
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName) {
  CString title;
  if (!lpszDocName || !*lpszDocName) {
    title = m_strTitle;
  } else if (m_frameStyle & FWS_PREFIXTITLE) {
    title = CString(lpszDocName) + " - " + m_strTitle;
  } else {
    title = m_strTitle.IsEmpty() ? CString(lpszDocName) : m_strTitle + " - " + lpszDocName;
  }
  CString current;
  GetWindowText(current);
  // Comparing first avoids resetting the same text on every idle pass.
  if (current != title) SetWindowText(title);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  HMENU menu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
  // A child frame has no menu of its own, and an unchanged menu is not set or redrawn.
  if (!(GetStyle() & WS_CHILD) && ::GetMenu(m_hWnd) != menu) {
    ::SetMenu(m_hWnd, menu);
    ::DrawMenuBar(m_hWnd);
  }
}

// The prompt is the first line of the string resource; an unknown id leaves it empty.
void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
  rMessage.Empty();
  CString full;
  if (AfxLoadString(nID, full)) rMessage = full.SpanExcluding("\n");
}

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(int(AFX_IDW_STATUS_BAR), TRUE); }

void CFrameWnd::SetMessageText(LPCTSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText)); }
void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID, 0); }

// Text in lParam wins over an id in wParam; both zero clears the bar, and no status bar means
// nothing happens.
LRESULT CFrameWnd::OnSetMessageStringMessage(WPARAM wParam, LPARAM lParam) {
  CWnd* bar = GetMessageBar();
  if (!bar) return 0;
  CString text;
  if (lParam) {
    text = reinterpret_cast<LPCTSTR>(lParam);
  } else if (wParam) {
    GetMessageString(UINT(wParam), text);
  }
  bar->SetWindowText(text);
  return 0;
}

void CFrameWnd::UpdateMenuPopup(CMenu* pPopupMenu) { framework::update_menu_popup(this, pPopupMenu, m_bAutoMenuEnable); }

namespace framework {

// Walks the items by position with one CMenuCmdUI, skipping separators (id 0) and sub-menu items
// (id -1); ids at or above 0xF000 are not auto-disabled.
void update_menu_popup(CCmdTarget* target, CMenu* pPopupMenu, BOOL bAutoMenuEnable) {
  if (!pPopupMenu) return;
  CMenuCmdUI state;
  state.m_pMenu = pPopupMenu;
  state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = pPopupMenu->GetMenuItemID(int(state.m_nIndex));
    if (state.m_nID == 0) continue;  // separator
    if (state.m_nID == UINT(-1)) {
      // A pop-up item is enabled while its first item's command is.
      CMenu* sub = pPopupMenu->GetSubMenu(int(state.m_nIndex));
      if (!sub || sub->GetMenuItemCount() == 0) continue;
      UINT first = sub->GetMenuItemID(0);
      if (first == 0 || first == UINT(-1)) continue;
      // CTestCmdUI only records what the handlers decide, so the pop-up item takes the enabled
      // state of its first command.
      CTestCmdUI probe;
      probe.m_nID = first;
      probe.DoUpdate(target, bAutoMenuEnable && first < 0xF000);
      state.m_nID = first;
      state.Enable(probe.m_bEnabled);
      continue;
    }
    state.m_pSubMenu = nullptr;
    state.DoUpdate(target, bAutoMenuEnable && state.m_nID < 0xF000);
    // An update may have added or removed items (the recent-file list).
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
  }
}

}  // namespace framework

// The system menu is left to the window layer.
void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  if (!bSysMenu) UpdateMenuPopup(pPopupMenu);
}

// An nFlags of 0xFFFF is how the menu reports it has closed.
void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU) {
  // The status bar shows the item's prompt, or the idle text when the menu closes.
  if (nFlags == 0xFFFF) {
    SetMessageText(AFX_IDS_IDLEMESSAGE);
  } else if (!(nFlags & (MF_POPUP | MF_SEPARATOR))) {
    SetMessageText(nItemID);
  }
}

// Collects top-level tool windows owned by this frame, in Z order from the top.
std::vector<HWND> CFrameWnd::FloatingWindows() const {
  std::vector<HWND> out;
  for (HWND top = ::GetTopWindow(nullptr); top; top = ::GetWindow(top, GW_HWNDNEXT)) {
    if (top != m_hWnd && ::GetWindow(top, GW_OWNER) == m_hWnd &&
        (::GetWindowLongPtr(top, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
      out.push_back(top);
    }
  }
  return out;
}

// --- Routing ----------------------------------------------------------------------------------------

bool IsTextFieldKey(const MSG& msg) {
  // Only edit-like controls (those with DLGC_HASSETSEL) keep their keys: Ctrl+C or Ctrl+V go to
  // the field, not an accelerator, while anything with Alt held is left to accelerators.
  if (msg.message != WM_KEYDOWN || !msg.hwnd || !(SendMessage(msg.hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) {
    return false;
  }
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  if ((GetKeyState(VK_MENU) & 0x8000) != 0) return false;
  switch (int(msg.wParam)) {
    case 'A': case 'C': case 'V': case 'X': case 'Z': return control;
    case VK_INSERT: return control || shift;
    case VK_LEFT: case VK_RIGHT: case VK_HOME: case VK_END: case VK_DELETE: return true;
    // Backspace stays with the field unless Ctrl is held.
    case VK_BACK: return !control;
    default: return false;
  }
}

// Menu-bar keyboard mode sees keys first, then accelerators, then the base translation.
BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_bMenuBarKeys && MenuBarKey(*pMsg)) return TRUE;
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable && !IsTextFieldKey(*pMsg) &&
      TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg)) {
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active view (and through it the document) first, then the frame, then the application.
  if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::PostNcDestroy() {
  // A frame owns itself: its window going ends it.
  std::unique_ptr<CFrameWnd> self(this);
}

// --- Messages ---------------------------------------------------------------------------------------

void CFrameWnd::OnDestroy() {
  // Control bars forget the frame first, so nothing lays them out while they go.
  for (CControlBar* bar : m_listControlBars) bar->m_pDockSite = nullptr;
  m_listControlBars.clear();
  CWinApp* app = AfxGetApp();
  // The application forgets its main window before the quit message ends the loop.
  if (app && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
  CWnd::OnDestroy();
}

void CFrameWnd::OnClose() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    // Closing the main window asks about every changed document first.
    if (!app->SaveAllModified()) return;
    app->CloseAllDocuments(FALSE);
    // Closing the documents can already have taken this window down, so it is destroyed only if it
    // still exists.
    if (!::IsWindow(m_hWnd)) return;
    DestroyWindow();
    return;
  }
  CDocument* doc = GetActiveDocument();
  if (doc) {
    // The document may refuse, which keeps the frame open.
    if (!doc->CanCloseFrame(this)) return;
    // The document's last frame closes the document (which destroys this frame).
    bool other_frame = std::any_of(doc->m_viewList.begin(), doc->m_viewList.end(),
                                   [&](CView* v) { return v->GetParentFrame() != this; });
    if (!other_frame) {
      doc->OnCloseDocument();
      return;
    }
  }
  DestroyWindow();
}

// Minimising hides only visible owned tool windows and remembers them; any other size shows just
// those again, skipping any since destroyed.
void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED) {
    // Floating windows hide while their frame is minimised and come back with it.
    for (HWND h : FloatingWindows()) {
      if (::IsWindowVisible(h)) {
        ::ShowWindow(h, SW_HIDE);
        m_hiddenFloating.push_back(h);
      }
    }
    return;
  }
  for (HWND h : m_hiddenFloating) {
    if (::IsWindow(h)) ::ShowWindow(h, SW_SHOWNA);
  }
  m_hiddenFloating.clear();
  RecalcLayout();
}

void CFrameWnd::OnEnable(BOOL bEnable) {
  // Floating windows are disabled with their frame (a modal dialog is up) and enabled with it.
  for (HWND h : FloatingWindows()) ::EnableWindow(h, bEnable);
  CWnd::OnEnable(bEnable);
}

// Focus passes to the active view when its window exists.
void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  if (m_pViewActive && m_pViewActive->m_hWnd) {
    m_pViewActive->SetFocus();
  } else {
    CWnd::OnSetFocus(pOldWnd);
  }
}

// While m_bStayActive is set the caption keeps its active look even when the frame is deactivated.
LRESULT CFrameWnd::OnNcActivateStay(WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(WM_NCACTIVATE, (wParam || m_bStayActive) ? TRUE : FALSE, lParam);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  // Floating windows show their captions active along with this frame.
  for (HWND h : FloatingWindows()) {
    ::SendMessage(h, WM_FLOATSTATUS, nState != WA_INACTIVE ? FS_ACTIVATE : FS_DEACTIVATE, 0);
  }
  // The view is told only when the frame becomes active.
  if (nState != WA_INACTIVE && m_pViewActive) m_pViewActive->OnActivateFrame(nState, this);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
  // The pane covers the client area: erasing under it only flickers.
  if (m_pViewActive) return TRUE;
  return CWnd::OnEraseBkgnd(pDC);
}

// Layout runs before the title; RecalcLayout clears idleLayout itself, and the notify bit is
// cleared here.
LRESULT CFrameWnd::OnIdleUpdateCmdUIMessage(WPARAM, LPARAM) {
  if (m_nIdleFlags & idleLayout) RecalcLayout(m_nIdleFlags & idleNotify);
  if (m_nIdleFlags & idleTitle) {
    m_nIdleFlags &= ~idleTitle;
    OnUpdateFrameTitle(TRUE);
  }
  m_nIdleFlags &= ~(idleLayout | idleNotify);
  return 0;
}

// --- Menu bar ---------------------------------------------------------------------------------------

LRESULT CFrameWnd::OnMenuBarNcCalcSize(WPARAM, LPARAM lParam) {
  // The standard client rectangle is computed first, then its top moves down by the bar's height,
  // capped at the bottom: top 30, bottom 40 and height 20 give top 40.
  LRESULT result = Default();
  // Both forms of the message start with the rectangle that becomes the client area.
  auto* rect = reinterpret_cast<RECT*>(lParam);
  int height = framework::menu_bar_height(m_hWnd);
  rect->top = std::min(rect->top + height, rect->bottom);
  return result;
}

LRESULT CFrameWnd::OnMenuBarNcPaint(WPARAM, LPARAM) {
  // Painting after the default keeps the frame's own painting from covering the bar.
  LRESULT result = Default();
  framework::paint_menu_bar(m_hWnd, m_nMenuBarHot);
  return result;
}

LRESULT CFrameWnd::OnMenuBarNcHitTest(WPARAM, LPARAM lParam) {
  if (framework::menu_bar_height(m_hWnd) > 0) {
    CRect window;
    GetWindowRect(&window);
    // lParam is in screen coordinates while items are measured from the window's corner; HTMENU is
    // returned only over an item.
    POINT p{GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top};
    if (framework::menu_bar_item_at(m_hWnd, p) >= 0) return HTMENU;
  }
  return Default();
}

// Hover highlighting is skipped in keyboard mode; moving off the bar clears it.
LRESULT CFrameWnd::OnMenuBarNcMouseMove(WPARAM wParam, LPARAM lParam) {
  if (!m_bMenuBarKeys) {
    int hot = -1;
    if (wParam == HTMENU) {
      CRect window;
      GetWindowRect(&window);
      hot = framework::menu_bar_item_at(m_hWnd, POINT{GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top});
    }
    SetMenuBarHot(hot);
  }
  return Default();
}

// A click on an item opens it as a mouse action; returning 0 keeps the default handling from
// running.
LRESULT CFrameWnd::OnMenuBarNcLButtonDown(WPARAM wParam, LPARAM lParam) {
  if (wParam != HTMENU) return Default();
  m_bMenuBarKeys = false;
  CRect window;
  GetWindowRect(&window);
  OpenMenuBarItem(
      framework::menu_bar_item_at(m_hWnd, POINT{GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top}),
      false);
  return 0;
}

LRESULT CFrameWnd::OnMenuBarSysCommand(WPARAM wParam, LPARAM lParam) {
  HMENU menu = framework::menu_bar_height(m_hWnd) > 0 ? ::GetMenu(m_hWnd) : nullptr;
  // The low four bits of the command are masked off; only a drawn bar with a menu is handled here.
  if ((wParam & 0xFFF0) != SC_KEYMENU || !menu) return Default();
  if (lParam == 0) {
    // Alt or F10 alone: the keyboard enters the bar at its first item, or leaves it.
    m_bMenuBarKeys = !m_bMenuBarKeys && ::GetMenuItemCount(menu) > 0;
    SetMenuBarHot(m_bMenuBarKeys ? 0 : -1);
    return 0;
  }
  int position = framework::menu_bar_mnemonic(menu, char(lParam));
  if (position >= 0) OpenMenuBarItem(position);
  return 0;
}

// Repaints only when the highlight changes.
void CFrameWnd::SetMenuBarHot(int position) {
  if (position == m_nMenuBarHot) return;
  m_nMenuBarHot = position;
  framework::paint_menu_bar(m_hWnd, m_nMenuBarHot);
}

// An out-of-range, disabled or separator item just clears the highlight.
void CFrameWnd::OpenMenuBarItem(int position, bool by_keyboard) {
  m_bMenuBarKeys = false;
  HMENU menu = ::GetMenu(m_hWnd);
  std::vector<RECT> items = framework::menu_bar_items(m_hWnd);
  if (position < 0 || size_t(position) >= items.size()) {
    SetMenuBarHot(-1);
    return;
  }
  UINT state = ::GetMenuState(menu, UINT(position), MF_BYPOSITION);
  if (state == UINT(-1) || (state & (MF_GRAYED | MF_DISABLED)) || IsMenuSeparatorState(state)) {
    SetMenuBarHot(-1);
    return;
  }
  SetMenuBarHot(position);
  if (::GetSubMenu(menu, position)) {
    // The pop-ups of the bar are tracked together; Esc in one leaves the keyboard on its bar item.
    framework::MenuTrackEnd end =
        framework::track_menu_bar(m_hWnd, position, by_keyboard, [this](int item) { SetMenuBarHot(item); });
    // The frame may be destroyed while its pop-ups are tracked, so nothing more is touched then.
    if (!::IsWindow(m_hWnd)) return;
    m_bMenuBarKeys = end.bar_item >= 0;
    SetMenuBarHot(end.bar_item);
    return;
  }
  // An item without a pop-up posts its command so it runs after this call returns.
  PostMessage(WM_COMMAND, ::GetMenuItemID(menu, position), 0);
  SetMenuBarHot(-1);
}

// Called only in keyboard mode; clicks leave the mode but still reach their target.
bool CFrameWnd::MenuBarKey(const MSG& msg) {
  if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN || msg.message == WM_RBUTTONDOWN) {
    m_bMenuBarKeys = false;
    SetMenuBarHot(-1);
    return false;
  }
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) {
    // The characters and releases of keys the bar used go nowhere else.
    return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
  }
  int count = ::GetMenuItemCount(::GetMenu(m_hWnd));
  if (count <= 0) {
    m_bMenuBarKeys = false;
    return false;
  }
  int key = int(msg.wParam);
  // A shortcut with Ctrl, or a function key other than F10, leaves the bar and does its work.
  const bool function_key = key >= VK_F1 && key <= VK_F1 + 23 && key != VK_F10;
  if (((GetKeyState(VK_CONTROL) & 0x8000) && key != VK_CONTROL) || function_key) {
    m_bMenuBarKeys = false;
    SetMenuBarHot(-1);
    return false;
  }
  // With no highlight the moves start from item 0.
  int hot = std::max(m_nMenuBarHot, 0);
  if (key == VK_LEFT || key == VK_RIGHT) {
    // Wraps around: with 5 items, Left from 0 gives (0 + 4) % 5 = 4, and Right from 4 gives 0.
    SetMenuBarHot((hot + (key == VK_LEFT ? count - 1 : 1)) % count);
  } else if (key == VK_RETURN || key == VK_DOWN || key == VK_UP) {
    OpenMenuBarItem(hot);
  } else if (key == VK_ESCAPE || key == VK_MENU || key == VK_F10) {
    m_bMenuBarKeys = false;
    SetMenuBarHot(-1);
  } else if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    int position = framework::menu_bar_mnemonic(::GetMenu(m_hWnd), char(key));
    if (position >= 0) OpenMenuBarItem(position);
  }
  // Any other key down is swallowed while the bar has the keyboard.
  return true;
}
