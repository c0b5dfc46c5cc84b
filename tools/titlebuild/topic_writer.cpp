#include "tools/titlebuild/topic_writer.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/zeck/zeck_decompress.h"
#include "engine/fcmanage/topic_block.h"
#include "engine/fcmanage/topic_stream.h"
#include "tools/titlebuild/phrase_dictionary.h"
#include "platform/base/byte_io.h"

namespace titlebuild {
namespace {

using fcmanage::kTopicBlockHeaderSize;
using fcmanage::kTopicBlockSize;
using fcmanage::kTopicDecodedLimit;
using fcmanage::MakePosition;
using fcmanage::PositionBlock;
using fcmanage::PositionOffset;

constexpr size_t kStoredData = kTopicBlockSize - kTopicBlockHeaderSize;         // 4,084
constexpr size_t kMaxBlockData = kTopicDecodedLimit - kTopicBlockHeaderSize;  // 16,372: offsets stay below 16,384
constexpr size_t kHeaderValues = 9;
// A block of 3,630 bytes compresses into 4,084 bytes even as literals only (3,630 + 454 flag bytes),
// and as literals it fills them, so blocks never hold less.
constexpr size_t kMinCompressedData = 3630;
// Character offsets are 15 bits: every character of a record is addressed from the block it starts in.
constexpr int32_t kBlockCharacters = 0x8000;
// Where a record's envelope holds the position of the next record, and the topic header values that
// name later records (next topic, the starts of its two regions, end of the topic).
constexpr size_t kNextRecordField = 12;
constexpr size_t kHeaderValuesAt = fcmanage::kEnvelopeSize + 5;
constexpr size_t kForwardHeaderValues[] = {1, 3, 4, 5};

struct PendingRecord {
  size_t topic = 0;
  bool is_header = false;
  std::vector<uint8_t> body;  // packed header, format data, stored text
  int32_t text_offset = 0;    // from the record's start (envelope included)
  int32_t expanded_length = 0;
  uint16_t count = 0;
  int32_t position = -1;
  int32_t address = -1;
  int32_t written = 0;        // the size, once the body is let go after being stored
  int32_t size() const { return written ? written : int32_t(fcmanage::kEnvelopeSize + body.size()); }
};

// Builds every record's bytes; the topic header values are filled once positions are known.
bool make_records(const std::vector<TopicSource>& topics, const compress::PhraseList* phrases,
                  std::vector<PendingRecord>& records) {
  const compress::PhraseList none;
  const PhraseCoder coder(phrases ? *phrases : none);
  size_t count = topics.size();
  for (const TopicSource& topic : topics) count += topic.records.size();
  records.reserve(count);
  for (size_t t = 0; t < topics.size(); ++t) {
    const TopicSource& topic = topics[t];
    PendingRecord header;
    header.topic = t;
    header.is_header = true;
    std::string text = topic.title;
    text.push_back('\0');
    text += topic.header_text;
    base::ByteWriter out(header.body);
    adt::DpEncodeRecordHeader({adt::kRecordTopicHeader, 0, 0}, out);
    out.zeros(kHeaderValues * 4);
    header.text_offset = int32_t(fcmanage::kEnvelopeSize + out.pos());
    const std::string stored = coder.encode(text);
    out.bytes(stored.data(), stored.size());
    header.expanded_length = int32_t(text.size());
    records.push_back(std::move(header));

    for (const TopicRecordSource& source : topic.records) {
      if (source.text.size() > 0x7FFF) return false;
      PendingRecord r;
      r.topic = t;
      const std::string stored = coder.encode(source.text);
      r.count = source.type > 0x10 ? uint16_t(source.text.size()) : 0;
      base::ByteWriter w(r.body);
      adt::DpEncodeRecordHeader({source.type, int32_t(source.format.size()), r.count}, w);
      w.bytes(source.format.data(), source.format.size());
      r.text_offset = int32_t(fcmanage::kEnvelopeSize + w.pos());
      w.bytes(stored.data(), stored.size());
      r.expanded_length = int32_t(source.text.size());
      r.body.shrink_to_fit();
      records.push_back(std::move(r));
    }
  }
  return true;
}

// Where the blocks cut the record stream (every record's bytes, envelope included, in chain order):
// block b holds the bytes from cuts[b] to cuts[b + 1]; the last entry is the stream's size.
using Cuts = std::vector<size_t>;

size_t records_size(const std::vector<PendingRecord>& records) {
  size_t total = 0;
  for (const PendingRecord& r : records) total += size_t(r.size());
  return total;
}

// Blocks of `data_size` record bytes each, except that a block ends early, at the start of a record
// whose characters would run past its 15-bit character offsets.
Cuts uniform_cuts(const std::vector<PendingRecord>& records, size_t data_size) {
  Cuts cuts{0};
  size_t at = 0, block_start = 0;
  int32_t characters = 0;
  for (const PendingRecord& r : records) {
    for (; block_start + data_size <= at; characters = 0) cuts.push_back(block_start += data_size);
    if (characters + r.count > kBlockCharacters) {
      cuts.push_back(block_start = at);
      characters = 0;
    }
    characters += r.count;
    at += size_t(r.size());
  }
  while (block_start + data_size < at) cuts.push_back(block_start += data_size);
  cuts.push_back(at);
  return cuts;
}

// Whether each block ends where a record starts (no record runs on into the next block); the last
// block counts as ending so.
std::vector<bool> blocks_ending_at_records(const std::vector<PendingRecord>& records, const Cuts& cuts) {
  std::vector<bool> ends(cuts.size() - 1, false);
  size_t at = 0, b = 0;
  for (const PendingRecord& r : records) {
    while (b + 1 < cuts.size() && cuts[b + 1] < at) ++b;
    if (b + 1 < cuts.size() && cuts[b + 1] == at) ends[b] = true;
    at += size_t(r.size());
  }
  ends.back() = true;
  return ends;
}

// Gives every record its position: the block its first byte falls into, and the offset there.
void place_records(std::vector<PendingRecord>& records, const Cuts& cuts) {
  size_t at = 0, block = 0;
  for (PendingRecord& r : records) {
    while (block + 2 < cuts.size() && cuts[block + 1] <= at) ++block;
    r.position = MakePosition(int32_t(block), int32_t(kTopicBlockHeaderSize + at - cuts[block]));
    at += size_t(r.size());
  }
}

// Character offsets: the counts of the records that begin in a block before each record. False when
// a record's characters run past the 15 bits of the offset.
bool assign_addresses(std::vector<PendingRecord>& records) {
  int32_t block = -1;
  int32_t total = 0;
  for (PendingRecord& r : records) {
    if (PositionBlock(r.position) != block) {
      block = PositionBlock(r.position);
      total = 0;
    }
    r.address = (block << 15) | total;
    total += r.count;
    if (total > kBlockCharacters) return false;
  }
  return true;
}

// The records of each topic: its header record, the first record of its non-scrolling and of its
// scrolling region, and its last record (none: SIZE_MAX).
struct TopicRecords {
  size_t header = 0;
  size_t fixed = SIZE_MAX;
  size_t scrolling = SIZE_MAX;
  size_t last = SIZE_MAX;
  int32_t length = 0;  // bytes of all its records, envelopes included
  bool paged = true;
};

std::vector<TopicRecords> topic_records(const std::vector<PendingRecord>& records,
                                        const std::vector<TopicSource>& sources) {
  std::vector<TopicRecords> topics(sources.size());
  for (size_t t = 0; t < sources.size(); ++t) topics[t].paged = sources[t].paged;
  std::vector<size_t> seen(sources.size(), 0);
  for (size_t i = 0; i < records.size(); ++i) {
    TopicRecords& t = topics[records[i].topic];
    t.length += records[i].size();
    if (records[i].is_header) {
      t.header = i;
      continue;
    }
    const bool in_fixed = seen[records[i].topic]++ < sources[records[i].topic].fixed_records;
    size_t& region_start = in_fixed ? t.fixed : t.scrolling;
    if (region_start == SIZE_MAX) region_start = i;
    t.last = i;
  }
  return topics;
}

// The record that value `value` of a topic's header names: 0 the previous topic's header, 1 the next
// topic's, 3 the first record of the topic's non-scrolling region, 4 that of its scrolling region, 5
// its last record; SIZE_MAX for none and for the other values. Topics out of the page sequence
// neither name nor are named as previous or next.
size_t header_value_record(const std::vector<TopicRecords>& topics, size_t topic, size_t value) {
  switch (value) {
    case 0:
      return topic > 0 && topics[topic].paged && topics[topic - 1].paged ? topics[topic - 1].header : SIZE_MAX;
    case 1:
      return topic + 1 < topics.size() && topics[topic].paged && topics[topic + 1].paged ? topics[topic + 1].header
                                                                                          : SIZE_MAX;
    case 3: return topics[topic].fixed;
    case 4: return topics[topic].scrolling;
    case 5: return topics[topic].last;
    default: return SIZE_MAX;
  }
}

void fill_topic_header(std::vector<PendingRecord>& records, const std::vector<TopicRecords>& topics, size_t t) {
  PendingRecord& h = records[topics[t].header];
  base::store_le32(h.body.data() + 1, uint32_t(topics[t].length));
  const auto position = [&](size_t value) {
    const size_t r = header_value_record(topics, t, value);
    return r == SIZE_MAX ? -1 : records[r].position;
  };
  const auto address = [&](size_t value) {
    const size_t r = header_value_record(topics, t, value);
    return r == SIZE_MAX ? -1 : records[r].address;
  };
  const int32_t values[kHeaderValues] = {address(0), address(1), int32_t(t), position(3), position(4), position(5), 0, 0, 0};
  for (size_t v = 0; v < kHeaderValues; ++v) base::store_le32(h.body.data() + 5 + 4 * v, uint32_t(values[v]));
}

void fill_topic_headers(std::vector<PendingRecord>& records, const std::vector<TopicRecords>& topics) {
  for (size_t t = 0; t < topics.size(); ++t) fill_topic_header(records, topics, t);
}

// Appends record i with its envelope.
void append_record(const std::vector<PendingRecord>& records, size_t i, std::vector<uint8_t>& bytes) {
  const PendingRecord& r = records[i];
  base::ByteWriter w(bytes);
  w.i32(r.size());
  w.i32(r.expanded_length);
  w.i32(i > 0 ? records[i - 1].position : -1);
  w.i32(i + 1 < records.size() ? records[i + 1].position : -1);
  w.i32(r.text_offset);
  w.bytes(r.body.data(), r.body.size());
}

// The decoded blocks (header and record bytes), made one at a time in block order, so that the
// record bytes are never held twice over.
class DecodedBlocks {
 public:
  DecodedBlocks(std::vector<PendingRecord>& records, const Cuts& cuts)
      : records_(records), cuts_(cuts), first_(cuts.size() - 1, -1), earlier_(cuts.size() - 1, -1),
        topic_header_(cuts.size() - 1, -1) {
    const size_t blocks = cuts.size() - 1;
    int32_t current_header = -1;
    size_t at = 0;
    for (const PendingRecord& r : records) {
      if (r.is_header) current_header = r.position;
      const size_t block = size_t(PositionBlock(r.position));
      if (first_[block] == -1) {
        first_[block] = r.position;
        topic_header_[block] = current_header;
      }
      const size_t end = at + size_t(r.size());
      for (size_t b = block + 1; b < blocks && cuts[b] < end; ++b) earlier_[b] = r.position;
      at = end;
    }
  }

  size_t size() const { return cuts_.size() - 1; }

  // Block b; blocks are asked for in ascending order.
  const std::vector<uint8_t>& block(size_t b) {
    bytes_.assign(kTopicBlockHeaderSize, 0);
    base::store_le32(bytes_.data(), uint32_t(earlier_[b]));
    base::store_le32(bytes_.data() + 4, uint32_t(first_[b]));
    base::store_le32(bytes_.data() + 8, uint32_t(topic_header_[b]));
    const size_t from = cuts_[b], to = cuts_[b + 1];
    // Records that end before the block are passed.
    while (next_ < records_.size() && start_ + size_t(records_[next_].size()) <= from) {
      start_ += size_t(records_[next_].size());
      // The record is written whole: its bytes are let go (its size stays known).
      records_[next_].written = records_[next_].size();
      std::vector<uint8_t>().swap(records_[next_++].body);
    }
    for (size_t i = next_, start = start_; i < records_.size() && start < to; start += size_t(records_[i++].size())) {
      record_.clear();
      append_record(records_, i, record_);
      const size_t begin = std::max(from, start) - start, end = std::min(to, start + record_.size()) - start;
      bytes_.insert(bytes_.end(), record_.begin() + int64_t(begin), record_.begin() + int64_t(end));
    }
    return bytes_;
  }

 private:
  std::vector<PendingRecord>& records_;
  const Cuts& cuts_;
  std::vector<int32_t> first_, earlier_, topic_header_;
  size_t next_ = 0, start_ = 0;  // the first record not wholly before the last block asked for, and its start
  std::vector<uint8_t> bytes_, record_;
};

// One item of an LZ stream.
struct Item {
  bool reference = false;
  uint8_t literal = 0;
  uint16_t distance = 0;
  uint8_t length = 0;
};

std::vector<Item> parse_stream(const std::vector<uint8_t>& stream) {
  std::vector<Item> items;
  size_t in = 0;
  while (in + 1 < stream.size()) {
    const uint8_t flags = stream[in++];
    for (int bit = 0; bit < 8 && in < stream.size(); ++bit) {
      if (flags & (1 << bit)) {
        const uint8_t b0 = stream[in], b1 = stream[in + 1];
        in += 2;
        items.push_back({true, 0, uint16_t((b0 | ((b1 & 0x0F) << 8)) + 1), uint8_t((b1 >> 4) + zeck::kZeckMinMatch)});
      } else {
        items.push_back({false, stream[in++], 0, 0});
      }
    }
  }
  return items;
}

std::vector<uint8_t> write_stream(const std::vector<Item>& items) {
  std::vector<uint8_t> out;
  size_t flag = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i % 8 == 0) {
      flag = out.size();
      out.push_back(0);
    }
    const Item& item = items[i];
    if (item.reference) {
      out[flag] |= uint8_t(1 << (i % 8));
      const unsigned d = item.distance - 1u;
      out.push_back(uint8_t(d & 0xFF));
      out.push_back(uint8_t(((item.length - zeck::kZeckMinMatch) << 4) | (d >> 8)));
    } else {
      out.push_back(item.literal);
    }
  }
  return out;
}

size_t stream_size(size_t items, size_t bytes) { return bytes + (items + 7) / 8; }

// The stream of the longest prefix of data[0, size) that fits `limit` bytes, parsed for the fewest
// bytes: a literal takes 9 bits and a reference 17 (its flag bit included), so the shortest path
// through the positions, where a position reaches the next by a literal and the ends of every
// length of its longest match by a reference, gives the smallest stream (its size is the path's
// bits rounded up to bytes). `used` receives the prefix's length.
// `room`, when given, limits the references: room[i] is how many bytes from i on a reference may
// cover or copy (below 3: byte i stays a literal and no reference copies it).
std::vector<uint8_t> smallest_stream(const uint8_t* data, size_t size, size_t limit, size_t& used,
                                     std::span<const uint8_t> room = {}) {
  constexpr size_t kHashSize = size_t(1) << 14;
  constexpr size_t kMaxCandidates = 256;
  constexpr uint64_t kUnreached = UINT64_MAX;
  const uint64_t limit_bits = limit > UINT64_MAX / 16 ? UINT64_MAX - 1 : uint64_t(limit) * 8;
  const auto room_at = [&](size_t i) { return std::min(room.empty() ? zeck::kZeckMaxMatch : size_t(room[i]), size - i); };
  std::vector<int32_t> head(kHashSize, -1), previous(size, -1);
  std::vector<uint64_t> bits(size + 1, kUnreached);
  std::vector<uint8_t> step(size + 1, 0);      // length of the item that ends at each position
  std::vector<uint16_t> distance(size + 1, 0);  // of the reference that ends there (0: a literal)
  bits[0] = 0;
  const auto hash = [&](size_t i) {
    return ((size_t(data[i]) << 8) ^ (size_t(data[i + 1]) << 4) ^ data[i + 2]) % kHashSize;
  };
  for (size_t i = 0; i < size; ++i) {
    // Once every position an item can still start from costs more than the limit, so does the rest.
    if (bits[i] > limit_bits &&
        *std::min_element(bits.begin() + int64_t(i), bits.begin() + int64_t(std::min(size, i + zeck::kZeckMaxMatch)) + 1) >
            limit_bits)
      break;
    if (bits[i] + 9 < bits[i + 1]) {
      bits[i + 1] = bits[i] + 9;
      step[i + 1] = 1;
      distance[i + 1] = 0;
    }
    const size_t max_length = std::min(zeck::kZeckMaxMatch, room_at(i));
    if (max_length < zeck::kZeckMinMatch) continue;
    const size_t h = hash(i);
    size_t longest = 0, nearest = 0, candidates = 0;
    for (int32_t q = head[h]; q >= 0 && i - size_t(q) <= zeck::kZeckWindow && candidates < kMaxCandidates;
         q = previous[size_t(q)], ++candidates) {
      const uint8_t* candidate = data + q;
      // Only a candidate that agrees one byte beyond the longest match so far can be longer.
      if (longest && candidate[longest] != data[i + longest]) continue;
      const size_t most = std::min(max_length, room_at(size_t(q)));
      size_t length = 0;
      while (length < most && candidate[length] == data[i + length]) ++length;
      if (length > longest) {
        longest = length;
        nearest = i - size_t(q);
        if (length == max_length) break;
      }
    }
    previous[i] = head[h];
    head[h] = int32_t(i);
    for (size_t length = zeck::kZeckMinMatch; length <= longest; ++length) {
      if (bits[i] + 17 < bits[i + length]) {
        bits[i + length] = bits[i] + 17;
        step[i + length] = uint8_t(length);
        distance[i + length] = uint16_t(nearest);
      }
    }
  }
  used = size;
  while (used > 0 && bits[used] > limit_bits) --used;
  std::vector<Item> items;
  for (size_t at = used; at > 0; at -= step[at]) {
    if (distance[at]) items.push_back({true, 0, distance[at], step[at]});
    else items.push_back({false, data[at - 1], 0, 0});
  }
  std::reverse(items.begin(), items.end());
  return write_stream(items);
}

// Grows the stream of `data` to fill the stored block exactly (see the padding rule in the header);
// false when even literals only cannot fill it.
bool fill_stored_block(const uint8_t* data, std::vector<uint8_t>& stream) {
  std::vector<Item> items = parse_stream(stream);
  size_t bytes = 0;
  for (const Item& item : items) bytes += item.reference ? 2 : 1;
  // Expands references from the end: a reference of 4 or more becomes a literal and a reference one
  // shorter (one more item and byte); one of 3 becomes three literals.
  size_t position = 0;
  std::vector<size_t> starts;
  for (const Item& item : items) {
    starts.push_back(position);
    position += item.reference ? item.length : 1;
  }
  size_t i = items.size();
  while (stream_size(items.size(), bytes) < kStoredData - 1) {
    while (i > 0 && !items[i - 1].reference) --i;
    if (i == 0) return false;
    Item& ref = items[i - 1];
    const size_t at = starts[i - 1];
    if (ref.length > zeck::kZeckMinMatch) {
      const Item literal{false, data[at], 0, 0};
      ref.length--;
      items.insert(items.begin() + int64_t(i - 1), literal);
      starts.insert(starts.begin() + int64_t(i - 1), at);
      starts[i] = at + 1;
      bytes += 1;
      ++i;
    } else {
      const Item literals[3] = {{false, data[at], 0, 0}, {false, data[at + 1], 0, 0}, {false, data[at + 2], 0, 0}};
      items.erase(items.begin() + int64_t(i - 1));
      items.insert(items.begin() + int64_t(i - 1), literals, literals + 3);
      starts.erase(starts.begin() + int64_t(i - 1));
      const size_t s3[3] = {at, at + 1, at + 2};
      starts.insert(starts.begin() + int64_t(i - 1), s3, s3 + 3);
      bytes += 1;
      i -= 1;
    }
  }
  stream = write_stream(items);
  if (stream.size() == kStoredData - 1) {
    // One byte left: make it decode to nothing.
    if (items.size() % 8) {
      size_t flag = 0, pos = 0;
      for (size_t n = 0; n < items.size(); ++n) {
        if (n % 8 == 0) flag = pos++;
        pos += items[n].reference ? 2 : 1;
      }
      stream[flag] |= uint8_t(1 << (items.size() % 8));
    }
    stream.push_back(0);
  }
  return stream.size() == kStoredData;
}

// Stores the blocks; false when a compressed block does not fit its stored size, or a block short
// of its stored size ends inside a record.
// A block that ends early at a record's start (the character offsets, or any other cut) and holds too
// few bytes to fill its stored size even as literals is padded with zeros after its last record: a
// record that ends inside its block names the next block's first record as its next, so the reader
// never walks into the padding, and no record continues after it.
bool store_blocks(DecodedBlocks& blocks, const std::vector<bool>& ends_at_record, bool compressed, ByteSink& file) {
  std::vector<uint8_t> padded;
  const std::vector<uint8_t> zeros(kStoredData, 0);
  for (size_t b = 0; b < blocks.size(); ++b) {
    const std::vector<uint8_t>& block = blocks.block(b);
    const bool last = b + 1 == blocks.size();
    file.append(block.data(), kTopicBlockHeaderSize);
    const uint8_t* data = block.data() + kTopicBlockHeaderSize;
    size_t size = block.size() - kTopicBlockHeaderSize;
    if (!compressed) {
      if (!last && size < kStoredData && !ends_at_record[b]) return false;
      file.append(data, size);
      if (!last) file.append(zeros.data(), kStoredData - size);
      continue;
    }
    size_t used = 0;
    std::vector<uint8_t> packed = smallest_stream(data, size, SIZE_MAX, used);
    if (packed.size() > kStoredData) return false;
    if (!last && packed.size() < kStoredData && !fill_stored_block(data, packed)) {
      if (!ends_at_record[b] || size >= kMinCompressedData) return false;
      padded.assign(data, data + size);
      padded.resize(kMinCompressedData, 0);
      data = padded.data();
      size = padded.size();
      packed = smallest_stream(data, size, SIZE_MAX, used);
      if (!fill_stored_block(data, packed)) return false;
    }
    file.append(packed.data(), packed.size());
  }
  return true;
}

// Cuts for compressed blocks: each block takes as much of the record stream as compresses into its
// stored size, so that blocks differ in decoded size. A block's records are placed in it before it
// is fitted, so its bytes are final except for the values that name records after its end (the next
// record of its last record, a topic header's next topic, first and last record), which the fitting
// keeps literal and never copies: the final bytes then compress at least as well, whatever those
// values become. The block ends earlier while what it holds does not fit, since ending it earlier
// moves records out and turns more values into such unknowns; it never holds less than
// kMinCompressedData bytes (those fit even as literals) unless it ends early at the start of a record
// whose characters would run past the block's 15-bit character offsets (store_blocks pads it).
Cuts fitted_cuts(std::vector<PendingRecord>& records, const std::vector<TopicRecords>& topics, size_t total) {
  std::vector<size_t> starts(records.size() + 1, 0);
  for (size_t i = 0; i < records.size(); ++i) starts[i + 1] = starts[i] + size_t(records[i].size());
  Cuts cuts{0};
  if (total == 0) cuts.push_back(0);
  std::vector<uint8_t> bytes, room;
  size_t first = 0;  // the record holding the block's first byte
  while (cuts.back() < total) {
    const size_t at = cuts.back();
    const int32_t block = int32_t(cuts.size() - 1);
    while (starts[first + 1] <= at) ++first;
    // The records that may start in the block, placed there, up to one whose characters would not
    // all be addressable from it.
    size_t end = std::min(total, at + kMaxBlockData);
    int32_t characters = 0;
    for (size_t i = first; i < records.size() && starts[i] < end; ++i) {
      if (starts[i] < at) continue;
      if (characters + records[i].count > kBlockCharacters) {
        end = starts[i];
        break;
      }
      records[i].position = MakePosition(block, int32_t(kTopicBlockHeaderSize + starts[i] - at));
      records[i].address = (block << 15) | characters;
      characters += records[i].count;
    }
    for (size_t cut = end;;) {
      size_t last = first;  // the last record holding bytes before the cut
      while (last + 1 < records.size() && starts[last + 1] < cut) ++last;
      bytes.clear();
      room.clear();
      for (size_t i = first; i <= last; ++i) {
        if (records[i].is_header) fill_topic_header(records, topics, records[i].topic);
        append_record(records, i, bytes);
      }
      // Values naming records that start at or after the cut stay literal.
      std::vector<bool> unknown(bytes.size(), false);
      const auto mark = [&](size_t record, size_t offset, size_t named) {
        if (named == SIZE_MAX || starts[named] < cut) return;
        const size_t from = starts[record] - starts[first] + offset;
        for (size_t k = from; k < from + 4; ++k) unknown[k] = true;
      };
      for (size_t i = first; i <= last; ++i) {
        mark(i, kNextRecordField, i + 1 < records.size() ? i + 1 : SIZE_MAX);
        if (records[i].is_header)
          for (size_t value : kForwardHeaderValues)
            mark(i, kHeaderValuesAt + 4 * value, header_value_record(topics, records[i].topic, value));
      }
      room.resize(bytes.size());
      for (size_t k = bytes.size(), free = 0; k-- > 0;) {
        free = unknown[k] ? 0 : std::min(free + 1, zeck::kZeckMaxMatch);
        room[k] = uint8_t(free);
      }
      const size_t skip = at - starts[first];
      size_t used = 0;
      smallest_stream(bytes.data() + skip, cut - at, kStoredData, used, std::span(room).subspan(skip));
      if (used == cut - at) {
        cuts.push_back(cut);
        break;
      }
      cut = at + std::max(used, kMinCompressedData);
    }
  }
  return cuts;
}

}  // namespace

int BuildTopicFile(const std::vector<TopicSource>& topics, const TopicFileOptions& options, TopicFileLayout& layout) {
  layout = {};
  std::vector<PendingRecord> records;
  if (!make_records(topics, options.phrases, records)) return 1;
  const std::vector<TopicRecords> topic_index = topic_records(records, topics);

  const size_t total = records_size(records);
  Cuts cuts;
  if (!options.compressed)
    cuts = uniform_cuts(records, kStoredData);
  else if (!options.block_data_size)
    cuts = fitted_cuts(records, topic_index, total);
  else
    cuts = uniform_cuts(records, std::clamp(options.block_data_size, kMinCompressedData, kMaxBlockData));
  if (cuts.size() - 1 > size_t(kMaxTopicBlocks)) return kTopicFileTooLarge;
  place_records(records, cuts);
  if (!assign_addresses(records)) return 1;
  fill_topic_headers(records, topic_index);
  const std::vector<bool> ends_at_record = blocks_ending_at_records(records, cuts);
  DecodedBlocks blocks(records, cuts);
  VectorSink own(layout.file);
  if (!store_blocks(blocks, ends_at_record, options.compressed, options.out ? *options.out : own)) {
    layout = {};
    return 1;
  }
  layout.blocks = cuts.size() - 1;
  layout.record_positions.resize(topics.size());
  layout.record_addresses.resize(topics.size());
  for (const PendingRecord& r : records) {
    if (r.is_header) {
      layout.header_positions.push_back(r.position);
      layout.topic_addresses.push_back(r.address);
    } else {
      layout.record_positions[r.topic].push_back(r.position);
      layout.record_addresses[r.topic].push_back(r.address);
    }
  }
  return 0;
}

}  // namespace titlebuild
