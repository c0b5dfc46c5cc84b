/*
 * Turns a dialog's list box into an editable list. A header window above the list holds a caption
 * and up to four bitmap buttons (new, delete, up, down), and rows are edited in place by an edit
 * child created over the row. Initialize creates the header, moves the list down and subclasses
 * it, so that SECListBoxEditorList passes each list message to HandleListMessage first. An edit
 * ends by sending the list LBE_SETCANCELLED and then an LBE_NOTIFY_ENDEDIT notification; the list
 * forwards these to EndEdit, which destroys the edit and turns the change into OnItemAdded or
 * OnItemChanged. When UsesPlaceholder() holds, an empty last row stands for the next new item and
 * is kept out of deletes, moves and drags. Changes reach the dialog as WM_COMMAND codes carrying
 * the list's id: LBN_SELCHANGE is posted, while LBE_NOTIFY_DELETED and LBE_NOTIFY_MOVED are sent.
 */
#include "toolkit/widgets/list_box_editor.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/framework/dialog.h"
#include "platform/res/resource_store.h"
#include "platform/win/bitmap_loading.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_class.h"
#include "platform/win/window_dc.h"
#include "platform/win/window_styles.h"
#include "resources/toolkit_ids.h"

IMPLEMENT_DYNAMIC(SECListBoxEditor, CWnd)

namespace {

// Indexed by button number. SetButtons (one option bit per index), LayoutButtons, UpdateToolTips
// and the painting code all rely on this same order.
constexpr UINT kButtonBitmaps[4] = {resources::IDB_LIST_NEW, resources::IDB_LIST_DELETE,
                                    resources::IDB_LIST_UP, resources::IDB_LIST_DOWN};
constexpr UINT kButtonTips[4] = {resources::IDS_LIST_NEW_TIP, resources::IDS_LIST_DELETE_TIP,
                                 resources::IDS_LIST_UP_TIP, resources::IDS_LIST_DOWN_TIP};

// Drag timing: the auto-scroll interval starts at 300 ms and shrinks by 50 ms a step down to
// 50 ms; a drag shorter than 250 ms moves nothing.
constexpr DWORD kScrollIntervalStart = 300;
// Together with the start and step values this gives the intervals 300, 250, 200, 150, 100, 50, 50
// ms, one per auto-scroll step while the cursor stays outside the list.
constexpr DWORD kScrollIntervalMin = 50;
constexpr DWORD kScrollIntervalStep = 50;
// Checked both before the cursor's outside flags are updated and before a drop is carried out, so
// a quick click-and-release never moves a row.
constexpr DWORD kMinDragTime = 250;
// The timer belongs to the hidden drag window. Its messages are told apart from other timers by
// the window handle in DragItem's loop.
constexpr UINT_PTR kDragTimer = 1;
constexpr const char* kDragClass = "SECListBoxDragWnd";
constexpr int kKeyF2 = VK_F1 + 1;

// Where the cursor lies outside the list's client area.
constexpr int kOutsideLeft = 0x1;
// The four bits can combine: a cursor above and to the left of the list gives kOutsideLeft |
// kOutsideAbove. Only the above and below bits drive auto-scrolling.
constexpr int kOutsideAbove = 0x2;
constexpr int kOutsideRight = 0x4;
constexpr int kOutsideBelow = 0x8;

// The first control id not used among the dialog's children, counting down from 0x7FFF.
UINT FreeControlId(HWND dialog) {
  // Counting down from the top of the 16-bit id range keeps clear of the low ids that dialog
  // templates usually assign. The result is 0 only when every id from 0x7FFF down to 1 is taken.
  for (UINT id = 0x7FFF; id > 0; --id) {
    if (!GetDlgItem(dialog, int(id))) return id;
  }
  return 0;
}

HBITMAP LoadButtonBitmap(UINT id) {
  // LR_LOADMAP3DCOLORS maps the bitmap's grey shades to the current 3D system colours, so the
  // buttons match the button face they are drawn on. Each caller deletes the returned bitmap
  // itself.
  return static_cast<HBITMAP>(LoadImage(nullptr, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

CSize BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  // A missing bitmap measures 0 by 0. In that case layout gives the button no width and the header
  // height falls back to the font.
  if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return CSize(0, 0);
  return CSize(info.bmWidth, info.bmHeight);
}

// Draws a header button's bitmap at `r`: raised with a highlight along its left and top edges,
// or pressed, moved 1 pixel right and down inside a sunken frame.
void DrawButtonImage(CDC& dc, const CRect& r, UINT bitmap_id, BOOL pressed) {
  // Loaded afresh for every draw and deleted before returning, so no GDI bitmap stays alive
  // between paints.
  HBITMAP bitmap = LoadButtonBitmap(bitmap_id);
  if (!bitmap) return;
  CSize size = BitmapSize(bitmap);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  HGDIOBJ old = memory.SelectObject(bitmap);
  int dx = pressed ? 1 : 0;
  dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
  // The image is centred vertically and clipped to the button's width. For example, a
  // 20-pixel-high rect and a 16-pixel bitmap put the image 2 pixels below the top, or 3 when
  // pressed.
  dc.BitBlt(r.left + dx, r.top + dx + (r.Height() - size.cy) / 2, std::min(size.cx, r.Width()),
            size.cy, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
  DeleteObject(bitmap);
  int top = r.top + (r.Height() - size.cy) / 2;
  CRect frame(r.left, top, r.left + std::min(size.cx, r.Width()), top + size.cy);
  if (pressed) {
    // The pressed look is two nested frames: dark shadow over highlight outside, then shadow over
    // face inside. Together they draw a sunken border around the shifted image.
    dc.Draw3dRect(&frame, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    frame.DeflateRect(1, 1);
    dc.Draw3dRect(&frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE));
  } else {
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen* old_pen = dc.SelectObject(&pen);
    dc.MoveTo(frame.left, frame.bottom - 2);
    dc.LineTo(frame.left, frame.top);
    dc.LineTo(frame.right - 1, frame.top);
    dc.SelectObject(old_pen);
  }
}

// Moves the focus to the next or previous tab stop of the dialog after `from`, selecting all of
// an edit's text.
void FocusNextTabStop(HWND from, BOOL previous) {
  HWND dialog = GetParent(from);
  if (!dialog) return;
  HWND next = GetNextDlgTabItem(dialog, from, previous);
  if (!next) return;
  SetFocus(next);
  // Selecting the whole text of an edit matches what dialog tab navigation does, so leaving the
  // list by Tab or space behaves like an ordinary tab.
  if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(next, EM_SETSEL, 0, -1);
}

CString ItemText(CListBox& list, int index) {
  CString text;
  // An index out of range yields an empty string. Callers that compare with an empty text
  // therefore treat a missing row like an empty one.
  if (index >= 0 && index < list.GetCount()) list.GetText(index, text);
  return text;
}

}  // namespace

// --- In-place edit --------------------------------------------------------------------------------

SECListBoxEdit::SECListBoxEdit(SECListBoxEditor* editor, int index, BOOL new_item, int previous_selection)
    : m_editor(editor),
      m_newItem(new_item),
      m_index(index),
      m_previousSelection(previous_selection),
      m_spaceLeavesList(editor->GetSpaceLeavesList()),
      m_spaceCount(editor->GetSpaceCount()) {}

// The flag stops a second end of edit. This matters because destroying the edit in EndEdit sends
// WM_KILLFOCUS, which calls Accept again.
void SECListBoxEdit::Finish(BOOL cancelled) {
  if (m_finished) return;
  m_finished = TRUE;
  HWND list = ::GetParent(m_hWnd);
  ::SendMessage(list, LBE_SETCANCELLED, WPARAM(cancelled), 0);
  NMHDR header{m_hWnd, LBE_EDIT_ID, LBE_NOTIFY_ENDEDIT};
  ::SendMessage(list, WM_NOTIFY, LBE_EDIT_ID, reinterpret_cast<LPARAM>(&header));
}

void SECListBoxEdit::Accept() {
  if (m_finished) return;
  CListBox* list = m_editor->GetListBox();
  CString text;
  GetWindowText(text);
  // The new text is written into the row before Finish, so EndEdit reads it back from the list. A
  // row that is gone is left alone.
  if (m_index >= 0 && m_index < list->GetCount()) m_editor->ReplaceItemText(m_index, text);
  Finish(FALSE);
}

void SECListBoxEdit::Cancel() {
  if (m_finished) return;
  // Cancelling a new item restores the selection held before the edit started and removes the row
  // that was added for it. A cancelled edit of an existing row leaves the row's text untouched.
  if (m_newItem) {
    CListBox* list = m_editor->GetListBox();
    m_editor->SelectItem(m_previousSelection);
    if (m_index >= 0 && m_index < list->GetCount()) list->DeleteString(UINT(m_index));
  }
  Finish(TRUE);
}

void SECListBoxEdit::LeaveList(BOOL previous) { FocusNextTabStop(m_editor->GetListBox()->m_hWnd, previous); }

// A space typed after the text's last non-blank character leaves the list once the blanks ending
// the text number the space count.
BOOL SECListBoxEdit::SpaceLeaves() {
  // Worked example with a space count of 2: for the text "abc " with the caret at 4, the trimmed
  // length is 3, so 4 is not before the last non-blank character. There is one trailing blank,
  // plus the typed space makes 2, which reaches the count, so the edit ends. The typed space
  // itself is never inserted.
  if (!m_spaceLeavesList) return FALSE;
  int start = 0, end = 0;
  GetSel(start, end);
  // A selection, or a caret inside the text, means the space is ordinary input.
  if (start != end) return FALSE;
  CString text;
  GetWindowText(text);
  CString trimmed = text;
  trimmed.TrimRight();
  if (end < trimmed.GetLength()) return FALSE;
  return text.GetLength() - trimmed.GetLength() + 1 >= m_spaceCount;
}

LRESULT SECListBoxEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Asking for all keys keeps the dialog from taking Enter, Escape and Tab as its default,
      // cancel and navigation keys while a row is being edited.
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_KEYDOWN: {
      int key = int(wParam);
      BOOL shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      HWND list = ::GetParent(m_hWnd);
      switch (key) {
        case VK_RETURN:
          Accept();
          return 0;
        case VK_ESCAPE:
          Cancel();
          return 0;
        case kKeyF2:
          // F2 presses the browse button. The click is posted rather than sent, so it runs after
          // this key handler has returned.
          if (m_browseId) {
            if (HWND button = ::GetDlgItem(list, int(m_browseId))) {
              ::SetFocus(button);
              ::PostMessage(list, WM_COMMAND, MAKEWPARAM(WORD(m_browseId), BN_CLICKED), reinterpret_cast<LPARAM>(button));
            }
          }
          return 0;
        case VK_TAB:
          // Tab first commits the text and then moves focus away from the list, forward or, with
          // Shift, backward.
          Accept();
          LeaveList(shift);
          return 0;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_UP:
        case VK_DOWN:
          // Home and End move the caret unless they leave the row.
          if (key == VK_HOME || key == VK_END) break;
          // The edit is committed and the key is posted to the list, so the list moves its
          // selection as if no edit had been open.
          Accept();
          ::PostMessage(list, WM_KEYDOWN, wParam, lParam);
          return 0;
        default:
          break;
      }
      break;
    }
    case WM_CHAR:
      // These characters were already handled at WM_KEYDOWN. Dropping their WM_CHAR keeps them out
      // of the text and stops the edit control's beep.
      if (wParam == '\r' || wParam == 0x1B || wParam == '\t') return 0;
      if (wParam == ' ' && SpaceLeaves()) {
        Accept();
        LeaveList(FALSE);
        return 0;
      }
      break;
    case WM_KILLFOCUS: {
      HWND to = reinterpret_cast<HWND>(wParam);
      HWND button = m_browseId ? ::GetDlgItem(::GetParent(m_hWnd), int(m_browseId)) : nullptr;
      // The base handler runs first so the edit has given up focus properly before Accept can end
      // it and destroy the window. Moving focus to the browse button keeps the edit open, so
      // browsing can fill it in.
      LRESULT r = CEdit::WindowProc(message, wParam, lParam);
      if (!to || to != button) Accept();
      return r;
    }
    default:
      break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

// --- List box wrapper -----------------------------------------------------------------------------

LRESULT SECListBoxEditorList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Anything HandleListMessage claims never reaches the list box's own procedure. In that case
  // `result` is the value returned.
  if (m_editor->HandleListMessage(message, wParam, lParam, result)) return result;
  return CListBox::WindowProc(message, wParam, lParam);
}

// --- Editor ---------------------------------------------------------------------------------------

SECListBoxEditor::SECListBoxEditor() = default;

SECListBoxEditor::~SECListBoxEditor() {
  // The children are released before the list is unsubclassed, and the list is unsubclassed so
  // that a list window outliving the editor no longer routes its messages here.
  m_browseButton.reset();
  m_edit.reset();
  m_retiredButton.reset();
  m_retiredEdit.reset();
  if (m_list && m_list->m_hWnd) m_list->UnsubclassWindow();
}

BOOL SECListBoxEditor::Initialize(CWnd* pDialog, UINT nListBoxId, DWORD dwOptions) {
  // Returns FALSE, with nothing created, when the dialog has no window or no child with the given
  // id.
  if (!pDialog || !pDialog->m_hWnd) return FALSE;
  HWND list = ::GetDlgItem(pDialog->m_hWnd, int(nListBoxId));
  if (!list) return FALSE;
  m_options = dwOptions;
  m_dialog = pDialog->m_hWnd;
  m_listId = nListBoxId;

  CRect list_rect;
  ::GetWindowRect(list, &list_rect);
  pDialog->ScreenToClient(&list_rect);
  // Created one pixel high at the list's top edge, then given its real height once the header
  // height is known from its font.
  if (!CreateEx(0, "Static", "", WS_CHILD | SS_SUNKEN, CRect(list_rect.left, list_rect.top, list_rect.right, list_rect.top + 1),
                pDialog, FreeControlId(m_dialog))) {
    return FALSE;
  }
  // The header uses the dialog's font, and GetHeaderHeight measures with it, so this must come
  // before the height is computed.
  SetFont(pDialog->GetFont(), FALSE);
  m_headerHeight = GetHeaderHeight();
  int gap = 2 * GetSystemMetrics(SM_CYBORDER);
  // The header comes just before the list box in the z-order, and so in the tab order.
  HWND before = ::GetWindow(list, GW_HWNDPREV);
  ::SetWindowPos(m_hWnd, before ? before : HWND_TOP, list_rect.left, list_rect.top, list_rect.Width(),
                 m_headerHeight, SWP_NOACTIVATE);
  ::SetWindowPos(list, m_hWnd, list_rect.left, list_rect.top + m_headerHeight + gap, list_rect.Width(),
                 std::max(0, list_rect.Height() - m_headerHeight - gap), SWP_NOACTIVATE);

  SetButtons(dwOptions);
  m_list = std::make_unique<SECListBoxEditorList>(this);
  // From here on every list message passes through HandleListMessage.
  m_list->SubclassWindow(list);
  LayoutButtons();
  if ((m_options & LBE_BUTTONS) && (m_options & LBE_TOOLTIPS)) {
    m_toolTips = std::make_unique<CToolTipCtrl>();
    m_toolTips->Create(this);
    UpdateToolTips();
  }
  if (UsesPlaceholder()) {
    int count = m_list->GetCount();
    // An empty list, or one whose last row has text, gets an empty last row to serve as the
    // placeholder.
    if (count == 0 || !ItemText(*m_list, count - 1).IsEmpty()) m_list->AddString("");
  }
  // Posted, so the dialog sees the initial selection only after Initialize has returned and its
  // own setup is done.
  PostSelChange();
  ShowWindow(SW_SHOW);
  // Until this is set, WM_SIZE and WM_MOVE skip Relayout. The SetWindowPos calls above send those
  // messages before the list has been subclassed.
  m_initialized = TRUE;
  return TRUE;
}

void SECListBoxEditor::SetSpaceLeavesList(BOOL bLeaves) { m_spaceLeavesList = bLeaves; }
void SECListBoxEditor::SetSpaceCount(int nCount) { m_spaceCount = nCount; }

void SECListBoxEditor::PostSelChange() {
  if (m_dialog && m_list) {
    ::PostMessage(m_dialog, WM_COMMAND, MAKEWPARAM(WORD(m_listId), LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_list->m_hWnd));
  }
}

void SECListBoxEditor::SendNotify(WORD code) {
  if (m_dialog && m_list) {
    ::SendMessage(m_dialog, WM_COMMAND, MAKEWPARAM(WORD(m_listId), code), reinterpret_cast<LPARAM>(m_list->m_hWnd));
  }
}

void SECListBoxEditor::NotifySelChange() { PostSelChange(); }

void SECListBoxEditor::EnsureSelection() {
  BOOL none = IsMultiSelect() ? m_list->GetSelCount() <= 0 : m_list->GetCurSel() < 0;
  // Without a selection, the last row is selected. With a placeholder that row is the placeholder
  // itself.
  if (none && m_list->GetCount() > 0) SelectItem(m_list->GetCount() - 1);
  NotifySelChange();
}

BOOL SECListBoxEditor::IsMultiSelect() const {
  return m_list && (m_list->GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

void SECListBoxEditor::SelectItem(int nIndex) {
  if (!IsMultiSelect()) {
    m_list->SetCurSel(nIndex);
    return;
  }
  // In a multiple-selection list all rows are first deselected (index -1), so exactly one row ends
  // up selected. An out-of-range index leaves none selected.
  m_list->SetSel(-1, FALSE);
  if (nIndex >= 0 && nIndex < m_list->GetCount()) {
    m_list->SetSel(nIndex, TRUE);
    m_list->SetCaretIndex(nIndex);
  }
}

int SECListBoxEditor::GetCurrentItem() const {
  if (!IsMultiSelect()) return m_list->GetCurSel();
  int selected = -1;
  // In a multiple-selection list, a current item exists only when exactly one row is selected;
  // none or several give -1.
  return m_list->GetSelCount() == 1 && m_list->GetSelItems(1, &selected) == 1 ? selected : -1;
}

void SECListBoxEditor::ReplaceItemText(int nIndex, const CString& strText) {
  // The row is replaced by inserting the new text at the same index and deleting the old row, now
  // one further down. The item data and selection are saved first and restored afterwards, so only
  // the text changes.
  UINT_PTR data = m_list->GetItemData(nIndex);
  BOOL selected = m_list->GetSel(nIndex) > 0;
  int caret = m_list->GetCurSel();
  m_list->InsertString(nIndex, strText);
  m_list->SetItemData(nIndex, data);
  m_list->DeleteString(UINT(nIndex + 1));
  if (!IsMultiSelect()) {
    m_list->SetCurSel(caret);
  } else {
    if (selected) m_list->SetSel(nIndex, TRUE);
    if (caret >= 0) m_list->SetCaretIndex(caret);
  }
}

CString SECListBoxEditor::TrimmedRight(const CString& text) {
  CString t = text;
  t.TrimRight();
  return t;
}

BOOL SECListBoxEditor::IsPlaceholder(int nIndex) {
  return UsesPlaceholder() && nIndex == m_list->GetCount() - 1 && ItemText(*m_list, nIndex).IsEmpty();
}

void SECListBoxEditor::OnItemChanged(int nIndex, const CString& /*strOld*/, const CString& strNew) {
  CString text = TrimmedRight(strNew);
  // A text that is blank once trailing blanks are cut removes the row. DeleteItem refuses this for
  // the placeholder and for rows CanDelete rejects.
  if (text.IsEmpty()) {
    DeleteItem(nIndex);
    return;
  }
  // Trailing blanks are cut from the stored text. For example, "abc  " becomes "abc" and the row
  // stays selected.
  if (text != strNew) {
    ReplaceItemText(nIndex, text);
    SelectItem(nIndex);
  }
  // A change to the last row turns it into a real item, so a new placeholder is appended after it.
  if (nIndex == m_list->GetCount() - 1 && UsesPlaceholder()) m_list->AddString("");
}

void SECListBoxEditor::OnItemAdded(int nIndex, const CString& strText) {
  CString text = TrimmedRight(strText);
  if (text.IsEmpty()) {
    DeleteItem(nIndex);
  } else if (text != strText) {
    ReplaceItemText(nIndex, text);
    SelectItem(nIndex);
  }
}

void SECListBoxEditor::OnItemMoved(int nFrom, int nTo, const CString& /*strText*/) {
  // Stored before the notification so the dialog can read the move while handling
  // LBE_NOTIFY_MOVED.
  m_moveFrom = nFrom;
  m_moveTo = nTo;
  SendNotify(LBE_NOTIFY_MOVED);
}

BOOL SECListBoxEditor::CanDelete(int /*nIndex*/, const CString& /*strText*/) { return TRUE; }

void SECListBoxEditor::NewItem() {
  if (m_edit) EndEdit();
  int count = m_list->GetCount();
  // Ensures an empty last row exists. With placeholders a second empty row follows, and the new
  // item is the one before it. For example, ["a", ""] becomes ["a", "", ""] and row 1 is edited;
  // without placeholders, ["a"] becomes ["a", ""] and row 1 is edited.
  if (count == 0 || !ItemText(*m_list, count - 1).IsEmpty()) m_list->AddString("");
  if (UsesPlaceholder()) m_list->AddString("");
  int index = m_list->GetCount() - (UsesPlaceholder() ? 2 : 1);
  m_textBefore.Empty();
  EditItem(index, TRUE, nullptr);
  // Set after EditItem, so EndEdit treats this row as added even when the edit was not started as
  // new.
  m_newItem = TRUE;
}

void SECListBoxEditor::DeleteSelected() {
  if (!IsMultiSelect()) {
    int current = m_list->GetCurSel();
    if (current >= 0) DeleteItem(current);
    return;
  }
  // One by one, the first selected item each time, until none is left or a deletion is refused.
  int first = -1;
  // The loop stops at the first refusal. A selected placeholder that happens to be the first
  // selected row therefore ends it.
  while (m_list->GetSelCount() > 0 && m_list->GetSelItems(1, &first) == 1 && DeleteItem(first)) {
  }
}

BOOL SECListBoxEditor::DeleteItem(int nIndex) {
  int count = m_list->GetCount();
  if (nIndex < 0 || nIndex >= count) return FALSE;
  // Only the placeholder row is kept; without placeholders an empty last item is an item like
  // any other.
  if (IsPlaceholder(nIndex)) return FALSE;
  if (!CanDelete(nIndex, ItemText(*m_list, nIndex))) return FALSE;
  // Drawing is held off between the delete and the new selection, so the list does not flicker
  // through the intermediate state.
  m_list->SetRedraw(FALSE);
  m_list->DeleteString(UINT(nIndex));
  if (!IsMultiSelect()) {
    // The row that took the deleted one's place is selected; the placeholder is no item, so the
    // last item left before it is (none when no item is left).
    int next = std::min(nIndex, m_list->GetCount() - 1);
    if (next >= 0 && IsPlaceholder(next)) --next;
    m_list->SetCurSel(next);
  }
  m_list->SetRedraw(TRUE);
  m_list->Invalidate();
  // Recorded before the notification so the dialog can read which row went.
  m_lastDeleted = nIndex;
  SendNotify(LBE_NOTIFY_DELETED);
  return TRUE;
}

int SECListBoxEditor::MoveItem(int nFrom, int nTo) {
  CString text = ItemText(*m_list, nFrom);
  UINT_PTR data = m_list->GetItemData(nFrom);
  int top = m_list->GetTopIndex();
  m_list->SetRedraw(FALSE);
  m_list->DeleteString(UINT(nFrom));
  // Removing the row shifts every later row up by one, so a later target moves back one. For
  // example, moving row 1 to before row 4 inserts at 3, which is the old row 4's new place.
  int at = nTo > nFrom ? nTo - 1 : nTo;
  // InsertString returns the index actually used, and that index is the result.
  at = m_list->InsertString(at, text);
  m_list->SetItemData(at, data);
  SelectItem(at);
  // The scroll position is kept, clamped to the rows that remain, so the move does not jump the
  // view.
  m_list->SetTopIndex(std::min(top, std::max(0, m_list->GetCount() - 1)));
  m_list->SetRedraw(TRUE);
  m_list->Invalidate();
  return at;
}

void SECListBoxEditor::MoveItemUp(int nIndex) {
  if (nIndex < 1 || nIndex >= m_list->GetCount()) return;
  MoveItem(nIndex, nIndex - 1);
}

void SECListBoxEditor::MoveUp() {
  if (m_edit) EndEdit();
  int current = GetCurrentItem();
  // The placeholder is not counted as a movable row, so nothing moves onto or past it.
  int last = m_list->GetCount() - 1 - (UsesPlaceholder() && IsPlaceholder(m_list->GetCount() - 1) ? 1 : 0);
  if (current < 1 || current > last) return;
  CString text = ItemText(*m_list, current);
  MoveItemUp(current);
  // MoveItem already selected the row at its new place; this keeps the selection on the moved
  // item.
  SelectItem(current - 1);
  OnItemMoved(current, current - 1, text);
}

void SECListBoxEditor::MoveDown() {
  if (m_edit) EndEdit();
  int current = GetCurrentItem();
  int last = m_list->GetCount() - 1 - (UsesPlaceholder() && IsPlaceholder(m_list->GetCount() - 1) ? 1 : 0);
  if (current < 0 || current >= last) return;
  CString text = ItemText(*m_list, current);
  // Moving down is done as moving the row below up by one. For example, with current 2, row 3 goes
  // to 2 and the item that was at 2 ends at 3.
  MoveItemUp(current + 1);
  SelectItem(current + 1);
  OnItemMoved(current, current + 1, text);
}

void SECListBoxEditor::OnListChar(UINT nChar) {
  // Space and backspace leave the list (backspace backward) when that option is on. Otherwise they
  // open the row for editing with its whole text selected and insert nothing.
  if (nChar == ' ' || nChar == 0x08) {
    if (m_spaceLeavesList) {
      FocusNextTabStop(m_list->m_hWnd, nChar == 0x08);
      return;
    }
    nChar = 0;
  }
  int current = m_list->GetCurSel();
  if (current < 0) return;
  m_textBefore = ItemText(*m_list, current);
  // Any other character starts the edit with that single character as the whole text, caret after
  // it, so typing replaces the row.
  char initial[2] = {char(nChar), 0};
  EditItem(current, FALSE, nChar ? initial : nullptr);
}

void SECListBoxEditor::EditItem(int nIndex, BOOL bNewItem, LPCTSTR lpszInitial) {
  if (nIndex < 0 || nIndex >= m_list->GetCount()) return;
  if (m_edit) EndEdit();
  // What the row said before, so that the end of the edit knows an old name from a new item,
  // however the edit was started (a typed key, a button, a command).
  m_textBefore = bNewItem ? CString() : ItemText(*m_list, nIndex);
  // Posted now, so the dialog sees the row being edited as the selection.
  NotifySelChange();
  // Read before SelectItem, so a cancelled new item can restore the old selection.
  int previous = m_list->GetCurSel();
  SelectItem(nIndex);
  CRect r;
  m_list->GetItemRect(nIndex, &r);
  // The edit is 2 pixels taller above and below than the row, so its border does not cover the
  // row's text.
  r.top -= 2;
  r.bottom += 2;
  m_edit = std::make_unique<SECListBoxEdit>(this, nIndex, bNewItem, previous);
  CRect edit_rect = r;
  int button_width = 0;
  if (m_options & LBE_BROWSE) {
    CClientDC dc(m_list.get());
    CFont* old = dc.SelectObject(m_list->GetFont());
    // The browse button is as wide as "..." plus two spaces and two borders, measured in the
    // list's font, and the edit gives up that width on its right.
    button_width = dc.GetTextExtent("...").cx + 2 * dc.GetTextExtent(" ").cx + 2 * GetSystemMetrics(SM_CXBORDER);
    dc.SelectObject(old);
    edit_rect.right -= button_width;
  }
  // The edit is a child of the list, so its end-edit messages and the browse button's clicks
  // arrive at the list and reach HandleListMessage.
  m_edit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, edit_rect, m_list.get(), LBE_EDIT_ID);
  m_edit->SetFont(m_list->GetFont(), FALSE);
  m_edit->SetWindowText(lpszInitial ? lpszInitial : static_cast<LPCTSTR>(ItemText(*m_list, nIndex)));
  if (lpszInitial) {
    int end = m_edit->GetWindowTextLength();
    m_edit->SetSel(end, end);
  } else {
    m_edit->SetSel(0, -1);
  }
  if (m_options & LBE_BROWSE) {
    m_browseButton = std::make_unique<CButton>();
    m_browseButton->Create("...", WS_CHILD | WS_VISIBLE, CRect(edit_rect.right, r.top, r.right, r.bottom), m_list.get(),
                           LBE_BROWSE_ID);
    m_browseButton->SetFont(m_list->GetFont(), FALSE);
    m_edit->SetBrowseButtonId(LBE_BROWSE_ID);
  }
  m_edit->ShowWindow(SW_SHOW);
  m_edit->SetFocus();
}

void SECListBoxEditor::EndEdit() {
  if (!m_edit) return;
  int index = m_edit->GetIndex();
  BOOL new_item = m_edit->IsNewItem();
  // The edit may be the window whose key handler ends it: its object stays until the next edit
  // ends (or the editor goes), so that handler can still return through it.
  m_retiredEdit = std::move(m_edit);
  m_retiredButton = std::move(m_browseButton);
  SECListBoxEdit* edit = m_retiredEdit.get();
  if (m_retiredButton && m_retiredButton->m_hWnd) m_retiredButton->DestroyWindow();
  BOOL had_focus = edit->m_hWnd && ::GetFocus() == edit->m_hWnd;
  if (edit->m_hWnd) edit->DestroyWindow();
  // Destroying the focused edit would leave focus nowhere, so it goes back to the list.
  if (had_focus) m_list->SetFocus();

  int count = m_list->GetCount();
  // A cancelled edit, or one whose row no longer exists, changes nothing, apart from the selection
  // fixed below.
  if (index >= 0 && index < count && !m_cancelled) {
    CString text = ItemText(*m_list, index);
    BOOL last = index == count - 1;
    // An existing last row that was renamed counts as a change. OnItemChanged then appends a new
    // placeholder after it.
    if (last && text != m_textBefore && !m_textBefore.IsEmpty()) {
      OnItemChanged(index, m_textBefore, text);
    } else if (new_item || m_newItem || (last && UsesPlaceholder())) {
      OnItemAdded(index, text);
      int now = m_list->GetCount();
      if (UsesPlaceholder() && now > 0 && !TrimmedRight(ItemText(*m_list, now - 1)).IsEmpty()) m_list->AddString("");
    } else if (text != m_textBefore) {
      OnItemChanged(index, m_textBefore, text);
    }
  }
  // Cleared, so the next edit starts from its own row text and not from this one.
  m_textBefore.Empty();
  m_newItem = FALSE;
  EnsureSelection();
}

int SECListBoxEditor::GetHeaderHeight() {
  int height = 0;
  CClientDC dc(this);
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  if (old) dc.SelectObject(old);
  // The height fits the font with four borders of padding, and is at least two pixels taller than
  // the tallest button bitmap.
  height = tm.tmHeight + 4 * GetSystemMetrics(SM_CYBORDER);
  for (int i = 0; i < 4; ++i) {
    HBITMAP bitmap = LoadButtonBitmap(kButtonBitmaps[i]);
    height = std::max<int>(height, BitmapSize(bitmap).cy + 2);
    if (bitmap) DeleteObject(bitmap);
  }
  return height;
}

void SECListBoxEditor::SetButtons(DWORD dwOptions) {
  // The button options are consecutive bits starting at LBE_NEWBUTTON, in the order of
  // kButtonBitmaps.
  for (int i = 0; i < 4; ++i) m_buttonExists[i] = (dwOptions & (LBE_NEWBUTTON << i)) != 0;
}

void SECListBoxEditor::LayoutButtons() {
  CRect client;
  GetClientRect(&client);
  int right = client.right;
  // Buttons are placed from the right edge leftwards, each as wide as its bitmap. A missing button
  // keeps an empty rect and takes no room, so the rest close up.
  for (int i = 3; i >= 0; --i) {
    m_buttonRects[i].SetRectEmpty();
    if (!m_buttonExists[i]) continue;
    HBITMAP bitmap = LoadButtonBitmap(kButtonBitmaps[i]);
    int width = BitmapSize(bitmap).cx;
    if (bitmap) DeleteObject(bitmap);
    m_buttonRects[i] = CRect(right - width, 0, right, m_headerHeight);
    right -= width;
  }
}

void SECListBoxEditor::UpdateToolTips() {
  if (!m_toolTips || !(m_options & LBE_BUTTONS) || !(m_options & LBE_TOOLTIPS)) return;
  for (int i = 0; i < 4; ++i) {
    // Every tool is removed first, so after a relayout the tips are registered again with the new
    // button rects. Tool ids are the button index plus one.
    m_toolTips->DelTool(this, UINT_PTR(i + 1));
    if (!m_buttonExists[i]) continue;
    CString tip;
    AfxLoadString(kButtonTips[i], tip);
    m_toolTips->AddTool(this, tip, &m_buttonRects[i], UINT_PTR(i + 1));
  }
  m_toolTips->Activate(TRUE);
}

void SECListBoxEditor::Relayout() {
  CRect r;
  GetWindowRect(&r);
  CWnd* parent = GetParent();
  if (!parent) return;
  parent->ScreenToClient(&r);
  // A header taller than its own height is taken as the area for header and list together: the
  // header shrinks back to its height and the list fills the rest below the gap.
  if (r.Height() > m_headerHeight) {
    int gap = 2 * GetSystemMetrics(SM_CYBORDER);
    CRect list_rect(r.left, r.top + m_headerHeight + gap, r.right, r.bottom);
    MoveWindow(r.left, r.top, r.Width(), m_headerHeight, TRUE);
    m_list->MoveWindow(&list_rect, TRUE);
  }
  LayoutButtons();
  UpdateToolTips();
  Invalidate();
  m_list->Invalidate();
}

void SECListBoxEditor::OnBrowse() {}

BOOL SECListBoxEditor::PreTranslateMessage(MSG* pMsg) {
  // The tooltip control sees mouse moves over the header only when they are relayed to it here.
  if (m_toolTips && (m_options & LBE_TOOLTIPS) && pMsg->message == WM_MOUSEMOVE) m_toolTips->RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

void SECListBoxEditor::OnPaintHeader() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CRect face = client;
  // The bottom 2 pixels are left unfilled.
  face.bottom -= 2;
  dc.FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
  CFont* old = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  CString caption;
  GetWindowText(caption);
  CRect text = face;
  text.left += 2 * GetSystemMetrics(SM_CXBORDER);
  // A long caption stops short of the buttons instead of running under them.
  if (m_options & LBE_BUTTONS) {
    for (int i = 0; i < 4; ++i) {
      if (m_buttonExists[i]) text.right = std::min<int>(text.right, m_buttonRects[i].left - 2 * GetSystemMetrics(SM_CXBORDER));
    }
  }
  // DT_NOPREFIX shows an ampersand in the caption as it is instead of as a mnemonic underline.
  dc.DrawText(caption, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (old) dc.SelectObject(old);
  if (m_options & LBE_BUTTONS) {
    for (int i = 0; i < 4; ++i) {
      if (m_buttonExists[i]) DrawButtonImage(dc, m_buttonRects[i], kButtonBitmaps[i], FALSE);
    }
  }
}

void SECListBoxEditor::RunButton(int nButton) {
  switch (nButton) {
    case kNew: NewItem(); break;
    case kDelete: DeleteSelected(); break;
    case kUp: MoveUp(); break;
    case kDown: MoveDown(); break;
    default: break;
  }
}

// The pressed image follows the cursor on and off the button; releasing over it runs its action.
void SECListBoxEditor::OnHeaderButtonDown(CPoint point) {
  int pressed = -1;
  for (int i = 0; i < 4; ++i) {
    if (m_buttonExists[i] && m_buttonRects[i].PtInRect(point)) pressed = i;
  }
  // A click outside every button does nothing.
  if (pressed < 0) return;
  CRect r = m_buttonRects[pressed];
  auto draw = [&](BOOL down) {
    CClientDC dc(this);
    DrawButtonImage(dc, r, kButtonBitmaps[pressed], down);
  };
  draw(TRUE);
  SetCapture();
  BOOL over = TRUE;
  BOOL released_over = FALSE;
  MSG msg;
  // A local modal loop: mouse moves and the release are tracked here, and everything else is
  // dispatched as usual. The loop ends when capture is lost, on release, or on Escape.
  while (::GetCapture() == m_hWnd && ::GetMessage(&msg, nullptr, 0, 0)) {
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      CPoint p(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
      if (msg.hwnd != m_hWnd) {
        ::ClientToScreen(msg.hwnd, &p);
        ScreenToClient(&p);
      }
      BOOL now_over = r.PtInRect(p);
      // The button is redrawn only when the cursor crosses its edge, not on every move.
      if (now_over != over) draw(now_over);
      over = now_over;
      if (msg.message == WM_LBUTTONUP) {
        released_over = over;
        break;
      }
      continue;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == WPARAM(VK_ESCAPE)) break;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  draw(FALSE);
  // Escape or losing capture leaves released_over FALSE, so the button's action does not run.
  if (released_over) RunButton(pressed);
}

LRESULT SECListBoxEditor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaintHeader();
      return 0;
    case WM_ERASEBKGND:
      // Claimed as erased, because painting fills the header face itself.
      return 1;
    case WM_NCHITTEST:
      // Without this a static control would let mouse clicks pass through to the dialog, and the
      // buttons would never see them.
      return HTCLIENT;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Buttons do nothing while a row is being edited.
      if ((m_options & LBE_BUTTONS) && !m_edit) OnHeaderButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    case WM_SIZE:
    case WM_MOVE: {
      LRESULT r = CWnd::WindowProc(message, wParam, lParam);
      if (m_initialized) Relayout();
      return r;
    }
    case WM_SETTEXT: {
      LRESULT r = CWnd::WindowProc(message, wParam, lParam);
      Invalidate();
      return r;
    }
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

BOOL SECListBoxEditor::HandleListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case LBE_SETCANCELLED:
      // Stored here and read by EndEdit, which runs from the WM_NOTIFY that Finish sends right
      // after this message.
      m_cancelled = BOOL(wParam);
      return TRUE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header && header->idFrom == LBE_EDIT_ID && header->code == LBE_NOTIFY_ENDEDIT) {
        EndEdit();
        // Reset after each edit, so a cancel does not carry over to the next one.
        m_cancelled = FALSE;
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == LBE_BROWSE_ID && HIWORD(wParam) == BN_CLICKED) {
        OnBrowse();
        return TRUE;
      }
      return FALSE;
    case WM_KEYDOWN: {
      BOOL ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
      // Insert adds and Delete removes, but not with Ctrl held.
      if ((m_options & LBE_SHORTCUTS) && wParam == WPARAM(VK_INSERT) && !ctrl) {
        NewItem();
        return TRUE;
      }
      if ((m_options & LBE_SHORTCUTS) && wParam == WPARAM(VK_DELETE) && !ctrl) {
        DeleteSelected();
        return TRUE;
      }
      if ((m_options & LBE_BROWSE) && wParam == WPARAM(kKeyF2)) {
        // F2 opens the current row with its whole text selected.
        OnListChar(0);
        return TRUE;
      }
      return FALSE;
    }
    case WM_SYSKEYDOWN:
      if ((m_options & LBE_SHORTCUTS) && (wParam == WPARAM(VK_UP) || wParam == WPARAM(VK_DOWN))) {
        if (wParam == WPARAM(VK_UP)) MoveUp(); else MoveDown();
        return TRUE;
      }
      return FALSE;
    case WM_CHAR:
      // A printable character typed into the list starts an edit with that character. Ctrl
      // combinations are left to the list.
      if ((m_options & LBE_AUTOEDIT) && !(GetKeyState(VK_CONTROL) & 0x8000) && wParam >= 0x20) {
        OnListChar(UINT(wParam));
        return TRUE;
      }
      if ((m_options & LBE_AUTOEDIT) && wParam == 0x08) {
        OnListChar(0x08);
        return TRUE;
      }
      return FALSE;
    case WM_LBUTTONDBLCLK:
      if (m_edit) EndEdit();
      // The list handles the double click first, so the clicked row is selected before it is
      // opened for editing.
      result = m_list->CListBox::WindowProc(message, wParam, lParam);
      OnListChar(0);
      return TRUE;
    case WM_LBUTTONDOWN: {
      BOOL had_edit = m_edit != nullptr;
      if (m_edit) {
        CString text;
        m_edit->GetWindowText(text);
        // An open edit is ended as if by a key: Enter commits it, or Escape cancels it when the
        // text is empty, which drops an empty new item. EndEdit follows in case the edit is still
        // there.
        m_edit->SendMessage(WM_KEYDOWN, text.IsEmpty() ? VK_ESCAPE : VK_RETURN, 0);
        if (m_edit) EndEdit();
      }
      int before = m_list->GetCurSel();
      // The list's own handling selects the clicked row before any drag starts, and DragItem drags
      // that row.
      result = m_list->CListBox::WindowProc(message, wParam, lParam);
      if ((m_options & LBE_DRAGNDROP) && !m_edit) DragItem(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      // Posted only when no edit was open, because ending an edit already notified the dialog
      // through EnsureSelection.
      if (!had_edit && !m_edit && m_list->GetCurSel() != before) PostSelChange();
      return TRUE;
    }
    case WM_NCDESTROY:
      m_edit.reset();
      m_browseButton.reset();
      // Returning FALSE lets the list's own procedure still handle its destruction after the edit
      // objects are released.
      return FALSE;
    default:
      return FALSE;
  }
}

// --- Dragging -------------------------------------------------------------------------------------

namespace {

LRESULT DragWndProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(h, message, wParam, lParam);
}

const char* DragWindowClass() {
  WNDCLASS wc;
  // Registered once and found by name on later drags. The window is a hidden, zero-sized popup
  // that only holds the mouse capture and the scroll timer.
  if (!GetClassInfo(kDragClass, &wc)) {
    wc = WNDCLASS{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DragWndProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kDragClass;
    RegisterClass(&wc);
  }
  return kDragClass;
}

// The state of one drag: the insertion line and the auto-scroll pace.
struct DragState {
  CListBox* list = nullptr;
  int source = -1;
  // line_y is -1 when no line is drawn.
  int target = -2;  // before this row; -1 the end; -2 none
  int line_y = -1;
  BOOL moving = FALSE;
  BOOL cancelled = FALSE;
  // TRUE when the last row is the placeholder, which is then left out of Count(), so it can never
  // be a drop target.
  BOOL placeholder = FALSE;
  int outside = 0;
  DWORD interval = kScrollIntervalStart;
  DWORD last_step = 0;
  DWORD start_tick = 0;
  CPoint start;

  int Count() const { return list->GetCount() - (placeholder ? 1 : 0); }

  // Draws (or, drawn again, erases) the grey insertion line at client height `y`.
  void DrawLine(int y) {
    if (y < 0) return;
    CRect client;
    list->GetClientRect(&client);
    CClientDC dc(list);
    CPen pen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
    CPen* old = dc.SelectObject(&pen);
    // R2_NOTXORPEN makes a second draw at the same place restore the pixels, which is how the old
    // line is erased.
    int mode = dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(client.left + 2, y);
    dc.LineTo(client.right + 1, y);
    dc.SetROP2(mode);
    dc.SelectObject(old);
  }

  // The edge at which the target lies: the top of its row, or the bottom of the last row.
  int EdgeOf(int t) const {
    CRect r;
    if (t >= 0) {
      list->GetItemRect(t, &r);
      return r.top;
    }
    // With no rows, the end lies at the top of the client area.
    if (Count() == 0) return 0;
    list->GetItemRect(Count() - 1, &r);
    return r.bottom;
  }

  void SetTarget(int t) {
    int y = EdgeOf(t);
    // Nothing is redrawn when neither the target nor its edge moved.
    if (t == target && y == line_y) return;
    DrawLine(line_y);
    target = t;
    line_y = y;
    DrawLine(line_y);
  }

  // The target under a client point: before the row in its upper half, after it in its lower.
  void Track(CPoint p) {
    if (!moving) {
      int dx = p.x - start.x, dy = p.y - start.y;
      int cx = GetSystemMetrics(SM_CXDOUBLECLK), cy = GetSystemMetrics(SM_CYDOUBLECLK);
      // The drag starts only once the cursor leaves a circle whose squared radius is cx² + cy².
      // For example, with a 4-by-4 double-click size, a 5-pixel move gives 25, which is not beyond
      // 32, so the drag has not started yet.
      if (dx * dx + dy * dy <= cx * cx + cy * cy) return;
      moving = TRUE;
    }
    CRect client;
    list->GetClientRect(&client);
    // The cursor's outside flags are tracked only after the minimum drag time. Entering the
    // outside area from inside restarts the scroll pace at 300 ms.
    if (GetTickCount() - start_tick >= kMinDragTime) {
      int now = (p.x < client.left ? kOutsideLeft : 0) | (p.x >= client.right ? kOutsideRight : 0) |
                (p.y < client.top ? kOutsideAbove : 0) | (p.y >= client.bottom ? kOutsideBelow : 0);
      if (now && !outside) {
        interval = kScrollIntervalStart;
        last_step = GetTickCount();
      }
      outside = now;
    }
    if (Count() == 0) {
      SetTarget(-1);
      return;
    }
    BOOL beyond = FALSE;
    int row = int(list->ItemFromPoint(p, beyond));
    // A point beyond the last real row is clamped to it, so the placeholder never becomes the row
    // under the cursor.
    if (row >= Count()) row = Count() - 1;
    CRect r;
    list->GetItemRect(row, &r);
    // For example, a row spanning 32 to 48 has its midpoint at 40, so a cursor at 45 targets the
    // row after it. If that is the count, the target becomes -1, the end.
    int t = p.y < (r.top + r.bottom) / 2 ? row : row + 1;
    SetTarget(t >= Count() ? -1 : t);
  }

  // One auto-scroll step when the interval has passed while the cursor is above or below the list.
  void AutoScroll() {
    if (!(outside & (kOutsideAbove | kOutsideBelow))) return;
    DWORD now = GetTickCount();
    if (now - last_step < interval) return;
    last_step = now;
    CRect client;
    list->GetClientRect(&client);
    int top = list->GetTopIndex();
    if (outside & kOutsideAbove) {
      if (top > 0) {
        // The line is erased before scrolling, because scrolling moves its pixels and a later XOR
        // at the old height would no longer erase it.
        DrawLine(line_y);
        line_y = -1;
        list->SetTopIndex(top - 1);
        list->UpdateWindow();
      }
      // Scrolling up targets the new top row, that is, inserting before it.
      SetTarget(list->GetTopIndex());
    } else {
      // The last fully visible row.
      int last = list->GetTopIndex();
      CRect r;
      while (last + 1 < list->GetCount() && list->GetItemRect(last + 1, &r) != LB_ERR && r.bottom <= client.bottom) ++last;
      if (last + 1 < list->GetCount()) {
        DrawLine(line_y);
        line_y = -1;
        list->SetTopIndex(top + 1);
        list->UpdateWindow();
        last = std::min(last + 1, list->GetCount() - 1);
      }
      // The target becomes the row that has just come fully into view at the bottom, or the end
      // when that row is past the real rows.
      SetTarget(last >= Count() ? -1 : last);
    }
    // Each step shortens the interval by 50 ms, down to 50 ms, so a longer stay outside scrolls
    // faster.
    interval = std::max(kScrollIntervalMin, interval - kScrollIntervalStep);
  }
};

}  // namespace

void SECListBoxEditor::DragItem(CPoint start) {
  int source = m_list->GetCurSel();
  // Nothing is dragged when no row is selected or when the selection is the placeholder.
  if (source < 0 || IsPlaceholder(source)) return;
  HWND window = CreateWindowEx(0, DragWindowClass(), "", WS_POPUP, 0, 0, 0, 0, m_list->m_hWnd, nullptr, nullptr);
  if (!window) return;
  ::SetCapture(window);
  DragState drag;
  drag.list = m_list.get();
  drag.source = source;
  drag.placeholder = UsesPlaceholder() && IsPlaceholder(m_list->GetCount() - 1);
  drag.start = start;
  drag.start_tick = GetTickCount();
  ::SetTimer(window, kDragTimer, kScrollIntervalMin / 2, nullptr);

  MSG msg;
  BOOL taken = FALSE;
  for (;;) {
    // The program's idle work (command-UI updates among it) runs after each message, as in the
    // program's own loop.
    if (std::exchange(taken, FALSE)) win::run_idle();
    // Losing capture to another window cancels the drag.
    if (::GetCapture() != window) {
      drag.cancelled = TRUE;
      break;
    }
    if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::WaitMessage();
      continue;
    }
    taken = TRUE;
    if (msg.message == WM_QUIT) {
      drag.cancelled = TRUE;
      ::PostQuitMessage(int(msg.wParam));
      break;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR ||
        msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP || msg.message == WM_SYSCHAR) {
      if (msg.message == WM_KEYDOWN && msg.wParam == WPARAM(VK_ESCAPE)) {
        drag.cancelled = TRUE;
        break;
      }
      // Keys other than Escape are swallowed while dragging.
      continue;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      CPoint p(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
      ::ClientToScreen(msg.hwnd, &p);
      m_list->ScreenToClient(&p);
      drag.Track(p);
      if (msg.message == WM_LBUTTONUP) break;
      continue;
    }
    if (msg.message == WM_TIMER && msg.hwnd == window) {
      drag.AutoScroll();
      continue;
    }
    // Through the program's message filter (its pre-translation), then translated and dispatched.
    win::process_message(msg);
  }
  // The line is drawn once more to erase it before the window goes away.
  drag.DrawLine(drag.line_y);
  ::KillTimer(window, kDragTimer);
  if (::GetCapture() == window) ::ReleaseCapture();
  ::DestroyWindow(window);

  BOOL long_enough = GetTickCount() - drag.start_tick > kMinDragTime;
  // Nothing moves for a drag that never passed the start distance, was too short, was cancelled,
  // or never had a target.
  if (!drag.moving || !long_enough || drag.cancelled || drag.target == -2) return;
  // A target of -1 means after the last real row. MoveItem's index shift then puts the item at
  // Count() - 1, just before any placeholder.
  int to = drag.target == -1 ? drag.Count() : drag.target;
  // Dropping just above or just below the source leaves it where it is. For example, source 2 with
  // target 3 means before row 3, which is its own place.
  if (to == source || to == source + 1) return;
  CString text = ItemText(*m_list, source);
  int at = MoveItem(source, to);
  // The move is reported with the item's final index, as returned by MoveItem.
  OnItemMoved(source, at, text);
}
