#include "shell/work_acts.h"

#include <algorithm>
#include <cstddef>

#include "navigation/act_address_text.h"
#include "platform/base/cp1250.h"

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
    } else {
      binders::RowAddressOf(library, topic, act.address);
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
    const bool row = act.address.row != 0;
    if (here < 0 || (!row && !binders::FindActRange(*library.index, here, range))) {
      const auto same = [&](const binders::ActAddress& a) { return a.SamePlace(act.address); };
      if (std::none_of(missing.begin(), missing.end(), same)) missing.push_back(act.address);
      kept.push_back(false);
      return;
    }
    // The same unit of the act: as far below the act as it lay on the library it was saved on, when
    // the act has a unit there; the act itself otherwise. A row is the row itself.
    const int32_t depth = act.record >= 0 ? topic - act.record : -1;
    binders::ActRange unit;
    if (row) {
      topic = here;
    } else {
      topic = depth > 0 && depth < range.end - range.act &&
                      binders::FindActRange(*library.index, range.act + depth, unit) && unit.act == range.act
                  ? range.act + depth
                  : range.act;
    }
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
  const auto act = [](const binders::ActAddress& a) { return a.row == 0; };
  const bool acts = std::all_of(missing.begin(), missing.end(), act);
  std::string text = !acts   ? "W tej bibliotece nie ma z pracy " + quoted + ":\n"
                     : n == 1 ? "W tej bibliotece nie ma aktu z pracy " + quoted + ":\n"
                              : "W tej bibliotece nie ma " + std::to_string(n) + " aktów z pracy " + quoted + ":\n";
  text += base::cp1250::to_utf8(binders::ActAddressLines(missing));
  const std::string lists = "Arkusze, wpisy historii, zakładki i miejsca listy do wydruku";
  text += !acts   ? lists + (n == 1 ? ", które do niego prowadzą, pominięto." : ", które do nich prowadzą, pominięto.")
          : n == 1 ? lists + " z tym aktem pominięto."
                   : lists + " z tymi aktami pominięto.";
  text += " Plik pracy pozostaje bez zmian, dopóki nie zapiszesz pracy.";
  return base::cp1250::from_utf8(text);
}
