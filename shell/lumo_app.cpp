#include "shell/lumo_app.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "controls/cool_controls.h"
#include "controls/dll_version.h"
#include "controls/gs_print_dialogs.h"
#include "controls/number_field_text.h"
#include "engine/medview/engine_startup.h"
#include "engine/medview/engine_titles.h"
#include "engine/mvfs/file_moniker.h"
#include "navigation/doc_info_sheet.h"
#include "navigation/du_tree.h"
#include "navigation/binder_store.h"
#include "navigation/nav_bar.h"
#include "navigation/nav_commands.h"
#include "navigation/tip_dlg.h"
#include "navigation/topic_ole.h"
#include "pictures/image/media_element.h"
#include "pictures/image/wave.h"
#include "pictures/imagewnd/image_window.h"
#include "pictures/media/media_window.h"
#include "pictures/sheets/lumo_bmp_doc.h"
#include "pictures/sheets/lumo_bmp_view.h"
#include "platform/base/cfile.h"
#include "platform/base/config_folder.h"
#include "platform/base/cp1250.h"
#include "platform/base/damaged_files.h"
#include "platform/base/data_folder.h"
#include "platform/base/os_file.h"
#include "platform/base/profile.h"
#include "platform/base/registry_store.h"
#include "platform/base/temp_folder.h"
#include "platform/framework/document.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/prompter.h"
#include "platform/res/resource_store.h"
#include "platform/win/virtual_keys.h"
#include "platform/shell/dropped_files.h"
#include "platform/shell/shell_execute.h"
#include "resources/resource_ids.h"
#include "shell/about_dlg.h"
#include "shell/child_frames.h"
#include "shell/help_contents_dlg.h"
#include "shell/core/contents_index.h"
#include "shell/core/library_files.h"
#include "shell/library_title.h"
#include "shell/lumo_kal_doc.h"
#include "shell/main_frame.h"
#include "shell/view/lumo_kal_view.h"
#include "shell/work_file.h"
#include "shell/work_items.h"
#include "toolkit/widgets/splash_wnd.h"

namespace {

constexpr const char* kMainSection = "Main";
constexpr const char* kDataDirEntry = "DataDir";
constexpr const char* kAppDirEntry = "AppDir";
constexpr const char* kCatalogFileName = shell::kContentsIndexFileName;
// Entries of the recent-file list.
constexpr UINT kRecentFiles = 8;
constexpr UINT kStartSound = 175;
// How long the splash shows at most, in milliseconds.
constexpr UINT kSplashTime = 6500;
// Extracted pictures are numbered from here on.
constexpr int kPictureBase = 2100000;
// A file this large is no work file (works hold a few lists of places).
constexpr uint64_t kMaxWorkFileBytes = 64u << 20;

// The maker's pages and mail: the string of each command's address in the configuration.
struct MakerAddress {
  UINT command;
  UINT address;
};
constexpr MakerAddress kMakerAddresses[] = {
    {resources::ID_HOME_PAGE, resources::IDS_WEB_PAGES_ADDRESS},
    {resources::ID_BULLETIN_PAGE, resources::IDS_BULLETIN_ADDRESS},
    {resources::ID_NEWSLETTER_PAGE, resources::IDS_NEWSLETTER_ADDRESS},
    {resources::ID_SEND_MAIL, resources::IDS_MAIL_ADDRESS},
};

// The process's extraction counter.
int g_extracted = 0;

}  // namespace

CLumoApp* LumoApp() { return dynamic_cast<CLumoApp*>(AfxGetApp()); }

BEGIN_MESSAGE_MAP(CLumoApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, &CLumoApp::OnNewWork)
  ON_COMMAND(ID_APP_ABOUT, &CLumoApp::OnAppAbout)
  ON_COMMAND_RANGE(resources::ID_BULLETIN_PAGE, resources::ID_SEND_MAIL, &CLumoApp::OnWebPage)
  ON_UPDATE_COMMAND_UI_RANGE(resources::ID_BULLETIN_PAGE, resources::ID_SEND_MAIL, &CLumoApp::OnUpdateWebPage)
  ON_COMMAND(ID_HELP_FINDER, &CLumoApp::OnHelpContents)
  ON_COMMAND(resources::ID_TIP_OF_THE_DAY, &CLumoApp::OnTipOfTheDay)
  ON_COMMAND(resources::ID_WORK_INFORMATION, &CLumoApp::OnWorkInformation)
  ON_COMMAND(ID_FILE_PAGE_SETUP, &CLumoApp::OnFilePageSetup)
  ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CLumoApp::CLumoApp() : CWinApp("LumoKAL") {}

CString CLumoApp::GetMakerAddress(UINT nID) const {
  if (const auto set = m_makerAddresses.find(nID); set != m_makerAddresses.end()) return set->second;
  CString address;
  for (const MakerAddress& maker : kMakerAddresses) {
    if (maker.command == nID) AfxLoadString(maker.address, address);
  }
  return address;
}

void CLumoApp::SetMakerAddress(UINT nID, const CString& address) { m_makerAddresses[nID] = address; }

CLumoApp::~CLumoApp() {
  // The skin's hook goes with the program's object, whether or not the exit ran.
  if (m_bSkinned) GetCoolControlsManager().Uninstall();
}

CMainFrame* CLumoApp::GetMainFrame() const { return dynamic_cast<CMainFrame*>(m_pMainWnd); }

// --- Data folder -----------------------------------------------------------------------------------

CString CLumoApp::DataDirFromProfileValue(const CString& value) {
  CString folder = value;
  if (folder.GetLength() > 1 && folder[folder.GetLength() - 1] != '/') folder += '/';
  return folder;
}

void CLumoApp::ReadDataDir() {
  m_strDataDir = DataDirFromProfileValue(GetProfileString(kMainSection, kDataDirEntry, ""));
  if (!m_cmdInfo.m_strDataDir.IsEmpty()) m_strDataDir = DataDirFromProfileValue(m_cmdInfo.m_strDataDir);
  if (m_strDataDir.IsEmpty()) m_strDataDir = CString(base::cp1250::from_utf8(shell::WithSeparator(base::data_folder())));
}

void CLumoApp::SetDataDir(const CString& folder) {
  m_strDataDir = folder;
  if (m_cmdInfo.m_strDataDir.IsEmpty() || DataDirFromProfileValue(m_cmdInfo.m_strDataDir) != folder) {
    WriteProfileString(kMainSection, kDataDirEntry, folder);
  }
  if (!m_bCatalogOpen) OpenCatalogFile();
}

// --- Contents index --------------------------------------------------------------------------------

BOOL CLumoApp::OpenCatalogFile() {
  CloseCatalogFile();
  for (const std::string& folder : {shell::WithSeparator(GetProgramFolder().str()), m_strDataDir.str()}) {
    if (!folder.empty() && m_catalog.Open(base::os_path(CString(folder + kCatalogFileName))) == base::OsError::None) {
      m_bCatalogOpen = TRUE;
      if (title::TitleHandle* title = LibraryTitle()) {
        m_catalog.SetTopicCount(medview::MvGetTitleInfo(title, 11, 0, nullptr, 0));
      }
      return TRUE;
    }
  }
  return FALSE;
}

void CLumoApp::CloseCatalogFile() {
  if (m_bCatalogOpen) m_catalog.Close();
  m_bCatalogOpen = FALSE;
}

// --- Start and end ---------------------------------------------------------------------------------

BOOL CLumoApp::IsCommonControlsVersionAccepted(DWORD major, DWORD minor) {
  return major >= 5 || (major == 4 && minor > 71);
}

BOOL CLumoApp::CheckCommonControlsVersion() {
  CDLLVersion version;
  DWORD major = 0, minor = 0, build = 0;
  if (version.GetDllVersion("comctl32.dll", major, minor, build) && IsCommonControlsVersionAccepted(major, minor))
    return TRUE;
  const char* text =
      "Instalacja nie została przeprowadzona poprawnie. Zainstaluj program ponownie, lub uruchom program "
      "40COMUPD.EXE z katalogu REDIST znajdującym się na dysku CD-ROM.";
  if (AfxMessageBox(CString(base::cp1250::from_utf8(text)), MB_YESNO) == IDYES) {
    const CString setup = DataDirFromProfileValue(GetProfileString(kMainSection, kDataDirEntry, "")) + "Setup.exe";
    ShellExecute(nullptr, "open", setup, nullptr, nullptr, SW_SHOWNORMAL);
  }
  return FALSE;
}

BOOL CLumoApp::CreateMainFrame() {
  // A frame owns itself from its creation on: it ends when its window goes, and a creation that
  // fails ends it as well.
  CMainFrame* frame = std::make_unique<CMainFrame>().release();
  if (!frame->LoadFrame(resources::IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    // Loading the bar layout names the frame the main window early; a failed frame is gone.
    m_pMainWnd = nullptr;
    return FALSE;
  }
  m_pMainWnd = frame;
  return TRUE;
}

BOOL CLumoApp::InitInstance() {
  if (!CheckCommonControlsVersion()) return FALSE;
  m_cmdInfo.Parse(m_arguments);
  // The first program may run in another folder: a work is handed over by its full path.
  const CString handed = base::full_path(m_cmdInfo.m_strFileName);
  if (!m_guard.RegisterMainClass(resources::IDS_APP_NAME, handed)) {
    // Its work went to the program already running: this start did all it had to.
    if (m_guard.HasHandedOver()) m_nFailedStartCode = 0;
    return FALSE;
  }
  // The settings are read only now that this program holds its place: a start that waited for an
  // ending program reads what that program stored at its end, and writes back nothing older.
  m_bOwnsSettings = TRUE;
  m_userData.Load();
  // The profile is written once, when the program ends.
  base::Profile::app().hold_saves();

  BeginWaitCursor();
  if (m_userData.m_bHoverLook) {
    GetCoolControlsManager().Install();
    m_bSkinned = TRUE;
  }
  PlaySoundResource(kStartSound);
  // The splash ends itself after its time, on input, or below once the program is up.
  auto* splash = new SECSplashWnd(resources::IDB_SPLASH, kSplashTime);
  if (splash->Create()) {
    m_hSplash = splash->m_hWnd;
    splash->UpdateWindow();
  } else {
    delete splash;
  }
  medview::MvStartup(reinterpret_cast<intptr_t>(m_hInstance));
  medview::MvSetProgramStrings([](uint32_t id, std::string* text) {
    CString loaded;
    if (!AfxLoadString(id, loaded)) return false;
    *text = static_cast<LPCTSTR>(loaded);
    return true;
  });
  // The picture and media windows that titles embed, registered once the engine's window classes exist.
  imagewnd::ImgInit(m_hInstance);
  media::MciInit(m_hInstance);
  // Sounds asked for by resource id (PlaySound) play through the wave output.
  InstallWaveSoundPlayer();

  LoadStdProfileSettings(kRecentFiles);
  ReadDataDir();
  OpenCatalogFile();

  m_pTextTemplate = new CLumoKALDocTemplate(resources::IDS_WORK_DOCUMENT, RUNTIME_CLASS(CLumoKALDoc),
                                            RUNTIME_CLASS(CChildKALFrame), RUNTIME_CLASS(CLumoKALView));
  AddDocTemplate(m_pTextTemplate);
  AddDocTemplate(new CMultiDocTemplate(resources::IDS_PICTURE_DOCUMENT, RUNTIME_CLASS(CLumoBMPDoc),
                                       RUNTIME_CLASS(CChildBMPFrame), RUNTIME_CLASS(CLumoBMPView)));
  if (!CreateMainFrame()) {
    CloseSplash();
    EndWaitCursor();
    return FALSE;
  }
  DragAcceptFiles(m_pMainWnd->m_hWnd, TRUE);

  CDocument* work = m_cmdInfo.m_strFileName.IsEmpty() ? m_pTextTemplate->OpenDocumentFile(nullptr)
                                                      : OpenDocumentFile(m_cmdInfo.m_strFileName);
  // A work named at start that cannot be read has said why; the library found, the program starts
  // with a new work instead (without a library there is nothing to start with).
  if (!work && !m_cmdInfo.m_strFileName.IsEmpty() && CLumoKALDoc::HasFoundLibrary()) {
    work = m_pTextTemplate->OpenDocumentFile(nullptr);
  }
  if (!work) {
    CLumoKALDoc::SetCurrentWork(nullptr);
    CloseSplash();
    EndWaitCursor();
    return FALSE;
  }
  WriteProfileString(kMainSection, kAppDirEntry, CString(shell::WithSeparator(GetProgramFolder().str())));
  SweepTemporaryFiles();
  EndWaitCursor();
  m_pMainWnd->ShowWindow(m_nCmdShow);
  m_pMainWnd->UpdateWindow();
  // The library tree fills once the main window shows.
  if (CIndexWnd* lists = navcmd::FindIndexWnd()) {
    if (CDUTree* tree = lists->GetLibraryTree()) tree->LoadContents();
  }
  CloseSplash();
  ReportDamagedFiles();
  ReportRefusedSettingsFolder();
  m_bStarted = TRUE;
  ShowStartupTip();
  // Works later starts handed over while this one started.
  if (m_guard.HasHandedWorks()) CInstanceGuard::PostHandedWorks();
  return TRUE;
}

void CLumoApp::CloseSplash() {
  if (m_hSplash && ::IsWindow(m_hSplash)) ::SendMessage(m_hSplash, WM_CLOSE, 0, 0);
  m_hSplash = nullptr;
}

void CLumoApp::EnableModeless(BOOL bEnable) {
  if (!bEnable) CloseSplash();
  m_nQuestions = bEnable ? std::max(0, m_nQuestions - 1) : m_nQuestions + 1;
  CWinApp::EnableModeless(bEnable);
  // A work handed over while a question was up waited for it to go.
  if (bEnable && m_nQuestions == 0 && m_guard.HasHandedWorks()) CInstanceGuard::PostHandedWorks();
}

void CLumoApp::ShowStartupTip() {
  // Every start moves on to the next tip, shown or not.
  CTipDlg tip(m_pMainWnd);
  if (m_userData.m_bTipAtStart) tip.DoModal();
}

void CLumoApp::OnAppAbout() {
  PlaySoundResource(kStartSound);
  CAboutDlg about(m_pMainWnd);
  about.DoModal();
}

int CLumoApp::ExitInstance() {
  // Later starts wait for this one to end rather than hand it work it would not open.
  m_guard.StopTaking();
  m_pWave.reset();
  if (m_bOwnsSettings) m_userData.Save();
  CloseCatalogFile();
  media::MciTerm(m_hInstance);
  imagewnd::ImgTerm(m_hInstance);
  medview::MvShutdown();
  if (m_bSkinned) GetCoolControlsManager().Uninstall();
  m_bSkinned = FALSE;
  TitleNamePool::RemoveAll();
  // A start that ended before it held its place (its work went to the running program, or the
  // user stopped waiting) read no settings and writes none.
  if (!m_bOwnsSettings) return 0;
  // The recent works are the last of the settings the framework stores.
  const int code = CWinApp::ExitInstance();
  ReleaseSettingsSaves();
  base::Profile::app().release_saves();
  // What cannot be stored is told by a program that opened, and only when its start has not said
  // so already.
  if (m_bStarted && !m_bSettingsRefusalTold) ReportUnsavedSettings();
  return code;
}

void CLumoApp::HoldSettingsSaves() {
  if (!m_registryHeld) m_registryHeld = std::make_unique<base::RegistryStore::DeferSaves>(base::RegistryStore::user());
}

void CLumoApp::ReleaseSettingsSaves() { m_registryHeld.reset(); }

// --- Works -----------------------------------------------------------------------------------------

BOOL CLumoApp::CloseWorks() {
  if (!m_pTextTemplate) return TRUE;
  // Each close asks to save; a work the user keeps stays, and then nothing else closes.
  while (!m_pTextTemplate->documents().empty()) {
    CDocument* work = m_pTextTemplate->documents().front().get();
    work->OnCloseDocument();
    if (!m_pTextTemplate->documents().empty() && m_pTextTemplate->documents().front().get() == work) return FALSE;
  }
  return TRUE;
}

BOOL CLumoApp::OpensAsWork(LPCTSTR lpszFileName) const {
  CDocTemplate* pictures = GetPictureTemplate();
  CDocument* open = nullptr;
  return !pictures || pictures->MatchDocType(lpszFileName, open) < CDocTemplate::yesAttemptNative;
}

BOOL CLumoApp::WorkFileReads(CDocument& work, LPCTSTR lpszFileName) {
  std::vector<uint8_t> bytes;
  const base::OsError error = base::read_file(base::os_path(CString(lpszFileName)), bytes, kMaxWorkFileBytes);
  if (error == base::OsError::Invalid && base::file_exists(base::os_path(CString(lpszFileName)))) {
    // Larger than any work: another program's file.
    work.ReportSaveLoadException(lpszFileName, framework::archive_error_reason(CArchiveException(CArchiveException::badClass)),
                                 FALSE);
    return FALSE;
  }
  if (error != base::OsError::None) {
    work.ReportSaveLoadException(lpszFileName, framework::file_error_reason(error), FALSE);
    return FALSE;
  }
  CArchiveException failure(CArchiveException::none);
  if (ReadsAsWork(bytes, &failure)) return TRUE;
  work.ReportSaveLoadException(lpszFileName, framework::archive_error_reason(failure), FALSE);
  return FALSE;
}

CDocument* CLumoApp::OpenDocumentFile(LPCTSTR lpszFileName) {
  CDocument* open = m_pTextTemplate && !m_pTextTemplate->documents().empty() ? m_pTextTemplate->documents().front().get()
                                                                               : nullptr;
  if (open && lpszFileName && *lpszFileName && OpensAsWork(lpszFileName) && !WorkFileReads(*open, lpszFileName)) {
    return nullptr;
  }
  if (!CloseWorks()) return m_pTextTemplate->documents().front().get();
  return CWinApp::OpenDocumentFile(lpszFileName);
}

void CLumoApp::OnNewWork() {
  if (CloseWorks() && m_pTextTemplate) m_pTextTemplate->OpenDocumentFile(nullptr);
}

void CLumoApp::OnTipOfTheDay() {
  CTipDlg tip(m_pMainWnd);
  tip.DoModal();
}

void CLumoApp::OnWorkInformation() { CDocInfoSheet::ShowWorkInformation(0); }

void CLumoApp::OnFilePageSetup() {
  UpdatePrinterSelection(FALSE);
  CGSPageSetupDialog dialog(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS, m_pMainWnd);
  dialog.m_psd.hDevMode = std::make_shared<DEVMODE>(*m_hDevMode);
  dialog.m_psd.hDevNames = std::make_shared<DEVNAMES>(*m_hDevNames);
  CUserData& settings = m_userData;
  dialog.m_nLeftMargin = UINT(std::max(settings.m_nMarginLeft, 0));
  dialog.m_nTopMargin = UINT(std::max(settings.m_nMarginTop, 0));
  dialog.m_nRightMargin = UINT(std::max(settings.m_nMarginRight, 0));
  dialog.m_nBottomMargin = UINT(std::max(settings.m_nMarginBottom, 0));
  dialog.m_nNotesMargin = UINT(std::max(settings.m_nNotesWidth, 0));
  dialog.m_bNotes = settings.m_bNotesColumn;
  if (dialog.DoModal() != IDOK) return;
  settings.m_nMarginLeft = int32_t(dialog.m_nLeftMargin);
  settings.m_nMarginTop = int32_t(dialog.m_nTopMargin);
  settings.m_nMarginRight = int32_t(dialog.m_nRightMargin);
  settings.m_nMarginBottom = int32_t(dialog.m_nBottomMargin);
  settings.m_nNotesWidth = int32_t(dialog.m_nNotesMargin);
  settings.m_bNotesColumn = dialog.m_bNotes;
  SelectPrinter(dialog.m_psd.hDevNames, dialog.m_psd.hDevMode);
}

void CLumoApp::AddToRecentFileList(LPCTSTR lpszPathName) {
  CString path(lpszPathName);
  const int dot = path.ReverseFind('.');
  CString extension = dot >= 0 ? path.Mid(dot + 1) : CString();
  extension.MakeUpper();
  if (extension == "PNG") return;
  CWinApp::AddToRecentFileList(lpszPathName);
}

void CLumoApp::OnWebPage(UINT nID) {
  const CString address = GetMakerAddress(nID);
  if (address.IsEmpty()) return;
  const auto opened = reinterpret_cast<std::intptr_t>(ShellExecute(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL));
  if (opened > 32) return;
  // Nothing opened the address: the user is told where it leads instead.
  const bool mail = address.view().rfind("mailto:", 0) == 0;
  CString text;
  if (mail) {
    text.Format(base::cp1250::from_utf8("Nie można wysłać listu: w systemie nie ma programu pocztowego.\n"
                                        "Napisz na adres %s z dowolnego programu pocztowego.").c_str(),
                address.GetString() + 7);
  } else {
    text.Format(base::cp1250::from_utf8("Nie można otworzyć strony %s: w systemie nie ma przeglądarki "
                                        "internetowej.").c_str(),
                address.GetString());
  }
  AfxMessageBox(text, MB_ICONINFORMATION);
}

void CLumoApp::OnUpdateWebPage(CCmdUI* pCmdUI) { pCmdUI->Enable(!GetMakerAddress(pCmdUI->m_nID).IsEmpty()); }

void CLumoApp::OnHelpContents() {
  CHelpContentsDlg dialog(m_pMainWnd);
  dialog.DoModal();
}

namespace {
// A Polish text with its "%1" and "%2" replaced by the CP1250 forms of `first` and `second`.
CString Filled(const char* utf8, const std::string& first, const std::string& second = {}) {
  std::string text = utf8;
  for (auto [mark, value] : {std::pair{"%1", &first}, std::pair{"%2", &second}}) {
    if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, 2, *value);
  }
  return CString(base::cp1250::from_utf8(text));
}
}  // namespace

void CLumoApp::ReportDamagedFiles() {
  for (const base::DamagedFile& file : base::take_damaged_files()) {
    const CString text =
        file.folder
            ? Filled("W miejscu pliku %1 jest folder, więc nie można z niego odczytać ustawień programu. "
                     "Ustawienia wróciły do domyślnych, a ich zmiany nie zostaną zapisane.\nUsuń ten folder lub "
                     "zmień jego nazwę, aby program mógł zapisywać ustawienia.",
                     file.path)
        : file.kept_as.empty()
            ? Filled("Plik %1 jest uszkodzony i nie można go odłożyć. Ustawienia, których nie udało się z niego "
                     "odczytać, wróciły do domyślnych, a ich zmiany nie zostaną w nim zapisane.",
                     file.path)
            : Filled("Plik %1 był uszkodzony. Jego kopię zachowano jako %2.\nUstawienia, których nie udało się z "
                     "niego odczytać, wróciły do domyślnych.",
                     file.path, file.kept_as);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  }
}

void CLumoApp::ReportRefusedSettingsFolder() {
  m_bSettingsRefusalTold = FALSE;
  std::vector<std::string> folders;
  for (const std::string& path : {base::RegistryStore::user().path(), base::Profile::app().path()}) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  for (const std::string& folder : folders) {
    const base::OsError error = base::check_folder_takes_files(folder);
    if (error == base::OsError::None) continue;
    AfxMessageBox(Filled("Nie można zapisywać w folderze ustawień programu %1.\n%2\nProgram działa, ale zmienione "
                         "ustawienia nie zostaną zachowane.",
                         folder, framework::file_error_reason(error)),
                  MB_OK | MB_ICONEXCLAMATION);
    m_bSettingsRefusalTold = TRUE;
  }
}

void CLumoApp::ReportUnsavedSettings() {
  base::RegistryStore& store = base::RegistryStore::user();
  store.flush();
  base::Profile& profile = base::Profile::app();
  profile.Save();
  const std::pair<std::string, base::OsError> stores[] = {{store.path(), store.write_error()},
                                                          {profile.path(), profile.last_save_error()}};
  for (const auto& [path, error] : stores) {
    if (error == base::OsError::None) continue;
    // A folder in the file's place is named as the cause, whatever the write met.
    const std::string cause = base::is_folder(path) ? "W miejscu pliku jest folder o tej samej nazwie."
                                                    : framework::file_error_reason(error);
    AfxMessageBox(Filled("Nie można zapisać ustawień programu w pliku %1.\n%2\nZmienione ustawienia nie zostały "
                         "zachowane, a plik pozostał bez zmian.",
                         path, cause),
                  MB_OK | MB_ICONEXCLAMATION);
  }
}

// --- Sounds ----------------------------------------------------------------------------------------

DROPEFFECT CLumoApp::DragTopic(int32_t record, const void* source, int32_t kind, COleDataSource* data) {
  COleDataSource own;
  COleDataSource& offer = data ? *data : own;
  // What the program left on the clipboard is rendered before the drag's data is made.
  COleDataSource::FlushClipboard();
  const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  topicdrag::BuildTopicDrag(offer, record, source, kind, m_userData.m_nCopyFormat, ctrl);
  return topicdrag::RunTopicDrag(offer);
}

void CLumoApp::PlaySoundResource(UINT nID) {
  m_pWave.reset();
  if (!m_userData.m_bSounds) return;
  m_pWave = std::make_unique<CWave>();
  if (!m_pWave->LoadFromResource(nID) || !m_pWave->Play()) ::MessageBeep(0);
}

// --- Centimetres -----------------------------------------------------------------------------------

BOOL CLumoApp::ParseCentimetres(const CString& text, int& millimetres) {
  std::string_view s = text.view();
  s.remove_prefix(std::min(s.size(), s.find_first_not_of(" \t")));
  UINT read = 0;
  if (!number_field::ParseCentimetres(s, read)) return FALSE;
  millimetres = int(read);
  return TRUE;
}

void CLumoApp::FormatCentimetres(int millimetres, int maxDecimals, CString& text) {
  text = number_field::FormatCentimetres(millimetres, std::clamp(maxDecimals, 0, 6));
}

// --- Pictures --------------------------------------------------------------------------------------

BOOL CLumoApp::PictureExists(const CString& name) {
  uint16_t code = 0;
  title::BaggagePtr baggage = medview::MvOpenBaggage(LibraryTitle(), name, true, &code);
  if (!baggage) return FALSE;
  medview::MvCloseBaggage(std::move(baggage), &code);
  return TRUE;
}

BOOL CLumoApp::ExtractPicture(CString& name) {
  if (name.IsEmpty() || !LibraryTitle()) return FALSE;
  uint16_t code = 0;
  title::BaggagePtr baggage = medview::MvOpenBaggage(LibraryTitle(), name, true, &code);
  if (!baggage) return FALSE;
  const int64_t size = medview::MvGetBaggageSize(baggage.get(), &code);
  int64_t read = 0;
  std::vector<uint8_t> bytes;
  if (size >= 0) bytes = medview::MvLoadBaggage(LibraryTitle(), name, true, 0, size, &read, &code);
  medview::MvCloseBaggage(std::move(baggage), &code);
  if (size < 0 || code != 0 || read != size) return FALSE;

  const std::string& folder = base::temp_folder();
  if (folder.empty()) return FALSE;
  // A new file each time: an existing one is never written over.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = folder + "/" + std::to_string(kPictureBase + ++g_extracted) + ".png";
    base::OsFile file;
    const base::OsError e = file.open(path, base::OpenMode::CreateExclusive);
    if (e == base::OsError::Exists) continue;
    if (e != base::OsError::None) return FALSE;
    if (file.write(bytes.data(), bytes.size()) != base::OsError::None || file.close() != base::OsError::None) {
      base::remove_file(path);
      return FALSE;
    }
    name = CString(base::cp1250::from_utf8(path));
    return TRUE;
  }
  return FALSE;
}

CDocTemplate* CLumoApp::GetPictureTemplate() const {
  if (!m_pDocManager) return nullptr;
  for (const auto& t : m_pDocManager->templates()) {
    CString extension;
    if (t.get() != m_pTextTemplate && t->GetDocString(extension, CDocTemplate::filterExt) && extension == ".png")
      return t.get();
  }
  return nullptr;
}

CDocument* CLumoApp::OpenPictureSheet(const CString& path, const CString& caption) {
  CDocTemplate* pictures = GetPictureTemplate();
  if (path.IsEmpty() || !pictures) return nullptr;
  // A picture opens even when the sheet limit is reached.
  ++m_userData.m_nMaxSheets;
  CDocument* doc = pictures->OpenDocumentFile(path, TRUE);
  --m_userData.m_nMaxSheets;
  if (doc) doc->SetTitle(caption);
  // Page turning goes by the picture's name in the title.
  if (auto* picture = dynamic_cast<CLumoBMPDoc*>(doc)) picture->pictureName = caption;
  return doc;
}

BOOL CLumoApp::CloseAllPictureDocuments() {
  CDocTemplate* pictures = GetPictureTemplate();
  if (!pictures) return TRUE;
  while (!pictures->documents().empty()) {
    CDocument* doc = pictures->documents().front().get();
    doc->m_bAutoDelete = TRUE;
    doc->OnCloseDocument();
    if (!pictures->documents().empty() && pictures->documents().front().get() == doc) pictures->RemoveDocument(doc);
  }
  return TRUE;
}

namespace {

// A picture taken out of the library for its sheet (numbered from kPictureBase).
bool IsExtractedPicture(std::string_view name) {
  return name.size() > 7 && name.starts_with("210") && name.ends_with(".png");
}

// A scope group of the query pages.
bool IsScopeGroup(std::string_view name) {
  return name == "pr.lkg" || name == "po.lkg" || name == "lg.lkg" || name == "Custom.lkg";
}

// Every file the program makes in its temporary folder, its socket aside: pictures, scope groups,
// the container's files (letters and a number, as the named stand-ins for files without a name
// are too), media copies and a binder being decoded.
bool IsProgramTemporaryFile(std::string_view name) {
  return IsExtractedPicture(name) || IsScopeGroup(name) || mvfs::FmIsTempName(name) || media::IsMediaCopyName(name) ||
         name == binders::kDecodeFileName;
}

}  // namespace

void CLumoApp::SweepTemporaryFiles() {
  // This run's folder: its pictures and scope groups go. The folders of earlier runs that ended
  // without removing theirs (killed by a signal, or a crash) go whole, with whatever they left in
  // them (a socket no program listens on any more, a media copy, a binder being decoded); one
  // without the owner lock file, which may be the user's own, loses only what the program makes.
  if (const std::string& own = base::temp_folder(); !own.empty()) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(own, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (IsExtractedPicture(name) || IsScopeGroup(name)) base::remove_file(it->path().string());
    }
  }
  // Every file of the settings' folders and of the user's data folder is the program's own; in the
  // binders' folder the binders and their working copies are.
  const auto any = [](std::string_view) { return true; };
  for (const std::string& path : {base::RegistryStore::user().path(), base::Profile::app().path()}) {
    base::remove_stale_temporaries(std::filesystem::path(path).parent_path().string(), any);
  }
  base::remove_stale_temporaries(base::data_folder(), any);
  base::remove_stale_temporaries(binders::BinderFolder(), [](std::string_view name) {
    return name.ends_with(binders::kBinderExtension) || name.ends_with(binders::kWorkingExtension);
  });
  base::sweep_abandoned_temp_folders(IsProgramTemporaryFile);
}
