/*
 * Implements a combo box window class whose field window paints the chosen item or hosts a
 * subclassed edit child, while the dropped list lives in a separate pop-up window of class
 * "ComboLBox". Both window procedures work on the same ComboState and ListState, kept on the
 * field's handle; the pop-up finds its field through its GWLP_USERDATA. open_list creates the
 * pop-up and gives it the mouse capture, and close_list destroys it and, when accepting, commits
 * the marked row before telling the parent. Keys from the field or from the edit go through
 * combo_key and combo_step to choose, which keeps the selection, the field's text and the marked
 * row in step. The field is always held at one row's height, and any other height asked for
 * becomes the dropped list's extent.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/cp1250.h"
#include "platform/controls/control_class.h"
#include "platform/controls/drop_button.h"
#include "platform/controls/standard_controls.h"
#include "platform/controls/standard_controls_common.h"
#include "platform/gdi/core/icons.h"
#include "platform/res/icon_loading.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_dc.h"
#include "platform/win/window_font.h"
#include "platform/win/control_state.h"

namespace {

using namespace controls::standard;

// --- Combo box ----------------------------------------------------------------------------------------
//
// The control itself is its field: the chosen item (a drop-down list) or an edit child (an editable
// drop-down) at the height of one row, with the drop button at the right. The height it is created
// with is its list's: the list drops in a pop-up window of its own below the field, which holds
// the mouse while it shows, so a click outside closes it.

struct ComboState : win::ControlState {
  // Read from CREATESTRUCT::cy in WM_NCCREATE and replaced by any later height that differs from
  // the field's; open_list subtracts the field's height from it to get the list's room.
  int drop_height = 0;   // the creation height: field and list together
  HWND list = nullptr;   // the dropped list while it shows
  HWND edit = nullptr;   // the edit field of an editable combo box
  int before_drop = -1;  // the selection when the list dropped
  // Mouse moves in the dropped list change only this; the selection follows it when the list
  // closes accepting.
  int hot = -1;          // the row marked in the dropped list
  int top = 0;           // the first row the dropped list shows
  bool pressed = false;  // the drop button is held down
};

// The low two style bits pick the kind; a box that is neither of these kinds gets no edit and
// drops only from its button.
bool is_drop_list(HWND h) { return (style_of(h) & 3) == CBS_DROPDOWNLIST; }
bool is_editable(HWND h) { return (style_of(h) & 3) == CBS_DROPDOWN; }

int button_width() { return controls::drop_button_width(); }

// The field's height for rows of `item_height`.
int field_height(int item_height) { return item_height + 6; }

// Keeps the width and sets the height to one row plus borders; because the height equals
// field_height, WM_WINDOWPOSCHANGING leaves drop_height alone. The edit sits inside the 3-pixel
// border, left of the button: a client width of 120 with a 17-pixel button gives 120 - 17 - 5 =
// 98, clamped at 0 for narrow boxes.
void fit_field(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  SetWindowPos(h, nullptr, 0, 0, r.right - r.left, field_height(win::control_state<ListState>(h).item_height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (HWND edit = win::control_state<ComboState>(h).edit) {
    RECT c;
    GetClientRect(h, &c);
    MoveWindow(edit, 3, 3, std::max(0, int(c.right) - button_width() - 5), std::max(0, int(c.bottom) - 6), TRUE);
  }
}

void tell_combo(HWND h, WORD code) { notify(h, code); }

// Declared ahead because scroll_to_show needs it.
int list_rows_shown(HWND list);

// In an editable box the text is mirrored into the edit and selected whole, so the next typed
// character replaces the chosen item's text.
void set_combo_text(HWND h, const std::string& text) {
  set_text_raw(h, text);
  if (HWND edit = win::control_state<ComboState>(h).edit) {
    SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessage(edit, EM_SETSEL, 0, -1);
  }
}

// Makes row `to` (-1 none) the selection and the field's text; `tell` sends CBN_SELCHANGE.
LRESULT choose(HWND h, int to, bool tell) {
  // An out-of-range row other than -1 returns CB_ERR and changes nothing; -1 clears the selection
  // and the text and also returns CB_ERR. The parent hears CBN_SELCHANGE only when asked and the
  // row really changed.
  ListState& s = win::control_state<ListState>(h);
  if (!s.valid(to) && to != -1) return CB_ERR;
  bool changed = to != s.selected;
  s.selected = to;
  win::control_state<ComboState>(h).hot = to;
  set_combo_text(h, to < 0 ? std::string() : s.items[size_t(to)].text);
  InvalidateRect(h, nullptr, TRUE);
  if (HWND list = win::control_state<ComboState>(h).list) InvalidateRect(list, nullptr, TRUE);
  if (tell && changed) tell_combo(h, CBN_SELCHANGE);
  return to < 0 ? CB_ERR : to;
}

void close_list(HWND h, bool accept) {
  ComboState& c = win::control_state<ComboState>(h);
  // The list is unhooked before it is destroyed, so the WM_CAPTURECHANGED it receives on the way
  // no longer matches c.list and does not close it a second time.
  HWND list = std::exchange(c.list, nullptr);
  if (!list) return;
  if (GetCapture() == list) ReleaseCapture();
  DestroyWindow(list);
  InvalidateRect(h, nullptr, TRUE);
  // The parent's handlers may have destroyed the combo box; it is checked again before each
  // notification.
  if (!IsWindow(h)) return;
  if (accept) {
    int hot = win::control_state<ComboState>(h).hot;
    // On accepting, the marked row is committed only if it is a real row other than the current
    // one. The parent then hears CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP, in that order.
    if (win::control_state<ListState>(h).valid(hot) && hot != win::control_state<ListState>(h).selected) choose(h, hot, true);
    tell_combo(h, CBN_SELENDOK);
  } else {
    tell_combo(h, CBN_SELENDCANCEL);
  }
  if (IsWindow(h)) tell_combo(h, CBN_CLOSEUP);
}

// Moves c.top just enough to bring the row into view: with 5 rows shown and top 0, row 7 gives top
// 3, so rows 3 to 7 show. The scroll bar then spans rows 0 to count-1, with a page of the shown
// rows.
void scroll_to_show(HWND h, int row) {
  ComboState& c = win::control_state<ComboState>(h);
  if (!c.list || row < 0) return;
  int shown = list_rows_shown(c.list);
  if (row < c.top) c.top = row;
  if (row >= c.top + shown) c.top = row - shown + 1;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, std::max(0, win::control_state<ListState>(h).count() - 1), UINT(shown), c.top, 0};
  SetScrollInfo(c.list, SB_VERT, &info, TRUE);
  InvalidateRect(c.list, nullptr, TRUE);
}

LRESULT drop_list_proc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

// Registered when a list first drops, before CreateWindowEx names the class.
void register_drop_list_class() {
  controls::register_control_class("ComboLBox", drop_list_proc, 0, COLOR_WINDOW);
}

void open_list(HWND h) {
  ComboState& c = win::control_state<ComboState>(h);
  if (c.list || !IsWindowEnabled(h)) return;
  // CBN_DROPDOWN goes out before the height is worked out, so rows the parent adds in its handler
  // are counted.
  tell_combo(h, CBN_DROPDOWN);  // the parent may fill the list now
  if (!IsWindow(h)) return;
  ListState& s = win::control_state<ListState>(h);
  RECT field;
  GetWindowRect(h, &field);
  int rows = std::max(1, s.count());
  // The room below the field is the creation height less the field's, but never less than one row
  // plus the 2 border pixels.
  int room = std::max(s.item_height + 2, win::control_state<ComboState>(h).drop_height - (field.bottom - field.top));
  // Rounds the room down to whole rows plus 2 border pixels, and shrinks it to the rows there are.
  // With 16-pixel rows and a room of 100, (100 - 2) % 16 = 2 leaves 98 (six rows); five items then
  // give min(82, 98) = 82. An empty list still gets one row.
  int height = std::min(rows * s.item_height + 2, std::max(s.item_height + 2, room - (room - 2) % s.item_height));
  int y = field.bottom;
  // The list opens above the field only when it would run off the bottom of the screen and there
  // is space above.
  if (y + height > GetSystemMetrics(SM_CYSCREEN) && field.top - height >= 0) y = field.top - height;
  bool scrolls = rows * s.item_height + 2 > height;
  register_drop_list_class();
  HWND list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, "ComboLBox", "",
                             WS_POPUP | WS_BORDER | (scrolls ? WS_VSCROLL : 0), field.left, y,
                             field.right - field.left, height, h, nullptr, nullptr);
  if (!list) return;
  // Lets drop_list_proc find its combo box through combo_of.
  SetWindowLongPtr(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(h));
  ComboState& now = win::control_state<ComboState>(h);
  now.list = list;
  // Kept so that Esc can restore the selection from before the drop.
  now.before_drop = s.selected;
  now.hot = s.selected;
  now.top = 0;
  scroll_to_show(h, std::max(0, s.selected));
  ShowWindow(list, SW_SHOWNOACTIVATE);
  // With the capture, clicks anywhere reach the list, so a click outside it can close it.
  SetCapture(list);
  if (GetFocus() != h && GetFocus() != now.edit) SetFocus(now.edit ? now.edit : h);
  InvalidateRect(h, nullptr, TRUE);
}

HWND combo_of(HWND list) { return reinterpret_cast<HWND>(GetWindowLongPtr(list, GWLP_USERDATA)); }

// Whole rows that fit the client height, at least one: an 80-pixel client with 16-pixel rows shows
// 5.
int list_rows_shown(HWND list) {
  RECT r;
  GetClientRect(list, &r);
  return std::max(1, int(r.bottom) / std::max(1, win::control_state<ListState>(combo_of(list)).item_height));
}

// Draws one row of a combo box's items, as an owner-drawn combo box's parent or as plain text.
void draw_combo_row(HWND h, CDC& dc, const CRect& row, int i, bool marked) {
  ListState& s = win::control_state<ListState>(h);
  // An owner-drawn box lets its parent paint the row through WM_DRAWITEM; for row -1 (an empty
  // field) the item data is 0.
  if (style_of(h) & CBS_OWNERDRAWFIXED) {
    UINT state = marked ? ODS_SELECTED : 0;
    DRAWITEMSTRUCT d{ODT_COMBOBOX, UINT(GetDlgCtrlID(h)), UINT(i), ODA_DRAWENTIRE, state, h, dc.GetSafeHdc(),
                     row, s.valid(i) ? s.items[size_t(i)].data : 0};
    SendMessage(GetParent(h), WM_DRAWITEM, WPARAM(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&d));
    return;
  }
  if (marked) dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
  dc.SetTextColor(GetSysColor(marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // The background and text colour are set even without a valid row, so an empty focused field
  // still shows the highlight.
  if (!s.valid(i)) return;
  const std::string& t = s.items[size_t(i)].text;
  CRect text(row.left + 2, row.top, row.right - 2, row.bottom);
  dc.DrawText(t.c_str(), int(t.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT drop_list_proc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND h = combo_of(list);
  // Messages can arrive after the combo box or its state has gone; they get the default handling.
  if (!IsWindow(h) || !win::find_control_state<ComboState>(h)) return DefWindowProc(list, message, wParam, lParam);
  ListState& s = win::control_state<ListState>(h);
  // Works in client coordinates: the scroll bar and the border lie outside the client area, so
  // points on them, and points below the last item, give -1.
  auto row_at = [&](LPARAM at) {
    RECT r;
    GetClientRect(list, &r);
    POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (p.x < 0 || p.y < 0 || p.x >= r.right || p.y >= r.bottom) return -1;
    int row = win::control_state<ComboState>(h).top + p.y / std::max(1, s.item_height);
    return s.valid(row) ? row : -1;
  };
  // Tests against the whole window, border and scroll bar included, after turning the client point
  // into a screen point.
  auto outside = [&](LPARAM at) {
    RECT r;
    GetWindowRect(list, &r);
    POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    ClientToScreen(list, &p);
    return p.x < r.left || p.y < r.top || p.x >= r.right || p.y >= r.bottom;
  };
  switch (message) {
    case WM_MOUSEMOVE:
      if (int row = row_at(lParam); row >= 0 && row != win::control_state<ComboState>(h).hot) {
        win::control_state<ComboState>(h).hot = row;
        InvalidateRect(list, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (outside(lParam)) {
        // A click on the field's own button closes the list, as does any other click outside.
        close_list(h, false);
        return 0;
      }
      if (row_at(lParam) < 0) {
        // The scroll bar beside the rows: a row up in its upper half, down in its lower.
        RECT r;
        GetClientRect(list, &r);
        ComboState& c = win::control_state<ComboState>(h);
        int shown = list_rows_shown(list);
        // The upper half of the client height scrolls up a row: in an 80-pixel list, y = 30 moves
        // top back by one. The result is clamped so the last page stays full.
        int top = GET_Y_LPARAM(lParam) < r.bottom / 2 ? c.top - 1 : c.top + 1;
        c.top = std::clamp(top, 0, std::max(0, s.count() - shown));
        scroll_to_show(h, c.top);
      }
      return 0;
    case WM_LBUTTONUP:
      // The release after the click that opened the list arrives here, over the field, and leaves
      // the list open, because only a release on a row accepts.
      if (row_at(lParam) >= 0) close_list(h, true);
      return 0;
    case WM_MOUSEWHEEL: {
      ComboState& c = win::control_state<ComboState>(h);
      int shown = list_rows_shown(list);
      // WHEEL_DELTA is 120, so a notch scrolls 3 rows, and turning it away from the user scrolls
      // up: top 10 and a delta of +120 give 7.
      c.top = std::clamp(c.top - short(HIWORD(wParam)) / 40, 0, std::max(0, s.count() - shown));
      scroll_to_show(h, c.top);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Something else took the mouse (a dialog, a menu): the list goes away unchosen.
      if (win::control_state<ComboState>(h).list == list && reinterpret_cast<HWND>(lParam) != list) close_list(h, false);
      return 0;
    case WM_PAINT:
      paint(list, [&](CDC& dc, CRect r) {
        // The rows are drawn in the combo box's font, from c.top down, one item_height each, until
        // the client bottom.
        win::WindowFontScope font(dc.GetSafeHdc(), h);
        dc.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
        const ComboState& c = win::control_state<ComboState>(h);
        for (int i = c.top, top = 0; i < s.count() && top < r.bottom; ++i, top += s.item_height) {
          draw_combo_row(h, dc, CRect(r.left, top, r.right, top + s.item_height), i, i == c.hot);
        }
      });
      return 0;
    default:
      return DefWindowProc(list, message, wParam, lParam);
  }
}

// Moves the selection by `step` rows (or to the first or last), from the keyboard.
void combo_step(HWND h, int to) {
  // `to` is an absolute row, clamped to the list: 10 items, row 8 and a page of 5 give 13, which
  // becomes 9. With no selection (-1), Down reaches row 0.
  ListState& s = win::control_state<ListState>(h);
  if (s.count() == 0) return;
  to = std::clamp(to, 0, s.count() - 1);
  if (win::control_state<ComboState>(h).list) {
    choose(h, to, true);
    scroll_to_show(h, to);
  } else if (to != s.selected) {
    // A closed box takes the row at once: the choice ends, then the selection changes.
    tell_combo(h, CBN_SELENDOK);
    if (IsWindow(h)) choose(h, to, true);
  }
}

bool combo_key(HWND h, int vk, bool alt) {
  ListState& s = win::control_state<ListState>(h);
  ComboState& c = win::control_state<ComboState>(h);
  // With the list closed, PgUp and PgDn move a single row.
  int page = c.list ? list_rows_shown(c.list) : 1;
  // F4 drops or closes the list; Alt+F4 is the window's (it closes the window the box stands in).
  if ((vk == VK_F4 && !alt) || (alt && (vk == VK_DOWN || vk == VK_UP))) {
    if (c.list) {
      close_list(h, true);
    } else {
      open_list(h);
    }
    return true;
  }
  int from = s.selected;
  switch (vk) {
    case VK_DOWN: combo_step(h, from + 1); return true;
    case VK_UP: combo_step(h, from < 0 ? 0 : from - 1); return true;
    case VK_NEXT: combo_step(h, from + page); return true;
    case VK_PRIOR: combo_step(h, from - page); return true;
    case VK_HOME:
      // In an editable box Home and End are left to the edit, which moves its caret.
      if (c.edit) return false;
      combo_step(h, 0);
      return true;
    case VK_END:
      if (c.edit) return false;
      combo_step(h, s.count() - 1);
      return true;
    case VK_RETURN:
      // With the list closed, Enter and Esc return false and are left to the caller.
      if (!c.list) return false;
      close_list(h, true);
      return true;
    case VK_ESCAPE:
      if (!c.list) return false;
      // The parent hears of the restore only if the selection moved while the list showed.
      choose(h, c.before_drop, c.before_drop != s.selected);
      close_list(h, false);
      return true;
    default:
      return false;
  }
}

// A typed letter in a drop-down list picks the next item that starts with it.
void combo_letter(HWND h, unsigned char letter) {
  ListState& s = win::control_state<ListState>(h);
  // The search starts after the current row and wraps: with 4 items and row 2 chosen it tries rows
  // 3, 0, 1 and 2; with none chosen it starts at row 0. An empty list skips the loop, and so never
  // takes a modulo by zero.
  unsigned char wanted = base::cp1250::to_lower(letter);
  for (int n = 1; n <= s.count(); ++n) {
    int i = (s.selected + n + s.count()) % s.count();
    const std::string& t = s.items[size_t(i)].text;
    if (!t.empty() && base::cp1250::to_lower(static_cast<unsigned char>(t[0])) == wanted) {
      combo_step(h, i);
      return;
    }
  }
}

// The edit of an editable combo box hands its navigation keys to the combo box.
WNDPROC& edit_class_proc() {
  // Holds the Edit class's procedure, read in WM_CREATE before the edit is subclassed. It is one
  // static shared by every combo box.
  static WNDPROC proc = nullptr;
  return proc;
}

LRESULT combo_edit_proc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND h = GetParent(edit);
  bool alt = message == WM_SYSKEYDOWN;
  // Keys that combo_key takes never reach the edit; all others do.
  if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && combo_key(h, int(wParam), alt)) return 0;
  // While the list shows, the edit asks for every key, so the dialog does not take Enter or Esc
  // for its default or cancel button; otherwise it adds the arrows, so Up and Down are not used to
  // move through the dialog.
  if (message == WM_GETDLGCODE && win::control_state<ComboState>(h).list) return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (message == WM_GETDLGCODE) return edit_class_proc()(edit, message, wParam, lParam) | DLGC_WANTARROWS;
  return edit_class_proc()(edit, message, wParam, lParam);
}

LRESULT combo_proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT r = 0; win::handle_font_message(h, message, wParam, lParam, r)) {
    if (message == WM_SETFONT) {
      if (HWND edit = win::control_state<ComboState>(h).edit) SendMessage(edit, WM_SETFONT, wParam, lParam);
      // An owner-drawn box keeps its measured row height when the font changes.
      if (!(style_of(h) & CBS_OWNERDRAWFIXED)) win::control_state<ListState>(h).item_height = text_height(h) + 2;
      fit_field(h);
    }
    return r;
  }
  ListState& s = win::control_state<ListState>(h);
  int index = int(wParam);
  switch (message) {
    case WM_NCCREATE: {
      // The list, not the field, scrolls.
      SetWindowLongPtr(h, GWL_STYLE, LONG_PTR(style_of(h) & ~(WS_VSCROLL | WS_HSCROLL)));
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      win::control_state<ComboState>(h).drop_height = cs ? cs->cy : 0;
      return DefWindowProc(h, message, wParam, lParam);
    }
    case WM_CREATE: {
      s.item_height = text_height(h) + 2;
      if (style_of(h) & CBS_OWNERDRAWFIXED) {
        MEASUREITEMSTRUCT m{ODT_COMBOBOX, UINT(GetDlgCtrlID(h)), 0, 0, UINT(s.item_height), 0};
        SendMessage(GetParent(h), WM_MEASUREITEM, WPARAM(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&m));
        // A reply of 0 keeps the font-based height; larger replies are capped at 255, the same
        // limit CB_SETITEMHEIGHT applies.
        if (m.itemHeight > 0) s.item_height = int(std::min<UINT>(m.itemHeight, 255));
      }
      if (is_editable(h)) {
        WNDCLASS wc;
        if (GetClassInfo("Edit", &wc)) edit_class_proc() = wc.lpfnWndProc;
        // Created at 1x1; fit_field then places it inside the border.
        HWND edit = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 1, 1, h,
                                   reinterpret_cast<HMENU>(std::uintptr_t(kComboEditId)), nullptr);
        if (edit) {
          SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(combo_edit_proc));
          win::control_state<ComboState>(h).edit = edit;
        }
      }
      fit_field(h);
      return 0;
    }
    case WM_COMMAND:
      // The edit of an editable combo box reports to the combo box, which tells its parent.
      if (HWND edit = win::control_state<ComboState>(h).edit; edit && reinterpret_cast<HWND>(lParam) == edit) {
        WORD code = HIWORD(wParam);
        if (code == EN_CHANGE) {
          // The combo box's own text follows what is typed. The parent hears CBN_EDITUPDATE, then
          // CBN_EDITCHANGE.
          set_text_raw(h, GetWindowTextString(edit));
          tell_combo(h, CBN_EDITUPDATE);
          tell_combo(h, CBN_EDITCHANGE);
        } else if (code == EN_SETFOCUS) {
          tell_combo(h, CBN_SETFOCUS);
        } else if (code == EN_KILLFOCUS) {
          // Focus passing from the edit to the combo box itself is not a loss.
          if (GetFocus() != h) {
            close_list(h, false);
            tell_combo(h, CBN_KILLFOCUS);
          }
        }
      }
      return 0;
    case WM_SETTEXT: {
      // The default handling stores the text before it is copied into the edit.
      LRESULT r = DefWindowProc(h, message, wParam, lParam);
      if (HWND edit = win::control_state<ComboState>(h).edit) SendMessage(edit, WM_SETTEXT, 0, lParam);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      LRESULT at = s.insert(message == CB_ADDSTRING ? -1 : index, reinterpret_cast<const char*>(lParam));
      // Refreshes the open list's scroll range and redraws it.
      if (win::control_state<ComboState>(h).list) scroll_to_show(h, win::control_state<ComboState>(h).top);
      return at;
    }
    case CB_DELETESTRING: {
      bool was_selected = index == s.selected;
      LRESULT left = s.erase(index);
      // Deleting the selected row clears the selection without telling the parent.
      if (was_selected) choose(h, -1, false);
      if (win::control_state<ComboState>(h).list) InvalidateRect(win::control_state<ComboState>(h).list, nullptr, TRUE);
      return left;
    }
    case CB_RESETCONTENT: {
      int height = s.item_height;
      // The row height is kept, because it comes from the font or from the parent's measurement.
      s = ListState();
      s.item_height = height;
      win::control_state<ComboState>(h).top = 0;
      choose(h, -1, false);
      return 0;
    }
    case CB_GETCOUNT:
      return s.count();
    case CB_GETCURSEL:
      return s.selected;
    case CB_SETCURSEL:
      return choose(h, index, false);
    case CB_GETLBTEXTLEN:
      return s.valid(index) ? LRESULT(s.items[size_t(index)].text.size()) : CB_ERR;
    case CB_GETLBTEXT:
      return s.copy_text(index, lParam);
    case CB_FINDSTRINGEXACT:
      return s.find_exact(index, reinterpret_cast<const char*>(lParam));
    case CB_GETITEMDATA:
      return s.valid(index) ? LRESULT(s.items[size_t(index)].data) : CB_ERR;
    case CB_SETITEMDATA:
      if (!s.valid(index)) return CB_ERR;
      s.items[size_t(index)].data = UINT_PTR(lParam);
      return 0;
    case CB_GETITEMHEIGHT:
      return index == -1 ? field_height(s.item_height) - 6 : s.item_height;
    case CB_SETITEMHEIGHT: {
      // Only the low word of lParam is read; heights outside 1 to 255 are refused.
      int height = int(LOWORD(lParam));
      if (height <= 0 || height > 255) return CB_ERR;
      s.item_height = height;
      fit_field(h);
      return 0;
    }
    case CB_SHOWDROPDOWN:
      if (wParam) {
        open_list(h);
      } else {
        close_list(h, false);
      }
      // Closing this way counts as cancelled, so the parent hears CBN_SELENDCANCEL.
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return win::control_state<ComboState>(h).list != nullptr;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out) return CB_ERR;
      GetWindowRect(h, out);
      // The rect is in screen coordinates, from the field's top down to the full drop height, or
      // to the field's own height if that is larger.
      out->bottom = out->top + std::max(int(out->bottom - out->top), win::control_state<ComboState>(h).drop_height);
      return TRUE;
    }
    case CB_LIMITTEXT:
      if (HWND edit = win::control_state<ComboState>(h).edit) SendMessage(edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_SETEDITSEL:
      if (HWND edit = win::control_state<ComboState>(h).edit) {
        // Both words are sign-extended, so -1 passes through: 0xFFFF0000 gives a start of 0 and an
        // end of -1, which selects all.
        SendMessage(edit, EM_SETSEL, WPARAM(short(LOWORD(lParam))), LPARAM(short(HIWORD(lParam))));
        return TRUE;
      }
      return CB_ERR;
    case WM_GETDLGCODE:
      // While the list shows, Enter and Esc are the list's.
      return win::control_state<ComboState>(h).list ? DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS : DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (HWND edit = win::control_state<ComboState>(h).edit) {
        SetFocus(edit);
      } else {
        SetFocus(h);
      }
      // A drop-down list drops from anywhere on its field, an editable one from its button.
      RECT r;
      GetClientRect(h, &r);
      // The 2 is the border inset; paint_button also places the button at r.right - 2 -
      // button_width().
      bool on_button = GET_X_LPARAM(lParam) >= r.right - button_width() - 2;
      if (is_drop_list(h) || on_button) {
        if (win::control_state<ComboState>(h).list) {
          close_list(h, false);
        } else {
          open_list(h);
        }
      }
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Keys accepted by is_help_or_menu_key skip the combo box's own key handling.
      if (message == WM_KEYDOWN && is_help_or_menu_key(wParam)) return DefWindowProc(h, message, wParam, lParam);
      if (combo_key(h, int(wParam), message == WM_SYSKEYDOWN)) return 0;
      // Alt keys the box does not take go to DefWindowProc, so Alt+F4 and menu keys keep working.
      return message == WM_SYSKEYDOWN ? DefWindowProc(h, message, wParam, lParam) : 0;
    case WM_CHAR:
      // Control characters below 0x20 are ignored, and only a drop-down list searches by letter.
      if (is_drop_list(h) && wParam >= 0x20) combo_letter(h, static_cast<unsigned char>(wParam));
      return 0;
    case WM_SETFOCUS:
      if (HWND edit = win::control_state<ComboState>(h).edit) {
        // A field reached by the keyboard shows its whole text selected: typing replaces it.
        SetFocus(edit);
        SendMessage(edit, EM_SETSEL, 0, -1);
        return 0;
      }
      InvalidateRect(h, nullptr, TRUE);
      tell_combo(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // An editable box loses focus through its edit, and EN_KILLFOCUS handles that.
      if (win::control_state<ComboState>(h).edit) return 0;
      close_list(h, false);
      InvalidateRect(h, nullptr, TRUE);
      if (IsWindow(h)) tell_combo(h, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      if (!wParam) close_list(h, false);
      if (HWND edit = win::control_state<ComboState>(h).edit) EnableWindow(edit, BOOL(wParam));
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_WINDOWPOSCHANGING: {
      // As a created combo box: a height given later is the dropped list's extent; the field
      // keeps its own.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      const int field = field_height(s.item_height);
      // Any height other than the field's is taken as the drop height: SetWindowPos with cy 200
      // and 16-pixel rows stores 200 and keeps cy at 22.
      if (pos && !(pos->flags & SWP_NOSIZE) && pos->cy != field) {
        win::control_state<ComboState>(h).drop_height = pos->cy;
        pos->cy = field;
      }
      return DefWindowProc(h, message, wParam, lParam);
    }
    case WM_SIZE:
      if (HWND edit = win::control_state<ComboState>(h).edit) {
        // Uses the same layout as fit_field, taken from the new client size.
        MoveWindow(edit, 3, 3, std::max(0, int(LOWORD(lParam)) - button_width() - 5),
                   std::max(0, int(HIWORD(lParam)) - 6), TRUE);
      }
      return 0;
    case WM_PAINT:
      paint(h, [&](CDC& dc, CRect r) {
        bool enabled = IsWindowEnabled(h) != FALSE;
        dc.FillSolidRect(&r, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
        // A sunken frame of two rings; the drop button is drawn pressed while the list shows.
        dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        CRect inner(r);
        inner.DeflateRect(1, 1);
        dc.Draw3dRect(&inner, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_BTNFACE));
        CRect button(r.right - 2 - button_width(), r.top + 2, r.right - 2, r.bottom - 2);
        bool down = win::control_state<ComboState>(h).list != nullptr;
        controls::draw_drop_button(dc, button, down, enabled);
        // An editable box's edit paints its own text.
        if (win::control_state<ComboState>(h).edit) return;
        // The chosen item, marked while the field has the focus.
        CRect field(r.left + 3, r.top + 3, button.left - 1, r.bottom - 3);
        // The focus mark hides while the list is dropped; a disabled box draws its item in grey
        // without a mark.
        bool focused = GetFocus() == h && !down;
        if (enabled) {
          draw_combo_row(h, dc, field, s.selected, focused);
        } else if (s.valid(s.selected)) {
          const std::string& t = s.items[size_t(s.selected)].text;
          CRect text(field.left + 2, field.top, field.right - 2, field.bottom);
          dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
          dc.DrawText(t.c_str(), int(t.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        if (focused) dc.DrawFocusRect(&field);
      });
      return 0;
    case WM_NCDESTROY:
      // The list is closed while both states still exist, because close_list and drop_list_proc
      // read them.
      close_list(h, false);
      win::drop_control_state<ComboState>(h);
      win::drop_control_state<ListState>(h);
      return DefWindowProc(h, message, wParam, lParam);
    default:
      return DefWindowProc(h, message, wParam, lParam);
  }
}

}  // namespace

namespace controls::standard {
// The button sits at the right end: a combo box that changes size is drawn again whole, or the
// button would stay behind where the end was.
void register_combo_box_control() {
  // CS_DBLCLKS lets a double click reach WM_LBUTTONDBLCLK, which toggles the list like a single
  // click.
  register_control_class("ComboBox", combo_proc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, COLOR_BTNFACE);
}
}  // namespace controls::standard
