/*
 * Helpers for the seven status-bar panes: the indicator id table, each pane's tooltip, the date
 * pane's text, what a double-click on a pane does, and where a progress bar drawn inside the
 * message pane goes. The functions keep no state of their own and are tied together only by the
 * kPane index constants. A caller reads a PaneAction's kind and then either sends its command or
 * presses the lock key described by vk, scan and flags.
 */
#include "controls/gs_status_panes.h"

#include <algorithm>

#include "platform/base/cp1250.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/status_bar.h"
#include "platform/win/keyboard_locks.h"
#include "platform/win/virtual_keys.h"
#include "resources/resource_ids.h"

namespace gsstatus {

namespace {

// Scan codes of the lock keys as a keyboard sends them.
constexpr BYTE kScanNumLock = 0x45;
constexpr BYTE kScanCapsLock = 0x3A;

// Converts the UTF-8 literals to code page 1250 so that the Polish letters survive in the narrow
// CString.
CString Cp(const char* utf8) { return CString(base::cp1250::from_utf8(utf8)); }

}  // namespace

// One indicator id per pane, kPaneCount in all. Num Lock and Caps Lock use the framework's global
// ids, and the rest use the application's resource ids.
const UINT kIndicators[kPaneCount] = {
    ID_SEPARATOR,
    resources::ID_INDICATOR_ACT,
    resources::ID_INDICATOR_FOUND_WORDS,
    ::ID_INDICATOR_NUM,
    ::ID_INDICATOR_CAPS,
    resources::ID_INDICATOR_DATE,
    resources::ID_INDICATOR_MARK,
};

CString PaneTip(int pane, int dateMode) {
  switch (pane) {
    case kPaneMessage: return Cp("Pomoc");
    case kPaneAct: return Cp("Nagłówek aktu");
    case kPaneFoundWords: return Cp("Liczba znalezionych słów");
    case kPaneNumLock: return Cp("Num Lock");
    case kPaneCapsLock: return Cp("Caps Lock");
    // The date pane's tip follows its mode: the legal-state date or the current date.
    case kPaneDate: return Cp(dateMode == kDateLegalState ? "Stan prawny na dzień" : "Bieżąca data");
    case kPaneMark: return Cp("!Wyjątki");
    default: return CString();
  }
}

// The date as Polish use writes it, with the full year.
const char* DateFormat(int dateMode) { return dateMode == kDateToday ? "data: %d.%m.%Y" : "stan: %d.%m.%Y"; }

CString DateText(int dateMode, CTime now, int64_t legalStateTime) {
  // In today mode legalStateTime is ignored. Otherwise it is turned into a CTime, and the clock is
  // not used.
  const CTime shown = dateMode == kDateToday ? now : CTime(legalStateTime);
  return shown.Format(DateFormat(dateMode));
}

// The mark pane and any unknown index fall to default and return the PaneAction as it was
// constructed.
PaneAction DoubleClickAction(int pane) {
  PaneAction action;
  switch (pane) {
    case kPaneMessage:
      action.kind = PaneAction::kCommand;
      action.command = ID_HELP_FINDER;
      break;
    case kPaneAct:
      action.kind = PaneAction::kCommand;
      action.command = resources::ID_GO_TO;
      break;
    case kPaneFoundWords:
      action.kind = PaneAction::kCommand;
      action.command = resources::ID_QUERY;
      break;
    case kPaneNumLock:
      action.kind = PaneAction::kToggleLock;
      action.vk = VK_NUMLOCK;
      action.scan = kScanNumLock;
      // Num Lock is an extended key, so its synthesized press carries KEYEVENTF_EXTENDEDKEY. Caps
      // Lock gets no flags.
      action.flags = KEYEVENTF_EXTENDEDKEY;
      break;
    case kPaneCapsLock:
      action.kind = PaneAction::kToggleLock;
      action.vk = VK_CAPITAL;
      action.scan = kScanCapsLock;
      break;
    case kPaneDate:
      action.kind = PaneAction::kCommand;
      action.command = resources::ID_OPTIONS;
      break;
    default:
      break;
  }
  return action;
}

// A zero or negative range returns false and leaves lower and upper untouched.
bool ProgressRange(int range, int& lower, int& upper) {
  if (range <= 0) return false;
  lower = 0;
  upper = range;
  return true;
}

// Take a pane from 0 to 300 that is 20 high, a textWidth of 100 and a percent of 50. Then left is
// 100, rest is 200, width is 100 and cut is 2, giving (100, 2, 200, 18). The percent is clamped to
// 0..100, and the product is taken in 64 bits so it cannot overflow.
CRect MessageProgressRect(const CRect& pane0, int textWidth, int percent) {
  const int left = pane0.left + textWidth;
  const int rest = std::max(0, int(pane0.right) - left);
  const int width = int(int64_t(rest) * std::clamp(percent, 0, 100) / 100);
  const int cut = pane0.Height() / 10;
  return CRect(left, pane0.top + cut, left + width, pane0.bottom - cut);
}

}  // namespace gsstatus
