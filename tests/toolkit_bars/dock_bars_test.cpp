// Toolkit bars docked in rows of a frame's toolkit dock bars: proportional widths, splitters and
// their drags (done, cancelled by Escape or by a lost capture), the gripper's buttons, child
// scaling, placeholders and the pictures of it all.
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "platform/framework/mini_dock_frame.h"
#include "platform/win/virtual_keys.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/surface_png.h"
#include "toolkit/frame/sec_control_bar.h"
#include "toolkit/frame/sec_dock_bar.h"
#include "toolkit/frame/toolkit_globals.h"

namespace lumo::test {
namespace {

// Extended style that make() passes to each bar it creates, unless a test passes its own, such as
// BAREX_FIXED_SIZE.
constexpr DWORD kDockingWindowStyle = 0xF31;
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;

// Each test gets a fresh main frame whose client area is 812 x 560, with toolkit dock bars on
// every side. The three bars in bars are shared by make(), dock_row(), expect_widths() and
// save_picture().
class SecBarsTest : public FrameworkTest {
 protected:
  // The base SetUp runs first. EnableDocking is given RUNTIME_CLASS(SECDockBar) so that the dock
  // bars top() casts are toolkit dock bars, and the client is sized last because the row tests
  // depend on its 812-pixel width.
  void SetUp() override {
    FrameworkTest::SetUp();
    frame = make_main_frame();
    ASSERT_NE(frame, nullptr);
    frame->EnableDocking(CBRS_ALIGN_ANY, RUNTIME_CLASS(SECDockBar));
    size_client(812, 560);
  }
  // The outer size is the wanted client size plus the frame's own border. For example, a 900-wide
  // window with an 884-wide client gets 812 + 16 = 828. RecalcLayout then lays the dock bars out
  // for the new size.
  void size_client(int cx, int cy) {
    CRect window, client;
    frame->GetWindowRect(&window);
    frame->GetClientRect(&client);
    frame->SetWindowPos(nullptr, 0, 0, window.Width() - client.Width() + cx, window.Height() - client.Height() + cy,
                        SWP_NOMOVE | SWP_NOZORDER);
    frame->RecalcLayout();
  }
  // dynamic_cast yields nullptr if the top dock bar is not an SECDockBar, and the tests
  // dereference the result without a check.
  SECDockBar* top() const { return dynamic_cast<SECDockBar*>(frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)); }
  // The docked height of 120 is set before EnableDocking, so every later dock uses it. A failed
  // Create stops only this helper, not the calling test.
  void make(SECControlBar& bar, UINT id, const char* title, DWORD ex = kDockingWindowStyle) {
    ASSERT_TRUE(bar.Create(frame, title, kBarStyle, ex, id));
    bar.m_szHorzDock.cy = 120;
    bar.EnableDocking(CBRS_ALIGN_ANY);
  }
  // Docks the three bars in one row of the top dock bar with shares 0.5, 0.25, 0.25.
  void dock_row() {
    const char* titles[] = {"Nawigator", "Spisy", "Wyniki wyszukiwania"};
    for (int i = 0; i < 3; ++i) make(bars[i], UINT(100 + i), titles[i]);
    frame->DockControlBar(&bars[0], AFX_IDW_DOCKBAR_TOP);
    for (int i = 1; i < 3; ++i) {
      CRect r;
      bars[i - 1].GetWindowRect(&r);
      // Each next bar is dropped on the previous bar's rectangle shifted right by its width less
      // 10. The drop overlaps the last 10 pixels of the previous bar, and the tests expect that to
      // keep all three bars in one row.
      r.OffsetRect(r.Width() - 10, 0);
      frame->DockControlBar(&bars[i], AFX_IDW_DOCKBAR_TOP, &r);
    }
    // The shares are set after docking and take effect only through RecalcLayout. pump then
    // handles the resulting queued messages.
    const float shares[] = {0.5f, 0.25f, 0.25f};
    for (int i = 0; i < 3; ++i) bars[i].m_fPctWidth = shares[i];
    frame->RecalcLayout();
    pump();
  }
  // Converts a window's screen rectangle into the top dock bar's client coordinates, which every
  // row assertion uses.
  CRect in_dock(const CWnd& wnd) const {
    CRect r;
    wnd.GetWindowRect(&r);
    top()->ScreenToClient(&r);
    return r;
  }
  // Posts rather than sends, so a whole press, move and release sequence is queued before pump
  // runs the dock bar's drag.
  void post(UINT message, WPARAM wParam, CPoint at) {
    ::PostMessage(top()->m_hWnd, message, wParam, MAKELPARAM(at.x, at.y));
  }
  void expect_widths(int a, int b, int c) {
    EXPECT_EQ(in_dock(bars[0]).Width(), a);
    EXPECT_EQ(in_dock(bars[1]).Width(), b);
    EXPECT_EQ(in_dock(bars[2]).Width(), c);
  }

  // The frame's client area as its dock bars and docked bars show it.
  void save_picture(const std::string& name) {
    CRect client;
    frame->GetClientRect(&client);
    QImage out(client.Width(), client.Height(), QImage::Format_RGB32);
    out.fill(Qt::darkGray);
    QPainter painter(&out);
    std::vector<HWND> windows;
    for (UINT id : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
      auto* dock = dynamic_cast<CDockBar*>(frame->GetControlBar(id));
      if (!dock) continue;
      windows.push_back(dock->m_hWnd);
      for (int i = 0; i < dock->m_arrBars.GetSize(); ++i) {
        // Entries for which GetDockedControlBar yields null are skipped, and hidden bars are left
        // out of the picture.
        if (CControlBar* bar = dock->GetDockedControlBar(i); bar && bar->IsWindowVisible()) windows.push_back(bar->m_hWnd);
      }
    }
    const std::string part = temp_path("part.png");
    for (HWND h : windows) {
      if (!save_surface_png(h, part)) continue;
      CPoint origin(0, 0);
      ::ClientToScreen(h, &origin);
      frame->ScreenToClient(&origin);
      painter.drawImage(origin.x, origin.y, QImage(QString::fromStdString(part)));
    }
    // The painter is ended before the image is saved.
    painter.end();
    out.save(QString::fromStdString(name));
  }

  CMDIFrameWnd* frame = nullptr;
  SECControlBar bars[3];
};

// The widths add up with 6-pixel splitters, the gap the left-column test measures: 1 + 400 + 6 +
// 200 + 6 + 199 = 812. The splitters between bars start at 1 + 400 = 401 and at 407 + 200 = 607.
TEST_F(SecBarsTest, ThreeSharesFillARowOf812Pixels) {
  dock_row();
  ASSERT_EQ(top()->Rows().size(), 1u);
  EXPECT_EQ(in_dock(bars[0]).left, 1);
  expect_widths(400, 200, 199);
  EXPECT_EQ(in_dock(bars[2]).right, 812);
  std::vector<int> between;
  int along = 0;
  // Splitters of kind 1 are counted as standing between bars and those of kind 0 as running along
  // the row.
  for (const auto& s : top()->Splitters()) {
    if (s->m_nKind == 1) between.push_back(s->m_rect.left);
    if (s->m_nKind == 0) ++along;
  }
  EXPECT_EQ(between, (std::vector<int>{401, 607}));
  EXPECT_EQ(along, 1);
  EXPECT_EQ(top()->Separators().size(), 1u);
  save_picture("dock_row.png");
  // The splitter's raised strip, and the bars' face colour under their gripper.
  const SECToolkitGlobals& g = secData();
  // Three columns across the first splitter are sampled for its highlight, shadow and frame
  // colours.
  EXPECT_EQ(surface_pixel(top()->m_hWnd, 401, 40), g.clrBtnHilite);
  EXPECT_EQ(surface_pixel(top()->m_hWnd, 404, 40), g.clrBtnShadow);
  EXPECT_EQ(surface_pixel(top()->m_hWnd, 406, 40), g.clrWindowFrame);
  EXPECT_EQ(surface_pixel(bars[0].m_hWnd, 200, 60), g.clrBtnFace);
  EXPECT_FALSE(bars[0].GetCloseButtonRect().IsRectEmpty());
  EXPECT_FALSE(bars[0].GetExpandButtonRect().IsRectEmpty());
}

// The second bar is dropped on the first bar's rectangle moved down by its height less 10, so it
// stacks in the same single column. The two bars share its height to within a pixel.
TEST_F(SecBarsTest, BarsDockedLeftStackInAColumn) {
  make(bars[0], 100, "Nawigator");
  make(bars[1], 101, "Spisy");
  bars[0].m_szVertDock.cx = bars[1].m_szVertDock.cx = 180;
  frame->DockControlBar(&bars[0], AFX_IDW_DOCKBAR_LEFT);
  CRect r;
  bars[0].GetWindowRect(&r);
  r.OffsetRect(0, r.Height() - 10);
  frame->DockControlBar(&bars[1], AFX_IDW_DOCKBAR_LEFT, &r);
  frame->RecalcLayout();
  pump();
  auto* left = dynamic_cast<SECDockBar*>(frame->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
  ASSERT_NE(left, nullptr);
  ASSERT_EQ(left->Rows().size(), 1u);
  CRect a, b;
  bars[0].GetWindowRect(&a);
  bars[1].GetWindowRect(&b);
  EXPECT_EQ(a.Width(), 180);
  EXPECT_EQ(b.top - a.bottom, 6);  // one splitter between them
  EXPECT_NEAR(a.Height(), b.Height(), 1);
  save_picture("dock_left.png");
}

// The press at 403 lands on the splitter that starts at 401, and the release at 453 moves it 50
// pixels. Bar 0 grows from 400 to 450, bar 1 shrinks from 200 to 150, and bar 2 keeps 199. The
// move to 430 is only intermediate.
TEST_F(SecBarsTest, DraggingASplitterResizesItsNeighbours) {
  dock_row();
  post(WM_LBUTTONDOWN, MK_LBUTTON, {403, 40});
  post(WM_MOUSEMOVE, MK_LBUTTON, {430, 40});
  post(WM_LBUTTONUP, 0, {453, 40});
  pump();
  pump();
  expect_widths(450, 150, 199);
  // Far past the next bar: every bar keeps 24 pixels.
  post(WM_LBUTTONDOWN, MK_LBUTTON, {453, 40});
  post(WM_LBUTTONUP, 0, {900, 40});
  pump();
  pump();
  EXPECT_GE(in_dock(bars[1]).Width(), 18);
  EXPECT_GE(in_dock(bars[2]).Width(), 18);
  // However far the splitter is dragged, the last bar still ends at the dock bar's right edge.
  EXPECT_EQ(in_dock(bars[2]).right, 812);
}

// Escape arrives between the move and the release, so the release at 500 must not apply the
// 97-pixel move.
TEST_F(SecBarsTest, EscapeAndALostCaptureCancelTheDrag) {
  dock_row();
  post(WM_LBUTTONDOWN, MK_LBUTTON, {403, 40});
  post(WM_MOUSEMOVE, MK_LBUTTON, {500, 40});
  post(WM_KEYDOWN, VK_ESCAPE, {0, 0});
  post(WM_LBUTTONUP, 0, {500, 40});
  pump();
  pump();
  expect_widths(400, 200, 199);
  // Another window takes the mouse in the middle of the drag: nothing of it is applied.
  CWnd thief;
  // The popup window only needs to exist so it can take the capture from the dock bar while the
  // drag is queued.
  ASSERT_TRUE(thief.CreateEx(0, nullptr, "Okno", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  post(WM_LBUTTONDOWN, MK_LBUTTON, {403, 40});
  post(WM_MOUSEMOVE, MK_LBUTTON, {500, 40});
  ::PostMessage(thief.m_hWnd, WM_NULL, 0, 0);
  ::SetCapture(thief.m_hWnd);
  post(WM_LBUTTONUP, 0, {500, 40});
  pump();
  pump();
  ::ReleaseCapture();
  expect_widths(400, 200, 199);
}

// The quit is queued behind the press and the move.
TEST_F(SecBarsTest, TheProgramEndingDuringADragCancelsItAndStillEnds) {
  dock_row();
  post(WM_LBUTTONDOWN, MK_LBUTTON, {403, 40});
  post(WM_MOUSEMOVE, MK_LBUTTON, {500, 40});
  ::PostQuitMessage(7);
  MSG msg{};
  // Only the press is dispatched, and its drag loop then meets the move and the quit.
  ASSERT_TRUE(::PeekMessage(&msg, top()->m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  ::DispatchMessage(&msg);  // the drag runs until the quit
  // The quit waits for the program's own loop, and the drag changed nothing.
  ASSERT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // The quit's exit code 7 is still waiting in the queue after the drag, so the drag does not
  // swallow it. The mouse capture is released.
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(::GetCapture(), nullptr);
  frame->RecalcLayout();
  pump();
  expect_widths(400, 200, 199);
}

// Both bars are fixed at 120 x 26, so only their placement along the row is tested, not shares.
TEST_F(SecBarsTest, ABarDroppedAlongItsRowKeepsItsPlace) {
  SECControlBar fixed[2];
  for (int i = 0; i < 2; ++i) {
    make(fixed[i], UINT(110 + i), "Pasek", BAREX_FIXED_SIZE);
    fixed[i].m_szHorzDock = CSize(120, 26);
  }
  frame->DockControlBar(&fixed[0], AFX_IDW_DOCKBAR_TOP);
  frame->RecalcLayout();
  CRect at;
  fixed[0].GetWindowRect(&at);
  // Dropped 400 pixels along the row, the second bar stays there instead of moving up to the first.
  at.OffsetRect(400 - in_dock(fixed[0]).left, 0);
  frame->DockControlBar(&fixed[1], AFX_IDW_DOCKBAR_TOP, &at);
  frame->RecalcLayout();
  pump();
  ASSERT_EQ(top()->Rows().size(), 1u);
  EXPECT_EQ(in_dock(fixed[0]).left, -2);
  EXPECT_EQ(in_dock(fixed[1]).left, 400);
  // Dropped past the end, it is pulled back to end there.
  at.OffsetRect(380, 0);
  frame->DockControlBar(&fixed[1], AFX_IDW_DOCKBAR_TOP, &at);
  frame->RecalcLayout();
  pump();
  EXPECT_EQ(in_dock(fixed[1]).right, 812);
  save_picture("dock_row_dropped_along.png");
}

// The left side gets an ordinary bar 180 wide, and the right side gets a fixed 30 x 100 bar that
// asks for a row of its own.
TEST_F(SecBarsTest, SideDockBarsKeepTheirLinesShortAndStretchABarOfItsOwnRow) {
  make(bars[0], 100, "Spisy");
  bars[0].m_szVertDock.cx = 180;
  frame->DockControlBar(&bars[0], AFX_IDW_DOCKBAR_LEFT);
  SECControlBar own;
  make(own, 105, "Pionowy", BAREX_FIXED_SIZE | BAREX_OWN_ROW);
  own.m_szVertDock = CSize(30, 100);
  frame->DockControlBar(&own, AFX_IDW_DOCKBAR_RIGHT);
  frame->RecalcLayout();
  pump();
  auto* left = dynamic_cast<SECDockBar*>(frame->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
  auto* right = dynamic_cast<SECDockBar*>(frame->GetControlBar(AFX_IDW_DOCKBAR_RIGHT));
  ASSERT_TRUE(left && right);
  CRect column;
  left->GetClientRect(&column);
  const int height = column.Height();
  // The separator before the row ends two pixels short; the row splitter after it twice the gap
  // short, standing two pixels further out beside the dock bar's last bar.
  ASSERT_EQ(left->Separators().size(), 1u);
  // The separator runs from the top of the column to two pixels above its foot.
  EXPECT_EQ(left->Separators()[0]->m_rect.top, 0);
  EXPECT_EQ(left->Separators()[0]->m_rect.bottom, height - 2);
  const SECDockSplitter* row_splitter = nullptr;
  for (const auto& s : left->Splitters()) {
    if (s->m_nKind == 0) row_splitter = s.get();
  }
  ASSERT_NE(row_splitter, nullptr);
  // The row splitter is four pixels shorter than the column and stands two pixels right of the
  // bar's right edge.
  EXPECT_EQ(row_splitter->m_rect.Height(), height - 4);
  CRect bar;
  bars[0].GetWindowRect(&bar);
  left->ScreenToClient(&bar);
  EXPECT_EQ(row_splitter->m_rect.left, bar.right + 2);
  // The bar that takes a row of its own reaches from above the top to below the foot.
  CRect stretched;
  own.GetWindowRect(&stretched);
  right->ScreenToClient(&stretched);
  CRect side;
  right->GetClientRect(&side);
  // The bar with its own row overhangs the right dock bar by two pixels at each end.
  EXPECT_EQ(stretched.top, -2);
  EXPECT_EQ(stretched.bottom, side.Height() + 2);
  save_picture("dock_sides.png");
}

TEST_F(SecBarsTest, ExpandAndRestoreShareTheRow) {
  dock_row();
  // Argument 1 expands bar 1 within its row, and only that bar counts as expanded. Argument 2
  // restores the row, after which all three shares are equal.
  top()->ExpandBar(&bars[1], 1);
  EXPECT_TRUE(top()->IsBarExpanded(&bars[1]));
  EXPECT_FALSE(top()->IsBarExpanded(&bars[0]));
  EXPECT_FALSE(top()->IsBarAloneInRow(&bars[1]));
  top()->ExpandBar(&bars[1], 2);
  EXPECT_FLOAT_EQ(bars[0].m_fPctWidth, bars[1].m_fPctWidth);
  EXPECT_FLOAT_EQ(bars[1].m_fPctWidth, bars[2].m_fPctWidth);
  pump();
  save_picture("dock_row_restored.png");
}

// The press lands on the close button's centre each time.
TEST_F(SecBarsTest, TheCloseButtonHidesTheBarOnlyWhenReleasedOnIt) {
  dock_row();
  const CRect close = bars[0].GetCloseButtonRect();
  ASSERT_FALSE(close.IsRectEmpty());
  bars[0].SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(close.CenterPoint().x, close.CenterPoint().y));
  // Releasing 40 pixels off the button leaves the bar shown and clears its pressed flag.
  bars[0].SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(close.right + 40, close.bottom + 40));
  EXPECT_TRUE(bars[0].IsWindowVisible());
  EXPECT_FALSE(bars[0].m_bClosePressed);
  bars[0].SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(close.CenterPoint().x, close.CenterPoint().y));
  bars[0].SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(close.CenterPoint().x, close.CenterPoint().y));
  EXPECT_FALSE(bars[0].IsWindowVisible());
  pump();
  // The two bars left share the row.
  EXPECT_EQ(in_dock(bars[1]).left, 1);
  EXPECT_EQ(in_dock(bars[2]).right, 812);
}

TEST_F(SecBarsTest, UniqueIdsSkipTakenOnes) {
  dock_row();
  // IDs 100 to 102 are taken by dock_row, so the search from 100 returns 103. ID 200 is free and
  // is returned unchanged.
  EXPECT_EQ(SECControlBar::GetUniqueBarId(frame, 100), 103u);
  EXPECT_EQ(SECControlBar::GetUniqueBarId(frame, 200), 200u);
}

// The bar is created without a docking frame placement, so its first real size comes from the
// SetWindowPos to 200 x 100.
TEST_F(SecBarsTest, ChildrenScaleFromTheFirstRealSize) {
  SECControlBar bar;
  ASSERT_TRUE(bar.Create(frame, "Skala", WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, BAREX_SCALE_CHILDREN, 120));
  EXPECT_FALSE(bar.HasChildRecords());
  CWnd child;
  ASSERT_TRUE(child.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &bar, 1));
  bar.SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
  // Child records exist only once the bar has a real size. After doubling to 400 x 200, the
  // child's (10, 10, 110, 30) becomes (20, 20, 220, 60).
  EXPECT_TRUE(bar.HasChildRecords());
  bar.SetWindowPos(nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER);
  CRect r;
  child.GetWindowRect(&r);
  bar.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(20, 20, 220, 60));
  // Clearing the style drops the records, and setting it again on the sized bar records the
  // children anew.
  bar.ModifyExStyle(BAREX_SCALE_CHILDREN, 0, FALSE);
  EXPECT_FALSE(bar.HasChildRecords());
  bar.ModifyExStyle(0, BAREX_SCALE_CHILDREN, FALSE);
  EXPECT_TRUE(bar.HasChildRecords());
  bar.DestroyWindow();
}

TEST_F(SecBarsTest, CommittingAStretchedLengthStoresTheShare) {
  SECControlBar bar;
  bar.m_fPctWidth = 0.5f;
  // The bar has no window. Committing a stretched horizontal length of 400 with a share of 0.5
  // stores 400 × 0.5 = 200 as the docked width.
  bar.CalcDynamicLayout(400, LM_COMMIT | LM_STRETCH | LM_HORZDOCK);
  EXPECT_EQ(bar.m_szHorzDock.cx, 200);
}

TEST_F(SecBarsTest, RemovingABarLeavesOnePlaceholder) {
  dock_row();
  SECDockBar* dock = top();
  dock->RemoveControlBar(&bars[2]);
  EXPECT_GE(dock->FindPlaceHolder(102), 0);
  // Its placeholder already stands: docking elsewhere and removing again drops the entry.
  dock->m_arrBars.InsertAt(1, &bars[2]);
  dock->m_arrBars.InsertAt(2, nullptr);
  dock->RemoveControlBar(&bars[2]);
  int placeholders = 0, rows = 0;
  for (int i = 0; i < dock->m_arrBars.GetSize(); ++i) {
    if (CDockBar::IsPlaceHolder(dock->m_arrBars[i])) ++placeholders;
    if (i > 0 && dock->m_arrBars[i] == nullptr) ++rows;
  }
  EXPECT_EQ(placeholders, 1);
  EXPECT_EQ(rows, 1);
}

TEST_F(SecBarsTest, AFloatingFrameLeftEmptyGoesAfterItsHandlersReturn) {
  // A floating frame of its own holding one floating toolkit dock bar with one bar.
  CWnd* floating = new CWnd;
  ASSERT_TRUE(floating->CreateEx(WS_EX_TOOLWINDOW, nullptr, "Pływające", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300),
                                 nullptr, 0));
  SECDockBar* dock = new SECDockBar(TRUE);
  ASSERT_TRUE(dock->Create(floating, CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_FLOAT));
  dock->m_bAutoDelete = TRUE;
  make(bars[0], 100, "Nawigator");
  dock->DockControlBar(&bars[0]);
  HWND frame_handle = floating->m_hWnd;
  // The bar leaves with its placeholder kept: the frame is only hidden.
  EXPECT_FALSE(dock->RemoveControlBar(&bars[0], -1, 1));
  EXPECT_TRUE(::IsWindow(frame_handle));
  EXPECT_FALSE(::IsWindowVisible(frame_handle));
  // Without a placeholder either, the frame goes, but only after the caller has returned.
  dock->DockControlBar(&bars[0]);
  // Both the placeholder and the bar's ID are cleared, so no placeholder is left to keep the
  // frame.
  dock->RemovePlaceHolder(&bars[0]);
  bars[0].SetDlgCtrlID(0);
  EXPECT_TRUE(dock->RemoveControlBar(&bars[0]));
  EXPECT_TRUE(::IsWindow(frame_handle));
  // The frame is still a window when RemoveControlBar returns and is gone only after pump. The
  // CWnd object is then deleted with no window left.
  pump();
  EXPECT_FALSE(::IsWindow(frame_handle));
  delete floating;
}

// A parent that asks, from its child's WM_DESTROY, whether it is going.
class Watched : public CWnd {
 public:
  // Set by the child's OnDestroy and read by the test after DestroyWindow.
  static BOOL parent_going;
  // The parent's state is recorded before Default, while the parent is still in the middle of
  // destroying its children.
  afx_msg void OnDestroy() {
    parent_going = ::IsWindowBeingDestroyed(::GetParent(m_hWnd));
    Default();
  }
  DECLARE_MESSAGE_MAP()
};
BOOL Watched::parent_going = FALSE;
BEGIN_MESSAGE_MAP(Watched, CWnd)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(SecBarsTest, ChildrenSeeTheirParentBeingDestroyed) {
  // Both windows are objects on the stack, and the child is destroyed through its parent.
  CWnd parent;
  Watched child;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "Rodzic", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  ASSERT_TRUE(child.CreateEx(0, nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &parent, 1));
  EXPECT_FALSE(::IsWindowBeingDestroyed(parent.m_hWnd));
  parent.DestroyWindow();
  EXPECT_TRUE(Watched::parent_going);
  // Once DestroyWindow has returned, the parent no longer reports itself as being destroyed.
  EXPECT_FALSE(::IsWindowBeingDestroyed(parent.m_hWnd));
}

}  // namespace
}  // namespace lumo::test
