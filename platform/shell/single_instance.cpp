#include "platform/shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/base/byte_io.h"
#include "platform/base/config_folder.h"
#include "platform/base/cp1250.h"
#include "platform/base/runtime_folder.h"
#include "platform/framework/app.h"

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

}  // namespace

SingleInstance::SingleInstance(std::string name, const std::string& key) : name_(std::move(name)) {
  lock_folder_ = key_folder(key.empty() ? base::config_folder() : key);
  lock_path_ = lock_folder_ + "/" + name_ + ".lock";
  folder_error_ = base::runtime_folder(folder_);
  server_name_ = folder_ + "/" + name_ + "-" + key_digest(lock_folder_);
}

SingleInstance::~SingleInstance() {
  server_.reset();
  release_lock();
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

bool SingleInstance::acquire(Handler handler) {
  if (lock_fd_ >= 0) return true;
  if ((error_ = folder_error_) != base::OsError::None ||
      (error_ = base::make_folders(lock_folder_)) != base::OsError::None) {
    failure_ = Failure::NoLock;
    return false;
  }
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = ::open(lock_path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      error_ = base::os_error_from_errno(errno);
      failure_ = Failure::NoLock;
      return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      error_ = err == EWOULDBLOCK ? base::OsError::None : base::os_error_from_errno(err);
      failure_ = err == EWOULDBLOCK ? Failure::Busy : Failure::NoLock;
      return false;
    }
    // The holder before removes the file as it ends: the lock counts only on the file that still
    // has the name.
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::lstat(lock_path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      lock_fd_ = fd;
      break;
    }
    ::close(fd);
  }
  if (lock_fd_ < 0) {
    error_ = base::OsError::Io;
    failure_ = Failure::NoLock;
    return false;
  }
  failure_ = Failure::None;
  error_ = base::OsError::None;
  handler_ = std::move(handler);
  listen();
  return true;
}

void SingleInstance::release_lock() {
  if (lock_fd_ < 0) return;
  ::unlink(lock_path_.c_str());
  ::close(lock_fd_);
  lock_fd_ = -1;
}

void SingleInstance::tell_socket(const std::string& socket) const {
  if (lock_fd_ < 0) return;
  const std::string line = socket.empty() ? std::string() : socket + "\n";
  if (::ftruncate(lock_fd_, 0) != 0) return;
  if (!line.empty()) (void)!::pwrite(lock_fd_, line.data(), line.size(), 0);
}

std::string SingleInstance::holder_socket() const {
  const int fd = ::open(lock_path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  char buffer[4096];
  const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  ::close(fd);
  if (n <= 0) return {};
  const std::string text(buffer, size_t(n));
  const size_t end = text.find('\n');
  if (end == std::string::npos || end == 0 || text[0] != '/') return {};
  return text.substr(0, end);
}

bool SingleInstance::listen() {
  // A socket left by a process that died would stop listen; only the holder of the lock gets here.
  QLocalServer::removeServer(QString::fromStdString(server_name_));
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(QString::fromStdString(server_name_))) return false;
  tell_socket(server_name_);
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
  tell_socket({});
}

void SingleInstance::listen_again() {
  if (lock_fd_ >= 0 && !is_listening()) listen();
}

bool SingleInstance::hand_over_once(const std::vector<std::string>& arguments, int timeout_ms) const {
  // Work is never handed to a socket in a folder others may write.
  const std::string holder = holder_socket();
  if (holder.empty() || base::check_private_folder(holder.substr(0, holder.rfind('/'))) != base::OsError::None)
    return false;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(holder));
  if (!socket.waitForConnected(std::max(timeout_ms, 0))) return false;
  std::string message = encode(arguments);
  socket.write(message.data(), qint64(message.size()));
  if (!socket.waitForBytesWritten(timeout_ms)) return false;
  // The first process answers once it has the whole message; a first that ends without answering
  // closes the connection.
  std::string answer;
  while (answer.empty() && socket.waitForReadyRead(timeout_ms)) answer += socket.readAll().toStdString();
  answer += socket.readAll().toStdString();
  return answer == "1";
}

bool SingleInstance::hand_over(const std::vector<std::string>& arguments, int timeout_ms) const {
  // Two starts at once: the first may hold the lock before it listens, so a refused connection is
  // tried again until the time is up.
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    if (hand_over_once(arguments, int(std::max<qint64>(timeout_ms - clock.elapsed(), 0)))) return true;
    if (clock.elapsed() >= timeout_ms) return false;
    QThread::msleep(50);
  }
}

SingleInstance::Start SingleInstance::start(const std::vector<std::string>& arguments, Handler handler, int wait_ms,
                                            Waiting waiting) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    if (acquire(handler)) return Start::First;
    if (failure_ != Failure::Busy) return Start::Failed;
    const qint64 waited = clock.elapsed();
    if (waiting ? !waiting(waited) : waited >= wait_ms) break;
    // Each try waits for an answer a bounded time, so that a waiting start stays responsive.
    const qint64 left = waiting ? 3000 : std::min<qint64>(wait_ms - waited, 3000);
    if (hand_over_once(arguments, int(std::max<qint64>(left, 100)))) return Start::HandedOver;
    QThread::msleep(100);
  }
  failure_ = Failure::NoAnswer;
  return Start::Failed;
}

std::vector<CString> on_second_start(CWinApp& app, const std::vector<std::string>& arguments) {
  if (CWnd* main = app.m_pMainWnd; main && main->m_hWnd) {
    if (main->IsIconic()) main->ShowWindow(SW_RESTORE);
    main->SetForegroundWindow();
  }
  std::vector<CString> works;
  for (const std::string& a : arguments) {
    CString path(base::cp1250::from_utf8(a));
    if (!path.IsEmpty() && !CCommandLineInfo::IsSwitch(path)) works.push_back(path);
  }
  return works;
}

}  // namespace shell
