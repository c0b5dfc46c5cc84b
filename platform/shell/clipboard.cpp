/*
 * Emulates the platform clipboard over Qt's: between OpenClipboard and CloseClipboard the
 * program's formats collect in an OfferedData, which CloseClipboard hands to QClipboard while
 * keeping a guarded pointer to it. put_format and get_format carry each format as MIME types,
 * converting CP1250 text and line ends, DIBs to BMP and PNG, and palettes and metafile pictures to
 * byte records. Formats offered with null data are rendered on demand: when Qt asks for one of
 * their types the owner window gets WM_RENDERFORMAT, and before it is destroyed,
 * WM_RENDERALLFORMATS. Registered names get ids counted up from 0xC000 and types built from their
 * names.
 */
#include "platform/shell/clipboard.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/base/byte_io.h"
#include "platform/base/cp1250.h"
#include "platform/controls/standard_controls.h"
#include "platform/gdi/core/metafile_api.h"
#include "platform/gdi/core/object_api.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_api.h"

namespace {

// by_name makes registration case-insensitive; names gives back the spelling first registered;
// next is the id the next new name gets.
struct Formats {
  std::map<std::string, UINT> by_name;  // lower-cased CP1250 names
  std::map<UINT, std::string> names;
  UINT next = 0xC000;
};

Formats& formats() {
  static Formats f;
  return f;
}

constexpr const char* kPaletteType = "application/x-lumo-palette";
constexpr const char* kMetafilePictureType = "application/x-lumo-metafile-picture";
constexpr const char* kMetafileType = "image/x-wmf";
constexpr const char* kUtf8TextType = "text/plain;charset=utf-8";
constexpr size_t kMetafilePictureHead = 12;
constexpr size_t kMaxPaletteEntries = 256;

// Text on the system clipboard ends its lines with a line feed alone, as programs here expect; the
// program's text formats end them with a carriage return and a line feed.
std::string system_line_ends(std::string_view text) {
  // Each CR directly before an LF is dropped and a lone CR stays, so "a\r\nb\rc" becomes
  // "a\nb\rc".
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

template <class Bytes>
std::vector<uint8_t> program_line_ends(const Bytes& text) {
  std::vector<uint8_t> out;
  out.reserve(size_t(text.size()) + 1);
  for (auto it = text.begin(); it != text.end(); ++it) {
    if (*it == '\n' && (it == text.begin() || *(it - 1) != '\r')) out.push_back('\r');
    out.push_back(uint8_t(*it));
  }
  out.push_back(0);
  return out;
}

// The MIME types a format travels as (a metafile picture also as a bare metafile).
QStringList types_of(UINT format) {
  // One delayed offer of a metafile picture answers requests for either type.
  if (format == CF_METAFILEPICT) return {kMetafilePictureType, kMetafileType};
  std::string type = shell::mime_type_of(format);
  // Formats without a type cannot travel; their empty list makes a null-data SetClipboardData
  // fail.
  return type.empty() ? QStringList() : QStringList{QString::fromStdString(type)};
}

class OfferedData;

// pending is owned here until CloseClipboard releases it to Qt; after that only offered, a guarded
// pointer that turns null if Qt deletes the data, refers to it.
struct OpenState {
  HWND owner = nullptr;
  bool open = false;
  bool emptied = false;
  std::unique_ptr<OfferedData> pending;
  // The program's data on the system clipboard (Qt owns it and may delete it).
  QPointer<OfferedData> offered;
  // The window that emptied the clipboard for that data.
  HWND data_owner = nullptr;
  // The data a WM_RENDERFORMAT or WM_RENDERALLFORMATS is being answered for.
  OfferedData* rendering = nullptr;
};

OpenState& state();

// The program's data on the clipboard: formats with their bytes, and formats offered for rendering
// later, which Qt hears of as types it may ask for.
class OfferedData : public QMimeData {
 public:
  void offer(UINT format) {
    // A format offered twice is kept once.
    if (std::find(delayed_.begin(), delayed_.end(), format) == delayed_.end()) delayed_.push_back(format);
  }
  const std::vector<UINT>& delayed() const { return delayed_; }
  void drop_delayed() { delayed_.clear(); }

  // Types of formats still waiting to be rendered are listed along with those already set, so
  // readers see them before any bytes exist.
  QStringList formats() const override {
    QStringList list = QMimeData::formats();
    for (UINT format : delayed_) {
      for (const QString& type : types_of(format))
        if (!list.contains(type)) list << type;
    }
    return list;
  }
  bool hasFormat(const QString& type) const override { return formats().contains(type); }

 protected:
  QVariant retrieveData(const QString& type, QMetaType meta) const override {
    // Due formats are collected first because render erases from delayed_; each is rendered, then
    // whatever the owner set is read back.
    std::vector<UINT> due;
    for (UINT format : delayed_)
      if (types_of(format).contains(type)) due.push_back(format);
    // render changes the pending list from inside Qt's const lookup.
    for (UINT format : due) const_cast<OfferedData*>(this)->render(format);
    return QMimeData::retrieveData(type, meta);
  }

 private:
  // Asks the owner for one format; whatever it answers, the format is no longer pending.
  void render(UINT format) {
    // Erased first, so a failed or empty answer, or a request made from within the owner's answer,
    // does not ask again.
    std::erase(delayed_, format);
    OpenState& s = state();
    // Nothing is sent if the owner window is gone, the data is no longer the one offered, or a
    // render is already running, which keeps nested requests from recursing.
    if (!IsWindow(s.data_owner) || s.offered != this || s.rendering) return;
    s.rendering = this;
    // While rendering is set, the owner's SetClipboardData writes straight into this data without
    // opening the clipboard.
    SendMessage(s.data_owner, WM_RENDERFORMAT, format, 0);
    s.rendering = nullptr;
  }

  std::vector<UINT> delayed_;
};

OpenState& state() {
  static OpenState s;
  return s;
}

// Before the owner of the program's data goes, it renders what it still offers.
void owner_destroyed(HWND h) {
  OpenState& s = state();
  // Only the window that owns the program's clipboard data matters; other windows' destruction is
  // ignored.
  if (h != s.data_owner) return;
  OfferedData* data = s.offered.data();
  // The owner is asked once for everything left; what it leaves unrendered is forgotten so Qt
  // stops listing types nobody can supply.
  if (data && !data->delayed().empty() && !s.rendering) {
    s.rendering = data;
    SendMessage(h, WM_RENDERALLFORMATS, 0, 0);
    s.rendering = nullptr;
  }
  if (OfferedData* still = s.offered.data()) still->drop_delayed();
  // With no owner, GetClipboardOwner answers null and render sends nothing.
  s.data_owner = nullptr;
}

void watch_owners() {
  static bool watching = false;
  // The observer is registered once per process, at the first close that leaves delayed formats.
  if (!watching) win::add_destroy_observer(owner_destroyed);
  watching = true;
}

std::string name_of(UINT format) {
  // Only registered formats have names; predefined ones give an empty string.
  auto it = formats().names.find(format);
  return it == formats().names.end() ? std::string() : it->second;
}

// BMP files hold a 14-byte file header in front of the DIB: "BM", the file size, two reserved
// words and the offset of the pixels (after the info header and the colour table).
QByteArray dib_to_bmp(std::span<const uint8_t> dib) {
  base::ByteReader r(dib);
  uint32_t header = r.u32();  // info header size
  r.skip(10);                 // width, height, planes
  uint16_t bits = r.u16();
  r.skip(16);                 // compression, image size, resolutions
  // The used-colour count exists only in headers of 40 bytes or more.
  uint32_t used = header >= 40 ? r.u32() : 0;
  // Rejects a truncated DIB, a header size too small or larger than the data, and bit counts past
  // 32.
  if (!r.ok() || header < 12 || header > dib.size() || bits > 32) return {};
  // A 40-byte header at 8 bits with a used count of 0 has 256 colours, so offset = 14 + 40 + 256 *
  // 4 = 1078; above 8 bits only the used count adds a table.
  uint64_t colours = bits <= 8 ? (used ? used : (1u << bits)) : used;
  uint64_t offset = 14 + uint64_t(header) + colours * 4;
  uint64_t size = 14 + dib.size();
  // The pixels must start inside the file, and the file size must fit its 32-bit field.
  if (offset > size || size > 0xFFFFFFFFu) return {};
  // Size and offset go low byte first, with four zero reserved bytes between them.
  const char head[14] = {'B', 'M', char(size), char(size >> 8), char(size >> 16), char(size >> 24), 0, 0, 0, 0,
                         char(offset), char(offset >> 8), char(offset >> 16), char(offset >> 24)};
  QByteArray bmp(head, 14);
  bmp.append(reinterpret_cast<const char*>(dib.data()), qsizetype(dib.size()));
  return bmp;
}

}  // namespace

// A null or empty name gives 0; a known name, in any case, returns its first id; once ids pass
// 0xFFFF new names give 0.
UINT RegisterClipboardFormat(const char* name) {
  if (!name || !*name) return 0;
  Formats& f = formats();
  std::string key = base::cp1250::to_lower(std::string_view(name));
  if (auto it = f.by_name.find(key); it != f.by_name.end()) return it->second;
  if (f.next > 0xFFFF) return 0;
  UINT id = f.next++;
  f.by_name[key] = id;
  f.names[id] = name;
  return id;
}

// Copies at most size - 1 bytes and terminates them; returns the count copied, 0 for unnamed
// formats or an unusable buffer.
int GetClipboardFormatName(UINT format, char* buffer, int size) {
  std::string name = name_of(format);
  if (name.empty() || !buffer || size <= 0) return 0;
  int n = std::min(int(name.size()), size - 1);
  std::copy_n(name.data(), n, buffer);
  buffer[n] = '\0';
  return n;
}

// One session at a time across the process; it starts with no pending data, so a write without
// EmptyClipboard merges with the current clipboard.
BOOL OpenClipboard(HWND owner) {
  OpenState& s = state();
  if (s.open) return FALSE;
  s.open = true;
  s.owner = owner;
  s.emptied = false;
  s.pending.reset();
  return TRUE;
}

// The system clipboard does not change until CloseClipboard; fresh empty data replaces whatever
// this session had collected.
BOOL EmptyClipboard() {
  OpenState& s = state();
  if (!s.open) return FALSE;
  s.emptied = true;
  s.pending = std::make_unique<OfferedData>();
  return TRUE;
}

namespace {

// The data being written between OpenClipboard and CloseClipboard.
OfferedData& pending_data() {
  OpenState& s = state();
  if (!s.pending) {
    // Without EmptyClipboard the new format joins what is there.
    s.pending = std::make_unique<OfferedData>();
    // Every current type, other programs' included, is copied so that closing puts it back beside
    // the new format.
    if (const QMimeData* current = QApplication::clipboard()->mimeData()) {
      for (const QString& type : current->formats()) s.pending->setData(type, current->data(type));
    }
  }
  return *s.pending;
}

}  // namespace

BOOL SetClipboardData(UINT format, std::span<const uint8_t> bytes) {
  OpenState& s = state();
  if (format == 0) return FALSE;
  // The owner answering a render request writes into the data on the clipboard.
  if (s.rendering && !s.pending) {
    shell::put_format(*s.rendering, format, bytes);
    return TRUE;
  }
  if (!s.open) return FALSE;
  shell::put_format(pending_data(), format, bytes);
  return TRUE;
}

BOOL SetClipboardData(UINT format, std::nullptr_t) {
  OpenState& s = state();
  if (!s.open || format == 0 || types_of(format).isEmpty()) return FALSE;
  // Only the offer is recorded; the bytes are asked for when a reader wants the format.
  pending_data().offer(format);
  return TRUE;
}

BOOL CloseClipboard() {
  OpenState& s = state();
  if (!s.open) return FALSE;
  s.open = false;
  // A session with no write and no empty leaves the system clipboard and its owner as they were.
  if (!s.pending) return TRUE;
  // The system clipboard takes ownership of the data.
  s.data_owner = s.owner;
  if (!s.pending->delayed().empty()) watch_owners();
  s.offered = s.pending.get();
  // setMimeData takes ownership; offered keeps watching the data.
  QApplication::clipboard()->setMimeData(s.pending.release());
  return TRUE;
}

HWND GetClipboardOwner() {
  OpenState& s = state();
  // Null once other data has replaced ours or the owner window is gone.
  bool ours = s.offered && QApplication::clipboard()->mimeData() == s.offered.data();
  return ours && IsWindow(s.data_owner) ? s.data_owner : nullptr;
}

std::vector<uint8_t> GetClipboardData(UINT format) {
  // Reads the system clipboard now, not the data being written in an open session.
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  return mime ? shell::get_format(*mime, format) : std::vector<uint8_t>();
}

BOOL IsClipboardFormatAvailable(UINT format) {
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  if (!mime) return FALSE;
  auto list = shell::formats_in(*mime);
  return std::find(list.begin(), list.end(), format) != list.end();
}

std::vector<UINT> clipboard_formats() {
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  return mime ? shell::formats_in(*mime) : std::vector<UINT>();
}

namespace {

// The edit fields copy and paste plain text through the clipboard.
bool put_field_text(const std::string& text) {
  // Fails when a session is already open; otherwise replaces the clipboard with the text as
  // CF_TEXT.
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const bool put = SetClipboardData(CF_TEXT, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  CloseClipboard();
  return put;
}

bool get_field_text(std::string& text) {
  if (!IsClipboardFormatAvailable(CF_TEXT)) return false;
  const std::vector<uint8_t> bytes = GetClipboardData(CF_TEXT);
  text.assign(bytes.begin(), bytes.end());
  return true;
}

// Runs at static initialization to hand the edit controls these two functions; the bool only makes
// the call happen.
const bool field_clipboard_installed = (controls::set_text_clipboard({put_field_text, get_field_text}), true);

}  // namespace

namespace shell {

std::string mime_type_of(UINT format) {
  switch (format) {
    case CF_TEXT: return "text/plain";
    case CF_UNICODETEXT: return kUtf8TextType;
    case CF_DIB:
    // A DIB and a bitmap share the BMP type.
    case CF_BITMAP: return "image/bmp";
    case CF_HDROP: return "text/uri-list";
    case CF_PALETTE: return kPaletteType;
    case CF_METAFILEPICT: return kMetafilePictureType;
    default: break;
  }
  std::string name = name_of(format);
  if (name.empty()) return std::string();
  std::string lower = base::cp1250::to_lower(name);
  // Two names have fixed types; any other, lower-cased and in UTF-8, keeps ASCII letters and
  // digits and turns each other byte into a dash, so "My Format 2" becomes
  // application/x-lumo-my-format-2.
  if (lower == "rich text format") return "text/rtf";
  if (lower == "topic info") return "application/x-lumo-topic-info";
  // Other registered names travel under a type made from the name's letters and digits.
  std::string type = "application/x-lumo-";
  for (char c : base::cp1250::to_utf8(lower)) type += (std::isalnum(static_cast<unsigned char>(c)) ? c : '-');
  return type;
}

void put_format(QMimeData& mime, UINT format, std::span<const uint8_t> bytes) {
  std::string type = mime_type_of(format);
  if (type.empty()) return;
  if (format == CF_TEXT) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Text stops at the first zero byte, or runs to the end of the span when there is none.
    text = text.substr(0, text.find('\0'));
    mime.setText(QString::fromStdString(base::cp1250::to_utf8(system_line_ends(text))));
    return;
  }
  if (format == CF_UNICODETEXT) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string plain = system_line_ends(text.substr(0, text.find('\0')));
    mime.setData(kUtf8TextType, QByteArray(plain.data(), qsizetype(plain.size())));
    // Plain text is filled only when CF_TEXT has not set it, so a program writing both keeps its
    // CF_TEXT.
    if (!mime.hasText()) mime.setText(QString::fromUtf8(plain.data(), qsizetype(plain.size())));
    return;
  }
  if (format == CF_DIB) {
    QByteArray bmp = dib_to_bmp(bytes);
    // A DIB that dib_to_bmp rejects adds nothing.
    if (bmp.isEmpty()) return;
    mime.setData("image/bmp", bmp);
    // The desktop's programs paste pictures as PNG.
    QImage image;
    if (image.loadFromData(bmp, "BMP")) {
      QBuffer png;
      png.open(QIODevice::WriteOnly);
      if (image.save(&png, "PNG")) mime.setData("image/png", png.data());
    }
    return;
  }
  if (format == CF_METAFILEPICT && bytes.size() > kMetafilePictureHead) {
    // The bare metafile type gets the bytes after the 12-byte head of mapping mode and extents;
    // the whole record still goes under the picture type below.
    auto bits = bytes.subspan(kMetafilePictureHead);
    mime.setData(kMetafileType, QByteArray(reinterpret_cast<const char*>(bits.data()), qsizetype(bits.size())));
  }
  mime.setData(QString::fromStdString(type), QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

std::vector<uint8_t> get_format(const QMimeData& mime, UINT format) {
  auto bytes_of = [](const QByteArray& b) { return std::vector<uint8_t>(b.begin(), b.end()); };
  if (format == CF_TEXT) {
    if (!mime.hasText()) return {};
    // Text from any program is converted from UTF-8 to CP1250 and given CR LF ends and a closing
    // zero.
    return program_line_ends(base::cp1250::from_utf8(mime.text().toStdString()));
  }
  if (format == CF_UNICODETEXT) {
    QByteArray text;
    if (mime.hasFormat(kUtf8TextType)) {
      text = mime.data(kUtf8TextType);
      // Cut at the first zero byte before the line ends are converted.
      text.truncate(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
    } else if (mime.hasText()) {
      text = mime.text().toUtf8();
    } else {
      return {};
    }
    return program_line_ends(text);
  }
  if (format == CF_DIB) {
    QByteArray bmp = mime.data("image/bmp");
    // Dropping the 14-byte file header undoes dib_to_bmp.
    if (bmp.size() > 14 && bmp.startsWith("BM")) return bytes_of(bmp.mid(14));
    if (mime.hasImage()) {
      // Another program's picture: stored as a BMP and handed out without its file header.
      QImage image = qvariant_cast<QImage>(mime.imageData());
      QBuffer buffer;
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "BMP");
      if (buffer.data().size() > 14) return bytes_of(buffer.data().mid(14));
    }
    return {};
  }
  std::string type = mime_type_of(format);
  if (type.empty() || !mime.hasFormat(QString::fromStdString(type))) return {};
  // Other formats come back as the exact bytes put under their type.
  return bytes_of(mime.data(QString::fromStdString(type)));
}

std::vector<UINT> formats_in(const QMimeData& mime) {
  std::vector<UINT> out;
  // CF_TEXT needs plain text, while CF_UNICODETEXT also accepts the UTF-8 type alone; any image
  // counts as a DIB.
  if (mime.hasText()) out.push_back(CF_TEXT);
  if (mime.hasText() || mime.hasFormat(kUtf8TextType)) out.push_back(CF_UNICODETEXT);
  if (mime.hasFormat("image/bmp") || mime.hasImage()) out.push_back(CF_DIB);
  if (mime.hasFormat(kPaletteType)) out.push_back(CF_PALETTE);
  if (mime.hasFormat(kMetafilePictureType)) out.push_back(CF_METAFILEPICT);
  // Registered formats are found by the type built from their names.
  for (const auto& [id, name] : formats().names) {
    std::string type = mime_type_of(id);
    if (mime.hasFormat(QString::fromStdString(type))) out.push_back(id);
  }
  return out;
}

std::vector<uint8_t> palette_bytes(HPALETTE palette) {
  // At most 256 entries are stored; an empty palette gives no bytes.
  UINT count = std::min<UINT>(GetPaletteEntries(palette, 0, 0, nullptr), kMaxPaletteEntries);
  if (count == 0) return {};
  std::vector<PALETTEENTRY> entries(count);
  GetPaletteEntries(palette, 0, count, entries.data());
  // Two version bytes, the count low byte first, then red, green, blue and flags per entry: 3
  // entries take 4 + 12 = 16 bytes.
  std::vector<uint8_t> out{0x00, 0x03, uint8_t(count), uint8_t(count >> 8)};
  for (const PALETTEENTRY& e : entries) out.insert(out.end(), {e.peRed, e.peGreen, e.peBlue, e.peFlags});
  return out;
}

HPALETTE palette_from_bytes(std::span<const uint8_t> bytes) {
  base::ByteReader r(bytes);
  uint16_t version = r.u16();
  uint16_t count = r.u16();
  if (!r.ok() || version != 0x0300 || count == 0 || count > kMaxPaletteEntries ||
      bytes.size() != 4 + size_t(count) * 4) {
    return nullptr;
  }
  // LOGPALETTE holds its first entry; the rest run on after it.
  std::vector<uint8_t> record(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (count - 1));
  auto* palette = reinterpret_cast<LOGPALETTE*>(record.data());
  palette->palVersion = version;
  palette->palNumEntries = count;
  std::copy(bytes.begin() + 4, bytes.end(), reinterpret_cast<uint8_t*>(palette->palPalEntry));
  return CreatePalette(palette);
}

std::vector<uint8_t> metafile_picture_bytes(const METAFILEPICT& picture) {
  UINT size = GetMetaFileBitsEx(picture.hMF, 0, nullptr);
  // A metafile with no bits gives no bytes.
  if (size == 0) return {};
  std::vector<uint8_t> out(kMetafilePictureHead + size);
  base::store_le32(out.data(), uint32_t(picture.mm));
  base::store_le32(out.data() + 4, uint32_t(picture.xExt));
  base::store_le32(out.data() + 8, uint32_t(picture.yExt));
  // Bits that come back at another size than first reported give no bytes.
  if (GetMetaFileBitsEx(picture.hMF, size, out.data() + kMetafilePictureHead) != size) return {};
  return out;
}

bool metafile_picture_from_bytes(std::span<const uint8_t> bytes, METAFILEPICT& picture) {
  base::ByteReader r(bytes);
  int32_t mm = int32_t(r.u32());
  int32_t x = int32_t(r.u32());
  int32_t y = int32_t(r.u32());
  // A record with no metafile bytes after the head, or a mapping mode outside MM_TEXT to
  // MM_ANISOTROPIC, is refused; the extents are taken signed, as stored.
  if (!r.ok() || bytes.size() <= kMetafilePictureHead || mm < MM_TEXT || mm > MM_ANISOTROPIC) return false;
  auto bits = bytes.subspan(kMetafilePictureHead);
  HMETAFILE metafile = SetMetaFileBitsEx(UINT(bits.size()), bits.data());
  // On failure picture is left as it was.
  if (!metafile) return false;
  picture = METAFILEPICT{mm, x, y, metafile};
  return true;
}

}  // namespace shell
