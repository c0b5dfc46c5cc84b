// Lays acts out as the library's topics, in catalogue order: two front topics, then for each year a
// yearbook topic, for each journal issue of the year an issue topic, then each act of the issue (by
// position) with one topic for the act's own text, one for every division and one for every
// attachment, in reading order. Acts whose journal number is unknown form the year's last issue,
// number 0. An act or a division whose text begins with its first part holds only its heading, as its
// non-scrolling region.
//
// The front topics stand outside the journal's tree: the library tree shows records 0 and 1 without
// the prefix of their level ("ROK", "D.U."), so no yearbook or issue may take them. Topic 0 is the
// library's cover (its years, a link to each yearbook), topic 1 the list of every journal issue. Their
// header texts carry no tags: their contents records are all zero and no tree shows them.
//
// Two topics close the library, after the journal's tree: what a link's tool tip shows when its
// target is not in the library, "DU.BRAK" (a journal address: "Aktu nie ma w tej bibliotece.") and
// "POZ.BRAK" (the other kinds). The library tree reads all records but the last two; these topics
// carry no tags, stand in no group, no keyword or full-text index, and no next or previous page
// reaches them.
//
// Every other topic's header text carries the tags the contents index reads: "<Q:" level letter (Y
// yearbook, P issue, A act, C/K/T/D/R/O divisions, Z attachment), "<D:" four-digit year "." number or
// position (".Z" and the attachment number for attachments), "<X:" the kind of act or the heading's
// label, "<T:" the title or the heading's name (an act's title cut so that kind, '#' and title fit the
// contents index's text), "<U:" the act's date, "<W:" an act's date of entry into force and the date
// of a division (its act's), "<V:" an issue's publication date, all "YY.MM.DD"; act topics also "<I:"
// their subject followed by ';' (as in "|i").
//
// Contexts: yearbooks "DU.1998.0000.0000", issues "DU.1998.012", acts "DU.1998.0034.0000" and
// articles "DU.1998.0034.0005", "DU.1998.0034.0005a", "DU.1998.0034.0006_2" for "Art. 6^2." (at the
// article's heading record; the first of equal numbers wins).
// An article's heading opens the record of its first paragraph ("Art. 5. § 1. Zbiory ..."), in the
// heading font; it has a record of its own only when no text follows it.
// A second act of the same address (two files giving one address) gets the same names followed by
// ".2" (".3" for a third), so both stay reachable.
//
// Stored groups and the title's group records (system tag 13, "NAME.\"Label\"", read by number):
// record 0 "1992", every topic of the journal's tree (the whole library); record 1 "1993", the acts'
// own texts (one topic per act); records 3 to 13 the ranks of act (the kind's first word, "USTAWA",
// "ROZPORZĄDZENIE": each act's topics with its parts and attachments), by rank; records 37 to 45 the
// years (every topic of the year), in order. The scope pages list exactly these two ranges. With
// more ranks than the eleven records the last one holds the rest together ("POZOSTAŁE"); with more
// years than the nine records the first one holds the earliest years together ("1985-1993"). The
// records between stay empty.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/compiler/act_text.h"
#include "tools/compiler/link_targets.h"
#include "tools/titlebuild/topic_writer.h"

namespace compiler {

struct PlannedContext {
  std::string name;
  size_t topic = 0;
  size_t record = 0;
};

// Topics before the journal's tree: the cover and the list of issues.
inline constexpr size_t kFrontTopics = 2;
// Topics after it, the last two of the library: what a link's tool tip shows for an act and for a
// position the library does not hold, named by these contexts.
inline constexpr size_t kMissingTargetTopics = 2;
inline constexpr const char* kMissingActContext = "DU.BRAK";
inline constexpr const char* kMissingPositionContext = "POZ.BRAK";

// A stored topic group ("NAME.GRP") and the label its group record gives it.
struct StoredGroup {
  std::string name;
  std::string label;
  std::vector<int32_t> topics;  // ascending
};

// A keyword index's entry at one record of a topic (where "Lista" opens the act).
struct PlacedKeyword {
  std::string keyword;
  size_t topic = 0;
  size_t record = 0;
};

struct LibraryPlan {
  std::vector<titlebuild::TopicSource> topics;
  std::vector<int> levels;  // contents level of each topic (9 yearbook ... 1; 0 the front topics)
  std::vector<PlannedContext> contexts;
  std::set<std::string> figures;    // PNG files named by figure lines, stored as baggage
  std::optional<size_t> start_topic;  // the first act
  std::vector<int32_t> act_topics;    // topics of the acts' own texts
  // Keyword index name -> (keyword, topic) pairs in catalogue order: "|a" act titles ("title#kind"), "|i" subjects
  // (titles without their leading "o "), "|u" act dates, "|v" publication dates and "|h" dates of
  // entry into force ("YY-MM-DD", YY the year - 1900: "100" for 2000), "|b" titles of other acts that an act cites with date and journal
  // address, "|c" "|k" "|t" "|d" "|r" "|o" division names by level, "|z" attachments, "|e"
  // attachments with tables.
  std::map<std::string, std::vector<std::pair<std::string, size_t>>> keywords;
  // "|f" forms and figures, "|g" formulas (index_entries.h), at their records, in catalogue order.
  std::map<std::string, std::vector<PlacedKeyword>> placed_keywords;
  // The citation links written (citations.h, link_targets.h) and the addresses of the acts outside
  // the library that they name.
  LinkCounts links;
  std::map<uint32_t, std::string> outside_links;
  std::vector<StoredGroup> groups;          // "1992", "1993", the ranks, the years
  std::vector<std::string> group_records;   // system tag 13, in record order
  // Acts that could not be laid out (whatever failed while their topics were made): each is left out
  // whole, with a warning naming its file, and nothing else in the library names it.
  std::vector<std::string> skipped;
};

// What the compiled data says, item by item, for the reports that check it (lumokal-act-report
// --links and --index-entries): every citation linked, with where it leads, and every entry of the
// keyword indexes that the texts fill ("|g" formulas, "|f" forms and figures, "|e" tables, "|p"
// persons, "|q" offices), each with the file of its act.
struct PlanListing {
  struct Link {
    std::string file;
    std::string text;  // the cited words as they stand
    LinkKind kind = LinkKind::kJournal;
    LinkTarget target;
  };
  struct Entry {
    std::string file, index, text;
  };
  std::vector<Link> links;
  std::vector<Entry> entries;
};

// `figure_exists` tells whether a figure file named in an act is present (a missing one stays text).
// `listing`, when given, receives the links and index entries laid out.
LibraryPlan PlanLibrary(std::vector<Act> acts, const std::function<bool(const std::string&)>& figure_exists,
                        PlanListing* listing = nullptr);

// A topic's text as a reader gets it back: its records' texts without the NULs between runs, one
// line per record.
std::string TopicText(const titlebuild::TopicSource& topic);

// The context string of an act and of one of its articles (article 0: the act itself).
std::string ActContext(int year, int position, int article = 0);

}  // namespace compiler
