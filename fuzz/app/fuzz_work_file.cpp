// Reads arbitrary bytes as a work file. A work that reads must write back and read again to the
// same lists and sheet histories; a damaged one must fail with the archive's exception and change
// nothing. A sheet's history is either empty or holds the entries its sheet record counts, and the
// acts of the places, their units in them and their articles in the units' texts, when read, are
// one for each place, the articles as bounded as the file describes them and written back the same;
// whatever an article's names say, they find a line of a unit's text or none.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "navigation/act_articles.h"
#include "shell/work_file.h"

namespace {

// A unit of an amending act: its own Art. 1 quotes an Art. 2 with its paragraphs, then its own Art. 2.
const binders::TopicLines kUnit = {
    {10, "Art. 1. W ustawie wprowadza si\xEA zmiany:"}, {20, "1) art. 2 otrzymuje brzmienie:"},
    {30, "\x84" "Art. 2. 1. Tekst"},                     {40, "2. Tekst.\x94"},
    {50, "Art. 2. Ustawa wchodzi w \xBFycie."},          {60, "2. Tekst."},
};
int32_t OwnHeading(std::string_view number) { return number == "1" ? 10 : number == "2" ? 50 : -1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CUserData settings;
  CDocumentData statistics;
  WorkLists lists;
  try {
    CArchive in(std::span<const uint8_t>(data, size));
    SerializeWork(in, settings, statistics, lists);
  } catch (const CArchiveException&) {
    if (!lists.bookmarks.empty() || !lists.queries.empty() || !lists.sheets.empty()) std::abort();
    return 0;
  }
  for (const WorkSheet& sheet : lists.sheets) {
    if (!sheet.history.empty() && sheet.history.size() != sheet.history_count) std::abort();
  }
  if (lists.addresses && lists.addresses->acts.size() != WorkPlaceCount(lists)) std::abort();
  if (lists.parts && lists.parts->names.size() != WorkPlaceCount(lists)) std::abort();
  if (lists.articles) {
    if (lists.articles->size() != WorkPlaceCount(lists)) std::abort();
    for (const binders::ArticlePlace& place : *lists.articles) {
      if (place.names.size() > 2 || place.fraction < 0 || place.fraction > 0xFFFF) std::abort();
      for (const std::string& name : place.names) {
        if (name.size() > binders::kArticleNameBytes) std::abort();
      }
      const auto line = binders::FindArticlePlace(kUnit, place, OwnHeading);
      if (line && (line->line >= kUnit.size() || line->fraction < 0 || line->fraction > 0xFFFF)) std::abort();
    }
  }
  const bool clamped = ClampWorkSheets(lists, settings.m_nMaxSheets);
  CArchive out;
  SerializeWork(out, settings, statistics, lists);
  WorkLists again;
  CArchive back(out.GetBytes());
  SerializeWork(back, settings, statistics, again);
  if (again.bookmarks.size() != lists.bookmarks.size() || again.queries.size() != lists.queries.size() ||
      again.sheets.size() != lists.sheets.size()) {
    std::abort();
  }
  // The articles go back with the acts and units they follow.
  if (!clamped && lists.addresses && lists.parts && again.articles != lists.articles) std::abort();
  for (size_t i = 0; i < lists.sheets.size(); ++i) {
    const std::vector<CMvHistoryItem>& was = lists.sheets[i].history;
    const std::vector<CMvHistoryItem>& is = again.sheets[i].history;
    if (is.size() != was.size()) std::abort();
    for (size_t k = 0; k < is.size(); ++k) {
      if (is[k].m_nTopic != was[k].m_nTopic || is[k].m_nPosition != was[k].m_nPosition ||
          is[k].m_nScrollPos != was[k].m_nScrollPos || is[k].m_nTitleIndex != was[k].m_nTitleIndex) {
        std::abort();
      }
    }
  }
  return 0;
}
