/*
 * Moves the percentage between the dialog's field and zoom, holding it within the picture sheet's
 * zoom limits.
 */
#include "pictures/sheets/zoom_other_dlg.h"

#include "pictures/sheets/picture_zoom.h"
#include "platform/framework/data_exchange.h"
#include "resources/pictures_ids.h"

CZoomotherDlg::CZoomotherDlg(CWnd* pParent) : CGSDialog(resources::IDD_ZOOM_OTHER, pParent) {}

void CZoomotherDlg::DoDataExchange(CDataExchange* pDX) {
  CGSDialog::DoDataExchange(pDX);
  DDX_Text(pDX, resources::IDC_ZOOM_PERCENT, zoom);
  // Comes after the transfer, so the limits apply to the value just exchanged.
  DDV_MinMaxInt(pDX, zoom, picturezoom::kMinZoom, picturezoom::kMaxZoom);
}
