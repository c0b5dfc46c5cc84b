// CSearchAbortDlg ("Trwa przeszukiwanie..."): the progress window of a full-text query. It plays
// its animation while the engine searches, disables its owner (the query page) for that time, and
// "Przerwij" or Esc asks the search to stop through the work's abort flag.
//
// CSearchProgress is one query's progress: the window appears only once the search has lasted
// kShowDelayMs (a quick search shows none, as is common practice), and the page is disabled from
// the first message the search hands on until the search ends.
//
// The poll callback (GetYieldCallback) is what the engine calls before each read of the full-text
// index: when messages wait it dispatches them, at most the user's number per poll, and it stops
// the search when the abort flag is set. A quit message met on the way stops the search too, and is
// left in the queue for the program's own loop.
#pragma once

#include <memory>

#include "engine/fts/common/fts_file.h"
#include "platform/controls/animate_ctrl.h"
#include "platform/framework/dialog.h"

class CLumoKALDoc;
class CGTFQueryPage;

class CSearchAbortDlg : public CDialog {
  DECLARE_DYNAMIC(CSearchAbortDlg)

 public:
  // The code the callback returns to stop a search.
  static constexpr int32_t kStopSearch = 2009;

  // Creates the window modeless and disables the owner (when there is one).
  explicit CSearchAbortDlg(CGTFQueryPage* pOwner);
  // Enables the owner again; the window goes.
  ~CSearchAbortDlg() override;

  static fts::FtsPollCallback GetYieldCallback();
  // Whether a message would close a window, the work or the program (WM_CLOSE, the close system
  // command, Alt+F4, Ctrl+F4, the close and exit commands, a work another start handed over):
  // while a search runs such a message
  // stops the search and waits in the queue until the query has returned.
  static bool IsCloseRequest(const MSG& msg);
  // The callback itself: `user` is the work (0: go on).
  static int32_t PollCallback(intptr_t user, fts::FtsError* error);

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();

  CAnimateCtrl m_animation;
  UINT_PTR m_nTimer = 0;
  CLumoKALDoc* m_pWork = nullptr;
  CGTFQueryPage* m_pOwner = nullptr;

  DECLARE_MESSAGE_MAP()
};

class CSearchProgress {
 public:
  // How long a search runs before its progress window appears.
  static constexpr DWORD kShowDelayMs = 300;

  // The progress of a search that starts now; one at a time.
  explicit CSearchProgress(CGTFQueryPage* pOwner);
  // The window goes and the page is enabled again.
  ~CSearchProgress();
  CSearchProgress(const CSearchProgress&) = delete;
  CSearchProgress& operator=(const CSearchProgress&) = delete;

  // The window, once it has appeared (null before).
  CSearchAbortDlg* GetWindow() const { return m_pWindow.get(); }

  // From the poll: the window appears when the delay has passed; the page is disabled before
  // messages are handed on (`dispatching`).
  static void OnPoll(bool dispatching);

 private:
  void HoldOwner();

  CGTFQueryPage* m_pOwner = nullptr;
  DWORD m_nStart = 0;
  bool m_bOwnerHeld = false;
  std::unique_ptr<CSearchAbortDlg> m_pWindow;
};
