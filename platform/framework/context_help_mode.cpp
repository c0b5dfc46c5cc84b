// The frame's context-help mode (ID_CONTEXT_HELP; the program binds Shift+F1 to it): the mouse is
// held with the help cursor until a left click names a window. That window, or the first of its
// parents up to the frame that answers WM_HELPHITTEST with a help context, decides: -2 means it
// has shown its help itself; any other non-zero context the frame asks for with WM_COMMANDHELP
// (lParam the context), which the program's frame answers by opening its help. When no window
// answers, the first window on the way up whose control help (HID_BASE_CONTROL + its control id)
// the program's strings describe is asked for: a sheet's text, a list, the status bar each have
// their own. Only without any, the frame's own help id (HID_BASE_RESOURCE + m_nIDHelp) is asked
// for. Esc, the right button, WM_EXITHELPMODE or losing the mouse end the mode without help.
#include "platform/framework/frame_wnd.h"

#include "platform/res/resource_store.h"
#include "platform/win/context_help.h"

namespace {

constexpr DWORD HID_BASE_RESOURCE = 0x00020000;
constexpr DWORD HID_BASE_CONTROL = 0x00050000;
constexpr LRESULT kHelpShown = -2;

// The help context of the window at a screen point: asked of it and its parents up to `frame`;
// when none answers, the control help of the first child window on the way that has a text.
LRESULT hit_test(HWND frame, POINT at) {
  const HWND hit = WindowFromPoint(at);
  for (HWND h = hit; h; h = GetParent(h)) {
    POINT client = at;
    ScreenToClient(h, &client);
    LRESULT context = SendMessage(h, WM_HELPHITTEST, 0, MAKE_POINT_LPARAM(client.x, client.y));
    if (context != 0) return context;
    if (h == frame) break;
  }
  return LRESULT(framework::control_help_on_the_way(hit, frame));
}

}  // namespace

DWORD framework::control_help_id(UINT control_id) { return HID_BASE_CONTROL + control_id; }

DWORD framework::control_help_on_the_way(HWND from, HWND top) {
  for (HWND h = from; h && h != top && (GetWindowLong(h, GWL_STYLE) & WS_CHILD); h = GetParent(h)) {
    const int id = GetDlgCtrlID(h);
    if (id > 0 && res::find_string(control_help_id(UINT(id)))) return control_help_id(UINT(id));
  }
  return 0;
}

void CFrameWnd::OnContextHelp() {
  // The mode is the top-level frame's: a sheet's frame, which gets the command first, hands it up,
  // so that the help asked for reaches the frame that shows it.
  if (GetStyle() & WS_CHILD) {
    CWnd* top = CWnd::FromHandlePermanent(::GetAncestorTopLevel(m_hWnd));
    if (top && top != this && top->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
      static_cast<CFrameWnd*>(top)->OnContextHelp();
      return;
    }
  }
  if (m_bHelpMode || ::GetCapture()) return;
  m_bHelpMode = TRUE;
  POINT at{0, 0};
  bool clicked = TrackHelpClick(m_hWnd, &at);
  m_bHelpMode = FALSE;
  if (!clicked) return;
  LRESULT context = hit_test(m_hWnd, at);
  if (context == kHelpShown) return;
  if (context == 0 && m_nIDHelp) context = LRESULT(HID_BASE_RESOURCE + m_nIDHelp);
  if (context != 0) SendMessage(WM_COMMANDHELP, 0, context);
}
