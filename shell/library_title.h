// The one open library title of the process: the work opens and closes it, and every part of the
// application that reads the library reads it through this handle (null while none is open).
#pragma once

#include <optional>

#include "engine/title/title.h"
#include "shell/core/library_pair.h"

title::TitleHandle* LibraryTitle();
void SetLibraryTitle(title::TitleHandle* title);
// The pair stamp `title` carries (shell/core/library_pair.h); nothing for a title without one.
std::optional<shell::PairStamp> TitlePairStamp(title::TitleHandle* title);
