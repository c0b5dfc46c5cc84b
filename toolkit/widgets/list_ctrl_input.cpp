// The list control's mouse and key handling, selection by input, scrolling, column-divider
// dragging and in-place label editing.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/framework/prompter.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_dc.h"
#include "toolkit/widgets/list_ctrl.h"
#include "toolkit/widgets/list_ctrl_internal.h"
#include "toolkit/widgets/truncated_item_tip.h"

using namespace list_shared;

namespace {

// GetKeyState sets the high bit of its result, which makes it negative, while the key is down.
bool key_held(int key) { return ::GetKeyState(key) < 0; }

}  // namespace

// --- The in-place edit ------------------------------------------------------------------------------

UINT ListLabelEdit::OnGetDlgCode() { return UINT(Default()) | DLGC_WANTALLKEYS; }

// Return commits and Escape cancels by ending the edit through the list, which destroys this
// window. With label wrap on, Return goes to the default handling instead, so it can put a line
// break in the text.
void ListLabelEdit::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == UINT(VK_RETURN) && !client_->IsLabelWrapOn()) {
    client_->EndLabelEdit(TRUE);
  } else if (nChar == UINT(VK_ESCAPE)) {
    client_->EndLabelEdit(FALSE);
  } else {
    Default();
  }
}

// Returns here without calling Default(), so these characters never reach the edit's default
// handling. Return is held back only when label wrap is off, which is the same case in which
// OnKeyDown ended the edit on that key.
void ListLabelEdit::OnChar(UINT nChar, UINT, UINT) {
  if (nChar == 0x1B) return;
  if (nChar == '\r' && !client_->IsLabelWrapOn()) return;
  Default();
}

void ListLabelEdit::PostNcDestroy() {
  // With the window owning the object, the unique_ptr deletes it once the window is gone, so
  // nothing else may delete it. EditLabel sets owned_by_window only after Create succeeds.
  if (owned_by_window) std::unique_ptr<ListLabelEdit> self(this);
}

BEGIN_MESSAGE_MAP(ListLabelEdit, CEdit)
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
END_MESSAGE_MAP()

// --- Tip ----------------------------------------------------------------------------------------------

void SECListBaseC::HideTip() {
  if (m_pTip) m_pTip->Hide();
}

void SECListBaseC::RepaintTip() {
  if (m_pTip) m_pTip->RepaintIfVisible();
}

void SECListBaseC::TellTip(UINT hitFlags, int row, int column, CPoint point) {
  if (!m_pTip) return;
  // A drag, or hovering over the row being edited, hides the tip instead of tracking it.
  if (m_bDragging || (row >= 0 && row == m_nEditRow)) {
    m_pTip->Hide();
    return;
  }
  m_pTip->Track(hitFlags, row, column, point.x, point.y);
}

// Returns the window that held the mouse before the call. Releasing only when this window holds
// the capture leaves another window's capture in place.
HWND SECListBaseC::CaptureMouse(BOOL capture) {
  HWND before = ::GetCapture();
  if (capture) ::SetCapture(m_hWnd);
  else if (before == m_hWnd) ::ReleaseCapture();
  return before;
}

// --- Clicks and selection -----------------------------------------------------------------------------

void SECListBaseC::ClassifyClick(CPoint point, int row, UINT hit, BOOL* dragCandidate, BOOL* select) {
  *dragCandidate = *select = FALSE;
  // A miss, or a row index with no row, leaves both outputs FALSE.
  if (!GetRow(row)) return;
  if (hit & (LVHT_ONITEMLABEL | LVHT_ONITEMICON)) {
    *dragCandidate = *select = TRUE;
  } else if (HasExStyle(LVXS_FULLROWSELECT) && (hit & LVHT_ONROW)) {
    *select = TRUE;
  } else if (hit & LVHT_LEFTOFLABEL) {
    CRect view;
    GetViewRect(&view);
    // Turns the client x into a position in the first column's cell. For example, with view.left
    // 2, a scroll of 30 and a click at 40, x is 68. A click at or past the icon's right edge
    // counts like a click on the item.
    int x = point.x - view.left + m_nHOffset;  // relative to the first column's cell
    if (x >= GetRow(row)->icon.right) *dragCandidate = *select = TRUE;
  }
}

// Returns TRUE only when the selection or caret changed and the change notification went out. If
// the owner vetoes in the changing notification, m_bSelectionVetoed makes every Shift or Ctrl
// selection fail until a plain selection gets through.
BOOL SECListBaseC::SelectByInput(int row, UINT, UINT keys, BOOL byMouse) {
  if (!GetRow(row)) return FALSE;
  bool shift = keys & MK_SHIFT;
  bool ctrl = keys & MK_CONTROL;
  // A Shift press with no anchor to extend from is a plain one.
  if (shift && !ctrl && (m_model.anchor < 0 || !GetRow(m_model.anchor))) shift = false;
  int old = m_model.caret;
  if (HasStyle(LVS_SINGLESEL) || (!shift && !ctrl)) {
    // Clicking or moving onto the row that is already the caret and already selected does nothing
    // and sends no notification.
    if (row == old && m_model.IsSelected(row)) return FALSE;
    // A right press on a selected row moves only the caret, so a multiple selection stays whole
    // for the context menu.
    if ((keys & MK_RBUTTON) && m_model.IsSelected(row)) {
      m_model.caret = row;
      RedrawRow(old);
      RedrawRow(row);
    } else {
      if (NotifySelectionChanging(row, old, byMouse)) {
        m_bSelectionVetoed = TRUE;
        return FALSE;
      }
      m_bSelectionVetoed = FALSE;
      HideTip();
      ClearSelectionExcept(row);
      SetCaret(row, TRUE);
    }
  } else {
    if (m_bSelectionVetoed) return FALSE;
    // Ctrl with an arrow key moves only the caret and leaves the selection as it was. Space then
    // toggles the caret row.
    if (ctrl && !byMouse) {
      m_model.caret = row;
      RedrawRow(old);
      RedrawRow(row);
    } else if (ctrl) {
      if (NotifySelectionChanging(row, old, byMouse)) {
        m_bSelectionVetoed = TRUE;
        return FALSE;
      }
      HideTip();
      // A Ctrl click toggles just this row and makes it both the caret and the anchor for a later
      // Shift click.
      bool on = !m_model.IsSelected(row);
      m_model.Select(row, on);
      m_model.caret = m_model.anchor = row;
      RedrawRow(old);
      RedrawRow(row);
    } else {
      if (row == old) return FALSE;
      if (NotifySelectionChanging(row, old, byMouse)) {
        m_bSelectionVetoed = TRUE;
        return FALSE;
      }
      HideTip();
      // Shift replaces the whole selection with the range from the anchor to this row. The rows
      // selected before are redrawn as well, so that the ones dropped lose their highlight.
      std::vector<int> before = m_model.Selection();
      m_model.ClearSelection();
      m_model.SelectRange(m_model.anchor, row, true);
      m_model.caret = row;
      for (int s : before) RedrawRow(s);
      RedrawRows(m_model.anchor, row);
      RedrawRow(old);
    }
  }
  NotifySelectionChanged(row, old, byMouse);
  return TRUE;
}

void SECListBaseC::OnLButtonDown(UINT flags, CPoint point) {
  if (::GetFocus() != m_hWnd) SetFocus();
  UINT hit = 0;
  int column = -1;
  int index = HitTest(point.x, point.y, &hit, &column);
  m_bDragCandidate = FALSE;
  // A new press overrides an edit still waiting to open.
  CancelEditTimer();
  // Remembers the clicked column, or 0 when the press was in no column, for F2 and the delayed
  // edit.
  m_nEditColumn = std::max(column, 0);
  if ((hit & LVHT_ONDIVIDER) && index >= 0) {
    HideTip();
    DragDividerAndResize(index, point);
  } else if (!(hit & (LVHT_ONHEADER | LVHT_ONDIVIDER))) {
    BOOL drag = FALSE, select = FALSE;
    ClassifyClick(point, index, hit, &drag, &select);
    m_bDragCandidate = drag;
    if (select) {
      // Only the Shift and Ctrl bits are passed, so a left press never takes the right-button path
      // in SelectByInput.
      SelectByInput(index, hit, flags & (MK_SHIFT | MK_CONTROL), TRUE);
      OnSelectionChanged(index, TRUE);
    }
  }
  // The press point is the origin for the drag threshold in OnMouseMove.
  m_ptPress = point;
  RepaintTip();
  m_bDragging = FALSE;
}

void SECListBaseC::DragDividerAndResize(int column, CPoint point) {
  SECListColumn* c = m_model.Column(column);
  if (!c) return;
  int moved = TrackColumnDivider(point.x, point.y, column);
  if (!moved) return;
  // A width never drops below 0, even when the divider was dragged left past the column's left
  // edge.
  c->width = std::max(c->width + moved, 0);
  // With fitted columns the next column gives up or takes what this one gained, every column keeps
  // at least 5 pixels, and any width beyond the view comes off the first column. For example,
  // columns totalling 320 in a 300-wide view take 20 pixels off column 0.
  if (HasExStyle(LVXS_FITCOLUMNS)) {
    if (SECListColumn* next = m_model.Column(column + 1)) next->width -= moved;
    for (int i = 0; i < GetColumnCount(); ++i) m_model.Column(i)->width = std::max(m_model.Column(i)->width, 5);
    CRect view;
    GetViewRect(&view);
    int excess = m_model.TotalColumnWidth() - view.Width();
    if (excess > 0 && GetColumnCount() > 0) {
      SECListColumn* first = m_model.Column(0);
      first->width = std::max(first->width - excess, 5);
    }
  }
  InvalidateLayout();
  Invalidate();
}

int SECListBaseC::TrackColumnDivider(int x, int, int column) {
  const SECListColumn* c = m_model.Column(column);
  HWND holder = ::GetCapture();
  // Returns 0 and does not track when another window holds the mouse.
  if (!c || (holder && holder != m_hWnd)) return 0;
  CRect client, view;
  GetClientRect(&client);
  GetViewRect(&view);
  int left = view.left - m_nHOffset + GetColumnLeft(column);
  int edge = left + c->width;
  // Keeps the gap between the press and the divider, so the bar does not jump to the pointer. A
  // press 2 pixels left of an edge at 150 gives a grip of 2.
  int grip = edge - x;  // where on the divider the press was
  SetCapture();

  CClientDC dc(this);
  // DSTINVERT flips the pixels, so drawing a bar a second time at the same x erases it. Every bar
  // shown must therefore be drawn again exactly once.
  auto bar = [&](int at) { dc.PatBlt(at, client.top, 2, view.bottom - client.top, DSTINVERT); };
  auto bars = [&](int at) {
    bar(at);
    // For any column but the first, a fixed bar also marks the column's left edge.
    if (column > 0) bar(left);
  };
  int pos = edge;
  bars(pos);
  bool done = false;
  bool cancelled = false;
  MSG msg;
  // A modal loop that runs until the button comes up or the drag is cancelled. Losing capture, a
  // right press or Escape cancels it.
  while (!done && !cancelled) {
    if (::GetCapture() != m_hWnd) {
      cancelled = true;
      break;
    }
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
      ::PostQuitMessage(int(msg.wParam));
      cancelled = true;
      break;
    }
    switch (msg.message) {
      case WM_MOUSEMOVE: {
        int next = ClampDivider(GET_X_LPARAM(msg.lParam) + grip, left);
        if (next != pos) {
          bar(pos);
          pos = next;
          bar(pos);
        }
        break;
      }
      case WM_LBUTTONUP:
        pos = ClampDivider(GET_X_LPARAM(msg.lParam) + grip, left);
        done = true;
        break;
      case WM_RBUTTONDOWN:
        cancelled = true;
        break;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (msg.wParam == WPARAM(VK_ESCAPE)) cancelled = true;
        break;
      // Other keyboard messages are dropped while tracking, so they reach no window.
      case WM_KEYUP:
      case WM_CHAR:
      case WM_SYSKEYUP:
      case WM_SYSCHAR:
        break;
      default:
        ::DispatchMessage(&msg);
    }
  }
  // Take the bars away as they were drawn: the last one shown, and the left edge.
  if (::IsWindow(m_hWnd)) {
    bar(done ? ClampDivider(pos, left) : pos);
    if (column > 0) bar(left);
  }
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  // Returns the change in width, or 0 when cancelled. With the edge at 150 and a grip of 2, a
  // release at 178 gives 180, which is 30 wider, unless ClampDivider limits it.
  return done ? pos - edge : 0;
}

void SECListBaseC::OnMouseMove(UINT flags, CPoint point) {
  if (m_bDragging) return;
  UINT hit = 0;
  int column = -1;
  int index = HitTest(point.x, point.y, &hit, &column);
  // A drag begins only after a press on a drag-candidate part, with a button still down, and once
  // the pointer has moved 4 pixels or more along either axis from the press point.
  if (m_model.caret >= 0 && m_bDragCandidate && (flags & (MK_LBUTTON | MK_RBUTTON)) &&
      (std::abs(point.x - m_ptPress.x) >= 4 || std::abs(point.y - m_ptPress.y) >= 4)) {
    m_bDragging = TRUE;
    m_bDragCandidate = FALSE;
    HideTip();
    if (flags & MK_LBUTTON) NotifyBeginDrag(m_model.caret, m_ptPress);
    else NotifyBeginRightDrag(m_model.caret, m_ptPress);
    return;
  }
  // Tips are tracked only with item tips on and label wrap off.
  if (HasExStyle(LVXS_ITEMTIPS) && HasStyle(LVS_NOLABELWRAP)) TellTip(hit, index, column, point);
}

void SECListBaseC::OnLButtonUp(UINT, CPoint point) {
  if (m_bDragging) {
    m_bDragging = FALSE;
    m_bDragCandidate = FALSE;
    return;
  }
  m_bDragCandidate = FALSE;
  UINT hit = 0;
  int column = -1;
  int index = HitTest(point.x, point.y, &hit, &column);
  bool full_row = HasExStyle(LVXS_FULLROWSELECT);
  BOOL drag = FALSE, select = FALSE;
  ClassifyClick(point, index, hit, &drag, &select);
  // The same parts of a row that ClassifyClick treats as the item itself.
  bool on_row_part = (hit & (LVHT_ONITEMLABEL | LVHT_ONITEMICON)) || (full_row && (hit & LVHT_ONROW)) ||
                     ((hit & LVHT_LEFTOFLABEL) && drag);
  // m_nArmedRow still holds what the previous release armed. A second release on that row
  // therefore starts the delayed edit, and OnTimer opens it only if the row is still the caret.
  if (on_row_part && index >= 0 && index == m_nArmedRow) {
    CancelEditTimer();
    m_nEditTimer = SetTimer(kEditTimerId, kEditDelayMs);
  }
  // A release arms the next click for editing only when edit-labels is on, the row is selected,
  // and the release landed on the label. With full-row select, a release on the row also counts
  // when the clicked column is past the first.
  bool arm = HasStyle(LVS_EDITLABELS) && index >= 0 && m_model.IsSelected(index) &&
             ((hit & LVHT_ONITEMLABEL) || (full_row && (hit & LVHT_ONROW) && m_nEditColumn > 0));
  m_nArmedRow = arm ? index : -1;
  Notify(NM_CLICK);
}

void SECListBaseC::OnLButtonDblClk(UINT, CPoint) {
  // A double-click drops the armed row and the pending timer, so it never opens an editor.
  m_nArmedRow = -1;
  CancelEditTimer();
  Notify(NM_DBLCLK);
}

void SECListBaseC::OnRButtonDown(UINT flags, CPoint point) {
  if (::GetFocus() != m_hWnd) SetFocus();
  UINT hit = 0;
  int column = -1;
  int index = HitTest(point.x, point.y, &hit, &column);
  m_bDragCandidate = FALSE;
  if (!(hit & (LVHT_ONHEADER | LVHT_ONDIVIDER))) {
    BOOL drag = FALSE, select = FALSE;
    ClassifyClick(point, index, hit, &drag, &select);
    m_bDragCandidate = drag;
    if (select) {
      // MK_RBUTTON is added so a right press on a selected row keeps the selection.
      SelectByInput(index, hit, (flags & (MK_SHIFT | MK_CONTROL)) | MK_RBUTTON, TRUE);
      OnSelectionChanged(index, TRUE);
    }
  }
  m_ptPress = point;
}

void SECListBaseC::OnRButtonUp(UINT, CPoint point) {
  m_bDragCandidate = FALSE;
  if (m_bDragging) {
    m_bDragging = FALSE;
    return;
  }
  RepaintTip();
  // A right click the owner does not take for itself asks for the context menu at the pointer.
  if (Notify(NM_RCLICK) != 0 || !m_hWnd) return;
  ClientToScreen(&point);
  // WM_CONTEXTMENU carries screen coordinates, so the point is converted first.
  SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKE_POINT_LPARAM(point.x, point.y));
}

BOOL SECListBaseC::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  // The divider cursor is used only inside the client area, and only when one is set.
  if (hitTest == HTCLIENT && m_hDividerCursor) {
    CPoint p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    UINT hit = 0;
    HitTest(p.x, p.y, &hit, nullptr);
    if (hit & LVHT_ONDIVIDER) {
      ::SetCursor(m_hDividerCursor);
      return TRUE;
    }
  }
  return CWnd::OnSetCursor(wnd, hitTest, message);
}

// --- Keys ---------------------------------------------------------------------------------------------

UINT SECListBaseC::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS; }

// The owner hears of system keys too, and default processing still runs, so menu keys keep
// working.
void SECListBaseC::OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
  NotifyKeyDown(key);
  CWnd::OnSysKeyDown(key, repeat, flags);
}

void SECListBaseC::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  NotifyKeyDown(key);
  // The key notification may destroy the window.
  if (!m_hWnd) return;
  int caret = m_model.caret;
  int sub = GetColumnSubItem(m_nEditColumn);
  BOOL shift = key_held(VK_SHIFT);
  BOOL ctrl = key_held(VK_CONTROL);
  switch (int(key)) {
    case VK_UP: KeyUp(caret, sub, shift, ctrl, repeat, flags); break;
    case VK_DOWN: KeyDown(caret, sub, shift, ctrl, repeat, flags); break;
    case VK_HOME: KeyHome(caret, sub, shift, ctrl, repeat, flags); break;
    case VK_END: KeyEnd(caret, sub, shift, ctrl, repeat, flags); break;
    case VK_PRIOR: KeyPageUp(caret, sub, shift, ctrl, repeat, flags); break;
    case VK_NEXT: KeyPageDown(caret, sub, shift, ctrl, repeat, flags); break;
    case VK_SPACE:
      if (GetRow(caret)) {
        // Space toggles the caret row: a selected row is deselected, and an unselected one is
        // selected through SetCaret.
        bool on = !m_model.IsSelected(caret);
        if (!on) SelectItem(caret, FALSE);
        SetCaret(caret, on);
      }
      break;
    // F1 asks for the help of the list (or tree) and of the part of the window it lies in.
    case VK_F1: CWnd::OnKeyDown(key, repeat, flags); break;
    // F2 starts an edit of the caret row.
    case VK_F1 + 1: KeyF2(caret, sub, shift, ctrl, repeat, flags); break;
    case VK_RETURN: KeyEnter(caret, sub, shift, ctrl, repeat, flags); break;
    case VK_TAB:
      // The list takes every key, so Tab moves focus itself. In WM_NEXTDLGCTL, a wParam of 1 with
      // lParam 0 asks for the previous control.
      if (CWnd* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, WPARAM(shift ? 1 : 0), 0);
      break;
    case VK_ESCAPE:
      // Escape goes to the parent as a Cancel command, as a dialog would handle it.
      if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, WPARAM(IDCANCEL), 0);
      break;
    case VK_LEFT:
    case VK_SUBTRACT:
    case VK_OEM_MINUS: KeyLeft(caret, sub, shift, ctrl, repeat, flags); break;
    case VK_RIGHT:
    case VK_ADD:
    case VK_OEM_PLUS: KeyRight(caret, sub, shift, ctrl, repeat, flags); break;
    case VK_MULTIPLY: KeyMultiply(caret, sub, shift, ctrl, repeat, flags); break;
    case VK_BACK: KeyBackspace(caret, sub, shift, ctrl, repeat, flags); break;
    default: break;
  }
}

namespace {

// Builds the MK_ flags SelectByInput reads from the Shift and Ctrl states.
UINT keys_of(BOOL shift, BOOL ctrl) { return (shift ? MK_SHIFT : 0u) | (ctrl ? MK_CONTROL : 0u); }

}  // namespace

void SECListBaseC::KeyUp(int caret, int, BOOL shift, BOOL ctrl, UINT, UINT) {
  // With no caret, Up goes to row 0. From row 0, the target is -1, which has no row, so nothing
  // happens.
  int row = caret < 0 ? 0 : caret - 1;
  if (!GetRow(row)) return;
  SelectByInput(row, 0, keys_of(shift, ctrl), FALSE);
  OnSelectionChanged(row, FALSE);
  EnsureVisible(row);
}

void SECListBaseC::KeyDown(int caret, int, BOOL shift, BOOL ctrl, UINT, UINT) {
  // With no caret (-1), Down goes to row 0.
  int row = caret + 1;
  if (!GetRow(row)) return;
  SelectByInput(row, 0, keys_of(shift, ctrl), FALSE);
  OnSelectionChanged(row, FALSE);
  EnsureVisible(row);
}

void SECListBaseC::KeyHome(int, int, BOOL shift, BOOL ctrl, UINT, UINT) {
  if (!GetItemCount()) return;
  // With a vertical bar, the view jumps to the top before row 0 is selected.
  if (m_dwScrollFlags & kVertBarShown) EnsureVisibleScroll(0);
  SelectByInput(0, 0, keys_of(shift, ctrl), FALSE);
  OnSelectionChanged(0, FALSE);
}

void SECListBaseC::KeyEnd(int, int, BOOL shift, BOOL ctrl, UINT, UINT) {
  int last = GetItemCount() - 1;
  if (last < 0) return;
  if (m_dwScrollFlags & kVertBarShown) EnsureVisibleScroll(GetLastPageTop());
  SelectByInput(last, 0, keys_of(shift, ctrl), FALSE);
  OnSelectionChanged(last, FALSE);
}

void SECListBaseC::KeyPageUp(int caret, int sub, BOOL shift, BOOL ctrl, UINT repeat, UINT flags) {
  if (!(m_dwScrollFlags & kVertBarShown)) return KeyHome(caret, sub, shift, ctrl, repeat, flags);
  // If the caret is already the top row, the view first scrolls up by a page, at least one row.
  // The new top row then becomes the caret.
  if (caret == m_nTopRow) ScrollRows(-std::max(RowsAboveTop(), 1), FALSE);
  int row = m_nTopRow;
  SelectByInput(row, 0, keys_of(shift, ctrl), FALSE);
  OnSelectionChanged(row, FALSE);
}

void SECListBaseC::KeyPageDown(int caret, int sub, BOOL shift, BOOL ctrl, UINT repeat, UINT flags) {
  if (!(m_dwScrollFlags & kVertBarShown)) return KeyEnd(caret, sub, shift, ctrl, repeat, flags);
  // Only when the caret is already on the last row that fits does the view scroll down, by a page
  // but never past the last page's top.
  if (caret == LastFittingRow()) {
    int page = GetCountPerPage();
    ScrollRows(std::min(page, GetLastPageTop() - m_nTopRow), FALSE);
  }
  // The target is the last row that fits, kept between the top row and the last item.
  int row = std::clamp(LastFittingRow(), m_nTopRow, GetItemCount() - 1);
  SelectByInput(row, 0, keys_of(shift, ctrl), FALSE);
  OnSelectionChanged(row, FALSE);
}

void SECListBaseC::KeyF2(int caret, int, BOOL, BOOL, UINT, UINT) {
  if (HasStyle(LVS_EDITLABELS) && GetRow(caret)) EditLabel(caret, m_nEditColumn);
}

void SECListBaseC::KeyEnter(int, int, BOOL, BOOL, UINT, UINT) { Notify(NM_RETURN); }
void SECListBaseC::KeyLeft(int, int, BOOL, BOOL, UINT, UINT) {}
void SECListBaseC::KeyBackspace(int, int, BOOL, BOOL, UINT, UINT) {}
void SECListBaseC::KeyRight(int, int, BOOL, BOOL, UINT, UINT) {}
void SECListBaseC::KeyMultiply(int, int, BOOL, BOOL, UINT, UINT) {}

// --- Scrolling ----------------------------------------------------------------------------------------

void SECListBaseC::ScrollRows(int n, BOOL byPixels) {
  // An open edit is committed before scrolling, since the edit sits over a row that is about to
  // move.
  if (m_nEditRow >= 0) EndLabelEdit(TRUE);
  HideTip();
  ListGeometry geo = Geometry();
  if (byPixels && n > 0) {
    // The rows from the top that span the height of the next n rows below the view.
    int need = geo.SumRowHeights(geo.FirstNotFitting(m_nTopRow), geo.FirstNotFitting(m_nTopRow) + n, FALSE);
    int rows = 0;
    for (int r = m_nTopRow; r < geo.Rows() && need > 0; ++r, ++rows) need -= geo.Height(r);
    n = std::max(rows, 1);
  }
  int top = geo.ClampTop(m_nTopRow + n);
  if (top == m_nTopRow) return;
  m_nTopRow = top;
  if (m_pVScroll && (m_dwScrollFlags & kVertBarShown)) m_pVScroll->SetScrollPos(m_nTopRow, TRUE);
  Invalidate(FALSE);
}

void SECListBaseC::ScrollHorizontally(int dx) {
  if (m_nEditRow >= 0) EndLabelEdit(TRUE);
  HideTip();
  CRect view;
  GetViewRect(&view);
  // A positive dx moves the content right, lowering the offset. An offset of 50 with a dx of 20
  // becomes 30 before clamping.
  int offset = ClampHorizontalOffset(m_nHOffset - dx, GetTotalWidth(FALSE), view.Width());
  if (offset == m_nHOffset) return;
  m_nHOffset = offset;
  if (m_pHScroll && (m_dwScrollFlags & kHorzBarShown)) m_pHScroll->SetScrollPos(m_nHOffset, TRUE);
  Invalidate(FALSE);
}

void SECListBaseC::EnsureVisible(int row, BOOL partialOk) {
  if (!GetRow(row)) return;
  if (row < m_nTopRow) {
    // A row above the view becomes the new top row.
    ScrollRows(row - m_nTopRow, FALSE);
    return;
  }
  int last = LastFittingRow();
  if (row <= last) return;
  // With partialOk, a row just below the last fitting row is left as is while any of it shows.
  // SumRowHeights from the top row to it must be less than the view's height.
  if (partialOk && row == last + 1) {
    CRect view;
    GetViewRect(&view);
    if (SumRowHeights(m_nTopRow, row, FALSE) < view.Height()) return;
  }
  // Scrolls by the height of the rows below the view, so a row taller than those at the top still
  // comes fully into view.
  ScrollRows(row - last, TRUE);
}

void SECListBaseC::EnsureVisibleScroll(int row) {
  if (!GetRow(row)) return;
  HideTip();
  // The top is set without clamping, so callers must pass a valid top, such as 0 or
  // GetLastPageTop().
  m_nTopRow = row;
  if (m_pVScroll && (m_dwScrollFlags & kVertBarShown)) m_pVScroll->SetScrollPos(m_nTopRow, TRUE);
  Invalidate(FALSE);
}

void SECListBaseC::ScrollRangeIntoView(int first, int last, BOOL partialOk) {
  if (!GetRow(first)) return;
  last = std::clamp(last, first, GetItemCount() - 1);
  ListGeometry geo = Geometry();
  // A range already fully in view, or with its first row in view when partialOk, causes no scroll.
  if (first >= m_nTopRow && last <= geo.LastFitting(m_nTopRow)) return;
  if (partialOk && first >= m_nTopRow && first <= geo.LastFitting(m_nTopRow)) return;
  int space = geo.ViewHeight() - geo.SumRowHeights(first, last, TRUE);
  int top = first;
  if (space > 0) {
    int above = geo.RowsInHeight(space, first - 1, false);
    // Scroll no further than it takes: rows above the range stay shown when they fit.
    top = std::max(first - above, std::min(m_nTopRow, first));
  }
  ScrollRows(top - m_nTopRow, FALSE);
}

void SECListBaseC::ScrollByWheelNotch(int direction) {
  bool vertical = m_dwScrollFlags & kVertBarShown;
  // A positive direction scrolls up. Once the vertical scroll is at its end, or there is no
  // vertical bar, the notch scrolls sideways if a horizontal bar is shown.
  bool can_move = direction > 0 ? m_nTopRow > 0 : m_nTopRow < GetLastPageTop();
  if (vertical && can_move) ScrollRows(-direction, FALSE);
  else if (m_dwScrollFlags & kHorzBarShown) ScrollHorizontally(direction * kLineAcross);
}

BOOL SECListBaseC::OnMouseWheel(UINT, short delta, CPoint) {
  int notches = m_wheel.Add(delta);
  // Add returns a signed count of notches; each one scrolls one step in that sign's direction.
  for (int i = 0; i < std::abs(notches); ++i) ScrollByWheelNotch(notches > 0 ? 1 : -1);
  return TRUE;
}

void SECListBaseC::OnVScroll(UINT code, UINT pos, CScrollBar*) {
  if (m_nEditRow >= 0) EndLabelEdit(TRUE);
  HideTip();
  int n = GetItemCount();
  int page = GetCountPerPage();
  int max = n - 1;
  int top = m_nTopRow;
  switch (code) {
    case SB_LINEUP:
      if (top > 0) ScrollRows(-1, FALSE);
      break;
    case SB_LINEDOWN:
      // Scrolls down a line only while rows remain below the page.
      if (top + page < max + 1) ScrollRows(1, FALSE);
      break;
    case SB_PAGEUP: ScrollRows(-std::max(RowsAboveTop(), 1), FALSE); break;
    // The top moves a page down but never past n - page and never upward. With 100 rows, a page of
    // 20 and top 70, the new top is 80.
    case SB_PAGEDOWN: ScrollRows(std::max(std::min(top + page, max - page + 1), top) - top, FALSE); break;
    case SB_THUMBTRACK:
    // The thumb position is clamped to the range 0 to n - page, which becomes 0 when every row
    // fits.
    case SB_THUMBPOSITION: ScrollRows(std::clamp(int(pos), 0, std::max(max - page + 1, 0)) - top, FALSE); break;
    case SB_TOP: ScrollRows(-top, FALSE); break;
    case SB_BOTTOM: ScrollRows(std::max(max - page + 1, 0) - top, FALSE); break;
    default: break;
  }
}

void SECListBaseC::OnHScroll(UINT code, UINT pos, CScrollBar*) {
  if (m_nEditRow >= 0) EndLabelEdit(TRUE);
  HideTip();
  CRect view;
  GetViewRect(&view);
  switch (code) {
    case SB_LINELEFT: ScrollHorizontally(kLineAcross); break;
    case SB_LINERIGHT: ScrollHorizontally(-kLineAcross); break;
    case SB_PAGELEFT: ScrollHorizontally(view.Width()); break;
    case SB_PAGERIGHT: ScrollHorizontally(-view.Width()); break;
    case SB_THUMBTRACK:
    // The dx equals the offset minus pos, so the new offset becomes the thumb position.
    case SB_THUMBPOSITION: ScrollHorizontally(m_nHOffset - int(pos)); break;
    case SB_LEFT: ScrollHorizontally(m_nHOffset); break;
    // Asks for the whole width; ClampHorizontalOffset limits it to the last offset that still
    // fills the view.
    case SB_RIGHT: ScrollHorizontally(m_nHOffset - GetTotalWidth(FALSE)); break;
    default: break;
  }
}

// --- Label editing ------------------------------------------------------------------------------------

void SECListBaseC::CancelEditTimer() {
  // KillTimer needs the window, so with no window only the id is cleared.
  if (m_nEditTimer && m_hWnd) KillTimer(m_nEditTimer);
  m_nEditTimer = 0;
}

void SECListBaseC::OnTimer(UINT_PTR id) {
  if (id != kEditTimerId) {
    CWnd::OnTimer(id);
    return;
  }
  CancelEditTimer();
  // The delayed edit opens only if the armed row is still the caret when the timer fires.
  if (m_nArmedRow >= 0 && m_nArmedRow == m_model.caret) EditLabel(m_nArmedRow, m_nEditColumn);
}

namespace {

// The edit's border and the room it keeps inside it above and below its text; with these the
// typed text lies where the label was drawn.
constexpr int kEditInsetY = 3;

// The edit over a label rectangle: a little room on every side, kept inside the view.
CRect edit_rect(const CRect& label, int extra_right, int right_limit) {
  // The edit starts 4 pixels left of the label. If that is off the left edge, it is pinned at 0
  // and the right edge moves by the same amount. A label at 2 gives a left of 0 and a right 2
  // pixels further out.
  int left = label.left - 4;
  int held = left < 0 ? -left : 0;
  CRect r(std::max(left, 0), label.top - kEditInsetY, label.right + extra_right + held, label.bottom + kEditInsetY);
  r.right = std::min(int(r.right), right_limit);
  // A limit left of the start gives a zero-width rectangle, never a negative one.
  if (r.right < r.left) r.right = r.left;
  return r;
}

}  // namespace

CEdit* SECListBaseC::EditLabel(int row, int column) {
  // Returns nullptr when an edit is already open, the window or row is missing, the column has no
  // sub item, the label rectangle is unavailable, creation fails, or the owner vetoes.
  if (m_pEdit || !m_hWnd || !GetRow(row)) return nullptr;
  HideTip();
  m_nArmedRow = -1;
  CancelEditTimer();
  column = std::clamp(column, 0, std::max(GetColumnCount() - 1, 0));
  int sub = GetColumnSubItem(column);
  if (sub < 0) return nullptr;
  // Scrolls the row into view first, since the label rectangle is taken from the current scroll
  // position.
  EnsureVisible(row);
  CRect label, view;
  if (!GetItemRect(row, column, &label, LVIR_LABEL)) return nullptr;
  GetViewRect(&view);
  CString text = GetItemText(row, sub);
  DWORD style = WS_CHILD | WS_BORDER | ES_MULTILINE |
                (HasStyle(LVS_NOLABELWRAP) ? ES_AUTOHSCROLL | ES_WANTRETURN : ES_AUTOVSCROLL);
  controls::register_standard_controls();
  // The unique_ptr frees the edit if Create fails. After that, the window owns it through
  // PostNcDestroy, and m_pEdit only points to it.
  auto edit = std::make_unique<ListLabelEdit>(this);
  if (!edit->Create(style, edit_rect(label, 10, view.right), this, kEditId)) return nullptr;
  edit->owned_by_window = true;
  m_pEdit = edit.release();
  m_pEdit->SetFont(GetItemFont(), FALSE);
  m_pEdit->SetWindowText(text);
  m_pEdit->SetSel(0, -1);
  m_nEditRow = row;
  m_nEditColumn = column;
  const ListText* cell = GetRow(row)->Text(sub);
  // Remembers whether the cell was on-demand, so a cancelled edit can put it back that way.
  m_bEditCellOnDemand = cell && cell->IsOnDemand();
  if (NotifyBeginLabelEdit(row, sub)) {
    DestroyEdit();
    m_nEditRow = -1;
    return nullptr;
  }
  // The owner may end the edit during the begin notification, which clears m_pEdit.
  if (!m_pEdit) return nullptr;  // the parent ended it meanwhile
  // OnEditUpdate writes each keystroke into the cell, so this copy is what a cancel restores.
  m_strSavedEditText = text;
  m_pEdit->ShowWindow(SW_SHOW);
  // Focus moves to the edit. OnKillFocus then leaves the edit open, because the focus went to the
  // edit itself.
  m_pEdit->SetFocus();
  RedrawRow(row);
  return m_pEdit;
}

void SECListBaseC::DestroyEdit() {
  ListLabelEdit* edit = m_pEdit;
  // m_pEdit is cleared before destruction, so any EndLabelEdit reached while the window goes away
  // finds no edit.
  m_pEdit = nullptr;
  if (edit && edit->m_hWnd) edit->DestroyWindow();
}

void SECListBaseC::ResizeEdit() {
  if (!m_pEdit || m_nEditRow < 0) return;
  CRect label, view;
  if (!GetItemRect(m_nEditRow, m_nEditColumn, &label, LVIR_LABEL)) return;
  GetViewRect(&view);
  int limit = view.right;
  // With several columns, the edit stops at the right edge of its column.
  if (GetColumnCount() > 1) limit = std::min(limit, view.left - m_nHOffset + GetColumnRight(m_nEditColumn));
  CRect r = edit_rect(label, 14, limit);
  // The height is the label's plus the top and bottom insets; a 16-pixel label gives 22.
  r.bottom = r.top + label.Height() + 2 * kEditInsetY;
  m_pEdit->MoveWindow(&r, TRUE);
}

void SECListBaseC::OnEditUpdate() {
  SECListRow* row = GetRow(m_nEditRow);
  if (!m_pEdit || !row) return;
  ListText* cell = row->Text(GetColumnSubItem(m_nEditColumn));
  if (!cell) return;
  CString text;
  m_pEdit->GetWindowText(text);
  *cell = ListText{ListText::Kind::stored, text};
  int before = row->height;
  MeasureRowAt(m_nEditRow);
  if (row->height != before) {
    // A change in height moves the rows below, so the scroll state is updated and the row is
    // redrawn with the other flags.
    UpdateScrollState();
    RedrawRow(m_nEditRow, FALSE, TRUE, TRUE);
  } else {
    RedrawRow(m_nEditRow);
  }
  ResizeEdit();
}

void SECListBaseC::OnEditKillFocus() { EndLabelEdit(TRUE); }

void SECListBaseC::EndLabelEdit(BOOL commit) {
  // m_bEnding stops a second entry while this one runs, for example from the kill-focus that
  // destroying the edit causes.
  if (m_bEnding || !m_pEdit) return;
  m_bEnding = TRUE;
  CString typed;
  m_pEdit->GetWindowText(typed);
  // The text and focus are read before the edit is destroyed.
  bool had_focus = ::GetFocus() == m_pEdit->m_hWnd;
  int row = m_nEditRow;
  int sub = GetColumnSubItem(m_nEditColumn);
  DestroyEdit();
  m_nEditRow = -1;
  // The parent may change the text in place; it gets the whole text, however long.
  std::string text(typed.str());
  // A cancel passes nullptr for the text.
  BOOL accepted = NotifyEndLabelEdit(row, sub, commit ? text.data() : nullptr);
  if (SECListRow* r = GetRow(row)) {
    if (ListText* cell = r->Text(sub)) {
      // Only an accepted commit keeps the text, as the owner may have changed it. Otherwise the
      // cell gets back its on-demand state or the saved text, undoing what OnEditUpdate wrote
      // while typing.
      if (commit && accepted) *cell = ListText{ListText::Kind::stored, CString(text.c_str())};
      else if (m_bEditCellOnDemand) *cell = ListText::OnDemand();
      else *cell = ListText{ListText::Kind::stored, m_strSavedEditText};
    }
    // The typed text may have changed the row's measured height, so it is reset.
    r->height = -1;
  }
  m_bEnding = FALSE;
  // The owner's notification may have destroyed the window.
  if (!m_hWnd) return;
  UpdateScrollState();
  RedrawRow(row, FALSE, TRUE, TRUE);
  if (had_focus) SetFocus();
}

// --- Focus, enabling, cancel mode ---------------------------------------------------------------------

void SECListBaseC::OnSetFocus(CWnd* old) {
  CWnd::OnSetFocus(old);
  HideTip();
  // With single selection, only the caret row's look depends on focus. Otherwise the whole view is
  // redrawn.
  if (HasStyle(LVS_SINGLESEL)) RedrawRow(m_model.caret, TRUE);
  else Invalidate(FALSE);
  Notify(NM_SETFOCUS);
}

void SECListBaseC::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  // Focus moving to the edit itself leaves the edit open; any other loss of focus commits it.
  if (m_pEdit && (!next || next->m_hWnd != m_pEdit->m_hWnd)) EndLabelEdit(TRUE);
  HideTip();
  if (HasStyle(LVS_SINGLESEL)) RedrawRow(m_model.caret, TRUE);
  else Invalidate(FALSE);
  Notify(NM_KILLFOCUS);
}

void SECListBaseC::OnCancelMode() {
  HideTip();
  CWnd::OnCancelMode();
}

void SECListBaseC::OnEnable(BOOL enable) {
  // A disabled list hides its tip, and the whole view is repainted in its new state.
  if (!enable) HideTip();
  CWnd::OnEnable(enable);
  Invalidate(FALSE);
}
