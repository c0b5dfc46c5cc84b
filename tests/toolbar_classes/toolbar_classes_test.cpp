// The program's toolbar classes: the position field (read-outs, labels from the descriptions,
// disabling, its text messages, customizing), the colour-well button on a toolbar, and the
// framework toolbar that takes its updates from a dialog. Pictures of the bars in the classic and
// the cool look.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "controls/gs_tool_bar.h"
#include "controls/gs_toolbar_sheet.h"
#include "controls/gs_toolbar_edit_btn.h"
#include "controls/gs_well_color_btn.h"
#include "controls/base/gs_property_page.h"
#include "platform/base/data_folder.h"
#include "platform/base/temp_folder.h"
#include "platform/controls/hot_key_ctrl.h"
#include "platform/framework/accelerators.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog.h"
#include "platform/framework/prompter.h"
#include "platform/win/message_queue.h"
#include "platform/res/resource_store.h"
#include "platform/win/messages.h"
#include "platform/win/window_dc.h"
#include "platform/win/window_surface.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "tests/support/polish_locale.h"
#include "tests/toolkit_docking/toolkit_docking_fixture.h"
#include "toolkit/widgets/key_binding_table.h"
#include "toolkit/widgets/toolbar_manager.h"

namespace lumo::test {
namespace {

using namespace resources;

constexpr UINT kFormBar = IDR_TOOLBAR_FORM;
constexpr UINT kColourBar = 0xE809;

// The zero entry is the framework's separator (ID_SEPARATOR is 0), so the bar shows three buttons,
// a gap and then the position field.
const UINT kForm[] = {32902, 32901, 32957, 0, ID_PICTURE_POSITION};
// The colour bar's command list: two wells, a separator and two more wells, each turned into a
// well button through kButtonMap.
const UINT kColours[] = {ID_LINKS_JOURNAL, ID_LINKS_POSITION, 0, ID_LINKS_ARTICLE, ID_LINKS_INNER_ARTICLE};

// Binds a command to the button class created for it on a customizable bar, with
// SEC_TBBS_NODISABLE; the entry with a null class ends the table, and the field's parameter block
// differs from the four wells'.
const SECButtonMapEntry kButtonMap[] = {
    {&CGSToolbarEditBtn::buttonClassCGSToolbarEditBtn, ID_PICTURE_POSITION, SEC_TBBS_NODISABLE,
     {ID_PICTURE_POSITION, 0, MAKELONG(110, 60), 30, 0}},
    {&CGSWellColorBtn::buttonClassCGSWellColorBtn, ID_LINKS_JOURNAL, SEC_TBBS_NODISABLE, {ID_LINKS_JOURNAL, 0, MAKELONG(30, 0), 20, 0}},
    {&CGSWellColorBtn::buttonClassCGSWellColorBtn, ID_LINKS_POSITION, SEC_TBBS_NODISABLE, {ID_LINKS_POSITION, 0, MAKELONG(30, 0), 20, 0}},
    {&CGSWellColorBtn::buttonClassCGSWellColorBtn, ID_LINKS_ARTICLE, SEC_TBBS_NODISABLE, {ID_LINKS_ARTICLE, 0, MAKELONG(30, 0), 20, 0}},
    {&CGSWellColorBtn::buttonClassCGSWellColorBtn, ID_LINKS_INNER_ARTICLE, SEC_TBBS_NODISABLE,
     {ID_LINKS_INNER_ARTICLE, 0, MAKELONG(30, 0), 20, 0}},
    {nullptr, 0, 0, {}},
};

// Builds a field description for one command with width 255 and the given labels flag; the
// unique_ptr hands ownership to the cache in Add.
std::unique_ptr<CGSToolbarEditBtnData> Description(int id, int labels) {
  auto data = std::make_unique<CGSToolbarEditBtnData>();
  data->nID = id;
  data->nWidth = 255;
  data->bLabels = labels;
  return data;
}

// --- Plain rules ------------------------------------------------------------------------------------

TEST(ToolbarFieldRules, PositionTexts) {
  // Each case gives a raw value, a scale and the text expected; the cases show text = value ×
  // scale / 150 in centimetres with two decimals, e.g. 300 × 0.5 / 150 = 1.00 and -150 × 2 / 150 =
  // -2.00.
  struct Case {
    int value;
    float scale;
    const char* text;
  } const cases[] = {
      {300, 1.0f, "2.00 cm"}, {150, 1.0f, "1.00 cm"}, {0, 1.0f, "0.00 cm"},
      {300, 0.5f, "1.00 cm"}, {1, 1.0f, "0.01 cm"},   {-150, 2.0f, "-2.00 cm"},
      {150000, 1.0f, "1000.00 cm"},
  };
  // Streaming the value and scale names the failing case in the output.
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(toolbar_field::PositionText(c.value, c.scale)), c.text) << c.value << " x " << c.scale;
  }
  // Under a Polish locale (as Qt sets one for a Polish user) the field still writes a point.
  if (!lumo::test::use_polish_numbers()) GTEST_SKIP() << "no Polish locale on this system";
  // Only this one call runs under the Polish locale; C numbers are restored before the check so
  // later tests see the usual decimal point.
  const std::string polish(toolbar_field::PositionText(300, 1.0f));
  lumo::test::use_c_numbers();
  EXPECT_EQ(polish, "2.00 cm");
}

TEST(ToolbarFieldRules, RowsWithAndWithoutLabels) {
  // A 255×22 client with 22 as the height: margins of 2, a 16-pixel label, 4 pixels between label
  // and value, and rows split at 22 / 2 = 11.
  const CRect client(0, 0, 255, 22);
  const toolbar_field::Layout with = toolbar_field::FieldLayout(client, 22, 16);
  EXPECT_EQ(with.labelX, CRect(2, 2, 18, 11));
  EXPECT_EQ(with.valueX, CRect(22, 2, 253, 11));
  EXPECT_EQ(with.labelY, CRect(2, 11, 18, 22));
  EXPECT_EQ(with.valueY, CRect(22, 11, 253, 22));
  // Label width 0 leaves both label rectangles empty and starts each value at the left margin 2.
  const toolbar_field::Layout without = toolbar_field::FieldLayout(client, 22, 0);
  EXPECT_TRUE(without.labelX.IsRectEmpty());
  EXPECT_TRUE(without.labelY.IsRectEmpty());
  EXPECT_EQ(without.valueX, CRect(2, 2, 253, 11));
  EXPECT_EQ(without.valueY, CRect(2, 11, 253, 22));
  // A label wider than 16 pixels pushes its value right; a narrower one keeps the 16.
  EXPECT_EQ(toolbar_field::FieldLayout(client, 22, 19).valueY, CRect(25, 11, 253, 22));
  EXPECT_EQ(toolbar_field::FieldLayout(client, 22, 9).labelX, CRect(2, 2, 18, 11));
  // A font's blank space above its letters lifts the first row into the margin (at most 2).
  EXPECT_EQ(toolbar_field::FieldLayout(client, 22, 0, 3).valueX, CRect(2, 0, 253, 11));
  EXPECT_EQ(toolbar_field::FieldLayout(client, 22, 0, 1).valueX, CRect(2, 1, 253, 11));
  // A taller field (large buttons) splits at half its height.
  EXPECT_EQ(toolbar_field::FieldLayout(CRect(0, 0, 255, 30), 30, 16).valueY, CRect(22, 15, 253, 30));
}

TEST(ToolbarFieldRules, TheLastDescriptionOfACommandDecides) {
  // The cache is one object for the whole process, so it is emptied before and after to keep
  // descriptions from leaking between tests.
  CGSToolbarEditBtnDataCache& cache = CGSToolbarEditBtnDataCache::Instance();
  cache.RemoveAll();
  // With no description a command reports 0, i.e. no labels.
  EXPECT_EQ(cache.FindLabels(ID_PICTURE_POSITION), 0);
  cache.Add(Description(int(ID_PICTURE_POSITION), 1));
  // A description for another command does not change the answer for ID_PICTURE_POSITION.
  cache.Add(Description(4711, 0));
  EXPECT_EQ(cache.FindLabels(ID_PICTURE_POSITION), 1);
  // A second description of the same command overrides the first one.
  cache.Add(Description(int(ID_PICTURE_POSITION), 0));
  EXPECT_EQ(cache.FindLabels(ID_PICTURE_POSITION), 0);
  // Four Adds but a size of 3: a null description is not stored.
  cache.Add(nullptr);
  EXPECT_EQ(cache.GetSize(), 3);
  cache.RemoveAll();
}

// --- On customizable toolbars ---------------------------------------------------------------------

class ToolbarClassesTest : public ToolkitDockingTest {
 protected:
  // Every field test starts from an empty description cache and gets the same 8-point Arial font
  // and a fixed frame size.
  void SetUp() override {
    ToolkitDockingTest::SetUp();
    resources::register_program_resources();
    CGSToolbarEditBtnDataCache::Instance().RemoveAll();
    // The main frame's font for its toolbar fields.
    ASSERT_TRUE(font.CreatePointFont(80, "Arial"));
    // The field keeps only the font handle, so TearDown sets it back to null before the CFont
    // member is destroyed.
    CGSToolbarEditBtn::SetFieldFont(static_cast<HFONT>(font.GetSafeHandle()));
    mdi->m_bAutoMenuEnable = FALSE;
    // A fixed 700×420 frame keeps the bars' positions, and with them the cropped pictures, the
    // same from run to run.
    frame->MoveWindow(0, 0, 700, 420);
  }
  void TearDown() override {
    // The frame holds a raw pointer to the manager, so it is detached before the manager is
    // destroyed, and only while the frame window still exists.
    if (mdi && mdi->m_hWnd) mdi->SetControlBarManager(nullptr);
    manager.reset();
    CGSToolbarEditBtnDataCache::Instance().RemoveAll();
    CGSToolbarEditBtn::SetFieldFont(nullptr);
    ToolkitDockingTest::TearDown();
  }
  // The manager with "Formularz" docked at the top and a floating bar of colour wells.
  void make_bars(BOOL cool) {
    // The bitmaps and the button map are given before the bars are defined and their state loaded,
    // then the layout is recalculated and the message queue pumped so the buttons' windows exist
    // when a test looks for them.
    manager = std::make_unique<SECToolBarManager>(mdi);
    mdi->SetControlBarManager(manager.get());
    manager->LoadToolBarBitmaps(IDR_MAINFRAME, IDR_MAINFRAME);
    manager->SetButtonMap(kButtonMap);
    manager->DefineToolBar(kFormBar, cp("Formularz"), int(std::size(kForm)), kForm);
    manager->DefineToolBar(kColourBar, cp("Kolory odnośników: ąęłóśżźćń"), int(std::size(kColours)), kColours,
                           CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_TOP, 0, FALSE, TRUE);
    manager->EnableCoolLook(cool);
    manager->LoadState("Toolbar classes");
    mdi->RecalcLayout();
    pump();
  }
  // Returns null when the bar is missing or its button for the command is not a CGSToolbarEditBtn
  // (dynamic_cast), so callers assert on the result.
  CGSToolbarEditBtn* field() {
    SECCustomToolBar* bar = manager->FindBarByID(kFormBar);
    if (!bar) return nullptr;
    return dynamic_cast<CGSToolbarEditBtn*>(bar->GetButton(bar->FindButtonByCommand(ID_PICTURE_POSITION)));
  }
  CGSWellColorBtn* well(UINT id) {
    SECCustomToolBar* bar = manager->FindBarByID(kColourBar);
    if (!bar) return nullptr;
    return dynamic_cast<CGSWellColorBtn*>(bar->GetButton(bar->FindButtonByCommand(id)));
  }
  // The frame's top strip and the floating bar, enlarged twice.
  void picture(const std::string& name) {
    // Invalidating, erasing and updating now, children and non-client area included, makes the
    // captured picture current; floating bars are separate top-level windows and are redrawn one
    // by one.
    const UINT all = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME;
    ::RedrawWindow(frame->m_hWnd, nullptr, nullptr, all);
    for (HWND h : frame->FloatingWindows()) ::RedrawWindow(h, nullptr, nullptr, all);
    pump();
    save_frame_picture(name + ".png");
    CRect area;
    frame->GetWindowRect(&area);
    // Only the frame's top-left 420×90 pixels, where the docked bar sits, are kept and saved at
    // twice their size.
    const QImage image = DockingTest::picture({frame->m_hWnd}, area).copy(0, 0, 420, 90);
    EXPECT_TRUE(save(image.scaled(image.width() * 2, image.height() * 2), name + "_top.png"));
  }

  // Owned by the fixture and released in TearDown after the frame lets go of it.
  std::unique_ptr<SECToolBarManager> manager;
  CFont font;
};

TEST_F(ToolbarClassesTest, TheFieldShowsThePositionInCentimetres) {
  // The description has to be cached before make_bars: the field takes its labels flag from the
  // cache when it is created.
  CGSToolbarEditBtnDataCache::Instance().Add(Description(int(ID_PICTURE_POSITION), 1));
  make_bars(TRUE);
  CGSToolbarEditBtn* f = field();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->m_hWnd, nullptr);
  EXPECT_TRUE(f->HasLabels());
  EXPECT_TRUE(f->IsWindowVisible());
  // By PositionText's rule 300 / 150 = 2.00 cm for X and 150 / 150 = 1.00 cm for Y.
  f->SetPosition(300, 150, 1.0f);
  EXPECT_EQ(std::string(f->GetXText()), "2.00 cm");
  EXPECT_EQ(std::string(f->GetYText()), "1.00 cm");
  CString label;
  f->LabelX().GetWindowText(label);
  EXPECT_EQ(std::string(label), "X = ");
  // The labels are as wide as their text, so none is cut.
  {
    // The widest label text is measured in the field's own font to compare with the label window's
    // width.
    CClientDC dc(&f->LabelX());
    CFont* old = dc.SelectObject(&font);
    const int needed = dc.GetTextExtent("Y = ").cx;
    dc.SelectObject(old);
    CRect box, value;
    f->LabelY().GetClientRect(&box);
    EXPECT_GE(box.Width(), needed);
    f->ValueY().GetWindowRect(&value);
    f->ScreenToClient(&value);
    // Same spacing as FieldLayout: left margin 2, the label's width, then a gap of 4.
    EXPECT_EQ(value.left, 2 + box.Width() + 4);
    EXPECT_EQ(value.right, f->m_cx - 2) << "the value fills the row";
  }

  // The window keeps the button's size whatever it is asked to take.
  f->SetWindowPos(nullptr, 0, 0, 40, 60, SWP_NOMOVE | SWP_NOZORDER);
  CRect r;
  f->CWnd::GetWindowRect(&r);
  EXPECT_EQ(r.Width(), f->m_cx);
  EXPECT_EQ(r.Height(), f->m_cy);
  EXPECT_EQ(f->m_cy, f->ImageHeight() + 7);

  // Text messages reach the X read-out with a nonzero wParam, the Y read-out otherwise.
  f->SendMessage(WM_SETTEXT, 1, reinterpret_cast<LPARAM>("3.00 cm"));
  f->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("4.00 cm"));
  EXPECT_EQ(std::string(f->GetXText()), "3.00 cm");
  EXPECT_EQ(std::string(f->GetYText()), "4.00 cm");
  char buffer[32] = {};
  f->SendMessage(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  EXPECT_STREQ(buffer, "3.00 cm");

  // Disabling empties both values and greys the controls; enabling brings nothing back.
  f->SetPosition(300, 150, 1.0f);
  f->EnableFields(FALSE);
  EXPECT_EQ(std::string(f->GetXText()), "");
  EXPECT_EQ(std::string(f->GetYText()), "");
  EXPECT_FALSE(f->ValueX().IsWindowEnabled());
  EXPECT_FALSE(f->LabelY().IsWindowEnabled());
  // Re-enabling leaves both values empty; only a new SetPosition fills them.
  f->EnableFields(TRUE);
  EXPECT_TRUE(f->ValueY().IsWindowEnabled());
  EXPECT_EQ(std::string(f->GetXText()), "");
  f->SetPosition(300, 150, 1.0f);
  picture("field_cool_labels");
  CRect fieldRect;
  f->CWnd::GetWindowRect(&fieldRect);
  // The field's own rectangle is captured unscaled for the pixel scan; the saved copy is only
  // enlarged four times.
  const QImage zoom = DockingTest::picture({frame->m_hWnd}, fieldRect);
  EXPECT_TRUE(save(zoom.scaled(zoom.width() * 4, zoom.height() * 4), "field_zoom.png"));
  // Both lines are whole: the last pixel row of each line's letters is drawn (rows of the
  // field's picture, dark pixels counted), with a blank row between them.
  const auto dark_in_row = [&zoom](int y) {
    int n = 0;
    for (int x = 0; x < zoom.width(); ++x) n += qGray(zoom.pixel(x, y)) < 128;
    return n;
  };
  // Scanning down, gap becomes the first dark row that follows a blank one (the top of the second
  // line), and last_dark ends as the lowest dark row.
  int last_dark = -1, gap = -1;
  for (int y = 0; y < zoom.height(); ++y) {
    if (dark_in_row(y) > 0) {
      if (last_dark >= 0 && y > last_dark + 1 && gap < 0) gap = y;
      last_dark = y;
    }
  }
  // Both lines are separate only if the second starts at least 8 rows down.
  EXPECT_GE(gap, 8) << "the first line ends before the second starts";
  // Three rows above the second line must still hold more than 10 dark pixels, so the first line's
  // lower part is drawn.
  EXPECT_GT(dark_in_row(gap - 3), 10) << "the bottom of the first line is drawn";
  // The second line's letters must reach within 3 rows of the bottom.
  EXPECT_GE(last_dark, zoom.height() - 3) << "the second line reaches down to the field's bottom";
}

TEST_F(ToolbarClassesTest, AFieldWithoutADescriptionHasNoLabels) {
  // Only command 4711 is described, so the field for ID_PICTURE_POSITION finds nothing, creates no
  // label windows and starts its values at the margin 2.
  CGSToolbarEditBtnDataCache::Instance().Add(Description(4711, 1));
  make_bars(FALSE);
  CGSToolbarEditBtn* f = field();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->HasLabels());
  EXPECT_EQ(f->LabelX().m_hWnd, nullptr);
  CRect value;
  f->ValueX().GetWindowRect(&value);
  f->ScreenToClient(&value);
  EXPECT_EQ(value.left, 2);
  // With scale 2: 450 × 2 / 150 = 6.00 and 75 × 2 / 150 = 1.00.
  f->SetPosition(450, 75, 2.0f);
  EXPECT_EQ(std::string(f->GetXText()), "6.00 cm");
  EXPECT_EQ(std::string(f->GetYText()), "1.00 cm");
  picture("field_classic_plain");
}

TEST_F(ToolbarClassesTest, ANoticeOfAReadOutReachesTheBarAsTheFieldsCommand) {
  make_bars(TRUE);
  CGSToolbarEditBtn* f = field();
  ASSERT_NE(f, nullptr);
  // The bar passes commands to its owner, the frame; the field's command reaches it.
  struct Listener : public CWnd {
    std::vector<WPARAM> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
      commands.push_back(wParam);
      return TRUE;
    }
  } listener;
  // Created as an invisible child of the frame, only to be the field's parent for this test.
  ASSERT_TRUE(listener.CreateEx(0, nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), frame, 0x4321));
  f->SetParent(&listener);
  // The child id 2 is replaced by the field's command, while the notification code 7 is passed
  // through unchanged.
  f->SendMessage(WM_COMMAND, MAKEWPARAM(2, 7), reinterpret_cast<LPARAM>(f->ValueX().m_hWnd));
  ASSERT_EQ(listener.commands.size(), 1u);
  EXPECT_EQ(LOWORD(listener.commands[0]), ID_PICTURE_POSITION);
  EXPECT_EQ(HIWORD(listener.commands[0]), 7);
  // The field is put back under its bar before the listener window is destroyed.
  f->SetParent(manager->FindBarByID(kFormBar));
  listener.DestroyWindow();
}

TEST_F(ToolbarClassesTest, WellsStartRedAndOpenTheirColoursOnlyOutsideCustomizing) {
  make_bars(TRUE);
  CGSWellColorBtn* w = well(ID_LINKS_ARTICLE);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->m_hWnd, nullptr);
  // A well starts out red before any colour is set.
  EXPECT_EQ(w->GetColor(), RGB(255, 0, 0));
  EXPECT_TRUE(w->IsWindowVisible());
  picture("wells_cool");

  SECCustomToolBar* bar = manager->FindBarByID(kColourBar);
  // In customize mode a click selects the button on its bar instead of opening the colour popup.
  manager->SetBarsCustomizeMode(TRUE);
  ASSERT_TRUE(w->IsBarCustomizing());
  click(w->m_hWnd, {10, 8});
  pump();
  EXPECT_FALSE(w->GetPopup().IsPoppedUp()) << "no colours while customizing";
  EXPECT_EQ(bar->GetSelectedIndex(), bar->FindButtonByCommand(ID_LINKS_ARTICLE)) << "the press selected the button";
  manager->SetBarsCustomizeMode(FALSE);
  pump();

  // Out of customize mode the same click opens the popup, which is destroyed before the test ends.
  click(w->m_hWnd, {10, 8});
  pump();
  EXPECT_TRUE(w->GetPopup().IsPoppedUp());
  picture("wells_popup");
  w->GetPopup().DestroyWindow();
  pump();
}

// A click on a link kind's well: the press sends the kind's command to the bar's owner (once), the
// release opens the colours, and the colour chosen there goes to the owner with the command; while
// the bars are customized a press sends nothing. The command marked (the bar's checked style), the
// well is drawn pressed in: its top left edge dark where it was light.
TEST_F(ToolbarClassesTest, AWellsPressSendsItsCommandItsColourGoesToTheOwnerAndMarkedItIsPressedIn) {
  make_bars(TRUE);
  CGSWellColorBtn* w = well(ID_LINKS_INNER_ARTICLE);
  ASSERT_NE(w, nullptr);
  SECCustomToolBar* bar = manager->FindBarByID(kColourBar);
  // Records both the commands and the colour notifications, then lets the window process the
  // message as usual.
  struct Owner : CWnd {
    std::vector<WPARAM> commands;
    std::vector<std::pair<WPARAM, LPARAM>> colours;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_COMMAND) commands.push_back(wParam);
      if (message == SEC_WM_COLORSELECTED) colours.emplace_back(wParam, lParam);
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), frame, 0x4322));
  // The bar sends its commands to this owner; it is reset to null before the owner window is
  // destroyed.
  bar->SetOwner(&owner);

  manager->SetBarsCustomizeMode(TRUE);
  click(w->m_hWnd, {10, 8});
  pump();
  EXPECT_TRUE(owner.commands.empty()) << "a press while customizing sent the command";
  manager->SetBarsCustomizeMode(FALSE);
  pump();

  // Press and release are sent separately, so the command can be checked after the press and the
  // popup after the release.
  mouse_down(screen_point(w->m_hWnd, {10, 8}));
  pump();
  ASSERT_EQ(owner.commands.size(), 1u) << "the press sent no command";
  EXPECT_EQ(owner.commands[0], WPARAM(ID_LINKS_INNER_ARTICLE));
  EXPECT_FALSE(w->GetPopup().IsPoppedUp()) << "the colours opened before the release";
  mouse_up(screen_point(w->m_hWnd, {10, 8}));
  pump();
  EXPECT_TRUE(w->GetPopup().IsPoppedUp()) << "the release opened no colours";
  EXPECT_EQ(owner.commands.size(), 1u) << "the release sent the command again";
  // Stands in for a choice in the popup: the well passes the colour on to the owner, with its own
  // command in wParam, and keeps it as its colour.
  w->SendMessage(SEC_WM_COLORSELECTED, 0, LPARAM(RGB(0, 128, 128)));
  pump();
  ASSERT_EQ(owner.colours.size(), 1u);
  EXPECT_EQ(owner.colours[0], std::make_pair(WPARAM(ID_LINKS_INNER_ARTICLE), LPARAM(RGB(0, 128, 128))));
  EXPECT_EQ(w->GetColor(), RGB(0, 128, 128));
  if (w->GetPopup().m_hWnd) w->GetPopup().DestroyWindow();
  pump();

  // Marked, the well's top left edge is drawn in the frame colour, as when it is held down.
  const auto top_left = [&] {
    ::RedrawWindow(w->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pump();
    return win::window_surface(w->m_hWnd, true).pixel(0, 5) & 0xFFFFFF;
  };
  const int index = bar->FindButtonByCommand(ID_LINKS_INNER_ARTICLE);
  const QRgb raised = top_left();
  // Checkbox plus checked style marks the button; clearing the checked flag must bring back the
  // raised colour.
  bar->SetButtonStyle(index, bar->GetButtonStyle(index) | SEC_TBBS_CHECKBOX | SEC_TBBS_CHECKED);
  const QRgb pressed = top_left();
  picture("wells_marked");
  // Unmarked, the edge has the system button highlight colour.
  EXPECT_EQ(raised, QRgb(::GetSysColor(COLOR_BTNHIGHLIGHT)) & 0xFFFFFF) << std::hex << raised;
  EXPECT_NE(pressed, raised) << "the marked well looks as the unmarked one";
  bar->SetButtonStyle(index, bar->GetButtonStyle(index) & ~SEC_TBBS_CHECKED);
  EXPECT_EQ(top_left(), raised);
  bar->SetOwner(nullptr);
  owner.DestroyWindow();
}

TEST_F(ToolbarClassesTest, ClassicLookOfBothBars) {
  CGSToolbarEditBtnDataCache::Instance().Add(Description(int(ID_PICTURE_POSITION), 1));
  make_bars(FALSE);
  ASSERT_NE(field(), nullptr);
  // By PositionText's rule 1234 / 150 gives about 8.23 cm, enough text to find dark pixels in the
  // X value.
  field()->SetPosition(1234, 567, 1.0f);
  well(ID_LINKS_POSITION)->SetColor(RGB(0, 128, 0));
  pump();
  picture("bars_classic");
  // The read-outs' text is drawn: dark pixels inside the X value's rectangle.
  const QImage surface = win::window_surface(field()->ValueX().m_hWnd, true);
  int dark = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) dark += qGray(surface.pixel(x, y)) < 100;
  }
  EXPECT_GT(dark, 10);
}

// --- A framework toolbar on a dialog ---------------------------------------------------------------

constexpr UINT IDD_BAR_DIALOG = 0x7F31;
constexpr UINT kHistoryStrip = 130;

// A dialog hosting a CGSToolBar; its update handlers read the two flags, and updates counts the
// calls to OnUpdateOpen.
class BarDialog : public CDialog {
 public:
  CGSToolBar bar;
  BOOL bOpenEnabled = FALSE;
  BOOL bInfoChecked = TRUE;
  int updates = 0;

 protected:
  afx_msg void OnUpdateOpen(CCmdUI* pCmdUI) {
    ++updates;
    pCmdUI->Enable(bOpenEnabled);
  }
  afx_msg void OnUpdateInfo(CCmdUI* pCmdUI) { pCmdUI->SetCheck(bInfoChecked); }
  // The empty handler is enough to keep the button enabled in an update pass that disables
  // commands without handlers.
  afx_msg void OnLocate() {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarDialog, CDialog)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_OPEN, &BarDialog::OnUpdateOpen)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_INFORMATION, &BarDialog::OnUpdateInfo)
  ON_COMMAND(ID_ENTRY_LOCATE_IN_LIBRARY, &BarDialog::OnLocate)
END_MESSAGE_MAP()

class DialogToolBarTest : public ToolkitDockingTest {
 protected:
  void SetUp() override {
    ToolkitDockingTest::SetUp();
    resources::register_program_resources();
    // The function-local static registers the dialog template only once per process, however many
    // tests run SetUp.
    static const bool registered = [] {
      static const res::DialogControlResource controls[] = {
          {0xFFFF, "Static", "Historia przeglądanych aktów: źdźbło", {7, 20, 200, 30}, 0, 0},
      };
      res::add_dialog({IDD_BAR_DIALOG, "Historia", {0, 0, 210, 40}, WS_POPUP | WS_CAPTION, 0, nullptr, 8, controls});
      return true;
    }();
    (void)registered;
    ASSERT_TRUE(dialog.Create(IDD_BAR_DIALOG, frame));
    // The bar is a child of the dialog, not of the frame, sized to its horizontal fixed layout and
    // placed at the dialog's top left.
    ASSERT_TRUE(dialog.bar.CreateEx(&dialog, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS));
    ASSERT_TRUE(dialog.bar.LoadToolBar(kHistoryStrip));
    dialog.bar.SetSizes(CSize(21, 20), CSize(14, 14));
    const CSize size = dialog.bar.CalcFixedLayout(FALSE, TRUE);
    dialog.bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // SW_SHOWNA shows the dialog without activating it.
    dialog.ShowWindow(SW_SHOWNA);
    pump();
  }
  void TearDown() override {
    dialog.DestroyWindow();
    ToolkitDockingTest::TearDown();
  }
  // The style of the button that carries the command, looked up by index.
  UINT style_of(UINT id) { return dialog.bar.GetButtonStyle(dialog.bar.CommandToIndex(id)); }

  BarDialog dialog;
};

TEST_F(DialogToolBarTest, TheDialogsHandlersUpdateTheBar) {
  // The pump at the end of SetUp already ran an idle pass that reached the dialog's handlers.
  EXPECT_GT(dialog.updates, 0) << "the idle pass of the message loop reached the bar";
  // wParam TRUE disables commands that have no handler, which is why ID_ENTRY_ADD_BOOKMARK ends up
  // disabled.
  dialog.bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_GT(dialog.updates, 0);
  EXPECT_TRUE(style_of(ID_ENTRY_OPEN) & TBBS_DISABLED);
  EXPECT_TRUE(style_of(ID_ENTRY_INFORMATION) & TBBS_CHECKED);
  EXPECT_FALSE(style_of(ID_ENTRY_LOCATE_IN_LIBRARY) & TBBS_DISABLED) << "a command handler keeps it enabled";
  EXPECT_TRUE(style_of(ID_ENTRY_ADD_BOOKMARK) & TBBS_DISABLED) << "no handler, disabled on the flag";

  dialog.bOpenEnabled = TRUE;
  dialog.bInfoChecked = FALSE;
  // After the flags change, a second pass with wParam FALSE enables Open and clears the
  // Information check.
  dialog.bar.SendMessage(WM_IDLEUPDATECMDUI, FALSE, 0);
  EXPECT_FALSE(style_of(ID_ENTRY_OPEN) & TBBS_DISABLED);
  EXPECT_FALSE(style_of(ID_ENTRY_INFORMATION) & TBBS_CHECKED);

  ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  CRect area;
  dialog.GetWindowRect(&area);
  const QImage image = DockingTest::picture({dialog.m_hWnd}, area);
  EXPECT_TRUE(save(image.scaled(image.width() * 3, image.height() * 3), "dialog_toolbar.png"));
}

TEST_F(DialogToolBarTest, TheBarIsNoneOfTheFramesControlBars) {
  // A bar whose parent is a dialog is not registered with the frame and has no docking frame.
  for (CControlBar* b : frame->m_listControlBars) EXPECT_NE(b, &dialog.bar);
  EXPECT_EQ(dialog.bar.GetDockingFrame(), nullptr);
  // A framework toolbar right in the frame stays the frame's.
  CGSToolBar own;
  // A bar created right in the frame with id 0xE830 is found among the frame's bars by that id.
  ASSERT_TRUE(own.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), 0xE830));
  EXPECT_EQ(own.GetDockingFrame(), frame);
  EXPECT_EQ(frame->GetControlBar(0xE830), &own);
  own.DestroyWindow();
}

TEST_F(DialogToolBarTest, AHiddenBarIsNotUpdated) {
  // A first pass leaves Open disabled, which the rest of the test relies on.
  dialog.bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  ASSERT_TRUE(style_of(ID_ENTRY_OPEN) & TBBS_DISABLED);
  dialog.bar.ShowWindow(SW_HIDE);
  dialog.updates = 0;
  dialog.bOpenEnabled = TRUE;
  // While the bar is hidden the pass calls no handler and the old disabled style stays.
  dialog.bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_EQ(dialog.updates, 0);
  EXPECT_TRUE(style_of(ID_ENTRY_OPEN) & TBBS_DISABLED);
}

// --- The customize sheet ----------------------------------------------------------------------------

TEST(CustomizeSheetRules, OkTakesTheLastButtonsPlaceAndTheShortcutButtonTheLeft) {
  // OK of the same size as Help takes Help's rectangle; a 60×20 OK keeps its size, aligned to
  // Help's right and top: 421 - 60 = 361 and 200 + 20 = 220.
  const CRect ok(100, 200, 175, 223), help(346, 200, 421, 223);
  EXPECT_EQ(customize_sheet::OkButtonPlace(ok, help), CRect(346, 200, 421, 223));
  EXPECT_EQ(customize_sheet::OkButtonPlace(CRect(0, 0, 60, 20), help), CRect(361, 200, 421, 220));
  // The keys button's left edge mirrors Help's right margin: 428 - 421 = 7, so 7..97 for width 90;
  // with Help at 500 the left edge is clamped to 0.
  EXPECT_EQ(customize_sheet::KeysButtonPlace(help, 428, 90), CRect(7, 200, 97, 223));
  EXPECT_EQ(customize_sheet::KeysButtonPlace(CRect(0, 5, 500, 28), 428, 90), CRect(0, 5, 90, 28));
}

constexpr UINT IDD_SHEET_PAGE = 0x7F32;

class CustomizeSheetTest : public ToolkitDockingTest {
 protected:
  void SetUp() override {
    ToolkitDockingTest::SetUp();
    resources::register_program_resources();
    static const bool registered = [] {
      static const res::DialogControlResource controls[] = {
          {0xFFFF, "Static", "Przeciągnij przycisk na pasek narzędzi: źdźbło", {7, 7, 200, 17}, 0, 0},
      };
      res::add_dialog({IDD_SHEET_PAGE, "Polecenia", {0, 0, 220, 80}, WS_CHILD, 0, nullptr, 8, controls});
      return true;
    }();
    (void)registered;
    // A folder per process id keeps parallel runs apart; it becomes the data folder, where the key
    // bindings are saved.
    folder = base::temp_folder() + "/toolbar_sheet_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    base::set_data_folder(folder);
    // The frame gets one Ctrl+N accelerator, giving the shortcut dialog a table to extend.
    app->m_pMainWnd = mdi;
    const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'N', WORD(ID_FILE_NEW)}};
    mdi->m_hAccelTable = CreateAcceleratorTable(keys, 1);
  }
  void TearDown() override {
    // The observer is cleared here as well, in case the test stopped before clearing it.
    win::set_message_observer(nullptr);
    base::set_data_folder("");
    std::filesystem::remove_all(folder);
    ToolkitDockingTest::TearDown();
  }
  std::vector<ACCEL> frame_keys() {
    // With a null buffer CopyAcceleratorTable returns the entry count, used to size the vector for
    // the second call.
    std::vector<ACCEL> out(size_t(CopyAcceleratorTable(mdi->m_hAccelTable, nullptr, 0)));
    CopyAcceleratorTable(mdi->m_hAccelTable, out.data(), int(out.size()));
    return out;
  }

  std::string folder;
};

TEST_F(CustomizeSheetTest, ASingleOkButtonAndTheShortcutDialogBehindTheLeftButton) {
  CGSPropertyPage page(IDD_SHEET_PAGE, 0);
  CGSToolBarSheet sheet(0, mdi);
  sheet.SetTitle(cp("Dostosuj paski narzędzi"));
  // PSH_HASHELP makes the sheet create a Help button, whose place OK then takes.
  sheet.m_psh.dwFlags |= PSH_HASHELP;
  sheet.AddPage(&page);
  ASSERT_TRUE(sheet.Create(mdi));
  sheet.ShowWindow(SW_SHOW);
  pump();
  CRect client;
  sheet.GetClientRect(&client);
  const auto rect_of = [&sheet](int id) {
    CRect r;
    sheet.GetDlgItem(id)->GetWindowRect(&r);
    sheet.ScreenToClient(&r);
    return r;
  };
  // Help, Apply and Cancel still exist but are hidden, leaving OK as the only visible button.
  for (int id : {IDHELP, int(ID_APPLY_NOW), int(IDCANCEL)}) {
    ASSERT_NE(sheet.GetDlgItem(id), nullptr) << id;
    EXPECT_FALSE(sheet.GetDlgItem(id)->IsWindowVisible()) << id;
  }
  EXPECT_TRUE(sheet.GetDlgItem(IDOK)->IsWindowVisible());
  EXPECT_EQ(rect_of(IDOK), rect_of(IDHELP)) << "OK stands where Help stood";
  CButton& keys = sheet.GetKeysButton();
  ASSERT_NE(keys.m_hWnd, nullptr);
  CRect keys_rect;
  keys.GetWindowRect(&keys_rect);
  sheet.ScreenToClient(&keys_rect);
  EXPECT_EQ(keys_rect.top, rect_of(IDOK).top);
  // The keys button's left edge equals the gap between OK's right edge and the client's right
  // edge.
  EXPECT_EQ(keys_rect.left, client.right - rect_of(IDOK).right);
  CString caption;
  keys.GetWindowText(caption);
  EXPECT_EQ(std::string(caption), "&Klawiatura...");
  ::RedrawWindow(sheet.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  CRect area;
  sheet.GetWindowRect(&area);
  const QImage image = DockingTest::picture({sheet.m_hWnd}, area);
  EXPECT_TRUE(save(image.scaled(image.width() * 2, image.height() * 2), "customize_sheet.png"));

  // The shortcut button opens the dialog; Ctrl+J given to "Plik:Nowy" there is installed in the
  // frame and saved.
  constexpr UINT kScript = WM_APP + 0x61;
  int dialogs = 0;
  win::set_message_observer([&](HWND h, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG && ::GetDlgItem(h, resources::IDC_KEY_HOTKEY)) ::PostMessage(h, kScript, 0, 0);
    if (message != kScript) return;
    ++dialogs;
    CWnd* dialog = CWnd::FromHandle(h);
    // Sends the notification a control would send to the dialog, so the dialog's handlers run as
    // if the user had acted.
    const auto notify = [dialog](int id, WORD code) {
      dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(dialog->GetDlgItem(id)->m_hWnd));
    };
    auto* categories = static_cast<CListBox*>(dialog->GetDlgItem(resources::IDC_KEY_CATEGORIES));
    EXPECT_GT(categories->GetCount(), 0) << "the frame's commands are listed";
    // Picks the first category and its first command, types Ctrl+J, assigns it and closes with OK.
    categories->SetCurSel(0);
    notify(resources::IDC_KEY_CATEGORIES, LBN_SELCHANGE);
    auto* commands = static_cast<CListBox*>(dialog->GetDlgItem(resources::IDC_KEY_COMMANDS));
    commands->SetCurSel(0);
    notify(resources::IDC_KEY_COMMANDS, LBN_SELCHANGE);
    static_cast<CHotKeyCtrl*>(dialog->GetDlgItem(resources::IDC_KEY_HOTKEY))->SetHotKey('J', HOTKEYF_CONTROL);
    notify(resources::IDC_KEY_HOTKEY, EN_CHANGE);
    notify(resources::IDC_KEY_ASSIGN, BN_CLICKED);
    notify(IDOK, BN_CLICKED);
  });
  // Clicks the keys button by sending its command to the sheet; pumping lets the posted script
  // message run.
  sheet.SendMessage(WM_COMMAND, MAKEWPARAM(0x3040, BN_CLICKED), reinterpret_cast<LPARAM>(keys.m_hWnd));
  pump();
  win::set_message_observer(nullptr);
  // Exactly one shortcut dialog was opened and scripted.
  EXPECT_EQ(dialogs, 1);
  bool bound = false;
  for (const ACCEL& a : frame_keys()) bound = bound || (a.key == 'J' && (a.fVirt & FCONTROL));
  EXPECT_TRUE(bound) << "Ctrl+J is one of the frame's keys";
  SECKeyBindingTable saved;
  CString file;
  // The binding table's file name is looked up to check the assignment was written to the data
  // folder.
  saved.GetFileName(file, true);
  EXPECT_TRUE(std::filesystem::exists(std::string(file))) << std::string(file);
  sheet.DestroyWindow();
}

}  // namespace
}  // namespace lumo::test
