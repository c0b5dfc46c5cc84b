#include "navigation/binder_addresses.h"

#include <cstring>

#include "platform/base/byte_io.h"
#include "shell/core/contents_index.h"

namespace binders {

namespace {

constexpr size_t kMagicBytes = 8;
// Record number, year, issue, position and the text's length.
constexpr size_t kActFixedBytes = 4 + 2 + 4 + 4 + 2;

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

std::vector<uint8_t> EncodeAddresses(const BinderAddresses& addresses) {
  std::vector<uint8_t> bytes;
  base::ByteWriter out(bytes);
  for (const BinderAct& act : addresses.acts) {
    const std::string_view text = std::string_view(act.address.text).substr(0, shell::kContentsMaxText);
    out.i32(act.record);
    out.u16(uint16_t(act.address.year));
    out.u32(uint32_t(act.address.issue));
    out.u32(uint32_t(act.address.position));
    out.u16(uint16_t(text.size()));
    out.bytes(text.data(), text.size());
  }
  const uint32_t body = uint32_t(bytes.size());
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
  if (!acts.at_end()) return std::nullopt;
  return addresses;
}

}  // namespace binders
