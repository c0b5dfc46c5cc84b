#include "tools/compiler/paragraph_record.h"

#include <algorithm>

#include "engine/adt/paragraph_info.h"
#include "platform/base/byte_io.h"
#include "platform/base/cp1250.h"

namespace compiler {
namespace {

constexpr uint8_t kCommandFont = 0x80;
constexpr uint8_t kCommandHotspotEnd = 0x89;
constexpr uint8_t kCommandSoftHyphen = 0x8C;
constexpr uint8_t kCommandEnd = 0xFF;
constexpr uint8_t kCommandJump = 0xE3;   // 32-bit context hash follows
constexpr uint8_t kCommandMacro = 0xC8;  // 16-bit length and a NUL-terminated macro follow

}  // namespace

ParagraphRecord::ParagraphRecord(const ParagraphStyle& style) : style_(style) {}

void ParagraphRecord::font(LibraryFont font) {
  text_ += '\0';
  base::ByteWriter w(commands_);
  w.u8(kCommandFont);
  w.u16(uint16_t(font));
}

void ParagraphRecord::text(LibraryFont font, std::string_view run) {
  this->font(font);
  // A soft hyphen inside a word is a hyphen the reader shows only where a line breaks there; one
  // anywhere else (a lone one the texts use as a dash) is a hyphen.
  for (size_t cut = run.find(base::cp1250::kSoftHyphen); cut != std::string_view::npos; cut = run.find(base::cp1250::kSoftHyphen)) {
    text_ += run.substr(0, cut);
    text_ += '-';
    const bool in_word = cut > 0 && cut + 1 < run.size() && base::cp1250::is_letter(uint8_t(run[cut - 1])) &&
                         base::cp1250::is_letter(uint8_t(run[cut + 1]));
    if (in_word) {
      text_ += '\0';
      commands_.push_back(kCommandSoftHyphen);
    }
    run.remove_prefix(cut + 1);
  }
  text_ += run;
}

namespace {

// A link's text without its soft hyphens: a link's words do not break.
std::string WithoutSoftHyphens(std::string_view run) {
  std::string text(run);
  std::erase(text, base::cp1250::kSoftHyphen);
  return text;
}

}  // namespace

void ParagraphRecord::jump(std::string_view run, uint32_t context_hash, LibraryFont link_font) {
  font(link_font);
  text_ += '\0';
  base::ByteWriter w(commands_);
  w.u8(kCommandJump);
  w.u32(context_hash);
  text_ += WithoutSoftHyphens(run);
  text_ += '\0';
  w.u8(kCommandHotspotEnd);
}

void ParagraphRecord::macro(std::string_view run, std::string_view macro) {
  font(LibraryFont::kLink);
  text_ += '\0';
  base::ByteWriter w(commands_);
  w.u8(kCommandMacro);
  w.u16(uint16_t(macro.size() + 1));
  w.cstring(macro);
  text_ += WithoutSoftHyphens(run);
  text_ += '\0';
  w.u8(kCommandHotspotEnd);
}

titlebuild::TopicRecordSource ParagraphRecord::finish() {
  adt::ParagraphInfo info;
  info.alignment = style_.alignment;
  info.noWrap = style_.no_wrap;
  info.spaceBefore = style_.space_before;
  info.leftIndent = style_.left_indent;
  info.firstIndent = style_.first_indent;
  titlebuild::TopicRecordSource record;
  record.type = adt::kRecordTextCounted;
  base::ByteWriter w(record.format);
  adt::DpEncodeParagraphInfo(info, w);
  w.bytes(commands_.data(), commands_.size());
  w.u8(kCommandEnd);
  record.text = std::move(text_);
  record.text += '\0';
  // Records stay until the library is written: they keep no room to grow.
  record.text.shrink_to_fit();
  record.format.shrink_to_fit();
  return record;
}

std::string IndexedText(const titlebuild::TopicRecordSource& record) {
  std::string text = record.text;
  adt::ParagraphInfo info;
  size_t at = adt::DpDecodeParagraphInfo(info, record.format.data(), record.format.size());
  if (at == 0) return text;
  // Each NUL of the text hands over to the next command.
  size_t nul = 0;
  for (; at < record.format.size(); ++at) {
    const uint8_t command = record.format[at];
    if (command == kCommandEnd) break;
    nul = text.find('\0', nul);
    if (nul == std::string::npos) break;
    if (command == kCommandSoftHyphen && nul > 0 && text[nul - 1] == '-') text[nul - 1] = text[nul] = base::cp1250::kSoftHyphen;
    ++nul;
    switch (command) {
      case kCommandFont: at += 2; break;
      case kCommandJump: at += 4; break;
      case kCommandMacro:
        if (at + 2 < record.format.size()) at += 2 + (record.format[at + 1] | (record.format[at + 2] << 8));
        break;
      default: break;
    }
  }
  return text;
}

std::string PlainText(std::string_view stored) {
  std::string plain;
  plain.reserve(stored.size());
  for (char ch : stored)
    if (ch != '\0') plain += ch;
  return plain;
}

}  // namespace compiler
