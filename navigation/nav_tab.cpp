/*
 * Implements what the navigator dialog tabs share. Keys are routed through the holding bar. The
 * focus is handed on to the tab's list or tree. Menu and tool-tip prompts go to the main window's
 * status bar. Help ids are found under the point, and the list and toolbar are laid out. Prompts
 * travel as command ids: OnMenuSelect records the highlighted item's id in m_nIDTracking, and
 * OnEnterIdle sends it only when it differs from m_nIDLastMessage, so each change of selection is
 * shown once. Taking the keys later goes through a posted private message, so the focus moves only
 * after the messages already queued.
 */
#include "navigation/nav_tab.h"

#include <algorithm>
#include <string>

#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/tool_tips.h"
#include "platform/res/resource_store.h"
#include "platform/win/window_dc.h"

IMPLEMENT_DYNAMIC(CNavTab, CDialog)

namespace {
// Posted to a tab that is to take the keys (CNavTab::TakeKeysLater).
constexpr UINT WM_NAV_TAKE_KEYS = WM_APP + 0x149;
}  // namespace

// Prompts sent by the tab's toolbar and children arrive here and are passed on to the main window.
BEGIN_MESSAGE_MAP(CNavTab, CDialog)
  ON_MESSAGE(WM_SETMESSAGESTRING, &CNavTab::OnSetMessageString)
  ON_MESSAGE(WM_POPMESSAGESTRING, &CNavTab::OnPopMessageString)
  ON_WM_MENUSELECT()
  ON_WM_ENTERIDLE()
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_NAV_TAKE_KEYS, &CNavTab::OnTakeKeys)
  ON_MESSAGE(WM_HELPHITTEST, &CNavTab::OnHelpHitTest)
END_MESSAGE_MAP()

namespace {

// The system command ids of a menu selection as the frames show their prompts.
UINT PromptIdOf(UINT nItemID, UINT nFlags) {
  // Separators and pop-up items have no prompt (0).
  if (nFlags & (MF_SEPARATOR | MF_POPUP)) return 0;
  // System commands share one prompt per 16 ids: 0xF020 gives 0xEF00 + 0x20 / 16 = 0xEF02. Ids
  // 0xF000 to 0xF1EF map to 0xEF00 to 0xEF1E.
  if (nItemID >= 0xF000 && nItemID < 0xF1F0) return 0xEF00 + (nItemID - 0xF000) / 16;
  return nItemID;
}

constexpr int kTipLimit = 80;

}  // namespace

CNavTab::~CNavTab() = default;

BOOL CNavTab::CreateTab(UINT nIDTemplate, CWnd* pTabWnd) {
  if (!Create(nIDTemplate, pTabWnd)) return FALSE;
  // Made hidden; the tab window shows it when it becomes the active tab.
  ShowWindow(SW_HIDE);
  return TRUE;
}

CWnd* CNavTab::GetBar() const {
  // The parent is the tab window, and its parent is the bar.
  CWnd* tabs = GetParent();
  return tabs ? tabs->GetParent() : nullptr;
}

BOOL CNavTab::PreTranslateMessage(MSG* pMsg) {
  // The bar sees each key first (Ctrl+Tab, Esc). TRUE from it stops the dialog's own key handling.
  if (CWnd* bar = GetBar(); bar && bar->PreTranslateMessage(pMsg)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

void CNavTab::SplitPrompt(UINT nID, CString& prompt, CString& tip) {
  prompt.Empty();
  tip.Empty();
  CString text;
  // A missing string leaves both texts empty.
  if (!AfxLoadString(nID, text)) return;
  // The string is capped at 256 characters before it is split.
  if (text.GetLength() > 256) text = text.Left(256);
  const int line = text.Find('\n');
  // Without a line break, the whole string is the prompt and there is no tip; "A\nB" gives prompt
  // "A" and tip "B".
  if (line < 0) {
    prompt = text;
    return;
  }
  prompt = text.Left(line);
  tip = text.Mid(line + 1);
  if (tip.GetLength() > kTipLimit) tip = tip.Left(kTipLimit);
}

void CNavTab::TakeKeysLater() {
  // Without a window nothing is posted, and the tab never takes the keys.
  if (m_hWnd) PostMessage(WM_NAV_TAKE_KEYS);
}

LRESULT CNavTab::OnTakeKeys(WPARAM, LPARAM) {
  // A tab hidden in the meantime (another tab was activated) leaves the focus where it is.
  if (IsWindowVisible()) SetFocus();
  return 0;
}

LRESULT CNavTab::OnHelpHitTest(WPARAM, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const HWND child = ::ChildWindowFromPoint(m_hWnd, at);
  // ChildWindowFromPoint returns the tab itself when no child is under the point, and that case is
  // skipped.
  if (child && child != m_hWnd) {
    const DWORD own = framework::control_help_on_the_way(child, m_hWnd);
    if (own != 0) return LRESULT(own);
  }
  CWnd* keys = GetKeysWindow();
  if (!keys || !keys->m_hWnd) return 0;
  const DWORD help = framework::control_help_id(UINT(keys->GetDlgCtrlID()));
  // The keys window's help id counts only when a string exists for it; otherwise 0.
  return res::find_string(help) ? LRESULT(help) : 0;
}

void CNavTab::OnSetFocus(CWnd*) {
  // Only keys the tab really holds go on (a notice sent without them moves nothing).
  if (::GetFocus() != m_hWnd) return;
  CWnd* keys = GetKeysWindow();
  // The keys window must be visible and enabled. Otherwise the first control in tab order takes
  // the focus, and with none the focus stays on the tab.
  if (keys && keys->m_hWnd && keys->IsWindowVisible() && keys->IsWindowEnabled()) {
    keys->SetFocus();
  } else if (HWND first = GetNextDlgTabItem(m_hWnd, nullptr, FALSE)) {
    ::SetFocus(first);
  }
}

void CNavTab::ShowPrompt(LPCTSTR lpszText) {
  // wParam 0 with the text in lParam makes the main window show that text.
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CNavTab::ShowPrompt(UINT nID) {
  // An id with a null lParam makes the main window load and show that id's prompt.
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_SETMESSAGESTRING, nID, 0);
}

void CNavTab::FitList(CGSListCtrl& list) {
  if (!list.m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  CRect rect;
  list.GetWindowRect(&rect);
  ScreenToClient(&rect);
  // Only the top stays. For a 300 x 200 client and a list at top 25, the list becomes (0, 25, 300,
  // 200).
  rect.left = 0;
  rect.right = client.right;
  rect.bottom = client.bottom;
  list.MoveWindow(&rect);
  list.StretchLastColumn(rect.Width(), 0);
}

void CNavTab::InsertEntryColumns(CGSListCtrl& list, int number_width) {
  struct Column {
    const char* utf8;
    int format;
    int width;
    const char* usual;  // an entry the column shows whole
  };
  const Column columns[] = {
      {"LP.", LVCFMT_RIGHT, number_width, "LP."}, {"ROK/POZ", LVCFMT_LEFT, 70, "2000/poz 1156"},
      {"RANGA", LVCFMT_LEFT, 50, "USTAWA"},       {"DATA", LVCFMT_LEFT, 57, "09.12.1993"},
      {"TYTUŁ", LVCFMT_LEFT, 10, ""},
  };
  // The cell's text keeps a margin on each side of it.
  constexpr int kCellMargins = 14;
  // Text is measured with the list's own font, selected into the DC and put back after the loop.
  CClientDC dc(&list);
  CFont* font = list.GetFont();
  CFont* previous = font ? dc.SelectObject(font) : nullptr;
  int index = 0;
  for (const Column& column : columns) {
    const std::string usual = base::cp1250::from_utf8(column.usual);
    // The width needed is the usual entry's width plus 14. If "USTAWA" measures 44 pixels, it
    // needs 58, which beats its 50. "TYTUŁ" has no usual entry, so it stays at 10 here.
    const int needed = usual.empty() ? 0 : dc.GetTextExtent(usual.c_str(), int(usual.size())).cx + kCellMargins;
    // The headers and entries are written in UTF-8 here and converted to code page 1250 for the
    // list.
    list.InsertColumn(index++, CString(base::cp1250::from_utf8(column.utf8)), column.format, std::max(column.width, needed));
  }
  if (previous) dc.SelectObject(previous);
}

BOOL CNavTab::CreateTabToolBar(UINT nIDResource) {
  // Both creation and loading must succeed, or the tab has no usable toolbar.
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
      !m_wndToolBar.LoadToolBar(nIDResource)) {
    return FALSE;
  }
  m_wndToolBar.SetSizes(CSize(21, 20), CSize(14, 14));
  m_wndToolBar.SetHeight(21);
  // The toolbar's commands and update requests go to the tab, so its own handlers serve them.
  m_wndToolBar.SetOwner(this);
  const CSize size = m_wndToolBar.CalcFixedLayout(FALSE, TRUE);
  // Sized to its horizontal fixed layout and placed 2 pixels above the client top.
  m_wndToolBar.SetWindowPos(nullptr, 0, -2, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

int CNavTab::ToolBarBottom() const {
  if (!m_wndToolBar.m_hWnd) return 0;
  CRect rect;
  m_wndToolBar.GetWindowRect(&rect);
  ScreenToClient(&rect);
  // Clamped at 0, so a toolbar lying above the client area takes no height.
  return std::max(0, int(rect.bottom));
}

BOOL CNavTab::AnswerToolTip(LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // Any other notification returns FALSE, so OnNotify passes it on.
  if (!header || header->code != TTN_NEEDTEXT) return FALSE;
  auto* info = reinterpret_cast<TOOLTIPTEXT*>(lParam);
  UINT id = UINT(header->idFrom);
  // With TTF_IDISHWND, idFrom holds the control's window handle, so the control's id is used
  // instead.
  if (info->uFlags & TTF_IDISHWND) id = UINT(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
  if (id != 0) {
    CString prompt, tip;
    SplitPrompt(id, prompt, tip);
    // The copy stops one character short of szText's size, to leave room for the terminator.
    const int n = std::min(tip.GetLength(), int(sizeof(info->szText)) - 1);
    std::copy_n(static_cast<LPCTSTR>(tip), n, info->szText);
    info->szText[n] = '\0';
    info->lpszText = info->szText;
    ShowPrompt(prompt);
    if (header->hwndFrom) {
      ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  // Every TTN_NEEDTEXT counts as answered, including those with id 0, which get no text.
  if (pResult) *pResult = 0;
  return TRUE;
}

BOOL CNavTab::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (AnswerToolTip(lParam, pResult)) return TRUE;
  return CDialog::OnNotify(wParam, lParam, pResult);
}

LRESULT CNavTab::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  // A text prompt is shown but not remembered; only an id becomes the last message.
  if (lParam) {
    ShowPrompt(reinterpret_cast<LPCTSTR>(lParam));
  } else {
    ShowPrompt(UINT(wParam));
    m_nIDLastMessage = UINT(wParam);
  }
  return 0;
}

LRESULT CNavTab::OnPopMessageString(WPARAM wParam, LPARAM lParam) {
  // A pop is handled as a set, with the same arguments.
  return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

void CNavTab::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
  // Flags 0xFFFF with no menu mean the menu has closed, so the idle prompt is shown and
  // remembered.
  if (nFlags == 0xFFFF && !hSysMenu) {
    m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    ShowPrompt(m_nIDTracking);
    m_nIDLastMessage = m_nIDTracking;
    return;
  }
  m_nIDTracking = PromptIdOf(nItemID, nFlags);
}

void CNavTab::OnEnterIdle(UINT nWhy, CWnd*) {
  // Only during a menu's modal loop, and only when the tracked id has changed since the last
  // shown.
  if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage) return;
  ShowPrompt(m_nIDTracking);
  m_nIDLastMessage = m_nIDTracking;
}

BOOL CNavTab::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  // The whole client area is filled with the button-face colour. TRUE tells Windows that the
  // background is erased.
  pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}
