/*
 * Provides the plain toolbar button and the off-screen context it draws with. SECBtnDrawData holds
 * three memory DCs: the source image strip, a one-bit mask and the composition. Prepare must size
 * them to at least the button before Draw runs. Draw checks for a separator, picks the image,
 * composes face and state effects at 0,0, applies optional transparency, copies the result to the
 * target and adds the selection frame. The mouse handlers keep SEC_TBBS_PRESSED in m_nStyle, and
 * releasing a checkbox button passes a check toggle for its command ID through the owner. Buttons
 * are created from a map of command IDs to button classes, falling back to a plain button.
 */
#include "toolkit/widgets/toolbar_button.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window_api.h"
#include "toolkit/frame/bmp_mgr.h"
#include "toolkit/frame/toolkit_globals.h"
#include "toolkit/widgets/button_masks.h"

IMPLEMENT_DYNAMIC(SECStdBtn, CObject)

namespace {

// Factory for the plain class, reached through buttonClassSECStdBtn.
SECStdBtn* CreatePlainButton() { return new SECStdBtn; }

}  // namespace

const SECButtonClass SECStdBtn::buttonClassSECStdBtn = {&CreatePlainButton};

UINT SECToolBarWndNotifyMessage() {
  // The static registers the message once per process. RegisterWindowMessage returns the same
  // number for the same string in every process, so separate modules agree on it.
  static const UINT message = RegisterWindowMessage("WM_SECTOOLBARWNDNOTIFY");
  return message;
}

SECStdBtn* SECButtonClass::CreateButton() const {
  // A missing factory, or one that throws, gives null, which SECCreateToolBarButton answers with a
  // plain button.
  if (!pfnCreateButton) return nullptr;
  try {
    return pfnCreateButton();
  } catch (...) {
    return nullptr;
  }
}

// --- Geometry --------------------------------------------------------------------------------------

namespace toolbar_button {

// Seven pixels around the image; the default 16x15 image gives a 23x22 button.
CSize ButtonSize(int nImgWidth, int nImgHeight) { return {nImgWidth + 7, nImgHeight + 7}; }

// Example: width 16 gives (16 + 8) / 3 = 8.
int SeparatorWidth(int nImgWidth) { return (nImgWidth + 8) / 3; }

CPoint ImageOrigin(const CRect& rect, int nImgWidth, int nImgHeight, BOOL bPushed) {
  // Centred with one pixel less horizontal room, rounding down. Example: rect 0,0,23,22 with a
  // 16x15 image gives 3,3, or 4,4 when pushed.
  CPoint p(rect.left + (rect.Width() - nImgWidth - 1) / 2, rect.top + (rect.Height() - nImgHeight) / 2);
  if (bPushed) p.Offset(1, 1);
  return p;
}

void CheckToggleBits(DWORD dwStyle, DWORD& dwSet, DWORD& dwClear) {
  // A checked button clears both checked and indeterminate. An unchecked one, including an
  // indeterminate one, becomes checked and loses indeterminate. Notify applies the pair as (style
  // & ~clear) | set.
  if (dwStyle & SEC_TBBS_CHECKED) {
    dwSet = 0;
    dwClear = SEC_TBBS_CHECKED | SEC_TBBS_INDETERMINATE;
  } else {
    dwSet = SEC_TBBS_CHECKED;
    dwClear = SEC_TBBS_INDETERMINATE;
  }
}

}  // namespace toolbar_button

void SECDrawDragFrame(CDC& dc, const CRect& rect) {
  // A three-pixel halftone frame drawn with PATINVERT, so drawing the same rectangle twice
  // restores what was under it.
  constexpr int kWidth = 3;
  CBrush* old = dc.SelectObject(CDC::GetHalftoneBrush());
  dc.PatBlt(rect.left, rect.top, rect.Width(), kWidth, PATINVERT);
  dc.PatBlt(rect.left, rect.bottom - kWidth, rect.Width(), kWidth, PATINVERT);
  dc.PatBlt(rect.left, rect.top + kWidth, kWidth, rect.Height() - 2 * kWidth, PATINVERT);
  dc.PatBlt(rect.right - kWidth, rect.top + kWidth, kWidth, rect.Height() - 2 * kWidth, PATINVERT);
  dc.SelectObject(old);
}

// --- Drawing context -------------------------------------------------------------------------------

SECBtnDrawData::SECBtnDrawData() { RebuildDitherBrush(); }

SECBtnDrawData::~SECBtnDrawData() { Release(); }

void SECBtnDrawData::RebuildDitherBrush() {
  const SECToolkitGlobals& g = secData();
  // The checkerboard carries its two colours itself (32-bit pixels, 0x00RRGGBB), so it does not
  // depend on the context's text and background colours.
  auto pixel = [](COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); };
  uint32_t bits[64];
  for (int y = 0; y < 8; ++y) {
    // Cells where x+y is odd take hilite and the rest take face, giving an 8x8 checkerboard.
    for (int x = 0; x < 8; ++x) bits[y * 8 + x] = pixel(((x + y) & 1) ? g.clrBtnHilite : g.clrBtnFace);
  }
  CBitmap pattern;
  // If the pattern cannot be made, the old brush is kept; it is replaced only once the new pattern
  // exists.
  if (!pattern.CreateBitmap(8, 8, 1, 32, bits)) return;
  m_ditherBrush.DeleteObject();
  m_ditherBrush.CreatePatternBrush(&pattern);
}

BOOL SECBtnDrawData::Prepare(CDC* target, int cx, int cy) {
  // Everything from an earlier call is released first, so Prepare can be repeated, for example at
  // a larger size.
  Release();
  if (!m_monoDC.CreateCompatibleDC(target) || !m_srcDC.CreateCompatibleDC(target) ||
      !m_drawDC.CreateCompatibleDC(target)) {
    Release();
    return FALSE;
  }
  // Sizes are clamped to 1 so a zero-sized button still gets valid bitmaps. The mask is one bit
  // per pixel, and the composition matches the target's format.
  if (!m_monoBitmap.CreateBitmap(std::max(cx, 1), std::max(cy, 1), 1, 1, nullptr) ||
      !m_drawBitmap.CreateCompatibleBitmap(target, std::max(cx, 1), std::max(cy, 1))) {
    Release();
    return FALSE;
  }
  // The DCs' original bitmaps are kept so Release can select them back before deleting the DCs.
  m_hOldMono = m_monoDC.SelectObject(HGDIOBJ(m_monoBitmap.GetSafeHandle()));
  m_hOldDraw = m_drawDC.SelectObject(HGDIOBJ(m_drawBitmap.GetSafeHandle()));
  m_bPrepared = TRUE;
  return TRUE;
}

void SECBtnDrawData::SelectSource(HBITMAP hBitmap) {
  // Selecting the same bitmap again is skipped. Only the first displaced object is remembered,
  // since that is the DC's own and must go back on Release.
  if (hBitmap == m_hSrcBitmap || !m_srcDC.GetSafeHdc()) return;
  HGDIOBJ old = m_srcDC.SelectObject(HGDIOBJ(hBitmap));
  if (!m_hOldSrc) m_hOldSrc = old;
  m_hSrcBitmap = hBitmap;
}

void SECBtnDrawData::Release() {
  // Originals are selected back before DeleteDC, and the bitmaps are deleted only once deselected.
  // The source bitmap is only deselected, never deleted here.
  if (m_monoDC.GetSafeHdc() && m_hOldMono) m_monoDC.SelectObject(m_hOldMono);
  if (m_drawDC.GetSafeHdc() && m_hOldDraw) m_drawDC.SelectObject(m_hOldDraw);
  if (m_srcDC.GetSafeHdc() && m_hOldSrc) m_srcDC.SelectObject(m_hOldSrc);
  m_hOldMono = m_hOldDraw = m_hOldSrc = nullptr;
  m_hSrcBitmap = nullptr;
  if (m_monoDC.GetSafeHdc()) m_monoDC.DeleteDC();
  if (m_srcDC.GetSafeHdc()) m_srcDC.DeleteDC();
  if (m_drawDC.GetSafeHdc()) m_drawDC.DeleteDC();
  m_monoBitmap.DeleteObject();
  m_drawBitmap.DeleteObject();
  m_bPrepared = FALSE;
}

// --- The plain button --------------------------------------------------------------------------------

SECStdBtn::SECStdBtn() = default;
SECStdBtn::~SECStdBtn() = default;

// Without an owner the default image size is 16x15.
int SECStdBtn::ImageWidth() const { return m_pToolBar ? m_pToolBar->GetImageWidth() : 16; }
int SECStdBtn::ImageHeight() const { return m_pToolBar ? m_pToolBar->GetImageHeight() : 15; }

// A plain button has no collapsed form, so the flag is ignored.
void SECStdBtn::SetCollapsed(BOOL) {}

// Only stores the position; the caller repaints.
void SECStdBtn::SetPos(int x, int y) {
  m_x = x;
  m_y = y;
}

void SECStdBtn::Invalidate(BOOL bErase) {
  // Does nothing until the button has an owner with a live bar window.
  if (!m_pToolBar) return;
  CWnd* bar = m_pToolBar->GetBarWnd();
  if (!bar || !bar->m_hWnd) return;
  CRect r = GetRect();
  bar->InvalidateRect(&r, bErase);
}

void SECStdBtn::Init(SECToolBarButtonOwner* pToolBar, const UINT*) {
  // The plain button ignores the map parameters.
  m_pToolBar = pToolBar;
  RecalcSize();
}

void SECStdBtn::RecalcSize() {
  const CSize size = toolbar_button::ButtonSize(ImageWidth(), ImageHeight());
  // A separator takes the narrow width but the normal height. Every button passes its width to the
  // owner's RaiseWidestButton.
  m_cx = (m_nStyle & SEC_TBBS_SEPARATOR) ? toolbar_button::SeparatorWidth(ImageWidth()) : size.cx;
  m_cy = size.cy;
  if (m_pToolBar) m_pToolBar->RaiseWidestButton(m_cx);
}

void SECStdBtn::Draw(CDC& dc, SECBtnDrawData& data) {
  const CRect rect = GetRect();
  // Buttons outside the visible region are skipped.
  if (!dc.RectVisible(&rect)) return;
  if (DrawSeparator(dc)) return;
  // Stored for DrawFace, which blits an image only when this is set and the index is valid. It
  // overwrites the index LookUpImage stored at creation.
  m_bHasImage = SelectImage(data);
  // Composition happens at 0,0 in the draw DC. Transparency then needs both that image and the
  // target, the copy places it at m_x,m_y, and the selection frame goes on the target last so
  // nothing paints over it.
  DrawButton(data);
  DrawTransparent(dc, data);
  BlitToTarget(dc, data);
  DrawSelection(dc);
}

BOOL SECStdBtn::DrawSeparator(CDC& dc) {
  if (!(m_nStyle & SEC_TBBS_SEPARATOR)) return FALSE;
  // Separators always return TRUE here. Only an unwrapped separator in the cool look gets an
  // etched line; any other separator leaves its area as it is.
  if (!m_pToolBar || !m_pToolBar->IsCoolLook() || (m_nStyle & SEC_TBBS_WRAPPED)) return TRUE;
  const SECToolkitGlobals& g = secData();
  if (!m_pToolBar->DrawsTransparent()) dc.FillSolidRect(m_x, m_y, m_cx, m_cy, g.clrBtnFace);
  // The line sits at half the separator width: width 16 gives (16 + 8) / 6 = 4, a shadow column
  // followed by a hilite column.
  const int x = m_x + (ImageWidth() + 8) / 6;
  dc.FillSolidRect(x, m_y, 1, m_cy, g.clrBtnShadow);
  dc.FillSolidRect(x + 1, m_y, 1, m_cy, g.clrBtnHilite);
  return TRUE;
}

BOOL SECStdBtn::SelectImage(SECBtnDrawData& data) {
  SECBmpMgr* mgr = m_pToolBar ? m_pToolBar->GetBmpMgr() : nullptr;
  HBITMAP bitmap = nullptr;
  int index = -1;
  // No manager, no command ID or no image for the ID leaves m_nImage at -1, so DrawFace draws the
  // face only.
  if (!mgr || !m_nID || !mgr->GetImage(m_nID, bitmap, index, FALSE) || !bitmap) {
    m_nImage = -1;
    return FALSE;
  }
  m_nImage = index;
  data.SelectSource(bitmap);
  return TRUE;
}

void SECStdBtn::DrawButton(SECBtnDrawData& data) {
  CRect rect(0, 0, m_cx, m_cy);
  const BOOL customizing = m_pToolBar && m_pToolBar->InCustomizeMode();
  // While the toolbars are being customized a button shows no hot border, but it keeps the look
  // of its command: greyed while the command is unavailable, pushed in while it is on.
  DrawFace(data, customizing && !(m_nStyle & SEC_TBBS_CHECKED), rect);
  // Outside customize mode a pressed button shows only the sunken face. Otherwise disabled wins
  // over checked, and checked over indeterminate.
  if ((m_nStyle & SEC_TBBS_PRESSED) && !customizing) return;
  if (m_nStyle & SEC_TBBS_DISABLED) {
    DrawDisabled(data, rect);
  } else if (m_nStyle & SEC_TBBS_CHECKED) {
    DrawChecked(data, rect);
  } else if (m_nStyle & SEC_TBBS_INDETERMINATE) {
    DrawIndeterminate(data, rect);
  }
}

void SECStdBtn::DrawFace(SECBtnDrawData& data, BOOL bNoBorder, CRect& rect, int nImgWidth) {
  const SECToolkitGlobals& g = secData();
  CDC& dc = data.m_drawDC;
  // A negative width means the toolbar's image width.
  const int imgWidth = nImgWidth < 0 ? ImageWidth() : nImgWidth;
  const int imgHeight = ImageHeight();
  const BOOL cool = m_pToolBar && m_pToolBar->IsCoolLook();
  // Checked or pressed buttons look pushed, unless bNoBorder is set.
  const BOOL pushed = !bNoBorder && (m_nStyle & (SEC_TBBS_CHECKED | SEC_TBBS_PRESSED)) != 0;
  dc.FillSolidRect(&rect, g.clrBtnFace);
  CRect edge(rect);
  if (pushed) {
    // Cool look: one thin sunken ring. Classic look: two rings with the window-frame colour
    // outermost.
    dc.Draw3dRect(&edge, cool ? g.clrBtnShadow : g.clrWindowFrame, g.clrBtnHilite);
    if (!cool) {
      edge.DeflateRect(1, 1);
      dc.Draw3dRect(&edge, g.clrBtnShadow, g.clrBtnFace);
    }
  } else if (cool) {
    // In the cool look an unpushed button shows a raised ring only while hot, and a flat face
    // otherwise.
    if (!bNoBorder && (m_nStyle & SEC_TBBS_HOT)) dc.Draw3dRect(&edge, g.clrBtnHilite, g.clrBtnShadow);
  } else if (!bNoBorder) {
    dc.Draw3dRect(&edge, g.clrBtnHilite, g.clrWindowFrame);
    edge.DeflateRect(1, 1);
    dc.Draw3dRect(&edge, g.clrBtnFace, g.clrBtnShadow);
  }
  const CPoint origin = toolbar_button::ImageOrigin(rect, imgWidth, imgHeight, pushed);
  // The rectangle goes back to the caller two pixels in, and DrawButton uses that area for the
  // mask and dither overlays.
  rect.DeflateRect(2, 2);
  if (m_bHasImage && m_nImage >= 0) BlitImage(data, origin.x, origin.y, imgWidth, imgHeight);
}

void SECStdBtn::BlitImage(SECBtnDrawData& data, int x, int y, int nImgWidth, int nImgHeight) {
  // Images sit side by side in one strip: index 3 at width 16 starts at x 48.
  data.m_drawDC.BitBlt(x, y, nImgWidth, nImgHeight, &data.m_srcDC, m_nImage * nImgWidth, 0, SRCCOPY);
}

void SECStdBtn::CreateMask(SECBtnDrawData& data, const CRect& rect) {
  const SECToolkitGlobals& g = secData();
  // The whole mask is set white first and the face mask is built over rect only, so pixels outside
  // rect stay 1.
  data.m_monoDC.PatBlt(0, 0, m_cx, m_cy, WHITENESS);
  button_masks::MakeFaceMask(data.m_monoDC, rect.TopLeft(), data.m_drawDC, rect, g.clrBtnFace, g.clrBtnHilite);
}

namespace {

// Paints `brush` into the composition through the mask, shifted by (d, d).
void PaintThroughMask(SECBtnDrawData& data, CBrush* brush, const CRect& rect, int d, DWORD rop) {
  // Only the top-left moves by d, so the painted area shrinks instead of leaving the rectangle;
  // the mask is read from rect's own top-left.
  const CRect to(rect.left + d, rect.top + d, rect.right, rect.bottom);
  button_masks::PaintThroughMask(data.m_drawDC, to, data.m_monoDC, rect.TopLeft(), brush, rop);
}

}  // namespace

void SECStdBtn::DrawDisabled(SECBtnDrawData& data, const CRect& rect) {
  const SECToolkitGlobals& g = secData();
  CreateMask(data, rect);
  // The mask is taken from the image before this fill erases it, then the two brushes emboss the
  // shape onto the plain face.
  data.m_drawDC.FillSolidRect(&rect, g.clrBtnFace);
  CBrush hilite(g.clrBtnHilite);
  CBrush shadow(g.clrBtnShadow);
  PaintThroughMask(data, &hilite, rect, 1, button_masks::kBrushWhereImage);
  PaintThroughMask(data, &shadow, rect, 0, button_masks::kBrushWhereImage);
  if (m_nStyle & SEC_TBBS_CHECKED) {
    // The checkerboard only where the face shows both in place and one pixel on.
    data.m_monoDC.BitBlt(rect.left + 1, rect.top + 1, rect.Width() - 1, rect.Height() - 1, &data.m_monoDC, rect.left,
                         rect.top, SRCAND);
    PaintThroughMask(data, &data.m_ditherBrush, rect, 0, button_masks::kBrushWhereFace);
  }
}

void SECStdBtn::DrawChecked(SECBtnDrawData& data, const CRect& rect) {
  CreateMask(data, rect);
  // Dithers the face areas so a checked button looks lit.
  PaintThroughMask(data, &data.m_ditherBrush, rect, 0, button_masks::kBrushWhereFace);
}

void SECStdBtn::DrawIndeterminate(SECBtnDrawData& data, const CRect& rect) {
  const SECToolkitGlobals& g = secData();
  CreateMask(data, rect);
  CBrush shadow(g.clrBtnShadow);
  // Shadow over the image first, then the dither over the face.
  PaintThroughMask(data, &shadow, rect, 0, button_masks::kBrushWhereImage);
  PaintThroughMask(data, &data.m_ditherBrush, rect, 0, button_masks::kBrushWhereFace);
}

void SECStdBtn::DrawTransparent(CDC& dc, SECBtnDrawData& data) {
  if (!m_pToolBar || !m_pToolBar->DrawsTransparent()) return;
  const SECToolkitGlobals& g = secData();
  CDC& draw = data.m_drawDC;
  CDC& mono = data.m_monoDC;
  // The mask is 1 where the composed button shows the face.
  const COLORREF oldBk = draw.SetBkColor(g.clrBtnFace);
  // With the background colour set to the face, a colour-to-mono blit gives 1 for face pixels and
  // 0 for all others.
  mono.BitBlt(0, 0, m_cx, m_cy, &draw, 0, 0, SRCCOPY);
  draw.SetBkColor(oldBk);
  // Face pixels become what the target shows: D ^ T, cleared under the mask, ^ T again.
  draw.BitBlt(0, 0, m_cx, m_cy, &dc, m_x, m_y, SRCINVERT);
  const COLORREF oldText = draw.SetTextColor(RGB(0, 0, 0));
  draw.SetBkColor(RGB(255, 255, 255));
  // Source 1 (face) gives 0, source 0 keeps the destination: DSna.
  draw.BitBlt(0, 0, m_cx, m_cy, &mono, 0, 0, 0x00220326);
  draw.SetTextColor(oldText);
  draw.SetBkColor(oldBk);
  // The second XOR turns the cleared face pixels into T and returns the others to D, since D ^ T ^
  // T = D.
  draw.BitBlt(0, 0, m_cx, m_cy, &dc, m_x, m_y, SRCINVERT);
}

void SECStdBtn::DrawSelection(CDC& dc) {
  if (m_nStyle & SEC_TBBS_SELECTED) DrawSelectionFrame(dc, GetRect());
}

void SECStdBtn::DrawSelectionFrame(CDC& dc, const CRect& rect) { SECDrawDragFrame(dc, rect); }

void SECStdBtn::BlitToTarget(CDC& dc, SECBtnDrawData& data) {
  dc.BitBlt(m_x, m_y, m_cx, m_cy, &data.m_drawDC, 0, 0, SRCCOPY);
}

// --- Mouse -------------------------------------------------------------------------------------------

BOOL SECStdBtn::OnPress(int, int) {
  // A disabled button is never pressed.
  if (m_nStyle & SEC_TBBS_DISABLED) return FALSE;
  // A drop-down button notifies at once. It is shown pressed and repainted synchronously, so the
  // pressed look is on screen while SEC_TBN_DROPDOWN is handled with the owner's command flag set.
  // It is then unpressed and repainted. FALSE tells the caller there is no press to track.
  if (m_nStyle & SEC_TBBS_DROPDOWN) {
    m_nStyle |= SEC_TBBS_PRESSED;
    Invalidate();
    if (m_pToolBar && m_pToolBar->GetBarWnd()) m_pToolBar->GetBarWnd()->UpdateWindow();
    if (m_pToolBar) m_pToolBar->SetCommandInProgress(TRUE);
    SendNotify(SEC_TBN_DROPDOWN);
    if (m_pToolBar) m_pToolBar->SetCommandInProgress(FALSE);
    m_nStyle &= ~SEC_TBBS_PRESSED;
    Invalidate();
    if (m_pToolBar) {
      if (m_pToolBar->GetBarWnd()) m_pToolBar->GetBarWnd()->UpdateWindow();
      m_pToolBar->TrackHotButton(FALSE);
    }
    return FALSE;
  }
  m_nStyle |= SEC_TBBS_PRESSED;
  return TRUE;
}

void SECStdBtn::OnPressMove(int x, int y) {
  // Edges count as inside here, unlike PtInRect in OnPressUp, which excludes the right and bottom.
  // Only the bit changes; the caller repaints.
  const BOOL inside = x >= m_x && x <= m_x + m_cx && y >= m_y && y <= m_y + m_cy;
  if (inside) {
    m_nStyle |= SEC_TBBS_PRESSED;
  } else {
    m_nStyle &= ~SEC_TBBS_PRESSED;
  }
}

void SECStdBtn::OnPressCancel() {
  m_nStyle &= ~SEC_TBBS_PRESSED;
  Invalidate();
}

UINT SECStdBtn::OnPressUp(int x, int y) {
  m_nStyle &= ~SEC_TBBS_PRESSED;
  // Pressed is cleared first; a release outside the button returns 0, meaning no command.
  if (!GetRect().PtInRect(CPoint(x, y))) return 0;
  // Disabled and non-checkbox buttons return their ID without any toggle.
  if ((m_nStyle & SEC_TBBS_DISABLED) || !(m_nStyle & SEC_TBBS_CHECKBOX)) return m_nID;
  DWORD bits[2] = {0, 0};
  toolbar_button::CheckToggleBits(m_nStyle, bits[0], bits[1]);
  if (m_pToolBar) {
    // With an owner the toggle goes out through SendToButtons for this ID; without one it is
    // applied to this button directly.
    m_pToolBar->SendToButtons(m_nID, SEC_BTN_NOTIFY_STYLE, bits);
  } else {
    Notify(SEC_BTN_NOTIFY_STYLE, bits);
  }
  return m_nID;
}

void SECStdBtn::Notify(UINT nCode, void* pData) {
  // bits[0] holds the bits to set and bits[1] the bits to clear.
  if (nCode != SEC_BTN_NOTIFY_STYLE || !pData) return;
  const DWORD* bits = static_cast<const DWORD*>(pData);
  SetStyle((GetStyle() & ~bits[1]) | bits[0]);
  Invalidate();
}

LRESULT SECStdBtn::SendNotify(UINT nCode, LPARAM lParam1, LPARAM lParam2) {
  if (!m_pToolBar) return 0;
  CWnd* bar = m_pToolBar->GetBarWnd();
  CWnd* owner = m_pToolBar->GetBarOwner();
  // Without a bar or a live owner window, nothing is sent and the result is 0.
  if (!bar || !owner || !owner->m_hWnd) return 0;
  SECBtnNotify record{};
  record.hdr.hwndFrom = bar->m_hWnd;
  record.hdr.idFrom = UINT_PTR(bar->GetDlgCtrlID());
  record.hdr.code = nCode;
  record.iItem = int(m_nID);
  record.nIndex = m_pToolBar->ButtonIndex(this);
  record.lParam1 = lParam1;
  record.lParam2 = lParam2;
  // The record lives on this stack frame, which a synchronous SendMessage keeps alive until the
  // owner returns.
  return owner->SendMessage(WM_NOTIFY, WPARAM(record.hdr.idFrom), reinterpret_cast<LPARAM>(&record));
}

INT_PTR SECStdBtn::GetToolInfo(int, int, TOOLINFO* pTI) {
  if (pTI) {
    pTI->uFlags = 0;
    CWnd* bar = m_pToolBar ? m_pToolBar->GetBarWnd() : nullptr;
    pTI->hwnd = bar ? bar->m_hWnd : nullptr;
    pTI->uId = m_nID;
    pTI->rect = GetRect();
    // The tooltip text is requested later by callback, and the tool is identified by the command
    // ID in uId.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return INT_PTR(m_nID);
}

// --- Creation by command -----------------------------------------------------------------------------

namespace {

void LookUpImage(SECStdBtn& btn, SECToolBarButtonOwner* pToolBar) {
  btn.m_nImage = -1;
  // Menu-item and combo buttons take index 0 without a lookup. Other buttons take the manager's
  // index for their ID, or -1.
  if (btn.m_nType == SEC_BTNTYPE_MENU_ITEM || btn.m_nType == SEC_BTNTYPE_COMBO) {
    btn.m_nImage = 0;
    return;
  }
  SECBmpMgr* mgr = pToolBar ? pToolBar->GetBmpMgr() : nullptr;
  HBITMAP bitmap = nullptr;
  int index = -1;
  if (mgr && mgr->GetImage(btn.m_nID, bitmap, index, FALSE)) btn.m_nImage = index;
}

}  // namespace

SECStdBtn* SECCreateToolBarButton(UINT nID, const SECButtonMapEntry* pMap, SECToolBarButtonOwner* pToolBar,
                                  BOOL bCollapsed) {
  const SECButtonMapEntry* row = nullptr;
  // The map ends at the first entry without a class; a null map finds nothing.
  for (const SECButtonMapEntry* e = pMap; e && e->pClass; ++e) {
    if (e->nID == nID) {
      row = e;
      break;
    }
  }
  std::unique_ptr<SECStdBtn> btn;
  if (row) btn.reset(row->pClass->CreateButton());
  // A class that cannot make its button still leaves the command on the bar, as a plain button.
  if (!btn) {
    btn = std::make_unique<SECStdBtn>();
    // Clearing row gives the fallback style 0 and no parameters, not those meant for the other
    // class.
    row = nullptr;
  }
  // The style must be set before Init, because RecalcSize there chooses the width from the
  // separator bit.
  btn->SetStyle(row ? row->dwStyle : 0);
  btn->m_nID = nID;
  LookUpImage(*btn, pToolBar);
  btn->Init(pToolBar, row ? row->params : nullptr);
  btn->SetCollapsed(bCollapsed);
  // Ownership passes to the caller; the unique_ptr frees the button only if a step above throws.
  return btn.release();
}

SECStdBtn* SECCreateToolBarSeparator(SECToolBarButtonOwner* pToolBar) {
  auto btn = std::make_unique<SECStdBtn>();
  // The style is set before Init so RecalcSize gives the separator width. Image 0 is stored
  // without a lookup.
  btn->SetStyle(SEC_TBBS_SEPARATOR);
  btn->m_nID = 0;
  btn->m_nImage = 0;
  btn->Init(pToolBar, nullptr);
  return btn.release();
}
