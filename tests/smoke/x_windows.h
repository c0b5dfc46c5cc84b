// Questions a road asks an X server about its windows (which are shown, their names, places and
// which one has the keyboard), answered over one connection the road keeps open: a poll then costs
// a few round trips instead of starting a program. Windows are named by their ids in decimal, as
// the input tool the roads drive the program with takes them.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumo::test {

// A window's place on the screen: its inside's top left corner in screen coordinates and its
// inside's size.
struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Geometry&) const = default;
};

class XWindows {
 public:
  XWindows() = default;
  XWindows(const XWindows&) = delete;
  XWindows& operator=(const XWindows&) = delete;
  ~XWindows();

  // Points the questions at `display` (":7"); the connection opens at the first question and opens
  // again when the display changes or its server went away since.
  void use(const std::string& display);
  // Closes the connection (before its server stops).
  void close();

  // The windows shown on the screen (mapped, with every ancestor mapped) that carry a name: id and
  // name in UTF-8, parents' children before grandchildren, in stacking order from the bottom.
  std::vector<std::pair<std::string, std::string>> visible_windows();
  // The ids of the shown windows named exactly `title`.
  std::vector<std::string> visible_windows_named(const std::string& title);
  // A window's name (empty when it has none), or nothing when there is no such window.
  std::optional<std::string> window_name(const std::string& id);
  // A window's place, or nothing when there is no such window.
  std::optional<Geometry> geometry(const std::string& id);
  // A window's place while it is shown (mapped, with every ancestor mapped) and has a size; nothing
  // when it is not shown, or gone.
  std::optional<Geometry> shown_geometry(const std::string& id);
  // Whether a window sets itself where it wants, past any window manager (a tool tip, a menu, a
  // pop-up); false when it is none of those, or gone.
  bool pops_up(const std::string& id);
  // The name the window last had when a question saw it, or empty: a window that went is named by it.
  std::string name_seen(const std::string& id) const;
  // The top-level window that has the keyboard focus (the focused window, or its nearest ancestor
  // that has a class hint), or empty when no window has it.
  std::string focused_window();
  // Whether a window manager manages the windows (a client redirects the root window's children).
  bool window_manager_runs();

  // A top-level window of the road's own, named `name`, mapped when `shown`, its inside the colour
  // `background` (0xRRGGBB; white unless black is asked for, as a program's window stands before
  // the program paints it); it lasts until destroy_window or until the connection closes. Its id,
  // or empty when the server is gone.
  std::string create_window(const std::string& name, bool shown, unsigned long background = 0xFFFFFF);
  // The keys pressed in a window of the road's own since it was made or last asked.
  int key_presses(const std::string& id);
  // Paints the window as a program paints its face: the dialogs' grey, with `lines` black lines
  // across it (its ink), each 2 pixels high and 10 apart from the top.
  void paint_window(const std::string& id, int lines);
  void destroy_window(const std::string& id);

 private:
  struct Connection;
  Connection* connection();

  std::string display_;
  Connection* open_ = nullptr;
  std::map<std::string, std::string> names_seen_;
};

}  // namespace lumo::test
