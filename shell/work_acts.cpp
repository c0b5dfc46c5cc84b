#include "shell/work_acts.h"

#include <algorithm>
#include <cstddef>

#include "navigation/act_address_text.h"
#include "platform/base/cp1250.h"

namespace {

// A place outside every act: the cover or the list of issues, which have the same numbers in every
// library, or a yearbook or an issue opened from the library tree, which keeps its number too.
bool OutsideActs(const binders::BinderAct& act) { return act.address.year == 0; }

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

}  // namespace

binders::BinderAddresses WorkAddresses(const binders::Library& library, WorkLists& lists) {
  binders::BinderAddresses addresses;
  if (library.stamp) addresses.library = *library.stamp;
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem*) {
    binders::BinderAct act;
    binders::ActRange range;
    if (library.index && binders::FindActRange(*library.index, topic, range) &&
        binders::AddressOf(library, range.act, act.address)) {
      act.record = range.act;
    }
    addresses.acts.push_back(std::move(act));
  });
  return addresses;
}

std::vector<binders::ActAddress> PlaceWorkOn(const binders::Library& library, WorkLists& lists,
                                             const std::function<int32_t(int32_t topic)>& position_of) {
  std::vector<binders::ActAddress> missing;
  const std::optional<binders::BinderAddresses> addresses = std::move(lists.addresses);
  lists.addresses.reset();
  if (!addresses || !library.index || binders::WrittenOn(library, *addresses) ||
      addresses->acts.size() != WorkPlaceCount(lists)) {
    return missing;
  }
  binders::ActFinder finder(library);
  std::vector<bool> kept;
  ForEachWorkPlace(lists, [&](int32_t& topic, CMvHistoryItem* item) {
    const binders::BinderAct& act = addresses->acts[kept.size()];
    if (OutsideActs(act)) {
      kept.push_back(true);
      return;
    }
    const int32_t here = finder.Locate(act);
    binders::ActRange range;
    if (here < 0 || !binders::FindActRange(*library.index, here, range)) {
      const auto same = [&](const binders::ActAddress& a) { return a.SamePlace(act.address); };
      if (std::none_of(missing.begin(), missing.end(), same)) missing.push_back(act.address);
      kept.push_back(false);
      return;
    }
    // The same unit of the act: as far below the act as it lay on the library it was saved on, when
    // the act has a unit there; the act itself otherwise.
    const int32_t depth = act.record >= 0 ? topic - act.record : -1;
    binders::ActRange unit;
    topic = depth > 0 && depth < range.end - range.act &&
                    binders::FindActRange(*library.index, range.act + depth, unit) && unit.act == range.act
                ? range.act + depth
                : range.act;
    if (item) item->m_nPosition = position_of(topic);
    kept.push_back(true);
  });
  // The flags come in the order of ForEachWorkPlace: the sheets' own first, then their histories.
  size_t next = lists.sheets.size();
  for (WorkSheet& sheet : lists.sheets) {
    KeepFlagged(sheet.history, kept, next);
    sheet.history_count = uint32_t(sheet.history.size());
  }
  size_t sheet_flag = 0;
  KeepFlagged(lists.sheets, kept, sheet_flag);
  KeepFlagged(lists.bookmarks, kept, next);
  KeepFlagged(lists.print_list, kept, next);
  return missing;
}

std::string MissingWorkActsMessage(std::string_view name, const std::vector<binders::ActAddress>& missing) {
  const std::string quoted = "„" + base::cp1250::to_utf8(name) + "”";
  const size_t n = missing.size();
  std::string text = n == 1 ? "W tej bibliotece nie ma aktu z pracy " + quoted + ":\n"
                            : "W tej bibliotece nie ma " + std::to_string(n) + " aktów z pracy " + quoted + ":\n";
  text += base::cp1250::to_utf8(binders::ActAddressLines(missing));
  text += n == 1 ? "Arkusze, wpisy historii, zakładki i miejsca listy do wydruku z tym aktem pominięto."
                 : "Arkusze, wpisy historii, zakładki i miejsca listy do wydruku z tymi aktami pominięto.";
  text += " Plik pracy pozostaje bez zmian, dopóki nie zapiszesz pracy.";
  return base::cp1250::from_utf8(text);
}
