#include "navigation/act_parts.h"

#include <algorithm>

#include "platform/base/cp1250.h"

namespace binders {

namespace {

std::string_view LabelOf(std::string_view text) { return text.substr(0, text.find('#')); }

// The name of a unit: its title text, whose label is the division's ("DZIAŁ II#Zbiory ..."); an
// attachment, whose label is the same word for every attachment of the act, is labelled by its
// number as the tree and the go-to number it ("Załącznik nr 1#WZÓR KARTY CZYTELNIKA").
std::string UnitName(const Library& library, const shell::ContentsRecord& unit) {
  std::string text;
  library.index->ReadText(unit, text);
  if (!unit.attachment) return text;
  const size_t hash = text.find('#');
  const std::string title = hash == std::string::npos ? std::string() : text.substr(hash);
  const std::string label = base::cp1250::from_utf8("Załącznik");
  return unit.attachment_number ? label + " nr " + std::to_string(unit.attachment_number) + title : label + title;
}

// Where the act's units end: its subtree, then its attachments with theirs, which the index keeps
// after it (an attachment stands on the act's level, so the subtree leaves it out).
int32_t UnitsEnd(const Library& library, const ActRange& act) {
  int32_t end = act.end;
  for (shell::ContentsRecord record; end < library.Count() && library.index->ReadRecord(end, record); ++end) {
    const bool attachment = record.attachment && record.parent == act.act;
    if (!attachment && record.level >= shell::kLevelAct) break;
  }
  return end;
}

}  // namespace

bool PartNamesOf(const Library& library, const ActRange& act, int32_t record, PartNames& names) {
  names.clear();
  if (!library.index || record < act.act) return false;
  // Each step rises in the tree (contents_reader.h): the walk ends within the act's depth.
  for (int32_t r = record; r != act.act;) {
    shell::ContentsRecord unit;
    if (names.size() >= size_t(shell::kContentsLevels) || !library.index->ReadRecord(r, unit) || unit.parent < act.act ||
        unit.parent >= r) {
      return false;
    }
    names.push_back(UnitName(library, unit));
    r = unit.parent;
  }
  std::reverse(names.begin(), names.end());
  return true;
}

int32_t FindPart(const Library& library, const ActRange& act, const PartNames& names) {
  if (!library.index) return -1;
  const int32_t end = UnitsEnd(library, act);
  int32_t here = act.act;
  for (const std::string& name : names) {
    int32_t same_label = -1, same_text = -1;
    for (int32_t r = here + 1; r < end && same_text < 0; ++r) {
      shell::ContentsRecord unit;
      if (!library.index->ReadRecord(r, unit) || unit.parent != here) continue;
      const std::string text = UnitName(library, unit);
      if (text == name) same_text = r;
      if (same_label < 0 && LabelOf(text) == LabelOf(name)) same_label = r;
    }
    here = same_text >= 0 ? same_text : same_label;
    if (here < 0) return -1;
  }
  return here;
}

std::string PartNamesText(const PartNames& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ", ";
    text += LabelOf(name);
  }
  return text;
}

}  // namespace binders
