/*
 * Prints two kinds of page-framed jobs: the rows of a report list as a table, and one picture.
 * Both share a frame of margins, fonts, header and footer. CPageFramedJob reads the margins from
 * the user's settings, creates the three fonts in BeginPrinting and frees them in EndPrinting. Its
 * ComputeBody turns the margins plus the header and footer room into the body rectangle each page
 * draws in. The list job copies column widths, formats and titles from the header control in
 * DoPreparePrinting, measures fonts and each column's widest text in BeginPrinting, and counts
 * pages by running LayOutRows without drawing; PrintPage replays that counting to find its first
 * row, then draws.
 */
#include "shell/print/list_print_job.h"

#include <algorithm>
#include <numeric>

#include "pictures/image/image_file.h"
#include "platform/controls/header_ctrl.h"
#include "platform/controls/list_ctrl.h"
#include "shell/lumo_app.h"
#include "shell/print/page_furniture.h"
#include "shell/print/print_texts.h"

namespace printjob {

// With five widths the widths are ignored and the boundaries are fixed: at 600 dpi the second sits
// 180 units right of left and the fourth 900 units left of right. Otherwise each boundary is left
// plus the running share of the widths: widths 100 and 300 over a 400-unit body give 0, 100 and
// 400 past left.
std::vector<int> ListColumns(int left, int right, const std::vector<int>& widths, int dpi,
                             const std::vector<int>& texts) {
  std::vector<int> x;
  if (widths.size() == 5) {
    x = {left, left + DeviceUnits(90, dpi), left + DeviceUnits(320, dpi), right - DeviceUnits(450, dpi),
         right - DeviceUnits(100, dpi), right};
  } else {
    // Clamping the sum to at least 1 keeps the division defined when every width is zero; negative
    // widths count as zero below.
    const int64_t total = std::max<int64_t>(1, std::accumulate(widths.begin(), widths.end(), int64_t{0}));
    int64_t running = 0;
    x.push_back(left);
    for (int w : widths) {
      running += std::max(w, 0);
      // The 64-bit product keeps running times the body width from overflowing int on wide lists.
      x.push_back(left + int(running * (right - left) / total));
    }
  }
  // A cell prints on one line cut at its column's edge: a column too narrow for its widest text
  // (a position of four digits, a row number past 999) moves the next boundary right, with a gap
  // before the next column's text, up to the body's right edge.
  for (size_t c = 0; c + 2 < x.size() && c < texts.size(); ++c) {
    // Only inner boundaries move, so the right edge and the last column's width stay as computed.
    // Example at 300 dpi: x[c] = 100 with a widest text of 200 gives a next boundary of at least
    // 312, capped at right.
    if (texts[c] > 0) x[c + 1] = std::min(right, std::max(x[c + 1], x[c] + texts[c] + DeviceUnits(12, dpi)));
  }
  // A narrow page keeps the boundaries in order.
  for (size_t i = 1; i < x.size(); ++i) x[i] = std::max(x[i], x[i - 1]);
  return x;
}

// A picture with no width or height gives an empty rectangle at the body's top-left corner, so
// nothing is stretched.
CRect PictureRect(CSize pixels, CSize dpi, const CRect& body) {
  if (pixels.cx <= 0 || pixels.cy <= 0) return CRect(body.left, body.top, body.left, body.top);
  // Natural size in device units: 300 pixels on a 600-dpi printer is 1200 units.
  const double natural_w = double(pixels.cx) * dpi.cx / 150.0, natural_h = double(pixels.cy) * dpi.cy / 150.0;
  // The scale never exceeds 1, so small pictures keep their natural size; a 1200-unit picture in a
  // 600-unit body, with room in height, gets 0.5.
  const double scale = std::min({1.0, body.Width() / natural_w, body.Height() / natural_h});
  const int w = int(natural_w * scale), h = int(natural_h * scale);
  // Centring: a 600-unit picture in a 1000-unit body starts 200 units right of its left edge.
  const int x = body.left + std::max(0, (body.Width() - w) / 2);
  const int y = body.top + std::max(0, (body.Height() - h) / 2);
  return CRect(x, y, x + w, y + h);
}

}  // namespace printjob

// --- Shared ---------------------------------------------------------------------------------------

CPageFramedJob::CPageFramedJob() { ReadSettings(); }

// Without an application object the defaults from the header stay. The margins are millimetres,
// converted per device by BodyRectOf; notesHeight takes m_nNotesWidth.
void CPageFramedJob::ReadSettings() {
  if (CLumoApp* app = LumoApp()) {
    const CUserData& s = app->GetUserData();
    marginLeft = s.m_nMarginLeft;
    marginTop = s.m_nMarginTop;
    marginRight = s.m_nMarginRight;
    marginBottom = s.m_nMarginBottom;
    notesHeight = s.m_nNotesWidth;
  }
}

// Each run creates the three fonts on the printer's DC here, and EndPrinting deletes them, so the
// CFont objects are empty again between runs.
void CPageFramedJob::BeginPrinting(CDC* pDC, CPrintInfo*) {
  printdraw::MakeFont(bodyFont, pDC, bodyFace, bodySize, FW_NORMAL);
  printdraw::MakeFont(headerFont, pDC, headerFace, headerSize, FW_BOLD);
  printdraw::MakeFont(footerFont, pDC, footerFace, footerSize, FW_NORMAL);
}

void CPageFramedJob::EndPrinting(CDC*, CPrintInfo*) {
  bodyFont.DeleteObject();
  headerFont.DeleteObject();
  footerFont.DeleteObject();
}

// Settings are read again on every call, so counting and each page use the same current margins.
// The header gets at least minHeaderHeight. footerHeight is stored for the caller to place the
// footer.
CRect CPageFramedJob::ComputeBody(CDC* dc, const CString& page_text) {
  ReadSettings();
  CRect body = printjob::BodyRectOf(dc, CRect(marginLeft, marginTop, marginRight, marginBottom));
  const int header = std::max(printdraw::HeaderRoom(dc, body, headerText, page_text, &headerFont), minHeaderHeight);
  footerHeight = printdraw::FooterRoom(dc, body, footerText, &footerFont);
  return printdraw::KeepFurnitureOnPaper(dc, body, header, footerHeight);
}

// --- List -----------------------------------------------------------------------------------------

BOOL CListCtrlPrintJob::DoPreparePrinting(CPrintInfo* pInfo, BOOL bDirect) {
  pInfo->SetMinPage(1);
  // Without a list window nothing can be printed, and Print stops before any dialog.
  if (!list || !list->m_hWnd) return FALSE;
  rowCount = list->GetItemCount();
  CHeaderCtrl* header = list->GetHeaderCtrl();
  columnCount = header ? header->GetItemCount() : 0;
  // An empty list, or one without header columns, prints nothing.
  if (rowCount <= 0 || columnCount <= 0) return FALSE;
  // The vectors take one entry per column first, so a column whose GetItem fails keeps width 0,
  // format 0 and an empty title, and indexing by column stays in range.
  columnFormat.assign(size_t(columnCount), 0);
  columnWidth.assign(size_t(columnCount), 0);
  columnTitle.assign(size_t(columnCount), CString());
  for (int c = 0; c < columnCount; ++c) {
    // Zeroed so the title reads as empty when the header writes no text.
    char text[513] = {};
    HDITEM item;
    item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = c == 0 ? 4 : c == 1 ? 128 : 512;
    if (!header->GetItem(c, &item)) continue;
    columnWidth[size_t(c)] = item.cxy;
    columnFormat[size_t(c)] = item.fmt;
    columnTitle[size_t(c)] = text;
  }
  // Shows the print dialog with the page range the base class sets up.
  return CPrinterJob::DoPreparePrinting(pInfo, bDirect);
}

// An empty format gives an empty page text; PrintListRows empties it when page numbers are off.
CString CListCtrlPrintJob::PageText(int page, int pages) const {
  CString text;
  if (!pageFormat.IsEmpty()) text.Format(pageFormat, page, pages);
  return text;
}

void CListCtrlPrintJob::BeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  CPageFramedJob::BeginPrinting(pDC, pInfo);
  auto measure = [&](CFont& font, int& width, int& height) {
    CFont* old = pDC->SelectObject(&font);
    const CSize x = pDC->GetTextExtent(CString("X"));
    pDC->SelectObject(old);
    width = x.cx;
    height = x.cy;
  };
  // Line heights come from the height of "X" in each font.
  measure(bodyFont, bodyCharWidth, bodyLineHeight);
  measure(headerFont, headerCharWidth, headerLineHeight);
  measure(footerFont, footerCharWidth, footerLineHeight);
  // Four device units of leading for body and header lines; the footer's height stays as measured.
  bodyLineHeight += 4;
  headerLineHeight += 4;
  // The widest text of each column printed on one line, its title among them.
  columnText.assign(size_t(columnCount), 0);
  CFont* old = pDC->SelectObject(&bodyFont);
  // The last column is skipped: it prints wrapped in its own box under each row, not in a column
  // of its own.
  for (int c = 0; c + 1 < columnCount; ++c) {
    int& widest = columnText[size_t(c)];
    widest = pDC->GetTextExtent(columnTitle[size_t(c)]).cx;
    // Every row's text is measured once here, so the cost grows with rows times columns.
    for (int row = 0; row < rowCount; ++row) widest = std::max(widest, int(pDC->GetTextExtent(list->GetItemText(row, c)).cx));
  }
  pDC->SelectObject(old);
  // The pages are counted by laying every row out as printing will.
  int pages = 0;
  // Counting and printing both reserve header room for page 9999 of 9999, so the body, and with it
  // the page breaks, never change once the real total is known.
  const CString widest = PageText(9999, 9999);
  // LayOutRows always places at least one row per page, so this loop advances and ends.
  for (int row = 0; row < rowCount; ++pages) {
    const CRect body = ComputeBody(pDC, widest);
    row = LayOutRows(pDC, body, row, false);
  }
  pInfo->SetMaxPage(UINT(std::max(pages, 1)));
  // Printing starts again from the first row after counting moved through them all.
  nextRow = 0;
}

int CListCtrlPrintJob::LayOutRows(CDC* dc, const CRect& body_in, int first, bool draw) {
  // Vertical distances use the vertical resolution; the column boundaries below use the horizontal
  // one.
  const int dpi = dc->GetDeviceCaps(LOGPIXELSY);
  auto u = [dpi](int dots) { return printjob::DeviceUnits(dots, dpi); };
  CRect body = body_in;
  // Recomputed on every call, since the body can differ between calls.
  columnX = printjob::ListColumns(body.left, body.right, columnWidth, dc->GetDeviceCaps(LOGPIXELSX), columnText);
  CFont* old = dc->SelectObject(&bodyFont);
  const int lh = bodyLineHeight;
  // The column titles.
  if (draw) {
    // A rule above the titles, and under them a double rule: one at the band's bottom and one 3
    // dots higher.
    dc->MoveTo(body.left, body.top);
    dc->LineTo(body.right, body.top);
    dc->MoveTo(body.left, body.top + lh);
    dc->LineTo(body.right, body.top + lh);
    dc->MoveTo(body.left, body.top + lh - u(3));
    dc->LineTo(body.right, body.top + lh - u(3));
    for (int c = 0; c + 1 < columnCount; ++c) {
      const int fmt = columnFormat[size_t(c)] & HDF_JUSTIFYMASK;
      const UINT align = fmt == HDF_CENTER ? DT_CENTER : fmt == HDF_RIGHT ? DT_RIGHT : DT_LEFT;
      CRect cell(columnX[size_t(c)], body.top, columnX[size_t(c) + 1], body.top + lh);
      dc->DrawText(columnTitle[size_t(c)], &cell, align | DT_SINGLELINE | DT_VCENTER);
    }
  }
  body.top += lh;
  const int last = columnCount - 1;
  // The wrapped last column starts 50 dots past the second column's left edge (the first's with
  // one column), never past the body's right edge.
  const int wrap_left = std::min<int>(int(body.right), (columnCount > 1 ? columnX[1] : columnX[0]) + u(50));
  auto last_height = [&](int row) {
    CRect box(wrap_left, 0, body.right, 0);
    const CString text = list->GetItemText(row, last);
    if (text.IsEmpty()) return 0;
    // DT_CALCRECT only measures: the box keeps its width and gets the height the wrapped text
    // needs. An empty text is 0 tall.
    dc->DrawText(text, &box, DT_CALCRECT | DT_WORDBREAK | DT_LEFT);
    return int(box.Height());
  };
  int y = body.top;
  int row = first;
  while (row < rowCount) {
    // Row geometry at 300 dpi with lh = 50, y = 0 and a wrapped height of 100: cells at 16,
    // wrapped text from 61, bottom rule at 167.
    const int top = y + u(16);
    const int below = top + lh - u(5);
    const int height = last_height(row);
    const int after = below + height + u(6);
    // A row that does not fit waits for the next page, unless the page has nothing yet.
    if (after > body.bottom && row > first) break;
    if (draw) {
      for (int c = 0; c < last; ++c) {
        // Without a header control the cells fall back to left alignment.
        const int fmt = list->GetHeaderCtrl() ? columnFormat[size_t(c)] & HDF_JUSTIFYMASK : HDF_LEFT;
        const UINT align = fmt == HDF_CENTER ? DT_CENTER : fmt == HDF_RIGHT ? DT_RIGHT : DT_LEFT;
        CRect cell(columnX[size_t(c)], top, columnX[size_t(c) + 1], top + lh);
        // DT_NOPREFIX prints an ampersand as it is, not as an underline marker.
        dc->DrawText(list->GetItemText(row, c), &cell, align | DT_SINGLELINE | DT_NOPREFIX);
      }
      CRect wrapped(wrap_left, below, body.right, below + height);
      dc->DrawText(list->GetItemText(row, last), &wrapped, DT_WORDBREAK | DT_LEFT | DT_NOPREFIX);
      dc->MoveTo(body.left, after);
      dc->LineTo(body.right, after);
    }
    y = after;
    ++row;
  }
  dc->SelectObject(old);
  // Equals rowCount once every row is placed.
  return row;
}

void CListCtrlPrintJob::PrintPage(CDC* pDC, CPrintInfo* pInfo) {
  // Pages printed out of order (a range, backwards) start at the rows counting put on them.
  const CString widest = PageText(9999, 9999);
  int row = 0;
  // Printing page n lays out the n-1 pages before it again without drawing; it reaches the same
  // rows as counting because both use the same body and page text.
  for (UINT page = 1; page < pInfo->m_nCurPage && row < rowCount; ++page) {
    row = LayOutRows(pDC, ComputeBody(pDC, widest), row, false);
  }
  nextRow = row;
  pageRect = ComputeBody(pDC, widest);
  // Transparent text leaves the rules and anything under the text visible.
  const int old_mode = pDC->SetBkMode(TRANSPARENT);
  printdraw::Header(pDC, pageRect, headerText, PageText(int(pInfo->m_nCurPage), int(pInfo->GetMaxPage())),
                    &headerFont, false);
  nextRow = LayOutRows(pDC, pageRect, nextRow, true);
  if (nextRow >= rowCount) pInfo->m_bContinuePrinting = FALSE;
  printdraw::Footer(pDC, pageRect, footerText, &footerFont);
  pDC->SetBkMode(old_mode);
}

// pageFormat is cleared first, so page numbers appear only when the setting asks. Without an
// application neither page numbers nor a footer are printed.
BOOL PrintListRows(CListCtrl& list, const CString& heading) {
  CListCtrlPrintJob job;
  job.list = &list;
  job.headerText = heading;
  job.pageFormat.Empty();
  if (CLumoApp* app = LumoApp()) {
    const CUserData& settings = app->GetUserData();
    if (settings.m_bPageNumbers) job.pageFormat = "Strona %d / %d";
    job.footerText = printtext::WorkInfoFromSettings(settings, app->GetDocumentData());
  }
  // FALSE when there were no rows, the dialog was cancelled or printing failed.
  return job.Print();
}

// --- Picture --------------------------------------------------------------------------------------

BOOL CBMPPrintJob::DoPreparePrinting(CPrintInfo* pInfo, BOOL bDirect) {
  // One page: the progress counts one page, not the open-ended range of a job that cannot count.
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(1);
  return CPrinterJob::DoPreparePrinting(pInfo, bDirect);
}

void CBMPPrintJob::PrintPage(CDC* pDC, CPrintInfo*) {
  // No page text, so the header carries no page number.
  pageRect = ComputeBody(pDC, CString());
  const int old_mode = pDC->SetBkMode(TRANSPARENT);
  CFont* old_font = pDC->SelectObject(&bodyFont);
  // Without an image the page still gets its footer, and the header is left out.
  if (image) {
    printdraw::Header(pDC, pageRect, headerText, CString(), &headerFont, false);
    printedRect = printjob::PictureRect(CSize(image->GetWidth(), image->GetHeight()),
                                        CSize(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY)),
                                        pageRect);
    // A picture with a palette prints through it, and the DC's previous palette is restored after
    // drawing.
    CPalette* old_palette = image->GetPalette() ? pDC->SelectPalette(image->GetPalette(), TRUE) : nullptr;
    image->Stretch(pDC, printedRect.left, printedRect.top, printedRect.Width(), printedRect.Height());
    if (old_palette) pDC->SelectPalette(old_palette, TRUE);
  }
  printdraw::Footer(pDC, pageRect, footerText, &footerFont);
  pDC->SelectObject(old_font);
  pDC->SetBkMode(old_mode);
}
