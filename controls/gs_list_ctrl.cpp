/*
 * Draws every report row itself and keeps a title tip for cut-off cells in step with the mouse,
 * keys, scrolling and focus. DrawItem paints with the colours that the colour-message handlers
 * record, because owner-drawn rows do not use the control's own painting. Resizing and released
 * dividers give the spare width to the last column through the report_list helpers. CGSHeaderCtrl
 * does the same from the header side, using the header's outer width. The tip is created when the
 * window is subclassed and destroyed in OnDestroy or the destructor, and every tip call checks
 * first that it exists.
 */
#include "controls/gs_list_ctrl.h"

#include <algorithm>
#include <vector>

#include "controls/report_list_layout.h"
#include "platform/controls/common_controls.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"

namespace {

// The marking of rows that contain the highlight text.
constexpr COLORREF kHighlightYellow = 0x0000FFFF;
// Every cell is one line, centred vertically, shows '&' literally and ends in an ellipsis when it
// is too wide for its rectangle.
constexpr UINT kCellFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

// CLR_DEFAULT stands for "the system colour", so a colour stored as CLR_DEFAULT is resolved here
// at drawing time rather than when it was set.
COLORREF or_system(COLORREF colour, int system) {
  return colour == CLR_DEFAULT ? GetSysColor(system) : colour;
}

// Maps a column's LVCFMT justification to the matching DrawText flag; any format that is neither
// right nor centre draws left-aligned.
UINT alignment(int format) {
  switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
  }
}

}  // namespace

// Dynamic creation lets the framework build the list from a class name, as CGSPropertyPage-style
// dynamic forms need.
IMPLEMENT_DYNCREATE(CGSListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CGSListCtrl, CListCtrl)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_DESTROY()
  ON_NOTIFY(HDN_ENDTRACK, 0, &CGSListCtrl::OnEndTrack)
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_SIZE()
  ON_WM_KILLFOCUS()
  ON_MESSAGE(LVM_SETTEXTCOLOR, &CGSListCtrl::OnSetTextColor)
  ON_MESSAGE(LVM_SETTEXTBKCOLOR, &CGSListCtrl::OnSetTextBkColor)
  ON_MESSAGE(LVM_SETBKCOLOR, &CGSListCtrl::OnSetBkColor)
  // Rows scrolled under a resting mouse by the program (a type-ahead field beside the list), by
  // the scroll bar or by the wheel.
  ON_MESSAGE(LVM_SCROLL, &CGSListCtrl::OnScrollMessage)
  ON_MESSAGE(LVM_ENSUREVISIBLE, &CGSListCtrl::OnScrollMessage)
  ON_MESSAGE(WM_VSCROLL, &CGSListCtrl::OnScrollMessage)
  ON_MESSAGE(WM_MOUSEWHEEL, &CGSListCtrl::OnScrollMessage)
END_MESSAGE_MAP()

CGSListCtrl::CGSListCtrl()
    : m_clrText(GetSysColor(COLOR_WINDOWTEXT)), m_clrTextBk(GetSysColor(COLOR_WINDOW)), m_clrBk(GetSysColor(COLOR_WINDOW)) {
  // The list-view classes are registered once per process, on the first construction; the static
  // holds the result only so that the lambda runs a single time.
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX init;
    init.dwICC = ICC_LISTVIEW_CLASSES;
    return InitCommonControlsEx(&init) != FALSE;
  }();
  (void)initialised;
}

CGSListCtrl::~CGSListCtrl() {
  // The tip is normally gone already through OnDestroy; this covers a list object destroyed while
  // its tip window still exists.
  if (m_pTitleTip) m_pTitleTip->DestroyWindow();
}

BOOL CGSListCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  // Report view and fixed owner-draw are forced whatever style the creator asked for, because
  // DrawItem and the cell and column logic all assume report rows. The small-icon bit is cleared
  // since it belongs to the same view-type field.
  cs.style = (cs.style & ~LONG(LVS_SMALLICON)) | LONG(LVS_REPORT | LVS_OWNERDRAWFIXED);
  return CListCtrl::PreCreateWindow(cs);
}

void CGSListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  // The tip is made here and not in the constructor because it needs the list's window as its
  // owner.
  auto tip = std::make_unique<CGSTitleTip>();
  // A list without its tip still works; it only shows no tips.
  if (tip->Create(this)) m_pTitleTip = std::move(tip);
}

// --- Drawing ------------------------------------------------------------------------------------

void CGSListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  int nItem = int(lpDrawItemStruct->itemID);
  int saved = pDC->SaveDC();

  LVITEM lvi;
  lvi.mask = LVIF_IMAGE | LVIF_STATE;
  lvi.iItem = nItem;
  // All state bits are requested so that selection, drop highlight, focus, overlay and state-image
  // bits are all available below.
  lvi.stateMask = 0xFFFF;
  GetItem(&lvi);

  bool bFocus = ::GetFocus() == m_hWnd;
  // A selected row is only painted as selected while the list has focus or keeps
  // LVS_SHOWSELALWAYS; a drop target is always painted highlighted.
  bool bHighlight = (lvi.state & LVIS_DROPHILITED) ||
                    ((lvi.state & LVIS_SELECTED) && (bFocus || (GetStyle() & LVS_SHOWSELALWAYS)));

  CRect rcBounds, rcLabel, rcIcon;
  GetItemRect(nItem, rcBounds, LVIR_BOUNDS);
  GetItemRect(nItem, rcLabel, LVIR_LABEL);
  GetItemRect(nItem, rcIcon, LVIR_ICON);
  // The highlight starts at the label, so the icon column stays on the normal background. With
  // m_bFullWidth it is widened to the client's right edge when the columns end short of it.
  CRect rcHighlight(rcLabel.left, rcBounds.top, rcBounds.right, rcBounds.bottom);
  if (m_bFullWidth) {
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcHighlight.right < rcClient.right) rcHighlight.right = rcClient.right;
  }
  // The padding between a cell's edge and its text is two space widths in the current font.
  int nInset = pDC->GetTextExtent(" ", 1).cx * 2;

  if (bHighlight) {
    pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    pDC->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    pDC->FillSolidRect(&rcHighlight, GetSysColor(COLOR_HIGHLIGHT));
  } else {
    // Only unselected rows can be marked. The highlight colour replaces the row background, and
    // text keeps the list's text colour.
    bool marked = report_list::highlight_marks(m_bHighlight != 0, m_strHighlight, GetItemText(nItem, 1));
    // CLR_NONE as the text background means "transparent", so the list's own background shows
    // instead.
    COLORREF background = m_clrTextBk == CLR_NONE ? or_system(m_clrBk, COLOR_WINDOW) : or_system(m_clrTextBk, COLOR_WINDOW);
    pDC->SetTextColor(or_system(m_clrText, COLOR_WINDOWTEXT));
    pDC->FillSolidRect(&rcHighlight, marked ? kHighlightYellow : background);
  }
  // Text is drawn transparently over the rectangle filled above, so the text background colour set
  // for highlighted rows has no effect on the result.
  pDC->SetBkMode(TRANSPARENT);

  LVCOLUMN lvc;
  lvc.mask = LVCF_FMT | LVCF_WIDTH;
  GetColumn(0, &lvc);
  // Column 0's rectangle starts at the row's left edge. Each later column is laid right after the
  // previous one, using header widths in index order.
  CRect rcColumn(rcBounds.left, rcBounds.top, rcBounds.left + lvc.cx, rcBounds.bottom);

  // The state image index sits in bits 12 to 15 and is 1-based, with 0 meaning none. For example,
  // a value of 2 draws image 1 of the state list.
  if (UINT nState = (lvi.state & LVIS_STATEIMAGEMASK) >> 12) {
    if (CImageList* pStates = GetImageList(LVSIL_STATE)) {
      pStates->Draw(pDC, int(nState) - 1, POINT{rcColumn.left, rcColumn.top}, ILD_TRANSPARENT);
    }
  }
  if (CImageList* pImages = GetImageList(LVSIL_SMALL)) {
    // Overlay bits pass straight into the draw style; a selected row's icon is blended at 50% so
    // that it looks selected.
    UINT style = ILD_TRANSPARENT | (lvi.state & LVIS_OVERLAYMASK) | (bHighlight ? ILD_BLEND50 : 0u);
    pImages->Draw(pDC, lvi.iImage, POINT{rcIcon.left, rcIcon.top}, style);
  }

  CString text = GetItemText(nItem, 0);
  CRect rcText = rcLabel;
  // Column 0 is drawn in the label rectangle, so it starts after the icon. It gets only half the
  // inset on the left because the label already begins past the icon.
  rcText.left += nInset / 2 - 1;
  rcText.right -= nInset;
  pDC->DrawText(text.GetString(), text.GetLength(), &rcText, kCellFormat | DT_LEFT);

  // Columns are walked until GetColumn fails, so the count needs no separate query.
  for (int nColumn = 1;; ++nColumn) {
    lvc.mask = LVCF_FMT | LVCF_WIDTH;
    if (!GetColumn(nColumn, &lvc)) break;
    rcColumn.left = rcColumn.right;
    rcColumn.right += lvc.cx;
    text = GetItemText(nItem, nColumn);
    rcText = rcColumn;
    rcText.left += nInset;
    rcText.right -= nInset;
    pDC->DrawText(text.GetString(), text.GetLength(), &rcText, kCellFormat | alignment(lvc.fmt));
  }

  // The focus rectangle appears only on the focused row and only while the list itself has focus.
  if ((lvi.state & LVIS_FOCUSED) && bFocus) pDC->DrawFocusRect(&rcHighlight);
  pDC->RestoreDC(saved);
}

// --- Columns ------------------------------------------------------------------------------------

void CGSListCtrl::StretchLastColumn(int nTotalWidth, int nColumn) {
  // A negative column from the header notification means no real divider, and nothing is
  // stretched.
  if (nColumn < 0) return;
  // A list that can scroll vertically loses the scroll bar's width from the header's outer width
  // before the last column is fitted.
  if (GetScrollLimit(SB_VERT) > 1) nTotalWidth -= GetSystemMetrics(SM_CXVSCROLL);
  std::vector<int> widths;
  for (int c = 0; c < GetColumnCount(); ++c) widths.push_back(GetColumnWidth(c));
  // The helper decides whether the last column changes at all; when it returns nothing, the widths
  // stay as they are.
  if (auto width = report_list::stretched_last_width(nTotalWidth, widths)) SetColumnWidth(int(widths.size()) - 1, *width);
}

// Client width already excludes borders and any scroll bar, so no correction is made here, unlike
// StretchLastColumn.
void CGSListCtrl::FillClientWidth(int nClientWidth) {
  std::vector<int> widths;
  for (int c = 0; c < GetColumnCount(); ++c) widths.push_back(GetColumnWidth(c));
  if (auto width = report_list::stretched_last_width(nClientWidth, widths)) SetColumnWidth(int(widths.size()) - 1, *width);
}

// A released divider fills the client width, as resizing does: the outer width would take the
// border in too and push the last column past the visible area.
void CGSListCtrl::OnEndTrack(NMHDR*, LRESULT* pResult) {
  // The control finishes its own tracking first, so the new divider position is already reflected
  // in the column widths read below.
  Default();
  CRect client;
  GetClientRect(&client);
  FillClientWidth(client.Width());
  *pResult = 0;
}

void CGSListCtrl::OnSize(UINT nType, int cx, int cy) {
  // The base handler runs first so that the client rectangle read below has the new size.
  CListCtrl::OnSize(nType, cx, cy);
  CRect client;
  GetClientRect(&client);
  FillClientWidth(client.Width());
}

// --- Cells and the title tip -------------------------------------------------------------------

BOOL CGSListCtrl::CellFromPoint(CPoint point, int& nRow, int& nColumn, CRect* pCell) const {
  // Cells exist only in report view; any other view answers false.
  if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT) return FALSE;
  CRect client;
  GetClientRect(&client);
  if (point.x > client.right) return FALSE;
  int top = GetTopIndex();
  // Only rows on the current page are tested, clamped to the item count so that a short list does
  // not probe rows past its end.
  int bottom = std::min(top + GetCountPerPage(), GetItemCount());
  for (int row = top; row < bottom; ++row) {
    CRect rect;
    GetItemRect(row, rect, LVIR_BOUNDS);
    if (!rect.PtInRect(point)) continue;
    std::vector<int> widths;
    for (int c = 0; c < GetColumnCount(); ++c) widths.push_back(GetColumnWidth(c));
    // The x offset is measured from the row's left, which moves with horizontal scrolling, so the
    // column is found in the row's own coordinates.
    int column = report_list::column_at(widths, point.x - rect.left);
    if (column < 0) return FALSE;
    nRow = row;
    nColumn = column;
    if (pCell) {
      int left = rect.left;
      // The cell's left edge is the row's left plus the widths of all earlier columns. Its right
      // edge is cut at the client's edge so that a tip never extends past the visible area.
      for (int c = 0; c < column; ++c) left += widths[size_t(c)];
      *pCell = CRect(left, rect.top, std::min(left + widths[size_t(column)], int(client.right)), rect.bottom);
    }
    return TRUE;
  }
  return FALSE;
}

void CGSListCtrl::ShowTitleTip(CPoint point) {
  int row = -1, column = -1;
  CRect cell;
  if (!m_pTitleTip || !CellFromPoint(point, row, column, &cell)) return;
  int offset = report_list::kCellTipOffset;
  if (column == 0) {
    CRect label;
    GetItemRect(row, label, LVIR_LABEL);
    // For column 0 the tip text starts at the label, past the icon, so the offset is the label's
    // distance from the cell's left edge plus the extra amount.
    offset = label.left - cell.left + report_list::kLabelTipExtra;
  }
  // A selected row's tip takes the highlight colours so that it matches the row beneath it.
  if (GetItemState(row, LVIS_SELECTED)) {
    m_pTitleTip->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    m_pTitleTip->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    m_pTitleTip->SetBkColor(or_system(m_clrTextBk, COLOR_WINDOW));
    m_pTitleTip->SetTextColor(or_system(m_clrText, COLOR_WINDOWTEXT));
  }
  // The tip is placed one pixel higher, and its text one pixel further left, than the cell and
  // offset computed above.
  cell.top -= 1;
  m_pTitleTip->Show(cell, GetItemText(row, column), offset - 1);
}

void CGSListCtrl::HideTitleTip() {
  if (m_pTitleTip) m_pTitleTip->Hide();
}

void CGSListCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  // A tip is offered only while no mouse button or modifier key is held, so dragging or extending
  // a selection shows no tips.
  if (nFlags == 0) ShowTitleTip(point);
  CListCtrl::OnMouseMove(nFlags, point);
}

int CGSListCtrl::ColumnByOrder(int x) const {
  // The header shows its columns in index order, so display order and index agree.
  std::vector<int> widths;
  for (int c = 0; c < GetColumnCount(); ++c) widths.push_back(GetColumnWidth(c));
  for (size_t c = 0; c < widths.size(); ++c) {
    // Walks cumulative widths: with widths 50 and 80, an x of 60 falls past the first column (60 -
    // 50 = 10) into column 1, and an x of 130 or more gives -1.
    if (x < widths[c]) return int(c);
    x -= widths[c];
  }
  return -1;
}

void CGSListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // Without Alt the click goes to the list as usual. With Alt held, the click starts label editing
  // instead.
  if (GetKeyState(VK_MENU) >= 0) {
    CListCtrl::OnLButtonDown(nFlags, point);
    // The base click handling can end in the list's own destruction, for example when a
    // notification closes the dialog, so nothing is sent once the window is gone.
    if (!::IsWindow(m_hWnd)) return;
    NMHDR nmh;
    nmh.hwndFrom = m_hWnd;
    nmh.idFrom = UINT_PTR(GetDlgCtrlID());
    nmh.code = kListClickNotify;
    // The parent is told of the click after the list has already changed its selection, so it sees
    // the new state.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, WPARAM(nmh.idFrom), reinterpret_cast<LPARAM>(&nmh));
    return;
  }
  int item = HitTest(point);
  // Alt+click on empty space, or beyond the last column, does nothing at all.
  if (item < 0 || ColumnByOrder(point.x) < 0) return;
  SetFocus();
  // Editing is posted rather than started at once, so it begins after the click message has been
  // fully handled.
  PostMessage(LVM_EDITLABEL, WPARAM(item));
}

void CGSListCtrl::OnDestroy() {
  if (m_pTitleTip) {
    m_pTitleTip->DestroyWindow();
    // Resetting the pointer makes every later tip call a no-op, and the destructor finds nothing
    // left to destroy.
    m_pTitleTip.reset();
  }
  CListCtrl::OnDestroy();
}

// A key ends the tip; once the list has acted on it (moved the selection, scrolled), the tip is
// shown again for whatever cell now lies under the mouse.
void CGSListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  HideTitleTip();
  CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
  // The key may have closed the window, for example Enter in a dialog, so the tip is retried only
  // while the list still exists.
  if (::IsWindow(m_hWnd)) RetipUnderMouse();
}

void CGSListCtrl::RetipUnderMouse() {
  HideTitleTip();
  CPoint cursor;
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  CRect client;
  GetClientRect(&client);
  // The cursor position is converted to client coordinates. A tip appears only when the cursor
  // lies over the list's client area.
  if (client.PtInRect(cursor)) ShowTitleTip(cursor);
}

// A tip names the cell it was shown for: once other rows lie under it, it is shown anew.
LRESULT CGSListCtrl::OnScrollMessage(WPARAM, LPARAM) {
  // The top row is read before and after the default scroll; an unchanged top means no other rows
  // came under the mouse, so the tip stays.
  const int top = GetTopIndex();
  const LRESULT result = Default();
  if (::IsWindow(m_hWnd) && GetTopIndex() != top) RetipUnderMouse();
  return result;
}

UINT CGSListCtrl::OnGetDlgCode() {
  UINT code = CListCtrl::OnGetDlgCode();
  // With the switch on, which is the default, the list asks for every key, including Enter and
  // Escape, that a dialog would otherwise take.
  return m_bWantAllKeys ? code | DLGC_WANTALLKEYS : code;
}

void CGSListCtrl::OnKillFocus(CWnd* pNewWnd) {
  CListCtrl::OnKillFocus(pNewWnd);
  // A tip is never left showing over a list that has lost focus.
  HideTitleTip();
}

// --- Colours -------------------------------------------------------------------------------------

LRESULT CGSListCtrl::OnSetTextColor(WPARAM, LPARAM lParam) {
  // The colour is recorded for DrawItem and the tip, and the message still goes to the control so
  // that its own state agrees.
  m_clrText = COLORREF(lParam);
  return Default();
}

LRESULT CGSListCtrl::OnSetTextBkColor(WPARAM, LPARAM lParam) {
  m_clrTextBk = COLORREF(lParam);
  return Default();
}

LRESULT CGSListCtrl::OnSetBkColor(WPARAM, LPARAM lParam) {
  m_clrBk = COLORREF(lParam);
  return Default();
}

// --- Header -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGSHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CGSHeaderCtrl, CHeaderCtrl)
  ON_NOTIFY_REFLECT(HDN_ENDTRACK, &CGSHeaderCtrl::OnEndTrack)
  ON_NOTIFY_REFLECT(HDN_ITEMCHANGED, &CGSHeaderCtrl::OnItemChanged)
END_MESSAGE_MAP()

void CGSHeaderCtrl::OnEndTrack(NMHDR* pNMHDR, LRESULT* pResult) {
  // Only a header inside a CGSListCtrl acts; under any other parent it just answers the
  // notification.
  if (auto* list = dynamic_cast<CGSListCtrl*>(GetParent())) {
    CRect outer;
    GetWindowRect(&outer);
    // The header's outer width is used, and the list subtracts the scroll bar when it scrolls. The
    // released divider's index only gates the stretch.
    list->StretchLastColumn(outer.Width(), reinterpret_cast<NMHEADER*>(pNMHDR)->iItem);
  }
  *pResult = 0;
}

// The change is answered with 0 and nothing else is done.
void CGSHeaderCtrl::OnItemChanged(NMHDR*, LRESULT* pResult) { *pResult = 0; }
