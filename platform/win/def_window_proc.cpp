// The default handling of messages (DefWindowProc): what a window does with a message its own
// procedure passes on.
#include <cstring>

#include "platform/gdi/core/draw_api.h"
#include "platform/win/context_help.h"
#include "platform/win/cursors.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_metrics.h"
#include "platform/win/tracking.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_class.h"
#include "platform/win/window_internal.h"

namespace win {
namespace {

QPoint screen_point(LPARAM l) { return QPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)); }

// Fills the whole client area with the class background brush, using client coordinates that start
// at (0, 0). It returns 1 when it painted and 0 when there is no brush or no device context.
LRESULT erase_background(Window& w, HDC dc) {
  HBRUSH brush = ResolveClassBrush(w.window_class->background);
  if (!brush || !dc) return 0;
  RECT client{0, 0, w.client_rect.width(), w.client_rect.height()};
  FillRect(dc, &client, brush);
  return 1;
}

// wParam is the buffer size in chars including the terminator, so at most size - 1 chars are
// copied. For example, text "Hello" in a 4-char buffer copies "Hel", terminates it and returns 3.
// A null buffer or zero size copies nothing and returns 0.
LRESULT copy_text(const Window& w, WPARAM size, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (!out || size == 0) return 0;
  size_t n = std::min(w.text.size(), size_t(size) - 1);
  std::memcpy(out, w.text.data(), n);
  out[n] = '\0';
  return LRESULT(n);
}

// The cursor for a non-client hit code, or null for the class cursor.
HCURSOR cursor_for_hit(int hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return LoadCursor(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursor(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return LoadCursor(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return LoadCursor(nullptr, IDC_SIZENESW);
    default: return nullptr;
  }
}

// Returns TRUE when the cursor has been settled here or by the parent, and FALSE otherwise.
LRESULT set_cursor(HWND h, Window& w, WPARAM wParam, LPARAM lParam) {
  // The parent decides first.
  if ((w.style & WS_CHILD) && SendMessage(w.parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  // The parent's handler may have changed or destroyed this window, so it is looked up again
  // rather than reusing w.
  Window* live = find_window(h);
  if (!live) return TRUE;
  // The hit code is in the low word and is read as signed, so that HTERROR, a negative code,
  // compares correctly.
  int hit = short(LOWORD(std::uintptr_t(lParam)));
  if (hit == HTERROR) return FALSE;
  if (HCURSOR c = cursor_for_hit(hit)) {
    SetCursor(c);
    return TRUE;
  }
  // Inside the client area the class cursor is used if the class has one; otherwise the current
  // cursor stays as it is.
  if (hit == HTCLIENT) {
    if (live->window_class->cursor) SetCursor(live->window_class->cursor);
    return FALSE;
  }
  // Any other part, such as the caption or a border without a sizing cursor, gets the standard
  // arrow.
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  return FALSE;
}

LRESULT sys_command(HWND h, WPARAM wParam, LPARAM lParam) {
  // The low four bits of a system command carry extra data, such as a hit code or sizing edge, so
  // they are masked off before matching.
  switch (wParam & 0xFFF0) {
    case SC_CLOSE: return SendMessage(h, WM_CLOSE, 0, 0);
    case SC_MINIMIZE: ShowWindow(h, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(h, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowWindow(h, SW_RESTORE); return 0;
    case SC_CONTEXTHELP: TrackCaptionHelp(h); return 0;
    // SC_MOVE | HTCAPTION and SC_SIZE with an edge come from a press on the frame.
    case SC_MOVE: track_move_size(h, 0, screen_point(lParam), (wParam & 0x000F) == HTCAPTION); return 0;
    // For SC_SIZE the low bits are the edge from size_edge_of, which tells the tracking loop which
    // side moves.
    case SC_SIZE: track_move_size(h, int(wParam & 0x000F), screen_point(lParam), true); return 0;
    default: return 0;
  }
}

// System keys: Alt+F4 closes the top-level window; a character typed with Alt, and Alt or F10
// pressed and released alone, ask the window's menu for keyboard access (SC_KEYMENU).
bool g_alt_alone = false;

// Menu and close requests go to the top-level ancestor, not to h itself. Every path returns 0.
LRESULT system_key(HWND h, UINT message, WPARAM key, LPARAM data) {
  HWND top = GetAncestorTopLevel(h);
  if (message == WM_SYSKEYDOWN) {
    // Any other system key clears the flag, so releasing Alt after Alt plus another key does not
    // ask for the menu.
    g_alt_alone = key == WPARAM(VK_MENU) || key == WPARAM(VK_F10);
    // Shift+F10 is the keyboard's context-menu request.
    if (key == WPARAM(VK_F10) && (GetKeyState(VK_SHIFT) & 0x8000)) {
      g_alt_alone = false;
      SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), LPARAM(-1));
      return 0;
    }
    // Bit 29 of the key data: Alt was down when the key was pressed.
    if (key == WPARAM(VK_F4) && (data & (LPARAM(1) << 29))) {
      SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
  } else if (message == WM_SYSKEYUP) {
    // Only a release of Alt or F10 with no other key pressed since then asks for the menu.
    // WM_KEYDOWN and WM_SYSCHAR also clear the flag.
    if (g_alt_alone && (key == WPARAM(VK_MENU) || key == WPARAM(VK_F10))) {
      g_alt_alone = false;
      SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
    }
  } else if (message == WM_SYSCHAR) {
    g_alt_alone = false;
    // Unlike the lone Alt release, which sends 0, this passes the typed character along with the
    // request.
    SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(key));
  }
  return 0;
}

// The sizing edge a non-client hit code names, as the low bits of SC_SIZE.
int size_edge_of(int hit) {
  // HTLEFT through HTBOTTOMRIGHT map to 1 through 8 in order. For example, HTTOP (12) gives 12 -
  // 10 + 1 = 3, and any other code gives 0, meaning no edge.
  return hit >= HTLEFT && hit <= HTBOTTOMRIGHT ? hit - HTLEFT + 1 : 0;
}

}  // namespace
}  // namespace win

LRESULT DefWindowProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace win;
  Window* w = find_window(h);
  // A handle with no window record gets 0, as does any message not listed below.
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE: return default_nccalcsize(*w, reinterpret_cast<RECT*>(lParam));
    case WM_NCHITTEST: {
      QPoint p = screen_point(lParam);
      return default_nchittest(*w, POINT{p.x(), p.y()});
    }
    case WM_NCPAINT: default_ncpaint(*w); return 0;
    case WM_NCACTIVATE:
      // The active state is recorded before the repaint so the frame is drawn in its new state.
      // Returning TRUE accepts the change.
      w->nc_active = wParam != 0;
      default_ncpaint(*w);
      return TRUE;
    case WM_ACTIVATE:
      // Focus moves here only when the window becomes active and the high word, the minimized
      // flag, is zero.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(h);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      // Beginning and ending a paint without drawing validates the update region, so the same area
      // is not reported again.
      BeginPaint(h, &ps);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return erase_background(*w, reinterpret_cast<HDC>(wParam));
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      // A null text pointer clears the title.
      w->text = text ? text : "";
      sync_widget_title(*w);
      // Only a full caption, with both of its style bits set, shows the title, so only such
      // windows repaint their frame.
      if ((w->style & WS_CAPTION) == WS_CAPTION) default_ncpaint(*w);
      return TRUE;
    }
    case WM_GETTEXT: return copy_text(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_CLOSE: DestroyWindow(h); return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!pos) return 0;
      if (!(pos->flags & SWP_NOMOVE)) {
        // WM_MOVE reports the client area's origin: the window position plus the client offset
        // within it.
        QPoint origin = w->window_rect.topLeft() + w->client_rect.topLeft();
        SendMessage(h, WM_MOVE, 0, MAKE_POINT_LPARAM(origin.x(), origin.y()));
      }
      // The window is looked up again because the WM_MOVE handler may have destroyed it. In that
      // case no WM_SIZE is sent.
      if (!(pos->flags & SWP_NOSIZE) && (w = find_window(h))) {
        // If both style bits are set, maximized wins over minimized.
        WPARAM kind = (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                      : (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
        SendMessage(h, WM_SIZE, kind,
                    MAKELPARAM(WORD(w->client_rect.width()), WORD(w->client_rect.height())));
      }
      return 0;
    }
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      if (info) {
        info->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
        // The largest tracking size allowed is twice the screen size in each direction.
        info->ptMaxTrackSize =
            POINT{GetSystemMetrics(SM_CXSCREEN) * 2, GetSystemMetrics(SM_CYSCREEN) * 2};
      }
      return 0;
    }
    case WM_SETCURSOR: return set_cursor(h, *w, wParam, lParam);
    case WM_MOUSEACTIVATE:
      // A child asks its parent first and returns the parent's nonzero answer as is. Otherwise the
      // window is activated.
      if (w->style & WS_CHILD) {
        LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_NCLBUTTONDOWN: {
      int hit = int(wParam);
      // Frame presses become system commands, so they share one path with menu and keyboard
      // requests.
      if (hit == HTCLOSE) return SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, lParam);
      if (hit == HTHELP) return SendMessage(h, WM_SYSCOMMAND, SC_CONTEXTHELP, lParam);
      if (hit == HTVSCROLL || hit == HTHSCROLL) {
        track_scroll_bar(h, hit == HTVSCROLL ? SB_VERT : SB_HORZ, screen_point(lParam));
        return 0;
      }
      if (hit == HTCAPTION) return SendMessage(h, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      // For example, HTBOTTOMRIGHT (17) gives edge 8, sent as SC_SIZE | 8.
      if (int edge = size_edge_of(hit)) return SendMessage(h, WM_SYSCOMMAND, SC_SIZE | UINT(edge), lParam);
      return 0;
    }
    case WM_NCLBUTTONDBLCLK:
      // Double-clicking the caption toggles between maximized and restored, but only for top-level
      // windows that have a maximize box.
      if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX) && !(w->style & WS_CHILD)) {
        return SendMessage(h, WM_SYSCOMMAND, IsZoomed(h) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      }
      return 0;
    case WM_SYSCOMMAND: return sys_command(h, wParam, lParam);
    case WM_RBUTTONUP: {
      // A right click asks for the context menu at the click, in screen coordinates.
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The mouse lParam is in client coordinates, while WM_CONTEXTMENU expects screen
      // coordinates.
      ClientToScreen(h, &at);
      SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKE_POINT_LPARAM(at.x, at.y));
      return 0;
    }
    case WM_CANCELMODE:
      // Capture is released only if this window holds it, so another window's capture is left
      // alone.
      if (GetCapture() == h) ReleaseCapture();
      return 0;
    case WM_KEYDOWN:
      // A plain key press ends any lone Alt or F10 sequence.
      g_alt_alone = false;
      // The menu key asks for the context menu from the keyboard: the point is (-1, -1).
      if (wParam == WPARAM(VK_APPS)) {
        SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), LPARAM(-1));
        return 0;
      }
      // F1 asks the focus window for help about itself; children pass it up to their parents.
      if (wParam == WPARAM(VK_F1)) {
        POINT at;
        GetCursorPos(&at);
        // The help request names this window, its control ID and its context help ID, together
        // with the current cursor position.
        HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(h), h, GetWindowContextHelpId(h), at};
        SendMessage(h, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
      }
      return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: return system_key(h, message, wParam, lParam);
    case WM_SETREDRAW:
      // Only the flag is stored here.
      w->redraw_enabled = wParam != 0;
      return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_HELP:
      // Children pass these on to their parents.
      if (w->style & WS_CHILD) return SendMessage(w->parent, message, wParam, lParam);
      return 0;
    default: return 0;
  }
}
