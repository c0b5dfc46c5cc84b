// One running program per settings folder. The first start holds the instance lock (named after the
// main window's class and the settings folder) and registers that class; a later start hands the
// work it was asked to open to the first over the local socket and ends, and the first brings its
// window forward and opens it. While the first ends (from the moment its main window starts to
// close) it takes no work: a later start waits for it to end, as long as it lives (saying after a
// few seconds that it waits, with "Anuluj" to give up quietly), and then starts with its own work.
// A start that can hand over its work to no one (the first has no socket, or neither answers nor
// ends for half a minute) says why and ends. A settings folder that takes no lock (no write
// permission, a read-only file system) keeps no one from starting (shell/single_instance.h).
//
// A later start may hand over at any moment: while the first still starts, while it asks a
// question, or while a search polls its queue. Opening a work there would close the library under
// what runs, so the handed works wait here and the main frame opens them from the program's own
// loop (HandedWorkMessage), once its window shows and takes input and no question is up (a box
// the stopped search shows is answered first); a search meeting that message stops first, as for
// the other commands that close the work.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

namespace shell {
class SingleInstance;
}

class CInstanceGuard {
 public:
  CInstanceGuard();
  ~CInstanceGuard();
  CInstanceGuard(const CInstanceGuard&) = delete;
  CInstanceGuard& operator=(const CInstanceGuard&) = delete;

  // The class name is the first line of string `nIDString` followed by " Class". TRUE for the
  // first start (the class is then registered); FALSE for a later one, after handing `work`
  // (empty: none) to the first (HasHandedOver), or when the user gave up waiting, or when the
  // holder of the lock could not be reached or the class cannot be registered (after saying so).
  BOOL RegisterMainClass(UINT nIDString, const CString& work = CString());
  // Whether the last RegisterMainClass handed its work to the program already running.
  BOOL HasHandedOver() const { return m_bHandedOver; }
  const CString& GetClassName() const { return m_strClassName; }
  // Keeps separate sets of programs apart (test runs); empty by default.
  void SetScope(const std::string& scope) { m_scope = scope; }
  BOOL IsHeld() const { return m_instance != nullptr; }

  // The program is closing: later starts wait for it to end instead of handing over; and it stays
  // after all (the close was cancelled).
  void StopTaking();
  void TakeAgain();

  // The works later starts handed over, oldest first, taken out of the guard.
  std::vector<CString> TakeHandedWorks();
  BOOL HasHandedWorks() const { return !m_handed.empty(); }
  // Asks the main window to open the handed works (it waits when it cannot yet).
  static void PostHandedWorks();

 private:
  CString m_strClassName;
  std::string m_scope;
  std::unique_ptr<shell::SingleInstance> m_instance;
  std::vector<CString> m_handed;
  BOOL m_bHandedOver = FALSE;
};

// Posted to the main window when handed works wait (see above).
UINT HandedWorkMessage();
