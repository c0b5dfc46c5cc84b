// The phrase table: loading, damage, expansion, and the builder and text compressor that make it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/compress/phrase_builder.h"
#include "engine/title/phrase_table.h"

namespace {

std::vector<uint8_t> list_bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Builds the phrase file and parses it back; a failure is reported through EXPECT and can return a
// null table, so callers assert on the result. The default base 256 puts the first code at 0x0100.
std::unique_ptr<title::PhraseTable> table_of(const std::vector<std::string>& phrases, uint16_t base = 256) {
  compress::PhraseList list{phrases, base};
  std::vector<uint8_t> file;
  EXPECT_EQ(compress::PhrBuildFile(list, file), 0);
  std::unique_ptr<title::PhraseTable> table;
  EXPECT_EQ(title::PhrParse(file, table), title::PhrLoadStatus::kLoaded);
  return table;
}

// The output buffer is exactly `size` bytes and is trimmed to the length PhrExpandText returns, so
// a small `size` shows truncation.
std::string expand(const std::vector<uint8_t>& stored, const title::PhraseTable* table, size_t size = 1000) {
  std::string out(size, '\0');
  out.resize(title::PhrExpandText(stored.data(), stored.size(), reinterpret_cast<uint8_t*>(out.data()), table, size));
  return out;
}

TEST(PhraseTable, ExpandsCodes) {
  auto table = table_of({"alfa", "beta", "gamma"});
  ASSERT_NE(table, nullptr);
  // Phrase i takes the code pair base + 2i and base + 2i + 1, and the odd code adds a space:
  // 0x0101 is "alfa ", 0x0104 is "gamma" (i = 2), and 0x0106 (i = 3) names no phrase, so its bytes
  // stay as stored.
  EXPECT_EQ(expand({0x01, 0x01}, table.get()), "alfa ");
  EXPECT_EQ(expand({0x01, 0x04}, table.get()), "gamma");
  EXPECT_EQ(expand({0x01, 0x06}, table.get()), "\x01\x06");
  EXPECT_EQ(expand({'x'}, table.get()), "x");
  EXPECT_EQ(expand({'a', 0x01, 0x02, 'b'}, table.get()), "abetab");  // a code at an odd offset
  EXPECT_EQ(expand({0x01, 0x04, 0x01, 0x04}, table.get(), 7), "gammaga");  // never past the output
  EXPECT_EQ(expand({0x01, 0x04}, nullptr), "\x01\x04");
  const uint8_t stored[] = {'a', 0x01, 0x01, 0x01, 0x04, 0x01};
  // 'a' gives 1, 0x0101 gives "alfa " (5), 0x0104 gives "gamma" (5), and the lone trailing 0x01 is
  // copied as 1 byte: 12 in all.
  EXPECT_EQ(title::PhrExpandedLength(stored, sizeof stored, table.get()), 1u + 5 + 5 + 1);
  EXPECT_EQ(title::PhrExpandedLength(stored, sizeof stored, nullptr), sizeof stored);
}

TEST(PhraseTable, RejectsDamage) {
  compress::PhraseList list{{"alfa", "beta", "gamma"}, 256};
  std::vector<uint8_t> good;
  ASSERT_EQ(compress::PhrBuildFile(list, good), 0);
  std::unique_ptr<title::PhraseTable> table;
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    title::PhrLoadStatus status;
  };
  std::vector<Case> cases;
  // kNone marks bytes that are not a phrase table at all (too short or another magic), while
  // kFailed marks a table that claims to be one but whose counts or offsets do not fit its bytes.
  cases.push_back({"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 39),
                   title::PhrLoadStatus::kNone});
  auto other_magic = good;
  // Bytes 0 and 1 hold the magic in little-endian order, so 0x01 and 0x08 read as 0x0801, which is
  // 2049.
  other_magic[1] = 0x08, other_magic[0] = 0x01;
  cases.push_back({"magic 2049", other_magic, title::PhrLoadStatus::kNone});
  auto many = good;
  many[2] = 0xFF, many[3] = 0x7F;
  cases.push_back({"too short for its count", many, title::PhrLoadStatus::kFailed});
  auto long_total = good;
  long_total[6] += 1;
  cases.push_back({"texts shorter than the stated total", long_total, title::PhrLoadStatus::kFailed});
  auto falling = good;
  falling[42] = 0xFF;  // offset 1 far past the end
  cases.push_back({"offset outside the texts", falling, title::PhrLoadStatus::kFailed});
  auto negative = good;
  negative[9] = 0x80;
  cases.push_back({"negative total", negative, title::PhrLoadStatus::kFailed});
  cases.push_back({"intact", good, title::PhrLoadStatus::kLoaded});
  for (const auto& c : cases) EXPECT_EQ(title::PhrParse(c.file, table), c.status) << c.name;
}

// Every line must end in CR LF and the lines must rise in byte order ("zzz" before "abc" is
// refused); an empty list and a list of 1,793 lines both give error 4.
TEST(PhraseBuilder, ListRules) {
  compress::PhraseList list;
  EXPECT_EQ(compress::PhrParseList(list_bytes("abc\r\nabcdef\r\n"), list), 0);
  EXPECT_EQ(list.phrases.size(), 2u);
  EXPECT_EQ(compress::PhrParseList(list_bytes("abc\r\nabcdef"), list), 4);
  EXPECT_EQ(compress::PhrParseList(list_bytes("abc\r\nabcdef\r"), list), 4);
  EXPECT_EQ(compress::PhrParseList(list_bytes("zzz\r\nabc\r\n"), list), 4);
  EXPECT_EQ(compress::PhrParseList({}, list), 4);
  std::string many;
  for (int i = 0; i < 1793; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "p%05d\r\n", i);
    many += line;
  }
  EXPECT_EQ(compress::PhrParseList(list_bytes(many), list), 4);
}

// With two codes for each phrase, 1,025 phrases need 2,050 codes, from 0x0100 to 0x0901; 1,024
// phrases stop at 0x08FF and are accepted.
TEST(PhraseBuilder, RefusesCodesOverTextBytesAndLongTables) {
  std::vector<std::string> phrases;
  for (int i = 0; i < 1025; ++i) phrases.push_back("p" + std::to_string(10000 + i));
  std::vector<uint8_t> file;
  // Codes 0x0100 to 0x0901 would take TAB (0x09) as a high byte.
  EXPECT_EQ(compress::PhrBuildFile({phrases, 256}, file), 4);
  phrases.pop_back();
  EXPECT_EQ(compress::PhrBuildFile({phrases, 256}, file), 0);
  std::vector<std::string> long_phrases;
  for (int i = 0; i < 300; ++i) long_phrases.push_back(std::to_string(100 + i) + std::string(250, 'x'));
  EXPECT_EQ(compress::PhrBuildFile({long_phrases, 256}, file), 4);
}

// Texts whose only control byte is NUL leave every high byte below the space to the codes: 3,968
// phrases, codes 0x0100 to 0x1FFF, the last of which the reader expands.
TEST(PhraseBuilder, TextsWithoutControlBytesTakeEveryCodeBelowTheSpace) {
  // 3,968 phrases take 7,936 codes, from 0x0100 up to 0x1FFF. The third list field is a mask of
  // the control bytes the texts hold, and bit 0 alone marks only NUL as present.
  std::vector<std::string> phrases;
  for (int i = 0; i < 3968; ++i) phrases.push_back("p" + std::to_string(10000 + i));
  std::vector<uint8_t> file;
  EXPECT_EQ(compress::PhrBuildFile({phrases, 256}, file), 4);  // TAB, LF and CR unless said otherwise
  ASSERT_EQ(compress::PhrBuildFile({phrases, 256, 1}, file), 0);
  std::unique_ptr<title::PhraseTable> table;
  ASSERT_EQ(title::PhrParse(file, table), title::PhrLoadStatus::kLoaded);
  // (0x1FFF - 0x0100) / 2 = 3967 with the odd code, so this is p13967 plus a space. Likewise
  // 0x0900 gives (0x0800) / 2 = 1024, which is p11024.
  EXPECT_EQ(expand({0x1F, 0xFF, 'x'}, table.get()), "p13967 x");
  EXPECT_EQ(expand({0x09, 0x00}, table.get()), "p11024");
  phrases.push_back("p20000");
  EXPECT_EQ(compress::PhrBuildFile({phrases, 256, 1}, file), 4);  // 0x2000 would take the space
  phrases.pop_back();
  // Bit 0x1F says the texts hold byte 0x1F, which is the high byte of the last codes.
  EXPECT_EQ(compress::PhrBuildFile({phrases, 256, 1u | 1u << 0x1F}, file), 4);  // the texts hold 0x1F
}

TEST(PhraseBuilder, CompressText) {
  compress::PhraseList list{{"abc", "abcdef"}, 256};
  std::string text = "abcdef x";
  // PhrCompressText rewrites the buffer in place and returns the new length. Code 0x0103 is
  // "abcdef" together with its space, so "abcdef x" shrinks to 3 bytes.
  const size_t n = compress::PhrCompressText(reinterpret_cast<uint8_t*>(text.data()), text.size(), list);
  EXPECT_EQ(text.substr(0, n), std::string("\x01\x03x", 3));

  compress::PhraseList words{{"Dziennik", "Rzeczypospolitej", "Ustaw"}, 256};
  std::string act = "  Dziennik Ustaw Rzeczypospolitej Polskiej\r\nUstawy";
  const std::string original = act;
  const size_t m = compress::PhrCompressText(reinterpret_cast<uint8_t*>(act.data()), act.size(), words);
  EXPECT_LT(m, original.size());
  std::vector<uint8_t> file;
  ASSERT_EQ(compress::PhrBuildFile(words, file), 0);
  std::unique_ptr<title::PhraseTable> table;
  ASSERT_EQ(title::PhrParse(file, table), title::PhrLoadStatus::kLoaded);
  // Only the first m bytes are valid after compression. Expanding them must give back the original
  // text, including the leading spaces, the CR LF and "Ustawy".
  EXPECT_EQ(expand(std::vector<uint8_t>(act.begin(), act.begin() + m), table.get()), original);
}

}  // namespace
