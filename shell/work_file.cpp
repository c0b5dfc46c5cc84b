#include "shell/work_file.h"

#include <algorithm>
#include <cstring>

#include "navigation/query_rules.h"
#include "platform/base/byte_io.h"

namespace {

// The fewest bytes one element of each list takes in the file.
constexpr size_t kMinBookmarkBytes = 2 + 1 + 4 + 4 + 4 + 2 + 1 + 1;
constexpr size_t kMinQueryBytes = 1;
constexpr size_t kMinSheetBytes = 4 + 1 + 4;
constexpr size_t kMinPlaceBytes = 2 + 1 + 4 + 4 + 4;
constexpr size_t kMinPrintPlaceBytes = kMinPlaceBytes + 2 + 4 + 4;
constexpr int32_t kUnitRows = 2;
constexpr int32_t kActRows = 3;

uint32_t ReadBoundedCount(CArchive& ar, size_t element_bytes) {
  uint32_t count = 0;
  ar >> count;
  if (count > ar.Remaining() / element_bytes) throw CArchiveException(CArchiveException::endOfFile);
  return count;
}

void StoreTime(CArchive& ar, const CTime& t) { ar << uint32_t(t.GetTime()); }

CTime LoadTime(CArchive& ar) {
  uint32_t seconds = 0;
  ar >> seconds;
  return CTime(int64_t(seconds));
}

void SerializeSettings(CArchive& ar, CUserData& s) {
  uint8_t* bold[] = {&s.m_bBoldArt, &s.m_bBoldArtW, &s.m_bBoldDU, &s.m_bBoldPoz};
  uint32_t* colours[] = {&s.m_crColorC,  &s.m_crNegativeLink, &s.m_crColorB, &s.m_crLinkArt,
                         &s.m_crLinkArtW, &s.m_crLinkDU,       &s.m_crLinkPoz, &s.m_crColorA};
  if (ar.IsStoring()) {
    for (uint8_t* b : bold) ar << *b;
    ar << s.m_nWorkbookMode;
    for (uint32_t* c : colours) ar << *c;
  } else {
    for (uint8_t* b : bold) ar >> *b;
    ar >> s.m_nWorkbookMode;
    for (uint32_t* c : colours) ar >> *c;
    // What a work file carries is checked as the stored settings are.
    s.Clamp();
  }
}

void SerializeStatistics(CArchive& ar, CDocumentData& d) {
  if (ar.IsStoring()) {
    ar << uint32_t(std::clamp<int64_t>(d.m_tsWorkTime.GetTotalSeconds(), 0, UINT32_MAX));
    StoreTime(ar, d.m_tCreated);
    StoreTime(ar, d.m_tModified);
    ar << d.m_nOpenedTopics << d.m_nPrintedPages << d.m_nSearches << d.m_strTitle << d.m_strAuthor;
  } else {
    uint32_t seconds = 0;
    ar >> seconds;
    d.m_tsWorkTime = CTimeSpan(int64_t(seconds));
    d.m_tCreated = LoadTime(ar);
    d.m_tModified = LoadTime(ar);
    ar >> d.m_nOpenedTopics >> d.m_nPrintedPages >> d.m_nSearches >> d.m_strTitle >> d.m_strAuthor;
  }
}

// Part 8: the histories of the sheets part 7 named, each with the entry count part 7 gave. Any
// disagreement or damage leaves every history empty; the sheets are kept either way. False when
// the part could not be read to its end (part 9 cannot be found then).
bool ReadSheetHistories(CArchive& ar, std::vector<WorkSheet>& sheets) {
  std::vector<std::vector<CMvHistoryItem>> histories(sheets.size());
  try {
    uint32_t count = 0;
    ar >> count;
    if (count != sheets.size()) return false;
    for (size_t i = 0; i < sheets.size(); ++i) {
      const uint32_t entries = ReadBoundedCount(ar, kMinPlaceBytes);
      if (entries != sheets[i].history_count) return false;
      histories[i].resize(entries);
      for (CMvHistoryItem& item : histories[i]) item.Serialize(ar);
    }
  } catch (const CArchiveException&) {
    return false;
  }
  for (size_t i = 0; i < sheets.size(); ++i) sheets[i].history = std::move(histories[i]);
  return true;
}

// The file's part 9: the open binder's name; a damaged text opens none (and ends the reading).
bool ReadBinderName(CArchive& ar, CString& name) {
  try {
    ar >> name;
  } catch (const CArchiveException&) {
    name.Empty();
    return false;
  }
  return true;
}

// The file's part 10: the print list; a damaged part leaves it empty (false).
bool ReadPrintList(CArchive& ar, std::vector<std::unique_ptr<CMvPrintmarkItem>>& list) {
  std::vector<std::unique_ptr<CMvPrintmarkItem>> items;
  try {
    for (uint32_t n = ReadBoundedCount(ar, kMinPrintPlaceBytes); n > 0; --n) {
      auto item = std::make_unique<CMvPrintmarkItem>();
      item->Serialize(ar);
      ar >> item->m_nRows;
      if (item->m_nRows != kUnitRows) item->m_nRows = kActRows;
      items.push_back(std::move(item));
    }
  } catch (const CArchiveException&) {
    return false;
  }
  list = std::move(items);
  return true;
}

// The bytes of a part counted in bytes (parts 11 and 12); false when the count runs past the file,
// which leaves the parts after it unfound.
bool ReadCountedBytes(CArchive& ar, std::vector<uint8_t>& bytes) {
  try {
    bytes.resize(ReadBoundedCount(ar, 1));
    ar.ReadExact(bytes.data(), bytes.size());
  } catch (const CArchiveException&) {
    return false;
  }
  return true;
}

// The acts of part 11, when they read as a whole and give one act for each place.
std::optional<binders::BinderAddresses> PlaceActs(std::span<const uint8_t> bytes, const WorkLists& lists) {
  std::optional<binders::BinderAddresses> addresses = binders::AddressesAtEnd(bytes);
  if (addresses && addresses->acts.size() != WorkPlaceCount(lists)) addresses.reset();
  return addresses;
}

constexpr char kUnitsMagic[9] = "LumoUNIT";
constexpr size_t kMagicBytes = 8;
constexpr size_t kStampTailBytes = shell::kPairStampSize + kMagicBytes;
// The units' tail: the bytes of the names before it, the stamp, the magic.
constexpr size_t kUnitsTailBytes = 4 + kStampTailBytes;

// Names as parts 12 and 13 write them: a u8 count, then each a u16 length and its bytes, each cut to
// `longest`.
void WriteNames(base::ByteWriter& out, const std::vector<std::string>& names, size_t most, size_t longest) {
  const size_t count = std::min(names.size(), most);
  out.u8(uint8_t(count));
  for (size_t i = 0; i < count; ++i) {
    const std::string_view text = std::string_view(names[i]).substr(0, longest);
    out.u16(uint16_t(text.size()));
    out.bytes(text.data(), text.size());
  }
}

// Names written so; false past the bytes, or for more or longer names than allowed.
bool ReadNames(base::ByteReader& in, std::vector<std::string>& names, size_t most, size_t longest) {
  const uint8_t count = in.u8();
  if (!in.ok() || count > most) return false;
  names.resize(count);
  for (std::string& name : names) {
    const uint16_t length = in.u16();
    std::span<const uint8_t> text;
    if (!in.ok() || length > longest || !in.view(length, text)) return false;
    name.assign(text.begin(), text.end());
  }
  return true;
}

// The tail of parts 12 and 13 after their entries: the entries' bytes, the stamp, the magic.
void WriteUnitsTail(std::vector<uint8_t>& bytes, const shell::PairStamp& library) {
  base::ByteWriter out(bytes);
  out.u32(uint32_t(bytes.size()));
  out.bytes(library.data(), library.size());
  out.bytes(kUnitsMagic, kMagicBytes);
}

// The entries before such a tail, when the tail reads as one; the stamp into `library`.
std::optional<std::span<const uint8_t>> EntriesBeforeUnitsTail(std::span<const uint8_t> bytes,
                                                               shell::PairStamp& library) {
  if (bytes.size() < kUnitsTailBytes ||
      std::memcmp(bytes.data() + bytes.size() - kMagicBytes, kUnitsMagic, kMagicBytes) != 0 ||
      base::load_le32(bytes.data() + bytes.size() - kUnitsTailBytes) != bytes.size() - kUnitsTailBytes) {
    return std::nullopt;
  }
  std::memcpy(library.data(), bytes.data() + bytes.size() - kStampTailBytes, library.size());
  return bytes.first(bytes.size() - kUnitsTailBytes);
}

std::vector<uint8_t> EncodePlaceParts(const WorkParts& parts) {
  std::vector<uint8_t> bytes;
  base::ByteWriter out(bytes);
  out.u32(uint32_t(parts.names.size()));
  for (const binders::PartNames& names : parts.names) {
    WriteNames(out, names, shell::kContentsLevels, shell::kContentsMaxText);
  }
  WriteUnitsTail(bytes, parts.library);
  return bytes;
}

// The units of part 12, when they read as a whole and give one for each place.
std::optional<WorkParts> PlaceParts(std::span<const uint8_t> bytes, const WorkLists& lists) {
  WorkParts parts;
  const std::optional<std::span<const uint8_t>> entries = EntriesBeforeUnitsTail(bytes, parts.library);
  if (!entries) return std::nullopt;
  base::ByteReader in(*entries);
  const uint32_t count = in.u32();
  if (!in.ok() || count != WorkPlaceCount(lists)) return std::nullopt;
  parts.names.resize(count);
  for (binders::PartNames& names : parts.names) {
    if (!ReadNames(in, names, shell::kContentsLevels, shell::kContentsMaxText)) return std::nullopt;
  }
  if (!in.at_end()) return std::nullopt;
  return parts;
}

// An article and its paragraph.
constexpr size_t kArticleNames = 2;

std::vector<uint8_t> EncodePlaceArticles(const std::vector<binders::ArticlePlace>& places,
                                         const shell::PairStamp& library) {
  std::vector<uint8_t> bytes;
  base::ByteWriter out(bytes);
  out.u32(uint32_t(places.size()));
  for (const binders::ArticlePlace& place : places) {
    WriteNames(out, place.names, kArticleNames, binders::kArticleNameBytes);
    if (place.names.empty()) continue;
    out.u32(place.lines);
    out.u32(uint32_t(place.fraction));
  }
  WriteUnitsTail(bytes, library);
  return bytes;
}

// The places in articles of part 13, when they read as a whole and give one for each place.
std::optional<std::vector<binders::ArticlePlace>> PlaceArticles(std::span<const uint8_t> bytes,
                                                               const WorkLists& lists) {
  shell::PairStamp library{};
  const std::optional<std::span<const uint8_t>> entries = EntriesBeforeUnitsTail(bytes, library);
  if (!entries) return std::nullopt;
  base::ByteReader in(*entries);
  const uint32_t count = in.u32();
  if (!in.ok() || count != WorkPlaceCount(lists)) return std::nullopt;
  std::vector<binders::ArticlePlace> places(count);
  for (binders::ArticlePlace& place : places) {
    if (!ReadNames(in, place.names, kArticleNames, binders::kArticleNameBytes)) return std::nullopt;
    if (place.names.empty()) continue;
    uint32_t fraction = 0;
    if (!in.u32(place.lines) || !in.u32(fraction) || fraction > 0xFFFF) return std::nullopt;
    place.fraction = int32_t(fraction);
  }
  if (!in.at_end()) return std::nullopt;
  return places;
}

// Whether `bytes` end in a tail of `tail` bytes that ends in `magic`.
bool EndsWith(std::span<const uint8_t> bytes, const char* magic, size_t tail) {
  return bytes.size() >= tail && std::memcmp(bytes.data() + bytes.size() - kMagicBytes, magic, kMagicBytes) == 0;
}

// What the file's end tells of the acts of its places, whatever lies before it: part 12's tail, or
// part 11's (binder_addresses.h), with the stamp of the library the work was saved on.
void ActsAtEnd(std::span<const uint8_t> rest, WorkLists& read) {
  size_t stamp_from_end = 0;
  if (EndsWith(rest, kUnitsMagic, kStampTailBytes)) {
    stamp_from_end = kStampTailBytes;
  } else if (EndsWith(rest, binders::kAddressMagic, binders::kAddressTailBytes)) {
    stamp_from_end = binders::kAddressTailBytes;
  } else {
    return;
  }
  read.carried_acts = true;
  shell::PairStamp stamp{};
  std::memcpy(stamp.data(), rest.data() + rest.size() - stamp_from_end, stamp.size());
  read.saved_on = stamp;
}

// Whether the file's end is part 13, whatever lies before it: its last part ends in the units' tail,
// is counted as that tail counts it, and follows bytes that end in the units' magic too (part 12's;
// part 11 ends in "LumoSEGA"). It tells that a work had part 13 when a damaged part before leaves
// it unfound.
bool ArticlesAtEnd(std::span<const uint8_t> rest) {
  if (!EndsWith(rest, kUnitsMagic, kUnitsTailBytes)) return false;
  const uint64_t part = uint64_t(base::load_le32(rest.data() + rest.size() - kUnitsTailBytes)) + kUnitsTailBytes;
  if (part + 4 > rest.size() || base::load_le32(rest.data() + rest.size() - part - 4) != part) return false;
  return EndsWith(rest.first(rest.size() - part - 4), kUnitsMagic, kUnitsTailBytes);
}

// Writes a part counted in bytes.
void WriteCounted(CArchive& ar, const std::vector<uint8_t>& bytes) {
  ar << uint32_t(bytes.size());
  ar.Write(bytes.data(), bytes.size());
}

// Parts 11 to 13: the acts of the work's places, their units in them and their places in articles.
// A damaged part 11 whose bytes could be counted leaves part 12 to be read, which then tells the
// library the work was saved on. Part 13 lies after a part 12 that ends in its tail where its count
// says; after one that does not, the bytes left may be part 12's own.
void ReadPlaceAddresses(CArchive& ar, WorkLists& read) {
  // Only a work that carries its acts has bytes after its print list.
  read.carried_acts = true;
  std::vector<uint8_t> bytes;
  if (!ReadCountedBytes(ar, bytes)) {
    read.lost.addresses = true;
    return;
  }
  read.addresses = PlaceActs(bytes, read);
  read.lost.addresses = !read.addresses;
  if (read.addresses) read.saved_on = read.addresses->library;
  if (ar.Remaining() == 0) return;
  const bool counted = ReadCountedBytes(ar, bytes);
  shell::PairStamp library{};
  const bool whole = counted && EntriesBeforeUnitsTail(bytes, library);
  if (counted) read.parts = PlaceParts(bytes, read);
  read.lost.parts = !read.parts;
  if (read.parts) read.saved_on = read.parts->library;
  if (!counted || ar.Remaining() == 0) return;
  if (ReadCountedBytes(ar, bytes)) read.articles = PlaceArticles(bytes, read);
  read.lost.articles = !read.articles && whole;
}

}  // namespace

void ForEachWorkPlace(WorkLists& lists, const std::function<void(int32_t& topic, CMvHistoryItem* item)>& visit) {
  for (WorkSheet& sheet : lists.sheets) visit(sheet.topic, nullptr);
  for (WorkSheet& sheet : lists.sheets) {
    for (CMvHistoryItem& item : sheet.history) visit(item.m_nTopic, &item);
  }
  for (const auto& bookmark : lists.bookmarks) visit(bookmark->m_nTopic, bookmark.get());
  for (const auto& item : lists.print_list) visit(item->m_nTopic, item.get());
}

size_t WorkPlaceCount(const WorkLists& lists) {
  size_t count = lists.sheets.size() + lists.bookmarks.size() + lists.print_list.size();
  for (const WorkSheet& sheet : lists.sheets) count += sheet.history.size();
  return count;
}

void SerializeWork(CArchive& ar, CUserData& settings, CDocumentData& statistics, WorkLists& lists) {
  if (ar.IsStoring()) {
    SerializeSettings(ar, settings);
    SerializeStatistics(ar, statistics);
    ar << uint32_t(lists.bookmarks.size());
    for (const auto& b : lists.bookmarks) b->Serialize(ar);
    // Texts enter the history non-empty; an empty one ends what is written, and the count says so.
    const auto end = std::find_if(lists.queries.begin(), lists.queries.end(), [](const CString& q) { return q.IsEmpty(); });
    ar << uint32_t(end - lists.queries.begin());
    for (auto q = lists.queries.begin(); q != end; ++q) ar << *q;
    ar << uint32_t(lists.sheets.size());
    for (const WorkSheet& sheet : lists.sheets) ar << sheet.topic << CString() << uint32_t(sheet.history.size());
    ar << uint32_t(lists.sheets.size());
    for (WorkSheet& sheet : lists.sheets) {
      ar << uint32_t(sheet.history.size());
      for (CMvHistoryItem& item : sheet.history) item.Serialize(ar);
    }
    ar << lists.binder;
    ar << uint32_t(lists.print_list.size());
    for (const auto& item : lists.print_list) {
      item->Serialize(ar);
      ar << item->m_nRows;
    }
    // Acts, units and articles that are not one for each place (a list changed after they were
    // taken) are not written; the units go only after the acts, the articles after the units.
    const size_t places = WorkPlaceCount(lists);
    if (lists.addresses && lists.addresses->acts.size() == places) {
      WriteCounted(ar, binders::EncodeAddresses(*lists.addresses));
      if (lists.parts && lists.parts->names.size() == places) {
        WriteCounted(ar, EncodePlaceParts(*lists.parts));
        if (lists.articles && lists.articles->size() == places) {
          WriteCounted(ar, EncodePlaceArticles(*lists.articles, lists.parts->library));
        }
      }
    }
    return;
  }

  // Read into copies: a damaged file changes nothing.
  CUserData read_settings = settings;
  CDocumentData read_statistics = statistics;
  SerializeSettings(ar, read_settings);
  SerializeStatistics(ar, read_statistics);
  WorkLists read;
  for (uint32_t n = ReadBoundedCount(ar, kMinBookmarkBytes); n > 0; --n) {
    read.bookmarks.push_back(std::make_unique<CMvBookmarkItem>(ar));
  }
  for (uint32_t n = ReadBoundedCount(ar, kMinQueryBytes); n > 0; --n) {
    CString text;
    ar >> text;
    // The toolbar's history holds the newest ten: a longer list, written elsewhere, keeps its head.
    if (!text.IsEmpty() && read.queries.size() < findrules::kHistorySize) read.queries.push_back(text);
  }
  for (uint32_t n = ReadBoundedCount(ar, kMinSheetBytes); n > 0; --n) {
    WorkSheet sheet;
    ar >> sheet.topic >> sheet.name >> sheet.history_count;
    read.sheets.push_back(std::move(sheet));
  }
  // Each later part is read when bytes are left for it; one that breaks off loses itself and the
  // parts after it.
  ActsAtEnd(ar.Unread(), read);
  const bool articles_at_end = ArticlesAtEnd(ar.Unread());
  if (ar.Remaining() > 0) {
    if (!ReadSheetHistories(ar, read.sheets)) {
      read.lost = {true, true, true, true};
    } else if (ar.Remaining() > 0) {
      if (!ReadBinderName(ar, read.binder)) {
        read.lost.binder = read.lost.print_list = read.lost.addresses = true;
      } else if (ar.Remaining() > 0) {
        if (!ReadPrintList(ar, read.print_list)) {
          read.lost.print_list = read.lost.addresses = true;
        } else if (ar.Remaining() > 0) {
          ReadPlaceAddresses(ar, read);
        }
      }
    }
  }
  // Part 13 left unfound by a part before it that broke off is lost as well, where the file had it.
  if (!read.articles && articles_at_end) read.lost.articles = true;
  settings = read_settings;
  statistics = read_statistics;
  lists = std::move(read);
}

std::string WorkLossText(const WorkLoss& loss) {
  std::string text;
  auto add = [&text](bool lost, const char* what) {
    if (!lost) return;
    if (!text.empty()) text += ", ";
    text += what;
  };
  add(loss.histories, "historii arkuszy");
  add(loss.binder, "segregatora otwartego w pracy");
  add(loss.print_list, "listy do wydruku");
  add(loss.addresses, "adresów aktów");
  add(loss.parts, "nazw części aktów");
  add(loss.articles, "miejsc w artykułach");
  return text;
}

bool ReadsAsWork(std::span<const uint8_t> bytes, CArchiveException* failure) {
  CArchive ar(bytes);
  CUserData settings;
  CDocumentData statistics;
  WorkLists lists;
  try {
    SerializeWork(ar, settings, statistics, lists);
  } catch (const CArchiveException& e) {
    if (failure) *failure = e;
    return false;
  }
  return true;
}

bool ClampWorkSheets(WorkLists& lists, int limit) {
  const size_t keep = size_t(std::max(limit, 1));
  if (lists.sheets.size() <= keep) return false;
  lists.sheets.resize(keep);
  return true;
}
