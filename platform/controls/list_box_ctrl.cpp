/*
 * Implements the standard list box window class on top of a per-window ListState record holding
 * the rows, the selected or caret row, the anchor and the top row. list_proc handles font messages
 * itself and passes everything else to list_rows_proc. Afterwards it resets the vertical scroll
 * bar for the messages that change the rows, their height or the client size. list_rows_proc
 * answers the LB_ messages and turns clicks and keys into single or multiple selection. It paints
 * the rows itself, or asks the parent to draw each one with WM_DRAWITEM when the list is owner
 * drawn. Selection changes reach the parent as LBN_SELCHANGE only when the list has the LBS_NOTIFY
 * style.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/cp1250.h"
#include "platform/controls/control_class.h"
#include "platform/controls/standard_controls.h"
#include "platform/controls/standard_controls_common.h"
#include "platform/gdi/core/icons.h"
#include "platform/res/icon_loading.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_dc.h"
#include "platform/win/window_font.h"

namespace {

using namespace controls::standard;

// --- List box -----------------------------------------------------------------------------------------

// The list box's own scroll bar covers its rows; with every row in sight the layer hides it.
void update_list_scroll(HWND h) {
  if (!(style_of(h) & WS_VSCROLL)) return;
  const ListState& s = win::control_state<ListState>(h);
  RECT r;
  GetClientRect(h, &r);
  // row_top of the row one past the last gives the height of all rows together, which is then
  // compared with the client height.
  int total = s.count() ? s.row_top(s.count()) : 0;
  int rows_shown = std::max(1, int(r.bottom) / std::max(1, s.item_height));
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  // The range counts rows, not pixels. For example, 30 rows 16 pixels high in a client 100 high
  // give a range of 0 to 29 and a page of 6. When every row fits, the range stays 0 to 0 with no
  // page.
  if (total > r.bottom) {
    info.nMax = std::max(0, s.count() - 1);
    info.nPage = UINT(rows_shown);
  }
  SetScrollInfo(h, SB_VERT, &info, TRUE);
}

LRESULT list_rows_proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT list_proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT r = 0; win::handle_font_message(h, message, wParam, lParam, r)) {
    // Rows of plain text are as high as a line of the font.
    if (message == WM_SETFONT && !owner_drawn(h)) win::control_state<ListState>(h).item_height = std::max(kItemHeight, text_height(h) + 3);
    // A new font can change the row height, so the scroll bar is reset before returning.
    update_list_scroll(h);
    return r;
  }
  LRESULT result = list_rows_proc(h, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
    case WM_SIZE:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_SETITEMHEIGHT:
      // The window is checked first, because it may have been destroyed while the message was
      // being handled.
      if (IsWindow(h)) update_list_scroll(h);
      break;
    default:
      break;
  }
  return result;
}

LRESULT list_rows_proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  ListState& s = win::control_state<ListState>(h);
  int count = s.count();
  int index = int(wParam);
  auto select = [&](int to) {
    // Choosing the row already selected, or a row that is not valid, does nothing, so no
    // LBN_SELCHANGE is sent.
    if (to == s.selected || !s.valid(to)) return;
    s.selected = to;
    RECT client;
    GetClientRect(h, &client);
    s.show_row(to, client.bottom);
    InvalidateRect(h, nullptr, TRUE);
    if (style_of(h) & LBS_NOTIFY) notify(h, LBN_SELCHANGE);
  };
  const bool multi = multiple_selection(h);
  auto show_caret = [&] {
    RECT client;
    GetClientRect(h, &client);
    s.show_row(s.selected, client.bottom);
    InvalidateRect(h, nullptr, TRUE);
  };
  // A click (`key` 0) or a caret key (`key` the virtual key) at row `to` of a multiple-selection
  // list; `shift` and `ctrl` the modifiers held.
  auto pick = [&](int to, int key, bool shift, bool ctrl) {
    if (!s.valid(to)) return;
    s.selected = to;
    bool extended = (style_of(h) & LBS_EXTENDEDSEL) != 0;
    if (!extended) {
      // A click or Space toggles the row; arrows move the caret only.
      if (key == 0 || key == VK_SPACE) s.items[size_t(to)].picked = !s.items[size_t(to)].picked;
      // In a plain multiple-selection list the anchor follows every click and key.
      s.anchor = to;
    } else if (shift && s.valid(s.anchor)) {
      if (ctrl) {
        // Shift with Ctrl marks every row between the anchor and the target and leaves the other
        // rows as they were. For example, anchor 2 and target 5 mark rows 2 to 5. The anchor does
        // not move.
        for (int i = std::min(s.anchor, to); i <= std::max(s.anchor, to); ++i) s.items[size_t(i)].picked = true;
      } else {
        // Shift alone hands the range to pick_range, again without moving the anchor.
        s.pick_range(s.anchor, to);
      }
    } else if (ctrl) {
      // Ctrl+click and Ctrl+Space toggle the row; Ctrl+arrows move the caret only.
      if (key == 0 || key == VK_SPACE) s.items[size_t(to)].picked = !s.items[size_t(to)].picked;
      s.anchor = to;
    } else {
      // With no modifier, pick_range with equal ends picks the target row, and that row becomes
      // the new anchor.
      s.pick_range(to, to);
      s.anchor = to;
    }
    show_caret();
    if (style_of(h) & LBS_NOTIFY) notify(h, LBN_SELCHANGE);
  };
  switch (message) {
    case WM_CREATE:
      if (owner_drawn(h)) {
        s.rows_vary = (style_of(h) & LBS_OWNERDRAWVARIABLE) != 0;
        // Fixed-height owner-drawn rows are measured once, at creation. Rows of varying height are
        // measured one by one as they are added.
        if (!s.rows_vary) s.item_height = measure_row(h, 0, 0, kItemHeight);
      }
      return DefWindowProc(h, message, wParam, lParam);
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      // Owner-drawn items without strings carry a value, not text.
      bool value_only = owner_drawn(h) && !(style_of(h) & LBS_HASSTRINGS);
      int where = message == LB_ADDSTRING ? -1 : index;
      if (message == LB_ADDSTRING && !value_only && (style_of(h) & LBS_SORT) && lParam) {
        // After the rows that sort before it or equal to it.
        const char* text = reinterpret_cast<const char*>(lParam);
        where = int(std::partition_point(s.items.begin(), s.items.end(), [text](const ListItem& item) {
                      return base::cp1250::collate(item.text, text) <= 0;
                    }) - s.items.begin());
      }
      int at = s.insert(where, value_only ? nullptr : reinterpret_cast<const char*>(lParam));
      // s.insert gets no text for these rows; the lParam is kept as the row's data instead.
      if (value_only) s.items[size_t(at)].data = UINT_PTR(lParam);
      if (s.rows_vary) {
        // The parent answers before the row is looked up again: it may change the list meanwhile.
        int height = measure_row(h, at, s.items[size_t(at)].data, kItemHeight);
        if (s.valid(at)) s.items[size_t(at)].height = height;
      }
      InvalidateRect(h, nullptr, TRUE);
      return at;
    }
    case LB_GETCHECKMARK:
      return s.valid(index) ? LRESULT(s.items[size_t(index)].check) : LB_ERR;
    case LB_SETCHECKMARK:
      if (!s.valid(index)) return LB_ERR;
      s.items[size_t(index)].check = int(lParam);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_GETITEMHEIGHT:
      if (s.rows_vary) return s.valid(index) ? LRESULT(s.items[size_t(index)].height) : LB_ERR;
      return s.item_height;
    case LB_SETITEMHEIGHT: {
      int height = int(LOWORD(lParam));
      // The height comes from the low word, and only 1 to 255 is accepted.
      if (height <= 0 || height > 255) return LB_ERR;
      if (s.rows_vary) {
        if (!s.valid(index)) return LB_ERR;
        s.items[size_t(index)].height = height;
      } else {
        s.item_height = height;
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_DELETESTRING: {
      // The whole list is repainted, since every row below the deleted one moves up. The result is
      // whatever erase returns, and the top row is clamped after the erase.
      InvalidateRect(h, nullptr, TRUE);
      LRESULT left = s.erase(index);
      s.clamp_top();
      return left;
    }
    case LB_RESETCONTENT:
      // Rows go; the measured row height stays.
      s.items.clear();
      s.selected = -1;
      s.anchor = -1;
      s.top = 0;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_GETCOUNT:
      return count;
    case LB_GETCURSEL:
    case LB_GETCARETINDEX:
      return s.selected;
    case LB_SETCARETINDEX:
      if (!s.valid(index)) return LB_ERR;
      s.selected = index;
      show_caret();
      return 0;
    case LB_GETANCHORINDEX:
      return s.anchor;
    case LB_SETANCHORINDEX:
      if (!s.valid(index)) return LB_ERR;
      s.anchor = index;
      return 0;
    case LB_SETSEL: {
      if (!multi) return LB_ERR;
      int row = int(lParam);
      if (row == -1) {
        // A row of -1 sets or clears every row. Setting a single row also makes it the caret and
        // the anchor.
        for (ListItem& item : s.items) item.picked = wParam != 0;
      } else if (s.valid(row)) {
        s.items[size_t(row)].picked = wParam != 0;
        if (wParam) s.selected = s.anchor = row;
      } else {
        return LB_ERR;
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_GETSEL:
      if (!s.valid(index)) return LB_ERR;
      return multi ? s.items[size_t(index)].picked : index == s.selected;
    case LB_GETSELCOUNT:
      return multi ? s.picked_count() : LB_ERR;
    case LB_GETSELITEMS: {
      auto* out = reinterpret_cast<int*>(lParam);
      if (!multi || !out) return LB_ERR;
      int n = 0;
      // At most wParam indices are written into the caller's array, in row order.
      for (int i = 0; i < count && n < int(wParam); ++i) {
        if (s.items[size_t(i)].picked) out[n++] = i;
      }
      return n;
    }
    case LB_SETCURSEL: {
      // Multiple-selection lists are selected with LB_SETSEL.
      if (index >= count || multi) return LB_ERR;
      // An index below 0 clears the selection and still returns LB_ERR. For example, -1 leaves no
      // row selected and returns LB_ERR.
      s.selected = index < 0 ? -1 : index;
      RECT client;
      GetClientRect(h, &client);
      s.show_row(s.selected, client.bottom);
      InvalidateRect(h, nullptr, TRUE);
      return index < 0 ? LB_ERR : index;
    }
    case LB_GETTOPINDEX:
      return s.top;
    case LB_SETTOPINDEX:
      // An empty list accepts top index 0 and nothing else.
      if (index < 0 || (index >= count && count > 0)) return LB_ERR;
      s.top = index;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_ITEMFROMPOINT: {
      // The row under the point, or the nearest one with the high word set when the point lies
      // outside the client area or below the last row.
      RECT client;
      GetClientRect(h, &client);
      int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      // An empty list has no rows, so it reports row 0 as outside.
      if (count == 0) return MAKELRESULT(0, 1);
      int row = s.row_at(y);
      bool outside = x < client.left || x >= client.right || y < client.top || y >= client.bottom;
      if (row < 0) {
        outside = true;
        // A point above the rows maps to the top row and a point below them to the last row. For
        // example, with 5 rows and y past the last one, the result is row 4 with the high word 1.
        row = y < 0 ? s.top : count - 1;
      }
      return MAKELRESULT(WORD(row), WORD(outside ? 1 : 0));
    }
    case LB_GETTEXTLEN:
      return s.valid(index) ? LRESULT(s.items[size_t(index)].text.size()) : LB_ERR;
    case LB_GETTEXT:
      return s.copy_text(index, lParam);
    case LB_GETITEMDATA:
      return s.valid(index) ? LRESULT(s.items[size_t(index)].data) : LB_ERR;
    case LB_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!s.valid(index) || !out) return LB_ERR;
      RECT client;
      GetClientRect(h, &client);
      int top = s.row_top(index);
      *out = RECT{client.left, top, client.right, top + s.row_height(index)};
      return 0;
    }
    case LB_SETITEMDATA:
      if (!s.valid(index)) return LB_ERR;
      s.items[size_t(index)].data = UINT_PTR(lParam);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(h);
      if (multi) {
        // Shift and Ctrl come from the MK_ flags the mouse message carries in wParam.
        pick(s.row_at(GET_Y_LPARAM(lParam)), 0, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0);
      } else {
        select(s.row_at(GET_Y_LPARAM(lParam)));
      }
      // A double click first selects like a single click, then adds LBN_DBLCLK.
      if (message == WM_LBUTTONDBLCLK && (style_of(h) & LBS_NOTIFY)) notify(h, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN: {
      if (is_help_or_menu_key(wParam)) return DefWindowProc(h, message, wParam, lParam);
      // Page Up and Page Down move by the rows in sight less one; Home and End to the ends.
      RECT client;
      GetClientRect(h, &client);
      // The page step uses the fixed item height even when rows vary. A client 100 high with
      // 16-pixel rows holds 6 rows, so the step is 5.
      const int page = std::max(1, int(client.bottom) / std::max(1, s.item_height) - 1);
      int to = -1;
      // With nothing selected (-1), Down goes to row 0 and Page Down to row page. In an empty list
      // Down and End give -1 and nothing moves.
      if (wParam == WPARAM(VK_DOWN)) to = std::min(count - 1, s.selected + 1);
      if (wParam == WPARAM(VK_UP)) to = std::max(0, s.selected - 1);
      if (wParam == WPARAM(VK_NEXT)) to = std::min(count - 1, std::max(0, s.selected) + page);
      if (wParam == WPARAM(VK_PRIOR)) to = std::max(0, s.selected - page);
      if (wParam == WPARAM(VK_HOME)) to = 0;
      if (wParam == WPARAM(VK_END)) to = count - 1;
      if (multi) {
        bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0, ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        int caret = std::max(0, s.selected);
        if (to >= 0) pick(to, int(wParam), shift, ctrl);
        // Space toggles the row at the caret, taken as row 0 when no caret is set.
        if (wParam == WPARAM(VK_SPACE)) pick(caret, VK_SPACE, shift, ctrl);
        return 0;
      }
      if (to >= 0) select(to);
      return 0;
    }
    case WM_CHAR: {
      // A letter picks the next row, after the selected one and round to the first, whose text
      // begins with it (rows without text, owner-drawn values, have none).
      const unsigned char letter = base::cp1250::to_lower(static_cast<unsigned char>(wParam));
      if (letter <= ' ' || count == 0 || (owner_drawn(h) && !(style_of(h) & LBS_HASSTRINGS))) return 0;
      for (int step = 1; step <= count; ++step) {
        // The search starts after the selected row and wraps. With 4 rows and row 2 selected, rows
        // 3, 0, 1 and 2 are tried in that order; with nothing selected it starts at row 0.
        const int i = (std::max(-1, s.selected) + step) % count;
        const std::string& text = s.items[size_t(i)].text;
        if (text.empty() || base::cp1250::to_lower(static_cast<unsigned char>(text[0])) != letter) continue;
        if (multi) {
          pick(i, VK_DOWN, false, false);
        } else {
          select(i);
        }
        break;
      }
      return 0;
    }
    case WM_PAINT:
      paint(h, [&](CDC& dc, CRect r) {
        // The parent may give the rows a background brush and a text colour (WM_CTLCOLORLISTBOX).
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        HBRUSH brush = nullptr;
        if (HWND parent = GetParent(h)) {
          brush = ResolveClassBrush(reinterpret_cast<HBRUSH>(
              SendMessage(parent, WM_CTLCOLORLISTBOX, WPARAM(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(h))));
        }
        const COLORREF text_colour = dc.GetTextColor();
        if (brush) {
          dc.FillRect(&r, CBrush::FromHandle(brush));
        } else {
          dc.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
        }
        // Each row's own height is added, and drawing stops once a row starts below the painted
        // area or the rows run out.
        for (int i = s.top, top = 0; i < count && top < r.bottom; top += s.row_height(i), ++i) {
          CRect row(r.left, top, r.right, top + s.row_height(i));
          bool sel = multi ? s.items[size_t(i)].picked : i == s.selected;
          // The focus frame marks the caret row (in a single-selection list, the selected one).
          bool focus = i == s.selected && GetFocus() == h;
          if (owner_drawn(h)) {
            UINT state = (sel ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0);
            // The parent draws each owner-drawn row whole; the list draws nothing of it.
            DRAWITEMSTRUCT d{ODT_LISTBOX, UINT(GetDlgCtrlID(h)), UINT(i), ODA_DRAWENTIRE, state,
                             h, dc.GetSafeHdc(), row, s.items[size_t(i)].data};
            SendMessage(GetParent(h), WM_DRAWITEM, WPARAM(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&d));
            continue;
          }
          if (sel) dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
          dc.SetTextColor(sel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_colour);
          const std::string& t = s.items[size_t(i)].text;
          dc.TextOut(row.left + 2, row.top + 1, t.c_str(), int(t.size()));
          // A plain-text single-selection list shows its selection by highlight only; the focus
          // frame is drawn only in multiple-selection lists.
          if (focus && multi) dc.DrawFocusRect(&row);
        }
      });
      return 0;
    case WM_NCDESTROY:
      win::drop_control_state<ListState>(h);
      return DefWindowProc(h, message, wParam, lParam);
    default:
      return DefWindowProc(h, message, wParam, lParam);
  }
}

}  // namespace

namespace controls::standard {
// The double-click class style is what lets WM_LBUTTONDBLCLK reach the procedure at all.
void register_list_box_control() { register_control_class("ListBox", list_proc, CS_DBLCLKS, COLOR_BTNFACE); }
}  // namespace controls::standard
