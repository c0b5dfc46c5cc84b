// One running program per key: the first start holds a lock file and listens on a local socket;
// a later start finds the lock held, hands its command line to the first over the socket and
// ends. The first raises its main window and acts on the arguments.
//
// The key is a folder (the program's settings folder): every program on that folder is one,
// whatever its environment (with or without a runtime folder, whatever temporary folder it was
// given). Its lock lies in up to three places, which every start takes in this order: the user's
// shared runtime folder ($XDG_RUNTIME_DIR, when there is one) and the user's lock folder in /tmp
// (runtime_folder.h, when it is the user's private folder), each under a name made of `name` and
// the key folder, and the key folder itself ("NAME.lock", where every start of earlier programs
// looks). A place whose file cannot be made or takes no line (no write permission, a read-only file
// system, a disk without a free block) takes no lock and is passed over; a user's lock folder that
// never will be the user's private one (another user's, open to others) is no place at all. A
// start that finds any place held by another process lets go of what it took and is a later start
// of that holder; the first holds every place that took its lock. The places that took no lock as
// the first started (a full disk, a folder without write permission) are tried again while the
// first runs, kRetakeMs after the start and then at twice the time before, up to kRetakeCapMs
// apart, kRetakeTries times in all; each is taken once it takes a lock (the disk freed, the folder
// made writable), unless another process holds it by then: so a later start of any environment
// meets a place the first holds. The tries end once every place is held, or with the last try. A
// start that no place takes runs unguarded until a place takes its lock; it then listens. A lock
// is an advisory lock on the open file: it goes with the process that holds it, however it ends.
//
// The holder writes into every lock it holds what it does, one line: "starting" as it takes the
// lock (whatever an earlier holder left there goes); the full path of its socket while it takes
// work; "ending" once it ends and takes no more work; "nosocket" and the path it last tried when no
// socket could be made at all. The socket lies in the shared runtime folder under a name made of
// `name` and the key folder, which is the runtime folder's lock's: only its holder
// listens there, and so removes a socket a holder before left. Otherwise, and where no socket can
// be made there, it lies in the holder's private temporary folder. A later start reads the line in
// the lock it found held and hands over only to a socket in a folder private to the user; it waits
// for an ending holder (so that its work is never handed to a program that will not open it), and
// gives up at once on a holder without a socket, or after a time on one that does not answer.
//
// The waiting runs the thread's event loop: it wakes a few times a second and for the socket, and
// uses no processor in between.
//
// Bytes on the socket: DWORD count, then per argument DWORD length and the UTF-8 bytes (all
// little-endian). A message larger than kMaxMessage is refused.
#pragma once

#include <QLocalServer>
#include <QTimer>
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
  // How long a start that waits gives a holder that does not end to take its work.
  static constexpr int kAnswerWait = 30000;
  // When the first tries again the places that took no lock: kRetakeMs after its start, then each
  // time twice as long after the try before, at most kRetakeCapMs, kRetakeTries tries in all (the
  // last some five minutes after the start). LUMO_TEST_RETAKE_MS=n, for tests only, makes the first
  // wait n milliseconds and every later one as many times n.
  static constexpr int kRetakeMs = 1000;
  static constexpr int kRetakeCapMs = 60000;
  static constexpr int kRetakeTries = 10;

  using Handler = std::function<void(const std::vector<std::string>& arguments)>;

  // `name` tells programs apart ("LumoKAL Class"); `key` is the folder whose programs are one, the
  // settings folder (config_folder.h) when none is given; `user_folder` the user's lock folder,
  // /tmp/lumokal-UID (runtime_folder.h) when none is given.
  explicit SingleInstance(std::string name, const std::string& key = {}, const std::string& user_folder = {});
  ~SingleInstance();

  // Why a start could not go on.
  enum class Failure {
    None,
    Busy,       // another process holds the lock
    NoAnswer,   // the holder of the lock neither took the work nor ended in the time given
    NoSocket,   // the holder runs but can take no work: it has no socket (holder_detail())
    Cancelled,  // the start gave up waiting (its Waiting said so, or stop_waiting)
  };

  // What the holder of the lock does, as its lock file says.
  enum class Holder {
    Starting,   // it has just taken the lock ("starting", or nothing said yet)
    Listening,  // it takes work on its socket
    Ending,     // it ends and takes no more work
    Deaf,       // it runs without a socket: none could be made
  };

  // True when this process is the first: it then holds the lock (or runs unguarded) and listens;
  // the handler gets the arguments of every later start. False with failure() Busy.
  bool acquire(Handler handler);
  enum class Start { First, HandedOver, Failed };
  // Called on each turn of a start that waits (a few times a second), with the time waited so far
  // and what the holder does; false gives up (Cancelled).
  using Waiting = std::function<bool(int64_t waited_ms, Holder holder)>;
  // The whole start of a process: takes the lock, or hands `arguments` to its holder; while the
  // holder does not take them (it is starting or ending) the lock is tried again. A holder without
  // a socket ends the start at once (NoSocket). Without `waiting` the start gives up when `wait_ms`
  // has passed (NoAnswer); with it, it waits as long as an ending holder lives and `waiting` goes
  // on, and `answer_ms` for a holder that neither ends nor answers (NoAnswer).
  Start start(const std::vector<std::string>& arguments, Handler handler, int wait_ms, Waiting waiting = nullptr,
              int answer_ms = kAnswerWait);
  // Ends the wait of a running start at once (Cancelled): for a button of the waiting note.
  void stop_waiting();

  // The first process stops taking later starts (they wait for its lock), and takes them again.
  void stop_listening();
  void listen_again();
  bool is_listening() const { return server_ && server_->isListening(); }
  // One try of the first's: it takes every place that took no lock before and takes one now, unless
  // another process holds it, and tells there what it does; an unguarded first that so comes to hold
  // a place listens. Runs on the first's timer (see kRetakeMs) while a place is missing; does
  // nothing when none is, or once the tries have ended.
  void take_missing_places();
  // The tries made so far, and the time until the next (-1: no more tries come).
  int retake_tries() const { return retake_tries_; }
  int next_retake_ms() const { return retake_.isActive() ? retake_.interval() : -1; }

  Failure failure() const { return failure_; }
  // Whether this process holds the lock (false for a later start, and for a first that runs
  // unguarded because no place takes its lock).
  bool guarded() const { return !held_.empty(); }
  // Why the key folder holds no lock (None when it does, or when it was not tried).
  base::OsError key_error() const { return key_error_; }
  // The key folder; the lock a later start reads (for the first, the first place it holds; for a
  // later start, the place it found held); the locks the first holds, in their order; and the full
  // path of this process's socket.
  const std::string& folder() const { return lock_folder_; }
  const std::string& lock_path() const { return lock_path_; }
  std::vector<std::string> held_locks() const;
  const std::string& server_name() const { return server_name_; }
  // For NoSocket: the socket path the holder last tried.
  const std::string& holder_detail() const { return holder_detail_; }

  // Decodes one message; false for malformed bytes.
  static bool decode(const std::string& bytes, std::vector<std::string>& arguments);
  static std::string encode(const std::vector<std::string>& arguments);

 private:
  enum class Take { Taken, Busy, Failed };
  // Takes the lock of `path` (its folder made when missing) into held_; why it failed in `error`.
  Take take_lock(const std::string& path, base::OsError& error);
  struct Place {
    std::string path;  // the lock file
    bool user = false;  // in the user's lock folder, which is made private first
    // It never takes a lock (a user's lock folder that is not the user's): no try is made for it.
    bool never = false;
  };
  // Takes the lock of `place`, marking a place that never takes one.
  Take take_place(Place& place, base::OsError& error);
  // Whether this process holds the lock of `path`.
  bool holds(const std::string& path) const;
  // Listens in the runtime folder, else in the private temporary folder; says which in the lock
  // file, or that there is none.
  bool listen();
  bool listen_at(const std::string& name);
  void release_locks();
  // Writes the holder's line into every lock it holds, and keeps it for the places taken later.
  void tell(const std::string& line);
  // Whether a place the first could hold is not held (the timer then runs).
  bool place_missing() const;
  // Starts the timer for the next try, or stops it when no place is missing or the tries have ended.
  void schedule_retake();
  // What the holder does, as its lock file says: its socket (Listening) or the path it tried
  // (Deaf) in `detail`.
  Holder holder_state(std::string& detail) const;

  struct HeldLock {
    std::string path;
    int fd;
  };

  std::string name_;
  std::string lock_folder_;
  // The lock files in the key folder and in the runtime folder (empty without one), and the name
  // of the lock in the shared places.
  std::string key_lock_;
  std::string runtime_lock_;
  std::string shared_lock_name_;
  // The places in the order a start takes them.
  std::vector<Place> places_;
  std::vector<HeldLock> held_;
  std::string lock_path_;
  std::string folder_;
  std::string server_name_;
  std::string holder_detail_;
  bool unguarded_ = false;
  Handler handler_;
  std::unique_ptr<QLocalServer> server_;
  std::string line_;
  QTimer retake_;
  int retake_tries_ = 0;
  int first_retake_ms_ = kRetakeMs;
  Failure failure_ = Failure::None;
  base::OsError key_error_ = base::OsError::None;
  std::function<void()> stop_wait_;
};

// What the first process does at a later start: brings its main window forward (restored when
// minimised), or the question that stands over it (modal_question.h), and gives back the works the start names (its arguments that are not switches), which
// the program opens from its own loop.
std::vector<CString> on_second_start(CWinApp& app, const std::vector<std::string>& arguments);

}  // namespace shell
