// Index lookups over indexes written by the test writer: round trips over every shape, fields,
// levels, wildcards and ranges, and damaged files that must end in the index's codes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/fts/index/wildcard_match.h"
#include "platform/base/byte_io.h"
#include "tests/fts/index_fixture.h"
#include "tools/titlebuild/fts_index_writer.h"

namespace fts {
namespace {

using testing::CollectSink;
using testing::Found;
using testing::IndexFile;
using testing::Scan;
using titlebuild::FtsIndexWriterOptions;
using titlebuild::FtsWriterOccurrence;
using titlebuild::FtsWriterTerm;
using titlebuild::FtsWriterTopic;
using titlebuild::WriteFtsIndex;

// Random terms: keys over a small alphabet that includes bytes above 0x7F and 0xFF, ascending
// topics and occurrences, lengths in runs.
std::vector<FtsWriterTerm> RandomTerms(std::mt19937& rng, size_t count, uint32_t topics, bool fields) {
  const std::string alphabet = "abcz\x9c\xb9\xff";
  // Draws an index from 0 to 6, one for each byte of the seven-byte alphabet, so every key byte
  // comes from that set.
  std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
  // Keyed by key and field, so a repeated draw replaces the earlier term rather than adding one,
  // and the loop only ends once there are count distinct pairs.
  std::map<std::pair<std::string, uint32_t>, FtsWriterTerm> unique;
  while (unique.size() < count) {
    FtsWriterTerm t;
    // Key length before any long tail is 1 to 12 bytes.
    const int n = 1 + int(rng() % 12);
    for (int i = 0; i < n; ++i) t.key.push_back(alphabet[pick(rng)]);
    if (rng() % 9 == 0) t.key.append(40 + rng() % 60, 'q');  // long keys force the long key form
    t.field = fields ? 1 + rng() % 4 : 0;  // field 0 would match every field
    // The first topic is below 5, so with any topics bound above 4 every term gets at least one
    // topic; each later topic adds 1 to 40, which keeps a term's topics strictly ascending.
    uint32_t topic = rng() % 5;
    const int topic_count = 1 + int(rng() % 12);
    for (int i = 0; i < topic_count && topic < topics; ++i) {
      // The weight is the low 16 bits of a random draw.
      FtsWriterTopic top{topic, uint16_t(rng()), {}};
      uint32_t position = rng() % 20, address = rng() % 100;
      // One occurrence when the first draw is divisible by 3, otherwise 1 to 6, so single
      // occurrences come up more often than other counts.
      const int occ = rng() % 3 == 0 ? 1 : 1 + int(rng() % 6);
      for (int k = 0; k < occ; ++k) {
        // The length is 5 whenever rng() % 3 is nonzero, otherwise a random byte.
        top.occurrences.push_back({position, address, uint8_t(rng() % 3 ? 5 : rng())});
        // Positions and addresses both grow by at least 1 per occurrence, so they stay strictly
        // ascending within a topic.
        position += 1 + rng() % 30;
        address += 1 + rng() % 300;
      }
      t.topics.push_back(top);
      topic += 1 + rng() % 40;
    }
    unique[{t.key, t.field}] = t;
  }
  std::vector<FtsWriterTerm> out;
  // Map order is by key, then field, so the returned terms come out sorted that way whatever order
  // they were drawn in.
  for (auto& [k, t] : unique) out.push_back(t);
  return out;
}

// What the reader should give for a term under the options.
Found Expected(const FtsWriterTerm& t, const FtsIndexWriterOptions& o) {
  Found out;
  for (const FtsWriterTopic& top : t.topics) {
    auto& list = out[top.topic];
    // With none of the occurrence bits written, the reader is expected to give one all-zero entry
    // per topic.
    if (!(o.occurrence_fields & kIndexOccurrenceBits)) {
      list.emplace_back(0, 0, 0);
      continue;
    }
    // A field the index does not record reads back as 0; for example, with only kIndexHasLength
    // set, an occurrence {3, 40, 5} is expected as (0, 0, 5).
    for (const FtsWriterOccurrence& occ : top.occurrences)
      list.emplace_back(o.occurrence_fields & kIndexHasWordPosition ? occ.word_position : 0,
                        o.occurrence_fields & kIndexHasAddress ? occ.address : 0,
                        o.occurrence_fields & kIndexHasLength ? occ.length : 0);
  }
  return out;
}

// Reads every term back as the options wrote it, with its topics' weights when the index has them.
void ExpectEveryTermReadsBack(FtsIndex& index, const std::vector<FtsWriterTerm>& terms,
                              const FtsIndexWriterOptions& o) {
  for (const FtsWriterTerm& t : terms) {
    CollectSink sink;
    // Scan returns 0 on success; the key is streamed into the message so a failure names the term.
    ASSERT_EQ(Scan(index, t.key, sink, TermMode::kPlain, t.field), 0) << t.key;
    EXPECT_EQ(sink.found, Expected(t, o)) << t.key;
    if (o.weights) {
      // at() throws when a topic has no weight in the sink, and gtest reports that as a failure of
      // this test.
      for (const FtsWriterTopic& top : t.topics) EXPECT_EQ(sink.weights.at(top.topic), top.weight);
    }
  }
}

// Opens the index and reads every term back.
void ExpectEveryTermReadsBack(const std::vector<uint8_t>& bytes, const std::vector<FtsWriterTerm>& terms,
                              const FtsIndexWriterOptions& o) {
  // Wraps the written bytes as a file the index can be opened from; the opened index is then
  // checked term by term.
  IndexFile file(bytes);
  FtsError error;
  FtsIndexPtr index = file.open(&error);
  ASSERT_TRUE(index) << error.code;
  ExpectEveryTermReadsBack(*index, terms, o);
}

// One index layout to write and read back; fields is the occurrence_fields mask, and the two byte
// counts set the leaf and internal block fill sizes.
struct Shape {
  uint16_t version;
  uint8_t fields;
  bool weights;
  PostingCode code;  // for positions, addresses and counts
  uint32_t leaf_bytes;
  uint32_t internal_bytes;
};

TEST(IndexRoundTrip, EveryShapeReadsBackWhatWasWritten) {
  const uint8_t all = kIndexHasWordPosition | kIndexHasAddress | kIndexHasLength;
  // The shapes cover both versions, field masks from none to all, each code scheme, and block
  // sizes down to 24 bytes, where a tree of many leaves and levels is expected.
  const std::vector<Shape> shapes = {
      {8, all, false, {CodeScheme::Gamma, 3}, 4096, 4096},
      {7, all, true, {CodeScheme::Gamma, 0}, 4096, 4096},
      {8, uint8_t(all | kIndexHasField), true, {CodeScheme::Fixed, 15}, 300, 80},
      {7, uint8_t(kIndexHasField | kIndexHasWordPosition), false, {CodeScheme::Gamma, 5}, 60, 40},
      {8, kIndexHasLength, false, {CodeScheme::Gamma, 1}, 40, 4096},
      {8, kIndexHasAddress, true, {CodeScheme::Fixed, 31}, 100, 30},
      {7, 0, false, {CodeScheme::Gamma, 2}, 24, 24},
      {8, uint8_t(kIndexHasField), true, {CodeScheme::Gamma, 2}, 4096, 4096},
      {7, all, false, {CodeScheme::Unary, 0}, 200, 60},
      {8, all, true, {CodeScheme::Gamma, 32}, 1000, 4096},
  };
  // A fixed seed keeps the terms reproducible; the generator runs on across shapes, so each shape
  // gets different terms.
  std::mt19937 rng(7);
  for (const Shape& s : shapes) {
    SCOPED_TRACE(::testing::Message() << "version " << s.version << " fields " << int(s.fields) << " leaf "
                                      << s.leaf_bytes);
    FtsIndexWriterOptions o;
    o.version = s.version;
    o.topic_count = 700;
    o.occurrence_fields = s.fields;
    o.weights = s.weights;
    o.occurrence_count_code = o.word_position_code = s.code;
    // Addresses take the shape's code only when it is fixed-width; every other shape writes them
    // with gamma parameter 6.
    o.address_code = s.code.scheme == CodeScheme::Fixed ? s.code : PostingCode{CodeScheme::Gamma, 6};
    o.leaf_bytes = s.leaf_bytes;
    o.internal_bytes = s.internal_bytes;
    // 150 terms over 700 topics, with fields only when the shape records them.
    std::vector<FtsWriterTerm> terms = RandomTerms(rng, 150, o.topic_count, s.fields & kIndexHasField);
    // Some postings with their own topic codes.
    terms[3].topic_code = PostingCode{CodeScheme::Unary, 0};
    // Terms 3 and 4 override the topic code for their own postings, so each layout mixes
    // posting-level and header-level codes.
    terms[4].topic_code = PostingCode{CodeScheme::Fixed, 12};
    IndexFile file(WriteFtsIndex(terms, o));
    FtsError error;
    FtsIndexPtr index = file.open(&error);
    ASSERT_TRUE(index) << error.code;
    ExpectEveryTermReadsBack(*index, terms, o);
    // A wildcard over everything sees every posting once.
    CollectSink all_terms;
    // "*" matches every key in every field, so the sink sees every posting of the index.
    ASSERT_EQ(Scan(*index, "*", all_terms, TermMode::kWildcard), 0);
    size_t postings = 0;
    // The sink keeps one entry per posting, so a topic shared by several terms is counted once for
    // each of them.
    for (const FtsWriterTerm& t : terms) postings += t.topics.size();
    EXPECT_EQ(all_terms.topics.size(), postings);
  }
}

// Header codes fitted to the postings (every posting takes the header's codes for positions and
// addresses): the occurrences read back as written, and no gamma code chosen by hand
// makes the index smaller.
TEST(IndexRoundTrip, FittedHeaderCodesReadBackAndTakeTheFewestBlocks) {
  std::mt19937 rng(5);
  const std::vector<FtsWriterTerm> terms = RandomTerms(rng, 3000, 700, true);
  for (uint16_t version : {7, 8}) {
    SCOPED_TRACE(version);
    FtsIndexWriterOptions o;
    o.version = version;
    o.topic_count = 700;
    o.occurrence_fields |= kIndexHasField;
    // Starts at SIZE_MAX so the first written size always becomes the smallest.
    size_t smallest = SIZE_MAX;
    // Tries gamma parameters 0 to 12, using the same one for positions, addresses and counts, and
    // keeps the smallest index size.
    for (uint8_t p = 0; p <= 12; ++p) {
      o.word_position_code = o.address_code = o.occurrence_count_code = {CodeScheme::Gamma, p};
      smallest = std::min(smallest, WriteFtsIndex(terms, o).size());
    }
    // With fitting on, the writer picks the header codes itself; the result must be no bigger than
    // the best hand-picked parameter and still read back exactly.
    o.fit_header_codes = true;
    const std::vector<uint8_t> bytes = WriteFtsIndex(terms, o);
    EXPECT_LE(bytes.size(), smallest);
    ExpectEveryTermReadsBack(bytes, terms, o);
  }
}

TEST(Wildcards, MatchWholeKeys) {
  struct Case {
    std::string pattern, key;
    bool match;
  };
  // '*' matches any run of bytes, including none, and '?' exactly one; the whole key must match,
  // so "ustaw*" takes "ustaw" but not "usta", and "a**b" behaves as "a*b".
  const std::vector<Case> cases = {
      {"ustaw*", "ustawa", true},  {"ustaw*", "ustaw", true},   {"ustaw*", "usta", false},
      {"*awa", "ustawa", true},    {"*awa", "awa", true},       {"*awa", "aw", false},
      {"u?t*a", "ustawa", true},   {"u?t*a", "ustawy", false},  {"*s*w*", "ustawa", true},
      {"a*b*a", "aba", true},      {"a*b*a", "ab", false},      {"??", "ab", true},
      {"??", "abc", false},        {"*", "", true},             {"a**b", "ab", true},
  };
  for (const Case& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.key), c.match) << c.pattern << " " << c.key;
}

TEST(Wildcards, ManyStarsStayLinear) {
  // "a*a*a*...*b" against 255 a's: a backtracking matcher would try exponentially many splits.
  std::string pattern;
  // 120 repetitions of "a*" then "b"; the key has no 'b', so every call must return false.
  for (int i = 0; i < 120; ++i) pattern += "a*";
  pattern += "b";
  const std::string key(255, 'a');
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(WildcardMatch(pattern, key));
  // 1000 failed matches must finish within two seconds in total.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// Four fields of one key, and neighbours on both sides.
std::vector<FtsWriterTerm> FieldTerms() {
  std::vector<FtsWriterTerm> terms;
  for (uint32_t field = 1; field <= 4; ++field)
    terms.push_back({"ustawa", field, {{field * 10, 0, {{field, 0, 6}}}}, {}});
  terms.push_back({"ustawy", 2, {{99, 0, {{1, 0, 6}}}}, {}});
  terms.push_back({"ustalenie", 1, {{98, 0, {{1, 0, 9}}}}, {}});
  terms.push_back({"akt", 3, {{97, 0, {{1, 0, 3}}}}, {}});
  return terms;
}

TEST(IndexLookup, FieldsWildcardsAndRanges) {
  // 4096-byte leaves hold every term in one leaf; 12-byte leaves with 20-byte internal blocks
  // spread them over several leaves and at least three levels.
  for (uint32_t leaf_bytes : {4096u, 12u}) {
    FtsIndexWriterOptions o;
    o.topic_count = 100;
    o.occurrence_fields = kIndexHasField | kIndexHasWordPosition | kIndexHasLength;
    o.leaf_bytes = leaf_bytes;
    o.internal_bytes = 20;
    IndexFile file(WriteFtsIndex(FieldTerms(), o));
    FtsError error;
    FtsIndexPtr index = file.open(&error);
    ASSERT_TRUE(index);
    if (leaf_bytes == 12) {
      EXPECT_GE(index->header.levels, 3);
    }
    struct Case {
      std::string word;
      TermMode mode;
      uint32_t field;
      std::string upper;
      std::vector<uint32_t> topics;
    };
    // Topics arrive in key order, then field order, as in "ustaw*" giving 10, 20, 30, 40 from
    // "ustawa" and then 99 from "ustawy".
    const std::vector<Case> cases = {
        {"ustawa", TermMode::kPlain, 0, "", {10, 20, 30, 40}},
        {"ustawa", TermMode::kPlain, 3, "", {30}},
        {"ustawa", TermMode::kPlain, 5, "", {}},
        {"ustaw*", TermMode::kWildcard, 0, "", {10, 20, 30, 40, 99}},
        {"ustaw*", TermMode::kWildcard, 2, "", {20, 99}},
        {"*awa", TermMode::kWildcard, 0, "", {10, 20, 30, 40}},
        {"?kt", TermMode::kWildcard, 0, "", {97}},
        {"us*e", TermMode::kWildcard, 1, "", {98}},
        {"a", TermMode::kRange, 0, "ustalenie", {97, 98}},
        {"ustawa", TermMode::kRange, 2, "zzz", {20, 99}},
        {"b", TermMode::kRange, 0, "c", {}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.word + " field " + std::to_string(c.field) + " leaf " + std::to_string(leaf_bytes));
      CollectSink sink;
      EXPECT_EQ(Scan(*index, c.word, sink, c.mode, c.field, c.upper), 0);
      EXPECT_EQ(sink.topics, c.topics);
    }
  }
}

// A term's topic count is read from its postings' heads: every field's posting when their lengths
// are recorded, the first one's only when they are not, on whole leaves and on postings that run on
// through several leaves.
TEST(IndexLookup, TopicCountsComeFromThePostingsHeads) {
  std::vector<FtsWriterTerm> terms;
  terms.push_back({"akt", 1, {{5, 0, {{1, 0, 3}}}}, {}});
  // Field 1 of "ustawa" has topics 10, 11 and 12, and field 2 (next line) has 20 and 21; with
  // field 0 the count is 3 + 2 = 5 when every posting is read, or 3 when only the first one is.
  terms.push_back({"ustawa", 1, {{10, 0, {{1, 0, 6}, {4, 0, 6}}}, {11, 0, {{2, 0, 6}}}, {12, 0, {{3, 0, 6}}}}, {}});
  terms.push_back({"ustawa", 2, {{20, 0, {{1, 0, 6}}}, {21, 0, {{1, 0, 6}}}}, {}});
  terms.push_back({"ustawy", 2, {{99, 0, {{1, 0, 6}}}}, {}});
  struct Case {
    std::string word;
    uint32_t field;
    uint64_t withLengths, withoutLengths;
  };
  const std::vector<Case> cases = {
      {"ustawa", 0, 5, 3}, {"ustawa", 1, 3, 3}, {"ustawa", 2, 2, 2}, {"ustawa", 3, 0, 0},
      {"akt", 0, 1, 1},    {"ustawy", 0, 1, 1}, {"brak", 0, 0, 0},
  };
  // 5-byte leaves make these postings run on through several leaves.
  for (uint32_t leaf_bytes : {4096u, 5u}) {
    for (bool lengths : {true, false}) {
      FtsIndexWriterOptions o;
      o.topic_count = 100;
      o.occurrence_fields = kIndexHasField | kIndexHasWordPosition | kIndexHasLength;
      o.leaf_bytes = leaf_bytes;
      o.entry_lengths = lengths;
      IndexFile file(WriteFtsIndex(terms, o));
      FtsError error;
      FtsIndexPtr index = file.open(&error);
      ASSERT_TRUE(index);
      for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " field " + std::to_string(c.field) + " leaf " + std::to_string(leaf_bytes) +
                     (lengths ? " with lengths" : " without lengths"));
        const std::vector<uint8_t> w = testing::Counted(c.word);
        // Starts at 99, so a count that left the value untouched would not pass for 0.
        uint64_t topics = 99;
        // The query holds only a pointer into w, which must outlive the call.
        EXPECT_EQ(FtsCountTermTopics(*index, {w.data(), nullptr, TermMode::kPlain, c.field}, topics), 0);
        EXPECT_EQ(topics, lengths ? c.withLengths : c.withoutLengths);
        // The scan after a count reads the same topics as ever.
        CollectSink sink;
        EXPECT_EQ(Scan(*index, c.word, sink, TermMode::kPlain, c.field), 0);
        // The scan sees every field's topics whether or not lengths are recorded, so it always
        // matches the count with lengths.
        EXPECT_EQ(sink.topics.size(), c.withLengths);
      }
      const std::vector<uint8_t> pattern = testing::Counted("ust*");
      uint64_t topics = 0;
      // Counting takes only plain terms; a wildcard query is refused.
      EXPECT_EQ(FtsCountTermTopics(*index, {pattern.data(), nullptr, TermMode::kWildcard, 0}, topics), kFtsBadArgument);
      // The count call has no error argument, so its code lands in the FtsError the index was
      // opened with.
      EXPECT_EQ(error.code, kFtsBadArgument);
    }
  }
}

// A scan through more leaves than the index keeps: the kept blocks go while the chain is read, and
// every term is still found, again and again, and counted.
TEST(IndexLookup, ScansThroughMoreLeavesThanAreKeptFindEveryTerm) {
  std::vector<FtsWriterTerm> terms;
  for (uint32_t n = 0; n < 1500; ++n) {
    char key[8];
    // "w%04u" makes five characters plus the terminator for n below 10000, so key[8] holds every
    // key from w0000 to w1499.
    std::snprintf(key, sizeof key, "w%04u", n);
    terms.push_back({key, 0, {{n, 0, {{n % 7, 0, 5}}}}, {}});
  }
  FtsIndexWriterOptions o;
  o.topic_count = 1500;
  o.occurrence_fields = kIndexHasWordPosition | kIndexHasLength;
  // 4-byte leaves give a chain of many leaves, checked next to exceed the kept blocks by more than
  // 100.
  o.leaf_bytes = 4;
  const std::vector<uint8_t> bytes = WriteFtsIndex(terms, o);
  ASSERT_GT(bytes.size(), kIndexHeaderArea + kIndexBlockSize * (kFtsKeptBlocks + 100));
  IndexFile file(bytes);
  FtsError error;
  FtsIndexPtr index = file.open(&error);
  ASSERT_TRUE(index);
  // Repeating the scan checks that lookups still work after kept blocks have been dropped during
  // earlier reads.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    CollectSink sink;
    EXPECT_EQ(Scan(*index, "w*", sink, TermMode::kWildcard), 0);
    ASSERT_EQ(sink.topics.size(), 1500u);
    // Term 1499 was written with position 1499 % 7 = 1 and length 5; addresses are not recorded,
    // so they read as 0.
    EXPECT_EQ(sink.found[1499], (std::vector<std::tuple<uint32_t, uint32_t, int>>{{1499 % 7, 0, 5}}));
    const std::vector<uint8_t> w = testing::Counted("w1499");
    uint64_t topics = 0;
    EXPECT_EQ(FtsCountTermTopics(*index, {w.data(), nullptr, TermMode::kPlain, 0}, topics), 0);
    EXPECT_EQ(topics, 1u);
  }
  // However many leaves were read, the kept set must never grow past its limit.
  EXPECT_LE(index->kept.size(), kFtsKeptBlocks);
}

// Counts the block reads through the poll callback, and refuses when told to.
struct PollState {
  int calls = 0;
  int refuse_after = -1;
};
// value is the PollState pointer passed at open; once calls exceeds a nonnegative refuse_after the
// poll returns 2009, and with -1 it never refuses.
int32_t CountingPoll(intptr_t value, FtsError*) {
  auto* state = reinterpret_cast<PollState*>(value);
  ++state->calls;
  return state->refuse_after >= 0 && state->calls > state->refuse_after ? 2009 : 0;
}

TEST(IndexLookup, OneLevelIndexReadsNoBlockBeyondTheRoot) {
  FtsIndexWriterOptions o;
  o.topic_count = 100;
  // Default leaf and internal sizes keep all the FieldTerms in the root, as the level check below
  // requires.
  IndexFile file(WriteFtsIndex(FieldTerms(), {o}));
  PollState poll;
  FtsError error;
  FtsIndexPtr index = file.open(&error, CountingPoll, intptr_t(&poll));
  ASSERT_TRUE(index);
  ASSERT_EQ(index->header.levels, 1);
  // The poll calls made while opening are excluded, so only reads made by the scan are counted.
  const int after_open = poll.calls;
  CollectSink sink;
  EXPECT_EQ(Scan(*index, "akt", sink), 0);
  EXPECT_EQ(poll.calls, after_open);
  EXPECT_EQ(sink.topics, (std::vector<uint32_t>{97}));
}

TEST(IndexLookup, PollRefusalEndsTheLookupWithItsCode) {
  FtsIndexWriterOptions o;
  o.topic_count = 100;
  o.leaf_bytes = 12;
  o.internal_bytes = 20;
  IndexFile file(WriteFtsIndex(FieldTerms(), o));
  PollState poll;
  FtsError error;
  FtsIndexPtr index = file.open(&error, CountingPoll, intptr_t(&poll));
  ASSERT_TRUE(index);
  // Every poll after the open refuses, so the first block read of the scan ends it.
  poll.refuse_after = poll.calls;
  CollectSink sink;
  EXPECT_EQ(Scan(*index, "ustawy", sink), 2009);
  EXPECT_EQ(error.code, 2009);
  // The refusal comes before any posting is delivered, so the sink stays empty.
  EXPECT_TRUE(sink.topics.empty());
}

// A two-leaf index written with small leaves, then damaged at one place.
std::vector<uint8_t> SmallIndex(uint16_t version = 8) {
  FtsIndexWriterOptions o;
  o.version = version;
  o.topic_count = 100;
  o.leaf_bytes = 30;
  return WriteFtsIndex(FieldTerms(), o);
}

TEST(IndexDamage, EveryDamageEndsInTheIndexCodes) {
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    int32_t open_code;  // 0 when the open succeeds and the scan fails
    int32_t scan_code;
  };
  // The first leaf begins right after the header area; the leaf cases below patch bytes relative
  // to it.
  const uint32_t leaf0 = kIndexHeaderArea;
  // A nonzero open_code means the open must fail with it; otherwise the open succeeds and a scan
  // over every key must return scan_code, where 0 means the damage is tolerated.
  const std::vector<Case> cases = {
      {"first word", [](auto& b) { b[0] = 1; }, 2007, 0},
      {"version", [](auto& b) { b[2] = 10; }, 2007, 0},
      {"version 9", [](auto& b) { b[2] = 9; }, 2007, 0},
      {"no levels", [](auto& b) { base::store_le16(&b[18], 0); }, 2022, 0},
      {"too many levels", [](auto& b) { base::store_le16(&b[18], 40); }, 2022, 0},
      {"unknown scheme", [](auto& b) { b[24] = 3; }, 2022, 0},
      {"fixed code over 32 bits", [](auto& b) { base::store_le16(&b[20], 0x2001); }, 2022, 0},
      {"root beyond the file", [](auto& b) { base::store_le32(&b[14], 5000); }, 2022, 0},
      {"truncated header", [](auto& b) { b.resize(40); }, 2022, 0},
      {"leaf chain loops", [&](auto& b) {
         // Every leaf points back to the first one.
         for (size_t at = leaf0; at + kIndexBlockSize <= b.size(); at += kIndexBlockSize)
           base::store_le32(&b[at + kIndexNextLeafOffset], 0);
       }, 0, 2022},
      {"topics beyond the count", [](auto& b) { base::store_le32(&b[4], 5); }, 0, 2022},
      {"first entry inside the trailer", [&](auto& b) { base::store_le16(&b[leaf0], 4090); }, 0, 2022},
      {"first entry before the offset word", [&](auto& b) { base::store_le16(&b[leaf0], 1); }, 0, 2022},
      {"entry length over 4095", [&](auto& b) {
         // "akt" is the first entry: key 0x83 'a' 'k' 't', then its entry length.
         b[leaf0 + 6] = 0x9F;
         b[leaf0 + 7] = 0xFF;
       }, 0, 2022},
      {"prefix longer than the previous key", [&](auto& b) { b[leaf0 + 2] = 0xA3; }, 0, 2022},
      {"first leaf without entries ends the chain", [&](auto& b) {
         base::store_le32(&b[leaf0 + kIndexNextLeafOffset], kIndexNoBlock);
         base::store_le16(&b[leaf0], 4084);  // no entry here, so the scan must follow the chain
       }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case damages a fresh copy, so earlier damage never carries into later cases.
    std::vector<uint8_t> bytes = SmallIndex();
    c.damage(bytes);
    IndexFile file(bytes);
    FtsError error;
    FtsIndexPtr index = file.open(&error);
    // A failed open skips the scan, since there is no index to scan.
    if (c.open_code) {
      EXPECT_FALSE(index);
      EXPECT_EQ(error.code, c.open_code);
      continue;
    }
    ASSERT_TRUE(index) << error.code;
    CollectSink sink;
    EXPECT_EQ(Scan(*index, "*", sink, TermMode::kWildcard), c.scan_code);
    // The error code is only set when the scan fails, so it is checked only for failing cases.
    if (c.scan_code) {
      EXPECT_EQ(error.code, c.scan_code);
    }
  }
}

}  // namespace
}  // namespace fts
