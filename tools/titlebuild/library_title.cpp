/*
 * Builds a library title's phrase, topic, system, catalogue, context and title-string files from
 * one source and adds them to a builder. The order of steps matters: the phrase code range is
 * chosen from the topic texts before the topic file is written, and the system, catalogue and tree
 * files all read the topic addresses that BuildTopicFile leaves in `layout`.
 */
#include "tools/titlebuild/library_title.h"

#include "engine/title/system_records.h"
#include "tools/titlebuild/address_tree_writer.h"
#include "tools/titlebuild/catalog_writer.h"
#include "tools/titlebuild/phrase_dictionary.h"
#include "tools/titlebuild/system_writer.h"

namespace titlebuild {

int AddLibraryTitle(TitleBuilder& builder, const LibraryTitleSource& source, TopicFileLayout& layout) {
  return AddLibraryTitle(builder, source, source.topics, layout);
}

int AddLibraryTitle(TitleBuilder& builder, const LibraryTitleSource& source, const std::vector<TopicSource>& topics,
                    TopicFileLayout& layout) {
  // The code range comes from the `topics` argument, not `source.topics`, so it matches the texts
  // that are actually encoded.
  const PhraseCodes codes = FreePhraseCodes(topics);
  const compress::PhraseList phrases{source.phrases, codes.base, codes.text_controls};
  if (!source.phrases.empty()) {
    std::vector<uint8_t> file;
    // A failed phrase table returns 1 before any file is added to the builder.
    if (compress::PhrBuildFile(phrases, file)) return 1;
    builder.add_file("|Phrases", std::move(file));
  }
  TopicFileOptions options;
  options.compressed = source.compressed;
  options.block_data_size = source.block_data_size;
  // `phrases` outlives BuildTopicFile, so the pointer stays valid while blocks are coded.
  options.phrases = source.phrases.empty() ? nullptr : &phrases;
  // The temporary file must be registered before BuildTopicFile writes its blocks into it;
  // `layout.file` then stays empty, hence the guarded add below.
  if (source.topic_file_in_temp) options.out = &builder.add_file_in_temp("|TOPIC");
  if (const int code = BuildTopicFile(topics, options, layout)) return code;
  if (!source.topic_file_in_temp) builder.add_file("|TOPIC", layout.file);

  SystemWriter system(source.compressed);
  if (!source.title_text.empty()) system.add_text(title::kTagTitle, source.title_text);
  if (!source.copyright.empty()) system.add_text(title::kTagCopyright, source.copyright);
  // An index past the last topic writes no record; for example, start_topic 5 with 3 topics gives
  // none.
  if (source.start_topic && *source.start_topic < layout.topic_addresses.size())
    system.add_value(title::kTagStartTopic, layout.topic_addresses[*source.start_topic]);
  system.add_value(title::kTagTopicCount, int32_t(topics.size()));
  for (const std::string& record : source.group_records) system.add_text(title::kTagTextLines, record);
  builder.add_file("|SYSTEM", system.bytes());

  if (source.catalog) builder.add_file("|CATALOG", CatalogFile(layout.topic_addresses));
  if (!source.contexts.empty()) {
    std::vector<std::pair<std::string, int32_t>> contexts;
    for (const auto& [context, topic] : source.contexts)
      if (topic < layout.topic_addresses.size()) contexts.emplace_back(context, layout.topic_addresses[topic]);
    AddContextTree(builder, contexts);
  }
  if (source.title_strings) {
    std::vector<std::pair<int32_t, std::string>> titles;
    for (size_t t = 0; t < topics.size(); ++t) titles.emplace_back(layout.topic_addresses[t], topics[t].title);
    AddTitleStringTree(builder, titles);
  }
  return 0;
}

}  // namespace titlebuild
