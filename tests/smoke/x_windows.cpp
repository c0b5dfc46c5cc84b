#include "tests/smoke/x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace lumo::test {
namespace {

// Windows come and go between two questions (one listed by its parent is gone when its attributes
// are asked for): every protocol error is counted and the question that met it answers "none".
int x_errors = 0;
int count_error(Display*, XErrorEvent*) {
  ++x_errors;
  return 0;
}

// A server that has gone away (a road stops it on purpose) leaves the connection dead instead of
// ending the test program.
int quiet_io_error(Display*) { return 0; }
void mark_dead(Display*, void* dead) { *static_cast<bool*>(dead) = true; }

std::optional<Window> window_of(const std::string& id) {
  if (id.empty()) return std::nullopt;
  char* end = nullptr;
  const unsigned long value = std::strtoul(id.c_str(), &end, 10);
  if (*end != '\0' || value == 0) return std::nullopt;
  return Window(value);
}

}  // namespace

struct XWindows::Connection {
  Display* display = nullptr;
  bool dead = false;
  Atom net_wm_name = 0;
  Atom utf8_string = 0;

  bool usable() const { return display && !dead; }

  // A text property's bytes, or nothing when the window lacks it (or is gone).
  std::optional<std::string> text_property(Window window, Atom property, Atom type) {
    const int errors = x_errors;
    Atom actual_type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actual_type, &format,
                                          &items, &after, &data);
    std::optional<std::string> text;
    if (status == Success && x_errors == errors && data && items > 0 && format == 8) {
      text = std::string(reinterpret_cast<const char*>(data), items);
    }
    if (data) XFree(data);
    return text;
  }

  // The name a window manager shows: the UTF-8 _NET_WM_NAME, else WM_NAME; up to its first NUL.
  std::string name_of(Window window) {
    std::optional<std::string> name = text_property(window, net_wm_name, utf8_string);
    if (!name) name = text_property(window, XA_WM_NAME, AnyPropertyType);
    std::string text = name.value_or(std::string());
    return text.substr(0, text.find('\0'));
  }

  std::optional<XWindowAttributes> attributes(Window window) {
    const int errors = x_errors;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || x_errors != errors) return std::nullopt;
    return attributes;
  }

  // The children of `window`, bottom of the stack first; with its parent in `parent`.
  std::vector<Window> children(Window window, Window* parent = nullptr) {
    const int errors = x_errors;
    Window root = 0, up = 0, *list = nullptr;
    unsigned int count = 0;
    std::vector<Window> out;
    if (XQueryTree(display, window, &root, &up, &list, &count) && x_errors == errors) out.assign(list, list + count);
    if (list) XFree(list);
    if (parent) *parent = up;
    return out;
  }

  // The shown windows below `window`: first its own children, then theirs, level by level down
  // each child in turn.
  void collect_visible(Window window, std::vector<Window>& out) {
    const std::vector<Window> below = children(window);
    for (Window child : below) {
      const std::optional<XWindowAttributes> a = attributes(child);
      if (a && a->map_state == IsViewable) out.push_back(child);
    }
    for (Window child : below) collect_visible(child, out);
  }

  std::vector<Window> visible() {
    std::vector<Window> out;
    for (int screen = 0; screen < ScreenCount(display); ++screen) collect_visible(RootWindow(display, screen), out);
    return out;
  }
};

XWindows::~XWindows() { close(); }

void XWindows::use(const std::string& display) {
  if (display != display_) close();
  display_ = display;
}

void XWindows::close() {
  if (!open_) return;
  // A dead connection's server is gone: closing then only frees it.
  XCloseDisplay(open_->display);
  delete open_;
  open_ = nullptr;
}

XWindows::Connection* XWindows::connection() {
  if (open_ && open_->dead) close();
  if (open_) return open_;
  if (display_.empty()) return nullptr;
  static const bool handlers = [] {
    XSetErrorHandler(count_error);
    XSetIOErrorHandler(quiet_io_error);
    return true;
  }();
  (void)handlers;
  Display* display = XOpenDisplay(display_.c_str());
  if (!display) return nullptr;
  open_ = new Connection;
  open_->display = display;
  XSetIOErrorExitHandler(display, mark_dead, &open_->dead);
  open_->net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  open_->utf8_string = XInternAtom(display, "UTF8_STRING", False);
  return open_->usable() ? open_ : nullptr;
}

std::vector<std::pair<std::string, std::string>> XWindows::visible_windows() {
  std::vector<std::pair<std::string, std::string>> out;
  Connection* c = connection();
  if (!c) return out;
  for (Window window : c->visible()) {
    std::string name = c->name_of(window);
    if (!c->usable()) return {};
    if (name.empty()) continue;
    names_seen_[std::to_string(window)] = name;
    out.emplace_back(std::to_string(window), std::move(name));
  }
  return out;
}

std::vector<std::string> XWindows::visible_windows_named(const std::string& title) {
  std::vector<std::string> out;
  for (const auto& [id, name] : visible_windows()) {
    if (name == title) out.push_back(id);
  }
  return out;
}

std::optional<std::string> XWindows::window_name(const std::string& id) {
  Connection* c = connection();
  const std::optional<Window> window = window_of(id);
  if (!c || !window || !c->attributes(*window)) return std::nullopt;
  std::string name = c->name_of(*window);
  if (!c->usable()) return std::nullopt;
  if (!name.empty()) names_seen_[id] = name;
  return name;
}

std::string XWindows::name_seen(const std::string& id) const {
  const auto seen = names_seen_.find(id);
  return seen == names_seen_.end() ? std::string() : seen->second;
}

std::optional<Geometry> XWindows::geometry(const std::string& id) {
  Connection* c = connection();
  const std::optional<Window> window = window_of(id);
  if (!c || !window) return std::nullopt;
  const std::optional<XWindowAttributes> a = c->attributes(*window);
  if (!a) return std::nullopt;
  // A child of the root has its place in its attributes; a window inside another one (a window
  // manager's frame) has its origin carried over to the root's coordinates.
  Window parent = 0;
  c->children(*window, &parent);
  Geometry g{a->x, a->y, a->width, a->height};
  if (parent != a->root) {
    Window child = 0;
    const int errors = x_errors;
    if (!XTranslateCoordinates(c->display, *window, a->root, 0, 0, &g.x, &g.y, &child) || x_errors != errors) {
      return std::nullopt;
    }
  }
  if (!c->usable()) return std::nullopt;
  return g;
}

std::optional<Geometry> XWindows::shown_geometry(const std::string& id) {
  Connection* c = connection();
  const std::optional<Window> window = window_of(id);
  if (!c || !window) return std::nullopt;
  const std::optional<XWindowAttributes> a = c->attributes(*window);
  if (!a || a->map_state != IsViewable) return std::nullopt;
  const std::optional<Geometry> place = geometry(id);
  if (!place || place->width <= 0 || place->height <= 0) return std::nullopt;
  return place;
}

bool XWindows::pops_up(const std::string& id) {
  Connection* c = connection();
  const std::optional<Window> window = window_of(id);
  if (!c || !window) return false;
  const std::optional<XWindowAttributes> a = c->attributes(*window);
  return a && a->override_redirect;
}

std::string XWindows::create_window(const std::string& name, bool shown, unsigned long background) {
  Connection* c = connection();
  if (!c) return {};
  const Window window =
      XCreateSimpleWindow(c->display, DefaultRootWindow(c->display), 40, 40, 200, 120, 0, 0, background);
  XStoreName(c->display, window, name.c_str());
  // A class hint as a program's top-level window carries (the focus is asked of the nearest
  // window that has one), and its keys counted for key_presses.
  XClassHint hint{const_cast<char*>("lumo-road"), const_cast<char*>("LumoRoad")};
  XSetClassHint(c->display, window, &hint);
  XSelectInput(c->display, window, KeyPressMask);
  if (shown) XMapWindow(c->display, window);
  XSync(c->display, False);
  if (!c->usable()) return {};
  names_seen_[std::to_string(window)] = name;
  return std::to_string(window);
}

void XWindows::paint_window(const std::string& id, int lines) {
  Connection* c = connection();
  const std::optional<Window> window = window_of(id);
  if (!c || !window) return;
  XSetWindowBackground(c->display, *window, 0xC0C0C0);
  XClearWindow(c->display, *window);
  GC gc = XCreateGC(c->display, *window, 0, nullptr);
  XSetForeground(c->display, gc, 0x000000);
  for (int line = 0; line < lines; ++line) XFillRectangle(c->display, *window, gc, 10, 10 + line * 10, 180, 2);
  XFreeGC(c->display, gc);
  XSync(c->display, False);
}

int XWindows::key_presses(const std::string& id) {
  Connection* c = connection();
  const std::optional<Window> window = window_of(id);
  if (!c || !window) return 0;
  XSync(c->display, False);
  int presses = 0;
  XEvent event;
  while (c->usable() && XCheckWindowEvent(c->display, *window, KeyPressMask, &event)) ++presses;
  return presses;
}

void XWindows::destroy_window(const std::string& id) {
  Connection* c = connection();
  const std::optional<Window> window = window_of(id);
  if (!c || !window) return;
  XDestroyWindow(c->display, *window);
  XSync(c->display, False);
}

std::string XWindows::focused_window() {
  Connection* c = connection();
  if (!c) return {};
  Window window = 0;
  int revert = 0;
  XGetInputFocus(c->display, &window, &revert);
  // Up from the focused window to the first that has a class hint: the top-level window a program
  // made, not a part inside it.
  while (c->usable() && window != None && window != PointerRoot) {
    const int errors = x_errors;
    XClassHint hint{};
    if (XGetClassHint(c->display, window, &hint) && x_errors == errors) {
      if (hint.res_name) XFree(hint.res_name);
      if (hint.res_class) XFree(hint.res_class);
      return std::to_string(window);
    }
    Window parent = 0;
    c->children(window, &parent);
    if (x_errors != errors && parent == 0) return {};
    window = parent;
  }
  return {};
}

bool XWindows::window_manager_runs() {
  Connection* c = connection();
  if (!c) return false;
  const std::optional<XWindowAttributes> root = c->attributes(DefaultRootWindow(c->display));
  return root && (root->all_event_masks & SubstructureRedirectMask) != 0;
}

}  // namespace lumo::test
