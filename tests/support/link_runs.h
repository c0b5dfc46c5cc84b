// The links a planned topic holds, read from its records' commands in reading order: the linked
// words, their font and the context hash they jump to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/adt/paragraph_info.h"
#include "platform/base/byte_io.h"
#include "tools/titlebuild/topic_writer.h"

namespace lumo::test {

struct LinkRun {
  std::string words;  // CP1250
  uint16_t font = 0;
  uint32_t target = 0;
  size_t record = 0;
};

inline std::vector<LinkRun> LinkRuns(const titlebuild::TopicSource& topic) {
  std::vector<LinkRun> runs;
  for (size_t n = 0; n < topic.records.size(); ++n) {
    const titlebuild::TopicRecordSource& r = topic.records[n];
    // The commands hand over at the NULs of the text: a font change, a jump (its run holds the linked
    // words), a hotspot's end.
    std::vector<std::string> pieces;
    for (size_t from = 0; from <= r.text.size();) {
      const size_t end = std::min(r.text.find('\0', from), r.text.size());
      pieces.push_back(r.text.substr(from, end - from));
      from = end + 1;
    }
    adt::ParagraphInfo info;
    size_t at = adt::DpDecodeParagraphInfo(info, r.format.data(), r.format.size());
    size_t piece = 0;
    uint16_t font = 0;
    while (at > 0 && at < r.format.size() && r.format[at] != 0xFF) {
      const uint8_t command = r.format[at++];
      ++piece;
      if (command == 0x80) {
        font = base::load_le16(&r.format[at]);
        at += 2;
      } else if (command == 0xE3) {
        runs.push_back({piece < pieces.size() ? pieces[piece] : std::string(), font, base::load_le32(&r.format[at]), n});
        at += 4;
      } else if (command != 0x89) {
        at += 2 + base::load_le16(&r.format[at]);
      }
    }
  }
  return runs;
}

}  // namespace lumo::test
