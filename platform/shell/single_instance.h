// One running program per key: the first start holds a lock file and listens on a local socket;
// a later start finds the lock held, hands its command line to the first over the socket and
// ends. The first raises its main window and acts on the arguments.
//
// The key is a folder (the program's settings folder): every program on that folder is one,
// whatever its environment (with or without a runtime folder, whatever temporary folder it was
// given). The lock file lies in the key folder itself, which is the user's own, so every start
// finds it; the lock is an advisory lock on the open file: it goes with the process that holds it,
// however it ends. The holder writes into the lock file where its socket lies (runtime_folder.h):
// a later start reads it there, and hands over only to a socket in a folder private to the user.
//
// A first program that is ending stops listening (stop_listening) before it saves: a later start
// then finds the lock held and no one to hand over to, and waits for the lock instead, so that its
// work is never handed to a program that will not open it.
//
// Bytes on the socket: DWORD count, then per argument DWORD length and the UTF-8 bytes (all
// little-endian). A message larger than kMaxMessage is refused.
#pragma once

#include <QLocalServer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/os_file.h"

class CWinApp;

namespace shell {

class SingleInstance {
 public:
  static constexpr size_t kMaxMessage = 64 * 1024;

  using Handler = std::function<void(const std::vector<std::string>& arguments)>;

  // `name` tells programs apart ("LumoKAL Class"); `key` is the folder whose programs are one, the
  // settings folder (config_folder.h) when none is given.
  explicit SingleInstance(std::string name, const std::string& key = {});
  ~SingleInstance();

  // Why a start could not go on.
  enum class Failure {
    None,
    Busy,      // another process holds the lock
    NoLock,    // the lock file cannot be made or locked (folder(), error())
    NoAnswer,  // the holder of the lock neither took the work nor ended in the time given
  };

  // True when this process is the first: it then holds the lock and listens; the handler gets
  // the arguments of every later start. False with failure() Busy or why the lock cannot be taken.
  bool acquire(Handler handler);
  // Hands the arguments (UTF-8) to the first process; true when it took them. A refused connection
  // (the first still starting) is tried again until the time is up.
  bool hand_over(const std::vector<std::string>& arguments, int timeout_ms = 3000) const;

  enum class Start { First, HandedOver, Failed };
  // Called between the tries of a start that waits, with the time waited so far; false gives up.
  using Waiting = std::function<bool(int64_t waited_ms)>;
  // The whole start of a process: takes the lock, or hands `arguments` to its holder; while the
  // holder does not listen (it is starting or ending) the lock is tried again. Without `waiting`
  // the start gives up when `wait_ms` has passed; with it, it waits as long as the holder lives
  // (holds the lock) and `waiting` goes on (Failed, NoAnswer when it gives up).
  Start start(const std::vector<std::string>& arguments, Handler handler, int wait_ms, Waiting waiting = nullptr);

  // The first process stops taking later starts (they wait for its lock), and takes them again.
  void stop_listening();
  void listen_again();
  bool is_listening() const { return server_ && server_->isListening(); }

  Failure failure() const { return failure_; }
  base::OsError error() const { return error_; }
  // The folder of the lock (the key folder), the lock file, and the full path of this process's
  // socket.
  const std::string& folder() const { return lock_folder_; }
  const std::string& lock_path() const { return lock_path_; }
  const std::string& server_name() const { return server_name_; }

  // Decodes one message; false for malformed bytes.
  static bool decode(const std::string& bytes, std::vector<std::string>& arguments);
  static std::string encode(const std::vector<std::string>& arguments);

 private:
  // One try: connects once, and false at once when no one listens or the listener goes away
  // without an answer.
  bool hand_over_once(const std::vector<std::string>& arguments, int timeout_ms) const;
  bool listen();
  void release_lock();
  // Writes where this process listens into the lock file (empty: it does not).
  void tell_socket(const std::string& socket) const;
  // The socket the holder of the lock listens on, as its lock file says; empty when none.
  std::string holder_socket() const;

  std::string name_;
  std::string lock_folder_;
  std::string lock_path_;
  std::string folder_;
  std::string server_name_;
  int lock_fd_ = -1;
  Handler handler_;
  std::unique_ptr<QLocalServer> server_;
  Failure failure_ = Failure::None;
  base::OsError error_ = base::OsError::None;
  base::OsError folder_error_ = base::OsError::None;
};

// What the first process does at a later start: brings its main window forward (restored when
// minimised) and gives back the works the start names (its arguments that are not switches), which
// the program opens from its own loop.
std::vector<CString> on_second_start(CWinApp& app, const std::vector<std::string>& arguments);

}  // namespace shell
