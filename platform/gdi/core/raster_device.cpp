/*
 * Implements a software raster device that draws into a buffer of 32-bit pixels: either a fixed
 * target buffer, or, for a memory device, the buffer of the bitmap last passed to select_bitmap.
 * Each drawing call first limits itself to the visible region (the target's bounds meeting the
 * state's clip), combines brush, pen or source pixels with the destination through apply_rop3, and
 * writes through store, which reduces values for monochrome targets. Lines are first rasterised
 * into a coverage Mask and then composed in one pass. Polygons are filled by scanning edge
 * crossings, then outlined through polyline. Glyphs become solid boxes through fill or polygons,
 * and flood_fill paints its spans through fill.
 */
#include "platform/gdi/core/raster_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gdi/core/mapping.h"
#include "platform/gdi/core/recording_device.h"

namespace gdi {

namespace {

// Masks the colour bits, so the generic raster-op result gets its top byte only from kOpaque.
constexpr uint32_t kRgb = 0x00FFFFFF;

// Works on an 8x8 cell: h is the cell's bottom row, v its right column, f the cells with x equal
// to y mod 8, b those with x+y equal to 7 mod 8; e.g. (3,3) is on f and (2,5) is on b. Any hatch
// not listed gets both diagonals.
bool hatch_on(int hatch, int x, int y) {
  x &= 7, y &= 7;
  bool h = y == 7, v = x == 7, f = ((x - y) & 7) == 0, b = ((x + y) & 7) == 7;
  switch (hatch) {
    case HS_HORIZONTAL: return h;
    case HS_VERTICAL: return v;
    case HS_FDIAGONAL: return f;
    case HS_BDIAGONAL: return b;
    case HS_CROSS: return h || v;
    default: return f || b;
  }
}

// Dash patterns of the styled pens in pixels, on and off alternately.
std::span<const int> dash_pattern(UINT style) {
  // Every pattern has a period of 24 pixels except dot, which has 6; even entries are pen, odd
  // entries are gap. Styles with no pattern return an empty span, so the caller's period stays 0
  // and the line is solid.
  static const int dash[] = {18, 6}, dot[] = {3, 3}, dash_dot[] = {9, 6, 3, 6},
                   dash_dot_dot[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dash_dot;
    case PS_DASHDOTDOT: return dash_dot_dot;
    default: return {};
  }
}

// Coverage of a shape over a bounding box: 0 nothing, 1 pen or brush, 2 the gap of a styled line.
struct Mask {
  // Cells are row-major with the box's width as stride; an empty box leaves cells empty, which
  // callers check before drawing.
  RECT box{};
  std::vector<uint8_t> cells;
  explicit Mask(const RECT& b) : box(b) {
    if (!rect_empty(b)) cells.assign(size_t(b.right - b.left) * size_t(b.bottom - b.top), 0);
  }
  void mark(int x, int y, uint8_t v) {
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return;
    uint8_t& c = cells[size_t(y - box.top) * size_t(box.right - box.left) + size_t(x - box.left)];
    if (v == 1 || c == 0) c = v;  // pen pixels win over gap pixels
  }
  // Unlike mark, at does no bounds check, so callers must ask only for points inside box.
  uint8_t at(int x, int y) const {
    return cells[size_t(y - box.top) * size_t(box.right - box.left) + size_t(x - box.left)];
  }
};

// Marks the pixels whose centres lie inside a convex quadrilateral, row by row within the mask.
struct Corner {
  double x, y;
};

// A row is covered when its centre y+0.5 lies in [top, bottom): for top 2.0 and bottom 4.0, y0 =
// ceil(1.5) = 2 and y1 = ceil(3.5) = 4, so rows 2 and 3. Horizontal edges and edges not spanning
// the row centre are skipped; lo and hi collect where the rest cross it.
void fill_convex(Mask& mask, const Corner (&corners)[4]) {
  double top = corners[0].y, bottom = top;
  for (const Corner& c : corners) top = std::min(top, c.y), bottom = std::max(bottom, c.y);
  int y0 = std::max(mask.box.top, int(std::ceil(top - 0.5)));
  int y1 = std::min(mask.box.bottom, int(std::ceil(bottom - 0.5)));
  for (int y = y0; y < y1; ++y) {
    double cy = y + 0.5, lo = 1e300, hi = -1e300;
    for (size_t i = 0; i < 4; ++i) {
      auto [xa, ya] = corners[i];
      auto [xb, yb] = corners[(i + 1) % 4];
      if ((cy < std::min(ya, yb)) || (cy > std::max(ya, yb)) || ya == yb) continue;
      double x = xa + (cy - ya) * (xb - xa) / (yb - ya);
      lo = std::min(lo, x), hi = std::max(hi, x);
    }
    if (lo > hi) continue;
    // The bounds are held within ±1e9 before the int conversion, then cut to the mask box.
    int xa = std::max(mask.box.left, int(std::max(-1e9, std::ceil(lo - 0.5))));
    int xb = std::min(mask.box.right, int(std::min(1e9, std::ceil(hi - 0.5))));
    for (int x = xa; x < xb; ++x) mask.mark(x, y, 1);
  }
}

// Clips the segment to `box` (Liang-Barsky); false when nothing of it is inside.
bool clip_segment(double& x0, double& y0, double& x1, double& y1, const RECT& box) {
  // Works on the parameter t along the segment: each side tightens [t0, t1], entering sides
  // raising t0 and leaving sides lowering t1. The right and bottom sides use right-1 and bottom-1,
  // so clipped ends stay on pixel coordinates inside the box.
  double t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
  auto edge = [&](double p, double q) {
    // A segment parallel to this side is kept only when it lies on the inner side (q >= 0).
    if (p == 0) return q >= 0;
    double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, x0 - box.left) || !edge(dx, box.right - 1 - x0) || !edge(-dy, y0 - box.top) ||
      !edge(dy, box.bottom - 1 - y0))
    return false;
  double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy, nx1 = x0 + t1 * dx, ny1 = y0 + t1 * dy;
  x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
  return true;
}

}  // namespace

// Bit i of the code gives the output where the pattern bit equals i&4, the source bit i&2 and the
// destination bit i&1; e.g. 0xCC sets bits 2, 3, 6 and 7, exactly those with the source bit set,
// so it yields S, matching the fast case. Common codes are answered directly; the rest are built
// term by term over all 32 bits at once and masked.
uint32_t apply_rop3(unsigned code, uint32_t p, uint32_t s, uint32_t d) {
  switch (code) {
    case 0xCC: return s | kOpaque;
    case 0xF0: return p | kOpaque;
    case 0x55: return ~d | kOpaque;
    case 0x5A: return (p ^ d) | kOpaque;
    case 0x66: return (s ^ d) | kOpaque;
    case 0x88: return (s & d) | kOpaque;
    case 0xEE: return (s | d) | kOpaque;
    case 0x00: return kOpaque;
    case 0xFF: return kWhitePixel;
    default: break;
  }
  uint32_t result = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!((code >> i) & 1)) continue;
    uint32_t term = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    result |= term;
  }
  return (result & kRgb) | kOpaque;
}

// Returns false where the brush leaves the pixel unchanged: hatch gaps in transparent background
// mode, a pattern brush without a bitmap, and any other style such as BS_NULL.
bool brush_pixel(const BrushSpec& brush, const DrawState& s, int x, int y, uint32_t& out) {
  switch (brush.style) {
    case BS_SOLID: out = pixel_of(brush.color); return true;
    case BS_HATCHED:
      if (hatch_on(brush.hatch, x - s.brush_origin.x, y - s.brush_origin.y)) {
        out = pixel_of(brush.color);
        return true;
      }
      if (s.bk_mode != OPAQUE) return false;
      out = pixel_of(s.bk_color);
      return true;
    case BS_PATTERN: {
      if (!brush.pattern) return false;
      const Bitmap& p = *brush.pattern;
      // The remainders are moved into range so tiling continues left of the origin: width 8 and x
      // - origin = -3 give -3, then 5.
      int px = (x - s.brush_origin.x) % p.width(), py = (y - s.brush_origin.y) % p.height();
      if (px < 0) px += p.width();
      if (py < 0) py += p.height();
      uint32_t v = p.at(px, py);
      // A monochrome pattern takes the context's colours: black the text colour, white the
      // background colour.
      if (p.monochrome()) v = pixel_of(v == kBlackPixel ? s.text_color : s.bk_color);
      out = v;
      return true;
    }
    default: return false;
  }
}

// The first constructor draws into the given buffer; the second makes a memory device that draws
// into whatever bitmap is later selected.
RasterDevice::RasterDevice(PixelBuffer target, int dpi) : target_(target), dpi_(dpi), memory_(false) {}
RasterDevice::RasterDevice(int dpi) : dpi_(dpi), memory_(true) {}

int RasterDevice::caps(int index) const {
  switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return target_.width;
    case VERTRES: return target_.height;
    // Millimetres from pixels: width * 25.4 / dpi in integers, e.g. 1920 pixels at 96 dpi give
    // 487680 / 960 = 508.
    case HORZSIZE: return target_.width * 254 / (dpi_ * 10);
    case VERTSIZE: return target_.height * 254 / (dpi_ * 10);
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi_;
    case BITSPIXEL: return target_.monochrome ? 1 : kColourDepth;
    case PLANES: return 1;
    case NUMCOLORS: return target_.monochrome ? 2 : -1;
    case SIZEPALETTE: return 0;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    default: return 0;
  }
}

// The new device is a memory device with the same dpi, with no bitmap until one is selected.
std::unique_ptr<Device> RasterDevice::create_compatible() const {
  return std::make_unique<RasterDevice>(dpi_);
}

// Only memory devices accept a bitmap; bitmap_ holds a share of it while it is selected, and
// target_ is switched to its buffer.
bool RasterDevice::select_bitmap(std::shared_ptr<Bitmap> bitmap) {
  if (!memory_ || !bitmap) return false;
  bitmap_ = std::move(bitmap);
  target_ = bitmap_->buffer();
  return true;
}

// Metrics come from fixed_font_metrics; no font is loaded.
std::shared_ptr<const FontMetrics> RasterDevice::realize_font(const LOGFONT& lf) {
  return std::make_shared<const FontMetrics>(fixed_font_metrics(lf));
}

// Every drawing loop walks the rectangles of this region, which keeps the row and column indexes
// inside the target.
Region RasterDevice::visible(const RECT& r, const DrawState& s) const {
  Region out(intersect_rects(normalized(r), target_.bounds()));
  if (s.clip) out.intersect(*s.clip);
  return out;
}

void RasterDevice::store(uint32_t& d, uint32_t value) const {
  // Monochrome targets receive the value converted back to a colour and then reduced by
  // mono_pixel_of; colour targets receive it with kOpaque set.
  d = target_.monochrome ? mono_pixel_of(colour_of(value)) : (value | kOpaque);
}

void RasterDevice::fill(const RECT& r, DWORD rop3, const DrawState& s) {
  unsigned code = (rop3 >> 16) & 0xFF;
  // The operation reads the pattern only if the bits for P=1 (high nibble) differ from those for
  // P=0 (low nibble): PATCOPY 0xF0 gives 0xF, so yes; DSTINVERT 0x55 gives 0, so no.
  bool needs_pattern = ((code >> 4) ^ code) & 0x0F;
  bool solid_copy = code == 0xF0 && s.brush.style == BS_SOLID;
  uint32_t solid = solid_copy ? pixel_of(s.brush.color) : 0;
  // The fast path writes whole rows without store, so the monochrome value is converted here.
  if (solid_copy && target_.monochrome) solid = mono_pixel_of(s.brush.color);
  Region area = visible(r, s);
  for (const RECT& part : area.rects()) {
    for (int y = part.top; y < part.bottom; ++y) {
      uint32_t* row = target_.row(y);
      if (solid_copy) {
        std::fill(row + part.left, row + part.right, solid);
        continue;
      }
      for (int x = part.left; x < part.right; ++x) {
        uint32_t p = 0;
        // Pixels the brush leaves out keep the destination; fill has no source, so S is 0.
        if (needs_pattern && !brush_pixel(s.brush, s, x, y, p)) continue;
        store(row[x], apply_rop3(code, p, 0, row[x]));
      }
    }
  }
}

namespace {

// Composes a coverage mask onto the target: pen cells in `colour`, gap cells in the background
// colour, both with the binary raster operation.
template <class Store>
void compose(const Mask& mask, const Region& area, int rop2, uint32_t colour, uint32_t gap,
             const PixelBuffer& target, Store store) {
  // The binary operation is widened to a ternary code and the pen colour is passed as the pattern,
  // so it combines pen with destination; cells with value 2 use the gap colour.
  unsigned code = (rop3_of_rop2(rop2) >> 16) & 0xFF;
  for (const RECT& part : area.rects()) {
    for (int y = part.top; y < part.bottom; ++y) {
      uint32_t* row = target.row(y);
      for (int x = part.left; x < part.right; ++x) {
        uint8_t c = mask.at(x, y);
        if (c) store(row[x], apply_rop3(code, c == 1 ? colour : gap, 0, row[x]));
      }
    }
  }
}

}  // namespace

void RasterDevice::polyline(std::span<const POINT> points, const DrawState& s) {
  if (points.size() < 2 || s.pen.style == PS_NULL) return;
  int w = std::max(1, s.pen.width);
  // Margin of half the pen width plus one pixel, e.g. width 5 gives 3; span covers every point
  // with this margin, and the mask is that span within the target.
  int grow = w / 2 + 1;
  // Segments are clipped to the target with room for the pen's width; the mask covers only the
  // part of the target the points span.
  RECT box{-grow, -grow, target_.width + grow, target_.height + grow};
  RECT span{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const POINT& p : points) {
    span.left = std::min(span.left, p.x - grow), span.right = std::max(span.right, p.x + grow + 1);
    span.top = std::min(span.top, p.y - grow), span.bottom = std::max(span.bottom, p.y + grow + 1);
  }
  Mask mask(intersect_rects(span, target_.bounds()));
  if (mask.cells.empty()) return;
  // Only one-pixel pens are dashed; wider styled pens draw solid.
  std::span<const int> dashes = w == 1 ? dash_pattern(s.pen.style) : std::span<const int>();
  int period = 0;
  for (int d : dashes) period += d;
  // Counts every plotted position, including those of wholly clipped segments, so the pattern runs
  // on across segments.
  long long step = 0;  // position along the line for the dash pattern
  auto plot = [&](int x, int y) {
    uint8_t value = 1;
    if (period) {
      // With PS_DASH (period 24) and step 20, phase 20 passes the first entry (18) and falls in
      // the second (odd index), so the pixel is a gap.
      int phase = int(step % period), acc = 0;
      for (size_t i = 0; i < dashes.size(); ++i) {
        acc += dashes[i];
        if (phase < acc) {
          value = (i & 1) ? 2 : 1;
          break;
        }
      }
      // In transparent mode gap pixels are dropped, but step still advances.
      if (value == 2 && s.bk_mode != OPAQUE) value = 0;
    }
    ++step;
    if (!value) return;
    mask.mark(x, y, value);
  };
  if (w > 1) {
    // A wide pen covers, along each segment, a band of its width with square ends.
    double half = w / 2.0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      double ax = points[i].x + 0.5, ay = points[i].y + 0.5;
      double bx = points[i + 1].x + 0.5, by = points[i + 1].y + 0.5;
      double len = std::hypot(bx - ax, by - ay);
      // Unit normal scaled to half the width; a zero-length segment gets no band and only its end
      // squares.
      double nx = len > 0 ? -(by - ay) / len * half : 0, ny = len > 0 ? (bx - ax) / len * half : 0;
      Corner band[4] = {{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}};
      fill_convex(mask, band);
      // A square of the pen's width at each end gives the square ends and fills the joints between
      // segments.
      for (POINT p : {points[i], points[i + 1]}) {
        double cx = p.x + 0.5, cy = p.y + 0.5;
        Corner end[4] = {{cx - half, cy - half}, {cx + half, cy - half}, {cx + half, cy + half}, {cx - half, cy + half}};
        fill_convex(mask, end);
      }
    }
    // The wide path does no segment clipping; fill_convex limits itself to the mask box.
    compose(mask, visible(mask.box, s), s.rop2, pixel_of(s.pen.color), pixel_of(s.bk_color), target_,
            [this](uint32_t& d, uint32_t v) { store(d, v); });
    return;
  }
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    double x0 = points[i].x, y0 = points[i].y, x1 = points[i + 1].x, y1 = points[i + 1].y;
    // Chebyshev length, the number of Bresenham steps, used to advance the dash pattern when the
    // segment is clipped away.
    long long length = std::max(std::llabs((long long)(x1 - x0)), std::llabs((long long)(y1 - y0)));
    if (!clip_segment(x0, y0, x1, y1, box)) {
      step += length;
      continue;
    }
    // Bresenham from the (clipped) start; the end point belongs to the next segment, and the
    // polyline's own last point is not drawn.
    int ax = int(std::lround(x0)), ay = int(std::lround(y0));
    int bx = int(std::lround(x1)), by = int(std::lround(y1));
    // If clipping moved the end, no next segment will draw it, so the last pixel inside is plotted
    // here.
    bool end_clipped = bx != points[i + 1].x || by != points[i + 1].y;
    // dy is kept negative, so err = dx + dy is the standard all-octant Bresenham error.
    int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1, err = dx + dy;
    while (true) {
      bool at_end = ax == bx && ay == by;
      if (at_end && !end_clipped) break;
      plot(ax, ay);
      if (at_end) break;
      int e2 = 2 * err;
      if (e2 >= dy) err += dy, ax += sx;
      if (e2 <= dx) err += dx, ay += sy;
    }
  }
  compose(mask, visible(mask.box, s), s.rop2, pixel_of(s.pen.color), pixel_of(s.bk_color), target_,
          [this](uint32_t& d, uint32_t v) { store(d, v); });
}

// Fills with the brush first, then outlines each ring with the pen, so the outline lies over the
// fill.
void RasterDevice::polygons(std::span<const std::vector<POINT>> polys, const DrawState& s) {
  if (s.brush.style != BS_NULL) {
    struct Edge {
      double x0, y0, x1, y1;
      int dir;
    };
    std::vector<Edge> edges;
    RECT bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const auto& poly : polys) {
      for (size_t i = 0; i < poly.size(); ++i) {
        const POINT& a = poly[i];
        const POINT& b = poly[(i + 1) % poly.size()];
        bounds.left = std::min(bounds.left, a.x), bounds.right = std::max(bounds.right, a.x);
        bounds.top = std::min(bounds.top, a.y), bounds.bottom = std::max(bounds.bottom, a.y);
        // Horizontal edges never cross a row centre and are left out; dir is +1 for edges running
        // down and -1 for edges running up.
        if (a.y == b.y) continue;
        edges.push_back({double(a.x), double(a.y), double(b.x), double(b.y), a.y < b.y ? 1 : -1});
      }
    }
    Region area = visible(bounds, s);
    // The vertex maxima serve as exclusive bounds, since a pixel at the maximum coordinate has its
    // centre beyond it.
    RECT box = area.bounds();
    unsigned code = (rop3_of_rop2(s.rop2) >> 16) & 0xFF;
    std::vector<std::pair<double, int>> crossings;
    for (int y = box.top; y < box.bottom; ++y) {
      double cy = y + 0.5;
      crossings.clear();
      for (const Edge& e : edges) {
        double lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
        // The half-open range counts a vertex shared by two edges once, so a crossing is neither
        // doubled nor lost.
        if (cy < lo || cy >= hi) continue;
        crossings.push_back({e.x0 + (cy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
      }
      std::sort(crossings.begin(), crossings.end());
      int winding = 0;
      for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].second;
        // Alternate mode fills between crossings 0-1, 2-3 and so on; winding mode fills wherever
        // the running sum of directions is not zero.
        bool inside = s.poly_fill_mode == WINDING ? winding != 0 : (i % 2) == 0;
        if (!inside) continue;
        // Pixels whose centres lie in [xa, xb).
        int xa = int(std::ceil(crossings[i].first - 0.5));
        int xb = int(std::ceil(crossings[i + 1].first - 0.5));
        for (const RECT& part : area.rects()) {
          if (y < part.top || y >= part.bottom) continue;
          uint32_t* row = target_.row(y);
          for (int x = std::max(xa, part.left); x < std::min(xb, part.right); ++x) {
            uint32_t p;
            if (brush_pixel(s.brush, s, x, y, p)) store(row[x], apply_rop3(code, p, 0, row[x]));
          }
        }
      }
    }
  }
  // Each ring is closed by repeating its first point; polyline returns at once for PS_NULL pens,
  // and rings of fewer than two points get no outline.
  for (const auto& poly : polys) {
    if (poly.size() < 2) continue;
    std::vector<POINT> closed(poly);
    closed.push_back(poly.front());
    polyline(closed, s);
  }
}

// Draws no glyph shapes: each character above a space gets a box in the text colour, one pixel
// narrower than its advance (at least one wide) and as tall as the ascent, e.g. advance 8 covers x
// to x+7. Stops at the shorter of text and advances.
void RasterDevice::glyphs(POINT origin, std::string_view text, std::span<const int> advances,
                          const FontMetrics& font, const DrawState& s, const RECT* clip) {
  DrawState box_state = s;
  box_state.brush = solid_brush(s.text_color);
  Region limit = clip ? Region(*clip) : Region(target_.bounds());
  if (s.clip) limit.intersect(*s.clip);
  // limit lives only for this call, so box_state must not be kept past it.
  box_state.clip = &limit;
  TextTurn turn(font.font.lfEscapement);
  // Turned boxes are drawn as polygons, with the outline switched off and the fill copied.
  if (turn.turned()) {
    box_state.pen.style = PS_NULL;
    box_state.rop2 = R2_COPYPEN;
  }
  int x = 0;
  for (size_t i = 0; i < text.size() && i < advances.size(); ++i) {
    int right = x + std::max(1, advances[i] - 1), bottom = font.tm.tmAscent;
    if ((unsigned char)text[i] > ' ') {
      if (turn.turned()) {
        std::vector<std::vector<POINT>> box{{turn.at(origin, x, 0), turn.at(origin, right, 0),
                                             turn.at(origin, right, bottom), turn.at(origin, x, bottom)}};
        polygons(box, box_state);
      } else {
        // PATCOPY paints with the solid text-colour brush; spaces and control bytes only advance
        // x.
        fill({origin.x + x, origin.y, origin.x + right, origin.y + bottom}, PATCOPY, box_state);
      }
    }
    x += advances[i];
  }
}

void RasterDevice::transfer(const RECT& dst, const PixelBuffer* src, const RECT& src_rect,
                            DWORD rop3, const DrawState& s) {
  unsigned code = (rop3 >> 16) & 0xFF;
  RECT d = normalized(dst), sr = normalized(src_rect);
  int dw = d.right - d.left, dh = d.bottom - d.top, sw = sr.right - sr.left, sh = sr.bottom - sr.top;
  // A null source or any empty rectangle draws nothing.
  if (!src || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  // The source part is copied first, so a transfer within one surface (scrolling) reads pixels
  // before they are overwritten.
  RECT readable = intersect_rects(sr, src->bounds());
  if (rect_empty(readable)) return;
  const bool whole_source = readable.left == sr.left && readable.top == sr.top && readable.right == sr.right &&
                            readable.bottom == sr.bottom;
  // Fast path: a plain copy between colour surfaces at the same size, with the whole source
  // readable.
  if (code == 0xCC && dw == sw && dh == sh && !src->monochrome && !target_.monochrome && whole_source) {
    // A plain copy between colour surfaces at the same size (scrolling, painting from memory):
    // whole rows, the source taken first.
    std::vector<uint32_t> rows(size_t(sw) * size_t(sh));
    for (int y = 0; y < sh; ++y) std::memcpy(&rows[size_t(y) * size_t(sw)], src->row(sr.top + y) + sr.left, size_t(sw) * 4);
    const Region area = visible(d, s);
    for (const RECT& part : area.rects()) {
      for (int y = part.top; y < part.bottom; ++y) {
        // Row offset into the buffered copy: destination row y maps to source row y - d.top.
        const uint32_t* from = &rows[size_t(y - d.top) * size_t(sw) + size_t(part.left - d.left)];
        uint32_t* to = target_.row(y) + part.left;
        for (int x = 0; x < part.right - part.left; ++x) to[x] = from[x] | kOpaque;
      }
    }
    return;
  }
  // Only the part of the source the surface holds is copied: a source rectangle may be declared far
  // larger than its bitmap, and the pixels outside it leave the destination as it is.
  const int rw = readable.right - readable.left, rh = readable.bottom - readable.top;
  std::vector<uint32_t> copy(size_t(rw) * size_t(rh));
  for (int y = 0; y < rh; ++y)
    std::memcpy(&copy[size_t(y) * size_t(rw)], src->row(readable.top + y) + readable.left, size_t(rw) * 4);
  // Same pattern test as in fill.
  bool needs_pattern = ((code >> 4) ^ code) & 0x0F;
  uint32_t bk = pixel_of(s.bk_color), fg = pixel_of(s.text_color);
  // With no source background colour set, colour-to-monochrome conversion goes by lightness
  // instead.
  bool by_lightness = s.source_bk_color == CLR_INVALID;
  uint32_t source_bk = by_lightness ? 0 : pixel_of(s.source_bk_color);
  // Halftone shrinking between colour surfaces: each target pixel takes the mean of the source
  // pixels it covers, so that a line thinner than the step still shows (paler) instead of falling
  // between the sampled pixels. Other modes, and growing axes, take the nearest pixel.
  const bool blend = s.stretch_mode == HALFTONE && !src->monochrome && !target_.monochrome && (dw < sw || dh < sh);
  auto source_pixel = [&](int x, int y, uint32_t& v) {
    // Nearest pixel by integer scaling in 64 bits: dw = 2 and sw = 5 map destination offset 1 to
    // source offset 5 / 2 = 2. Source pixels outside readable leave the destination as it is.
    int sx0 = sr.left + int((int64_t(x - d.left) * sw) / dw), sy0 = sr.top + int((int64_t(y - d.top) * sh) / dh);
    if (!blend) {
      if (sx0 < readable.left || sx0 >= readable.right || sy0 < readable.top || sy0 >= readable.bottom) return false;
      v = copy[size_t(sy0 - readable.top) * size_t(rw) + size_t(sx0 - readable.left)];
      return true;
    }
    // Each target pixel covers up to the next pixel's start, and at least one pixel: with dw = 2
    // and sw = 5, pixel 0 averages source 0 to 1 and pixel 1 averages 2 to 4.
    int sx1 = dw < sw ? sr.left + int((int64_t(x + 1 - d.left) * sw) / dw) : sx0 + 1;
    int sy1 = dh < sh ? sr.top + int((int64_t(y + 1 - d.top) * sh) / dh) : sy0 + 1;
    sx0 = std::max(sx0, int(readable.left)), sy0 = std::max(sy0, int(readable.top));
    sx1 = std::min(std::max(sx1, sx0 + 1), int(readable.right)), sy1 = std::min(std::max(sy1, sy0 + 1), int(readable.bottom));
    if (sx0 >= sx1 || sy0 >= sy1) return false;
    uint32_t r = 0, g = 0, b = 0, n = 0;
    for (int yy = sy0; yy < sy1; ++yy) {
      const uint32_t* from = &copy[size_t(yy - readable.top) * size_t(rw)];
      for (int xx = sx0; xx < sx1; ++xx) {
        const uint32_t p = from[xx - readable.left];
        r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF, ++n;
      }
    }
    // Mean per channel, rounded by adding n/2; the result is opaque.
    v = kOpaque | (((r + n / 2) / n) << 16) | (((g + n / 2) / n) << 8) | ((b + n / 2) / n);
    return true;
  };
  Region area = visible(d, s);
  for (const RECT& part : area.rects()) {
    for (int y = part.top; y < part.bottom; ++y) {
      uint32_t* row = target_.row(y);
      for (int x = part.left; x < part.right; ++x) {
        uint32_t v = 0;
        if (!source_pixel(x, y, v)) continue;
        if (src->monochrome && !target_.monochrome) {
          // Monochrome source on colour target: black becomes the text colour, anything else the
          // background colour.
          v = v == kBlackPixel ? fg : bk;
        } else if (!src->monochrome && target_.monochrome) {
          // Colour source on monochrome target: white for light pixels, or for pixels matching the
          // source background colour when one is set; black otherwise.
          bool white = by_lightness ? is_light(colour_of(v)) : (v & kRgb) == (source_bk & kRgb);
          v = white ? kWhitePixel : kBlackPixel;
        }
        uint32_t p = 0;
        if (needs_pattern && !brush_pixel(s.brush, s, x, y, p)) continue;
        store(row[x], apply_rop3(code, p, v, row[x]));
      }
    }
  }
}

// Points outside the target are ignored; the state, including its clip, is not used.
void RasterDevice::set_pixel(POINT p, COLORREF c, const DrawState&) {
  if (p.x < 0 || p.y < 0 || p.x >= target_.width || p.y >= target_.height) return;
  store(target_.row(p.y)[p.x], pixel_of(c));
}

bool RasterDevice::flood_fill(POINT p, COLORREF colour, UINT type, const DrawState& s) {
  const int width = target_.width, height = target_.height;
  if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) return false;
  // The key is converted the way the target stores colours, and only the low 24 bits are compared.
  uint32_t key = (target_.monochrome ? mono_pixel_of(colour) : pixel_of(colour)) & 0x00FFFFFFu;
  std::vector<bool> taken(size_t(width) * size_t(height));
  auto open = [&](int x, int y) {
    if (taken[size_t(y) * size_t(width) + size_t(x)]) return false;
    if (s.clip && !s.clip->contains(POINT{x, y})) return false;
    bool same = (target_.row(y)[x] & 0x00FFFFFFu) == key;
    // FLOODFILLSURFACE spreads over pixels of the given colour; the other type spreads until it
    // meets that colour.
    return type == FLOODFILLSURFACE ? same : !same;
  };
  if (!open(p.x, p.y)) return false;
  // Scan-line fill: each span found is widened to its ends, then the rows above and below are
  // searched for open pixels along it. The spans are painted once the area is known, so the
  // brush's own colour cannot make the fill spread or stop.
  std::vector<RECT> spans;
  std::vector<POINT> seeds{p};
  while (!seeds.empty()) {
    POINT seed = seeds.back();
    seeds.pop_back();
    if (!open(seed.x, seed.y)) continue;
    int left = seed.x, right = seed.x;
    while (left > 0 && open(left - 1, seed.y)) --left;
    while (right + 1 < width && open(right + 1, seed.y)) ++right;
    // taken marks finished spans, so no pixel is spanned twice and the search ends.
    for (int x = left; x <= right; ++x) taken[size_t(seed.y) * size_t(width) + size_t(x)] = true;
    spans.push_back(RECT{left, seed.y, right + 1, seed.y + 1});
    for (int y : {seed.y - 1, seed.y + 1}) {
      if (y < 0 || y >= height) continue;
      for (int x = left; x <= right; ++x) {
        if (!open(x, y)) continue;
        seeds.push_back(POINT{x, y});
        while (x + 1 <= right && open(x + 1, y)) ++x;
      }
    }
  }
  // Each one-row span is painted with the brush through fill, which applies the clip again.
  for (const RECT& span : spans) fill(span, PATCOPY, s);
  return true;
}

COLORREF RasterDevice::get_pixel(POINT p) {
  // Points outside the target give CLR_INVALID; others are converted back to a colour.
  if (p.x < 0 || p.y < 0 || p.x >= target_.width || p.y >= target_.height) return CLR_INVALID;
  return colour_of(target_.row(p.y)[p.x]);
}

}  // namespace gdi
