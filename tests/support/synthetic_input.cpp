/*
 * Builds mouse and keyboard input on the platform's mouse_input and key_input, converting client
 * points to screen points where a function takes them. when_captured holds input back on a
 * zero-interval timer until some window owns the capture.
 */
#include "tests/support/synthetic_input.h"

#include <QPoint>
#include <QTimer>

#include <memory>

#include "platform/base/cp1250.h"

namespace lumo::test {

namespace {
QPoint qt_point(POINT p) { return QPoint(p.x, p.y); }
}  // namespace

POINT screen_point(HWND h, POINT client) {
  ClientToScreen(h, &client);
  return client;
}

void mouse_move(POINT screen, win::KeyModifiers modifiers) {
  win::mouse_input(win::MouseAction::move, win::MouseButton::none, qt_point(screen), modifiers);
}

void mouse_down(POINT screen, win::MouseButton button, win::KeyModifiers modifiers) {
  win::mouse_input(win::MouseAction::press, button, qt_point(screen), modifiers);
}

void mouse_up(POINT screen, win::MouseButton button, win::KeyModifiers modifiers) {
  win::mouse_input(win::MouseAction::release, button, qt_point(screen), modifiers);
}

void click(HWND h, POINT client, win::MouseButton button) {
  POINT p = screen_point(h, client);
  mouse_down(p, button);
  mouse_up(p, button);
}

void double_click(HWND h, POINT client) {
  POINT p = screen_point(h, client);
  mouse_down(p);
  mouse_up(p);
  // The double-click event stands for the second press, so only one more release follows it.
  win::mouse_input(win::MouseAction::double_click, win::MouseButton::left, qt_point(p), {});
  mouse_up(p);
}

void press_key(int virtual_key, BYTE character, win::KeyModifiers modifiers) {
  win::key_input(true, virtual_key, character, modifiers);
  // The release carries no character, so each call types its character once.
  win::key_input(false, virtual_key, 0, modifiers);
}

void type_text(std::string_view cp1250) {
  for (char c : cp1250) {
    auto b = uint8_t(c);
    // Letters and digits have their own key codes; other characters travel on a key without one.
    int key = base::cp1250::is_alnum(b) && b < 0x80 ? int(base::cp1250::to_upper(b)) : 0;
    press_key(key, b, win::KeyModifiers{base::cp1250::is_upper(b), false, false});
  }
}

void when_captured(std::function<void()> input) {
  // There is one static timer, so a second call replaces the first and drops its pending input if
  // the capture never came.
  static std::unique_ptr<QTimer> poll;
  poll = std::make_unique<QTimer>();
  poll->setInterval(0);
  QObject::connect(poll.get(), &QTimer::timeout, [input = std::move(input)] {
    // The timer fires on every loop turn until the capture exists, so the input runs from inside
    // the tracking loop that the press started.
    if (!GetCapture()) return;
    // The timer is stopped before the input runs, so the input is delivered only once.
    poll->stop();
    input();
  });
  poll->start();
}

}  // namespace lumo::test
