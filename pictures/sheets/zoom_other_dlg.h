// The zoom dialog "Powiększenie": a free zoom percentage from 25 to 400, with the help of its
// controls on F1, a right click and the help mode.
#pragma once

#include "controls/base/gs_dialog.h"

class CZoomotherDlg : public CGSDialog {
 public:
  explicit CZoomotherDlg(CWnd* pParent = nullptr);

  // Set before DoModal, read after "OK".
  int zoom = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
