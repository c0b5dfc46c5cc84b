/*
 * Draws and manages a band of sheet tabs below the MDI client of a frame in workbook mode. The
 * frame keeps an ordered list of worksheet child frames; adding, removing, moving or relabeling a
 * sheet recomputes one shared tab width and repaints only what moved. A client window subclassed
 * over the MDI client holds margins that shrink it inside the frame, leaving room for the border
 * and tabs that the frame paints itself. Pure geometry helpers in the workbook namespace are
 * shared by painting, hit testing, tooltips and repaint rectangles. Worksheets register with their
 * frame on load and leave it on destroy; a control-bar worksheet hosts a floated bar and shows its
 * title on its tab.
 */
#include "toolkit/frame/sec_workbook.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/core/icons.h"
#include "platform/gdi/core/mul_div.h"
#include "platform/shell/services.h"
#include "platform/win/bitmap_loading.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_dc.h"
#include "platform/res/resource_store.h"
#include "resources/toolkit_ids.h"

namespace workbook {

// The width is the larger of kMaxTabWidth and the widest label, capped by an even split of the
// client width. With 600 pixels, 4 sheets and a larger value of 200, the cap (600+5)/4 = 151 wins.
// With no sheets the current width is kept, which also avoids dividing by zero.
int TabWidth(int clientWidth, int sheets, int current, int widest) {
  if (sheets <= 0) return current;
  return std::min(std::max(kMaxTabWidth, widest), (clientWidth + 5) / sheets);
}

// Seven points trace a tab hanging down from top: down the left side, bevel inward, across the
// bottom, bevel outward, up the right side, then back to the start. With left 10, width 80 and
// place 2, p0.x is 170 and p4.x is 250, so the tab spans exactly one width. A raised tab starts 2
// pixels further left, is 4 wider and reaches 2 deeper, so p0.x is 168 and p4.x is 252.
TabPoints TabPolygon(int left, int top, int width, int place, bool raised) {
  const int r = raised ? 1 : 0;
  TabPoints p{};
  p[0] = {left + place * width - r * 2, top};
  p[1] = {p[0].x, top + kTabHeight - kBevel};
  p[2] = {p[0].x + kBevel, p[1].y + kBevel + r * 2};
  p[3] = {p[2].x + width - 2 * kBevel + r * 4, p[2].y};
  p[4] = {p[3].x + kBevel, p[1].y};
  p[5] = {p[4].x, top};
  p[6] = {p[0].x, top};
  return p;
}

// The text runs from 3 pixels past the icon, which begins where the left bevel ends, to 2 pixels
// short of the right side, and from the tab's top to its bottom edge.
BOOL TabTextRect(const POINT* points, int iconWidth, CRect& rect) {
  if (!points) return FALSE;
  rect.SetRect(points[2].x + iconWidth + 3, points[0].y, points[4].x - 2, points[3].y);
  return TRUE;
}

// When the full label does not fit, trailing characters are dropped one at a time, with "..."
// appended each time. For "Budget" the tries are "Budge...", "Budg..." and so on down to "B...".
// Once nothing of the label would remain, only "..." is left, which is under 4 characters, so the
// result is empty and no text is drawn.
CString FitLabel(const CString& label, const std::function<bool(const CString&)>& fits) {
  if (fits(label)) return label;
  CString head = label;
  while (head.GetLength() > 0) {
    head = head.Left(head.GetLength() - 1);
    CString shortened = head + "...";
    if (shortened.GetLength() < 4) return CString();
    if (fits(shortened)) return shortened;
  }
  return CString();
}

// Index 9 with 3 sheets gives 2; -1 gives 0; an empty list always gives 0.
int ClampIndex(int index, int count) { return count <= 0 ? 0 : std::clamp(index, 0, count - 1); }

}  // namespace workbook

namespace {

// This checks only the window's own WS_VISIBLE style, not whether its parents are shown.
bool visible(const CWnd* wnd) { return wnd->m_hWnd && (wnd->GetStyle() & WS_VISIBLE); }

// The tab font: the GUI font, or the variable-width one where that is missing.
HFONT tab_font() {
  if (HGDIOBJ font = ::GetStockObject(DEFAULT_GUI_FONT)) return static_cast<HFONT>(font);
  return static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
}

}  // namespace

// --- SECWorkbook ------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SECWorkbook, SECMDIFrameWnd)

BEGIN_MESSAGE_MAP(SECWorkbook, SECMDIFrameWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_SECWB_ACTIVECHANGED, &SECWorkbook::OnActiveChanged)
  ON_MESSAGE(WM_HELPHITTEST, &SECWorkbook::OnHelpHitTest)
  ON_COMMAND_EX_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &SECWorkbook::OnBarCheck)
END_MESSAGE_MAP()

SECWorkbook::SECWorkbook() {
  // A bar floated inside the main window becomes a sheet with a tab.
  m_pMDIFloatFrameClass = RUNTIME_CLASS(SECControlBarWorksheet);
}

// Each sheet still listed is left with index -1, the same value RemoveSheet gives a sheet that is
// no longer in a book.
SECWorkbook::~SECWorkbook() {
  for (SECWorksheet* sheet : m_sheets) sheet->m_nIndex = -1;
}

// The base class creates the MDI client first, so there is a window to subclass. If subclassing
// fails, the unique_ptr deletes the client. On success m_pClient owns it until OnDestroy. Workbook
// mode is applied here because the margins need the client; the font and pens are made once and
// used by every paint.
BOOL SECWorkbook::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) {
  if (!SECMDIFrameWnd::CreateClient(lpCreateStruct, pWindowMenu)) return FALSE;
  std::unique_ptr<SECWorkbookClient> client = NewWorkbookClient();
  if (!client || !client->SubclassWindow(m_hWndMDIClient)) return FALSE;
  m_pClient = client.release();
  if (m_bWorkbookMode) SetWorkbookMode(TRUE);
  m_hTabFont = tab_font();
  m_penWhite.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  m_penBlack.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  m_penShadow.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  m_penFace.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

// CreateClient takes its client object from here.
std::unique_ptr<SECWorkbookClient> SECWorkbook::NewWorkbookClient() { return std::make_unique<SECWorkbookClient>(); }

// The MDI client is unsubclassed before the object is deleted, so its messages no longer reach a
// deleted object.
void SECWorkbook::OnDestroy() {
  if (m_pClient) {
    if (m_pClient->m_hWnd) m_pClient->UnsubclassWindow();
    delete m_pClient;
    m_pClient = nullptr;
  }
  m_pTips.reset();
  CFrameWnd::OnDestroy();
}

// Before the frame window exists only the flag is stored, and CreateClient applies it later.
// Emptying m_rectLastLayout forces RecalcLayout to redo the tab width and repaint, even when the
// inner rectangle is unchanged.
void SECWorkbook::SetWorkbookMode(BOOL bOn) {
  m_bWorkbookMode = bOn;
  if (m_pClient) {
    const RECT& m = workbook::kMargins;
    if (bOn) {
      m_pClient->SetMargins(m.left, m.right, m.top, m.bottom);
    } else {
      m_pClient->SetMargins(0, 0, 0, 0);
    }
  }
  if (m_hWnd) {
    m_rectLastLayout.SetRectEmpty();
    RecalcLayout();
    Invalidate();
  }
}

// The guard stops re-entry while the base layout runs. Tab work is skipped unless the inner
// rectangle changed since the last layout.
void SECWorkbook::RecalcLayout(BOOL bNotify) {
  if (m_bInRecalcLayout) return;
  SECMDIFrameWnd::RecalcLayout(bNotify);
  if (!m_bWorkbookMode || m_rectInside == m_rectLastLayout) return;
  if (!m_sheets.empty()) CalcTabWidth();
  Invalidate();
  m_rectLastLayout = m_rectInside;
}

// Returns the MDI client rectangle in the frame's client coordinates, or an empty rectangle when
// either window is missing.
CRect SECWorkbook::ClientRectInFrame() const {
  CRect rect;
  if (!m_hWndMDIClient || !m_hWnd) return rect;
  ::GetWindowRect(m_hWndMDIClient, &rect);
  ScreenToClient(&rect);
  return rect;
}

// The MDI client grown by its margins: the ring holding the drawn border and the tab band.
void SECWorkbook::GetTabAreaRect(CRect& rect) const {
  rect = ClientRectInFrame();
  if (!m_pClient) return;
  int left = 0, right = 0, top = 0, bottom = 0;
  m_pClient->GetMargins(left, right, top, bottom);
  rect.InflateRect(left, top, right, bottom);
}

// The help mode over the band of sheet tabs (drawn by the frame, outside the MDI client) asks for
// the band's own help, where the program has a text for it.
LRESULT SECWorkbook::OnHelpHitTest(WPARAM, LPARAM lParam) {
  const CPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  CRect band;
  GetTabAreaRect(band);
  const DWORD help = framework::control_help_id(resources::IDC_WORKBOOK_TABS);
  // Help is given only for a point in that ring and outside the client itself, and only when a
  // string for the help id exists; 0 otherwise.
  if (!band.PtInRect(at) || ClientRectInFrame().PtInRect(at) || !res::find_string(help)) return 0;
  return LRESULT(help);
}

void SECWorkbook::CalcTabWidth() {
  m_nTabWidth = workbook::TabWidth(ClientRectInFrame().Width(), int(m_sheets.size()), m_nTabWidth, WidestLabelTab());
}

// A tab of any width keeps a fixed number of pixels beside its label. If the text rectangle of a
// 100-wide tab were 70 wide, that amount is 30 plus 4, and a label 60 pixels long asks for a
// 94-pixel tab.
int SECWorkbook::WidestLabelTab() {
  if (!m_hWnd || m_sheets.empty()) return 0;
  // What a tab keeps beside its label (room for an icon too, as a label's fit is measured): the
  // text rectangle of a tab of any width is that much narrower than the tab.
  constexpr int kAnyWidth = 100;
  const workbook::TabPoints points = workbook::TabPolygon(0, 0, kAnyWidth, 0, false);
  CRect text;
  GetTabTextRect(points.data(), workbook::kIconSize, text);
  // A few pixels more keep the label clear of a raised neighbour, which covers the tab's edge.
  constexpr int kClear = 4;
  const int beside = kAnyWidth - text.Width() + kClear;
  CClientDC dc(this);
  // The stock GUI font stands in when no tab font was stored; the old object is selected back
  // before the DC goes.
  HGDIOBJ old = dc.SelectObject(m_hTabFont ? HGDIOBJ(m_hTabFont) : ::GetStockObject(DEFAULT_GUI_FONT));
  int widest = 0;
  for (SECWorksheet* sheet : m_sheets) {
    widest = std::max(widest, int(dc.GetTextExtent(GetSheetLabel(sheet)).cx) + beside);
  }
  dc.SelectObject(old);
  return widest;
}

// A width change moves every tab, so the whole band is repainted; otherwise only this sheet's tab
// is.
void SECWorkbook::SheetLabelChanged(SECWorksheet* pSheet) {
  const int width = m_nTabWidth;
  CalcTabWidth();
  if (width != m_nTabWidth) {
    InvalidateTabBand();
  } else {
    InvalidateSheetTab(pSheet, FALSE);
  }
}

// On failure nIndex is left untouched; a null sheet is never found.
BOOL SECWorkbook::FindSheet(CFrameWnd* pSheet, int& nIndex) const {
  auto it = std::find(m_sheets.begin(), m_sheets.end(), pSheet);
  if (!pSheet || it == m_sheets.end()) return FALSE;
  nIndex = int(it - m_sheets.begin());
  return TRUE;
}

// Out-of-range indices, including -1, give nullptr.
SECWorksheet* SECWorkbook::GetSheet(int nIndex) const {
  return nIndex >= 0 && nIndex < int(m_sheets.size()) ? m_sheets[size_t(nIndex)] : nullptr;
}

// Counts the visible sheets before this one, so hidden sheets leave no gap. A sheet not in the
// list gets the count of all visible sheets.
int SECWorkbook::TabPlace(const SECWorksheet* pSheet) const {
  int place = 0;
  for (const SECWorksheet* sheet : m_sheets) {
    if (sheet == pSheet) return place;
    if (visible(sheet)) ++place;
  }
  return place;
}

bool SECWorkbook::IsSheetRaised(const SECWorksheet* pSheet) const {
  return pSheet->m_bPressed || (m_hWndMDIClient && MDIGetActive() == pSheet);
}

// Tabs hang 4 pixels below the MDI client's bottom edge, the same offset the invalidation
// rectangles use.
BOOL SECWorkbook::GetTabPolygon(SECWorksheet* pSheet, workbook::TabPoints& points) const {
  int index = 0;
  if (!FindSheet(pSheet, index)) return FALSE;
  const CRect client = ClientRectInFrame();
  points = workbook::TabPolygon(client.left, client.bottom + 4, m_nTabWidth, TabPlace(pSheet), IsSheetRaised(pSheet));
  return TRUE;
}

CString SECWorkbook::GetSheetLabel(SECWorksheet* pSheet) const { return pSheet ? pSheet->m_strLabel : CString(); }

// An unregistered sheet counts as fitting, so it gets no tip. The fit is measured with room for an
// icon whether or not one is drawn.
BOOL SECWorkbook::LabelFitsTab(SECWorksheet* pSheet) {
  workbook::TabPoints points;
  if (!GetTabPolygon(pSheet, points)) return TRUE;
  CRect text;
  GetTabTextRect(points.data(), workbook::kIconSize, text);
  CClientDC dc(this);
  HGDIOBJ old = dc.SelectObject(m_hTabFont ? HGDIOBJ(m_hTabFont) : ::GetStockObject(DEFAULT_GUI_FONT));
  const int width = dc.GetTextExtent(GetSheetLabel(pSheet)).cx;
  dc.SelectObject(old);
  return width <= text.Width();
}

// The stored icon is kept either way; m_bTabIcons only decides whether tabs show it.
HICON SECWorkbook::GetSheetIcon(SECWorksheet* pSheet) const {
  return pSheet && m_bTabIcons ? pSheet->m_hTabIcon : nullptr;
}

BOOL SECWorkbook::SetSheetIcon(SECWorksheet* pSheet, HICON hIcon, BOOL bRepaint) {
  if (!pSheet) return FALSE;
  pSheet->m_hTabIcon = hIcon;
  if (bRepaint) InvalidateSheetTab(pSheet, FALSE);
  return TRUE;
}

// The rectangle takes 2 extra pixels on each side for a raised tab. With client.left 10, width 80
// and place 1 it spans 88 to 172. bToRightEdge stretches it to the frame's right edge for tabs
// that shift.
void SECWorkbook::InvalidateSheetTab(SECWorksheet* pSheet, BOOL bToRightEdge) {
  if (!m_hWnd || !pSheet) return;
  const CRect client = ClientRectInFrame();
  const int y = client.bottom + 4;
  const int left = client.left + m_nTabWidth * TabPlace(pSheet) - 2;
  int right = left + m_nTabWidth + 4;
  if (bToRightEdge) {
    CRect frame;
    GetClientRect(&frame);
    right = frame.right;
  }
  CRect rect(left, y, right, y + m_nTabHeight + 4);
  InvalidateRect(&rect, TRUE);
}

// Covers the full frame width, from the tabs' top down to their raised depth.
void SECWorkbook::InvalidateTabBand() {
  if (!m_hWnd) return;
  const CRect client = ClientRectInFrame();
  CRect rect;
  GetClientRect(&rect);
  rect.top = client.bottom + 4;
  rect.bottom = rect.top + m_nTabHeight + 4;
  InvalidateRect(&rect, TRUE);
}

void SECWorkbook::MakeTabTips() {
  if (m_pTips || !m_hWnd) return;
  auto tips = std::make_unique<CToolTipCtrl>();
  // A tip control that cannot be made is tried again with the next sheet.
  if (!tips->Create(this)) return;
  tips->SendMessage(TTM_ACTIVATE, TRUE);
  m_pTips = std::move(tips);
}

// Null and already registered sheets are ignored. A new sheet's index is its position at the end
// of the list. The first sheet repaints the whole frame, because the band appears with it.
void SECWorkbook::AddSheet(SECWorksheet* pSheet) {
  int index = 0;
  if (!pSheet || FindSheet(pSheet, index)) return;
  m_sheets.push_back(pSheet);
  pSheet->m_nIndex = int(m_sheets.size()) - 1;
  const int width = m_nTabWidth;
  CalcTabWidth();
  if (m_bWorkbookMode) {
    if (width != m_nTabWidth) {
      InvalidateTabBand();
    } else if (m_sheets.size() == 1) {
      if (m_hWnd) Invalidate();
    } else {
      InvalidateSheetTab(pSheet);
    }
  }
  MakeTabTips();
}

// The place is taken while the sheet is still listed, so it is the removed tab's own place.
BOOL SECWorkbook::RemoveSheet(SECWorksheet* pSheet) {
  int index = 0;
  if (!FindSheet(pSheet, index)) return FALSE;
  // The removed tab's place, for the repaint from there.
  const int place = TabPlace(pSheet);
  m_sheets.erase(m_sheets.begin() + index);
  pSheet->m_nIndex = -1;
  if (!m_pClient || !m_pClient->m_hWnd) return TRUE;
  // Only sheets after the removed one change position, so only they are renumbered.
  for (size_t i = size_t(index); i < m_sheets.size(); ++i) m_sheets[i]->m_nIndex = int(i);
  const int width = m_nTabWidth;
  CalcTabWidth();
  if (width != m_nTabWidth) {
    InvalidateTabBand();
  } else if (m_sheets.empty()) {
    Invalidate();
  } else {
    const CRect client = ClientRectInFrame();
    CRect frame;
    GetClientRect(&frame);
    // From the removed tab's left edge to the frame's right edge, since every tab to the right
    // shifts left.
    CRect rect(client.left + m_nTabWidth * place - 2, client.bottom + 4, frame.right, client.bottom + 8 + m_nTabHeight);
    InvalidateRect(&rect, TRUE);
  }
  return TRUE;
}

// The index is clamped against the list size before removal, so with 3 sheets, asking for 7 places
// the sheet last, at 2.
BOOL SECWorkbook::MoveSheet(SECWorksheet* pSheet, int nIndex) {
  int from = 0;
  if (!FindSheet(pSheet, from)) return FALSE;
  const int to = workbook::ClampIndex(nIndex, int(m_sheets.size()));
  m_sheets.erase(m_sheets.begin() + from);
  m_sheets.insert(m_sheets.begin() + to, pSheet);
  if (!m_pClient || !m_pClient->m_hWnd) {
    pSheet->m_nIndex = to;
    return TRUE;
  }
  // Only sheets between the old and new positions change index.
  for (int i = std::min(from, to); i <= std::max(from, to); ++i) m_sheets[size_t(i)]->m_nIndex = i;
  const int width = m_nTabWidth;
  CalcTabWidth();
  if (width != m_nTabWidth) {
    InvalidateTabBand();
  } else {
    InvalidateSheetTab(m_sheets[size_t(std::min(from, to))]);
  }
  return TRUE;
}

// --- Drawing ----------------------------------------------------------------------------------------

void SECWorkbook::DrawTab(CDC* pDC, SECWorksheet* pSheet) {
  // The polygon is filled with the face colour, then edged. Shadow runs inside the bottom and
  // right, white down the left side and black along the outer bottom and right, so the tab looks
  // raised.
  workbook::TabPoints p;
  if (!GetTabPolygon(pSheet, p)) return;
  CBrush face(::GetSysColor(COLOR_BTNFACE));
  CBrush* oldBrush = pDC->SelectObject(&face);
  CPen* oldPen = pDC->SelectObject(&m_penFace);
  pDC->Polygon(p.data(), int(p.size()));
  const POINT shadow[] = {{p[1].x + 1, p[1].y - 1}, {p[2].x, p[2].y - 2}, {p[3].x, p[3].y - 2},
                          {p[4].x - 2, p[4].y - 1}, {p[5].x - 2, p[5].y}, p[5]};
  pDC->SelectObject(&m_penShadow);
  pDC->Polyline(shadow, 6);
  const POINT white[] = {{p[0].x, p[0].y + 1}, {p[1].x, p[1].y - 1}};
  pDC->SelectObject(&m_penWhite);
  pDC->Polyline(white, 2);
  const POINT black[] = {{p[2].x + 1, p[2].y - 1}, {p[3].x, p[3].y - 1}, {p[4].x - 1, p[4].y - 1}, {p[5].x - 1, p[5].y}};
  pDC->SelectObject(&m_penBlack);
  pDC->Polyline(black, 4);
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldBrush);
}

// The icon sits just inside the left bevel, 4 pixels below the top. The text rectangle shrinks by
// the icon width only when an icon was drawn. FitLabel measures with the same DC and font that
// DrawText then uses.
void SECWorkbook::DrawTabContents(CDC* pDC, SECWorksheet* pSheet) {
  workbook::TabPoints p;
  if (!GetTabPolygon(pSheet, p)) return;
  HICON icon = GetSheetIcon(pSheet);
  int iconWidth = 0;
  if (icon) {
    ::DrawIconEx(pDC->m_hDC, p[2].x + 1, p[0].y + 4, icon, workbook::kIconSize, workbook::kIconSize, 0, nullptr, DI_NORMAL);
    iconWidth = workbook::kIconSize;
  }
  CRect text;
  GetTabTextRect(p.data(), iconWidth, text);
  HGDIOBJ oldFont = pDC->SelectObject(m_hTabFont ? HGDIOBJ(m_hTabFont) : ::GetStockObject(DEFAULT_GUI_FONT));
  const CString label = workbook::FitLabel(GetSheetLabel(pSheet), [&](const CString& s) {
    return pDC->GetTextExtent(s).cx <= text.Width();
  });
  if (!label.IsEmpty()) {
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText(label, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  pDC->SelectObject(oldFont);
}

// A sunken border is drawn 4 to 5 pixels outside the MDI client: shadow and black along the bottom
// and right, white along the top and left. An etched shadow-and-white line then runs across the
// top margin.
void SECWorkbook::DrawTabArea(CDC* pDC) {
  const CRect c = ClientRectInFrame();
  const int l = c.left, t = c.top, r = c.right, b = c.bottom;
  CPen* old = pDC->SelectObject(&m_penShadow);
  const POINT shadow[] = {{l - 4, b + 4}, {r + 4, b + 4}, {r + 4, t - 4}};
  pDC->Polyline(shadow, 3);
  pDC->SelectObject(&m_penWhite);
  const POINT white[] = {{r + 4, t - 5}, {l - 5, t - 5}, {l - 5, b + 5}};
  pDC->Polyline(white, 3);
  pDC->SelectObject(&m_penBlack);
  const POINT black[] = {{l - 5, b + 5}, {r + 5, b + 5}, {r + 5, t - 5}};
  pDC->Polyline(black, 3);
  if (m_pClient) {
    int left = 0, right = 0, top = 0, bottom = 0;
    m_pClient->GetMargins(left, right, top, bottom);
    const int y = t - top;
    pDC->SelectObject(&m_penShadow);
    pDC->MoveTo(l - left, y);
    pDC->LineTo(r + right, y);
    pDC->SelectObject(&m_penWhite);
    pDC->MoveTo(l - left, y + 1);
    pDC->LineTo(r + right, y + 1);
  }
  pDC->SelectObject(old);
}

// The CPaintDC is built before any early return, so the update region is validated even when
// nothing is drawn. An empty MDI client area skips all drawing.
void SECWorkbook::OnPaint() {
  CPaintDC dc(this);
  if (!m_bWorkbookMode || !m_hWndMDIClient) return;
  CRect inner;
  ::GetClientRect(m_hWndMDIClient, &inner);
  if (inner.IsRectEmpty()) return;
  dc.SetBkMode(TRANSPARENT);
  for (SECWorksheet* sheet : m_sheets) {
    if (!visible(sheet)) continue;
    DrawTab(&dc, sheet);
    DrawTabContents(&dc, sheet);
  }
  DrawTabArea(&dc);
  // The active sheet's raised tab lies over its neighbours.
  if (auto* active = dynamic_cast<SECWorksheet*>(MDIGetActive()); active && visible(active)) {
    DrawTab(&dc, active);
    DrawTabContents(&dc, active);
  }
}

// The MDI client is clipped out so its own background is not painted over. The area inside the
// docked bars, or the whole client when that is empty, is filled with the face colour. SaveDC and
// RestoreDC undo the clip.
BOOL SECWorkbook::OnEraseBkgnd(CDC* pDC) {
  CRect area = m_rectInside;
  if (area.IsRectEmpty()) GetClientRect(&area);
  const int saved = pDC->SaveDC();
  const CRect client = ClientRectInFrame();
  pDC->ExcludeClipRect(&client);
  pDC->FillSolidRect(&area, ::GetSysColor(COLOR_BTNFACE));
  CRect frame;
  GetClientRect(&frame);
  // An edge along a bar docked below or to the right.
  if (area.bottom < frame.bottom) {
    pDC->FillSolidRect(area.left, area.bottom - 1, area.Width(), 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    pDC->FillSolidRect(area.left, area.bottom - 2, area.Width(), 1, ::GetSysColor(COLOR_BTNSHADOW));
  }
  if (area.right < frame.right) {
    pDC->FillSolidRect(area.right - 1, area.top, 1, area.Height(), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    pDC->FillSolidRect(area.right - 2, area.top, 1, area.Height(), ::GetSysColor(COLOR_BTNSHADOW));
  }
  pDC->RestoreDC(saved);
  return TRUE;
}

// --- Mouse, tips, activation ------------------------------------------------------------------------

SECWorksheet* SECWorkbook::SheetAt(CPoint point) const {
  for (SECWorksheet* sheet : m_sheets) {
    workbook::TabPoints points;
    if (!visible(sheet) || !GetTabPolygon(sheet, points)) continue;
    CRgn region;
    if (region.CreatePolygonRgn(points.data(), int(points.size()), ALTERNATE) && region.PtInRegion(point)) return sheet;
  }
  return nullptr;
}

// A tab whose label fits gets no tip (-1). Tool ids are index + 1, so 0 is free to mean no tool.
// The tip rectangle is the polygon's bounding box. The text lives in the member m_strTipText, so
// the pointer handed out outlives this call.
INT_PTR SECWorkbook::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  SECWorksheet* sheet = SheetAt(point);
  if (!sheet) return SECMDIFrameWnd::OnToolHitTest(point, pTI);
  if (const_cast<SECWorkbook*>(this)->LabelFitsTab(sheet)) return -1;
  const int index = sheet->m_nIndex;
  if (pTI) {
    workbook::TabPoints points;
    GetTabPolygon(sheet, points);
    CRect box(points[0], points[0]);
    for (const POINT& p : points) {
      box.left = std::min(box.left, p.x);
      box.top = std::min(box.top, p.y);
      box.right = std::max(box.right, p.x);
      box.bottom = std::max(box.bottom, p.y);
    }
    m_strTipText = GetSheetLabel(sheet);
    pTI->hwnd = m_hWnd;
    pTI->uId = UINT_PTR(index + 1);
    pTI->rect = box;
    pTI->lpszText = m_strTipText.GetBuffer(0);
    m_strTipText.ReleaseBuffer();
  }
  return index + 1;
}

// On each mouse move the registered tool is swapped only when the tab under the mouse changes;
// m_nTipTool 0 means none is registered.
void SECWorkbook::RelayToTips(MSG* pMsg) {
  if (!m_pTips) return;
  CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
  if (pMsg->message == WM_MOUSEMOVE) {
    TOOLINFO info;
    INT_PTR hit = OnToolHitTest(point, &info);
    const UINT_PTR tool = hit > 0 && info.hwnd == m_hWnd ? UINT_PTR(hit) : 0;
    if (tool != m_nTipTool) {
      if (m_nTipTool) m_pTips->DelTool(this, m_nTipTool);
      if (tool) m_pTips->AddTool(info);
      m_nTipTool = tool;
    }
  }
  m_pTips->RelayEvent(pMsg);
}

// Only mouse messages aimed at the frame itself feed the tips.
BOOL SECWorkbook::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd == m_hWnd && framework::is_tip_mouse_message(pMsg->message)) RelayToTips(pMsg);
  return SECMDIFrameWnd::PreTranslateMessage(pMsg);
}

// The pressed flag raises the clicked tab, and UpdateWindow paints it before activation runs.
// Clicks on the active sheet's tab, or on a sheet CanActivateSheet refuses, change nothing.
void SECWorkbook::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_bWorkbookMode) {
    SECWorksheet* sheet = SheetAt(point);
    if (sheet && sheet != MDIGetActive() && CanActivateSheet(sheet)) {
      sheet->m_bPressed = TRUE;
      InvalidateSheetTab(sheet, FALSE);
      UpdateWindow();
      static_cast<CFrameWnd*>(sheet)->ActivateFrame(-1);
    }
  }
  SECMDIFrameWnd::OnLButtonDown(nFlags, point);
}

// Every pressed tab is released and repainted flat, wherever the button comes up.
void SECWorkbook::OnLButtonUp(UINT nFlags, CPoint point) {
  for (SECWorksheet* sheet : m_sheets) {
    if (!sheet->m_bPressed) continue;
    sheet->m_bPressed = FALSE;
    InvalidateSheetTab(sheet, FALSE);
  }
  SECMDIFrameWnd::OnLButtonUp(nFlags, point);
}

// Both the previously active tab and the new one are repainted, and the new index is recorded for
// the next change. The immediate repaint is skipped while the active child is maximized.
LRESULT SECWorkbook::OnActiveChanged(WPARAM, LPARAM) {
  if (SECWorksheet* last = GetSheet(m_nActiveSheet)) InvalidateSheetTab(last, FALSE);
  BOOL maximized = FALSE;
  auto* active = dynamic_cast<SECWorksheet*>(m_hWndMDIClient ? MDIGetActive(&maximized) : nullptr);
  int index = 0;
  if (active && FindSheet(active, index)) {
    InvalidateSheetTab(active, FALSE);
    m_nActiveSheet = index;
  }
  if (!maximized) UpdateWindow();
  return 0;
}

// Toggles the bar's visibility. Returning FALSE when no such bar exists lets the command route on
// to other handlers.
BOOL SECWorkbook::OnBarCheck(UINT nID) {
  CControlBar* bar = GetControlBar(nID);
  if (!bar) return FALSE;
  CFrameWnd::ShowControlBar(bar, !(bar->GetStyle() & WS_VISIBLE), FALSE);
  return TRUE;
}

// --- SECWorksheet -----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SECWorksheet, SECMDIChildWnd)

BEGIN_MESSAGE_MAP(SECWorksheet, SECMDIChildWnd)
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

SECWorksheet::~SECWorksheet() {
  // Only icons the sheet loaded itself are destroyed.
  if (m_bOwnIcon && m_hTabIcon) ::DestroyIcon(m_hTabIcon);
}

SECWorkbook* SECWorksheet::GetWorkbook() const {
  return m_hWnd ? dynamic_cast<SECWorkbook*>(GetMDIFrame()) : nullptr;
}

// The sheet registers with its book only after its window exists. m_bOwnIcon records whether the
// icon was loaded here and so must be destroyed by the sheet.
BOOL SECWorksheet::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!SECMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  if (SECWorkbook* book = GetWorkbook()) book->AddSheet(this);
  if (!m_hTabIcon) {
    m_hTabIcon = static_cast<HICON>(::LoadImage(nullptr, MAKEINTRESOURCE(int(nIDResource)), IMAGE_ICON,
                                                workbook::kIconSize, workbook::kIconSize, 0));
    m_bOwnIcon = m_hTabIcon != nullptr;
  }
  return TRUE;
}

// The sheet leaves its book while its window still exists, so GetWorkbook can still find the
// frame.
void SECWorksheet::OnDestroy() {
  if (SECWorkbook* book = GetWorkbook()) book->RemoveSheet(this);
  CFrameWnd::OnDestroy();
}

// Default runs first, so the new visibility is in place when the tabs are repainted.
void SECWorksheet::OnShowWindow(BOOL, UINT) {
  Default();
  // A hidden sheet takes no tab place: the tabs right of it move.
  if (SECWorkbook* book = GetWorkbook()) book->InvalidateSheetTab(this, TRUE);
}

// A title update may change the label, and with it the tab width.
void SECWorksheet::OnUpdateFrameTitle(BOOL bAddToTitle) {
  SECMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
  if (SECWorkbook* book = GetWorkbook()) book->SheetLabelChanged(this);
}

// When the sheet has no shared menu but a menu id is set, the -1 pair asks the client to refresh
// the tabs without the default menu handling.
void SECWorksheet::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) {
  SECMDIChildWnd::OnUpdateFrameMenu(bActivate, pActivateWnd, hMenuAlt);
  if (!m_hMenuShared && m_bMenuIDSet) {
    if (HWND client = GetMDIClient()) ::SendMessage(client, WM_SECWB_REFRESHSHEETS, WPARAM(-1), LPARAM(-1));
  }
}

// --- SECControlBarWorksheet -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SECControlBarWorksheet, SECWorksheet)

BEGIN_MESSAGE_MAP(SECControlBarWorksheet, SECWorksheet)
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_SHOWWINDOW()
  ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

SECControlBarWorksheet::SECControlBarWorksheet() : m_host(this) {}

// Without the client edge the hosted bar fills the frame.
BOOL SECControlBarWorksheet::PreCreateWindow(CREATESTRUCT& cs) {
  cs.dwExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
  return SECWorksheet::PreCreateWindow(cs);
}

// The frame's client area is the host's dock bar.
BOOL SECControlBarWorksheet::OnCreateClient(LPCREATESTRUCT, CCreateContext*) { return m_host.CreateDockBar(); }

// After layout, the dock bar's text becomes the tab label, and the tab is repainted only when that
// text changed.
void SECControlBarWorksheet::RecalcLayout(BOOL bNotify) {
  if (m_bInRecalcLayout) return;
  SECWorksheet::RecalcLayout(bNotify);
  m_host.UpdateCaption();
  // The tab shows the bar's title.
  CString title;
  if (m_host.m_wndDockBar.m_hWnd) m_host.m_wndDockBar.GetWindowText(title);
  if (title != m_strLabel) {
    m_strLabel = title;
    if (SECWorkbook* book = GetWorkbook()) book->InvalidateSheetTab(this, FALSE);
  }
}

// The bar is fitted to the new size before the base class lays out the frame.
void SECControlBarWorksheet::OnSize(UINT nType, int cx, int cy) {
  m_host.FitBar(nType, cx, cy);
  SECWorksheet::OnSize(nType, cx, cy);
}

// The frame is closed only when the host does not hide the bar instead.
void SECControlBarWorksheet::OnClose() {
  if (!m_host.HideBar()) SECWorksheet::OnClose();
}

void SECControlBarWorksheet::OnShowWindow(BOOL bShow, UINT nStatus) {
  SECWorksheet::OnShowWindow(bShow, nStatus);
  m_host.RefreshMenu();
}

// The position is stored after Default has applied it.
void SECControlBarWorksheet::OnWindowPosChanged(WINDOWPOS*) {
  Default();
  m_host.StorePosition();
}

// --- SECWorkbookClient ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(SECWorkbookClient, CWnd)

BEGIN_MESSAGE_MAP(SECWorkbookClient, CWnd)
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_SIZE()
  ON_WM_CAPTURECHANGED()
  ON_WM_WINDOWPOSCHANGING()
  ON_MESSAGE(WM_MDISETMENU, &SECWorkbookClient::OnMDISetMenu)
  ON_MESSAGE(WM_SECWB_REFRESHSHEETS, &SECWorkbookClient::OnMDISetMenu)
END_MESSAGE_MAP()

SECWorkbookClient::SECWorkbookClient() = default;
SECWorkbookClient::~SECWorkbookClient() = default;

// The rectangle shrinks by the margins but never turns inside out. 0..100 with 10 on each side
// becomes 10..90; 0..15 becomes 10..10.
void SECWorkbookClient::CalcWindowRect(LPRECT lpClientRect, UINT) {
  lpClientRect->left += m_nLeft;
  lpClientRect->top += m_nTop;
  lpClientRect->right = std::max(lpClientRect->left, LONG(lpClientRect->right - m_nRight));
  lpClientRect->bottom = std::max(lpClientRect->top, LONG(lpClientRect->bottom - m_nBottom));
}

void SECWorkbookClient::SetMargins(int nLeft, int nRight, int nTop, int nBottom) {
  m_nLeft = nLeft;
  m_nRight = nRight;
  m_nTop = nTop;
  m_nBottom = nBottom;
}

void SECWorkbookClient::GetMargins(int& nLeft, int& nRight, int& nTop, int& nBottom) const {
  nLeft = m_nLeft;
  nRight = m_nRight;
  nTop = m_nTop;
  nBottom = m_nBottom;
}

// Default runs first, then the frame's proposed rectangle is pulled in by the margins.
void SECWorkbookClient::OnWindowPosChanging(WINDOWPOS* pos) {
  Default();
  // The frame's layout gives the client the whole rest of the frame; it keeps its margins.
  auto* frame = dynamic_cast<CFrameWnd*>(Frame());
  // Only positions set during the frame's own layout, with both a move and a size, are adjusted.
  if (!frame || !frame->m_bInRecalcLayout || (pos->flags & (SWP_NOSIZE | SWP_NOMOVE))) return;
  CRect rect(pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy);
  CalcWindowRect(&rect);
  pos->x = rect.left;
  pos->y = rect.top;
  pos->cx = rect.Width();
  pos->cy = rect.Height();
}

// Fills with the desktop colour, then draws a fixed name in bold 24 point at the bottom-right
// corner. The height is 24 points scaled by the DC's vertical dots per inch: 32 pixels at 96. The
// drawn rectangle becomes m_rectHot, the area the mouse handlers treat as the link.
BOOL SECWorkbookClient::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BACKGROUND));
  LOGFONT lf{};
  lf.lfHeight = -MulDiv(24, pDC->GetDeviceCaps(LOGPIXELSY), 72);
  lf.lfWeight = FW_BOLD;
  lf.lfPitchAndFamily = 17;
  std::strncpy(lf.lfFaceName, "Times New Roman CE", sizeof(lf.lfFaceName) - 1);
  CFont font;
  font.CreateFontIndirect(&lf);
  const int saved = pDC->SaveDC();
  pDC->SelectObject(&font);
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  const CString text("LumoKAL");
  const CSize size = pDC->GetTextExtent(text);
  CRect rect(client.right - size.cx - m_nRight - tm.tmAveCharWidth / 2, client.bottom - size.cy - m_nTop - tm.tmHeight / 5,
             client.right, client.bottom);
  m_rectHot = rect;
  pDC->SetBkMode(TRANSPARENT);
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  const int shift = tm.tmAveCharWidth / 5;
  // Dark right, light left, the face colour in place: an embossed name.
  CRect part = rect;
  part.left += shift;
  pDC->SetTextColor(RGB(0, 0, 0));
  pDC->DrawText(text, &part, format);
  part = rect;
  part.left -= shift;
  pDC->SetTextColor(RGB(255, 255, 255));
  pDC->DrawText(text, &part, format);
  part = rect;
  pDC->SetTextColor(::GetSysColor(COLOR_BTNFACE));
  pDC->DrawText(text, &part, format);
  pDC->RestoreDC(saved);
  return TRUE;
}

namespace {

// Whether a visible child of `parent` lies under the client point.
bool over_child(HWND parent, CPoint point) {
  POINT screen = point;
  ::ClientToScreen(parent, &screen);
  for (HWND child = ::GetTopWindow(parent); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CRect rect;
    if (::IsWindowVisible(child) && ::GetWindowRect(child, &rect) && rect.PtInRect(screen)) return true;
  }
  return false;
}

}  // namespace

// The mouse is captured while over the name, so leaving it still produces a move here that
// restores the arrow and releases capture.
void SECWorkbookClient::OnMouseMove(UINT, CPoint point) {
  Default();
  // Only the name itself is hot; a child frame over it keeps the mouse.
  const bool hot = m_rectHot.PtInRect(point) && !over_child(m_hWnd, point);
  if (hot) {
    ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(106)));
    if (::GetCapture() != m_hWnd) SetCapture();
  } else if (::GetCapture() == m_hWnd) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    ::ReleaseCapture();
  }
}

// Any loss of capture restores the arrow cursor.
void SECWorkbookClient::OnCaptureChanged(CWnd*) {
  Default();
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// A click on the name opens m_strLinkAddress through the shell, and only when an address is set.
void SECWorkbookClient::OnLButtonDown(UINT, CPoint point) {
  Default();
  if (!m_rectHot.PtInRect(point) || over_child(m_hWnd, point) || m_strLinkAddress.IsEmpty()) return;
  shell::open_url(m_strLinkAddress);
}

// The first size is only recorded. A size that is unchanged, or is 4 larger each way while the
// client area still equals the old size, leaves m_sizeLast alone and skips the repaint.
void SECWorkbookClient::OnSize(UINT, int cx, int cy) {
  Default();
  const CSize size(cx, cy);
  if (!m_bSized) {
    m_bSized = TRUE;
    m_sizeLast = size;
    return;
  }
  CRect client;
  GetClientRect(&client);
  if (size == m_sizeLast + CSize(4, 4) && client.Size() == m_sizeLast) return;
  if (size == m_sizeLast) return;
  m_sizeLast = size;
  // The name follows the corner.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_ERASENOW);
}

// The -1 pair marks the refresh message, which skips the default MDI menu handling. Either way the
// frame is told the active sheet may have changed.
LRESULT SECWorkbookClient::OnMDISetMenu(WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (wParam != WPARAM(-1) && lParam != LPARAM(-1)) result = Default();
  if (CWnd* frame = Frame()) frame->SendMessage(WM_SECWB_ACTIVECHANGED, 0, 0);
  return result;
}
