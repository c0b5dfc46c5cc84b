// CGSWellColorBtn: a colour-well push button that sits on a customizable toolbar. It starts red
// and its pop-up offers the button for other colours; while the bars are customized it is
// selected and dragged like any button and a click opens nothing. Otherwise a press sends the
// button's command to the bar's owner and the release opens the colours; a colour chosen there
// goes to the bar's owner too (SEC_WM_COLORSELECTED with the button's id). While its command is
// marked (the toolbar's checked style) the button is drawn pressed in.
#pragma once

#include "toolkit/widgets/owner_draw_button.h"
#include "toolkit/widgets/wnd_button.h"

class CGSWellColorBtn : public SECWellButton, public SECWndBtn {
  DECLARE_DYNAMIC(CGSWellColorBtn)

 public:
  CGSWellColorBtn();
  ~CGSWellColorBtn() override;

  static const SECButtonClass buttonClassCGSWellColorBtn;
  const SECButtonClass* GetButtonClass() const override { return &buttonClassCGSWellColorBtn; }

  CWnd* GetWnd() override { return this; }
  // The owner-drawn button, hidden and without caption, red.
  BOOL CreateWnd(CWnd* pParentBar, DWORD dwStyle, const CRect& rect, UINT nID) override;
  // A change of the checked style repaints the button.
  void SetStyle(DWORD dwStyle) override;
  // Checked, the frame is drawn pressed in.
  CRect DrawFrame(CDC& dc, const DRAWITEMSTRUCT& item) override;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The bar's owner, which hears the button's command and its colour.
  CWnd* BarOwner() const;
};
