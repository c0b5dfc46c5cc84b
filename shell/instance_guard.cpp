#include "shell/instance_guard.h"

#include <utility>

#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/framework/prompter.h"
#include "platform/res/resource_store.h"
#include "platform/shell/single_instance.h"
#include "platform/win/cwnd.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_api.h"

namespace {
// How long a later start waits for the first to take its work, in milliseconds.
constexpr int kHandOverTime = 20000;
}  // namespace

UINT HandedWorkMessage() {
  static const UINT message = ::RegisterWindowMessage("LumoKAL Handed Work");
  return message;
}

CInstanceGuard::CInstanceGuard() = default;
CInstanceGuard::~CInstanceGuard() = default;

std::vector<CString> CInstanceGuard::TakeHandedWorks() { return std::exchange(m_handed, {}); }

void CInstanceGuard::PostHandedWorks() {
  if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd) main->PostMessage(HandedWorkMessage());
}

BOOL CInstanceGuard::RegisterMainClass(UINT nIDString, const CString& work) {
  CString name;
  AfxLoadString(nIDString, name);
  m_strClassName = name.SpanExcluding("\n") + CString(" Class");

  auto instance = std::make_unique<shell::SingleInstance>(m_strClassName.str() + m_scope);
  const bool first = instance->acquire([this](const std::vector<std::string>& arguments) {
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd) {
      if (main->IsIconic()) main->ShowWindow(SW_RESTORE);
      main->SetForegroundWindow();
    }
    for (const std::string& argument : arguments) {
      CString path(base::cp1250::from_utf8(argument));
      if (!path.IsEmpty() && !CCommandLineInfo::IsSwitch(path)) m_handed.push_back(path);
    }
    PostHandedWorks();
  });
  if (!first) {
    std::vector<std::string> arguments;
    if (!work.IsEmpty()) arguments.push_back(base::cp1250::to_utf8(work.str()));
    // The first answers from any of its loops, but it may still be starting.
    instance->hand_over(arguments, kHandOverTime);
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
