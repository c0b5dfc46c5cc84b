#include "platform/shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/base/byte_io.h"
#include "platform/base/config_folder.h"
#include "platform/base/cp1250.h"
#include "platform/base/runtime_folder.h"
#include "platform/base/temp_folder.h"
#include "platform/framework/app.h"
#include "platform/win/modal_question.h"

namespace shell {
namespace {

// FNV-1a, 64 bits, as sixteen hex digits: the key folder in a file name.
std::string key_digest(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) out[size_t(i)] = kDigits[hash & 0xF];
  return out;
}

// The key folder as an absolute path with its links and dots resolved: one folder, one spelling.
std::string key_folder(const std::string& key) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(key, error), error);
  if (error) path = key;
  std::string text = path.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// What a holder writes in its lock file when it has just taken the lock, and when it takes no work.
constexpr const char* kStartingLine = "starting";
constexpr const char* kEndingLine = "ending";
constexpr const char* kNoSocketLine = "nosocket";
// How often a start that waits looks at the lock, in milliseconds.
constexpr int kTurnMs = 200;

// Writes `line` over what the lock file `fd` holds. The new line goes over the old one before the
// file is cut to it: a reader meanwhile finds one of the two whole lines first. The first line
// takes the file's first block, which the later lines (shorter than a block) only write over.
base::OsError write_line(int fd, const std::string& line) {
  const std::string text = line + "\n";
  const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
  if (written != ssize_t(text.size())) return written < 0 ? base::os_error_from_errno(errno) : base::OsError::NoSpace;
  return ::ftruncate(fd, off_t(text.size())) == 0 ? base::OsError::None : base::os_error_from_errno(errno);
}

}  // namespace

SingleInstance::SingleInstance(std::string name, const std::string& key, const std::string& user_folder)
    : name_(std::move(name)) {
  lock_folder_ = key_folder(key.empty() ? base::config_folder() : key);
  key_lock_ = lock_folder_ + "/" + name_ + ".lock";
  shared_lock_name_ = name_ + "-" + key_digest(lock_folder_) + ".lock";
  if (const std::string shared = base::shared_runtime_folder(); !shared.empty()) {
    runtime_lock_ = shared + "/" + shared_lock_name_;
    places_.push_back({runtime_lock_});
  }
  const std::string user = user_folder.empty() ? base::user_lock_folder_path() : user_folder;
  places_.push_back({user + "/" + shared_lock_name_, true});
  places_.push_back({key_lock_});
  base::runtime_folder(folder_);
  server_name_ = folder_ + "/" + name_ + "-" + key_digest(lock_folder_);
  if (const char* test = std::getenv("LUMO_TEST_RETAKE_MS"); test && std::atoi(test) > 0) {
    first_retake_ms_ = std::min(std::atoi(test), kRetakeMs);
  }
  retake_.setSingleShot(true);
  QObject::connect(&retake_, &QTimer::timeout, [this] { take_missing_places(); });
}

SingleInstance::~SingleInstance() {
  server_.reset();
  release_locks();
}

std::string SingleInstance::encode(const std::vector<std::string>& arguments) {
  std::string out;
  auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
  };
  put(uint32_t(arguments.size()));
  for (const std::string& a : arguments) {
    put(uint32_t(a.size()));
    out += a;
  }
  return out;
}

bool SingleInstance::decode(const std::string& bytes, std::vector<std::string>& arguments) {
  arguments.clear();
  if (bytes.size() > kMaxMessage) return false;
  base::ByteReader r(bytes.data(), bytes.size());
  uint32_t count = r.u32();
  if (!r.ok() || count > r.remaining() / 4) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t length = r.u32();
    if (!r.ok() || length > r.remaining()) return false;
    std::string a(length, '\0');
    r.bytes(a.data(), length);
    arguments.push_back(std::move(a));
  }
  return r.ok() && r.remaining() == 0;
}

SingleInstance::Take SingleInstance::take_lock(const std::string& path, base::OsError& error) {
  if ((error = base::make_folders(path.substr(0, path.rfind('/')))) != base::OsError::None) return Take::Failed;
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      error = base::os_error_from_errno(errno);
      return Take::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      if (err == EWOULDBLOCK) return Take::Busy;
      error = base::os_error_from_errno(err);
      return Take::Failed;
    }
    // The holder before removes the file as it ends: the lock counts only on the file that still
    // has the name.
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      // What a holder before left in the file (one that died says nothing more) goes, and the file
      // says that this one starts. A file that cannot take that line (a disk without a free block)
      // would not take the line naming the socket either, and no later start could hand over: the
      // place takes no lock.
      error = ::ftruncate(fd, 0) == 0 ? write_line(fd, kStartingLine) : base::os_error_from_errno(errno);
      if (error == base::OsError::None) {
        held_.push_back({path, fd});
        return Take::Taken;
      }
      ::unlink(path.c_str());
      ::close(fd);
      return Take::Failed;
    }
    ::close(fd);
  }
  error = base::OsError::Io;
  return Take::Failed;
}

SingleInstance::Take SingleInstance::take_place(Place& place, base::OsError& error) {
  if (place.user) {
    error = base::make_user_lock_folder(place.path.substr(0, place.path.rfind('/')));
    // Another user's folder, or one open to others, is passed over and never changed; it keeps no
    // try coming (it is looked at again only while another place is missing).
    place.never = error == base::OsError::Access;
    if (error != base::OsError::None) return Take::Failed;
  }
  return take_lock(place.path, error);
}

bool SingleInstance::holds(const std::string& path) const {
  return std::any_of(held_.begin(), held_.end(), [&](const HeldLock& lock) { return lock.path == path; });
}

bool SingleInstance::acquire(Handler handler) {
  if (!held_.empty() || unguarded_) return true;
  key_error_ = base::OsError::None;
  for (Place& place : places_) {
    base::OsError error = base::OsError::None;
    const Take taken = take_place(place, error);
    if (taken == Take::Busy) {
      // Another process holds this place: it is the first, whatever place took no lock for it.
      // What this start took goes, and the holder is read here.
      release_locks();
      lock_path_ = place.path;
      failure_ = Failure::Busy;
      return false;
    }
    if (taken == Take::Failed && place.path == key_lock_) key_error_ = error;
  }
  // No place took the lock: no later start could find the socket.
  unguarded_ = held_.empty();
  lock_path_ = unguarded_ ? std::string() : held_.front().path;
  failure_ = Failure::None;
  handler_ = std::move(handler);
  if (!unguarded_) listen();
  schedule_retake();
  return true;
}

bool SingleInstance::place_missing() const {
  return std::any_of(places_.begin(), places_.end(),
                     [&](const Place& place) { return !place.never && !holds(place.path); });
}

void SingleInstance::schedule_retake() {
  // The timer belongs to the thread that made this object: a start on another thread (a test's)
  // leaves it.
  if (retake_.thread() != QThread::currentThread()) return;
  if (!place_missing() || retake_tries_ >= kRetakeTries) {
    retake_.stop();
    return;
  }
  const int cap = first_retake_ms_ * (kRetakeCapMs / kRetakeMs);
  int wait = first_retake_ms_;
  for (int i = 0; i < retake_tries_ && wait < cap; ++i) wait *= 2;
  retake_.start(std::min(wait, cap));
}

void SingleInstance::take_missing_places() {
  // Only the first tries: a later start holds nothing, nor does a first that let go; it tries while
  // a place is missing, so many times.
  if ((held_.empty() && !unguarded_) || !place_missing() || retake_tries_ >= kRetakeTries) return;
  ++retake_tries_;
  bool took = false;
  for (Place& place : places_) {
    base::OsError error = base::OsError::None;
    // A place another process holds stays its own.
    if (!holds(place.path) && take_place(place, error) == Take::Taken) took = true;
  }
  if (took) {
    // The places keep the order of a start: they are let go of from the last.
    const auto rank = [this](const HeldLock& lock) { return lock.path == runtime_lock_ ? 0 : lock.path == key_lock_ ? 2 : 1; };
    std::stable_sort(held_.begin(), held_.end(), [&](const HeldLock& a, const HeldLock& b) { return rank(a) < rank(b); });
    unguarded_ = false;
    lock_path_ = held_.front().path;
    // A first that ran unguarded has said nothing yet: it listens now, unless it already ends.
    if (line_.empty()) {
      listen();
    } else {
      tell(line_);
    }
  }
  schedule_retake();
}

std::vector<std::string> SingleInstance::held_locks() const {
  std::vector<std::string> paths;
  for (const HeldLock& lock : held_) paths.push_back(lock.path);
  return paths;
}

void SingleInstance::release_locks() {
  for (auto lock = held_.rbegin(); lock != held_.rend(); ++lock) {
    ::unlink(lock->path.c_str());
    ::close(lock->fd);
  }
  held_.clear();
}

void SingleInstance::tell(const std::string& line) {
  line_ = line;
  for (const HeldLock& lock : held_) write_line(lock.fd, line);
}

SingleInstance::Holder SingleInstance::holder_state(std::string& detail) const {
  detail.clear();
  const int fd = lock_path_.empty() ? -1 : ::open(lock_path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Holder::Starting;
  char buffer[4096];
  const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  ::close(fd);
  if (n <= 0) return Holder::Starting;
  const std::string text(buffer, size_t(n));
  const size_t end = text.find('\n');
  if (end == std::string::npos) return Holder::Starting;
  const std::string line = text.substr(0, end);
  if (line.size() > 1 && line[0] == '/') {
    detail = line;
    return Holder::Listening;
  }
  if (line == kEndingLine) return Holder::Ending;
  if (line.rfind(kNoSocketLine, 0) == 0) {
    detail = line.substr(std::min(line.size(), std::strlen(kNoSocketLine) + 1));
    return Holder::Deaf;
  }
  return Holder::Starting;
}

bool SingleInstance::listen() {
  // The socket's name in the runtime folder belongs to the holder of the runtime folder's lock:
  // only that holder listens there. Otherwise, and where no socket can be made there (a path too
  // long for a socket's name, a full folder), the private temporary folder, whose path is the
  // later start's to read.
  const bool runtime_held = holds(runtime_lock_);
  std::string tried;
  for (const std::string& folder : {runtime_held ? folder_ : std::string(), base::temp_folder()}) {
    if (folder.empty()) continue;
    const std::string name = folder + "/" + name_ + "-" + key_digest(lock_folder_);
    if (name == tried) continue;
    tried = name;
    if (listen_at(name)) return true;
  }
  tell(std::string(kNoSocketLine) + " " + tried);
  return false;
}

bool SingleInstance::listen_at(const std::string& name) {
  // A socket left by a process that died would stop listen. The name is this holder's own: the
  // runtime folder's lock is held, or the folder is the process's private one.
  QLocalServer::removeServer(QString::fromStdString(name));
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(QString::fromStdString(name))) {
    server_.reset();
    return false;
  }
  server_name_ = name;
  tell(name);
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      auto buffer = std::make_shared<std::string>();
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer, handler = handler_] {
        QByteArray data = socket->readAll();
        buffer->append(data.constData(), size_t(data.size()));
        if (buffer->size() > kMaxMessage) {
          socket->abort();
          return;
        }
        std::vector<std::string> arguments;
        if (decode(*buffer, arguments)) {
          socket->write("1", 1);
          socket->flush();
          if (handler) handler(arguments);
          socket->disconnectFromServer();
        }
      });
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  return true;
}

void SingleInstance::stop_listening() {
  // Closing removes the socket's name; starts that connected but were not answered are cut off and
  // wait for the lock.
  server_.reset();
  tell(kEndingLine);
}

void SingleInstance::listen_again() {
  if (!held_.empty() && !is_listening()) listen();
}

namespace {
// Work is never handed to a socket in a folder others may write.
bool private_socket(const std::string& socket) {
  return !socket.empty() && base::check_private_folder(socket.substr(0, socket.rfind('/'))) == base::OsError::None;
}
}  // namespace

SingleInstance::Start SingleInstance::start(const std::vector<std::string>& arguments, Handler handler, int wait_ms,
                                            Waiting waiting, int answer_ms) {
  if (acquire(handler)) return Start::First;
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  std::optional<Start> result;
  const auto finish = [&](Start start, Failure failure) {
    if (result) return;
    result = start;
    failure_ = failure;
    loop.quit();
  };
  stop_wait_ = [&] { finish(Start::Failed, Failure::Cancelled); };

  // One connection to the holder at a time, kept until it answers or goes: the same work is never
  // sent twice to a holder that is slow to read it.
  const std::string message = encode(arguments);
  std::unique_ptr<QLocalSocket> socket;
  bool connection_over = false;
  std::string answer;
  const auto connect_to = [&](const std::string& path) {
    socket = std::make_unique<QLocalSocket>();
    connection_over = false;
    answer.clear();
    QLocalSocket* s = socket.get();
    QObject::connect(s, &QLocalSocket::connected, s, [s, &message] { s->write(message.data(), qint64(message.size())); });
    // The answer may come with the end of the connection: what is left to read is read first.
    const auto read_answer = [&, s] {
      if (s->bytesAvailable() > 0) answer += s->readAll().toStdString();
      if (answer == "1") finish(Start::HandedOver, Failure::None);
    };
    QObject::connect(s, &QLocalSocket::readyRead, s, read_answer);
    QObject::connect(s, &QLocalSocket::disconnected, s, [&, read_answer] {
      read_answer();
      connection_over = true;
    });
    QObject::connect(s, &QLocalSocket::errorOccurred, s, [&] { connection_over = true; });
    s->connectToServer(QString::fromStdString(path));
  };

  // Since when the holder has neither ended nor answered (-1: it ends).
  int64_t unanswered_since = -1;
  const auto turn = [&] {
    if (result) return;
    if (acquire(handler)) {
      finish(Start::First, Failure::None);
      return;
    }
    if (connection_over) socket.reset();
    std::string detail;
    const Holder holder = holder_state(detail);
    const int64_t waited = clock.elapsed();
    if (holder == Holder::Deaf) {
      holder_detail_ = detail;
      finish(Start::Failed, Failure::NoSocket);
      return;
    }
    if (holder == Holder::Ending) {
      unanswered_since = -1;
    } else if (unanswered_since < 0) {
      unanswered_since = waited;
    }
    if (holder == Holder::Listening && !socket && private_socket(detail)) connect_to(detail);
    if (!waiting) {
      if (waited >= wait_ms) finish(Start::Failed, Failure::NoAnswer);
    } else if (!waiting(waited, holder)) {
      finish(Start::Failed, Failure::Cancelled);
    } else if (unanswered_since >= 0 && waited - unanswered_since >= answer_ms) {
      finish(Start::Failed, Failure::NoAnswer);
    }
  };
  QTimer timer;
  timer.setInterval(kTurnMs);
  QObject::connect(&timer, &QTimer::timeout, &loop, turn);
  timer.start();
  turn();
  if (!result) loop.exec();
  timer.stop();
  stop_wait_ = nullptr;
  socket.reset();
  return *result;
}

void SingleInstance::stop_waiting() {
  if (stop_wait_) stop_wait_();
}

std::vector<CString> on_second_start(CWinApp& app, const std::vector<std::string>& arguments) {
  if (CWnd* main = app.m_pMainWnd; main && main->m_hWnd) {
    if (main->IsIconic()) main->ShowWindow(SW_RESTORE);
    // A question up over the window (a message box at its start) stays in front of it.
    if (!win::bring_question_forward(main->m_hWnd)) main->SetForegroundWindow();
  }
  std::vector<CString> works;
  for (const std::string& a : arguments) {
    CString path(base::cp1250::from_utf8(a));
    if (!path.IsEmpty() && !CCommandLineInfo::IsSwitch(path)) works.push_back(path);
  }
  return works;
}

}  // namespace shell
