/*
 * Tool tips for framework windows: a CToolTipCtrl keeps a list of tools, each an area of an owner
 * window or a whole child window, and shows one tip window for the tool under the mouse. Mouse
 * messages reach RelayEvent either from the owner or, for TTF_SUBCLASS tools, from relay_proc,
 * which replaces the watched window's procedure and is shared by every control watching that
 * window through its Relay state. A move onto a new tool starts the initial delay; the tip's timer
 * then calls ShowHovered, which fetches fixed or callback text. ReleaseWindows and the
 * WM_NCDESTROY path undo the subclassing once no tool needs it.
 */
#include "platform/framework/tool_tips.h"

#include <algorithm>

#include "platform/framework/dialog.h"
#include "platform/framework/tip_window.h"
#include "platform/res/resource_store.h"
#include "platform/win/control_state.h"
#include "platform/win/system_metrics.h"

namespace framework {

// Returns the control id of the visible child under `point` (parent client coordinates), or -1 for
// no child, the parent itself, a hidden child or an id of 0 or -1; the TOOLINFO names the child by
// handle, so its tip covers the child's client area and its text comes from TTN_NEEDTEXT.
INT_PTR child_tool_hit_test(const CWnd* parent, CPoint point, TOOLINFO* pTI) {
  HWND child = ::ChildWindowFromPoint(parent->m_hWnd, point);
  if (!child || child == parent->m_hWnd || !::IsWindowVisible(child)) return -1;
  int id = ::GetDlgCtrlID(child);
  if (id == 0 || id == -1) return -1;
  if (pTI) {
    pTI->hwnd = parent->m_hWnd;
    pTI->uId = reinterpret_cast<UINT_PTR>(child);
    pTI->uFlags |= TTF_IDISHWND | TTF_NOTBUTTON | TTF_CENTERTIP;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return id;
}

bool is_tip_mouse_message(UINT message) {
  // The range takes in the down, up and double-click messages of the left, right and middle
  // buttons.
  return message == WM_MOUSEMOVE || (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK);
}

}  // namespace framework

namespace {

// Windows whose mouse messages go to tool-tip controls first (TTF_SUBCLASS): the procedure each
// window had before and the controls watching it. The window's procedure is replaced by
// relay_proc while any control watches it.
struct Relay : win::ControlState {
  WNDPROC previous = nullptr;
  std::vector<CToolTipCtrl*> controls;
};

bool watches(HWND h, const CToolTipCtrl* control) {
  const Relay* relay = win::find_control_state<Relay>(h);
  return relay && std::find(relay->controls.begin(), relay->controls.end(), control) != relay->controls.end();
}

LRESULT relay_proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  Relay* relay = win::find_control_state<Relay>(h);
  if (!relay) return ::DefWindowProc(h, message, wParam, lParam);
  // Read first because WM_NCDESTROY drops the state, yet the final CallWindowProc still needs the
  // old procedure.
  WNDPROC previous = relay->previous;
  if (framework::is_tip_mouse_message(message)) {
    MSG msg;
    msg.hwnd = h;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetMessageTime();
    ::GetCursorPos(&msg.pt);
    // A control may stop watching while the message goes round.
    std::vector<CToolTipCtrl*> controls = relay->controls;
    // Each control is checked again because an earlier control's RelayEvent may have stopped a
    // later one watching.
    for (CToolTipCtrl* control : controls) {
      if (watches(h, control)) control->RelayEvent(&msg);
    }
  } else if (message == WM_NCDESTROY) {
    // The list is copied before the state goes; restoring the procedure keeps later messages off
    // the relay, and each control then drops its tools on the dying window.
    std::vector<CToolTipCtrl*> controls = relay->controls;
    win::drop_control_state<Relay>(h);
    ::SetWindowLongPtr(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    for (CToolTipCtrl* control : controls) control->ForgetWindow(h);
  }
  return ::CallWindowProc(previous, h, message, wParam, lParam);
}

}  // namespace

CToolTipCtrl::CToolTipCtrl() = default;

// With no tools left every watched window is unneeded, so ReleaseWindows unhooks all of them
// before the tip window goes.
CToolTipCtrl::~CToolTipCtrl() {
  tools_.clear();
  ReleaseWindows();
  if (tip_ && tip_->m_hWnd) tip_->DestroyWindow();
}

// Only records the parent; the style is ignored and creation fails only for a null parent.
BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD) {
  parent_ = pParentWnd;
  return pParentWnd != nullptr;
}

// The pointer points into tools_ and is invalid after any insertion or removal there.
CToolTipCtrl::Tool* CToolTipCtrl::find(HWND owner, UINT_PTR id) {
  auto it = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& t) { return t.owner == owner && t.id == id; });
  return it == tools_.end() ? nullptr : &*it;
}

// Without a rectangle the tool takes the window's current client area; later resizes do not change
// it.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  if (!pWnd || !pWnd->m_hWnd) return FALSE;
  CRect rect;
  if (lpRectTool) {
    rect = *lpRectTool;
  } else {
    pWnd->GetClientRect(&rect);
  }
  TOOLINFO info;
  info.hwnd = pWnd->m_hWnd;
  info.uId = nIDTool;
  info.rect = rect;
  info.lpszText = const_cast<LPSTR>(lpszText);
  return AddTool(info);
}

BOOL CToolTipCtrl::AddTool(const TOOLINFO& info) {
  if (!::IsWindow(info.hwnd)) return FALSE;
  if ((info.uFlags & TTF_IDISHWND) && !::IsWindow(reinterpret_cast<HWND>(info.uId))) return FALSE;
  bool callback = info.lpszText == LPSTR_TEXTCALLBACK;
  Tool tool{info.hwnd, info.uId, CRect(info.rect), callback || !info.lpszText ? CString() : CString(info.lpszText),
            callback, info.uFlags};
  // The same owner and id again replaces the tool instead of adding a duplicate.
  if (Tool* existing = find(info.hwnd, info.uId)) {
    *existing = tool;
  } else {
    tools_.push_back(tool);
  }
  Subclass(tool);
  // Runs after Subclass because a replaced tool may have dropped TTF_SUBCLASS or named another
  // window, leaving its old window unneeded.
  ReleaseWindows();
  return TRUE;
}

HWND CToolTipCtrl::WindowOf(const Tool& tool) {
  return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.owner;
}

// The first control to watch a window installs relay_proc and keeps the old procedure; later
// controls only join the list, so the window is subclassed once however many controls watch it.
void CToolTipCtrl::Subclass(const Tool& tool) {
  HWND h = WindowOf(tool);
  if (!(tool.flags & TTF_SUBCLASS) || !::IsWindow(h) || watches(h, this)) return;
  Relay* relay = win::find_control_state<Relay>(h);
  if (!relay) {
    relay = &win::control_state<Relay>(h);
    relay->previous = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(h, GWL_WNDPROC));
    ::SetWindowLongPtr(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&relay_proc));
  }
  relay->controls.push_back(this);
  watched_.push_back(h);
}

void CToolTipCtrl::ReleaseWindows() {
  for (auto w = watched_.begin(); w != watched_.end();) {
    HWND h = *w;
    bool needed = std::any_of(tools_.begin(), tools_.end(),
                              [&](const Tool& t) { return (t.flags & TTF_SUBCLASS) && WindowOf(t) == h; });
    if (needed) {
      ++w;
      continue;
    }
    w = watched_.erase(w);
    Relay* relay = win::find_control_state<Relay>(h);
    if (!relay) continue;
    std::erase(relay->controls, this);
    // The old procedure comes back unless the window was subclassed again on top of the relay;
    // then the relay stays in the chain and only passes messages on.
    bool ours = !::IsWindow(h) ||
                reinterpret_cast<WNDPROC>(::GetWindowLongPtr(h, GWL_WNDPROC)) == &relay_proc;
    if (relay->controls.empty() && ours) {
      if (::IsWindow(h)) ::SetWindowLongPtr(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(relay->previous));
      win::drop_control_state<Relay>(h);
    }
  }
}

// Reached from relay_proc after the relay is gone, so only the lists are cleaned.
void CToolTipCtrl::ForgetWindow(HWND h) {
  std::erase(watched_, h);
  std::erase_if(tools_, [&](const Tool& t) { return t.owner == h || WindowOf(t) == h; });
  if (hovering_ && (hover_owner_ == h || !find(hover_owner_, hover_id_))) {
    hovering_ = false;
    Pop();
  }
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  if (!pWnd) return;
  HWND owner = pWnd->m_hWnd;
  tools_.erase(std::remove_if(tools_.begin(), tools_.end(), [&](const Tool& t) { return t.owner == owner && t.id == nIDTool; }),
               tools_.end());
  ReleaseWindows();
}

// An unknown owner and id is ignored.
void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  if (!pWnd) return;
  if (Tool* t = find(pWnd->m_hWnd, nIDTool)) {
    t->callback = lpszText == LPSTR_TEXTCALLBACK;
    t->text = t->callback || !lpszText ? CString() : CString(lpszText);
  }
}

// Tools are tried in the order added, so where areas overlap the earliest wins; an inactive
// control finds none.
const CToolTipCtrl::Tool* CToolTipCtrl::ToolAt(CWnd* pWnd, CPoint point) const {
  if (!active_ || !pWnd) return nullptr;
  for (const Tool& t : tools_) {
    if (t.owner == pWnd->m_hWnd && t.rect.PtInRect(point)) return &t;
    // A window tool covers its window's client area.
    if ((t.flags & TTF_IDISHWND) && reinterpret_cast<HWND>(t.id) == pWnd->m_hWnd) {
      CRect client;
      pWnd->GetClientRect(&client);
      if (client.PtInRect(point)) return &t;
    }
  }
  return nullptr;
}

LRESULT CToolTipCtrl::SendMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message != TTM_ACTIVATE) return 0;
  Activate(BOOL(wParam));
  return 0;
}

// Deactivating also forgets the hover, so after reactivation the tip returns only once the mouse
// moves.
void CToolTipCtrl::Activate(BOOL bActivate) {
  active_ = bActivate != FALSE;
  if (!active_) {
    Pop();
    hovering_ = false;
  }
}

// Other delays are ignored; negative times become 0, which shows the tip at once on the next move
// onto a tool.
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
  if (dwDuration == TTDT_INITIAL || dwDuration == TTDT_AUTOMATIC) initial_ms_ = std::max(0, iTime);
}

HWND CToolTipCtrl::GetTipWnd() const { return tip_ ? tip_->m_hWnd : nullptr; }

bool CToolTipCtrl::IsTipShown() const { return tip_ && tip_->IsShown(); }

void CToolTipCtrl::Pop() {
  if (tip_) tip_->HideTip();
}

void CToolTipCtrl::RelayEvent(MSG* pMsg) {
  if (!pMsg || !::IsWindow(pMsg->hwnd)) return;
  switch (pMsg->message) {
    case WM_MOUSEMOVE: {
      CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
      const Tool* tool = ToolAt(CWnd::FromHandle(pMsg->hwnd), point);
      // A move within the hovered tool neither restarts the delay nor brings back a popped tip,
      // since a click leaves hovering_ set.
      if (tool && hovering_ && tool->owner == hover_owner_ && tool->id == hover_id_) return;
      Pop();
      hovering_ = tool != nullptr;
      if (!tool) return;
      hover_owner_ = tool->owner;
      hover_id_ = tool->id;
      // The tip goes below the cursor, clear of its arrow.
      POINT screen = point;
      ::ClientToScreen(pMsg->hwnd, &screen);
      // For example, with a 32-pixel cursor the tip sits 16 + 4 = 20 pixels below the hot spot.
      hover_screen_ = POINT{screen.x, screen.y + GetSystemMetrics(SM_CYCURSOR) / 2 + 4};
      if (initial_ms_ == 0) {
        ShowHovered();
        return;
      }
      // The timer fires on the tip window, whose on_show_timer calls ShowHovered.
      if (Tip().Ensure()) tip_->SetTimer(framework::TipWindow::kShowTimer, UINT(initial_ms_));
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_NCMOUSEMOVE:
      // The tip stays away until the mouse moves onto another tool.
      Pop();
      return;
    default:
      return;
  }
}

// The hover is checked again because the timer can fire after deactivation or removal of the tool;
// empty text shows nothing.
void CToolTipCtrl::ShowHovered() {
  if (!active_ || !hovering_) return;
  const Tool* tool = find(hover_owner_, hover_id_);
  if (!tool) return;
  CString text = TextOf(*tool);
  if (text.IsEmpty()) return;
  Tip().ShowText(text, hover_screen_);
}

// Made on first use; the stays callback keeps the tip up only while the cursor is on the hovered
// tool, and otherwise ends the hover so the next move onto that tool starts the delay again.
framework::TipWindow& CToolTipCtrl::Tip() {
  if (!tip_) {
    tip_ = std::make_unique<framework::TipWindow>();
    tip_->on_show_timer = [this] { ShowHovered(); };
    tip_->stays = [this] {
      if (CursorOnHoveredTool()) return true;
      hovering_ = false;
      return false;
    };
  }
  return *tip_;
}

// The area is the tool rectangle in the owner's client coordinates, or for a window tool that
// window's client area; the cursor is mapped into the same window before the test.
bool CToolTipCtrl::CursorOnHoveredTool() {
  const Tool* tool = hovering_ ? find(hover_owner_, hover_id_) : nullptr;
  if (!tool || !::IsWindowVisible(tool->owner)) return false;
  HWND area_of = tool->owner;
  CRect area = tool->rect;
  if (tool->flags & TTF_IDISHWND) {
    area_of = reinterpret_cast<HWND>(tool->id);
    if (!::IsWindowVisible(area_of)) return false;
    ::GetClientRect(area_of, &area);
  }
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  ::ScreenToClient(area_of, &cursor);
  return area.PtInRect(cursor) != FALSE;
}

// The owner may answer in lpszText, as a string resource id, or in szText; the zeroed TOOLTIPTEXT
// means an owner that does nothing yields empty text and no tip.
CString CToolTipCtrl::TextOf(const Tool& tool) {
  if (!tool.callback) return tool.text;
  HWND owner = tool.owner;
  if (!::IsWindow(owner)) return CString();
  TOOLTIPTEXT info{};
  info.hdr.hwndFrom = GetTipWnd();
  info.hdr.idFrom = tool.id;
  info.hdr.code = TTN_NEEDTEXT;
  info.uFlags = tool.flags;
  ::SendMessage(owner, WM_NOTIFY, WPARAM(tool.id), reinterpret_cast<LPARAM>(&info));
  // Ends the string even if the owner filled the whole buffer.
  info.szText[sizeof info.szText - 1] = '\0';
  auto value = reinterpret_cast<uintptr_t>(info.lpszText);
  if (info.lpszText == LPSTR_TEXTCALLBACK) return CString();
  // Values this small follow the MAKEINTRESOURCE convention rather than being pointers.
  if (info.lpszText && value <= 0xFFFF) {
    // A string resource id.
    CString loaded;
    AfxLoadString(UINT(value), loaded);
    return loaded;
  }
  return CString(info.lpszText ? info.lpszText : info.szText);
}
