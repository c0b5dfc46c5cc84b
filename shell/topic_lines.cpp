/*
 * Reads one topic of a title as lines. TopicLinesOf finds the topic's first record, checks that it
 * belongs to that topic, then follows the neighbour chain forward, turning each record into its
 * position and its text without zero bytes. TopicAt maps a text position back to the topic of the
 * chunk found there.
 */
#include "shell/topic_lines.h"

#include <algorithm>

#include "engine/medview/engine_titles.h"

namespace {

// More records than the longest unit of an act has: a damaged chain stops here.
constexpr size_t kMostLines = 200000;

binders::TopicLine LineOf(const fcmanage::TopicRecord& record) {
  binders::TopicLine line{record.position, {}};
  const auto text = record.text();
  line.text.reserve(text.size());
  for (const uint8_t c : text) {
    // Zero bytes are dropped, so the record's runs come out as one plain string.
    if (c != 0) line.text.push_back(char(c));
  }
  return line;
}

}  // namespace

binders::TopicLines TopicLinesOf(title::TitleHandle* title, int32_t topic) {
  binders::TopicLines lines;
  const int32_t start = title && topic >= 0 ? medview::MvTopicNumberToPosition(title, topic) : -1;
  if (start == -1) return lines;
  fcmanage::TopicChunk chunk;
  int32_t code = 0;
  fcmanage::TopicRecordPtr record = medview::MvGetTopicChunk(title, start, chunk, &code);
  // The chunk found at the topic's start must name the same topic in values[2], the field TopicAt
  // also returns.
  if (!record || chunk.values[2] != topic) return lines;
  const int32_t first = record->position;
  // Reading stops when the chain ends, after kMostLines lines, or when a position fails to
  // increase.
  while (record && lines.size() < kMostLines) {
    lines.push_back(LineOf(*record));
    record = medview::MvGetNeighbourChunk(*record, true, title, &code, first, -1);
    // A chain that turns back on itself ends.
    if (record && record->position <= lines.back().position) break;
  }
  return lines;
}

int32_t TopicAt(title::TitleHandle* title, int32_t position) {
  if (!title || position < 0) return -1;
  fcmanage::TopicChunk chunk;
  int32_t code = 0;
  return medview::MvGetTopicChunk(title, position, chunk, &code) ? chunk.values[2] : -1;
}
