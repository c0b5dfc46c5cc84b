/*
 * Fills the help dialog's list with the road names and shows the chosen road's text in the field.
 * Each road string holds a name, a line feed and the text; TopicName and TopicText split it at the
 * first line feed.
 */
#include "shell/help_contents_dlg.h"

#include "platform/framework/control_messages.h"
#include "resources/app_ids.h"

namespace {

// A road's string: its name, a line feed, its text.
CString TopicString(int index) {
  CString text;
  // An index outside the topic count gives an empty string, so both name and text come out empty.
  if (index < 0 || UINT(index) >= resources::kHelpTopicCount) return text;
  AfxLoadString(resources::IDS_HELP_TOPIC_FIRST + UINT(index), text);
  return text;
}

constexpr int kTopics = int(resources::IDC_HELP_TOPICS);

// A message to the dialog's list of roads.
LRESULT ToTopics(HWND dialog, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  HWND topics = ::GetDlgItem(dialog, kTopics);
  // Without the list every message answers LB_ERR, which OnTopicChanged takes as no selection.
  return topics ? ::SendMessage(topics, message, wParam, lParam) : LRESULT(LB_ERR);
}

}  // namespace

BEGIN_MESSAGE_MAP(CHelpContentsDlg, CGSDialog)
  ON_CONTROL(LBN_SELCHANGE, resources::IDC_HELP_TOPICS, &CHelpContentsDlg::OnTopicChanged)
END_MESSAGE_MAP()

CHelpContentsDlg::CHelpContentsDlg(CWnd* pParent) : CGSDialog(resources::IDD_HELP_CONTENTS, pParent) {}

CString CHelpContentsDlg::TopicName(int index) { return TopicString(index).SpanExcluding("\n"); }

CString CHelpContentsDlg::TopicText(int index) {
  const CString text = TopicString(index);
  const int line = text.Find('\n');
  return line < 0 ? CString() : text.Mid(line + 1);
}

BOOL CHelpContentsDlg::OnInitDialog() {
  CGSDialog::OnInitDialog();
  for (int i = 0; UINT(i) < resources::kHelpTopicCount; ++i) {
    const CString name = TopicName(i);
    ToTopics(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
  }
  ShowTopic(0);
  // The list has the keyboard: the arrows go through the roads.
  if (CWnd* topics = GetDlgItem(kTopics)) topics->SetFocus();
  // FALSE because focus was set to the list here; TRUE would let the dialog move it to its first
  // control.
  return FALSE;
}

void CHelpContentsDlg::ShowTopic(int index) {
  // The row is chosen only when it differs, so a call from OnTopicChanged does not select it
  // again.
  if (int(ToTopics(m_hWnd, LB_GETCURSEL)) != index) ToTopics(m_hWnd, LB_SETCURSEL, WPARAM(index));
  SetDlgItemText(int(resources::IDC_HELP_TEXT), TopicText(index));
}

void CHelpContentsDlg::OnTopicChanged() {
  const int chosen = int(ToTopics(m_hWnd, LB_GETCURSEL));
  if (chosen >= 0) ShowTopic(chosen);
}
