// CNavTab: what every dialog tab of the two navigator bars shares. A tab is a child dialog
// without caption, made hidden from its template inside the bar's tab window. Keys go to the bar
// first (so Ctrl+Tab and Esc work with the focus in a tab), the tab's toolbar (CGSToolBar) is
// brought up to date on idle through the tab's own update handlers, tool tips and menu prompts
// reach the main window's status bar, and pop-up menus opened from the tab are updated by the
// tab's handlers.
#pragma once

#include "controls/gs_list_ctrl.h"
#include "controls/gs_tool_bar.h"
#include "platform/framework/dialog.h"
#include "platform/framework/menu.h"
#include "platform/win/cmd_ui.h"

class CNavTab : public CDialog {
  DECLARE_DYNAMIC(CNavTab)

 public:
  CNavTab() = default;
  ~CNavTab() override;

  // Makes the tab from template `nIDTemplate` as a hidden child of the tab window.
  BOOL CreateTab(UINT nIDTemplate, CWnd* pTabWnd);
  // The bar that holds the tab (its parent's parent), or null.
  CWnd* GetBar() const;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The window that takes the keys when the tab is given them (its list or tree); null hands
  // them to the tab's first control that Tab reaches.
  virtual CWnd* GetKeysWindow() { return nullptr; }
  // Gives the tab the keys once the messages waiting now are handled: after a dialog that showed
  // the tab has gone and its owner has taken the keys back.
  void TakeKeysLater();

  // The status-bar prompt and the tip of command `nID`: the string's parts before and after its
  // first "\n" (the tip cut to 80 characters).
  static void SplitPrompt(UINT nID, CString& prompt, CString& tip);
  // Answers a tool tip's request for its text (TTN_NEEDTEXT) with the command's tip and shows the
  // command's prompt; FALSE for any other notification.
  static BOOL AnswerToolTip(LPARAM lParam, LRESULT* pResult);
  // Shows a text or the prompt of a command in the main window's status bar.
  static void ShowPrompt(LPCTSTR lpszText);
  static void ShowPrompt(UINT nID);

 protected:
  // The tab's toolbar: flat, with tips and fly-by prompts, buttons 21 x 20 with 14 x 14 images,
  // 21 high, from toolbar resource `nIDResource`; the toolbar sits at the top left.
  BOOL CreateTabToolBar(UINT nIDResource);
  // Height the toolbar takes at the top of the tab.
  int ToolBarBottom() const;
  // Stretches the tab's list to the tab's width and bottom (its top stays) and its last column to
  // the list's width.
  void FitList(CGSListCtrl& list);
  // The columns of a list of acts: "LP." (`number_width` pixels), "ROK/POZ" (70), "RANGA" (50),
  // "DATA" (57) and "TYTUŁ"; each at least as wide as the list's font needs for a usual entry
  // ("2000/poz 1156", "USTAWA", "09.12.1993").
  static void InsertEntryColumns(CGSListCtrl& list, int number_width);

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // A tab is no dialog that ends: Enter on a control that does not take it (the dialog's default
  // button is OK) and a close leave the tab shown, as Esc does (the bar takes Esc first).
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  // The keys given to the tab go on to its list or tree, so that the arrows move its selection.
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg LRESULT OnTakeKeys(WPARAM, LPARAM);
  // The help mode over the tab: the text of the control under the point where the program has
  // one (the list, the tree, the library box), else that of the tab's list or tree (its count
  // strip, its labels, its column header).
  afx_msg LRESULT OnHelpHitTest(WPARAM, LPARAM lParam);

  // Brought up to date on idle by the tab's own update handlers.
  CGSToolBar m_wndToolBar;
  // The command whose prompt a menu selection asked for, and the one shown.
  UINT m_nIDTracking = 0;
  UINT m_nIDLastMessage = 0;

  DECLARE_MESSAGE_MAP()
};
