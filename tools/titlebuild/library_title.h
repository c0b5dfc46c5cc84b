// A whole library title from plain data: "|SYSTEM", "|TOPIC", "|Phrases", "|CONTEXT", "|CATALOG" and
// "|TTLBTREE" added to a builder. Writers of the other internal files (fonts, full-text tables and
// index) add theirs to the same builder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/titlebuild/title_builder.h"
#include "tools/titlebuild/topic_writer.h"

namespace titlebuild {

struct LibraryTitleSource {
  std::vector<TopicSource> topics;
  bool compressed = true;
  size_t block_data_size = 0;        // see topic_writer.h
  // Ascending by signed bytes; empty: no "|Phrases". Their codes take the control bytes the texts
  // leave free (see phrase_dictionary.h).
  std::vector<std::string> phrases;
  std::string title_text;            // system tag 1 (empty: no record)
  std::string copyright;             // system tag 2 (empty: no record)
  std::optional<size_t> start_topic; // system tag 3 (none: the catalogue's first topic starts)
  std::vector<std::string> group_records;  // system tag 13, in order (an empty one stays empty)
  std::vector<std::pair<std::string, size_t>> contexts;  // context string -> topic index
  bool catalog = true;
  bool title_strings = true;
  // The topic file goes into a temporary file of the builder's as its blocks are made (the layout's
  // `file` then stays empty), for libraries too large to hold it in memory as well.
  bool topic_file_in_temp = false;
};

// Adds the files; 0, or 1 when the topics cannot be laid out (see BuildTopicFile) or the phrases do
// not make a table, or kTopicFileTooLarge. `layout` receives the topic file and the positions and addresses of the topics.
int AddLibraryTitle(TitleBuilder& builder, const LibraryTitleSource& source, TopicFileLayout& layout);
// The same with the topics given apart (`source.topics` is not read), so that a caller holding them
// need not copy them.
int AddLibraryTitle(TitleBuilder& builder, const LibraryTitleSource& source, const std::vector<TopicSource>& topics,
                    TopicFileLayout& layout);

}  // namespace titlebuild
