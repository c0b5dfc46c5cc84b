/*
 * Implements the library tree: a tree control with a title column and a removable position column,
 * whose items hold catalogue record numbers and get their titles on demand. SetIndex attaches the
 * catalogue reader and bounds the usable record numbers. LoadContents then puts the yearbooks at
 * the root, and the first expansion of an item reads its children through LoadChildren, called
 * from OnItemExpanding. Collapsing discards the loaded children again so they are read afresh, and
 * LocateRecord opens the path to a record one level at a time. Titles are never stored:
 * OnGetDispInfo formats each one from the index when the control asks.
 */
#include "navigation/du_tree.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/app.h"
#include "platform/res/icon_loading.h"
#include "platform/win/bitmap_loading.h"
#include "platform/win/system_metrics.h"
#include "resources/app_ids.h"
#include "engine/medview/engine_titles.h"
#include "platform/base/cp1250.h"
#include "shell/core/library_tree.h"
#include "shell/library_title.h"
#include "toolkit/widgets/truncated_item_tip.h"

IMPLEMENT_DYNAMIC(CDUTree, SECTreeCtrl)

BEGIN_MESSAGE_MAP(CDUTree, SECTreeCtrl)
  ON_NOTIFY_REFLECT(TVN_GETDISPINFO, &CDUTree::OnGetDispInfo)
  ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, &CDUTree::OnItemExpanding)
END_MESSAGE_MAP()

namespace {
constexpr int kTitleWidth = 190;
constexpr int kPositionWidth = 58;
// Width used when ToggleColumns puts the position column back, against kPositionWidth at creation.
constexpr int kPositionWidthAgain = 50;
const char kTitleHeading[] = "Tytu\xB3";  // CP1250
const char kPositionHeading[] = "Poz.";

// The wait cursor while the index is read.
class WaitCursor {
 public:
  // Begins the wait cursor on construction and ends it on destruction, so every return path of the
  // loaders and LocateRecord restores the cursor.
  explicit WaitCursor(CCmdTarget* target) : target_(target) { target_->BeginWaitCursor(); }
  ~WaitCursor() { target_->EndWaitCursor(); }

 private:
  CCmdTarget* target_;
};
}  // namespace

LoadProgress::LoadProgress(const char* utf8_label) {
  // Without a main status bar window the progress control is never created, and Step then does
  // nothing because it checks progress_.m_hWnd.
  CWnd* bar = CProgressBar::MainStatusBar();
  if (!bar || !bar->m_hWnd) return;
  progress_.SetLabel(CString(base::cp1250::from_utf8(utf8_label)));
  if (!progress_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), bar, kProgressId)) return;
  progress_.SetRange32(1, 100);
}

void LoadProgress::Step(size_t done, size_t total) {
  if (!progress_.m_hWnd || total == 0) return;
  // E.g. 3 done of 7 gives 42. A percent not above shown_ is skipped, so the bar repaints at most
  // once per percent however many items there are.
  const int percent = int(double(done) / double(total) * 100.0);
  if (percent <= shown_) return;
  shown_ = percent;
  progress_.SetPos(percent);
  progress_.UpdateWindow();
}

CDUTree::~CDUTree() = default;

void CDUTree::SetIndex(const shell::ContentsIndexReader* index, int32_t record_count) {
  m_pIndex = index;
  // The count is clamped to what the index holds: 5000 asked of a 4800-record index gives 4800, a
  // negative count gives 0, and a null index gives 0, so every record lookup fails.
  m_nRecordCount = index ? std::clamp(record_count, 0, index->RecordCount()) : 0;
}

BOOL CDUTree::CreateTree(const RECT& rect, CWnd* parent, UINT id) {
  if (!Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                  TVS_SHOWSELALWAYS,
              TVXS_HEADER | LVXS_FULLROWSELECT | LVXS_FITCOLUMNS, rect, parent, id)) {
    return FALSE;
  }
  SetColumnWidth(0, kTitleWidth);
  // The title column is column 0 of the tree; its heading is set through the column record.
  LVCOLUMN title{};
  title.mask = LVCF_TEXT;
  title.pszText = const_cast<char*>(kTitleHeading);
  SetColumn(0, &title);
  // The position column starts at kPositionWidth, right of the title column.
  InsertColumn(1, PositionHeading(), LVCFMT_LEFT, PositionWidth(false));
  EnableSubItemTextMap(TRUE);
  EnableItemTips(TRUE);
  CreateImages();
  return TRUE;
}

BOOL CDUTree::CreateImages() {
  // Images are 16x15; the list starts with room for 32 and grows by 4.
  if (!m_images.Create(16, 15, ILC_COLOR | ILC_MASK, 32, 4)) return FALSE;
  m_images.SetBkColor(::GetSysColor(COLOR_WINDOW));
  if (HBITMAP strip = ::LoadBitmap(nullptr, MAKEINTRESOURCE(int(resources::IDB_LIBRARY_TREE)))) {
    // White pixels of the strip become transparent through the mask.
    m_images.Add(CBitmap::FromHandle(strip), RGB(0xFF, 0xFF, 0xFF));
    ::DeleteObject(strip);
  }
  // Overlay indices start at 1 and advance even when an icon fails to load, so the attachments
  // icon is always overlay 1, as InsertRecordItem expects.
  int overlay = 1;
  for (UINT icon : {resources::IDI_TREE_ATTACHMENTS, resources::IDI_TREE_OVERLAY2, resources::IDI_TREE_OVERLAY3}) {
    if (HICON handle = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(int(icon)))) {
      const int image = m_images.Add(handle);
      if (image >= 0) m_images.SetOverlayImage(image, overlay);
    }
    ++overlay;
  }
  SetImageList(&m_images, TVSIL_NORMAL);
  return TRUE;
}

BOOL CDUTree::ReplaceTemplateItem(UINT id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(int(id)) : nullptr;
  if (!item) return FALSE;
  CRect rect;
  item->GetWindowRect(&rect);
  dialog->ScreenToClient(&rect);
  // The previous window in z-order is read before the placeholder is destroyed, so the tree can
  // take its place in the tab order; the placeholder goes first because the tree reuses its ID.
  HWND before = ::GetWindow(item->m_hWnd, GW_HWNDPREV);
  item->DestroyWindow();
  if (!CreateTree(rect, dialog, id)) return FALSE;
  ::SetWindowPos(m_hWnd, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

void CDUTree::HideItemTip() {
  if (SECTruncatedItemTip* tip = GetItemTip()) tip->Hide();
}

BOOL CDUTree::ReadRecordText(int32_t number, shell::ContentsRecord& record, std::string& text) const {
  // The checks short-circuit in order: no index, a number outside 0..m_nRecordCount-1 or a failed
  // record read each give FALSE before any text is read.
  return m_pIndex && number >= 0 && number < m_nRecordCount && m_pIndex->ReadRecord(number, record) &&
         m_pIndex->ReadText(record, text);
}

HTREEITEM CDUTree::InsertRecordItem(HTREEITEM parent, HTREEITEM after, int32_t number,
                                    const shell::ContentsRecord& record, BOOL has_children) {
  TVINSERTSTRUCT ins;
  ins.hParent = parent;
  ins.hInsertAfter = after;
  ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
  ins.item.pszText = LPSTR_TEXTCALLBACK;
  // Images come in groups of four per level: level 2 uses image 8, and 9 when selected. The clamp
  // keeps out-of-range levels inside 0..kLevelYearbook.
  const int level = std::clamp(record.level, 0, shell::kLevelYearbook);
  ins.item.iImage = 4 * level;
  ins.item.iSelectedImage = 4 * level + 1;
  ins.item.stateMask = TVIS_OVERLAYMASK;
  // Overlay 1, the attachments icon, marks act items whose attachment_number is nonzero.
  ins.item.state = level == shell::kLevelAct && record.attachment_number != 0 ? INDEXTOOVERLAYMASK(1) : 0;
  // OnGetDispInfo reads the record number back from lParam.
  ins.item.lParam = number;
  // cChildren 1 shows an expand button before any child exists, which lets OnItemExpanding load
  // the children only when they are first opened.
  ins.item.cChildren = has_children ? 1 : 0;
  HTREEITEM item = InsertItem(&ins);
  // The position text is stored once at insertion, while the title is requested through the text
  // callback each time it is drawn.
  if (item) SetNodeText(item, 1, PositionText(record).c_str());
  return item;
}

void CDUTree::LoadContents() {
  if (!m_pIndex) return;
  if (title::TitleHandle* title = LibraryTitle()) {
    // The index holds one record per topic; the library's last two topics are what a link's tool
    // tip shows for a target outside the library, which no tree lists.
    SetIndex(m_pIndex, medview::MvGetTitleInfo(title, 11, 0, nullptr, 0) - 2);
  }
  WaitCursor wait(this);
  LoadProgress progress("Trwa ładowanie spisu treści...");
  // Loading again replaces what an earlier load put in.
  DeleteAllItems();
  HTREEITEM after = TVI_LAST;
  const std::vector<int32_t> yearbooks = shell::ListYearbooks(*m_pIndex, m_nRecordCount);
  for (size_t i = 0; i < yearbooks.size(); ++i) {
    shell::ContentsRecord r;
    // A yearbook whose record cannot be read is skipped. If an insert fails, after becomes null
    // and the later yearbooks go to the end.
    if (m_pIndex->ReadRecord(yearbooks[i], r)) after = InsertRecordItem(TVI_ROOT, after ? after : TVI_LAST, yearbooks[i], r, TRUE);
    progress.Step(i + 1, yearbooks.size());
  }
}

void CDUTree::LoadChildren(HTREEITEM item) {
  if (!m_pIndex || !item) return;
  WaitCursor wait(this);
  LoadProgress progress("Trwa ładowanie elementów...");
  HTREEITEM after = TVI_LAST;
  const std::vector<shell::TreeChild> children = shell::ListChildren(*m_pIndex, RecordOf(item), m_nRecordCount);
  for (size_t i = 0; i < children.size(); ++i) {
    const shell::TreeChild& c = children[i];
    shell::ContentsRecord r;
    // An unreadable child ends the loop here, so the children after it are not listed; a failed
    // insert keeps after at the last good item.
    if (!m_pIndex->ReadRecord(c.record, r)) break;
    HTREEITEM added = InsertRecordItem(item, after ? after : TVI_LAST, c.record, r, c.descendants != 0);
    if (added) after = added;
    progress.Step(i + 1, children.size());
  }
}

void CDUTree::CollapseReset(HTREEITEM item) {
  // Items without children, or not expanded, are left as they are.
  if (!item || !ItemHasChildren(item)) return;
  TVITEM rec{};
  rec.mask = TVIF_HANDLE | TVIF_STATE;
  rec.hItem = item;
  rec.stateMask = TVIS_EXPANDED;
  if (!GetTreeItem(&rec) || !(rec.state & TVIS_EXPANDED)) return;
  // Children are reset first, depth first, and then the item itself, so no expanded branch stays
  // inside a discarded one.
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) CollapseReset(child);
  ExpandItem(item, TVE_COLLAPSE | TVE_COLLAPSERESET);
}

void CDUTree::CollapseAll() {
  for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item)) CollapseReset(item);
}

HTREEITEM CDUTree::LocateRecord(int32_t record, HTREEITEM) {
  // The second argument is not used.
  if (!m_pIndex || record < 0 || record >= m_nRecordCount) return nullptr;
  // Each ExpandItem below can load children through OnItemExpanding, which is why the wait cursor
  // is shown.
  WaitCursor wait(this);
  HTREEITEM item = nullptr;
  HTREEITEM level = GetRootItem();
  // TreePathTo yields the record numbers from the root down to the record. Each step expands the
  // previous match and then searches that match's children for the next number.
  for (int32_t step : shell::TreePathTo(*m_pIndex, record)) {
    if (item) {
      ExpandItem(item, TVE_EXPAND);
      level = GetChildItem(item);
    }
    while (level && RecordOf(level) != step) level = GetNextSiblingItem(level);
    // A step with no matching sibling ends the search with nullptr, leaving expanded whatever was
    // opened so far.
    if (!level) return nullptr;
    item = level;
  }
  if (item) SelectItem(item);
  return item;
}

void CDUTree::SetWordWrap(BOOL on) {
  m_bWordWrap = on;
  SetLabelWrap(on);
}

void CDUTree::ToggleColumns() {
  if (HasPositionColumn()) {
    DeleteColumn(1);
  } else {
    InsertColumn(1, PositionHeading(), LVCFMT_LEFT, PositionWidth(true));
  }
  // The titles take what the position column leaves, so that it shows again inside the tree.
  AutoSizeColumns();
  InvalidateLayout();
  Invalidate();
}

std::string CDUTree::TitleText(int32_t number, const shell::ContentsRecord& record, const std::string& text) const {
  return shell::TreeTitleText(number, record, text);
}

std::string CDUTree::PositionText(const shell::ContentsRecord& record) const {
  // An act filed by its file name (under the issue of number 0) has no position to cite: the column
  // says so first, and names the file.
  shell::ContentsRecord issue;
  if (record.level == shell::kLevelAct && !record.attachment && m_pIndex && m_pIndex->ReadRecord(record.parent, issue) &&
      issue.level == shell::kLevelIssue && issue.number == 0) {
    return shell::NoAddressText(shell::ContentsFullYear(record), record.number);
  }
  return shell::TreePositionText(record);
}

const char* CDUTree::PositionHeading() const { return kPositionHeading; }

int CDUTree::PositionWidth(bool again) const { return again ? kPositionWidthAgain : kPositionWidth; }

void CDUTree::OnGetDispInfo(NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
  *result = 0;
  // Nothing is written unless text is requested into a buffer with room.
  if (!(info->item.mask & TVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return;
  // The buffer is emptied first, so a failed read shows a blank label.
  info->item.pszText[0] = '\0';
  shell::ContentsRecord r;
  std::string text;
  const int32_t n = int32_t(info->item.lParam);
  if (!ReadRecordText(n, r, text)) return;
  const std::string shown = TitleText(n, r, text);
  // At most cchTextMax-1 bytes are copied: a 300-byte title in a 260-byte buffer shows its first
  // 259 bytes and then the terminator.
  const size_t length = std::min(shown.size(), size_t(info->item.cchTextMax - 1));
  std::memcpy(info->item.pszText, shown.data(), length);
  info->item.pszText[length] = '\0';
}

void CDUTree::OnItemExpanding(NMHDR* header, LRESULT* result) {
  auto* tv = reinterpret_cast<NMTREEVIEW*>(header);
  *result = 0;
  if ((tv->action & TVE_COLLAPSERESET) != 0) return;  // a reset collapse under way goes on
  const UINT action = tv->action & TVE_TOGGLE;
  // Children are loaded only when the item has none yet, so expanding again does not duplicate
  // them.
  if (action == TVE_EXPAND && !GetChildItem(tv->itemNew.hItem)) {
    LoadChildren(tv->itemNew.hItem);
  } else if (action == TVE_COLLAPSE) {
    // A collapse drops the loaded children (read again on the next expansion): the reset collapse
    // takes the place of the plain one.
    CollapseReset(tv->itemNew.hItem);
    *result = TRUE;
  }
}
