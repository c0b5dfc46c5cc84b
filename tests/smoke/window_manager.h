// A window manager (twm) for the roads that are walked with one managing the windows: fonts every X
// server has, windows placed where the program puts them, and no title bar or border of its own, so
// that a window's place reads the same as without a window manager.
#pragma once

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/smoke/child_process.h"

namespace lumo::test {

// twm started on the display that `environment` names, its settings written into `folder`; null
// when it did not start or ended at once.
inline std::unique_ptr<ChildProcess> start_window_manager(const std::string& folder,
                                                          const std::vector<std::string>& environment) {
  const std::string settings = folder + "/twmrc";
  std::ofstream(settings) << "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\n"
                             "IconFont \"fixed\"\nIconManagerFont \"fixed\"\nUsePPosition \"on\"\n"
                             "RandomPlacement\nNoGrabServer\nNoTitle\nBorderWidth 0\n";
  auto manager = std::make_unique<ChildProcess>(ChildProcess::Options{{"twm", "-f", settings}, environment, false, -1});
  if (!manager->started()) return nullptr;
  usleep(800000);
  if (manager->wait_for(std::chrono::milliseconds(0)).has_value()) return nullptr;
  return manager;
}

}  // namespace lumo::test
