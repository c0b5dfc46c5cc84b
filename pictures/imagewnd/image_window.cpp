/*
 * Runs an embedded child window that shows one picture, optionally with a caption, a print notice
 * and hotspots, and answers the host's size, draw, print, hotspot, focus and clipboard messages.
 * on_create parses the window text into an ImageWindowData that the window owns through
 * GWLP_USERDATA, and on_destroy takes it back. Loading waits until the first size query, paint or
 * clipboard render, all of which go through ensure_loaded. read_named fetches bytes from title
 * baggage, a resource, title media or disk, caching them by name, and the matched PictureType's
 * loader, drawer, freer and hook then handle the picture. ImgInit must run before any window is
 * created, because it sets the instance and the class name that the readers and ImgCreateWindow
 * use.
 */
#include "pictures/imagewnd/image_window.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/datapres/embedded_window_display.h"
#include "engine/frame/clipboard_render.h"
#include "engine/frame/hotspots.h"
#include "engine/medview/engine_titles.h"
#include "engine/mvmci/media_io.h"
#include "pictures/imagewnd/image_hotspots.h"
#include "pictures/imagewnd/image_options.h"
#include "pictures/imagewnd/picture_types.h"
#include "platform/base/os_file.h"
#include "platform/gdi/core/bitmap_api.h"
#include "platform/gdi/core/dc_api.h"
#include "platform/gdi/core/dib.h"
#include "platform/gdi/core/draw_api.h"
#include "platform/gdi/core/object_api.h"
#include "platform/gdi/core/text_api.h"
#include "platform/res/resource_handles.h"
#include "platform/res/resource_store.h"
#include "platform/shell/clipboard.h"
#include "platform/win/window_api.h"

namespace imagewnd {
namespace {

// Upper bound of 256 MiB on any picture or hotspot file read from baggage, title media or disk; a
// larger file counts as unreadable.
constexpr size_t kMaxPictureFile = size_t(256) << 20;
// Shared by measure_text and the caption drawing in draw_window, so the measured height matches
// the drawn text.
constexpr UINT kCaptionFormat = DT_WORDBREAK | DT_CENTER | DT_NOPREFIX;
constexpr int kFrameMargin = 5;
constexpr COLORREF kHotspotFrame = RGB(0, 0, 255);
constexpr COLORREF kMarkFrame = RGB(128, 0, 0);

// Per-window state, created in on_create, stored in the window's user data and deleted in
// on_destroy.
struct ImageWindowData {
  std::unique_ptr<PictureData> picture;
  std::optional<std::string> caption;
  std::optional<std::string> notice;
  // Filled through the loader request; on destroy it is handed to the type's freer if the type has
  // one, otherwise deleted here.
  HPALETTE palette = nullptr;
  title::TitleHandle* title = nullptr;
  // The picture size comes from the loader, or is the not-found size after a failure; the totals
  // add caption and notice heights and are widened to the widest text line.
  int32_t pictureWidth = 0, pictureHeight = 0;
  int32_t totalWidth = 0, totalHeight = 0;
  const PictureType* type = nullptr;
  std::string name;     // hotspot file, a tab and the picture file; or only the picture file
  std::string options;  // the option text, for the loader
  uint32_t createFlags = 0;
  std::unique_ptr<HotspotSet> hotspots;
  // One-based hotspot number, with 0 meaning no focus; the set is indexed with focus - 1.
  int32_t focus = 0;
  // Bit set of kImgLoadTried, kImgShowAll, kImgInverted and kImgInvertStyle.
  uint32_t state = 0;
  // Mark numbers added by kEwHitRect, kept in order with duplicates allowed, until kEwClearHits
  // empties the list.
  std::vector<int32_t> marks;
  // When non-empty, this text is matched against the type signatures in place of the file's header
  // bytes.
  std::string forcedType;

  bool printing() const { return createFlags & datapres::kEwPrinting; }
};

// Set by ImgInit; read_resource looks bitmaps up in this module.
HINSTANCE g_instance = nullptr;
std::string g_class_name = kImageClass;

// Null before on_create stores the data and after on_destroy clears it.
ImageWindowData* data_of(HWND window) { return reinterpret_cast<ImageWindowData*>(GetWindowLongPtr(window, GWLP_USERDATA)); }

// A resource string of 1 to 44 characters replaces the default class name; a missing, empty or
// longer string keeps kImageClass.
std::string class_name_for(HINSTANCE instance) {
  char buffer[64] = {};
  const int length = LoadString(instance, kImageClassNameString, buffer, sizeof buffer);
  return length > 0 && length <= 44 ? std::string(buffer, size_t(length)) : std::string(kImageClass);
}

// Colour depth as bits per pixel times planes, or 1 when no screen DC is available; ImgReadOptions
// receives it.
int screen_bits() {
  HDC screen = GetDC(nullptr);
  if (!screen) return 1;
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  return bits;
}

// --- Reading a picture's bytes -------------------------------------------------------------------

struct PictureBytes {
  // Null when nothing could be read; otherwise the same buffer the picture cache holds.
  std::shared_ptr<const std::vector<uint8_t>> bytes;
};

// The first call asks only for the length; the second fills the buffer, and the resize drops
// everything from the first NUL. Returns empty when there is no title or the reported length is
// not positive.
std::string title_file_of(title::TitleHandle* title) {
  if (!title) return {};
  const int32_t length = medview::MvGetTitleInfo(title, 106, 0, nullptr, 0);
  if (length <= 0) return {};
  std::string name(size_t(length), '\0');
  medview::MvGetTitleInfo(title, 106, length, name.data(), name.size());
  name.resize(std::strlen(name.c_str()));
  return name;
}

// Used for names starting with '!'. Five header bytes are read first so the type can be matched;
// the whole file is read only for a type that is not self-loading and has a size from 5 bytes up
// to the cap. The baggage is closed on every path once opened.
std::optional<std::vector<uint8_t>> read_baggage(title::TitleHandle* title, const std::string& name,
                                                 const PictureType*& type) {
  uint16_t code = 0;
  title::BaggagePtr file = medview::MvOpenBaggage(title, name.c_str(), true, &code);
  if (!file) return std::nullopt;
  std::array<uint8_t, 5> head{};
  std::optional<std::vector<uint8_t>> result;
  if (medview::MvReadBaggage(file.get(), head.data(), 5, &code) == 5) {
    // The type is matched only if the caller had none, and it is passed back even when the rest of
    // the file is not read.
    if (!type) type = ImgMatchPictureType(head, true);
    const int64_t size = medview::MvGetBaggageSize(file.get(), &code);
    if (type && !(type->flags & kSelfLoading) && size >= 5 && uint64_t(size) <= kMaxPictureFile) {
      std::vector<uint8_t> bytes(static_cast<size_t>(size));
      std::copy(head.begin(), head.end(), bytes.begin());
      // The header is already at the front, so only size - 5 bytes remain; a short read leaves the
      // result empty.
      if (medview::MvReadBaggage(file.get(), bytes.data() + 5, size - 5, &code) == size - 5) result = std::move(bytes);
    }
  }
  medview::MvCloseBaggage(std::move(file), &code);
  return result;
}

// Used for names starting with '+'. The type defaults to whichever one matches a bitmap-file
// signature, and the packed bitmap resource is given a 14-byte file header so it reads like a
// bitmap file.
std::optional<std::vector<uint8_t>> read_resource(const std::string& name, const PictureType*& type) {
  if (!type) type = ImgMatchPictureType(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("BM"), 2), false);
  HRSRC found = FindResource(g_instance, name.c_str(), RT_BITMAP);
  if (!found) return std::nullopt;
  const auto* packed = static_cast<const uint8_t*>(LockResource(LoadResource(g_instance, found)));
  if (!packed) return std::nullopt;
  return BitmapFileFromPacked(std::span<const uint8_t>(packed, SizeofResource(g_instance, found)));
}

// A file stored in a title under the compound name the media I/O procedure serves.
std::optional<std::vector<uint8_t>> read_title_media(const std::string& path) {
  // Returns nothing when no procedure is registered for the title media code.
  mvmci::MediaIoProcedure procedure = mvmci::MediaFindIOProc(mvmci::kTitleMediaFourCC);
  if (!procedure) return std::nullopt;
  mvmci::MediaIoInfo info;
  if (procedure(info, mvmci::kMediaOpen, reinterpret_cast<intptr_t>(path.c_str()), 0) != 0) return std::nullopt;
  std::optional<std::vector<uint8_t>> result;
  // Seeking to offset 0 from origin 2 gives the size, and seeking to 0 from origin 0 must return 0
  // before the read starts.
  const int64_t size = procedure(info, mvmci::kMediaSeek, 0, 2);
  if (size > 0 && uint64_t(size) <= kMaxPictureFile && procedure(info, mvmci::kMediaSeek, 0, 0) == 0) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A short read leaves the result empty, so a partial file is never used.
    if (procedure(info, mvmci::kMediaRead, reinterpret_cast<intptr_t>(bytes.data()), size) == size)
      result = std::move(bytes);
  }
  // Runs whenever the open succeeded, whether or not the read did.
  procedure(info, mvmci::kMediaClose, 0, 0);
  return result;
}

// ImgPicturePath resolves the name against the title's file. A compound title-and-element path
// goes through the title media procedure; any other path is read from disk up to the cap, and an
// empty file counts as missing.
std::optional<std::vector<uint8_t>> read_disk_file(const std::string& title_file, const std::string& name,
                                                   const PictureType*& type) {
  std::optional<std::string> path = ImgPicturePath(title_file, name);
  if (!path) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  std::string_view title_part, element;
  if (mvmci::MediaSplitCompoundName(*path, title_part, element)) {
    bytes = read_title_media(*path);
  } else {
    std::vector<uint8_t> read;
    if (base::read_file(*path, read, kMaxPictureFile) == base::OsError::None && !read.empty()) bytes = std::move(read);
  }
  // The whole content is matched against the types here, not only a header.
  if (bytes && !type) type = ImgMatchPictureType(*bytes, false);
  return bytes;
}

// The bytes of a picture or hotspot file by its name; chooses the type by them when none is known.
PictureBytes read_named(const ImageWindowData& data, const std::string& title_file, const std::string& name,
                        const PictureType*& type) {
  // The name and the title file together form the cache key, so the same name under another title
  // is read again.
  const std::string key = name + title_file;
  // On a cache hit the type is left as the caller passed it.
  if (auto cached = ImgCachedPicture(key)) return {cached};
  std::optional<std::vector<uint8_t>> bytes;
  // The first character picks the source: '!' reads baggage, '+' reads a resource, and anything
  // else reads from disk or title media. The prefix is not part of the name that is looked up.
  if (!name.empty() && name[0] == '!') {
    bytes = read_baggage(data.title, name.substr(1), type);
  } else if (!name.empty() && name[0] == '+') {
    bytes = read_resource(name.substr(1), type);
  } else {
    bytes = read_disk_file(title_file, name, type);
  }
  // Failed reads are not cached, so a later request tries again.
  if (!bytes) return {};
  auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
  ImgCachePicture(key, shared);
  return {shared};
}

// --- Loading ---------------------------------------------------------------------------------------

HFONT caption_font(HDC dc) {
  // Uses the system font on a raster display and the device's default font on anything else, such
  // as a printer or a metafile.
  return HFONT(GetStockObject(GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY ? SYSTEM_FONT : DEVICE_DEFAULT_FONT));
}

// The height of a caption or notice drawn `width` pixels wide; widens `width` to the text.
int32_t measure_text(HDC dc, const std::string& text, int32_t& width) {
  // The box starts with zero height, and DT_CALCRECT grows its bottom to fit the wrapped lines.
  // For example, at width 100 a caption whose longest word is 140 pixels wide returns its height
  // and raises width to 140.
  RECT box{0, 0, width, 0};
  DrawText(dc, text.c_str(), int(text.size()), &box, DT_CALCRECT | kCaptionFormat);
  width = std::max<int32_t>(width, box.right - box.left);
  return box.bottom - box.top;
}

// kImgLoadTried is set first, so a failed load is never retried and later calls keep the not-found
// layout. Afterwards the option text is gone, the name is cleared on success, and the totals
// include caption and, when printing, notice heights.
void load_picture(HWND window, ImageWindowData& data, HDC dc) {
  data.state |= kImgLoadTried;
  const std::string title_file = title_file_of(data.title);
  const size_t tab = data.name.find('\t');
  // For example, "h.shg\tp.bmp" gives the picture "p.bmp" and the hotspot file "h.shg"; a name
  // without a tab is all picture and has no hotspot file.
  const std::string picture_name = tab == std::string::npos ? data.name : data.name.substr(tab + 1);
  const std::string hotspot_name = tab == std::string::npos ? std::string() : data.name.substr(0, tab);

  bool can_load = true;
  if (!data.forcedType.empty()) {
    data.type = ImgMatchPictureType(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.forcedType.data()), data.forcedType.size()),
        true);
    // A forced type that matches nothing skips loading entirely and leads to the not-found
    // placeholder.
    can_load = data.type != nullptr;
  }
  BOOL loaded = FALSE;
  if (can_load) {
    PictureBytes bytes;
    // A self-loading type reads its own data through request.name, so no bytes are fetched for it.
    const bool self_loading = data.type && (data.type->flags & kSelfLoading);
    if (!self_loading) bytes = read_named(data, title_file, picture_name, data.type);
    // Loading needs a type with a loader, plus either bytes or a self-loading type. The request
    // points at this window's fields, so the loader fills the picture, palette, hotspots and size
    // directly.
    if ((bytes.bytes || self_loading) && data.type && data.type->loader) {
      PictureLoadRequest request;
      request.window = window;
      request.dc = dc;
      request.options = data.options.c_str();
      request.createFlags = data.createFlags;
      request.title = data.title;
      if (bytes.bytes) request.bytes = *bytes.bytes;
      request.name = picture_name.c_str();
      request.picture = &data.picture;
      request.palette = &data.palette;
      SIZE size{};
      request.pictureSize = &size;
      request.hotspots = &data.hotspots;
      loaded = data.type->loader(request);
      if (loaded) {
        data.pictureWidth = size.cx;
        data.pictureHeight = size.cy;
      }
    }
    // The hotspot file is read only when picture bytes were read and the window is not printing,
    // whether or not the loader succeeded.
    if (bytes.bytes && !hotspot_name.empty() && !data.printing()) {
      // Read like the picture, as a file of the picture's type, so a title's file is taken whole.
      const PictureType* as_type = data.type;
      PictureBytes hotspot_bytes = read_named(data, title_file, hotspot_name, as_type);
      // An unparseable or missing hotspot file leaves any hotspots from the loader in place.
      std::unique_ptr<HotspotSet> parsed = hotspot_bytes.bytes ? ParsePly2(*hotspot_bytes.bytes) : nullptr;
      if (parsed) {
        // When the loader also produced hotspots, MergeHotspots combines them with the parsed set,
        // and the parsed set then becomes the window's set.
        if (data.hotspots) MergeHotspots(*parsed, *data.hotspots);
        data.hotspots = std::move(parsed);
      }
    }
  }
  // Only the loader uses the option text, so it is dropped whether or not the load succeeded.
  data.options.clear();
  // After a failure the name stays, and draw_window shows it as centred text in place of the
  // picture.
  if (loaded) data.name.clear();
  if (!loaded) {
    data.picture.reset();
    data.pictureWidth = kNotFoundWidth;
    data.pictureHeight = kNotFoundHeight;
    SetWindowText(window, kNotFoundText);
  }

  data.totalWidth = data.pictureWidth;
  data.totalHeight = data.pictureHeight;
  // The notice counts in the layout only when printing; screen windows add its height only in
  // render_packed.
  const bool notice = data.notice && data.printing();
  if (data.caption || notice) {
    HGDIOBJ old = SelectObject(dc, caption_font(dc));
    int32_t width = data.totalWidth;
    if (data.caption) data.totalHeight += measure_text(dc, *data.caption, width);
    if (notice) data.totalHeight += measure_text(dc, *data.notice, width);
    data.totalWidth = width;
    SelectObject(dc, old);
  }
  // A set with at most one hit-testable record, such as the macro area made in on_create, is
  // stretched to the whole window including the caption.
  if (data.hotspots && data.hotspots->hitTestableCount() <= 1) data.hotspots->resize(data.totalWidth, data.totalHeight);
}

// The DC of the first caller to arrive (size query, paint or clipboard render) is the one the
// loader receives.
void ensure_loaded(HWND window, ImageWindowData& data, HDC dc) {
  if (!(data.state & kImgLoadTried)) load_picture(window, data, dc);
}

// --- Drawing -----------------------------------------------------------------------------------------

RECT grown(const RECT& box, int by) { return {box.left - by, box.top - by, box.right + by, box.bottom + by}; }

// Draws the outline twice: first with a 3-pixel pen in the given colour, then with the stock black
// pen and no fill. In invert style R2_NOT is used, so both passes invert whatever lies beneath and
// the colour does not show.
void draw_frame(HDC dc, const HotspotRecord& record, COLORREF colour, bool invert_style) {
  HPEN pen = CreatePen(PS_SOLID, 3, colour);
  // If no pen can be made, the record's box is inverted instead.
  if (!pen) {
    const RECT box = record.box();
    InvertRect(dc, &box);
    return;
  }
  const int old_rop = SetROP2(dc, invert_style ? R2_NOT : R2_COPYPEN);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(invert_style ? WHITE_BRUSH : NULL_BRUSH));
  // Rectangles are drawn one pixel outside the record's box; polygons use their points unchanged.
  const RECT box = grown(record.box(), 1);
  const auto shape = [&] {
    if (record.shape == kShapePolygon && !record.points.empty()) {
      Polygon(dc, record.points.data(), int(record.points.size()));
    } else {
      Rectangle(dc, box.left, box.top, box.right, box.bottom);
    }
  };
  shape();
  // The second pass keeps the same raster operation as the first.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  shape();
  // The pen is deselected before it is deleted.
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  SetROP2(dc, old_rop);
  DeleteObject(pen);
}

// The viewport origin moves to the target rectangle's corner, so hotspot coordinates, which are
// relative to the picture, land inside it; the old origin is restored at the end.
void draw_frames(HDC dc, const ImageWindowData& data, const RECT& rect) {
  if (!data.hotspots) return;
  const HotspotSet& set = *data.hotspots;
  POINT old_origin{};
  SetViewportOrgEx(dc, rect.left, rect.top, &old_origin);
  const bool invert_style = data.state & kImgInvertStyle;
  const auto hotspot = [&](int64_t number) {
    const HotspotRecord* r = set.byNumber(size_t(number));
    // Only records with level 2 or higher get a frame, and unknown numbers are skipped.
    if (r && r->level >= 2) draw_frame(dc, *r, kHotspotFrame, invert_style);
  };
  // Show-all frames every number from the highest down to 0; otherwise only the focused hotspot is
  // framed, if any.
  if (data.state & kImgShowAll) {
    for (int64_t n = set.numberLimit() - 1; n >= 0; --n) hotspot(n);
  } else if (data.focus > 0) {
    hotspot(data.focus - 1);
  }
  // Marks are drawn after the hotspots in kMarkFrame, so they sit on top; negative or unknown mark
  // numbers draw nothing.
  for (int32_t n : data.marks)
    if (const HotspotRecord* r = n >= 0 ? set.mark(size_t(n)) : nullptr) draw_frame(dc, *r, kMarkFrame, invert_style);
  SetViewportOrgEx(dc, old_origin.x, old_origin.y, nullptr);
}

// ETO_OPAQUE with an empty string fills the area with the background colour, which is set to white
// for the call and then restored.
void fill_white(HDC dc, const RECT& area) {
  const COLORREF old = SetBkColor(dc, RGB(255, 255, 255));
  ExtTextOut(dc, 0, 0, ETO_OPAQUE, &area, "", 0, nullptr);
  SetBkColor(dc, old);
}

// Draws the picture at its own size at the rectangle's top-left and the text in the rest below it.
// with_notice adds the notice for print and clipboard output; with_frames adds hotspot frames and
// inversion for screen output.
void draw_window(HWND window, ImageWindowData& data, HDC dc, const RECT& rect, bool with_notice, bool with_frames) {
  ensure_loaded(window, data, dc);
  if (data.picture && data.type && data.type->drawer) {
    data.type->drawer(dc, data.picture.get(), data.palette, rect.left, rect.top, rect.left + data.pictureWidth,
                      rect.top + data.pictureHeight);
    const bool notice = with_notice && data.notice;
    if (data.caption || notice) {
      // The text area spans from the picture's bottom to the rectangle's bottom. It is filled
      // white first because the text is drawn with a transparent background.
      const RECT below{rect.left, rect.top + data.pictureHeight, rect.right, rect.bottom};
      fill_white(dc, below);
      const COLORREF old_colour = SetTextColor(dc, RGB(0, 0, 0));
      const int old_mode = SetBkMode(dc, TRANSPARENT);
      HGDIOBJ old_font = SelectObject(dc, caption_font(dc));
      RECT text = below;
      // The caption comes first and the notice below it, each starting where the previous text
      // ended; a suppressed notice is a null entry that the loop skips.
      for (const std::optional<std::string>* line : {&data.caption, notice ? &data.notice : nullptr}) {
        if (!line || !*line) continue;
        const int height = DrawText(dc, (*line)->c_str(), int((*line)->size()), &text, kCaptionFormat);
        text.top += height;
      }
      SelectObject(dc, old_font);
      SetBkMode(dc, old_mode);
      SetTextColor(dc, old_colour);
    }
    if (with_frames) {
      draw_frames(dc, data, rect);
      // Inversion comes after the frames, so the whole rectangle, frames included, is inverted;
      // set_inverted does the same to the client area directly.
      if (data.state & kImgInverted) InvertRect(dc, &rect);
    }
  } else if (!data.name.empty()) {
    fill_white(dc, rect);
    const COLORREF old_colour = SetTextColor(dc, RGB(0, 0, 0));
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    RECT text = rect;
    DrawText(dc, data.name.c_str(), int(data.name.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SetBkMode(dc, old_mode);
    SetTextColor(dc, old_colour);
  }
}

// --- Clipboard ---------------------------------------------------------------------------------------

// The window drawn on white into a bitmap like the window's, notice on and frames off, as a packed
// DIB of 24 bits per pixel (the platform's bitmaps are true-colour, so no colour is lost).
std::vector<uint8_t> render_packed(HWND window, ImageWindowData& data) {
  // The window's DC is used to load the picture if needed and as the model for the memory DC and
  // the bitmap.
  HDC window_dc = GetDC(window);
  if (!window_dc) return {};
  ensure_loaded(window, data, window_dc);
  int32_t width = data.totalWidth, height = data.totalHeight;
  // When printing, totalHeight already includes the notice, so it is added only for screen
  // windows.
  if (data.notice && !data.printing()) {
    HGDIOBJ old = SelectObject(window_dc, caption_font(window_dc));
    height += measure_text(window_dc, *data.notice, width);
    SelectObject(window_dc, old);
  }
  std::vector<uint8_t> packed;
  HDC memory = CreateCompatibleDC(window_dc);
  // A zero size gives no bitmap and so an empty result.
  HBITMAP bitmap = width > 0 && height > 0 ? CreateCompatibleBitmap(window_dc, width, height) : nullptr;
  if (memory && bitmap) {
    HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
    // The picture's palette is selected and realized in the memory DC so the drawer's colours map
    // to it, and it is restored before GetDIBits.
    HPALETTE old_palette = data.palette ? SelectPalette(memory, data.palette, FALSE) : nullptr;
    if (data.palette) RealizePalette(memory);
    const RECT all{0, 0, width, height};
    // A white fill first covers any part the drawing leaves alone, such as the strip beside a
    // picture narrower than its caption.
    FillRect(memory, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    draw_window(window, data, memory, all, true, false);
    if (old_palette) SelectPalette(memory, old_palette, FALSE);
    // The bitmap is deselected from the memory DC before its bits are read.
    SelectObject(memory, old_bitmap);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height asks for bottom-up rows.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // Each row is padded to 4 bytes; for example, width 101 gives 303 bytes, rounded to 304.
    const size_t row = (size_t(width) * 3 + 3) / 4 * 4;
    info.bmiHeader.biSizeImage = DWORD(row * size_t(height));
    std::vector<uint8_t> rows(row * size_t(height));
    // GetDIBits returns the number of scan lines copied; anything less than the full height leaves
    // the result empty.
    if (GetDIBits(window_dc, bitmap, 0, UINT(height), rows.data(), &info, DIB_RGB_COLORS) == height) {
      // The result is the header followed directly by the rows; at 24 bits with BI_RGB there is no
      // colour table.
      packed.resize(sizeof(BITMAPINFOHEADER));
      std::memcpy(packed.data(), &info.bmiHeader, sizeof(BITMAPINFOHEADER));
      packed.insert(packed.end(), rows.begin(), rows.end());
    }
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  ReleaseDC(window, window_dc);
  return packed;
}

// wanted 0 asks for every format; any format other than bitmap, DIB or palette gets 0. The palette
// entry is added whenever a palette exists, and a picture is rendered unless only the palette was
// asked for, with the same packed bytes under both CF_DIB and CF_BITMAP.
LRESULT clip_formats(HWND window, ImageWindowData& data, WPARAM wanted) {
  if (wanted != 0 && wanted != CF_BITMAP && wanted != CF_DIB && wanted != CF_PALETTE) return 0;
  auto table = std::make_unique<medview::ClipFormatTable>();
  if (data.palette) {
    std::vector<uint8_t> palette = shell::palette_bytes(data.palette);
    if (!palette.empty()) table->items.push_back({CF_PALETTE, std::move(palette)});
  }
  if (wanted != CF_PALETTE) {
    std::vector<uint8_t> packed = render_packed(window, data);
    if (!packed.empty()) {
      table->items.push_back({CF_DIB, packed});
      table->items.push_back({CF_BITMAP, std::move(packed)});
    }
  }
  // Ownership of the table passes out through the message result.
  return reinterpret_cast<LRESULT>(table.release());
}

void copy_to_clipboard(HWND window, ImageWindowData& data) {
  // If the clipboard cannot be opened, nothing is rendered.
  if (!OpenClipboard(window)) return;
  std::vector<uint8_t> packed = render_packed(window, data);
  // The picture is rendered before the clipboard is emptied, so the old content is cleared only
  // once the new data is ready.
  EmptyClipboard();
  if (data.palette) SetClipboardData(CF_PALETTE, shell::palette_bytes(data.palette));
  if (!packed.empty()) SetClipboardData(CF_BITMAP, packed);
  CloseClipboard();
}

// --- Hotspot messages ---------------------------------------------------------------------------

LRESULT hotspot_query(ImageWindowData& data, WPARAM which, medview::HotspotTarget* target) {
  // which = -1 hit-tests at the target rectangle's top-left, -2 takes the focused hotspot, a value
  // of 0 or more takes that hotspot number, and any other negative value finds nothing. Returns 1
  // when a record is found.
  if (!target || !data.hotspots) return 0;
  const int32_t n = int32_t(which);
  const HotspotRecord* record = n == -1   ? data.hotspots->hit(target->rect.left, target->rect.top)
                                : n == -2 ? (data.focus > 0 ? data.hotspots->byNumber(size_t(data.focus - 1)) : nullptr)
                                : n >= 0  ? data.hotspots->byNumber(size_t(n))
                                          : nullptr;
  if (!record) return 0;
  const HotspotAnswer answer = AnswerFor(*record);
  target->rect = answer.box;
  target->target = answer.hash;
  target->dataLength = int32_t(answer.data.size());
  target->type = answer.kind;
  // dataLength is reported even when there is no buffer or it is too small, and in that case
  // nothing is copied.
  if (target->buffer && target->bufferSize >= target->dataLength && !answer.data.empty())
    std::memcpy(target->buffer, answer.data.data(), answer.data.size());
  return 1;
}

// The box grows by kFrameMargin to take in the 3-pixel frame drawn one pixel outside it; for
// example, (10,10,50,40) becomes (5,5,55,45).
void invalidate_box(HWND window, const HotspotRecord* record) {
  if (!record) return;
  const RECT box = grown(record->box(), kFrameMargin);
  InvalidateRect(window, &box, TRUE);
}

// The client rectangle clipped to the parent's client area, mapped into this window's coordinates;
// with no overlap, left can exceed right.
RECT visible_area(HWND window) {
  RECT area{};
  GetClientRect(window, &area);
  if (HWND parent = GetParent(window)) {
    RECT outer{};
    GetClientRect(parent, &outer);
    MapWindowPoints(parent, window, reinterpret_cast<POINT*>(&outer), 2);
    area = {std::max(area.left, outer.left), std::max(area.top, outer.top), std::min(area.right, outer.right),
            std::min(area.bottom, outer.bottom)};
  }
  return area;
}

// how 0 or 1 steps the focus through StepHotspotFocus, with 1 passed as true; how 2 turns on
// show-all and repaints everything; any other value clears the focus. The old focus frame is
// invalidated first, and show-all is switched off on every call unless 2 turns it back on.
LRESULT focus_step(HWND window, ImageWindowData& data, WPARAM how) {
  if (!data.hotspots) return 0;
  const HotspotSet& set = *data.hotspots;
  if (data.focus > 0) invalidate_box(window, set.byNumber(size_t(data.focus - 1)));
  data.state &= ~kImgShowAll;
  if (how == 0 || how == 1) {
    data.focus = StepHotspotFocus(set, data.focus, how == 1, visible_area(window));
  } else if (how == 2) {
    data.state |= kImgShowAll;
    InvalidateRect(window, nullptr, TRUE);
  }
  // Returns 1 only while a single in-range hotspot holds the focus; show-all, a failed step or an
  // out-of-range number resets the focus to 0 and returns 0.
  if (!(data.state & kImgShowAll) && data.focus >= 1 && data.focus <= set.numberLimit()) {
    invalidate_box(window, set.byNumber(size_t(data.focus - 1)));
    return 1;
  }
  data.focus = 0;
  return 0;
}

// Does nothing when the state already matches. UpdateWindow first finishes any pending paint under
// the old state, then the flag flips and the client area is inverted in place without a repaint.
LRESULT set_inverted(HWND window, ImageWindowData& data, bool inverted) {
  if (inverted == bool(data.state & kImgInverted)) return 0;
  UpdateWindow(window);
  data.state ^= kImgInverted;
  if (HDC dc = GetDC(window)) {
    RECT client{};
    GetClientRect(window, &client);
    InvertRect(dc, &client);
    ReleaseDC(window, dc);
  }
  return 0;
}

// Every mark number is kept, even an unknown one; box receives the record's box, or an empty
// rectangle when there is none. Always returns 1.
LRESULT add_mark(HWND window, ImageWindowData& data, int32_t n, RECT* box) {
  data.marks.push_back(n);
  const HotspotRecord* record = data.hotspots && n >= 0 ? data.hotspots->mark(size_t(n)) : nullptr;
  if (record) {
    invalidate_box(window, record);
    if (box) *box = record->box();
  } else if (box) {
    *box = RECT{};
  }
  return 1;
}

// --- Creation --------------------------------------------------------------------------------------

LRESULT on_create(HWND window, const CREATESTRUCT* create) {
  // Creation fails (returns -1) without parameters or window text, and also when ImgReadOptions
  // refuses the options.
  const auto* params = create ? static_cast<const datapres::EmbeddedWindowParams*>(create->lpCreateParams) : nullptr;
  if (!params || !create->lpszName) return -1;
  auto data = std::make_unique<ImageWindowData>();
  data->createFlags = params->flags;
  // Invert-style frames are the default, and the noInvert option removes them.
  data->state = kImgInvertStyle;
  const ImageWindowOptions options = ImgReadOptions(create->lpszName, screen_bits(), data->printing());
  if (options.refused) return -1;
  data->caption = options.caption;
  data->notice = options.notice;
  data->forcedType = options.forcedType;
  if (options.noInvert) data->state &= ~kImgInvertStyle;
  if (options.macro) {
    // A macro option makes a set with one record covering a kMacroArea square; because it is the
    // only hit-testable record, load_picture later stretches it over the whole window.
    data->hotspots = std::make_unique<HotspotSet>(kMacroArea, kMacroArea, 2, 1);
    HotspotRecord macro;
    macro.level = 2;
    macro.right = kMacroArea;
    macro.bottom = kMacroArea;
    macro.kind = kHotspotMacro;
    macro.data.assign(options.macro->begin(), options.macro->end());
    // The macro text is stored with a terminating NUL.
    macro.data.push_back(0);
    data->hotspots->add(macro);
  }
  // Builds the name that load_picture splits at the tab.
  data->name = options.hotspotFile.empty() ? options.pictureFile : options.hotspotFile + '\t' + options.pictureFile;
  data->title = params->title;
  data->options = create->lpszName;
  // The window now owns the data, and on_destroy takes it back.
  SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data.release()));
  return 0;
}

void on_destroy(HWND window) {
  // Ownership is taken back and the user data cleared first, so any later message finds no data.
  std::unique_ptr<ImageWindowData> data(data_of(window));
  SetWindowLongPtr(window, GWLP_USERDATA, 0);
  if (!data) return;
  // A type with a freer receives both the picture and the palette; otherwise only the palette is
  // deleted here, and unique_ptr frees the picture.
  if (data->type && data->type->freer) {
    data->type->freer(std::move(data->picture), data->palette);
  } else if (data->palette) {
    DeleteObject(data->palette);
  }
}

}  // namespace

// Create, hit-test and font messages are answered before any data exists. Hit-tests return
// HTTRANSPARENT, so mouse input falls through to the window beneath.
LRESULT ImageWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CREATE) return on_create(window, reinterpret_cast<const CREATESTRUCT*>(lparam));
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(GetStockObject(SYSTEM_FONT));
  ImageWindowData* data = data_of(window);
  if (message == WM_ERASEBKGND) {
    // The background is erased only when there is no data or the total is wider than the picture.
    // draw_window fills below the picture but leaves the strips beside it untouched.
    if (!data || data->pictureWidth < data->totalWidth) {
      HDC dc = reinterpret_cast<HDC>(wparam);
      RECT clip{};
      GetClipBox(dc, &clip);
      ExtTextOut(dc, 0, 0, ETO_OPAQUE, &clip, "", 0, nullptr);
    }
    return DefWindowProc(window, message, wparam, lparam);
  }
  if (!data) return DefWindowProc(window, message, wparam, lparam);
  switch (message) {
    case WM_DESTROY:
      on_destroy(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT client{};
      GetClientRect(window, &client);
      // Screen painting covers the whole client area without the notice and with frames and
      // inversion.
      if (dc) draw_window(window, *data, dc, client, false, true);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_COPY:
      copy_to_clipboard(window, *data);
      return 0;
    case datapres::kEwSize: {
      // wparam carries the host's DC for loading, and lparam, when set, points to two int32 values
      // that receive the total width and height. Returns 1 even without that buffer.
      ensure_loaded(window, *data, reinterpret_cast<HDC>(wparam));
      if (auto* size = reinterpret_cast<int32_t*>(lparam)) {
        size[0] = data->totalWidth;
        size[1] = data->totalHeight;
      }
      return 1;
    }
    case kImgPaletteQuery:
      return reinterpret_cast<LRESULT>(data->palette);
    case datapres::kEwShow: {
      // wparam 1 returns at once with nothing done.
      if (wparam == 1) return 0;
      const auto* draw = reinterpret_cast<const datapres::EmbedDrawParams*>(lparam);
      UpdateWindow(window);
      // After pending painting is flushed, the window draws itself only into a memory DC or a
      // metafile; no other DC is drawn into here.
      if (draw && draw->hdc &&
          (GetObjectType(draw->hdc) == OBJ_MEMDC || GetDeviceCaps(draw->hdc, TECHNOLOGY) == DT_METAFILE))
        draw_window(window, *data, draw->hdc, draw->rect, false, true);
      return 0;
    }
    case datapres::kEwPrint: {
      const auto* draw = reinterpret_cast<const datapres::EmbedDrawParams*>(lparam);
      // Print output includes the notice but no frames, and returns 1 even when nothing could be
      // drawn.
      if (draw && draw->hdc) draw_window(window, *data, draw->hdc, draw->rect, true, false);
      return 1;
    }
    case datapres::kEwHotspot:
      return hotspot_query(*data, wparam, reinterpret_cast<medview::HotspotTarget*>(lparam));
    case datapres::kEwFocus:
      return focus_step(window, *data, wparam);
    case datapres::kEwHotspotCount:
      return data->hotspots ? data->hotspots->hitTestableCount() : 0;
    case datapres::kEwClipFormats:
      return clip_formats(window, *data, wparam);
    case datapres::kEwHighlight:
      return set_inverted(window, *data, wparam != 0);
    case datapres::kEwHitRect:
      return add_mark(window, *data, int32_t(wparam), reinterpret_cast<RECT*>(lparam));
    case datapres::kEwClearHits:
      if (!data->marks.empty()) {
        data->marks.clear();
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    default:
      break;
  }
  // Close, timer and user-range messages not handled above go to the type's hook with the picture.
  // A nonzero answer is returned as is, and zero falls through to the default handling.
  if ((message == WM_CLOSE || message == WM_TIMER || message >= WM_USER) && data->type && data->type->hook) {
    if (LRESULT answer = data->type->hook(data->picture.get(), message, wparam, lparam)) return answer;
  }
  return DefWindowProc(window, message, wparam, lparam);
}

// Registers the class only if it is not already registered. The embedded-class entry is removed
// before it is added, so repeated calls leave one entry. Built-in picture types are registered
// only when the thread has none. Always returns 1.
int ImgInit(HINSTANCE instance) {
  g_instance = instance;
  g_class_name = class_name_for(instance);
  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = ImageWndProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // With no class brush, erasing is left to the WM_ERASEBKGND case in ImageWndProc.
  wc.hbrBackground = nullptr;
  wc.lpszClassName = g_class_name.c_str();
  WNDCLASS existing;
  if (!GetClassInfo(g_class_name.c_str(), &existing)) RegisterClass(&wc);
  datapres::EmbedClasses().remove(g_class_name, reinterpret_cast<intptr_t>(instance));
  datapres::EmbedClasses().add(g_class_name, reinterpret_cast<intptr_t>(instance), ImgCreateWindow);
  if (!ImgHasThreadRecords()) ImgRegisterBuiltInTypes();
  return 1;
}

int ImgTerm(HINSTANCE instance) {
  const std::string name = class_name_for(instance);
  // UnregisterClass fails while windows of the class still exist, for example; the embedded-class
  // entry and the thread's records then stay in place and 0 is returned.
  if (!UnregisterClass(name.c_str())) return 0;
  datapres::EmbedClasses().remove(name, reinterpret_cast<intptr_t>(instance));
  ImgReleaseThread();
  return 1;
}

HWND ImgCreateWindow(HWND parent, const char* window_text, const datapres::EmbeddedWindowParams& params) {
  // Creates a zero-size child window. params travels as the create parameter that on_create reads,
  // and window_text is the option text, which must not be null or creation fails.
  return CreateWindowEx(0, g_class_name.c_str(), window_text, WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                        const_cast<datapres::EmbeddedWindowParams*>(&params));
}

bool ImgWindowFacts(HWND window, ImageWindowFacts& facts) {
  // Returns false for a window without data; otherwise it copies the current fields into facts.
  const ImageWindowData* data = data_of(window);
  if (!data) return false;
  facts.state = data->state;
  facts.focus = data->focus;
  facts.pictureWidth = data->pictureWidth;
  facts.pictureHeight = data->pictureHeight;
  facts.totalWidth = data->totalWidth;
  facts.totalHeight = data->totalHeight;
  facts.hasPicture = data->picture != nullptr;
  facts.hasHotspots = data->hotspots != nullptr;
  return true;
}

}  // namespace imagewnd
