// The bit reader of index postings: most significant bit first, topped up with whole bytes from a
// feed of byte spans (a posting may go on in the next leaf), so that most values are read from the
// buffer in one step.
//
// A feed offers `cur` and `end` (the unread bytes of its current span), `advance()` (moves to the
// next span; false when there is none or it cannot be read) and `unread(n)` (gives back the last n
// bytes of the current span). The reader asks for the next span only when it holds no bit at all, so
// the bytes it read ahead always lie in the current span and `align()` can give them back.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/fts/index/index_format.h"

namespace fts {

// A feed over one contiguous run of bytes.
struct ByteSpanFeed {
  const uint8_t* cur = nullptr;
  const uint8_t* end = nullptr;
  bool advance() { return false; }
  void unread(size_t n) { cur -= n; }
};

template <class Feed>
class PostingBitReader {
 public:
  explicit PostingBitReader(Feed& feed) : feed_(feed) {}

  // The next n bits (n at most 32).
  bool bits(unsigned n, uint32_t& v) {
    if (n > count_) top_up();
    if (n <= count_) {
      v = take(n);
      return true;
    }
    return bits_slow(n, v);
  }

  // The number of 1 bits before the next 0 bit.
  [[gnu::noinline]] bool unary(uint32_t& v) {
    if (count_ < kRefillBelow) top_up();
    // Bits past count_ are always 0, so a run shorter than count_ ends inside the buffer.
    const unsigned run = unsigned(std::countl_one(buffer_));
    if (run < count_) {
      take(run + 1);
      v = run;
      return true;
    }
    return unary_slow(v);
  }

  // One value in the given code; false when the stream ends or the value needs more than 32 bits.
  [[gnu::always_inline]] bool value(PostingCode code, uint32_t& v) {
    if (code.scheme == CodeScheme::Gamma) {
      // Most values lie wholly in the buffer: the prefix, its 0 bit and the rest read at once.
      if (gamma_in_buffer(code.p, v)) return true;
      top_up();
      if (gamma_in_buffer(code.p, v)) return true;
    }
    return value_slow(code, v);
  }

  // Drops the rest of a partly read byte and gives the whole bytes read ahead back to the feed.
  void align() {
    take(count_ % 8);
    feed_.unread(count_ / 8);
    buffer_ = 0;
    count_ = 0;
  }

 private:
  // Below this many bits the buffer is topped up before a value is read.
  static constexpr unsigned kRefillBelow = 57;

  // A gamma value that the buffer holds whole and that fits 32 bits; false (nothing taken) else.
  [[gnu::always_inline]] bool gamma_in_buffer(unsigned p, uint32_t& v) {
    // Bits past count_ are always 0, so a prefix shorter than count_ ends inside the buffer.
    const unsigned k = unsigned(std::countl_one(buffer_));
    const unsigned w = k == 0 ? p : p + k - 1;
    if (k >= count_ || k + 1 + w > count_ || w > (k == 0 ? 32u : 31u)) return false;
    take(k + 1);
    const uint32_t low = take(w);
    v = k == 0 ? low : (uint32_t(1) << w) | low;
    return true;
  }

  [[gnu::always_inline]] uint32_t take(unsigned n) {
    if (n == 0) return 0;
    uint32_t v = uint32_t(buffer_ >> (64 - n));
    buffer_ = n == 64 ? 0 : buffer_ << n;
    count_ -= n;
    return v;
  }
  // Fills the buffer with whole bytes of the feed's current span (never moving to the next span,
  // so that the bytes held always lie in the current one); the bits past count_ stay 0.
  [[gnu::always_inline]] void top_up() {
    if (feed_.end - feed_.cur >= 8 && count_ <= 56) {
      uint64_t word;
      std::memcpy(&word, feed_.cur, 8);
      if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
      const unsigned bytes = (64 - count_) / 8;
      const unsigned total = count_ + 8 * bytes;
      const uint64_t fresh = word >> count_;
      buffer_ |= total == 64 ? fresh : fresh & ~(~uint64_t(0) >> total);
      feed_.cur += bytes;
      count_ = total;
      return;
    }
    while (count_ <= 56 && feed_.cur < feed_.end) {
      buffer_ |= uint64_t(*feed_.cur++) << (56 - count_);
      count_ += 8;
    }
  }
  bool bits_slow(unsigned n, uint32_t& v) {
    uint32_t out = 0;
    while (n) {
      if (count_ == 0 && !load()) return false;
      unsigned k = n < count_ ? n : count_;
      out = uint32_t((uint64_t(out) << k) | take(k));
      n -= k;
    }
    v = out;
    return true;
  }
  bool unary_slow(uint32_t& v) {
    uint64_t ones = 0;
    for (;;) {
      if (count_ == 0 && !load()) return false;
      unsigned run = unsigned(std::countl_one(buffer_));
      if (run < count_) {
        ones += run;
        take(run + 1);
        break;
      }
      ones += count_;
      take(count_);
      if (ones > UINT32_MAX) return false;
    }
    if (ones > UINT32_MAX) return false;
    v = uint32_t(ones);
    return true;
  }
  [[gnu::noinline]] bool value_slow(PostingCode code, uint32_t& v) {
    switch (code.scheme) {
      case CodeScheme::Unary:
        return unary(v);
      case CodeScheme::Fixed:
        return code.p < 32 && bits(code.p + 1u, v);
      case CodeScheme::Gamma: {
        uint32_t k;
        if (!unary(k)) return false;
        if (k == 0) return code.p <= 32 && bits(code.p, v);
        uint64_t w = uint64_t(code.p) + k - 1;
        if (w > 31) return false;
        uint32_t low;
        if (!bits(unsigned(w), low)) return false;
        v = (uint32_t(1) << w) | low;
        return true;
      }
    }
    return false;
  }
  // Refills an empty buffer, moving on to the next span when the current one is used up.
  bool load() {
    while (feed_.cur == feed_.end)
      if (!feed_.advance()) return false;
    top_up();
    return true;
  }

  Feed& feed_;
  uint64_t buffer_ = 0;  // unread bits, left-aligned; the bits after them are 0
  unsigned count_ = 0;
};

}  // namespace fts
