// In-place label editing: opening by message, F2 or a second click, what the parent hears at the
// beginning and the end, keeping or dropping the text on Enter, Escape, focus loss, refusals and
// deletions, and how the list looks with the edit open.
#include <chrono>
#include <thread>

#include "platform/controls/standard_controls.h"
#include "platform/win/virtual_keys.h"
#include "tests/listview/list_parent.h"
#include "tests/support/surface_png.h"
#include "tests/support/synthetic_input.h"

namespace lumo::test {
namespace {

using Log = std::vector<std::string>;

// x 40 falls inside the first column's label, and y is kTop plus i whole rows plus half a row, so
// the point lands mid-height in row i.
POINT on_label(int i) { return POINT{40, kTop + i * kRow + kRow / 2}; }

// No test gets a list from SetUp: each one calls make() with the style it needs, and some rebuild
// the list several times within one test.
class LabelEditTest : public ListViewTest {
 protected:
  CEdit other;  // somewhere else for the focus to go
  void SetUp() override {
    ListViewTest::SetUp();
    // The second edit is a child of the same parent and sits below the list's 200-pixel height, so
    // the tests can move focus to it without covering any row.
    ASSERT_TRUE(other.Create(WS_VISIBLE, CRect(0, 210, 200, 230), &parent, 90));
  }
  void TearDown() override {
    // Both children are destroyed here, before the base tear-down runs.
    list.DestroyWindow();
    other.DestroyWindow();
    ListViewTest::TearDown();
  }
  // With LVS_OWNERDATA the list only gets a count of 3, and its texts come from the parent's
  // default answer "r<item>c<sub>". Otherwise three items are inserted in order. Item 1's second
  // column gets "1997" so the tests can check that editing a label leaves the sub-item alone. The
  // final take() drops the notifications caused by building the list, so each test's log starts
  // empty.
  void make(DWORD style = LVS_EDITLABELS) {
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | style, CRect(0, 0, 300, 200), &parent, 72));
    list.InsertColumn(0, "Akt", LVCFMT_LEFT, 150);
    list.InsertColumn(1, "Rok", LVCFMT_LEFT, 60);
    if (style & LVS_OWNERDATA) {
      list.SetItemCount(3);
    } else {
      for (const char* name : {"Ustawa", "Dekret", "Uchwala"}) list.InsertItem(list.GetItemCount(), name);
    }
    list.SetItemText(1, 1, "1997");
    list.SetFocus();
    pump();
    parent.take();
  }
  // Asks the list by message rather than through the wrapper; the handle is null while no edit is
  // open.
  HWND edit() const { return HWND(list.SendMessage(LVM_GETEDITCONTROL)); }
  // Pumps until `done` or `ms` milliseconds have passed.
  template <typename Done>
  bool wait_for(Done done, int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Sleeps 5 ms between pumps. The final done() is checked after the loop, so a condition that
    // became true at the deadline still counts.
    while (!done() && std::chrono::steady_clock::now() < until) {
      pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
};

TEST_F(LabelEditTest, EnterKeepsTheTypedTextAndEscapeDropsIt) {
  make();
  CEdit* opened = list.EditLabel(1);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(list.GetEditControl(), opened);
  EXPECT_EQ(GetFocus(), opened->m_hWnd);
  EXPECT_EQ(GetWindowTextString(opened->m_hWnd), "Dekret");
  EXPECT_TRUE(opened->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);  // Enter and Escape reach it in dialogs
  // The begin notification carries the current label, before anything is typed.
  EXPECT_EQ(parent.take(), Log{"begin 1 Dekret"});
  CRect label, over;
  list.GetItemRect(1, &label, LVIR_LABEL);
  opened->GetWindowRect(&over);
  // The edit's screen rectangle is moved into list coordinates. It must start at the label's left
  // edge and cover at least the label's height.
  list.ScreenToClient(&over);
  EXPECT_EQ(over.left, label.left);
  EXPECT_LE(over.top, label.top);
  EXPECT_GE(over.bottom, label.bottom);

  type_text("Rozkaz");  // the whole label was selected: the typing replaces it
  press_key(VK_RETURN, '\r');
  pump();
  // Enter reports the new text in the end notification, then a changing/changed pair whose
  // describe() suffix is " text".
  EXPECT_EQ(parent.take(), (Log{"end 1 Rozkaz", "changing 1 text", "changed 1 text"}));
  EXPECT_EQ(list.GetItemText(1, 0).str(), "Rozkaz");
  EXPECT_EQ(list.GetItemText(1, 1).str(), "1997");
  EXPECT_EQ(list.GetEditControl(), nullptr);
  EXPECT_EQ(GetFocus(), list.m_hWnd);

  ASSERT_NE(list.EditLabel(0), nullptr);
  type_text("Nic");
  press_key(VK_ESCAPE, 0x1B);
  pump();
  // Escape reports a null text, which ListParent logs as "(null)". No changing or changed follows
  // and the label stays as it was.
  EXPECT_EQ(parent.take(), (Log{"begin 0 Ustawa", "end 0 (null)"}));
  EXPECT_EQ(list.GetItemText(0, 0).str(), "Ustawa");
  EXPECT_EQ(list.GetEditControl(), nullptr);
}

TEST_F(LabelEditTest, TheParentMayRefuseTheEditOrTheText) {
  make();
  // ListParent returns this as the LVN_BEGINLABELEDIT result; a nonzero result keeps the edit from
  // opening.
  parent.refuse_edit = TRUE;
  EXPECT_EQ(list.EditLabel(2), nullptr);
  pump();
  EXPECT_EQ(parent.take(), Log{"begin 2 Uchwala"});  // an edit that never began does not end
  EXPECT_EQ(edit(), nullptr);
  EXPECT_EQ(GetFocus(), list.m_hWnd);

  parent.refuse_edit = FALSE;
  // Returned as the LVN_ENDLABELEDIT result. The typed text still shows in the end notification
  // but is not stored.
  parent.accept_edit = FALSE;
  ASSERT_NE(list.EditLabel(2), nullptr);
  type_text("Inna");
  press_key(VK_RETURN, '\r');
  pump();
  EXPECT_EQ(parent.take(), (Log{"begin 2 Uchwala", "end 2 Inna"}));
  EXPECT_EQ(list.GetItemText(2, 0).str(), "Uchwala");
}

TEST_F(LabelEditTest, TheEditExistsWhileTheParentHearsOfTheBeginning) {
  make();
  HWND seen = nullptr;
  // The hook runs inside the begin notification. The edit already exists there, and its limit of 3
  // cuts "Obwieszczenie" down to "Obw".
  parent.on_begin_edit = [&](const NMLVDISPINFO&) {
    seen = edit();
    ::SendMessage(seen, EM_LIMITTEXT, 3, 0);
  };
  ASSERT_NE(list.EditLabel(0), nullptr);
  EXPECT_EQ(seen, edit());
  type_text("Obwieszczenie");
  press_key(VK_RETURN, '\r');
  pump();
  EXPECT_EQ(list.GetItemText(0, 0).str(), "Obw");
}

TEST_F(LabelEditTest, LosingTheFocusKeepsTheTextCancellingDropsIt) {
  make();
  ASSERT_NE(list.EditLabel(0), nullptr);
  type_text("Akt");
  pump();
  // Moving focus away ends the edit and keeps "Akt", as Enter would.
  other.SetFocus();
  pump();
  EXPECT_EQ(parent.take(), (Log{"begin 0 Ustawa", "end 0 Akt", "changing 0 text", "changed 0 text"}));
  EXPECT_EQ(GetFocus(), other.m_hWnd);

  struct End {
    const char* what;
    std::function<void(CListCtrl&)> act;
    Log heard;
  };
  const End ends[] = {
      {"cancel message", [](CListCtrl& l) { l.CancelEditLabel(); }, Log{"begin 1 Dekret", "end 1 (null)"}},
      {"edit label -1", [](CListCtrl& l) { l.EditLabel(-1); }, Log{"begin 1 Dekret", "end 1 (null)"}},
      {"item deleted", [](CListCtrl& l) { l.DeleteItem(1); }, Log{"begin 1 Dekret", "end 1 (null)"}},
      {"list emptied", [](CListCtrl& l) { l.DeleteAllItems(); }, Log{"begin 1 Dekret", "end 1 (null)"}},
      // The focus leaves a list that goes: the edit keeps its text.
      {"list destroyed", [](CListCtrl& l) { l.DestroyWindow(); }, Log{"begin 1 Dekret", "end 1 Dekret"}},
      // Another item's edit first ends this one with its text.
      {"other item", [](CListCtrl& l) { l.EditLabel(2); },
       Log{"begin 1 Dekret", "end 1 Dekret", "begin 2 Uchwala"}},
  };
  // Each case starts on a fresh list with item 1 open for editing. The previous list is destroyed
  // first, and may already be gone after the "list destroyed" case.
  for (const End& e : ends) {
    SCOPED_TRACE(e.what);
    list.DestroyWindow();
    // Drops the notifications caused by tearing down the previous list; make() drops those caused
    // by building the new one.
    parent.take();
    make();
    ASSERT_NE(list.EditLabel(1), nullptr);
    e.act(list);
    pump();
    EXPECT_EQ(parent.take(), e.heard);
  }
}

TEST_F(LabelEditTest, ASecondClickOnTheLabelEditsUnlessItIsADoubleClick) {
  make();
  click(list.m_hWnd, on_label(1));
  pump();
  // The first click only selects the unselected item, so nothing opens within 700 ms.
  EXPECT_FALSE(wait_for([&] { return edit() != nullptr; }, 700));  // the first click only selects
  click(list.m_hWnd, on_label(1));
  pump();
  // The second click on the now-selected label opens no edit at once. The edit appears later,
  // within the 2-second wait.
  EXPECT_EQ(edit(), nullptr);  // not before the double-click time
  EXPECT_TRUE(wait_for([&] { return edit() != nullptr; }, 2000));
  press_key(VK_ESCAPE, 0x1B);
  pump();

  // A double click on the selected item opens nothing.
  parent.take();
  // Down, up, a double-click message and up again model how the system reports a double click.
  POINT p = screen_point(list.m_hWnd, on_label(1));
  mouse_down(p);
  mouse_up(p);
  win::mouse_input(win::MouseAction::double_click, win::MouseButton::left, QPoint(p.x, p.y), {});
  mouse_up(p);
  pump();
  EXPECT_FALSE(wait_for([&] { return edit() != nullptr; }, 700));
  // Both clicks and the double click reach the parent, but no begin notification follows.
  EXPECT_EQ(parent.take(), (Log{"click 1/0", "dblclick 1/0", "click 1/0"}));
}

TEST_F(LabelEditTest, AParentThatDestroysTheListWhileHearingIsSafe) {
  const UINT codes[] = {LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT, LVN_ITEMCHANGING, LVN_ITEMCHANGED};
  for (UINT code : codes) {
    SCOPED_TRACE(int(code));
    make();
    // OnNotify calls `then` after logging and after setting the result, so the list is destroyed
    // on its way back from that notification.
    parent.then = [&](UINT heard) {
      if (heard == code) list.DestroyWindow();
    };
    // The result is not checked because the list may already be gone when the begin notification
    // destroys it.
    list.EditLabel(1);
    type_text("Koniec");
    press_key(VK_RETURN, '\r');
    pump();
    // Cleared before the next make(), because the hook reads the loop variable by reference.
    parent.then = nullptr;
    EXPECT_FALSE(IsWindow(list.m_hWnd));
    EXPECT_EQ(edit(), nullptr);
    parent.take();
  }
}

TEST_F(LabelEditTest, F2EditsTheFocusedItemOnlyWithEditableLabels) {
  make();
  list.SetItemState(2, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  parent.take();
  // VK_F1 + 1 is the F2 key; virtual key codes for the function keys are consecutive.
  press_key(VK_F1 + 1);
  pump();
  EXPECT_EQ(parent.take(), Log{"begin 2 Uchwala"});
  ASSERT_NE(edit(), nullptr);
  press_key(VK_ESCAPE, 0x1B);
  pump();

  list.DestroyWindow();
  // Without LVS_EDITLABELS, neither F2 nor EditLabel opens an edit, and the parent hears no begin
  // notification at all.
  make(0);
  list.SetItemState(2, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  parent.take();
  press_key(VK_F1 + 1);
  pump();
  EXPECT_EQ(list.EditLabel(1), nullptr);
  EXPECT_EQ(parent.take(), Log{});
}

TEST_F(LabelEditTest, OwnerDataLeavesTheAcceptedTextToTheParent) {
  make(LVS_EDITLABELS | LVS_OWNERDATA);
  ASSERT_NE(list.EditLabel(1), nullptr);
  type_text("Nowy");
  press_key(VK_RETURN, '\r');
  pump();
  EXPECT_EQ(parent.take(), (Log{"begin 1 r1c0", "end 1 Nowy"}));
  // The list keeps no text of its own here, so the label is still the parent's answer; the
  // accepted text reached the parent only in the end notification.
  EXPECT_EQ(list.GetItemText(1, 0).str(), "r1c0");
}

TEST_F(LabelEditTest, ScrollingEndsTheEditWithItsText) {
  make();
  // With 30 more items there is room to scroll. A scroll of 5 * kRow pixels moves the top index
  // from 0 to 5.
  for (int i = 0; i < 30; ++i) list.InsertItem(list.GetItemCount(), "Dalszy");
  ASSERT_NE(list.EditLabel(0), nullptr);
  type_text("Przewiniety");
  pump();
  list.Scroll(CSize(0, 5 * kRow));
  pump();
  EXPECT_EQ(list.GetTopIndex(), 5);
  EXPECT_EQ(list.GetItemText(0, 0).str(), "Przewiniety");
  EXPECT_EQ(edit(), nullptr);
  // Editing an item out of sight brings it into view first.
  ASSERT_NE(list.EditLabel(25), nullptr);
  // Item 25 must lie in the range from the top index up to, but not including, the top index plus
  // the count per page.
  EXPECT_LE(list.GetTopIndex(), 25);
  EXPECT_GT(list.GetTopIndex() + list.GetCountPerPage(), 25);
}

TEST_F(LabelEditTest, TheEditSitsOverTheLabelOfTheSelectedRow) {
  make();
  // Full-row selection highlights the whole row, so the pixel checked past the edit shows the
  // selection colour.
  list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  list.SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  ASSERT_NE(list.EditLabel(1), nullptr);
  type_text("Rozporz\xb9" "dzenie");
  pump();
  EXPECT_EQ(utf8(CString(GetWindowTextString(edit()))), "Rozporządzenie");
  // Pending paints are flushed, parent first, then the list, then the edit, so the captured
  // surfaces are current.
  parent.UpdateWindow();
  list.UpdateWindow();
  ::UpdateWindow(edit());
  // The images are written to the temp directory for inspection. Only a failure to save fails the
  // test.
  ASSERT_TRUE(save_surface_png(list.m_hWnd, temp_path("list.png")));
  ASSERT_TRUE(save_surface_png(edit(), temp_path("label_edit.png")));
  // The selected row is highlighted to the right of the edit, the edit is white.
  EXPECT_EQ(surface_pixel(list.m_hWnd, 200, kTop + kRow + kRow / 2), GetSysColor(COLOR_HIGHLIGHT));
  CRect over;
  GetWindowRect(edit(), &over);
  list.ScreenToClient(&over);
  // This pixel sits 4 pixels in from the edit's right edge, at half its height.
  EXPECT_EQ(surface_pixel(edit(), over.Width() - 4, over.Height() / 2), GetSysColor(COLOR_WINDOW));
}

}  // namespace
}  // namespace lumo::test
