// Dialogs from templates: a modal loop with its owner disabled, data exchange and validation,
// keyboard navigation, property sheets that refuse to leave an invalid page, and the context help
// ids that template controls carry.
#include "platform/framework/control_messages.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/property_sheet.h"
#include "platform/win/context_help.h"
#include "platform/win/virtual_keys.h"
#include "tests/framework/framework_fixture.h"
#include "tests/framework/scripted_sheet.h"
#include "tests/support/surface_png.h"
#include "tests/support/synthetic_input.h"

namespace lumo::test {
namespace {

// The value dialog: a number from 1 to 100, a name of at most 10 characters and a check box.
class ValueDialog : public CDialog {
 public:
  explicit ValueDialog(CWnd* parent) : CDialog(IDD_TEST_VALUE, parent) {}
  int m_value = 5;
  CString m_name;
  int m_bold = 0;
  std::function<void(ValueDialog&)> on_init;
  // Runs from inside the dialog's loop once it is shown and has the focus.
  std::function<void(ValueDialog&)> script;

  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_TEST_VALUE, m_value);
    DDV_MinMaxInt(pDX, m_value, 1, 100);
    DDX_Text(pDX, IDC_TEST_NAME, m_name);
    DDV_MaxChars(pDX, m_name, 10);
    DDX_Check(pDX, IDC_TEST_BOLD, m_bold);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (on_init) on_init(*this);
    if (script) PostMessage(WM_APP);
    return TRUE;
  }
  afx_msg LRESULT OnScript(WPARAM, LPARAM) {
    script(*this);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ValueDialog, CDialog)
  ON_MESSAGE(WM_APP, &ValueDialog::OnScript)
END_MESSAGE_MAP()

class DialogTest : public FrameworkTest {
 protected:
  CMDIFrameWnd* frame = nullptr;
  void SetUp() override {
    FrameworkTest::SetUp();
    frame = make_main_frame();
    win::set_pre_translate_handler([this](MSG& m) { return app->PreTranslateMessage(&m) != FALSE; });
  }
};

TEST_F(DialogTest, ModalDialogValidatesBeforeItCloses) {
  ValueDialog dialog(frame);
  dialog.m_name = cp("Ustawa");
  std::vector<bool> owner_enabled;
  dialog.on_init = [&](ValueDialog& d) {
    // The members reached the controls.
    EXPECT_EQ(d.GetDlgItemText(IDC_TEST_VALUE).str(), "5");
    EXPECT_EQ(utf8(d.GetDlgItemText(IDC_TEST_NAME)), "Ustawa");
    d.SetDlgItemText(IDC_TEST_VALUE, "500");
    d.PostMessage(WM_COMMAND, IDOK);
  };
  prompter.answers = {IDOK, IDOK};
  prompter.on_message = [&](const std::string&) {
    owner_enabled.push_back(frame->IsWindowEnabled() != FALSE);
    // After the range message the user mends the value; after the text one, the name.
    if (prompter.asked.size() == 1) {
      dialog.SetDlgItemText(IDC_TEST_VALUE, "42");
      dialog.SetDlgItemText(IDC_TEST_NAME, cp("Za długa nazwa"));
    } else {
      dialog.SetDlgItemText(IDC_TEST_NAME, cp("Krótka"));
    }
    dialog.PostMessage(WM_COMMAND, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(prompter.asked.size(), 2u);
  EXPECT_EQ(prompter.asked[0].text_utf8, "Wprowadź liczbę całkowitą z przedziału od 1 do 100.");
  EXPECT_EQ(prompter.asked[1].text_utf8, "Wprowadź nie więcej niż 10 znaków.");
  EXPECT_EQ(owner_enabled, (std::vector<bool>{false, false}));
  EXPECT_EQ(dialog.m_value, 42);
  EXPECT_EQ(utf8(dialog.m_name), "Krótka");
  EXPECT_TRUE(frame->IsWindowEnabled());
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// A question asked while a dialog is up (the framework's message box, which names no owner)
// stands over that dialog: the dialog waits disabled for the answer, then is the active window
// again with the keys in the control that had them.
TEST_F(DialogTest, AQuestionAskedInADialogGivesTheDialogTheKeysBack) {
  ValueDialog dialog(frame);
  std::vector<bool> enabled_while_asked;
  bool active_after = false, keys_after = false;
  dialog.script = [&](ValueDialog& d) {
    const HWND name = d.GetDlgItem(IDC_TEST_NAME)->m_hWnd;
    ::SetFocus(name);
    prompter.answers = {IDYES};
    prompter.on_message = [&](const std::string&) { enabled_while_asked.push_back(d.IsWindowEnabled() != FALSE); };
    EXPECT_EQ(AfxMessageBox(cp("Utworzyć nowy segregator?"), MB_YESNO | MB_ICONQUESTION), IDYES);
    active_after = GetActiveWindow() == d.m_hWnd;
    keys_after = GetFocus() == name;
    d.PostMessage(WM_COMMAND, IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(enabled_while_asked, std::vector<bool>{false});
  EXPECT_TRUE(active_after);
  EXPECT_TRUE(keys_after);
  EXPECT_TRUE(frame->IsWindowEnabled());
}

TEST_F(DialogTest, NotANumberIsRefusedAndCancelKeepsTheMembers) {
  ValueDialog dialog(frame);
  dialog.on_init = [](ValueDialog& d) {
    d.SetDlgItemText(IDC_TEST_VALUE, "12a");
    d.PostMessage(WM_COMMAND, IDOK);
  };
  prompter.answers = {IDOK};
  prompter.on_message = [&](const std::string&) { dialog.PostMessage(WM_COMMAND, IDCANCEL); };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text_utf8, "Wprowadź liczbę całkowitą.");
  EXPECT_EQ(dialog.m_value, 5);
}

TEST_F(DialogTest, KeyboardMovesThroughTabStopsAndPressesButtons) {
  ValueDialog dialog(frame);
  std::vector<int> focus;
  dialog.script = [&](ValueDialog& d) {
    // Focus starts on the first tab stop; Tab, Shift+Tab, typing into the edit, the check box's
    // mnemonic and Enter for the default button.
    EXPECT_EQ(::GetFocus(), d.GetDlgItem(IDC_TEST_VALUE)->m_hWnd);
    d.SetDlgItemText(IDC_TEST_VALUE, "");
    press_key(VK_TAB, '\t');
    press_key(VK_TAB, '\t', win::KeyModifiers{.shift = true});
    type_text("77");
    press_key('P', 'p', win::KeyModifiers{.alt = true});
    press_key(VK_RETURN, '\r');
  };
  win::set_message_observer([&](HWND h, UINT message, WPARAM, LPARAM) {
    int id = ::GetDlgCtrlID(h);
    if (message == WM_SETFOCUS && id >= IDC_TEST_VALUE && id <= IDC_TEST_BOLD && (focus.empty() || focus.back() != id)) {
      focus.push_back(id);
    }
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  win::set_message_observer(nullptr);
  EXPECT_EQ(dialog.m_value, 77);
  EXPECT_EQ(dialog.m_bold, 1);
  EXPECT_EQ(focus, (std::vector<int>{IDC_TEST_VALUE, IDC_TEST_NAME, IDC_TEST_VALUE, IDC_TEST_BOLD}));
}

// A print range as the printer dialog lays it out: two radio buttons, then a frame and a label
// that start no group of their own, then a combo box field.
constexpr UINT IDD_TEST_RANGE = 9230;
constexpr int IDC_TEST_PAGE = 1101, IDC_TEST_SELECTION = 1102, IDC_TEST_FRAME = 1103, IDC_TEST_COPIES_LABEL = 1104,
              IDC_TEST_COPIES = 1105;

void register_range_dialog() {
  static const res::DialogControlResource controls[] = {
      {UINT(IDC_TEST_PAGE), "Button", "&Bieżącą stronę", {7, 7, 100, 17},
       WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
      {UINT(IDC_TEST_SELECTION), "Button", "&Zaznaczony fragment", {7, 20, 100, 30}, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
      {UINT(IDC_TEST_FRAME), "Button", "Kopie", {105, 4, 180, 40}, WS_VISIBLE | BS_GROUPBOX, 0},
      {UINT(IDC_TEST_COPIES_LABEL), "Static", "Liczba &kopii:", {110, 14, 140, 24}, WS_VISIBLE, 0},
      {UINT(IDC_TEST_COPIES), "ComboBox", "", {140, 14, 178, 60}, WS_VISIBLE | CBS_DROPDOWN | WS_GROUP | WS_TABSTOP, 0},
      {UINT(IDOK), "Button", "OK", {130, 44, 180, 58}, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0},
  };
  static const bool added =
      (res::add_dialog({IDD_TEST_RANGE, "Drukuj", {0, 0, 190, 64}, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, nullptr, 8,
                        controls}),
       true);
  (void)added;
}

// The surface pixels of a check box's or radio button's label (right of its box) that differ
// between two looks of it.
int label_pixels_differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

std::vector<DWORD> label_pixels(HWND button) {
  RECT r;
  ::GetClientRect(button, &r);
  std::vector<DWORD> out;
  for (int y = 0; y < r.bottom; ++y) {
    for (int x = 17; x < r.right; ++x) out.push_back(surface_pixel(button, x, y));
  }
  return out;
}

// The keyboard in a group of radio buttons: the arrows move between them and choose the one they
// reach, passing over the frame and the label of the next group; the radio button with the keys
// draws a dotted focus frame around its label. Tab to a combo box's field selects its text, so
// that typing replaces it.
TEST_F(DialogTest, ArrowsChooseRadioButtonsWithAFocusMarkAndTabSelectsAFieldsText) {
  register_range_dialog();
  CDialog dialog(IDD_TEST_RANGE, frame);
  int focus_mark = 0, mark_kept = 0;
  CString copies;
  win::set_pre_translate_handler([&](MSG& m) { return ::IsDialogMessage(dialog.m_hWnd, &m) != FALSE; });
  ASSERT_TRUE(dialog.Create(IDD_TEST_RANGE, frame));
  dialog.ShowWindow(SW_SHOW);
  dialog.SetDlgItemText(IDC_TEST_COPIES, "12");
  HWND page = dialog.GetDlgItem(IDC_TEST_PAGE)->m_hWnd, selection = dialog.GetDlgItem(IDC_TEST_SELECTION)->m_hWnd;
  ::SendMessage(selection, BM_SETCHECK, BST_CHECKED, 0);
  ::SetFocus(selection);
  pump();
  const std::vector<DWORD> focused = label_pixels(selection);
  // Up: the first button gets the keys and is chosen; the second loses its mark.
  press_key(VK_UP);
  pump();
  focus_mark = label_pixels_differing(focused, label_pixels(selection));
  EXPECT_EQ(::GetFocus(), page);
  EXPECT_EQ(::SendMessage(page, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(::SendMessage(selection, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_GE(focus_mark, 20) << "the radio button with the keys drew no focus mark";
  // Down twice: to the second button, then round to the first again, never to the frame or label.
  press_key(VK_DOWN);
  pump();
  EXPECT_EQ(::GetFocus(), selection);
  mark_kept = label_pixels_differing(focused, label_pixels(selection));
  EXPECT_EQ(mark_kept, 0) << "the mark differs from the one drawn before";
  save_window_png(dialog.m_hWnd, png_path("dialog_radio_focus.png"));
  press_key(VK_DOWN);
  pump();
  EXPECT_EQ(::GetFocus(), page);
  EXPECT_EQ(::SendMessage(page, BM_GETCHECK, 0, 0), BST_CHECKED);
  // Tab: the combo box's field takes the keys with its text selected; typing replaces it.
  press_key(VK_TAB, '\t');
  pump();
  HWND field = ::GetFocus();
  EXPECT_EQ(::GetParent(field), dialog.GetDlgItem(IDC_TEST_COPIES)->m_hWnd) << "the keys are not in the combo box";
  const DWORD selected = DWORD(::SendMessage(field, EM_GETSEL, 0, 0));
  EXPECT_EQ(LOWORD(selected), 0);
  EXPECT_EQ(HIWORD(selected), 2);
  type_text("3");
  pump();
  dialog.GetDlgItem(IDC_TEST_COPIES)->GetWindowText(copies);
  EXPECT_EQ(copies.str(), "3");
  // Tab from the combo box's field goes on to the next control; Shift+Tab comes back to the field
  // with its text selected.
  press_key(VK_TAB, '\t');
  pump();
  EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(IDOK)->m_hWnd);
  press_key(VK_TAB, '\t', win::KeyModifiers{.shift = true});
  pump();
  EXPECT_EQ(::GetFocus(), field);
  EXPECT_EQ(DWORD(::SendMessage(field, EM_GETSEL, 0, 0)), DWORD(MAKELONG(0, 1)));
  // The label's mnemonic reaches the field the same way.
  ::SendMessage(field, EM_SETSEL, 1, 1);
  ::SetFocus(dialog.GetDlgItem(IDOK)->m_hWnd);
  press_key('K', 'k', win::KeyModifiers{.alt = true});
  pump();
  EXPECT_EQ(::GetFocus(), field);
  EXPECT_EQ(DWORD(::SendMessage(field, EM_GETSEL, 0, 0)), DWORD(MAKELONG(0, 1)));
  win::set_pre_translate_handler([this](MSG& m) { return app->PreTranslateMessage(&m) != FALSE; });
  dialog.DestroyWindow();
  pump();
}

// A dialog that greys its first control while it starts, and ticks another button of that
// control's group, opens with the keys on the ticked button, not on the grey one.
TEST_F(DialogTest, TheKeysOpenOnTheTickedButtonWhenTheFirstControlIsGreyed) {
  register_range_dialog();
  class GreyingDialog : public CDialog {
   public:
    using CDialog::CDialog;
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      GetDlgItem(IDC_TEST_PAGE)->EnableWindow(FALSE);
      CheckDlgButton(IDC_TEST_SELECTION, BST_CHECKED);
      return TRUE;
    }
  } dialog(IDD_TEST_RANGE, frame);
  ASSERT_TRUE(dialog.Create(IDD_TEST_RANGE, frame));
  dialog.ShowWindow(SW_SHOW);
  pump();
  EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(IDC_TEST_SELECTION)->m_hWnd);
  dialog.DestroyWindow();
  pump();
}

// F1 in a dialog asks for the help of the control with the keys: the combo box itself when the
// keys are in its field.
TEST_F(DialogTest, F1AsksForTheHelpOfTheControlWithTheKeys) {
  register_range_dialog();
  CDialog dialog(IDD_TEST_RANGE, frame);
  win::set_pre_translate_handler([&](MSG& m) { return ::IsDialogMessage(dialog.m_hWnd, &m) != FALSE; });
  ASSERT_TRUE(dialog.Create(IDD_TEST_RANGE, frame));
  dialog.ShowWindow(SW_SHOW);
  HWND combo = dialog.GetDlgItem(IDC_TEST_COPIES)->m_hWnd;
  std::vector<HWND> asked;
  win::set_message_observer([&](HWND h, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_HELP && h == dialog.m_hWnd) asked.push_back(reinterpret_cast<const HELPINFO*>(lParam)->hItemHandle);
  });
  ::SetFocus(::GetWindow(combo, GW_CHILD) ? ::GetWindow(combo, GW_CHILD) : combo);
  press_key(VK_F1);
  pump();
  win::set_message_observer(nullptr);
  EXPECT_EQ(asked, std::vector<HWND>{combo});
  win::set_pre_translate_handler([this](MSG& m) { return app->PreTranslateMessage(&m) != FALSE; });
  dialog.DestroyWindow();
  pump();
}

// The field that has the focus when the dialog opens shows its value selected: typed digits take
// its place.
TEST_F(DialogTest, TheFirstFieldOpensSelectedAndTypingReplacesIt) {
  ValueDialog dialog(frame);
  dialog.m_value = 40;
  dialog.script = [](ValueDialog& d) {
    EXPECT_EQ(::GetFocus(), d.GetDlgItem(IDC_TEST_VALUE)->m_hWnd);
    type_text("75");
    press_key(VK_RETURN, '\r');
  };
  // Digits added to the old value would be out of range: the message, then the dialog cancelled.
  prompter.answers = {IDOK};
  prompter.on_message = [&](const std::string&) { dialog.PostMessage(WM_COMMAND, IDCANCEL); };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_EQ(dialog.m_value, 75);
}

// Enter in a field presses the dialog's default push button, whichever command it carries.
TEST_F(DialogTest, EnterPressesTheDefaultPushButton) {
  ValueDialog dialog(frame);
  dialog.on_init = [](ValueDialog& d) {
    d.GetDlgItem(IDOK)->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    d.GetDlgItem(IDCANCEL)->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  };
  dialog.script = [](ValueDialog&) { press_key(VK_RETURN, '\r'); };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, EscapeCancels) {
  ValueDialog dialog(frame);
  dialog.script = [](ValueDialog&) { press_key(VK_ESCAPE, 0x1B); };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, ModelessFromAChildTemplateIsAChildOfItsParent) {
  CDialog page;
  ASSERT_TRUE(page.Create(IDD_TEST_PAGE1, frame));
  EXPECT_EQ(::GetParent(page.m_hWnd), frame->m_hWnd);
  EXPECT_TRUE(page.GetStyle() & WS_CHILD);
  EXPECT_FALSE(page.IsWindowVisible());
  CDialog value;
  ASSERT_TRUE(value.Create(IDD_TEST_VALUE, frame));
  EXPECT_FALSE(value.GetStyle() & WS_CHILD);
  page.DestroyWindow();
  value.DestroyWindow();
}

// Alt and a letter that no control of a dialog takes: a dialog inside another window (a bar's tab)
// lets it go on to that window's menu, a dialog of its own keeps it.
TEST_F(DialogTest, AnAltLetterNoControlTakesGoesOnFromAChildDialog) {
  CDialog page;
  ASSERT_TRUE(page.Create(IDD_TEST_PAGE1, frame));
  CDialog value;
  ASSERT_TRUE(value.Create(IDD_TEST_VALUE, frame));
  MSG in_page{page.m_hWnd, WM_SYSCHAR, 'q', 0};
  EXPECT_FALSE(::IsDialogMessage(page.m_hWnd, &in_page));
  MSG in_value{value.m_hWnd, WM_SYSCHAR, 'q', 0};
  EXPECT_TRUE(::IsDialogMessage(value.m_hWnd, &in_value));
  // A letter a control takes is the dialog's in both.
  MSG bold{value.m_hWnd, WM_SYSCHAR, 'p', 0};
  EXPECT_TRUE(::IsDialogMessage(value.m_hWnd, &bold));
  page.DestroyWindow();
  value.DestroyWindow();
}

// Page one holds a number that must be positive.
class NumberPage : public CPropertyPage {
 public:
  NumberPage() : CPropertyPage(IDD_TEST_PAGE1) {}
  int m_number = 1;
  int oks = 0;
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_TEST_PAGE_NUMBER, m_number);
    DDV_MinMaxInt(pDX, m_number, 1, 9);
  }
  void OnOK() override {
    ++oks;
    CPropertyPage::OnOK();
  }
};

class CheckPage : public CPropertyPage {
 public:
  CheckPage() : CPropertyPage(IDD_TEST_PAGE2) {}
  int m_show = 0;
  int activations = 0;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_TEST_PAGE_CHECK, m_show); }
  BOOL OnSetActive() override {
    ++activations;
    return CPropertyPage::OnSetActive();
  }
};

TEST_F(DialogTest, PropertySheetKeepsAnInvalidPage) {
  NumberPage one;
  CheckPage two;
  ScriptedSheet sheet(cp("Ustawienia"), frame);
  sheet.AddPage(&one);
  sheet.AddPage(&two);
  prompter.answers = {IDOK};
  one.m_number = 3;
  sheet.script = [&] {
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(utf8(one.GetCaption()), "Ogólne");
    one.SetDlgItemText(IDC_TEST_PAGE_NUMBER, "0");
    // Leaving the page with a bad number is refused, with the message.
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(two.activations, 0);
    one.SetDlgItemText(IDC_TEST_PAGE_NUMBER, "7");
    // A click on the second tab moves there.
    CRect tab = sheet.GetTabRect(1);
    sheet.SendMessage(WM_LBUTTONDOWN, 0, MAKE_POINT_LPARAM(tab.left + 3, tab.top + 3));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(two.activations, 1);
    two.CheckDlgButton(IDC_TEST_PAGE_CHECK, 1);
    two.SetModified();
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, int(ID_APPLY_NOW))));
    sheet.PressButton(ID_APPLY_NOW);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, int(ID_APPLY_NOW))));
    sheet.PressButton(IDOK);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text_utf8, "Wprowadź liczbę całkowitą z przedziału od 1 do 9.");
  EXPECT_EQ(one.m_number, 7);
  EXPECT_EQ(two.m_show, 1);
  EXPECT_EQ(one.oks, 2);  // Apply, then OK
}

TEST_F(DialogTest, TemplateControlsCarryTheirContextHelpIds) {
  constexpr UINT kTemplate = 9210;  // 0x23FA
  static const res::DialogControlResource controls[] = {
      {1000, "Static", "&Nazwa:", {7, 7, 50, 17}, WS_VISIBLE, 0},
      {1001, "Edit", "", {55, 7, 120, 19}, WS_VISIBLE | WS_TABSTOP, 0},
      // A template may give a control a help id of its own.
      {UINT(IDOK), "Button", "OK", {130, 7, 180, 21}, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0xFFFF0001},
  };
  res::add_dialog({kTemplate, "Pomoc", {0, 0, 190, 30}, WS_POPUP | WS_CAPTION, 0, nullptr, 8, controls});
  CDialog dialog;
  ASSERT_TRUE(dialog.Create(kTemplate, frame));
  auto help_id = [](const CWnd& parent, int id) {
    return GetWindowContextHelpId(::GetDlgItem(parent.m_hWnd, id));
  };
  // The usual form: the template id OR 0x8000 in the high word, the control id in the low word.
  EXPECT_EQ(help_id(dialog, 1000), 0xA3FA03E8u);
  EXPECT_EQ(help_id(dialog, 1001), 0xA3FA03E9u);
  EXPECT_EQ(help_id(dialog, IDOK), 0xFFFF0001u);
  EXPECT_EQ(res::dialog_control_help_id(100, 1), 0x80640001u);
  dialog.DestroyWindow();

  // A property page loaded by its template id gets the same.
  NumberPage page;
  CPropertySheet sheet(cp("Ustawienia"), frame);
  sheet.AddPage(&page);
  ASSERT_TRUE(sheet.Create(frame));
  ASSERT_NE(page.m_hWnd, nullptr);
  EXPECT_EQ(help_id(page, IDC_TEST_PAGE_NUMBER), (DWORD(IDD_TEST_PAGE1 | 0x8000) << 16) | DWORD(IDC_TEST_PAGE_NUMBER));
  sheet.DestroyWindow();
}

TEST_F(DialogTest, TemplateControlsShowOnlyWithTheVisibleStyle) {
  constexpr UINT kTemplate = 9211;
  static const res::DialogControlResource controls[] = {
      {1000, "Static", "Widoczny", {7, 7, 50, 17}, WS_VISIBLE, 0},
      {1001, "Edit", "ukryty", {55, 7, 120, 19}, WS_TABSTOP | WS_BORDER, 0},
  };
  res::add_dialog({kTemplate, "Pola", {0, 0, 130, 30}, WS_POPUP | WS_CAPTION, 0, nullptr, 8, controls});
  CDialog dialog;
  ASSERT_TRUE(dialog.Create(kTemplate, frame));
  dialog.ShowWindow(SW_SHOW);
  EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, 1000)));
  HWND hidden = ::GetDlgItem(dialog.m_hWnd, 1001);
  ASSERT_NE(hidden, nullptr);  // made, waiting to be shown
  EXPECT_FALSE(::IsWindowVisible(hidden));
  ::ShowWindow(hidden, SW_SHOW);
  EXPECT_TRUE(::IsWindowVisible(hidden));
  dialog.DestroyWindow();
}

// Ctrl+C on a message box gives its caption, text and buttons, each between rules of dashes.
TEST(MessageBoxCopyTest, CopiedTextHoldsCaptionTextAndButtons) {
  const std::string rule = "---------------------------\n";
  EXPECT_EQ(utf8(framework::message_box_copy_text(cp("LumoKAL"), cp("Czy zapisać zmiany w pracy?"), MB_YESNOCANCEL)),
            rule + "LumoKAL\n" + rule + "Czy zapisać zmiany w pracy?\n" + rule + "Tak   Nie   Anuluj   \n" + rule);
  EXPECT_EQ(utf8(framework::message_box_copy_text(cp("Błąd"), cp("Brak miejsca na dysku."), MB_OK | MB_ICONERROR)),
            rule + "Błąd\n" + rule + "Brak miejsca na dysku.\n" + rule + "OK   \n" + rule);
}

}  // namespace
}  // namespace lumo::test
