// A note that the program waits for something outside it (another copy of the program to end): a
// box titled with the program's name, with the text and one button "Anuluj", that stays up while
// the caller goes on waiting (in its own event loop) and goes when the wait ends. It asks nothing,
// so it is no prompt: "Anuluj" (or closing the note) calls the caller back at once, and
// cancelled() tells it afterwards. Ctrl+C copies it as the message boxes copy theirs.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/cstring.h"

class QMessageBox;

namespace shell {

class WaitNote {
 public:
  // `text` is CP1250; `on_cancel` is called when the user gives up.
  explicit WaitNote(const CString& text, std::function<void()> on_cancel = nullptr);
  ~WaitNote();
  WaitNote(const WaitNote&) = delete;
  WaitNote& operator=(const WaitNote&) = delete;

  // Says something else (the wait has changed); the same text changes nothing.
  void set_text(const CString& text);
  // Whether the user pressed "Anuluj" or closed the note.
  bool cancelled() const { return cancelled_; }

 private:
  void cancel();

  std::unique_ptr<QMessageBox> box_;
  CString text_;
  CString caption_;
  std::function<void()> on_cancel_;
  bool cancelled_ = false;
};

}  // namespace shell
