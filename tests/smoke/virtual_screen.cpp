#include "tests/smoke/virtual_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>

namespace lumo::test {
namespace {

// Whether a client reaches the server of display `number` both ways the X library tries: the
// abstract socket first, then the socket file.
bool answers(int number) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  for (bool abstract : {true, false}) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
    const bool reached = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    if (!reached) return false;
  }
  return true;
}

}  // namespace

bool VirtualScreen::Start(const std::string& screen_folder, std::string* error) {
  using namespace std::chrono_literals;
  folder_ = screen_folder;
  // The display is chosen at random far above the numbers desktops and other servers on the machine
  // take (a server elsewhere on the host may hold a low number's abstract socket without a lock file
  // here), and another is tried when the server cannot take it. Xvfb writes its number to the
  // descriptor it is given once it accepts connections, or ends when the display is taken. The
  // server never starts over when its last client goes: a program started just then would find no
  // server to connect to.
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<int> numbers(1000, 29999);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int number = numbers(random);
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
      *error = "no pipe";
      return false;
    }
    server_ = std::make_unique<ChildProcess>(ChildProcess::Options{
        .arguments = {"Xvfb", ":" + std::to_string(number), "-displayfd", std::to_string(ready[1]), "-screen", "0",
                      "1024x768x24", "-fbdir", screen_folder, "-nolisten", "tcp", "-noreset"},
        .inherited_fd = ready[1]});
    close(ready[1]);
    std::string written;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (written.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd fd{ready[0], POLLIN, 0};
      if (poll(&fd, 1, 200) <= 0) continue;
      char buffer[16];
      ssize_t n = read(ready[0], buffer, sizeof buffer);
      if (n <= 0) break;
      written.append(buffer, size_t(n));
    }
    close(ready[0]);
    if (!server_->started()) {
      *error = "Xvfb did not start";
      return false;
    }
    if (written == std::to_string(number) + "\n" && answers(number)) {
      display_ = ":" + std::to_string(number);
      return true;
    }
    server_.reset();
  }
  *error = "Xvfb took none of the displays tried";
  return false;
}

}  // namespace lumo::test
