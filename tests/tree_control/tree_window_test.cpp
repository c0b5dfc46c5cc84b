// The tree as a window: clicks on buttons and labels, double clicks, keys, ensure-visible, the
// geometry of its rows, taking a dialog item's place, and pictures of it in its states.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_dc.h"
#include "tests/support/surface_png.h"
#include "tests/support/synthetic_input.h"
#include "tests/tree_control/tree_fixture.h"

namespace lumo::test {
namespace {

// Two 16 by 16 images: a yellow folder-like square and a blue page-like one, each with a
// transparent (magenta) border.
void fill_images(CImageList& images, CWnd* wnd) {
  // The 32 by 16 strip is cut into two 16-wide images by Add, and magenta becomes the mask colour,
  // so it is transparent. Image 0 is the yellow square at x 1 to 14. Image 1 is the blue one at
  // strip x 19 to 28, which is image x 3 to 12. Add returns the index of the first image it added,
  // which is 0 on a fresh list.
  ASSERT_TRUE(images.Create(16, 16, ILC_MASK | ILC_COLOR24, 2, 0));
  CClientDC screen(wnd);
  CDC dc;
  // The memory DC and bitmap are made compatible with the tree's client DC, so the strip has the
  // screen's pixel format.
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap strip;
  ASSERT_TRUE(strip.CreateCompatibleBitmap(&screen, 32, 16));
  CBitmap* old = dc.SelectObject(&strip);
  dc.FillSolidRect(CRect(0, 0, 32, 16), RGB(255, 0, 255));
  dc.FillSolidRect(CRect(1, 3, 15, 14), RGB(230, 190, 40));
  dc.FillSolidRect(CRect(19, 1, 29, 15), RGB(40, 80, 200));
  // The old bitmap goes back into the DC before Add, because a bitmap that is still selected into
  // a DC cannot be added to an image list.
  dc.SelectObject(old);
  ASSERT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
}

// Builds the sample tree and reads back rows, rectangles and screen pixels from it. Every test
// calls make and then fill before it looks at anything.
class TreeWindowTest : public TreeTest {
 protected:
  // Kept as a fixture member because the tree keeps using the list after SetImageList. A local
  // list would be destroyed when fill returns.
  CImageList images;
  // Years with journal issues with acts; the labels are Polish.
  std::vector<HTREEITEM> years, issues, acts;
  // Adds 3 years, each with 2 issues, each with 2 acts, which is 21 items. The vectors are flat,
  // so issue (y, i) is issues[y*2+i] and act (y, i, a) is acts[y*4+i*2+a]. For example, acts[4] is
  // year 1, issue 0, act 0, whose parent is issues[2]. The lParams encode the position: year 1,
  // issue 1 gets 211, and year 2, issue 1, act 0 gets 1210.
  void fill(bool with_images = false) {
    if (with_images) {
      fill_images(images, &tree);
      tree.SetImageList(&images, TVSIL_NORMAL);
    }
    const char* act_names[] = {"Ustawa o ochronie środowiska", "Rozporządzenie w sprawie żółwi",
                               "Obwieszczenie o zmianie ustawy", "Kodeks pracy"};
    for (int y = 0; y < 3; ++y) {
      std::string year = "Rocznik " + std::to_string(1997 + y);
      years.push_back(add(nullptr, year.c_str(), 100 + y));
      for (int i = 0; i < 2; ++i) {
        std::string issue = "Dz.U. nr " + std::to_string(i + 1) + " z " + std::to_string(1997 + y) + " r.";
        issues.push_back(add(years.back(), issue.c_str(), 200 + y * 10 + i));
        for (int a = 0; a < 2; ++a) {
          // The act names cycle through the four entries by (y+i+a)%4, so neighbouring acts get
          // different labels.
          acts.push_back(add(issues.back(), cp(act_names[(y + i + a) % 4]), 1000 + y * 100 + i * 10 + a));
        }
      }
    }
    if (with_images) {
      // Years and issues use image 0 both normally and when selected; acts use image 1.
      for (HTREEITEM item : years) set_image(item, 0, 0);
      for (HTREEITEM item : issues) set_image(item, 0, 0);
      for (HTREEITEM item : acts) set_image(item, 1, 1);
    }
    // Messages are pumped first so that all insertion notifications reach the parent. take then
    // discards them, so each test's log assertions see only what the test itself caused.
    pump();
    parent.take();
  }
  // The mask limits SetItem to the handle and the two image fields, so the other members of rec
  // are never read.
  void set_image(HTREEITEM item, int image, int selected) {
    TVITEM rec;
    rec.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    rec.hItem = item;
    rec.iImage = image;
    rec.iSelectedImage = selected;
    tree.SetItem(&rec);
  }
  // Maps the item to its display row and returns the column-0 label rectangle. EXPECT is used
  // instead of ASSERT because gtest's ASSERT only works in functions that return void.
  CRect label_of(HTREEITEM item) {
    CRect r;
    EXPECT_TRUE(tree.GetItemRect(tree.GetNodeRow(item), 0, &r, LVIR_LABEL));
    return r;
  }
  CRect button_of(HTREEITEM item) {
    CRect r;
    EXPECT_TRUE(tree.GetButtonRect(&r, tree.GetNodeRow(item)));
    return r;
  }
  void click_at(CPoint p) {
    click(tree.m_hWnd, p);
    pump();
  }
  // Sends down, up, double-click, up, which is the order Windows gives the two clicks of a double
  // click. The same modifier keys go with every event, so Ctrl stays held across the whole
  // gesture.
  void double_click_at(CPoint p, win::KeyModifiers keys = {}) {
    POINT s = screen_point(tree.m_hWnd, p);
    mouse_down(s, win::MouseButton::left, keys);
    mouse_up(s, win::MouseButton::left, keys);
    win::mouse_input(win::MouseAction::double_click, win::MouseButton::left, QPoint(s.x, s.y), keys);
    mouse_up(s, win::MouseButton::left, keys);
    pump();
  }
  void key(int vk, BYTE ch = 0) {
    press_key(vk, ch);
    pump();
  }
  // Whether any pixel of the rectangle is dark (text drawn there).
  bool inked(const CRect& r, int limit = 120) {
    for (int x = r.left; x < r.right; ++x) {
      for (int y = r.top; y < r.bottom; ++y) {
        DWORD p = surface_pixel(tree.m_hWnd, x, y);
        if (GetRValue(p) < limit && GetGValue(p) < limit && GetBValue(p) < limit) return true;
      }
    }
    return false;
  }
  // Counts only pixels whose green channel is below 100. Bold text has more of them than plain
  // text of the same length.
  int dark_pixels(const CRect& r) {
    int n = 0;
    for (int x = r.left; x < r.right; ++x) {
      for (int y = r.top; y < r.bottom; ++y) n += GetGValue(surface_pixel(tree.m_hWnd, x, y)) < 100;
    }
    return n;
  }
};

// --- Mouse ---

TEST_F(TreeWindowTest, TheButtonTogglesAndDoesNothingElse) {
  // The year's button is clicked directly, so the tree expands without moving the caret.
  // issues[2], the first issue of year 1, then lands on row 2, just below year 1 on row 1.
  make();
  fill();
  int caret = tree.GetCaretRow();
  click_at(button_of(years[1]).CenterPoint());
  EXPECT_EQ(tree.GetNodeRow(issues[2]), 2);
  EXPECT_EQ(tree.GetCaretRow(), caret);  // no selection by the button
  EXPECT_EQ(parent.take(), (Log{"expanding 101 2", "expanded 101 32"}));
  // A point just inside the button's top-left corner must report both the row flag and the button
  // flag.
  UINT flags = 0;
  CRect b = button_of(years[1]);
  EXPECT_EQ(tree.HitTest(b.left + 1, b.top + 1, &flags), years[1]);
  EXPECT_EQ(flags, TVHT_ONROW | TVHT_ONITEMBUTTON);
  // A second click on the same button collapses the year, leaving only the three years' lParams as
  // rows.
  click_at(b.CenterPoint());
  EXPECT_EQ(tree.GetNodeRow(issues[2]), -1);
  EXPECT_EQ(rows(), (std::vector<int>{100, 101, 102}));
}

// Probes one expanded issue row with images and lines. It checks each part of the row from left to
// right, then points outside the rows.
TEST_F(TreeWindowTest, HitTestFlagsAcrossARow) {
  make(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
  fill(true);
  tree.ExpandItem(years[0], TVE_EXPAND);
  pump();
  int row = tree.GetNodeRow(issues[0]);
  CRect icon, label, cell;
  // The icon, label and full-cell rectangles are read from the row after the expansion has been
  // pumped, so they match what is drawn.
  ASSERT_TRUE(tree.GetItemRect(row, 0, &icon, LVIR_ICON));
  ASSERT_TRUE(tree.GetItemRect(row, 0, &label, LVIR_LABEL));
  ASSERT_TRUE(tree.GetItemRect(row, 0, &cell, LVIR_BOUNDS));
  CRect button = button_of(issues[0]);
  struct Case {
    CPoint at;
    HTREEITEM item;
    UINT flags;
  } cases[] = {
      {CPoint(label.left + 2, label.CenterPoint().y), issues[0], TVHT_ONROW | TVHT_ONITEMLABEL},
      {icon.CenterPoint(), issues[0], TVHT_ONROW | TVHT_ONITEMICON},
      {button.CenterPoint(), issues[0], TVHT_ONROW | TVHT_ONITEMBUTTON},
      {CPoint(button.left - 3, label.CenterPoint().y), issues[0], TVHT_ONROW | TVHT_ONITEMINDENT},
      {CPoint(label.right + 10, label.CenterPoint().y), issues[0], TVHT_ONROW | TVHT_ONITEMRIGHT},
      {CPoint(20, 190), nullptr, TVHT_NOWHERE},
      {CPoint(20, -5), nullptr, TVHT_ABOVE},
      {CPoint(320, 20), nullptr, TVHT_TORIGHT},
  };
  for (const Case& c : cases) {
    UINT flags = 0;
    // The coordinates are streamed into the message so that a failing case can be identified.
    EXPECT_EQ(tree.HitTest(c.at.x, c.at.y, &flags), c.item) << c.at.x << "," << c.at.y;
    EXPECT_EQ(flags, c.flags) << c.at.x << "," << c.at.y;
  }
}

// The first double click on the label expands year 0, putting issues[0] on row 1.
TEST_F(TreeWindowTest, DoubleClickTogglesUnlessTheParentAnswered) {
  make();
  fill();
  CRect label = label_of(years[0]);
  double_click_at(CPoint(label.left + 5, label.CenterPoint().y));
  EXPECT_EQ(tree.GetNodeRow(issues[0]), 1);
  parent.take();
  // Year 0 stays on row 0, so its label rectangle is unchanged and is reused for each double click
  // that follows.
  label = label_of(years[0]);
  double_click_at(CPoint(label.left + 5, label.CenterPoint().y), {.control = true});
  EXPECT_EQ(tree.GetNodeRow(issues[0]), 1);  // with Ctrl no toggle
  // With a nonzero answer from the parent to the double-click notification, the tree does not
  // toggle. The log since the take at 177 then holds two dblclick entries, from the Ctrl gesture
  // and this one, and no expanding entry.
  parent.double_click_answer = 1;
  double_click_at(CPoint(label.left + 5, label.CenterPoint().y));
  EXPECT_EQ(tree.GetNodeRow(issues[0]), 1);
  Log log = parent.take();
  EXPECT_EQ(std::count(log.begin(), log.end(), "dblclick"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "expanding 100 1"), 0);
  parent.double_click_answer = 0;
  // With the answer back at 0, the toggle returns and collapses year 0, so issues[0] is no longer
  // on any row.
  double_click_at(CPoint(label.left + 5, label.CenterPoint().y));
  EXPECT_EQ(tree.GetNodeRow(issues[0]), -1);
}

TEST_F(TreeWindowTest, ClickingALabelSelectsItAndDraggingBeginsADrag) {
  make();
  fill();
  CRect label = label_of(years[2]);
  // Clicking the label selects year 2, and the parent sees one changing and one changed
  // notification from 100 to 102.
  click_at(CPoint(label.left + 5, label.CenterPoint().y));
  EXPECT_EQ(tree.GetSelectedItem(), years[2]);
  EXPECT_EQ(parent.take(), (Log{"changing 100->102 a1", "changed 100->102 a1"}));
  label = label_of(years[1]);
  POINT p = screen_point(tree.m_hWnd, CPoint(label.left + 5, label.CenterPoint().y));
  mouse_down(p);
  // The 10 by 6 pixel move while the button is held has to pass the drag threshold before the
  // parent is told that a drag has begun.
  mouse_move(POINT{p.x + 10, p.y + 6});
  mouse_up(POINT{p.x + 10, p.y + 6});
  pump();
  Log log = parent.take();
  EXPECT_NE(std::find(log.begin(), log.end(), "drag 101"), log.end());
  // With TVS_DISABLEDRAGDROP turned on, the same gesture on year 0 must produce no drag
  // notification.
  tree.ModifyTreeStyle(0, TVS_DISABLEDRAGDROP);
  label = label_of(years[0]);
  p = screen_point(tree.m_hWnd, CPoint(label.left + 5, label.CenterPoint().y));
  mouse_down(p);
  mouse_move(POINT{p.x + 10, p.y + 6});
  mouse_up(POINT{p.x + 10, p.y + 6});
  pump();
  log = parent.take();
  EXPECT_EQ(std::find(log.begin(), log.end(), "drag 100"), log.end());
}

// --- Keys ---

TEST_F(TreeWindowTest, KeysExpandCollapseAndMoveBetweenLevels) {
  // Walks the keyboard through expanding, moving to a child, collapsing and going back up,
  // starting from year 0 selected with an empty log.
  make();
  fill();
  ASSERT_TRUE(tree.SelectItem(years[0]));
  parent.take();
  key(VK_RIGHT);  // expands
  EXPECT_EQ(parent.take(), (Log{"key 39", "expanding 100 2", "expanded 100 32"}));
  key(VK_RIGHT);  // to the first child
  EXPECT_EQ(tree.GetSelectedItem(), issues[0]);
  EXPECT_EQ(parent.take(), (Log{"key 39", "changing 100->200 a2", "changed 100->200 a2"}));
  // VK_ADD expands the selected issue, so Down moves to its first act.
  key(VK_ADD);
  key(VK_DOWN);
  EXPECT_EQ(tree.GetSelectedItem(), acts[0]);
  key(VK_LEFT);  // a leaf goes to its parent
  EXPECT_EQ(tree.GetSelectedItem(), issues[0]);
  key(VK_SUBTRACT);  // an expanded node collapses
  EXPECT_EQ(tree.GetNodeRow(acts[0]), -1);
  EXPECT_EQ(tree.GetSelectedItem(), issues[0]);
  // Backspace moves from the issue to its parent year.
  key(VK_BACK);
  EXPECT_EQ(tree.GetSelectedItem(), years[0]);
  parent.take();
  key(VK_BACK);  // a collapsed top-level item... years[0] is expanded: it collapses
  key(VK_BACK);  // and then nothing: the hidden root is not selected
  EXPECT_EQ(tree.GetSelectedItem(), years[0]);
  EXPECT_EQ(rows(), (std::vector<int>{100, 101, 102}));
  // VK_MULTIPLY expands everything under year 0, giving 9 rows: year 0, issue 0 with 2 acts, issue
  // 1 with 2 acts, then years 1 and 2. Counting from 0, year 1 is therefore on row 7.
  key(VK_MULTIPLY);
  EXPECT_EQ(tree.GetItemCount(), 1 + 2 + 4 + 2);  // everything under the first year
  EXPECT_EQ(tree.GetNodeRow(years[1]), 7);
}

TEST_F(TreeWindowTest, EnsureVisibleScrollsAndShowsTheParentWhenAsked) {
  // At 120 pixels high, the 21 expanded rows cannot all fit, so EnsureVisible has to scroll.
  make(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0, CRect(0, 0, 300, 120));
  fill();
  tree.ExpandAll(nullptr);
  pump();
  ASSERT_GT(tree.GetItemCount(), tree.GetCountPerPage());
  // Scrolling down to reveal the last act puts it on the last fully fitting row, not at the top.
  ASSERT_TRUE(tree.EnsureVisible(acts.back()));
  EXPECT_EQ(tree.LastFittingRow(), tree.GetNodeRow(acts.back()));
  ASSERT_TRUE(tree.EnsureVisible(acts[0]));
  EXPECT_EQ(tree.GetTopIndex(), tree.GetNodeRow(acts[0]));
  // SB_BOTTOM first moves the view past acts[4]. Passing TRUE then scrolls up far enough that its
  // parent, issues[2], is shown as well.
  tree.SendMessage(WM_VSCROLL, SB_BOTTOM);
  ASSERT_TRUE(tree.EnsureVisible(acts[4], TRUE));  // the issue above it comes into view too
  EXPECT_LE(tree.GetTopIndex(), tree.GetNodeRow(issues[2]));
  ASSERT_TRUE(tree.Select(years[1], TVGN_FIRSTVISIBLE));
  EXPECT_EQ(tree.GetFirstVisibleItem(), years[1]);
  // Collapsed again, an item deep down is made visible by expanding its ancestors.
  tree.ExpandItem(years[2], TVE_COLLAPSE);
  tree.ExpandItem(issues[5], TVE_COLLAPSE);
  ASSERT_TRUE(tree.EnsureVisible(acts.back()));
  EXPECT_GE(tree.GetNodeRow(acts.back()), 0);
  EXPECT_LE(tree.GetNodeRow(acts.back()), tree.LastFittingRow());
}

TEST_F(TreeWindowTest, LabelsAreEditedInPlaceIntoTheItem) {
  make(TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS);
  fill();
  // EditLabel takes a display row and returns the edit control, which opens with the current label
  // text.
  CEdit* edit = tree.EditLabel(tree.GetNodeRow(years[1]));
  ASSERT_NE(edit, nullptr);
  CString shown;
  edit->GetWindowText(shown);
  EXPECT_EQ(shown.str(), "Rocznik 1998");
  type_text(cp("Rocznik zmieniony ż").view());
  // Return commits the typed text; the parent's end-edit notification carries it and the node
  // keeps it.
  press_key(VK_RETURN, '\r');
  pump();
  EXPECT_EQ(parent.take(), (Log{"begin edit 101", "end edit 101 Rocznik zmieniony ż"}));
  EXPECT_EQ(utf8(tree.GetNodeText(years[1])), "Rocznik zmieniony ż");
  ASSERT_NE(tree.EditLabel(tree.GetNodeRow(years[2])), nullptr);
  // Escape cancels: the end-edit notification has no text, and the label stays as it was.
  press_key(VK_ESCAPE);
  pump();
  EXPECT_EQ(parent.take(), (Log{"begin edit 102", "end edit 102 (null)"}));
  EXPECT_EQ(tree.GetNodeText(years[2]).str(), "Rocznik 1999");
}

// Paints into a memory DC marked as printing. The vertical line under year 0's button must then be
// solid shadow colour for 11 pixels, while on screen the same line is dotted.
TEST_F(TreeWindowTest, PrintedLinesAreSolid) {
  make();
  fill();
  tree.ExpandAll(nullptr);
  pump();
  CClientDC screen(&tree);
  CDC printer;
  ASSERT_TRUE(printer.CreateCompatibleDC(&screen));
  CBitmap page;
  ASSERT_TRUE(page.CreateCompatibleBitmap(&screen, 300, 200));
  CBitmap* old = printer.SelectObject(&page);
  printer.FillSolidRect(CRect(0, 0, 300, 200), RGB(255, 255, 255));
  printer.m_bPrinting = TRUE;
  tree.Paint(&printer);
  CRect b = button_of(years[0]);
  // The column checked is the button's middle; with a 9-pixel button that is left + 4.
  int x = b.left + b.Width() / 2;
  for (int y = b.bottom + 1; y < b.bottom + 12; ++y) EXPECT_EQ(printer.GetPixel(x, y), ::GetSysColor(COLOR_BTNSHADOW)) << y;
  printer.SelectObject(old);
}

// --- Geometry ---

TEST_F(TreeWindowTest, IndentationAndButtonsByDepthAndStyle) {
  // Each case rebuilds the tree in a style and checks one depth. Levels are 20 pixels apart, and
  // the label starts 6 pixels after the icon's left edge when there are no images. With images it
  // starts 16 + 6 = 22 pixels after it, so 40 becomes 62 at depth 2. Without TVS_LINESATROOT,
  // top-level items get no indent, so depth 2 lands where depth 1 does with it.
  struct Case {
    DWORD style;
    bool images;
    int depth;       // 1 year, 2 issue, 3 act
    int icon_left;   // relative to the cell
    int text_left;
    int button_size;  // drawn, 0 for none
  } cases[] = {
      {TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, false, 1, 20, 26, 9},
      {TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, false, 3, 60, 66, 0},
      {TVS_HASBUTTONS | TVS_HASLINES, false, 2, 20, 26, 9},
      {TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, true, 2, 40, 62, 9},
      {TVS_HASLINES, true, 1, 0, 22, 9},
  };
  for (const Case& c : cases) {
    // fill appends to the vectors, so they are cleared along with the window before each rebuild.
    tree.DestroyWindow();
    years.clear(), issues.clear(), acts.clear();
    make(c.style);
    fill(c.images);
    tree.ExpandAll(nullptr);
    pump();
    HTREEITEM item = c.depth == 1 ? years[0] : c.depth == 2 ? issues[0] : acts[0];
    int row = tree.GetNodeRow(item);
    const SECListRow* r = tree.GetRow(row);
    EXPECT_EQ(r->icon.left, c.icon_left) << c.style << " " << c.depth;
    EXPECT_EQ(r->label.left, c.text_left) << c.style << " " << c.depth;
    // Row heights must come out even.
    EXPECT_EQ(r->height % 2, 0);
    CRect button;
    bool has = tree.GetButtonRect(&button, row);
    // Acts have no children, so at depth 3 no button rectangle is reported and the width counts as
    // 0.
    EXPECT_EQ(has ? int(button.Width()) : 0, c.button_size) << c.style << " " << c.depth;
    if (has) {
      EXPECT_EQ(button.Height(), c.button_size);
    }
  }
}

// --- Taking a dialog item's place, and a tree derived as the application's are ---

// Like the application's trees: its own creation and focus handlers run the list's first.
class LibraryLikeTree : public SECTreeCtrl {
 public:
  // Counts both gaining and losing focus, so one set followed by one kill gives 2.
  int focus_changes = 0;
  UINT GetDlgCodeNow() { return OnGetDlgCode() | DLGC_WANTALLKEYS; }

 protected:
  // Adds a second column at index 1 after the list's own creation, which is why the replacement
  // tree reports two columns.
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    if (SECListCtrl::OnCreate(cs) == -1) return -1;
    InsertColumn(1, "Rok", LVCFMT_LEFT, 50);
    return 0;
  }
  afx_msg void OnSetFocus(CWnd* old) {
    SECListCtrl::OnSetFocus(old);
    ++focus_changes;
  }
  afx_msg void OnKillFocus(CWnd* next) {
    SECListCtrl::OnKillFocus(next);
    ++focus_changes;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LibraryLikeTree, SECTreeCtrl)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

TEST_F(TreeWindowTest, ADerivedTreeTakesADialogItemsPlace) {
  // The placeholder edit holds id 81 and carries TVS_HASBUTTONS among its style bits. The tree
  // must take over its id, place, style bit and position in the z-order.
  CEdit before, placeholder;
  ASSERT_TRUE(before.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 20), &parent, 80));
  ASSERT_TRUE(placeholder.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS, CRect(10, 30, 210, 230),
                                 &parent, 81));
  HWND old = placeholder.m_hWnd;
  HWND above = ::GetWindow(old, GW_HWNDPREV);
  LibraryLikeTree library;
  // ReplaceDlgItem destroys the placeholder's window and creates the tree in its place under the
  // same parent.
  ASSERT_TRUE(library.ReplaceDlgItem(81, &parent));
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(parent.GetDlgItem(81), &library);
  // The window before the tree in the z-order is the one that came before the placeholder, so the
  // tab order is kept.
  EXPECT_EQ(::GetWindow(library.m_hWnd, GW_HWNDPREV), above);
  EXPECT_TRUE(library.CWnd::GetStyle() & WS_BORDER);
  EXPECT_EQ(library.GetColumnCount(), 2);
  EXPECT_EQ(library.GetTreeStyle() & TVS_HASBUTTONS, DWORD(TVS_HASBUTTONS));
  EXPECT_TRUE(library.GetDlgCodeNow() & DLGC_WANTALLKEYS);
  // Moving focus to the tree and then back to the edit runs one set-focus handler and one
  // kill-focus handler.
  library.SetFocus();
  before.SetFocus();
  pump();
  EXPECT_EQ(library.focus_changes, 2);
  // Both windows are destroyed here, while the parent still exists and before library goes out of
  // scope.
  library.DestroyWindow();
  before.DestroyWindow();
}

// Like the library tree: it gives its own texts and children through reflected notifications.
class LazyTree : public SECTreeCtrl {
 public:
  // Counts how many times the expanding handler actually inserts children; an expansion that finds
  // existing children does not count.
  int loads = 0;

 protected:
  afx_msg void OnGetDispInfo(NMHDR* header, LRESULT* result) {
    auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
    if (info->item.mask & TVIF_TEXT) {
      // snprintf stops at cchTextMax and always terminates the buffer the tree supplies, so a long
      // number is cut short instead of overrunning it.
      std::snprintf(info->item.pszText, size_t(info->item.cchTextMax), "Pozycja %d", int(info->item.lParam));
    }
    *result = 0;
  }
  afx_msg void OnItemExpanding(NMHDR* header, LRESULT* result) {
    auto* tv = reinterpret_cast<NMTREEVIEW*>(header);
    // Children are loaded only on expansion and only when none exist yet. A repeated expansion
    // therefore reuses the children inserted the first time.
    if (tv->action == TVE_EXPAND && !ItemHasChildren(tv->itemNew.hItem)) {
      ++loads;
      for (int i = 1; i <= 3; ++i) {
        TVINSERTSTRUCT ins;
        ins.hParent = tv->itemNew.hItem;
        ins.hInsertAfter = TVI_LAST;
        // Each child has callback text and claims to have children, so it shows a button and loads
        // its own children on demand. Its lParam is the parent's times 10 plus 1 to 3, so the
        // children of 12 are 121 to 123.
        ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
        ins.item.pszText = LPSTR_TEXTCALLBACK;
        ins.item.lParam = tv->itemNew.lParam * 10 + i;
        ins.item.cChildren = 1;
        InsertItem(&ins);
      }
    }
    *result = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LazyTree, SECTreeCtrl)
  ON_NOTIFY_REFLECT(TVN_GETDISPINFO, &LazyTree::OnGetDispInfo)
  ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, &LazyTree::OnItemExpanding)
END_MESSAGE_MAP()

TEST_F(TreeWindowTest, ATreeLoadsItsOwnChildrenThroughReflectedNotifications) {
  // The host is a plain framework window, so the notifications come back to the tree as reflected
  // messages handled by LazyTree.
  CWnd host;  // a parent with the framework's own notification handling, which reflects
  ASSERT_TRUE(host.CreateEx(0, nullptr, "Spisy", WS_POPUP | WS_VISIBLE, CRect(20, 20, 320, 260), nullptr, 0));
  LazyTree lazy;
  ASSERT_TRUE(lazy.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                          CRect(0, 0, 300, 240), &host, 91));
  TVINSERTSTRUCT ins;
  ins.hParent = TVI_ROOT;
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
  ins.item.pszText = LPSTR_TEXTCALLBACK;
  ins.item.lParam = 1;
  ins.item.cChildren = 1;
  HTREEITEM top = lazy.InsertItem(&ins);
  ASSERT_NE(top, nullptr);
  // The text comes from the display-info handler, built from lParam 1.
  EXPECT_EQ(lazy.GetNodeText(top).str(), "Pozycja 1");
  // Toggling the collapsed top item loads its three children 11, 12 and 13, which makes 4 items in
  // all.
  ASSERT_TRUE(lazy.ExpandItem(top, TVE_TOGGLE));
  EXPECT_EQ(lazy.loads, 1);
  EXPECT_EQ(lazy.GetItemCount(), 4);
  HTREEITEM second = lazy.GetNextSiblingItem(lazy.GetChildItem(top));
  // Expanding 12 loads 121 to 123; that is the second load.
  ASSERT_TRUE(lazy.ExpandItem(second, TVE_EXPAND));
  EXPECT_EQ(lazy.loads, 2);
  ASSERT_TRUE(lazy.ExpandItem(top, TVE_COLLAPSE));
  // Selecting 121 under the collapsed top item expands its ancestors again. Item 12 already has
  // children, so no load happens and the count stays 1 + 3 + 3 = 7.
  ASSERT_TRUE(lazy.SelectItem(lazy.GetChildItem(second)));  // opens the way down again
  EXPECT_EQ(lazy.loads, 2);
  EXPECT_EQ(lazy.GetItemCount(), 7);
  EXPECT_EQ(lazy.GetNodeText(lazy.GetSelectedItem()).str(), "Pozycja 121");
  pump();
  lazy.UpdateWindow();
  ASSERT_TRUE(save_surface_png(lazy.m_hWnd, png("tree_lazy.png")));
  lazy.DestroyWindow();
  host.DestroyWindow();
}

// --- Pictures ---

TEST_F(TreeWindowTest, PictureOfLinesButtonsImagesBoldAndSelection) {
  // Opens year 0 and both of its issues, makes year 1 bold and selects acts[1]. The picture
  // therefore shows every kind of button, line, image and label state at once.
  make(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
  fill(true);
  tree.ExpandItem(years[0], TVE_EXPAND);
  tree.ExpandItem(issues[0], TVE_EXPAND);
  tree.ExpandItem(issues[1], TVE_EXPAND);
  tree.SetNodeState(years[1], TVIS_BOLD, TVIS_BOLD);
  tree.SelectItem(acts[1]);
  pump();
  tree.UpdateWindow();
  ASSERT_TRUE(save_surface_png(tree.m_hWnd, png("tree_lines.png")));

  // The button of a collapsed item: a shadow frame, white inside, a plus in the text colour.
  CRect b = button_of(years[1]);
  // Two pixels above the centre lies on the plus's vertical stroke. On the expanded year 0, the
  // same spot is white, because a minus has no vertical stroke.
  CPoint c(b.left + b.Width() / 2, b.top + b.Height() / 2);
  EXPECT_EQ(surface_pixel(tree.m_hWnd, b.left, b.top), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(surface_pixel(tree.m_hWnd, b.left + 1, b.top + 1), RGB(255, 255, 255));
  EXPECT_EQ(surface_pixel(tree.m_hWnd, c.x, c.y - 2), ::GetSysColor(COLOR_WINDOWTEXT));  // the plus
  CRect e = button_of(years[0]);
  CPoint ec(e.left + e.Width() / 2, e.top + e.Height() / 2);
  EXPECT_EQ(surface_pixel(tree.m_hWnd, ec.x, ec.y - 2), RGB(255, 255, 255));  // a minus only
  EXPECT_EQ(surface_pixel(tree.m_hWnd, ec.x - 2, ec.y), ::GetSysColor(COLOR_WINDOWTEXT));

  // The dotted line below an expanded button runs in single pixels, joined from row to row.
  int x = ec.x;
  int shadow = 0, back = 0;
  // Every pixel of the line must differ from the one above it, so the line alternates between
  // shadow and background. Over 29 pixels, each colour must appear more than 10 times.
  for (int y = e.bottom + 1; y < e.bottom + 30; ++y) {
    DWORD p = surface_pixel(tree.m_hWnd, x, y);
    if (p == ::GetSysColor(COLOR_BTNSHADOW)) ++shadow;
    else if (p == ::GetSysColor(COLOR_WINDOW)) ++back;
    if (y > e.bottom + 1) {
      EXPECT_NE(p, surface_pixel(tree.m_hWnd, x, y - 1)) << "dots at y " << y;
    }
  }
  EXPECT_GT(shadow, 10);
  EXPECT_GT(back, 10);

  // The selected act: the highlight colour behind its label; the bold year is heavier.
  CRect sel = label_of(acts[1]);
  // The highlight reaches two pixels left of the label's rectangle.
  EXPECT_EQ(surface_pixel(tree.m_hWnd, sel.left - 2, sel.CenterPoint().y), ::GetSysColor(COLOR_HIGHLIGHT));
  CRect bold = label_of(years[1]);
  CRect plain = label_of(years[2]);
  EXPECT_GT(bold.Width(), plain.Width());
  EXPECT_GT(dark_pixels(bold), dark_pixels(plain));
}

TEST_F(TreeWindowTest, TopLevelItemsGetAConnectorOnlyWithLinesAtRoot) {
  for (DWORD style : {DWORD(TVS_HASLINES), DWORD(TVS_HASLINES | TVS_LINESATROOT)}) {
    tree.DestroyWindow();
    years.clear(), issues.clear(), acts.clear();
    make(style);
    fill();
    pump();
    tree.UpdateWindow();
    CRect label = label_of(years[1]);
    int shadow = 0;
    // Counts shadow-coloured pixels in year 1's row up to 3 pixels before its label, which is
    // where a root connector would be drawn.
    for (int x = 0; x < label.left - 3; ++x) {
      for (int y = label.top; y < label.bottom; ++y) shadow += surface_pixel(tree.m_hWnd, x, y) == ::GetSysColor(COLOR_BTNSHADOW);
    }
    if (style & TVS_LINESATROOT) {
      EXPECT_GT(shadow, 3);
    } else {
      EXPECT_EQ(shadow, 0);
    }
  }
}

TEST_F(TreeWindowTest, PictureOfStateImagesAndOverlays) {
  make(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
  fill(true);
  CImageList states;
  // The state list is built by the same helper, so its image 1 is the blue square.
  fill_images(states, &tree);
  // Image 1 of the normal list becomes overlay 1, so the overlay draws the blue square over year
  // 1's yellow icon.
  ASSERT_TRUE(images.SetOverlayImage(1, 1));
  tree.SetImageList(&states, TVSIL_STATE);
  tree.SetNodeState(years[0], INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
  tree.SetNodeState(years[1], INDEXTOOVERLAYMASK(1), TVIS_OVERLAYMASK);
  tree.SetNodeState(years[2], INDEXTOSTATEIMAGEMASK(7), TVIS_STATEIMAGEMASK);  // no such image: none shown
  // The layout is invalidated so that the rows are recomputed with room for the state image in
  // front of the icon.
  tree.InvalidateLayout();
  pump();
  tree.UpdateWindow();
  ASSERT_TRUE(save_surface_png(tree.m_hWnd, png("tree_states.png")));
  CRect icon;
  int row = tree.GetNodeRow(years[0]);
  ASSERT_TRUE(tree.GetItemRect(row, 0, &icon, LVIR_ICON));
  const SECListRow* r = tree.GetRow(row);
  EXPECT_EQ(r->state_icon.Width(), 16);
  // The state image is 16 pixels wide and comes immediately before the icon.
  EXPECT_EQ(r->icon.left, r->state_icon.right);
  EXPECT_EQ(surface_pixel(tree.m_hWnd, r->state_icon.left + 8, icon.top + 8), RGB(40, 80, 200));  // state image 1
  EXPECT_EQ(surface_pixel(tree.m_hWnd, icon.left + 8, icon.top + 8), RGB(230, 190, 40));
  ASSERT_TRUE(tree.GetItemRect(tree.GetNodeRow(years[1]), 0, &icon, LVIR_ICON));
  EXPECT_EQ(surface_pixel(tree.m_hWnd, icon.left + 8, icon.top + 8), RGB(40, 80, 200));  // the overlay over it
  EXPECT_TRUE(tree.GetRow(tree.GetNodeRow(years[2]))->state_icon.IsRectEmpty());
  // The state list is a local, so the tree is made to drop it before the list is destroyed at the
  // end of the test.
  tree.SetImageList(nullptr, TVSIL_STATE);
}

TEST_F(TreeWindowTest, ADisabledTreeFillsItsButtonsWithTheBackground) {
  make();
  fill();
  tree.EnableWindow(FALSE);
  pump();
  tree.UpdateWindow();
  ASSERT_TRUE(save_surface_png(tree.m_hWnd, png("tree_disabled.png")));
  CRect b = button_of(years[0]);
  // The pixel just inside the button's corner, white when the tree is enabled, takes the disabled
  // background colour. That colour must not be white.
  EXPECT_EQ(surface_pixel(tree.m_hWnd, b.left + 1, b.top + 1), tree.GetBackColor());
  EXPECT_NE(tree.GetBackColor(), RGB(255, 255, 255));
  // The window is enabled again before teardown.
  tree.EnableWindow(TRUE);
}

TEST_F(TreeWindowTest, PictureScrolledKeepsTheDotsAligned) {
  make(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0, CRect(0, 0, 180, 140));
  fill(true);
  tree.ExpandAll(nullptr);
  tree.UpdateScrollState();
  pump();
  tree.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  tree.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  tree.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  // Scrolling by -15 gives an offset of 15. Being odd, it moves the dots by one pixel unless
  // drawing accounts for the scroll.
  tree.ScrollHorizontally(-15);  // an odd offset
  ASSERT_EQ(tree.GetHorizontalOffset(), 15);
  pump();
  tree.UpdateWindow();
  ASSERT_TRUE(save_surface_png(tree.m_hWnd, png("tree_scrolled.png")));
  // The column of a top-level line (under the years' images) has its dots on rows of one parity
  // all the way down, whatever the row.
  CRect icon;
  ASSERT_TRUE(tree.GetItemRect(tree.GetNodeRow(years[1]), 0, &icon, LVIR_ICON));
  int x = icon.left + icon.Width() / 2;
  // Moves x one pixel left when x + 15 is odd, so the column is even in unscrolled coordinates.
  // For example, 38 becomes 37 and 37 stays. The added 2 keeps the remainder non-negative.
  x -= ((x + 15) % 2 + 2) % 2;
  int parity = -1;
  int dots = 0;
  CRect view;
  tree.GetViewRect(&view);
  for (int y = view.top; y < view.bottom; ++y) {
    if (surface_pixel(tree.m_hWnd, x, y) != ::GetSysColor(COLOR_BTNSHADOW)) continue;
    // The first dot fixes the parity; every later dot in the column must fall on rows of the same
    // parity.
    if (parity < 0) parity = y % 2;
    EXPECT_EQ(y % 2, parity) << y;
    ++dots;
  }
  EXPECT_GT(dots, 5);
}

TEST_F(TreeWindowTest, PictureOfWrappedLabelsWithAHangingIndent) {
  make(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, TVXS_LABELWRAP, CRect(0, 0, 260, 220));
  HTREEITEM act = add(nullptr, cp("Ustawa z dnia 26 czerwca 1974 r."), 1);
  HTREEITEM art = add(act, cp("Art. 1.\\{HI}Kodeks pracy określa prawa i obowiązki pracowników i pracodawców."), 2);
  HTREEITEM plain = add(act, cp("Art. 2. Pracownikiem jest osoba zatrudniona na podstawie umowy o pracę."), 3);
  tree.ExpandItem(act, TVE_EXPAND);
  pump();
  tree.UpdateWindow();
  ASSERT_TRUE(save_surface_png(tree.m_hWnd, png("tree_wrapped.png")));
  const SECListRow* split = tree.GetRow(tree.GetNodeRow(art));
  const SECListRow* one = tree.GetRow(tree.GetNodeRow(act));
  // A one-line row is the reference height. Allowing 4 pixels of slack, the split row must be more
  // than two such lines tall.
  EXPECT_GT(split->height, 2 * one->height - 4);  // the tail wraps onto further lines
  _Node* node = tree.ResolveItem(art);
  ASSERT_TRUE(node->m_bHighlightSplit);
  // The head is the text before the marker, and it keeps the trailing backslash.
  EXPECT_EQ(node->m_strHead, "Art. 1.\\");
  // The head shows once, on the first line; the lines below start right of it.
  CRect label = label_of(art);
  int head_right = label.left + node->m_nHeadWidth;
  // Below the first line, only the area right of the head's width is inked. The area under the
  // head, up to 2 pixels short of its right edge, stays blank.
  EXPECT_TRUE(inked(CRect(label.left, label.top, head_right, label.top + one->height - 2)));
  EXPECT_FALSE(inked(CRect(label.left, label.top + one->height, head_right - 2, label.bottom)));
  EXPECT_TRUE(inked(CRect(head_right, label.top + one->height, label.right, label.bottom)));
  // Without the marker the text wraps from the label's left edge.
  CRect p = label_of(plain);
  // Without the marker, the wrapped lines start at the label's left edge, so ink appears within 20
  // pixels of it below the first line.
  EXPECT_TRUE(inked(CRect(p.left, p.top + one->height, p.left + 20, p.bottom)));
}

TEST_F(TreeWindowTest, WithoutWrappingOnlyTheFirstLineShowsAndTheMarkerIsText) {
  make();
  HTREEITEM two = add(nullptr, cp("Pierwsza linia\nDruga linia"), 1);
  HTREEITEM marked = add(nullptr, cp("Art.\\{HI}treść"), 2);
  pump();  // inserted without auto-redraw: the next paint lays out and shows them
  ASSERT_TRUE(save_surface_png(tree.m_hWnd, png("tree_one_line.png")));
  EXPECT_TRUE(inked(label_of(marked)));
  const SECListRow* r0 = tree.GetRow(tree.GetNodeRow(two));
  const SECListRow* r1 = tree.GetRow(tree.GetNodeRow(marked));
  // Without TVXS_LABELWRAP, a label with a newline gets the same one-line height as a single-line
  // label.
  EXPECT_EQ(r0->height, r1->height);
  EXPECT_FALSE(tree.ResolveItem(marked)->m_bHighlightSplit);
  CClientDC dc(&tree);
  CFont* old = dc.SelectObject(tree.GetItemFont());
  // The marker is measured as ordinary text: the label is exactly as wide as the full string in
  // the item font.
  EXPECT_EQ(r1->label.Width(), dc.GetTextExtent(cp("Art.\\{HI}treść")).cx);
  dc.SelectObject(old);
}

TEST_F(TreeWindowTest, PictureWithoutImagesWithHeaderColumnsAndGreyItems) {
  make(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, TVXS_HEADER);
  // A right-aligned second column, 60 pixels wide, is added, and the first column is widened to
  // 230.
  tree.InsertColumn(1, "Rok", LVCFMT_RIGHT, 60);
  tree.SetColumnWidth(0, 230);
  fill();
  // With the sub-item text map enabled, each year's number is stored as its column-1 text.
  tree.EnableSubItemTextMap(TRUE);
  for (size_t i = 0; i < years.size(); ++i) tree.SetNodeText(years[i], 1, std::to_string(1997 + i).c_str());
  tree.ExpandItem(years[0], TVE_EXPAND);
  tree.ExpandItem(issues[1], TVE_EXPAND);
  ListExState grey;
  // Greying issues[1] must also grey acts[2], its first act. That act's text has pixels below 200
  // but none below 90, while an ordinary label such as issues[0] has some below 90.
  grey.state = grey.stateMask = _Node::kGreyed;
  tree.SetTreeItemExState(issues[1], &grey);
  pump();
  tree.UpdateWindow();
  ASSERT_TRUE(save_surface_png(tree.m_hWnd, png("tree_columns.png")));
  CRect b = button_of(years[0]);
  EXPECT_EQ(b.Width(), 9);  // 8 without images, made odd
  CRect act = label_of(acts[2]);
  EXPECT_TRUE(inked(act, 200));  // grey text: drawn, but nothing as dark as the other labels
  EXPECT_FALSE(inked(act, 90));
  EXPECT_TRUE(inked(label_of(issues[0]), 90));
  CRect year_cell;
  tree.GetItemRect(tree.GetNodeRow(years[1]), 1, &year_cell, LVIR_BOUNDS);
  EXPECT_TRUE(inked(year_cell));  // the year from the map, in the second column
}

}  // namespace
}  // namespace lumo::test
