/*
 * Implements a toolbar control bar that owns its buttons as SECStdBtn objects, deleting them when
 * they are removed or when the bar dies. It lays them out in wrapped rows, paints them,
 * hot-tracks, presses and drags them, tracks its menu buttons, and saves and restores its button
 * list. Buttons are addressed by index into m_btns, and the indexes m_nSelected, m_nHot, m_nActive
 * and m_nTracked (-1 for none) are kept in step by InsertAt and RemoveAt. A press goes from
 * WindowProc through OnButtonDown, which takes the capture, then OnButtonMove, and ends in
 * OnButtonUp, which sends the command to the bar's owner. The layout calls go through CalcLayout,
 * which caches one size per orientation and clears the flags set by SetLayoutNeeded. The static
 * s_bCommandInProgress and s_bAltDrag flags are shared by every bar.
 */
#include "toolkit/widgets/custom_toolbar.h"

#include <algorithm>

#include "platform/framework/command_ids.h"
#include "platform/framework/dock_bar.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/mini_dock_frame.h"
#include "platform/gdi/core/object_api.h"
#include "platform/win/messages.h"
#include "platform/win/mouse_tracking.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_api.h"
#include "toolkit/frame/bmp_mgr.h"
#include "toolkit/frame/sec_dock_state.h"
#include "toolkit/frame/toolkit_globals.h"
#include "toolkit/widgets/custom_toolbar_info.h"
#include "toolkit/widgets/toolbar_manager.h"
#include "toolkit/widgets/wnd_button.h"

IMPLEMENT_DYNCREATE(SECCustomToolBar, SECControlBar)

BOOL SECCustomToolBar::s_bCommandInProgress = FALSE;
// Set for the length of an Alt-drag, so that no bar hot-tracks and WM_CANCELMODE leaves the drag
// alone.
BOOL SECCustomToolBar::s_bAltDrag = FALSE;

UINT SECNoDelayHideMessage() {
  // A function-local static, so the message is registered on the first call only and every bar
  // compares against the same id.
  static const UINT message = RegisterWindowMessage("WM_NODELAYHIDE");
  return message;
}

namespace {

// How often the hot-tracking timer looks where the mouse is.
constexpr UINT kHotTrackMs = 100;

// The high bit of GetKeyState is set while the key is down.
BOOL KeyHeld(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

// --- Update objects ----------------------------------------------------------------------------------

void SECToolBarCmdUI::Enable(BOOL bOn) {
  // Records that a handler touched the enable state; OnUpdateCmdUI resets it for each button.
  m_bEnableChanged = TRUE;
  const DWORD style = m_pBar->GetButtonStyle(int(m_nIndex));
  m_pBar->SetButtonStyle(int(m_nIndex), bOn ? style & ~SEC_TBBS_DISABLED : style | SEC_TBBS_DISABLED);
}

void SECToolBarCmdUI::SetCheck(int nCheck) {
  DWORD style = m_pBar->GetButtonStyle(int(m_nIndex));
  // Any SetCheck call makes the button a check box. nCheck 1 sets checked, 2 sets indeterminate,
  // and any other value clears both.
  style = (style | SEC_TBBS_CHECKBOX) & ~(SEC_TBBS_CHECKED | SEC_TBBS_INDETERMINATE);
  if (nCheck == 1) style |= SEC_TBBS_CHECKED;
  if (nCheck == 2) style |= SEC_TBBS_INDETERMINATE;
  m_pBar->SetButtonStyle(int(m_nIndex), style);
}

// --- Construction -------------------------------------------------------------------------------------

SECCustomToolBar::SECCustomToolBar() : m_pBmpMgr(SECBmpMgr::CreateShared()) {
  // The bitmap manager from CreateShared is released in the destructor and when SetBmpMgr replaces
  // it.
  m_cyTopBorder = 3;
  m_cyBottomBorder = 3;
}

SECCustomToolBar::~SECCustomToolBar() {
  // Drops the manager's selection pointer first, so it is not left pointing at a destroyed bar.
  if (m_pManager && m_pManager->GetSelectionBar() == this) m_pManager->SetSelectionBar(nullptr);
  for (SECStdBtn* btn : m_btns) delete btn;
  m_btns.clear();
  if (m_pBmpMgr) m_pBmpMgr->Release();
}

BOOL SECCustomToolBar::Create(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwStyle, DWORD dwExStyle, UINT nID,
                              CCreateContext* pContext) {
  // Flags all three shapes before creation, so the first layout pass measures each of them.
  SetLayoutNeeded();
  // BAREX_FIXED_SIZE is always added, which makes AddGripperExtent add its 2 extra pixels.
  if (!SECControlBar::Create(pParentWnd, lpszWindowName, dwStyle, dwExStyle | BAREX_FIXED_SIZE, nID, pContext)) {
    return FALSE;
  }
  // Keeps only the CBRS_ALL bits of the style.
  m_dwStyle = dwStyle & CBRS_ALL;
  Tell(SEC_BARNOTIFY_CREATED);
  return TRUE;
}

BOOL SECCustomToolBar::CreateBarEx(DWORD dwExStyle, CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCTSTR lpszTitle) {
  return Create(pParentWnd, lpszTitle ? lpszTitle : "", dwStyle, dwExStyle, nID);
}

void SECCustomToolBar::SetBmpMgr(SECBmpMgr* pBmpMgr) {
  // A null manager or the current one is ignored. The new one is referenced before the old one is
  // released, and the buttons are resized because the image size may differ.
  if (!pBmpMgr || pBmpMgr == m_pBmpMgr) return;
  pBmpMgr->AddRef();
  if (m_pBmpMgr) m_pBmpMgr->Release();
  m_pBmpMgr = pBmpMgr;
  ResizeButtons();
}

void SECCustomToolBar::Tell(UINT nCode) {
  // The manager identifies the bar by its control id, so nothing is sent before the window exists.
  if (m_pManager && m_hWnd) m_pManager->OnBarNotify(UINT(GetDlgCtrlID()), nCode);
}

BOOL SECCustomToolBar::IsUserBar() const {
  // Bars with ids from SEC_IDW_FIRST_USER_TOOLBAR on count as the user's own, and RemoveButton
  // destroys such a bar once it is empty.
  return m_hWnd && UINT(GetDlgCtrlID()) >= SEC_IDW_FIRST_USER_TOOLBAR;
}

// --- What the buttons use -------------------------------------------------------------------------------

CWnd* SECCustomToolBar::GetBarOwner() {
  CWnd* owner = GetOwner();
  return owner ? owner : GetParent();
}

// The image defaults to 16 by 15 without a bitmap manager. A button cell is the image plus 7
// pixels each way, as HitTest, CalcLayout and DoPaint use it.
int SECCustomToolBar::GetImageWidth() const { return m_pBmpMgr ? m_pBmpMgr->GetImageSize().cx : 16; }
int SECCustomToolBar::GetImageHeight() const { return m_pBmpMgr ? m_pBmpMgr->GetImageSize().cy : 15; }

BOOL SECCustomToolBar::DrawsTransparent() const {
  // True only when both BAREX_FLAT and BAREX_TRANSPARENT are set.
  return (m_dwExStyle & (BAREX_FLAT | BAREX_TRANSPARENT)) == (BAREX_FLAT | BAREX_TRANSPARENT);
}

int SECCustomToolBar::ButtonIndex(const SECStdBtn* pBtn) const {
  auto it = std::find(m_btns.begin(), m_btns.end(), pBtn);
  return it == m_btns.end() ? -1 : int(it - m_btns.begin());
}

// Only grows; ResizeButtons resets it to 0.
void SECCustomToolBar::RaiseWidestButton(int cx) { m_nWidestButton = std::max(m_nWidestButton, cx); }

void SECCustomToolBar::RecalcFrameLayout() {
  SetLayoutNeeded();
  if (!m_hWnd) return;
  // A floating bar's own frame first, then the main frame.
  CWnd* parent = GetParent();
  // Recalculates each frame walking up from the parent and stops after the first one that is not a
  // mini-dock frame. A floating bar therefore lays out its mini frame and then the main frame.
  for (CWnd* w = parent; w; w = w->GetParent()) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(w)) {
      frame->RecalcLayout();
      if (!dynamic_cast<CMiniDockFrameWnd*>(frame)) break;
    }
  }
  if (m_pDockSite) m_pDockSite->RecalcLayout();
}

CFont* SECCustomToolBar::GetFont() const { return CFont::FromHandle(HFONT(GetStockObject(DEFAULT_GUI_FONT))); }

// --- Buttons ------------------------------------------------------------------------------------------------

SECStdBtn* SECCustomToolBar::GetButton(int nIndex) const {
  // Out-of-range indexes, the -1 sentinel among them, give null, and many callers rely on
  // GetButton(-1) being null.
  return nIndex >= 0 && nIndex < int(m_btns.size()) ? m_btns[size_t(nIndex)] : nullptr;
}

int SECCustomToolBar::FindButtonByCommand(UINT nID) const {
  for (size_t i = 0; i < m_btns.size(); ++i) {
    // Separators never match, even when their id equals nID.
    if (m_btns[i]->m_nID == nID && !(m_btns[i]->GetStyle() & SEC_TBBS_SEPARATOR)) return int(i);
  }
  return -1;
}

UINT SECCustomToolBar::GetItemID(int nIndex) const {
  const SECStdBtn* btn = GetButton(nIndex);
  return btn ? btn->m_nID : 0;
}

CRect SECCustomToolBar::GetItemRect(int nIndex) const {
  const SECStdBtn* btn = GetButton(nIndex);
  return btn ? btn->GetRect() : CRect();
}

DWORD SECCustomToolBar::GetButtonStyle(int nIndex) const {
  const SECStdBtn* btn = GetButton(nIndex);
  return btn ? btn->GetStyle() : 0;
}

void SECCustomToolBar::SetButtonStyle(int nIndex, DWORD dwStyle) {
  SECStdBtn* btn = GetButton(nIndex);
  // An unchanged style causes no repaint.
  if (!btn || btn->GetStyle() == dwStyle) return;
  btn->SetStyle(dwStyle);
  btn->Invalidate();
}

SECStdBtn* SECCustomToolBar::CreateButton(UINT nID, SECCustomToolBar* pToolBar) {
  // Passes the bar's collapsed state so a new button matches the bar's current shape.
  return SECCreateToolBarButton(nID, m_pManager ? m_pManager->GetButtonMap() : nullptr, pToolBar,
                                pToolBar->m_bCollapsed);
}

SECStdBtn* SECCustomToolBar::CreateSeparator(SECCustomToolBar* pToolBar) { return SECCreateToolBarSeparator(pToolBar); }

void SECCustomToolBar::SetLayoutNeeded() { m_bNeedFloatLayout = m_bNeedHorzLayout = m_bNeedVertLayout = TRUE; }

void SECCustomToolBar::InsertAt(int nIndex, SECStdBtn* pBtn) {
  // Clamped into place, so -5 inserts first and anything past the end appends.
  nIndex = std::clamp(nIndex, 0, int(m_btns.size()));
  m_btns.insert(m_btns.begin() + nIndex, pBtn);
  // Indexes at or after the insertion point move up by one. A -1 stays -1 because nIndex is at
  // least 0.
  if (m_nSelected >= nIndex) ++m_nSelected;
  if (m_nHot >= nIndex) ++m_nHot;
  if (m_nActive >= nIndex) ++m_nActive;
  if (m_nTracked >= nIndex) ++m_nTracked;
  SetLayoutNeeded();
}

void SECCustomToolBar::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= int(m_btns.size())) return;
  // The removed button's index becomes -1 and later ones move down, so removing index 2 turns a
  // hot index of 4 into 3.
  auto follow = [nIndex](int& i) {
    if (i == nIndex) {
      i = -1;
    } else if (i > nIndex) {
      --i;
    }
  };
  // The hot timer stops because the hot button is going.
  if (m_nHot == nIndex && m_hWnd) KillTimer(SEC_TOOLBAR_HOT_TIMER);
  if (m_nSelected == nIndex && m_pManager && m_pManager->GetSelectionBar() == this) m_pManager->SetSelectionBar(nullptr);
  follow(m_nSelected);
  follow(m_nHot);
  follow(m_nActive);
  follow(m_nTracked);
  SECStdBtn* btn = m_btns[size_t(nIndex)];
  m_btns.erase(m_btns.begin() + nIndex);
  // Deleted only after it has left the vector and every index has been adjusted.
  delete btn;
  SetLayoutNeeded();
}

void SECCustomToolBar::InsertButton(int nIndex, UINT nID, BOOL bSeparator, BOOL bNoRecalc) {
  nIndex = std::clamp(nIndex, 0, int(m_btns.size()));
  SECStdBtn* btn = bSeparator ? CreateSeparator(this) : CreateButton(nID, this);
  InsertAt(nIndex, btn);
  // Each new button widens the remembered floating width while that width is below 0x7FFF.
  if (m_nMRUWidth < 0x7FFF) m_nMRUWidth += btn->m_cx;
  // Separators get no command update.
  if (!bSeparator) UpdateButton(nIndex);
  // With bNoRecalc the layout is only flagged, and the caller must recalculate the frame later.
  if (bNoRecalc) return;
  RecalcFrameLayout();
  if (m_hWnd) Invalidate();
}

BOOL SECCustomToolBar::RemoveButton(int nIndex, BOOL bNoRecalc) {
  if (nIndex < 0 || nIndex >= int(m_btns.size())) return FALSE;
  RemoveAt(nIndex);
  // A separator left first, last, or beside another goes with the button.
  const auto sep = [this](int i) { return i >= 0 && i < int(m_btns.size()) && (m_btns[size_t(i)]->GetStyle() & SEC_TBBS_SEPARATOR); };
  // n is the new count and nIndex is where the next button now sits. For [A, |, B, |, C], removing
  // B leaves two separators at 1 and 2, and the one at 2 goes. At most one separator goes per
  // call.
  const int n = int(m_btns.size());
  if (n > 0) {
    if (nIndex == 0 && sep(0)) {
      RemoveAt(0);
    } else if (nIndex == n && sep(n - 1)) {
      RemoveAt(n - 1);
    } else if (sep(nIndex - 1) && sep(nIndex)) {
      RemoveAt(nIndex);
    }
  }
  const BOOL remain = !m_btns.empty();
  if (bNoRecalc) return remain;
  // An emptied user bar destroys its window and returns FALSE, while any other bar stays as an
  // empty bar.
  if (!remain && IsUserBar()) {
    DestroyWindow();
    return FALSE;
  }
  RecalcFrameLayout();
  if (m_hWnd) Invalidate();
  return remain;
}

// Removing from the end means no index has to shift.
void SECCustomToolBar::RemoveAllButtons() {
  while (!m_btns.empty()) RemoveAt(int(m_btns.size()) - 1);
}

void SECCustomToolBar::SetButtons(const UINT* pIDs, int nCount) {
  // Drops the selection first, since every old index becomes invalid.
  Deselect(FALSE);
  RemoveAllButtons();
  for (int i = 0; pIDs && i < nCount; ++i) {
    // An id of 0 becomes a separator. The buttons are pushed directly, with no index adjustment,
    // no command update and no frame recalculation.
    m_btns.push_back(pIDs[i] ? CreateButton(pIDs[i], this) : CreateSeparator(this));
  }
  SetLayoutNeeded();
}

void SECCustomToolBar::AddButtons(int nCount, const TBBUTTON* pButtons) {
  for (int i = 0; pButtons && i < nCount; ++i) {
    const TBBUTTON& b = pButtons[i];
    // A button is a separator when its id is 0 or its style has TBSTYLE_SEP.
    const BOOL separator = b.idCommand == 0 || (b.fsStyle & TBSTYLE_SEP);
    // bNoRecalc is set for all buttons but the last, so the frame is laid out once at the end.
    InsertButton(GetBtnCount(), UINT(b.idCommand), separator, i + 1 < nCount);
    SECStdBtn* btn = m_btns.back();
    // ORs fsState, shifted into the high 16 bits, and fsStyle into the button's existing style.
    btn->SetStyle(btn->GetStyle() | DWORD(b.fsState) << 16 | b.fsStyle);
  }
}

int SECCustomToolBar::HitTest(int x, int y, CRect* pRect) const {
  // A button is hit from m_y to m_y plus the larger of the row height and its own height, and from
  // m_x to m_x plus its width, both edges included. Hidden buttons are skipped and the first match
  // wins, so a separator hit ends the search with -1.
  const int rowHeight = GetImageHeight() + 7;
  for (size_t i = 0; i < m_btns.size(); ++i) {
    const SECStdBtn* btn = m_btns[i];
    if (btn->GetStyle() & SEC_TBBS_HIDDEN) continue;
    if (y < btn->m_y || y > btn->m_y + std::max(rowHeight, btn->m_cy)) continue;
    if (x < btn->m_x || x > btn->m_x + btn->m_cx) continue;
    if (btn->GetStyle() & SEC_TBBS_SEPARATOR) return -1;
    if (pRect) *pRect = btn->GetRect();
    return int(i);
  }
  return -1;
}

void SECCustomToolBar::ResizeButtons() {
  // Reset before every button recomputes its size.
  m_nWidestButton = 0;
  for (SECStdBtn* btn : m_btns) btn->RecalcSize();
  SetLayoutNeeded();
}

void SECCustomToolBar::SendToButtons(UINT nID, UINT nCode, void* pData, BOOL bThroughManager) {
  if (bThroughManager && m_pManager) {
    // With a manager the notice goes to all bars through it, and this bar's own loop is skipped.
    m_pManager->BroadcastToBars(nID, nCode, pData);
    return;
  }
  // A bar of its own still reaches its own buttons.
  for (SECStdBtn* btn : std::vector<SECStdBtn*>(m_btns)) {
    if (btn->m_nID == nID && ButtonIndex(btn) >= 0) btn->Notify(nCode, pData);
  }
}

// --- Layout --------------------------------------------------------------------------------------------

int SECCustomToolBar::AddGripperExtent(CSize& size, BOOL bHorz) const {
  int amount = SECControlBar::AddGripperExtent(size, bHorz);
  // Fixed-size bars take 2 more pixels along the orientation's length, and the reported amount
  // grows to match.
  if (m_dwExStyle & BAREX_FIXED_SIZE) {
    (bHorz ? size.cx : size.cy) += 2;
    amount += 2;
  }
  return amount;
}

CSize SECCustomToolBar::CalcLayout(int nLength, DWORD dwMode) {
  const bool horzDock = (dwMode & LM_HORZDOCK) != 0;
  const bool vertDock = (dwMode & LM_VERTDOCK) != 0;
  const bool floating = !horzDock && !vertDock;
  // A docked bar's orientation follows its dock side, while a floating bar's follows LM_HORZ.
  const bool horz = horzDock || (floating && (dwMode & LM_HORZ));
  const bool lengthY = (dwMode & LM_LENGTHY) != 0;
  const int bw = GetImageWidth() + 7;
  const int bh = GetImageHeight() + 7;

  // Window buttons give up their windows on a bar standing upright.
  const BOOL collapse = vertDock;
  // Buttons are told only when the collapsed state actually changes.
  if (collapse != m_bCollapsed) {
    m_bCollapsed = collapse;
    for (SECStdBtn* btn : m_btns) btn->SetCollapsed(collapse);
  }

  CRect inside(0, 0, 10000, 10000);
  CalcInsideRect(inside, horz);
  // The insets come from shrinking a 10000-pixel square. If CalcInsideRect gives (4, 3, 9996,
  // 9997), the insets are 4, 3, 4 and 3.
  const CRect insets(inside.left, inside.top, 10000 - inside.right, 10000 - inside.bottom);

  // Hidden buttons take no part.
  std::vector<int> shown;
  std::vector<toolbar_layout::Item> items;
  for (size_t i = 0; i < m_btns.size(); ++i) {
    const SECStdBtn* btn = m_btns[i];
    if (btn->GetStyle() & SEC_TBBS_HIDDEN) continue;
    // shown maps each layout item back to its index in m_btns.
    shown.push_back(int(i));
    items.push_back({btn->m_cx, btn->m_cy, (btn->GetStyle() & SEC_TBBS_SEPARATOR) != 0,
                     (btn->GetStyle() & SEC_TBBS_VCENTER) != 0});
  }

  int stretchLength = -1;
  if ((m_dwExStyle & BAREX_OWN_ROW) && !floating && GetParent()) {
    CRect parent;
    GetParent()->GetClientRect(&parent);
    // A docked own-row bar stretches to the parent's width when horizontal. When vertical, it
    // stretches to the parent's height only if no length was given.
    stretchLength = horzDock ? parent.Width() : (nLength < 0 ? parent.Height() : -1);
  }

  CSize size;
  if (items.empty()) {
    m_rows.clear();
    // An empty bar is one button cell plus the insets.
    size = CSize(bw + insets.left + insets.right, bh + insets.top + insets.bottom);
  } else {
    int length = nLength;
    if ((dwMode & LM_STRETCH) && length >= 0) length = barlayout::CommitLength(length, dwMode, m_fPctWidth);
    // A fixed-size bar ignores the length it is given.
    if (m_dwStyle & CBRS_SIZE_FIXED) length = 0x7FFF;
    int wrap;
    bool byHeight = false;
    // A bar that is not dynamic keeps one row, or one button per row when docked upright.
    // Otherwise the remembered floating width applies in MRU mode or when floating with no length,
    // and a given length wraps at that length less the insets, measured in height under
    // LM_LENGTHY. A negative wrap is raised to 0.
    if (!(m_dwStyle & CBRS_SIZE_DYNAMIC)) {
      wrap = vertDock ? 0 : 0x7FFF;
    } else if (dwMode & LM_MRUWIDTH) {
      wrap = m_nMRUWidth;
    } else if (length >= 0) {
      byHeight = lengthY;
      wrap = lengthY ? length - insets.top - insets.bottom : length - insets.left - insets.right;
    } else if (floating) {
      wrap = m_nMRUWidth;
    } else {
      wrap = vertDock ? 0 : 0x7FFF;
    }
    m_rows = toolbar_layout::WrapLayout(items, std::max(wrap, 0), byHeight, GetImageWidth(), GetImageHeight());
    // The wrap bits mark each row's last button but the bar's last.
    for (SECStdBtn* btn : m_btns) btn->SetStyle(btn->GetStyle() & ~SEC_TBBS_WRAPPED);
    // r + 1 < size leaves the last row unmarked, and shown turns a row's last item back into a
    // button index.
    for (size_t r = 0; r + 1 < m_rows.size(); ++r) {
      SECStdBtn* btn = m_btns[size_t(shown[size_t(m_rows[r].last)])];
      btn->SetStyle(btn->GetStyle() | SEC_TBBS_WRAPPED);
    }
    const std::vector<CPoint> at =
        toolbar_layout::Place(items, m_rows, CPoint(insets.left, insets.top), m_nSepWidth);
    for (size_t i = 0; i < shown.size(); ++i) m_btns[size_t(shown[i])]->SetPos(at[i].x, at[i].y);
    const CSize content = toolbar_layout::CalcSize(m_rows, m_nSepWidth);
    size = CSize(content.cx + insets.left + insets.right, content.cy + insets.top + insets.bottom);
    // A floating width-driven layout remembers its content width for later floating and MRU
    // layouts.
    if (floating && !lengthY) m_nMRUWidth = content.cx;
  }
  if (stretchLength >= 0) {
    (horzDock ? size.cx : size.cy) = std::max<LONG>(horzDock ? size.cx : size.cy, stretchLength);
    // A caption button keeps to the bar's far end.
    if (!m_btns.empty() && m_btns.back()->m_nType == SEC_BTNTYPE_CAPTION) {
      SECStdBtn* last = m_btns.back();
      if (horzDock) {
        // The caption button sits 2 pixels from the bar's far end.
        last->SetPos(size.cx - last->m_cx - 2, last->m_y);
      } else {
        last->SetPos(last->m_x, size.cy - last->m_cy - 2);
      }
    }
  }
  // A docked shape measured before the bar is docked (on its way into a dock bar) lacks the
  // gripper a docked bar has: it is measured again once the bar is docked.
  if (horzDock) {
    m_szHorz = m_szHorzDock = size;
    // The flag stays set while the bar is not docked, so the next dynamic layout measures it
    // again.
    m_bNeedHorzLayout = !IsDocked();
  } else if (vertDock) {
    m_szVert = m_szVertDock = size;
    m_bNeedVertLayout = !IsDocked();
  } else {
    m_szFloating = m_szFloat = size;
    m_bNeedFloatLayout = FALSE;
    // A floating bar sits inside its frame's border: it asks for two pixels less each way.
    return CSize(size.cx - 2, size.cy - 2);
  }
  return size;
}

CSize SECCustomToolBar::CalcFixedLayout(BOOL, BOOL bHorz) {
  // Passes -1 for the length, so a horizontal bar lays out in one row and an upright one with one
  // button per row.
  return CalcLayout(-1, bHorz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK);
}

CSize SECCustomToolBar::CalcDynamicLayout(int nLength, DWORD nMode) {
  const bool horzDock = (nMode & LM_HORZDOCK) != 0;
  const bool vertDock = (nMode & LM_VERTDOCK) != 0;
  if (nMode & LM_COMMIT) {
    // A docked bar's thickness is its own.
    if ((horzDock && (nMode & LM_LENGTHY)) || (vertDock && !(nMode & LM_LENGTHY))) {
      return vertDock ? m_szVert : m_szHorz;
    }
    return CalcLayout(nLength, nMode);
  }
  // A horizontal dock is measured as a single row, and only when flagged.
  if (horzDock) return m_bNeedHorzLayout ? CalcLayout(0x7FFF, nMode | LM_COMMIT) : m_szHorz;
  // Measured upright: one button per row (the 0 is a width).
  if (vertDock) return m_bNeedVertLayout ? CalcLayout(0, (nMode & ~LM_LENGTHY) | LM_COMMIT) : m_szVert;
  // A floating bar is measured again when flagged or when its MRU width is asked for.
  if (m_bNeedFloatLayout || (nMode & LM_MRUWIDTH)) return CalcLayout(nLength, nMode | LM_COMMIT);
  return m_szFloating;
}

void SECCustomToolBar::FitToParent(CRect& rect) {
  // Applies only to a bar with a window and no dock context. An upright bar takes the parent's
  // height and a horizontal one the parent's width, and each keeps its own thickness.
  if (m_pDockContext || !m_hWnd) return;
  CRect window;
  GetWindowRect(&window);
  if (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT)) {
    m_szVertDock = CSize(window.Width(), rect.Height());
  } else {
    m_szHorzDock = CSize(rect.Width(), window.Height());
  }
}

// --- Painting -------------------------------------------------------------------------------------------

SECBtnDrawData& SECCustomToolBar::DrawData() {
  // The draw data is shared through the manager, while a bar without one creates its own on first
  // use.
  if (m_pManager) return m_pManager->GetDrawData();
  if (!m_pOwnDrawData) m_pOwnDrawData = std::make_unique<SECBtnDrawData>();
  return *m_pOwnDrawData;
}

void SECCustomToolBar::DoPaint(CDC* pDC) {
  SECControlBar::DoPaint(pDC);
  if (m_btns.empty()) return;
  SECBtnDrawData& data = DrawData();
  // If Prepare fails, no button is drawn and the draw data is not released.
  if (!data.Prepare(pDC, std::max(m_nWidestButton, GetImageWidth() + 7), GetImageHeight() + 7)) return;
  for (SECStdBtn* btn : m_btns) {
    if (!(btn->GetStyle() & SEC_TBBS_HIDDEN)) btn->Draw(*pDC, data);
  }
  data.Release();
}

void SECCustomToolBar::DrawBorders(CDC* pDC, CRect& rect) {
  // In the cool look, the left and top lines take the highlight colour under CBRS_BORDER_3D and
  // the shadow colour otherwise, while the right and bottom lines are always shadow. A bar without
  // a dock context also gets a shadow-and-highlight pair along its top.
  if ((m_dwStyle & CBRS_BORDER_ANY) && IsCoolLook()) {
    const SECToolkitGlobals& g = secData();
    const COLORREF lead = (m_dwStyle & CBRS_BORDER_3D) ? g.clrBtnHilite : g.clrBtnShadow;
    if (m_dwStyle & CBRS_BORDER_LEFT) pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), lead);
    if (m_dwStyle & CBRS_BORDER_TOP) pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, lead);
    if (m_dwStyle & CBRS_BORDER_RIGHT) pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), g.clrBtnShadow);
    if (m_dwStyle & CBRS_BORDER_BOTTOM) pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, g.clrBtnShadow);
    if (!m_pDockContext) {
      pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, g.clrBtnShadow);
      pDC->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, g.clrBtnHilite);
    }
  }
  SECControlBar::DrawBorders(pDC, rect);
}

// --- Command UI -------------------------------------------------------------------------------------------

void SECCustomToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  SECToolBarCmdUI state;
  state.m_pBar = this;
  state.m_pOther = this;
  state.m_nIndexMax = UINT(m_btns.size());
  // The maximum is read again after each update, since a handler may add or remove buttons. A
  // CBRS-style NODISABLE button is never disabled for lack of a handler.
  for (size_t i = 0; i < m_btns.size() && i < state.m_nIndexMax; ++i) {
    const SECStdBtn* btn = m_btns[i];
    if (btn->GetStyle() & SEC_TBBS_SEPARATOR) continue;
    state.m_nIndex = UINT(i);
    state.m_nID = btn->m_nID;
    state.m_bEnableChanged = FALSE;
    state.DoUpdate(pTarget, (btn->GetStyle() & SEC_TBBS_NODISABLE) ? FALSE : bDisableIfNoHndler);
    state.m_nIndexMax = UINT(m_btns.size());
  }
}

void SECCustomToolBar::UpdateButton(int nIndex) {
  const SECStdBtn* btn = GetButton(nIndex);
  if (!btn || (btn->GetStyle() & SEC_TBBS_SEPARATOR) || !m_hWnd) return;
  // Updates through the owner frame, falling back to the dock site, and does nothing when neither
  // is a frame. Auto-disabling follows that frame's m_bAutoMenuEnable.
  CFrameWnd* frame = dynamic_cast<CFrameWnd*>(GetOwner());
  if (!frame) frame = m_pDockSite;
  if (!frame) return;
  SECToolBarCmdUI state;
  state.m_pBar = this;
  state.m_pOther = this;
  state.m_nIndex = UINT(nIndex);
  state.m_nIndexMax = UINT(m_btns.size());
  state.m_nID = btn->m_nID;
  state.DoUpdate(frame, (btn->GetStyle() & SEC_TBBS_NODISABLE) ? FALSE : frame->m_bAutoMenuEnable);
}

void SECCustomToolBar::DelayShow(BOOL bShow) {
  SECControlBar::DelayShow(bShow);
  // The customize sheet keeps the idle pass from running: a floating bar hides at once.
  if (!bShow && m_pManager && m_pManager->IsConfigMode() && IsFloating() && m_hWnd) {
    // The pending flag lets the posted message hide the bar only if it is still pending,
    // customizing and floating.
    m_bDelayHidePending = TRUE;
    PostMessage(SECNoDelayHideMessage());
  }
}

INT_PTR SECCustomToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // The base bar's tools come first, and only a miss falls through to the buttons.
  const INT_PTR hit = SECControlBar::OnToolHitTest(point, pTI);
  if (hit >= 0) return hit;
  const int index = HitTest(point.x, point.y);
  if (index < 0) return -1;
  return m_btns[size_t(index)]->GetToolInfo(point.x, point.y, pTI);
}

// --- Customizing --------------------------------------------------------------------------------------

void SECCustomToolBar::SetCustomizeMode(BOOL bCustomize) {
  if (bCustomize == m_bCustomize) return;
  // The selection is dropped before the mode changes.
  Deselect(FALSE);
  m_bCustomize = bCustomize;
  if (m_hWnd) Invalidate();
}

void SECCustomToolBar::SelectButton(int nIndex, BOOL bRepaint) {
  SECStdBtn* btn = GetButton(nIndex);
  if (!btn) return;
  if (m_pManager) {
    // With a manager, any bar's selection is cleared first, so at most one button is selected
    // across all of the manager's bars.
    m_pManager->Deselect(bRepaint);
    m_pManager->SetSelectionBar(this);
  } else {
    Deselect(bRepaint);
  }
  m_nSelected = nIndex;
  btn->SetStyle(btn->GetStyle() | SEC_TBBS_SELECTED);
  if (bRepaint) {
    btn->Invalidate();
    // A window button also repaints the window it hosts.
    if (auto* wnd = dynamic_cast<SECWndBtn*>(btn)) wnd->InvalidateHostedWnd();
  }
  Tell(SEC_BARNOTIFY_SELECTION);
}

void SECCustomToolBar::Deselect(BOOL bRepaint) {
  if (m_pManager && m_pManager->GetSelectionBar() == this) m_pManager->SetSelectionBar(nullptr);
  SECStdBtn* btn = GetButton(m_nSelected);
  // m_nSelected is cleared before the check, and the notice goes out only when there was a
  // selected button.
  m_nSelected = -1;
  if (!btn) return;
  btn->SetStyle(btn->GetStyle() & ~SEC_TBBS_SELECTED);
  if (bRepaint) {
    btn->Invalidate();
    if (auto* wnd = dynamic_cast<SECWndBtn*>(btn)) wnd->InvalidateHostedWnd();
    if (m_hWnd) Invalidate();
  }
  Tell(SEC_BARNOTIFY_SELECTION);
}

// Holding Ctrl when the drag starts copies the button instead of moving it.
BOOL SECCustomToolBar::IsCopyDrag() const { return KeyHeld(VK_CONTROL); }

BOOL SECCustomToolBar::DragButton(int nIndex, CPoint point) {
  return DragToolBarButton(m_pManager, GetButton(nIndex), nIndex, point, this, this, IsCopyDrag());
}

// --- Hot tracking and the mouse --------------------------------------------------------------------------

void SECCustomToolBar::TrackHotButton(BOOL bUpdateNow) {
  // Only the cool look raises buttons, and only while the program has the active window.
  if (!IsCoolLook() || s_bAltDrag || s_bCommandInProgress || !m_hWnd || !::GetActiveWindow()) return;
  // While a menu button is tracked, the hot state stays as it is or stays empty; a different hot
  // button is moved to the tracked one.
  if (m_nTracked >= 0 && (m_nTracked == m_nHot || m_nHot < 0)) return;
  // A pressed button freezes the hot state.
  if (m_nActive >= 0) return;
  int candidate = m_nTracked;
  if (candidate < 0 && !m_bCustomize) {
    POINT cursor;
    GetCursorPos(&cursor);
    // Looks only when the cursor is over this bar's own window and not over a child or another
    // window.
    if (::WindowFromPoint(cursor) == m_hWnd) {
      ScreenToClient(&cursor);
      candidate = HitTest(cursor.x, cursor.y);
    }
  }
  // Disabled buttons and separators are never raised.
  if (const SECStdBtn* btn = GetButton(candidate); btn && (btn->GetStyle() & (SEC_TBBS_DISABLED | SEC_TBBS_SEPARATOR))) {
    candidate = -1;
  }
  if (candidate == m_nHot) return;
  if (SECStdBtn* old = GetButton(m_nHot)) {
    old->SetStyle(old->GetStyle() & ~SEC_TBBS_HOT);
    old->Invalidate();
  }
  // While a button is raised a timer looks every 100 ms where the mouse is.
  if (candidate < 0) {
    KillTimer(SEC_TOOLBAR_HOT_TIMER);
  } else if (m_nHot < 0) {
    SetTimer(SEC_TOOLBAR_HOT_TIMER, kHotTrackMs);
  }
  m_nHot = candidate;
  if (SECStdBtn* btn = GetButton(m_nHot)) {
    btn->SetStyle(btn->GetStyle() | SEC_TBBS_HOT);
    btn->Invalidate();
  }
  if (bUpdateNow) UpdateWindow();
}

void SECCustomToolBar::SetPrompt(UINT nID) {
  CWnd* owner = GetBarOwner();
  // WM_SETMESSAGESTRING makes the owner show the command's prompt, and AFX_IDS_IDLEMESSAGE
  // restores the idle text.
  if (owner && owner->m_hWnd) owner->SendMessage(WM_SETMESSAGESTRING, nID);
}

void SECCustomToolBar::OnButtonDown(UINT nFlags, CPoint point, BOOL bDouble) {
  const int index = HitTest(point.x, point.y);
  SECStdBtn* btn = GetButton(index);
  const BOOL alt = KeyHeld(VK_MENU);
  // Goes to the base bar when there is no button, when a command is running, on a double click
  // while customizing or with Alt, or on a disabled button outside customizing and Alt. The
  // leading !btn test keeps btn from being dereferenced when null.
  const bool toBase = !btn || s_bCommandInProgress ||
                      (bDouble && (m_bCustomize || alt)) ||
                      (!m_bCustomize && !alt && (btn->GetStyle() & SEC_TBBS_DISABLED));
  if (toBase) {
    SECControlBar::WindowProc(bDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
    return;
  }
  // While customizing, a press only starts a drag of a draggable button and never runs a command.
  if (m_bCustomize && m_pManager) {
    if (btn->CanDrag()) DragButton(index, point);
    return;
  }
  if (alt && m_pManager) {
    // The shared flag keeps every bar from hot-tracking or cancelling during the drag, and a
    // completed drag clears the selection.
    s_bAltDrag = TRUE;
    const BOOL ok = DragButton(index, point);
    s_bAltDrag = FALSE;
    if (ok) m_pManager->Deselect(TRUE);
    return;
  }
  // The enable state is refreshed first, so the press acts on the current state.
  UpdateButton(index);
  // If the button refuses the press, there is no capture and no active button.
  if (!btn->OnPress(point.x, point.y)) return;
  // The press may have changed the bar (a drop-down's notification); find the button again.
  const int now = ButtonIndex(btn);
  if (now < 0) return;
  m_nActive = now;
  btn->Invalidate();
  // The capture makes the button-up arrive even outside the bar.
  SetCapture();
  SetPrompt(btn->m_nID);
}

void SECCustomToolBar::CancelPress() {
  SECStdBtn* btn = GetButton(m_nActive);
  m_nActive = -1;
  if (btn) btn->OnPressCancel();
  if (GetCapture() == this) ReleaseCapture();
  SetPrompt(AFX_IDS_IDLEMESSAGE);
}

void SECCustomToolBar::OnButtonMove(CPoint point) {
  // Moves are ignored while customizing or while a command runs.
  if (m_bCustomize || s_bCommandInProgress) return;
  SECStdBtn* btn = GetButton(m_nActive);
  if (!btn) {
    TrackHotButton(FALSE);
    return;
  }
  // A lost capture ends the press.
  if (GetCapture() != this) {
    CancelPress();
    return;
  }
  const DWORD before = btn->GetStyle();
  btn->OnPressMove(point.x, point.y);
  // A repaint happens only when the move changed the style.
  if (btn->GetStyle() != before) btn->Invalidate();
}

void SECCustomToolBar::OnButtonUp(CPoint point) {
  // WindowProc calls this only while a press is active.
  SECStdBtn* btn = GetButton(m_nActive);
  const int index = m_nActive;
  m_nActive = -1;
  if (GetCapture() == this) ReleaseCapture();
  // Gives the command to send, or 0 for none.
  const UINT cmd = btn->OnPressUp(point.x, point.y);
  SetPrompt(AFX_IDS_IDLEMESSAGE);
  // A check button's notice may have gone round the bars; the button is still this one.
  if (ButtonIndex(btn) == index) {
    UpdateButton(index);
    btn->Invalidate();
  }
  if (cmd) {
    CWnd* owner = GetBarOwner();
    std::shared_ptr<SECCommandButtonRect> published;
    if (m_pManager) {
      // The manager's record holds the button's screen rectangle and is marked valid only while
      // the command is being sent.
      SECCommandButtonRect& record = m_pManager->CommandButtonRect();
      record.rect = btn->GetRect();
      ClientToScreen(&record.rect);
      record.bValid = TRUE;
    }
    // The handle is kept because the bar object may be gone after the command, and ::IsWindow
    // checks it.
    const HWND self = m_hWnd;
    // Blocks presses and hot tracking in every bar while the command runs.
    s_bCommandInProgress = TRUE;
    if (owner && owner->m_hWnd) owner->SendMessage(WM_COMMAND, cmd);
    s_bCommandInProgress = FALSE;
    // The command may have ended the bar.
    if (!::IsWindow(self)) return;
    if (m_pManager) m_pManager->CommandButtonRect().bValid = FALSE;
  }
  TrackHotButton(FALSE);
}

LRESULT SECCustomToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Meaningful only for the mouse messages that use it.
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_HELPHITTEST: {
      // The help mode's click on a button asks for the help of its command.
      const int index = HitTest(point.x, point.y);
      const UINT command = index >= 0 ? m_btns[size_t(index)]->m_nID : 0;
      // Answers with the command id offset by 0x10000, or 0 when no button is hit.
      return command ? LRESULT(0x10000 + command) : 0;
    }
    case WM_LBUTTONDOWN:
      OnButtonDown(UINT(wParam), point, FALSE);
      // Fully handled here, because OnButtonDown passes the click to the base bar itself when
      // needed.
      return 0;
    case WM_LBUTTONDBLCLK:
      OnButtonDown(UINT(wParam), point, TRUE);
      return 0;
    case WM_MOUSEMOVE:
      OnButtonMove(point);
      // Falls through to the base bar after tracking.
      break;
    case WM_LBUTTONUP:
      // A release while customizing or with no press goes to the base bar.
      if (m_bCustomize || m_nActive < 0) break;
      OnButtonUp(point);
      return 0;
    case WM_TIMER:
      if (wParam != SEC_TOOLBAR_HOT_TIMER) break;
      TrackHotButton(FALSE);
      return 0;
    case WM_CANCELMODE:
      // Ends a press except while customizing or during an Alt-drag.
      if (!m_bCustomize && !s_bAltDrag && m_nActive >= 0) CancelPress();
      break;
    case WM_MOUSEACTIVATE:
      // Clicking a docked bar while customizing does not activate its frame.
      if (m_bCustomize && !IsFloating()) return MA_NOACTIVATE;
      break;
    case WM_SHOWWINDOW:
      Tell(wParam ? SEC_BARNOTIFY_SHOWN : SEC_BARNOTIFY_HIDDEN);
      break;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (pos && (pos->flags & SWP_SHOWWINDOW)) Tell(SEC_BARNOTIFY_SHOWN);
      if (pos && (pos->flags & SWP_HIDEWINDOW)) Tell(SEC_BARNOTIFY_HIDDEN);
      // A dynamic bar repaints whenever its size changes.
      if (pos && !(pos->flags & SWP_NOSIZE) && (m_dwStyle & CBRS_SIZE_DYNAMIC)) Invalidate();
      break;
    }
    case WM_SIZEPARENT: {
      auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
      if (layout) FitToParent(*reinterpret_cast<CRect*>(&layout->rect));
      break;
    }
    case WM_SYSCOLORCHANGE:
      // A system colour change rebuilds the dither brush and reloads the bitmaps.
      DrawData().RebuildDitherBrush();
      if (m_pBmpMgr) m_pBmpMgr->ReloadBitmaps();
      break;
    case TB_ADDBUTTONS:
      AddButtons(int(wParam), reinterpret_cast<const TBBUTTON*>(lParam));
      return TRUE;
    case TB_DELETEBUTTON:
      // Recalculates the frame, and may destroy an emptied user bar.
      return RemoveButton(int(wParam));
    case WM_DESTROY:
      Tell(SEC_BARNOTIFY_DESTROYED);
      // Tells the manager first, then drops the selection.
      Deselect(FALSE);
      break;
    default:
      // A registered message has no constant value, so it is compared here at run time.
      if (message == SECNoDelayHideMessage()) {
        if (m_bDelayHidePending && m_bCustomize && IsFloating()) {
          if (CFrameWnd* frame = GetDockingFrame()) frame->ShowControlBar(this, FALSE, FALSE);
        }
        // The flag is cleared whether or not the bar was hidden.
        m_bDelayHidePending = FALSE;
        return 0;
      }
      break;
  }
  return SECControlBar::WindowProc(message, wParam, lParam);
}

// --- Menu tracking --------------------------------------------------------------------------------------

namespace {

// Menu buttons are the visible menu-item and system-menu buttons.
bool IsMenuButton(const SECStdBtn* btn) {
  return btn && (btn->m_nType == SEC_BTNTYPE_MENU_ITEM || btn->m_nType == SEC_BTNTYPE_SYSMENU) &&
         !(btn->GetStyle() & SEC_TBBS_HIDDEN);
}

}  // namespace

int SECCustomToolBar::GetFirstMenuButton() const {
  for (int i = 0; i < GetBtnCount(); ++i) {
    if (IsMenuButton(m_btns[size_t(i)])) return i;
  }
  return -1;
}

int SECCustomToolBar::GetLastMenuButton() const {
  for (int i = GetBtnCount() - 1; i >= 0; --i) {
    if (IsMenuButton(m_btns[size_t(i)])) return i;
  }
  return -1;
}

int SECCustomToolBar::GetNextMenuButton(BOOL bForward) const {
  // With nothing tracked, this is the first or the last menu button.
  if (m_nTracked < 0) return bForward ? GetFirstMenuButton() : GetLastMenuButton();
  const int step = bForward ? 1 : -1;
  // Searches outward from the tracked button without wrapping, and gives -1 past either end.
  for (int i = m_nTracked + step; i >= 0 && i < GetBtnCount(); i += step) {
    if (IsMenuButton(m_btns[size_t(i)])) return i;
  }
  return -1;
}

void SECCustomToolBar::DropButtonMenu(SECStdBtn* pBtn, UINT nMenuID, int nItem) {
  m_nTracked = ButtonIndex(pBtn);
  // The tracked index is set before the notice goes out; a button that is not in this bar does
  // nothing.
  if (m_nTracked < 0) return;
  TrackHotButton(FALSE);
  pBtn->SendNotify(SEC_TBN_MENU_DROPDOWN, LPARAM(nMenuID), LPARAM(nItem));
}

void SECCustomToolBar::SwitchTrackedButton(int nIndex) {
  SECStdBtn* next = GetButton(nIndex);
  // Only a menu button can be switched to. The current one's press is cancelled and the next one
  // is pressed at its own top-left corner.
  if (!IsMenuButton(next)) return;
  if (SECStdBtn* tracked = GetButton(m_nTracked)) tracked->OnPressCancel();
  next->OnPress(next->m_x, next->m_y);
}

BOOL SECCustomToolBar::FilterTrackingMessage(MSG* pMsg) {
  SECStdBtn* tracked = GetButton(m_nTracked);
  if (!tracked || !pMsg || !m_hWnd) return FALSE;
  // The message's point is taken as screen coordinates and converted to this bar's.
  CPoint p(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
  ScreenToClient(&p);
  const int index = HitTest(p.x, p.y);
  // Every mouse move while tracking is eaten. Over another menu button it switches to that button,
  // over any other button it closes the menu, and over nothing or the same button it does nothing.
  if (pMsg->message == WM_MOUSEMOVE) {
    if (index < 0 || index == m_nTracked) return TRUE;
    if (IsMenuButton(m_btns[size_t(index)])) {
      SwitchTrackedButton(index);
      return TRUE;
    }
    tracked->SendNotify(SEC_TBN_MENU_CLOSE);
    return TRUE;
  }
  // A click on the tracked button closes its menu, and every other message is left to its normal
  // handling.
  if (pMsg->message == WM_LBUTTONDOWN && index == m_nTracked) {
    tracked->SendNotify(SEC_TBN_MENU_CLOSE);
    return TRUE;
  }
  return FALSE;
}

void SECCustomToolBar::EndTracking() {
  if (SECStdBtn* tracked = GetButton(m_nTracked)) tracked->OnPressCancel();
  m_nTracked = -1;
  TrackHotButton(FALSE);
}

// --- The saved layout -----------------------------------------------------------------------------------

void SECCustomToolBar::GetBarInfoEx(SECBarStateRecord* pInfo) {
  SECControlBar::GetBarInfoEx(pInfo);
  if (!pInfo) return;
  // Creates the extension record when it is missing; an existing record of another type gets
  // nothing stored.
  if (!pInfo->m_pBarInfoEx) pInfo->m_pBarInfoEx = new SECCustomToolBarInfoEx;
  auto* info = dynamic_cast<SECCustomToolBarInfoEx*>(pInfo->m_pBarInfoEx);
  if (!info) return;
  if (m_hWnd) GetWindowText(info->m_strTitle);
  info->m_buttons.clear();
  for (SECStdBtn* btn : m_btns) {
    SECToolBarButtonRecord record;
    // Separators are saved with id 0, matching the 0-means-separator rule that SetBarInfoEx reads
    // back.
    record.nID = (btn->GetStyle() & SEC_TBBS_SEPARATOR) ? 0 : btn->m_nID;
    BYTE length = 0;
    BYTE* bytes = nullptr;
    // Each button's saved data is at most 255 bytes, since its length is a BYTE.
    btn->GetSavedData(length, bytes);
    if (length && bytes) record.data.assign(bytes, bytes + length);
    info->m_buttons.push_back(std::move(record));
  }
}

void SECCustomToolBar::SetBarInfoEx(SECBarStateRecord* pInfo, CFrameWnd* pFrameWnd) {
  SECControlBar::SetBarInfoEx(pInfo, pFrameWnd);
  // A restored bar is always fixed size.
  m_dwExStyle |= BAREX_FIXED_SIZE;
  auto* info = pInfo ? dynamic_cast<SECCustomToolBarInfoEx*>(pInfo->m_pBarInfoEx) : nullptr;
  // Without an extension record only the base state is applied and the buttons are left unchanged.
  if (!info) return;
  Deselect(FALSE);
  RemoveAllButtons();
  if (!info->m_strTitle.IsEmpty() && m_hWnd) {
    SetWindowText(info->m_strTitle);
    // A floating frame's caption is its dock bar's text.
    if (IsFloating() && m_pDockBar && m_pDockBar->m_hWnd) m_pDockBar->SetWindowText(info->m_strTitle);
  }
  for (const SECToolBarButtonRecord& record : info->m_buttons) {
    SECStdBtn* btn = record.nID ? CreateButton(record.nID, this) : CreateSeparator(this);
    btn->SetSavedData(BYTE(record.data.size()), record.data.empty() ? nullptr : record.data.data());
    m_btns.push_back(btn);
  }
  // Sizes the restored buttons and flags every layout.
  ResizeButtons();
  if (m_hWnd) Invalidate();
}
