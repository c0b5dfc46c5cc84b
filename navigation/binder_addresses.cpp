/*
 * Writes a binder's act addresses as a trailer read back from the end of a buffer. The layout is:
 * optional rows block, act body, library bytes, act count, body length, magic. AddressesAtEnd
 * checks the magic, reads the count and body length, then reads the fixed-size act entries. It
 * then lets ReadRows lay yearbook and issue rows from the bytes before the body over the entries
 * at their indexes. Rows are stored as empty act entries so that readers that only know the body
 * still see them as places outside acts.
 */
#include "navigation/binder_addresses.h"

#include <cstring>

#include "platform/base/byte_io.h"
#include "shell/core/contents_index.h"

namespace binders {

namespace {

constexpr size_t kMagicBytes = 8;
// Record number, year, issue, position and the text's length.
constexpr size_t kActFixedBytes = 4 + 2 + 4 + 4 + 2;
// A row: the place's index, level, year and issue.
constexpr size_t kRowBytes = 4 + 1 + 2 + 4;
// The row count followed by the rows magic closes the rows block.
constexpr size_t kRowsTailBytes = 4 + kMagicBytes;

// How a row's place stands among the acts: outside every act, as places outside acts were always
// written.
bool WrittenOutsideActs(const BinderAct& act) {
  // ReadRows requires this exact all-empty entry at a row's index, so a row can only overlay a
  // place encoded without an act.
  return act.record == -1 && act.address.row == 0 && act.address.year == 0 && act.address.issue == 0 &&
         act.address.position == 0 && act.address.text.empty();
}

// Writes each row with its act index; when there are no rows nothing is written, not even the
// count, so the body starts the buffer.
void WriteRows(base::ByteWriter& out, const BinderAddresses& addresses) {
  uint32_t count = 0;
  for (size_t i = 0; i < addresses.acts.size(); ++i) {
    const ActAddress& row = addresses.acts[i].address;
    if (row.row == 0) continue;
    out.u32(uint32_t(i));
    out.u8(uint8_t(row.row));
    out.u16(uint16_t(row.year));
    out.u32(uint32_t(row.issue));
    ++count;
  }
  if (count == 0) return;
  out.u32(count);
  out.bytes(kRowsMagic, kMagicBytes);
}

// The rows in `before`, the bytes in front of the acts, onto `acts`; false when they are damaged.
bool ReadRows(std::span<const uint8_t> before, std::vector<BinderAct>& acts) {
  if (before.size() < kRowsTailBytes ||
      std::memcmp(before.data() + before.size() - kMagicBytes, kRowsMagic, kMagicBytes) != 0) {
    // No rows magic means no rows, not damage.
    return true;
  }
  base::ByteReader tail(before.last(kRowsTailBytes));
  const uint32_t count = tail.u32();
  const size_t room = before.size() - kRowsTailBytes;
  // Each row takes 11 bytes, so 30 bytes of room allow at most 2 rows; a larger count is refused
  // before the subspan.
  if (!tail.ok() || count > room / kRowBytes) return false;
  base::ByteReader in(before.subspan(room - count * kRowBytes, count * kRowBytes));
  for (uint32_t n = 0; n < count; ++n) {
    uint32_t place = 0, issue = 0;
    uint8_t level = 0;
    uint16_t year = 0;
    in.u32(place);
    in.u8(level);
    in.u16(year);
    in.u32(issue);
    if (!in.ok() || place >= acts.size() || !WrittenOutsideActs(acts[place]) ||
        (level != shell::kLevelYearbook && level != shell::kLevelIssue) || year < shell::kContentsFirstYear ||
        year > shell::kContentsLastYear || issue > uint32_t(shell::kContentsMaxNumber) ||
        (level == shell::kLevelYearbook && issue != 0)) {
      return false;
    }
    // A row keeps no position or text; its level goes in the last field.
    acts[place].address = {int32_t(year), int32_t(issue), 0, {}, int(level)};
  }
  return true;
}

bool ReadAct(base::ByteReader& in, BinderAct& act) {
  uint16_t year = 0, length = 0;
  uint32_t issue = 0, position = 0;
  in.i32(act.record);
  in.u16(year);
  in.u32(issue);
  in.u32(position);
  in.u16(length);
  if (!in.ok() || act.record < -1 || issue > uint32_t(shell::kContentsMaxNumber) ||
      position > uint32_t(shell::kContentsMaxNumber) || length > shell::kContentsMaxText) {
    return false;
  }
  std::span<const uint8_t> text;
  if (!in.view(length, text)) return false;
  act.address = {int32_t(year), int32_t(issue), int32_t(position), std::string(text.begin(), text.end())};
  return true;
}

}  // namespace

// Row entries go into the body as default acts, and text is cut to kContentsMaxText so its length
// fits the u16 field.
std::vector<uint8_t> EncodeAddresses(const BinderAddresses& addresses) {
  std::vector<uint8_t> bytes;
  base::ByteWriter out(bytes);
  WriteRows(out, addresses);
  const size_t rows = bytes.size();
  for (const BinderAct& raw : addresses.acts) {
    const BinderAct act = raw.address.row ? BinderAct{} : raw;
    const std::string_view text = std::string_view(act.address.text).substr(0, shell::kContentsMaxText);
    out.i32(act.record);
    out.u16(uint16_t(act.address.year));
    out.u32(uint32_t(act.address.issue));
    out.u32(uint32_t(act.address.position));
    out.u16(uint16_t(text.size()));
    out.bytes(text.data(), text.size());
  }
  // The body length excludes the rows block, which is how the reader finds where the rows end.
  const uint32_t body = uint32_t(bytes.size() - rows);
  out.bytes(addresses.library.data(), addresses.library.size());
  out.u32(uint32_t(addresses.acts.size()));
  out.u32(body);
  out.bytes(kAddressMagic, kMagicBytes);
  return bytes;
}

std::optional<BinderAddresses> AddressesAtEnd(std::span<const uint8_t> after) {
  if (after.size() < kAddressTailBytes) return std::nullopt;
  const std::span<const uint8_t> tail = after.last(kAddressTailBytes);
  if (std::memcmp(tail.data() + kAddressTailBytes - kMagicBytes, kAddressMagic, kMagicBytes) != 0) return std::nullopt;
  base::ByteReader in(tail);
  BinderAddresses addresses;
  in.bytes(addresses.library.data(), addresses.library.size());
  const uint32_t count = in.u32();
  const uint32_t body = in.u32();
  const size_t room = after.size() - kAddressTailBytes;
  // Each act takes at least its fixed bytes: a count they cannot hold is refused before anything
  // is allocated for it.
  if (!in.ok() || body > room || count > body / kActFixedBytes) return std::nullopt;
  base::ByteReader acts(after.subspan(room - body, body));
  addresses.acts.resize(count);
  for (BinderAct& act : addresses.acts) {
    if (!ReadAct(acts, act)) return std::nullopt;
  }
  // The body must be consumed exactly; the rows are then read from the bytes in front of it.
  if (!acts.at_end() || !ReadRows(after.first(room - body), addresses.acts)) return std::nullopt;
  return addresses;
}

}  // namespace binders
