// Picture sheets over a real library: numbered pictures compiled into a title turn pages, a
// picture prints into a PDF file with the act's header and the work's title, the way back brings
// the act's sheet with its history, a picture brought forward again names its act in the status bar
// and the act information, and a work saved while a picture stands for an act keeps that act.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "controls/gs_status_panes.h"
#include "navigation/act_dlg.h"
#include "pictures/sheets/lumo_bmp_doc.h"
#include "pictures/sheets/lumo_bmp_view.h"
#include "platform/base/cp1250.h"
#include "platform/base/temp_folder.h"
#include "platform/framework/print_dialogs.h"
#include "platform/framework/prompter.h"
#include "resources/resource_ids.h"
#include "shell/child_frames.h"
#include "shell/lumo_kal_doc.h"
#include "shell/main_frame.h"
#include "shell/view/lumo_kal_view.h"
#include "tests/support/app_fixture.h"

namespace lumo::test {
namespace {

// A picture of `w` x `h` in one colour.
bool WritePicture(const std::string& path, int w, int h, int red) {
  CImageFile image("", IMAGE_PNG);
  if (!image.Create(w, h, 24, 2)) return false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.SetRGB(x, y, red, 90, 40);
  }
  return image.Write(path.c_str());
}

// The sample acts with two numbered pictures in the attachment of the first act.
std::string PictureActs() {
  const std::string dir = base::temp_folder() + "/picture_title_acts";
  if (std::filesystem::exists(dir + "/wzor0010.png")) return dir;
  std::filesystem::create_directories(dir);
  const std::string samples = compiler_test::SourceDir() + "/samples/acts";
  for (const char* name : {"1998_34.txt", "1998_35.txt"}) {
    std::ifstream in(samples + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::string act = text.str();
    const std::string figure = "Rysunek: karta.png";
    if (const size_t at = act.find(figure); at != std::string::npos) {
      act.replace(at, figure.size(), "Rysunek: wzor0009.png\n\nRysunek: wzor0010.png");
    }
    std::ofstream(dir + "/" + name) << act;
  }
  WritePicture(dir + "/wzor0009.png", 200, 100, 200);
  WritePicture(dir + "/wzor0010.png", 120, 240, 60);
  return dir;
}

// Answers the printer dialog with a PDF file.
class PdfPrompts : public QueuedPrompter {
 public:
  PdfPrompts() : QueuedPrompter(IDOK) {}
  std::string pdf;
  int print_dialog(HWND, PRINTDLG& pd) override {
    auto names = std::make_shared<DEVNAMES>(pd.hDevNames ? *pd.hDevNames : DEVNAMES{});
    names->output = CString(base::cp1250::from_utf8(pdf));
    pd.hDevNames = names;
    pd.Flags |= PD_PRINTTOFILE;
    return IDOK;
  }
};

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

class PictureTitleTest : public AppTest {
 protected:
  PictureTitleTest() : AppTest("picture_title_sample", IDOK) {}

  void SetUp() override {
    AppTest::SetUp();
    if (HasFatalFailure()) return;
    library_ = &compiler_test::Compile(PictureActs(), "picture_title_library");
    ASSERT_EQ(library_->result, 0) << library_->error;
    framework::set_prompter(&pdf_prompts_);
    ASSERT_TRUE(StartWithLibrary());
    pump();
    work_ = CLumoKALDoc::GetCurrentWork();
    ASSERT_NE(work_, nullptr);
  }
  void TearDown() override {
    framework::set_prompter(&prompts_);
    AppTest::TearDown();
  }

  // The picture of the title opened in a sheet, as a picture link opens it.
  CLumoBMPView* OpenPicture(const char* name) {
    CString path(name);
    if (!app_->ExtractPicture(path)) return nullptr;
    if (!app_->OpenPictureSheet(path, CString(name))) return nullptr;
    pump();
    return dynamic_cast<CLumoBMPView*>(work_->GetCurrentPictureView());
  }

  // Two acts in two sheets, 1998 poz. 34 in front of them in the first (after poz. 35, which its
  // history keeps), whose picture then takes that sheet's place; the second sheet's view in
  // `second_`, the act's topic and history count in `act_` and `history_`.
  CLumoBMPView* OpenPictureBesideAnotherAct() {
    auto* first = dynamic_cast<CLumoKALView*>(work_->GetCurrentTextView());
    if (!first || !first->GoToAddress(CString("98 35")) || !first->GoToAddress(CString("98 34"))) return nullptr;
    work_->OpenNewSheet();
    pump();
    second_ = dynamic_cast<CLumoKALView*>(work_->GetCurrentTextView());
    if (!second_ || second_ == first || !second_->GoToAddress(CString("98 35"))) return nullptr;
    Bring(first);
    act_ = first->GetShownTopic();
    history_ = first->GetHistoryCount();
    return OpenPicture("wzor0009.png");
  }
  // The sheet of `view` brought forward as Ctrl+Tab brings it.
  void Bring(CView* view) {
    app_->GetMainFrame()->MDIActivate(view->GetParentFrame());
    pump();
  }

  PdfPrompts pdf_prompts_;
  CLumoKALDoc* work_ = nullptr;
  CLumoKALView* second_ = nullptr;
  int32_t act_ = -1;
  int history_ = 0;
};

TEST_F(PictureTitleTest, PagesTurnThroughTheTitlesPictures) {
  CLumoBMPView* view = OpenPicture("wzor0009.png");
  ASSERT_NE(view, nullptr);
  auto* doc = dynamic_cast<CLumoBMPDoc*>(view->GetDocument());
  ASSERT_NE(doc, nullptr);
  const std::string first = doc->tempPath.str();
  EXPECT_EQ(view->GetPictureSize(), CSize(200, 100));
  EXPECT_TRUE(view->HasPage(1));
  EXPECT_FALSE(view->HasPage(-1));  // no "wzor0008.png"
  view->SendMessage(WM_COMMAND, resources::ID_NEXT_PAGE);
  EXPECT_EQ(doc->pictureName.str(), "wzor0010.png");
  EXPECT_EQ(view->GetPictureSize(), CSize(120, 240));
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(doc->tempPath.str()));
  EXPECT_FALSE(view->HasPage(1));
  EXPECT_TRUE(view->HasPage(-1));
  // No next page: nothing changes.
  view->SendMessage(WM_COMMAND, resources::ID_NEXT_PAGE);
  EXPECT_EQ(doc->pictureName.str(), "wzor0010.png");
  view->SendMessage(WM_COMMAND, resources::ID_PREVIOUS_PAGE);
  EXPECT_EQ(doc->pictureName.str(), "wzor0009.png");
  EXPECT_EQ(view->GetPictureSize(), CSize(200, 100));
}

TEST_F(PictureTitleTest, PicturePrintsAndTheActComesBackWithItsHistory) {
  auto* text = dynamic_cast<CLumoKALView*>(work_->GetCurrentTextView());
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->GoToAddress(CString("98 35")));
  ASSERT_TRUE(text->GoToAddress(CString("98 34")));
  pump();
  const int32_t topic = text->GetShownTopic();
  const int history = text->GetHistoryCount();
  ASSERT_GE(topic, 0);
  ASSERT_GE(history, 1);

  CLumoBMPView* view = OpenPicture("wzor0009.png");
  ASSERT_NE(view, nullptr);
  // The picture took the act's place: its topic and history, and the act's sheet went.
  EXPECT_EQ(view->GetShownTopic(), topic);
  EXPECT_EQ(int(view->GetHistory().size()), history);
  EXPECT_EQ(sheets::TextFrameCount(), 0);

  // Printing: one page with the act's header and the picture on it.
  if (std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
    pdf_prompts_.pdf = folder_ + "/rysunek.pdf";
    app_->GetUserData().m_bShortActNumber = 1;
    app_->GetUserData().m_bFooterDate = 1;
    app_->GetUserData().m_bFooterWorkTitle = 1;
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    pump();
    ASSERT_TRUE(std::filesystem::exists(pdf_prompts_.pdf));
    const std::string text_out = Output("pdftotext -enc UTF-8 '" + pdf_prompts_.pdf + "' - 2>/dev/null");
    EXPECT_NE(text_out.find("D.U. z 1998 r. Nr 12 poz 34 - Formularz/Rysunek"), std::string::npos) << text_out;
    EXPECT_NE(text_out.find("Data wydruku"), std::string::npos);
    // The footer names the work by its title, as a printed act does, not by the window's name.
    const std::string title = base::cp1250::to_utf8(app_->GetDocumentData().m_strTitle.str());
    EXPECT_NE(text_out.find("Tytuł pracy: " + title), std::string::npos) << text_out;
    EXPECT_EQ(text_out.find(base::cp1250::to_utf8(work_->GetTitle().str())), std::string::npos) << text_out;
    EXPECT_EQ(Output("pdfinfo '" + pdf_prompts_.pdf + "' 2>/dev/null | grep '^Pages:' | tr -s ' '"), "Pages: 1\n");
    const std::string images = Output("pdfimages -list '" + pdf_prompts_.pdf + "' 2>/dev/null");
    EXPECT_NE(images.find("image"), std::string::npos) << images;
  }

  // Back to the act: a text sheet with the same topic and history takes the picture's place.
  ASSERT_TRUE(view->ReturnToSourceTopic());
  pump();
  EXPECT_EQ(sheets::PictureFrameCount(), 0);
  EXPECT_EQ(work_->GetCurrentPictureView(), nullptr);
  auto* back = dynamic_cast<CLumoKALView*>(work_->GetCurrentTextView());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetShownTopic(), topic);
  EXPECT_EQ(back->GetHistoryCount(), history);
  EXPECT_EQ(sheets::TextFrameCount(), 1);
}

TEST_F(PictureTitleTest, APictureBroughtForwardAgainNamesItsOwnAct) {
  CLumoBMPView* view = OpenPictureBesideAnotherAct();
  ASSERT_NE(view, nullptr);
  CGSStatusBar& bar = app_->GetMainFrame()->GetStatusBar();
  const std::string own = "  poz 34  (D.U. z 1998 roku   Nr 12 )";
  EXPECT_EQ(bar.GetPaneText(gsstatus::kPaneAct).str(), own);
  Bring(second_);
  EXPECT_EQ(bar.GetPaneText(gsstatus::kPaneAct).str(), "  poz 35  (D.U. z 1998 roku   Nr 12 )");
  Bring(view);
  EXPECT_EQ(bar.GetPaneText(gsstatus::kPaneAct).str(), own) << "the status bar names the sheet left";
  EXPECT_EQ(bar.GetPaneText(gsstatus::kPaneFoundWords).str(), " ");
  // "Informacja" describes the act the picture came from.
  app_->GetMainFrame()->SendMessage(WM_COMMAND, resources::ID_ACT_INFORMATION);
  pump();
  ASSERT_NE(GetActInfoDialog(), nullptr);
  EXPECT_EQ(GetActInfoDialog()->GetRecord(), act_);
}

TEST_F(PictureTitleTest, AWorkSavedWhileAPictureStandsForAnActKeepsThatAct) {
  ASSERT_NE(OpenPictureBesideAnotherAct(), nullptr);
  ASSERT_GT(history_, 0);
  const std::pair<int32_t, int> other(second_->GetShownTopic(), second_->GetHistoryCount());
  Bring(second_);
  const std::string path = folder_ + "/obraz.lkl";
  ASSERT_TRUE(work_->OnSaveDocument(CString(base::cp1250::from_utf8(path))));

  // Opened again, the work shows both acts in the order of their tabs: the act the picture stood for,
  // with the history the picture took over from its sheet, then the other act.
  ASSERT_NE(app_->OpenDocumentFile(CString(base::cp1250::from_utf8(path))), nullptr);
  pump();
  std::vector<std::pair<int32_t, int>> shown;
  for (SECWorksheet* sheet : app_->GetMainFrame()->m_sheets) {
    if (auto* text = dynamic_cast<CLumoKALView*>(sheet->GetActiveView())) {
      shown.emplace_back(text->GetShownTopic(), text->GetHistoryCount());
    }
  }
  EXPECT_EQ(shown, (std::vector<std::pair<int32_t, int>>{{act_, history_}, other}));
  EXPECT_NE(other.first, act_);
}

}  // namespace
}  // namespace lumo::test
