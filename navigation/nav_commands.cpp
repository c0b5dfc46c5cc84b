/*
 * Carries out the navigator's record actions through the current work, and finds the main window's
 * two navigation bars for them. A bar is found by walking the main frame's control-bar list and
 * matching its dynamic type, so each call looks it up again and gets null when the main window is
 * no frame or holds no such bar. Record actions fetch the current work each time and do nothing,
 * or return false, without one. Changes to the work's lists are then mirrored in the bar's tabs,
 * where those tabs exist.
 */
#include "navigation/nav_commands.h"

#include <algorithm>

#include "engine/medview/engine_titles.h"
#include "engine/medview/topic_list.h"
#include "navigation/bookmark_tab.h"
#include "navigation/custom_tab.h"
#include "navigation/du_tab.h"
#include "navigation/keyword_hits.h"
#include "navigation/keywordsres_tab.h"
#include "navigation/nav_bar.h"
#include "navigation/searchres_tab.h"
#include "pictures/sheets/lumo_bmp_view.h"
#include "shell/print/printmark_tab.h"
#include "platform/framework/app.h"
#include "platform/framework/mdi.h"
#include "platform/framework/menu.h"
#include "platform/win/virtual_keys.h"
#include "shell/library_title.h"
#include "shell/lumo_kal_doc.h"
#include "shell/main_frame.h"
#include "shell/view/lumo_kal_view.h"
#include "shell/work_items.h"

namespace navcmd {
namespace {

// The first bar of type Bar in the frame's list order; null when the main window is not a
// CFrameWnd.
template <class Bar>
Bar* FindBar() {
  auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  if (!main) return nullptr;
  for (CControlBar* bar : main->m_listControlBars) {
    if (auto* found = dynamic_cast<Bar*>(bar)) return found;
  }
  return nullptr;
}

}  // namespace

COutputWnd* FindOutputWnd() { return FindBar<COutputWnd>(); }
CIndexWnd* FindIndexWnd() { return FindBar<CIndexWnd>(); }

void RevealResultsTab() {
  // Index 3 among the "Nawigator" tabs; ActivateTab ignores an index past the tabs.
  constexpr int kResultsTab = 3;
  COutputWnd* nav = FindOutputWnd();
  if (!nav) return;
  // The bar is shown at once (no delayed layout) before its tab is activated, so the page it shows
  // is visible.
  if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()); frame && !nav->IsWindowVisible()) {
    frame->ShowControlBar(nav, TRUE, FALSE);
  }
  nav->ActivateTab(kResultsTab);
}

bool HasActiveSheet() {
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  return main && main->MDIGetActive() != nullptr;
}

void TrackTabMenu(CMenu* popup, const POINT& point, CWnd* target) {
  if (!popup || !target) return;
  if (auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
    main->TrackContextMenu(popup, point, target);
  } else {
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, target);
  }
}

bool OpenRecord(int32_t topic, bool new_sheet) {
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (!work || topic < 0) return false;
  // Bit 0x8000 of GetKeyState means Ctrl is down now. The saved topic is set before OpenTopic in
  // each of the three cases that ask for a new sheet.
  if (new_sheet || !HasActiveSheet() || (::GetKeyState(VK_CONTROL) & 0x8000)) work->SetSavedTopic(topic);
  return work->OpenTopic(topic, shell::view::kJumpOpenRecord, 0) != FALSE;
}

void OpenRecordToRead(int32_t topic, bool new_sheet) {
  // The focus moves only after the record really opened.
  if (!OpenRecord(topic, new_sheet)) return;
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (CLumoKALView* view = work ? work->GetCurrentTextView() : nullptr) view->SetFocus();
}

bool ReturnFromPictureSheet(bool only_with_active_sheet) {
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (!work || (only_with_active_sheet && !HasActiveSheet())) return false;
  // False when the current picture view is no CLumoBMPView or it cannot return to its source act.
  auto* picture = dynamic_cast<CLumoBMPView*>(work->GetCurrentPictureView());
  return picture && picture->ReturnToSourceTopic();
}

void LocateInLibrary(int32_t topic) {
  CIndexWnd* lists = FindIndexWnd();
  if (!lists) return;
  // Tab 0 is "Biblioteka". It is activated before the tree is searched, so the tree is shown when
  // it takes the focus below.
  lists->ActivateTab(0);
  CDUTree* tree = lists->GetLibraryTree();
  if (!tree) return;
  tree->LocateRecord(topic, nullptr);
  // The tree takes the keys, so that the arrows go on from the act found.
  if (tree->m_hWnd && tree->IsWindowVisible()) tree->SetFocus();
}

void ForgetWorkLists() {
  // The binder open in "Spisy" was the work's: the next work starts without one, or opens its own.
  CIndexWnd* lists = FindIndexWnd();
  CCustomTab* binder = lists ? lists->GetBinderTab() : nullptr;
  // A closed binder is left as it is.
  if (binder && binder->IsBinderOpen()) binder->CloseBinder();
  COutputWnd* nav = FindOutputWnd();
  if (!nav) return;
  // Without a work the bookmark tab fills no rows.
  if (CBookmarkTab* bookmarks = nav->GetBookmarkTab()) bookmarks->FillList();
  if (CPrintmarkTab* print_list = nav->GetPrintmarkTab()) print_list->RemoveAll();
  // The results list is cleared only once its window exists.
  if (CSearchresTab* results = nav->GetResultsTab(); results && results->m_hWnd) results->ClearList();
}

void AddBookmarkFor(int32_t topic) {
  // Nothing happens without the bar or its bookmarks tab.
  if (COutputWnd* nav = FindOutputWnd(); nav && nav->GetBookmarkTab()) nav->GetBookmarkTab()->AddBookmark(topic);
}

bool AddRecordToPrintList(int32_t topic) {
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  title::TitleHandle* title = LibraryTitle();
  if (!work || !title || topic < 0) return false;
  // Only the CMvHistoryItem base of the new item is assigned (topic, its position in the title,
  // the title). The print-list fields are set after it.
  auto item = std::make_unique<CMvPrintmarkItem>();
  static_cast<CMvHistoryItem&>(*item) = CMvHistoryItem(topic, medview::MvTopicNumberToPosition(title, topic), 0, title);
  item->m_nKind = 7;
  item->m_nRows = CPrintmarkTab::kWholeAct;
  // The work's print list owns the item, and the work is marked modified. This happens even when
  // no bar shows the list.
  work->GetPrintList().push_back(std::move(item));
  work->SetModifiedFlag(TRUE);
  if (COutputWnd* nav = FindOutputWnd(); nav && nav->GetPrintmarkTab()) {
    shell::ActDescription d;
    work->GetActDescription(topic, d);
    // The tab's rows mirror the item just appended, for the whole act.
    nav->GetPrintmarkTab()->AddRows(d, CPrintmarkTab::kWholeAct);
  }
  return true;
}

shell::ContentsRecord ActRecordOf(const CLumoKALDoc& work, const shell::ActDescription& d) {
  shell::ContentsRecord act;
  const int32_t act_number = d.records[shell::kLevelAct];
  // The description's own record is used when it names no act (negative number) or the catalogue
  // read fails.
  if (act_number < 0 || !work.ReadCatalogRecord(act_number, act)) act = d.record;
  return act;
}

navtext::EntryTexts DescribeRow(const CLumoKALDoc& work, const shell::ActDescription& d) {
  return navtext::DescribeEntry(d, ActRecordOf(work, d));
}

engine::GroupPtr GroupOf(const std::vector<int32_t>& topics) {
  if (topics.empty()) return nullptr;
  // The group is sized by the highest topic: for {4, 9, 2} it holds 10 slots (0 to 9). When every
  // topic is negative, there is no group.
  const int32_t highest = *std::max_element(topics.begin(), topics.end());
  if (highest < 0) return nullptr;
  engine::GroupPtr group = medview::MvCreateGroup(highest + 1, nullptr);
  if (!group) return nullptr;
  for (int32_t topic : topics) {
    // Negative topics are skipped, and the has-item check keeps duplicates out: {4, 4} adds 4
    // once.
    if (topic >= 0 && !medview::MvGroupHasItem(group.get(), topic)) medview::MvAddGroupItem(group.get(), topic);
  }
  return group;
}

void ListKeywordHits(const std::string& keyword) {
  CKeywordsresTab* tab = CKeywordsresTab::BringForward(true);
  // The keyword is listed only when the hits hold at least one address; the tab still takes the
  // keys either way.
  if (tab && keywords::KeywordHits().count > 0) tab->ShowKeyword(CString(keyword));
  // The list takes the keys once the index dialog that asked for it has gone.
  if (tab) tab->TakeKeysLater();
}

}  // namespace navcmd
