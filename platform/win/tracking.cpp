#include "platform/win/tracking.h"

#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_internal.h"

namespace win {
namespace {

QRect dragged(QRect r, int edge, QPoint delta) {
  if (edge == 0) return r.translated(delta);
  bool left = edge == 1 || edge == 4 || edge == 7;
  bool right = edge == 2 || edge == 5 || edge == 8;
  bool top = edge == 3 || edge == 4 || edge == 5;
  bool bottom = edge == 6 || edge == 7 || edge == 8;
  if (left) r.setLeft(std::min(r.left() + delta.x(), r.right()));
  if (right) r.setRight(std::max(r.right() + delta.x(), r.left() - 1));
  if (top) r.setTop(std::min(r.top() + delta.y(), r.bottom()));
  if (bottom) r.setBottom(std::max(r.bottom() + delta.y(), r.top() - 1));
  return r;
}

}  // namespace

void track_move_size(HWND h, int edge, QPoint start, bool by_mouse) {
  Window* w = find_window(h);
  if (!w) return;
  WindowGuard guard(h);
  QRect original = w->window_rect;
  SetCapture(h);
  MSG msg;
  while (guard.alive() && GetCapture() == h) {
    if (GetMessage(&msg, nullptr, 0, 0) <= 0) {
      if (msg.message == WM_QUIT) PostQuitMessage(int(msg.wParam));
      break;
    }
    // Input queued before the capture was taken went to the window under the pointer, as
    // non-client messages of the caption or client messages of another window: a quick click
    // releases the button before the drag has begun. The button's state as each message came
    // decides, so a release that went elsewhere ends the drag as well.
    const bool mouse = (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                       (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK);
    const bool released = msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP ||
                          (by_mouse && mouse && !(GetKeyState(VK_LBUTTON) & 0x8000));
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE || released) {
      QPoint delta = QPoint(msg.pt.x, msg.pt.y) - start;
      QRect r = dragged(original, edge, delta);
      Window* now = find_window(h);
      if (now && r != now->window_rect) MoveWindow(h, r.x(), r.y(), r.width(), r.height(), TRUE);
      if (!guard.alive() || released) break;
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      MoveWindow(h, original.x(), original.y(), original.width(), original.height(), TRUE);
      break;
    } else if (msg.message != WM_KEYUP && msg.message != WM_CHAR && !mouse) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  if (GetCapture() == h) ReleaseCapture();
}

}  // namespace win
