#include "tools/compiler/library_compiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/COMMON/topic_group.h"
#include "engine/fts/common/breaker_table.h"
#include "engine/fts/common/char_table.h"
#include "engine/fts/common/operator_table.h"
#include "engine/fts/index/index_format.h"
#include "engine/mvfs/fs_error.h"
#include "engine/mvfs/file_moniker.h"
#include "engine/mvfs/handles.h"
#include "engine/mvfs/title_file_system.h"
#include "engine/title/title_fonts.h"
#include "platform/base/cp1250.h"
#include "platform/base/folder_lock.h"
#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"
#include "shell/core/contents_index.h"
#include "shell/core/library_pair.h"
#include "shell/core/outside_links.h"
#include "tools/compiler/fulltext_terms.h"
#include "tools/compiler/library_fonts.h"
#include "tools/titlebuild/address_tree_writer.h"
#include "tools/titlebuild/polish_fts_tables.h"
#include "tools/titlebuild/group_file_writer.h"
#include "tools/titlebuild/keyword_index_writer.h"
#include "tools/titlebuild/library_title.h"
#include "tools/titlebuild/phrase_dictionary.h"

namespace compiler {
namespace {

constexpr uint64_t kMaxFigureBytes = 16u << 20;

// A figure name is a plain file name in the acts' folder.
bool PlainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name != "." && name != "..";
}

void AddFullTextTables(titlebuild::TitleBuilder& builder) {
  builder.add_file(std::string(fts::kCharTableFileName), titlebuild::polish_char_table_file());
  builder.add_file(std::string(fts::kOperatorTableFileName),
                   titlebuild::operator_table_file({{"ORAZ", fts::kOpAnd}, {"LUB", fts::kOpOr}, {"NIE", fts::kOpNot},
                                                    {"PRZY", fts::kOpNear}, {"DO", fts::kOpThru}, {"VFLD", fts::kOpVfld}}));
  builder.add_file("|STOPPL", titlebuild::stop_list_file(LibraryStopWords()));
  titlebuild::add_breaker_lines(builder, {"0 x FBreakWords |STOPPL "});
}

int AddFullTextIndex(const LibraryPlan& plan, const titlebuild::TopicFileLayout& layout, titlebuild::TitleBuilder& builder,
                     std::string& error) {
  const fts::CharTable table = titlebuild::polish_char_table();
  fts::StopList stop_list;
  for (std::string_view word : LibraryStopWords()) {
    std::vector<uint8_t> counted{uint8_t(word.size())};
    counted.insert(counted.end(), word.begin(), word.end());
    fts::FtsAddStopWord(&stop_list, counted.data());
  }
  titlebuild::FtsIndexWriterOptions options;
  options.version = 8;
  options.fit_header_codes = true;
  options.topic_count = uint32_t(plan.topics.size());
  options.occurrence_fields |= fts::kIndexHasField;
  try {
    titlebuild::FtsTermCollector terms(table, &stop_list);
    // The topics for links outside the library are no search's hits.
    CollectFullTextTerms(plan.topics, layout, terms, plan.topics.size() - kMissingTargetTopics);
    titlebuild::AddFtsIndex(builder, terms.terms(), options);
  } catch (const std::exception& e) {
    error = std::string("the full-text index cannot be written: ") + e.what();
    return 1;
  }
  return 0;
}

// Every keyword index the application opens; "|f", "|g" and the tables of "|e" outside attachments
// stand at their records.
// The character maps the reader collates the keyword B-trees with: those of the title's fonts (its
// "|FONT" and the character tables it names, already in the builder). Keywords sorted by any other
// collation would stand where the reader's lookups do not find them.
mvfs::BtCharMaps ReaderCharMaps(const titlebuild::TitleBuilder& builder) {
  fts::FtsError error{};
  const title::StyleSheetPtr sheet =
      title::FontParse(builder.file(std::string(title::kFontFileName)), [&](std::string_view name) {
        fts::FtsError ignored{};
        return fts::FtsParseCharTable(builder.file(std::string(name)), &ignored);
      }, &error);
  if (!sheet) throw std::runtime_error("the fonts the compiler writes cannot be read back (a fault of the compiler)");
  return title::FontCharMaps(*sheet);
}

void AddKeywordIndexes(const LibraryPlan& plan, const titlebuild::TopicFileLayout& layout, titlebuild::TitleBuilder& builder,
                       const fts::CharTable& table) {
  const mvfs::BtCharMaps maps = ReaderCharMaps(builder);
  for (const char* name : {"|a", "|b", "|c", "|d", "|e", "|f", "|g", "|h", "|i", "|k", "|o", "|p", "|q", "|r", "|t", "|u",
                           "|v", "|z"}) {
    // One keyword whatever its case: the indexes collate without regard to it ("O KONTROLI
    // SKARBOWEJ" and "o kontroli skarbowej" are one title); the first spelling stands.
    std::map<std::string, std::vector<uint32_t>> merged;
    std::map<std::string, std::string> spelling;
    const auto slot = [&](const std::string& keyword) -> std::vector<uint32_t>& {
      return merged[spelling.emplace(base::cp1250::to_lower(keyword), keyword).first->second];
    };
    const auto found = plan.keywords.find(name);
    if (found != plan.keywords.end()) {
      for (const auto& [keyword, topic] : found->second) {
        auto& addresses = slot(keyword);
        if (addresses.size() < 0xFFFF) addresses.push_back(uint32_t(layout.topic_addresses[topic]));
      }
    }
    const auto placed = plan.placed_keywords.find(name);
    if (placed != plan.placed_keywords.end()) {
      for (const PlacedKeyword& entry : placed->second) {
        const auto& records = layout.record_addresses[entry.topic];
        auto& addresses = slot(entry.keyword);
        if (addresses.size() < 0xFFFF)
          addresses.push_back(uint32_t(entry.record < records.size() ? records[entry.record] : layout.topic_addresses[entry.topic]));
      }
    }
    std::vector<titlebuild::KeywordEntry> entries;
    for (auto& [keyword, addresses] : merged) entries.push_back({keyword, std::move(addresses)});
    titlebuild::KeywordIndexOptions options;
    options.char_maps = &maps;
    // The date indexes keep their keys as they stand ("YY-MM-DD"); the others follow the Polish
    // alphabet without regard to case (the fonts' character table), and a typed beginning finds the
    // keyword it begins.
    if (std::string_view("|u|v|h").find(name) != std::string_view::npos) {
      options.key_type = 'z';
    } else {
      options.key_type = 'P';
      options.word_index_table = &table;
    }
    titlebuild::AddKeywordIndex(builder, name, std::move(entries), options);
  }
}

}  // namespace

std::vector<Act> ReadActs(const std::string& acts_dir, CompileReport& report) {
  std::vector<std::string> paths;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(acts_dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".txt" && it->is_regular_file(ec)) paths.push_back(it->path().string());
  std::sort(paths.begin(), paths.end());
  std::vector<Act> acts;
  for (const std::string& path : paths) {
    ActParseResult result = ReadAct(path);
    if (!result.ok) {
      (result.no_text ? report.warnings : report.messages).push_back(std::move(result.message));
      continue;
    }
    // Without an address line the file name gives the year; an act dated later cannot belong there.
    const Act& act = result.act;
    if (act.number == 0 && act.date_year > act.year)
      report.warnings.push_back(act.file_name + ": no journal address line, and the act is dated " +
                                std::to_string(act.date_year) + ", after the year " + std::to_string(act.year) +
                                " its file name gives; it is filed there without a journal address");
    acts.push_back(std::move(result.act));
  }
  std::map<std::pair<int, int>, std::string> first_file;
  for (const Act& act : acts) {
    const auto [found, fresh] = first_file.emplace(std::make_pair(act.year, act.position), act.file_name);
    if (!fresh)
      report.warnings.push_back(act.file_name + ": the journal address Dz.U. z " + std::to_string(act.year) + " r. poz. " +
                                std::to_string(act.position) + " is also that of " + found->second +
                                "; both acts are kept");
  }
  // Every act of an issue was published with it.
  ShareIssueDates(acts);
  return acts;
}

std::string LinksLine(const CompileReport& report) {
  const LinkCounts& l = report.links;
  return "links: D. U. " + std::to_string(l.journal) + ", poz. " + std::to_string(l.position) + ", art. " +
         std::to_string(l.article) + ", art. w. " + std::to_string(l.own_article) + ", outside the library " +
         std::to_string(l.outside);
}

std::string SummaryLine(const CompileReport& report) {
  return std::to_string(report.acts) + " acts compiled, " + std::to_string(report.messages.size()) + " files skipped, " +
         std::to_string(report.warnings.size()) + " warnings";
}

int BuildLibraryTitle(const LibraryPlan& plan, const std::string& acts_dir, titlebuild::TitleBuilder& builder,
                      std::string& error) {
  titlebuild::LibraryTitleSource source;
  source.phrases = titlebuild::ChoosePhrases(plan.topics, titlebuild::FreePhraseCodes(plan.topics).capacity);
  source.title_text = "Dziennik Ustaw";
  source.start_topic = plan.start_topic;
  source.group_records = plan.group_records;
  source.topic_file_in_temp = true;
  titlebuild::TopicFileLayout layout;
  try {
    if (const int code = titlebuild::AddLibraryTitle(builder, source, plan.topics, layout)) {
      error = code == titlebuild::kTopicFileTooLarge
                  ? "the acts' text passes what one library can address (" + std::to_string(titlebuild::kMaxTopicBlocks) +
                        " compressed blocks of 4 KB); compile fewer acts, e.g. some years, into each library"
                  : "the topics cannot be laid out in blocks";
      return 1;
    }
  } catch (const std::exception& e) {
    error = std::string("the topics cannot be stored: ") + e.what();
    return 1;
  }
  std::vector<std::pair<std::string, int32_t>> contexts;
  for (const PlannedContext& c : plan.contexts) {
    const auto& addresses = layout.record_addresses[c.topic];
    contexts.emplace_back(c.name, c.record < addresses.size() ? addresses[c.record] : layout.topic_addresses[c.topic]);
  }
  titlebuild::AddContextTree(builder, contexts);
  builder.add_file(std::string(title::kFontFileName), LibraryFontFile());
  if (!plan.outside_links.empty()) {
    const std::string outside = shell::OutsideLinksText(plan.outside_links);
    builder.add_file(shell::kOutsideLinksFile, std::vector<uint8_t>(outside.begin(), outside.end()));
  }
  AddFullTextTables(builder);
  if (AddFullTextIndex(plan, layout, builder, error)) return 1;
  const fts::CharTable table = titlebuild::polish_char_table();
  try {
    AddKeywordIndexes(plan, layout, builder, table);
  } catch (const std::exception& e) {
    error = "the keyword indexes cannot be written: ";
    error += e.what();
    return 1;
  }

  for (const StoredGroup& group : plan.groups)
    builder.add_file(group.name + ".GRP", titlebuild::GroupFileBytes(group.topics, int32_t(plan.topics.size())));

  for (const std::string& figure : plan.figures) {
    std::vector<uint8_t> bytes;
    if (!PlainFileName(figure) || base::read_file(acts_dir + "/" + figure, bytes, kMaxFigureBytes) != base::OsError::None) {
      error = "the figure " + figure + " cannot be read";
      return 1;
    }
    builder.add_file(figure, std::move(bytes));
  }
  return 0;
}

namespace {
// Makes the bytes of a written file last.
base::OsError SyncFile(const std::string& path) {
  base::OsFile file;
  base::OsError e = file.open(path, base::OpenMode::Read);
  if (e == base::OsError::None) e = file.sync();
  return e;
}
}  // namespace

bool SettleLibrarySwitch(const std::string& out_dir) {
  const std::string library = out_dir + "/" + kLibraryFileName;
  const std::string contents = out_dir + "/" + kContentsFileName;
  const std::string library_temp = library + ".tmp", contents_temp = contents + ".tmp";
  bool finished = false;
  if (base::file_exists(contents_temp)) {
    // The title was switched, its index not: the index waiting under its temporary name is the
    // title's own when it carries the title's stamp.
    const std::optional<shell::PairStamp> waiting = shell::ContentsPairStamp(contents_temp);
    finished = waiting && shell::TitlePairStamp(library) == waiting &&
               base::rename_file(contents_temp, contents) == base::OsError::None;
  }
  // Anything else left under a temporary name is of a run that ended before its switch: the pair
  // in place is the old library, whole.
  base::remove_file(library_temp);
  base::remove_file(contents_temp);
  return finished;
}

namespace {

// Makes the output folder (with its parents) and takes its lock for this run, after the temporary
// files of killed runs are swept and a switch an earlier run left half-done is settled. 1 with
// `error` where the folder cannot be made or locked.
int TakeOutputFolder(const std::string& out_dir, base::FolderLock& lock, CompileReport& report, std::string& error) {
  // The output folder is made first (with its parents): a folder that cannot be made costs no compile.
  if (std::error_code ec; !std::filesystem::create_directories(out_dir, ec) && ec) {
    error = "the folder " + out_dir + " cannot be created: " + ec.message();
    return 1;
  }
  // One run at a time writes into a folder: a second would take the first's temporary files from
  // under it. The lock goes with the run however it ends.
  if (const base::OsError e = lock.try_lock(out_dir); e != base::OsError::None) {
    error = e == base::OsError::Exists
                ? "another run is compiling into the folder " + out_dir + "; run again when it has ended"
                : "the folder " + out_dir + " cannot be locked for this run: " + base::os_error_text(e);
    return 1;
  }
  // The temporary folders of runs that were killed while writing go, with the container files in
  // them, before this run takes room of its own; from one without the owner lock file only the
  // container's files (named as the container names them) go.
  base::sweep_abandoned_temp_folders(mvfs::FmIsTempName);
  // A switch that an earlier run left half-done is settled first, so that the folder holds a pair
  // that belongs together even when this run fails.
  if (SettleLibrarySwitch(out_dir)) {
    report.warnings.push_back("an earlier run stopped between renaming " + std::string(kLibraryFileName) + " and " +
                              kContentsFileName + "; its " + kContentsFileName + " is now in place");
  }
  return 0;
}

// The plan of the acts' library. A figure that is present but too large to store or that cannot be
// read stays text, as a missing one does, with a warning: it never costs the library.
LibraryPlan PlanActs(const std::string& acts_dir, std::vector<Act> acts, CompileReport& report) {
  std::set<std::string> too_large, unreadable;
  LibraryPlan plan = PlanLibrary(std::move(acts), [&](const std::string& name) {
    const std::string path = acts_dir + "/" + name;
    if (!PlainFileName(name) || !base::file_exists(path)) return false;
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > kMaxFigureBytes || ec) {
      too_large.insert(name);
      return false;
    }
    if (!std::ifstream(path, std::ios::binary).is_open()) {
      unreadable.insert(name);
      return false;
    }
    return true;
  });
  for (const std::string& name : too_large)
    report.warnings.push_back(name + ": the figure cannot be stored (a file of more than 16 MB); its acts name it as text");
  for (const std::string& name : unreadable)
    report.warnings.push_back(name + ": the figure cannot be read; its acts name it as text");
  report.warnings.insert(report.warnings.end(), plan.skipped.begin(), plan.skipped.end());
  return plan;
}

// Writes the planned library's title and contents index into the folder: both under temporary
// names, both on the disk, then each under its own name. 1 with `error` where they cannot be.
int WriteLibraryPair(const LibraryPlan& plan, const std::string& acts_dir, const std::string& out_dir, std::string& error) {
  titlebuild::TitleBuilder builder;
  if (BuildLibraryTitle(plan, acts_dir, builder, error)) return 1;
  // Both files of this run carry one stamp: a title beside an index of another run is refused.
  const std::vector<uint8_t> stamp = shell::PairStampBytes(shell::NewPairStamp());
  builder.add_file(shell::kPairStampFile, stamp);
  const std::string library = out_dir + "/" + kLibraryFileName;
  const std::string contents = out_dir + "/" + kContentsFileName;
  const std::string library_temp = library + ".tmp", contents_temp = contents + ".tmp";
  if (const int code = builder.write(library_temp); code != 0) {
    base::remove_file(library_temp);
    error = "the library cannot be written to " + library_temp + ": " + mvfs::FsErrorText(code);
    return 1;
  }
  shell::ContentsTopics topics;
  topics.count = int32_t(plan.topics.size());
  topics.header_text = [&](int32_t t) { return plan.topics[size_t(t)].header_text; };
  topics.title = [&](int32_t t) { return plan.topics[size_t(t)].title; };
  // Both files are on the disk before either takes its name, and the names last once given: a
  // power cut after the run leaves the whole new pair.
  base::OsError failed = SyncFile(library_temp);
  std::string failed_file = library_temp;
  if (failed == base::OsError::None) {
    failed = base::OsError(shell::WriteContentsIndex(topics, contents_temp, stamp));
    failed_file = contents_temp;
  }
  std::error_code ec;
  const auto library_permissions = std::filesystem::status(library_temp, ec).permissions();
  if (failed == base::OsError::None && (std::filesystem::permissions(contents_temp, library_permissions, ec), ec))
    failed = base::os_error_from_errno(ec.value());
  if (failed == base::OsError::None) {
    failed = base::rename_file(library_temp, library);
    failed_file = library;
  }
  if (failed != base::OsError::None) {
    base::remove_file(library_temp);
    base::remove_file(contents_temp);
    error = "the library cannot be written to " + failed_file + ": " + base::os_error_text(failed);
    return 1;
  }
  // Between the two renames the title is new and its index old: a run that stops here is finished
  // by the next (SettleLibrarySwitch), and the reader refuses the pair meanwhile. Tests hold the
  // run here (LUMO_TEST_SAVE_PAUSE_NAME=Index.idx).
  base::pause_save_for_tests(contents);
  if (const base::OsError e = base::rename_file(contents_temp, contents); e != base::OsError::None) {
    error = "the library cannot be written to " + out_dir + ": " + kContentsFileName + " stays under " +
            contents_temp + " (" + base::os_error_text(e) + "); the next run puts it in place";
    return 1;
  }
  if (const base::OsError e = base::sync_folder(out_dir); e != base::OsError::None) {
    error = "the library in " + out_dir + " cannot be made to last: " + base::os_error_text(e);
    return 1;
  }
  return 0;
}

}  // namespace

int CompileLibrary(const std::string& acts_dir, const std::string& out_dir, CompileReport& report, std::string& error) {
  base::FolderLock lock;
  if (TakeOutputFolder(out_dir, lock, report, error)) return 1;
  std::vector<Act> acts = ReadActs(acts_dir, report);
  if (acts.empty()) {
    std::error_code ec;
    error = std::filesystem::is_directory(acts_dir, ec) ? "no act in " + acts_dir + " could be compiled"
                                                         : acts_dir + " is no folder that can be read";
    return 1;
  }
  report.acts = int(acts.size());
  const LibraryPlan plan = PlanActs(acts_dir, std::move(acts), report);
  report.acts -= int(plan.skipped.size());
  if (report.acts <= 0) {
    error = "no act in " + acts_dir + " could be compiled";
    return 1;
  }
  report.topics = plan.topics.size();
  report.links = plan.links;
  return WriteLibraryPair(plan, acts_dir, out_dir, error);
}

}  // namespace compiler
