/*
 * Shows one picture from the document in a scroll view, which the user can zoom, pan and measure
 * with a ruler. The view also turns to neighbouring pages, copies or prints the picture, and goes
 * back to the topic it came from. Zoom is kept as zoomPercent plus zoomFactor, and the factor
 * divides the picture size, so each zoom change must also reset the scroll sizes and notify the
 * splitter's rulers. OnDraw records pictureRect, and ShowPosition and the band zoom later read it.
 * Mouse input is a small state machine (kZoom to kZoomPressed to kZoomDragging, and kPan to
 * kPanPressed to kPanning): button down captures the mouse, move updates, and button up releases
 * it and falls back to the base mode.
 */
#include "pictures/sheets/lumo_bmp_view.h"

#include <algorithm>

#include "pictures/sheets/lumo_bmp_doc.h"
#include "controls/gs_toolbar_edit_btn.h"
#include "controls/mouse_manager.h"
#include "pictures/sheets/picture_zoom.h"
#include "pictures/sheets/ruler_marks.h"
#include "pictures/sheets/ruler_views.h"
#include "pictures/sheets/zoom_other_dlg.h"
#include "platform/base/cp1250.h"
#include "platform/framework/menu.h"
#include "platform/shell/clipboard.h"
#include "platform/shell/drag_drop.h"
#include "platform/win/cmd_ui.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_dc.h"
#include "resources/resource_ids.h"
#include "shell/lumo_app.h"
#include "shell/lumo_kal_doc.h"
#include "shell/main_frame.h"
#include "shell/print/list_print_job.h"
#include "shell/print/print_texts.h"
#include "shell/view/lumo_kal_view.h"

using namespace picturezoom;

namespace {
// The fixed zooms of the zoom commands ("Pomniejsz do 66%" shows 67 %).
int FixedZoomOf(UINT id) {
  // Any other id gives 0, which callers read as "not a fixed zoom"; the 66 % command maps to 67.
  switch (id) {
    case resources::ID_ZOOM_50: return 50;
    case resources::ID_ZOOM_66: return 67;
    case resources::ID_ZOOM_100: return 100;
    case resources::ID_ZOOM_150: return 150;
    case resources::ID_ZOOM_200: return 200;
    default: return 0;
  }
}

// A cursor of the program's resources, or the system's `fallback` when there is none.
HCURSOR LoadOwnCursor(UINT id, const char* fallback) {
  // The program's resource module is searched first; the second argument names a system cursor
  // used when it has none.
  HCURSOR own = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
  return own ? own : ::LoadCursor(nullptr, fallback);
}

// GetKeyState sets the high bit while the key is held.
bool KeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// The corner's picture of a mouse mode.
int CornerModeOf(int mouseMode) {
  // The pressed and dragging states show the same corner picture as the mode they belong to.
  switch (mouseMode) {
    case CLumoBMPView::kZoom:
    case CLumoBMPView::kZoomPressed:
    case CLumoBMPView::kZoomDragging: return rulermarks::kCornerZoom;
    case CLumoBMPView::kPan:
    case CLumoBMPView::kPanPressed:
    case CLumoBMPView::kPanning: return rulermarks::kCornerPan;
    case CLumoBMPView::kRuler: return rulermarks::kCornerRuler;
    default: return rulermarks::kCornerNone;
  }
}
}  // namespace

IMPLEMENT_DYNCREATE(CLumoBMPView, CScrollView)

BEGIN_MESSAGE_MAP(CLumoBMPView, CScrollView)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KILLFOCUS()
  ON_WM_CAPTURECHANGED()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_SETCURSOR()
  ON_COMMAND_RANGE(resources::ID_FIT_WINDOW, resources::ID_ZOOM_200, &CLumoBMPView::OnZoomCommand)
  ON_COMMAND(resources::ID_ZOOM_66, &CLumoBMPView::OnZoomCommand66)
  ON_UPDATE_COMMAND_UI_RANGE(resources::ID_FIT_WINDOW, resources::ID_ZOOM_200, &CLumoBMPView::OnUpdateZoomCommand)
  ON_UPDATE_COMMAND_UI(resources::ID_ZOOM_66, &CLumoBMPView::OnUpdateZoomCommand)
  ON_COMMAND(resources::ID_ZOOM_OTHER, &CLumoBMPView::OnZoomOther)
  ON_UPDATE_COMMAND_UI(resources::ID_ZOOM_OTHER, &CLumoBMPView::OnUpdateZoomOther)
  ON_COMMAND(resources::ID_PAN_MODE, &CLumoBMPView::OnPanMode)
  ON_COMMAND(resources::ID_ZOOM_MODE, &CLumoBMPView::OnZoomMode)
  ON_COMMAND(resources::ID_RULER_MODE, &CLumoBMPView::OnRulerMode)
  ON_COMMAND(resources::ID_MOUSE_MODE_NONE, &CLumoBMPView::OnNoMode)
  ON_UPDATE_COMMAND_UI(resources::ID_PAN_MODE, &CLumoBMPView::OnUpdateModeCommand)
  ON_UPDATE_COMMAND_UI(resources::ID_ZOOM_MODE, &CLumoBMPView::OnUpdateModeCommand)
  ON_UPDATE_COMMAND_UI(resources::ID_RULER_MODE, &CLumoBMPView::OnUpdateModeCommand)
  ON_COMMAND(resources::ID_NEXT_PAGE, &CLumoBMPView::OnNextPage)
  ON_COMMAND(resources::ID_PREVIOUS_PAGE, &CLumoBMPView::OnPreviousPage)
  ON_UPDATE_COMMAND_UI(resources::ID_NEXT_PAGE, &CLumoBMPView::OnUpdateNextPage)
  ON_UPDATE_COMMAND_UI(resources::ID_PREVIOUS_PAGE, &CLumoBMPView::OnUpdatePreviousPage)
  ON_COMMAND(ID_EDIT_UNDO, &CLumoBMPView::OnGoBack)
  ON_COMMAND(resources::ID_COPY_PICTURE, &CLumoBMPView::OnCopy)
  // Ctrl+C and the toolbar's copy button copy the picture as the menu's "Kopiuj" does.
  ON_COMMAND(ID_EDIT_COPY, &CLumoBMPView::OnCopy)
  ON_COMMAND(resources::ID_LOCATE_IN_LIBRARY, &CLumoBMPView::OnLocate)
  ON_COMMAND(ID_FILE_PRINT, &CLumoBMPView::OnPrintPicture)
END_MESSAGE_MAP()

CLumoBMPView::CLumoBMPView() = default;

CLumoBMPView::~CLumoBMPView() = default;

// A document of any other class gives null here, so every caller checks for it.
CLumoBMPDoc* CLumoBMPView::GetDocument() const { return dynamic_cast<CLumoBMPDoc*>(m_pDocument); }

BOOL CLumoBMPView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_HSCROLL | WS_VSCROLL;
  return CScrollView::PreCreateWindow(cs);
}

// Calling CView rather than CScrollView leaves the viewport origin untouched, so the scroll offset
// is never applied to the DC and OnDraw must subtract it through PlaceAxis.
void CLumoBMPView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // The view draws in client coordinates and places the picture itself.
  CView::OnPrepareDC(pDC, pInfo);
}

// The result depends on the current client size, so OnSize calls this again while a fit mode
// holds.
int CLumoBMPView::FitZoom() const {
  CRect client;
  GetClientRect(&client);
  // Room is left for the vertical scroll bar the fitted picture may need. A small picture is
  // enlarged no further than the largest zoom, so that the fit modes, their commands and a zoom
  // to a dragged band all keep to the same limit (beyond it a band would zoom out).
  const int fit = fitMode == kFitWindow ? FitToWindowZoom(client.Width(), client.Height(), pictureWidth, pictureHeight)
                                        : FitToWidthZoom(client.Width(), ::GetSystemMetrics(SM_CXVSCROLL), pictureWidth);
  return std::min(fit, kMaxZoom);
}

// Runs at creation and again from TurnPage after a new image is moved into the document, so the
// cursors, image and sizes are reloaded each time while fitMode and zoomPercent carry over.
void CLumoBMPView::OnInitialUpdate() {
  panCursor = LoadOwnCursor(resources::IDC_PAN, IDC_HAND);
  grabCursor = LoadOwnCursor(resources::IDC_GRAB, IDC_SIZEALL);
  crossCursor = LoadOwnCursor(resources::IDC_CROSS_HAIR, IDC_CROSS);
  zoomInCursor = LoadOwnCursor(resources::IDC_ZOOM_IN, IDC_CROSS);
  zoomOutCursor = LoadOwnCursor(resources::IDC_ZOOM_OUT, IDC_CROSS);
  CLumoBMPDoc* doc = GetDocument();
  image = doc ? doc->GetImage() : nullptr;
  pictureWidth = image ? image->GetWidth() : 0;
  pictureHeight = image ? image->GetHeight() : 0;
  // A fitMode outside kFitWindow..kFreeZoom resets the zoom to 100 %. A mode inside that range
  // that is not a fit mode keeps the percent it had.
  if (fitMode < kFitWindow || fitMode > kFreeZoom) {
    zoomPercent = 100;
  } else if (image && (fitMode == kFitWindow || fitMode == kFitWidth)) {
    zoomPercent = FitZoom();
  }
  // The factor is a divisor: at 2.0 a 1000-pixel-wide picture spans 500 view pixels, which is why
  // the scroll sizes are set only after it.
  zoomFactor = FactorOf(zoomPercent);
  UpdateScrollSizes();
  CScrollView::OnInitialUpdate();
  // The position field shows nothing until the ruler mode measures, and then the pointer's place.
  if (mouseMode == kRuler) {
    ShowPointerPosition();
  } else if (CGSToolbarEditBtn* field = PositionField()) {
    field->SetPosition(0, 0, float(zoomFactor));
    field->EnableFields(FALSE);
  }
  // Both rulers learn of the new zoom together with the scroll position.
  NotifyRulers(rulermarks::UpdateCode(rulermarks::kZoomChanged, rulermarks::kHorzScroll), GetDeviceScrollPosition());
  NotifyRulers(rulermarks::UpdateCode(rulermarks::kZoomChanged, rulermarks::kVertScroll), GetDeviceScrollPosition());
}

CRulerSplitterWnd* CLumoBMPView::GetRulerSplitter() const { return dynamic_cast<CRulerSplitterWnd*>(GetParent()); }

// Nothing happens when the parent is not a ruler splitter.
void CLumoBMPView::NotifyRulers(UINT code, CPoint point) {
  if (CRulerSplitterWnd* splitter = GetRulerSplitter()) splitter->NotifyRulers(this, code, point);
}

// Both axes are reported whether they moved or not; OnScrollBy, in contrast, reports only the axis
// that changed.
void CLumoBMPView::NotifyScroll(UINT scrollCode) {
  const CPoint scroll = GetDeviceScrollPosition();
  NotifyRulers(rulermarks::UpdateCode(scrollCode, rulermarks::kHorzScroll), scroll);
  NotifyRulers(rulermarks::UpdateCode(scrollCode, rulermarks::kVertScroll), scroll);
}

void CLumoBMPView::ShowCornerMode(int cornerMode) {
  CRulerSplitterWnd* splitter = GetRulerSplitter();
  // The corner is splitter pane (0,0); nothing is shown if that pane is not a corner view.
  if (auto* corner = splitter ? dynamic_cast<CRulerCornerView*>(splitter->GetPane(0, 0)) : nullptr) {
    corner->SetMode(cornerMode);
  }
}

CGSToolbarEditBtn* CLumoBMPView::PositionField() const { return sheets::FindPositionField(); }

// The code sent is rulerScrollCode. OnHScroll and OnVScroll set it to the bar's code around the
// base call, which ends up here, and put it back to kZoomChanged afterwards.
BOOL CLumoBMPView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
  const CPoint before = GetDeviceScrollPosition();
  const BOOL moved = CScrollView::OnScrollBy(sizeScroll, bDoScroll);
  const CPoint after = GetDeviceScrollPosition();
  if (after.x != before.x) NotifyRulers(rulermarks::UpdateCode(rulerScrollCode, rulermarks::kHorzScroll), after);
  if (after.y != before.y) NotifyRulers(rulermarks::UpdateCode(rulerScrollCode, rulermarks::kVertScroll), after);
  return moved;
}

// Example: a 1200×800 picture at factor 2.0 gives 600×400. In a 700×500 client it fits both ways,
// so any drag capture is released and panning and wheel scrolling stop.
void CLumoBMPView::UpdateScrollSizes() {
  const CSize total(static_cast<int>(pictureWidth / zoomFactor), static_cast<int>(pictureHeight / zoomFactor));
  SetScrollSizes(MM_TEXT, total);
  CRect client;
  GetClientRect(&client);
  fitsVertically = total.cy <= client.Height();
  fitsHorizontally = total.cx <= client.Width();
  if (FitsBothWays() && ::GetCapture() == m_hWnd) ::ReleaseCapture();
}

// In a fit mode the zoom is refitted to the new size. In any other mode the zoom stays and only
// the scroll range and fit flags change.
void CLumoBMPView::OnSize(UINT nType, int cx, int cy) {
  CScrollView::OnSize(nType, cx, cy);
  if (!image) return;
  if (fitMode == kFitWindow || fitMode == kFitWidth) {
    zoomPercent = FitZoom();
    zoomFactor = FactorOf(zoomPercent);
  }
  UpdateScrollSizes();
  NotifyScroll(rulermarks::kZoomChanged);
  // A picture centred in the old size stands elsewhere now: the whole view is drawn again on
  // white, leaving no copy at the old place.
  Invalidate(TRUE);
}

// Returning TRUE tells Windows the background is erased; the white also fills the margins around a
// centred picture.
BOOL CLumoBMPView::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, RGB(255, 255, 255));
  return TRUE;
}

// When ClampZoom gives no value, nothing changes: not the mode, the scroll or the rulers.
void CLumoBMPView::SetZoom(int percent) {
  const std::optional<int> zoom = ClampZoom(percent, zoomPercent);
  if (!zoom) return;
  // A zoom ends a pan the space bar started.
  if (savedMode >= 0) {
    SetMouseMode(savedMode);
    savedMode = -1;
  }
  const double oldFactor = zoomFactor;
  zoomPercent = *zoom;
  zoomFactor = FactorOf(zoomPercent);
  CRect client;
  GetClientRect(&client);
  // An anchor of exactly (0,0) is taken to mean the client centre.
  if (anchor == CPoint(0, 0)) anchor = CPoint(client.Width() / 2, client.Height() / 2);
  const CPoint scroll = GetDeviceScrollPosition();
  const CPoint target(ZoomedScroll(anchor.x, scroll.x, oldFactor, zoomFactor, client.Width()),
                      ZoomedScroll(anchor.y, scroll.y, oldFactor, zoomFactor, client.Height()));
  // The new scroll position becomes the anchor for a following zoom.
  anchor = target;
  // The scroll range is widened before scrolling, or the target could lie beyond the old range;
  // negative targets are clamped to 0.
  UpdateScrollSizes();
  ScrollToPosition(CPoint(std::max(0L, long(target.x)), std::max(0L, long(target.y))));
  // The cross-hair waits for the mouse to move again.
  crossHair = CPoint(-1, -1);
  NotifyScroll(rulermarks::kZoomChanged);
  Invalidate(TRUE);
  // Only the corner picture is cleared; the mouse mode itself stays as it is.
  if (FitsBothWays()) ShowCornerMode(rulermarks::kCornerNone);
}

// crossHairShown is cleared first and set again only when the lines are really drawn.
void CLumoBMPView::OnDraw(CDC* pDC) {
  crossHairShown = FALSE;
  if (!image) return;
  CRect client;
  GetClientRect(&client);
  const CPoint scroll = GetDeviceScrollPosition();
  // PlaceAxis gives each axis a start and a length from the picture size, zoom, client size and
  // scroll. The resulting rectangle is kept in pictureRect for ShowPosition and the band zoom.
  const Span x = PlaceAxis(pictureWidth, zoomFactor, client.Width(), scroll.x);
  const Span y = PlaceAxis(pictureHeight, zoomFactor, client.Height(), scroll.y);
  CPalette* palette = image->GetPalette();
  // The picture's palette is selected as a background palette and realized before drawing, then
  // the previous one is put back.
  CPalette* old = palette ? pDC->SelectPalette(palette, TRUE) : nullptr;
  if (palette) pDC->RealizePalette();
  // Only a factor of exactly 1.0 draws unscaled; any other factor stretches.
  if (zoomFactor == 1.0) {
    image->Draw(pDC, x.start, y.start);
  } else {
    image->Stretch(pDC, x.start, y.start, x.length, y.length);
  }
  if (palette) pDC->SelectPalette(old, TRUE);
  pictureRect = CRect(x.start, y.start, x.start + x.length, y.start + y.length);
  // The zoom mode's rubber band, over the picture.
  if (mouseMode == kZoomDragging) {
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(std::min(pressPoint.x, bandCorner.x), std::min(pressPoint.y, bandCorner.y),
                   std::max(pressPoint.x, bandCorner.x), std::max(pressPoint.y, bandCorner.y));
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
  }
  // The ruler mode's cross-hair, over everything: a line each way through the mouse point, in the
  // inverse of what lies beneath so that it shows on any picture.
  if (mouseMode == kRuler && crossHair.x >= 0 && crossHair.y >= 0) {
    CRect client;
    GetClientRect(&client);
    // R2_NOT inverts the pixels under the lines. The old lines are removed by MoveCrossHair
    // repainting their strips, not by drawing them again.
    const int oldRop = pDC->SetROP2(R2_NOT);
    pDC->MoveTo(crossHair.x, client.top);
    pDC->LineTo(crossHair.x, client.bottom);
    pDC->MoveTo(client.left, crossHair.y);
    pDC->LineTo(client.right, crossHair.y);
    pDC->SetROP2(oldRop);
    crossHairShown = TRUE;
  }
}

// --- Commands ---------------------------------------------------------------------------------------

void CLumoBMPView::OnZoomCommand(UINT nID) {
  // Any other id in the mapped range does nothing.
  if (nID != resources::ID_FIT_WINDOW && nID != resources::ID_FIT_WIDTH && !FixedZoomOf(nID)) return;
  MoveCrossHair(CPoint(-1, -1));
  if (nID == resources::ID_FIT_WINDOW || nID == resources::ID_FIT_WIDTH) {
    anchor = CPoint(-1, -1);
    // fitMode is set before SetZoom because FitZoom reads it to choose between window and width.
    fitMode = nID == resources::ID_FIT_WINDOW ? kFitWindow : kFitWidth;
    SetZoom(FitZoom());
    return;
  }
  fitMode = kFixedZoom;
  SetZoom(FixedZoomOf(nID));
}

// The 66 % command has its own map entry but runs through the same handler.
void CLumoBMPView::OnZoomCommand66() { OnZoomCommand(resources::ID_ZOOM_66); }

void CLumoBMPView::OnUpdateZoomCommand(CCmdUI* pCmdUI) {
  const UINT id = pCmdUI->m_nID;
  if (id == resources::ID_FIT_WINDOW) {
    pCmdUI->SetCheck(fitMode == kFitWindow);
  } else if (id == resources::ID_FIT_WIDTH) {
    pCmdUI->SetCheck(fitMode == kFitWidth);
  } else if (const int zoom = FixedZoomOf(id)) {
    // A fixed zoom shows a check only in fixed mode. For example, 100 % reached with the wheel is
    // free zoom and leaves "100 %" unchecked.
    pCmdUI->SetCheck(fitMode == kFixedZoom && zoomPercent == zoom);
  } else {
    // Ids this view does not know pass on to the next command target.
    pCmdUI->ContinueRouting();
  }
}

void CLumoBMPView::OnUpdateZoomOther(CCmdUI* pCmdUI) { pCmdUI->SetCheck(fitMode == kFreeZoom); }

// Choosing the current mode again does nothing. Otherwise any capture is released first, ending a
// press or drag in progress, so the pressed and dragging states are left without their button-up
// step.
void CLumoBMPView::SetMouseMode(int mode) {
  if (mode == mouseMode) return;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  const bool wasRuler = mouseMode == kRuler;
  mouseMode = mode;
  // Only the ruler mode measures.
  if (wasRuler != (mode == kRuler)) {
    // Entering it, the field tells where the pointer is: a place on the picture, or none (empty and
    // greyed) while the pointer is elsewhere - never a place it is not at.
    if (mode == kRuler) {
      ShowPointerPosition();
    } else if (CGSToolbarEditBtn* field = PositionField()) {
      field->SetPosition(0, 0, float(zoomFactor));
      field->EnableFields(FALSE);
    }
    // The lines go from the screen too, the white margins beside the picture included.
    MoveCrossHair(CPoint(-1, -1));
  }
  ShowCornerMode(CornerModeOf(mode));
  switch (mode) {
    // If Alt is held when zoom mode starts, the zoom-out cursor is shown at once.
    case kZoom: cursor = KeyDown(VK_MENU) ? zoomOutCursor : zoomInCursor; break;
    case kPan: cursor = panCursor; break;
    case kRuler: cursor = crossCursor; break;
    default: cursor = nullptr; break;
  }
  // Invalidate(FALSE) redraws without erasing, which removes a rubber band left from the old mode.
  anchor = CPoint(-1, -1);
  Invalidate(FALSE);
}

void CLumoBMPView::ToggleMode(int mode) { SetMouseMode(mouseMode == mode ? kNone : mode); }

void CLumoBMPView::OnPanMode() {
  // The check covers kPan through kPanning, so the command also turns panning off while a pan drag
  // is in progress.
  const bool panning = mouseMode >= kPan && mouseMode <= kPanning;
  SetMouseMode(panning ? kNone : kPan);
}

void CLumoBMPView::OnZoomMode() {
  const bool zooming = mouseMode >= kZoom && mouseMode <= kZoomDragging;
  SetMouseMode(zooming ? kNone : kZoom);
}

void CLumoBMPView::OnRulerMode() { ToggleMode(kRuler); }

void CLumoBMPView::OnNoMode() { SetMouseMode(kNone); }

void CLumoBMPView::OnUpdateModeCommand(CCmdUI* pCmdUI) {
  switch (pCmdUI->m_nID) {
    case resources::ID_PAN_MODE:
      // Panning is offered only when the picture overflows the client in at least one direction.
      pCmdUI->Enable(!FitsBothWays());
      pCmdUI->SetCheck(mouseMode >= kPan && mouseMode <= kPanning);
      break;
    case resources::ID_ZOOM_MODE: pCmdUI->SetCheck(mouseMode >= kZoom && mouseMode <= kZoomDragging); break;
    default: pCmdUI->SetCheck(mouseMode == kRuler); break;
  }
}

// The dialog opens with the current zoom; cancelling changes nothing.
void CLumoBMPView::OnZoomOther() {
  CZoomotherDlg dialog(this);
  dialog.zoom = zoomPercent;
  if (dialog.DoModal() != IDOK) return;
  MoveCrossHair(CPoint(-1, -1));
  fitMode = kFreeZoom;
  SetZoom(dialog.zoom);
}

// --- Wheel, keys and mouse --------------------------------------------------------------------------

BOOL CLumoBMPView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  // Only Ctrl alone zooms, by 25 per wheel message whatever the delta, e.g. 100 to 125. Shift
  // alone is swallowed. Ctrl+Shift and no keys scroll as usual.
  const UINT keys = nFlags & (MK_CONTROL | MK_SHIFT);
  if (keys == MK_CONTROL) {
    fitMode = kFreeZoom;
    SetZoom(zoomPercent + (zDelta > 0 ? 25 : -25));
    return TRUE;
  }
  if (keys == MK_SHIFT) return TRUE;
  return CScrollView::OnMouseWheel(nFlags, zDelta, pt);
}

// The scroll goes through OnScrollBy, so the rulers hear of it with the code rulerScrollCode holds
// at that moment.
void CLumoBMPView::ScrollKey(int dx, int dy) {
  const CSize total = GetTotalSize();
  CRect client;
  GetClientRect(&client);
  // Only a direction with a scroll range moves.
  if (total.cx <= client.Width()) dx = 0;
  if (total.cy <= client.Height()) dy = 0;
  if (dx || dy) OnScrollBy(CSize(dx, dy));
}

void CLumoBMPView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CRect client;
  GetClientRect(&client);
  const bool ctrl = KeyDown(VK_CONTROL);
  // One step is 1/20 of the client, at least 3 pixels: 400 wide gives 20, 40 wide gives 3.
  const int stepX = std::max(client.Width() / 20, 3);
  const int stepY = std::max(client.Height() / 20, 3);
  switch (nChar) {
    case VK_SPACE:
      // The savedMode < 0 test keeps auto-repeated space presses from saving kPan over the real
      // mode. Only the plain none, zoom and ruler modes can switch to a temporary pan.
      if (savedMode < 0 && (mouseMode == kNone || mouseMode == kZoom || mouseMode == kRuler)) {
        savedMode = mouseMode;
        SetMouseMode(kPan);
      }
      return;
    // Page keys move half a client: vertically, or horizontally with Ctrl.
    case VK_PRIOR: ctrl ? ScrollKey(-client.Width() / 2, 0) : ScrollKey(0, -client.Height() / 2); return;
    case VK_NEXT: ctrl ? ScrollKey(client.Width() / 2, 0) : ScrollKey(0, client.Height() / 2); return;
    case VK_LEFT: ScrollKey(-stepX, 0); return;
    case VK_RIGHT: ScrollKey(stepX, 0); return;
    case VK_UP: ScrollKey(0, -stepY); return;
    case VK_DOWN: ScrollKey(0, stepY); return;
    case VK_MENU:
      // While Alt is held in zoom mode, the zoom-out cursor is shown; OnKeyUp restores the zoom-in
      // cursor.
      if (mouseMode == kZoom || mouseMode == kZoomPressed) cursor = zoomOutCursor;
      return;
    default: CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CLumoBMPView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // savedMode is cleared before SetMouseMode, so SetMouseMode's own check does not restore a
  // second time.
  if (nChar == VK_SPACE && savedMode >= 0) {
    const int mode = savedMode;
    savedMode = -1;
    SetMouseMode(mode);
    return;
  }
  if (nChar == VK_MENU && (mouseMode == kZoom || mouseMode == kZoomPressed)) cursor = zoomInCursor;
  CScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CLumoBMPView::OnLButtonDown(UINT nFlags, CPoint point) {
  // Taking focus lets the space bar and the arrow keys reach this view.
  if (::GetFocus() != m_hWnd) SetFocus();
  if (mouseMode == kZoom) {
    mouseMode = kZoomPressed;
    pressPoint = bandCorner = point;
    // With the capture, the button-up still arrives here if the band is dragged outside the view.
    SetCapture();
  } else if (mouseMode == kPan) {
    mouseMode = kPanPressed;
    cursor = grabCursor;
    ::SetCursor(cursor);
    // anchor holds the press point and dragOrigin the scroll at the press; OnMouseMove pans by the
    // difference from them.
    anchor = point;
    dragOrigin = GetDeviceScrollPosition();
    SetCapture();
  }
  CScrollView::OnLButtonDown(nFlags, point);
}

// Under capture, moves arrive even from outside the view, so the point must both lie in the client
// and not be covered by another window on the screen.
bool CLumoBMPView::IsOverView(CPoint point) const {
  CRect client;
  GetClientRect(&client);
  CPoint onScreen = point;
  ClientToScreen(&onScreen);
  return client.PtInRect(point) != FALSE && ::WindowFromPoint(onScreen) == m_hWnd;
}

void CLumoBMPView::OnMouseMove(UINT nFlags, CPoint point) {
  const bool inside = IsOverView(point);
  if (mouseMode == kZoomPressed || mouseMode == kZoomDragging) {
    // The state becomes dragging only once the pointer leaves the press point; a release before
    // that counts as a click.
    if (point != pressPoint) {
      mouseMode = kZoomDragging;
      bandCorner = point;
      Invalidate(FALSE);
    }
  } else if (mouseMode == kPanPressed || mouseMode == kPanning) {
    mouseMode = kPanning;
    CPoint target = GetDeviceScrollPosition();
    // Example: with the scroll at 100 at the press, a press x of 50 and a pointer now at 30, the
    // new x is 120, so dragging left shows more to the right. An axis that fits keeps its current
    // scroll.
    if (!fitsHorizontally) target.x = dragOrigin.x + anchor.x - point.x;
    if (!fitsVertically) target.y = dragOrigin.y + anchor.y - point.y;
    target.x = std::max(0L, long(target.x));
    target.y = std::max(0L, long(target.y));
    ScrollToPosition(target);
    NotifyScroll(SB_THUMBTRACK);
    Invalidate(FALSE);
  } else if (mouseMode == kRuler) {
    // The view keeps the mouse while it is over it, so that leaving it takes the cross-hair away.
    if (inside) {
      if (::GetCapture() != m_hWnd) SetCapture();
      MoveCrossHair(point);
      ShowPosition(point);
    } else {
      MoveCrossHair(CPoint(-1, -1));
      ShowPosition(CPoint(-1, -1));
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    }
  }
  // The rulers mark where the mouse is.
  const CPoint mark = inside ? point : CPoint(-1, -1);
  NotifyRulers(rulermarks::UpdateCode(0, rulermarks::kHorzMouse), mark);
  NotifyRulers(rulermarks::UpdateCode(0, rulermarks::kVertMouse), mark);
  CScrollView::OnMouseMove(nFlags, point);
}

// Repeating the same point does nothing, so UpdateWindow does not repaint on every move.
void CLumoBMPView::MoveCrossHair(CPoint point) {
  if (point == crossHair) return;
  CRect client;
  GetClientRect(&client);
  // The lines' old and new places are painted again, the margins white.
  for (const CPoint at : {crossHair, point}) {
    if (at.x < 0 || at.y < 0) continue;
    InvalidateRect(CRect(at.x, client.top, at.x + 1, client.bottom), TRUE);
    InvalidateRect(CRect(client.left, at.y, client.right, at.y + 1), TRUE);
  }
  crossHair = point;
  // The anchor follows the cross-hair, so a following SetZoom centres on it.
  if (point.x >= 0 && point.y >= 0) anchor = point;
  else anchor = CPoint(-1, -1);
  crossHairShown = FALSE;
  // Painting at once draws the lines at the new place before the next move.
  UpdateWindow();
}

// Coordinates are measured from pictureRect, which the last OnDraw set. A negative point, or an
// axis for which ReadOutValue gives no value, empties and greys the field.
void CLumoBMPView::ShowPosition(CPoint point) {
  CGSToolbarEditBtn* field = PositionField();
  if (!field) return;
  const std::optional<int> x = rulermarks::ReadOutValue(point.x - pictureRect.left, pictureRect.Width());
  const std::optional<int> y = rulermarks::ReadOutValue(point.y - pictureRect.top, pictureRect.Height());
  if (!x || !y || point.x < 0 || point.y < 0) {
    field->SetPosition(0, 0, float(zoomFactor));
    field->EnableFields(FALSE);
    return;
  }
  field->EnableFields(TRUE);
  field->SetPosition(*x, *y, float(zoomFactor));
}

void CLumoBMPView::ShowPointerPosition() {
  CPoint point;
  // If the cursor position cannot be read, the field shows no place.
  if (!::GetCursorPos(&point)) {
    ShowPosition(CPoint(-1, -1));
    return;
  }
  ScreenToClient(&point);
  ShowPosition(IsOverView(point) ? point : CPoint(-1, -1));
}

void CLumoBMPView::OnCaptureChanged(CWnd* pWnd) {
  // Losing the mouse in the ruler mode takes the cross-hair away.
  if (mouseMode == kRuler && pWnd != this) MoveCrossHair(CPoint(-1, -1));
  CScrollView::OnCaptureChanged(pWnd);
}

void CLumoBMPView::OnKillFocus(CWnd* pNewWnd) {
  if (mouseMode == kRuler) {
    MoveCrossHair(CPoint(-1, -1));
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
  // Any mode forgets its anchor when focus leaves.
  anchor = CPoint(-1, -1);
  CScrollView::OnKillFocus(pNewWnd);
}

void CLumoBMPView::OnMButtonDown(UINT nFlags, CPoint point) {
  // A middle click on an unfocused view only takes focus. Auto-scroll starts only when neither
  // Ctrl nor another button is held.
  if (::GetFocus() != m_hWnd) {
    SetFocus();
    return;
  }
  if ((nFlags & (MK_LBUTTON | MK_RBUTTON | MK_CONTROL)) == 0) StartWheelScrolling(this, point);
}

// Each call scrolls one line, and only along an axis that overflows; the second argument is
// unused.
void CLumoBMPView::WheelScroll(shell::view::WheelDirection direction, int) {
  using shell::view::WheelDirection;
  switch (direction) {
    case WheelDirection::left: if (!fitsHorizontally) OnHScroll(SB_LINELEFT, 0, nullptr); break;
    case WheelDirection::right: if (!fitsHorizontally) OnHScroll(SB_LINERIGHT, 0, nullptr); break;
    case WheelDirection::up: if (!fitsVertically) OnVScroll(SB_LINEUP, 0, nullptr); break;
    case WheelDirection::down: if (!fitsVertically) OnVScroll(SB_LINEDOWN, 0, nullptr); break;
    case WheelDirection::none: break;
  }
}

void CLumoBMPView::OnRButtonDown(UINT nFlags, CPoint point) {
  // The click that brings the keyboard here shows the menu too: a first right click, in the ruler
  // mode where no left click came before it, would otherwise show nothing at all.
  if (::GetFocus() != m_hWnd) SetFocus();
  if (mouseMode == kRuler) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    MoveCrossHair(CPoint(-1, -1));
  }
  anchor = CPoint(-1, -1);
  CMenu menu;
  // The popup is loaded afresh on each click; a missing menu, submenu or main frame shows nothing.
  if (!menu.LoadMenu(resources::IDR_TEXT_VIEW_MENU)) return;
  CMenu* items = menu.GetSubMenu(resources::kPictureSheetPopup);
  CLumoApp* app = LumoApp();
  CMainFrame* main = app ? app->GetMainFrame() : nullptr;
  if (!items || !main) return;
  CPoint screen = point;
  ClientToScreen(&screen);
  main->TrackContextMenu(items, screen, this);
  (void)nFlags;
}

void CLumoBMPView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The command the user gave a double click in picture sheets, sent to the main window.
  CGSMouseManager* manager = CGSMouseManager::GetMouseManager();
  // Nothing is sent if either the mouse manager or the main window is missing.
  CWnd* main = AfxGetMainWnd();
  if (manager && main) manager->DispatchAction(kMouseContextPicture, main);
  CScrollView::OnLButtonDblClk(nFlags, point);
}

void CLumoBMPView::OnLButtonUp(UINT nFlags, CPoint point) {
  if (mouseMode == kZoomPressed) {
    // A click: a step of 25 around the point clicked (Alt: out).
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    mouseMode = kZoom;
    // Example: a click at (300,200) on a picture whose left edge is at 50 gives the anchor
    // (250,200); an edge at 0 or less leaves that axis as clicked.
    anchor = point;
    if (pictureRect.left > 0) anchor.x -= pictureRect.left;
    if (pictureRect.top > 0) anchor.y -= pictureRect.top;
    fitMode = kFreeZoom;
    SetZoom(zoomPercent + (KeyDown(VK_MENU) ? -25 : 25));
  } else if (mouseMode == kZoomDragging) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    mouseMode = kZoom;
    const CRect band(std::min(pressPoint.x, point.x), std::min(pressPoint.y, point.y),
                     std::max(pressPoint.x, point.x), std::max(pressPoint.y, point.y));
    Invalidate(FALSE);
    // A band narrower or shorter than 5 pixels only ends the drag: the band is erased and the zoom
    // stays.
    if (band.Width() >= 5 && band.Height() >= 5) {
      CRect client;
      GetClientRect(&client);
      const RectZoom zoom = ZoomToRect(band.left, band.top, band.right, band.bottom, client.Width(),
                                       client.Height(), zoomFactor);
      // The picture point under the band's centre, relative to a centred picture's corner.
      anchor = CPoint(zoom.anchorX - std::max(0L, long(pictureRect.left)),
                      zoom.anchorY - std::max(0L, long(pictureRect.top)));
      fitMode = kFreeZoom;
      SetZoom(zoom.percent);
    }
  } else if (mouseMode == kPanPressed || mouseMode == kPanning) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    mouseMode = kPan;
    cursor = panCursor;
    // Both points are reset to (-1,-1), so an old press cannot affect the next pan.
    anchor = dragOrigin = CPoint(-1, -1);
  }
  CScrollView::OnLButtonUp(nFlags, point);
}

// rulerScrollCode holds the bar's code only during the base call and is kZoomChanged otherwise.
// The whole view is redrawn because OnDraw places the picture from the scroll position itself.
void CLumoBMPView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  rulerScrollCode = nSBCode;
  CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
  rulerScrollCode = rulermarks::kZoomChanged;
  Invalidate(FALSE);
}

void CLumoBMPView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  rulerScrollCode = nSBCode;
  CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
  rulerScrollCode = rulermarks::kZoomChanged;
  Invalidate(FALSE);
}

BOOL CLumoBMPView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The mode's cursor applies only in the client area; with no mode cursor, or over the scroll
  // bars, the base decides.
  if (nHitTest == HTCLIENT && cursor) {
    ::SetCursor(cursor);
    return TRUE;
  }
  return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

// --- Pages ------------------------------------------------------------------------------------------

BOOL CLumoBMPView::HasPage(int step) {
  // Each direction caches -1 (unknown), 0 (no page) or 1 (a page exists). The lookup runs once
  // until ResetPicture, rather than on every command-UI update.
  int& state = step > 0 ? nextPageState : prevPageState;
  if (state < 0) {
    CLumoBMPDoc* doc = GetDocument();
    const std::optional<std::string> name = doc ? NeighbourPageName(doc->pictureName.str(), step) : std::nullopt;
    CLumoApp* app = LumoApp();
    state = name && app && app->PictureExists(CString(*name)) ? 1 : 0;
  }
  return state == 1;
}

// Clearing both page caches makes the next HasPage look again from the new picture's name.
void CLumoBMPView::ResetPicture() {
  image = nullptr;
  pictureWidth = pictureHeight = 0;
  prevPageState = nextPageState = -1;
}

BOOL CLumoBMPView::TurnPage(int step) {
  CLumoBMPDoc* doc = GetDocument();
  CLumoApp* app = LumoApp();
  if (!doc || !app) return FALSE;
  const std::optional<std::string> name = NeighbourPageName(doc->pictureName.str(), step);
  int& state = step > 0 ? nextPageState : prevPageState;
  CString path = name ? CString(*name) : CString();
  BeginWaitCursor();
  // A missing neighbour name or a failed extraction marks that direction as having no page, which
  // disables its command.
  const BOOL extracted = name && app->ExtractPicture(path);
  EndWaitCursor();
  if (!extracted) {
    state = 0;
    return FALSE;
  }
  // The new page is read before the old one goes: a page that cannot be read leaves the current.
  CLumoBMPDoc probe;
  // A page that cannot be loaded also marks the direction empty, and the document keeps its
  // current image.
  if (!probe.LoadImage(path)) {
    probe.tempPath = path;
    state = 0;
    return FALSE;
  }
  // Only after a good load is the old temp file deleted. The image is then moved into the
  // document, and OnInitialUpdate re-reads it with the current fit mode and zoom.
  doc->DeleteTempFile();
  ResetPicture();
  doc->image = std::move(probe.image);
  doc->tempPath = path;
  doc->pictureName = CString(*name);
  OnInitialUpdate();
  Invalidate(TRUE);
  return TRUE;
}

void CLumoBMPView::OnNextPage() { TurnPage(1); }
void CLumoBMPView::OnPreviousPage() { TurnPage(-1); }
void CLumoBMPView::OnUpdateNextPage(CCmdUI* pCmdUI) { pCmdUI->Enable(HasPage(1)); }
void CLumoBMPView::OnUpdatePreviousPage(CCmdUI* pCmdUI) { pCmdUI->Enable(HasPage(-1)); }

// --- History and the way back -----------------------------------------------------------------------

int CLumoBMPView::CopyHistoryFrom(const std::deque<std::unique_ptr<CMvHistoryItem>>& items) {
  // Without a window nothing is copied. Otherwise deep copies are appended after the existing
  // entries, with no check for duplicates, and the new count is returned.
  if (!m_hWnd) return int(history.size());
  for (const auto& item : items) history.push_back(std::make_unique<CMvHistoryItem>(*item));
  return int(history.size());
}

void CLumoBMPView::CopyHistoryFrom(CView* pOther) {
  if (auto* text = dynamic_cast<CLumoKALView*>(pOther)) {
    if (!text->m_hWnd) return;
    for (int i = 0; i < text->GetHistoryCount(); ++i) {
      if (const CMvHistoryItem* item = text->GetHistoryItem(i)) history.push_back(std::make_unique<CMvHistoryItem>(*item));
    }
  } else if (auto* picture = dynamic_cast<CLumoBMPView*>(pOther); picture && picture != this) {
    CopyHistoryFrom(picture->history);
  }
}

void CLumoBMPView::ClearHistory() { history.clear(); }

int32_t CLumoBMPView::GetShownTopic() const {
  // A frame of any other class gives topic -1 and scroll 0.
  auto* frame = dynamic_cast<CChildBMPFrame*>(GetParentFrame());
  return frame ? frame->m_nTopic : -1;
}

int CLumoBMPView::GetShownScroll() const {
  auto* frame = dynamic_cast<CChildBMPFrame*>(GetParentFrame());
  return frame ? frame->m_nScroll : 0;
}

BOOL CLumoBMPView::ReturnToSourceTopic() {
  auto* frame = dynamic_cast<CChildBMPFrame*>(GetParentFrame());
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  CLumoApp* app = LumoApp();
  if (!frame || !work || !app || frame->m_nTopic < 0) return FALSE;
  // The act's sheet opens while this one still counts against the limit.
  CUserData& settings = app->GetUserData();
  // The sheet limit is raised by one only for the OpenTopic call and lowered again whatever it
  // returns.
  ++settings.m_nMaxSheets;
  // A saved topic waiting makes the work open a new text sheet, which takes this sheet's place.
  work->SetSavedTopic(frame->m_nTopic);
  const BOOL opened = work->OpenTopic(frame->m_nTopic, shell::view::kJumpOrdinary, frame->m_nScroll);
  --settings.m_nMaxSheets;
  return opened;
}

void CLumoBMPView::OnGoBack() { ReturnToSourceTopic(); }

void CLumoBMPView::OnLocate() { LocateTopicInLibrary(CLumoKALDoc::GetCurrentWork(), GetShownTopic()); }

// --- Copy and print ---------------------------------------------------------------------------------

BOOL CLumoBMPView::CopyPicture() {
  // The clipboard gets the whole picture at its own size, not the zoomed view, drawn over white.
  if (!image) return FALSE;
  CClientDC windowDC(this);
  CDC memory;
  if (!memory.CreateCompatibleDC(&windowDC)) return FALSE;
  auto bitmap = std::make_unique<CBitmap>();
  if (!bitmap->CreateCompatibleBitmap(&windowDC, pictureWidth, pictureHeight)) return FALSE;
  CBitmap* old = memory.SelectObject(bitmap.get());
  memory.FillSolidRect(0, 0, pictureWidth, pictureHeight, RGB(255, 255, 255));
  CPalette* palette = image->GetPalette();
  CPalette* oldPalette = palette ? memory.SelectPalette(palette, TRUE) : nullptr;
  if (palette) memory.RealizePalette();
  image->Draw(&memory, 0, 0);
  if (palette) memory.SelectPalette(oldPalette, TRUE);
  // The bitmap is selected out of the memory DC before its handle is detached and given to the
  // data source.
  memory.SelectObject(old);
  STGMEDIUM medium{};
  medium.tymed = TYMED_GDI;
  medium.hBitmap = static_cast<HBITMAP>(bitmap->Detach());
  auto source = std::make_unique<COleDataSource>();
  source->CacheData(CF_BITMAP, &medium);
  return source->SetClipboard();
}

void CLumoBMPView::OnCopy() { CopyPicture(); }

void CLumoBMPView::OnPrintPicture() {
  if (!image) return;
  CBMPPrintJob job;
  job.image = image;
  CLumoApp* app = LumoApp();
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (app && work) {
    const CUserData& settings = app->GetUserData();
    // The header cites the act the picture belongs to.
    const int32_t topic = GetShownTopic();
    // The header is set only when the frame knows its topic; the footer whenever the app and the
    // current work exist.
    if (topic >= 0) {
      shell::ActDescription act;
      work->GetActDescription(topic, act);
      job.headerText = printtext::PictureCitation(act, settings.m_bShortActNumber != 0);
    }
    job.footerText = printtext::WorkInfoFromSettings(settings, app->GetDocumentData());
  }
  job.Print();
}

void CLumoBMPView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (!image || !pInfo) return;
  // The picture is treated as 150 pixels per inch. For example, 1500 pixels on a 600-dpi printer
  // become 6000 device units, which is 10 inches, centred in the draw rectangle.
  const int w = MulDiv(pictureWidth, pDC->GetDeviceCaps(LOGPIXELSX), 150);
  const int h = MulDiv(pictureHeight, pDC->GetDeviceCaps(LOGPIXELSY), 150);
  const CRect page = pInfo->m_rectDraw;
  image->Stretch(pDC, page.left + (page.Width() - w) / 2, page.top + (page.Height() - h) / 2, w, h);
}
