/*
 * Runs the modeless find sheet, which has three pages: a full-text query over the library, a
 * search inside the shown act, and a jump to an address. The query page builds a scope topic list
 * from the chosen list, rank, year, person and position restrictions. It passes that list and the
 * text to the engine, and hands a list with hits to the results tab or to the current work. The
 * find page searches and steps through hits in the current text view, and the go-to page keeps
 * year, issue, position and article across its masked fields. At most one sheet exists at a time,
 * held in g_open_sheet; Open creates it, CloseOpen destroys it and PostNcDestroy deletes it.
 * Settings shared by the query page live in GetQueryState, and g_searching blocks a second query
 * and closing while the engine runs.
 */
#include "navigation/gtf_sheet.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/medview/engine_titles.h"
#include "navigation/hints_dlg.h"
#include "navigation/nav_bar.h"
#include "navigation/nav_commands.h"
#include "navigation/query_rules.h"
#include "navigation/scope_sheet.h"
#include "navigation/search_abort_dlg.h"
#include "navigation/searchres_tab.h"
#include "platform/base/cp1250.h"
#include "platform/base/temp_folder.h"
#include "platform/framework/app.h"
#include "platform/framework/data_exchange.h"
#include "platform/win/monitors.h"
#include "platform/win/virtual_keys.h"
#include "resources/app_ids.h"
#include "resources/resource_ids.h"
#include "shell/frame_placement.h"
#include "shell/library_title.h"
#include "shell/lumo_app.h"
#include "shell/lumo_kal_doc.h"
#include "shell/main_frame.h"
#include "shell/view/lumo_kal_view.h"
#include "toolkit/frame/registry.h"

using namespace resources;

namespace {

// Registry key under the local machine hive where OnDestroy stores the sheet's placement and
// OnInitDialog reads it back.
constexpr const char* kSettingsKey = "Software\\Fenwar\\LumoKAL";
// Caption of every message box that WarningBox shows.
constexpr const char* kReportCaption = "Rezultaty przeszukiwania";
// Index of the results tab in the output window, passed to ActivateTab.
constexpr int kResultsTab = 3;
// Longest engine error text kept, in bytes, before it goes to EngineErrorText.
constexpr int kStringLimit = 256;

// The one sheet alive, or null; Open sets it after Create succeeds and the sheet's destructor
// clears it.
CGTFSheet* g_open_sheet = nullptr;
// True only while MvQueryTopicList runs inside RunQuery; RunQuery and CloseOpen both return at
// once while it is set.
bool g_searching = false;

// Converts a UTF-8 literal to the CP1250 text the controls show.
CString Polish(const char* utf8) { return CString(base::cp1250::from_utf8(utf8)); }

// The current work's query history, or null when no work is open, so callers must check before
// use.
std::vector<CString>* QueryHistory() {
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  return work ? &work->GetQueryHistory() : nullptr;
}

// Puts a searched text first in the query history, through the main window when it has the
// toolbar's query boxes (they show the history too); TRUE when it was added.
bool RememberQuery(const CString& text) {
  // When the main frame exists it adds and shows the query itself; otherwise the work's history is
  // changed directly and the open sheet's combo is refilled.
  if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) return frame->AddQueryToHistory(text);
  std::vector<CString>* history = QueryHistory();
  if (!history || !findrules::AddToHistory(*history, text)) return false;
  if (CGTFSheet* sheet = CGTFSheet::GetOpen()) sheet->RefillQueryHistory();
  return true;
}

// Refills a combo from the history in its stored order; a combo without a window is left alone,
// and with no work the list stays empty and row 0 is asked for.
void FillHistoryCombo(CComboBox& combo) {
  if (!combo.m_hWnd) return;
  combo.ResetContent();
  combo.SetFocus();
  if (std::vector<CString>* history = QueryHistory()) {
    for (const CString& text : *history) combo.AddString(text);
  }
  // The query run last, not the history's newest entry: a query run again keeps its place.
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  combo.SetCurSel(work ? work->GetLastQueryIndex() : 0);
}

// Null when the output window is absent, in which case ShowQueryResults falls back to the work.
CSearchresTab* ResultsTab() {
  COutputWnd* nav = navcmd::FindOutputWnd();
  return nav ? nav->GetResultsTab() : nullptr;
}

void BringResultsTabToFront() {
  if (COutputWnd* nav = navcmd::FindOutputWnd()) nav->ActivateTab(kResultsTab);
}

// Strips blanks and tabs at both ends, and all-blank text gives an empty string. For "  ab c\t",
// first is 2 and the last non-blank is 5, so substr(2, 4) gives "ab c".
std::string Trimmed(const CString& text) {
  std::string s = text.str();
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// One state for the whole program, made on first use, so the sort and default-AND settings and the
// current text outlive each sheet.
QueryState& GetQueryState() {
  static QueryState state;
  return state;
}

// Does nothing when there is no application object.
void PlaySearchWarning() {
  if (CLumoApp* app = LumoApp()) app->PlaySoundResource(IDR_WAVE_WARNING);
}

// =================================================================================================
// Query page
// =================================================================================================

IMPLEMENT_DYNCREATE(CGTFQueryPage, CGSPropertyPage)

BEGIN_MESSAGE_MAP(CGTFQueryPage, CGSPropertyPage)
  ON_CONTROL(CBN_EDITCHANGE, IDC_QUERY_TEXT, &CGTFQueryPage::OnQueryTextChange)
  ON_CONTROL(CBN_SELCHANGE, IDC_QUERY_TEXT, &CGTFQueryPage::OnQueryTextChange)
  ON_CONTROL(BN_CLICKED, IDC_QUERY_FIND, &CGTFQueryPage::OnFind)
  ON_CONTROL(BN_CLICKED, IDC_QUERY_HINTS, &CGTFQueryPage::OnHints)
  ON_CONTROL(BN_CLICKED, IDC_QUERY_CLOSE, &CGTFQueryPage::OnClose)
  ON_CONTROL(BN_CLICKED, IDC_QUERY_RESET, &CGTFQueryPage::ResetScope)
  ON_COMMAND(ID_SCOPE_ALL, &CGTFQueryPage::ResetScope)
  ON_COMMAND(ID_SCOPE_YEARS, &CGTFQueryPage::OnScopeYears)
  ON_COMMAND(ID_SCOPE_RANKS, &CGTFQueryPage::OnScopeRank)
  ON_COMMAND(ID_SCOPE_PERSONS, &CGTFQueryPage::OnScopePersons)
  ON_COMMAND(ID_SCOPE_POSITIONS, &CGTFQueryPage::OnScopePositions)
  ON_CONTROL(CBN_SELCHANGE, IDC_QUERY_LIST_SCOPE, &CGTFQueryPage::OnListScopeChange)
  ON_CONTROL(BN_CLICKED, IDC_QUERY_TITLES_ONLY, &CGTFQueryPage::OnTitlesOnly)
  ON_CONTROL(BN_CLICKED, IDC_QUERY_SORT, &CGTFQueryPage::OnSortHits)
  ON_CONTROL(BN_CLICKED, IDC_QUERY_NEW_LIST, &CGTFQueryPage::OnNewList)
  ON_COMMAND_RANGE(ID_OPERATOR_AND, ID_OPERATOR_ANY_CHARACTER, &CGTFQueryPage::OnOperator)
  ON_COMMAND(ID_HEADINGS_ALL, &CGTFQueryPage::OnHeadingsAll)
  ON_COMMAND(ID_HEADINGS_ACTS, &CGTFQueryPage::OnHeadingsAll)
  ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

namespace {
// The heading-kind commands in the order of the page's flags (the first is "all").
constexpr UINT kHeadingCommands[8] = {ID_HEADINGS_ALL,       ID_HEADINGS_ACTS,     ID_HEADINGS_PARTS,
                                      ID_HEADINGS_DIVISIONS, ID_HEADINGS_BOOKS,    ID_HEADINGS_SECTIONS,
                                      ID_HEADINGS_CHAPTERS,  ID_HEADINGS_TITLES};
}  // namespace

CGTFQueryPage::CGTFQueryPage() : CGSPropertyPage(IDD_QUERY_PAGE) {}

// The page owns its scope, rank and year lists and frees them here; after a successful query the
// result pointer is already null, because the list was handed on.
CGTFQueryPage::~CGTFQueryPage() {
  medview::MvFreeTopicList(m_pScopeList);
  medview::MvFreeTopicList(m_pRankList);
  medview::MvFreeTopicList(m_pYearList);
}

bool CGTFQueryPage::IsSearching() { return g_searching; }

// Path of a scope file with the given short name in the temporary folder; BuildScope reads back
// the same names that GetListScope and the Set...Scope calls write.
std::string CGTFQueryPage::ScopeFile(const char* name) { return findrules::ScopeFilePath(base::temp_folder(), name); }

// Sort and default-AND are bound to the shared state; titles-only and new-list are bound to this
// page.
void CGTFQueryPage::DoDataExchange(CDataExchange* pDX) {
  CGSPropertyPage::DoDataExchange(pDX);
  QueryState& state = GetQueryState();
  DDX_Check(pDX, IDC_QUERY_SORT, state.sort_hits);
  DDX_Check(pDX, IDC_QUERY_TITLES_ONLY, m_bTitlesOnly);
  DDX_Check(pDX, IDC_QUERY_DEFAULT_AND, state.default_and);
  DDX_Check(pDX, IDC_QUERY_NEW_LIST, m_bNewList);
}

// Subclasses both combos before filling them, attaches the three menu buttons to submenus 0 to 2,
// and resets the scope so every label reads "wszystkie". It returns FALSE because focus was set to
// the text combo here.
BOOL CGTFQueryPage::OnInitDialog() {
  CGSPropertyPage::OnInitDialog();
  m_comboText.SubclassDlgItem(IDC_QUERY_TEXT, this);
  m_comboScope.SubclassDlgItem(IDC_QUERY_LIST_SCOPE, this);
  FillScopeList();
  m_comboText.SetFocus();
  m_comboText.SendMessage(CB_LIMITTEXT, findrules::kQueryLimit);
  // Without the menu resource, the three menu buttons stay unattached.
  if (m_menu.LoadMenu(IDR_QUERY_PAGE_MENU)) {
    m_btnScope.AttachMenuItem(IDC_QUERY_SCOPE, this, m_menu.GetSubMenu(0)->GetSafeHmenu(), 0);
    m_btnHeadings.AttachMenuItem(IDC_QUERY_HEADINGS, this, m_menu.GetSubMenu(1)->GetSafeHmenu(), 1);
    m_btnOperators.AttachMenuItem(IDC_QUERY_OPERATORS, this, m_menu.GetSubMenu(2)->GetSafeHmenu(), 1);
  }
  // These two controls stay hidden; the new-list flag is still bound through DoDataExchange.
  for (UINT id : {IDC_QUERY_HEADINGS, IDC_QUERY_NEW_LIST}) {
    if (CWnd* hidden = GetDlgItem(int(id))) hidden->ShowWindow(SW_HIDE);
  }
  BringResultsTabToFront();
  ResetScope();
  // Sets the shared current text and the Find button's state from the combo.
  OnQueryTextChange();
  return FALSE;
}

// Refreshes the history every time the page comes up, because the toolbar or the find page may
// have added to it.
BOOL CGTFQueryPage::OnSetActive() {
  RefillQueryHistory();
  return CGSPropertyPage::OnSetActive();
}

BOOL CGTFQueryPage::PreTranslateMessage(MSG* pMsg) {
  // Enter runs the query once (the default button would run it a second time).
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    RunQuery();
    return TRUE;
  }
  // Escape closes the whole sheet, not only this page.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    OnClose();
    return TRUE;
  }
  return CGSPropertyPage::PreTranslateMessage(pMsg);
}

void CGTFQueryPage::RefillQueryHistory() {
  FillHistoryCombo(m_comboText);
}

// CGTFSheet::Open uses this to place the view's selection; it does nothing before the page has a
// window.
void CGTFQueryPage::SetQueryText(const CString& text) {
  if (!m_comboText.m_hWnd) return;
  m_comboText.SetWindowText(text);
  OnQueryTextChange();
}

// Keeps GetQueryState().current_text in step with the combo and enables Find only for non-empty
// text.
void CGTFQueryPage::OnQueryTextChange() {
  CString text;
  if (m_comboText.m_hWnd) m_comboText.GetWindowText(text);
  GetQueryState().current_text = text;
  if (CWnd* find = GetDlgItem(IDC_QUERY_FIND)) find->EnableWindow(!text.IsEmpty());
}

void CGTFQueryPage::OnFind() { RunQuery(); }

void CGTFQueryPage::OnHints() {
  CHintsDlg dlg(AfxGetMainWnd());
  dlg.DoModal();
}

void CGTFQueryPage::OnClose() { CGTFSheet::CloseOpen(); }

void CGTFQueryPage::OnSearchAborted(CSearchAbortDlg*) { m_bAbortNotice = TRUE; }

// Returns TRUE only when a list with hits was shown. The text is read before UpdateData, the old
// scope is freed before a new one is built, and g_searching brackets the engine call so that
// Enter, Find and closing are ignored during it.
BOOL CGTFQueryPage::RunQuery() {
  if (g_searching || !m_comboText.m_hWnd) return FALSE;
  QueryState& state = GetQueryState();
  m_comboText.GetWindowText(state.current_text);
  if (state.current_text.IsEmpty()) return FALSE;
  UpdateData(TRUE);
  // A cancel that came after the last poll of an earlier search must not stop this one.
  m_bAbortNotice = FALSE;
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (work) work->TakeAbort();
  medview::MvFreeTopicList(m_pScopeList);
  m_pScopeList = nullptr;
  // Engine text made from the typed text and shaped by the titles-only flag.
  const std::string engine_text = findrules::EngineQueryText(state.current_text.str(), m_bTitlesOnly != 0);

  std::unique_ptr<CSearchProgress> progress;
  HCURSOR previous = nullptr;
  // A visible page shows a progress window; a hidden page only switches to the wait cursor, which
  // is restored after the call.
  if (IsWindowVisible()) {
    progress = std::make_unique<CSearchProgress>(this);
  } else {
    previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  }
  const uint16_t flags = findrules::QueryFlags(state.default_and != 0, state.sort_hits != 0);
  title::TitleHandle* title = LibraryTitle();
  medview::TopicListHandle scope = nullptr;
  // With no restriction, the whole library and full text, a fixed stored list named "1992" is
  // loaded. Otherwise BuildScope combines the restrictions, and when it yields null the list named
  // "1993" is loaded instead.
  if (m_bNoRestriction && m_bWholeLibrary && !m_bTitlesOnly) {
    scope = medview::MvLoadTopicListFile(title, "1992");
  } else {
    scope = BuildScope();
    if (!scope) scope = medview::MvLoadTopicListFile(title, "1993");
  }
  m_pScopeList = scope;
  CLumoApp* app = LumoApp();
  // Near distance comes from the user's data, and is 8 when there is no application object.
  const uint16_t near = app ? app->GetUserData().m_nNearDistance : 8;
  fts::FtsError error{};
  m_pHits = nullptr;
  g_searching = true;
  // Without a library title no query runs and the result list stays null.
  m_pResultList = title ? medview::MvQueryTopicList(title, flags, engine_text.c_str(), m_pScopeList, near, &m_pHits, &error)
                        : nullptr;
  g_searching = false;
  if (previous) ::SetCursor(previous);
  progress.reset();

  // Without a title, the fixed code 2001 replaces the engine's code for the message.
  if (!ReportResult(m_pResultList, title ? error.code : 2001)) {
    // A list without hits is not shown: it goes now.
    if (m_pResultList) medview::MvFreeTopicList(m_pResultList);
    m_pResultList = nullptr;
    m_pHits = nullptr;
    return FALSE;
  }
  // The text is read again and remembered only for a query that found hits.
  m_comboText.GetWindowText(state.current_text);
  RememberQuery(state.current_text);
  ShowResults(m_bNewList);
  // Lets CloseOpen move the keyboard focus to the results list.
  m_bShownHits = TRUE;
  // The shown list belongs to the work from now on.
  m_pResultList = nullptr;
  m_pHits = nullptr;
  // Only searches that found something are counted.
  if (app) app->GetDocumentData().CountSearch();
  return TRUE;
}

// Plays the warning sound, shows the box, then returns the focus: Find takes it first, so that the
// combo ends with it when it has a window.
void CGTFQueryPage::WarningBox(const std::string& text, UINT icon) {
  PlaySearchWarning();
  ::MessageBox(m_hWnd, text.c_str(), kReportCaption, MB_OK | icon);
  if (CWnd* find = GetDlgItem(IDC_QUERY_FIND)) find->SetFocus();
  if (m_comboText.m_hWnd) m_comboText.SetFocus();
}

// Classifies the engine's answer. Hits return TRUE with no message; an engine error, a cancelled
// search or an empty list each show a box and return FALSE. For an error, the code is also used as
// a string resource id, and that text is cut to kStringLimit bytes and combined with the code by
// EngineErrorText.
BOOL CGTFQueryPage::ReportResult(medview::TopicListHandle list, int error_code) {
  const int32_t count = list ? medview::MvGetTopicListCount(list) : 0;
  const findrules::Outcome outcome = findrules::ClassifyResult(list != nullptr, count, m_bAbortNotice != 0);
  switch (outcome) {
    case findrules::Outcome::kHits: return TRUE;
    case findrules::Outcome::kEngineError: {
      CString loaded;
      // A zero code loads nothing and leaves the text empty.
      if (error_code) AfxLoadString(UINT(error_code), loaded);
      std::string text = loaded.str();
      if (text.size() > size_t(kStringLimit)) text.resize(size_t(kStringLimit));
      WarningBox(findrules::EngineErrorText(text, error_code), MB_ICONINFORMATION);
      break;
    }
    case findrules::Outcome::kAborted: {
      // Clears the notice so that the next result is not also taken as cancelled.
      m_bAbortNotice = FALSE;
      CString loaded;
      AfxLoadString(IDS_SEARCH_ABORTED, loaded);
      WarningBox(loaded.str(), MB_ICONSTOP);
      break;
    }
    case findrules::Outcome::kNothingFound: {
      CString loaded;
      AfxLoadString(IDS_NOTHING_FOUND, loaded);
      WarningBox(loaded.str(), MB_ICONINFORMATION);
      break;
    }
  }
  return FALSE;
}

// Shows the page's result list under the shared current text.
void CGTFQueryPage::ShowResults(BOOL) { ShowQueryResults(m_pResultList, GetQueryState().current_text); }

// Frees the view's earlier query results first. The list then goes to the results tab when it
// exists, or else is stored in the work and the found words are refreshed; in both cases the
// results tab is revealed.
void ShowQueryResults(medview::TopicListHandle list, const CString& query) {
  CLumoKALView::FreeQueryResults();
  if (CSearchresTab* tab = ResultsTab()) {
    BringResultsTabToFront();
    tab->ShowResultList(list, query);
  } else {
    CLumoKALDoc::SetResultListHits(list);
    if (CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork()) work->RefreshFoundWords();
  }
  navcmd::RevealResultsTab();
}

// --- Operators and heading kinds -------------------------------------------------------------------

void CGTFQueryPage::OnOperator(UINT nID) {
  // Inserts the operator of command nID into the text through InsertOperator, then updates the
  // Find button.
  CString text;
  m_comboText.GetWindowText(text);
  m_comboText.SetWindowText(CString(findrules::InsertOperator(text.str(), nID)));
  OnQueryTextChange();
}

// Sets every flag, the "all" flag included, to the opposite of the current "all" flag; the acts
// command is routed here too.
void CGTFQueryPage::OnHeadingsAll() {
  const BOOL all = !m_bHeadings[0];
  std::fill(std::begin(m_bHeadings), std::end(m_bHeadings), all);
}

// Toggles only the flag whose command matches; index 0 ("all") is skipped.
void CGTFQueryPage::OnHeading(UINT nID) {
  for (int i = 1; i < 8; ++i) {
    if (kHeadingCommands[i] == nID) m_bHeadings[i] = !m_bHeadings[i];
  }
}

// Checks the heading commands from the flags each time a menu drops down, and grays the journals
// scope command; the system menu is left alone.
void CGTFQueryPage::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu || !pPopupMenu) return;
  for (int i = 0; i < 8; ++i) {
    pPopupMenu->CheckMenuItem(kHeadingCommands[i], MF_BYCOMMAND | (m_bHeadings[i] ? MF_CHECKED : MF_UNCHECKED));
  }
  pPopupMenu->EnableMenuItem(ID_SCOPE_JOURNALS, MF_BYCOMMAND | MF_GRAYED);
}

// Titles-only turns every heading flag on; turning it off hides the headings button and leaves the
// flags unchanged.
void CGTFQueryPage::OnTitlesOnly() {
  m_bTitlesOnly = IsDlgButtonChecked(IDC_QUERY_TITLES_ONLY) ? TRUE : FALSE;
  if (m_bTitlesOnly) {
    std::fill(std::begin(m_bHeadings), std::end(m_bHeadings), TRUE);
  } else if (CWnd* headings = GetDlgItem(IDC_QUERY_HEADINGS)) {
    headings->ShowWindow(SW_HIDE);
  }
}

void CGTFQueryPage::OnSortHits() { GetQueryState().sort_hits = !GetQueryState().sort_hits; }

void CGTFQueryPage::OnNewList() { m_bNewList = !m_bNewList; }

// --- Scope -----------------------------------------------------------------------------------------

void CGTFQueryPage::FillScopeList() {
  if (!m_comboScope.m_hWnd) return;
  m_comboScope.ResetContent();
  auto add = [this](int code) {
    const int at = m_comboScope.AddString(CString(findrules::ListScopeText(code)));
    m_comboScope.SetItemData(at, DWORD_PTR(code));
  };
  add(findrules::kScopeLibrary);
  if (scopelists::HasBinder()) add(findrules::kScopeBinder);
  add(findrules::kScopeSeparator);
  for (int code = findrules::kScopeHistory; code <= findrules::kScopePrintList; ++code) {
    if (scopelists::ListHasItems(code)) add(code);
  }
  m_comboScope.SetCurSel(0);
}

// Rebuilds the rows while keeping the chosen scope: its code is saved and the row with that code
// is selected again. INT32_MIN, used when nothing is selected, matches no row, so row 0 stays
// selected.
void CGTFQueryPage::RefreshScopeList() {
  if (!m_comboScope.m_hWnd) return;
  const int selected = m_comboScope.GetCurSel();
  const int code = selected >= 0 ? int(m_comboScope.GetItemData(selected)) : INT32_MIN;
  FillScopeList();
  for (int i = 0; i < m_comboScope.GetCount(); ++i) {
    if (int(m_comboScope.GetItemData(i)) == code) {
      m_comboScope.SetCurSel(i);
      break;
    }
  }
}

// A separator or a code above 100 is not a scope, so row 0 is chosen instead. A valid code brings
// its tab forward: library and binder are tabs 0 and 1 of the index window, and a list code is the
// tab of the same index in the output window.
void CGTFQueryPage::OnListScopeChange() {
  int selected = m_comboScope.GetCurSel();
  int code = selected >= 0 ? int(m_comboScope.GetItemData(selected)) : findrules::kScopeLibrary;
  if (code == findrules::kScopeSeparator || code > 100) {
    m_comboScope.SetCurSel(0);
    code = int(m_comboScope.GetItemData(0));
  }
  m_nListScope = code;
  // Only the library row counts as the whole library, which is what UpdateResetButton and RunQuery
  // read.
  m_bWholeLibrary = FALSE;
  if (code == findrules::kScopeLibrary) {
    m_bWholeLibrary = TRUE;
    if (CIndexWnd* lists = navcmd::FindIndexWnd(); lists && lists->IsWindowVisible()) lists->ActivateTab(0);
  } else if (code == findrules::kScopeBinder) {
    if (CIndexWnd* lists = navcmd::FindIndexWnd(); lists && lists->IsWindowVisible()) lists->ActivateTab(1);
  } else if (code >= findrules::kScopeHistory && code <= findrules::kScopePrintList) {
    if (COutputWnd* nav = navcmd::FindOutputWnd(); nav && nav->IsWindowVisible()) nav->ActivateTab(code);
  } else {
    // Any other code leaves no list scope.
    m_nListScope = 0;
  }
  UpdateResetButton();
  m_comboText.SetFocus();
}

// Turns the chosen row into a topic list. The binder's group is used as given, while a list code
// builds a group that is kept in m_pListScopeGroup. With no group, row 0 is chosen and null is
// returned, meaning the whole library. Otherwise the group is written to the "lg" file and loaded
// from it; a failed write also returns null.
medview::TopicListHandle CGTFQueryPage::GetListScope() {
  const int selected = m_comboScope.m_hWnd ? m_comboScope.GetCurSel() : -1;
  m_nListScope = selected >= 0 ? int(m_comboScope.GetItemData(selected)) : findrules::kScopeLibrary;
  m_pListScopeGroup.reset();
  engine::GroupPtr owned;
  const engine::TopicGroup* group = nullptr;
  if (m_nListScope == findrules::kScopeBinder) {
    group = scopelists::BinderGroup();
  } else if (m_nListScope >= findrules::kScopeHistory && m_nListScope <= findrules::kScopePrintList) {
    owned = scopelists::BuildListGroup(m_nListScope);
    group = owned.get();
  }
  if (!group) {
    if (m_comboScope.m_hWnd) m_comboScope.SetCurSel(0);
    m_bWholeLibrary = TRUE;
    return nullptr;
  }
  const std::string path = ScopeFile("lg");
  const bool written = scopelists::WriteGroupFile(path, group);
  m_bWholeLibrary = FALSE;
  if (owned) m_pListScopeGroup = std::move(owned);
  return written ? medview::MvLoadTopicListFile(nullptr, path.c_str()) : nullptr;
}

// Intersects the list scope with the rank and year lists and the person and position files. The
// first list found is copied by a union with an empty list, so the result never aliases a list the
// page keeps; each later list is intersected and the earlier result freed. Example: with no list
// scope, rank list R and year list Y give union(empty, R), then intersect(Y, that). The result is
// null when nothing restricts.
medview::TopicListHandle CGTFQueryPage::BuildScope() {
  medview::TopicListHandle empty = medview::MvCreateEmptyTopicList(nullptr);
  medview::MvFreeTopicList(m_pScopeList);
  m_pScopeList = nullptr;
  medview::TopicListHandle scope = GetListScope();
  auto narrow = [&](medview::TopicListHandle list) {
    if (!list) return;
    if (!scope) {
      scope = medview::MvCombineTopicLists(medview::kCombineUnion, empty, list);
    } else {
      medview::TopicListHandle both = medview::MvCombineTopicLists(medview::kCombineIntersect, list, scope);
      medview::MvFreeTopicList(scope);
      scope = both;
    }
  };
  narrow(m_pRankList);
  narrow(m_pYearList);
  // Person and position groups are read back from the files that their Set...Scope calls wrote;
  // each loaded file is freed after use, because narrow only combines it into a new list.
  for (const auto& [group, name] : {std::pair{m_pPersonGroup.get(), "pr"}, std::pair{m_pPositionGroup.get(), "po"}}) {
    if (!group) continue;
    medview::TopicListHandle file = medview::MvLoadTopicListFile(nullptr, ScopeFile(name).c_str());
    if (file && medview::MvGetTopicListCount(file) >= 0) narrow(file);
    medview::MvFreeTopicList(file);
  }
  medview::MvFreeTopicList(empty);
  return scope;
}

// Reset is enabled while any restriction is set or a list other than the library is chosen.
void CGTFQueryPage::UpdateResetButton() {
  if (CWnd* reset = GetDlgItem(IDC_QUERY_RESET)) reset->EnableWindow(!m_bNoRestriction || !m_bWholeLibrary);
}

// Returns every restriction to none: flags, labels, enabled controls, titles-only, headings, and
// the lists and groups, which are freed here.
void CGTFQueryPage::ResetScope() {
  m_bNoRestriction = TRUE;
  m_bWholeLibrary = TRUE;
  m_nListScope = findrules::kScopeLibrary;
  if (m_comboScope.m_hWnd) m_comboScope.SetCurSel(0);
  for (UINT id : {IDC_QUERY_YEARS_LABEL, IDC_QUERY_RANKS_LABEL, IDC_QUERY_PERSONS_LABEL, IDC_QUERY_POSITIONS_LABEL,
                  IDC_QUERY_JOURNALS_LABEL}) {
    if (CWnd* label = GetDlgItem(int(id))) label->EnableWindow(TRUE);
  }
  for (UINT id : {IDC_QUERY_YEARS_LABEL, IDC_QUERY_RANKS_LABEL, IDC_QUERY_PERSONS_LABEL, IDC_QUERY_POSITIONS_LABEL}) {
    SetDlgItemText(int(id), CString("wszystkie"));
  }
  for (UINT id : {IDC_QUERY_SCOPE, IDC_QUERY_SORT, IDC_QUERY_TITLES_ONLY}) {
    if (CWnd* item = GetDlgItem(int(id))) item->EnableWindow(TRUE);
  }
  UpdateResetButton();
  m_bTitlesOnly = FALSE;
  if (m_hWnd) CheckDlgButton(IDC_QUERY_TITLES_ONLY, BST_UNCHECKED);
  if (CWnd* headings = GetDlgItem(IDC_QUERY_HEADINGS)) headings->ShowWindow(SW_HIDE);
  std::fill(std::begin(m_bHeadings), std::end(m_bHeadings), FALSE);
  medview::MvFreeTopicList(m_pRankList);
  medview::MvFreeTopicList(m_pYearList);
  m_pRankList = m_pYearList = nullptr;
  m_pPersonGroup.reset();
  m_pPositionGroup.reset();
  m_pListScopeGroup.reset();
  if (m_comboScope.m_hWnd) m_comboScope.SetCurSel(0);
  if (m_comboText.m_hWnd) m_comboText.SetFocus();
}

// Takes ownership of list and frees the one held before. A null list only relabels the field
// "wszystkie"; m_bNoRestriction goes back to TRUE only in ResetScope.
void CGTFQueryPage::SetGroupListScope(medview::TopicListHandle& member, medview::TopicListHandle list,
                                      const CString& labels, UINT label) {
  medview::MvFreeTopicList(member);
  member = list;
  // A page that lists or chooses nothing removes its restriction and leaves the others as they are.
  if (list) m_bNoRestriction = FALSE;
  SetDlgItemText(int(label), list ? labels : CString("wszystkie"));
  UpdateResetButton();
}

void CGTFQueryPage::SetYearScope(medview::TopicListHandle list, const CString& labels) {
  SetGroupListScope(m_pYearList, list, labels, IDC_QUERY_YEARS_LABEL);
}

void CGTFQueryPage::SetRankScope(medview::TopicListHandle list, const CString& labels) {
  SetGroupListScope(m_pRankList, list, labels, IDC_QUERY_RANKS_LABEL);
}

// The group is written to the "pr" file first, then kept to mark the restriction as set;
// BuildScope reads that file.
void CGTFQueryPage::SetPersonScope(engine::GroupPtr group, const CString& name) {
  scopelists::WriteGroupFile(ScopeFile("pr"), group.get());
  m_pPersonGroup = std::move(group);
  SetDlgItemText(IDC_QUERY_PERSONS_LABEL, m_pPersonGroup ? name : CString("wszystkie"));
  if (m_pPersonGroup) m_bNoRestriction = FALSE;
  UpdateResetButton();
}

void CGTFQueryPage::SetPositionScope(engine::GroupPtr group, const CString& name) {
  scopelists::WriteGroupFile(ScopeFile("po"), group.get());
  m_pPositionGroup = std::move(group);
  SetDlgItemText(IDC_QUERY_POSITIONS_LABEL, m_pPositionGroup ? name : CString("wszystkie"));
  if (m_pPositionGroup) m_bNoRestriction = FALSE;
  UpdateResetButton();
}

// Each scope dialog changes nothing unless it ends with OK; the chosen list or group is then taken
// from its page.
void CGTFQueryPage::OnScopeYears() {
  CScopeDatePage page;
  CScopeSheet sheet(this, &page);
  if (sheet.DoModal() == IDOK) SetYearScope(page.TakeList(), page.GetChosenLabels());
}

void CGTFQueryPage::OnScopeRank() {
  CScopeRangePage page;
  CScopeSheet sheet(this, &page);
  if (sheet.DoModal() == IDOK) SetRankScope(page.TakeList(), page.GetChosenLabels());
}

void CGTFQueryPage::OnScopePersons() {
  CScopePersonPage page;
  CScopeSheet sheet(this, &page);
  if (sheet.DoModal() == IDOK) SetPersonScope(page.TakeGroup(), page.GetChosenName());
}

void CGTFQueryPage::OnScopePositions() {
  CScopePositionPage page;
  CScopeSheet sheet(this, &page);
  if (sheet.DoModal() == IDOK) SetPositionScope(page.TakeGroup(), page.GetChosenName());
}

// =================================================================================================
// Find-in-act page
// =================================================================================================

IMPLEMENT_DYNCREATE(CGTFFindPage, CGSPropertyPage)

BEGIN_MESSAGE_MAP(CGTFFindPage, CGSPropertyPage)
  ON_CONTROL(CBN_EDITCHANGE, IDC_FIND_TEXT, &CGTFFindPage::OnTextChange)
  ON_CONTROL(CBN_SELCHANGE, IDC_FIND_TEXT, &CGTFFindPage::OnTextChange)
  ON_CONTROL(BN_CLICKED, IDC_FIND_NEXT, &CGTFFindPage::OnNextButton)
  ON_CONTROL(BN_CLICKED, IDC_FIND_HINTS, &CGTFFindPage::OnHints)
  ON_CONTROL(BN_CLICKED, IDC_FIND_CLOSE, &CGTFFindPage::OnClose)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_FIND_UNIT, IDC_FIND_UNIT_AND_BELOW, &CGTFFindPage::OnScopeRadio)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_FIND_ACT, IDC_FIND_ACT_AND_ATTACHMENTS, &CGTFFindPage::OnScopeRadio)
END_MESSAGE_MAP()

CGTFFindPage::CGTFFindPage() : CGSPropertyPage(IDD_FIND_PAGE) {}
CGTFFindPage::~CGTFFindPage() = default;

// Hides the previous, from-top and whole-words controls, and starts with down and unit checked. It
// returns TRUE so the dialog sets the default focus.
BOOL CGTFFindPage::OnInitDialog() {
  CGSPropertyPage::OnInitDialog();
  m_comboText.SubclassDlgItem(IDC_FIND_TEXT, this);
  m_comboText.SendMessage(CB_LIMITTEXT, findrules::kQueryLimit);
  for (UINT id : {IDC_FIND_PREVIOUS, IDC_FIND_FROM_TOP, IDC_FIND_WHOLE_WORDS}) {
    if (CWnd* hidden = GetDlgItem(int(id))) hidden->ShowWindow(SW_HIDE);
  }
  CheckDlgButton(IDC_FIND_DOWN, BST_CHECKED);
  CheckDlgButton(IDC_FIND_UNIT, BST_CHECKED);
  OnTextChange();
  return TRUE;
}

BOOL CGTFFindPage::OnSetActive() {
  RefillQueryHistory();
  return CGSPropertyPage::OnSetActive();
}

// Enter steps to the next hit and Escape closes the sheet.
BOOL CGTFFindPage::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    OnNextButton();
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    OnClose();
    return TRUE;
  }
  return CGSPropertyPage::PreTranslateMessage(pMsg);
}

// Also rereads the text, so the Next button follows the refilled combo.
void CGTFFindPage::RefillQueryHistory() {
  FillHistoryCombo(m_comboText);
  OnTextChange();
}

void CGTFFindPage::SetFindText(const CString& text) {
  if (!m_comboText.m_hWnd) return;
  m_comboText.SetWindowText(text);
  OnTextChange();
}

// Enables Next, and Previous, which stays hidden, only for non-empty text.
void CGTFFindPage::OnTextChange() {
  if (m_comboText.m_hWnd) m_comboText.GetWindowText(m_strText);
  for (UINT id : {IDC_FIND_NEXT, IDC_FIND_PREVIOUS}) {
    if (CWnd* button = GetDlgItem(int(id))) button->EnableWindow(!m_strText.IsEmpty());
  }
}

// Fits the scope radios to the view's current topic. For an issue or yearbook, only the unit scope
// stays checked and the unit-and-below and act radios are disabled. Below act level those radios
// are enabled again, and other levels leave them unchanged.
void CGTFFindPage::SetActiveTopic(CLumoKALView* pView) {
  if (!pView || !m_hWnd) return;
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (!work) return;
  shell::ActDescription d;
  work->GetActDescription(pView->GetTextPane().GetCurrentTopic(), d);
  const int level = d.record.level;
  if (level == shell::kLevelIssue || level == shell::kLevelYearbook) {
    CheckRadioButton(IDC_FIND_UNIT, IDC_FIND_UNIT, IDC_FIND_UNIT);
    for (UINT id : {IDC_FIND_UNIT_AND_BELOW, IDC_FIND_ACT, IDC_FIND_ACT_AND_ATTACHMENTS}) CheckDlgButton(id, BST_UNCHECKED);
    for (UINT id : {IDC_FIND_UNIT_AND_BELOW, IDC_FIND_ACT}) {
      if (CWnd* radio = GetDlgItem(int(id))) radio->EnableWindow(FALSE);
    }
  } else if (level < shell::kLevelAct) {
    for (UINT id : {IDC_FIND_UNIT_AND_BELOW, IDC_FIND_ACT}) {
      if (CWnd* radio = GetDlgItem(int(id))) radio->EnableWindow(TRUE);
    }
  }
}

// Keeps the four scope radios exclusive across both command ranges.
void CGTFFindPage::OnScopeRadio(UINT nID) {
  for (UINT id : {IDC_FIND_UNIT, IDC_FIND_UNIT_AND_BELOW, IDC_FIND_ACT, IDC_FIND_ACT_AND_ATTACHMENTS}) {
    CheckDlgButton(id, id == nID ? BST_CHECKED : BST_UNCHECKED);
  }
}

void CGTFFindPage::OnNextButton() { OnNext(); }

// A new trimmed text runs FindInAct once and becomes the last text; the combo shows it only when
// both the search and the history accept it. The same text again steps to the view's next found
// word, moving down unless the up radio is checked. Example: "art" and Enter runs the search, and
// a second Enter with "art" moves to the next hit.
void CGTFFindPage::OnNext() {
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  CLumoKALView* view = work ? work->GetCurrentTextView() : nullptr;
  if (!view) return;
  if (m_comboText.m_hWnd) m_comboText.GetWindowText(m_strText);
  m_strText = CString(Trimmed(m_strText));
  // The texts are compared exactly, so a change of case counts as new text.
  if (!m_strText.IsEmpty() && m_strText.str() != m_strLast.str()) {
    if (view->FindInAct(m_strText) && RememberQuery(m_strText)) m_comboText.SetWindowText(m_strText);
    m_strLast = m_strText;
    return;
  }
  if (view->GetOwnQueryHits()) view->ShowFoundWord(!IsDlgButtonChecked(IDC_FIND_UP), FALSE);
}

void CGTFFindPage::OnHints() {
  CHintsDlg dlg(AfxGetMainWnd());
  dlg.DoModal();
}

void CGTFFindPage::OnClose() { CGTFSheet::CloseOpen(); }

// =================================================================================================
// Go-to page
// =================================================================================================

IMPLEMENT_DYNCREATE(CGTFGotoPage, CGSPropertyPage)

BEGIN_MESSAGE_MAP(CGTFGotoPage, CGSPropertyPage)
  ON_CONTROL(LBN_SELCHANGE, IDC_GOTO_KIND, &CGTFGotoPage::OnKindChange)
  ON_CONTROL(BN_CLICKED, IDC_GOTO_GO, &CGTFGotoPage::OnGoButton)
  ON_CONTROL(EN_SETFOCUS, IDC_GOTO_YEAR, &CGTFGotoPage::OnFieldFocus)
  ON_CONTROL(EN_SETFOCUS, IDC_GOTO_POSITION, &CGTFGotoPage::OnFieldFocus)
  ON_CONTROL(EN_SETFOCUS, IDC_GOTO_ARTICLE, &CGTFGotoPage::OnFieldFocus)
  ON_CONTROL(BN_CLICKED, IDCANCEL, &CGTFGotoPage::OnClose)
END_MESSAGE_MAP()

namespace {
// An article's number may carry letters or a superscript ("12a", "6^2").
constexpr const char* kMaskArticle = " art. &&&&&&&";
// The year is typed whole: the library holds acts of any year from 1918 on. Each field reads
// whole on its own: no bracket opened in one field and closed in another.
constexpr const char* kMaskYear = " D.\\U. z #### r.";
// Year mask used by the entries that have no position field.
constexpr const char* kMaskYearOnly = " rok ####";
constexpr const char* kMaskPosition = " poz ####";
// Issue-number mask; StoreFields looks for the blanks before "Nr".
constexpr const char* kMaskNumber = "   Nr ###";
// Rows of the kind list; their indices are the entry numbers that findrules uses.
constexpr const char* kGotoEntries[] = {"Artykuł", "Akt prawny", "Dziennik urzędowy", "Rocznik", "Skorowidz rocznika"};

// The field's data without the mask text and with every blank removed; empty when the field has no
// window.
std::string FieldData(CGSMaskEdit& edit) {
  if (!edit.m_hWnd) return {};
  CString data;
  edit.GetData(data, TRUE);
  std::string s = data.str();
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// Clears the field with eight blanks before putting the value in, so a shorter value leaves
// nothing of the old one.
void PutField(CGSMaskEdit& edit, const std::string& value) {
  if (!edit.m_hWnd) return;
  edit.SetData(CString(std::string(8, ' ')), 0, FALSE, FALSE);
  edit.SetData(CString(value), 0, FALSE, TRUE);
}
}  // namespace

CGTFGotoPage::CGTFGotoPage() : CGSPropertyPage(IDD_GOTO_PAGE) {}
CGTFGotoPage::~CGTFGotoPage() = default;

// Fills the kind list, attaches the masked fields, and preloads year, position, issue and article
// from the act the current view shows. The entry chosen follows that act's level, and OnKindChange
// then sets the masks for it.
BOOL CGTFGotoPage::OnInitDialog() {
  CGSPropertyPage::OnInitDialog();
  m_listKind.SubclassDlgItem(IDC_GOTO_KIND, this);
  for (const char* entry : kGotoEntries) m_listKind.AddString(Polish(entry));
  m_editYear.AttachDlgItem(IDC_GOTO_YEAR, this);
  m_editPosition.AttachDlgItem(IDC_GOTO_POSITION, this);
  m_editArticle.AttachDlgItem(IDC_GOTO_ARTICLE, this);
  if (CWnd* previous = GetDlgItem(IDC_GOTO_PREVIOUS)) previous->ShowWindow(SW_HIDE);
  m_editArticle.SetMask(kMaskArticle);
  m_editYear.SetMask(kMaskYear);
  m_editPosition.SetMask(kMaskPosition);
  int level = 0;
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (CLumoKALView* view = work ? work->GetCurrentTextView() : nullptr) {
    shell::ActDescription d;
    work->GetActDescription(view->GetTextPane().GetCurrentTopic(), d);
    level = TakeShownAct(d);
  }
  const int entry = findrules::GotoEntryForLevel(level);
  m_nShownEntry = entry;
  m_listKind.SetCurSel(entry);
  PutField(m_editPosition, entry == findrules::kGotoIssue ? m_number : m_position);
  PutField(m_editArticle, m_article);
  PutField(m_editYear, m_year);
  OnKindChange();
  return TRUE;
}

// Stores the act's position, its issue when it has one, and its full year, and returns the
// description's level. It returns 0 without a work or for a negative level; FollowShownAct treats
// a 0 result as nothing to follow.
int CGTFGotoPage::TakeShownAct(const shell::ActDescription& d) {
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (!work || d.record.level < 0) return 0;
  const shell::ContentsRecord act = navcmd::ActRecordOf(*work, d);
  m_position = std::to_string(act.number);
  // The journal issue the act was published in ("Nr 109"), not its position.
  if (d.issue_number > 0) m_number = std::to_string(d.issue_number);
  m_year = std::to_string(shell::ContentsFullYear(d.record));
  return d.record.level;
}

void CGTFGotoPage::FollowShownAct(CLumoKALView* view) {
  if (!m_hWnd || !view) return;
  // The fields take the year, issue and position of the act the sheet goes to (its text pane may
  // still show the one it leaves); the entry chosen and the article typed stay.
  if (!TakeShownAct(view->GetActDescription())) return;
  // Only entries that show the position field have it refreshed, with the issue number for the
  // issue entry.
  if (m_nShownEntry <= findrules::kGotoIssue) {
    PutField(m_editPosition, m_nShownEntry == findrules::kGotoIssue ? m_number : m_position);
  }
  PutField(m_editYear, m_year);
}

BOOL CGTFGotoPage::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    OnGoTo();
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    OnClose();
    return TRUE;
  }
  return CGSPropertyPage::PreTranslateMessage(pMsg);
}

// Saves what the fields hold before a mask change, and an empty field keeps its stored value. The
// position field holds an issue number when it shows the issue mask: kMaskNumber starts with three
// blanks, so "  Nr" is found from index 1, which the position mask never contains.
void CGTFGotoPage::StoreFields() {
  if (std::string a = FieldData(m_editArticle); !a.empty()) m_article = a;
  if (std::string y = FieldData(m_editYear); !y.empty()) m_year = y;
  if (std::string p = FieldData(m_editPosition); !p.empty()) {
    CString shown;
    m_editPosition.GetWindowText(shown);
    if (shown.str().find("  Nr", 1) != std::string::npos) {
      m_number = p;
    } else {
      m_position = p;
    }
  }
}

void CGTFGotoPage::SelectEntry(int entry) {
  m_listKind.SetCurSel(entry);
  OnKindChange();
}

// StoreFields runs before the masks change, so typed values are kept. Entries up to the issue
// entry show the position field together with the longer year mask; later entries show only the
// bare year.
void CGTFGotoPage::OnKindChange() {
  StoreFields();
  const int entry = std::max(0, m_listKind.GetCurSel());
  m_nShownEntry = entry;
  const bool article = entry == findrules::kGotoArticle;
  const bool position = entry <= findrules::kGotoIssue;
  m_editArticle.ShowWindow(article ? SW_SHOW : SW_HIDE);
  m_editPosition.ShowWindow(position ? SW_SHOW : SW_HIDE);
  m_editYear.ShowWindow(SW_SHOW);
  if (position) {
    m_editYear.SetMask(kMaskYear);
    m_editPosition.SetMask(entry == findrules::kGotoIssue ? kMaskNumber : kMaskPosition);
    PutField(m_editPosition, entry == findrules::kGotoIssue ? m_number : m_position);
  } else {
    m_editYear.SetMask(kMaskYearOnly);
  }
  PutField(m_editArticle, m_article);
  PutField(m_editYear, m_year);
}

// Address text that GotoAddress builds from the kind and the blank-free fields.
std::string CGTFGotoPage::CurrentAddress() {
  const int entry = std::max(0, m_listKind.GetCurSel());
  return findrules::GotoAddress(entry, FieldData(m_editYear), FieldData(m_editPosition), FieldData(m_editArticle));
}

// Returns FALSE without a work, otherwise whatever the work's go-to call returns.
BOOL CGTFGotoPage::OnGoTo() {
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (!work) return FALSE;
  const int entry = std::max(0, m_listKind.GetCurSel());
  const CString address(CurrentAddress());
  // An article the act lacks is told as an act the library lacks is: the sheet stays.
  return entry == findrules::kGotoArticle ? work->GoToArticleOrSay(address) : work->GoToAddressOrSay(address);
}

void CGTFGotoPage::OnGoButton() { OnGoTo(); }

void CGTFGotoPage::OnFieldFocus() {
  // The field that gained the focus shows its data selected, the caret after it.
  for (CGSMaskEdit* field : {&m_editYear, &m_editPosition, &m_editArticle}) {
    if (field->m_hWnd && ::GetFocus() == field->m_hWnd) field->GetDataLength();
  }
}

void CGTFGotoPage::OnClose() { CGTFSheet::CloseOpen(); }

// =================================================================================================
// The sheet
// =================================================================================================

IMPLEMENT_DYNAMIC(CGTFSheet, CGSPropertySheet)

BEGIN_MESSAGE_MAP(CGTFSheet, CGSPropertySheet)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// Window class name, cut to 31 characters by the buffer.
std::string ClassOf(HWND h) {
  char name[32] = {};
  ::GetClassName(h, name, int(sizeof name));
  return name;
}

bool IsTextField(HWND h) { return ClassOf(h) == "Edit" || ClassOf(h) == "ComboBox"; }

// The page's first text field in the keyboard's order (the go-to page's list comes before its
// fields), else its first control.
HWND FirstField(HWND page) {
  HWND first = ::GetNextDlgTabItem(page, nullptr, FALSE);
  // Walks the tab order and stops when it comes back to the first control, so a page with no text
  // field still ends the loop.
  for (HWND h = first; h;) {
    if (IsTextField(h)) return h;
    h = ::GetNextDlgTabItem(page, h, FALSE);
    if (h == first) break;
  }
  return first;
}

// A field's text selected as a field reached by the keyboard shows it: a masked field its data, a
// combo box or an edit the whole text.
void SelectFieldText(HWND field) {
  // A masked field is found through its permanent CWnd, and GetDataLength is the call that shows
  // its data selected.
  if (auto* masked = dynamic_cast<CGSMaskEdit*>(CWnd::FromHandlePermanent(field))) {
    masked->GetDataLength();
    return;
  }
  if (ClassOf(field) == "ComboBox") {
    ::SendMessage(field, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  } else {
    ::SendMessage(field, EM_SETSEL, 0, -1);
  }
}
}  // namespace

// Adds the query, find and go-to pages in that order.
CGTFSheet::CGTFSheet(LPCTSTR pszCaption, CWnd* pParent, UINT iSelectPage)
    : CGSPropertySheet(pszCaption, pParent, iSelectPage) {
  AddPage(&m_pageQuery);
  AddPage(&m_pageFind);
  AddPage(&m_pageGoto);
}

// Clears the global only while it still points to this sheet.
CGTFSheet::~CGTFSheet() {
  if (g_open_sheet == this) g_open_sheet = nullptr;
}

CGTFSheet* CGTFSheet::GetOpen() { return g_open_sheet; }

// Creates the sheet once, modeless, and reuses it afterwards; a failed Create deletes the object
// and returns null. A request for a disabled find tab goes to the query tab. The view's selection
// fills the query or find text, and never the go-to page.
CGTFSheet* CGTFSheet::Open(CWnd* pParent, int page) {
  if (!g_open_sheet) {
    CString caption;
    // The caption falls back to a built-in text when the string resource is absent.
    if (!AfxLoadString(IDS_FIND_SHEET, caption)) caption = Polish("Znajdź/Przejdź do");
    auto* sheet = new CGTFSheet(caption, pParent, 0);
    if (!sheet->Create(pParent, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) {
      delete sheet;
      return nullptr;
    }
    g_open_sheet = sheet;
  }
  CGTFSheet* sheet = g_open_sheet;
  if (!sheet->IsWindowVisible()) sheet->ShowWindow(SW_SHOW);
  // A sheet left open behind the main window comes forward, so that the page's field below takes
  // the keys that follow.
  sheet->SetForegroundWindow();
  sheet->SetActiveWindow();
  if (page == kFindTab && !sheet->m_tabs.IsTabEnabled(kFindTab)) page = kQueryTab;
  sheet->SetActivePage(page);
  // The keys go to the page's first field, its text selected so that typing replaces it, also
  // when the page was shown already.
  if (CPropertyPage* shown = sheet->GetActivePage(); shown && shown->m_hWnd) {
    if (HWND first = FirstField(shown->m_hWnd)) {
      ::SetFocus(first);
      SelectFieldText(first);
    }
  }
  // The selection of the shown act becomes the text to search for.
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  CLumoKALView* view = work ? work->GetCurrentTextView() : nullptr;
  CString selected;
  if (view && page != kGotoTab && view->GetSelectedText(selected)) {
    if (page == kQueryTab) {
      sheet->m_pageQuery.SetQueryText(selected);
    } else {
      sheet->m_pageFind.SetFindText(selected);
    }
  }
  return sheet;
}

// Ignored while a query runs or when there is no sheet window. HasShownHits is read before
// DestroyWindow, because destroying the window ends with PostNcDestroy deleting the sheet.
// Afterwards a results list with rows gets row 0 selected when none is, and takes the keys later.
void CGTFSheet::CloseOpen() {
  if (!g_open_sheet || !g_open_sheet->m_hWnd || g_searching) return;
  const bool hits = g_open_sheet->m_pageQuery.HasShownHits();
  g_open_sheet->DestroyWindow();
  // The hits a query of the sheet listed are where the user goes on: their list takes the keys
  // once the main window has them back.
  CSearchresTab* tab = hits ? ResultsTab() : nullptr;
  if (tab && tab->GetList().m_hWnd && tab->GetList().GetItemCount() > 0) {
    if (tab->GetSelectedRow() < 0) tab->SelectRow(0);
    tab->TakeKeysLater();
  }
}

// Refills the open sheet's scope list, only while a work is open.
void CGTFSheet::RefreshQueryScopes() {
  if (g_open_sheet && CLumoKALDoc::GetCurrentWork()) g_open_sheet->m_pageQuery.RefreshScopeList();
}

BOOL CGTFSheet::OnInitDialog() {
  CGSPropertySheet::OnInitDialog();
  m_tabs.SubclassSheetTabs(this);
  // The pages close the sheet with their own buttons: the sheet's row of buttons goes, and the
  // sheet ends above it.
  int top = INT32_MAX;
  for (int id : {int(IDOK), int(IDCANCEL), int(ID_APPLY_NOW), int(IDHELP)}) {
    if (CWnd* button = GetDlgItem(id)) {
      CRect rect;
      button->GetWindowRect(&rect);
      top = std::min(top, int(rect.top));
      button->ShowWindow(SW_HIDE);
      button->EnableWindow(FALSE);
    }
  }
  // The height is cut to the top of the highest hidden button. Example: a window top of 100 and a
  // button top of 340 give a height of 240.
  if (top != INT32_MAX) {
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), top - window.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A saved placement is applied only when its top-left corner lies within the screen size. Its
  // size is replaced by the current one, so only the position is restored, shown normally.
  SECRegistry registry;
  CString text;
  if (registry.Connect(HKEY_LOCAL_MACHINE) && registry.Open(kSettingsKey, KEY_READ) &&
      registry.QueryStringValue(kPlacementValue, text)) {
    registry.Close();
    if (std::optional<WINDOWPLACEMENT> wp = frame_placement::Parse(text.view())) {
      const int screen_w = ::GetSystemMetrics(SM_CXSCREEN), screen_h = ::GetSystemMetrics(SM_CYSCREEN);
      if (wp->rcNormalPosition.left < screen_w && wp->rcNormalPosition.top < screen_h) {
        CRect now;
        GetWindowRect(&now);
        wp->rcNormalPosition.right = wp->rcNormalPosition.left + now.Width();
        wp->rcNormalPosition.bottom = wp->rcNormalPosition.top + now.Height();
        wp->showCmd = SW_SHOWNORMAL;
        ::SetWindowPlacement(m_hWnd, &*wp);
      }
    }
  }
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  // The find tab is disabled when there is no current text view.
  if (!work || !work->GetCurrentTextView()) m_tabs.EnableTab(kFindTab, FALSE);
  return TRUE;
}

// Closing goes through CloseOpen, so a running query keeps the sheet open.
void CGTFSheet::OnCancel() { CloseOpen(); }

BOOL CGTFSheet::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    CloseOpen();
    return TRUE;
  }
  return CGSPropertySheet::PreTranslateMessage(pMsg);
}

// Saves the placement, adding restore-to-maximized when the sheet is zoomed, and creates the key
// when needed; if the registry fails, nothing is saved.
void CGTFSheet::OnDestroy() {
  WINDOWPLACEMENT wp;
  if (::GetWindowPlacement(m_hWnd, &wp)) {
    if (::IsZoomed(m_hWnd)) wp.flags |= WPF_RESTORETOMAXIMIZED;
    SECRegistry registry;
    if (registry.Connect(HKEY_LOCAL_MACHINE) && registry.Create(kSettingsKey)) {
      registry.SetStringValue(kPlacementValue, CString(frame_placement::Format(wp)));
      registry.Close();
    }
  }
  CGSPropertySheet::OnDestroy();
}

// Deletes the heap object that Open made, once the window is gone; the destructor then clears
// g_open_sheet.
void CGTFSheet::PostNcDestroy() {
  CGSPropertySheet::PostNcDestroy();
  delete this;
}

// Runs when the shown topic changes. The find tab follows whether a view exists, the find page
// adjusts its radios only while it is active, and the go-to page takes the new act's fields.
void CGTFSheet::SetActiveTopic(CLumoKALView* pView) {
  if (!m_hWnd) return;
  m_tabs.EnableTab(kFindTab, pView != nullptr);
  if (pView && GetActiveIndex() == kFindTab) m_pageFind.SetActiveTopic(pView);
  m_pageGoto.FollowShownAct(pView);
}

// Only the active page is refilled here; the others refill in OnSetActive.
void CGTFSheet::RefillQueryHistory() {
  if (GetActiveIndex() == kFindTab) {
    m_pageFind.RefillQueryHistory();
  } else if (GetActiveIndex() == kQueryTab) {
    m_pageQuery.RefillQueryHistory();
  }
}
