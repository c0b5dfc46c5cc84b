/*
 * Finds what stands over a window that a modal question has disabled: an enabled, visible window
 * it owns through any chain of owners, else the toolkit's application-modal widget.
 * bring_question_forward raises that and gives it the keyboard. own_toolkit_dialog makes a toolkit
 * dialog transient for its owner's top-level widget.
 */
#include "platform/win/modal_question.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "platform/win/platform_widget.h"
#include "platform/win/window_internal.h"

namespace win {
namespace {

// Whether `owner` owns `h`, directly or through other owned windows.
bool owned_by(HWND h, HWND owner) {
  for (HWND up = GetWindow(h, GW_OWNER); up; up = GetWindow(up, GW_OWNER)) {
    if (up == owner) return true;
  }
  return false;
}

}  // namespace

HWND activation_target(HWND h) {
  if (IsWindowEnabled(h)) return h;
  // The first match in top_level_order wins; with no match, the disabled h itself is returned.
  for (HWND other : top_level_order()) {
    if (other != h && IsWindowVisible(other) && IsWindowEnabled(other) && owned_by(other, h)) return other;
  }
  return h;
}

bool bring_question_forward(HWND h) {
  const HWND top = IsWindow(h) ? GetAncestorTopLevel(h) : nullptr;
  if (!top || IsWindowEnabled(top)) return false;
  if (const HWND dialog = activation_target(top); dialog != top) {
    SetActiveWindow(dialog);
    if (Window* w = find_window(dialog); w && w->widget) w->widget->raise();
    return true;
  }
  // The prompter's message boxes and the toolkit's dialogs run application-modal.
  QWidget* question = QApplication::activeModalWidget();
  if (!question || !question->isVisible()) return false;
  question->raise();
  question->activateWindow();
  return true;
}

void own_toolkit_dialog(QWidget& dialog, HWND owner) {
  const HWND top = owner && IsWindow(owner) ? GetAncestorTopLevel(owner) : nullptr;
  Window* w = top ? find_window(top) : nullptr;
  if (!w || !w->widget) return;
  // winId creates both native windows, since windowHandle is null until then and the transient
  // link needs both.
  w->widget->winId();
  dialog.winId();
  if (QWindow* own = dialog.windowHandle()) own->setTransientParent(w->widget->windowHandle());
}

}  // namespace win
