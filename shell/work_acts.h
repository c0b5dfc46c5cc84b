// A work's places on the library it is opened on. A place (a sheet's topic, a history entry, a
// bookmark, a print-list place) names its topic by number, and a number belongs to one compile of
// one library: on the same acts compiled again with more, or on another library, it names another
// act. A work saved with part 11 of its file (work_file.h) knows the act of each place by its
// address, so it finds them on any library as binders find theirs (binder_library.h): by number
// on the library it was saved on, by address elsewhere. A place whose act the library lacks is left
// out, and the user told which acts they are; the file changes only when the user saves the work.
// A place on a yearbook's or an issue's row of the library tree finds its row by the year and the
// issue's number in the same way. A work saved without the addresses opens as it always did, by its
// numbers, and one saved with the acts' addresses but without the rows' keeps the numbers of its
// places outside acts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "navigation/binder_addresses.h"
#include "navigation/binder_library.h"
#include "shell/work_file.h"

// The acts of the work's places on `library`, as part 11 stores them.
binders::BinderAddresses WorkAddresses(const binders::Library& library, WorkLists& lists);

// The work's places moved onto `library` by the addresses the work was read with: each place goes to
// its act there, as deep into it as it lay (the same unit of the act), a place on a yearbook's or an
// issue's row of the library tree to that row there, the text position of its new topic given by
// `position_of`; the cover and the list of issues keep their numbers. Nothing moves for a work read
// without addresses or on the library it was saved on. The places whose act or row the library
// lacks are left out (a sheet with its history). The acts and rows left out, each once, in the order
// first met.
std::vector<binders::ActAddress> PlaceWorkOn(const binders::Library& library, WorkLists& lists,
                                             const std::function<int32_t(int32_t topic)>& position_of);

// What a user is told of the acts (and yearbooks and issues) of work `name` (a file name, CP1250)
// that the library lacks (CP1250).
std::string MissingWorkActsMessage(std::string_view name, const std::vector<binders::ActAddress>& missing);
