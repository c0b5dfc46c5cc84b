// Standard and common controls: edits with limits and selection, automatic radio groups, list
// boxes, progress bars and up-down controls with their notifications.
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <set>

#include "platform/base/cp1250.h"
#include "platform/controls/list_ctrl.h"
#include "platform/controls/progress_ctrl.h"
#include "platform/controls/rtf_reader.h"
#include "platform/controls/spin_button_ctrl.h"
#include "platform/controls/standard_controls.h"
#include "platform/controls/tab_ctrl.h"
#include "platform/base/temp_folder.h"
#include "platform/shell/clipboard.h"
#include "platform/win/virtual_keys.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/surface_png.h"
#include "tests/support/synthetic_input.h"

namespace lumo::test {
namespace {

// A parent that records the notifications of its controls and may refuse up-down moves.
class Parent : public CWnd {
 public:
  std::vector<std::pair<int, int>> commands;  // (id, code)
  std::vector<int> scrolled;  // thumb positions
  std::vector<UINT> codes;    // every scroll code
  bool refuse = false;
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
  std::vector<std::string> notices;  // list-view notices: "changed n", "click n"
  UINT drawn_rows = 0;
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == UDN_DELTAPOS) *pResult = refuse;
    if (header->code == LVN_GETDISPINFO) {
      // Owner data: the row's text made on demand.
      auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
      std::snprintf(info->item.pszText, size_t(info->item.cchTextMax), "Poz. %d / %d", info->item.iItem,
                    info->item.iSubItem);
    }
    if (header->code == LVN_ITEMCHANGED) {
      auto* n = reinterpret_cast<NMLISTVIEW*>(lParam);
      if (n->uNewState & LVIS_SELECTED) notices.push_back("changed " + std::to_string(n->iItem));
    }
    if (header->code == TCN_SELCHANGING) {
      notices.push_back("changing");
      *pResult = refuse;
    }
    if (header->code == TCN_SELCHANGE) notices.push_back("changed tab");
    if (header->code == NM_CLICK) notices.push_back("click " + std::to_string(reinterpret_cast<NMLISTVIEW*>(lParam)->iItem));
    return TRUE;
  }
  afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT d) {
    if (d->CtlType == ODT_LISTVIEW) ++drawn_rows;
  }
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar*) {
    codes.push_back(code);
    if (code == SB_THUMBPOSITION) scrolled.push_back(int(short(pos)));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
  ON_WM_VSCROLL()
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class ControlsTest : public FrameworkTest {
 protected:
  Parent parent;
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Rodzic", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  }
};

TEST_F(ControlsTest, EditKeepsItsLimitAndSelection) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 20), &parent, 5));
  edit.LimitText(5);
  edit.SetFocus();
  type_text(base::cp1250::from_utf8("Łódź1234"));
  pump();
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(utf8(text), "Łódź1");
  EXPECT_TRUE(edit.GetModify());
  int start = 0, end = 0;
  edit.SetSel(1, 3);
  edit.ReplaceSel("a");
  edit.GetWindowText(text);
  EXPECT_EQ(utf8(text), "Łaź1");
  edit.GetSel(start, end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 2);
  // Ctrl+A selects the whole text: typing replaces it.
  press_key('A', 0x01, win::KeyModifiers{.control = true});
  type_text("Ab");
  pump();
  edit.GetWindowText(text);
  EXPECT_EQ(utf8(text), "Ab");
  edit.SetSel(0, -1);
  press_key(VK_BACK, 0x08);
  pump();
  EXPECT_EQ(edit.GetWindowTextLength(), 0);
  // Changes and the overflow were told to the parent.
  auto count = [&](int code) { return std::count(parent.commands.begin(), parent.commands.end(), std::make_pair(5, code)); };
  EXPECT_GE(count(EN_CHANGE), 5);
  EXPECT_GE(count(EN_MAXTEXT), 1);
}

// The editing a user does with keys and the mouse: Ctrl+A selects the whole text (shown highlighted),
// the clipboard keys copy, cut and paste, a click puts the caret where it was and a drag selects.
TEST_F(ControlsTest, EditSelectsCopiesAndPastesLikeAnyTextField) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 220, 22), &parent, 9));
  const std::string text = base::cp1250::from_utf8("Rozdział pierwszy");
  edit.SetWindowText(CString(text));
  edit.SetFocus();
  pump();
  const win::KeyModifiers ctrl{false, true, false}, shift{true, false, false};
  int start = -1, end = -1;
  // The caret is shown at the selection's end.
  POINT caret{};
  ASSERT_TRUE(::GetCaretPos(&caret));
  EXPECT_LE(caret.x, 4);
  press_key(VK_END);
  pump();
  ASSERT_TRUE(::GetCaretPos(&caret));
  EXPECT_GT(caret.x, 60);

  press_key('A', 0x01, ctrl);
  pump();
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, int(text.size()));
  bool highlighted = false;
  for (int x = 4; x < 60 && !highlighted; ++x) highlighted = surface_pixel(edit.m_hWnd, x, 11) == ::GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_TRUE(highlighted) << "the selection is not shown";
  EXPECT_TRUE(save_window_png(edit.m_hWnd, base::temp_folder() + "/edit_selected_all.png"));

  press_key('C', 0x03, ctrl);
  pump();
  // The clipboard's text as a C string (it ends in a zero).
  const auto clipboard_text = [] {
    const std::vector<uint8_t> bytes = GetClipboardData(CF_TEXT);
    const std::string all(bytes.begin(), bytes.end());
    return all.substr(0, all.find('\0'));
  };
  EXPECT_EQ(clipboard_text(), text);

  // A click before the first letter puts the caret there; Ctrl+V pastes at it.
  click(edit.m_hWnd, POINT{3, 11});
  pump();
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  press_key('V', 0x16, ctrl);
  pump();
  CString now;
  edit.GetWindowText(now);
  EXPECT_EQ(now.str(), text + text);
  // A drag from the start selects what it passes over; Shift+Delete cuts it, Shift+Insert pastes it back.
  edit.SetWindowText(CString(text));
  const POINT from = screen_point(edit.m_hWnd, POINT{3, 11});
  mouse_down(from);
  mouse_move(screen_point(edit.m_hWnd, POINT{40, 11}));
  mouse_up(screen_point(edit.m_hWnd, POINT{40, 11}));
  pump();
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_GT(end, 2);
  EXPECT_LT(end, int(text.size()));
  const int cut = end;
  press_key(VK_DELETE, 0, shift);
  pump();
  edit.GetWindowText(now);
  EXPECT_EQ(now.str(), text.substr(size_t(cut)));
  press_key(VK_INSERT, 0, shift);
  pump();
  edit.GetWindowText(now);
  EXPECT_EQ(now.str(), text);
  // A password is never copied.
  CEdit secret;
  ASSERT_TRUE(secret.Create(WS_VISIBLE | ES_PASSWORD, CRect(0, 30, 220, 52), &parent, 10));
  secret.SetWindowText("tajne");
  secret.SetSel(0, -1);
  secret.SendMessage(WM_COPY);
  EXPECT_EQ(clipboard_text(), text.substr(0, size_t(cut)));
}

// A read-only edit without a border is a line of text on the face; with WS_BORDER, or editable,
// it keeps its sunken frame. ES_CENTER centres the text.
TEST_F(ControlsTest, ReadOnlyFieldsWithoutABorderAndCentredText) {
  CEdit bare, framed, editable;
  ASSERT_TRUE(bare.Create(WS_VISIBLE | ES_READONLY | ES_CENTER | ES_MULTILINE, CRect(0, 0, 200, 20), &parent, 6));
  ASSERT_TRUE(framed.Create(WS_VISIBLE | WS_BORDER | ES_READONLY, CRect(0, 30, 200, 50), &parent, 7));
  ASSERT_TRUE(editable.Create(WS_VISIBLE, CRect(0, 60, 200, 80), &parent, 8));
  bare.SetWindowText("poz. 34/1998");
  pump();
  const DWORD face = ::GetSysColor(COLOR_BTNFACE), shadow = ::GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(surface_pixel(bare.m_hWnd, 0, 10), face);
  EXPECT_EQ(surface_pixel(bare.m_hWnd, 100, 0), face);
  EXPECT_EQ(surface_pixel(framed.m_hWnd, 0, 10), shadow);
  EXPECT_EQ(surface_pixel(editable.m_hWnd, 0, 10), shadow);
  // The text lies in the middle: nothing dark in the outer quarters, something in the middle.
  auto dark = [&](int from, int to) {
    int n = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = from; x < to; ++x) n += (surface_pixel(bare.m_hWnd, x, y) & 0xFF) < 0x60 ? 1 : 0;
    }
    return n;
  };
  EXPECT_EQ(dark(0, 40), 0);
  EXPECT_EQ(dark(160, 200), 0);
  EXPECT_GT(dark(60, 140), 20);
}

// The letter a label's '&' marks, which Alt reaches the control by, is underlined on a push button,
// a check box, a radio button and a label: the two drawings, with the mark and without, differ in
// one row only, a line under the first letter; a label with SS_NOPREFIX shows the '&' itself.
TEST_F(ControlsTest, TheLetterOfAnAltKeyIsUnderlined) {
  const struct {
    const char* window_class;
    DWORD style;
  } kinds[] = {
      {"Button", BS_PUSHBUTTON}, {"Button", BS_AUTOCHECKBOX}, {"Button", BS_AUTORADIOBUTTON}, {"Static", SS_LEFT},
  };
  UINT id = 40;
  for (const auto& kind : kinds) {
    CWnd marked, plain;
    ASSERT_TRUE(marked.Create(kind.window_class, "&Nowy", WS_CHILD | WS_VISIBLE | kind.style, CRect(0, 0, 100, 20), &parent, id++));
    ASSERT_TRUE(plain.Create(kind.window_class, "Nowy", WS_CHILD | WS_VISIBLE | kind.style, CRect(0, 30, 100, 50), &parent, id++));
    pump();
    std::set<int> rows;
    int changed = 0, right = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 100; ++x) {
        if (surface_pixel(marked.m_hWnd, x, y) == surface_pixel(plain.m_hWnd, x, y)) continue;
        ++changed;
        rows.insert(y);
        right = std::max(right, x);
      }
    }
    EXPECT_GE(changed, 4) << "no underline on " << kind.window_class << " " << kind.style;
    EXPECT_EQ(rows.size(), 1u) << kind.window_class << " " << kind.style;
    // Under the "N" alone: the line ends well before the word does.
    int word_right = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 100; ++x)
        if ((surface_pixel(plain.m_hWnd, x, y) & 0xFF) < 0x60) word_right = std::max(word_right, x);
    EXPECT_LT(right, word_right - 10) << kind.window_class << " " << kind.style;
    marked.DestroyWindow();
    plain.DestroyWindow();
  }
  CStatic literal, bare;
  ASSERT_TRUE(literal.Create("&Nowy", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, CRect(0, 0, 100, 20), &parent, id++));
  ASSERT_TRUE(bare.Create("Nowy", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, CRect(0, 30, 100, 50), &parent, id++));
  pump();
  int literal_ink = 0, bare_ink = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x) {
      literal_ink += (surface_pixel(literal.m_hWnd, x, y) & 0xFF) < 0x60;
      bare_ink += (surface_pixel(bare.m_hWnd, x, y) & 0xFF) < 0x60;
    }
  EXPECT_GT(literal_ink, bare_ink + 10) << "SS_NOPREFIX does not show the '&'";
}

// A ticked check box shows a tick, not a filled square: the box's inside stays white at the
// tick's open corners.
TEST_F(ControlsTest, ATickedCheckBoxShowsATick) {
  CButton box;
  ASSERT_TRUE(box.Create("Zaznaczony", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 120, 20), &parent, 21));
  box.SetCheck(BST_CHECKED);
  pump();
  const DWORD white = ::GetSysColor(COLOR_WINDOW), ink = ::GetSysColor(COLOR_WINDOWTEXT);
  const int top = (20 - 13) / 2;
  EXPECT_EQ(surface_pixel(box.m_hWnd, 3 + 3, top + 3 + 4), ink);  // the tick's lowest column
  EXPECT_EQ(surface_pixel(box.m_hWnd, 3 + 6, top + 3 + 1), ink);  // its right arm
  EXPECT_EQ(surface_pixel(box.m_hWnd, 3 + 6, top + 3 + 6), white);  // below the right arm
  EXPECT_EQ(surface_pixel(box.m_hWnd, 3 + 0, top + 3 + 0), white);  // above the left arm
  box.SetCheck(BST_UNCHECKED);
  pump();
  EXPECT_EQ(surface_pixel(box.m_hWnd, 3 + 3, top + 3 + 4), white);
}

// A check box or radio button without a caption (the options' columns of boxes under a heading)
// shows the keys by a dotted frame around its box, inside the control as small as a dialog makes
// it; the box stands clear of the frame. Without the keys no frame is drawn.
TEST_F(ControlsTest, ACaptionlessBoxWithTheKeysShowsADottedFrameAroundItself) {
  for (const DWORD type : {DWORD(BS_AUTOCHECKBOX), DWORD(BS_AUTORADIOBUTTON)}) {
    CButton box, other;
    // 12 by 10 dialog units of the options' page, 18 by 16 pixels.
    ASSERT_TRUE(box.Create("", WS_VISIBLE | WS_TABSTOP | type, CRect(10, 10, 28, 26), &parent, 31));
    ASSERT_TRUE(other.Create("Inne", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(10, 40, 120, 60), &parent, 32));
    box.SetCheck(BST_CHECKED);
    other.SetFocus();
    pump();
    const auto look = [&] {
      std::vector<DWORD> pixels;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 18; ++x) pixels.push_back(surface_pixel(box.m_hWnd, x, y));
      return pixels;
    };
    const std::vector<DWORD> without = look();
    box.SetFocus();
    pump();
    const std::vector<DWORD> with = look();
    save_window_png(parent.m_hWnd, png_path(type == DWORD(BS_AUTOCHECKBOX) ? "captionless_check_focus.png"
                                                                             : "captionless_radio_focus.png"));
    // The frame runs round the box: the pixels the keys change lie on the edges of the rectangle
    // they span, which holds the box (12 or 13 pixels) with room to spare.
    CRect span;
    int changed = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 18; ++x) {
        if (with[size_t(y * 18 + x)] == without[size_t(y * 18 + x)]) continue;
        ++changed;
        span |= CRect(x, y, x + 1, y + 1);
      }
    }
    int inside = 0;
    for (int y = span.top + 1; y < span.bottom - 1; ++y)
      for (int x = span.left + 1; x < span.right - 1; ++x) inside += with[size_t(y * 18 + x)] != without[size_t(y * 18 + x)];
    EXPECT_GE(changed, 20) << "no focus mark around the box of type " << type;
    EXPECT_GE(span.Width(), 15) << "type " << type;
    EXPECT_GE(span.Height(), 14) << "type " << type;
    EXPECT_EQ(inside, 0) << "the mark runs over the box of type " << type;
    box.SetFocus();
    other.SetFocus();
    pump();
    EXPECT_EQ(look(), without) << "the mark stays without the keys";
  }
}

TEST_F(ControlsTest, AutomaticRadioButtonsOfAGroupExcludeEachOther) {
  CButton a, b, c, other;
  ASSERT_TRUE(a.Create("A", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 0, 50, 20), &parent, 11));
  ASSERT_TRUE(b.Create("B", WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 20, 50, 40), &parent, 12));
  ASSERT_TRUE(c.Create("C", WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 40, 50, 60), &parent, 13));
  ASSERT_TRUE(other.Create("D", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 60, 50, 80), &parent, 14));
  // Windows are made on top of their siblings: put them back in creation order.
  for (CButton* w : {&a, &b, &c, &other}) ::SetWindowPos(w->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  other.SetCheck(1);
  click(a.m_hWnd, POINT{5, 5});
  pump();
  EXPECT_EQ(a.GetCheck(), 1);
  c.SendMessage(BM_CLICK);
  EXPECT_EQ(a.GetCheck(), 0);
  EXPECT_EQ(c.GetCheck(), 1);
  EXPECT_EQ(other.GetCheck(), 1);  // another group
  EXPECT_EQ(parent.commands.size(), 2u);
  EXPECT_EQ(parent.commands[0], std::make_pair(11, int(BN_CLICKED)));
}

TEST_F(ControlsTest, ListBoxKeepsItemsAndData) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | 0x0001, CRect(0, 0, 100, 100), &parent, 20));
  list.AddString("pierwszy");
  list.AddString("trzeci");
  EXPECT_EQ(list.InsertString(1, "drugi"), 1);
  list.SetItemData(2, 33);
  EXPECT_EQ(list.GetCount(), 3);
  CString text;
  list.GetText(1, text);
  EXPECT_EQ(text.str(), "drugi");
  EXPECT_EQ(list.GetItemData(2), 33u);
  EXPECT_EQ(list.SetCurSel(5), LB_ERR);
  click(list.m_hWnd, POINT{5, 20});
  pump();
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_EQ(parent.commands.back(), std::make_pair(20, int(LBN_SELCHANGE)));
  list.DeleteString(0);
  EXPECT_EQ(list.GetCurSel(), 0);
}

// A list box with the keys takes type-ahead and the paging keys: a letter highlights the next row
// that begins with it (round from the last to the first, in either case), Home and End the ends,
// Page Down and Page Up a page of rows.
TEST_F(ControlsTest, ListBoxRowsAreReachedByTheirFirstLetterHomeEndAndPages) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | WS_VSCROLL, CRect(0, 0, 120, 200), &parent, 22));
  for (const char* text : {"Standardowy", "Widok", "Nawigator", "Indeksy", "Formularz", "kodeks", "Kodeks karny"})
    list.AddString(text);
  for (int i = 0; i < 30; ++i) list.AddString(("Zakładka " + std::to_string(i)).c_str());
  list.SetCurSel(0);
  list.SetFocus();
  pump();
  const int row = int(list.GetItemHeight(0));
  const int rows_shown = 200 / row;
  // The highlighted row in sight, or -1.
  const auto highlighted = [&] {
    for (int y = row / 2; y < 200; y += row)
      if (surface_pixel(list.m_hWnd, 1, y) == ::GetSysColor(COLOR_HIGHLIGHT)) return list.GetTopIndex() + y / row;
    return -1;
  };
  const struct {
    int key;
    char character;
    int shown;
  } steps[] = {
      {'F', 'f', 4}, {'N', 'n', 2}, {'I', 'I', 3}, {'K', 'k', 5}, {'K', 'k', 6}, {'K', 'k', 5}, {'W', 'w', 1},
      {VK_END, 0, 36}, {VK_HOME, 0, 0}, {VK_NEXT, 0, rows_shown - 1}, {VK_PRIOR, 0, 0}, {'Q', 'q', 0},
  };
  for (const auto& step : steps) {
    press_key(step.key, BYTE(step.character));
    pump();
    EXPECT_EQ(highlighted(), step.shown) << "after " << (step.character ? std::string(1, step.character) : std::to_string(step.key));
  }
  EXPECT_EQ(parent.commands.back(), std::make_pair(22, int(LBN_SELCHANGE)));
}

TEST_F(ControlsTest, DropDownListShowsTheChosenItem) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 20), &parent, 21));
  combo.AddString("Dz.U.");
  combo.AddString("M.P.");
  EXPECT_EQ(combo.FindStringExact(-1, "m.p."), 1);
  EXPECT_EQ(combo.SetCurSel(1), 1);
  EXPECT_EQ(GetWindowTextString(combo.m_hWnd), "M.P.");
  EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
  combo.SetFocus();
  press_key(VK_UP);
  pump();
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(parent.commands.back(), std::make_pair(21, int(CBN_SELCHANGE)));
  combo.DeleteString(0);
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(GetWindowTextString(combo.m_hWnd), "");
}

TEST_F(ControlsTest, ScrollBarKeepsThePositionWithinRangeLessPage) {
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_VERT, CRect(0, 0, 16, 100), &parent, 22));
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = 99;
  info.nPage = 10;
  info.nPos = 95;
  bar.SetScrollInfo(&info);
  EXPECT_EQ(bar.GetScrollPos(), 90);
  info.nPage = 500;  // a page beyond the range is cut to it
  info.fMask = SIF_PAGE;
  bar.SetScrollInfo(&info);
  SCROLLINFO out;
  bar.GetScrollInfo(&out);
  EXPECT_EQ(out.nPage, 100u);
  EXPECT_EQ(out.nPos, 0);
  click(bar.m_hWnd, POINT{8, 95});  // the lower arrow
  pump();
  EXPECT_EQ(parent.codes, (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL}));

  // The thumb (10 of 0..99, so 6 pixels of the 68-pixel track, made 8) follows the mouse: dragged
  // from the top of the track to its end it reports the last position.
  info.fMask = SIF_PAGE | SIF_POS;
  info.nPage = 10;
  info.nPos = 0;
  bar.SetScrollInfo(&info);
  parent.codes.clear();
  mouse_down(screen_point(bar.m_hWnd, POINT{8, 18}));
  when_captured([&] {
    mouse_move(screen_point(bar.m_hWnd, POINT{8, 90}));
    mouse_up(screen_point(bar.m_hWnd, POINT{8, 90}));
  });
  pump();
  ASSERT_FALSE(parent.codes.empty());
  EXPECT_EQ(parent.codes.front(), UINT(SB_THUMBTRACK));
  EXPECT_EQ(parent.codes.back(), UINT(SB_ENDSCROLL));
  EXPECT_EQ(parent.scrolled, (std::vector<int>{90}));
}

TEST_F(ControlsTest, ListViewWithOwnerDataAsksItsParentForTexts) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL, CRect(0, 0, 200, 100), &parent, 50));
  list.InsertColumn(0, cp("Tytuł"), LVCFMT_LEFT, 120);
  list.InsertColumn(1, "Rok", LVCFMT_RIGHT, 60);
  EXPECT_EQ(list.InsertItem(0, "nie"), -1);  // rows of owner data come from the count
  list.SetItemCount(100000);
  EXPECT_EQ(list.GetItemCount(), 100000);
  EXPECT_EQ(list.GetItemText(99999, 1).str(), "Poz. 99999 / 1");
  // A click on the second visible row selects it and tells the parent.
  click(list.m_hWnd, POINT{10, controls::kListHeaderHeight + controls::kListRowHeight + 3});
  pump();
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(parent.notices, (std::vector<std::string>{"changed 1", "click 1"}));
  press_key(VK_DOWN);
  pump();
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(list.GetSelectedCount(), 1);
  EXPECT_TRUE(list.EnsureVisible(5000, FALSE));
  EXPECT_GT(list.GetTopIndex(), 4990);
  EXPECT_EQ(list.HitTest(CPoint(5, controls::kListHeaderHeight + 1)), list.GetTopIndex());
  list.SetItemCount(3);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
}

TEST_F(ControlsTest, ListViewRowsOfTheirOwnAndOwnerDraw) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 200, 100), &parent, 51));
  list.InsertColumn(0, "Akt");
  list.InsertItem(0, "Ustawa");
  list.InsertItem(0, cp("Rozporządzenie"));
  list.SetItemText(1, 2, "2001");
  list.SetItemData(1, 7);
  EXPECT_EQ(utf8(list.GetItemText(0, 0)), "Rozporządzenie");
  EXPECT_EQ(list.GetItemText(1, 2).str(), "2001");
  EXPECT_EQ(list.GetItemData(1), 7u);
  list.UpdateWindow();
  EXPECT_EQ(parent.drawn_rows, 2u);
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemText(0, 0).str(), "Ustawa");
  EXPECT_FALSE(list.DeleteItem(5));
}

TEST_F(ControlsTest, TabControlAsksBeforeItChangesTabs) {
  CTabCtrl tab;
  ASSERT_TRUE(tab.Create(WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 60));
  tab.InsertItem(0, "Akty");
  tab.InsertItem(1, "Indeks");
  EXPECT_EQ(tab.InsertItem(0, "Start"), 0);
  EXPECT_EQ(tab.GetCurSel(), 1);  // "Akty" stays selected
  CRect r;
  ASSERT_TRUE(tab.GetItemRect(2, &r));
  parent.refuse = true;
  click(tab.m_hWnd, POINT{r.left + 2, r.top + 2});
  pump();
  EXPECT_EQ(tab.GetCurSel(), 1);
  parent.refuse = false;
  click(tab.m_hWnd, POINT{r.left + 2, r.top + 2});
  pump();
  EXPECT_EQ(tab.GetCurSel(), 2);
  EXPECT_EQ(parent.notices, (std::vector<std::string>{"changing", "changing", "changed tab"}));
  CRect area(0, 0, 200, 100);
  tab.AdjustRect(FALSE, &area);
  tab.AdjustRect(TRUE, &area);
  EXPECT_TRUE(area == CRect(0, 0, 200, 100));
}

TEST_F(ControlsTest, ProgressClampsAndWrapsItsSteps) {
  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(0, 0, 100, 10), &parent, 30));
  progress.SetRange32(0, 50);
  EXPECT_EQ(progress.SetPos(80), 0);
  EXPECT_EQ(progress.GetPos(), 50);
  progress.SetStep(20);
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 20);  // past the end starts again
  EXPECT_EQ(progress.OffsetPos(-100), 20);
  EXPECT_EQ(progress.GetPos(), 0);
  int low = 0, high = 0;
  progress.GetRange(low, high);
  EXPECT_EQ(high, 50);
}

TEST_F(ControlsTest, UpDownAsksItsParentAndFillsItsBuddy) {
  CEdit buddy;
  ASSERT_TRUE(buddy.Create(WS_VISIBLE, CRect(0, 0, 60, 20), &parent, 40));
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT, CRect(60, 0, 76, 20), &parent, 41));
  spin.SetBuddy(&buddy);
  spin.SetRange32(1, 3);
  spin.SetPos(2);
  EXPECT_EQ(GetWindowTextString(buddy.m_hWnd), "2");
  controls::spin_step(spin.m_hWnd, 1);
  controls::spin_step(spin.m_hWnd, 1);  // at the end without UDS_WRAP
  EXPECT_EQ(spin.GetPos(), 3);
  EXPECT_EQ(GetWindowTextString(buddy.m_hWnd), "3");
  EXPECT_EQ(parent.scrolled, (std::vector<int>{3}));
  parent.refuse = true;
  controls::spin_step(spin.m_hWnd, -1);
  EXPECT_EQ(spin.GetPos(), 3);
  parent.refuse = false;
  click(spin.m_hWnd, POINT{5, 15});  // the lower arrow
  pump();
  EXPECT_EQ(spin.GetPos(), 2);
  // Quick clicks on the upper arrow, the second taken as a double click: two steps.
  spin.SetRange32(1, 9);
  double_click(spin.m_hWnd, POINT{5, 5});
  pump();
  EXPECT_EQ(spin.GetPos(), 4);
  EXPECT_EQ(GetWindowTextString(buddy.m_hWnd), "4");
}

TEST(RtfReader, TextStylesAndCharacters) {
  QTextDocument doc;
  std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "\\b Art.\\b0  1 \\cf1 za\\'bf\\u243?\\u322\\'b3\\par\\i\\fs32 koniec\\{x\\}}";
  EXPECT_EQ(controls::read_rtf(rtf, doc), controls::RtfResult::ok);
  ASSERT_EQ(doc.blockCount(), 2);
  EXPECT_EQ(doc.firstBlock().text().toStdString(), "Art. 1 zażół");
  EXPECT_EQ(doc.lastBlock().text().toStdString(), "koniec{x}");
  QTextCursor c(doc.firstBlock());
  c.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  c.movePosition(QTextCursor::EndOfBlock);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
  c = QTextCursor(doc.lastBlock());
  c.movePosition(QTextCursor::NextCharacter);
  EXPECT_TRUE(c.charFormat().fontItalic());
  EXPECT_EQ(c.charFormat().fontPointSize(), 16.0);
}

TEST(RtfReader, DamagedInputEndsWithAnError) {
  QTextDocument doc;
  EXPECT_EQ(controls::read_rtf("plain text", doc), controls::RtfResult::not_rtf);
  EXPECT_EQ(controls::read_rtf("{\\rtf1 {\\b bez końca", doc), controls::RtfResult::unbalanced);
  std::string deep = "{\\rtf1" + std::string(10000, '{') + "x";
  EXPECT_EQ(controls::read_rtf(deep, doc), controls::RtfResult::too_deep);
  EXPECT_EQ(controls::read_rtf("{\\rtf1 \\fs99999999999999999999 a\\u-99999999999 b}", doc), controls::RtfResult::ok);
}

}  // namespace
}  // namespace lumo::test
