/*
 * Turns a viewer's style sheet into device fonts and keeps them in a five-slot cache. A descriptor
 * number is resolved through MvGetFontDescriptor, which layers the descriptor's style and its
 * basedOn chain over it. MvCreateFont then scales the size to the device and zoom and builds the
 * font. MvSelectFont finds or creates a cache entry, selects it with its colours, and reads the
 * metric, width and kerning tables that layout uses. The remaining functions read and edit the
 * sheet's faces and styles.
 */
#include "engine/medview/viewer_fonts.h"

#include <algorithm>
#include <utility>
#include <cstring>

#include "platform/base/cp1250.h"
#include "platform/gdi/core/dc_api.h"
#include "platform/gdi/core/mul_div.h"
#include "platform/gdi/core/object_api.h"
#include "platform/gdi/core/text_api.h"

namespace medview {

namespace {

COLORREF DescriptorColour(const std::array<uint8_t, 3>& rgb) { return RGB(rgb[0], rgb[1], rgb[2]); }

// Styles are found by their own number, not by their place in the vector; the first match wins.
const title::StyleRecord* FindStyle(const title::StyleSheet& sheet, uint16_t number) {
  for (const auto& style : sheet.styles) {
    if (style.number == number) return &style;
  }
  return nullptr;
}

// The font fields a style overrides: each non-zero one.
void OverrideFontFields(title::LogFontHead& to, const title::LogFontHead& from) {
  // A zero in the style means "inherit", so a style cannot set a font field to zero through this
  // path.
  auto take = [](auto& field, auto value) {
    if (value != 0) field = value;
  };
  take(to.height, from.height);
  take(to.width, from.width);
  take(to.escapement, from.escapement);
  take(to.orientation, from.orientation);
  take(to.weight, from.weight);
  take(to.italic, from.italic);
  take(to.underline, from.underline);
  take(to.strikeOut, from.strikeOut);
  take(to.charSet, from.charSet);
  take(to.outPrecision, from.outPrecision);
  take(to.clipPrecision, from.clipPrecision);
  take(to.quality, from.quality);
  take(to.pitchAndFamily, from.pitchAndFamily);
}

const fts::CharTable* FaceCharTable(const title::StyleSheet* sheet, uint16_t face) {
  if (!sheet || face >= sheet->charMaps.size()) return nullptr;
  return sheet->charMaps[face].get();
}

// Copies the traits of the first matching face into the LOGFONT passed through data. Returning 0
// ends the enumeration after that one.
int TakeFaceTraits(const LOGFONT* found, const TEXTMETRIC*, DWORD, LPARAM data) {
  auto* lf = reinterpret_cast<LOGFONT*>(data);
  lf->lfCharSet = found->lfCharSet;
  lf->lfOutPrecision = found->lfOutPrecision;
  lf->lfClipPrecision = found->lfClipPrecision;
  lf->lfQuality = found->lfQuality;
  lf->lfPitchAndFamily = found->lfPitchAndFamily;
  return 0;
}

// Style flag: the style clears the underline.
constexpr uint8_t kStyleNoUnderline = 0x08;

}  // namespace

const title::StyleSheet* MvSetStyleSheet(ViewerHandle viewer, const title::StyleSheet* sheet) {
  if (!viewer) return nullptr;
  // Cached fonts were built from the old sheet, so they are all dropped. The character map of face
  // 0 stands until a descriptor is loaded.
  const title::StyleSheet* old = std::exchange(viewer->styleSheet, sheet);
  viewer->styleCharMap = FaceCharTable(sheet, 0);
  MvDropFonts(viewer);
  return old;
}

const title::StyleSheet* MvGetStyleSheet(ViewerHandle viewer) { return viewer ? viewer->styleSheet : nullptr; }

int32_t MvGetStyleSheetSize(const title::StyleSheet* sheet, TitleErrorCode* error) {
  if (!sheet) {
    if (error) *error = kViewBadArgument;
    return -1;
  }
  // Sizes the sheet's stored form: a 40-byte header plus 32 bytes per face and 42 per descriptor,
  // padded to 4; then 146 per style, padded again; then 4 per face, with at least one. Two faces,
  // three descriptors and one style give 230 → 232, then 378 → 380, and 388 in all.
  constexpr size_t kHeader = 40, kFace = 32, kDescriptor = 42, kStyle = 146, kTableReference = 4;
  auto align4 = [](size_t n) { return (n + 3) & ~size_t(3); };
  const size_t styles = align4(kHeader + kFace * sheet->faces.size() + kDescriptor * sheet->descriptors.size());
  const size_t char_maps = align4(styles + kStyle * sheet->styles.size());
  if (error) *error = kViewOk;
  return int32_t(char_maps + kTableReference * std::max<size_t>(1, sheet->faces.size()));
}

int32_t MvGetStyleCount(const title::StyleSheet* sheet, TitleErrorCode* error) {
  if (!sheet) {
    if (error) *error = kViewBadArgument;
    return -1;
  }
  if (error) *error = kViewOk;
  return int32_t(sheet->styles.size());
}

TitleErrorCode MvGetFaceName(const title::StyleSheet* sheet, int32_t number, std::string* buffer) {
  // Face numbers are 1-based here, so 1 names faces[0]. The copy keeps at most 31 characters.
  if (!sheet || !buffer || number <= 0) return kViewBadArgument;
  if (size_t(number) > sheet->faces.size()) return kViewOutOfRange;
  *buffer = sheet->faces[size_t(number) - 1].substr(0, 31);
  return kViewOk;
}

int32_t MvFindFaceName(const title::StyleSheet* sheet, const char* name, TitleErrorCode* error) {
  if (!sheet || !name) {
    if (error) *error = kViewBadArgument;
    return -1;
  }
  // Both sides are upper-cased by the cp1250 table, so the match ignores case. The answer is
  // 1-based, like MvGetFaceName's.
  std::string wanted = base::cp1250::to_upper(name);
  for (size_t i = 0; i < sheet->faces.size(); ++i) {
    if (base::cp1250::to_upper(sheet->faces[i]) == wanted) {
      if (error) *error = kViewOk;
      return int32_t(i + 1);
    }
  }
  if (error) *error = kViewFaceNotFound;
  return -1;
}

namespace {

// The style that the index or the name selects, or null with the code.
template <typename Sheet>
auto PickStyle(Sheet* sheet, int32_t* index, std::string* name, TitleErrorCode* error)
    -> decltype(&sheet->styles[0]) {
  // A non-negative index wins over the name; otherwise the name must be non-empty and match
  // exactly. The other key is written back: the name after an index lookup, the index after a name
  // lookup.
  bool byIndex = index && *index >= 0;
  if (!sheet || (!byIndex && (!name || name->empty()))) {
    SetErrorCode(error, kViewBadArgument);
    return nullptr;
  }
  if (byIndex) {
    if (size_t(*index) >= sheet->styles.size()) {
      SetErrorCode(error, kViewStyleNotFound);
      return nullptr;
    }
    auto* style = &sheet->styles[size_t(*index)];
    if (name) *name = style->styleName;
    return style;
  }
  for (size_t i = 0; i < sheet->styles.size(); ++i) {
    if (sheet->styles[i].styleName == *name) {
      if (index) *index = int32_t(i);
      return &sheet->styles[i];
    }
  }
  SetErrorCode(error, kViewStyleNotFound);
  return nullptr;
}

// The descriptor's colour and the caller's colour have their first and third bytes swapped in both
// directions, so a colour set through MvSetStyle reads back unchanged from MvGetStyle.
std::array<uint8_t, 3> Reversed(const std::array<uint8_t, 3>& c) { return {c[2], c[1], c[0]}; }

}  // namespace

BOOL MvGetStyle(const title::StyleSheet* sheet, int32_t* index, std::string* name, const StyleValues& out,
                TitleErrorCode* error) {
  const title::StyleRecord* style = PickStyle(sheet, index, name, error);
  if (!style) return FALSE;
  const title::FontDescriptor& d = style->font;
  if (out.font) *out.font = d.font;
  if (out.face) {
    *out.face = !style->faceName.empty() ? style->faceName
                : d.face < sheet->faces.size() ? sheet->faces[d.face] : std::string();
  }
  if (out.textColour) *out.textColour = Reversed(d.textColour);
  if (out.backColour) *out.backColour = Reversed(d.backColour);
  if (out.raise) *out.raise = d.raise;
  if (out.flags) *out.flags = d.flags;
  SetErrorCode(error, kViewOk);
  return TRUE;
}

BOOL MvSetStyle(title::StyleSheet* sheet, int32_t* index, std::string* name, const StyleValues& in,
                TitleErrorCode* error) {
  title::StyleRecord* style = PickStyle(sheet, index, name, error);
  if (!style) return FALSE;
  title::FontDescriptor& d = style->font;
  if (in.font) d.font = *in.font;
  // An empty face leaves the stored name alone, so a face name cannot be cleared here. A new name
  // is cut to 32 characters.
  if (in.face && !in.face->empty()) style->faceName = in.face->substr(0, 32);
  if (in.textColour) d.textColour = Reversed(*in.textColour);
  if (in.backColour) d.backColour = Reversed(*in.backColour);
  if (in.raise) d.raise = *in.raise;
  if (in.flags) d.flags = *in.flags;
  SetErrorCode(error, kViewOk);
  return TRUE;
}

void MvApplyStyle(const title::StyleSheet& sheet, title::FontDescriptor& descriptor, uint16_t style,
                  int depth, std::string* face) {
  // Style 0 means none. The depth limit ends a basedOn chain that loops back on itself.
  if (style == 0 || depth >= kMaxStyleDepth) return;
  const title::StyleRecord* record = FindStyle(sheet, style);
  if (!record) return;
  // The base is applied first, so each field the nearer style sets overrides its ancestors.
  MvApplyStyle(sheet, descriptor, record->basedOn, depth + 1, face);
  const title::FontDescriptor& from = record->font;
  // With mode bit 1 the flags are added rather than replaced, and the sum wraps at 8 bits.
  // Inherited 0x02 plus 0x04 gives 0x06, but 0x02 plus 0x02 gives 0x04.
  descriptor.flags = (record->mode & 1) ? uint8_t(descriptor.flags + from.flags) : from.flags;
  if (from.face != 0 && from.face < sheet.faces.size()) {
    descriptor.face = from.face;
    if (face) *face = sheet.faces[from.face];
  }
  if (from.spacing != 0) descriptor.spacing = from.spacing;
  OverrideFontFields(descriptor.font, from.font);
  if (from.raise != 0) descriptor.raise = from.raise;
  // The style's own face name replaces the reported face but leaves descriptor.face unchanged.
  if (!record->faceName.empty() && face) *face = record->faceName;
  if (DescriptorColour(from.textColour) != kUnsetColour) descriptor.textColour = from.textColour;
  if (DescriptorColour(from.backColour) != kUnsetColour) descriptor.backColour = from.backColour;
  // With the style zeroed, passing descriptor.style back to MvApplyStyle returns at once.
  descriptor.style = 0;
  // This test runs after the font override, so the flag clears an underline even when the same
  // style set one.
  if (from.flags & kStyleNoUnderline) descriptor.font.underline = 0;
}

bool MvGetFontDescriptor(const title::StyleSheet* sheet, int32_t number, std::string* face,
                         title::FontDescriptor* descriptor) {
  if (!sheet || !descriptor || number < 0 || size_t(number) >= sheet->descriptors.size()) return false;
  *descriptor = sheet->descriptors[size_t(number)];
  // The style is layered on only when a face is asked for. With face null, the stored descriptor
  // comes back without its style.
  if (face) {
    *face = descriptor->face < sheet->faces.size() ? sheet->faces[descriptor->face] : std::string();
    MvApplyStyle(*sheet, *descriptor, descriptor->style, 0, face);
  }
  return true;
}

bool MvLoadFontDescriptor(ViewerHandle viewer, int32_t number, title::FontDescriptor* descriptor,
                          std::string* face) {
  if (!viewer || !viewer->styleSheet || viewer->styleSheet->descriptors.empty()) return false;
  // An out-of-range number falls back to descriptor 0 instead of failing.
  if (number < 0 || size_t(number) >= viewer->styleSheet->descriptors.size()) number = 0;
  if (!MvGetFontDescriptor(viewer->styleSheet, number, face, descriptor)) return false;
  viewer->styleCharMap = FaceCharTable(viewer->styleSheet, descriptor->face);
  return true;
}

HFONT MvCreateFont(ViewerHandle viewer, int32_t number, title::FontDescriptor* descriptor) {
  title::FontDescriptor local;
  title::FontDescriptor& d = descriptor ? *descriptor : local;
  std::string face;
  if (!MvLoadFontDescriptor(viewer, number, &d, &face)) return nullptr;
  int dpi_y = viewer->hdc ? GetDeviceCaps(viewer->hdc, LOGPIXELSY) : 96;
  int64_t points = d.font.height < 0 ? -int64_t(d.font.height) : int64_t(d.font.height);
  if (d.flags & kFontSmallCaps) points = points * 3 / 4;
  // The height is scaled by dpi and the zoom percent over 7200 and rounded to nearest. A height of
  // 20 at 96 dpi and zoom 100 gives (192000 + 3600) / 7200 = 27 pixels; small caps first cut 20 to
  // 15, giving 20. The result is then kept between 1 and 0x7FFF.
  int64_t pixels = std::max<int64_t>(1, (int64_t(dpi_y) * points * viewer->zoom + 3600) / 7200);
  pixels = std::min<int64_t>(pixels, 0x7FFF);
  LOGFONT lf{};
  // The stored sign is kept. In LOGFONT a negative height asks for character height and a positive
  // one for cell height.
  lf.lfHeight = LONG(d.font.height < 0 ? -pixels : pixels);
  lf.lfWidth = d.font.width;
  lf.lfEscapement = d.font.escapement;
  lf.lfOrientation = d.font.orientation;
  lf.lfWeight = d.font.weight;
  lf.lfItalic = d.font.italic;
  lf.lfUnderline = d.font.underline;
  lf.lfStrikeOut = d.font.strikeOut;
  lf.lfCharSet = d.font.charSet;
  lf.lfOutPrecision = d.font.outPrecision;
  lf.lfClipPrecision = d.font.clipPrecision;
  lf.lfQuality = d.font.quality;
  lf.lfPitchAndFamily = d.font.pitchAndFamily;
  // lf was zeroed and at most LF_FACESIZE - 1 bytes are copied, so the name stays terminated.
  std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  if (viewer->hdc && !face.empty()) {
    // A face the device has: its own character set, precisions, quality and pitch replace the stored.
    EnumFontFamilies(viewer->hdc, lf.lfFaceName, TakeFaceTraits, reinterpret_cast<LPARAM>(&lf));
  }
  if (HFONT font = CreateFontIndirect(&lf)) return font;
  // The face cannot be made: the default face keeps the size and style.
  lf.lfFaceName[0] = 0;
  return CreateFontIndirect(&lf);
}

void MvDropFonts(ViewerHandle viewer) {
  if (!viewer) return;
  // The stock font goes in first, so no cached font is still selected into the context when it is
  // deleted.
  if (viewer->hdc && viewer->currentFont >= 0) SelectObject(viewer->hdc, GetStockObject(SYSTEM_FONT));
  for (auto& entry : viewer->fontCache) {
    if (entry.font) DeleteObject(entry.font);
    entry = FontCacheEntry{};
  }
  viewer->currentFont = -1;
}

void MvFreeFontCache(ViewerHandle viewer) {
  MvDropFonts(viewer);
  if (viewer) viewer->kerning = KerningTable{};
}

namespace {

// Reads the metrics, widths and kerning pairs of the font selected into the viewer's context.
void ReadFontTables(Viewer& viewer) {
  HDC hdc = viewer.hdc;
  GetTextMetrics(hdc, &viewer.textMetrics);
  if (!GetCharWidth32(hdc, 0, 255, viewer.charWidths.data())) viewer.charWidths.fill(0);
  viewer.kerning = KerningTable{};
  // Kerning pairs are read only for fonts taller than kerningMinSize points at the context's
  // resolution. At 96 dpi and 12 points the limit is (1152 + 36) / 72 = 16 pixels, so a 16-pixel
  // font gets no pairs and a 17-pixel font does.
  int64_t limit = (int64_t(GetDeviceCaps(hdc, LOGPIXELSY)) * viewer.kerningMinSize + 36) / 72;
  if (std::abs(int64_t(viewer.textMetrics.tmHeight)) <= limit) return;
  DWORD count = GetKerningPairs(hdc, 0, nullptr);
  if (count == 0) return;
  std::vector<KERNINGPAIR> pairs(count);
  pairs.resize(GetKerningPairs(hdc, count, pairs.data()));
  // The table is indexed by byte, so pairs beyond 255 are dropped. The stable sort keeps the
  // device's order within each first character.
  std::erase_if(pairs, [](const KERNINGPAIR& p) { return p.wFirst > 255 || p.wSecond > 255; });
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const KERNINGPAIR& a, const KERNINGPAIR& b) { return a.wFirst < b.wFirst; });
  viewer.kerning.pairs = std::move(pairs);
  uint32_t at = 0;
  // start[c] becomes the index of the first pair whose first character is at least c, and
  // start[256] becomes the pair count. Pairs with first characters 65, 65, 86 give start[65] = 0,
  // start[66] through start[86] = 2, and start[87] = 3.
  for (uint32_t c = 0; c <= 256; ++c) {
    while (at < viewer.kerning.pairs.size() && viewer.kerning.pairs[at].wFirst < c) ++at;
    viewer.kerning.start[c] = at;
  }
}

}  // namespace

bool MvSelectFont(ViewerHandle viewer, int32_t number) {
  if (!viewer || !viewer->hdc) return false;
  // A repeat selection of the same font returns before colours or tables are set again.
  if (number == viewer->currentFont && number >= 0) return true;
  // Without descriptors the stock font stands in as number -1, with no raise or spacing, and its
  // tables are still read.
  if (!viewer->styleSheet || viewer->styleSheet->descriptors.empty()) {
    SelectObject(viewer->hdc, GetStockObject(SYSTEM_FONT));
    viewer->currentFont = -1;
    viewer->raise = 0;
    viewer->charExtra = 0;
    ReadFontTables(*viewer);
    return true;
  }
  FontCacheEntry* found = nullptr;
  // Each entry scanned ages by one and the search stops at the hit. The hit is reset to 0, and
  // entries after it keep their age.
  for (auto& entry : viewer->fontCache) {
    ++entry.age;
    if (entry.number == number && entry.font) {
      found = &entry;
      break;
    }
  }
  if (found) {
    found->age = 0;
  } else {
    title::FontDescriptor descriptor;
    HFONT font = MvCreateFont(viewer, number, &descriptor);
    if (!font) return false;
    FontCacheEntry* slot = nullptr;
    for (auto& entry : viewer->fontCache) {
      if (!entry.font) {
        slot = &entry;
        break;
      }
    }
    // With every slot full, the oldest entry goes (the first one on ties). If it is the selected
    // font, the stock font replaces it in the context before deletion.
    if (!slot) {
      slot = &viewer->fontCache[0];
      for (auto& entry : viewer->fontCache) {
        if (entry.age > slot->age) slot = &entry;
      }
      if (viewer->currentFont == slot->number) SelectObject(viewer->hdc, GetStockObject(SYSTEM_FONT));
      DeleteObject(slot->font);
    }
    *slot = FontCacheEntry{font, number, 0, descriptor};
    found = slot;
  }
  const title::FontDescriptor& d = found->descriptor;
  int dpi_y = GetDeviceCaps(viewer->hdc, LOGPIXELSY);
  int dpi_x = GetDeviceCaps(viewer->hdc, LOGPIXELSX);
  // raise is scaled by dpi and zoom over 14400 and rounds half away from zero. A raise of 12 at 96
  // dpi and zoom 100 gives (115200 + 7200) / 14400 = 8, and -12 gives -8.
  viewer->raise = int32_t((int64_t(dpi_y) * d.raise * viewer->zoom + (d.raise < 0 ? -7200 : 7200)) / 14400);
  // Spacing is taken as twips: 20 at 96 dpi is MulDiv(96, 20, 1440) = 1 pixel.
  viewer->charExtra = MulDiv(dpi_x, d.spacing, 1440);
  COLORREF back = DescriptorColour(d.backColour);
  if (back == kUnsetColour) back = viewer->backColor;
  COLORREF text = DescriptorColour(d.textColour);
  // Text in the title's plain black follows the viewer's text colour as unset text does, so that a
  // sheet greys an act outside the open binder; coloured text (links, marks) keeps its colour.
  if (text == kUnsetColour || text == RGB(0, 0, 0) ||
      GetNearestColor(viewer->hdc, text) == GetNearestColor(viewer->hdc, viewer->backColor)) {
    // The nearest-colour test also catches text the device would draw in the background's own
    // colour, which would make it invisible.
    text = viewer->textColor;
  }
  SetBkColor(viewer->hdc, back);
  SetTextColor(viewer->hdc, text);
  SelectObject(viewer->hdc, found->font);
  viewer->currentFont = number;
  ReadFontTables(*viewer);
  return true;
}

}  // namespace medview
