#include "shell/instance_guard.h"

#include <utility>

#include "platform/base/config_folder.h"
#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/framework/prompter.h"
#include "platform/res/resource_store.h"
#include "platform/shell/single_instance.h"
#include "platform/shell/wait_note.h"
#include "platform/win/cwnd.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_api.h"

namespace {
// How long a later start waits for the first to take its work or to end, in milliseconds, before
// it says that it waits (it then waits as long as the first is ending, until the user gives up, or
// until the first has neither answered nor begun to end for SingleInstance::kAnswerWait).
constexpr int kQuietWait = 3000;

CString Polish(const std::string& text) { return CString(base::cp1250::from_utf8(text)); }

// What the waiting note says while the first program does what it does.
CString WaitingText(shell::SingleInstance::Holder holder) {
  if (holder == shell::SingleInstance::Holder::Ending) {
    return Polish("Program LumoKAL uruchomiony wcześniej z tym samym folderem ustawień jeszcze się nie zakończył.\n\n"
                  "Czekam na jego zamknięcie. Praca zostanie otwarta, gdy się zakończy.");
  }
  return Polish("Program LumoKAL uruchomiony wcześniej z tym samym folderem ustawień nie odpowiada.\n\n"
                "Czekam, aż przejmie pracę albo się zakończy.");
}

// What every text that ends a start begins with.
constexpr const char* kStartFailureLead = "Nie można uruchomić programu LumoKAL.\n\n";

// Why a start cannot go on, in the user's words; empty when the user chose to stop it.
std::string StartFailureText(const shell::SingleInstance& instance, const CString& work) {
  const std::string lead = kStartFailureLead;
  switch (instance.failure()) {
    case shell::SingleInstance::Failure::Cancelled:
      return {};
    case shell::SingleInstance::Failure::NoSocket: {
      const std::string socket = instance.holder_detail();
      // A socket's name holds at most 107 bytes.
      const std::string cause = socket.size() > 107 ? " (ta ścieżka jest za długa na nazwę gniazda)" : "";
      const std::string open = work.IsEmpty() ? std::string("Przejdź do niego")
                                              : "Otwórz w nim pracę " + base::cp1250::to_utf8(work.str()) +
                                                    " poleceniem Plik, Otwórz";
      return lead + "Program LumoKAL uruchomiony wcześniej z tym samym folderem ustawień działa, ale nie może "
                    "przejmować pracy od kolejnych uruchomień: nie udało się utworzyć jego gniazda " +
             (socket.empty() ? std::string() : socket + cause) + ".\n" + open + " albo zakończ go i uruchom program ponownie.";
    }
    default:
      return lead + "Program LumoKAL uruchomiony wcześniej z tym samym folderem ustawień nie odpowiada: przez " +
             std::to_string(shell::SingleInstance::kAnswerWait / 1000) +
             " sekund nie przejął pracy i nie zaczął się kończyć. Zakończ go i uruchom program ponownie.";
  }
}
}  // namespace

UINT HandedWorkMessage() {
  static const UINT message = ::RegisterWindowMessage("LumoKAL Handed Work");
  return message;
}

CInstanceGuard::CInstanceGuard() = default;
CInstanceGuard::~CInstanceGuard() = default;

void CInstanceGuard::StopTaking() {
  if (m_instance) m_instance->stop_listening();
}

void CInstanceGuard::TakeAgain() {
  if (m_instance) m_instance->listen_again();
}

std::vector<CString> CInstanceGuard::TakeHandedWorks() { return std::exchange(m_handed, {}); }

void CInstanceGuard::PostHandedWorks() {
  if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd) main->PostMessage(HandedWorkMessage());
}

BOOL CInstanceGuard::RegisterMainClass(UINT nIDString, const CString& work) {
  CString name;
  AfxLoadString(nIDString, name);
  m_strClassName = name.SpanExcluding("\n") + CString(" Class");
  m_bHandedOver = FALSE;

  // One settings folder has one program: the guard is keyed to it.
  auto instance = std::make_unique<shell::SingleInstance>(m_strClassName.str() + m_scope, base::config_folder());
  std::vector<std::string> arguments;
  if (!work.IsEmpty()) arguments.push_back(base::cp1250::to_utf8(work.str()));
  // The first answers from any of its loops, but it may still be starting; while it ends, this
  // start waits for it (saying so after a few seconds, and the user may give up) and then takes
  // its place.
  std::unique_ptr<shell::WaitNote> note;
  shell::SingleInstance* waiter = instance.get();
  const auto waiting = [&note, waiter](int64_t waited, shell::SingleInstance::Holder holder) {
    if (waited < kQuietWait) return true;
    if (!note) {
      note = std::make_unique<shell::WaitNote>(WaitingText(holder), [waiter] { waiter->stop_waiting(); });
    } else {
      note->set_text(WaitingText(holder));
    }
    return !note->cancelled();
  };
  const auto start = instance->start(arguments, [this](const std::vector<std::string>& handed) {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    for (CString& path : shell::on_second_start(*app, handed)) m_handed.push_back(std::move(path));
    PostHandedWorks();
  }, kQuietWait, waiting);
  note.reset();
  if (start == shell::SingleInstance::Start::HandedOver) {
    m_bHandedOver = TRUE;
    return FALSE;
  }
  if (start == shell::SingleInstance::Start::Failed) {
    // The user's own "Anuluj" ends the start without a word.
    if (const std::string text = StartFailureText(*instance, work); !text.empty()) {
      AfxMessageBox(Polish(text), MB_OK | MB_ICONERROR);
    }
    return FALSE;
  }
  m_instance = std::move(instance);

  WNDCLASS existing;
  if (::GetClassInfo(m_strClassName, &existing) && existing.lpfnWndProc == AfxWndProc) return TRUE;
  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = AfxWndProc;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = m_strClassName;
  if (!::RegisterClass(&wc)) {
    AfxMessageBox(Polish(kStartFailureLead + std::string("Nie udało się zarejestrować klasy okna głównego „") +
                         base::cp1250::to_utf8(m_strClassName.str()) + "”."),
                  MB_OK | MB_ICONERROR);
    m_instance.reset();
    return FALSE;
  }
  return TRUE;
}
