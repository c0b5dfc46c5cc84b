/*
 * Wraps `title` in the three readers LibraryTexts holds: topic lines, an act's own articles and a
 * position's topic; `library` is captured by copy.
 */
#include "shell/library_texts.h"

#include "shell/act_own_articles.h"
#include "shell/topic_lines.h"

LibraryTexts LibraryTextsOf(title::TitleHandle* title, const binders::Library& library) {
  return {[title](int32_t topic) { return TopicLinesOf(title, topic); },
          [title, library](int32_t act) { return OwnArticlesOf(title, library, act); },
          [title](int32_t position) { return TopicAt(title, position); }};
}
