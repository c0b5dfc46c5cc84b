// A note that the program waits for something outside it (another copy of the program to end): a
// box titled with the program's name, with the text and one button "Anuluj", that stays up while
// the caller goes on waiting and goes when the wait ends. It asks nothing, so it is no prompt: the
// caller keeps running and looks at cancelled() between its tries. Ctrl+C copies it as the
// message boxes copy theirs.
#pragma once

#include <memory>

#include "platform/base/cstring.h"

class QMessageBox;

namespace shell {

class WaitNote {
 public:
  // `text` is CP1250.
  explicit WaitNote(const CString& text);
  ~WaitNote();
  WaitNote(const WaitNote&) = delete;
  WaitNote& operator=(const WaitNote&) = delete;

  // Lets the note paint and take its button for up to `ms` milliseconds.
  void pump(int ms);
  // Whether the user pressed "Anuluj" or closed the note.
  bool cancelled() const { return cancelled_; }

 private:
  std::unique_ptr<QMessageBox> box_;
  bool cancelled_ = false;
};

}  // namespace shell
