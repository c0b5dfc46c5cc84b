// The order of the messages a window gets over its life: create, show, size, paint, destroy.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/gdi/core/object_api.h"
#include "platform/win/cwnd.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/message_log.h"

namespace {

using lumo::test::GuiTest;
using lumo::test::MessageLog;

// Only these messages are logged, so other traffic a window gets cannot upset the exact sequences
// the tests compare against.
const std::set<UINT> kLifecycle = {WM_NCCREATE,        WM_NCCALCSIZE,         WM_CREATE,
                                   WM_SIZE,            WM_MOVE,               WM_SHOWWINDOW,
                                   WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_PAINT,
                                   WM_NCPAINT,         WM_ERASEBKGND,         WM_DESTROY,
                                   WM_NCDESTROY,       WM_PARENTNOTIFY};

class MessageOrder : public GuiTest {
 protected:
  HWND make_parent() {
    // Registers "OrderWnd" through test_window_class; make_child names the class by string only,
    // so make_parent must run first in each test.
    return CreateWindowEx(0, lumo::test::test_window_class("OrderWnd", DefWindowProc), "parent",
                          WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr, nullptr);
  }
  HWND make_child(HWND parent, DWORD style, DWORD ex_style = 0) {
    // Each child sits at (5, 6) in its parent's client area, 100 by 50, with control id 7;
    // WS_CHILD is always added to the given style.
    return CreateWindowEx(ex_style, "OrderWnd", "child", WS_CHILD | style, 5, 6, 100, 50, parent,
                          reinterpret_cast<HMENU>(7), nullptr);
  }
};

TEST_F(MessageOrder, CreatingAVisibleChild) {
  HWND parent = make_parent();
  // Pumping before the log starts keeps the parent's own creation and paint messages out of the
  // record.
  pump();
  MessageLog log(kLifecycle);
  HWND child = make_child(parent, WS_VISIBLE);
  ASSERT_TRUE(child);
  EXPECT_EQ(log.messages_of(child),
            (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                               WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  EXPECT_EQ(log.messages_of(parent), (std::vector<UINT>{WM_PARENTNOTIFY}));
  // The test takes the fourth logged entry to be the child's WM_SIZE; MAKELPARAM puts the width
  // 100 in the low word and the height 50 in the high word.
  const auto& first_size = log.entries()[3];
  EXPECT_EQ(first_size.lParam, MAKELPARAM(100, 50));
  // Painting waits until the queue has nothing else.
  log.clear();
  pump();
  EXPECT_EQ(log.messages_of(child), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
}

TEST_F(MessageOrder, AHiddenChildGetsNoPaintUntilShown) {
  HWND parent = make_parent();
  HWND child = make_child(parent, 0);
  pump();
  MessageLog log(kLifecycle);
  pump();
  EXPECT_TRUE(log.messages_of(child).empty());
  ShowWindow(child, SW_SHOWNA);
  pump();
  EXPECT_EQ(log.messages_of(child),
            (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_PAINT,
                               WM_ERASEBKGND}));
}

TEST_F(MessageOrder, ResizingSendsSizeAndRepaintsWhatIsNew) {
  HWND parent = make_parent();
  HWND child = make_child(parent, WS_VISIBLE);
  pump();
  MessageLog log(kLifecycle);
  // Widening from 100 to 120 while keeping the position sends no WM_MOVE, only the size change.
  MoveWindow(child, 5, 6, 120, 50, TRUE);
  EXPECT_EQ(log.messages_of(child),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}));
  EXPECT_EQ(log.entries().back().lParam, MAKELPARAM(120, 50));
  RECT update;
  ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
  // The old client area was x 0..100, so after widening to 120 only x 100..120 over the full
  // height of 50 needs painting.
  EXPECT_EQ(CRect(update), CRect(100, 0, 120, 50));  // only the uncovered strip
  log.clear();
  // Same size at a new place: no WM_NCCALCSIZE and no WM_SIZE, only WM_MOVE, whose lParam holds
  // the new client origin; the child has no border, so that is (8, 9).
  MoveWindow(child, 8, 9, 120, 50, TRUE);
  EXPECT_EQ(log.messages_of(child),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
  EXPECT_EQ(log.entries().back().lParam, MAKELPARAM(8, 9));
}

TEST_F(MessageOrder, DestroyGoesParentFirstAndFinishesChildrenFirst) {
  HWND parent = make_parent();
  HWND child = make_child(parent, WS_VISIBLE);
  HWND grandchild = make_child(child, WS_VISIBLE);
  pump();
  MessageLog log({WM_DESTROY, WM_NCDESTROY});
  // The expected order is WM_DESTROY from the parent downwards, then WM_NCDESTROY from the deepest
  // child back up to the parent.
  DestroyWindow(parent);
  std::vector<std::pair<HWND, UINT>> seen;
  for (const auto& e : log.entries()) seen.emplace_back(e.hwnd, e.message);
  EXPECT_EQ(seen, (std::vector<std::pair<HWND, UINT>>{{parent, WM_DESTROY},
                                                       {child, WM_DESTROY},
                                                       {grandchild, WM_DESTROY},
                                                       {grandchild, WM_NCDESTROY},
                                                       {child, WM_NCDESTROY},
                                                       {parent, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(grandchild));
}

TEST_F(MessageOrder, CreateRefusedByTheWindowGivesNoHandle) {
  // A captureless lambda is needed to convert to a window procedure, so the handle it sees is
  // passed out through a static.
  static HWND refused = nullptr;
  auto refusing = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_CREATE) {
      refused = h;
      // Returning -1 from WM_CREATE makes CreateWindowEx fail, and the handle seen during creation
      // must no longer be a window.
      return -1;
    }
    return DefWindowProc(h, m, w, l);
  };
  HWND h = CreateWindowEx(0, lumo::test::test_window_class("RefusingWnd", refusing), "", WS_POPUP,
                          0, 0, 10, 10, nullptr, nullptr, nullptr);
  EXPECT_EQ(h, nullptr);
  EXPECT_FALSE(IsWindow(refused));
}

TEST_F(MessageOrder, RedrawWindowInvalidatesAndPaintsAtOnce) {
  HWND parent = make_parent();
  HWND child = make_child(parent, WS_VISIBLE);
  pump();
  HRGN region = CreateRectRgn(3, 4, 13, 14);
  // Only the 10 by 10 region is invalidated; without RDW_UPDATENOW nothing is painted yet, so the
  // update rectangle can be read back.
  RedrawWindow(child, nullptr, region, RDW_INVALIDATE);
  DeleteObject(region);
  RECT update;
  ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
  EXPECT_EQ(CRect(update), CRect(3, 4, 13, 14));
  MessageLog log({WM_PAINT, WM_ERASEBKGND});
  // RDW_UPDATENOW paints before returning, so the log holds the paint without pumping and the
  // update area is empty afterwards.
  RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(log.messages_of(child), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE));
}

TEST_F(MessageOrder, ZOrderAmongSiblings) {
  HWND parent = make_parent();
  HWND a = make_child(parent, WS_VISIBLE);
  HWND b = make_child(parent, WS_VISIBLE);
  HWND c = make_child(parent, WS_VISIBLE);
  // The newest child is on top.
  EXPECT_EQ(GetTopWindow(parent), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDLAST), a);
  // Sibling order top to bottom was c, b, a; sending c to the bottom gives b, a, c.
  CWnd::FromHandle(c)->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
  // b, a, c already has a just below b, so the order stays the same and the next check confirms
  // it.
  SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // just below b
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  // c back on top gives c, b, a; all three children cover the same 100 by 50 area, so c is the one
  // hit at (10, 10).
  BringWindowToTop(c);
  EXPECT_EQ(GetTopWindow(parent), c);
  // The topmost child at a point is the one hit.
  POINT inside{10, 10};
  EXPECT_EQ(ChildWindowFromPoint(parent, inside), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), nullptr);
}

TEST_F(MessageOrder, AShapedWindowIsHitOnlyInsideItsRegion) {
  // Two windows at the same place; the upper one round.
  HWND below = make_parent();
  HWND round = make_parent();
  // The ellipse spans the whole 300 by 200 window. At window point (20, 20): ((20-150)/150)^2 +
  // ((20-100)/100)^2 = 0.75 + 0.64 > 1, so that point is outside and falls through to the lower
  // window.
  ASSERT_TRUE(SetWindowRgn(round, CreateEllipticRgn(0, 0, 300, 200), FALSE));
  pump();
  struct Case {
    POINT window;  // window coordinates; the windows stand at (10, 10)
    HWND hit;
  } cases[] = {{{150, 100}, round}, {{1, 100}, round}, {{150, 1}, round},
               {{0, 0}, below},     {{299, 199}, below}, {{20, 20}, below}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "," << c.window.y);
    // Adding 10 turns window coordinates into screen coordinates, because both windows stand at
    // (10, 10).
    EXPECT_EQ(WindowFromPoint(POINT{c.window.x + 10, c.window.y + 10}), c.hit);
  }
  // Without a region the whole window is hit again.
  SetWindowRgn(round, nullptr, FALSE);
  // Screen (10, 10) is the window's corner (0, 0), which was outside the ellipse before.
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), round);
  DestroyWindow(round);
  DestroyWindow(below);
}

TEST_F(MessageOrder, RegisteredMessagesAreStableAndHigh) {
  UINT a = RegisterWindowMessage("WM_SECGETMENU");
  UINT b = RegisterWindowMessage("WM_BARNOTIFY");
  // Registered message numbers lie at 0xC000 and above, clear of the fixed message range.
  EXPECT_GE(a, 0xC000u);
  EXPECT_GE(b, 0xC000u);
  EXPECT_NE(a, b);
  // Names are matched without regard to case, so the lower-case name returns the same number.
  EXPECT_EQ(RegisterWindowMessage("wm_secgetmenu"), a);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

// What a long piece of work asks between its steps: whether a message waits, seen at once for the
// layer's own (posted, a window to paint, validated again, a hidden window shown) and for Qt's
// (a timer) once Qt's loop has had its turn; PM_NOYIELD takes exactly what was seen.
TEST_F(MessageOrder, AWaitingMessageIsSeenWithoutATurnOfQtsLoopEachTime) {
  HWND parent = make_parent();
  HWND child = make_child(parent, 0);
  pump();
  // After the pump nothing is queued and no visible window is invalid.
  EXPECT_FALSE(win::message_waiting());

  PostMessage(child, WM_APP + 1, 5, 0);
  EXPECT_TRUE(win::message_waiting());
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(msg.message, UINT(WM_APP + 1));
  EXPECT_FALSE(win::message_waiting());

  InvalidateRect(parent, nullptr, TRUE);
  EXPECT_TRUE(win::message_waiting());
  ValidateRect(parent, nullptr);
  EXPECT_FALSE(win::message_waiting());
  // A hidden window's invalid area waits until the window shows.
  InvalidateRect(child, nullptr, TRUE);
  // The child is hidden, so its invalid area does not count as a waiting message.
  EXPECT_FALSE(win::message_waiting());
  ShowWindow(child, SW_SHOWNA);
  // PM_NOREMOVE leaves the WM_PAINT in place for the pump below to handle and validate.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD));
  EXPECT_EQ(msg.message, UINT(WM_PAINT));
  pump();
  EXPECT_FALSE(win::message_waiting());

  SetTimer(parent, 9, 1, nullptr);
  QElapsedTimer waited;
  waited.start();
  bool seen = false;
  while (!seen && waited.elapsed() < 2000) seen = win::message_waiting();
  EXPECT_TRUE(seen);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(msg.message, UINT(WM_TIMER));
  KillTimer(parent, 9);
  DestroyWindow(parent);
}

}  // namespace
