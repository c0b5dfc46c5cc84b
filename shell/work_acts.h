// A work's places on the library it is opened on. A place (a sheet's topic, a history entry, a
// bookmark, a print-list place) names its topic by number, and a number belongs to one compile of
// one library: on the same acts compiled again with more, or on another library, it names another
// act. A work saved with part 11 of its file (work_file.h) knows the act of each place by its
// address, so it finds them on any library as binders find theirs (binder_library.h): by number
// on the library it was saved on, by address elsewhere. Inside its act a place lies in a unit (a
// division, an attachment), which part 12 keeps by its names (act_parts.h): a unit that moved, as
// when a chapter is added before it, is found where it is now. Inside its unit's text a place lies
// in one of the act's own articles, which part 13 keeps by its name and its paragraph's or quoted
// article's (act_articles.h): an article that moved, as when one is added before it or it goes to
// another chapter, is found where the library puts it. A place whose act, unit or article the library
// lacks is left out, and the user told which they are; the file changes only when the user saves the
// work.
// A place on a yearbook's or an issue's row of the library tree finds its row by the year and the
// issue's number in the same way. A work saved without the addresses opens as it always did, by its
// numbers, one saved with the acts' addresses but without the rows' keeps the numbers of its places
// outside acts, and one without the units' names goes as deep into each act as the place lay.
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
// The units of the work's places in their acts on `library`, as part 12 stores them.
WorkParts WorkPartsOn(const binders::Library& library, WorkLists& lists);

// What a work's places read of a library's texts: a topic's text line by line (topic_lines.h), the
// own articles of an act record (act_own_articles.h) and the topic that holds a text position (-1
// for none). A part left empty reads nothing.
struct LibraryTexts {
  std::function<binders::TopicLines(int32_t topic)> lines_of;
  std::function<binders::OwnArticles(int32_t act)> articles_of;
  std::function<int32_t(int32_t position)> topic_at;
};

// The articles that hold the work's places in their topics' texts, as part 13 stores them: the line
// a sheet's text showed at its top, and an entry's (its top record), named by the own article of its
// act that holds it (and the paragraph, or the quoted article, inside it); no names where that line
// is not known or lies in no own article, nor for a print-list place, which prints its unit or its
// act.
std::vector<binders::ArticlePlace> WorkArticlesOn(const binders::Library& library, WorkLists& lists,
                                                  const LibraryTexts& texts);

// What of a work a library cannot show.
struct WorkLeftOut {
  // The acts, rows, units and articles of acts (`part` set: "DZIAŁ I, Rozdział 2", "Art. 12") the
  // library lacks, each once, in the order first met.
  std::vector<binders::ActAddress> missing;
  // The places whose acts' addresses were lost (a damaged part 11) left out on a library that is
  // not the one the work was saved on, or may not be: how many sheets (with their histories),
  // history entries of the sheets kept, and print-list places, and the names of the bookmarks.
  size_t sheets = 0;
  size_t history = 0;
  size_t print_list = 0;
  std::vector<std::string> bookmarks;  // CP1250
  // Whether the library is known to be another (false: it cannot be told).
  bool another_library = false;

  bool lost() const { return sheets + history + print_list + bookmarks.size() > 0; }
  bool empty() const { return missing.empty() && !lost(); }
};

// The work's places moved onto `library` by the acts, units and articles the work was read with:
// each place goes to its act there; a place inside an article to that own article of the act,
// wherever in the act it stands now (its unit is the one that holds it), its top line (an entry's
// top record, a sheet's top) to the line it lay on in that article, the same line of the same text;
// any other place to the unit of the act its names name (or, for a work saved without them, as deep
// into the act as it lay); a place on a yearbook's or an issue's row of the library tree to that row
// there. The text position of a place's new topic is given by `position_of`; the cover and the list
// of issues keep their numbers. No topic moves for a work read without addresses or on the library
// it was saved on, where the places inside articles take their lines all the same. The places whose
// act, unit, article or row the library lacks are left out (a sheet with its history). A work whose addresses were lost keeps its numbers on the library it was saved on (as
// the file's end tells it, work_file.h), and so does one that shows no sign of having carried them
// (written before they were kept); on any other library, or where that cannot be told, its numbers
// name other acts, and its places past the cover and the list of issues are left out.
WorkLeftOut PlaceWorkOn(const binders::Library& library, WorkLists& lists,
                        const std::function<int32_t(int32_t topic)>& position_of, const LibraryTexts& texts);

// What a user is told of what of work `name` (a file name, CP1250) the library cannot show (CP1250);
// empty when nothing was left out.
std::string MissingWorkActsMessage(std::string_view name, const WorkLeftOut& left_out);
