// "LumoKAL - Pomoc": the program's own help contents. The list on the left names the main roads
// through the program (the library tree, reading, links, search, indexes, binders, the work,
// printing); the field on the right shows the chosen road's short text, which can be selected
// and copied. The roads and texts are the program's strings.
#pragma once

#include "controls/base/gs_dialog.h"

class CHelpContentsDlg : public CGSDialog {
 public:
  explicit CHelpContentsDlg(CWnd* pParent = nullptr);

  // A road's name and text (empty for a road the strings lack).
  static CString TopicName(int index);
  static CString TopicText(int index);
  // Shows road `index` (its row chosen, its text in the field).
  void ShowTopic(int index);

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnTopicChanged();
  DECLARE_MESSAGE_MAP()
};
