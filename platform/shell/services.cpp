#include "platform/shell/services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "platform/base/cp1250.h"
#include "platform/base/process.h"
#include "platform/win/message_loop.h"
#include "platform/res/resource_store.h"
#include "platform/win/window_api.h"

namespace shell {
namespace {

QString qt(const CString& s) { return QString::fromStdString(base::cp1250::to_utf8(s.view())); }

HelpService*& installed_help() {
  static HelpService* s = nullptr;
  return s;
}

class SilentPlayer : public SoundPlayer {
 public:
  bool play(UINT) override { return false; }
};

SoundPlayer*& installed_player() {
  static SoundPlayer* p = nullptr;
  return p;
}

}  // namespace

namespace {

// Context ids of commands and of windows built from a resource (a frame, a dialog).
constexpr UINT kHelpBaseCommand = 0x10000;
constexpr UINT kHelpBaseResource = 0x20000;

std::string window_text(HWND h) {
  if (!h || !IsWindow(h)) return {};
  std::string text(size_t(std::max(GetWindowTextLength(h), 0)) + 1, '\0');
  text.resize(size_t(std::max(GetWindowText(h, text.data(), int(text.size())), 0)));
  return text;
}

std::string class_of(HWND h) {
  char name[64] = {};
  GetClassName(h, name, int(sizeof name));
  return name;
}

// A label as the user reads it: without its mnemonic marks, on one line, without a trailing colon.
std::string plain_label(std::string text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
    out += (text[i] == '\n' || text[i] == '\r' || text[i] == '\t') ? ' ' : text[i];
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == ':')) out.pop_back();
  return out;
}

// The name of the element asked about: a button's or a label's own text, a field's label (the
// static text before it), a window's caption.
std::string element_name(HWND h) {
  if (!h || !IsWindow(h)) return {};
  const std::string kind = class_of(h);
  if (!(GetWindowLong(h, GWL_STYLE) & WS_CHILD)) return plain_label(window_text(h));
  if (kind == "Button" || kind == "Static") return plain_label(window_text(h));
  HWND before = GetWindow(h, GW_HWNDPREV);
  if (before && class_of(before) == "Static") return plain_label(window_text(before));
  return {};
}

// The text of the dialog whose control has the context id `context`: the template id with bit 15
// set in the high word names it (a control the program adds to a common dialog, 0xFFFF there,
// names none). Null when there is none.
const std::string* dialog_text(UINT context) {
  const UINT high = context >> 16;
  if (!(high & 0x8000) || high == 0xFFFF) return nullptr;
  const std::string* text = res::find_string(kHelpBaseResource + (high & 0x7FFF));
  return text && !text->empty() ? text : nullptr;
}

// The first line of a string resource (a command's prompt before its tip), or empty.
std::string string_line(UINT id, int line) {
  const std::string* text = res::find_string(id);
  if (!text) return {};
  std::string rest = *text;
  for (int i = 0; i < line; ++i) {
    const size_t end = rest.find('\n');
    if (end == std::string::npos) return {};
    rest = rest.substr(end + 1);
  }
  return rest.substr(0, rest.find('\n'));
}

}  // namespace

std::string help_text(const HelpRequest& request) {
  if (const std::string* own = res::find_string(request.context_id); own && !own->empty()) return *own;
  // A command: its prompt, under its tip's name.
  if (request.context_id >= kHelpBaseCommand && request.context_id < kHelpBaseResource) {
    const UINT command = request.context_id - kHelpBaseCommand;
    const std::string prompt = string_line(command, 0), tip = string_line(command, 1);
    if (!prompt.empty()) return tip.empty() ? prompt : tip + "\n" + prompt;
  }
  std::string name = element_name(request.window);
  if (name.empty() && request.context_id >= kHelpBaseResource && request.window) {
    name = element_name(GetAncestorTopLevel(request.window));
  }
  auto under_name = [&](const std::string& text) {
    if (name.empty()) return text;
    return base::cp1250::from_utf8("„") + name + base::cp1250::from_utf8("”") + "\n" + text;
  };
  // A control of a dialog or page without a text of its own (a label, a frame): the text of the
  // whole dialog, whose template id its context carries.
  if (const std::string* dialog = dialog_text(request.context_id)) return under_name(*dialog);
  return under_name(base::cp1250::from_utf8("Pomoc nie zawiera opisu tego elementu."));
}

namespace {
// Lines of at most about `width` characters, broken between words, as a pop-up shows them.
std::string wrapped(const std::string& text, size_t width) {
  std::string out, line, word;
  auto put_word = [&] {
    if (word.empty()) return;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : text + "\n") {
    if (c == ' ' || c == '\n') {
      put_word();
      if (c == '\n') {
        out += line + "\n";
        line.clear();
      }
    } else {
      word += c;
    }
  }
  if (!out.empty()) out.pop_back();
  return out;
}

// Tests that drive the program from outside read what its help shows: with the environment's
// LUMO_TEST_HELP_LOG naming a file, every help text shown is appended there in UTF-8, followed by
// a line ".".
void log_shown_help(const std::string& text) {
  static const char* const file = std::getenv("LUMO_TEST_HELP_LOG");
  if (!file || !*file) return;
  std::ofstream log(file, std::ios::app);
  log << base::cp1250::to_utf8(text) << "\n.\n";
}
}  // namespace

namespace {
// While a help pop-up shows, Escape closes the pop-up alone: the key never reaches the window
// under it (a dialog would take it as "Anuluj"). The first other key or click lets the guard go,
// and the pop-up hides itself as tips do.
class PopUpEscapeGuard : public QObject {
 public:
  void watch() {
    // Installed anew, it is asked before the tip's own filter, which hides the tip on any key.
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || !QToolTip::isVisible()) {
          if (event->type() == QEvent::KeyPress) release();
          return false;
        }
        if (event->type() == QEvent::KeyPress) {
          hide_now();
          release();
        }
        event->accept();
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::NonClientAreaMouseButtonPress:
        release();
        return false;
      default:
        return false;
    }
  }

 private:
  void release() { qApp->removeEventFilter(this); }
  // Hides the pop-up at once, as any other key does (hiding it through the tip's call waits a
  // moment, in which a click meant for the window under it would land on the pop-up).
  static void hide_now() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->inherits("QTipLabel")) {
        w->close();
        w->deleteLater();
      }
    }
  }
};

PopUpEscapeGuard& escape_guard() {
  static auto* guard = new PopUpEscapeGuard;
  return *guard;
}
}  // namespace

namespace {
void show_pop_up(const QPoint& at, const QString& text) {
  QToolTip::showText(at, text);
  if (QToolTip::isVisible()) escape_guard().watch();
}

// Holds a pop-up asked for while a mouse button is down until the button is let go.
class ReleaseWaiter : public QObject {
 public:
  void show_after_release(const QPoint& at, const QString& text) {
    at_ = at;
    text_ = text;
    if (!waiting_) qApp->installEventFilter(this);
    waiting_ = true;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::NonClientAreaMouseButtonRelease) {
      qApp->removeEventFilter(this);
      waiting_ = false;
      // After the release has reached its window.
      QTimer::singleShot(0, qApp, [at = at_, text = text_] { show_pop_up(at, text); });
    }
    return false;
  }

 private:
  QPoint at_;
  QString text_;
  bool waiting_ = false;
};

ReleaseWaiter& release_waiter() {
  static auto* waiter = new ReleaseWaiter;
  return *waiter;
}
}  // namespace

POINT help_popup_point(HWND window, POINT cursor) {
  RECT area{0, 0, 0, 0};
  if (!window || !IsWindow(window) || !GetWindowRect(window, &area)) return cursor;
  const CRect r(area);
  if (r.PtInRect(cursor)) return cursor;
  if (GetWindowLong(window, GWL_STYLE) & WS_CHILD) return POINT{r.left + 4, r.bottom + 2};
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool HelpService::show(const HelpRequest& request) {
  const std::string text = wrapped(help_text(request), 70);
  log_shown_help(text);
  // The text shows as a tip beside what it is about, as context help pop-ups do.
  POINT at{0, 0};
  GetCursorPos(&at);
  at = help_popup_point(request.window, at);
  const QPoint where(at.x, at.y);
  const QString shown = QString::fromStdString(base::cp1250::to_utf8(text));
  // Asked for by a press (the help mode's click), the pop-up shows once the button is let go:
  // shown at once, the release would close it.
  if (QGuiApplication::mouseButtons() != Qt::NoButton) {
    release_waiter().show_after_release(where, shown);
  } else {
    show_pop_up(where, shown);
  }
  return true;
}

HelpService& help_service() {
  static HelpService default_service;
  return installed_help() ? *installed_help() : default_service;
}

void set_help_service(HelpService* service) { installed_help() = service; }

BOOL WinHelp(HWND h, const char* help_file, UINT command, UINT_PTR data) {
  if (command == HELP_QUIT) return TRUE;
  HelpRequest request;
  request.window = h;
  request.command = command;
  request.help_file = help_file ? help_file : "";
  request.control_id = h ? UINT(GetDlgCtrlID(h)) : 0;
  if (command == HELP_WM_HELP || command == HELP_CONTEXTMENU) {
    // `data` is an id table: {control id, context id} pairs ended by a zero control id. The pair
    // of the window's own control is asked for, else the first one; an empty table asks nothing.
    const auto* table = reinterpret_cast<const DWORD*>(data);
    if (!table || table[0] == 0) return FALSE;
    const DWORD* pair = table;
    for (const DWORD* p = table; p[0] != 0; p += 2) {
      if (p[0] == DWORD(request.control_id)) {
        pair = p;
        break;
      }
    }
    request.control_id = UINT(pair[0]);
    request.context_id = UINT(pair[1]);
  } else if (command == HELP_CONTEXT || command == HELP_CONTEXTPOPUP) {
    request.context_id = UINT(data);
  }
  return help_service().show(request);
}

namespace {
UrlOpener& url_opener() {
  static UrlOpener opener;
  return opener;
}
}  // namespace

void set_url_opener(UrlOpener opener) { url_opener() = std::move(opener); }

bool mail_program_available() {
  // The desktop names the program for "mailto:" addresses; without one the address goes nowhere,
  // though the desktop's opener starts and reports success.
  QProcess query;
  query.start("xdg-mime", {"query", "default", "x-scheme-handler/mailto"});
  if (!query.waitForStarted(2000)) return false;
  if (!query.waitForFinished(3000)) {
    query.kill();
    query.waitForFinished(1000);
    return false;
  }
  return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

bool open_url(const CString& url) {
  if (url.IsEmpty()) return false;
  if (url_opener()) return url_opener()(url);
  QUrl u(qt(url), QUrl::TolerantMode);
  if (!u.isValid()) return false;
  if (u.scheme().compare("mailto", Qt::CaseInsensitive) == 0 && !mail_program_available()) return false;
  return QDesktopServices::openUrl(u);
}

bool run_process(const CString& program, const std::vector<CString>& arguments) {
  if (program.IsEmpty()) return false;
  QStringList args;
  for (const CString& a : arguments) args << qt(a);
  return QProcess::startDetached(qt(program), args);
}

DWORD wait_for_process(HANDLE process, DWORD milliseconds) {
  constexpr DWORD kLook = 50;
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    DWORD waited = DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    DWORD look = kLook;
    if (milliseconds != INFINITE) look = waited >= milliseconds ? 0 : std::min(kLook, milliseconds - waited);
    DWORD r = WaitForSingleObject(process, look);
    if (r != WAIT_TIMEOUT || (milliseconds != INFINITE && waited + look >= milliseconds)) return r;
    win::pump_waiting_messages();
  }
}

SoundPlayer& sound_player() {
  static SilentPlayer silent;
  return installed_player() ? *installed_player() : silent;
}

void set_sound_player(SoundPlayer* player) { installed_player() = player; }

}  // namespace shell
