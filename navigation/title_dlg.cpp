/*
 * Provides two keyword index dialogs built on CKeywordListDlg, plus the text helpers for
 * "rank#title" keywords. CTitleDlg picks one of keywords::kTitleKinds in a combo box. For kind 0
 * (acts) it splits each keyword into a rank column and a title column, and other kinds get a
 * row-number column. CWhoDlg switches between two indexes with radio buttons and keeps a separate
 * remembered text for each. Both dialogs reopen their index when the kind or mode changes, then
 * reset the row count and select the keyword nearest the remembered text.
 */
#include "navigation/title_dlg.h"

#include <algorithm>

#include "engine/medview/engine_titles.h"
#include "navigation/keyword_hits.h"
#include "platform/base/cp1250.h"
#include "platform/controls/standard_controls.h"
#include "platform/framework/control_messages.h"
#include "platform/win/window_dc.h"
#include "resources/app_ids.h"

using namespace resources;

namespace keywords {
namespace {

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string TrimLeft(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

// Splits at the first '#'. The part after it is left-trimmed and the part before it is kept as is.
// "USTAWA # o podatku" yields "o podatku" and "USTAWA ". Without '#' the whole keyword comes back
// with an empty second part.
RankedTitle SplitRankedTitle(const std::string& keyword) {
  const size_t hash = keyword.find('#');
  if (hash == std::string::npos) return {keyword, {}};
  return {TrimLeft(keyword.substr(hash + 1)), keyword.substr(0, hash)};
}

// Puts the text after '#' first. "USTAWA # o podatku " becomes "o podatku USTAWA". A keyword with
// no '#', or one starting with '#', is returned unchanged.
std::string TitleHeading(const std::string& keyword) {
  const size_t hash = keyword.find('#');
  if (hash == std::string::npos || hash == 0) return keyword;
  return TrimRight(TrimLeft(keyword.substr(hash + 1))) + " " + TrimRight(keyword.substr(0, hash));
}

// Returns the right-trimmed text before '#', so "USTAWA # x" gives "USTAWA". It applies the same
// unchanged cases as TitleHeading.
std::string TitleBeforeRank(const std::string& keyword) {
  const size_t hash = keyword.find('#');
  if (hash == std::string::npos || hash == 0) return keyword;
  return TrimRight(keyword.substr(0, hash));
}

std::string TitleHighlight(const std::string& text) {
  // Texts of up to two characters give no highlight; "ab" gives "", and "abc" gives "ABC" in
  // CP1250 upper case.
  return text.size() <= 2 ? std::string() : base::cp1250::to_upper(text);
}

}  // namespace keywords

// --- CTitleDlg -------------------------------------------------------------------------------------

namespace {
constexpr CKeywordListDlg::Layout kTitles{IDD_TITLE_INDEX, "|a", IDC_TITLE_EDIT, IDC_TITLE_LIST, IDC_TITLE_SHOW,
                                          IDC_TITLE_CLOSE, "TitlePos", 400, true, false, 30, 270, 125};
constexpr CKeywordListDlg::Layout kSignatories{IDD_WHO_INDEX, "|p", IDC_WHO_EDIT, IDC_WHO_LIST, IDC_WHO_SHOW,
                                               IDC_WHO_CLOSE, "WhoPos", 300, false, true, 34, 270, 125};
// Both arrays are indexed by the Mode passed to EnterMode: the index to open and the edit's label
// with its mnemonic.
constexpr const char* kWhoIndexes[] = {"|p", "|q"};
constexpr const char* kWhoLabels[] = {"Naz&wisko", "Stano&wisko"};

// Sets the header text of a list column.
void SetColumnHeader(CGSListCtrl& list, int column, const char* text) {
  // The header text is copied into a mutable string because LVCOLUMN takes a non-const pointer.
  std::string copy = text;
  LVCOLUMN item{};
  item.mask = LVCF_TEXT;
  item.pszText = copy.data();
  list.SetColumn(column, &item);
}
}  // namespace

BEGIN_MESSAGE_MAP(CTitleDlg, CKeywordListDlg)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CTitleDlg::CTitleDlg(CWnd* pParent) : CKeywordListDlg(kTitles, Remembered(), pParent) {}

void CTitleDlg::InitIndex() {
  for (const keywords::TitleKind& kind : keywords::kTitleKinds) {
    const std::string text = base::cp1250::from_utf8(kind.utf8_text);
    SendDlgItemMessage(m_hWnd, int(IDC_TITLE_KIND), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // A remembered kind outside the table is clamped into range before it is selected.
  SendDlgItemMessage(m_hWnd, int(IDC_TITLE_KIND), CB_SETCURSEL,
                     WPARAM(std::clamp(RememberedKind(), 0, keywords::kTitleKindCount - 1)), 0);
  ChangeKind();
  // The edit stays empty: the remembered title only selects its keyword.
  if (m_hIndex && !Remembered().empty()) SelectNearest(Remembered());
}

void CTitleDlg::ChangeKind() {
  EnableShow(FALSE);
  // CB_ERR (-1) with nothing selected is clamped to kind 0. Changing the kind drops the remembered
  // title, which belongs to the old index.
  const int chosen =
      std::clamp(int(SendDlgItemMessage(m_hWnd, int(IDC_TITLE_KIND), CB_GETCURSEL, 0, 0)), 0, keywords::kTitleKindCount - 1);
  if (chosen != RememberedKind()) Remembered().clear();
  RememberedKind() = chosen;
  CloseIndex();
  // A row chosen in the other index means nothing in this one.
  m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  m_bActs = chosen == 0;
  SetColumnHeader(m_list, 0, m_bActs ? "RANGA" : "LP.");
  OpenIndex(keywords::kTitleKinds[chosen].index);
  // The acts' ranks are words ("USTAWA", "ROZPORZĄDZENIE RADY MINISTRÓW"): their column takes the
  // longest, the numbers of the other kinds keep their narrow one; the titles' column fills the
  // rest.
  const int rankWidth = m_bActs ? RankColumnWidth() : kNumberColumnWidth;
  if (m_list.GetColumnWidth(0) != rankWidth) {
    m_list.SetColumnWidth(0, rankWidth);
    CRect inside;
    GetClientRect(&inside);
    // A fake WM_SIZE with the current client size makes the layout refit the title column to the
    // new rank width.
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(inside.Width(), inside.Height()));
  }
  ResetItemCount();
}

// Measures every rank in the index with the list's font, which costs time in proportion to the
// index size. Adds 14 pixels of cell margin and clamps the result between kNumberColumnWidth and
// two fifths of the list. With a widest rank of 300 and a 500-pixel list, the column gets 200.
int CTitleDlg::RankColumnWidth() {
  CClientDC dc(&m_list);
  CFont* font = m_list.GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  int widest = 0;
  const int32_t count = m_hIndex ? medview::MvGetKeywordCount(m_hIndex) : 0;
  for (int32_t item = 0; item < count; ++item) {
    const std::string rank = keywords::SplitRankedTitle(base::cp1250::to_upper(keywords::KeywordText(m_hIndex, item))).rank;
    widest = std::max(widest, int(dc.GetTextExtent(rank.c_str(), int(rank.size())).cx));
  }
  if (old) dc.SelectObject(old);
  // The cell's margins on both sides of its text; the titles keep most of the list (a longer rank
  // shows whole in its tip).
  CRect rows;
  m_list.GetClientRect(&rows);
  return std::clamp(widest + 14, kNumberColumnWidth, std::max(kNumberColumnWidth, rows.Width() * 2 / 5));
}

std::string CTitleDlg::CellText(int item, int column) {
  const std::string text = base::cp1250::to_upper(keywords::KeywordText(m_hIndex, item));
  // For other kinds, column 0 is the 1-based row number and column 1 the whole upper-cased
  // keyword.
  if (!m_bActs) return column == 0 ? std::to_string(item + 1) : text;
  const keywords::RankedTitle split = keywords::SplitRankedTitle(text);
  return column == 0 ? split.rank : split.title;
}

BOOL CTitleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A kind change in the combo box reopens the index; every other command goes to the base dialog.
  if (LOWORD(wParam) == IDC_TITLE_KIND && HIWORD(wParam) == CBN_SELCHANGE) {
    ChangeKind();
    return TRUE;
  }
  return CKeywordListDlg::OnCommand(wParam, lParam);
}

void CTitleDlg::OnEditChange() {
  // Runs only while the user types in the edit, so text set by code does not move the selection or
  // the highlight.
  if (!EditHasFocus()) return;
  const std::string text = EditText();
  const std::string highlight = keywords::TitleHighlight(text);
  m_list.m_strHighlight = CString(highlight);
  m_list.m_bHighlight = highlight.empty() ? 0 : 1;
  m_list.Invalidate();
  SelectNearest(text);
}

void CTitleDlg::OnListFocus() {
  // The Show button is enabled only once a row is selected. The remembered text takes the full
  // keyword only when focus is not in the edit.
  if (GetSelectedItem() < 0) return;
  EnableShow(TRUE);
  if (!EditHasFocus()) Remembered() = SelectedKeyword();
}

void CTitleDlg::OnListItemChanged() {
  // Stores the part of the keyword before '#' unless the user is typing in the edit.
  if (GetSelectedItem() >= 0 && !EditHasFocus()) Remembered() = keywords::TitleBeforeRank(SelectedKeyword());
}

void CTitleDlg::OnListStateChanged() {
  if (GetSelectedItem() >= 0) Remembered() = SelectedKeyword();
}

void CTitleDlg::OnOK() {
  // Keeps column 1's text: the title part for acts, the whole keyword for other kinds.
  if (const int item = GetSelectedItem(); item >= 0) Remembered() = CellText(item, 1);
  CKeywordListDlg::OnOK();
}

void CTitleDlg::OnSize(UINT nType, int cx, int cy) {
  CKeywordListDlg::OnSize(nType, cx, cy);
  CWnd* kinds = GetDlgItem(int(IDC_TITLE_KIND));
  CWnd* edit = GetDlgItem(int(IDC_TITLE_EDIT));
  if (!m_list.m_hWnd || !kinds || !edit) return;
  const CRect rk = ItemRect(kinds), re = ItemRect(edit);
  // The kind box is pinned 5 pixels from the right edge, and the edit runs from x=5 to 10 pixels
  // before it. With cx 400 and a 120-pixel box, the box starts at 275 and the edit is 260 wide;
  // the width never goes below 0.
  const int left = cx - 5 - rk.Width();
  kinds->SetWindowPos(nullptr, left, rk.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  edit->SetWindowPos(nullptr, 5, re.top, std::max(0, left - 10 - 5), re.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- CWhoDlg ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWhoDlg, CKeywordListDlg)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CWhoDlg::CWhoDlg(CWnd* pParent) : CKeywordListDlg(kSignatories, RememberedSurname(), pParent) {}

void CWhoDlg::InitIndex() { EnterMode(RememberedMode()); }

void CWhoDlg::EnterMode(Mode mode) {
  RememberedMode() = mode;
  // m_pRemembered points at the string of the active mode, so OnCommand can save the edit's text
  // into the mode being left.
  m_pRemembered = mode == kSurnames ? &RememberedSurname() : &RememberedPosition();
  CheckDlgButton(int(IDC_WHO_SURNAMES), mode == kSurnames ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(int(IDC_WHO_POSITIONS), mode == kPositions ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(int(IDC_WHO_LABEL), CString(kWhoLabels[mode]));
  const bool opened = OpenIndex(kWhoIndexes[mode]);
  ResetItemCount();
  // If the index fails to open, the edit and the selection are left as they were.
  if (!opened) return;
  if (!m_pRemembered->empty()) {
    SetDlgItemText(int(IDC_WHO_EDIT), CString(*m_pRemembered));
    SelectNearest(*m_pRemembered);
  }
}

BOOL CWhoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if ((id == IDC_WHO_SURNAMES || id == IDC_WHO_POSITIONS) && HIWORD(wParam) == BN_CLICKED) {
    // The edit's text belongs to the mode being left (clicking the mode already on keeps it there).
    *m_pRemembered = EditText();
    EnterMode(id == IDC_WHO_SURNAMES ? kSurnames : kPositions);
    return TRUE;
  }
  return CKeywordListDlg::OnCommand(wParam, lParam);
}

void CWhoDlg::OnSize(UINT nType, int cx, int cy) {
  CWnd* show = GetDlgItem(int(IDC_WHO_SHOW));
  // The base layout moves the Show button. The radio buttons are then shifted by the same vertical
  // distance, so they keep their place relative to it.
  const int before = show ? ItemRect(show).top : 0;
  CKeywordListDlg::OnSize(nType, cx, cy);
  if (!m_list.m_hWnd || !show) return;
  const int moved = ItemRect(show).top - before;
  for (UINT id : {IDC_WHO_SURNAMES, IDC_WHO_POSITIONS}) {
    if (CWnd* radio = GetDlgItem(int(id))) {
      const CRect r = ItemRect(radio);
      radio->SetWindowPos(nullptr, r.left, r.top + moved, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}
