// lumokal-act-report DIR: one tab-separated line per act file as the library compiler reads it (file,
// year, issue number, position, kind, date, publication date, date of entry into force, article
// headings/distinct article numbers, parts, attachments, title; UTF-8), or the reason a file is skipped. Two reports of one folder, before and
// after a change to the act reader, show what the change did to every act.
// lumokal-act-report FILE.txt: the act's heading fields and notes, then its sections and paragraphs one
// a line (with the depth of quotation, "q1", and the nesting of the paragraph's marker, "L2"), then who
// signed it ("signed: office / person") and its footnotes ("footnote 1: text"; where attachments
// follow, "footnotes after: 2 Rozdział 9, paragraph 40 of 41" names where in the act's text they stand).
// lumokal-act-report --links DIR: every citation the compiler links, one a line, tab-separated: the
// file, the cited words (line breaks as blanks), the kind ("D. U.", "poz.", "art.", "art. w.") and
// the target: the target act's file, with " art. N" where the link lands on an article, or "poza
// biblioteką: " and the address the reader names.
// lumokal-act-report --index-entries DIR: every entry of the keyword indexes that the texts fill,
// one a line, tab-separated: the file, the index ("wzory", "formularze i rysunki", "tablice",
// "osoby", "stanowiska") and the entry.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_text.h"
#include "tools/compiler/article_number.h"
#include "tools/compiler/library_compiler.h"
#include "tools/compiler/library_plan.h"

namespace {

std::string Utf8(const std::string& cp1250) { return base::cp1250::to_utf8(cp1250); }

std::string Date(const compiler::ActDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

int ShowAct(const std::string& path) {
  const compiler::ActParseResult r = compiler::ReadAct(path);
  if (!r.ok) {
    std::printf("%s\n", r.message.c_str());
    return 1;
  }
  const compiler::Act& act = r.act;
  std::printf("Dz.U. z %d r. Nr %d, poz. %d\nkind: %s\ndate: %s (%04d-%02d-%02d)\ntitle: %s\npublished: %s\nin force: %s\n",
              act.year, act.number, act.position, Utf8(act.kind).c_str(), Utf8(act.date_line).c_str(), act.date_year,
              act.month, act.day, Utf8(act.title).c_str(), Date(act.published).c_str(), Date(act.in_force).c_str());
  for (const std::string& note : act.notes) std::printf("note: %s\n", Utf8(note).c_str());
  static const char* const kinds[] = {"text", "ART ", "tabl", "fig ", "laid"};
  for (const compiler::ActSection& section : act.sections) {
    std::printf("== %d %s / %s\n", section.level, Utf8(section.label).c_str(), Utf8(section.name).c_str());
    for (const compiler::ActBlock& block : section.blocks) {
      // The depth of quotation ("q1") and the marker's nesting ("L2") where there are any.
      std::string marks;
      if (block.quote) marks += " q" + std::to_string(block.quote);
      if (block.level >= 0) marks += " L" + std::to_string(block.level);
      std::printf("  %s%s %s\n", kinds[int(block.kind)], marks.c_str(), Utf8(block.text).c_str());
    }
  }
  for (const compiler::Signatory& signatory : act.signatories)
    std::printf("signed: %s / %s\n", Utf8(signatory.office).c_str(), Utf8(signatory.person).c_str());
  // Footnotes close the act's own text; where attachments follow it, the report names where they stand.
  if (const compiler::TextEnd end = compiler::OwnTextEnd(act); !act.footnotes.empty() && end.section + 1 < act.sections.size()) {
    const compiler::ActSection& section = act.sections[end.section];
    std::printf("footnotes after: %d %s, paragraph %zu of %zu\n", section.level, Utf8(section.label).c_str(), end.blocks,
                section.blocks.size());
  }
  for (const compiler::Footnote& footnote : act.footnotes)
    std::printf("footnote %s: %s\n", footnote.number.c_str(), Utf8(footnote.text).c_str());
  for (const compiler::ActSection& section : act.sections)
    for (const compiler::ActBlock& block : section.blocks)
      for (const std::string& cited : compiler::FindCitedTitles(block.text)) std::printf("cited: %s\n", Utf8(cited).c_str());
  return 0;
}

const char* KindText(compiler::LinkKind kind) {
  switch (kind) {
    case compiler::LinkKind::kJournal: return "D. U.";
    case compiler::LinkKind::kPosition: case compiler::LinkKind::kIssuePosition: return "poz.";
    case compiler::LinkKind::kArticle: return "art.";
    case compiler::LinkKind::kOwnArticle: return "art. w.";
  }
  return "?";
}

// The folder laid out as the library compiler lays it out, with what it links and indexes listed.
int ShowListing(const std::string& dir, bool links) {
  compiler::CompileReport report;
  std::vector<compiler::Act> acts = compiler::ReadActs(dir, report);
  compiler::PlanListing listing;
  compiler::PlanLibrary(std::move(acts), [&](const std::string& name) {
    return name.find('/') == std::string::npos && std::filesystem::is_regular_file(dir + "/" + name);
  }, &listing);
  if (links) {
    for (const compiler::PlanListing::Link& link : listing.links) {
      std::string target = link.target.outside.empty()
                               ? link.target.file + (link.target.article ? " art. " + compiler::ArticleLabel(link.target.article) : "")
                               : Utf8(base::cp1250::from_utf8("poza biblioteką: ") + link.target.outside);
      std::string text = link.text;
      for (char& ch : text)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
      std::printf("%s\t%s\t%s\t%s\n", link.file.c_str(), Utf8(text).c_str(), KindText(link.kind), target.c_str());
    }
  } else {
    for (const compiler::PlanListing::Entry& entry : listing.entries)
      std::printf("%s\t%s\t%s\n", entry.file.c_str(), entry.index.c_str(), Utf8(entry.text).c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && (std::string(argv[1]) == "--links" || std::string(argv[1]) == "--index-entries"))
    return ShowListing(argv[2], std::string(argv[1]) == "--links");
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumokal-act-report DIR | FILE.txt | --links DIR | --index-entries DIR\n");
    return 2;
  }
  if (std::filesystem::is_regular_file(argv[1])) return ShowAct(argv[1]);
  std::vector<std::string> paths;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(argv[1], ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".txt") paths.push_back(it->path().string());
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) {
    const compiler::ActParseResult r = compiler::ReadAct(path);
    if (!r.ok) {
      std::printf("%s\tSKIPPED\t%s\n", path.substr(path.rfind('/') + 1).c_str(), r.message.c_str());
      continue;
    }
    const compiler::Act& act = r.act;
    std::set<int> articles;
    int headings = 0, parts = 0, attachments = 0;
    for (const compiler::ActSection& section : act.sections) {
      if (section.attachment) ++attachments;
      else if (section.level < 7) ++parts;
      for (const compiler::ActBlock& block : section.blocks)
        if (block.kind == compiler::BlockKind::kArticle) {
          articles.insert(block.article);
          ++headings;
        }
    }
    std::printf("%s\t%d\t%d\t%d\t%s\t%s\t%s\t%s\t%d/%zu\t%d\t%d\t%s\n", act.file_name.c_str(), act.year, act.number,
                act.position, Utf8(act.kind).c_str(), Date({act.date_year, act.month, act.day}).c_str(),
                Date(act.published).c_str(), Date(act.in_force).c_str(), headings, articles.size(), parts, attachments,
                Utf8(act.title).c_str());
  }
  return 0;
}
