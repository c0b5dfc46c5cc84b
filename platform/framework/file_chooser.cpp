/*
 * Provides a modal chooser for opening files, saving a file or picking a folder, built from a
 * dialog template registered on first use. A filter string of "description|patterns|" pairs is
 * parsed into file types. The type combo box picks which patterns filter the file list, and Fits
 * matches names against them case-insensitively in CP1250. The dialog keeps the current folder and
 * patterns and refills both lists from the file system on every change. On OK it reads the name
 * field as wildcards, a folder to enter, or a file to accept, and the two entry points return the
 * chosen CP1250 paths only when the dialog ended with OK.
 */
#include "platform/framework/file_chooser.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/cfile.h"
#include "platform/base/cp1250.h"
#include "platform/framework/control_messages.h"
#include "platform/framework/dialog.h"
#include "platform/res/resource_store.h"
#include "platform/win/window_styles.h"

namespace fs = std::filesystem;

namespace framework {
namespace filechoice {

// Parts are taken in pairs, description then patterns, and an empty description (as at a closing
// "||") ends parsing. "Texts|*.txt; *.log|All|*.*||" gives Texts with "*.txt" and "*.log", then
// All with "*.*".
std::vector<FileType> ParseFilter(std::string_view filter) {
  std::vector<FileType> types;
  size_t at = 0;
  // Returns the text up to the next '|' and moves past it. With no '|' left, it returns the rest
  // and puts `at` at the end, so later calls return empty.
  auto next = [&]() -> std::string_view {
    const size_t bar = filter.find('|', at);
    std::string_view part = filter.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at);
    at = bar == std::string_view::npos ? filter.size() : bar + 1;
    return part;
  };
  while (at < filter.size()) {
    const std::string_view description = next();
    if (description.empty()) break;
    FileType type{std::string(description), {}};
    const std::string_view patterns = next();
    // The <= keeps the part after the last ';' (or a patterns part with no ';'). Then from passes
    // the size and the loop ends. Blanks around each pattern are trimmed, and empty patterns are
    // skipped.
    for (size_t from = 0; from <= patterns.size();) {
      const size_t semicolon = std::min(patterns.find(';', from), patterns.size());
      std::string_view pattern = patterns.substr(from, semicolon - from);
      while (!pattern.empty() && pattern.front() == ' ') pattern.remove_prefix(1);
      while (!pattern.empty() && pattern.back() == ' ') pattern.remove_suffix(1);
      if (!pattern.empty()) type.patterns.emplace_back(pattern);
      from = semicolon + 1;
    }
    // A type with no patterns lists every name.
    if (type.patterns.empty()) type.patterns.emplace_back("*");
    types.push_back(std::move(type));
  }
  // An empty filter still yields one type, so callers can take front().
  if (types.empty()) types.push_back({"*.*", {"*"}});
  return types;
}

bool Fits(std::string_view name, std::string_view pattern) {
  // "*.*" is every name, with an extension or without, as the platform's choosers read it.
  if (pattern == "*.*") return true;
  // Two-pointer wildcard match: `star` is the last '*' seen and `resume` is the name position it
  // last stood for. On a mismatch after a star, the star swallows one more character and matching
  // restarts after it. For "a.txt" against "*.txt", the '*' is recorded, 'a' fails against '.',
  // the star takes 'a', and ".txt" then matches to the end.
  size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    // '?' matches any one character; other characters compare after CP1250 lower-casing, so
    // "A.TXT" fits "*.txt".
    if (p < pattern.size() && (pattern[p] == '?' || base::cp1250::to_lower(uint8_t(pattern[p])) ==
                                                       base::cp1250::to_lower(uint8_t(name[n])))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      // A mismatch with no earlier star cannot be rescued.
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars match the empty rest, so "abc" fits "abc*".
  return p == pattern.size();
}

std::vector<std::string> TypedPatterns(std::string_view text) {
  // Text without '*' or '?' is a file name rather than patterns, and gives an empty list.
  if (text.find_first_of("*?") == std::string_view::npos) return {};
  // Wrapping the text as a one-type filter reuses the split and trim, so "*.c; *.h" gives "*.c"
  // and "*.h".
  return ParseFilter(std::string("x|") + std::string(text) + "||").front().patterns;
}

std::string WithExtension(const std::string& path, std::string_view extension) {
  const size_t slash = path.find_last_of('/');
  const std::string_view file = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  // An extension is added only when the last path part is non-empty and has no dot. "/a/b" with
  // "txt" gives "/a/b.txt", while "/a/b.tar" and "/a/" stay as they are.
  if (extension.empty() || file.empty() || file.find('.') != std::string_view::npos) return path;
  return path + "." + std::string(extension);
}

}  // namespace filechoice

namespace {

// The chooser's template and controls.
constexpr UINT kTemplate = 0x7F30;
constexpr int kFolderLabel = 0x0441;
constexpr int kFolderText = 0x0440;
constexpr int kNameLabel = 0x0442;
constexpr int kNameField = 0x0480;
constexpr int kFileList = 0x0460;
constexpr int kFolderListLabel = 0x0443;
constexpr int kFolderList = 0x0461;
constexpr int kTypeLabel = 0x0444;
constexpr int kTypeList = 0x0470;
constexpr int kUpButton = 0x0401;

constexpr const char* kParentRow = "..";

void register_template() {
  // The template is added once per process; later calls return at once.
  static bool done = false;
  if (done) return;
  done = true;
  constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
  // One control set serves all three modes; folder mode hides the file controls in OnInitDialog.
  static const res::DialogControlResource controls[] = {
      {UINT(kFolderLabel), "Static", "Folder:", {7, 7, 45, 17}, WS_VISIBLE | SS_LEFT, 0},
      {UINT(kFolderText), "Static", "", {46, 7, 222, 25}, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0},
      {UINT(kNameLabel), "Static", "&Nazwa pliku:", {7, 28, 120, 38}, WS_VISIBLE | SS_LEFT, 0},
      {UINT(kNameField), "Edit", "", {7, 39, 132, 51}, kTab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP, 0},
      {UINT(kFileList), "ListBox", "", {7, 54, 132, 150}, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_HASSTRINGS, 0},
      {UINT(kFolderListLabel), "Static", "&Foldery:", {138, 28, 222, 38}, WS_VISIBLE | SS_LEFT, 0},
      {UINT(kFolderList), "ListBox", "", {138, 39, 222, 150}, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_HASSTRINGS, 0},
      {UINT(kTypeLabel), "Static", "Pliki &typu:", {7, 154, 132, 164}, WS_VISIBLE | SS_LEFT, 0},
      {UINT(kTypeList), "ComboBox", "", {7, 165, 132, 230}, kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 0},
      {UINT(IDOK), "Button", "&Otwórz", {228, 7, 280, 21}, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 0},
      {UINT(IDCANCEL), "Button", "Anuluj", {228, 25, 280, 39}, kTab | BS_PUSHBUTTON, 0},
      {UINT(kUpButton), "Button", "W &górę", {228, 43, 280, 57}, kTab | BS_PUSHBUTTON, 0},
  };
  res::add_dialog({kTemplate, "Otwórz", {0, 0, 287, 182}, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                   0, "MS Sans Serif", 8, controls});
}

// UTF-8 to a CP1250 string for display and results.
CString Cp(const std::string& utf8) { return CString(base::cp1250::from_utf8(utf8)); }
// CP1250 to the path form that OS calls take.
std::string Os(const CString& cp1250) { return base::os_path(cp1250); }

// A folder that exists, from a CP1250 path; the current folder when it does not.
fs::path ExistingFolder(const CString& folder) {
  // Errors are taken through error_code, so a bad or missing folder never throws; the result is
  // absolute and normalized.
  std::error_code error;
  fs::path path = folder.IsEmpty() ? fs::current_path(error) : fs::path(Os(folder));
  if (!fs::is_directory(path, error)) path = fs::current_path(error);
  return fs::absolute(path, error).lexically_normal();
}

class CFileChooserDlg : public CDialog {
 public:
  CFileChooserDlg(HWND owner, const FileQuestion& question, bool folders_only)
      : CDialog(kTemplate, CWnd::FromHandle(owner)), m_question(question), m_bFolders(folders_only) {}

  // The folder whose contents the lists show, kept absolute and normalized.
  fs::path m_folder;
  // The CP1250 paths handed back, filled only when OK accepts something.
  std::vector<CString> m_chosen;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnFileChange();
  afx_msg void OnFileOpen();
  afx_msg void OnFolderOpen();
  afx_msg void OnTypeChange();
  afx_msg void OnUp();

 private:
  void Fill();
  void Enter(const fs::path& folder);
  CString RowText(int list, int row) const;
  LRESULT Item(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
  }
  bool Accept(const fs::path& path);
  int Ask(const std::string& utf8, UINT type) {
    return ::MessageBox(m_hWnd, base::cp1250::from_utf8(utf8).c_str(), GetWindowTextString().c_str(), type);
  }
  std::string GetWindowTextString() const {
    CString caption;
    GetWindowText(caption);
    return caption.str();
  }

  FileQuestion m_question;
  bool m_bFolders;
  std::vector<filechoice::FileType> m_types;
  // The patterns filtering the file list now, taken from the chosen type or from wildcards typed
  // in the name field.
  std::vector<std::string> m_patterns;

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFileChooserDlg, CDialog)
  ON_CONTROL(LBN_SELCHANGE, kFileList, &CFileChooserDlg::OnFileChange)
  ON_CONTROL(LBN_DBLCLK, kFileList, &CFileChooserDlg::OnFileOpen)
  ON_CONTROL(LBN_DBLCLK, kFolderList, &CFileChooserDlg::OnFolderOpen)
  ON_CONTROL(CBN_SELCHANGE, kTypeList, &CFileChooserDlg::OnTypeChange)
  ON_COMMAND(kUpButton, &CFileChooserDlg::OnUp)
END_MESSAGE_MAP()

BOOL CFileChooserDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Save mode is neither open nor folder mode, and it decides the OK button's text.
  const bool save = !m_question.open && !m_bFolders;
  CString caption = m_question.title;
  if (caption.IsEmpty()) caption = Cp(m_bFolders ? "Wybierz folder" : save ? "Zapisz jako" : "Otwórz");
  SetWindowText(caption);
  if (save) SetDlgItemText(IDOK, Cp("&Zapisz"));
  if (m_bFolders) {
    SetDlgItemText(IDOK, CString("OK"));
    // In folder mode, only the folder list and its label stay visible among the lists.
    for (int id : {kNameLabel, kNameField, kFileList, kTypeLabel, kTypeList}) {
      if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
    }
  } else if (m_question.multiple) {
    // Several files can be selected only when the question allows it.
    if (CWnd* list = GetDlgItem(kFileList)) list->ModifyStyle(0, LBS_EXTENDEDSEL);
  }
  // The starting name: its folder (when it names one) and its file part.
  std::string start = Os(m_question.initial);
  std::string name = start;
  // For files, the initial path is split at the last '/'. "/home/a/x.txt" gives folder "/home/a"
  // and name "x.txt", "/x" gives folder "/", and a name without '/' starts in the current folder.
  // For folders, the whole initial path is the folder.
  if (const size_t slash = start.find_last_of('/'); slash != std::string::npos && !m_bFolders) {
    name = start.substr(slash + 1);
    start = slash == 0 ? "/" : start.substr(0, slash);
  } else if (!m_bFolders) {
    start.clear();
  }
  m_folder = ExistingFolder(CString(base::cp1250::from_utf8(start)));
  m_types = filechoice::ParseFilter(m_question.filter.str());
  for (const filechoice::FileType& type : m_types) {
    Item(kTypeList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.description.c_str()));
  }
  Item(kTypeList, CB_SETCURSEL, 0, 0);
  // ParseFilter returns at least one type, so front() has an element, and the first type matches
  // the combo box selection made above.
  m_patterns = m_types.front().patterns;
  if (!m_bFolders) SetDlgItemText(kNameField, CString(base::cp1250::from_utf8(name)));
  Fill();
  CWnd* first = GetDlgItem(m_bFolders ? kFolderList : kNameField);
  if (first) {
    GotoDlgCtrl(first);
    // The whole name is selected, so typing replaces it.
    if (!m_bFolders) first->SendMessage(EM_SETSEL, 0, -1);
  }
  // FALSE because focus was set by hand above.
  return FALSE;
}

void CFileChooserDlg::Fill() {
  SetDlgItemText(kFolderText, Cp(m_folder.string()));
  Item(kFileList, LB_RESETCONTENT, 0, 0);
  Item(kFolderList, LB_RESETCONTENT, 0, 0);
  std::error_code error;
  // Listing stops at the first error, keeping what was added so far.
  for (fs::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Hidden names (a leading dot) are left out, as file managers here do.
    if (name.empty() || name.front() == '.') continue;
    const std::string shown = base::cp1250::from_utf8(name);
    std::error_code kind;
    // Folders are listed in every mode. Files are listed only outside folder mode, and only when a
    // current pattern fits the shown CP1250 name.
    if (it->is_directory(kind)) {
      Item(kFolderList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    } else if (!m_bFolders && std::any_of(m_patterns.begin(), m_patterns.end(),
                                          [&](const std::string& p) { return filechoice::Fits(shown, p); })) {
      Item(kFileList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
  }
  // The ".." row is inserted at index 0, where LB_INSERTSTRING does not sort it, so it stays on
  // top; it is left out at the root.
  if (m_folder.has_parent_path() && m_folder != m_folder.root_path()) {
    Item(kFolderList, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(kParentRow));
  }
}

void CFileChooserDlg::Enter(const fs::path& folder) {
  std::error_code error;
  // Anything that is not a folder is ignored, and the lists stay as they were.
  if (!fs::is_directory(folder, error)) return;
  m_folder = fs::absolute(folder, error).lexically_normal();
  // A path ending in '/' normalizes to an empty file name. It is trimmed, so "/a/b/" becomes
  // "/a/b", except at the root itself.
  if (m_folder.filename().empty() && m_folder != m_folder.root_path()) m_folder = m_folder.parent_path();
  Fill();
}

CString CFileChooserDlg::RowText(int list, int row) const {
  // A bad row makes LB_GETTEXTLEN return negative LB_ERR, which yields an empty string. The buffer
  // has one extra byte for the terminator, which is cut off after reading.
  const LRESULT length = Item(list, LB_GETTEXTLEN, WPARAM(row), 0);
  if (length < 0) return CString();
  std::string text(size_t(length) + 1, '\0');
  Item(list, LB_GETTEXT, WPARAM(row), reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(length));
  return CString(text);
}

void CFileChooserDlg::OnFileChange() {
  const int row = int(Item(kFileList, LB_GETCURSEL, 0, 0));
  // With multiple selection the name field is left alone, so an empty field tells OnOK to take the
  // selected rows.
  if (row >= 0 && !m_question.multiple) SetDlgItemText(kNameField, RowText(kFileList, row));
}

void CFileChooserDlg::OnFileOpen() {
  OnFileChange();
  OnOK();
}

void CFileChooserDlg::OnFolderOpen() {
  const int row = int(Item(kFolderList, LB_GETCURSEL, 0, 0));
  if (row < 0) return;
  const CString name = RowText(kFolderList, row);
  // The ".." row goes to the parent; any other row is a subfolder of the current one.
  Enter(name == kParentRow ? m_folder.parent_path() : m_folder / Os(name));
}

void CFileChooserDlg::OnTypeChange() {
  const int row = int(Item(kTypeList, CB_GETCURSEL, 0, 0));
  // Guards against no selection or a row beyond the parsed types.
  if (row < 0 || size_t(row) >= m_types.size()) return;
  m_patterns = m_types[size_t(row)].patterns;
  Fill();
}

void CFileChooserDlg::OnUp() { Enter(m_folder.parent_path()); }

// Opening needs an existing regular file. Saving needs an existing parent folder and, when
// overwrite_prompt is set, the user's yes to replace an existing file. A refusal keeps the dialog
// open.
bool CFileChooserDlg::Accept(const fs::path& path) {
  std::error_code error;
  if (m_question.open) {
    if (fs::is_regular_file(path, error)) return true;
    Ask(path.string() + "\nNie można odnaleźć pliku.\nSprawdź, czy podano prawidłową nazwę pliku.",
        MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (!fs::is_directory(path.parent_path(), error)) {
    Ask(path.string() + "\nNie ma takiego folderu.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (m_question.overwrite_prompt && fs::exists(path, error)) {
    return Ask(path.string() + " już istnieje.\nCzy chcesz go zastąpić?", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
  }
  return true;
}

void CFileChooserDlg::OnOK() {
  if (m_bFolders) {
    // Folder mode returns the selected subfolder, or the current folder when nothing or ".." is
    // selected.
    const int row = int(Item(kFolderList, LB_GETCURSEL, 0, 0));
    const CString name = row >= 0 ? RowText(kFolderList, row) : CString();
    const fs::path chosen = row < 0 || name == kParentRow ? m_folder : m_folder / Os(name);
    m_chosen = {Cp(chosen.string())};
    EndDialog(IDOK);
    return;
  }
  CString typed = GetDlgItemText(kNameField);
  typed.Trim();
  // An empty field in multiple mode means the selected rows; with none selected, the dialog stays
  // open.
  if (typed.IsEmpty() && m_question.multiple) {
    // Several rows chosen in the list: each of them.
    std::vector<int> rows(size_t(std::max<LRESULT>(Item(kFileList, LB_GETSELCOUNT, 0, 0), 0)));
    Item(kFileList, LB_GETSELITEMS, WPARAM(rows.size()), reinterpret_cast<LPARAM>(rows.data()));
    for (int row : rows) m_chosen.push_back(Cp((m_folder / Os(RowText(kFileList, row))).string()));
    if (!m_chosen.empty()) EndDialog(IDOK);
    return;
  }
  if (typed.IsEmpty()) return;
  // Wildcards in the field refilter the list and keep the dialog open.
  if (std::vector<std::string> patterns = filechoice::TypedPatterns(typed.str()); !patterns.empty()) {
    m_patterns = std::move(patterns);
    Fill();
    return;
  }
  const std::string text = Os(typed);
  // A name starting with '/' is absolute; any other name is relative to the listed folder.
  fs::path path = text.front() == '/' ? fs::path(text) : m_folder / text;
  path = path.lexically_normal();
  std::error_code error;
  // A typed folder name is entered and the field cleared, rather than being chosen.
  if (fs::is_directory(path, error)) {
    Enter(path);
    SetDlgItemText(kNameField, CString());
    return;
  }
  // Only save mode adds the default extension. This comes after the folder check, so an existing
  // folder is never given one.
  if (!m_question.open) path = filechoice::WithExtension(path.string(), Os(m_question.default_extension));
  if (!Accept(path)) return;
  m_chosen = {Cp(path.string())};
  EndDialog(IDOK);
}

}  // namespace

// Returns false and leaves `chosen` unchanged on cancel; otherwise `chosen` receives every
// accepted path.
bool ask_file_question(HWND owner, const FileQuestion& question, std::vector<CString>& chosen) {
  register_template();
  CFileChooserDlg dialog(owner, question, false);
  if (dialog.DoModal() != IDOK || dialog.m_chosen.empty()) return false;
  chosen = dialog.m_chosen;
  return true;
}

// `folder` is both the starting folder and, on OK, the result.
bool ask_folder_question(HWND owner, const CString& title, CString& folder) {
  register_template();
  FileQuestion question;
  question.title = title;
  question.initial = folder;
  CFileChooserDlg dialog(owner, question, true);
  if (dialog.DoModal() != IDOK || dialog.m_chosen.empty()) return false;
  folder = dialog.m_chosen.front();
  return true;
}

}  // namespace framework
