/*
 * Gives CGSDialog its context help. WM_HELP, WM_CONTEXTMENU, the help mode's WM_HELPHITTEST and
 * the "Pomoc" commands are each routed to context_help helpers, which pick the target control and
 * its context id and ask the help engine. F1 uses the context id the request carries, while a
 * right-click and the hit test use the id the window itself carries.
 */
#include "controls/base/gs_dialog.h"

#include "controls/base/context_help_request.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/prompter.h"
#include "platform/shell/services.h"
#include "platform/win/context_help.h"

BEGIN_MESSAGE_MAP(CGSDialog, CDialog)
  ON_WM_HELPINFO()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_HELPHITTEST, &CGSDialog::OnHelpHitTest)
  // "Pomoc": the help of the whole window.
  ON_COMMAND(ID_HELP, &CGSDialog::OnHelpButton)
  ON_COMMAND(IDHELP, &CGSDialog::OnHelpButton)
END_MESSAGE_MAP()

void CGSDialog::OnHelpButton() { context_help::show_dialog_help(m_hWnd, m_nIDHelp); }

CGSDialog::CGSDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CGSDialog::~CGSDialog() = default;

BOOL CGSDialog::OnHelpInfo(HELPINFO* pHelpInfo) {
  if (pHelpInfo && pHelpInfo->iContextType == HELPINFO_WINDOW) {
    context_help::show_control_help(pHelpInfo->hItemHandle, context_help::help_request_control(*pHelpInfo),
                                DWORD(pHelpInfo->dwContextId), HELP_WM_HELP);
  }
  return TRUE;
}

void CGSDialog::OnContextMenu(CWnd* pWnd, CPoint point) {
  HWND about = pWnd ? pWnd->m_hWnd : nullptr;
  // A WM_CONTEXTMENU raised from the keyboard carries the point (-1,-1), which maps to no real
  // position, so in that case the window the message names is used instead.
  const bool keyboard = point.x == -1 && point.y == -1;
  CPoint client = point;
  ScreenToClient(&client);
  // The context-menu key over the dialog itself, or a click outside the client area, names no
  // control.
  if (keyboard ? (!about || about == m_hWnd) : (client.x < 0 || client.y < 0)) {
    Default();
    return;
  }
  // For a mouse click, a click on the dialog itself is resolved to the child window under the
  // point.
  HWND target = keyboard ? about : context_help::context_menu_target(m_hWnd, about, point);
  if (!target) return;
  context_help::show_window_help(about, target, HELP_CONTEXTMENU);
}

LRESULT CGSDialog::OnHelpHitTest(WPARAM, LPARAM lParam) {
  return context_help::answer_help_hit_test(m_hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                                            m_nIDHelp != 0);
}
