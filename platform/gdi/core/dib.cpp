/*
 * The code reads device-independent bitmap headers and colour tables into a DibInfo. It decodes
 * their pixel rows (indexed, 16, 24 or 32 bits, with or without bit masks, or run-length at 4 and
 * 8 bits) into 32-bit Bitmap pixels. It writes bitmaps back out as 1, 24 or 32-bit rows, and
 * decodes device-dependent bits, planar ones included. read_dib_info records where the pixel bits
 * start (info_size), and decode_dib takes the bits from there; decode_packed_dib joins the two
 * steps. Sizes are checked against bitmap_size_allowed, and run-length data also against its byte
 * count, before any pixels are allocated.
 */
#include "platform/gdi/core/dib.h"

#include <algorithm>
#include <bit>

#include "platform/base/byte_io.h"

namespace gdi {

namespace {

// The top byte is always opaque, as bitmap pixels require.
constexpr uint32_t rgb_pixel(uint8_t r, uint8_t g, uint8_t b) {
  return kOpaque | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

bool supported_depth(int bits) {
  // Every entry point here refuses any other depth.
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// One colour channel under a bit mask, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  // A zero mask leaves the channel reading 0. For mask 0x03E0 the shift is 5 and max is 31.
  explicit Channel(uint32_t m) : mask(m) {
    if (!m) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  uint8_t operator()(uint32_t v) const {
    if (!mask) return 0;
    uint32_t x = (v & mask) >> shift;
    // The value is scaled to 0..255 with rounding. A 5-bit 31 gives (7905+15)/31 = 255, and 16
    // gives 4095/31 = 132. An 8-bit channel passes through unchanged.
    return uint8_t(max == 255 ? x : (uint64_t(x) * 255 + max / 2) / max);
  }
};

uint32_t colour_at(const std::vector<uint32_t>& table, uint32_t index) {
  // An index past the table's end gives black, so short tables are never read beyond their end.
  return index < table.size() ? table[index] : kBlackPixel;
}

// Decodes a row of packed pixels of any supported depth.
void decode_row(const uint8_t* src, int width, int bits, const std::vector<uint32_t>& table,
                const Channel* channels, uint32_t* out) {
  switch (bits) {
    case 1:
      // The leftmost pixel is the byte's top bit. For x = 9 this reads byte 1, shifted right by 6.
      for (int x = 0; x < width; ++x) out[x] = colour_at(table, (src[x >> 3] >> (7 - (x & 7))) & 1);
      break;
    case 4:
      for (int x = 0; x < width; ++x)
        out[x] = colour_at(table, (x & 1) ? src[x >> 1] & 0x0F : src[x >> 1] >> 4);
      break;
    case 8:
      for (int x = 0; x < width; ++x) out[x] = colour_at(table, src[x]);
      break;
    case 16:
      for (int x = 0; x < width; ++x) {
        uint32_t v = base::load_le16(src + 2 * x);
        out[x] = rgb_pixel(channels[0](v), channels[1](v), channels[2](v));
      }
      break;
    case 24:
      for (int x = 0; x < width; ++x)
        out[x] = rgb_pixel(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
      break;
    // Only 32 bits reaches this case. Each little-endian value is split by the three masks.
    default:
      for (int x = 0; x < width; ++x) {
        uint32_t v = base::load_le32(src + 4 * x);
        out[x] = rgb_pixel(channels[0](v), channels[1](v), channels[2](v));
      }
      break;
  }
}

uint64_t row_bytes(int width, int bits, int align_bits) {
  // The row length in bits is rounded up to the alignment. A width of 3 at 24 bits with 32-bit
  // alignment gives 72 bits, which is 3 words, or 12 bytes.
  return (uint64_t(width) * bits + align_bits - 1) / align_bits * (align_bits / 8);
}

}  // namespace

namespace {

// Walks run-length bits (rows bottom-up) and hands every index that lands inside the picture to
// put(x, y, index). Runs past a row's end or the last row are dropped without being walked, so the
// work follows the bytes given, not the size the header declares. False when a run is cut short.
template <class Put>
bool walk_rle(std::span<const uint8_t> bits, int width, int height, bool four, Put put) {
  base::ByteReader r(bits);
  // x and y are 64-bit, so repeated deltas and runs cannot overflow them.
  int64_t x = 0, y = 0;
  // Indices of a run from `first` on (RLE4 alternates the nibbles), clipped to the row.
  auto run = [&](int count, auto index_at) {
    if (y < height) {
      // The number of pixels shown is width minus x, clamped to 0..count, so a run starting past
      // the row's end paints nothing but still advances x.
      for (int64_t i = 0, shown = std::clamp<int64_t>(width - x, 0, count); i < shown; ++i)
        put(int(x + i), int(y), index_at(int(i)));
    }
    x += count;
  };
  // Each step needs a two-byte pair, and the loop stops once y reaches the last row.
  while (r.remaining() >= 2 && y < height) {
    uint8_t count = r.u8(), value = r.u8();
    if (count) {
      run(count, [&](int i) { return four ? uint8_t((i & 1) ? value & 0x0F : value >> 4) : value; });
    } else if (value == 0) {
      // This is the end-of-line escape: the next row starts at column 0.
      x = 0, ++y;
    } else if (value == 1) {
      // This is the end-of-picture escape.
      return true;
    } else if (value == 2) {
      // The delta escape moves right by dx and on by dy rows. Rows count from the bottom of the
      // picture.
      uint8_t dx = r.u8(), dy = r.u8();
      if (!r.ok()) return false;
      x += dx, y += dy;
    } else {
      // In absolute mode, value is the pixel count. RLE4 packs two pixels per byte, so 5 pixels
      // take 3 bytes.
      size_t bytes = four ? (value + 1u) / 2 : value;
      std::span<const uint8_t> literal;
      if (!r.view(bytes, literal)) return false;
      run(value, [&](int i) {
        return four ? uint8_t((i & 1) ? literal[size_t(i / 2)] & 0x0F : literal[size_t(i / 2)] >> 4)
                    : literal[size_t(i)];
      });
      // Literal data is padded to an even byte count: 3 bytes skip 1 more.
      if (bytes & 1) r.skip(1);
    }
  }
  // Running out of pairs, or passing the last row, without an end marker still counts as complete.
  return true;
}

}  // namespace

bool run_length_size_allowed(int width, int height, size_t stored) {
  if (width <= 0 || height <= 0) return false;
  const uint64_t pixels = uint64_t(width) * uint64_t(height);
  // A picture may exceed its data only by the fixed ratio plus 65536 pixels, so a few bytes cannot
  // ask for a huge allocation.
  return pixels <= kMaxRunLengthPixels && pixels <= 65536 + uint64_t(stored) * kRunLengthPixelsPerByte;
}

bool decode_rle_indices(std::span<const uint8_t> bits, int width, int height, bool four,
                        std::vector<uint8_t>& indices) {
  if (!run_length_size_allowed(width, height, bits.size())) return false;
  // The indices start at zero, so pixels the runs never reach stay index 0.
  indices.assign(size_t(width) * size_t(height), 0);
  return walk_rle(bits, width, height, four,
                  [&](int x, int y, uint8_t index) { indices[size_t(y) * size_t(width) + size_t(x)] = index; });
}

const std::vector<uint32_t>& standard_palette(int bits_pixel) {
  static const std::vector<uint32_t> sixteen = {
      rgb_pixel(0, 0, 0),       rgb_pixel(128, 0, 0),   rgb_pixel(0, 128, 0),
      rgb_pixel(128, 128, 0),   rgb_pixel(0, 0, 128),   rgb_pixel(128, 0, 128),
      rgb_pixel(0, 128, 128),   rgb_pixel(192, 192, 192), rgb_pixel(128, 128, 128),
      rgb_pixel(255, 0, 0),     rgb_pixel(0, 255, 0),   rgb_pixel(255, 255, 0),
      rgb_pixel(0, 0, 255),     rgb_pixel(255, 0, 255), rgb_pixel(0, 255, 255),
      rgb_pixel(255, 255, 255)};
  // The twenty static colours at both ends; between them a 6 x 6 x 6 colour cube and a grey ramp.
  static const std::vector<uint32_t> full = [] {
    // The table totals 256 entries: 10 here, 216 in the cube, 20 greys and 10 more.
    std::vector<uint32_t> p = {rgb_pixel(0, 0, 0),       rgb_pixel(128, 0, 0),
                               rgb_pixel(0, 128, 0),     rgb_pixel(128, 128, 0),
                               rgb_pixel(0, 0, 128),     rgb_pixel(128, 0, 128),
                               rgb_pixel(0, 128, 128),   rgb_pixel(192, 192, 192),
                               rgb_pixel(192, 220, 192), rgb_pixel(166, 202, 240)};
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) p.push_back(rgb_pixel(uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)));
    // The greys run from 12 to 240 in steps of 12.
    for (int i = 1; i <= 20; ++i) p.push_back(rgb_pixel(uint8_t(i * 12), uint8_t(i * 12), uint8_t(i * 12)));
    for (uint32_t c : {rgb_pixel(255, 251, 240), rgb_pixel(160, 160, 164), rgb_pixel(128, 128, 128),
                       rgb_pixel(255, 0, 0), rgb_pixel(0, 255, 0), rgb_pixel(255, 255, 0),
                       rgb_pixel(0, 0, 255), rgb_pixel(255, 0, 255), rgb_pixel(0, 255, 255),
                       rgb_pixel(255, 255, 255)})
      p.push_back(c);
    return p;
  }();
  static const std::vector<uint32_t> mono = {kBlackPixel, kWhitePixel};
  // Any depth other than 4 or 8 gets the two-entry table: 0 is black and 1 is white.
  return bits_pixel == 4 ? sixteen : bits_pixel == 8 ? full : mono;
}

bool read_dib_info(std::span<const uint8_t> info, UINT usage, std::span<const PALETTEENTRY> palette,
                   DibInfo& out) {
  base::ByteReader r(info);
  BITMAPINFOHEADER& h = out.header;
  h.biSize = r.u32();
  h.biWidth = r.i32();
  h.biHeight = r.i32();
  h.biPlanes = r.u16();
  h.biBitCount = r.u16();
  h.biCompression = r.u32();
  h.biSizeImage = r.u32();
  h.biXPelsPerMeter = r.i32();
  h.biYPelsPerMeter = r.i32();
  h.biClrUsed = r.u32();
  h.biClrImportant = r.u32();
  // All fields are read first and r.ok() is checked once. A header under 40 bytes, or longer than
  // the bytes given, is refused.
  if (!r.ok() || h.biSize < 40 || h.biSize > info.size()) return false;
  int bits = h.biBitCount;
  // INT32_MIN is refused because negating it for top-down rows would overflow.
  if (!supported_depth(bits) || h.biHeight == INT32_MIN) return false;
  switch (h.biCompression) {
    case BI_RGB: break;
    // Run-length data must be bottom-up and at its matching depth.
    case BI_RLE8: if (bits != 8 || h.biHeight < 0) return false; break;
    case BI_RLE4: if (bits != 4 || h.biHeight < 0) return false; break;
    case BI_BITFIELDS: if (bits != 16 && bits != 32) return false; break;
    default: return false;
  }
  out.width = h.biWidth;
  // A negative height means rows stored top-down: -10 gives a height of 10 with top_down set.
  out.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  out.top_down = h.biHeight < 0;
  if (!bitmap_size_allowed(out.width, out.height)) return false;
  const bool run_length = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
  // Run-length pixels have their own cap, since their data can be far smaller than the picture.
  if (run_length && uint64_t(out.width) * uint64_t(out.height) > kMaxRunLengthPixels) return false;

  if (h.biCompression == BI_BITFIELDS) {
    // Newer, longer headers carry the masks themselves; the short header is followed by them.
    r.seek(h.biSize >= 52 ? 40 : h.biSize);
    for (uint32_t& m : out.masks) m = r.u32();
    if (h.biSize < 52 && !r.ok()) return false;
  } else if (bits == 16) {
    // Without masks, 16 bits means 5-5-5 and 32 bits means 8-8-8.
    out.masks[0] = 0x7C00, out.masks[1] = 0x03E0, out.masks[2] = 0x001F;
  } else if (bits == 32) {
    out.masks[0] = 0xFF0000, out.masks[1] = 0x00FF00, out.masks[2] = 0x0000FF;
  }
  // A longer header is skipped to its end. After a short header with masks, the reader stays just
  // past the masks, where the colour table begins.
  if (h.biSize >= 52 || h.biCompression != BI_BITFIELDS) r.seek(h.biSize);

  // The count is biClrUsed if set, else 2 to the depth at up to 8 bits (256 for 8 bits), else 0.
  uint64_t count = h.biClrUsed ? h.biClrUsed : (bits <= 8 ? 1u << bits : 0);
  size_t entry = usage == DIB_PAL_COLORS ? 2 : 4;
  // Dividing instead of multiplying keeps a huge count from overflowing. The whole table must fit
  // in the bytes left.
  if (count > r.remaining() / entry) return false;
  out.colours.clear();
  for (uint64_t i = 0; i < count; ++i) {
    // Palette-relative entries are 16-bit indices, wrapped by modulo into the given palette or,
    // without one, into the 256-colour standard table.
    if (usage == DIB_PAL_COLORS) {
      uint16_t index = r.u16();
      const std::vector<uint32_t>& fallback = standard_palette(8);
      if (!palette.empty()) {
        const PALETTEENTRY& e = palette[index % palette.size()];
        out.colours.push_back(rgb_pixel(e.peRed, e.peGreen, e.peBlue));
      } else {
        out.colours.push_back(fallback[index % fallback.size()]);
      }
    } else {
      // Entries are stored blue, green, red, then a reserved byte that is skipped.
      uint8_t b = r.u8(), g = r.u8(), red = r.u8();
      r.u8();
      out.colours.push_back(rgb_pixel(red, g, b));
    }
  }
  // A table longer than the depth can index keeps only the entries that can be used.
  if (bits <= 8 && out.colours.size() > (1u << bits)) out.colours.resize(1u << bits);
  // info_size is where the pixel bits start in a packed bitmap.
  out.info_size = r.pos();
  return r.ok();
}

size_t dib_bits_size(const BITMAPINFOHEADER& h) {
  int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (!bitmap_size_allowed(h.biWidth, height) || !supported_depth(h.biBitCount)) return 0;
  // A 3-by-2 picture at 24 bits needs 12 times 2, or 24 bytes.
  return size_t(row_bytes(h.biWidth, h.biBitCount, 32) * uint64_t(height));
}

std::shared_ptr<Bitmap> decode_dib(const DibInfo& info, std::span<const uint8_t> bits) {
  const BITMAPINFOHEADER& h = info.header;
  bool compressed = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
  uint64_t stride = row_bytes(info.width, h.biBitCount, 32);
  // Rows shorter than the header says are refused before anything is allocated.
  if (!compressed && bits.size() < stride * uint64_t(info.height)) return nullptr;
  if (compressed && !run_length_size_allowed(info.width, info.height, bits.size())) return nullptr;
  // Pixels the runs skip show colour 0; the runs paint straight into the rows.
  auto bitmap = Bitmap::create(info.width, info.height, false, compressed ? colour_at(info.colours, 0) : kBlackPixel);
  if (!bitmap) return nullptr;
  if (compressed) {
    bool whole = walk_rle(bits, info.width, info.height, h.biCompression == BI_RLE4,
                          [&](int x, int y, uint8_t index) {
                            // The walk counts rows from the bottom; here they are flipped into the
                            // bitmap's top-down rows.
                            bitmap->row(info.height - 1 - y)[x] = colour_at(info.colours, index);
                          });
    // A cut-short run discards the whole bitmap.
    return whole ? bitmap : nullptr;
  }
  Channel channels[3] = {Channel(info.masks[0]), Channel(info.masks[1]), Channel(info.masks[2])};
  for (int y = 0; y < info.height; ++y) {
    // Bottom-up source rows fill the bitmap from its last row up.
    int dest = info.top_down ? y : info.height - 1 - y;
    decode_row(bits.data() + stride * uint64_t(y), info.width, h.biBitCount, info.colours, channels,
               bitmap->row(dest));
  }
  return bitmap;
}

std::shared_ptr<Bitmap> decode_packed_dib(std::span<const uint8_t> packed) {
  DibInfo info;
  if (!read_dib_info(packed, DIB_RGB_COLORS, {}, info)) return nullptr;
  // The pixel bits start right after the header and colour table.
  return decode_dib(info, packed.subspan(info.info_size));
}

bool encode_dib(const Bitmap& bitmap, int bits_pixel, BITMAPINFOHEADER& header,
                std::vector<RGBQUAD>& colours, std::vector<uint8_t>& rows) {
  if (bits_pixel != 1 && bits_pixel != 24 && bits_pixel != 32) return false;
  int w = bitmap.width(), h = bitmap.height();
  size_t stride = size_t(row_bytes(w, bits_pixel, 32));
  header = BITMAPINFOHEADER{40, w, h, 1, WORD(bits_pixel), BI_RGB, DWORD(stride * size_t(h)),
                            3780, 3780, 0, 0};
  colours.clear();
  if (bits_pixel == 1) {
    // Bit 0 is black and bit 1 is white.
    colours = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    header.biClrUsed = 2;
  }
  rows.assign(stride * size_t(h), 0);
  for (int y = 0; y < h; ++y) {
    // Output rows are written bottom-up.
    const uint32_t* src = bitmap.row(h - 1 - y);
    uint8_t* out = rows.data() + stride * size_t(y);
    for (int x = 0; x < w; ++x) {
      uint32_t p = src[x];
      if (bits_pixel == 1) {
        // A light pixel sets its bit, with the leftmost pixel in the top bit.
        if (is_light(colour_of(p))) out[x >> 3] |= uint8_t(0x80 >> (x & 7));
      } else {
        uint8_t* d = out + size_t(x) * (bits_pixel / 8);
        // Bytes go blue, green, red. At 32 bits the fourth byte stays 0 from the row's initial
        // fill.
        d[0] = uint8_t(p), d[1] = uint8_t(p >> 8), d[2] = uint8_t(p >> 16);
      }
    }
  }
  return true;
}

std::vector<uint8_t> encode_packed_dib(const Bitmap& bitmap) {
  BITMAPINFOHEADER header;
  std::vector<RGBQUAD> colours;
  std::vector<uint8_t> rows;
  // The depth is always 24, which encode_dib always accepts.
  encode_dib(bitmap, 24, header, colours, rows);
  // The layout is a 40-byte header, no colour table, then the rows.
  std::vector<uint8_t> out(40 + rows.size());
  uint8_t* p = out.data();
  base::store_le32(p, header.biSize);
  base::store_le32(p + 4, uint32_t(header.biWidth));
  base::store_le32(p + 8, uint32_t(header.biHeight));
  base::store_le16(p + 12, header.biPlanes);
  base::store_le16(p + 14, header.biBitCount);
  base::store_le32(p + 16, header.biCompression);
  base::store_le32(p + 20, header.biSizeImage);
  base::store_le32(p + 24, uint32_t(header.biXPelsPerMeter));
  base::store_le32(p + 28, uint32_t(header.biYPelsPerMeter));
  base::store_le32(p + 32, header.biClrUsed);
  base::store_le32(p + 36, header.biClrImportant);
  std::copy(rows.begin(), rows.end(), out.begin() + 40);
  return out;
}

size_t device_bits_size(int width, int height, int planes, int bits_pixel) {
  if (!bitmap_size_allowed(width, height) || planes < 1 || planes > 8) return 0;
  // Several planes are accepted only at 1 bit per plane.
  if (planes > 1 && bits_pixel != 1) return 0;
  if (!supported_depth(bits_pixel)) return 0;
  // Device rows align to 16 bits: a width of 3 at 24 bits gives 72 bits, which is 5 words, or 10
  // bytes.
  return size_t(row_bytes(width, bits_pixel, 16) * uint64_t(planes) * uint64_t(height));
}

std::shared_ptr<Bitmap> decode_device_bits(int width, int height, int planes, int bits_pixel,
                                           std::span<const uint8_t> bits) {
  size_t need = device_bits_size(width, height, planes, bits_pixel);
  if (!need || bits.size() < need) return nullptr;
  // The bitmap is monochrome only with one plane of one bit.
  auto bitmap = Bitmap::create(width, height, planes * bits_pixel == 1);
  if (!bitmap) return nullptr;
  size_t plane_stride = size_t(row_bytes(width, bits_pixel, 16));
  if (planes > 1) {
    // Planar: pixel value bit i comes from plane i; values index the standard palette.
    const std::vector<uint32_t>& table = standard_palette(planes <= 4 ? 4 : 8);
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = bits.data() + plane_stride * size_t(planes) * size_t(y);
      for (int x = 0; x < width; ++x) {
        uint32_t value = 0;
        for (int p = 0; p < planes; ++p)
          value |= uint32_t((row[plane_stride * size_t(p) + size_t(x >> 3)] >> (7 - (x & 7))) & 1) << p;
        bitmap->at(x, y) = colour_at(table, value);
      }
    }
    return bitmap;
  }
  // Device pixels at 16 bits are 5-5-5 and at 32 bits 8-8-8.
  Channel channels[3] = {Channel(bits_pixel == 16 ? 0x7C00 : 0xFF0000),
                         Channel(bits_pixel == 16 ? 0x03E0 : 0x00FF00),
                         Channel(bits_pixel == 16 ? 0x001F : 0x0000FF)};
  for (int y = 0; y < height; ++y)
    decode_row(bits.data() + plane_stride * size_t(y), width, bits_pixel,
               standard_palette(bits_pixel), channels, bitmap->row(y));
  return bitmap;
}

}  // namespace gdi
