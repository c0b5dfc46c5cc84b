/*
 * Implements CWnd, the object bound to a window handle. Two tables map handles to objects. The
 * permanent one holds objects bound by Attach or SubclassWindow, and AfxWndProc routes their
 * messages into WindowProc. The temporary one holds owned wrappers that FromHandle makes for other
 * windows and DeleteTempMap drops. OnWndMsg sends commands, notices and colour requests to their
 * handlers, and it lets a control's own object answer reflected notices before the parent's
 * message map runs. CreateEx sets a hook so the object is bound before the window's first message.
 * WM_NCDESTROY and the destructor unbind it, put back any saved procedure and leave PostNcDestroy
 * for last.
 */
#include "platform/win/cwnd.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/win/cmd_ui.h"
#include "platform/win/message_loop.h"
#include "platform/win/window_table.h"
#include "platform/win/system_metrics.h"

namespace {

// Windows bound to a live CWnd. Attach adds entries and Detach removes them, and the map does not
// own the objects.
std::unordered_map<HWND, CWnd*>& permanent_map() {
  static std::unordered_map<HWND, CWnd*> m;
  return m;
}

// Wrappers made on demand for windows without a permanent object. The map owns them, and the
// pointers are good only until DeleteTempMap.
std::map<HWND, std::unique_ptr<CWnd>>& temporary_map() {
  static std::map<HWND, std::unique_ptr<CWnd>> m;
  return m;
}

// Attaches the object being created to its window before the window's first message.
void attach_on_create(HWND h, void* context) { static_cast<CWnd*>(context)->SubclassWindow(h); }

// Registers the default class once: GetClassInfo succeeds on every later call. Its procedure is
// DefWindowProc, and objects get AfxWndProc only when SubclassWindow swaps it in.
void register_default_class() {
  WNDCLASS wc;
  if (GetClassInfo(AFX_WND_CLASS, &wc)) return;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = nullptr;
  wc.lpszClassName = AFX_WND_CLASS;
  RegisterClass(&wc);
}

}  // namespace

// Every window routed here that has no bound object gets default handling, for example before the
// hook binds it or after Detach.
LRESULT AfxWndProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(h);
  if (!wnd) return ::DefWindowProc(h, message, wParam, lParam);
  return wnd->WindowProc(message, wParam, lParam);
}

// Names a class after its style, cursor and brush, so equal arguments share one registered class.
// For example, style 3 with null handles gives "Afx:3:0:0:0". The set keeps each name's storage
// alive, both for the class and for the returned pointer.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  static std::set<std::string> names;
  char name[96];
  std::snprintf(name, sizeof name, "Afx:%x:%lx:%lx:%lx", nClassStyle,
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hCursor)),
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hbrBackground)),
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hIcon)));
  auto [it, fresh] = names.insert(name);
  if (fresh) {
    WNDCLASS wc;
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = it->c_str();
    RegisterClass(&wc);
  }
  return it->c_str();
}

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// The base map holds only WM_NCDESTROY, so every bound window unbinds itself as it is destroyed.
// The On... defaults further down run only when a derived map names them.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::~CWnd() {
  // Only the object that the permanent map names for the handle tears the window down. A temporary
  // wrapper, or an object already detached, leaves the window alone.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    HWND h = m_hWnd;
    // The window must not reach this object again once it is gone.
    Detach();
    if (::IsWindow(h)) {
      // Putting back the saved procedure lets the control's own code handle its destruction
      // messages. Otherwise AfxWndProc, finding no object, would give them only default handling.
      if (m_pfnSuper) SetWindowLongPtr(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
      ::DestroyWindow(h);
    }
  }
}

// --- Objects and handles ---------------------------------------------------------------------------

CWnd* CWnd::FromHandlePermanent(HWND h) {
  auto it = permanent_map().find(h);
  return it == permanent_map().end() ? nullptr : it->second;
}

// Gives null only for a null or dead handle. A permanent object wins; otherwise one temporary
// wrapper per handle is made and reused until DeleteTempMap.
CWnd* CWnd::FromHandle(HWND h) {
  if (!h) return nullptr;
  if (CWnd* permanent = FromHandlePermanent(h)) return permanent;
  if (!::IsWindow(h)) return nullptr;
  auto& temps = temporary_map();
  auto& slot = temps[h];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = h;
  }
  return slot.get();
}

// Each wrapper's handle is cleared first, so its destructor finds no window and leaves the real
// one alone.
void CWnd::DeleteTempMap() {
  for (auto& [h, wnd] : temporary_map()) wnd->m_hWnd = nullptr;
  temporary_map().clear();
}

// Fails for a null handle, for an object already bound, or for a window that already has an
// object. This keeps one object per window and one window per object.
BOOL CWnd::Attach(HWND h) {
  if (!h || m_hWnd || FromHandlePermanent(h)) return FALSE;
  m_hWnd = h;
  permanent_map()[h] = this;
  return TRUE;
}

// Erases the map entry only when it still names this object. Detaching an old object never unbinds
// another object now bound to the same handle.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    auto it = permanent_map().find(h);
    if (it != permanent_map().end() && it->second == this) permanent_map().erase(it);
  }
  m_hWnd = nullptr;
  return h;
}

// Attach comes first, so messages that arrive once the procedure is swapped already find this
// object. PreSubclassWindow runs with m_hWnd set. A class whose procedure is already AfxWndProc
// keeps m_pfnSuper null.
BOOL CWnd::SubclassWindow(HWND h) {
  if (!Attach(h)) return FALSE;
  PreSubclassWindow();
  auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtr(h, GWL_WNDPROC));
  if (old != &AfxWndProc) {
    m_pfnSuper = old;
    SetWindowLongPtr(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  }
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND control = pParent ? ::GetDlgItem(pParent->m_hWnd, int(nID)) : nullptr;
  return control && SubclassWindow(control);
}

// Puts back the saved procedure and forgets it, then unbinds. A window whose procedure was never
// swapped keeps the one it has.
HWND CWnd::UnsubclassWindow() {
  if (m_pfnSuper) SetWindowLongPtr(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

// --- Creation --------------------------------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // A null class falls back to the default class, which is registered on first use.
  if (!cs.lpszClass) {
    register_default_class();
    cs.lpszClass = AFX_WND_CLASS;
  }
  return TRUE;
}

// Create always makes a child window, whatever style it is given.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                  pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // The control ID travels in the menu argument, which is where CreateWindowEx takes a child's ID.
  HMENU id_or_menu = reinterpret_cast<HMENU>(std::uintptr_t(nID));
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, id_or_menu, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
  CREATESTRUCT cs{lpParam, nIDorHMenu, hWndParent, nHeight, nWidth, y, x, LONG(dwStyle),
                  lpszWindowName, lpszClassName, dwExStyle};
  // On refusal PostNcDestroy still runs, so an object that frees itself there does so even though
  // no window was made.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  // The hook binds this object to the new window inside CreateWindowEx. The creation messages
  // therefore reach this object's handlers.
  win::set_creation_hook(&attach_on_create, this);
  HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y,
                            cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.lpCreateParams);
  // Unused when the class was unknown.
  win::set_creation_hook(nullptr, nullptr);
  // Success means only that a handle came back.
  return h != nullptr;
}

// Does nothing for an object without a window.
BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

// --- Message handling ------------------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A message that no handler took goes to DefWindowProc, which runs the saved procedure of a
  // subclassed control.
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

// *pResult is written only when the message was handled. Otherwise the caller's value stays as it
// was.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  BOOL handled = FALSE;
  if (message == WM_COMMAND) {
    handled = OnCommand(wParam, lParam);
    // A handled WM_COMMAND answers 1.
    result = 1;
  } else if (message == WM_NOTIFY) {
    handled = OnNotify(wParam, lParam, &result);
  } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    handled = OnCtlColorMessage(message, wParam, lParam, &result);
  } else {
    // Scroll bars and controls may handle their own notices first.
    HWND control = nullptr;
    // For scroll messages lParam is the scroll bar control. For owner-draw messages wParam is the
    // control ID, and zero means a menu, which has no window to reflect to.
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
      control = reinterpret_cast<HWND>(lParam);
    } else if ((message == WM_DRAWITEM || message == WM_MEASUREITEM) && wParam) {
      control = ::GetDlgItem(m_hWnd, int(wParam));
    }
    // The control's own object answers first. Only when it declines does this window's map run.
    if (control && ReflectLastMsg(control, &result)) {
      handled = TRUE;
    } else if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message, 0, 0)) {
      // The handler may end this object (WM_NCDESTROY); nothing of it is touched afterwards.
      handled = e->pfn(this, wParam, lParam, nullptr, &result);
    }
  }
  if (handled && pResult) *pResult = result;
  return handled;
}

// Three steps in order: the control reflects, then a handler for this exact message, then a merged
// WM_CTLCOLOR handler. A request that names this window itself is not reflected back into it.
BOOL CWnd::OnCtlColorMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto control = reinterpret_cast<HWND>(lParam);
  // The control answers first; then the parent's merged WM_CTLCOLOR handler.
  if (control && control != m_hWnd && ReflectLastMsg(control, pResult)) return TRUE;
  if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message, 0, 0)) {
    return e->pfn(this, wParam, lParam, nullptr, pResult);
  }
  // The kind travels through the extra argument: 0 for WM_CTLCOLORMSGBOX and one more for each
  // later message of the range.
  UINT kind = message - WM_CTLCOLORMSGBOX;
  if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), WM_CTLCOLOR, 0, 0)) {
    return e->pfn(this, wParam, lParam, &kind, pResult);
  }
  return FALSE;
}

// A subclassed window's own procedure is its default; every other window gets the system default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Replays the message now being dispatched, so it has a meaning only while a message is being
// handled.
LRESULT CWnd::Default() {
  const MSG* m = ::GetCurrentMessage();
  return DefWindowProc(m->message, m->wParam, m->lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Walks from the message's window up through its parents, stopping before hWndStop. Each bound
// object there may consume the message, and the first TRUE ends the walk.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND h = pMsg->hwnd; h && h != hWndStop; h = ::GetParent(h)) {
    if (CWnd* wnd = FromHandlePermanent(h); wnd && wnd->PreTranslateMessage(pMsg)) return TRUE;
    // Owned top-level windows end the walk; their owner sees its own messages.
    if (!(GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD)) break;
  }
  return FALSE;
}

// A zero lParam means a menu or an accelerator, so the command's update handler is asked first. A
// control's notice goes to the control's own object first, and a control with ID 0 is not routed
// further.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  auto control = reinterpret_cast<HWND>(lParam);
  int code = HIWORD(wParam);
  if (!control) {
    // A menu or accelerator command whose item is disabled is not run.
    CTestCmdUI state;
    state.m_nID = id;
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    // A disabled command counts as handled, so it is neither run nor given default handling.
    if (!state.m_bEnabled) return TRUE;
    // Menu and accelerator codes are both replaced by CN_COMMAND before routing.
    code = CN_COMMAND;
  } else {
    if (ReflectLastMsg(control)) return TRUE;
    if (id == 0) return FALSE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  // The sending control's own object may take its notice first.
  if (ReflectLastMsg(header->hwndFrom, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, header};
  // The notice code goes in the low word and WM_NOTIFY in the high word. Handlers get the result
  // pointer and the header through AFX_NOTIFY.
  return OnCmdMsg(UINT(header->idFrom), MAKELONG(WORD(header->code), WORD(WM_NOTIFY)), &notify,
                  nullptr);
}

// A control class overrides this to take the notices its parent reflects. The base only tries the
// reflected entries of the map.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks up entries under WM_REFLECT_BASE + message in this control's own map, so a control can
// handle its parent's notices as its own. A button's BN_CLICKED, code 0, is looked up as code 0
// with WM_REFLECT_BASE + WM_COMMAND.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND) {
    int code = HIWORD(wParam);
    // ID 0, because reflected entries match on the code alone. Calling CCmdTarget's version
    // directly passes over any override in a derived class.
    if (CCmdTarget::OnCmdMsg(0, MAKELONG(WORD(code), WORD(WM_REFLECT_BASE + WM_COMMAND)), nullptr,
                             nullptr)) {
      if (pResult) *pResult = 1;
      return TRUE;
    }
    return FALSE;
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // When the caller gave no result pointer, handlers write into a local value that is then
    // dropped.
    LRESULT ignored = 0;
    AFX_NOTIFY notify{pResult ? pResult : &ignored, header};
    return CCmdTarget::OnCmdMsg(0, MAKELONG(WORD(header->code), WORD(WM_REFLECT_BASE + WM_NOTIFY)),
                                &notify, nullptr);
  }
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    UINT kind = message - WM_CTLCOLORMSGBOX;
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
    LRESULT ignored = 0;
    return e && e->pfn(this, wParam, lParam, &kind, pResult ? pResult : &ignored);
  }
  // Any other message is looked up under WM_REFLECT_BASE plus its number.
  return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
}

// Hands the message now being dispatched to the child's own object. A child without a permanent
// object never takes a reflected message.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* child = FromHandlePermanent(hWndChild);
  if (!child) return FALSE;
  const MSG* m = ::GetCurrentMessage();
  return child->OnChildNotify(m->message, m->wParam, m->lParam, pResult);
}

void CWnd::PostNcDestroy() {}
void CWnd::PreSubclassWindow() {}

// Grows a client rectangle into the window rectangle for this window's style and extended style,
// assuming no menu bar.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT) {
  AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle());
}

// The saved procedure gets WM_NCDESTROY first, and it is forgotten before that so nothing calls it
// again. Unbinding before PostNcDestroy leaves the destructor nothing to destroy if PostNcDestroy
// deletes the object.
void CWnd::OnNcDestroy() {
  HWND h = m_hWnd;
  if (m_pfnSuper) {
    WNDPROC super = m_pfnSuper;
    m_pfnSuper = nullptr;
    ::CallWindowProc(super, h, WM_NCDESTROY, 0, 0);
  }
  Detach();
  // May delete this object.
  PostNcDestroy();
}

// --- Relations -------------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

// Returns the previous parent that ::SetParent reports, wrapped as an object.
CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

// An owner window that has been destroyed is passed over, and the parent answers instead.
CWnd* CWnd::GetOwner() const {
  return m_hWndOwner && ::IsWindow(m_hWndOwner) ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr; }

CWnd* CWnd::GetTopLevelParent() const { return FromHandle(GetAncestorTopLevel(m_hWnd)); }
// GetNextWindow hands its flag to ::GetWindow, so it is the same call as GetWindow.
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

// First checks the direct children for the ID, then searches each child's descendants in turn.
// With bOnlyPerm a match without a permanent object is passed over and the search goes on.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(child) == nID) {
      CWnd* found = bOnlyPerm ? FromHandlePermanent(child) : FromHandle(child);
      if (found) return found;
    }
  }
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CWnd* wrapper = FromHandle(child);
    if (CWnd* found = wrapper ? wrapper->GetDescendantWindow(nID, bOnlyPerm) : nullptr) return found;
  }
  return nullptr;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) { return int(SetWindowLongPtr(m_hWnd, GWL_ID, nID)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point) const {
  return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}
CWnd* CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }

// The children are listed before any send, because a handler may make or destroy windows. Each
// child is checked with IsWindow again before the send and before recursing.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) {
  std::vector<HWND> children;
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  for (HWND child : children) {
    if (!::IsWindow(child)) continue;
    // With bOnlyPerm only windows that have an object get the message, but the recursion still
    // enters every child.
    if (!bOnlyPerm || FromHandlePermanent(child)) ::SendMessage(child, message, wParam, lParam);
    if (bDeep && ::IsWindow(child)) {
      if (CWnd* wrapper = FromHandle(child)) {
        wrapper->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
      }
    }
  }
}

// --- State -----------------------------------------------------------------------------------------

DWORD CWnd::GetStyle() const { return DWORD(GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return DWORD(GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }

namespace {

// Returns FALSE and writes nothing when no bit changes. For example, removing WS_BORDER from a
// window without it gives old == now. Otherwise it writes the style and, when flags are given,
// calls SetWindowPos with them, adding no move, size, Z-order change or activation.
BOOL modify(HWND h, int index, DWORD remove, DWORD add, UINT flags) {
  DWORD old = DWORD(GetWindowLongPtr(h, index));
  DWORD now = (old & ~remove) | add;
  if (old == now) return FALSE;
  SetWindowLongPtr(h, index, LONG_PTR(now));
  if (flags) SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(HWND h, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return modify(h, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(HWND h, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return modify(h, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}
void CWnd::GetWindowText(CString& rString) const { rString = CString(GetWindowTextString(m_hWnd)); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::SetRedraw(BOOL bRedraw) { ::SendMessage(m_hWnd, WM_SETREDRAW, bRedraw, 0); }
HMENU CWnd::GetMenuHandle() const { return ::GetMenu(m_hWnd); }

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
  ::SetWindowText(::GetDlgItem(m_hWnd, nID), lpszString);
}

// Returns the length of the text copied into rString.
int CWnd::GetDlgItemText(int nID, CString& rString) const {
  rString = CString(GetWindowTextString(::GetDlgItem(m_hWnd, nID)));
  return rString.GetLength();
}

// A null font sends a null handle, which standard controls take as the system font.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? static_cast<HFONT>(pFont->GetSafeHandle()) : nullptr),
                bRedraw);
}

// The font object may be a temporary wrapper.
CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}

// The base window has no separate scroll-bar control, so scroll calls act on its own bars. A
// derived class can return a control here to redirect them.
CScrollBar* CWnd::GetScrollBarCtrl(int) const { return nullptr; }

namespace {
// The window a scroll call on bar `bar` reaches: the stand-in control (as SB_CTL) or the window.
HWND scroll_target(const CWnd* wnd, int& bar) {
  // A scroll-bar control's window object adds nothing to CWnd's.
  if (const CWnd* control = reinterpret_cast<const CWnd*>(wnd->GetScrollBarCtrl(bar))) {
    // The bar becomes SB_CTL because the calls now address the control itself.
    bar = SB_CTL;
    return control->m_hWnd;
  }
  return wnd->m_hWnd;
}
}  // namespace

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
  HWND target = scroll_target(this, nBar);
  return ::SetScrollPos(target, nBar, nPos, bRedraw);
}
int CWnd::GetScrollPos(int nBar) const {
  HWND target = scroll_target(this, nBar);
  return ::GetScrollPos(target, nBar);
}
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  HWND target = scroll_target(this, nBar);
  ::SetScrollRange(target, nBar, nMinPos, nMaxPos, bRedraw);
}
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  HWND target = scroll_target(this, nBar);
  ::GetScrollRange(target, nBar, lpMinPos, lpMaxPos);
}
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  if (!lpScrollInfo) return FALSE;
  HWND target = scroll_target(this, nBar);
  ::SetScrollInfo(target, nBar, lpScrollInfo, bRedraw);
  return TRUE;
}
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
  if (!lpScrollInfo) return FALSE;
  // The mask is written into the struct before the call, so it replaces whatever fMask the caller
  // set.
  lpScrollInfo->fMask = nMask;
  HWND target = scroll_target(this, nBar);
  return ::GetScrollInfo(target, nBar, lpScrollInfo);
}
// The largest position the bar can reach: the range's end less the page.
int CWnd::GetScrollLimit(int nBar) {
  SCROLLINFO info;
  // Gives 0 when the bar's range and page cannot be read.
  if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE)) return 0;
  // A range of 0 to 99 with a page of 10 gives 99 - 9 = 90. A zero page gives nMax itself.
  return info.nMax - std::max(int(info.nPage) - 1, 0);
}
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, int(nBar), bShow); }
BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
  return ::EnableScrollBar(m_hWnd, UINT(nSBFlags), nArrowFlags);
}

// --- Geometry --------------------------------------------------------------------------------------

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
             bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                        nFlags);
}
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
// A rectangle is mapped as its two corner points.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(lpRect), 2);
}
void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(lpRect), 2);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<POINT*>(lpRect), 2);
}

// A child centres in the client area of its parent or of the given window. A top-level window
// centres over that window's full rectangle, and a window with neither centres on the screen. A
// 200-wide window over a 1000-wide area at left 0 goes to x = (1000 - 200) / 2 = 400.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  CRect area;
  HWND center_on = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
  bool child = (GetStyle() & WS_CHILD) != 0;
  if (child && center_on) {
    ::GetClientRect(center_on, area);
  } else if (center_on) {
    ::GetWindowRect(center_on, area);
  } else {
    area = CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  }
  CRect mine;
  GetWindowRect(mine);
  int x = area.left + (area.Width() - mine.Width()) / 2;
  int y = area.top + (area.Height() - mine.Height()) / 2;
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- Focus, activation, capture --------------------------------------------------------------------

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
// These may return temporary wrappers, which are good only until DeleteTempMap.
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }

// --- Painting --------------------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
// A null region object means no region, so lpRectUpdate alone decides the area.
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  HRGN region = prgnUpdate ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr;
  return ::RedrawWindow(m_hWnd, lpRectUpdate, region, flags);
}
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
  ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

// --- Modal loops ----------------------------------------------------------------------------------

int CWnd::RunModalLoop(DWORD dwFlags) {
  // Pumps messages until EndModalLoop clears m_bContinueModal, the window is destroyed (the guard
  // sees it), or WM_QUIT arrives. Returns m_nModalResult, which stays -1 unless the loop's end
  // sets it.
  HWND h = m_hWnd;
  win::WindowGuard guard(h);
  m_bContinueModal = true;
  m_nModalResult = -1;
  // idle starts true, so the first empty queue brings the show and the owner's WM_ENTERIDLE.
  bool idle = true;
  bool shown = (GetStyle() & WS_VISIBLE) != 0;
  // The window behind stays as it is while the loop runs: its bars show their state first (a
  // dialog at start-up comes before the program's first idle pass, which would leave the status
  // bar's panes with their resource texts).
  if (HWND owner = ::GetWindow(h, GW_OWNER); owner && ::IsWindowVisible(owner)) {
    ::SendMessage(owner, WM_IDLEUPDATECMDUI, TRUE, 0);
    // Only the descendants that have objects get the update, at every depth.
    if (CWnd* wnd = CWnd::FromHandle(owner)) wnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  }
  MSG msg;
  for (;;) {
    // Idle while nothing waits: show the window once, let the owner know it waits.
    while (idle && guard.alive() && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if ((dwFlags & MLF_SHOWONIDLE) && !shown) {
        ::ShowWindow(h, SW_SHOWNORMAL);
        shown = true;
      }
      if (!(dwFlags & MLF_NOIDLEMSG)) {
        if (HWND owner = ::GetParent(h)) {
          ::SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(h));
        }
      }
      // One idle pass per wait: idle turns true again only after a message has been dispatched.
      idle = false;
    }
    if (!guard.alive() || !ContinueModal()) break;
    // GetMessage gives 0 for WM_QUIT, which is posted again so the outer loop also sees it and
    // ends. A negative value ends the loop without reposting.
    BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(int(msg.wParam));
      break;
    }
    // Messages for every window are dispatched here, not only this window's.
    win::process_message(msg);
    // Checked right after dispatch, so a handler that ended the loop or destroyed the window stops
    // it without waiting for another message.
    if (!guard.alive() || !ContinueModal()) break;
    idle = true;
  }
  // The guard keeps this object alive until the function returns, even when the window went.
  return m_nModalResult;
}

BOOL CWnd::ContinueModal() { return m_bContinueModal; }

void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  // A loop waiting for its next message would not see the end until some message came: one that
  // does nothing wakes it (the end may come from outside any message, e.g. a toolkit dialog's
  // signal).
  if (m_bContinueModal) ::PostMessage(m_hWnd, WM_NULL, 0, 0);
  // Cleared after the wake-up post, so only the first end of a running loop posts.
  m_bContinueModal = false;
}

// --- Messages and timers ---------------------------------------------------------------------------

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
// A null DC releases nothing and gives 0.
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()) : 0; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
const MSG* CWnd::GetCurrentMessage() { return ::GetCurrentMessage(); }

// --- Default handlers ------------------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return BOOL(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return BOOL(Default()); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return int(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnNcMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseLeave() { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return BOOL(Default()); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return BOOL(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnSysColorChange() {
  // A top-level window passes the change on to every window inside it.
  if (!(GetStyle() & WS_CHILD)) SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
  Default();
}
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return UINT(Default()); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnEnterIdle(UINT, CWnd*) { Default(); }
void CWnd::OnChildActivate() { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return BOOL(Default()); }
