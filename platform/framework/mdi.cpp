/*
 * Implements multiple-document frames. The MDI frame creates a client window of a class registered
 * here. That client's window procedure keeps per-client state: creation order, activation order,
 * saved normal rectangles, the maximised flag and the window menu. It carries out the WM_MDI*
 * messages. Frame and child methods send those messages to the client instead of moving windows
 * themselves. The client then activates, maximises, restores, minimises and arranges children, and
 * keeps the window menu's child list and a maximised child's menu-bar buttons in step. Child
 * frames draw their own minimise and maximise caption buttons, and commands and keys reach the
 * active child before the frame.
 */
#include "platform/framework/mdi.h"

#include <algorithm>
#include <map>

#include "platform/base/cp1250.h"
#include "platform/framework/accelerators.h"
#include "platform/framework/app.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/menu.h"
#include "platform/framework/view.h"
#include "platform/res/resource_store.h"
#include "platform/win/cmd_ui.h"
#include "platform/win/control_state.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_dc.h"

// Both classes are created dynamically from their runtime class and sit directly under CFrameWnd.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace {

// What an MDI client knows about its children.
struct ClientState : win::ControlState {
  // The MDI frame that owns the client; its menu bar holds the window menu and the maximised
  // child's buttons.
  HWND frame = nullptr;
  // The index in this list is the window menu item's offset from AFX_IDM_FIRST_MDICHILD, which is
  // how OnCommand finds the chosen child.
  std::vector<HWND> created;  // creation order (the window menu's order)
  // The front is the active child; WM_MDINEXT rotates this list.
  std::vector<HWND> order;    // activation order, active first
  // Coordinates are relative to the client. An entry is erased when the child is restored, so a
  // present entry means the child is maximised or minimised.
  std::map<HWND, RECT> normal;  // rectangles of maximised or minimised children before that
  // One flag for the whole client: while set, whichever child is active is shown maximised, and
  // new children come up maximised.
  bool maximized = false;
  HMENU window_menu = nullptr;
  // Counts the separator too, so removal deletes exactly this many items from the menu's end.
  int listed = 0;            // child items (and their separator) in the window menu
  // Remembered so the added items can be removed from this bar even after the frame's menu has
  // changed.
  HMENU bar_with_buttons = nullptr;  // the menu bar holding a maximised child's buttons
};

// Returns null until CreateClient attaches the state. Messages sent during CreateWindowEx itself
// therefore reach DefWindowProc through client_proc's early return.
ClientState* state_of(HWND client) { return win::find_control_state<ClientState>(client); }

// Drops handles of destroyed children from every list. With no child left the maximised state
// ends, so the next child is not created maximised.
void prune(ClientState& s) {
  auto dead = [](HWND h) { return !IsWindow(h); };
  s.created.erase(std::remove_if(s.created.begin(), s.created.end(), dead), s.created.end());
  s.order.erase(std::remove_if(s.order.begin(), s.order.end(), dead), s.order.end());
  for (auto it = s.normal.begin(); it != s.normal.end();) it = IsWindow(it->first) ? std::next(it) : s.normal.erase(it);
  if (s.order.empty()) s.maximized = false;
}

// Prunes first, so a destroyed child is never reported as active.
HWND active_of(ClientState& s) {
  prune(s);
  return s.order.empty() ? nullptr : s.order.front();
}

// The window menu lists the children after a separator, the active one checked.
void refresh_window_menu(ClientState& s) {
  // With no valid menu nothing is listed, so the next menu starts with a zero count.
  if (!IsMenu(s.window_menu)) {
    s.listed = 0;
    return;
  }
  // Items are removed from the end because the list is always the last part of the menu.
  for (; s.listed > 0; --s.listed) {
    DeleteMenu(s.window_menu, UINT(GetMenuItemCount(s.window_menu) - 1), MF_BYPOSITION);
  }
  prune(s);
  if (s.created.empty()) return;
  // The separator is added only when there are children, so an empty client leaves the menu as it
  // was before.
  AppendMenu(s.window_menu, MF_SEPARATOR, 0, nullptr);
  s.listed = 1;
  HWND active = s.order.empty() ? nullptr : s.order.front();
  int n = 0;
  for (HWND child : s.created) {
    // Children beyond kMaxWindowMenuChildren stay unlisted; OnCommand accepts only ids in the same
    // range.
    if (n == kMaxWindowMenuChildren) break;
    // Example: the third child in creation order, captioned "Doc", gets "&3 Doc" with id
    // AFX_IDM_FIRST_MDICHILD + 2.
    std::string text = std::string("&").append(std::to_string(n + 1)).append(" ").append(GetWindowTextString(child));
    AppendMenu(s.window_menu, MF_STRING | (child == active ? MF_CHECKED : 0), AFX_IDM_FIRST_MDICHILD + UINT(n),
               text.c_str());
    ++s.listed;
    ++n;
  }
}

// A maximised child shows its system menu first and its minimise, restore and close buttons last
// in the frame's menu bar.
void sync_menu_buttons(ClientState& s) {
  // Removes the items added last time: the three buttons at the end and the system pop-up at
  // position 0. DeleteMenu also destroys that pop-up.
  if (s.bar_with_buttons && IsMenu(s.bar_with_buttons)) {
    int count = GetMenuItemCount(s.bar_with_buttons);
    if (count >= 4) {
      for (int i = 0; i < 3; ++i) DeleteMenu(s.bar_with_buttons, UINT(GetMenuItemCount(s.bar_with_buttons) - 1), MF_BYPOSITION);
      DeleteMenu(s.bar_with_buttons, 0, MF_BYPOSITION);
    }
  }
  s.bar_with_buttons = nullptr;
  HMENU bar = GetMenu(s.frame);
  // Buttons are shown only with a maximised, existing child and a menu bar. The bar is redrawn
  // either way so removed items disappear.
  if (!s.maximized || !bar || s.order.empty()) {
    DrawMenuBar(s.frame);
    return;
  }
  HMENU system = CreatePopupMenu();
  AppendMenu(system, MF_STRING, SC_RESTORE, base::cp1250::from_utf8("&Przywróć").c_str());
  AppendMenu(system, MF_STRING, SC_MINIMIZE, "Mi&nimalizuj");
  AppendMenu(system, MF_SEPARATOR, 0, nullptr);
  AppendMenu(system, MF_STRING, SC_CLOSE, "&Zamknij\tCtrl+F4");
  // Inserted first, so it is position 0, which the removal above deletes.
  InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(system), "-");
  // The buttons carry no text: code that rewrites the texts of a menu's items (shortcuts added
  // to them) passes them by, and the bar draws them as buttons by their commands alone.
  for (UINT command : {UINT(SC_MINIMIZE), UINT(SC_RESTORE), UINT(SC_CLOSE)}) {
    // MF_RIGHTJUSTIFY puts the buttons at the bar's right end; they are the last three items,
    // which the removal above relies on.
    AppendMenu(bar, MF_STRING | MF_RIGHTJUSTIFY, command, "");
  }
  s.bar_with_buttons = bar;
  DrawMenuBar(s.frame);
}

// Stores the child's normal rectangle only once. Calling it again for a child that is already
// maximised, as WM_SIZE does, keeps the rectangle from before the first maximise.
void maximize(HWND client, ClientState& s, HWND child) {
  if (!IsWindow(child)) return;
  if (!s.normal.count(child)) {
    RECT r;
    GetWindowRect(child, &r);
    // Screen coordinates are converted to client coordinates so that MoveWindow can use them on
    // restore.
    MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
    s.normal[child] = r;
  }
  RECT c;
  GetClientRect(client, &c);
  CWnd::ModifyStyle(child, WS_MINIMIZE, WS_MAXIMIZE, 0);
  // The caption and borders fall outside the client, so the child's client fills it.
  RECT w = c;
  // Expanding the client rectangle by the child's non-client frame gives negative left and top.
  // The frame is computed for the style without WS_MAXIMIZE, so its caption and borders are
  // counted.
  AdjustWindowRectEx(&w, DWORD(GetWindowLongPtr(child, GWL_STYLE)) & ~WS_MAXIMIZE, FALSE,
                     DWORD(GetWindowLongPtr(child, GWL_EXSTYLE)));
  MoveWindow(child, w.left, w.top, w.right - w.left, w.bottom - w.top, TRUE);
  s.maximized = true;
}

// Clears both size states. A child with no kept rectangle keeps its present size.
void restore(ClientState& s, HWND child) {
  if (!IsWindow(child)) return;
  CWnd::ModifyStyle(child, WS_MAXIMIZE | WS_MINIMIZE, 0, 0);
  if (auto it = s.normal.find(child); it != s.normal.end()) {
    // The client may have shrunk since the child was maximised: the child comes back inside it,
    // no larger than it, so that its caption and buttons can be reached.
    const RECT& r = it->second;
    // Fallback used when the client has no room; it is built so the rectangle passes unchanged
    // when it began inside the client.
    RECT c{0, 0, r.right, r.bottom};
    // A client without room (its frame minimised) leaves the rectangle as it was.
    if (RECT now{}; GetClientRect(GetParent(child), &now) && now.right > 0 && now.bottom > 0) c = now;
    // Example: kept {50,40,650,440} in a client now 500×300. Width becomes min(600,500)=500 and
    // height min(400,300)=300. Left is clamp(50,0,0)=0 and top clamp(40,0,0)=0.
    const int width = std::max(1, std::min(r.right - r.left, c.right));
    const int height = std::max(1, std::min(r.bottom - r.top, c.bottom));
    const int left = std::clamp(r.left, 0, std::max(0, c.right - width));
    const int top = std::clamp(r.top, 0, std::max(0, c.bottom - height));
    MoveWindow(child, left, top, width, height, TRUE);
    s.normal.erase(it);
  }
}

// Minimised children keep only their caption: strips of one width in rows along the client's
// bottom, in creation order, the rows growing upwards.
constexpr int kIconicWidth = 160;

// Each minimised child is a strip kIconicWidth wide and as tall as its non-client frame. It is
// placed by its index among minimised children in creation order.
void arrange_icons(HWND client, ClientState& s) {
  RECT c;
  GetClientRect(client, &c);
  // At least one per row even in a client narrower than one strip. Example: a 500-pixel client
  // gives 3 per row, so the fifth minimised child (index 4) goes to row 1, column 1: x=160, one
  // strip height above the bottom row.
  int per_row = std::max(1, int(c.right) / kIconicWidth);
  int index = 0;
  for (HWND w : s.created) {
    if (!IsWindow(w) || !IsIconic(w)) continue;
    RECT r{0, 0, 0, 0};
    // An empty rectangle grown by the non-client frame measures the caption plus borders, which is
    // the strip's height.
    AdjustWindowRectEx(&r, DWORD(GetWindowLongPtr(w, GWL_STYLE)) & ~(WS_MINIMIZE | WS_MAXIMIZE), FALSE,
                       DWORD(GetWindowLongPtr(w, GWL_EXSTYLE)));
    int height = r.bottom - r.top;
    int row = index / per_row;
    int column = index % per_row;
    MoveWindow(w, column * kIconicWidth, int(c.bottom) - (row + 1) * height, kIconicWidth, height, TRUE);
    ++index;
  }
}

// The icon rows along the client's bottom: their height, 0 without minimised children.
int icon_rows_height(HWND client, const ClientState& s) {
  // The result is the distance from the client's bottom to the highest minimised child's top, so
  // it covers every row.
  int top = 0;
  RECT c;
  GetClientRect(client, &c);
  for (HWND w : s.created) {
    if (!IsWindow(w) || !IsIconic(w)) continue;
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
    top = std::max(top, int(c.bottom - r.top));
  }
  return top;
}

// A child's minimise (restore while minimised) and maximise buttons, left of the close box on its
// caption, in window coordinates; empty while the caption is hidden (maximised) or the style has
// no such box. The caption and close box are those the window layer draws.
struct CaptionButtons {
  CRect reduce;
  CRect zoom;
};

// All rectangles are in window coordinates, as used by the hit test and painting.
CaptionButtons caption_buttons(HWND child) {
  CaptionButtons b;
  auto style = DWORD(GetWindowLongPtr(child, GWL_STYLE));
  // Nothing is returned for a window without a full caption or for a maximised child, whose
  // caption is outside the client.
  if ((style & WS_CAPTION) != WS_CAPTION || (style & WS_MAXIMIZE)) return b;
  RECT window;
  GetWindowRect(child, &window);
  int border = GetSystemMetrics((style & WS_THICKFRAME) ? SM_CXFRAME : SM_CXDLGFRAME);
  // Example: with a caption metric of 22, a border of 4, a window 400 wide and WS_SYSMENU, size is
  // 18 and right is 396. The close box starts at 375, zoom spans 353–373 and reduce spans 333–353,
  // all from y=6 to 24.
  int size = GetSystemMetrics(SM_CYCAPTION) - 4;
  int right = int(window.right - window.left) - border;
  // Room for the close box is left only when the style has a system menu.
  int close_left = (style & WS_SYSMENU) ? right - size - 3 : right;
  int top = border + 2;
  int width = size + 2;
  if (style & WS_MAXIMIZEBOX) b.zoom = CRect(close_left - 2 - width, top, close_left - 2, top + size);
  // Without a maximise box, the minimise button takes the zoom button's place next to the close
  // box.
  int reduce_right = b.zoom.IsRectEmpty() ? close_left - 2 : int(b.zoom.left);
  if (style & WS_MINIMIZEBOX) b.reduce = CRect(reduce_right - width, top, reduce_right, top + size);
  return b;
}

// A window outline with a thick top edge: the glyph of a maximised window.
void window_glyph(CDC& dc, const CRect& r, COLORREF colour) {
  dc.FillSolidRect(r.left, r.top, r.Width(), 2, colour);
  dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, colour);
  dc.FillSolidRect(r.left, r.top, 1, r.Height(), colour);
  dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), colour);
}

// Paints over the caption that the default handling has just drawn. It must therefore run after
// Default, as OnCaptionNcPaint does.
void paint_caption_buttons(HWND child) {
  CaptionButtons b = caption_buttons(child);
  if (b.reduce.IsRectEmpty() && b.zoom.IsRectEmpty()) return;
  CWindowDC dc(CWnd::FromHandle(child));
  COLORREF text = GetSysColor(COLOR_BTNTEXT);
  for (const CRect& r : {b.reduce, b.zoom}) {
    if (r.IsRectEmpty()) continue;
    dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  }
  if (!b.zoom.IsRectEmpty()) {
    window_glyph(dc, CRect(b.zoom.left + 3, b.zoom.top + 2, b.zoom.right - 4, b.zoom.bottom - 3), text);
  }
  if (b.reduce.IsRectEmpty()) return;
  // A minimised child's reduce button restores, so it shows two windows; the front one is filled
  // first to hide the back outline behind it.
  if (IsIconic(child)) {
    // Restore: two overlapping windows.
    window_glyph(dc, CRect(b.reduce.left + 5, b.reduce.top + 2, b.reduce.right - 3, b.reduce.bottom - 6), text);
    CRect front(b.reduce.left + 3, b.reduce.top + 5, b.reduce.right - 5, b.reduce.bottom - 3);
    dc.FillSolidRect(&front, GetSysColor(COLOR_BTNFACE));
    window_glyph(dc, front, text);
  } else {
    // Otherwise a short bar near the bottom: the minimise glyph.
    dc.FillSolidRect(b.reduce.left + 4, b.reduce.bottom - 5, b.reduce.Width() - 9, 2, text);
  }
}

// Declared ahead because minimize hands activation on and activate is defined below it.
void activate(HWND client, ClientState& s, HWND child);

// Does nothing for an already minimised child, so its normal rectangle is not overwritten with its
// strip.
void minimize(HWND client, ClientState& s, HWND child) {
  if (!IsWindow(child) || IsIconic(child)) return;
  if (IsZoomed(child)) {
    // The rectangle from before maximising is already kept; the client leaves the maximised state.
    s.maximized = false;
  } else if (!s.normal.count(child)) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
    s.normal[child] = r;
  }
  // The style is changed before arranging, since arrange_icons only places windows that are
  // already iconic.
  CWnd::ModifyStyle(child, WS_MAXIMIZE, WS_MINIMIZE, 0);
  arrange_icons(client, s);
  // The next child that is not minimised becomes active.
  if (active_of(s) == child) {
    for (HWND other : s.order) {
      if (other != child && IsWindow(other) && !IsIconic(other)) {
        activate(client, s, other);
        break;
      }
    }
  }
  // Maximised mode may have ended above, so the menu-bar buttons are updated.
  sync_menu_buttons(s);
}

// Ignores windows that are not this client's children. Also adds a child to the creation list if
// Create did not register it.
void activate(HWND client, ClientState& s, HWND child) {
  prune(s);
  if (!IsWindow(child) || GetParent(child) != client) return;
  HWND old = s.order.empty() ? nullptr : s.order.front();
  if (std::find(s.created.begin(), s.created.end(), child) == s.created.end()) s.created.push_back(child);
  s.order.erase(std::remove(s.order.begin(), s.order.end(), child), s.order.end());
  s.order.insert(s.order.begin(), child);
  // Re-activating the active child only refreshes order, with no notifications or menu changes.
  if (old == child) return;
  // The maximised state passes to the child activated.
  bool was_max = s.maximized && old;
  if (was_max) {
    restore(s, old);
    maximize(client, s, child);
    // A minimised child taking the maximised state leaves its place in the icon rows.
    arrange_icons(client, s);
  }
  // Brings the child above its siblings without moving or sizing it.
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (old) {
    // The same (old, new) pair goes to both windows. It is sent after the order is updated, so the
    // old child's deactivation sees the new child as active (see CMDIChildWnd::OnUpdateFrameMenu).
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
  }
  SendMessage(child, WM_NCACTIVATE, TRUE, 0);
  SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
  // Focus already inside the child, such as on its view, is left where it is.
  if (IsWindow(child) && GetFocus() != child && !IsChild(child, GetFocus())) SetFocus(child);
  // The check mark moves to the new active child, and the buttons follow the new maximised child.
  refresh_window_menu(s);
  sync_menu_buttons(s);
}

// The child after (or before) `from` in activation order.
HWND next_child(ClientState& s, HWND from, bool previous) {
  prune(s);
  // With fewer than two children there is no other child to move to, so WM_MDINEXT does nothing.
  if (s.order.size() < 2) return nullptr;
  if (!from) from = s.order.front();
  // Previous is the least recently active child, whatever `from` is.
  if (previous) return s.order.back();
  auto it = std::find(s.order.begin(), s.order.end(), from);
  // An unknown or last `from` wraps to the front.
  return (it == s.order.end() || std::next(it) == s.order.end()) ? s.order.front() : *std::next(it);
}

// Window procedure of the MDI client. Windows without a ClientState, including during its own
// creation, get default handling.
LRESULT client_proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  ClientState* s = state_of(h);
  if (!s) return DefWindowProc(h, message, wParam, lParam);
  auto child = reinterpret_cast<HWND>(wParam);
  switch (message) {
    case WM_MDIACTIVATE:
      activate(h, *s, child);
      return 0;
    case WM_MDIGETACTIVE:
      // lParam, when given, points to a BOOL that receives the client's maximised flag.
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = s->maximized;
      return reinterpret_cast<LRESULT>(active_of(*s));
    case WM_MDINEXT: {
      HWND to = next_child(*s, child, lParam != 0);
      if (to) {
        HWND from = active_of(*s);
        activate(h, *s, to);
        // Moving on sends the one left to the back of the order.
        s->order.erase(std::remove(s->order.begin(), s->order.end(), from), s->order.end());
        if (from && lParam == 0) s->order.push_back(from);
        else if (from) s->order.insert(s->order.begin() + 1, from);
      }
      return 0;
    }
    case WM_MDIMAXIMIZE:
      if (IsWindow(child)) {
        // Activating first lets any previously maximised child be restored by activate before this
        // one is maximised.
        if (child != active_of(*s)) activate(h, *s, child);
        maximize(h, *s, child);
        arrange_icons(h, *s);
        // Maximising a minimised child frees its place, so the remaining strips are rearranged.
        sync_menu_buttons(*s);
      }
      return 0;
    case WM_MDIRESTORE: {
      // Restoring a minimised child only takes it out of the icon rows, leaving maximised mode as
      // it is. Restoring any other child ends maximised mode for every child.
      bool iconic = IsIconic(child);
      restore(*s, child);
      if (!iconic) {
        s->maximized = false;
        // Iterates over a copy because restore erases entries from s->normal.
        for (auto& [c, r] : std::map<HWND, RECT>(s->normal)) {
          if (IsZoomed(c)) restore(*s, c);
        }
      }
      arrange_icons(h, *s);
      if (IsWindow(child) && child != active_of(*s)) activate(h, *s, child);
      sync_menu_buttons(*s);
      return 0;
    }
    case WM_MDIDESTROY:
      if (IsWindow(child)) {
        // A window with an attached object is destroyed through that object's DestroyWindow; a
        // bare handle is destroyed directly.
        if (CWnd* w = CWnd::FromHandlePermanent(child)) {
          w->DestroyWindow();
        } else {
          DestroyWindow(child);
        }
      }
      return 0;
    case WM_MDISETMENU: {
      // The previous bar is returned. A zero wParam keeps the bar, and a zero lParam keeps the
      // window menu.
      HMENU old = GetMenu(s->frame);
      if (wParam) SetMenu(s->frame, reinterpret_cast<HMENU>(wParam));
      if (lParam) {
        // The child list is taken out of the old window menu before the new menu is adopted, so it
        // is not left behind there.
        if (IsMenu(s->window_menu)) {
          for (; s->listed > 0; --s->listed) {
            DeleteMenu(s->window_menu, UINT(GetMenuItemCount(s->window_menu) - 1), MF_BYPOSITION);
          }
        }
        s->listed = 0;
        s->window_menu = reinterpret_cast<HMENU>(lParam);
      }
      refresh_window_menu(*s);
      sync_menu_buttons(*s);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_MDIREFRESHMENU:
      refresh_window_menu(*s);
      return reinterpret_cast<LRESULT>(GetMenu(s->frame));
    case WM_MDICASCADE:
    case WM_MDITILE:
    case WM_MDIICONARRANGE: {
      prune(*s);
      arrange_icons(h, *s);
      if (message == WM_MDIICONARRANGE) return 0;
      // Cascading or tiling first leaves maximised mode, restoring each maximised child.
      if (s->maximized) {
        for (HWND c : s->order) {
          if (IsZoomed(c)) restore(*s, c);
        }
        s->maximized = false;
        sync_menu_buttons(*s);
      }
      RECT c;
      GetClientRect(h, &c);
      // The rows of minimised children stay uncovered.
      c.bottom = std::max(c.top, c.bottom - icon_rows_height(h, *s));
      // Cascading and tiling place the children that are not minimised.
      std::vector<HWND> placed;
      for (HWND w : s->created) {
        // After prune, so only existing children are counted.
        if (!IsIconic(w)) placed.push_back(w);
      }
      int n = int(placed.size());
      int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
      for (int i = 0; i < n; ++i) {
        HWND w = placed[size_t(i)];
        if (message == WM_MDICASCADE) {
          // Each child is offset by one caption-plus-frame step, and sized three quarters of the
          // free area with a floor of 100×60.
          MoveWindow(w, i * step, i * step, std::max(100, int(c.right) * 3 / 4), std::max(60, int(c.bottom) * 3 / 4), TRUE);
        } else if (message == WM_MDITILE) {
          // Bit 0 set (MDITile(1)) places the children side by side in columns; clear gives rows
          // stacked top to bottom. Example: 3 children in a 600-wide client get columns 200 wide
          // at x 0, 200 and 400.
          bool vertical = (wParam & 1) != 0;
          int span = vertical ? c.right : c.bottom;
          int part = span / n;
          if (vertical) {
            MoveWindow(w, i * part, 0, part, c.bottom, TRUE);
          } else {
            MoveWindow(w, 0, i * part, c.right, part, TRUE);
          }
        }
      }
      return 0;
    }
    case WM_SIZE:
      // The maximised child is re-fitted to the new client size. Its kept normal rectangle stays
      // as it was.
      if (s->maximized && !s->order.empty()) maximize(h, *s, s->order.front());
      arrange_icons(h, *s);
      return 0;
    case WM_DESTROY:
      // Frees the per-client state; later messages fall back to DefWindowProc.
      win::drop_control_state<ClientState>(h);
      return 0;
    default:
      return DefWindowProc(h, message, wParam, lParam);
  }
}

const char* client_class() {
  // The class is registered once on first use; the name is returned whether or not registration
  // succeeded.
  static bool registered = [] {
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = client_proc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = MDICLIENT_CLASS;
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return MDICLIENT_CLASS;
}

}  // namespace

// --- CMDIFrameWnd -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
  ON_COMMAND_EX(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
  // The window menu is the pop-up found in the frame's default menu.
  return CreateClient(lpcs, CMenu::FromHandle(GetWindowMenuPopup(m_hMenuDefault)));
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu) {
  // Created with the first pane id, so the frame's layout treats the client as the pane that gets
  // the rest of the frame.
  m_hWndMDIClient = CreateWindowEx(WS_EX_CLIENTEDGE, client_class(), nullptr,
                                   WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                   m_hWnd, reinterpret_cast<HMENU>(std::uintptr_t(AFX_IDW_PANE_FIRST)), nullptr);
  if (!m_hWndMDIClient) return FALSE;
  // Attaches the state only after CreateWindowEx returns; client_proc handles the window by
  // default until then.
  ClientState& s = win::control_state<ClientState>(m_hWndMDIClient);
  s.frame = m_hWnd;
  m_hWindowMenu = pWindowMenu ? pWindowMenu->m_hMenu : nullptr;
  s.window_menu = m_hWindowMenu;
  return TRUE;
}

// Finds the menu-bar pop-up whose text, with '&' removed, equals "Okno" ignoring case.
// GetMenuItemCount is -1 for an invalid handle, so that yields null.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
  int count = GetMenuItemCount(hMenuBar);
  if (count <= 0) return nullptr;
  for (int i = 0; i < count; ++i) {
    char text[64];
    GetMenuString(hMenuBar, UINT(i), text, sizeof text, MF_BYPOSITION);
    CString t(text);
    t.Remove('&');
    if (t.CompareNoCase("Okno") == 0) return GetSubMenu(hMenuBar, i);
  }
  // The pop-up before the last one (the help menu) by convention.
  return count >= 2 ? GetSubMenu(hMenuBar, count - 2) : nullptr;
}

// Reports maximised only when there is an active child. Returns null for an active window that is
// not a CMDIChildWnd object.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  BOOL max = FALSE;
  auto h = reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&max)));
  if (pbMaximized) *pbMaximized = h ? max : FALSE;
  CWnd* w = CWnd::FromHandlePermanent(h);
  return w && w->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(w) : nullptr;
}

// Commands and the active view go to the active child frame when there is one.
CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? child->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

void CMDIFrameWnd::MDIActivate(CWnd* pWnd) {
  ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWnd ? pWnd->m_hWnd : nullptr), 0);
}
void CMDIFrameWnd::MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDIPrev() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
// pWnd must not be null here or in MDIRestore; the handle is read unchecked.
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
  ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}
void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
  ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}
void CMDIFrameWnd::MDICascade() { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
// nType bit 0 chooses columns over rows (see WM_MDITILE in client_proc).
void CMDIFrameWnd::MDITile(int nType) { ::SendMessage(m_hWndMDIClient, WM_MDITILE, WPARAM(nType), 0); }
void CMDIFrameWnd::MDIIconArrange() { ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }

// The menu is chosen in order: the menu passed in, the active child's shared menu, then the
// frame's default. Its window pop-up becomes the list's menu.
void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  CMDIChildWnd* child = MDIGetActive();
  HMENU menu = hMenuAlt ? hMenuAlt : (child && child->m_hMenuShared) ? child->m_hMenuShared : m_hMenuDefault;
  HMENU window_menu = GetWindowMenuPopup(menu);
  ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), reinterpret_cast<LPARAM>(window_menu));
  m_hWindowMenu = window_menu;
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) { CFrameWnd::RecalcLayout(bNotify); }

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // The main frame names the program first, then the active child's document.
  if (!(m_frameStyle & FWS_ADDTOTITLE)) return;
  CDocument* doc = GetActiveDocument();
  CString title = m_strTitle;
  // Example: m_strTitle "Editor" and an active document "a.txt" give "Editor - a.txt"; a document
  // with an empty title adds nothing.
  if (bAddToTitle && doc && !doc->GetTitle().IsEmpty()) title += " - " + doc->GetTitle();
  CString current;
  GetWindowText(current);
  // A title that has not changed is not set again.
  if (current != title) SetWindowText(title);
}

// The active child frame, with its view and document, gets each command first. Only an unhandled
// command falls to the frame's own routing.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active child frame (its view and document) first.
  if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
    return TRUE;
  }
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  // A zero lParam means the command came from a menu or accelerator, not a control.
  if (!lParam) {
    // The window menu's child items activate a child.
    if (id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + UINT(kMaxWindowMenuChildren)) {
      if (ClientState* s = state_of(m_hWndMDIClient)) {
        prune(*s);
        // The id offset is the child's index in creation order, as numbered by
        // refresh_window_menu.
        size_t index = id - AFX_IDM_FIRST_MDICHILD;
        if (index < s->created.size()) {
          // A child chosen from the menu comes up where it can be seen: a minimised one is restored.
          HWND child = s->created[index];
          MDIActivate(CWnd::FromHandle(child));
          if (::IsIconic(child)) MDIRestore(CWnd::FromHandle(child));
        }
      }
      return TRUE;
    }
    // A maximised child's buttons in the menu bar act on the child.
    if (id == SC_MINIMIZE || id == SC_RESTORE || id == SC_CLOSE) {
      // These are the button commands sync_menu_buttons put in the bar. They are passed on as the
      // child's system commands.
      if (CMDIChildWnd* child = MDIGetActive()) child->SendMessage(WM_SYSCOMMAND, id, 0);
      return TRUE;
    }
  }
  return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // The high bit of GetKeyState means the key is down.
  if (pMsg->message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000)) {
    // Ctrl+F6 or Ctrl+Tab moves to the next child (Shift: the previous), Ctrl+F4 closes the active
    // one.
    if (pMsg->wParam == WPARAM(VK_F1 + 5) || pMsg->wParam == WPARAM(VK_TAB)) {
      if (GetKeyState(VK_SHIFT) & 0x8000) {
        MDIPrev();
      } else {
        MDINext();
      }
      return TRUE;
    }
    if (pMsg->wParam == WPARAM(VK_F1 + 3)) {
      if (CMDIChildWnd* child = MDIGetActive()) child->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      return TRUE;
    }
  }
  // The active child's accelerators come before the frame's, sending to the frame.
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
    CMDIChildWnd* child = MDIGetActive();
    // Translated with the frame as the target window, so the child's accelerator commands arrive
    // at the frame. OnCmdMsg then routes them to the child first.
    if (child && child->m_hAccelTable && TranslateAccelerator(m_hWnd, child->m_hAccelTable, pMsg)) return TRUE;
  }
  return CFrameWnd::PreTranslateMessage(pMsg);
}

// Opens another frame on the active child's document through its template; nothing happens without
// an active document that has a template.
void CMDIFrameWnd::OnWindowNew() {
  CMDIChildWnd* child = MDIGetActive();
  CDocument* doc = child ? child->GetActiveDocument() : nullptr;
  if (!doc || !doc->GetDocTemplate()) return;
  CFrameWnd* frame = doc->GetDocTemplate()->CreateNewFrame(doc, child);
  if (frame) doc->GetDocTemplate()->InitialUpdateFrame(frame, doc);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
  switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); break;
    case ID_WINDOW_CASCADE: MDICascade(); break;
    case ID_WINDOW_TILE_HORZ: MDITile(0); break;
    case ID_WINDOW_TILE_VERT: MDITile(1); break;
    // Returning FALSE for other ids lets command routing continue past this handler.
    default: return FALSE;
  }
  return TRUE;
}

// The window commands, including New Window, are enabled only while a child is active.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

// --- CMDIChildWnd -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_MDIACTIVATE()
  ON_WM_MOUSEACTIVATE()
  ON_WM_SYSCOMMAND()
  ON_WM_NCLBUTTONDBLCLK()
  ON_MESSAGE(WM_NCHITTEST, &CMDIChildWnd::OnCaptionNcHitTest)
  ON_MESSAGE(WM_NCLBUTTONDOWN, &CMDIChildWnd::OnCaptionNcLButtonDown)
  ON_MESSAGE(WM_NCPAINT, &CMDIChildWnd::OnCaptionNcPaint)
  ON_MESSAGE(WM_NCACTIVATE, &CMDIChildWnd::OnCaptionNcPaint)
  ON_MESSAGE(WM_SETTEXT, &CMDIChildWnd::OnCaptionSetText)
END_MESSAGE_MAP()

CMDIChildWnd::~CMDIChildWnd() {
  // Only a menu this child loaded itself is destroyed; a template's shared menu is left to the
  // template.
  if (m_bOwnMenu && m_hMenuShared) ::DestroyMenu(m_hMenuShared);
}

// The client is the child's parent and the frame is the client's parent. Null when that window is
// not a CMDIFrameWnd object.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  HWND client = ::GetParent(m_hWnd);
  CWnd* frame = CWnd::FromHandlePermanent(::GetParent(client));
  return frame && frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(frame) : nullptr;
}

HWND CMDIChildWnd::GetMDIClient() const { return ::GetParent(m_hWnd); }

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  // Without an explicit parent, the main window is used if it is an MDI frame. Creation fails when
  // no frame with a client is found.
  if (!pParentWnd) {
    CWnd* main = AfxGetMainWnd();
    if (main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) pParentWnd = static_cast<CMDIFrameWnd*>(main);
  }
  if (!pParentWnd || !pParentWnd->m_hWndMDIClient) return FALSE;
  HWND client = pParentWnd->m_hWndMDIClient;
  CRect r(rect);
  if (r.left == CW_USEDEFAULT) {
    // New children cascade from the client's corner, three quarters of its size.
    RECT c;
    ::GetClientRect(client, &c);
    ClientState* s = state_of(client);
    // Example: with 3 children already created and a step of 26, the new child starts at (78,78).
    // The offset wraps after 8 children.
    int n = s ? int(s->created.size()) % 8 : 0;
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    r = CRect(n * step, n * step, n * step + std::max(200, int(c.right) * 3 / 4),
              n * step + std::max(120, int(c.bottom) * 3 / 4));
  }
  // Created hidden, so the child can be registered and matched to maximised mode before it is
  // shown.
  DWORD style = (dwStyle | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN) & ~WS_VISIBLE;
  CWnd* client_wnd = CWnd::FromHandle(client);
  if (!CFrameWnd::Create(lpszClassName, lpszWindowName, style, r, client_wnd, nullptr, WS_EX_MDICHILD, pContext)) {
    return FALSE;
  }
  if (ClientState* s = state_of(client)) {
    // Registered before any activation, so the child gets its place in the window menu's
    // numbering.
    s->created.push_back(m_hWnd);
    // A child made while another is maximised comes maximised.
    if (s->maximized) maximize(client, *s, m_hWnd);
  }
  // Shown and activated only when the caller asked for WS_VISIBLE.
  if (dwStyle & WS_VISIBLE) ActivateFrame();
  return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // Gives the title and keeps the id as the help id.
  CString title = BeginLoadFrame(nIDResource);
  CMDIFrameWnd* frame = pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
                            ? static_cast<CMDIFrameWnd*>(pParentWnd)
                            : nullptr;
  if (!Create(nullptr, title, dwDefaultStyle, rectDefault, frame, pContext)) return FALSE;
  // A frame made by a template shows the template's menu; one made alone loads its own.
  const auto* made_by = pContext ? dynamic_cast<const CMultiDocTemplate*>(pContext->m_pNewDocTemplate) : nullptr;
  // The template's menu is shared and not owned. A menu loaded here is owned and destroyed in the
  // destructor.
  if (made_by && made_by->m_hMenuShared) {
    m_hMenuShared = made_by->m_hMenuShared;
  } else if (!res::find_menu(nIDResource).empty()) {
    m_hMenuShared = ::LoadMenu(nullptr, nIDResource);
    m_bOwnMenu = true;
  }
  LoadAccelTable(nIDResource);
  return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  // -1 means the default show command.
  ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
  MDIActivate();
}

void CMDIChildWnd::MDIActivate() {
  ::SendMessage(GetMDIClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
void CMDIChildWnd::MDIMaximize() {
  ::SendMessage(GetMDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
void CMDIChildWnd::MDIRestore() {
  ::SendMessage(GetMDIClient(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
void CMDIChildWnd::MDIDestroy() {
  ::SendMessage(GetMDIClient(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// Passes activation on while the child still exists, so the client has a new active child when
// this one goes.
BOOL CMDIChildWnd::DestroyWindow() {
  HWND client = GetMDIClient();
  CMDIFrameWnd* frame = GetMDIFrame();
  ClientState* s = state_of(client);
  // The next child takes over before this one goes.
  if (s && active_of(*s) == m_hWnd) {
    if (HWND next = next_child(*s, m_hWnd, false); next && next != m_hWnd) activate(client, *s, next);
  }
  // After this call, state is reached only through the saved client, state and frame handles.
  BOOL done = CFrameWnd::DestroyWindow();
  // `this` may be gone now: only the saved handles are used.
  if ((s = state_of(client)) != nullptr) {
    prune(*s);
    // The frame may be destroyed along with its children; menus and titles are updated only while
    // it exists.
    if (frame && framework::frame_alive(frame)) {
      // With no child left, the frame falls back to its default menu.
      if (s->order.empty()) frame->OnUpdateFrameMenu(nullptr);
      arrange_icons(client, *s);
      refresh_window_menu(*s);
      sync_menu_buttons(*s);
      frame->OnUpdateFrameTitle(TRUE);
    }
  }
  return done;
}

// The main frame's title is updated first, whether or not this child adds its document to its own
// caption.
void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // The main window names the document (a work saved under a new name) whatever the child's own
  // caption shows.
  CMDIFrameWnd* frame = GetMDIFrame();
  if (frame) frame->OnUpdateFrameTitle(TRUE);
  if (!(m_frameStyle & FWS_ADDTOTITLE)) return;
  CDocument* doc = GetActiveDocument();
  if (bAddToTitle && doc) {
    CString title = doc->GetTitle();
    CString current;
    GetWindowText(current);
    if (current != title) SetWindowText(title);
  }
  // The window menu lists children by caption, so a changed caption is listed again.
  if (ClientState* s = frame ? state_of(GetMDIClient()) : nullptr) refresh_window_menu(*s);
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd*, HMENU hMenuAlt) {
  CMDIFrameWnd* frame = GetMDIFrame();
  if (!frame) return;
  // On deactivation the frame's default menu is restored only when no other child has become
  // active. Otherwise the newly active child's own activation sets the menu.
  if (bActivate) {
    frame->OnUpdateFrameMenu(hMenuAlt ? hMenuAlt : m_hMenuShared);
  } else if (!frame->MDIGetActive() || frame->MDIGetActive() == this) {
    frame->OnUpdateFrameMenu(nullptr);
  }
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
  OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
  // The active view is told the child frame gained or lost MDI activation.
  if (bActivate && m_pViewActive) m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
  if (!bActivate && m_pViewActive) m_pViewActive->OnActivateView(FALSE, m_pViewActive, m_pViewActive);
  if (CMDIFrameWnd* frame = GetMDIFrame(); bActivate && frame) frame->OnUpdateFrameTitle(TRUE);
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  int result = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  // A click in a child activates it within the client unless the base handling refused activation.
  if (result != MA_NOACTIVATE && result != MA_NOACTIVATEANDEAT) MDIActivate();
  return result;
}

void CMDIChildWnd::OnSysCommand(UINT nID, LPARAM lParam) {
  // The low four bits of a system command id are used by the system, so they are masked off.
  switch (nID & 0xFFF0) {
    case SC_MAXIMIZE: MDIMaximize(); return;
    case SC_MINIMIZE:
      // Minimising is done directly in the client state; no WM_MDI message carries it.
      if (ClientState* s = state_of(GetMDIClient())) minimize(GetMDIClient(), *s, m_hWnd);
      return;
    case SC_RESTORE: MDIRestore(); return;
    case SC_CLOSE: SendMessage(WM_CLOSE); return;
    default: CFrameWnd::OnSysCommand(nID, lParam);
  }
}

// Passes over CFrameWnd's step. The MDI frame's PreTranslateMessage translates this child's
// accelerators instead.
BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

void CMDIChildWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
  // A double click on the caption restores a minimised or maximised child and maximises one that
  // is neither.
  if (nHitTest != HTCAPTION) {
    CFrameWnd::OnNcLButtonDblClk(nHitTest, point);
    return;
  }
  // The point is passed on in lParam as the system command's position.
  if (IsIconic() || IsZoomed()) {
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, MAKE_POINT_LPARAM(point.x, point.y));
  } else if (GetStyle() & WS_MAXIMIZEBOX) {
    SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, MAKE_POINT_LPARAM(point.x, point.y));
  }
}

LRESULT CMDIChildWnd::OnCaptionNcHitTest(WPARAM, LPARAM lParam) {
  // Only the caption area is checked for the drawn buttons; other hits keep the default result.
  LRESULT hit = Default();
  if (hit != HTCAPTION) return hit;
  CRect window;
  GetWindowRect(&window);
  // Screen coordinates become window coordinates, the space caption_buttons uses.
  CPoint p(GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top);
  CaptionButtons b = caption_buttons(m_hWnd);
  if (b.reduce.PtInRect(p)) return HTMINBUTTON;
  if (b.zoom.PtInRect(p)) return HTMAXBUTTON;
  return hit;
}

LRESULT CMDIChildWnd::OnCaptionNcLButtonDown(WPARAM wParam, LPARAM lParam) {
  // The reduce button minimises, or restores a minimised child; the zoom button maximises.
  if (wParam == WPARAM(HTMINBUTTON)) {
    SendMessage(WM_SYSCOMMAND, IsIconic() ? SC_RESTORE : SC_MINIMIZE, lParam);
    return 0;
  }
  if (wParam == WPARAM(HTMAXBUTTON)) {
    SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, lParam);
    return 0;
  }
  return Default();
}

// Also bound to WM_NCACTIVATE, which redraws the caption for the new state; the buttons are
// painted over it afterwards.
LRESULT CMDIChildWnd::OnCaptionNcPaint(WPARAM, LPARAM) {
  // The window layer draws the caption with its close box; the other buttons go beside it.
  LRESULT result = Default();
  // Skips painting when the window no longer exists.
  if (::IsWindow(m_hWnd)) paint_caption_buttons(m_hWnd);
  return result;
}

// The default handling stores the text and redraws the caption. The window menu then lists the new
// caption.
LRESULT CMDIChildWnd::OnCaptionSetText(WPARAM wParam, LPARAM lParam) {
  const HWND client = GetMDIClient();
  const LRESULT result = OnCaptionNcPaint(wParam, lParam);
  if (ClientState* s = ::IsWindow(client) ? state_of(client) : nullptr) refresh_window_menu(*s);
  return result;
}
