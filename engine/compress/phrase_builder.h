// Building the phrase table "|Phrases" and compressing text with it (authoring side of
// engine/title/phrase_table.h).
//
// The phrase list is text with one phrase per line, every line ended by CR LF, in ascending order of
// its bytes compared as signed values (the compressor searches it by halves). At most 1,792 phrases.
//
// Two limits keep the table readable: the offset table and the texts together must stay within
// 65,535 bytes (the offsets are 16-bit), and no code may have a high byte that topic text itself uses
// (the list's text control bytes, by default NUL, TAB, LF and CR, or anything from the space up),
// since the reader takes any such byte pair for a code. With the default base 256 that allows 1,024
// phrases; texts without control bytes other than NUL allow 3,968.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/mvfs/file_moniker.h"
#include "engine/mvfs/title_file_system.h"

namespace compress {

inline constexpr size_t kMaxPhrases = 1792;
inline constexpr size_t kMaxPhraseListSize = 65535;
inline constexpr uint16_t kDefaultPhraseBase = 256;

// The control bytes that topic text holds unless its writer knows better: NUL, TAB, LF and CR.
inline constexpr uint32_t kTextControlBytes = 1u << 0 | 1u << '\t' | 1u << '\n' | 1u << '\r';

struct PhraseList {
  std::vector<std::string> phrases;  // ascending by signed bytes
  uint16_t base = kDefaultPhraseBase;
  // The bytes below the space that the coded texts hold (bit b for byte b); no code takes one of them
  // as its high byte.
  uint32_t text_controls = kTextControlBytes;
};

// Splits a phrase-list file into phrases; code 4 for an empty or too large list, a line without CR LF,
// more than 1,792 phrases or a list out of order, 0 on success.
int PhrParseList(std::span<const uint8_t> list, PhraseList& phrases);
// The bytes of a "|Phrases" file for the list (base 0 is taken as 256); code 4 when the table would
// pass 65,535 bytes or its codes would collide with text bytes.
int PhrBuildFile(const PhraseList& phrases, std::vector<uint8_t>& file);
// Reads the phrase list from a disk file and writes "|Phrases" into the title: 0, 4 for a bad list,
// 8 for memory, or the container's code.
int PhrBuild(const mvfs::FileMoniker* list_file, mvfs::TitleFileSystem* fs, uint16_t code_base);

// Replaces phrases of the text by their codes in place and returns the new length. At the start of
// each word the longest phrase of at least three bytes that the text begins with is replaced by its
// code (plus one, and the space dropped, when a space follows it); leading spaces, CR and LF stay.
size_t PhrCompressText(uint8_t* text, size_t length, const PhraseList& phrases);

}  // namespace compress
