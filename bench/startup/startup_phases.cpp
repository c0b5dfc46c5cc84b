// The probe of the start-up benchmark: the program itself (the same application object, the same
// libraries, the same entry), which writes on standard output when its start reaches each phase,
// as "NAME NANOSECONDS CPU_NANOSECONDS" (the steady clock, and the processor time the process has
// used): main and resources from the entry, the others from the first message a window gets (the
// first window at all, the main frame, the first sheet's frame, the main frame shown).
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/shell/program_main.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_api.h"
#include "platform/win/window_styles.h"
#include "resources/program_resources.h"
#include "shell/lumo_app.h"

CLumoApp theApp;

namespace {

long long Nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void Mark(const char* name) {
  std::printf("%s %lld %lld\n", name, Nanoseconds(CLOCK_MONOTONIC), Nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
  std::fflush(stdout);
}

// Marks each phase once, at the first message that shows it was reached.
void Watch(HWND h, UINT message, WPARAM wParam, LPARAM) {
  static bool first_window = false, main_frame = false, sheet_frame = false, shown = false;
  if (!first_window) {
    first_window = true;
    Mark("first_window");
  }
  char name[64] = {};
  ::GetClassName(h, name, sizeof name);
  const bool is_main_frame = std::string(name) == "LumoKAL Class";
  if (!main_frame && is_main_frame) {
    main_frame = true;
    Mark("main_frame");
  }
  if (!sheet_frame && message == WM_NCCREATE && (::GetWindowLong(h, GWL_EXSTYLE) & WS_EX_MDICHILD)) {
    sheet_frame = true;
    Mark("sheet_frame");
  }
  if (!shown && is_main_frame && message == WM_SHOWWINDOW && wParam) {
    shown = true;
    Mark("main_frame_shown");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Mark("main");
  resources::register_program_resources();
  Mark("resources");
  win::set_message_observer(Watch);
  return lumo_main(argc, argv);
}
