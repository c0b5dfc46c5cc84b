/*
 * Holds a device-independent bitmap in one locked global block: a 40-byte header, a 256-entry
 * colour table, and the pixel rows from kImageInfoBytes on, stored bottom-up with each row padded
 * to a multiple of four bytes. Create allocates the block, the pixel accessors read and write in
 * it, and FreeDib releases it. An optional CPalette takes the place of the colour table. When one
 * is installed, InstallPalette rewrites the table as WORD indices, Usage switches to
 * DIB_PAL_COLORS, and the colour lookups go to the palette. Draw and Stretch select that palette
 * into the device context around each GDI call.
 */
#include "pictures/image/image_impl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/core/nearest_palette_index.h"

namespace {

// The 16 standard VGA colours as red, green, blue; an 8-bit table repeats them.
constexpr BYTE kVgaColours[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// Returns null for a count outside 1..256, a missing red table or a failed CreatePalette. With
// only red given, all three channels read from it and give a grey palette; with red and green,
// blue copies green.
std::unique_ptr<CPalette> MakePalette(int count, const BYTE* red, const BYTE* green,
                                      const BYTE* blue) {
  if (count <= 0 || count > 256 || !red) return nullptr;
  if (!green) green = red;
  if (!blue) blue = green;
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(count));
  auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
  // 0x300 is the version value GDI requires in a LOGPALETTE.
  log->palVersion = 0x300;
  log->palNumEntries = WORD(count);
  for (int i = 0; i < count; ++i) log->palPalEntry[i] = PALETTEENTRY{red[i], green[i], blue[i], 0};
  auto palette = std::make_unique<CPalette>();
  if (!palette->CreatePalette(log)) return nullptr;
  return palette;
}

}  // namespace

CImageImpl::CImageImpl() = default;

CImageImpl::~CImageImpl() { FreeDib(); }

// Create keeps the block locked for the picture's whole life, so it is unlocked here before it is
// freed; every field that points into it is cleared as well.
void CImageImpl::FreeDib() {
  if (dib) {
    GlobalUnlock(dib);
    GlobalFree(dib);
  }
  dib = nullptr;
  header = nullptr;
  bits = nullptr;
  width = height = bitsPerPixel = rowBytes = 0;
}

// Returns 0 for an unsupported depth or a width outside 1..kMaxImageSide. Otherwise each row is
// rounded up to whole 32-bit words: 10 pixels at 24 bits give (240+31)/32*4 = 32 bytes, and 3
// pixels at 1 bit give 4.
int CImageImpl::RowBytesFor(int w, int bpp) {
  switch (bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return 0;
  }
  if (w <= 0 || w > kMaxImageSide) return 0;
  uint64_t row = (uint64_t(bpp) * uint64_t(w) + 31) / 32 * 4;
  return int(row);
}

BOOL CImageImpl::Inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

int CImageImpl::Create(int w, int h, int bpp, int type) {
  // Any previous picture and palette are dropped first, so a failed Create leaves the object
  // empty.
  FreeDib();
  imagePalette.reset();
  int row = RowBytesFor(w, bpp);
  if (row == 0 || h <= 0 || h > kMaxImageSide) return 0;
  uint64_t image = uint64_t(row) * uint64_t(h);
  // The product is taken in 64 bits and checked against the largest block before allocating, so a
  // large width times height cannot wrap.
  if (image > kMaxGlobalBlock - kImageInfoBytes) return 0;
  // GHND allocates zero-filled memory, so a new picture starts with every pixel at index 0, or
  // black.
  HGLOBAL block = GlobalAlloc(GHND, size_t(image) + kImageInfoBytes);
  if (!block) return 0;
  auto* base = static_cast<BYTE*>(GlobalLock(block));
  if (!base) {
    GlobalFree(block);
    return 0;
  }
  dib = block;
  header = reinterpret_cast<BITMAPINFOHEADER*>(base);
  header->biSize = 40;
  header->biWidth = w;
  header->biHeight = h;
  header->biPlanes = 1;
  header->biBitCount = WORD(bpp);
  header->biCompression = BI_RGB;
  header->biSizeImage = DWORD(image);
  header->biClrUsed = bpp == 4 ? 16 : bpp == 8 ? 256 : 0;
  auto* table = reinterpret_cast<RGBQUAD*>(base + 40);
  // All 256 table entries are filled by repeating the 16 VGA colours, whatever the depth; GDI
  // stores the entries blue first.
  for (int i = 0; i < 256; ++i) {
    const BYTE* c = kVgaColours[i % 16];
    table[i] = RGBQUAD{c[2], c[1], c[0], 0};
  }
  width = w;
  height = h;
  bitsPerPixel = bpp;
  // A negative type picks 0 for palette depths and 2 for direct colour. Bit 0 is the one SetRGB
  // tests for palette writes.
  colorType = type >= 0 ? type : (bpp <= 8 ? 0 : 2);
  rowBytes = row;
  bits = base + kImageInfoBytes;
  return row;
}

// Addresses the byte that holds pixel x. At 8 bits a pixel that byte is the index; PixelIndex
// extracts packed indices below 8 bits.
int CImageImpl::GetIndex(int x, int y) const {
  if (!Inside(x, y) || !bits || bitsPerPixel > 8) return -1;
  return bits[size_t(y) * size_t(rowBytes) + size_t(x) * size_t(bitsPerPixel) / 8];
}

BOOL CImageImpl::SetIndex(int x, int y, int index) {
  if (!Inside(x, y) || !bits || bitsPerPixel > 8) return FALSE;
  bits[size_t(y) * size_t(rowBytes) + size_t(x) * size_t(bitsPerPixel) / 8] = BYTE(index);
  return TRUE;
}

int CImageImpl::PixelIndex(int x, int y) const {
  if (!Inside(x, y) || !bits || bitsPerPixel > 8) return -1;
  size_t bit = size_t(x) * size_t(bitsPerPixel);
  BYTE byte = bits[size_t(y) * size_t(rowBytes) + bit / 8];
  // Pixels are packed from the high bits down: at 4 bits, x = 2 gives shift 4 (high nibble) and x
  // = 3 gives shift 0 (low nibble).
  int shift = 8 - bitsPerPixel - int(bit % 8);
  return (byte >> shift) & ((1 << bitsPerPixel) - 1);
}

bool CImageImpl::PixelColour(int x, int y, BYTE& red, BYTE& green, BYTE& blue) const {
  if (!Inside(x, y) || !bits) return false;
  if (bitsPerPixel <= 8) {
    int index = PixelIndex(x, y);
    // With a palette installed, the colour table holds WORD indices, not colours, so the colour
    // must come from the palette.
    if (imagePalette) {
      PALETTEENTRY e{};
      if (!imagePalette->GetPaletteEntries(UINT(index), 1, &e)) return false;
      red = e.peRed, green = e.peGreen, blue = e.peBlue;
    } else {
      const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<BYTE*>(header) + 40);
      red = table[index].rgbRed, green = table[index].rgbGreen, blue = table[index].rgbBlue;
    }
    return true;
  }
  // 16-bit pictures give no colour; 24 and 32 bits store blue, green and red in that order.
  if (bitsPerPixel < 24) return false;
  const BYTE* p = bits + size_t(y) * size_t(rowBytes) + size_t(x) * size_t(bitsPerPixel / 8);
  blue = p[0], green = p[1], red = p[2];
  return true;
}

// Any output pointer may be null and is then skipped; a failed lookup leaves all of them
// untouched.
BOOL CImageImpl::GetRGB(int x, int y, BYTE* red, BYTE* green, BYTE* blue) const {
  BYTE r = 0, g = 0, b = 0;
  if (!PixelColour(x, y, r, g, b)) return FALSE;
  if (red) *red = r;
  if (green) *green = g;
  if (blue) *blue = b;
  return TRUE;
}

BOOL CImageImpl::SetRGB(int x, int y, BYTE red, BYTE green, BYTE blue) {
  if (!Inside(x, y) || !bits) return FALSE;
  // A palette picture stores the palette entry nearest the colour. It fails when no palette is
  // installed, when the depth is above 8 bits, or when the index does not fit the pixel's bits.
  if (colorType & 1) {
    if (!imagePalette || bitsPerPixel > 8) return FALSE;
    UINT index = GetNearestPaletteIndex(*imagePalette, RGB(red, green, blue));
    if (index == CLR_INVALID || index >= (1u << bitsPerPixel)) return FALSE;
    size_t bit = size_t(x) * size_t(bitsPerPixel);
    BYTE& byte = bits[size_t(y) * size_t(rowBytes) + bit / 8];
    int shift = 8 - bitsPerPixel - int(bit % 8);
    // At 4 bits, x = 3 gives shift 0 and mask 0x0F, so only that pixel's nibble changes.
    BYTE mask = BYTE(((1 << bitsPerPixel) - 1) << shift);
    byte = BYTE((byte & ~mask) | ((index << shift) & mask));
    return TRUE;
  }
  // Without a palette only pictures of three or four bytes a pixel hold colours.
  if (bitsPerPixel < 24) return FALSE;
  BYTE* p = bits + size_t(y) * size_t(rowBytes) + size_t(x) * size_t(bitsPerPixel / 8);
  p[0] = blue, p[1] = green, p[2] = red;
  return TRUE;
}

BOOL CImageImpl::Read(const char*) { return FALSE; }
BOOL CImageImpl::Write(const char*) { return FALSE; }

// Turns the colour table into WORD indices 0..255 to match Usage's DIB_PAL_COLORS. Setting bits 0
// and 1 of colorType makes SetRGB write palette indices.
void CImageImpl::InstallPalette(std::unique_ptr<CPalette> palette) {
  imagePalette = std::move(palette);
  colorType |= 3;
  if (!header) return;
  auto* indices = reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(header) + 40);
  for (int i = 0; i < 256; ++i) indices[i] = WORD(i);
}

// Writes the palette's colours, at most 256, back into the colour table and returns how many were
// written, or 0 without a header or palette. Usage stays DIB_PAL_COLORS while the palette is kept.
int CImageImpl::ColourTableFromPalette() {
  if (!header || !imagePalette) return 0;
  int count = std::min(imagePalette->GetEntryCount(), 256);
  std::vector<PALETTEENTRY> entries(size_t(std::max(count, 1)));
  imagePalette->GetPaletteEntries(0, UINT(count), entries.data());
  auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(header) + 40);
  for (int i = 0; i < count; ++i)
    table[i] = RGBQUAD{entries[size_t(i)].peBlue, entries[size_t(i)].peGreen, entries[size_t(i)].peRed, 0};
  return count;
}

BOOL CImageImpl::SetPalette(int count, const BYTE* red, const BYTE* green, const BYTE* blue) {
  auto palette = MakePalette(count, red, green, blue);
  if (!palette) return FALSE;
  InstallPalette(std::move(palette));
  return TRUE;
}

BOOL CImageImpl::SetPalette(int count, const PaletteTriplet* rgb) {
  if (count <= 0 || count > 256 || !rgb) return FALSE;
  BYTE r[256], g[256], b[256];
  for (int i = 0; i < count; ++i) {
    r[i] = rgb[i].red;
    g[i] = rgb[i].green;
    b[i] = rgb[i].blue;
  }
  return SetPalette(count, r, g, b);
}

BOOL CImageImpl::SetPalette(std::unique_ptr<CPalette> palette) {
  if (!palette || !palette->GetSafeHandle()) return FALSE;
  InstallPalette(std::move(palette));
  return TRUE;
}

UINT CImageImpl::Usage() const { return imagePalette ? DIB_PAL_COLORS : DIB_RGB_COLORS; }

BOOL CImageImpl::Draw(CDC* dc, int x, int y, int w, int h, int xSrc, int ySrc) {
  if (!dib) return FALSE;
  // With no device context there is nothing to draw, and that counts as success; a -1 width or
  // height means the picture's own size, and negative sizes are clamped to 0.
  if (!dc) return TRUE;
  if (w == -1) w = width;
  if (h == -1) h = height;
  // The palette is selected in the foreground and realised so that indexed pixels map to the right
  // colours; the previous palette is put back afterwards.
  CPalette* old = imagePalette ? dc->SelectPalette(imagePalette.get(), FALSE) : nullptr;
  dc->RealizePalette();
  int lines = SetDIBitsToDevice(*dc, x, y, DWORD(std::max(w, 0)), DWORD(std::max(h, 0)), xSrc,
                                ySrc, 0, UINT(height), bits,
                                reinterpret_cast<const BITMAPINFO*>(header), Usage());
  if (old) dc->SelectPalette(old, FALSE);
  return lines > 0;
}

// With height 100, ySrc 10 and hSrc 20, the GDI source starts 70 rows up from the bottom.
BOOL CImageImpl::StretchPass(CDC* dc, int x, int y, int w, int h, int xSrc, int ySrc, int wSrc,
                             int hSrc, DWORD rop) {
  CPalette* old = imagePalette ? dc->SelectPalette(imagePalette.get(), FALSE) : nullptr;
  dc->RealizePalette();
  // The source rectangle counts from the top; the bottom-up rows count from the bottom.
  int lines = StretchDIBits(*dc, x, y, w, h, xSrc, height - (ySrc + hSrc), wSrc, hSrc, bits,
                            reinterpret_cast<const BITMAPINFO*>(header), Usage(), rop);
  if (old) dc->SelectPalette(old, FALSE);
  return lines > 0;
}

BOOL CImageImpl::Stretch(CDC* dc, int x, int y, int w, int h, int xSrc, int ySrc, int wSrc,
                         int hSrc) {
  if (!dib) return FALSE;
  if (!dc) return TRUE;
  if (w == -1) w = width;
  if (h == -1) h = height;
  if (wSrc == -1) wSrc = width - xSrc;
  if (hSrc == -1) hSrc = height - ySrc;
  // The masked path needs an 8-bit palette picture with a transparent index set; every other
  // picture is drawn in a single halftone pass.
  if (transparentIndex == -1 || !imagePalette || bitsPerPixel != 8) {
    // Halftone: a shrunk drawing keeps its thin lines (the frames and boxes of a form), paler,
    // where dropping whole rows and columns of pixels would lose them.
    dc->SetStretchBltMode(HALFTONE);
    return StretchPass(dc, x, y, w, h, xSrc, ySrc, wSrc, hSrc, SRCCOPY);
  }
  // The two masked passes keep whole pixels, so that mask and picture meet exactly.
  dc->SetStretchBltMode(COLORONCOLOR);

  // Two passes: a mask (white where transparent) ANDed into the destination clears the opaque
  // part; the picture with its transparent pixels made black is then ORed into it.
  size_t count = size_t(rowBytes) * size_t(height);
  // The pixels are recoloured in place for the two passes, so a copy is kept and restored at the
  // end whatever the passes returned.
  std::vector<BYTE> saved(bits, bits + count);
  BYTE black = BYTE(GetNearestPaletteIndex(*imagePalette, RGB(0, 0, 0)));
  BYTE white = BYTE(GetNearestPaletteIndex(*imagePalette, RGB(255, 255, 255)));
  // The mask pass makes transparent pixels white and the rest black. The picture pass keeps opaque
  // pixels and makes transparent ones black. Black and white are the palette entries nearest to
  // them.
  auto recolour = [&](bool mask) {
    for (int row = 0; row < height; ++row) {
      BYTE* p = bits + size_t(row) * size_t(rowBytes);
      const BYTE* s = saved.data() + size_t(row) * size_t(rowBytes);
      for (int col = 0; col < width; ++col) {
        bool clear = s[col] == BYTE(transparentIndex);
        p[col] = mask ? (clear ? white : black) : (clear ? black : s[col]);
      }
    }
  };
  // ANDing the mask keeps the destination under transparent pixels and clears it under opaque
  // ones. The following OR then paints opaque pixels and leaves the kept background, since black
  // ORs to no change.
  recolour(true);
  BOOL ok = StretchPass(dc, x, y, w, h, xSrc, ySrc, wSrc, hSrc, SRCAND);
  recolour(false);
  ok = StretchPass(dc, x, y, w, h, xSrc, ySrc, wSrc, hSrc, SRCPAINT) && ok;
  std::copy(saved.begin(), saved.end(), bits);
  return ok;
}
