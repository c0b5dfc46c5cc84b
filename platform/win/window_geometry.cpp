// Window and client rectangles, moving and sizing, Z order and coordinate mapping.
#include <QGuiApplication>

#include <algorithm>

#include "platform/gdi/core/gdi_objects.h"
#include "platform/gdi/core/object_api.h"
#include "platform/win/message_queue.h"
#include "platform/win/platform_widget.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_class.h"
#include "platform/win/window_internal.h"

namespace win {

// Both caption bits must be set and neither WS_CHILD nor WS_POPUP: WS_OVERLAPPEDWINDOW gives true,
// while WS_POPUP | WS_CAPTION gives false.
bool native_frame_style(DWORD style) {
  return !(style & (WS_CHILD | WS_POPUP)) && (style & WS_CAPTION) == WS_CAPTION;
}

bool has_native_frame(const Window& w) { return native_frame_style(w.style); }

bool desktop_manages_windows() {
  // Read once and kept in a static for the process; the headless "offscreen" and "minimal"
  // platforms count as not managing windows.
  static const bool manages = QGuiApplication::platformName() != "offscreen" &&
                              QGuiApplication::platformName() != "minimal";
  return manages;
}

QPoint window_origin_on_screen(const Window& w) {
  // A child's window_rect is relative to its parent's client area, so the origin climbs the parent
  // chain. Example: parent client origin at screen (104,74) plus child top-left (10,10) gives
  // (114,84).
  Window* parent = w.parent ? find_record(w.parent) : nullptr;
  if (!parent) return w.window_rect.topLeft();
  return client_origin_on_screen(*parent) + w.window_rect.topLeft();
}

QPoint client_origin_on_screen(const Window& w) {
  return window_origin_on_screen(w) + w.client_rect.topLeft();
}

void recompute_client_area(Window& w) {
  HWND h = w.handle;
  RECT r = to_rect(w.window_rect);
  // The procedure shrinks `r` from the window rectangle, in parent coordinates, to the client
  // rectangle in the same coordinates.
  SendMessage(h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  // The procedure may destroy the window, so the record is looked up again rather than reusing
  // `w`.
  Window* live = find_window(h);
  if (!live) return;
  // Converts to window coordinates. Example: window at (0,0) 200x100 and answer {4,24,196,96}
  // gives client (4,24) 192x72.
  QRect client(r.left - live->window_rect.left(), r.top - live->window_rect.top(),
               std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
  // Clipped to the window's own size. When nothing is left, the next line keeps the answered
  // origin with zero size rather than the intersection's position.
  live->client_rect = client & QRect(QPoint(0, 0), live->window_rect.size());
  if (live->client_rect.isEmpty()) live->client_rect = QRect(client.topLeft(), QSize(0, 0));
}

namespace {

// Gives the surface the window's size: the pixels inside `kept` stay, the rest starts white, and
// each pixel is written once.
void resize_surface(Window& w, QSize kept) {
  // The surface is never smaller than 1x1, even for a zero-sized window.
  QImage grown(w.window_rect.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  // The copied block cannot exceed the old or the new surface.
  kept = kept.boundedTo(grown.size()).boundedTo(w.surface.size());
  constexpr QRgb kWhite = 0xFFFFFFFFu;
  for (int y = 0; y < grown.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(grown.scanLine(y));
    // Example: old 100x50, new 80x70 and kept 80x50; rows 0–49 copy 80 pixels, and rows 50–69 are
    // all white.
    const int width = y < kept.height() ? kept.width() : 0;
    if (width > 0) std::copy_n(reinterpret_cast<const QRgb*>(w.surface.constScanLine(y)), width, row);
    std::fill(row + width, row + grown.width(), kWhite);
  }
  w.surface = std::move(grown);
}

}  // namespace

QImage& current_surface(Window& w) {
  // A pending size waits while any device context is open, since those contexts point into the
  // current pixels.
  if (w.surface_pending && w.open_dcs == 0) {
    w.surface_pending = false;
    resize_surface(w, w.surface_kept);
  }
  return w.surface;
}

void sync_widget(Window& w) {
  const QSize size = w.window_rect.size().expandedTo(QSize(1, 1));
  // Open device contexts point into the pixels: the surface changes size once they are released.
  w.surface_stale = w.open_dcs > 0 && w.surface.size() != size;
  if (!w.surface_stale && (w.surface_pending || w.surface.size() != size)) {
    // A frame sizes its windows many times while it lays itself out: the surface follows at its
    // next use, keeping what every size in between kept.
    if (!w.surface_pending) w.surface_kept = w.surface.size();
    // The kept block shrinks to the smallest width and height seen. Example: surface 200x100,
    // sized to 50x100 then 300x100, keeps only the first 50 columns.
    w.surface_kept = w.surface_kept.boundedTo(size);
    // Nothing stays pending when the window returns to the surface's own size and no size in
    // between trimmed it.
    w.surface_pending = w.surface_kept != w.surface.size() || size != w.surface.size();
  }
  if (!w.widget) return;
  QRect geometry = w.window_rect;
  if (Window* parent = w.parent ? find_record(w.parent) : nullptr) {
    // The parent's widget covers its whole window rectangle while the child's rectangle is
    // client-relative, so the parent's client offset is added.
    geometry.translate(parent->client_rect.topLeft());
  }
  if (w.widget->geometry() != geometry) w.widget->setGeometry(geometry);
}

}  // namespace win

using win::find_window;
using win::Window;

BOOL GetWindowRect(HWND h, RECT* out) {
  Window* w = find_window(h);
  if (!w || !out) return FALSE;
  *out = win::to_rect(QRect(win::window_origin_on_screen(*w), w->window_rect.size()));
  return TRUE;
}

BOOL GetClientRect(HWND h, RECT* out) {
  Window* w = find_window(h);
  if (!w || !out) return FALSE;
  *out = RECT{0, 0, w->client_rect.width(), w->client_rect.height()};
  return TRUE;
}

BOOL MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL repaint) {
  // Keeps Z order and activation; `repaint` FALSE maps to SWP_NOREDRAW.
  return SetWindowPos(h, nullptr, x, y, cx, cy,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

namespace {

void restack(Window& w, HWND insert_after) {
  auto& siblings = win::sibling_list(w);
  // Removed first so the handle appears once. The list runs from the top of the stack (front) to
  // the bottom (end).
  std::erase(siblings, w.handle);
  auto at = siblings.begin();
  if (insert_after == HWND_BOTTOM) {
    at = siblings.end();
  } else if (insert_after != HWND_TOP && insert_after != HWND_TOPMOST &&
             insert_after != HWND_NOTOPMOST) {
    auto found = std::find(siblings.begin(), siblings.end(), insert_after);
    // Placed just below `insert_after`; an unknown handle puts the window at the front.
    at = found == siblings.end() ? siblings.begin() : found + 1;
  }
  siblings.insert(at, w.handle);
  if (!w.widget || (!(w.style & WS_CHILD) && !win::desktop_manages_windows())) return;
  // Qt stacks later siblings above earlier ones: restack from the bottom up.
  for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
    // Only child widgets are raised here. Raising from the bottom entry to the front one leaves
    // the front entry on top.
    if (Window* s = find_window(*it); s && s->widget && (s->style & WS_CHILD)) s->widget->raise();
  }
  // A top-level widget is raised only when it went to the front; the rest of the top-level
  // stacking is left to the desktop.
  if (!(w.style & WS_CHILD) && at == siblings.begin()) w.widget->raise();
}

// HWND_TOPMOST and HWND_NOTOPMOST put a top-level window into or out of the topmost band: its
// WS_EX_TOPMOST bit and the desktop's stay-on-top hint follow.
void set_topmost(Window& w, bool topmost) {
  const DWORD ex_style = topmost ? (w.ex_style | WS_EX_TOPMOST) : (w.ex_style & ~DWORD(WS_EX_TOPMOST));
  // No change in the bit: no flag change and no re-show.
  if (ex_style == w.ex_style) return;
  w.ex_style = ex_style;
  if (!w.widget) return;
  const bool visible = w.widget->isVisible();
  // The desktop makes the window anew for the hint: the keyboard it had goes with the old one.
  const bool keyboard = visible && w.widget->isActiveWindow();
  w.widget->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  if (!visible) return;
  // Changing window flags hides a visible Qt widget, so it is shown again.
  w.widget->show();
  if (keyboard || (GetActiveWindow() == w.handle && win::desktop_manages_windows())) {
    win::ask_desktop_to_activate(w.handle);
  }
}

// Lets a resizable top-level window limit its tracking size.
QSize clamp_to_min_max(HWND h, QSize size) {
  MINMAXINFO info{};
  // The maximum starts at twice the screen and the minimum at zero; the procedure may change both.
  info.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXSCREEN) * 2, GetSystemMetrics(SM_CYSCREEN) * 2};
  SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // The minimum is applied before the maximum, so the maximum wins when they conflict, and a
  // negative maximum becomes 0.
  return size.expandedTo(QSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y))
      .boundedTo(QSize(std::max(info.ptMaxTrackSize.x, 0), std::max(info.ptMaxTrackSize.y, 0)));
}

}  // namespace

BOOL SetWindowPos(HWND h, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  Window* w = find_window(h);
  if (!w) return FALSE;
  QRect old = w->window_rect;
  // Negative sizes become 0.
  WINDOWPOS pos{h, insert_after, x, y, std::max(cx, 0), std::max(cy, 0), flags};
  // SWP_NOMOVE and SWP_NOSIZE fill in the current values, so WM_WINDOWPOSCHANGING always carries a
  // full rectangle.
  if (flags & SWP_NOMOVE) pos.x = old.x(), pos.y = old.y();
  if (flags & SWP_NOSIZE) pos.cx = old.width(), pos.cy = old.height();
  if (!(w->style & WS_CHILD) && (w->style & WS_THICKFRAME) && !(flags & SWP_NOSIZE)) {
    QSize clamped = clamp_to_min_max(h, QSize(pos.cx, pos.cy));
    pos.cx = clamped.width(), pos.cy = clamped.height();
  }
  // The procedure may edit `pos`, including its flags and hwndInsertAfter; everything below reads
  // the edited values.
  SendMessage(h, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  // The procedure may have destroyed the window.
  if (!(w = find_window(h))) return FALSE;

  QRect now(pos.x, pos.y, std::max(pos.cx, 0), std::max(pos.cy, 0));
  bool moved = now.topLeft() != old.topLeft();
  bool sized = now.size() != old.size();
  w->window_rect = now;
  // normal_rect follows only while the window is neither maximized nor minimized.
  if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->normal_rect = now;
  if (!(pos.flags & SWP_NOZORDER)) {
    restack(*w, pos.hwndInsertAfter);
    // The topmost band applies to top-level windows only.
    if (!(w->style & WS_CHILD) && (pos.hwndInsertAfter == HWND_TOPMOST || pos.hwndInsertAfter == HWND_NOTOPMOST)) {
      set_topmost(*w, pos.hwndInsertAfter == HWND_TOPMOST);
    }
  }
  // Taken before recomputing so the repaint can tell which area is newly exposed.
  QRect old_client = w->client_rect;
  if (sized || (pos.flags & SWP_FRAMECHANGED)) win::recompute_client_area(*w);
  // WM_NCCALCSIZE may have destroyed the window.
  if (!(w = find_window(h))) return FALSE;
  win::sync_widget(*w);
  // Children are synced too, because their widget positions depend on this window's client origin.
  for (HWND child : w->children) {
    if (Window* c = find_window(child)) win::sync_widget(*c);
  }
  if (!(pos.flags & SWP_NOREDRAW) && (sized || (pos.flags & SWP_FRAMECHANGED))) {
    UINT class_style = w->window_class->style;
    // The whole client area is repainted for CS_HREDRAW or CS_VREDRAW, a frame change, or a moved
    // client origin.
    bool redraw_all = (class_style & (CS_HREDRAW | CS_VREDRAW)) || (pos.flags & SWP_FRAMECHANGED) ||
                      old_client.topLeft() != w->client_rect.topLeft();
    QRegion area(QRect(QPoint(0, 0), w->client_rect.size()));
    // Otherwise only the newly exposed part is repainted. Example: a client area grown from 100x50
    // to 150x80 repaints the L-shaped strip outside 100x50.
    if (!redraw_all) area -= QRect(QPoint(0, 0), old_client.size());
    win::invalidate(*w, area, true, true);
  }
  if (pos.flags & SWP_SHOWWINDOW) ShowWindow(h, SW_SHOWNA);
  if (pos.flags & SWP_HIDEWINDOW) ShowWindow(h, SW_HIDE);
  // ShowWindow may have destroyed the window; the move itself still counts as done.
  if (!IsWindow(h)) return TRUE;

  WINDOWPOS changed = pos;
  // The changed message flags an unchanged position or size as SWP_NOMOVE or SWP_NOSIZE, unless
  // the frame changed.
  if (!moved && !(pos.flags & SWP_FRAMECHANGED)) changed.flags |= SWP_NOMOVE;
  if (!sized && !(pos.flags & SWP_FRAMECHANGED)) changed.flags |= SWP_NOSIZE;
  SendMessage(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
  return TRUE;
}

BOOL GetWindowPlacement(HWND h, WINDOWPLACEMENT* placement) {
  Window* w = find_window(h);
  if (!w || !placement) return FALSE;
  placement->flags = 0;
  // Minimized takes precedence over maximized, and maximized over visible.
  placement->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                       : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                       : (w->style & WS_VISIBLE)  ? SW_SHOWNORMAL
                                                  : SW_HIDE;
  // The minimized and maximized positions are not tracked and are reported as (-1,-1).
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  // A null normal_rect falls back to the current window rectangle.
  placement->rcNormalPosition = win::to_rect(w->normal_rect.isNull() ? w->window_rect : w->normal_rect);
  return TRUE;
}

BOOL SetWindowPlacement(HWND h, const WINDOWPLACEMENT* placement) {
  Window* w = find_window(h);
  if (!w || !placement) return FALSE;
  const RECT& r = placement->rcNormalPosition;
  // Cleared before the move so that SetWindowPos records the new rectangle as normal_rect.
  w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
  SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The messages sent by SetWindowPos may destroy the window.
  if (IsWindow(h)) ShowWindow(h, int(placement->showCmd));
  return TRUE;
}

BOOL BringWindowToTop(HWND h) {
  // Only the Z order changes: SWP_NOMOVE and SWP_NOSIZE keep the rectangle.
  return SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ClientToScreen(HWND h, POINT* p) {
  Window* w = find_window(h);
  if (!w || !p) return FALSE;
  // Adds the client area's screen origin.
  QPoint origin = win::client_origin_on_screen(*w);
  p->x += origin.x(), p->y += origin.y();
  return TRUE;
}

BOOL ScreenToClient(HWND h, POINT* p) {
  Window* w = find_window(h);
  if (!w || !p) return FALSE;
  // Subtracts the same origin that ClientToScreen adds.
  QPoint origin = win::client_origin_on_screen(*w);
  p->x -= origin.x(), p->y -= origin.y();
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  QPoint offset;
  // A null handle stands for the screen: it adds or removes no offset.
  if (from) {
    Window* w = find_window(from);
    // An unknown handle returns 0 and leaves the points untouched.
    if (!w) return 0;
    offset += win::client_origin_on_screen(*w);
  }
  if (to) {
    Window* w = find_window(to);
    if (!w) return 0;
    offset -= win::client_origin_on_screen(*w);
  }
  for (UINT i = 0; points && i < count; ++i) points[i].x += offset.x(), points[i].y += offset.y();
  // The offset is packed as two 16-bit values: an offset of (30,40) returns MAKELONG(30,40).
  return MAKELONG(WORD(short(offset.x())), WORD(short(offset.y())));
}

namespace {

bool shown(const Window& w) { return (w.style & WS_VISIBLE) != 0; }

// The deepest visible, enabled descendant of `w` under the screen point (or `w` itself).
HWND deepest_at(HWND h, QPoint screen) {
  // Callers pass only live handles, so `w` is not null here.
  Window* w = find_window(h);
  QPoint client = screen - win::client_origin_on_screen(*w);
  // A point outside the client area, for example on the frame, stops the search at `h`.
  if (!w->client_rect.translated(-w->client_rect.topLeft()).contains(client)) return h;
  // Children run front to back in their sibling list, so the first match is the topmost one.
  for (HWND child : w->children) {
    Window* c = find_window(child);
    if (c && shown(*c) && !(c->style & WS_DISABLED) && c->window_rect.contains(client) &&
        (c->shape.isEmpty() || c->shape.contains(client - c->window_rect.topLeft()))) {
      return deepest_at(child, screen);
    }
  }
  return h;
}

}  // namespace

HWND WindowFromPoint(POINT screen) {
  QPoint p(screen.x, screen.y);
  // Top-level windows are walked front to back.
  for (HWND top : win::top_level_order()) {
    Window* w = find_window(top);
    if (w && shown(*w) && !(w->style & WS_DISABLED) && w->window_rect.contains(p) &&
        (w->shape.isEmpty() || w->shape.contains(p - w->window_rect.topLeft()))) {
      return deepest_at(top, p);
    }
  }
  // Nothing of the program's there: the screen itself.
  return GetDesktopWindow();
}

// Looks one level deep only, and includes hidden and disabled children. A point outside the client
// area gives null.
HWND ChildWindowFromPoint(HWND parent, POINT client) {
  Window* w = find_window(parent);
  if (!w) return nullptr;
  QPoint p(client.x, client.y);
  if (!QRect(QPoint(0, 0), w->client_rect.size()).contains(p)) return nullptr;
  for (HWND child : w->children) {
    Window* c = find_window(child);
    if (c && c->window_rect.contains(p)) return child;
  }
  return parent;
}

BOOL SetWindowRgn(HWND h, HRGN region, BOOL redraw) {
  Window* w = find_window(h);
  if (!w) return FALSE;
  QRegion shape;
  if (const auto* r = gdi::object_as<gdi::RegionObject>(region)) {
    // A handle that is not a region leaves the shape empty, which means no clipping.
    for (const RECT& part : r->region.rects()) shape += win::to_qrect(part);
  }
  // The region handle is deleted once copied, so the caller must not use it afterwards.
  if (region) DeleteObject(region);
  w->shape = shape;
  // An empty region clears the widget's mask.
  if (w->widget) w->widget->setMask(shape);
  if (redraw && w->widget) w->widget->update();
  return TRUE;
}
