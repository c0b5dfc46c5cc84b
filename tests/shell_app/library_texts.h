// A compiled library's texts as a work's places read them (work_acts.h), for the work tests: the
// topics' lines, the acts' own articles and the topic of a text position, read through the engine.
#pragma once

#include <cstdint>

#include "engine/title/title.h"
#include "navigation/binder_library.h"
#include "shell/act_own_articles.h"
#include "shell/core/contents_reader.h"
#include "shell/topic_lines.h"
#include "shell/work_acts.h"

namespace lumo::test {

inline LibraryTexts LibraryTextsOf(const shell::ContentsIndexReader& index, title::TitleHandle* title) {
  return {[title](int32_t topic) { return TopicLinesOf(title, topic); },
          [&index, title](int32_t act) { return OwnArticlesOf(title, binders::LibraryOf(index), act); },
          [title](int32_t position) { return TopicAt(title, position); }};
}

}  // namespace lumo::test
