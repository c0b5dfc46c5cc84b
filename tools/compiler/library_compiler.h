// The library compiler: a folder of acts ("*.txt", UTF-8) becomes the library title "LumoKAL.dat"
// and its contents index "Index.idx".
//
// The title holds the topics of library_plan.h (compressed blocks, phrase table from frequent words),
// their titles, contexts, catalogue and start topic (the first act), the style sheet, the Polish
// full-text tables ("|MVCHARTAB", "|MVOPTAB" with ORAZ, LUB, NIE, PRZY, DO and VFLD, the stop list
// "|STOPPL" and the breaker line in "|SYSTEM"), the full-text index "|MVINDEX" (body words in field 0,
// title words in field 1), the keyword indexes of library_plan.h (all eighteen names the application
// opens, some empty), the figures as baggage files under their own names, and the stored groups with
// their group records (library_plan.h): "1992" every topic of the journal's tree (the whole library),
// "1993" the topics of the acts' own texts (one per act: searches restricted to it find each act once,
// by its title and first text), and one group per rank of act and per year for the query's scope
// pages.
// Citations in the acts' texts are links (citations.h, link_targets.h); "|BRAK" holds the addresses
// of the acts they name outside the library.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/core/contents_index.h"
#include "shell/core/library_pair.h"
#include "tools/compiler/act_text.h"
#include "tools/compiler/library_plan.h"
#include "tools/titlebuild/title_builder.h"

namespace compiler {

inline constexpr const char* kLibraryFileName = "LumoKAL.dat";
inline constexpr const char* kContentsFileName = shell::kContentsIndexFileName;

struct CompileReport {
  int acts = 0;                        // acts compiled
  size_t topics = 0;
  std::vector<std::string> messages;   // one per file skipped for a fault (named, with the reason)
  // Files skipped without a fault (a file that holds no text of an act, as the journal's files say
  // "Brak tekstu w postaci elektronicznej") and acts compiled with a doubt (two files of one address).
  std::vector<std::string> warnings;
  LinkCounts links;                    // the citation links written
};

// The run's one summary line: "N acts compiled, M files skipped, W warnings".
std::string SummaryLine(const CompileReport& report);
// The links the run wrote, as the summary line ends: "links: D. U. 2310, poz. 412, art. 9120, art. w.
// 16005, outside the library 1033".
std::string LinksLine(const CompileReport& report);

// A run stopped between its two renames leaves the new title beside the old index, with the new
// index under its temporary name: this finishes that switch when the waiting index carries the
// title's stamp (true then), and removes whatever else a run left under the temporary names.
bool SettleLibrarySwitch(const std::string& out_dir);

// Reads every act of `acts_dir` (sorted by file name); files that cannot be read are reported and
// skipped (a file holding no act text with a warning); files giving the same journal address are all
// kept, with a warning. The acts come back finished: an act whose text gives no publication date
// takes the one another act of its issue gives (ShareIssueDates).
std::vector<Act> ReadActs(const std::string& acts_dir, CompileReport& report);

// Adds every internal file of the library for `plan` to the builder; figures are read from
// `acts_dir`. 0, or 1 with `error` set.
int BuildLibraryTitle(const LibraryPlan& plan, const std::string& acts_dir, titlebuild::TitleBuilder& builder,
                      std::string& error);

// The whole run: writes `out_dir`/LumoKAL.dat and Index.idx under temporary names, syncs both, and
// renames them only when both are complete (then syncs the folder), so a failed run never leaves a
// half library and a finished one survives a power cut; Index.idx gets the permissions of
// LumoKAL.dat. Both files carry one pair stamp (shell/core/library_pair.h). A run holds a lock on
// `out_dir` from start to end and refuses a folder another run holds; it first removes the container
// files killed runs left in their temporary folders and settles what an earlier run left
// (SettleLibrarySwitch). 0, or 1 with `error` (a write that failed names its file and cause).
int CompileLibrary(const std::string& acts_dir, const std::string& out_dir, CompileReport& report, std::string& error);

}  // namespace compiler
