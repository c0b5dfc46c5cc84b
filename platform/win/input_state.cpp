// Focus, activation, mouse capture, the keyboard state and the cursor position.
#include <QWidget>

#include <algorithm>
#include <array>
#include <deque>

#include "platform/win/message_queue.h"
#include "platform/win/platform_widget.h"
#include "platform/win/window_internal.h"

namespace win {
namespace {

struct InputState {
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  std::array<BYTE, 256> keys{};         // as input arrives; bit 7 down, bit 0 toggled
  std::array<BYTE, 256> retrieved_keys{};  // as of the last input message retrieved
  std::deque<std::pair<UINT, std::array<BYTE, 256>>> snapshots;
  UINT next_serial = 1;
  QPoint cursor;
  // The window the desktop was last asked to activate, until it reports it active, and when.
  HWND asked = nullptr;
  DWORD asked_at = 0;
  // The window the desktop has just reported active, while the layer follows the report.
  HWND following = nullptr;
};

InputState& state() {
  static InputState s;
  return s;
}

bool in_subtree(HWND root, HWND h) { return h && (h == root || IsChild(root, h)); }

}  // namespace

void set_key_state(int virtual_key, bool down) {
  BYTE& k = state().keys[size_t(virtual_key & 0xFF)];
  if (down && !(k & 0x80)) k ^= 0x01;
  k = BYTE(down ? (k | 0x80) : (k & ~0x80));
}

void set_key_toggled(int virtual_key, bool on) {
  InputState& s = state();
  size_t key = size_t(virtual_key & 0xFF);
  auto put = [&](std::array<BYTE, 256>& keys) { keys[key] = BYTE(on ? (keys[key] | 0x01) : (keys[key] & ~0x01)); };
  put(s.keys);
  put(s.retrieved_keys);
  for (auto& snapshot : s.snapshots) put(snapshot.second);
}

bool key_toggled_now(int virtual_key) { return (state().keys[size_t(virtual_key & 0xFF)] & 0x01) != 0; }

UINT take_key_snapshot() {
  InputState& s = state();
  UINT serial = s.next_serial++;
  if (s.next_serial == 0) s.next_serial = 1;
  s.snapshots.emplace_back(serial, s.keys);
  // Snapshots of messages that were dropped are never asked for; keep the list short.
  if (s.snapshots.size() > 4096) s.snapshots.pop_front();
  return serial;
}

void apply_key_snapshot(UINT serial) {
  InputState& s = state();
  while (!s.snapshots.empty()) {
    auto [number, keys] = s.snapshots.front();
    s.snapshots.pop_front();
    if (number == serial) {
      s.retrieved_keys = keys;
      return;
    }
  }
}

void set_cursor_pos(QPoint screen) { state().cursor = screen; }

void ask_desktop_to_activate(HWND top) {
  Window* w = find_window(top);
  if (!w || !w->widget) return;
  // The desktop says nothing when the window has the keyboard already.
  state().asked = w->widget->isActiveWindow() ? nullptr : top;
  state().asked_at = GetTickCount();
  w->widget->activateWindow();
}

bool desktop_activation_outdated(HWND top) {
  InputState& s = state();
  if (s.asked == top || !s.asked) {
    s.asked = nullptr;
    return false;
  }
  // The desktop reports activations in the order it was asked for them: one that comes while a
  // later request is still on its way is an earlier request catching up. A request the desktop
  // never answers stops counting after a while.
  const Window* asked = find_window(s.asked);
  if (asked && asked->widget && asked->widget->isVisible() && GetTickCount() - s.asked_at < kDesktopAnswerMs) {
    return true;
  }
  s.asked = nullptr;
  return false;
}
QPoint cursor_pos() { return state().cursor; }

void follow_desktop_activation(HWND top) {
  InputState& s = state();
  const HWND before = s.following;
  s.following = top;
  SetActiveWindow(top);
  s.following = before;
}

void forget_window(HWND h) {
  forget_mouse_tracking(h);
  InputState& s = state();
  if (in_subtree(h, s.capture)) ReleaseCapture();
  if (in_subtree(h, s.focus)) {
    Window* w = find_window(h);
    HWND to = w && (w->style & WS_CHILD) ? w->parent : nullptr;
    // A parent that is going too cannot take the focus.
    Window* target = find_window(to);
    SetFocus(target && !target->destroying ? to : nullptr);
  }
  if (s.active == h) {
    // As on the desktop, a window that goes while active (hidden or destroyed) hands the
    // activation to its owner (which then gives the keyboard back to its own control), when that
    // stays and takes input. One merely disabled (the owner of a modal dialog about to show) hands
    // it to no one: the dialog takes it.
    Window* w = find_window(h);
    Window* owner = w && !(w->style & WS_VISIBLE) ? find_window(w->owner) : nullptr;
    const bool to_owner = owner && !owner->destroying && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner);
    SetActiveWindow(nullptr);
    s.active = nullptr;
    if (to_owner) SetActiveWindow(w->owner);
  }
}

}  // namespace win

using win::find_window;

HWND SetFocus(HWND h) {
  auto& s = win::state();
  if (h && !IsWindow(h)) return nullptr;
  HWND old = s.focus;
  if (old == h) return old;
  if (h) {
    HWND top = GetAncestorTopLevel(h);
    if (top != s.active) SetActiveWindow(top);
    // Activation may already have moved the focus here.
    if (s.focus == h) return old;
  }
  HWND previous = s.focus;
  // The keys leaving a top-level window: it keeps where they were, for when it is activated again.
  if (HWND from = previous ? GetAncestorTopLevel(previous) : nullptr; from && from != previous) {
    if (win::Window* w = find_window(from); w && (!h || GetAncestorTopLevel(h) != from)) w->focus_left = previous;
  }
  s.focus = h;
  if (IsWindow(previous)) SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(h), 0);
  if (s.focus == h && IsWindow(h)) {
    if (auto* w = find_window(h); w && w->widget) w->widget->setFocus(Qt::OtherFocusReason);
    SendMessage(h, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return IsWindow(old) ? old : nullptr;
}

HWND GetFocus() { return IsWindow(win::state().focus) ? win::state().focus : nullptr; }

namespace {

bool owned_by(HWND top, HWND other) {
  win::Window* o = find_window(other);
  return o && o->owner == top;
}

// Asks the desktop to raise an active top-level window, the windows it owns above it, and to give
// it the keyboard. Only a window on the screen can have it; one activated while hidden gets it when
// it shows (ShowWindow activates again).
void activate_on_desktop(HWND top) {
  win::Window* w = find_window(top);
  if (!w || !w->widget || !w->widget->isVisible() || !win::desktop_manages_windows()) return;
  // The desktop has made it active already.
  if (top == win::state().following) return;
  w->widget->raise();
  auto& order = win::top_level_order();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    win::Window* o = owned_by(top, *it) ? find_window(*it) : nullptr;
    if (o && o->widget && o->widget->isVisible()) o->widget->raise();
  }
  win::ask_desktop_to_activate(top);
}

}  // namespace

HWND SetActiveWindow(HWND h) {
  auto& s = win::state();
  HWND top = h ? GetAncestorTopLevel(h) : nullptr;
  if (h && !top) return nullptr;
  HWND old = s.active;
  if (old == top) {
    win::Window* w = top ? find_window(top) : nullptr;
    if (w && w->widget && !w->widget->isActiveWindow()) activate_on_desktop(top);
    return old;
  }
  s.active = top;
  if (IsWindow(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
  }
  if (top && s.active == top && IsWindow(top)) {
    auto& order = win::top_level_order();
    std::erase(order, top);
    order.insert(order.begin(), top);
    // The windows it owns (floating frames, tool windows) stay above it.
    std::stable_partition(order.begin(), order.end(), [top](HWND other) { return owned_by(top, other); });
    activate_on_desktop(top);
    SendMessage(top, WM_NCACTIVATE, TRUE, 0);
    SendMessage(top, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, IsIconic(top) ? 1 : 0),
                reinterpret_cast<LPARAM>(old));
  }
  return IsWindow(old) ? old : nullptr;
}

HWND GetActiveWindow() { return IsWindow(win::state().active) ? win::state().active : nullptr; }

HWND win::focus_left_in(HWND top) {
  win::Window* w = find_window(top);
  return w ? w->focus_left : nullptr;
}

HWND GetLastActivePopup(HWND h) {
  HWND active = GetActiveWindow();
  for (HWND up = active ? GetWindow(active, GW_OWNER) : nullptr; up; up = GetWindow(up, GW_OWNER)) {
    if (up == h) return active;
  }
  return h;
}
BOOL SetForegroundWindow(HWND h) { return SetActiveWindow(h) != nullptr || GetActiveWindow() == h; }
HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetCapture(HWND h) {
  auto& s = win::state();
  if (h && !IsWindow(h)) return nullptr;
  HWND old = s.capture;
  if (old == h) return old;
  s.capture = h;
  bool grabs = win::desktop_manages_windows();
  if (win::Window* o = find_window(old); o && o->widget && grabs) o->widget->releaseMouse();
  if (win::Window* w = find_window(h); w && w->widget && w->widget->isVisible() && grabs) {
    w->widget->grabMouse();
  }
  if (IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(h));
  return IsWindow(old) ? old : nullptr;
}

BOOL ReleaseCapture() {
  auto& s = win::state();
  HWND old = s.capture;
  if (!old) return TRUE;
  s.capture = nullptr;
  if (win::Window* o = find_window(old); o && o->widget && win::desktop_manages_windows()) {
    o->widget->releaseMouse();
  }
  if (IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return IsWindow(win::state().capture) ? win::state().capture : nullptr; }

short GetKeyState(int virtual_key) {
  BYTE k = win::state().retrieved_keys[size_t(virtual_key & 0xFF)];
  return short(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

short GetAsyncKeyState(int virtual_key) {
  return (win::state().keys[size_t(virtual_key & 0xFF)] & 0x80) ? short(0x8000) : short(0);
}

BOOL GetCursorPos(POINT* out) {
  if (!out) return FALSE;
  QPoint p = win::cursor_pos();
  *out = POINT{p.x(), p.y()};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  win::set_cursor_pos(QPoint(x, y));
  return TRUE;
}
