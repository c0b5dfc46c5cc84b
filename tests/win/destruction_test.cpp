// Windows destroyed while their own handler or a nested loop still refers to them.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/win/cwnd.h"
#include "platform/win/platform_widget.h"
#include "platform/win/window_table.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/message_log.h"
#include "tests/support/synthetic_input.h"

namespace {

using lumo::test::GuiTest;

// Remembers what happened to it; the test owns the object.
class TrackedWnd : public CWnd {
 public:
  bool post_nc_destroy_called = false;
  bool alive_after_destroy_in_handler = true;
  bool finished_before_handler_returned = false;
  int nested_loop_messages = 0;
  bool run_nested_loop = false;

  BOOL CreateChild(CWnd* parent, const RECT& r) {
    return CreateEx(0, nullptr, "tracked", WS_CHILD | WS_VISIBLE, r, parent, 1);
  }
  BOOL CreatePopup(const RECT& r) {
    return CreateEx(0, nullptr, "tracked", WS_POPUP | WS_VISIBLE, r, nullptr, 0);
  }

 protected:
  void PostNcDestroy() override { post_nc_destroy_called = true; }

  afx_msg void OnLButtonDown(UINT, CPoint) {
    if (run_nested_loop) {
      // A tracking loop like a splitter drag: runs until the window goes away.
      win::WindowGuard guard(m_hWnd);
      MSG msg;
      while (guard.alive() && GetMessage(&msg, nullptr, 0, 0) > 0) {
        ++nested_loop_messages;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      finished_before_handler_returned = post_nc_destroy_called;
      return;
    }
    HWND h = m_hWnd;
    DestroyWindow();
    alive_after_destroy_in_handler = ::IsWindow(h);
    finished_before_handler_returned = post_nc_destroy_called;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TrackedWnd, CWnd)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST_F(GuiTest, WindowDestroyedInItsOwnHandlerFinishesAfterTheHandler) {
  TrackedWnd wnd;
  ASSERT_TRUE(wnd.CreatePopup(CRect(0, 0, 50, 50)));
  HWND h = wnd.m_hWnd;
  wnd.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(wnd.alive_after_destroy_in_handler);
  EXPECT_FALSE(wnd.finished_before_handler_returned);
  EXPECT_TRUE(wnd.post_nc_destroy_called);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(win::find_record(h), nullptr);  // the record is freed too
}

TEST_F(GuiTest, WindowClosedInsideANestedLoopEndsTheLoopAndFinishesLater) {
  TrackedWnd wnd;
  wnd.run_nested_loop = true;
  ASSERT_TRUE(wnd.CreatePopup(CRect(0, 0, 50, 50)));
  HWND h = wnd.m_hWnd;
  PostMessage(h, WM_TIMER, 99, 0);
  PostMessage(h, WM_CLOSE, 0, 0);
  PostMessage(h, WM_TIMER, 98, 0);  // dropped: the window is gone by then
  wnd.SendMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(wnd.nested_loop_messages, 2);
  EXPECT_FALSE(wnd.finished_before_handler_returned);
  EXPECT_TRUE(wnd.post_nc_destroy_called);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(win::posted_message_count(), 0u);
}

TEST_F(GuiTest, GuardHeldByAnotherLoopDelaysTheFinalMessage) {
  TrackedWnd parent, child;
  ASSERT_TRUE(parent.CreatePopup(CRect(0, 0, 100, 100)));
  ASSERT_TRUE(child.CreateChild(&parent, CRect(0, 0, 20, 20)));
  HWND h = child.m_hWnd;
  {
    win::WindowGuard guard(h);
    parent.DestroyWindow();
    EXPECT_FALSE(guard.alive());
    EXPECT_FALSE(IsWindow(h));
    EXPECT_TRUE(parent.post_nc_destroy_called);
    EXPECT_FALSE(child.post_nc_destroy_called);
    EXPECT_EQ(child.SendMessage(WM_GETTEXTLENGTH), 0);  // dropped, not a crash
  }
  EXPECT_TRUE(child.post_nc_destroy_called);
}

TEST_F(GuiTest, MessagesForADestroyedWindowAreDropped) {
  lumo::test::MessageLog log;
  TrackedWnd wnd;
  ASSERT_TRUE(wnd.CreatePopup(CRect(0, 0, 50, 50)));
  HWND h = wnd.m_hWnd;
  PostMessage(h, WM_USER + 1, 0, 0);
  wnd.DestroyWindow();
  EXPECT_FALSE(PostMessage(h, WM_USER + 2, 0, 0));
  EXPECT_EQ(SendMessage(h, WM_USER + 3, 0, 0), 0);
  pump();
  for (const auto& e : log.entries()) EXPECT_LT(e.message, WM_USER) << "delivered " << e.message;
  EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE));
  EXPECT_EQ(SetTimer(h, 1, 10, nullptr), 0u);
  EXPECT_EQ(SetFocus(h), nullptr);
}

TEST_F(GuiTest, DeletingTheObjectDestroysItsWindow) {
  auto wnd = std::make_unique<TrackedWnd>();
  ASSERT_TRUE(wnd->CreatePopup(CRect(0, 0, 50, 50)));
  HWND h = wnd->m_hWnd;
  PostMessage(h, WM_LBUTTONDOWN, 0, 0);
  wnd.reset();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  pump();  // the posted click reaches nothing
}

TEST_F(GuiTest, CaptureFocusAndActivationLeaveWithTheWindow) {
  TrackedWnd top, child;
  ASSERT_TRUE(top.CreatePopup(CRect(0, 0, 100, 100)));
  ASSERT_TRUE(child.CreateChild(&top, CRect(0, 0, 20, 20)));
  child.SetFocus();
  child.SetCapture();
  EXPECT_EQ(GetFocus(), child.m_hWnd);
  EXPECT_EQ(GetActiveWindow(), top.m_hWnd);
  child.DestroyWindow();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetFocus(), top.m_hWnd);
  top.DestroyWindow();
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

// An owned window (a modeless dialog) that goes while active gives the activation, and with it
// the keyboard, back to its owner; a disabled or hidden owner takes nothing. One that is only
// disabled (it owns a modal dialog about to show) gives the activation to no one: were the owner
// activated, the desktop's activation of it would come after the dialog's and take the keyboard.
TEST_F(GuiTest, AnActiveOwnedWindowThatGoesActivatesItsOwner) {
  TrackedWnd owner;
  ASSERT_TRUE(owner.CreatePopup(CRect(0, 0, 200, 200)));
  for (const char* how : {"hidden", "destroyed", "owner disabled", "owner hidden", "disabled"}) {
    CWnd owned;
    ASSERT_TRUE(owned.CreateEx(0, nullptr, "owned", WS_POPUP | WS_VISIBLE, CRect(10, 10, 60, 60), &owner, 0));
    owned.SetActiveWindow();
    owned.SetFocus();
    ASSERT_EQ(GetActiveWindow(), owned.m_hWnd) << how;
    const std::string what = how;
    if (what == "owner disabled") owner.EnableWindow(FALSE);
    if (what == "owner hidden") owner.ShowWindow(SW_HIDE);
    if (what == "hidden") {
      owned.ShowWindow(SW_HIDE);
    } else if (what == "disabled") {
      owned.EnableWindow(FALSE);
    } else {
      owned.DestroyWindow();
    }
    const bool takes = what == "hidden" || what == "destroyed";
    EXPECT_EQ(GetActiveWindow(), takes ? owner.m_hWnd : nullptr) << how;
    EXPECT_EQ(GetFocus(), takes ? owner.m_hWnd : nullptr) << how;
    owner.EnableWindow(TRUE);
    owner.ShowWindow(SW_SHOW);
    if (owned.m_hWnd) owned.DestroyWindow();
  }
  owner.DestroyWindow();
}

}  // namespace

namespace {

// Goes as soon as it loses the keyboard, as the colours a toolbar's button drops do.
LRESULT GoesOnFocusLoss(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_KILLFOCUS) {
    DestroyWindow(h);
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

// The desktop activating the main window (a click on its frame) while such a pop-up has the
// keyboard: the pop-up goes while the toolkit is still telling its widget that it lost the
// activation, and the main window has the activation and the keyboard.
TEST_F(GuiTest, APopUpThatGoesAsTheDesktopActivatesItsOwnerLetsTheToolkitFinish) {
  HWND main = CreateWindowEx(0, lumo::test::test_window_class("DestructionMain", DefWindowProc), "", WS_POPUP | WS_VISIBLE,
                             20, 20, 200, 150, nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  QApplication::processEvents();
  HWND pop_up = CreateWindowEx(0, lumo::test::test_window_class("DestructionPopUp", GoesOnFocusLoss), "", WS_POPUP, 40,
                               40, 60, 40, main, nullptr, nullptr);
  ASSERT_TRUE(pop_up);
  ShowWindow(pop_up, SW_SHOW);
  SetFocus(pop_up);
  win::find_window(pop_up)->widget->activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(GetFocus(), pop_up);
  ASSERT_EQ(QApplication::activeWindow(), win::find_window(pop_up)->widget.get());
  win::find_window(main)->widget->activateWindow();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(IsWindow(pop_up));
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);
  DestroyWindow(main);
}

LRESULT CountingProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

TEST_F(GuiTest, ClassIsTakenBackOnlyWhenNoWindowOfItLives) {
  WNDCLASS wc;
  wc.lpfnWndProc = CountingProc;
  wc.lpszClassName = "KlasaNaChwile";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND window = CreateWindowEx(0, "klasanachwile", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  EXPECT_FALSE(UnregisterClass("KlasaNaChwile"));
  EXPECT_TRUE(GetClassInfo("KlasaNaChwile", &wc));
  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClass("KLASANACHWILE"));
  EXPECT_FALSE(GetClassInfo("KlasaNaChwile", &wc));
  EXPECT_FALSE(UnregisterClass("KlasaNaChwile"));
  EXPECT_FALSE(CreateWindowEx(0, "KlasaNaChwile", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr));
  // The name is free for a new registration.
  EXPECT_TRUE(RegisterClass(&wc));
  EXPECT_TRUE(UnregisterClass("KlasaNaChwile"));
}

}  // namespace
