#include "toolkit/widgets/key_binding_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/base/cp1250.h"
#include "platform/base/damaged_files.h"
#include "platform/controls/hot_key_ctrl.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/mdi.h"
#include "platform/framework/menu_bar.h"
#include "platform/res/resource_store.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_surface.h"
#include "platform/framework/frame_wnd.h"
#include "resources/program_resources.h"
#include "tests/framework/framework_fixture.h"
#include "toolkit/widgets/command_catalog.h"
#include "toolkit/widgets/key_binding_file.h"
#include "toolkit/widgets/user_files.h"
#include "tests/support/surface_png.h"

namespace lumo::test {
namespace {

class KeyBindingTableTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    static const bool registered = (resources::register_strings(), resources::register_toolkit_resources(), true);
    (void)registered;
    SECKeyBindingTable::ForgetDefaultTable();
    user_folder = std::filesystem::temp_directory_path() / ("lumo_keys_" + std::to_string(::getpid()));
    std::filesystem::remove_all(user_folder);
    SECSetUserDataFolder(user_folder.string());
    frame = make_main_frame();
  }
  void TearDown() override {
    SECSetUserDataFolder("");
    std::filesystem::remove_all(user_folder);
    SECKeyBindingTable::ForgetDefaultTable();
    FrameworkTest::TearDown();
  }
  // The text of the menu item of `command` in the frame's menu.
  CString item_text(UINT command) const {
    CString text;
    CMenu::FromHandle(frame->m_hMenuDefault)->GetMenuString(command, text, MF_BYCOMMAND);
    return text;
  }
  std::filesystem::path mac_file() const { return user_folder / "lumo_tests.MAC"; }

  CMDIFrameWnd* frame = nullptr;
  std::filesystem::path user_folder;
};

TEST_F(KeyBindingTableTest, TakesTheFramesTableAsTheDefault) {
  SECKeyBindingTable table;
  ASSERT_EQ(table.GetSize(), 2);
  EXPECT_EQ(table.GetAt(0).cmd, ID_TEST_ACTION);
  EXPECT_EQ(SECKeyBindingTable::DefaultTable().size(), 2u);
  table.RemoveAt(0, 5);
  EXPECT_EQ(table.GetSize(), 0);
  table.ResetToDefaults();
  EXPECT_EQ(table.GetSize(), 2);
}

TEST_F(KeyBindingTableTest, WithoutAMainFrameTheListIsEmpty) {
  app->m_pMainWnd = nullptr;
  SECKeyBindingTable table;
  EXPECT_EQ(table.GetSize(), 0);
  EXPECT_FALSE(table.ApplyToFrame());
  app->m_pMainWnd = frame;
}

TEST_F(KeyBindingTableTest, ABoundCombinationMovesToTheNewCommand) {
  SECKeyBindingTable table;
  // Ctrl+K is bound to the action; binding it to "Zapisz" rebinds that entry.
  table.SetBinding(WORD('K' | (HOTKEYF_CONTROL << 8)), ID_FILE_SAVE);
  ASSERT_EQ(table.GetSize(), 2);
  EXPECT_EQ(table.GetAt(0).cmd, ID_FILE_SAVE);
  EXPECT_EQ(table.GetAt(0).fVirt, FVIRTKEY | FNOINVERT | FCONTROL);
  // A free combination is appended.
  table.SetBinding(WORD((VK_F1 + 1) | (HOTKEYF_SHIFT << 8)), ID_FILE_SAVE);
  ASSERT_EQ(table.GetSize(), 3);
  EXPECT_EQ(table.GetAt(2).key, VK_F1 + 1);
}

TEST_F(KeyBindingTableTest, ApplyingInstallsTheTableAndWritesTheMenuShortcuts) {
  SECKeyBindingTable table;
  table.SetBinding(WORD('S' | ((HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8)), ID_FILE_SAVE);
  ASSERT_TRUE(table.ApplyToFrame());
  EXPECT_EQ(item_text(ID_FILE_SAVE), CString("&Zapisz\tCtrl+Shift+S"));
  EXPECT_EQ(item_text(ID_TEST_ACTION), CString("&Akcja\tCtrl+K"));
  // An item whose command lost its keys loses its shortcut text; top-level items get none.
  EXPECT_EQ(item_text(ID_FILE_NEW), CString("&Nowy"));
  CString top;
  CMenu::FromHandle(frame->m_hMenuDefault)->GetMenuString(0, top, MF_BYPOSITION);
  EXPECT_EQ(top, CString("&Plik"));
  // The frame's accelerators now hold the new entry.
  ACCEL entries[8];
  const int n = CopyAcceleratorTable(frame->m_hAccelTable, entries, 8);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(entries[2].cmd, ID_FILE_SAVE);
  // Removing every binding of the action takes its text away after applying.
  table.RemoveAt(0);
  ASSERT_TRUE(table.ApplyToFrame());
  EXPECT_EQ(item_text(ID_TEST_ACTION), CString("&Akcja"));
  // The default table is never destroyed: a reset can install it again.
  table.ResetToDefaults();
  ASSERT_TRUE(table.ApplyToFrame());
  EXPECT_EQ(CopyAcceleratorTable(frame->m_hAccelTable, nullptr, 0), 2);
}

TEST_F(KeyBindingTableTest, TheMenusOfTheDocumentTemplatesAreCataloguedAndGetTheirShortcuts) {
  // A template of pictures whose menu has commands of its own, with old shortcut texts.
  constexpr UINT kPictureType = 0x7A00, kZoom = 0x7A10, kNext = 0x7A11;
  static const res::MenuItemResource kPictureMenu[] = {
      {0, 0, res::MF_POPUP, "&Obraz"},
      {1, kZoom, res::MF_STRING, "&Powiększ\tCtrl+Q"},
      {1, kNext, res::MF_STRING, "&Następny rysunek\tShift+PageDn"},
  };
  res::add_menu(kPictureType, kPictureMenu);
  auto* pictures =
      std::make_unique<CMultiDocTemplate>(kPictureType, nullptr, RUNTIME_CLASS(CMDIChildWnd), nullptr).release();
  app->AddDocTemplate(pictures);  // the application owns it
  ASSERT_NE(pictures->m_hMenuShared, nullptr);
  // The catalogue offers the template's commands under the template menu's names.
  SECCommandCatalog catalog(true);
  const int zoom = catalog.Find(kZoom);
  ASSERT_GE(zoom, 0);
  EXPECT_EQ(base::cp1250::to_utf8(catalog.GetAt(zoom).name.str()), "Obraz:Powiększ");
  // A key bound to the template's command shows in the template's menu; a command without a key
  // loses its old text.
  SECKeyBindingTable table;
  table.SetBinding(WORD('Z' | ((HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8)), kZoom);
  ASSERT_TRUE(table.ApplyToFrame());
  CString text;
  CMenu::FromHandle(pictures->m_hMenuShared)->GetMenuString(kZoom, text, MF_BYCOMMAND);
  EXPECT_EQ(base::cp1250::to_utf8(text.str()), "&Powiększ\tCtrl+Shift+Z");
  CMenu::FromHandle(pictures->m_hMenuShared)->GetMenuString(kNext, text, MF_BYCOMMAND);
  EXPECT_EQ(base::cp1250::to_utf8(text.str()), "&Następny rysunek");
  // A sheet the template makes shows that very menu.
  CCreateContext context;
  context.m_pNewDocTemplate = pictures;
  auto* sheet = std::make_unique<CMDIChildWnd>().release();  // ends itself with its window
  ASSERT_TRUE(sheet->LoadFrame(kPictureType, WS_CHILD | WS_OVERLAPPEDWINDOW, frame, &context));
  EXPECT_EQ(sheet->m_hMenuShared, pictures->m_hMenuShared);
  sheet->DestroyWindow();
}

// New keys applied while a sheet is maximised: its minimise, restore and close buttons stay buttons
// at the right end of the menu bar; nothing is written after the last menu's title.
TEST_F(KeyBindingTableTest, AMaximisedChildsButtonsStayButtonsWhenTheKeysAreApplied) {
  frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
  CMDIChildWnd* child = frame->MDIGetActive();
  ASSERT_NE(child, nullptr);
  child->MDIMaximize();
  pump();
  SECKeyBindingTable table;
  table.SetBinding(WORD('S' | ((HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8)), ID_FILE_SAVE);
  ASSERT_TRUE(table.ApplyToFrame());
  pump();
  const std::vector<RECT> items = framework::menu_bar_items(frame->m_hWnd);
  ASSERT_GE(items.size(), 5u);
  // The bar is the frame's own: no child window reaches over it.
  const QImage picture = win::window_surface(frame->m_hWnd, true);
  picture.save(QString::fromStdString(png_path("maximised_child_keys_applied.png")));
  auto dark = [&](int left, int right, const RECT& row) {
    int count = 0;
    for (int y = int(row.top) + 2; y < int(row.bottom) - 2; ++y) {
      for (int x = std::max(left, 0); x < std::min(right, picture.width()); ++x) count += qGray(picture.pixel(x, y)) < 64;
    }
    return count;
  };
  // The last menu's title is the fourth item from the end: then the three buttons.
  const RECT& last_title = items[items.size() - 4];
  const int buttons_left = int(items[items.size() - 3].left);
  // The bar spans the frame's client width.
  CRect client;
  frame->GetClientRect(&client);
  frame->ClientToScreen(&client);
  CRect window;
  frame->GetWindowRect(&window);
  const int strip_right = int(client.right - window.left);
  EXPECT_GE(buttons_left, strip_right - 3 * GetSystemMetrics(SM_CXMENUSIZE)) << "the buttons left the bar's right end";
  EXPECT_EQ(dark(int(last_title.right) + 1, strip_right - 3 * GetSystemMetrics(SM_CXMENUSIZE), last_title), 0)
      << "something is written after the last menu";
  for (size_t i = items.size() - 3; i < items.size(); ++i) {
    EXPECT_GT(dark(int(items[i].left), int(items[i].right), items[i]), 4) << "button " << i << " shows no glyph";
  }
  child->DestroyWindow();
}

// A maximised child's window menu in the bar keeps its texts when the keys are applied, and the
// shortcut dialog's catalogue lists none of its commands; a command that another's keys run names
// those keys.
TEST_F(KeyBindingTableTest, WindowCommandsKeepTheirTextsAndSharedKeysAreNamed) {
  frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
  CMDIChildWnd* child = frame->MDIGetActive();
  ASSERT_NE(child, nullptr);
  child->MDIMaximize();
  pump();
  HMENU window_menu = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
  ASSERT_NE(window_menu, nullptr);
  SECKeyBindingTable table;
  ASSERT_TRUE(table.ApplyToFrame());
  CString close;
  CMenu::FromHandle(window_menu)->GetMenuString(SC_CLOSE, close, MF_BYCOMMAND);
  EXPECT_EQ(close, CString("&Zamknij\tCtrl+F4"));
  const SECCommandCatalog catalog(true);
  for (UINT command : {UINT(SC_CLOSE), UINT(SC_RESTORE), UINT(SC_MINIMIZE)}) EXPECT_LT(catalog.Find(command), 0) << command;
  child->DestroyWindow();

  constexpr UINT kCopyPicture = 34480;
  table.SetEntries({ACCEL{FVIRTKEY | FCONTROL, 'C', WORD(ID_EDIT_COPY)}});
  EXPECT_TRUE(table.ShortcutText(kCopyPicture).IsEmpty());
  SECKeyBindingTable::ShareKeys(kCopyPicture, ID_EDIT_COPY);
  EXPECT_EQ(table.ShortcutText(kCopyPicture), table.ShortcutText(ID_EDIT_COPY));
  EXPECT_FALSE(table.ShortcutText(kCopyPicture).IsEmpty());
}

TEST_F(KeyBindingTableTest, ACharacterEntryShowsAltAndTheCharacter) {
  SECKeyBindingTable table;
  table.SetEntries({ACCEL{FALT, 'z', WORD(ID_FILE_CLOSE)}});
  EXPECT_EQ(table.ShortcutText(ID_FILE_CLOSE), CString("Alt + z"));
}

TEST_F(KeyBindingTableTest, SavesAndLoadsInTheUserDataFolder) {
  app->m_pszExeName = "lumo_tests";
  SECKeyBindingTable table;
  CString name;
  table.GetFileName(name, true);
  EXPECT_EQ(name, CString(mac_file().string().c_str()));
  EXPECT_FALSE(table.LoadFromFile());  // a first start has no file and keeps the frame's keys
  EXPECT_EQ(table.GetSize(), 2);
  table.SetBinding(WORD('Q' | (HOTKEYF_CONTROL << 8)), ID_APP_ABOUT);
  ASSERT_TRUE(table.SaveToFile());
  EXPECT_EQ(std::filesystem::file_size(mac_file()), 8u + 3 * 6);
  SECKeyBindingTable other;
  ASSERT_TRUE(other.LoadFromFile());
  ASSERT_EQ(other.GetSize(), 3);
  EXPECT_EQ(other.GetAt(2).cmd, ID_APP_ABOUT);
}

// A damaged file of the user's gives the default table; it is kept aside whole, under a new name
// each time, and noted for the user to be told.
TEST_F(KeyBindingTableTest, ACorruptFileResetsToTheDefaultTableAndIsKeptAside) {
  app->m_pszExeName = "lumo_tests";
  std::filesystem::create_directories(user_folder);
  base::take_damaged_files();
  int n = 0;
  for (const char* bytes : {"MACX\x01\x00\x00\x00", "MACR\x02\x00\x00\x00", "MACR\x01\x00\x05\x00"}) {
    std::ofstream(mac_file(), std::ios::binary).write(bytes, 8);
    SECKeyBindingTable table;
    table.SetEntries({});
    EXPECT_FALSE(table.LoadFromFile());
    EXPECT_EQ(table.GetSize(), 2);
    const std::string kept = mac_file().string() + ".corrupt-" + std::to_string(++n);
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(bytes, 8)) << kept;
    const std::vector<base::DamagedFile> noted = base::take_damaged_files();
    ASSERT_EQ(noted.size(), 1u);
    EXPECT_EQ(noted[0].path, mac_file().string());
    EXPECT_EQ(noted[0].kept_as, kept);
  }
  EXPECT_FALSE(std::filesystem::exists(mac_file()));
}

TEST(KeyBindingFileName, ReplacesOnlyTheFilesOwnSuffix) {
  struct Case {
    const char* folder;
    const char* program;
    const char* name;
  };
  const Case cases[] = {
      {"/home/u/.local/share/LumoKAL", "lumokal", "/home/u/.local/share/LumoKAL/lumokal.MAC"},
      {"/opt/lumo.kal/bin", "lumokal", "/opt/lumo.kal/bin/lumokal.MAC"},
      {"/d", "/a.b/prog.exe", "/d/prog.MAC"},
      {"/d/", "", "/d/LumoKAL.MAC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SECKeyBindingTable::FileNameFor(c.folder, c.program), CString(c.name)) << c.program;
  }
}

}  // namespace
}  // namespace lumo::test
