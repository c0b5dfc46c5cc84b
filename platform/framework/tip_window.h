// The pop-up that shows a tool tip: a small bordered top-level window in the info colours, sized
// to its one line of text and placed near the cursor. It never takes activation. Its timers tell
// the tool-tip control that the wait before showing is over and, while it shows, ask whether the
// cursor is still on the tool (a cursor that left without a message the control was given takes
// the tip away all the same).
#pragma once

#include <functional>

#include "platform/win/cwnd.h"

namespace framework {

class TipWindow : public CWnd {
 public:
  // The timer of the wait before showing.
  static constexpr UINT_PTR kShowTimer = 1;
  // The timer that asks, while the tip shows, whether it stays.
  static constexpr UINT_PTR kStayTimer = 2;
  static constexpr UINT kStayCheckMs = 100;

  // Runs when the show timer fires (the timer is stopped first).
  std::function<void()> on_show_timer;
  // Asked every kStayCheckMs while the tip shows; false hides it.
  std::function<bool()> stays;

  // Makes the window when it does not exist yet; whether it exists.
  bool Ensure();
  // Shows `text` (CP1250) with the window's top-left corner at a screen point.
  void ShowText(const CString& text, POINT screen);
  void HideTip();
  bool IsShown() const;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()
};

}  // namespace framework
