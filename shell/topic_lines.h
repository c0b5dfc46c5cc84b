// A topic's text line by line, as a work's places find their articles in it (act_articles.h): each
// record of the topic with its text position and its runs joined.
#pragma once

#include <cstdint>

#include "engine/title/title.h"
#include "navigation/act_articles.h"

// The lines of topic `topic` of `title`, from its first record to its end; none for a topic the
// title lacks. A chain longer than any act's unit, or one that breaks, ends what is read.
binders::TopicLines TopicLinesOf(title::TitleHandle* title, int32_t topic);

// The topic that holds text position `position` of `title`; -1 for a position the title lacks.
int32_t TopicAt(title::TitleHandle* title, int32_t position);
