#include "shell/lumo_kal_doc.h"
#include "shell/main_frame.h"

#include "navigation/search_abort_dlg.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>

#include "engine/frame/topic_layout.h"
#include "engine/medview/engine_titles.h"
#include "navigation/doc_info_sheet.h"
#include "navigation/bookmark_tab.h"
#include "navigation/keywordsres_tab.h"
#include "navigation/nav_bar.h"
#include "navigation/nav_commands.h"
#include "pictures/sheets/lumo_bmp_view.h"
#include "platform/base/cfile.h"
#include "platform/base/cp1250.h"
#include "platform/base/os_file.h"
#include "platform/controls/standard_controls.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/mdi.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_api.h"
#include "platform/framework/view.h"
#include "resources/resource_ids.h"
#include "shell/child_frames.h"
#include "shell/core/contents_check.h"
#include "shell/core/contents_index.h"
#include "shell/core/library_files.h"
#include "shell/core/library_pair.h"
#include "shell/insert_cd_dlg.h"
#include "shell/library_texts.h"
#include "shell/library_title.h"
#include "shell/lumo_app.h"
#include "shell/print/printmark_tab.h"
#include "shell/view/lumo_kal_view.h"
#include "shell/view/view_rules.h"
#include "shell/work_acts.h"

namespace {

title::TitleHandle* g_title = nullptr;
bool g_library_found = false;
BOOL g_views_attached = FALSE;
CLumoKALDoc* g_current_work = nullptr;
medview::TopicListHandle g_result_list = nullptr;

constexpr int kMaxUserName = 100;
constexpr int32_t kTitleInfoTopicCount = 11;
constexpr int32_t kTitleInfoGroup = 13;

CString UserName() {
  std::string name;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) name = pw->pw_name;
  if (name.empty()) {
    if (const char* user = ::getenv("USER")) name = user;
  }
  if (name.size() > kMaxUserName) name.resize(kMaxUserName);
  return CString(base::cp1250::from_utf8(name));
}

// A Polish text of the program (UTF-8) as the windows show it.
CString Cp(const std::string& utf8) { return CString(base::cp1250::from_utf8(utf8)); }

CString TitleFileName() {
  CString name;
  if (!AfxLoadString(resources::IDS_TITLE_FILE_NAME, name) || name.IsEmpty()) name = CString("LumoKAL.dat");
  return name;
}

}  // namespace

title::TitleHandle* LibraryTitle() { return g_title; }

void SetLibraryTitle(title::TitleHandle* title) { g_title = title; }

IMPLEMENT_DYNCREATE(CLumoKALDoc, CDocument)

CLumoKALDoc::CLumoKALDoc() {
  // The work outlives its last sheet: it ends only through its own close.
  m_bAutoDelete = FALSE;
}

CLumoKALDoc::~CLumoKALDoc() {
  // The work owns the library title: a work that goes without its close still closes it.
  CloseTitle();
  if (g_current_work == this) g_current_work = nullptr;
}

CLumoKALDoc* CLumoKALDoc::GetCurrentWork() { return g_current_work; }
void CLumoKALDoc::SetCurrentWork(CLumoKALDoc* work) {
  g_current_work = work;
  // The toolbar's query boxes show the work's query history.
  if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) frame->RefillQueryBoxes();
}
BOOL CLumoKALDoc::AreViewsAttached() { return g_views_attached; }

// --- Title -----------------------------------------------------------------------------------------

title::TitleHandle* CLumoKALDoc::OpenTitle(LPCTSTR lpszPath) {
  const std::string path = base::os_path(CString(lpszPath));
  title::TitleHandle* opened = medview::MvOpenTitle(path.c_str(), CSearchAbortDlg::GetYieldCallback(), reinterpret_cast<intptr_t>(this));
  if (!opened) return nullptr;
  title::TitleHandle* old = g_title;
  if (old && g_views_attached) {
    for (CLumoKALView* view : GetTextViews()) view->DetachTitle();
  }
  g_title = opened;
  if (old) medview::MvCloseTitle(old);
  if (CLumoApp* app = LumoApp()) {
    app->GetCatalog().SetTopicCount(medview::MvGetTitleInfo(opened, kTitleInfoTopicCount, 0, nullptr, 0));
  }
  if (g_views_attached) {
    for (CLumoKALView* view : GetTextViews()) {
      if (!view->AttachTitle(opened, GetPathName()) || !view->GoToContents()) return nullptr;
    }
  }
  return opened;
}

title::TitleHandle* CLumoKALDoc::OpenTitleAt(LPCTSTR lpszPath, int32_t position, int mode) {
  const BOOL attached = g_views_attached;
  g_views_attached = FALSE;  // the views are bound below, at the position asked for
  title::TitleHandle* opened = OpenTitle(lpszPath);
  if (!opened) {
    g_views_attached = attached;
    return nullptr;
  }
  g_views_attached = TRUE;
  for (CLumoKALView* view : GetTextViews()) {
    if (!view->AttachTitle(opened, GetPathName()) || !view->JumpTo(position, mode, 0)) return nullptr;
  }
  return opened;
}

void CLumoKALDoc::CloseTitle() {
  if (g_title) {
    if (g_views_attached) {
      for (CLumoKALView* view : GetTextViews()) view->DetachTitle();
    }
    medview::MvCloseTitle(g_title);
    g_title = nullptr;
  }
  g_views_attached = FALSE;
}

namespace {

// Says that the library's title file is there but does not open (cut short, overwritten, not
// readable), so that the folder prompt after it is not taken to mean that nothing was found.
void ReportUnreadableTitle(const std::string& path) {
  const std::string text = "Plik bazy aktów normatywnych został znaleziony, ale nie można go odczytać:\n\n" + path +
                           "\n\nPlik jest uszkodzony lub niekompletny. Wskaż katalog z nieuszkodzoną kopią bazy.";
  AfxMessageBox(CString(base::cp1250::from_utf8(text)), MB_OK | MB_ICONEXCLAMATION);
}

// Says that the title and the contents index in a folder are of two different libraries (a
// compile stopped between its two renames, or files copied from two libraries), so that the
// folder prompt after it is not taken to mean that nothing was found.
void ReportMismatchedPair(const std::string& folder) {
  const std::string text = "Pliki biblioteki w katalogu\n\n" + folder +
                           "\n\nnie pasują do siebie: plik bazy aktów normatywnych (LumoKAL.dat) i spis treści "
                           "(Index.idx) pochodzą z różnych kompilacji, na przykład z kompilacji przerwanej w "
                           "trakcie zamiany plików. Biblioteka nie zostanie otwarta, bo spis treści wskazywałby "
                           "niewłaściwe akty.\n\nUruchom kompilator biblioteki ponownie albo wskaż katalog z "
                           "kompletną biblioteką.";
  AfxMessageBox(CString(base::cp1250::from_utf8(text)), MB_OK | MB_ICONEXCLAMATION);
}

// Says that the contents index beside a title that opened is missing, is no file, cannot be read
// or is damaged: the tree would be empty or wrong, so the library is not opened.
void ReportDamagedContents(const std::string& path, shell::ContentsState state) {
  std::string cause;
  switch (state) {
    case shell::ContentsState::Missing: cause = "Nie ma go w katalogu biblioteki."; break;
    case shell::ContentsState::NotAFile: cause = "W jego miejscu jest katalog, a nie plik."; break;
    case shell::ContentsState::Unreadable: cause = "Nie można go odczytać."; break;
    default: cause = "Jego zawartość jest niezgodna z zapisaną przy kompilacji albo plik jest niepełny."; break;
  }
  const std::string text = "Spis treści biblioteki jest uszkodzony lub niekompletny:\n\n" + path + "\n\n" + cause +
                           " Biblioteka nie zostanie otwarta, bo spis treści pokazywałby niewłaściwe akty.\n\n"
                           "Uruchom kompilator biblioteki ponownie albo wskaż katalog z nieuszkodzoną kopią bazy.";
  AfxMessageBox(CString(base::cp1250::from_utf8(text)), MB_OK | MB_ICONEXCLAMATION);
}

// The contents index beside the open title: whole (library_pair.h: both files of one run), or why
// not. `contents` gets its path.
enum class PairState { Sound, DamagedContents, Mismatched };
PairState CheckPair(title::TitleHandle* title, const std::string& title_path, std::string& contents,
                    shell::ContentsState& state) {
  contents = title_path.substr(0, title_path.rfind('/') + 1) + shell::kContentsIndexFileName;
  const std::optional<shell::PairStamp> stamp = shell::TitlePairStamp(title::TtlGetFileSystem(title));
  state = shell::CheckContentsIndex(contents, stamp.has_value());
  if (state != shell::ContentsState::Sound) return PairState::DamagedContents;
  return shell::PairBelongsTogether(stamp, shell::ContentsPairStamp(contents)) ? PairState::Sound : PairState::Mismatched;
}

}  // namespace

BOOL CLumoKALDoc::LocateLibrary() {
  CLumoApp* app = LumoApp();
  if (!app) return FALSE;
  // Folders are CP1250 texts; the disk's names are looked up in its own form.
  const std::string name = base::os_path(TitleFileName());
  // The last title file found that did not open (its path on disk), the last damaged contents index,
  // or the last folder whose title and index do not belong together, told before the next prompt.
  std::string unreadable, damaged_contents, mismatched;
  shell::ContentsState contents_state = shell::ContentsState::Sound;
  auto try_folder = [&](const std::string& folder) {
    const std::string path = shell::FindTitleFile(base::os_path(CString(folder)), name);
    if (path.empty()) return false;
    title::TitleHandle* opened = OpenTitle(CString(base::cp1250::from_utf8(path)));
    if (!opened) {
      unreadable = path;
      return false;
    }
    std::string contents;
    const PairState pair = CheckPair(opened, path, contents, contents_state);
    if (pair == PairState::Sound) return true;
    CloseTitle();
    if (pair == PairState::DamagedContents) damaged_contents = contents;
    else mismatched = path.substr(0, path.rfind('/') + 1);
    return false;
  };
  std::string folder = app->GetDataDir().str();
  if (!try_folder(folder)) {
    const std::string program = shell::WithSeparator(CWinApp::GetProgramFolder().str());
    if (try_folder(program)) {
      folder = program;
    } else {
      CString shown = app->GetDataDir();
      for (;;) {
        if (!unreadable.empty()) ReportUnreadableTitle(std::exchange(unreadable, std::string()));
        if (!mismatched.empty()) ReportMismatchedPair(std::exchange(mismatched, std::string()));
        if (!damaged_contents.empty()) ReportDamagedContents(std::exchange(damaged_contents, std::string()), contents_state);
        CInsertCDDlg dialog(AfxGetMainWnd());
        dialog.m_strFolder = shown;
        if (dialog.DoModal() != IDOK) return FALSE;
        const std::string candidate = shell::WithSeparator(dialog.m_strFolder.str());
        if (try_folder(candidate)) {
          folder = candidate;
          break;
        }
        shown = dialog.m_strFolder;
      }
    }
  }
  app->SetDataDir(CString(folder));
  g_library_found = true;
  return TRUE;
}

BOOL CLumoKALDoc::HasFoundLibrary() { return g_library_found; }

// --- Lists -----------------------------------------------------------------------------------------

int CLumoKALDoc::TakeAbort() {
  const int abort = m_nAbort;
  m_nAbort = 0;
  return abort;
}

int CLumoKALDoc::GetLastQueryIndex() const {
  const std::vector<CString>& history = m_lists.queries;
  for (size_t i = 0; i < history.size(); ++i) {
    if (history[i].str() == m_strLastQuery.str()) return int(i);
  }
  return 0;
}

void CLumoKALDoc::DeleteBookmarks() { m_lists.bookmarks.clear(); }
void CLumoKALDoc::DeletePrintList() { m_lists.print_list.clear(); }

void CLumoKALDoc::ListTitleInfo(CListBox* pList) { ListTitleInfoRange(pList, 0, 0); }

void CLumoKALDoc::ListTitleInfoRange(CListBox* pList, int first, int end) {
  if (!pList || !g_title || first < 0) return;
  char buffer[512];
  for (int i = first; end <= 0 || i < end; ++i) {
    buffer[0] = '\0';
    if (medview::MvGetTitleInfo(g_title, kTitleInfoGroup, (i << 16) | 256, buffer, sizeof buffer) == -1) break;
    buffer[sizeof buffer - 1] = '\0';
    const std::string record(buffer);
    const size_t dot = record.find('.');
    const std::string group = record.substr(0, dot);
    const size_t open = record.find('"', dot == std::string::npos ? record.size() : dot);
    if (open == std::string::npos) continue;
    const size_t close = record.find('"', open + 1);
    if (close == std::string::npos || close == open + 1) continue;
    pList->AddString(CString(record.substr(open + 1, close - open - 1) + '\t' + group));
  }
}

// --- Found words ---------------------------------------------------------------------------------

void CLumoKALDoc::SetResultListHits(medview::TopicListHandle list) {
  if (g_result_list && g_result_list != list) medview::MvFreeTopicList(g_result_list);
  g_result_list = list;
}

fts::HitHighlightHandle CLumoKALDoc::GetResultListHits() {
  return g_result_list && medview::MvIsTopicList(g_result_list) ? g_result_list->hits.get() : nullptr;
}

medview::TopicListHandle CLumoKALDoc::GetResultList() {
  return g_result_list && medview::MvIsTopicList(g_result_list) ? g_result_list : nullptr;
}

void CLumoKALDoc::RefreshFoundWords() {
  for (CLumoKALView* view : GetTextViews()) view->ApplyResultListHits();
}

void CLumoKALDoc::UpdateBinderShading(const engine::TopicGroup* group) {
  if (!g_views_attached) return;
  for (CLumoKALView* view : GetTextViews()) view->SetBinderShading(group);
}

void CLumoKALDoc::SetDisplayMode(int mode) {
  for (CLumoKALView* view : GetTextViews()) view->ApplyLinkStyles(mode);
}

// --- Text views ------------------------------------------------------------------------------------

std::vector<CLumoKALView*> CLumoKALDoc::GetTextViews() const {
  std::vector<CLumoKALView*> out;
  for (CView* view : views()) {
    if (auto* text = dynamic_cast<CLumoKALView*>(view)) out.push_back(text);
  }
  return out;
}

CLumoKALView* CLumoKALDoc::GetCurrentTextView() const {
  for (CLumoKALView* view : GetTextViews()) {
    if (view == m_pCurrentTextView) return view;
  }
  return nullptr;
}

namespace {

// The view among `views` whose frame is the main window's active sheet, or null.
template <typename Views>
CView* ViewOfActiveSheet(const Views& views) {
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  CMDIChildWnd* active = main && main->m_hWndMDIClient ? main->MDIGetActive() : nullptr;
  if (!active) return nullptr;
  for (CView* view : views) {
    if (view->GetParentFrame() == active) return view;
  }
  return nullptr;
}

}  // namespace

BOOL CLumoKALDoc::FindActiveTextView() {
  CView* view = ViewOfActiveSheet(views());
  if (!view) return FALSE;
  m_pCurrentTextView = view;
  return TRUE;
}

std::vector<CView*> CLumoKALDoc::GetPictureViews() {
  CLumoApp* app = LumoApp();
  CDocTemplate* pictures = app ? app->GetPictureTemplate() : nullptr;
  std::vector<CView*> all;
  if (!pictures) return all;
  for (const auto& doc : pictures->documents()) {
    for (CView* view : doc->views()) all.push_back(view);
  }
  return all;
}

BOOL CLumoKALDoc::FindActivePictureView() {
  CView* view = ViewOfActiveSheet(GetPictureViews());
  if (!view) return FALSE;
  m_pCurrentPictureView = view;
  return TRUE;
}

CLumoKALView* CLumoKALDoc::MakeTextSheet() {
  CDocTemplate* tmpl = GetDocTemplate();
  if (!tmpl) return nullptr;
  const std::vector<CLumoKALView*> before = GetTextViews();
  CFrameWnd* frame = tmpl->CreateNewFrame(this, nullptr);
  if (!frame) return nullptr;
  tmpl->InitialUpdateFrame(frame, this, TRUE);
  for (CLumoKALView* view : GetTextViews()) {
    if (std::find(before.begin(), before.end(), view) == before.end()) {
      m_pCurrentTextView = view;
      return view;
    }
  }
  return nullptr;
}

void CLumoKALDoc::ActivateSheetOf(CLumoKALView* pView) {
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  CFrameWnd* frame = pView ? pView->GetParentFrame() : nullptr;
  if (main && frame && main->MDIGetActive() != frame) main->MDIActivate(frame);
}

BOOL CLumoKALDoc::ShowInSheet(int32_t topic, int mode, int32_t scroll, bool ctrl_opens_new, bool mark_modified) {
  const bool ctrl = ctrl_opens_new && (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  CLumoKALView* made = nullptr;
  if (ctrl || m_nSavedTopic >= 0 || !GetCurrentTextView()) {
    CLumoKALView* before = GetCurrentTextView();
    m_nSavedTopic = topic;
    made = MakeTextSheet();
    m_nSavedTopic = -1;
    // A sheet the limit refused (the user was told) leaves the sheet there is as it was.
    if (!made && before) return FALSE;
    if (mark_modified) SetModifiedFlag(TRUE);
  }
  CLumoKALView* view = GetCurrentTextView();
  if (!view) return TRUE;
  ActivateSheetOf(view);
  if (made && !made->AttachTitle(g_title, GetPathName())) return FALSE;
  if (!view->JumpToTopicNumber(topic, mode, scroll)) return FALSE;
  if (scroll != 0 && mode != shell::view::kJumpStoredPlace) {
    CMvSR& pane = view->GetTextPane();
    if (pane.GetViewer()) pane.OnVScroll(SB_THUMBPOSITION, UINT(scroll), nullptr);
  }
  return TRUE;
}

// --- Showing topics --------------------------------------------------------------------------------

BOOL CLumoKALDoc::OpenTopic(int32_t topic, int mode, int32_t scroll) {
  if (topic < 0) return FALSE;
  // Until the first sheet is bound the request is only remembered; it is shown when that sheet
  // attaches (AttachFirstView).
  if (!g_views_attached) {
    m_nRequestTopic = topic;
    return FALSE;
  }
  return ShowInSheet(topic, mode, scroll, true, true);
}

BOOL CLumoKALDoc::OpenSavedTopic(int32_t topic, int mode) {
  if (topic < 0 || !g_views_attached) return FALSE;
  return ShowInSheet(topic, mode, 0, false, false);
}

BOOL CLumoKALDoc::OpenTopicInNewSheet(int32_t topic) {
  if (topic < 0 || !g_views_attached) return FALSE;
  m_nSavedTopic = topic;
  return ShowInSheet(topic, shell::view::kJumpOrdinary, 0, false, true);
}

BOOL CLumoKALDoc::ShowTopicAtPosition(int32_t position, int mode, int32_t scroll) {
  if (position == -1 || !g_views_attached) return FALSE;
  CLumoKALView* made = nullptr;
  if ((::GetKeyState(VK_CONTROL) & 0x8000) || !GetCurrentTextView()) {
    CLumoKALView* before = GetCurrentTextView();
    made = MakeTextSheet();
    if (!made && before) return FALSE;
    SetModifiedFlag(TRUE);
  }
  CLumoKALView* view = GetCurrentTextView();
  if (!view) return TRUE;
  ActivateSheetOf(view);
  if (made && !made->AttachTitle(g_title, GetPathName())) return FALSE;
  return view->JumpTo(position, mode, scroll);
}

BOOL CLumoKALDoc::GoToAddress(const CString& address) {
  if (!g_views_attached) return FALSE;
  CLumoKALView* current = GetCurrentTextView();
  if (current && (::GetKeyState(VK_CONTROL) & 0x8000) == 0) {
    ActivateSheetOf(current);
    return current->GoToAddress(address);
  }
  // A new sheet: the address is read in the light of the sheet in front (the year of its act), and
  // one the library does not hold opens no sheet (an empty sheet would be all that came of it).
  const int32_t position = FindAddress(address, nullptr);
  if (position == -1) return FALSE;
  CLumoKALView* made = MakeTextSheet();
  if (!made) return FALSE;
  ActivateSheetOf(made);
  if (!made->AttachTitle(g_title, GetPathName())) return FALSE;
  return made->JumpTo(position, shell::view::kJumpOrdinary, 0);
}

int32_t CLumoKALDoc::FindAddress(const CString& address, std::string* context) const {
  const CLumoKALView* current = g_views_attached ? GetCurrentTextView() : nullptr;
  const shell::ActDescription none;
  const shell::ActDescription& shown = current ? current->GetActDescription() : none;
  if (context) *context = CLumoKALView::MakeAddressContext(shown, this, address, FALSE, true);
  return CLumoKALView::FindAddress(shown, this, address);
}

BOOL CLumoKALDoc::GoToAddressOrSay(const CString& address) {
  if (GoToAddress(address)) return TRUE;
  if (CLumoApp* app = LumoApp()) app->PlaySoundResource(resources::IDR_WAVE_WARNING);
  // A jump that failed at an address the library holds is no missing act.
  std::string context;
  if (g_views_attached && FindAddress(address, &context) == -1) {
    AfxMessageBox(shell::view::AbsentAddressSentence(context).c_str(), MB_OK | MB_ICONINFORMATION);
  }
  return FALSE;
}

BOOL CLumoKALDoc::GoToArticleOrSay(const CString& address) {
  // A typed address falls back to the whole act: the article itself is looked for first.
  title::TitleHandle* title = LibraryTitle();
  const std::string context = address.str();
  if (!g_views_attached || !title || medview::MvContextStringToPosition(title, context.c_str()) != -1) {
    return GoToAddressOrSay(address);
  }
  const CString act(shell::view::MakeAddressContext(context, true, {}).c_str());
  if (FindAddress(act, nullptr) == -1) return GoToAddressOrSay(act);
  if (CLumoApp* app = LumoApp()) app->PlaySoundResource(resources::IDR_WAVE_WARNING);
  AfxMessageBox(shell::view::AbsentArticleSentence(context).c_str(), MB_OK | MB_ICONINFORMATION);
  return FALSE;
}

BOOL CLumoKALDoc::GoToStartTopic() {
  if (CLumoKALView* view = GetCurrentTextView()) return view->GoToContents();
  m_nSavedTopic = -1;
  return MakeTextSheet() != nullptr;
}

void CLumoKALDoc::OpenNewSheet() {
  // The new sheet shows what the active sheet shows: the act a picture sheet was opened from, or
  // a text sheet's topic; the start page when there is neither.
  CLumoKALView* current = GetCurrentTextView();
  int32_t topic = current && current->GetViewer() ? frame::MvGetCurrentTopic(current->GetViewer()) : -1;
  if (auto* picture = dynamic_cast<CSheetPlace*>(GetCurrentPictureView())) topic = picture->GetShownTopic();
  CLumoKALView* made = MakeTextSheet();
  m_nSavedTopic = -1;
  if (!made) return;
  ActivateSheetOf(made);
  if (made->AttachTitle(g_title, GetPathName()) &&
      (topic < 0 || !made->JumpToTopicNumber(topic, shell::view::kJumpOrdinary, 0))) {
    made->GoToContents();
  }
}

int CLumoKALDoc::LayoutViews(int mode, LPARAM top_left, LPARAM bottom_right) {
  if (g_views_attached) {
    for (CLumoKALView* view : GetTextViews()) view->LayoutPanesAt(mode, top_left, bottom_right);
  }
  return 0;
}

int32_t CLumoKALDoc::AttachFirstView(CView* pView) {
  if (g_views_attached || !pView || !medview::MvIsTitleValid(g_title)) return -1;
  g_views_attached = TRUE;
  int32_t topic = -1;
  if (m_nRequestTopic >= 0) {
    topic = m_nRequestTopic;
    m_nRequestTopic = -1;
  } else if (m_nSavedTopic >= 0) {
    topic = m_nSavedTopic;
    m_nSavedTopic = -1;
  }
  if (auto* view = dynamic_cast<CLumoKALView*>(pView)) {
    m_pCurrentTextView = view;
    if (view->AttachTitle(g_title, GetPathName())) {
      if (topic < 0 || !view->JumpToTopicNumber(topic, shell::view::kJumpOrdinary, 0)) view->GoToContents();
    }
    // The other saved sheets open each in a sheet of its own; every sheet gets its history back, and
    // its text the line it showed at its top.
    const std::vector<WorkSheet> saved = m_lists.sheets;
    m_lists.sheets.clear();
    if (!saved.empty()) {
      RestoreHistory(view, saved.front().history);
      if (topic == saved.front().topic) ShowSheetTop(view, saved.front());
    }
    for (size_t i = 1; i < saved.size(); ++i) {
      m_nSavedTopic = saved[i].topic;
      CLumoKALView* before = GetCurrentTextView();
      OpenSavedTopic(saved[i].topic, shell::view::kJumpOrdinary);
      if (CLumoKALView* made = GetCurrentTextView(); made && made != before) {
        RestoreHistory(made, saved[i].history);
        ShowSheetTop(made, saved[i]);
      }
    }
    m_nSavedTopic = -1;
  }
  // The work's own lists come back with it: its bookmarks, its print list and the binder it was
  // saved with.
  if (COutputWnd* nav = navcmd::FindOutputWnd()) {
    if (nav->GetBookmarkTab()) nav->GetBookmarkTab()->FillList();
    if (CPrintmarkTab* print_list = nav->GetPrintmarkTab()) {
      print_list->RemoveAll();
      for (const auto& item : m_lists.print_list) {
        shell::ActDescription d;
        GetActDescription(item->m_nTopic, d);
        print_list->AddRows(d, item->m_nRows);
      }
    }
  }
  navcmd::ReopenBinder(m_lists.binder);
  return topic;
}

void CLumoKALDoc::ShowSheetTop(CLumoKALView* pView, const WorkSheet& sheet) {
  if (sheet.top_record >= 0 && pView->GetTextPane().GetCurrentTopic() == sheet.topic) {
    pView->ShowTextTop(sheet.top_record, sheet.top_fraction);
  }
}

void CLumoKALDoc::RestoreHistory(CLumoKALView* pView, const std::vector<CMvHistoryItem>& items) {
  // A work file may hold more places than a sheet keeps: the newest ones stay.
  const size_t keep = std::min(items.size(), size_t(std::max(pView->GetHistoryLimit(), 0)));
  pView->ClearHistory();
  pView->CopyHistoryFrom(std::vector<CMvHistoryItem>(items.end() - long(keep), items.end()));
}

// --- Contents index --------------------------------------------------------------------------------

BOOL CLumoKALDoc::ReadCatalogRecord(int32_t n, shell::ContentsRecord& record) const {
  return m_pCatalog && m_pCatalog->ReadRecord(n, record);
}

int32_t CLumoKALDoc::FindAncestorRecord(int32_t n, shell::ContentsRecord& record, int wanted) const {
  if (!m_pCatalog) return n < 0 ? 0 : -1;
  return m_pCatalog->FindAncestor(n, record, wanted);
}

BOOL CLumoKALDoc::ReadRecordText(const shell::ContentsRecord& record, CString& text, int32_t& parent) const {
  std::string bytes;
  if (!m_pCatalog || !m_pCatalog->ReadText(record, bytes)) return FALSE;
  text = CString(bytes);
  parent = record.parent;
  return TRUE;
}

void CLumoKALDoc::GetActDescription(int32_t n, shell::ActDescription& description) const {
  if (m_pCatalog) m_pCatalog->Describe(n, description);
}

void CLumoKALDoc::TakeCatalog() {
  CLumoApp* app = LumoApp();
  m_pCatalog = app && app->GetCatalog().IsOpen() ? &app->GetCatalog() : nullptr;
}

// --- Framework -------------------------------------------------------------------------------------

std::vector<WorkSheet> CLumoKALDoc::DescribeSheets() const {
  // Every sheet that shows an act of the work: its text sheets, and the picture sheets that took the
  // place of an act's sheet, which keep that act and the history they took over (the act comes back
  // as a text sheet, where the picture came from). They go in the order of their tabs; a sheet
  // without a tab (no workbook) after them, in the order of its view.
  auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  auto tab_of = [main](CView* view) {
    int index = -1;
    CFrameWnd* frame = view->GetParentFrame();
    return main && frame && main->FindSheet(frame, index) ? index : INT_MAX;
  };
  std::vector<std::pair<int, WorkSheet>> sheets;
  for (CLumoKALView* view : GetTextViews()) {
    WorkSheet sheet;
    sheet.topic = view->GetShownTopic();
    // The line its text shows at its top, where the text is the topic's own.
    int32_t text_topic = -1, record = -1, fraction = 0;
    if (view->GetTextTop(&text_topic, &record, &fraction) && text_topic == sheet.topic) {
      sheet.top_record = record;
      sheet.top_fraction = fraction;
    }
    for (int i = 0; i < view->GetHistoryCount(); ++i) {
      if (const CMvHistoryItem* item = view->GetHistoryItem(i)) sheet.history.push_back(*item);
    }
    sheets.emplace_back(tab_of(view), std::move(sheet));
  }
  for (CView* view : GetPictureViews()) {
    auto* picture = dynamic_cast<CLumoBMPView*>(view);
    if (!picture || picture->GetShownTopic() < 0) continue;
    WorkSheet sheet;
    sheet.topic = picture->GetShownTopic();
    for (const auto& item : picture->GetHistory()) sheet.history.push_back(*item);
    sheets.emplace_back(tab_of(view), std::move(sheet));
  }
  std::stable_sort(sheets.begin(), sheets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<WorkSheet> out;
  for (auto& [tab, sheet] : sheets) {
    sheet.history_count = uint32_t(sheet.history.size());
    out.push_back(std::move(sheet));
  }
  return out;
}

namespace {

// The open library as the work's places find their acts on it (none without its contents index).
binders::Library PlacesLibrary(CLumoApp& app) {
  return app.GetCatalog().IsOpen() ? binders::LibraryOf(app.GetCatalog()) : binders::Library();
}

}  // namespace

void CLumoKALDoc::Serialize(CArchive& ar) {
  CLumoApp* app = LumoApp();
  if (!app) throw CArchiveException(CArchiveException::generic);
  // The sheets a work stores are its open sheets of acts (a picture sheet stands for the act it came
  // from); a work whose sheets are not open yet stores the ones it was read with.
  const bool open_sheets = ar.IsStoring() && g_views_attached;
  if (open_sheets) m_lists.sheets = DescribeSheets();
  if (ar.IsStoring() && g_current_work == this) m_lists.binder = navcmd::OpenBinderName();
  // The acts of the places go with them, so that another library finds the same acts.
  const binders::Library library = PlacesLibrary(*app);
  if (ar.IsStoring() && library.index) {
    m_lists.addresses = WorkAddresses(library, m_lists);
    m_lists.parts = WorkPartsOn(library, m_lists);
    m_lists.articles = WorkArticlesOn(library, m_lists, LibraryTextsOf(LibraryTitle(), library));
  }
  const auto forget_stored = [&] {
    if (open_sheets) m_lists.sheets.clear();
    if (!ar.IsStoring()) return;
    m_lists.addresses.reset();
    m_lists.parts.reset();
    m_lists.articles.reset();
  };
  try {
    SerializeWork(ar, app->GetUserData(), app->GetDocumentData(), m_lists);
  } catch (...) {
    forget_stored();
    throw;
  }
  forget_stored();
  if (ar.IsLoading()) {
    m_missingActs = PlaceWorkOn(
        library, m_lists, [](int32_t topic) { return medview::MvTopicNumberToPosition(LibraryTitle(), topic); },
        LibraryTextsOf(LibraryTitle(), library));
    if (ClampWorkSheets(m_lists, app->GetUserData().m_nMaxSheets)) {
      const std::string text = "Praca zawiera więcej arkuszy, niż pozwalają ustawienia; zostanie otwartych "
                               "pierwszych " + std::to_string(app->GetUserData().m_nMaxSheets) + ".";
      AfxMessageBox(CString(base::cp1250::from_utf8(text)), MB_ICONINFORMATION);
    }
    m_nSavedTopic = m_lists.sheets.empty() ? -1 : m_lists.sheets.front().topic;
  }
}

BOOL CLumoKALDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  CLumoApp* app = LumoApp();
  if (!app) return FALSE;
  TakeCatalog();
  if (!g_title && !LocateLibrary()) return FALSE;
  app->GetDocumentData().Reset(UserName());
  app->GetUserData().m_nWorkbookMode = 1;
  SetModifiedFlag(FALSE);
  SetCurrentWork(this);
  SetTitle(CString("nienazwana praca"));
  return TRUE;
}

BOOL CLumoKALDoc::OnOpenDocument(LPCTSTR lpszPathName) {
  if (!g_title && !LocateLibrary()) return FALSE;
  if (!CDocument::OnOpenDocument(lpszPathName)) return FALSE;
  SetModifiedFlag(FALSE);
  TakeCatalog();
  SetCurrentWork(this);
  if (m_lists.lost.any()) {
    // What could be read is open; the user learns what is missing, and the file stays as it is
    // until the user agrees to replace it.
    m_strDamagedPath = lpszPathName;
    const CString text = Cp("Plik pracy ") + m_strDamagedPath +
                         Cp(" jest uszkodzony. Otwarto to, co udało się z niego odczytać; nie udało się odczytać: " +
                            WorkLossText(m_lists.lost) + ".\n\nPraca nie zostanie zapisana w tym pliku bez pytania.");
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  }
  if (!m_missingActs.empty()) {
    const CString path(lpszPathName);
    const std::string message = MissingWorkActsMessage(path.Mid(path.ReverseFind('/') + 1).view(), m_missingActs);
    m_missingActs = WorkLeftOut();
    AfxMessageBox(CString(message), MB_OK | MB_ICONINFORMATION);
  }
  return TRUE;
}

bool CLumoKALDoc::IsDamagedFile(LPCTSTR path) const {
  return path && *path && !m_strDamagedPath.IsEmpty() && base::full_path(CString(path)) == base::full_path(m_strDamagedPath);
}

int CLumoKALDoc::AskReplacingDamaged(bool other_name) const {
  CString text = Cp("Praca została otwarta z uszkodzonego pliku ") + m_strDamagedPath +
                 Cp("; nie udało się z niego odczytać: " + WorkLossText(m_lists.lost) +
                    ".\n\nZapisanie pracy w tym pliku zastąpi go, a tego, czego nie udało się odczytać, nie będzie "
                    "już można odzyskać.\n\nCzy zastąpić ten plik?");
  if (other_name) text += Cp(" Wybierz „Nie”, aby zapisać pracę pod inną nazwą.");
  const UINT buttons = other_name ? MB_YESNOCANCEL : MB_YESNO;
  const int answer = AfxMessageBox(text, buttons | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
  return answer == IDYES || (other_name && answer == IDNO) ? answer : IDCANCEL;
}

void CLumoKALDoc::ForgetDamage() {
  m_strDamagedPath.Empty();
  m_lists.lost = WorkLoss();
}

BOOL CLumoKALDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  // An untitled work the user saves is described (author, title) before its first save.
  if (!lpszPathName && GetPathName().IsEmpty()) CDocInfoSheet::ShowWorkInformation(1);
  // A work read from a damaged file replaces it only when the user says so; it may go under
  // another name instead.
  if (IsDamagedFile(lpszPathName)) {
    const int answer = AskReplacingDamaged(true);
    if (answer == IDCANCEL) return FALSE;
    if (answer == IDNO) lpszPathName = nullptr;
    m_bReplaceAgreed = answer == IDYES;
  }
  const BOOL saved = CDocument::DoSave(lpszPathName, bReplace);
  m_bReplaceAgreed = false;
  // Saved under another name, the work's file is whole.
  if (saved && IsOpenedDamaged() && !IsDamagedFile(GetPathName())) ForgetDamage();
  return saved;
}

BOOL CLumoKALDoc::OnSaveDocument(LPCTSTR lpszPathName) {
  // Every save ends here: the damaged file is never written over unasked (the user may also have
  // named it in the file question).
  if (IsDamagedFile(lpszPathName) && !m_bReplaceAgreed && AskReplacingDamaged(false) != IDYES) return FALSE;
  if (CLumoApp* app = LumoApp()) {
    app->GetDocumentData().AccumulateWorkTime();
    app->GetDocumentData().m_tModified = CTime::GetCurrentTime();
  }
  const BOOL saved = CDocument::OnSaveDocument(lpszPathName);
  if (saved && IsDamagedFile(lpszPathName)) ForgetDamage();
  return saved;
}

void CLumoKALDoc::FollowBinder(const CString& old_name, const CString& new_name) {
  if (old_name == new_name) return;
  m_lists.binder = new_name;
  SetModifiedFlag(TRUE);
}

void CLumoKALDoc::OnCloseDocument() {
  if (IsModified() && !SaveModified()) return;
  SetModifiedFlag(FALSE);
  CloseTitle();
  if (CLumoApp* app = LumoApp()) app->CloseAllPictureDocuments();
  m_bAutoDelete = TRUE;
  m_lists.queries.clear();
  if (g_current_work == this) {
    // The index results describe this work's library: they go with it, and so do the rows of
    // the work's own lists.
    CKeywordsresTab::ClearMainList();
    g_current_work = nullptr;
    navcmd::ForgetWorkLists();
  }
  CDocument::OnCloseDocument();
}

void CLumoKALDoc::SetTitle(LPCTSTR lpszTitle) {
  CDocument::SetTitle(lpszTitle);
  if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); frame && g_current_work == this) {
    frame->OnUpdateFrameTitle(TRUE);
  }
}

void CLumoKALDoc::DeleteContents() {
  DeleteBookmarks();
  DeletePrintList();
  m_lists.sheets.clear();
  m_lists.binder.Empty();
  m_nSavedTopic = -1;
  ForgetDamage();
}

// --- Template --------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CLumoKALDocTemplate, CMultiDocTemplate)

CLumoKALDocTemplate::CLumoKALDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                         const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CDocument* CLumoKALDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  const size_t before = documents().size();
  CDocument* doc = CMultiDocTemplate::OpenDocumentFile(lpszPathName, bMakeVisible);
  // The work outlives its sheets, so a work that failed to start is not taken away with its
  // frame: it goes here.
  if (!doc && documents().size() > before) RemoveDocument(documents().back().get());
  return doc;
}
