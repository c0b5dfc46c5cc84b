// The titles of other acts an act cites with their date and journal address (FindCitedTitles,
// act_text.h), noted in the finished act. Internal to the reader.
#pragma once

#include "tools/compiler/act_text.h"

namespace compiler::reading {

// Notes the titles `act` cites (Act::cited_titles): each once, in order, never its own.
void NoteCitedTitles(Act& act);

}  // namespace compiler::reading
