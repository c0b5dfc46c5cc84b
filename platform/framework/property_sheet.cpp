/*
 * Builds tabbed property sheets out of dialogs, without a dialog template. BuildSheet sizes one
 * page area to the largest page template and creates the sheet window, a tab control framing that
 * area and a row of buttons. Each page's window is created from its template only when it is first
 * shown. AddPage links each page back to its sheet through m_pSheet, and m_nActive indexes the
 * shown page (-1 for none). Tab notices, button commands and keys all pass through the sheet,
 * which calls the pages' OnKillActive, OnSetActive, OnApply, OnOK, OnCancel and OnQueryCancel, any
 * of which can veto the step. Pages hand Enter, Esc, Tab and Ctrl+Page keys up to the sheet, which
 * moves focus or pages itself.
 */
#include "platform/framework/property_sheet.h"

#include <algorithm>
#include <utility>

#include "platform/base/cp1250.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/control_messages.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {
// Sizes in sheet client pixels: kMargin is the gap around the tab control and between buttons,
// kTabHeight the strip of tabs above the page area.
constexpr int kMargin = 7;
constexpr int kTabHeight = 20;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
}  // namespace

// --- CPropertyPage ----------------------------------------------------------------------------------

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate, nullptr) {
  // The caption is the string resource when one is named, else the template's caption, else empty.
  if (nIDCaption) {
    AfxLoadString(nIDCaption, m_strCaption);
  } else if (const res::DialogResource* t = res::find_dialog(nIDTemplate); t && t->utf8_caption) {
    m_strCaption = t->utf8_caption;
  }
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
// Validates the page's controls into its members; FALSE keeps the page shown wherever the sheet
// asks (changing tabs, Apply, OK).
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
void CPropertyPage::OnOK() { m_bModified = FALSE; }
void CPropertyPage::OnCancel() {}
// The default Apply goes through the virtual OnOK, so a page that overrides only OnOK also handles
// Apply.
BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}
void CPropertyPage::OnReset() {}
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

// The sheet recomputes its Apply button from every page, so one page clearing its flag leaves
// Apply enabled while another is still modified.
void CPropertyPage::SetModified(BOOL bChanged) {
  m_bModified = bChanged;
  if (m_pSheet) m_pSheet->UpdateApplyButton();
}

// Does nothing for a page outside a sheet or before the sheet window exists.
void CPropertyPage::CancelToClose() {
  if (!m_pSheet || !m_pSheet->m_hWnd) return;
  // The changes are made: OK becomes "Zamknij" and Cancel is no longer offered.
  if (HWND ok = ::GetDlgItem(m_pSheet->m_hWnd, IDOK)) ::SetWindowText(ok, "Zamknij");
  if (HWND cancel = ::GetDlgItem(m_pSheet->m_hWnd, IDCANCEL)) ::EnableWindow(cancel, FALSE);
}

// Result conventions of the notices: for PSN_KILLACTIVE TRUE keeps the page, for PSN_SETACTIVE -1
// refuses it, and for PSN_WIZFINISH nonzero keeps the wizard open; back and next pass on whatever
// the override returns.
BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->code == PSN_KILLACTIVE) {
    *pResult = OnKillActive() ? FALSE : TRUE;
    return TRUE;
  }
  if (header && header->code == PSN_SETACTIVE) {
    *pResult = OnSetActive() ? 0 : -1;
    return TRUE;
  }
  if (header && (header->code == PSN_WIZBACK || header->code == PSN_WIZNEXT)) {
    *pResult = header->code == PSN_WIZBACK ? OnWizardBack() : OnWizardNext();
    return TRUE;
  }
  if (header && header->code == PSN_WIZFINISH) {
    *pResult = OnWizardFinish() ? 0 : 1;
    return TRUE;
  }
  if (header && header->code == PSN_HELP) {
    // Help for the page goes the way of the help command.
    SendMessage(WM_COMMAND, ID_HELP);
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// Returning FALSE without CDialog's handling keeps the page's own dialog keys from consuming
// these, so the sheet can act on them.
BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) {
  // Enter and Esc belong to the sheet's buttons; Tab and Ctrl+Page Up/Down to the sheet, which
  // moves the keys over its tabs, the page and its buttons, and from page to page.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == WPARAM(VK_RETURN) || pMsg->wParam == WPARAM(VK_ESCAPE))) {
    return FALSE;
  }
  // Tab and page switching are handed up only while the page really sits inside the sheet window.
  if (pMsg->message == WM_KEYDOWN && m_pSheet && m_pSheet->m_hWnd && ::GetParent(m_hWnd) == m_pSheet->m_hWnd &&
      (pMsg->wParam == WPARAM(VK_TAB) ||
       ((pMsg->wParam == WPARAM(VK_NEXT) || pMsg->wParam == WPARAM(VK_PRIOR)) && (GetKeyState(VK_CONTROL) & 0x8000)))) {
    return FALSE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// --- CPropertySheet ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(PSM_GETTABCONTROL, &CPropertySheet::OnGetTabControl)
  ON_MESSAGE(PSM_SETWIZBUTTONS, &CPropertySheet::OnSetWizButtons)
  ON_MESSAGE(PSM_SETFINISHTEXT, &CPropertySheet::OnSetFinishText)
END_MESSAGE_MAP()

namespace {

// Inserts the tab of a page into the sheet's tab control.
void insert_tab(HWND tabs, int at, const CString& caption) {
  TCITEM item;
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(static_cast<const char*>(caption));
  ::SendMessage(tabs, TCM_INSERTITEM, WPARAM(at), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(0, pParentWnd), m_strCaption(pszCaption ? pszCaption : ""), m_nStartPage(iSelectPage) {}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(0, pParentWnd), m_nStartPage(iSelectPage) {
  AfxLoadString(nIDCaption, m_strCaption);
}

// The sheet only stores the pointer. Added to a live sheet, the page gets its tab at the end and
// is shown when no page was active.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage) return;
  pPage->m_pSheet = this;
  m_pages.push_back(pPage);
  if (m_hWndTab) insert_tab(m_hWndTab, GetPageCount() - 1, pPage->GetCaption());
  if (m_hWnd && m_nActive < 0) SetActivePage(0);
}

// Unlinks the page and destroys its window but leaves the object itself alone. Removing page 1 of
// four while page 2 is active makes the active index 1. Removing the active page 3 sets -1 first,
// so SetActivePage neither skips as already active nor asks the removed page to validate, then
// shows min(3, 2) = 2.
void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return;
  CPropertyPage* page = m_pages[size_t(nPage)];
  if (page->m_hWnd) page->DestroyWindow();
  page->m_pSheet = nullptr;
  m_pages.erase(m_pages.begin() + nPage);
  if (m_hWndTab) ::SendMessage(m_hWndTab, TCM_DELETEITEM, WPARAM(nPage), 0);
  if (m_nActive == nPage) {
    m_nActive = -1;
    if (!m_pages.empty()) SetActivePage(std::min(nPage, GetPageCount() - 1));
  } else if (m_nActive > nPage) {
    --m_nActive;
  }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[size_t(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_nActive); }

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it == m_pages.end() ? -1 : int(it - m_pages.begin());
}

// An empty rect when there is no tab control or no such tab; otherwise the tab's rect mapped into
// the sheet's client coordinates.
CRect CPropertySheet::GetTabRect(int nPage) const {
  RECT r{0, 0, 0, 0};
  if (!m_hWndTab || !::SendMessage(m_hWndTab, TCM_GETITEMRECT, WPARAM(nPage), reinterpret_cast<LPARAM>(&r))) {
    return CRect();
  }
  ::MapWindowPoints(m_hWndTab, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
  return CRect(r);
}

CWnd* CPropertySheet::GetTabControl() const { return m_hWndTab ? CWnd::FromHandle(m_hWndTab) : nullptr; }

LRESULT CPropertySheet::OnGetTabControl(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hWndTab); }

// A page window is made on first showing; pages never shown have no window, which is why OK, Apply
// and Cancel skip pages without m_hWnd. Outside wizards the page goes at (9, 29), just inside the
// frame of the tab control placed at (7, 7).
BOOL CPropertySheet::EnsurePage(int nPage) {
  CPropertyPage* page = GetPage(nPage);
  if (!page) return FALSE;
  if (page->m_hWnd) return TRUE;
  if (!page->CreateFromTemplate(this, TRUE)) return FALSE;
  if (IsWizard()) {
    CRect area = GetWizardPageRect(page);
    page->MoveWindow(area.left, area.top, area.Width(), area.Height(), FALSE);
    return TRUE;
  }
  page->MoveWindow(kMargin + 2, kMargin + kTabHeight + 2, m_pageSize.cx, m_pageSize.cy, FALSE);
  return TRUE;
}

// The old page's validation runs even before the sheet exists; then only the start page is
// recorded, for OnInitDialog.
BOOL CPropertySheet::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
  if (nPage == m_nActive) return TRUE;
  CPropertyPage* old = GetActivePage();
  // A page with bad values keeps the sheet on it.
  if (old && old->m_hWnd && !old->OnKillActive()) return FALSE;
  if (!m_hWnd) {
    m_nStartPage = UINT(nPage);
    return TRUE;
  }
  // The tab is selected only after the page is shown, so a refused page leaves tab and page
  // agreeing.
  if (!ShowPage(nPage)) return FALSE;
  if (m_hWndTab) ::SendMessage(m_hWndTab, TCM_SETCURSEL, WPARAM(nPage), 0);
  return TRUE;
}

// When the new page's OnSetActive refuses, the old page stays visible and m_nActive is unchanged.
// Focus goes to the page's first tab-stop control.
BOOL CPropertySheet::ShowPage(int nPage) {
  CPropertyPage* old = GetActivePage();
  if (!EnsurePage(nPage)) return FALSE;
  CPropertyPage* page = GetPage(nPage);
  if (!page->OnSetActive()) return FALSE;
  if (old && old != page && old->m_hWnd) old->ShowWindow(SW_HIDE);
  m_nActive = nPage;
  // The page lies over the tab control's display area.
  page->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  if (HWND first = GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE)) ::SetFocus(first);
  return TRUE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCTSTR lpszText) {
  m_strCaption = lpszText ? lpszText : "";
  if (m_hWnd) SetWindowText(m_strCaption);
}

BOOL CPropertySheet::CreateDialogWindow(CWnd* pOwner) { return BuildSheet(pOwner); }

// Modeless use; the modal path reaches the same BuildSheet through CreateDialogWindow.
BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD, DWORD) {
  m_bModal = FALSE;
  if (!BuildSheet(pParentWnd)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CPropertySheet::BuildSheet(CWnd* pParentWnd) {
  if (m_pages.empty()) return FALSE;
  if (IsWizard()) return BuildWizard(pParentWnd);
  // The page area fits the largest page.
  m_pageSize = CSize(0, 0);
  for (CPropertyPage* page : m_pages) {
    if (const res::DialogResource* t = res::find_dialog(page->m_nIDTemplate)) {
      RECT r{0, 0, t->rect.right - t->rect.left, t->rect.bottom - t->rect.top};
      MapTemplateRect(*t, &r);
      m_pageSize.cx = std::max(m_pageSize.cx, r.right);
      m_pageSize.cy = std::max(m_pageSize.cy, r.bottom);
    }
  }
  // OK and Cancel, then Apply unless PSH_NOAPPLYNOW, then Help with PSH_HASHELP, along the
  // bottom's right edge.
  struct Button {
    int id;
    const char* utf8;
    DWORD style;
  };
  std::vector<Button> buttons = {{IDOK, "OK", BS_DEFPUSHBUTTON}, {IDCANCEL, "Anuluj", BS_PUSHBUTTON}};
  if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) buttons.push_back({int(ID_APPLY_NOW), "&Zastosuj", BS_PUSHBUTTON});
  if (m_psh.dwFlags & PSH_HASHELP) buttons.push_back({IDHELP, "Pomoc", BS_PUSHBUTTON});
  const int count = int(buttons.size());
  // The wider of the framed page area and the button row. With a 300-pixel page and three buttons:
  // max(300 + 14 + 4, 3 × 75 + 4 × 7) = max(318, 253) = 318. The height comes to page height + 68.
  int width = std::max(int(m_pageSize.cx) + 2 * kMargin + 4, count * kButtonWidth + (count + 1) * kMargin);
  int buttons_top = kMargin + kTabHeight + int(m_pageSize.cy) + 4 + kMargin;
  int height = buttons_top + kButtonHeight + kMargin;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  RECT window{0, 0, width, height};
  AdjustWindowRectEx(&window, style, FALSE, WS_EX_DLGMODALFRAME);
  int ww = window.right - window.left, wh = window.bottom - window.top;
  RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (pParentWnd && pParentWnd->m_hWnd) ::GetWindowRect(pParentWnd->m_hWnd, &over);
  // Centred over the parent window, or over the screen when there is none.
  int x = over.left + ((over.right - over.left) - ww) / 2, y = over.top + ((over.bottom - over.top) - wh) / 2;
  if (!CreateEx(WS_EX_DLGMODALFRAME, DIALOG_CLASS, m_strCaption, style, x, y, ww, wh,
                pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr, nullptr)) {
    return FALSE;
  }
  // The tab control holds the tabs and draws the frame around the page area.
  m_hWndTab = CreateWindowEx(0, WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, kMargin,
                             kMargin, int(m_pageSize.cx) + 4, kTabHeight + int(m_pageSize.cy) + 4, m_hWnd,
                             reinterpret_cast<HMENU>(std::uintptr_t(AFX_IDC_TAB_CONTROL)), nullptr);
  if (!m_hWndTab) {
    DestroyWindow();
    return FALSE;
  }
  for (int i = 0; i < GetPageCount(); ++i) insert_tab(m_hWndTab, i, m_pages[size_t(i)]->GetCaption());
  // Buttons are right-aligned: width 318 with three buttons starts at 318 − 246 = 72, giving 72,
  // 154 and 236, so the last ends at 311 and leaves kMargin at the edge.
  int bx = width - count * (kButtonWidth + kMargin);
  for (const Button& b : buttons) {
    HWND h = CreateWindowEx(0, "Button", base::cp1250::from_utf8(b.utf8).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | b.style, bx, buttons_top, kButtonWidth,
                            kButtonHeight, m_hWnd, reinterpret_cast<HMENU>(std::uintptr_t(b.id)), nullptr);
    if (!h) {
      DestroyWindow();
      return FALSE;
    }
    bx += kButtonWidth + kMargin;
  }
  ::EnableWindow(::GetDlgItem(m_hWnd, int(ID_APPLY_NOW)), FALSE);
  // No template created this window, so initialisation, including showing the start page, is
  // started by hand.
  SendMessage(WM_INITDIALOG, 0, 0);
  return m_hWnd != nullptr;
}

BOOL CPropertySheet::OnInitDialog() {
  // A start page out of range falls back to 0. Clearing m_nActive keeps SetActivePage from
  // skipping or asking a stale page; FALSE tells the dialog code that ShowPage already placed the
  // focus.
  int start = int(m_nStartPage) < GetPageCount() ? int(m_nStartPage) : 0;
  m_nActive = -1;
  return SetActivePage(start) ? FALSE : TRUE;
}

// A nonzero result for TCN_SELCHANGING stops the tab from changing. When TCN_SELCHANGE's page
// refuses to show, the tab is moved back to the active one.
BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The tab control (or a window that subclassed it) answers its own notices first.
  if (CDialog::OnNotify(wParam, lParam, pResult)) return TRUE;
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || !m_hWndTab || header->hwndFrom != m_hWndTab) return FALSE;
  if (header->code == TCN_SELCHANGING) {
    // A page with bad values keeps its tab.
    CPropertyPage* active = GetActivePage();
    *pResult = active && active->m_hWnd && !active->OnKillActive();
    return TRUE;
  }
  if (header->code == TCN_SELCHANGE) {
    int chosen = int(::SendMessage(m_hWndTab, TCM_GETCURSEL, 0, 0));
    if (chosen != m_nActive && !ShowPage(chosen)) ::SendMessage(m_hWndTab, TCM_SETCURSEL, WPARAM(m_nActive), 0);
    *pResult = 0;
    return TRUE;
  }
  return FALSE;
}

void CPropertySheet::UpdateApplyButton() {
  if (!m_hWnd) return;
  bool changed = std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->IsModified(); });
  ::EnableWindow(::GetDlgItem(m_hWnd, int(ID_APPLY_NOW)), changed);
}

// Validates the active page first, then applies the created pages in order. The first page to fail
// is shown and the pages after it are not applied.
BOOL CPropertySheet::Apply() {
  CPropertyPage* active = GetActivePage();
  if (active && active->m_hWnd && !active->OnKillActive()) return FALSE;
  for (CPropertyPage* page : m_pages) {
    if (page->m_hWnd && !page->OnApply()) {
      SetActivePage(page);
      return FALSE;
    }
  }
  UpdateApplyButton();
  return TRUE;
}

// Pages' OnOK results are not checked; only the active page's validation can stop the sheet from
// closing.
void CPropertySheet::OnOK() {
  CPropertyPage* active = GetActivePage();
  if (active && active->m_hWnd && !active->OnKillActive()) return;
  for (CPropertyPage* page : m_pages) {
    if (page->m_hWnd) page->OnOK();
  }
  EndDialog(IDOK);
}

// Only the active page is asked whether Cancel may proceed; every created page then gets OnCancel.
void CPropertySheet::OnCancel() {
  CPropertyPage* active = GetActivePage();
  if (active && active->m_hWnd && !active->OnQueryCancel()) return;
  for (CPropertyPage* page : m_pages) {
    if (page->m_hWnd) page->OnCancel();
  }
  EndDialog(IDCANCEL);
}

// TRUE for OK and Cancel even when a page kept the sheet open.
BOOL CPropertySheet::PressButton(int nButton) {
  switch (nButton) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    case int(ID_WIZBACK):
    case int(ID_WIZNEXT):
    case int(ID_WIZFINISH): return IsWizard() && WizardStep(UINT(nButton));
    default: return nButton == int(ID_APPLY_NOW) && Apply();
  }
}

// Button clicks, and commands with no control handle (menus, accelerators), are handled. Wizard
// commands are tried before the standard buttons.
BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED || !lParam) {
    UINT id = LOWORD(wParam);
    if (IsWizard() && OnWizardCommand(id)) return TRUE;
    if (id == UINT(IDOK) || id == UINT(IDCANCEL) || id == ID_APPLY_NOW) {
      PressButton(int(id));
      return TRUE;
    }
    if (id == UINT(IDHELP)) {
      // The active page is asked for its help.
      if (CPropertyPage* page = GetActivePage(); page && page->m_hWnd) {
        // The notice names the sheet as sender; the page's OnNotify turns PSN_HELP into an ID_HELP
        // command.
        NMHDR help{m_hWnd, UINT_PTR(GetDlgCtrlID()), PSN_HELP};
        page->SendMessage(WM_NOTIFY, help.idFrom, reinterpret_cast<LPARAM>(&help));
      }
      return TRUE;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

namespace {

bool reachable_by_tab(HWND h) {
  const DWORD style = DWORD(::GetWindowLongPtr(h, GWL_STYLE));
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

}  // namespace

// The order is the tab control, then the active page's reachable children in child-list order,
// then the sheet's other reachable children sorted by top and then left. The stable sort keeps
// child-list order for buttons in the same place.
std::vector<HWND> CPropertySheet::GetTabOrder() const {
  std::vector<HWND> order;
  if (!m_hWnd) return order;
  if (m_hWndTab && reachable_by_tab(m_hWndTab)) order.push_back(m_hWndTab);
  CPropertyPage* page = GetActivePage();
  if (page && page->m_hWnd) {
    for (HWND c = ::GetWindow(page->m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      if (reachable_by_tab(c)) order.push_back(c);
    }
  }
  // The sheet's buttons in their row, from left to right.
  std::vector<HWND> buttons;
  for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    const bool a_page = std::any_of(m_pages.begin(), m_pages.end(), [c](CPropertyPage* p) { return p->m_hWnd == c; });
    if (c != m_hWndTab && !a_page && reachable_by_tab(c)) buttons.push_back(c);
  }
  auto place = [](HWND h) {
    RECT r{0, 0, 0, 0};
    ::GetWindowRect(h, &r);
    return std::pair<LONG, LONG>(r.top, r.left);
  };
  std::stable_sort(buttons.begin(), buttons.end(), [&](HWND a, HWND b) { return place(a) < place(b); });
  order.insert(order.end(), buttons.begin(), buttons.end());
  return order;
}

// When the focus is on nothing in the order, Tab goes to the first entry and Shift+Tab to the
// last. Otherwise it wraps: with five entries, Shift+Tab from 0 gives (0 + 4) % 5 = 4.
BOOL CPropertySheet::MoveFocusByTab(BOOL bBackwards) {
  const std::vector<HWND> order = GetTabOrder();
  if (order.empty()) return FALSE;
  // The control of the order that holds the keys (a combo box for its field).
  HWND focus = ::GetFocus();
  auto at = order.end();
  // Walks up from the focused window until it meets an entry of the order, so an edit inside a
  // combo box counts as the combo box.
  for (HWND h = focus; h && h != m_hWnd && at == order.end(); h = ::GetParent(h)) {
    at = std::find(order.begin(), order.end(), h);
  }
  size_t next = 0;
  const size_t n = order.size();
  if (at == order.end()) {
    next = bBackwards ? n - 1 : 0;
  } else {
    const size_t from = size_t(at - order.begin());
    next = bBackwards ? (from + n - 1) % n : (from + 1) % n;
  }
  HWND target = order[next];
  ::SetFocus(target);
  // A field reached by Tab shows its text selected, so that typing replaces it.
  if (::SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessage(target, EM_SETSEL, 0, -1);
  return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0, shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  // Wizards are left out of page switching. Steps wrap round the tabs: with three pages, a step
  // back from page 0 gives (0 + 3 − 1) % 3 = 2.
  if (pMsg->message == WM_KEYDOWN && control && !IsWizard()) {
    // Ctrl+Tab and Ctrl+Page Down move to the next page, Ctrl+Shift+Tab and Ctrl+Page Up to the
    // one before, round the tabs.
    int step = 0;
    if (pMsg->wParam == WPARAM(VK_TAB)) step = shift ? -1 : 1;
    if (pMsg->wParam == WPARAM(VK_NEXT)) step = 1;
    if (pMsg->wParam == WPARAM(VK_PRIOR)) step = -1;
    if (step != 0) {
      const int n = GetPageCount();
      // The tabs keep the keys when they had them.
      const bool on_tabs = m_hWndTab && ::GetFocus() == m_hWndTab;
      if (n > 1) SetActivePage((m_nActive + n + step) % n);
      // ShowPage moves the focus into the new page, so it is put back on the tabs.
      if (on_tabs) ::SetFocus(m_hWndTab);
      return TRUE;
    }
  }
  // Only Tab presses aimed at the sheet or its descendants are handled; the sheet window itself is
  // not asked for a dialog code.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_TAB) && !control &&
      (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    // Tab runs over the tabs, the page's controls and the sheet's buttons in their reading order,
    // unless the control that has the keys keeps Tab for itself.
    const UINT code = pMsg->hwnd == m_hWnd ? 0U : UINT(::SendMessage(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg)));
    if (!(code & (DLGC_WANTTAB | DLGC_WANTMESSAGE)) && MoveFocusByTab(shift)) return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// Context-menu requests for the sheet or its direct non-page children (tabs, buttons) are answered
// here with 1 and never reach CDialog's default handling. Requests for pages and their controls go
// on as usual.
LRESULT CPropertySheet::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU && m_hWnd) {
    HWND about = reinterpret_cast<HWND>(wParam);
    bool own = about == m_hWnd;
    if (!own && about && ::GetParent(about) == m_hWnd) {
      own = std::none_of(m_pages.begin(), m_pages.end(), [about](CPropertyPage* p) { return p->m_hWnd == about; });
    }
    if (own) return 1;
  }
  return CDialog::DefWindowProc(message, wParam, lParam);
}

// Presses on the sheet's client area are passed to the tab control in its own coordinates.
void CPropertySheet::OnLButtonDown(UINT nFlags, CPoint point) {
  // A press over a tab is the tab control's, wherever it was sent.
  if (!m_hWndTab) return;
  POINT p = point;
  ::MapWindowPoints(m_hWnd, m_hWndTab, &p, 1);
  ::SendMessage(m_hWndTab, WM_LBUTTONDOWN, WPARAM(nFlags), MAKE_POINT_LPARAM(p.x, p.y));
}
