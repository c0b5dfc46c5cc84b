/*
 * Builds validated packed DIBs, which are a header, a colour table and pixel rows in one buffer,
 * and converts between packed DIBs and bitmap-file bytes. MakePackedDib checks the header, table
 * and data sizes and may expand run-length data. PackedDibFromFile strips the 14-byte file header
 * and passes the two parts on, while BitmapFileFromPacked rebuilds such a header. ScaleToDevice
 * scales sizes from 96 dpi.
 */
#include "pictures/imagewnd/packed_dib.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_io.h"
#include "platform/gdi/core/dib.h"

namespace imagewnd {
namespace {

// Largest width and absolute height accepted, in pixels.
constexpr int32_t kMaxSide = 16384;
constexpr size_t kFileHeader = 14;
// Run-length pictures whose expanded size plus table stays below this are expanded even without
// large_bitmaps.
constexpr size_t kSmallPicture = 65536;
// The most an expanded run-length picture may take, as for the engine's stored pictures.
constexpr size_t kMaxExpanded = size_t(256) << 20;

// Rows are padded to 32 bits; for example, width 10 at 4 bits is 40 bits, rounded to 64, giving 8
// bytes.
size_t row_bytes(int32_t width, int bits) { return (size_t(width) * size_t(bits) + 31) / 32 * 4; }

// Expanded run-length rows: one index per pixel packed into rows of 8 or 4 bits.
std::optional<std::vector<uint8_t>> expand_rle(std::span<const uint8_t> stored, int32_t width, int32_t height,
                                               bool four, size_t expanded_size) {
  std::vector<uint8_t> indices;
  if (!gdi::decode_rle_indices(stored, width, height, four, indices)) return std::nullopt;
  std::vector<uint8_t> rows(expanded_size, 0);
  // The stride is the expanded size divided by the height, which matches row_bytes for these
  // depths.
  const size_t stride = expanded_size / size_t(height);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* src = indices.data() + size_t(y) * size_t(width);
    uint8_t* out = rows.data() + size_t(y) * stride;
    if (!four) {
      std::memcpy(out, src, size_t(width));
      continue;
    }
    // At 4 bits the first pixel of each pair goes in the high nibble; for example, indices 1, 2, 3
    // give the bytes 0x12 and 0x30.
    for (int32_t x = 0; x < width; ++x) out[x / 2] |= uint8_t((src[x] & 0x0F) << ((x & 1) ? 0 : 4));
  }
  return rows;
}

}  // namespace

std::optional<PackedDib> MakePackedDib(std::span<const uint8_t> info, std::span<const uint8_t> bits,
                                       bool large_bitmaps) {
  if (info.size() < sizeof(BITMAPINFOHEADER)) return std::nullopt;
  BITMAPINFOHEADER h;
  std::memcpy(&h, info.data(), sizeof h);
  // biSize may exceed the basic header for extended headers; the colour table starts after biSize
  // bytes.
  if (h.biSize < sizeof h || h.biSize > info.size()) return std::nullopt;
  if (h.biWidth < 1 || h.biWidth > kMaxSide || h.biHeight == 0 || h.biHeight < -kMaxSide || h.biHeight > kMaxSide)
    return std::nullopt;
  const int bpp = h.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return std::nullopt;
  const bool rle8 = h.biCompression == BI_RLE8, rle4 = h.biCompression == BI_RLE4;
  if (h.biCompression != BI_RGB && !rle8 && !rle4) return std::nullopt;
  // Run-length data needs the matching depth and bottom-up rows.
  if ((rle8 && bpp != 8) || (rle4 && bpp != 4) || ((rle8 || rle4) && h.biHeight < 0)) return std::nullopt;

  uint32_t colours = h.biClrUsed;
  // For 8 bits or fewer, a zero count means a full table; for example, 8 bits gives 256 entries,
  // or 1024 bytes. The count is written back into the header.
  if (colours == 0 && bpp <= 8) colours = 1u << bpp;
  if (bpp <= 8 && colours > (1u << bpp)) return std::nullopt;
  const size_t table_end = size_t(h.biSize) + size_t(colours) * 4;
  if (table_end > info.size()) return std::nullopt;
  h.biClrUsed = colours;

  const int32_t height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  std::vector<uint8_t> rows;
  if (rle8 || rle4) {
    const size_t stored = h.biSizeImage ? h.biSizeImage : bits.size();
    if (stored > bits.size()) return std::nullopt;
    // RLE8 rows round the width up to 4 bytes. RLE4 rows round it up to 8 pixels and halve it; for
    // example, width 10 gives 16 pixels, or 8 bytes.
    const size_t expanded = rle8 ? (size_t(h.biWidth) + 3) / 4 * 4 * size_t(height)
                                 : (size_t(h.biWidth) + 7) / 8 * 8 * size_t(height) / 2;
    if (expanded > kMaxExpanded) return std::nullopt;
    // Expanded data becomes BI_RGB; larger pictures keep their stored run-length bytes unless
    // large_bitmaps is set.
    if (table_end + expanded < kSmallPicture || large_bitmaps) {
      auto out = expand_rle(bits.first(stored), h.biWidth, height, rle4, expanded);
      if (!out) return std::nullopt;
      rows = std::move(*out);
      h.biCompression = BI_RGB;
      h.biSizeImage = DWORD(expanded);
    } else {
      rows.assign(bits.begin(), bits.begin() + ptrdiff_t(stored));
      h.biSizeImage = DWORD(stored);
    }
  } else {
    const size_t size = row_bytes(h.biWidth, bpp) * size_t(height);
    // Uncompressed rows must fit in bits, and any trailing bytes are dropped.
    if (size > bits.size()) return std::nullopt;
    rows.assign(bits.begin(), bits.begin() + ptrdiff_t(size));
    h.biSizeImage = DWORD(size);
  }

  PackedDib dib;
  dib.width = h.biWidth;
  dib.height = height;
  dib.colours = colours;
  dib.bitsOffset = table_end;
  dib.bytes.reserve(table_end + rows.size());
  dib.bytes.assign(info.begin(), info.begin() + ptrdiff_t(table_end));
  // The edited header overwrites the copied one, while fields past the basic header keep their
  // original bytes.
  std::memcpy(dib.bytes.data(), &h, sizeof h);
  dib.bytes.insert(dib.bytes.end(), rows.begin(), rows.end());
  return dib;
}

std::optional<PackedDib> PackedDibFromFile(std::span<const uint8_t> file, bool large_bitmaps) {
  if (file.size() < kFileHeader + sizeof(BITMAPINFOHEADER) || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const uint32_t bits_at = base::load_le32(file.data() + 10);
  // The bits offset at byte 10 must lie after both headers and inside the file; everything between
  // the file header and that offset is passed as the header and table.
  if (bits_at < kFileHeader + sizeof(BITMAPINFOHEADER) || bits_at > file.size()) return std::nullopt;
  return MakePackedDib(file.subspan(kFileHeader, bits_at - kFileHeader), file.subspan(bits_at), large_bitmaps);
}

// Input shorter than a header comes back after 14 zero bytes, without the "BM" signature. For 8
// bits or fewer a zero colour count is replaced by a full table.
std::vector<uint8_t> BitmapFileFromPacked(std::span<const uint8_t> packed) {
  std::vector<uint8_t> file(kFileHeader, 0);
  file.reserve(kFileHeader + packed.size());
  for (const uint8_t byte : packed) file.push_back(byte);
  if (packed.size() < sizeof(BITMAPINFOHEADER)) return file;
  uint8_t* h = file.data() + kFileHeader;
  uint32_t colours = base::load_le32(h + 32);
  const uint16_t bpp = base::load_le16(h + 14);
  if (colours == 0 && bpp <= 8) {
    colours = 1u << bpp;
    base::store_le32(h + 32, colours);
  }
  file[0] = 'B';
  file[1] = 'M';
  base::store_le32(file.data() + 2, uint32_t(packed.size() + kFileHeader));
  // The bits offset is 54, which is 14 plus a 40-byte header, plus 4 bytes per colour.
  base::store_le32(file.data() + 10, uint32_t(54 + 4 * uint64_t(std::min<uint32_t>(colours, 0x3FFFFFFF))));
  return file;
}

SIZE ScaleToDevice(int32_t width, int32_t height, int dpi_x, int dpi_y) {
  const auto scale = [](int32_t v, int d) -> int32_t {
    if (d <= 0) return v;
    // Only whole factors apply: 192 dpi doubles, 144 and 72 leave sizes unchanged, 48 halves, and
    // a non-positive dpi changes nothing.
    return d >= 96 ? int32_t(int64_t(v) * (d / 96)) : v / (96 / d);
  };
  return {scale(width, dpi_x), scale(height, dpi_y)};
}

}  // namespace imagewnd
