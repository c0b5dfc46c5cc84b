// The own articles of an act of the open library, as the go-to finds an article: by the context the
// library gives each article of the act ("DU.1998.0034.0012a"), which names the article's heading
// and never a heading an amending provision quotes. An act that shares its journal address with acts
// before it in the library has contexts of its own: the address's followed by ".2", ".3", ...
#pragma once

#include <cstdint>

#include "engine/title/title.h"
#include "navigation/act_articles.h"
#include "navigation/binder_library.h"

// The own articles of act record `act` of `library` (whose texts are `title`'s); none for a record
// that is no act, or an act whose context the title lacks.
binders::OwnArticles OwnArticlesOf(title::TitleHandle* title, const binders::Library& library, int32_t act);
