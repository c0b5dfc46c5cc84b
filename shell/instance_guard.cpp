#include "shell/instance_guard.h"

#include <utility>

#include "platform/base/config_folder.h"
#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/framework/document.h"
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
// it says that it waits (it then waits as long as the first lives, or until the user gives up).
constexpr int kQuietWait = 3000;

CString Polish(const std::string& text) { return CString(base::cp1250::from_utf8(text)); }

// Why a start cannot go on, in the user's words.
std::string StartFailureText(const shell::SingleInstance& instance) {
  const std::string lead = "Nie można uruchomić programu LumoKAL.\n\n";
  switch (instance.failure()) {
    case shell::SingleInstance::Failure::NoLock:
      return lead + "Nie można założyć blokady przed drugim uruchomieniem w folderze " + instance.folder() + ". " +
             framework::file_error_reason(instance.error());
    default:
      return lead + "Program jest już uruchomiony z tym samym folderem ustawień, ale nie przyjął pracy i nie "
                    "zakończył się. Zakończ go i uruchom program ponownie.";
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

  // One settings folder has one program: the guard is keyed to it.
  auto instance = std::make_unique<shell::SingleInstance>(m_strClassName.str() + m_scope, base::config_folder());
  std::vector<std::string> arguments;
  if (!work.IsEmpty()) arguments.push_back(base::cp1250::to_utf8(work.str()));
  // The first answers from any of its loops, but it may still be starting; while it ends, this
  // start waits for it (saying so after a few seconds, and the user may give up) and then takes
  // its place.
  std::unique_ptr<shell::WaitNote> note;
  const auto waiting = [&note](int64_t waited) {
    if (waited < kQuietWait) return true;
    if (!note) {
      note = std::make_unique<shell::WaitNote>(
          Polish("Program LumoKAL uruchomiony wcześniej z tym samym folderem ustawień jeszcze się nie zakończył.\n\n"
                 "Czekam na jego zamknięcie. Praca zostanie otwarta, gdy się zakończy."));
    }
    note->pump(200);
    return !note->cancelled();
  };
  const auto start = instance->start(arguments, [this](const std::vector<std::string>& handed) {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    for (CString& path : shell::on_second_start(*app, handed)) m_handed.push_back(std::move(path));
    PostHandedWorks();
  }, kQuietWait, waiting);
  note.reset();
  if (start == shell::SingleInstance::Start::HandedOver) return FALSE;
  if (start == shell::SingleInstance::Start::Failed) {
    AfxMessageBox(Polish(StartFailureText(*instance)), MB_OK | MB_ICONERROR);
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
    AfxMessageBox("Failed to register window class!", MB_ICONERROR);
    m_instance.reset();
    return FALSE;
  }
  return TRUE;
}
