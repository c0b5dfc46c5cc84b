// The binder tab, the "Segregatory" dialog, drops on the tabs, the tip of the day and the work
// properties sheet over a work on a library the compiler makes of the sample acts, with pictures
// of each in Polish.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/medview/topic_list.h"
#include "navigation/binder_store.h"
#include "navigation/bookmark_tab.h"
#include "navigation/custom_dlg.h"
#include "navigation/custom_tab.h"
#include "navigation/doc_info_sheet.h"
#include "navigation/du_tab.h"
#include "navigation/du_tree.h"
#include "navigation/nav_bar.h"
#include "navigation/nav_commands.h"
#include "navigation/tip_dlg.h"
#include "navigation/tip_file.h"
#include "navigation/topic_ole.h"
#include "platform/base/cp1250.h"
#include "platform/base/data_folder.h"
#include "platform/base/profile.h"
#include "platform/base/registry_store.h"
#include "platform/controls/standard_controls.h"
#include "platform/framework/dialog.h"
#include "platform/framework/prompter.h"
#include "platform/win/message_queue.h"
#include "resources/app_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/lumo_app.h"
#include "shell/lumo_kal_doc.h"
#include "tests/support/app_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/surface_png.h"
#include "tests/support/synthetic_input.h"
#include "platform/win/virtual_keys.h"
#include "toolkit/frame/sec_3d_tab_ctrl.h"
#include "tests/support/cp1250_text.h"

namespace {

using lumo::test::GuiTest;

using lumo::test::Cp;

class BinderGuiTest : public lumo::test::AppTest {
 protected:
  static constexpr UINT kRunScript = WM_APP + 0x78;

  // Questions are answered "Nie" once the queue is empty.
  BinderGuiTest() : AppTest("binder_gui_sample", IDNO) {}

  void SetUp() override {
    AppTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StartWithLibrary());
    auto* main = dynamic_cast<CFrameWnd*>(app_->m_pMainWnd);
    ASSERT_NE(main, nullptr);
    main->MoveWindow(0, 0, 900, 650);
    lists_ = navcmd::FindIndexWnd();
    ASSERT_NE(lists_, nullptr);
    main->RecalcLayout();
    pump();
    tab_ = lists_->GetBinderTab();
    ASSERT_NE(tab_, nullptr);
    const shell::ContentsIndexReader& catalog = app_->GetCatalog();
    for (int32_t n = 0; n < catalog.RecordCount(); ++n) {
      shell::ContentsRecord r;
      if (!catalog.ReadRecord(n, r)) continue;
      if (r.level == 7 && !r.attachment) acts_.push_back(n);
      if (r.level > 0 && r.level < 7 && part_ < 0) part_ = n;
      if (r.level == 9 && yearbook_ < 0) yearbook_ = n;
    }
    ASSERT_GE(acts_.size(), 3u);
    ASSERT_GE(part_, 0);
  }
  void TearDown() override {
    win::set_message_observer(nullptr);
    AppTest::TearDown();
    CTipDlg::SetTipsFileForTests("");
  }

  // Runs `script` on each top-level dialog once it is up.
  void OnEveryDialog(std::function<void(HWND dialog)> script) {
    win::set_message_observer([script](HWND h, UINT message, WPARAM, LPARAM) {
      if (message == WM_INITDIALOG && !(::GetWindowLong(h, GWL_STYLE) & WS_CHILD)) ::PostMessage(h, kRunScript, 0, 0);
      if (message == kRunScript) script(h);
    });
  }
  static std::string Picture(HWND wnd, const std::string& name, bool whole = false) {
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump();
    const std::string path = lumo::test::png_path(name);
    EXPECT_TRUE(lumo::test::save_window_png(wnd, path, whole));
    return path;
  }
  std::string BinderFolder() const { return folder_ + "/data/Segregatory"; }
  // The act's records, as adding it puts them into a binder.
  void AddWholeAct(engine::TopicGroup* group, int32_t act) {
    const shell::ContentsIndexReader& catalog = app_->GetCatalog();
    binders::ActRange range;
    ASSERT_TRUE(binders::FindActRange(catalog, act, range));
    ASSERT_TRUE(binders::AddActRange(group, range));
  }
  std::vector<int32_t> TopRecords() {
    std::vector<int32_t> out;
    CCustomTree& tree = tab_->GetTree();
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item)) out.push_back(tree.RecordOf(item));
    return out;
  }
  // A "Topic Info" drag of `record` from a window of another kind.
  std::map<UINT, std::vector<uint8_t>> Payload(int32_t record, int32_t kind, const void* source) {
    const topicdrag::TopicInfoBlock block = topicdrag::MakeTopicInfo(record, source, kind);
    const auto bytes = topicdrag::EncodeTopicInfo(block);
    return {{topicdrag::TopicInfoFormat(), std::vector<uint8_t>(bytes.begin(), bytes.end())}};
  }
  static CPoint CentreOf(CWnd* target, CWnd& zone) {
    CRect rect;
    zone.GetWindowRect(&rect);
    CPoint point = rect.CenterPoint();
    target->ScreenToClient(&point);
    return point;
  }

  CIndexWnd* lists_ = nullptr;
  CCustomTab* tab_ = nullptr;
  std::vector<int32_t> acts_;
  int32_t part_ = -1;
  int32_t yearbook_ = -1;
};

TEST_F(BinderGuiTest, TheTabOpensAddsDropsShadesAndClosesABinder) {
  EXPECT_EQ(tab_->GetSession().Folder(), BinderFolder());
  EXPECT_FALSE(tab_->IsBinderOpen());
  const std::string name = Cp("Prawo pracy – zażółć");
  ASSERT_EQ(binders::CreateBinder(BinderFolder(), name), binders::BinderError::None);
  ASSERT_TRUE(tab_->OpenBinder(CString(name)));
  CString label = tab_->GetDlgItemText(int(resources::IDC_BINDER_LABEL));
  EXPECT_EQ(std::string(label.GetString()), name);

  // A part adds its whole act, placed in record order among the acts.
  ASSERT_TRUE(tab_->AddAct(acts_[2]));
  ASSERT_TRUE(tab_->AddAct(part_));
  binders::ActRange part_act;
  ASSERT_TRUE(binders::FindActRange(app_->GetCatalog(), part_, part_act));
  std::vector<int32_t> expected = {part_act.act, acts_[2]};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(TopRecords(), expected);
  EXPECT_TRUE(tab_->GetSession().IsDirty());
  // The part is found below its act.
  HTREEITEM found = tab_->GetTree().LocateRecord(part_);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(tab_->GetTree().RecordOf(found), part_);
  EXPECT_EQ(tab_->GetTree().LocateRecord(yearbook_), nullptr);
  EXPECT_TRUE(std::filesystem::exists(binders::WorkingCopyPath(BinderFolder(), name)));

  // Drops: an act from the library tree is added; a yearbook is refused before it is dropped.
  CTopicOleDropTarget target;
  int other = 0;
  auto act_payload = Payload(acts_[0], topicdrag::kFromLibrary, &other);
  COleDataObject act_data(&act_payload);
  const CPoint inside = CentreOf(tab_, tab_->GetTree());
  EXPECT_EQ(target.OnDragEnter(tab_, &act_data, 0, inside), DROPEFFECT_COPY);
  EXPECT_EQ(target.OnDragOver(tab_, &act_data, 0, inside), DROPEFFECT_COPY);
  EXPECT_TRUE(target.OnDrop(tab_, &act_data, DROPEFFECT_COPY, inside));
  EXPECT_EQ(TopRecords().front(), std::min(acts_[0], expected.front()));
  auto year_payload = Payload(yearbook_, topicdrag::kFromLibrary, &other);
  COleDataObject year_data(&year_payload);
  EXPECT_EQ(target.OnDragEnter(tab_, &year_data, 0, inside), DROPEFFECT_NONE);
  EXPECT_FALSE(target.OnDrop(tab_, &year_data, DROPEFFECT_COPY, inside));
  // The tab's own drag is not taken back by the tab.
  auto own_payload = Payload(acts_[1], topicdrag::kFromBinder, tab_);
  COleDataObject own_data(&own_payload);
  EXPECT_EQ(target.OnDragEnter(tab_, &own_data, 0, inside), DROPEFFECT_NONE);

  // Shading follows the active tab.
  lists_->ActivateTab(1);
  pump();
  EXPECT_EQ(lists_->GetShadingGroup(), tab_->GetBinderGroup());
  Picture(lists_->m_hWnd, "binder_tab.png");
  lists_->ActivateTab(0);
  pump();
  EXPECT_EQ(lists_->GetShadingGroup(), nullptr);

  // Closing stores the binder and removes its working copy.
  const std::vector<int32_t> items = [&] {
    std::vector<int32_t> out;
    engine::TopicGroup* group = tab_->GetBinderGroup();
    for (int32_t i = 0; i < medview::MvGetGroupCount(group); ++i) out.push_back(medview::MvGetGroupItem(group, i));
    return out;
  }();
  tab_->CloseBinder();
  EXPECT_FALSE(tab_->IsBinderOpen());
  EXPECT_FALSE(std::filesystem::exists(binders::WorkingCopyPath(BinderFolder(), name)));
  engine::GroupPtr stored;
  ASSERT_EQ(binders::LoadGroupFile(binders::BinderPath(BinderFolder(), name), stored), binders::BinderError::None);
  EXPECT_EQ(medview::MvGetGroupCount(stored.get()), int32_t(items.size()));
  label = tab_->GetDlgItemText(int(resources::IDC_BINDER_LABEL));
  EXPECT_EQ(std::string(label.GetString()), "(brak segregatora)");
  EXPECT_TRUE(TopRecords().empty());
}

// An act dragged from the library tree and held over the "Segregator" tab brings the binder
// forward, so that it can be dropped into it.
TEST_F(BinderGuiTest, ADragHeldOverTheBinderTabShowsTheBinder) {
  ASSERT_TRUE(binders::CreateBinder(BinderFolder(), "Drogi") == binders::BinderError::None);
  ASSERT_TRUE(tab_->OpenBinder("Drogi"));
  lists_->ActivateTab(0);
  pump();
  SEC3DTabControl* tabs = lists_->GetTabWindow().Get3DTabControl();
  ASSERT_NE(tabs, nullptr);
  CRect binder_tab;
  tabs->GetTabRect(1, binder_tab);
  CPoint point = binder_tab.CenterPoint();
  tabs->ClientToScreen(&point);
  CWnd* main = app_->m_pMainWnd;
  main->ScreenToClient(&point);
  CTopicOleDropTarget target;
  int other = 0;
  auto payload = Payload(acts_[0], topicdrag::kFromLibrary, &other);
  COleDataObject data(&payload);
  target.OnDragEnter(main, &data, 0, point);
  EXPECT_EQ(target.OnDragOver(main, &data, 0, point), DROPEFFECT_NONE) << "the tab itself takes no drop";
  pump();
  EXPECT_EQ(lists_->GetActiveTab(), 1);
  // Into the binder's tree, now shown, the act goes.
  const CPoint inside = CentreOf(tab_, tab_->GetTree());
  EXPECT_EQ(target.OnDragEnter(tab_, &data, 0, inside), DROPEFFECT_COPY);
  EXPECT_TRUE(target.OnDrop(tab_, &data, DROPEFFECT_COPY, inside));
  EXPECT_EQ(TopRecords(), std::vector<int32_t>{acts_[0]});
}

TEST_F(BinderGuiTest, ADeletedActLeavesTheTreeAndTheFileAtOnce) {
  ASSERT_TRUE(tab_->OpenBinder("Nowy"));
  ASSERT_TRUE(tab_->AddAct(acts_[0]));
  ASSERT_TRUE(tab_->AddAct(acts_[1]));
  CCustomTree& tree = tab_->GetTree();
  tree.SelectItem(tree.GetRootItem());
  prompts_.answers = {IDNO};
  tab_->SendMessage(WM_COMMAND, resources::ID_BINDER_DELETE_ACT, 0);
  EXPECT_EQ(TopRecords().size(), 2u);
  prompts_.answers = {IDYES};
  tab_->SendMessage(WM_COMMAND, resources::ID_BINDER_DELETE_ACT, 0);
  EXPECT_EQ(TopRecords(), std::vector<int32_t>{acts_[1]});
  EXPECT_FALSE(tab_->GetSession().IsDirty());
  engine::GroupPtr stored;
  ASSERT_EQ(binders::LoadGroupFile(binders::BinderPath(BinderFolder(), "Nowy"), stored), binders::BinderError::None);
  EXPECT_FALSE(medview::MvGroupHasItem(stored.get(), acts_[0]));
  EXPECT_TRUE(medview::MvGroupHasItem(stored.get(), acts_[1]));
}

// Deleting an act that cannot be stored (the binder file read-only, the disk full): the message
// names the cause, the list keeps the act, and the file keeps its bytes.
TEST_F(BinderGuiTest, ADeletedActThatCannotBeStoredStaysAndTheCauseIsTold) {
  ASSERT_TRUE(tab_->OpenBinder("Praca"));
  ASSERT_TRUE(tab_->AddAct(acts_[0]));
  ASSERT_TRUE(tab_->AddAct(acts_[1]));
  ASSERT_TRUE(tab_->Save());
  const std::string path = binders::BinderPath(BinderFolder(), "Praca");
  std::vector<uint8_t> stored;
  ASSERT_EQ(base::read_file(path, stored), base::OsError::None);
  CCustomTree& tree = tab_->GetTree();
  for (const bool full : {false, true}) {
    if (!full) {
      ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    }
    tree.SelectItem(tree.GetRootItem());
    prompts_.asked.clear();
    prompts_.answers = {IDYES};
    {
      std::optional<lumo::test::FullDisk> disk;
      if (full) disk.emplace();
      tab_->SendMessage(WM_COMMAND, resources::ID_BINDER_DELETE_ACT, 0);
    }
    ::chmod(path.c_str(), 0644);
    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_EQ(prompts_.asked[1], "Nie można zapisać ani odczytać segregatora 'Praca'.\n" +
                                     std::string(full ? "Brak miejsca na dysku."
                                                      : "Brak dostępu: plik lub folder jest tylko do odczytu albo brak "
                                                        "do niego uprawnień."));
    EXPECT_EQ(TopRecords(), (std::vector<int32_t>{acts_[0], acts_[1]})) << full;
    EXPECT_TRUE(medview::MvGroupHasItem(tab_->GetSession().Group(), acts_[0]));
    std::vector<uint8_t> after;
    base::read_file(path, after);
    EXPECT_EQ(after, stored) << full;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(BinderFolder()), std::filesystem::directory_iterator()),
              1);
  }
  lists_->ActivateTab(1);
  pump();
  Picture(lists_->m_hWnd, "binder_delete_refused.png");
  lists_->ActivateTab(0);
}

// Adding an act on a full disk: the message names the cause, the list shows only what is stored,
// and the binder does not take the act at the end either.
TEST_F(BinderGuiTest, AnActThatCannotBeStoredIsNotAddedAndTheCauseIsTold) {
  ASSERT_TRUE(tab_->OpenBinder("Pelny"));
  ASSERT_TRUE(tab_->AddAct(acts_[0]));
  ASSERT_TRUE(tab_->Save());
  const std::string path = binders::BinderPath(BinderFolder(), "Pelny");
  std::vector<uint8_t> stored;
  ASSERT_EQ(base::read_file(path, stored), base::OsError::None);
  prompts_.asked.clear();
  {
    lumo::test::FullDisk disk;
    EXPECT_FALSE(tab_->AddAct(acts_[1]));
  }
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_NE(prompts_.asked[0].find("Brak miejsca na dysku."), std::string::npos) << prompts_.asked[0];
  EXPECT_EQ(TopRecords(), std::vector<int32_t>{acts_[0]});
  EXPECT_FALSE(medview::MvGroupHasItem(tab_->GetSession().Group(), acts_[1]));
  EXPECT_FALSE(tab_->GetSession().IsDirty());
  ASSERT_TRUE(tab_->Save());
  std::vector<uint8_t> after;
  ASSERT_EQ(base::read_file(path, after), base::OsError::None);
  EXPECT_EQ(after, stored);
  lists_->ActivateTab(1);
  pump();
  Picture(lists_->m_hWnd, "binder_add_refused.png");
  lists_->ActivateTab(0);
}

// Unsaved changes whose working copy is damaged, beside a good binder: keeping them says that they
// could not be read and where they were kept, and the saved binder opens as it was.
TEST_F(BinderGuiTest, DamagedUnsavedChangesAreToldAndTheSavedBinderOpens) {
  const std::string folder = BinderFolder();
  engine::GroupPtr saved = medview::MvCreateGroup(50, nullptr);
  AddWholeAct(saved.get(), acts_[0]);
  ASSERT_EQ(binders::SaveGroupFile(binders::BinderPath(folder, "Praca"), saved.get()), binders::BinderError::None);
  std::vector<uint8_t> binder;
  ASSERT_EQ(base::read_file(binders::BinderPath(folder, "Praca"), binder), base::OsError::None);
  const std::vector<uint8_t> junk = {0x33, 0x33, 10, 0, 9, 9, 9};
  const std::string working = binders::WorkingCopyPath(folder, "Praca");
  ASSERT_EQ(base::write_file_atomic(working, junk), base::OsError::None);
  prompts_.asked.clear();
  prompts_.answers = {IDYES};
  tab_->OfferWorkingCopies();
  ASSERT_EQ(prompts_.asked.size(), 2u);
  EXPECT_EQ(prompts_.asked[1], "Nie udało się odczytać niezapisanych zmian segregatora 'Praca': plik z nimi jest "
                               "uszkodzony. Zachowano go bez zmian jako " + working + ".corrupt-1.\nSegregator 'Praca' "
                               "otworzy się w postaci ostatnio zapisanej, bez tych zmian.");
  std::vector<uint8_t> kept, after;
  base::read_file(working + ".corrupt-1", kept);
  base::read_file(binders::BinderPath(folder, "Praca"), after);
  EXPECT_EQ(kept, junk);
  EXPECT_EQ(after, binder);
  EXPECT_TRUE(binders::ListWorkingCopies(folder).empty()) << "offered again at every start";
  prompts_.asked.clear();
  ASSERT_TRUE(tab_->OpenBinder("Praca"));
  EXPECT_TRUE(prompts_.asked.empty());
  EXPECT_EQ(TopRecords(), std::vector<int32_t>{acts_[0]});
}

// A binder written on another library: its numbers name other acts here, its addresses this
// library's own; the tree lists the act the user put in it and the user is told of the one this
// library lacks.
TEST_F(BinderGuiTest, ABinderOfAnotherLibraryListsItsOwnActsAndTellsWhichItLacks) {
  const shell::ContentsIndexReader& catalog = app_->GetCatalog();
  const binders::Library library = binders::LibraryOf(catalog);
  binders::BinderAddresses addresses;  // a library without a stamp: not this one
  addresses.acts.resize(2);
  ASSERT_TRUE(binders::AddressOf(library, acts_[2], addresses.acts[0].address));
  addresses.acts[0].record = acts_[0];
  addresses.acts[1] = {acts_[1], {1997, 23, 117, Cp("USTAWA#Kodeks celny")}};
  engine::GroupPtr numbers = medview::MvCreateGroup(50, nullptr);
  AddWholeAct(numbers.get(), acts_[0]);
  AddWholeAct(numbers.get(), acts_[1]);
  ASSERT_EQ(binders::SaveGroupFile(binders::BinderPath(BinderFolder(), "Obcy"), numbers.get(), &addresses),
            binders::BinderError::None);
  prompts_.asked.clear();
  lists_->ActivateTab(1);
  ASSERT_TRUE(tab_->OpenBinder("Obcy"));
  EXPECT_EQ(TopRecords(), std::vector<int32_t>{acts_[2]});
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_EQ(prompts_.asked[0], "W tej bibliotece nie ma aktu z segregatora 'Obcy':\nDz.U. z 1997 r. Nr 23, poz. 117 – "
                               "USTAWA Kodeks celny\nSegregator nie pokazuje go, lecz zachowuje: akt pojawi się w nim "
                               "w bibliotece, która go zawiera.");
  Picture(lists_->m_hWnd, "binder_other_library.png");
  // Stored here, the binder keeps the act it lacks beside the one it shows.
  tab_->AddAct(acts_[2]);
  tab_->CloseBinder();
  std::optional<binders::BinderAddresses> stored;
  engine::GroupPtr group;
  ASSERT_EQ(binders::LoadGroupFile(binders::BinderPath(BinderFolder(), "Obcy"), group, &stored), binders::BinderError::None);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->acts.size(), 2u);
  EXPECT_EQ(stored->acts[0].record, acts_[2]);
  EXPECT_EQ(stored->acts[1].record, -1);
  EXPECT_EQ(stored->acts[1].address.position, 117);
  lists_->ActivateTab(0);
}

TEST_F(BinderGuiTest, ACorruptBinderIsReportedAndNotOpened) {
  const std::vector<uint8_t> junk = {0x33, 0x33, 10, 0, 9, 9, 9};
  std::filesystem::create_directories(BinderFolder());
  ASSERT_EQ(base::write_file_atomic(binders::BinderPath(BinderFolder(), "Zepsuty"), junk), base::OsError::None);
  prompts_.asked.clear();
  EXPECT_FALSE(tab_->OpenBinder("Zepsuty"));
  EXPECT_FALSE(tab_->IsBinderOpen());
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_NE(prompts_.asked[0].find("uszkodzony"), std::string::npos) << prompts_.asked[0];
  std::vector<uint8_t> after;
  base::read_file(binders::BinderPath(BinderFolder(), "Zepsuty"), after);
  EXPECT_EQ(after, junk);
}

TEST_F(BinderGuiTest, TheBookmarkTabTakesTreeDropsAndRefusesListDrops) {
  CBookmarkTab* bookmarks = navcmd::FindOutputWnd()->GetBookmarkTab();
  ASSERT_NE(bookmarks, nullptr);
  bookmarks->FillList();
  const int before = bookmarks->GetList().GetItemCount();
  CTopicOleDropTarget target;
  int other = 0;
  const CPoint inside = CentreOf(bookmarks, bookmarks->GetList());
  auto history = Payload(acts_[0], topicdrag::kFromHistory, &other);
  COleDataObject history_data(&history);
  EXPECT_EQ(target.OnDragEnter(bookmarks, &history_data, 0, inside), DROPEFFECT_NONE);
  EXPECT_FALSE(target.OnDrop(bookmarks, &history_data, DROPEFFECT_COPY, inside));
  auto library = Payload(acts_[0], topicdrag::kFromLibrary, &other);
  COleDataObject library_data(&library);
  EXPECT_EQ(target.OnDragEnter(bookmarks, &library_data, 0, inside), DROPEFFECT_COPY);
  EXPECT_TRUE(target.OnDrop(bookmarks, &library_data, DROPEFFECT_COPY, inside));
  EXPECT_EQ(bookmarks->GetList().GetItemCount(), before + 1);
  // Data of another program, without "Topic Info", is refused.
  std::map<UINT, std::vector<uint8_t>> text = {{1u, {'a', 0}}};
  COleDataObject text_data(&text);
  EXPECT_EQ(target.OnDragEnter(bookmarks, &text_data, 0, inside), DROPEFFECT_NONE);
  EXPECT_FALSE(target.OnDrop(bookmarks, &text_data, DROPEFFECT_COPY, inside));
}

TEST_F(BinderGuiTest, TheBindersDialogCreatesRenamesAndDeletes) {
  const std::string folder = BinderFolder();
  ASSERT_EQ(binders::CreateBinder(folder, Cp("Ustawy o gospodarce")), binders::BinderError::None);
  ASSERT_EQ(binders::CreateBinder(folder, Cp("Źródła prawa")), binders::BinderError::None);
  ASSERT_EQ(binders::CreateBinder(folder, "Inny"), binders::BinderError::None);
  CCustomDlg dialog(folder, {}, CString(Cp("Źródła prawa")), tab_);
  bool ran = false;
  OnEveryDialog([&](HWND h) {
    ran = true;
    CGSListBoxEditor& editor = dialog.GetEditor();
    CListBox* list = editor.GetListBox();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCurSel(), 2);  // the open binder is selected
    CString caption;
    editor.GetWindowText(caption);
    EXPECT_EQ(std::string(caption.GetString()), "Segregatory:");  // no mnemonic mark drawn as text
    Picture(h, "binders_dialog.png", true);
    // A new name that is taken, an empty one, one the user declines and one created.
    prompts_.asked.clear();
    const int taken = list->AddString("inny");
    editor.OnItemAdded(taken, "inny");
    const int empty = list->AddString("  ");
    editor.OnItemAdded(empty, "  ");
    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_NE(prompts_.asked[0].find("już istnieje"), std::string::npos);
    EXPECT_NE(prompts_.asked[1].find("musi"), std::string::npos);
    prompts_.answers = {IDYES};
    const int added = list->AddString(Cp("Nowy zbiór").c_str());
    editor.OnItemAdded(added, Cp("Nowy zbiór").c_str());
    EXPECT_TRUE(std::filesystem::exists(binders::BinderPath(folder, Cp("Nowy zbiór"))));
    // Renaming onto a taken name keeps both; renaming the open binder carries it along.
    editor.OnItemChanged(0, "Inny", Cp("Źródła prawa").c_str());
    EXPECT_TRUE(std::filesystem::exists(binders::BinderPath(folder, "Inny")));
    editor.OnItemChanged(2, Cp("Źródła prawa").c_str(), Cp("Źródła"));
    EXPECT_EQ(std::string(dialog.m_strOpen.GetString()), Cp("Źródła"));
    EXPECT_TRUE(std::filesystem::exists(binders::BinderPath(folder, Cp("Źródła"))));
    // Deleting asks; No keeps the file, Yes deletes it and forgets the open binder.
    prompts_.answers = {IDNO};
    EXPECT_FALSE(editor.CanDelete(2, Cp("Źródła").c_str()));
    prompts_.answers = {IDYES};
    EXPECT_TRUE(editor.CanDelete(2, Cp("Źródła").c_str()));
    EXPECT_FALSE(std::filesystem::exists(binders::BinderPath(folder, Cp("Źródła"))));
    EXPECT_TRUE(dialog.m_strOpen.IsEmpty());
    ::PostMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(ran);
}

// "Nowy" opens a new row to name in the list, so that what is typed next is the name; "Usuń"
// deletes the selected binder after the question.
TEST_F(BinderGuiTest, TheDialogsButtonsRunTheListsOwnActions) {
  const std::string folder = BinderFolder();
  ASSERT_EQ(binders::CreateBinder(folder, "Stary"), binders::BinderError::None);
  CCustomDlg dialog(folder, {}, CString(), tab_);
  OnEveryDialog([&](HWND h) {
    CGSListBoxEditor& editor = dialog.GetEditor();
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(resources::IDC_BINDER_NEW, BN_CLICKED), 0);
    pump();
    EXPECT_TRUE(editor.IsEditing());
    prompts_.answers = {IDYES};
    lumo::test::type_text("Nowe prawo");
    lumo::test::press_key(VK_RETURN, '\r');
    pump();
    EXPECT_FALSE(editor.IsEditing());
    EXPECT_TRUE(std::filesystem::exists(binders::BinderPath(folder, "Nowe prawo")));
    CListBox* list = editor.GetListBox();
    ASSERT_NE(list, nullptr);
    int stary = -1;
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      if (text == CString("Stary")) stary = i;
    }
    ASSERT_GE(stary, 0);
    list->SetCurSel(stary);
    prompts_.answers = {IDYES};
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(resources::IDC_BINDER_DELETE, BN_CLICKED), 0);
    pump();
    EXPECT_FALSE(std::filesystem::exists(binders::BinderPath(folder, "Stary")));
    ::PostMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// "Zmień nazwę" on the open binder, typed and ended with Enter, renames its file and the binder
// the tab holds: saving it later writes no file under the old name. Deleting the last binder of
// the list selects the binder before it, never the empty row for a new one.
TEST_F(BinderGuiTest, RenamingTheOpenBinderInTheDialogRenamesItsFile) {
  const std::string folder = BinderFolder();
  ASSERT_EQ(binders::CreateBinder(folder, "Stary"), binders::BinderError::None);
  ASSERT_EQ(binders::CreateBinder(folder, Cp("Zbędny")), binders::BinderError::None);
  ASSERT_TRUE(tab_->OpenBinder("Stary"));
  ASSERT_TRUE(tab_->AddAct(acts_[0]));
  auto rows = [](CListBox* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      out.push_back(text.str());
    }
    return out;
  };
  auto selected = [&](CListBox* list) {
    const int at = list->GetCurSel();
    return at < 0 ? std::string("(brak)") : rows(list)[size_t(at)];
  };
  int dialogs = 0;
  OnEveryDialog([&](HWND h) {
    auto* list = dynamic_cast<CListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(h, int(resources::IDC_BINDER_LIST))));
    ASSERT_NE(list, nullptr);
    if (dialogs++ == 1) {
      // Opened again: the list is read from the folder.
      EXPECT_EQ(rows(list), (std::vector<std::string>{"Nowy", ""}));
      EXPECT_EQ(selected(list), "Nowy");
      ::PostMessage(h, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    EXPECT_EQ(selected(list), "Stary");
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(resources::IDC_BINDER_RENAME, BN_CLICKED), 0);
    pump();
    prompts_.asked.clear();
    lumo::test::type_text("Nowy");  // over the old name, which the edit starts selected
    lumo::test::press_key(VK_RETURN, '\r');
    pump();
    EXPECT_TRUE(prompts_.asked.empty()) << prompts_.asked.front();
    EXPECT_TRUE(std::filesystem::exists(binders::BinderPath(folder, "Nowy")));
    EXPECT_FALSE(std::filesystem::exists(binders::BinderPath(folder, "Stary")));
    EXPECT_TRUE(std::filesystem::exists(binders::WorkingCopyPath(folder, "Nowy")));
    // The last binder deleted: the one before it is selected.
    const std::vector<std::string> before = rows(list);
    list->SetCurSel(int(std::find(before.begin(), before.end(), Cp("Zbędny")) - before.begin()));
    prompts_.answers = {IDYES};
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(resources::IDC_BINDER_DELETE, BN_CLICKED), 0);
    pump();
    EXPECT_FALSE(std::filesystem::exists(binders::BinderPath(folder, Cp("Zbędny"))));
    EXPECT_EQ(rows(list), (std::vector<std::string>{"Nowy", ""}));
    EXPECT_EQ(selected(list), "Nowy");
    Picture(h, "binders_dialog_after_delete.png", true);
    ::PostMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  work->SetModifiedFlag(FALSE);
  tab_->SendMessage(WM_COMMAND, resources::ID_BINDER_OPEN, 0);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(std::string(tab_->GetDlgItemText(int(resources::IDC_BINDER_LABEL)).GetString()), "Nowy");
  // The work, which keeps its binder, follows the new name and has changed.
  EXPECT_TRUE(work->IsModified());
  EXPECT_EQ(TopRecords(), std::vector<int32_t>{acts_[0]});
  // Closing saves the binder under its new name only.
  tab_->CloseBinder();
  EXPECT_FALSE(std::filesystem::exists(binders::BinderPath(folder, "Stary")));
  EXPECT_TRUE(binders::ListWorkingCopies(folder).empty());
  engine::GroupPtr stored;
  ASSERT_EQ(binders::LoadGroupFile(binders::BinderPath(folder, "Nowy"), stored), binders::BinderError::None);
  EXPECT_TRUE(medview::MvGroupHasItem(stored.get(), acts_[0]));
  ASSERT_TRUE(tab_->OpenBinder("Nowy"));
  tab_->SendMessage(WM_COMMAND, resources::ID_BINDER_OPEN, 0);
  EXPECT_EQ(dialogs, 2);
}

// A binder made with "Nowy" or renamed with "Zmień nazwę" takes its place in the list at once, in
// Polish alphabetical order, the same order the dialog shows when it opens again.
TEST_F(BinderGuiTest, NewAndRenamedBindersTakeTheirPlacesInTheList) {
  const std::string folder = BinderFolder();
  for (const char* name : {"Beta", "delta"}) ASSERT_EQ(binders::CreateBinder(folder, name), binders::BinderError::None);
  auto rows = [](HWND h) {
    CListBox* list = dynamic_cast<CListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(h, int(resources::IDC_BINDER_LIST))));
    std::vector<std::string> out;
    for (int i = 0; list && i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      out.push_back(lumo::test::Utf8(text) + (i == list->GetCurSel() ? " *" : ""));
    }
    return out;
  };
  int dialogs = 0;
  OnEveryDialog([&](HWND h) {
    if (dialogs++ == 1) {
      EXPECT_EQ(rows(h), (std::vector<std::string>{"Alfa", "Ćma", "delta", ""}));
      ::PostMessage(h, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    prompts_.answers = {IDYES};
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(resources::IDC_BINDER_NEW, BN_CLICKED), 0);
    pump();
    lumo::test::type_text("Alfa");
    lumo::test::press_key(VK_RETURN, '\r');
    pump();
    EXPECT_EQ(rows(h), (std::vector<std::string>{"Alfa *", "Beta", "delta", ""}));
    Picture(h, "binders_dialog_new_in_order.png", true);
    CListBox* list = dynamic_cast<CListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(h, int(resources::IDC_BINDER_LIST))));
    ASSERT_NE(list, nullptr);
    list->SetCurSel(1);
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(resources::IDC_BINDER_RENAME, BN_CLICKED), 0);
    pump();
    lumo::test::type_text(Cp("Ćma"));
    lumo::test::press_key(VK_RETURN, '\r');
    pump();
    EXPECT_EQ(rows(h), (std::vector<std::string>{"Alfa", "Ćma *", "delta", ""}));
    EXPECT_TRUE(std::filesystem::exists(binders::BinderPath(folder, Cp("Ćma"))));
    ::PostMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  tab_->SendMessage(WM_COMMAND, resources::ID_BINDER_OPEN, 0);
  tab_->SendMessage(WM_COMMAND, resources::ID_BINDER_OPEN, 0);
  EXPECT_EQ(dialogs, 2);
}

// A work saved with a binder that was deleted afterwards opens without it and says so.
TEST_F(BinderGuiTest, AWorkWhoseBinderIsGoneSaysSo) {
  const std::string folder = BinderFolder();
  ASSERT_EQ(binders::CreateBinder(folder, "Drogi"), binders::BinderError::None);
  ASSERT_TRUE(tab_->OpenBinder("Drogi"));
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  const std::string path = folder_ + "/z segregatorem.lkl";
  ASSERT_TRUE(work->DoSave(path.c_str()));
  tab_->CloseBinder();
  ASSERT_EQ(binders::DeleteBinder(folder, "Drogi"), binders::BinderError::None);
  prompts_.asked.clear();
  ASSERT_NE(app_->OpenDocumentFile(path.c_str()), nullptr);
  pump();
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_NE(prompts_.asked[0].find("Nie znaleziono segregatora „Drogi”, z którym zapisano pracę."), std::string::npos)
      << prompts_.asked[0];
  EXPECT_FALSE(tab_->IsBinderOpen());
  EXPECT_FALSE(CLumoKALDoc::GetCurrentWork()->IsModified());
}

// The work whose binder is gone opens without a binder even while another one was open: the
// pane shows none, the binder open before is stored with what was added to it, and the next
// Ctrl+S does not tie the work to it (opened again, the work brings no binder back).
TEST_F(BinderGuiTest, AWorkWhoseBinderIsGoneOpensWithoutTheBinderOpenBefore) {
  const std::string folder = BinderFolder();
  ASSERT_EQ(binders::CreateBinder(folder, "Drogi"), binders::BinderError::None);
  ASSERT_EQ(binders::CreateBinder(folder, "Podatki"), binders::BinderError::None);
  ASSERT_TRUE(tab_->OpenBinder("Drogi"));
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  const std::string path = folder_ + "/z drogami.lkl";
  ASSERT_TRUE(work->DoSave(path.c_str()));
  ASSERT_EQ(binders::DeleteBinder(folder, "Drogi"), binders::BinderError::None);
  // Another work's binder is open, with an act just added, when the work opens.
  ASSERT_TRUE(tab_->OpenBinder("Podatki"));
  ASSERT_TRUE(tab_->AddAct(acts_[0]));
  prompts_.asked.clear();
  ASSERT_NE(app_->OpenDocumentFile(path.c_str()), nullptr);
  pump();
  ASSERT_EQ(prompts_.asked.size(), 1u);
  EXPECT_NE(prompts_.asked[0].find("Nie znaleziono segregatora „Drogi”"), std::string::npos) << prompts_.asked[0];
  lists_->ActivateTab(1);
  pump();
  Picture(lists_->m_hWnd, "binder_gone_pane.png");
  EXPECT_EQ(std::string(tab_->GetDlgItemText(int(resources::IDC_BINDER_LABEL)).GetString()), Cp("(brak segregatora)"));
  EXPECT_EQ(tab_->GetTree().GetCount(), 0);
  // Saved as it opened, the work keeps no binder: opened again, it says nothing and opens none.
  CLumoKALDoc* opened = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(opened->DoSave(path.c_str()));
  prompts_.asked.clear();
  ASSERT_NE(app_->OpenDocumentFile(path.c_str()), nullptr);
  pump();
  EXPECT_TRUE(prompts_.asked.empty()) << prompts_.asked.front();
  EXPECT_FALSE(tab_->IsBinderOpen());
  EXPECT_EQ(std::string(tab_->GetDlgItemText(int(resources::IDC_BINDER_LABEL)).GetString()), Cp("(brak segregatora)"));
  // "Podatki" was stored with the act added to it.
  ASSERT_TRUE(tab_->OpenBinder("Podatki"));
  EXPECT_EQ(TopRecords(), std::vector<int32_t>{acts_[0]});
}

// An act dragged from the library tree, held over the "Segregator" tab (which brings the binder
// forward and hides the tree) and let go over the binder, is added: the drag outlives its source
// going out of sight.
TEST_F(BinderGuiTest, AnActDraggedFromTheLibraryTreeLandsInTheBinder) {
  ASSERT_EQ(binders::CreateBinder(BinderFolder(), "Drogi"), binders::BinderError::None);
  ASSERT_TRUE(tab_->OpenBinder("Drogi"));
  lists_->ActivateTab(0);
  pump();
  CDUTree& library = lists_->GetLibraryTab()->GetTree();
  HTREEITEM item = library.LocateRecord(acts_[1]);
  ASSERT_NE(item, nullptr);
  library.EnsureVisible(item);
  pump();
  CRect row;
  ASSERT_TRUE(library.GetItemRect(library.GetNodeRow(item), 0, &row, LVIR_LABEL));
  const POINT press = lumo::test::screen_point(library.m_hWnd, POINT{row.left + 6, row.CenterPoint().y});
  SEC3DTabControl* tabs = lists_->GetTabWindow().Get3DTabControl();
  ASSERT_NE(tabs, nullptr);
  CRect binder_tab;
  tabs->GetTabRect(1, binder_tab);
  const POINT over_tab = lumo::test::screen_point(tabs->m_hWnd, POINT(binder_tab.CenterPoint()));
  const POINT into = lumo::test::screen_point(tab_->m_hWnd, POINT(CentreOf(tab_, tab_->GetTree())));
  lumo::test::mouse_down(press);
  lumo::test::mouse_move(POINT{press.x + 8, press.y + 8});
  lumo::test::when_captured([&] {
    lumo::test::mouse_move(POINT{press.x + 12, press.y + 30});
    lumo::test::mouse_move(over_tab);
    lumo::test::mouse_move(POINT{over_tab.x + 1, over_tab.y});
    lumo::test::mouse_move(into);
    lumo::test::mouse_move(POINT{into.x + 1, into.y});
    lumo::test::mouse_up(POINT{into.x + 1, into.y});
  });
  pump();
  EXPECT_EQ(lists_->GetActiveTab(), 1);
  EXPECT_EQ(TopRecords(), std::vector<int32_t>{acts_[1]});
  engine::GroupPtr copy;
  ASSERT_EQ(binders::LoadGroupFile(binders::WorkingCopyPath(BinderFolder(), "Drogi"), copy), binders::BinderError::None);
  EXPECT_TRUE(medview::MvGroupHasItem(copy.get(), acts_[1]));
}

TEST_F(BinderGuiTest, ALeftoverWorkingCopyIsOfferedOnceAtTheNextStart) {
  const std::string folder = BinderFolder();
  engine::GroupPtr saved = medview::MvCreateGroup(50, nullptr);
  engine::GroupPtr changed = medview::MvCreateGroup(50, nullptr);
  medview::MvAddGroupItem(changed.get(), acts_[0]);
  for (const char* name : {"Tak", "Nie"}) {
    ASSERT_EQ(binders::SaveGroupFile(binders::BinderPath(folder, name), saved.get()), binders::BinderError::None);
    ASSERT_EQ(binders::SaveGroupFile(binders::WorkingCopyPath(folder, name), changed.get()), binders::BinderError::None);
  }
  prompts_.asked.clear();
  prompts_.answers = {IDNO, IDYES};  // "Nie" comes first
  tab_->OfferWorkingCopies();
  ASSERT_EQ(prompts_.asked.size(), 2u);
  EXPECT_NE(prompts_.asked[0].find("Nie.seg"), std::string::npos) << prompts_.asked[0];
  EXPECT_TRUE(binders::ListWorkingCopies(folder).empty());
  engine::GroupPtr yes, no;
  binders::LoadGroupFile(binders::BinderPath(folder, "Tak"), yes);
  binders::LoadGroupFile(binders::BinderPath(folder, "Nie"), no);
  EXPECT_TRUE(medview::MvGroupHasItem(yes.get(), acts_[0]));
  EXPECT_FALSE(medview::MvGroupHasItem(no.get(), acts_[0]));
}

TEST_F(BinderGuiTest, TheTipOfTheDayCyclesAndRemembersWhereItStopped) {
  const std::string path = folder_ + "/tips.txt";
  {
    std::ofstream out(path);
    out << "; porady\n\n" << base::cp1250::from_utf8("Zakładki dodasz przeciągając akt na zakładkę „Zakładki”.\n")
        << base::cp1250::from_utf8("Segregator zbiera akty, które często czytasz; ich części przyjdą same.\n");
  }
  CTipDlg::SetTipsFileForTests(path);
  {
    CTipDlg first;
    EXPECT_TRUE(first.HasFile());
    EXPECT_NE(std::string(first.m_strTip.GetString()).find(Cp("Zakładki")), std::string::npos);
  }
  EXPECT_GT(app_->GetProfileInt(tips::kTipSection, tips::kFilePosEntry, 0), 0u);
  CTipDlg second;
  EXPECT_EQ(std::string(second.m_strTip.GetString()).rfind("Segregator", 0), 0u);
  bool ran = false;
  OnEveryDialog([&](HWND h) {
    ran = true;
    for (UINT id : {resources::IDC_TIP_NEXT, resources::IDC_TIP_QUERY, resources::IDC_TIP_INDEXES}) {
      HWND button = ::GetDlgItem(h, int(id));
      EXPECT_TRUE(button && ::IsWindowVisible(button)) << id;
    }
    Picture(h, "tip_of_the_day.png", true);
    // The panel is the dialog's own painting: the shade left of the tip area, white in it.
    RECT area{};
    ::GetWindowRect(::GetDlgItem(h, int(resources::IDC_TIP_TEXT)), &area);
    POINT corner{area.right - 3, area.bottom - 3};
    ::ScreenToClient(h, &corner);
    EXPECT_EQ(lumo::test::surface_pixel(h, corner.x, corner.y), ::GetSysColor(COLOR_WINDOW));
    POINT left{area.left - 10, area.bottom - 3};
    ::ScreenToClient(h, &left);
    EXPECT_EQ(lumo::test::surface_pixel(h, left.x, left.y), ::GetSysColor(COLOR_BTNSHADOW));
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(resources::IDC_TIP_NEXT, BN_CLICKED), 0);  // wraps to the first
    EXPECT_NE(std::string(second.m_strTip.GetString()).find(Cp("Zakładki")), std::string::npos);
    ::CheckDlgButton(h, resources::IDC_TIP_AT_START, BST_UNCHECKED);
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(resources::IDC_TIP_CLOSE, BN_CLICKED), 0);
  });
  second.DoModal();
  EXPECT_TRUE(ran);
  EXPECT_EQ(app_->GetUserData().m_bTipAtStart, 0);

  // Without a tips file the dialog says so and leaves the profile alone.
  CTipDlg::SetTipsFileForTests(folder_ + "/brak.txt");
  app_->WriteProfileInt(tips::kTipSection, tips::kFilePosEntry, 7);
  {
    CTipDlg none;
    EXPECT_FALSE(none.HasFile());
    EXPECT_NE(std::string(none.m_strTip.GetString()).find("nie istnieje"), std::string::npos);
  }
  EXPECT_EQ(app_->GetProfileInt(tips::kTipSection, tips::kFilePosEntry, 0), 7u);
}

TEST(DocInfoTexts, SizesTimesAndDates) {
  EXPECT_EQ(docinfo::SizeText(2048), Cp("2.0 KB (2048 bajtów)"));
  EXPECT_EQ(docinfo::SizeText(0), Cp("0.0 KB (0 bajtów)"));
  EXPECT_EQ(docinfo::WorkTimeText(3725), "1 godz., 2 min.");
  EXPECT_EQ(docinfo::WorkTimeText(59), "0 godz., 0 min.");
  const std::string date = docinfo::DateText(0);
  const std::string both = docinfo::DateTimeText(0);
  EXPECT_EQ(both.rfind(date + "      ", 0), 0u) << both;
  EXPECT_EQ(both.size(), date.size() + 6 + 8);
}

TEST_F(BinderGuiTest, TheWorkPropertiesSheetShowsTheFileAndStoresAuthorAndTitleOnOk) {
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  ASSERT_NE(work, nullptr);
  const std::string path = folder_ + "/praca.lkl";
  ASSERT_TRUE(work->OnSaveDocument(path.c_str()));
  work->SetPathName(path.c_str(), FALSE);
  int step = 0;
  OnEveryDialog([&](HWND h) {
    auto* sheet = dynamic_cast<CDocInfoSheet*>(CWnd::FromHandle(h));
    ASSERT_NE(sheet, nullptr);
    const CString name = sheet->m_filePage.GetDlgItemText(int(resources::IDC_FILE_NAME));
    const CString size = sheet->m_filePage.GetDlgItemText(int(resources::IDC_FILE_SIZE));
    const CString created = sheet->m_filePage.GetDlgItemText(int(resources::IDC_FILE_CREATED));
    EXPECT_EQ(std::string(name.GetString()), "praca.lkl");
    EXPECT_NE(std::string(size.GetString()).find(Cp("bajtów")), std::string::npos);
    EXPECT_NE(std::string(created.GetString()).find("      "), std::string::npos);
    CWnd* cancel = sheet->GetDlgItem(IDCANCEL);
    EXPECT_TRUE(!cancel || !cancel->IsWindowVisible());
    // The attributes a file here has: read-only and hidden; the other two are not offered.
    EXPECT_TRUE(sheet->m_filePage.GetDlgItem(int(resources::IDC_FILE_READ_ONLY))->IsWindowVisible());
    EXPECT_TRUE(sheet->m_filePage.GetDlgItem(int(resources::IDC_FILE_HIDDEN))->IsWindowVisible());
    EXPECT_FALSE(sheet->m_filePage.GetDlgItem(int(resources::IDC_FILE_ARCHIVE))->IsWindowVisible());
    EXPECT_FALSE(sheet->m_filePage.GetDlgItem(int(resources::IDC_FILE_SYSTEM))->IsWindowVisible());
    EXPECT_EQ(sheet->m_filePage.IsDlgButtonChecked(int(resources::IDC_FILE_HIDDEN)), UINT(BST_UNCHECKED));
    Picture(h, "work_file_page.png", true);
    sheet->SetActivePage(1);
    pump();
    sheet->m_docPage.SetDlgItemText(resources::IDC_DOC_AUTHOR, CString(Cp("Józef Łęcki")));
    sheet->m_docPage.SetDlgItemText(resources::IDC_DOC_TITLE, CString(Cp("Umowy o pracę – źródła")));
    Picture(h, "work_document_page.png", true);
    ++step;
    sheet->PressButton(IDOK);
  });
  EXPECT_EQ(CDocInfoSheet::ShowWorkInformation(0), IDOK);
  EXPECT_EQ(step, 1);
  EXPECT_EQ(std::string(app_->GetDocumentData().m_strAuthor.GetString()), Cp("Józef Łęcki"));
  EXPECT_EQ(std::string(app_->GetDocumentData().m_strTitle.GetString()), Cp("Umowy o pracę – źródła"));
}

}  // namespace
