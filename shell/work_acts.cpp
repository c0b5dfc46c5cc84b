#include "shell/work_acts.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "navigation/act_address_text.h"
#include "navigation/act_parts.h"
#include "platform/base/cp1250.h"
#include "shell/view/view_rules.h"

namespace {

// A place outside every act and every row of the library tree: the cover or the list of issues,
// which have the same numbers in every library (and every place outside acts of a work saved before
// the rows were kept).
bool OutsideActs(const binders::BinderAct& act) { return act.address.row == 0 && act.address.year == 0; }

// Keeps the elements of `items` whose flag, taken in turn from `kept` at `next`, is set.
template <typename T>
void KeepFlagged(std::vector<T>& items, const std::vector<bool>& kept, size_t& next) {
  size_t write = 0;
  for (size_t read = 0; read < items.size(); ++read) {
    if (kept[next++]) {
      if (write != read) items[write] = std::move(items[read]);
      ++write;
    }
  }
  items.erase(items.begin() + std::ptrdiff_t(write), items.end());
}

// Adds `address` to `missing` unless it names an act, row or unit named there already.
void AddOnce(std::vector<binders::ActAddress>& missing, const binders::ActAddress& address) {
  const auto same = [&](const binders::ActAddress& a) { return a.SamePlace(address) && a.part == address.part; };
  if (std::none_of(missing.begin(), missing.end(), same)) missing.push_back(address);
}

// Keeps the places whose flag is set, the flags in the order of ForEachWorkPlace: the sheets' own
// first, then their histories, the bookmarks and the print list. A sheet left out takes its history
// with it.
void KeepPlaces(WorkLists& lists, const std::vector<bool>& kept) {
  size_t next = lists.sheets.size();
  for (WorkSheet& sheet : lists.sheets) {
    KeepFlagged(sheet.history, kept, next);
    sheet.history_count = uint32_t(sheet.history.size());
  }
  size_t sheet_flag = 0;
  KeepFlagged(lists.sheets, kept, sheet_flag);
  KeepFlagged(lists.bookmarks, kept, next);
  KeepFlagged(lists.print_list, kept, next);
}

// Whether `topic` is one of the library's front topics, the cover and the list of issues, which every
// library numbers alike before its tree (the topics outside the tree after it, such as the indexes'
// pages, are numbered by what comes before them).
bool FrontTopic(const binders::Library& library, int32_t topic) {
  if (topic < 0) return false;
  for (int32_t r = 0; r <= topic; ++r) {
    shell::ContentsRecord record;
    if (!library.index->ReadRecord(r, record) || record.level != 0) return false;
  }
  return true;
}

// A work whose acts' addresses were lost: on the library it was saved on (as the file's end tells)
// its numbers name its own places, and a work that shows no sign of having carried them is taken as
// written before they were kept, which opens by its numbers; elsewhere, or where that cannot be
// told, a place past the front topics would show another act under its number, and is left out,
// counted in `left_out`.
void LeaveOutLostPlaces(const binders::Library& library, WorkLists& lists, WorkLeftOut& left_out) {
  const bool known = lists.saved_on && library.stamp;
  if (!lists.carried_acts || (known && *library.stamp == *lists.saved_on)) return;
  left_out.another_library = known;
  std::vector<bool> kept;
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem*) { kept.push_back(FrontTopic(library, topic)); });
  size_t place = 0;
  std::vector<bool> sheet_kept;
  for (size_t i = 0; i < lists.sheets.size(); ++i) {
    sheet_kept.push_back(kept[place]);
    left_out.sheets += kept[place++] ? 0 : 1;
  }
  for (size_t i = 0; i < lists.sheets.size(); ++i) {
    for (size_t k = 0; k < lists.sheets[i].history.size(); ++k) left_out.history += sheet_kept[i] && !kept[place + k] ? 1 : 0;
    place += lists.sheets[i].history.size();
  }
  for (const auto& bookmark : lists.bookmarks) {
    if (!kept[place++]) left_out.bookmarks.push_back(bookmark->m_strName.str());
  }
  for (size_t i = 0; i < lists.print_list.size(); ++i) left_out.print_list += kept[place++] ? 0 : 1;
  KeepPlaces(lists, kept);
}

// The paragraph that names the places left out for lost addresses, a line each (UTF-8), `quoted` the
// work's name.
std::string LostPlacesText(const std::string& quoted, const WorkLeftOut& left_out) {
  std::string text = "Nie udało się odczytać adresów aktów z pracy " + quoted +
                     (left_out.another_library ? ", a zapisano ją w innej bibliotece: numery jej miejsc wskazują tu "
                                                 "inne akty. Pominięto:\n"
                                               : ", a nie wiadomo, czy zapisano ją w tej bibliotece: numery jej "
                                                 "miejsc mogą tu wskazywać inne akty. Pominięto:\n");
  const auto line = [&text](size_t count, const char* what) {
    if (count > 0) text += std::string(what) + ": " + std::to_string(count) + "\n";
  };
  line(left_out.sheets, "arkusze (z ich historią)");
  line(left_out.history, "wpisy historii");
  if (!left_out.bookmarks.empty()) {
    constexpr size_t kNamed = 10;
    text += "zakładki: ";
    for (size_t i = 0; i < left_out.bookmarks.size() && i < kNamed; ++i) {
      text += (i ? ", „" : "„") + base::cp1250::to_utf8(shell::view::TrimBlanks(left_out.bookmarks[i])) + "”";
    }
    if (left_out.bookmarks.size() > kNamed) text += " i " + std::to_string(left_out.bookmarks.size() - kNamed) + " innych";
    text += "\n";
  }
  line(left_out.print_list, "miejsca listy do wydruku");
  return text;
}

// The texts of a library as a work's places read them: each topic's lines and each act's own
// articles read once.
class PlaceTexts {
 public:
  PlaceTexts(const binders::Library& library, const LibraryTexts& texts) : library_(library), texts_(texts) {}

  const binders::TopicLines& Lines(int32_t topic) {
    auto [at, added] = lines_.try_emplace(topic);
    if (added && texts_.lines_of) at->second = texts_.lines_of(topic);
    return at->second;
  }
  // The own articles of the act that holds `topic`; none outside acts.
  const binders::OwnArticles& Own(int32_t topic) {
    binders::ActRange range;
    if (!library_.index || !binders::FindActRange(*library_.index, topic, range)) range = {};
    auto [at, added] = own_.try_emplace(range.act);
    if (added && range.act >= 0 && texts_.articles_of) at->second = texts_.articles_of(range.act);
    return at->second;
  }
  int32_t TopicAt(int32_t position) const { return texts_.topic_at && position >= 0 ? texts_.topic_at(position) : -1; }

 private:
  const binders::Library& library_;
  const LibraryTexts& texts_;
  std::map<int32_t, binders::TopicLines> lines_;
  std::map<int32_t, binders::OwnArticles> own_;
};

// The top line of place `place`, in the order of ForEachWorkPlace: a sheet's, or its entry's.
struct TopLine {
  int32_t* record;
  int32_t* fraction;
};
TopLine TopOf(WorkLists& lists, size_t place, CMvHistoryItem* item) {
  if (item) return {&item->m_nTopRecord, &item->m_nTopFraction};
  WorkSheet& sheet = lists.sheets[place];
  return {&sheet.top_record, &sheet.top_fraction};
}

// Puts the place at `article` in the text of `topic`; false when the text has no such own article.
bool PutAtArticle(PlaceTexts& texts, int32_t topic, const binders::ArticlePlace& article, const TopLine& top) {
  const binders::TopicLines& lines = texts.Lines(topic);
  const std::optional<binders::LineOf> line = binders::FindArticlePlace(lines, article, texts.Own(topic));
  if (!line) return false;
  *top.record = lines[line->line].position;
  *top.fraction = line->fraction;
  return true;
}

// The topic of the unit that holds the own article a place names, wherever in act `range` the
// library puts it now; -1 when the act has no such article.
int32_t OwnArticleTopic(PlaceTexts& texts, const binders::ActRange& range, const binders::ArticlePlace& article) {
  const binders::OwnArticles& own = texts.Own(range.act);
  const std::string number = binders::OwnArticleNumber(article);
  const int32_t topic = own && !number.empty() ? texts.TopicAt(own(number)) : -1;
  return topic >= range.act && topic < range.end ? topic : -1;
}

// The article entry of place `place`, when the work keeps one with names for it.
const binders::ArticlePlace* ArticleOf(const std::optional<std::vector<binders::ArticlePlace>>& articles,
                                       size_t place) {
  if (!articles || place >= articles->size() || (*articles)[place].names.empty()) return nullptr;
  return &(*articles)[place];
}

// The places inside articles on the library the work was saved on: each takes its line, none moves.
void PutAtArticles(const binders::Library& library, WorkLists& lists,
                   const std::optional<std::vector<binders::ArticlePlace>>& articles, const LibraryTexts& library_texts) {
  if (!articles || articles->size() != WorkPlaceCount(lists)) return;
  PlaceTexts texts(library, library_texts);
  size_t place = 0;
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem* item) {
    if (const binders::ArticlePlace* article = ArticleOf(articles, place)) {
      PutAtArticle(texts, topic, *article, TopOf(lists, place, item));
    }
    ++place;
  });
}

}  // namespace

std::vector<binders::ArticlePlace> WorkArticlesOn(const binders::Library& library, WorkLists& lists,
                                                  const LibraryTexts& library_texts) {
  std::vector<binders::ArticlePlace> articles;
  PlaceTexts texts(library, library_texts);
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem* item) {
    const TopLine top = TopOf(lists, articles.size(), item);
    // A print-list place prints its unit or its act, wherever in them it was added.
    const bool printed = dynamic_cast<CMvPrintmarkItem*>(item) != nullptr;
    articles.push_back(*top.record < 0 || printed
                           ? binders::ArticlePlace()
                           : binders::ArticlePlaceAt(texts.Lines(topic), *top.record, *top.fraction, texts.Own(topic)));
  });
  return articles;
}

binders::BinderAddresses WorkAddresses(const binders::Library& library, WorkLists& lists) {
  binders::BinderAddresses addresses;
  if (library.stamp) addresses.library = *library.stamp;
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem*) {
    binders::BinderAct act;
    binders::ActRange range;
    if (library.index && binders::FindActRange(*library.index, topic, range) &&
        binders::AddressOf(library, range.act, act.address)) {
      act.record = range.act;
    } else {
      binders::RowAddressOf(library, topic, act.address);
    }
    addresses.acts.push_back(std::move(act));
  });
  return addresses;
}

WorkParts WorkPartsOn(const binders::Library& library, WorkLists& lists) {
  WorkParts parts;
  if (library.stamp) parts.library = *library.stamp;
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem*) {
    binders::PartNames names;
    binders::ActRange range;
    if (library.index && binders::FindActRange(*library.index, topic, range)) {
      binders::PartNamesOf(library, range, topic, names);
    }
    parts.names.push_back(std::move(names));
  });
  return parts;
}

WorkLeftOut PlaceWorkOn(const binders::Library& library, WorkLists& lists,
                        const std::function<int32_t(int32_t topic)>& position_of, const LibraryTexts& library_texts) {
  WorkLeftOut left_out;
  const std::optional<binders::BinderAddresses> addresses = std::move(lists.addresses);
  const std::optional<WorkParts> parts = std::move(lists.parts);
  const std::optional<std::vector<binders::ArticlePlace>> articles = std::move(lists.articles);
  lists.addresses.reset();
  lists.parts.reset();
  lists.articles.reset();
  if (!library.index) return left_out;
  if (!addresses) {
    if (lists.lost.addresses) LeaveOutLostPlaces(library, lists, left_out);
    if (lists.lost.addresses && lists.saved_on && library.stamp && *lists.saved_on == *library.stamp) {
      PutAtArticles(library, lists, articles, library_texts);
    }
    return left_out;
  }
  if (addresses->acts.size() != WorkPlaceCount(lists)) return left_out;
  if (binders::WrittenOn(library, *addresses)) {
    PutAtArticles(library, lists, articles, library_texts);
    return left_out;
  }
  const std::vector<binders::PartNames>* names =
      parts && parts->names.size() == addresses->acts.size() ? &parts->names : nullptr;
  PlaceTexts texts(library, library_texts);
  binders::ActFinder finder(library);
  std::vector<bool> kept;
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem* item) {
    const size_t place = kept.size();
    const binders::BinderAct& act = addresses->acts[place];
    if (OutsideActs(act)) {
      kept.push_back(true);
      return;
    }
    // The place left out, its act (or the part of it named) named.
    const auto leave_out = [&](const std::string& part) {
      binders::ActAddress gone = act.address;
      gone.part = part;
      AddOnce(left_out.missing, gone);
      kept.push_back(false);
    };
    const int32_t here = finder.Locate(act);
    binders::ActRange range;
    const bool row = act.address.row != 0;
    if (here < 0 || (!row && !binders::FindActRange(*library.index, here, range))) {
      leave_out(act.address.part);
      return;
    }
    const binders::ArticlePlace* article = row ? nullptr : ArticleOf(articles, place);
    if (row) {
      topic = here;
    } else if (article) {
      // Its own article, wherever the act holds it now, and its line there.
      const int32_t unit = OwnArticleTopic(texts, range, *article);
      if (unit < 0 || !PutAtArticle(texts, unit, *article, TopOf(lists, place, item))) {
        leave_out(article->names.front());
        return;
      }
      topic = unit;
    } else if (names) {
      // The unit its names name, wherever the act holds it now.
      const int32_t unit = binders::FindPart(library, range, (*names)[place]);
      if (unit < 0) {
        leave_out(binders::PartNamesText((*names)[place]));
        return;
      }
      topic = unit;
    } else {
      // A work saved before the units were named: as far below the act as it lay on the library it
      // was saved on, when the act has a unit there; the act itself otherwise.
      const int32_t depth = act.record >= 0 ? topic - act.record : -1;
      binders::ActRange unit;
      topic = depth > 0 && depth < range.end - range.act &&
                      binders::FindActRange(*library.index, range.act + depth, unit) && unit.act == range.act
                  ? range.act + depth
                  : range.act;
    }
    if (item) item->m_nPosition = position_of(topic);
    kept.push_back(true);
  });
  KeepPlaces(lists, kept);
  return left_out;
}

std::string MissingWorkActsMessage(std::string_view name, const WorkLeftOut& left_out) {
  if (left_out.empty()) return {};
  const std::string quoted = "„" + base::cp1250::to_utf8(name) + "”";
  std::string text;
  if (const std::vector<binders::ActAddress>& missing = left_out.missing; !missing.empty()) {
    const size_t n = missing.size();
    const auto act = [](const binders::ActAddress& a) { return a.row == 0 && a.part.empty(); };
    const bool acts = std::all_of(missing.begin(), missing.end(), act);
    text = !acts   ? "W tej bibliotece nie ma z pracy " + quoted + ":\n"
           : n == 1 ? "W tej bibliotece nie ma aktu z pracy " + quoted + ":\n"
                    : "W tej bibliotece nie ma " + std::to_string(n) + " aktów z pracy " + quoted + ":\n";
    text += base::cp1250::to_utf8(binders::ActAddressLines(missing));
    const std::string lists = "Arkusze, wpisy historii, zakładki i miejsca listy do wydruku";
    text += !acts   ? lists + (n == 1 ? ", które do niego prowadzą, pominięto." : ", które do nich prowadzą, pominięto.")
            : n == 1 ? lists + " z tym aktem pominięto."
                     : lists + " z tymi aktami pominięto.";
  }
  if (left_out.lost()) {
    if (!text.empty()) text += "\n\n";
    text += LostPlacesText(quoted, left_out);
  }
  text += left_out.lost() ? "Plik pracy pozostaje bez zmian, dopóki nie zapiszesz pracy."
                          : " Plik pracy pozostaje bez zmian, dopóki nie zapiszesz pracy.";
  return base::cp1250::from_utf8(text);
}
