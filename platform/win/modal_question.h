// What stands over a window that a modal question has disabled: a dialog of the window layer that
// the window owns, or a dialog of the toolkit (a message box) that the prompter shows for it. Such
// a question stays in front of its window: when the window is asked to come forward (a click on it,
// a later start handing over its work), the question comes forward instead, with the keyboard.
#pragma once

#include "platform/win/window_api.h"

class QWidget;

namespace win {

// The window the activation of `h` goes to: `h` itself, or, while it is disabled under a modal
// dialog, the topmost enabled window it owns (the dialog).
HWND activation_target(HWND h);

// Raises what stands over the disabled top-level window of `h` and gives it the keyboard: its own
// modal dialog, else the toolkit's modal dialog. False when that window takes input, or nothing
// stands over it.
bool bring_question_forward(HWND h);

// Makes the toolkit dialog `dialog` transient for the top-level window of `owner` (none for a null
// or stale handle), before it shows: the desktop keeps it above that window and centres it there.
void own_toolkit_dialog(QWidget& dialog, HWND owner);

}  // namespace win
