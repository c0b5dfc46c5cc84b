/*
 * Implements the device over a Qt paged paint device. A document opens at start_doc, each
 * start_page opens or advances a page on one shared painter, and every drawing call first goes
 * through page(), which returns that painter clipped to the draw state, or null outside a page. A
 * document bound for a file paints into a second QPdfWriter over an in-memory buffer whose layout
 * and resolution copy the device, and end_doc writes the buffer whole; otherwise the painter
 * paints on the device itself. close_doc is the only place in_doc_ is cleared, and end_doc,
 * abort_doc, a FALSE abort procedure and the destructor all leave the document through it.
 */
#include "platform/gdi/paged_device.h"

#include <QPageSize>
#include <QPainterPath>

#include "platform/base/cp1250.h"
#include "platform/base/os_file.h"
#include "platform/gdi/core/device_context.h"
#include "platform/gdi/font_mapping.h"
#include "platform/gdi/qt_raster_device.h"

namespace gdi {

namespace {

// The colour is fully opaque whatever the upper byte of the COLORREF holds.
QColor qcolour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A null or unknown style, or a pattern brush without a bitmap, gives Qt's empty brush, which
// fills nothing.
QBrush qbrush(const BrushSpec& b) {
  switch (b.style) {
    case BS_SOLID: return QBrush(qcolour(b.color));
    case BS_HATCHED: {
      static const Qt::BrushStyle styles[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                              Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      // Out-of-range hatch indexes are clamped onto the six patterns rather than read past the
      // table, so -1 draws horizontal lines and 9 a diagonal cross.
      return QBrush(qcolour(b.color), styles[std::clamp(b.hatch, 0, 5)]);
    }
    case BS_PATTERN:
      if (b.pattern) {
        const Bitmap& p = *b.pattern;
        // The image only borrows the bitmap's rows of width * 4 bytes; the copy lets the brush
        // outlive the bitmap.
        QImage image(reinterpret_cast<const uchar*>(p.row(0)), p.width(), p.height(),
                     qsizetype(p.width()) * 4, QImage::Format_RGB32);
        return QBrush(image.copy());
      }
      return QBrush();
    default: return QBrush();
  }
}

// Only operations that put down the pen or brush as it is (or black or white) reach paper.
bool paints(unsigned code) { return code == 0xF0 || code == 0x00 || code == 0xFF || code == 0xCC; }

}  // namespace

// The caller keeps ownership of device; owned_ stays null and own_file_ empty, so documents paint
// on the device unless start_doc names a file.
PagedDevice::PagedDevice(QPagedPaintDevice* device, std::function<void()> withdraw)
    : device_(device), withdraw_(std::move(withdraw)) {}

// The owned writer has no file of its own; it holds the page size, zero margins and resolution
// that caps and start_doc read, while a document with a path paints into file_writer_.
PagedDevice::PagedDevice(const std::string& path, int dpi, double width_mm, double height_mm)
    : owned_(std::make_unique<QPdfWriter>(QString())), device_(owned_.get()), own_file_(path) {
  owned_->setResolution(dpi);
  owned_->setPageSize(QPageSize(QSizeF(width_mm, height_mm), QPageSize::Millimeter));
  owned_->setPageMargins(QMarginsF(0, 0, 0, 0));
}

// A document never ended is abandoned, as the platform drops an unfinished job with its context.
PagedDevice::~PagedDevice() { close_doc(); }

// Sizes are in device pixels and millimetres; printable and physical sizes are reported the same,
// and indexes not listed answer 0.
int PagedDevice::caps(int index) const {
  switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    case HORZRES:
    case PHYSICALWIDTH: return device_->width();
    case VERTRES:
    case PHYSICALHEIGHT: return device_->height();
    case HORZSIZE: return device_->widthMM();
    case VERTSIZE: return device_->heightMM();
    case LOGPIXELSX: return device_->logicalDpiX();
    case LOGPIXELSY: return device_->logicalDpiY();
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    default: return 0;
  }
}

// Memory contexts made from this device are raster devices at its horizontal resolution, so their
// bitmaps reach the page through transfer.
std::unique_ptr<Device> PagedDevice::create_compatible() const {
  return std::make_unique<QtRasterDevice>(device_->logicalDpiX());
}

// glyphs fetches the font again at the same vertical resolution, so both hit the same cached font;
// kerning pairs are measured on the first realization.
std::shared_ptr<const FontMetrics> PagedDevice::realize_font(const LOGFONT& lf) {
  return with_kerning(qt_font(lf, device_->logicalDpiY()));
}

// The clip is set again on every call because the painter is shared and glyphs may have narrowed
// it; a clip of several rectangles becomes their union.
QPainter* PagedDevice::page(const DrawState& s) {
  // Also null when the painter failed to begin, so drawing between pages or in a failed document
  // is dropped.
  if (!in_page_ || !painter_.isActive()) return nullptr;
  if (s.clip) {
    QRegion region;
    for (const RECT& r : s.clip->rects()) region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    painter_.setClipRegion(region);
  } else {
    painter_.setClipping(false);
  }
  return &painter_;
}

void PagedDevice::fill(const RECT& r, DWORD rop3, const DrawState& s) {
  // The operation's index sits in bits 16 to 23 of rop3.
  unsigned code = (rop3 >> 16) & 0xFF;
  QPainter* p = page(s);
  if (!p || !paints(code)) return;
  QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  // 0x00 and 0xFF ignore the brush; the other accepted codes fill with it.
  if (code == 0x00) p->fillRect(rect, Qt::black);
  else if (code == 0xFF) p->fillRect(rect, Qt::white);
  else p->fillRect(rect, qbrush(s.brush));
}

void PagedDevice::polyline(std::span<const POINT> points, const DrawState& s) {
  QPainter* p = page(s);
  // Mix modes other than copying cannot be shown on paper, so such lines draw nothing.
  if (!p || s.pen.style == PS_NULL || s.rop2 != R2_COPYPEN) return;
  static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                        Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
  // The style indexes the table by its value, clamped to the last entry, so larger styles draw
  // solid; widths below 1 draw one pixel wide.
  QPen pen(qcolour(s.pen.color), std::max(1, s.pen.width), styles[std::min<UINT>(s.pen.style, 6)]);
  p->setPen(pen);
  QPolygon poly;
  for (const POINT& pt : points) poly << QPoint(pt.x, pt.y);
  p->drawPolyline(poly);
}

// All polygons fill as one path so the fill mode also decides their overlaps; each is then
// outlined through polyline, which applies the pen checks.
void PagedDevice::polygons(std::span<const std::vector<POINT>> polys, const DrawState& s) {
  QPainter* p = page(s);
  if (!p || s.rop2 != R2_COPYPEN) return;
  QPainterPath path;
  path.setFillRule(s.poly_fill_mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  for (const auto& poly : polys) {
    QPolygon q;
    for (const POINT& pt : poly) q << QPoint(pt.x, pt.y);
    path.addPolygon(q);
    path.closeSubpath();
  }
  if (s.brush.style != BS_NULL) p->fillPath(path, qbrush(s.brush));
  for (const auto& poly : polys) {
    std::vector<POINT> closed(poly);
    // Repeating the first point closes the outline; an empty polygon stays empty and draws
    // nothing.
    if (!closed.empty()) closed.push_back(poly.front());
    polyline(closed, s);
  }
}

void PagedDevice::glyphs(POINT origin, std::string_view text, std::span<const int> advances,
                         const FontMetrics& metrics, const DrawState& s, const RECT* clip) {
  QPainter* p = page(s);
  if (!p) return;
  // A call's clip rectangle narrows the state's clip, or stands alone when there is none; page()
  // resets it on the next call.
  if (clip) p->setClipRect(QRect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top),
                           s.clip ? Qt::IntersectClip : Qt::ReplaceClip);
  // The metrics carry the logical font they were realized from, so this finds, or remakes after a
  // cache reset, the font realize_font made.
  std::shared_ptr<QtFont> font = qt_font(metrics.font, device_->logicalDpiY());
  p->setFont(font->font);
  p->setPen(qcolour(s.text_color));
  // One glyph run at the context's advances, so the layout matches the measuring and the text stays
  // text; the line is laid out from (0, 0) and turned about the origin.
  int width = 0;
  // The baseline lies the ascent below the origin, so origin is the top of the text cell.
  const QGlyphRun run = glyph_run(*font, text, advances, metrics.tm.tmAscent, width);
  // save and restore keep the translation and rotation from reaching later calls on the shared
  // painter.
  p->save();
  p->translate(origin.x, origin.y);
  // The angle is negated because Qt's rotation turns clockwise when y grows downward.
  if (TextTurn turn(metrics.font.lfEscapement); turn.turned()) p->rotate(-turn.degrees());
  p->drawGlyphRun(QPointF(0, 0), run);
  p->restore();
}

void PagedDevice::transfer(const RECT& dst, const PixelBuffer* src, const RECT& src_rect, DWORD rop3,
                           const DrawState& s) {
  QPainter* p = page(s);
  unsigned code = (rop3 >> 16) & 0xFF;
  if (!p || !src || !paints(code)) return;
  // Only a plain source copy needs the bitmap; the black, white and brush codes fill the
  // destination.
  if (code != 0xCC) {
    fill(dst, rop3, s);
    return;
  }
  // The stride counts 32-bit pixels, hence * 4; copying the source rectangle detaches it from the
  // buffer.
  QImage image(reinterpret_cast<const uchar*>(src->bits), src->width, src->height,
               qsizetype(src->stride) * 4, QImage::Format_RGB32);
  QImage part = image.copy(QRect(src_rect.left, src_rect.top, src_rect.right - src_rect.left,
                                 src_rect.bottom - src_rect.top));
  if (src->monochrome) {
    // Black takes the text colour, white the background colour.
    QImage coloured(part.size(), QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y)
      for (int x = 0; x < part.width(); ++x)
        coloured.setPixel(x, y, pixel_of((part.pixel(x, y) & 0xFFFFFF) ? s.bk_color : s.text_color));
    part = coloured;
  }
  // A destination of another size scales the bitmap to fit.
  p->drawImage(QRect(dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top), part);
}

// A one-pixel rectangle; the mix mode is not consulted, and only an open page is drawn on.
void PagedDevice::set_pixel(POINT pt, COLORREF c, const DrawState& s) {
  if (QPainter* p = page(s)) p->fillRect(QRect(pt.x, pt.y, 1, 1), qcolour(c));
}

int PagedDevice::start_doc(std::string_view name, const char* output) {
  // A second StartDoc fails while one is open; the file error is cleared for each new document.
  if (in_doc_) return SP_ERROR;
  file_error_ = base::OsError::None;
  // A StartDoc output name, converted from CP1250, overrides the context's own file; a printer
  // without one paints on the printer.
  file_ = output && *output ? base::cp1250::to_utf8(output) : own_file_;
  if (!file_.empty()) {
    // A PDF of the device's own pages, layout and resolution, so what was measured on the
    // device fits the file's pages.
    file_bytes_.setData(QByteArray());
    // If the buffer cannot open, the document does not start and file_error reports an I/O error.
    if (!file_bytes_.open(QIODevice::WriteOnly)) {
      file_.clear();
      file_error_ = base::OsError::Io;
      return SP_ERROR;
    }
    file_writer_ = std::make_unique<QPdfWriter>(&file_bytes_);
    file_writer_->setResolution(device_->logicalDpiX());
    file_writer_->setPageLayout(device_->pageLayout());
    file_writer_->setTitle(QString::fromStdString(base::cp1250::to_utf8(name)));
  }
  in_doc_ = true;
  pages_ = 0;
  return 1;
}

int PagedDevice::start_page() {
  if (!in_doc_ || in_page_) return SP_ERROR;
  // The painter opens the first page; each later page is a new page of the device.
  if (pages_ == 0) {
    if (!painter_.begin(target())) return SP_ERROR;
  } else if (!target()->newPage()) {
    return SP_ERROR;
  }
  // pages_ lets end_doc tell an empty document.
  ++pages_;
  in_page_ = true;
  return 1;
}

int PagedDevice::end_page() {
  if (!in_page_) return SP_ERROR;
  in_page_ = false;
  // The procedure is asked with code 0 after the page closes; FALSE ends the document through
  // close_doc, withdrawing printer pages still open.
  if (abort_proc_ && !abort_proc_(abort_hdc_, 0)) {
    close_doc();
    return SP_APPABORT;
  }
  return 1;
}

int PagedDevice::end_doc() {
  if (!in_doc_) return SP_ERROR;
  // A document without pages still makes a file of one empty page, as a printer feeds a sheet.
  if ((pages_ == 0 && file_writer_ && !painter_.begin(target())) || (painter_.isActive() && !painter_.end())) {
    // Printers report no file error.
    if (!file_.empty()) file_error_ = base::OsError::Io;
    close_doc();
    return SP_ERROR;
  }
  // Path and bytes are taken before close_doc clears them; the file is written in one call after
  // the document has closed.
  std::string file = file_;
  QByteArray bytes = file_bytes_.data();
  close_doc();
  if (file.empty()) return 1;
  auto data = std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
  file_error_ = base::write_file_atomic(file, data);
  return file_error_ == base::OsError::None ? 1 : SP_ERROR;
}

int PagedDevice::abort_doc() {
  if (!in_doc_) return SP_ERROR;
  close_doc();
  return 1;
}

void PagedDevice::close_doc() {
  // Withdraw runs only for a printer document whose painter is still active, so before
  // painter_.end(); after a successful end_doc the painter is inactive and nothing is withdrawn.
  if (!file_writer_ && withdraw_ && painter_.isActive()) withdraw_();
  if (painter_.isActive()) painter_.end();
  // The writer is destroyed only after the painter on it has ended.
  file_writer_.reset();
  file_bytes_.close();
  // Bytes of an unfinished file are dropped here.
  file_bytes_.setData(QByteArray());
  file_.clear();
  in_page_ = false;
  in_doc_ = false;
}

int PagedDevice::set_abort_proc(HDC hdc, ABORTPROC proc) {
  // A null procedure turns the page-end check off.
  abort_hdc_ = hdc;
  abort_proc_ = proc;
  return 1;
}

HDC create_paged_dc(QPagedPaintDevice* device, std::function<void()> withdraw) {
  // A null device gives no context.
  if (!device) return nullptr;
  install_qt_devices();
  return create_context(std::make_unique<PagedDevice>(device, std::move(withdraw)));
}

HDC create_pdf_dc(const std::string& path, int dpi, double width_mm, double height_mm) {
  install_qt_devices();
  return create_context(std::make_unique<PagedDevice>(path, dpi, width_mm, height_mm));
}

base::OsError document_file_error(HDC hdc) {
  DeviceContext* context = context_of(hdc);
  // A handle that is no context, or not a paged one, reads as no error.
  const auto* paged = context ? dynamic_cast<const PagedDevice*>(&context->device()) : nullptr;
  return paged ? paged->file_error() : base::OsError::None;
}

}  // namespace gdi
