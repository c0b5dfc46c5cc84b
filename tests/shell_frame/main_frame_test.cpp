// The main frame: its bars and panes, its stored placement (and the placements it refuses), full
// screen and always on top, the background's click, the close that the work can stop, and the
// sheet frames (the sheet limit, a picture taking its act's place and giving it back).
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/gs_toolbar_edit_btn.h"
#include "platform/base/cp1250.h"
#include "platform/base/registry_store.h"
#include "platform/base/temp_folder.h"
#include "platform/controls/standard_controls.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/menu.h"
#include "platform/framework/prompter.h"
#include "platform/framework/view.h"
#include "platform/shell/services.h"
#include "platform/win/cmd_ui.h"
#include "platform/win/monitors.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/child_frames.h"
#include "shell/frame_placement.h"
#include "shell/lumo_app.h"
#include "shell/lumo_kal_doc.h"
#include "shell/main_frame.h"
#include "tests/gallery/gallery.h"
#include "tests/shell_frame/frame_fixture.h"
#include "toolkit/frame/registry.h"

namespace lumo::test {
namespace {

// --- Placement rules -------------------------------------------------------------------------------

TEST(FramePlacement, OnlyTenReadableNumbersMeetingAScreenAreUsed) {
  // Two screens side by side, each with a monitor rectangle and a smaller work rectangle. The
  // first spans 0..1024 by 0..768; the second spans x 1024..2944 by y 0..1080.
  const std::vector<win::ScreenArea> screens = {{{0, 0, 1024, 768}, {0, 0, 1024, 740}, true},
                                                {{1024, 0, 2944, 1080}, {1024, 0, 2944, 1050}, false}};
  struct Case {
    const char* text;
    bool used;
  };
  // Ten numbers, the last four being the normal rectangle's left, top, right and bottom. For
  // example, 3000,20,3800,620 starts past x 2944, the right edge of the second screen, so it meets
  // no screen.
  const Case cases[] = {
      {"0,1,-1,-1,-1,-1,10,20,810,620", true},
      {"2,3,-1,-1,-8,-8,1100,50,1900,650", true},   // on the second screen
      {"0,1,-1,-1,-1,-1,-700,-500,10,20", true},    // a corner still on screen
      {"0,1,-1,-1,-1,-1,10,20,810", false},          // nine numbers
      {"0,1,-1,-1,-1,-1,10,20,810,620,5", false},    // eleven
      {"0,1,-1,-1,-1,-1,3000,20,3800,620", false},   // right of every screen
      {"0,1,-1,-1,-1,-1,-900,-700,-100,-10", false}, // above and left of every screen
      {"0,1,-1,-1,-1,-1,10,1100,810,1700", false},   // below them
      {"0,1,-1,-1,-1,-1,810,620,10,20", false},      // an inside-out rectangle
      {"0,1,-1,-1,-1,-1,10,20,10,620", false},       // no width
      {"0,1,x,-1,-1,-1,10,20,810,620", false},
      {"0,1,-1,-1,-1,-1,10,20,810,620x", false},
      {"-2,1,-1,-1,-1,-1,10,20,810,620", false},     // negative flags
      {"0,1,-1,-1,-1,-1,10,20,99999999999,620", false},
      {"", false},
      {",,,,,,,,,", false},
  };
  for (const Case& c : cases) {
    // Usable both parses the text and tests it against the given screens; any failure gives an
    // empty optional.
    const std::optional<WINDOWPLACEMENT> wp = frame_placement::Usable(c.text, screens);
    EXPECT_EQ(wp.has_value(), c.used) << c.text;
    // Even a used placement returns showCmd 0, whatever the text held (1 or 3 here), so the
    // program keeps the choice of how to show the window.
    if (wp) { EXPECT_EQ(wp->showCmd, 0u) << "the show command is the program's"; }
  }
  // Parse alone ignores the screens; formatting its result gives back the same ten numbers.
  const std::optional<WINDOWPLACEMENT> wp = frame_placement::Parse("2,3,-1,-1,-8,-8,1100,50,1900,650");
  ASSERT_TRUE(wp);
  EXPECT_EQ(frame_placement::Format(*wp), "2,3,-1,-1,-8,-8,1100,50,1900,650");
}

TEST(FramePlacement, FullScreenPutsTheFrameOutsideTheScreen) {
  // Monitor 0,0,1024,768 with frame edges 4,42,4,4: left and right grow by 4 and bottom by 4 (-4,
  // 1028, 772). The top moves up by 42 less 2, so it lands at -40.
  const RECT full = frame_placement::FullScreenRect({0, 0, 1024, 768}, {4, 42, 4, 4});
  EXPECT_EQ(full.left, -4);
  EXPECT_EQ(full.top, -40);  // two pixels of the caption's edge stay below the top
  EXPECT_EQ(full.right, 1028);
  EXPECT_EQ(full.bottom, 772);
}

// --- The frame -------------------------------------------------------------------------------------

TEST_F(FrameTest, StandsWithItsBarsAndPanes) {
  CMainFrame* frame = MakeFrame();
  // A fixed 1000x640 frame, wide enough for the four shown bars to sit in one row.
  frame->MoveWindow(0, 0, 1000, 640);
  pump();
  // Titles in bar index order; index 4, "Formularz", starts hidden, as a later test shows it
  // appears with a picture.
  const char* titles[] = {"Standardowy", "Widok", "Nawigator", "Indeksy", "Formularz"};
  for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
    SECCustomToolBar* bar = frame->GetToolBar(i);
    ASSERT_NE(bar, nullptr);
    CString title;
    bar->GetWindowText(title);
    EXPECT_EQ(Utf8(title), titles[i]);
    // Only the fifth bar is hidden at start.
    EXPECT_EQ(bar->IsVisible() != FALSE, i != 4) << titles[i];
  }
  // The four shown bars share the top row, left to right.
  CRect previous;
  for (int i = 0; i < 4; ++i) {
    CRect rect;
    frame->GetToolBar(i)->GetWindowRect(&rect);
    if (i > 0) {
      EXPECT_EQ(rect.top, previous.top) << titles[i];
      // Each bar must start more than half the previous bar's width to its right, so stacked or
      // overlapping bars fail.
      EXPECT_GT(rect.left, previous.left + previous.Width() / 2) << titles[i];
    }
    previous = rect;
  }
  // The query box stands in its place on "Standardowy".
  SECCustomToolBar* standard = frame->GetToolBar(0);
  // The query box is a child of the toolbar carrying the command's id; its left edge must match
  // the slot of the button holding that command.
  HWND box = ::GetDlgItem(standard->m_hWnd, resources::ID_SEARCH_QUERY_BOX);
  ASSERT_NE(box, nullptr);
  const CRect slot = standard->GetItemRect(standard->FindButtonByCommand(resources::ID_SEARCH_QUERY_BOX));
  EXPECT_EQ(gallery::rect_in(box, standard->m_hWnd).left, slot.left);
  EXPECT_TRUE(standard->IsCoolLook());
  // Text typed into the query box shows in its edit field.
  ::SetWindowText(box, base::cp1250::from_utf8("ochrona środowiska").c_str());
  // The edit field is the box's first child window.
  HWND field = ::GetWindow(box, GW_CHILD);
  ASSERT_NE(field, nullptr);
  // Pictured twice, once client-only and once as the whole window; the flag goes to both Picture
  // and rect_in so the coordinates agree.
  for (bool whole : {false, true}) {
    gallery::Picture frame_picture(frame->m_hWnd, whole ? "query_box_text_whole" : "query_box_text", whole);
    RECT typed = gallery::rect_in(field, frame->m_hWnd, whole);
    // Shrunk by one pixel each side so the field's border is not counted as dark text.
    typed = RECT{typed.left + 1, typed.top + 1, typed.right - 1, typed.bottom - 1};
    EXPECT_GT(frame_picture.dark(typed), 30);
  }

  // "Spisy" stands at the left, 265 pixels wide; "Nawigator" waits hidden at the bottom.
  ASSERT_NE(frame->GetContentsBar(), nullptr);
  ASSERT_NE(frame->GetNavigatorBar(), nullptr);
  EXPECT_TRUE(frame->GetContentsBar()->IsVisible());
  EXPECT_FALSE(frame->GetNavigatorBar()->IsVisible());
  CRect contents;
  frame->GetContentsBar()->GetWindowRect(&contents);
  CRect mdi_client;
  ::GetWindowRect(frame->m_hWndMDIClient, &mdi_client);
  // Allows 8 pixels either way around 265 for the bar's borders.
  EXPECT_NEAR(contents.Width(), 265, 8);
  // The contents bar ends at most 4 pixels past the MDI client's left edge, so it is docked beside
  // the client, not over it.
  EXPECT_LE(contents.right, mdi_client.left + 4);
  // The same command toggles: the first send shows the navigator, the second hides it again.
  frame->SendMessage(WM_COMMAND, resources::ID_VIEW_NAVIGATOR_BAR);
  pump();
  EXPECT_TRUE(frame->GetNavigatorBar()->IsVisible());
  gallery::Picture(frame->m_hWnd, "main_frame_navigator");
  frame->SendMessage(WM_COMMAND, resources::ID_VIEW_NAVIGATOR_BAR);
  pump();
  EXPECT_FALSE(frame->GetNavigatorBar()->IsVisible());

  CGSStatusBar& status = frame->GetStatusBar();
  // Pane 0 carries id 0; the others follow in this order, the standard num and caps indicators
  // among them.
  const UINT panes[] = {0, resources::ID_INDICATOR_ACT, resources::ID_INDICATOR_FOUND_WORDS, ID_INDICATOR_NUM,
                        ID_INDICATOR_CAPS, resources::ID_INDICATOR_DATE, resources::ID_INDICATOR_MARK};
  ASSERT_EQ(status.GetPaneCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(status.GetItemID(i), panes[i]) << i;
  // The leading space is part of the expected text.
  EXPECT_EQ(Utf8(status.GetPaneText(0)), " Naciśnij przycisk F1 aby uzyskać pomoc");

  // The client shows the desktop colour and the program's name in its lower right corner.
  gallery::Picture picture(frame->m_hWnd, "main_frame");
  const RECT client = gallery::rect_in(frame->m_hWndMDIClient, frame->m_hWnd);
  // The centre of the client, away from the corner text, must be exactly this colour.
  EXPECT_EQ(picture.pixel((client.left + client.right) / 2, (client.top + client.bottom) / 2), 0x808000u);
  // A 180x60 area in the client's lower right, where the name is drawn.
  const RECT corner{client.right - 180, client.bottom - 60, client.right, client.bottom};
  EXPECT_GT(picture.count(corner, 0xFFFFFFu), 40) << "white letters";
  EXPECT_GT(picture.count(corner, 0x000000u), 40) << "black shadow";
  EXPECT_GT(picture.count(corner, 0xC0C0C0u), 40) << "face-coloured letters";
  // Toolbar buttons carry their images (embossed where a command has no handler yet).
  CRect bar;
  standard->GetWindowRect(&bar);
  frame->ScreenToClient(&bar);
  // Over 400 pixels in the bar differ from the face colour 0xC0C0C0, so the buttons draw images
  // rather than blank faces.
  EXPECT_GT(bar.Width() * bar.Height() - picture.count(bar, 0xC0C0C0u), 400);
}

TEST_F(FrameTest, TheBarMenuListsTheToolbarsAndTogglesThem) {
  CMainFrame* frame = MakeFrame();
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // Fills the popup with the bar entries and the customising commands.
  frame->BuildBarMenu(menu);
  std::vector<std::string> texts;
  for (const auto& item : framework::menu_items(menu.GetSafeHmenu())) texts.push_back(Utf8(item.text));
  // The five toolbars, then "Nawigator" and "Spisy", two items without text, then the two
  // customising entries.
  EXPECT_EQ(texts, (std::vector<std::string>{"Standardowy", "Widok", "Nawigator", "Indeksy", "Formularz", "Nawigator",
                                             "Spisy", "", "", "Paski narzędzi...", "&Dostosuj..."}));
  // Command ID_TOOLBAR_FIRST + i stands for bar i: the first is checked, the fifth is not while
  // hidden.
  EXPECT_TRUE(menu.GetMenuState(resources::ID_TOOLBAR_FIRST, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(menu.GetMenuState(resources::ID_TOOLBAR_FIRST + 4, MF_BYCOMMAND) & MF_CHECKED);
  // Each send of ID_TOOLBAR_FIRST + 1 toggles the second bar.
  frame->SendMessage(WM_COMMAND, resources::ID_TOOLBAR_FIRST + 1);
  pump();
  EXPECT_FALSE(frame->GetToolBar(1)->IsVisible());
  frame->SendMessage(WM_COMMAND, resources::ID_TOOLBAR_FIRST + 1);
  pump();
  EXPECT_TRUE(frame->GetToolBar(1)->IsVisible());
}

TEST_F(FrameTest, PlacementIsStoredAtCloseAndRestoredAtTheNextStart) {
  CMainFrame* frame = MakeFrame();
  // An unusual position and size, so the restore cannot match by falling back to a default.
  frame->MoveWindow(40, 30, 700, 520);
  pump();
  WINDOWPLACEMENT before;
  ASSERT_TRUE(::GetWindowPlacement(frame->m_hWnd, &before));
  CloseFrame(frame);
  const std::string stored = StoredValue(CMainFrame::kPlacementValue);
  // Flags 0 for a window closed in its normal state.
  EXPECT_EQ(stored.substr(0, 2), "0,") << stored;

  frame = MakeFrame();
  WINDOWPLACEMENT after;
  ASSERT_TRUE(::GetWindowPlacement(frame->m_hWnd, &after));
  // Only the normal rectangle is compared, since the show command is not taken from the stored
  // text.
  EXPECT_EQ(CRect(after.rcNormalPosition), CRect(before.rcNormalPosition));

  // Maximised: flags 2, and the next start shows the window maximised.
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  pump();
  CloseFrame(frame);
  EXPECT_EQ(StoredValue(CMainFrame::kPlacementValue).substr(0, 2), "2,");
  // Set to normal first, so only the stored flags 2 can turn it into maximised.
  app_->m_nCmdShow = SW_SHOWNORMAL;
  frame = MakeFrame();
  EXPECT_EQ(app_->m_nCmdShow, SW_SHOWMAXIMIZED);
}

TEST_F(FrameTest, TheToolbarLayoutComesBackAtTheNextStart) {
  CMainFrame* frame = MakeFrame();
  frame->MoveWindow(0, 0, 1000, 640);
  pump();
  // "Widok" hidden, "Indeksy" without its first button, the classic look.
  frame->SendMessage(WM_COMMAND, resources::ID_TOOLBAR_FIRST + 1);
  SECCustomToolBar* indexes = frame->FindToolBar(resources::IDR_TOOLBAR_INDEXES);
  ASSERT_NE(indexes, nullptr);
  // The count before removal, for comparison after the restart.
  const int buttons = indexes->GetBtnCount();
  indexes->RemoveButton(0);
  frame->GetToolBarManager()->EnableCoolLook(FALSE);
  pump();
  gallery::Picture(frame->m_hWnd, "main_frame_classic");
  CloseFrame(frame);

  frame = MakeFrame();
  frame->MoveWindow(0, 0, 1000, 640);
  pump();
  ASSERT_NE(frame->FindToolBar(resources::IDR_TOOLBAR_VIEW), nullptr);
  EXPECT_FALSE(frame->FindToolBar(resources::IDR_TOOLBAR_VIEW)->IsVisible());
  EXPECT_TRUE(frame->FindToolBar(resources::IDR_TOOLBAR_STANDARD)->IsVisible());
  // One button fewer than before, so the removal was stored and read back.
  EXPECT_EQ(frame->FindToolBar(resources::IDR_TOOLBAR_INDEXES)->GetBtnCount(), buttons - 1);
  EXPECT_FALSE(frame->GetToolBarManager()->IsCoolLook());
  EXPECT_FALSE(frame->FindToolBar(resources::IDR_TOOLBAR_FORM)->IsVisible()) << "hidden until a picture shows";
  // The reload neither duplicates nor drops a bar.
  EXPECT_EQ(frame->GetToolBarManager()->GetBars().size(), size_t(CMainFrame::kToolBarCount));
  // The query box is back on "Standardowy".
  EXPECT_NE(::GetDlgItem(frame->FindToolBar(resources::IDR_TOOLBAR_STANDARD)->m_hWnd, resources::ID_SEARCH_QUERY_BOX),
            nullptr);
}

TEST_F(FrameTest, AStoredPlacementOffEveryScreenOrMalformedIsIgnored) {
  const RECT screen = win::screen_areas().front().monitor;
  // A rectangle 50 pixels past the first screen's right edge and 600 wide.
  const std::string off = "0,1,-1,-1,-1,-1," + std::to_string(screen.right + 50) + ",10," +
                          std::to_string(screen.right + 650) + ",500";
  // Off to the right, nine numbers, and far up and left. Each pass stores its own text before
  // making a frame.
  for (const std::string& text : {off, std::string("0,1,-1,-1,-1,-1,10,20,810"), std::string("0,1,-1,-1,-1,-1,-5000,-4000,-4500,-3900")}) {
    StoreValue(CMainFrame::kPlacementValue, text);
    CMainFrame* frame = MakeFrame();
    CRect rect;
    frame->GetWindowRect(&rect);
    // Whatever was stored, the frame meets a screen and starts left of the first screen's right
    // edge.
    EXPECT_TRUE(frame_placement::MeetsAScreen(rect, win::screen_areas())) << text;
    EXPECT_LT(rect.left, screen.right) << text;
    frame->DestroyWindow();
    pump();
  }
}

TEST_F(FrameTest, FullScreenCoversTheScreenAndComesBack) {
  CMainFrame* frame = MakeFrame();
  frame->MoveWindow(40, 30, 700, 520);
  pump();
  CRect before;
  frame->GetWindowRect(&before);
  // Always-on-top is set first, so the test can see full screen clear it.
  ASSERT_TRUE(frame->SetAlwaysOnTop(TRUE));
  EXPECT_TRUE(frame->GetExStyle() & WS_EX_TOPMOST);

  frame->SendMessage(WM_COMMAND, resources::ID_FULL_SCREEN);
  pump();
  EXPECT_TRUE(frame->IsFullScreen());
  EXPECT_FALSE(frame->IsAlwaysOnTop()) << "full screen leaves always-on-top first";
  EXPECT_FALSE(frame->GetStatusBar().IsVisible());
  // The request returns FALSE while full screen is on.
  EXPECT_FALSE(frame->SetAlwaysOnTop(TRUE)) << "refused while full screen";
  CRect client;
  frame->GetClientRect(&client);
  const RECT screen = win::screen_areas().front().monitor;
  // The window covers the screen; only its top two pixels' row is left to the desktop.
  CRect whole;
  frame->GetWindowRect(&whole);
  // The window is at least as wide as the screen, and at most 2 pixels short of its height,
  // matching the top of -40 worked out above.
  EXPECT_GE(whole.Width(), screen.right - screen.left);
  EXPECT_GE(whole.Height(), screen.bottom - screen.top - 2);
  // The client takes all but the caption's room, so the status bar and caption are outside it.
  EXPECT_GE(client.Height(), screen.bottom - screen.top - 2 - 40) << "no status bar, no caption inside";

  // Closing in full screen stores the placement from before it.
  CloseFrame(frame);
  const std::optional<WINDOWPLACEMENT> wp = frame_placement::Parse(StoredValue(CMainFrame::kPlacementValue));
  ASSERT_TRUE(wp);
  // The stored normal rectangle is the one from before full screen, not the enlarged window.
  EXPECT_EQ(CRect(wp->rcNormalPosition), before);
}

TEST_F(FrameTest, AClickOnTheBackgroundOpensAPageOnlyWhenAnAddressIsSet) {
  CMainFrame* frame = MakeFrame();
  std::vector<std::string> opened;
  // Replaces the URL opener with a recorder that reports success; it is reset at the end so later
  // tests get the default.
  shell::set_url_opener([&opened](const CString& url) {
    opened.push_back(url.str());
    return true;
  });
  HWND client = frame->m_hWndMDIClient;
  ::SendMessage(client, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  ::SendMessage(client, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  // With no address set, a full click opens nothing.
  EXPECT_TRUE(opened.empty());
  frame->GetBackground().SetPageAddress("https://www.example.org/");
  ::SendMessage(client, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  // Once an address is set, the button-down alone opens the page; no button-up is sent.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://www.example.org/"}));
  // Passing nullptr removes the recorder, which holds a reference to this test's local vector.
  shell::set_url_opener(nullptr);
}

TEST_F(FrameTest, ClosingAChangedWorkAndCancellingKeepsTheProgramAndWritesNothing) {
  CMainFrame* frame = MakeFrame();
  CLumoKALDoc* work = NewWork();
  work->SetModifiedFlag(TRUE);
  // The fixture's prompter answers the next question with IDCANCEL.
  prompts_.answers = {IDCANCEL};
  frame->SendMessage(WM_CLOSE);
  pump();
  EXPECT_TRUE(::IsWindow(frame->m_hWnd));
  EXPECT_EQ(prompts_.asked.size(), 1u);
  // Nothing is stored: the cancelled close stops before the placement is written.
  EXPECT_TRUE(StoredValue(CMainFrame::kPlacementValue).empty());
  EXPECT_TRUE(work->IsModified());
  // Cleared before the test ends, so the work is no longer marked changed.
  work->SetModifiedFlag(FALSE);
}

TEST_F(FrameTest, MouseAssignmentsAreStoredInTheirExactBytesAtClose) {
  CMainFrame* frame = MakeFrame();
  frame->GetMouseManager()->SetActionCommand(kMouseContextPicture, 32957);
  frame->GetMouseManager()->SetActionCommand(kMouseContextText, 32793);
  CloseFrame(frame);
  SECRegistry registry;
  ASSERT_TRUE(registry.Connect(HKEY_LOCAL_MACHINE));
  ASSERT_TRUE(registry.Open("Software\\Fenwar\\LumoKAL", KEY_READ));
  CByteArray bytes;
  ASSERT_TRUE(registry.QueryBinaryValue("Mouse", bytes));
  // The two command numbers appear little-endian: 32793 is 0x8019 (0x19,0x80,0,0) and 32957 is
  // 0x80BD (0xBD,0x80,0,0).
  const std::vector<BYTE> expected = {2, 0, 0, 0, 1, 0, 0, 0, 0x19, 0x80, 0, 0, 2, 0, 0, 0, 0xBD, 0x80, 0, 0};
  EXPECT_EQ(std::vector<BYTE>(bytes.GetData(), bytes.GetData() + bytes.GetSize()), expected);
  // The next frame has them back, the rulers mode included.
  frame = MakeFrame();
  EXPECT_EQ(frame->GetMouseManager()->GetActionCommand(kMouseContextPicture), 32957);
  EXPECT_EQ(frame->GetMouseManager()->GetActionCommand(kMouseContextText), 32793);
}

// --- Sheets ----------------------------------------------------------------------------------------

TEST_F(FrameTest, TheSheetPastTheLimitIsRefusedWithItsMessage) {
  CMainFrame* frame = MakeFrame();
  // The limit is set to 8 for this test.
  app_->GetUserData().m_nMaxSheets = 8;
  CLumoKALDoc* work = NewWork();
  for (int i = 0; i < 8; ++i) ASSERT_NE(OpenTextSheet(work), nullptr) << i;
  EXPECT_EQ(sheets::TextFrameCount(), 8);
  EXPECT_TRUE(prompts_.asked.empty());
  // The ninth sheet returns nullptr, asks exactly one question and leaves the count at 8.
  EXPECT_EQ(OpenTextSheet(work), nullptr);
  ASSERT_EQ(prompts_.asked.size(), 1u);
  // rfind with position 0 returning 0 means the message starts with this text.
  EXPECT_EQ(prompts_.asked[0].rfind("Program nie może utworzyć nowego arkusza ponieważ ich liczba", 0), 0u);
  EXPECT_EQ(sheets::TextFrameCount(), 8);
  EXPECT_EQ(frame->GetSheetCount(), 8);
}

TEST_F(FrameTest, APictureTakesItsActsPlaceAndGivesItBack) {
  CMainFrame* frame = MakeFrame();
  CLumoKALDoc* work = NewWork();
  std::vector<CMDIChildWnd*> acts;
  // The acts show topics 100, 101 and 102.
  for (int i = 0; i < 3; ++i) acts.push_back(OpenTextSheet(work, 100 + i));
  acts[1]->SetWindowText("Dz.U. 1998 nr 21 poz. 94");
  // The second act is the current one when the picture opens from it.
  static_cast<CChildKALFrame*>(acts[1])->ActivateFrame();
  pump();
  EXPECT_EQ(work->GetCurrentView(), acts[1]->GetActiveView());
  CChildBMPFrame* picture = OpenPictureSheet();
  ASSERT_NE(picture, nullptr);
  pump();
  // The picture stands at index 1 in place of the act it came from; the sheet count stays 3.
  std::vector<SECWorksheet*> order = frame->m_sheets;
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], acts[0]);
  EXPECT_EQ(order[1], picture);
  EXPECT_EQ(order[2], acts[2]);
  CString caption;
  picture->GetWindowText(caption);
  EXPECT_EQ(Utf8(caption), "Dz.U. 1998 nr 21 poz. 94");
  // The picture takes the act's topic, 101, and its caption.
  EXPECT_EQ(picture->m_nTopic, 101);
  EXPECT_EQ(work->GetCurrentPictureView(), picture->GetActiveView());
  SECCustomToolBar* form = frame->FindToolBar(resources::IDR_TOOLBAR_FORM);
  EXPECT_TRUE(form->IsVisible()) << "shown with a picture";
  // Its position field starts at 0, 0 and greyed, with its labels.
  auto* field = dynamic_cast<CGSToolbarEditBtn*>(form->GetButton(form->FindButtonByCommand(resources::ID_PICTURE_POSITION)));
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->HasLabels());
  EXPECT_EQ(Utf8(field->GetXText()), "");
  EXPECT_FALSE(field->ValueX().IsWindowEnabled());
  field->EnableFields(TRUE);
  // At scale 1.0, 300 and 150 show as 2.00 cm and 1.00 cm, so 150 units make one centimetre here.
  field->SetPosition(300, 150, 1.0f);
  EXPECT_EQ(Utf8(field->GetXText()), "2.00 cm");
  EXPECT_EQ(Utf8(field->GetYText()), "1.00 cm");
  ASSERT_TRUE(form->IsFloating());
  // The bar floats, and its window two parents up is the floating frame that gets pictured.
  const HWND floating = form->GetParent()->GetParent()->m_hWnd;
  gallery::Picture bar_picture(floating, "main_frame_form_bar", true);
  const RECT field_area = gallery::rect_in(field->CWnd::m_hWnd, floating, true);
  bar_picture.save_enlarged(field_area, "main_frame_form_field");
  // Both labels and both values are drawn.
  const RECT labels{field_area.left, field_area.top, field_area.left + 24, field_area.bottom};
  const RECT values{field_area.left + 24, field_area.top, field_area.right, field_area.bottom};
  EXPECT_GT(bar_picture.dark(labels), 20);
  EXPECT_GT(bar_picture.dark(values), 40);

  // The picture brings its act back: the new sheet takes its place and history, the picture goes.
  work->SetSavedTopic(101);
  CMDIChildWnd* back = OpenTextSheet(work, 101);
  ASSERT_NE(back, nullptr);
  pump();
  order = frame->m_sheets;
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[1], back);
  EXPECT_EQ(sheets::PictureFrameCount(), 0);
  EXPECT_EQ(work->GetCurrentPictureView(), nullptr);
  // The last history entry of the new sheet comes from topic 101.
  EXPECT_EQ(LastHistorySource(back), 101);
  EXPECT_FALSE(frame->FindToolBar(resources::IDR_TOOLBAR_FORM)->IsVisible());
}

TEST_F(FrameTest, SheetsShowAsTabsNamedByTheirCaptions) {
  CMainFrame* frame = MakeFrame();
  frame->MoveWindow(0, 0, 900, 600);
  // Workbook mode is on from the start.
  EXPECT_TRUE(frame->GetWorkbookMode());
  CLumoKALDoc* work = NewWork();
  const char* captions[] = {"Dz.U. 1998 nr 21 poz. 94", "Zażółć gęślą jaźń", "Ustawa o ochronie środowiska"};
  std::vector<CMDIChildWnd*> acts;
  for (int i = 0; i < 3; ++i) {
    acts.push_back(OpenTextSheet(work, 200 + i));
    ASSERT_NE(acts.back(), nullptr);
    // Captions are set in CP1250 and read back as UTF-8 below, so the Polish letters must survive
    // both conversions.
    acts.back()->SetWindowText(CString(base::cp1250::from_utf8(captions[i])));
  }
  pump();
  ASSERT_EQ(frame->GetSheetCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Utf8(frame->GetSheetLabel(frame->GetSheet(i))), captions[i]);
  // The current text view is the last sheet's, whatever class the view is.
  EXPECT_EQ(work->GetCurrentView(), acts[2]->GetActiveView());
  gallery::Picture picture(frame->m_hWnd, "main_frame_sheets");
  // Every tab carries its label: text is drawn inside each tab below the client.
  for (int i = 0; i < 3; ++i) {
    workbook::TabPoints points;
    ASSERT_TRUE(frame->GetTabPolygon(frame->GetSheet(i), points));
    CRect text;
    frame->GetTabTextRect(points.data(), workbook::kIconSize, text);
    // More than 15 dark pixels inside each tab's text rectangle.
    EXPECT_GT(picture.dark(text), 15) << i;
  }
  // A click on the first tab makes its sheet the current one.
  workbook::TabPoints first;
  ASSERT_TRUE(frame->GetTabPolygon(frame->GetSheet(0), first));
  // 20 pixels right of and 8 below the tab polygon's first point, which lands inside the first
  // tab.
  frame->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first[0].x + 20, first[0].y + 8));
  frame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(first[0].x + 20, first[0].y + 8));
  pump();
  EXPECT_EQ(frame->MDIGetActive(), acts[0]);
  EXPECT_EQ(work->GetCurrentView(), acts[0]->GetActiveView());
  // Ctrl+F6 (the next sheet) makes the sheet brought forward the current one as well, and back.
  frame->MDINext();
  pump();
  ASSERT_NE(frame->MDIGetActive(), acts[0]);
  EXPECT_EQ(work->GetCurrentView(), frame->MDIGetActive()->GetActiveView());
  frame->MDIPrev();
  pump();
  EXPECT_EQ(frame->MDIGetActive(), acts[0]);
  EXPECT_EQ(work->GetCurrentView(), acts[0]->GetActiveView());
  // Closing it: the work finds the sheet now active as its current one.
  acts[0]->SendMessage(WM_CLOSE);
  pump();
  ASSERT_NE(frame->MDIGetActive(), nullptr);
  EXPECT_EQ(work->GetCurrentView(), frame->MDIGetActive()->GetActiveView());
  // Switched off in the options, the tabs go and the client takes their room.
  frame->SetWorkbookMode(FALSE);
  CRect area;
  frame->GetTabAreaRect(area);
  CRect client;
  ::GetWindowRect(frame->m_hWndMDIClient, &client);
  frame->ScreenToClient(&client);
  EXPECT_EQ(area, client);
}

// A window that takes the commands of a context menu and disables one of its items.
class MenuTarget : public CWnd {
 public:
  // Records each command the menu delivers to this window.
  std::vector<UINT> commands;

 protected:
  // 32980 is recorded when handled; 32981 is greyed by its update handler.
  afx_msg void OnFirst() { commands.push_back(32980); }
  afx_msg void OnUpdateSecond(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuTarget, CWnd)
  ON_COMMAND(32980, &MenuTarget::OnFirst)
  ON_UPDATE_COMMAND_UI(32981, &MenuTarget::OnUpdateSecond)
END_MESSAGE_MAP()

TEST_F(FrameTest, AContextMenuIsTrackedForItsTarget) {
  CMainFrame* frame = MakeFrame();
  MenuTarget target;
  // A child of the frame with id 4711, so the frame can route commands to it.
  ASSERT_TRUE(target.Create(nullptr, "cel", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 4711));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 32980, "&Otwórz");
  menu.AppendMenu(MF_STRING, 32981, "Drukuj listę");
  UINT second_state = 0;
  CWnd* target_while_up = nullptr;
  // The chooser replaces showing the menu: it reads the second item's state and the frame's target
  // while the menu is up, then picks 32980.
  framework::set_menu_chooser([&](HMENU shown, HWND, POINT) -> UINT {
    second_state = ::GetMenuState(shown, 32981, MF_BYCOMMAND);
    target_while_up = frame->GetMenuTarget();
    return 32980;
  });
  frame->TrackContextMenu(&menu, CPoint(20, 20), &target);
  framework::set_menu_chooser(nullptr);
  EXPECT_EQ(target_while_up, &target);
  // The target is cleared once tracking ends.
  EXPECT_EQ(frame->GetMenuTarget(), nullptr);
  EXPECT_TRUE(second_state & MF_GRAYED) << "the target's update handler ran";
  // The chosen command is posted, not sent, so it reaches the target only after the pump.
  EXPECT_TRUE(target.commands.empty()) << "the command is posted";
  pump();
  EXPECT_EQ(target.commands, (std::vector<UINT>{32980}));
  // Destroyed before the local CWnd goes out of scope.
  target.DestroyWindow();
}

TEST_F(FrameTest, ClosingTheLastSheetOfAChangedWorkAsksNothing) {
  MakeFrame();
  CLumoKALDoc* work = NewWork();
  CMDIChildWnd* sheet = OpenTextSheet(work);
  work->SetModifiedFlag(TRUE);
  // Command 32887 sent to the sheet closes it, as the zero text-frame count below shows.
  sheet->SendMessage(WM_COMMAND, 32887);
  pump();
  EXPECT_TRUE(prompts_.asked.empty());
  EXPECT_EQ(sheets::TextFrameCount(), 0);
  // The changed work stays current and unsaved after its last sheet closes.
  EXPECT_EQ(CLumoKALDoc::GetCurrentWork(), work);
  EXPECT_TRUE(work->IsModified());
  work->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace lumo::test
