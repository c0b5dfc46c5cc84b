#include "platform/shell/program_main.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/controls/standard_controls.h"
#include "platform/framework/app.h"
#include "platform/win/window_api.h"

namespace {

// Windows, timers and cached drawing objects live in the layer's tables until the process ends,
// so the Qt application they stand on is never destroyed. Qt keeps a reference to the argument
// count and takes its own options (-display, -platform and the like) out of `argv`, lowering the
// count: what is left is the program's.
int& qt_argument_count() {
  static int count = 0;
  return count;
}

QApplication& qt_application(int argc, char** argv) {
  qt_argument_count() = argc;
  static QApplication* application =
      std::make_unique<QApplication>(qt_argument_count(), argv).release();
  return *application;
}

// Whatever top-level window the program left behind goes before the process ends, so every
// window object sees its own destruction.
void destroy_remaining_windows() {
  std::vector<HWND> tops;
  for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) tops.push_back(top);
  for (HWND top : tops) {
    if (IsWindow(top)) DestroyWindow(top);
  }
  CWnd::DeleteTempMap();
}

// Whether the application is running: from its start-up to its end, lumo_main's.
bool application_running = false;

// The process ended while the application runs, from inside one of its message loops: Qt ends it
// with status 1 when its display connection breaks. The statics the run made (the temporary
// folder, the memory blocks) have gone by now, but the application object, a global made before
// them, still holds its documents and windows, which would use those statics as it is destroyed:
// the process ends here, without destroying it. Registered first, this runs after every exit
// handler and destructor of the run; the normal end returns from lumo_main first and passes by.
void end_running_application() {
  if (!application_running) return;
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace

int lumo_main(int argc, char** argv) {
  std::atexit(end_running_application);
  QApplication& qt = qt_application(argc, argv);
  // The program ends when its main window goes (WM_QUIT), not when Qt sees no window left.
  qt.setQuitOnLastWindowClosed(false);
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  controls::register_standard_controls();
  app->SetCommandLine(qt_argument_count(), argv);

  int code = 1;
  application_running = true;
  if (app->InitInstance()) {
    code = app->Run();
  } else {
    if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
    app->ExitInstance();
    code = app->m_nFailedStartCode;
  }
  destroy_remaining_windows();
  application_running = false;
  return code;
}
