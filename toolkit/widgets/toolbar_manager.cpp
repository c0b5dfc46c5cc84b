/*
 * Keeps one frame window's toolbars in step. It records bar definitions, creates bars of a chosen
 * runtime class that share one bitmap manager, and gives each bar a pointer back to this manager.
 * Bars are never kept in a list of their own: every pass over them calls GetBars, which filters
 * the frame's control-bar list again each time. The tool-tip, cool-look and large-button flags
 * live here, are pushed to every bar when they change, and are read from and written to the
 * application profile or a persistent tree. A configure mode disables the frame's other child
 * windows while a customize sheet is up, and listener windows hear of bar events through a
 * registered message.
 */
#include "toolkit/widgets/toolbar_manager.h"

#include <algorithm>

#include "platform/base/profile.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dock_bar.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/mini_dock_frame.h"
#include "platform/res/resource_store.h"
#include "platform/win/window_api.h"
#include "resources/resource_ids.h"
#include "toolkit/frame/bmp_mgr.h"
#include "toolkit/frame/persistent_tree.h"
#include "toolkit/frame/sec_dock_state.h"
#include "toolkit/frame/sec_mdi_frame.h"
#include "toolkit/widgets/custom_toolbar_info.h"
#include "toolkit/widgets/menu_bar.h"

IMPLEMENT_DYNAMIC(SECToolBarManager, SECControlBarManager)

UINT SECBarNotifyMessage() {
  // RegisterWindowMessage returns the same value for the same string across the system, and the
  // function-local static makes the call run only once per process.
  static const UINT message = RegisterWindowMessage("WM_BARNOTIFY");
  return message;
}

namespace {

// Base style for every bar CreateToolBar makes; fly-by and tool tips are added there from the
// manager's current flags.
constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC;

}  // namespace

// CreateToolBar instantiates whatever class m_pToolBarClass names, so bars made from a saved
// layout and from definitions all come from that class.
SECToolBarManager::SECToolBarManager(CFrameWnd* pFrameWnd, CWnd* pOwner)
    : SECControlBarManager(pFrameWnd),
      m_pCmdRect(std::make_shared<SECCommandButtonRect>()),
      m_pBmpMgr(SECBmpMgr::CreateShared()),
      m_pDrawData(std::make_unique<SECBtnDrawData>()),
      m_pOwner(pOwner),
      m_pToolBarClass(RUNTIME_CLASS(SECCustomToolBar)) {}

SECToolBarManager::~SECToolBarManager() {
  // Bars that outlive the manager no longer reach it.
  for (SECCustomToolBar* bar : GetBars()) {
    // Only bars still pointing at this manager are cleared, so a bar already attached to another
    // manager keeps it.
    if (bar->GetManager() == this) bar->SetManager(nullptr);
  }
  if (m_pBmpMgr) m_pBmpMgr->Release();
}

// --- Definitions and images -----------------------------------------------------------------------------

void SECToolBarManager::DefineToolBar(UINT nBarID, LPCTSTR lpszTitle, int nCount, const UINT* pIDs, DWORD dwDocking,
                                      UINT nDockBarID, UINT nBesideID, BOOL bDocked, BOOL bVisible) {
  auto def = std::make_unique<SECToolBarDefinition>();
  def->nBarID = nBarID;
  def->strTitle = lpszTitle ? lpszTitle : "";
  // A negative count becomes 0, so SetButtons later gets an empty list rather than a negative
  // size.
  def->nCount = std::max(nCount, 0);
  // Only the pointer is stored, so the id array must still be alive when CreateDefaultBars reads
  // it.
  def->pIDs = pIDs;
  def->dwDocking = dwDocking;
  def->nDockBarID = nDockBarID;
  def->nBesideID = nBesideID;
  def->bDocked = bDocked;
  def->bVisible = bVisible;
  m_defs.push_back(std::move(def));
}

// The first definition with a matching id wins; a later duplicate is never found. On FALSE both
// outputs are left as they were.
BOOL SECToolBarManager::FindDefinition(UINT nBarID, int& nCount, const UINT*& pIDs) const {
  for (const auto& def : m_defs) {
    if (def->nBarID != nBarID) continue;
    nCount = def->nCount;
    pIDs = def->pIDs;
    return TRUE;
  }
  return FALSE;
}

BOOL SECToolBarManager::LoadToolBarBitmaps(UINT nSmallID, UINT nLargeID) {
  // Goes to the shared bitmap manager, so images added here are visible to every bar that was
  // given it.
  return m_pBmpMgr->AddToolBarResource(nSmallID, nLargeID, TRUE);
}

// --- The bars ------------------------------------------------------------------------------------------------

std::vector<SECCustomToolBar*> SECToolBarManager::GetBars() const {
  // Rebuilt on each call, so the result is a snapshot: bars created or destroyed afterwards are
  // not reflected in it.
  std::vector<SECCustomToolBar*> bars;
  if (!m_pFrameWnd) return bars;
  for (CControlBar* bar : m_pFrameWnd->m_listControlBars) {
    // The customize sheet's own bars are no frame bars, whatever their ids.
    if (auto* toolbar = dynamic_cast<SECCustomToolBar*>(bar); toolbar && toolbar->m_hWnd && !toolbar->IsCustomizeSheetBar()) {
      bars.push_back(toolbar);
    }
  }
  return bars;
}

// Returns the first visible bar, in the frame's list order, whose screen rectangle overlaps
// rectScreen; null when none does.
SECCustomToolBar* SECToolBarManager::FindBarAt(const CRect& rectScreen) {
  for (SECCustomToolBar* bar : GetBars()) {
    if (!bar->IsWindowVisible()) continue;
    CWnd* wnd = bar;
    // A floating bar is measured by the window two parents up, its floating frame, so that frame's
    // caption area counts too.
    if (bar->IsFloating()) {
      if (CWnd* frame = bar->GetParent() ? bar->GetParent()->GetParent() : nullptr) wnd = frame;
    }
    CRect rect;
    wnd->GetWindowRect(&rect);
    CRect common;
    // IntersectRect is non-zero only for a non-empty overlap, so rectangles that merely touch at
    // an edge do not match.
    if (common.IntersectRect(rect, rectScreen)) return bar;
  }
  return nullptr;
}

SECCustomToolBar* SECToolBarManager::FindBarByID(UINT nID) {
  for (SECCustomToolBar* bar : GetBars()) {
    if (UINT(bar->GetDlgCtrlID()) == nID) return bar;
  }
  return nullptr;
}

SECCustomToolBar* SECToolBarManager::CreateToolBar(UINT nID, LPCTSTR lpszTitle) {
  // The class must derive from SECCustomToolBar; any other class yields no bar.
  if (!m_pFrameWnd || !m_pToolBarClass || !m_pToolBarClass->IsDerivedFrom(RUNTIME_CLASS(SECCustomToolBar))) {
    return nullptr;
  }
  // made owns the object until CreateBarEx succeeds; every earlier return deletes it.
  std::unique_ptr<CObject> made = m_pToolBarClass->CreateObject();
  auto* bar = dynamic_cast<SECCustomToolBar*>(made.get());
  if (!bar) return nullptr;
  bar->SetManager(this);
  bar->SetBmpMgr(m_pBmpMgr);
  // With m_bAutoDelete the bar deletes itself when its window is destroyed, which is why the
  // unique_ptr lets go once the window exists.
  bar->m_bAutoDelete = TRUE;
  DWORD style = kToolBarStyle;
  if (m_bFlyBy) style |= CBRS_FLYBY;
  if (m_bToolTips) style |= CBRS_TOOLTIPS;
  // Cool look means flat buttons plus a gripper; otherwise no extended bits are set.
  const DWORD exStyle = m_bCoolLook ? BAREX_FLAT | BAREX_GRIPPER : 0;
  if (!bar->CreateBarEx(exStyle, m_pFrameWnd, style, nID, lpszTitle)) return nullptr;
  made.release();  // the bar ends with its window
  if (m_pOwner) bar->SetOwner(m_pOwner);
  // A bar created while the bars are in customize mode joins that mode at once.
  bar->SetCustomizeMode(m_bBarsCustomize);
  bar->ResizeButtons();
  // Docking on any side to start with; CreateDefaultBars narrows this to the definition's sides.
  bar->EnableDocking(CBRS_ALIGN_ANY);
  return bar;
}

void SECToolBarManager::CreateDefaultBars() {
  if (!m_pFrameWnd) return;
  for (const auto& def : m_defs) {
    SECCustomToolBar* bar = CreateToolBar(def->nBarID, def->strTitle);
    // Stops at the first bar that cannot be made; definitions after it get no bar, and the layout
    // and show/float pass below is not run.
    if (!bar) return;
    bar->SetButtons(def->pIDs, def->nCount);
    bar->EnableDocking(def->dwDocking);
    // nBesideID 0 means no neighbour, and an id with no bar yet falls back to plain docking, so a
    // bar can only go beside one defined earlier.
    SECCustomToolBar* beside = def->nBesideID ? FindBarByID(def->nBesideID) : nullptr;
    if (beside) {
      // Into the same row, just after (or below) the bar it goes beside: where a saved layout puts
      // it back, so that the first start and the next ones look the same.
      m_pFrameWnd->RecalcLayout();
      // The frame was laid out just before, so this is the neighbour's docked position.
      CRect rect;
      beside->GetWindowRect(&rect);
      const bool horz = def->nDockBarID == AFX_IDW_DOCKBAR_TOP || def->nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
      // For a top dock bar and a neighbour at (0,30)-(200,58), the rectangle moves right by its
      // width to (200,30)-(400,58); on a left or right dock bar it moves down by its height
      // instead.
      rect.OffsetRect(horz ? rect.Width() : 0, horz ? 0 : rect.Height());
      m_pFrameWnd->DockControlBar(bar, def->nDockBarID, &rect);
    } else {
      m_pFrameWnd->DockControlBar(bar, def->nDockBarID);
    }
  }
  m_pFrameWnd->RecalcLayout();
  // A second pass after the layout, so every bar is docked and sized before any is hidden or
  // floated.
  for (const auto& def : m_defs) {
    SECCustomToolBar* bar = FindBarByID(def->nBarID);
    if (!bar) continue;
    if (!def->bVisible) m_pFrameWnd->ShowControlBar(bar, FALSE, FALSE);
    if (!def->bDocked) {
      // A bar that starts floating stands at the frame's top right, below its menu and bars: over
      // the sheets' least used corner rather than over the lists along the left edge.
      CRect frame, own;
      m_pFrameWnd->GetWindowRect(&frame);
      bar->GetWindowRect(&own);
      // For a frame from x=0 to x=1000 and a bar 300 wide, left = max(40, 1000-300-60) = 640; when
      // the frame is narrower than the bar plus 100, the max keeps the bar 40 pixels in from the
      // frame's left edge.
      const int left = std::max(frame.left + 40, frame.right - own.Width() - 60);
      m_pFrameWnd->FloatControlBar(bar, CPoint(left, frame.top + 80), CBRS_ALIGN_TOP);
    }
  }
}

void SECToolBarManager::AttachBars() {
  const std::vector<SECCustomToolBar*> bars = GetBars();
  // No bars on the frame, as when no saved layout was restored, means the default set is built;
  // otherwise the existing bars are pointed at this manager and its bitmap manager and repainted.
  if (bars.empty()) {
    CreateDefaultBars();
    return;
  }
  for (SECCustomToolBar* bar : bars) {
    bar->SetManager(this);
    bar->SetBmpMgr(m_pBmpMgr);
    bar->SetCustomizeMode(m_bBarsCustomize);
    bar->Invalidate();
  }
}

SECCustomToolBar* SECToolBarManager::CreateUserBar(LPCTSTR lpszTitle) {
  if (!m_pFrameWnd) return nullptr;
  UINT id = SEC_IDW_FIRST_USER_TOOLBAR;
  const std::vector<SECCustomToolBar*> bars = GetBars();
  // Takes the lowest free id in the user range: with FIRST and FIRST+1 already in use, id ends at
  // FIRST+2. When the whole range is taken, the loop leaves id one past LAST and null is returned.
  while (id <= SEC_IDW_LAST_USER_TOOLBAR &&
         std::any_of(bars.begin(), bars.end(), [id](SECCustomToolBar* b) { return UINT(b->GetDlgCtrlID()) == id; })) {
    ++id;
  }
  if (id > SEC_IDW_LAST_USER_TOOLBAR) return nullptr;
  CString title;
  if (lpszTitle && *lpszTitle) {
    // The new-toolbar dialog lets 128 characters through: all of them are kept.
    title = CString(lpszTitle).Left(128);
  } else {
    CString format;
    if (!AfxLoadString(resources::IDS_TOOLBAR_TITLE, format)) format = "ToolBar%d";
    // Numbers start at 1: id FIRST gives 1 and FIRST+2 gives 3. The format comes from the string
    // resource, or is "ToolBar%d" when that resource cannot be loaded.
    title.Format(format, int(id - (SEC_IDW_FIRST_USER_TOOLBAR - 1)));
  }
  SECCustomToolBar* bar = CreateToolBar(id, title);
  if (!bar) return nullptr;
  // Hidden straight after creation, even though the base style includes WS_VISIBLE.
  bar->ShowWindow(SW_HIDE);
  return bar;
}

void SECToolBarManager::BroadcastToBars(UINT nID, UINT nCode, void* pData) {
  // Customize-sheet bars are left out here because GetBars filters them.
  for (SECCustomToolBar* bar : GetBars()) bar->SendToButtons(nID, nCode, pData, FALSE);
}

BOOL SECToolBarManager::GetCommandButtonRect(CRect& rect) const {
  // On FALSE the caller's rect is left untouched.
  if (!m_pCmdRect->bValid) return FALSE;
  rect = m_pCmdRect->rect;
  return TRUE;
}

// --- Settings -----------------------------------------------------------------------------------------------

void SECToolBarManager::SetToolTips(BOOL bOn) {
  // Normalised to 0 or 1, so any non-zero value compares equal to a stored TRUE and a repeated
  // call does nothing.
  bOn = bOn != FALSE;
  if (bOn == m_bToolTips) return;
  m_bToolTips = bOn;
  for (SECCustomToolBar* bar : GetBars()) {
    // Only the CBRS_TOOLTIPS bit changes; the bar's other style bits are kept.
    bar->SetBarStyle(bOn ? bar->GetBarStyle() | CBRS_TOOLTIPS : bar->GetBarStyle() & ~CBRS_TOOLTIPS);
  }
}

void SECToolBarManager::EnableCoolLook(BOOL bOn, DWORD dwExStyle) {
  // Same normalisation as SetToolTips; when bOn matches the current flag, dwExStyle is ignored.
  bOn = bOn != FALSE;
  if (bOn == m_bCoolLook) return;
  m_bCoolLook = bOn;
  for (SECCustomToolBar* bar : GetBars()) {
    // Turning on adds the dwExStyle bits and turning off removes them, following the
    // remove-then-add argument order.
    bar->ModifyExStyle(bOn ? 0 : dwExStyle, bOn ? dwExStyle : 0, FALSE);
    bar->ResizeButtons();
    // Repainted only when the flat bit is among the bits that changed.
    if (dwExStyle & BAREX_FLAT) bar->Invalidate();
  }
  // The layout is deferred, so several setting changes in a row end in a single frame layout.
  if (m_pFrameWnd && m_pFrameWnd->m_hWnd) m_pFrameWnd->DelayRecalcLayout();
}

void SECToolBarManager::SetLargeButtons(BOOL bOn) {
  bOn = bOn != FALSE;
  if (bOn == m_bLargeButtons) return;
  m_bLargeButtons = bOn;
  ApplyLargeButtons();
}

void SECToolBarManager::ApplyLargeButtons() {
  // Off means small images only in the shared bitmap manager, so every bar that shares it resizes
  // from the same image set.
  m_pBmpMgr->SetSmallImagesOnly(!m_bLargeButtons);
  const std::vector<SECCustomToolBar*> bars = GetBars();
  for (SECCustomToolBar* bar : bars) {
    bar->ResizeButtons();
    bar->Invalidate();
    // A floating frame's size follows its bar's buttons, so it is laid out again as well.
    if (bar->IsFloating()) {
      if (auto* frame = dynamic_cast<CFrameWnd*>(bar->GetParent() ? bar->GetParent()->GetParent() : nullptr)) {
        frame->RecalcLayout();
      }
    }
  }
  // The frame is relaid only if there were bars to resize.
  if (!bars.empty() && m_pFrameWnd && m_pFrameWnd->m_hWnd) m_pFrameWnd->DelayRecalcLayout();
}

void SECToolBarManager::ApplySettings(BOOL bToolTips, BOOL bCoolLook, BOOL bLarge) {
  SetToolTips(bToolTips);
  // Cool look always toggles the flat and gripper bits together here.
  EnableCoolLook(bCoolLook, BAREX_FLAT | BAREX_GRIPPER);
  SetLargeButtons(bLarge);
}

// --- Configure mode ---------------------------------------------------------------------------------------

void SECToolBarManager::EnterConfigMode() {
  // The m_bConfigMode guard stops a second call from adding duplicate handles to m_disabled.
  if (m_bConfigMode || !m_pFrameWnd || !m_pFrameWnd->m_hWnd) return;
  m_bConfigMode = TRUE;
  m_pFrameWnd->EnableWindow(TRUE);
  // Only the bars stay usable: views, the status bar and other bars are shut while the sheet is up.
  for (CWnd* child = m_pFrameWnd->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    // Children that are already disabled are skipped, so LeaveConfigMode re-enables only what this
    // call disabled.
    if (!child->IsWindowEnabled()) continue;
    // Dock bars hold the docked toolbars and stay enabled; the permanent-map lookup finds their
    // real objects for the type test.
    if (dynamic_cast<CDockBar*>(CWnd::FromHandlePermanent(child->m_hWnd))) continue;
    child->EnableWindow(FALSE);
    // Handles are kept rather than CWnd pointers, so a child destroyed in the meantime is caught
    // by IsWindow when it is re-enabled.
    m_disabled.push_back(child->m_hWnd);
  }
}

void SECToolBarManager::LeaveConfigMode() {
  if (!m_bConfigMode) return;
  m_bConfigMode = FALSE;
  if (m_pFrameWnd && m_pFrameWnd->m_hWnd) m_pFrameWnd->EnableWindow(FALSE);
  for (HWND h : m_disabled) {
    // A handle that no longer names a window is skipped.
    if (::IsWindow(h)) ::EnableWindow(h, TRUE);
  }
  m_disabled.clear();
}

CRect SECToolBarManager::GetConfigWindowRect() const {
  // Stays empty when no config window is set or it has no window yet.
  CRect rect(0, 0, 0, 0);
  if (m_pConfigWnd && m_pConfigWnd->m_hWnd) m_pConfigWnd->GetWindowRect(&rect);
  return rect;
}

void SECToolBarManager::SetBarsCustomizeMode(BOOL bOn) {
  bOn = bOn != FALSE;
  if (bOn == m_bBarsCustomize) return;
  m_bBarsCustomize = bOn;
  for (SECCustomToolBar* bar : GetBars()) bar->SetCustomizeMode(bOn);
}

void SECToolBarManager::Deselect(BOOL bRepaint) {
  if (SECCustomToolBar* bar = m_pSelectionBar) bar->Deselect(bRepaint);
  // The selection is cleared even when no bar held it.
  m_pSelectionBar = nullptr;
}

// --- Listeners ------------------------------------------------------------------------------------------------

void SECToolBarManager::AddListener(CWnd* pWnd) {
  // Null windows, windows without a handle and duplicate handles are ignored.
  if (pWnd && pWnd->m_hWnd && std::find(m_listeners.begin(), m_listeners.end(), pWnd->m_hWnd) == m_listeners.end()) {
    m_listeners.push_back(pWnd->m_hWnd);
  }
}

void SECToolBarManager::RemoveListener(CWnd* pWnd) {
  if (!pWnd) return;
  // Every copy of the handle is removed.
  m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), pWnd->m_hWnd), m_listeners.end());
}

void SECToolBarManager::OnBarNotify(UINT nBarID, UINT nCode) {
  // Loops over a copy, so a listener that adds or removes listeners while handling the synchronous
  // SendMessage cannot invalidate the loop.
  for (HWND h : std::vector<HWND>(m_listeners)) {
    // wParam carries the bar id and lParam the code, the order SECToolBarCmdPage::WindowProc
    // unpacks.
    if (::IsWindow(h)) ::SendMessage(h, SECBarNotifyMessage(), nBarID, nCode);
  }
}

// --- Saved settings and bars --------------------------------------------------------------------------------

void SECToolBarManager::LoadState(LPCTSTR lpszPrefix) {
  CString section;
  // A prefix of "Main" reads section "Main-ToolBarManager"; a null prefix gives "-ToolBarManager".
  section.Format("%s-ToolBarManager", lpszPrefix ? lpszPrefix : "");
  const base::Profile& profile = base::Profile::app();
  // Missing keys fall back to the current flags, so the first run keeps the built-in defaults.
  ApplySettings(profile.GetProfileInt(section, "ToolTips", m_bToolTips) != 0,
                profile.GetProfileInt(section, "CoolLook", m_bCoolLook) != 0,
                profile.GetProfileInt(section, "LargeButtons", m_bLargeButtons) != 0);
  // Attaching after the settings means any default bars made here get the restored look.
  AttachBars();
}

void SECToolBarManager::SaveState(LPCTSTR lpszPrefix) {
  CString section;
  section.Format("%s-ToolBarManager", lpszPrefix ? lpszPrefix : "");
  base::Profile& profile = base::Profile::app();
  profile.WriteProfileInt(section, "ToolTips", m_bToolTips ? 1 : 0);
  profile.WriteProfileInt(section, "CoolLook", m_bCoolLook ? 1 : 0);
  profile.WriteProfileInt(section, "LargeButtons", m_bLargeButtons ? 1 : 0);
}

BOOL SECToolBarManager::LoadState(SECPersistentTreeNode* pNode) {
  SECPersistentTreeNode* node = pNode ? pNode->FindChild("ToolBarMgr") : nullptr;
  if (node) {
    // Each value starts from the current flag, so an absent entry leaves the setting as it was.
    int tips = m_bToolTips, cool = m_bCoolLook, large = m_bLargeButtons;
    node->GetInt("ToolTips", tips, tips);
    node->GetInt("CoolLook", cool, cool);
    node->GetInt("LargeButtons", large, large);
    ApplySettings(tips != 0, cool != 0, large != 0);
  } else {
    // Without a saved node the flags are set directly, bypassing ApplySettings, so bars that
    // already exist are not restyled.
    m_bToolTips = TRUE;
    m_bCoolLook = TRUE;
    m_bLargeButtons = FALSE;
  }
  AttachBars();
  // TRUE only means a parent node was given, even if it had no "ToolBarMgr" child.
  return pNode != nullptr;
}

BOOL SECToolBarManager::SaveState(SECPersistentTreeNode* pNode) {
  if (!pNode) return FALSE;
  SECPersistentTreeNode* node = pNode->FindChild("ToolBarMgr");
  // The child is created on the first save and reused after that.
  if (!node) node = pNode->AddChild("ToolBarMgr", pNode);
  if (!node) return FALSE;
  node->SetInt("ToolTips", m_bToolTips ? 1 : 0);
  node->SetInt("CoolLook", m_bCoolLook ? 1 : 0);
  node->SetInt("LargeButtons", m_bLargeButtons ? 1 : 0);
  return TRUE;
}

void SECToolBarManager::LoadStateFromProfile(LPCTSTR lpszPrefix) {
  if (auto* mdi = dynamic_cast<SECMDIFrameWnd*>(m_pFrameWnd)) {
    // Bars the saved layout names are made again (CreateBarByType) before the settings attach
    // them; without a saved layout the settings make the default bars.
    CString summary;
    summary.Format("%s-Summary", lpszPrefix ? lpszPrefix : "");
    // A prefix of "Main" reads key "Bars" in section "Main-Summary"; only a count above zero loads
    // the saved layout.
    if (base::Profile::app().GetProfileInt(summary, "Bars", 0) > 0) mdi->LoadBarState(lpszPrefix);
  }
  // Runs after the layout load, so AttachBars sees the restored bars and builds defaults only when
  // none came back.
  LoadState(lpszPrefix);
  // Floating frames take their captions from the titles the bars got back.
  for (SECCustomToolBar* bar : GetBars()) {
    // Docked bars are skipped; only floating frames need their captions refreshed.
    if (!bar->IsFloating()) continue;
    if (auto* frame = dynamic_cast<CFrameWnd*>(bar->GetParent() ? bar->GetParent()->GetParent() : nullptr)) {
      frame->RecalcLayout();
      frame->Invalidate();
    }
  }
}

void SECToolBarManager::SaveStateToProfile(LPCTSTR lpszPrefix) {
  SaveState(lpszPrefix);
  if (auto* mdi = dynamic_cast<SECMDIFrameWnd*>(m_pFrameWnd)) mdi->SaveBarState(lpszPrefix);
}

DWORD SECToolBarManager::GetBarTypeID(CControlBar* pBar) {
  // The menu bar is saved as one: its buttons are never read back as a toolbar's.
  if (dynamic_cast<SECMenuBar*>(pBar)) return SEC_BARTYPE_MENUBAR;
  if (dynamic_cast<SECCustomToolBar*>(pBar)) return SEC_BARTYPE_TOOLBAR;
  return SECControlBarManager::GetBarTypeID(pBar);
}

SECControlBarInfoEx* SECToolBarManager::CreateBarInfoEx(CControlBarInfo* pInfo) {
  auto* record = dynamic_cast<SECBarStateRecord*>(pInfo);
  // Toolbar and menu-bar records both get the toolbar info record.
  if (record && (record->m_dwTypeID == SEC_BARTYPE_TOOLBAR || record->m_dwTypeID == SEC_BARTYPE_MENUBAR)) {
    return new SECCustomToolBarInfoEx;
  }
  return SECControlBarManager::CreateBarInfoEx(pInfo);
}

CControlBar* SECToolBarManager::CreateBarByType(CControlBarInfo* pInfo) {
  auto* record = dynamic_cast<SECBarStateRecord*>(pInfo);
  // Records of any other type, menu bars included, go to the base class.
  if (!record || record->m_dwTypeID != SEC_BARTYPE_TOOLBAR) return SECControlBarManager::CreateBarByType(pInfo);
  // Only ids a toolbar may carry: a saved layout names no other window into being.
  if (record->m_nBarID == 0 || record->m_nBarID > 0xFFFF) return nullptr;
  return CreateToolBar(record->m_nBarID, nullptr);
}
