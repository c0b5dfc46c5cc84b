/*
 * Runs the popup window that stands in as the tests' list parent. It turns each notification it
 * knows into one line of text, appends that line to `log` if the code is in `logged`, and then
 * calls the `then` hook with the code. Answers come from fields the tests set (refuse_changing,
 * refuse_edit, accept_edit, take_right_click) or from the on_begin_edit, display and find hooks.
 * Display questions with no hook get a "r<item>c<sub>" text and image 7. take() hands over the log
 * and empties it, so each read shows only what happened since the last one.
 */
#include "tests/listview/list_parent.h"

#include <cstdio>
#include <utility>

namespace lumo::test {

// Lists the changed parts in uChanged. For example, a state going from 0 to 2 appends " state
// 0>2", and a text change appends " text".
std::string describe(const NMLISTVIEW& n) {
  std::string out;
  if (n.uChanged & LVIF_STATE) out += " state " + std::to_string(n.uOldState) + ">" + std::to_string(n.uNewState);
  if (n.uChanged & LVIF_TEXT) out += " text";
  if (n.uChanged & LVIF_IMAGE) out += " image";
  if (n.uChanged & LVIF_PARAM) out += " param";
  if (n.uChanged & LVIF_INDENT) out += " indent";
  return out;
}

BOOL ListParent::Create() {
  return CreateEx(0, nullptr, "Lista", WS_POPUP | WS_VISIBLE, CRect(0, 0, 360, 240), nullptr, 0);
}

// std::exchange returns the log and leaves an empty vector in its place.
std::vector<std::string> ListParent::take() { return std::exchange(log, {}); }

LRESULT ListParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU) {
    log.push_back("menu");
    // The point is taken from lParam as sent and is not passed on, so the default handling never
    // runs.
    menu_at = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// All three views share the same lParam; each case reads only the one its code defines.
BOOL ListParent::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  auto* item = reinterpret_cast<NMLISTVIEW*>(lParam);
  auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
  std::string line;
  switch (header->code) {
    case LVN_ITEMCHANGING:
      line = "changing " + std::to_string(item->iItem) + describe(*item);
      *pResult = refuse_changing;
      break;
    case LVN_ITEMCHANGED:
      line = "changed " + std::to_string(item->iItem) + describe(*item);
      break;
    case LVN_BEGINLABELEDIT:
      line = "begin " + std::to_string(info->item.iItem) + " " + info->item.pszText;
      if (on_begin_edit) on_begin_edit(*info);
      *pResult = refuse_edit;
      break;
    case LVN_ENDLABELEDIT:
      line = "end " + std::to_string(info->item.iItem) + " " + (info->item.pszText ? info->item.pszText : "(null)");
      *pResult = accept_edit;
      break;
    case LVN_GETDISPINFO:
      ++display_questions;
      // A display hook replaces the default answer entirely; it is called for every display
      // question.
      if (display) {
        display(*info);
      } else {
        if (info->item.mask & LVIF_TEXT) {
          // snprintf is bounded by cchTextMax and always terminates, so an answer too long is cut.
          std::snprintf(info->item.pszText, size_t(info->item.cchTextMax), "r%dc%d", info->item.iItem, info->item.iSubItem);
        }
        if (info->item.mask & LVIF_IMAGE) info->item.iImage = 7;
      }
      break;
    case LVN_ODSTATECHANGED: {
      auto* range = reinterpret_cast<NMLVODSTATECHANGE*>(lParam);
      line = "od " + std::to_string(range->iFrom) + "-" + std::to_string(range->iTo) + " " +
             std::to_string(range->uOldState) + ">" + std::to_string(range->uNewState);
      break;
    }
    case LVN_ODCACHEHINT: {
      auto* hint = reinterpret_cast<NMLVCACHEHINT*>(lParam);
      line = "hint " + std::to_string(hint->iFrom) + "-" + std::to_string(hint->iTo);
      break;
    }
    case LVN_ODFINDITEM:
      *pResult = find ? find(*reinterpret_cast<NMLVFINDITEM*>(lParam)) : -1;
      line = "find " + std::to_string(reinterpret_cast<NMLVFINDITEM*>(lParam)->iStart);
      break;
    case LVN_COLUMNCLICK:
      line = "column " + std::to_string(item->iSubItem);
      break;
    case LVN_BEGINDRAG:
      line = "drag " + std::to_string(item->iItem);
      break;
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK: {
      auto* click = reinterpret_cast<NMITEMACTIVATE*>(lParam);
      line = std::string(header->code == NM_CLICK ? "click " : header->code == NM_DBLCLK ? "dblclick " : "rclick ") +
             std::to_string(click->iItem) + "/" + std::to_string(click->iSubItem);
      if (header->code == NM_RCLICK) *pResult = take_right_click;
      break;
    }
    case HDN_ENDTRACK:
      line = "endtrack " + std::to_string(reinterpret_cast<NMHEADER*>(lParam)->iItem);
      break;
    case NM_RETURN:
      line = "return";
      break;
    case LVN_KEYDOWN:
      line = "key " + std::to_string(reinterpret_cast<NMLVKEYDOWN*>(lParam)->wVKey);
      break;
    case NM_SETFOCUS:
      line = "setfocus";
      break;
    case NM_KILLFOCUS:
      line = "killfocus";
      break;
    default:
      // Unknown codes are neither logged nor passed to `then`, and are left to default handling.
      return FALSE;
  }
  if (logged.count(header->code)) log.push_back(line);
  // Runs whether or not the line was logged, after the result has been set.
  if (then) then(header->code);
  return TRUE;
}

}  // namespace lumo::test
