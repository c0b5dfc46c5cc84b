// lumokal-act-report DIR: one tab-separated line per act file as the library compiler reads it (file,
// year, issue number, position, kind, date, publication date, date of entry into force, article
// headings/distinct article numbers, parts, attachments, title; UTF-8), or the reason a file is skipped. Two reports of one folder, before and
// after a change to the act reader, show what the change did to every act.
// lumokal-act-report FILE.txt: the act's heading fields and notes, then its sections and paragraphs one
// a line (with the depth of quotation, "q1", and the nesting of the paragraph's marker, "L2").
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_text.h"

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
  for (const compiler::ActSection& section : act.sections)
    for (const compiler::ActBlock& block : section.blocks)
      for (const std::string& cited : compiler::FindCitedTitles(block.text)) std::printf("cited: %s\n", Utf8(cited).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumokal-act-report DIR | FILE.txt\n");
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
