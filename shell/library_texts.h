// A library title's texts as a work's places read them (work_acts.h): its topics' lines
// (topic_lines.h), its acts' own articles (act_own_articles.h) and the topic of a text position.
#pragma once

#include "engine/title/title.h"
#include "navigation/binder_library.h"
#include "shell/work_acts.h"

// The texts of `title`, whose contents index `library` reads; the title and the index outlive what
// is returned.
LibraryTexts LibraryTextsOf(title::TitleHandle* title, const binders::Library& library);
