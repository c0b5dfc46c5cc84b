/*
 * Menus live in a process-wide table rather than the platform's: each handle is a key into it,
 * each menu is a vector of items, and the platform-style functions below find items either by
 * position in one menu or by command id, searching nested pop-ups depth first. A CMenu reaches a
 * handle in one of two ways: as the attached owner through Attach, or as a per-menu wrapper made
 * on demand by FromHandle. The table records which, so repeated lookups return the same object.
 * Pop-up tracking is handed to the menu-tracking code, and the chosen command is then posted to
 * the owner window. Owner-drawn items are measured and drawn by asking the owner window first and
 * the attached CMenu second.
 */
#include "platform/framework/menu.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/base/cp1250.h"
#include "platform/framework/menu_tracking.h"
#include "platform/res/resource_store.h"
#include "platform/win/window_api.h"

namespace {

// The bits of an item's flag word that are its type and its state (MENUITEMINFO).
constexpr UINT kTypeBits = MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW | MFT_RADIOCHECK |
                           MFT_SEPARATOR | MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;
// State and type masks keep Get/SetMenuItemInfo from touching MF_POPUP or each other's bits when
// only one of MIIM_STATE, MIIM_FTYPE or MIIM_TYPE is in the mask.
constexpr UINT kStateBits = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;

// `flags` holds MF_, MFT_ and MFS_ bits together. `id` is the command only while `popup` is null.
// `data` is either the owner-draw value passed as text or the value given through SetMenuItemData.
struct Item {
  UINT flags = 0;
  UINT id = 0;
  std::string text;
  HMENU popup = nullptr;
  UINT_PTR data = 0;
  HBITMAP checked = nullptr;    // shown for the check mark when set
  HBITMAP unchecked = nullptr;  // shown beside an unchecked item when set
};

// `popup` is fixed when make registers the menu. `system` is set only by GetSystemMenu and is read
// by is_system_menu, which decides whether TrackPopupMenu posts WM_SYSCOMMAND or WM_COMMAND.
struct Menu {
  bool popup = false;
  bool system = false;  // a window's system menu
  std::vector<Item> items;
  std::unique_ptr<CMenu> wrapper;  // FromHandle's object when none is attached
  CMenu* attached = nullptr;       // the object Attach gave the handle
};

// Handles are numbers that are never reused, so a stale handle finds nothing.
struct MenuTable {
  // Keyed by the handle's numeric value. Because std::map nodes do not move on insert, a Menu*
  // from find stays valid while other menus are created, as LoadMenu does while building nested
  // pop-ups.
  std::map<std::uintptr_t, Menu> menus;
  // Starts at 1, so no menu ever gets the null handle.
  std::uintptr_t next = 1;
  // One copy per window. It is built by the first GetSystemMenu call for that window and swept by
  // later calls once the window is gone.
  std::map<HWND, HMENU> system_menus;  // by window
};

MenuTable& table() {
  // Never destroyed: menus are destroyed by other objects' destructors as late as the program's
  // exit (a document template's menu with the application object).
  static MenuTable* const t = std::make_unique<MenuTable>().release();
  return *t;
}

// Null, destroyed and never-made handles all give null, and every public function below treats
// that as failure.
Menu* find(HMENU h) {
  auto it = table().menus.find(reinterpret_cast<std::uintptr_t>(h));
  return it == table().menus.end() ? nullptr : &it->second;
}

// Registers an empty menu under the next number: the first call gives handle 1, the second handle
// 2.
HMENU make(bool popup) {
  auto& t = table();
  std::uintptr_t id = t.next++;
  t.menus[id].popup = popup;
  return reinterpret_cast<HMENU>(id);
}

// The item `position` names (by command, searching pop-ups too, or by position); its menu in
// `owner`.
Item* find_item(HMENU h, UINT position, UINT flags, Menu** owner = nullptr, int* index = nullptr) {
  Menu* m = find(h);
  if (!m) return nullptr;
  // By position, the index counts only this menu's own items; nested pop-ups are not searched.
  if (flags & MF_BYPOSITION) {
    if (position >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    if (index) *index = int(position);
    return &m->items[position];
  }
  // By command, this menu's direct items are tried before any nested pop-up, so a top-level match
  // wins over a deeper one. Pop-up and separator items are skipped because their id is not a
  // command.
  for (size_t i = 0; i < m->items.size(); ++i) {
    Item& item = m->items[i];
    if (!item.popup && !(item.flags & MF_SEPARATOR) && item.id == position) {
      if (owner) *owner = m;
      if (index) *index = int(i);
      return &item;
    }
  }
  // Depth first in item order. On a match, `owner` and `index` point into the nested menu, which
  // is why callers edit owner->items rather than the menu of `h`.
  for (Item& item : m->items) {
    if (item.popup) {
      if (Item* found = find_item(item.popup, position, flags, owner, index)) return found;
    }
  }
  return nullptr;
}

// Builds an item from the AppendMenu-style triple. MF_BYPOSITION is stripped because it only says
// how to look up the item and is not one of the item's attributes. Separators get no text.
Item make_item(UINT flags, UINT_PTR id_or_popup, const char* text) {
  Item item;
  // MF_OWNERDRAW shares its bit with MF_APPEND, which only means something as a ChangeMenu verb.
  item.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP) {
    item.popup = reinterpret_cast<HMENU>(id_or_popup);
  } else {
    item.id = UINT(id_or_popup);
  }
  if (flags & MF_OWNERDRAW) {
    item.data = reinterpret_cast<UINT_PTR>(text);
  } else if (text && !(flags & MF_SEPARATOR)) {
    item.text = text;
  }
  return item;
}

// The chooser is created on first use and replaced wholesale by set_menu_chooser.
framework::MenuChooser& chooser() {
  static framework::MenuChooser c;
  return c;
}

}  // namespace

HMENU CreateMenu() { return make(false); }
HMENU CreatePopupMenu() { return make(true); }

// The pop-up handles are gathered before the erase because erasing frees the vector that holds
// them. Each one is then destroyed recursively, so a whole tree goes with its root.
BOOL DestroyMenu(HMENU h) {
  Menu* m = find(h);
  if (!m) return FALSE;
  std::vector<HMENU> popups;
  for (const Item& item : m->items) {
    if (item.popup) popups.push_back(item.popup);
  }
  table().menus.erase(reinterpret_cast<std::uintptr_t>(h));
  for (HMENU p : popups) DestroyMenu(p);
  return TRUE;
}

BOOL IsMenu(HMENU h) { return find(h) != nullptr; }

// Resource items arrive flat, each with a nesting level. Nothing is built when the id has no
// items.
HMENU LoadMenu(HINSTANCE, UINT id) {
  auto items = res::find_menu(id);
  if (items.empty()) return nullptr;
  HMENU bar = CreateMenu();
  // The menu open at each nesting level while the items are walked in order.
  std::vector<HMENU> open{bar};
  for (const res::MenuItemResource& r : items) {
    if (r.level < 0 || size_t(r.level) >= open.size()) continue;  // a malformed level is skipped
    // Trims the stack so its top is the menu for this level. For example, File (a level 0 pop-up)
    // gives {bar, File}, and its level 1 items go into File. Edit at level 0 then trims the stack
    // back to {bar} before pushing Edit.
    open.resize(size_t(r.level) + 1);
    HMENU parent = open.back();
    if (r.flags & res::MF_POPUP) {
      HMENU sub = CreatePopupMenu();
      // Pop-ups keep only the grayed and disabled bits from the resource; command items also keep
      // the checked bit.
      AppendMenu(parent, MF_POPUP | (r.flags & (MF_GRAYED | MF_DISABLED)), reinterpret_cast<UINT_PTR>(sub), r.utf8);
      open.push_back(sub);
    } else if (r.flags & res::MF_SEPARATOR) {
      AppendMenu(parent, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenu(parent, r.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED), r.id, r.utf8);
    }
  }
  return bar;
}

// Fails only for an unknown handle; the pop-up handle passed in is not checked.
BOOL AppendMenu(HMENU h, UINT flags, UINT_PTR id_or_popup, const char* text) {
  Menu* m = find(h);
  if (!m) return FALSE;
  m->items.push_back(make_item(flags, id_or_popup, text));
  return TRUE;
}

// Inserts before the item that was found, in whichever menu holds it, which by command may be a
// nested pop-up.
BOOL InsertMenu(HMENU h, UINT position, UINT flags, UINT_PTR id_or_popup, const char* text) {
  Menu* owner = nullptr;
  int index = 0;
  // Position -1 by position means append, with no lookup.
  if (position == UINT(-1) && (flags & MF_BYPOSITION)) return AppendMenu(h, flags, id_or_popup, text);
  if (!find_item(h, position, flags, &owner, &index)) {
    // Past the end (by position) appends, as the platform does.
    return (flags & MF_BYPOSITION) ? AppendMenu(h, flags, id_or_popup, text) : FALSE;
  }
  owner->items.insert(owner->items.begin() + index, make_item(flags, id_or_popup, text));
  return TRUE;
}

// Rebuilds the whole item from the new flags, id and text, so its old data and state bits are
// replaced.
BOOL ModifyMenu(HMENU h, UINT position, UINT flags, UINT_PTR id_or_popup, const char* text) {
  Item* item = find_item(h, position, flags);
  if (!item) return FALSE;
  HMENU old_popup = item->popup;
  Item changed = make_item(flags, id_or_popup, text);
  // The check-mark bitmaps stay with the item whatever it becomes.
  changed.checked = item->checked;
  changed.unchecked = item->unchecked;
  *item = std::move(changed);
  // A pop-up the item no longer opens is destroyed, as the platform does.
  if (old_popup && old_popup != item->popup) DestroyMenu(old_popup);
  return TRUE;
}

BOOL RemoveMenu(HMENU h, UINT position, UINT flags) {
  Menu* owner = nullptr;
  int index = 0;
  if (!find_item(h, position, flags, &owner, &index)) return FALSE;
  owner->items.erase(owner->items.begin() + index);
  return TRUE;
}

// The pop-up handle is read before RemoveMenu erases the item that holds it. Unlike RemoveMenu,
// the submenu is then destroyed too.
BOOL DeleteMenu(HMENU h, UINT position, UINT flags) {
  Item* item = find_item(h, position, flags);
  if (!item) return FALSE;
  HMENU popup = item->popup;
  RemoveMenu(h, position, flags);
  if (popup) DestroyMenu(popup);
  return TRUE;
}

// Returns the previous grayed and disabled bits, or -1 when the item is missing. For example, a
// grayed item enabled with MF_ENABLED returns MF_GRAYED and loses both bits.
UINT EnableMenuItem(HMENU h, UINT position, UINT flags) {
  Item* item = find_item(h, position, flags);
  if (!item) return UINT(-1);
  UINT old = item->flags & (MF_GRAYED | MF_DISABLED);
  item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

// Returns the previous MF_CHECKED bit, or -1 when the item is missing.
DWORD CheckMenuItem(HMENU h, UINT position, UINT flags) {
  Item* item = find_item(h, position, flags);
  if (!item) return DWORD(-1);
  DWORD old = item->flags & MF_CHECKED;
  item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

// Every id or position in the range that is found is unchecked, except `check`, which gets a check
// and the radio type. The result says whether `check` itself was found.
BOOL CheckMenuRadioItem(HMENU h, UINT first, UINT last, UINT check, UINT flags) {
  bool found = false;
  // A reversed range fails before any item changes.
  if (first > last) return FALSE;
  // Counting up to `last` inclusive: a range ending at the largest id must still stop.
  for (UINT i = first;; ++i) {
    if (Item* item = find_item(h, i, flags)) {
      item->flags = (item->flags & ~MF_CHECKED) | (i == check ? MF_CHECKED | MFT_RADIOCHECK : 0);
      found = found || i == check;
    }
    if (i == last) break;
  }
  return found;
}

int GetMenuItemCount(HMENU h) {
  Menu* m = find(h);
  return m ? int(m->items.size()) : -1;
}

// Gives -1 for a missing item or a pop-up item, and 0 for a separator.
UINT GetMenuItemID(HMENU h, int position) {
  Item* item = position < 0 ? nullptr : find_item(h, UINT(position), MF_BYPOSITION);
  if (!item || item->popup) return UINT(-1);
  return (item->flags & MF_SEPARATOR) ? 0 : item->id;
}

UINT GetMenuState(HMENU h, UINT position, UINT flags) {
  Item* item = find_item(h, position, flags);
  if (!item) return UINT(-1);
  UINT state = item->flags & ~MF_POPUP;
  // A pop-up reports MF_POPUP, its low flag byte and its item count from bit 8 up. For example, a
  // pop-up holding 3 items adds 3 << 8 = 0x300.
  if (item->popup) state = MF_POPUP | (state & 0xFF) | (UINT(GetMenuItemCount(item->popup)) << 8);
  return state;
}

int GetMenuString(HMENU h, UINT position, char* buffer, int size, UINT flags) {
  Item* item = find_item(h, position, flags);
  if (!item) return 0;
  // With no buffer, the full text length is returned so the caller can size one.
  if (!buffer || size <= 0) return int(item->text.size());
  // Truncates so the terminator fits: "&Open" with size 4 copies "&Op" and returns 3.
  int n = std::min(int(item->text.size()), size - 1);
  std::copy_n(item->text.data(), n, buffer);
  buffer[n] = '\0';
  return n;
}

// Looks up by position only. Gives null for command items and for out-of-range positions.
HMENU GetSubMenu(HMENU h, int position) {
  Item* item = position < 0 ? nullptr : find_item(h, UINT(position), MF_BYPOSITION);
  return item ? item->popup : nullptr;
}

// Position -1 clears the default. An unknown item fails before the current default is touched.
BOOL SetMenuDefaultItem(HMENU h, UINT position, UINT by_position) {
  Menu* m = find(h);
  if (!m) return FALSE;
  Item* chosen = position == UINT(-1) ? nullptr
                                      : find_item(h, position, by_position ? MF_BYPOSITION : 0);
  if (position != UINT(-1) && !chosen) return FALSE;
  for (Item& item : m->items) item.flags &= ~MF_DEFAULT;
  if (chosen) chosen->flags |= MF_DEFAULT;
  return TRUE;
}

// Reports the first default item found, by position or by id. The third argument is not used.
UINT GetMenuDefaultItem(HMENU h, UINT by_position, UINT) {
  Menu* m = find(h);
  if (!m) return UINT(-1);
  for (size_t i = 0; i < m->items.size(); ++i) {
    if (m->items[i].flags & MF_DEFAULT) return by_position ? UINT(i) : m->items[i].id;
  }
  return UINT(-1);
}

BOOL SetMenuItemData(HMENU h, UINT position, UINT_PTR data, UINT flags) {
  Item* item = find_item(h, position, flags);
  if (!item) return FALSE;
  item->data = data;
  return TRUE;
}

// A missing item also gives 0, the same as an item whose data is 0.
UINT_PTR GetMenuItemData(HMENU h, UINT position, UINT flags) {
  Item* item = find_item(h, position, flags);
  return item ? item->data : 0;
}

// Only an exact MENUITEMINFO size is accepted, and only the fields named in fMask are written.
BOOL GetMenuItemInfo(HMENU h, UINT position, BOOL by_position, LPMENUITEMINFO info) {
  Item* item = info && info->cbSize == sizeof(MENUITEMINFO)
                   ? find_item(h, position, by_position ? MF_BYPOSITION : MF_BYCOMMAND)
                   : nullptr;
  if (!item) return FALSE;
  UINT mask = info->fMask;
  if (mask & MIIM_STATE) info->fState = item->flags & kStateBits;
  // A pop-up item has no command id, so its submenu handle's number is reported as the id.
  if (mask & MIIM_ID) info->wID = item->popup ? UINT(reinterpret_cast<std::uintptr_t>(item->popup)) : item->id;
  if (mask & MIIM_SUBMENU) info->hSubMenu = item->popup;
  if (mask & MIIM_CHECKMARKS) {
    info->hbmpChecked = item->checked;
    info->hbmpUnchecked = item->unchecked;
  }
  if (mask & MIIM_DATA) info->dwItemData = item->data;
  if (mask & MIIM_FTYPE) info->fType = item->flags & kTypeBits;
  if (mask & MIIM_STRING) {
    // On entry, cch is the buffer size; on return, it is the number of characters copied. Without
    // a buffer, cch receives the full length.
    if (info->dwTypeData && info->cch > 0) {
      UINT n = std::min(UINT(item->text.size()), info->cch - 1);
      std::copy_n(item->text.data(), n, info->dwTypeData);
      info->dwTypeData[n] = '\0';
      info->cch = n;
    } else {
      info->cch = UINT(item->text.size());
    }
  }
  if (mask & MIIM_TYPE) {
    info->fType = item->flags & kTypeBits;
    // With the combined MIIM_TYPE form, owner-draw, separator and bitmap items report no text.
    if (item->flags & (MFT_OWNERDRAW | MFT_SEPARATOR | MFT_BITMAP)) {
      info->cch = 0;
    } else if (info->dwTypeData && info->cch > 0) {
      UINT n = std::min(UINT(item->text.size()), info->cch - 1);
      std::copy_n(item->text.data(), n, info->dwTypeData);
      info->dwTypeData[n] = '\0';
      info->cch = n;
    } else {
      info->cch = UINT(item->text.size());
    }
  }
  return TRUE;
}

// Masks are applied in a fixed order. MIIM_STRING after MIIM_TYPE decides the text, and MIIM_ID is
// ignored once the item is a pop-up, including a pop-up set in this same call.
BOOL SetMenuItemInfo(HMENU h, UINT position, BOOL by_position, LPCMENUITEMINFO info) {
  Item* item = info && info->cbSize == sizeof(MENUITEMINFO)
                   ? find_item(h, position, by_position ? MF_BYPOSITION : MF_BYCOMMAND)
                   : nullptr;
  if (!item) return FALSE;
  UINT mask = info->fMask;
  if (mask & MIIM_TYPE) {
    item->flags = (item->flags & ~kTypeBits) | (info->fType & kTypeBits);
    bool string = !(info->fType & (MFT_OWNERDRAW | MFT_SEPARATOR | MFT_BITMAP));
    item->text = string && info->dwTypeData ? std::string(info->dwTypeData) : std::string();
  }
  if (mask & MIIM_FTYPE) item->flags = (item->flags & ~kTypeBits) | (info->fType & kTypeBits);
  if (mask & MIIM_STRING) item->text = info->dwTypeData ? std::string(info->dwTypeData) : std::string();
  if (mask & MIIM_STATE) item->flags = (item->flags & ~kStateBits) | (info->fState & kStateBits);
  if (mask & MIIM_SUBMENU) {
    // A handle that is not in the table clears the item's pop-up instead of storing it.
    item->popup = IsMenu(info->hSubMenu) ? info->hSubMenu : nullptr;
    item->flags = item->popup ? (item->flags | MF_POPUP) : (item->flags & ~MF_POPUP);
  }
  if ((mask & MIIM_ID) && !item->popup) item->id = info->wID;
  if (mask & MIIM_CHECKMARKS) {
    item->checked = info->hbmpChecked;
    item->unchecked = info->hbmpUnchecked;
  }
  if (mask & MIIM_DATA) item->data = info->dwItemData;
  return TRUE;
}

// Tracking runs in track_menus until a choice is made or the menu is dismissed. The fifth argument
// is not used.
BOOL TrackPopupMenu(HMENU h, UINT flags, int x, int y, int, HWND owner, const RECT* exclude) {
  if (!find(h) || !IsWindow(owner)) return FALSE;
  framework::MenuTrackStart start;
  start.owner = owner;
  start.menu = h;
  start.at = POINT{x, y};
  start.flags = flags;
  if (exclude) start.exclude = *exclude;
  UINT chosen = framework::track_menus(start).command;
  // With TPM_RETURNCMD, the command is returned and nothing is posted.
  if (flags & TPM_RETURNCMD) return BOOL(chosen);
  // The owner is checked again because it may have been destroyed while the menu was open.
  if (chosen && IsWindow(owner)) {
    PostMessage(owner, framework::is_system_menu(h) ? WM_SYSCOMMAND : WM_COMMAND, chosen, 0);
  }
  return chosen != 0;
}

BOOL TrackPopupMenuEx(HMENU h, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params) {
  // A TPMPARAMS of the wrong size fails; otherwise only its exclusion rectangle is used.
  if (params && params->cbSize != sizeof(TPMPARAMS)) return FALSE;
  return TrackPopupMenu(h, flags, x, y, 0, owner, params ? &params->rcExclude : nullptr);
}

// Each call first sweeps the copies of windows that are gone, and with `revert` also this window's
// copy. It then returns the stored copy or builds a new one. The size, minimise and maximise items
// follow the window's style, and close is made the default.
HMENU GetSystemMenu(HWND h, BOOL revert) {
  auto& menus = table().system_menus;
  // The copies of windows that are gone go with them.
  for (auto it = menus.begin(); it != menus.end();) {
    if (IsWindow(it->first) && (!revert || it->first != h)) {
      ++it;
      continue;
    }
    DestroyMenu(it->second);
    it = menus.erase(it);
  }
  if (revert || !IsWindow(h)) return nullptr;
  // A copy destroyed elsewhere through DestroyMenu fails IsMenu and is rebuilt.
  if (auto it = menus.find(h); it != menus.end() && IsMenu(it->second)) return it->second;
  DWORD style = DWORD(GetWindowLong(h, GWL_STYLE));
  HMENU menu = CreatePopupMenu();
  find(menu)->system = true;
  AppendMenu(menu, MF_STRING, SC_RESTORE, "&Przywr\xF3\xE6");
  AppendMenu(menu, MF_STRING, SC_MOVE, "Prz&enie\x9C");
  if (style & WS_THICKFRAME) AppendMenu(menu, MF_STRING, SC_SIZE, "&Rozmiar");
  if (style & WS_MINIMIZEBOX) AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimalizuj");
  if (style & WS_MAXIMIZEBOX) AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ksymalizuj");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, SC_CLOSE, "&Zamknij\tAlt+F4");
  SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
  menus[h] = menu;
  return menu;
}

BOOL DrawMenuBar(HWND h) {
  if (!IsWindow(h)) return FALSE;
  // The bar may have come, gone or changed width: the frame computes its client area again.
  return SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

namespace framework {

void set_menu_chooser(MenuChooser c) { chooser() = std::move(c); }

const MenuChooser& menu_chooser() { return chooser(); }

// True only for menus built by GetSystemMenu.
bool is_system_menu(HMENU h) {
  Menu* m = find(h);
  return m && m->system;
}

// The first single '&' marks the mnemonic, and "&&" is a literal ampersand. "Save &&Exit &As"
// gives 'a', lowered through cp1250. No marker, or a trailing '&', gives 0.
uint8_t menu_text_mnemonic(const std::string& text) {
  for (size_t k = 0; k + 1 < text.size(); ++k) {
    if (text[k] != '&') continue;
    if (text[k + 1] == '&') {
      ++k;
      continue;
    }
    return base::cp1250::to_lower(uint8_t(text[k + 1]));
  }
  return 0;
}

// Each '&' that has a following character is dropped and that character kept. "Save &&Exit &As"
// becomes "Save &Exit As"; a trailing '&' stays.
std::string menu_plain_text(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// Returns copies of the items, so the result stays valid while the menu changes.
std::vector<MenuItemView> menu_items(HMENU h) {
  std::vector<MenuItemView> out;
  if (Menu* m = find(h)) {
    for (const Item& item : m->items) out.push_back({item.id, item.flags, item.text, item.popup});
  }
  return out;
}

}  // namespace framework

// --- CMenu ------------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu() {
  // Owned menus are destroyed with their CMenu. Otherwise the object only unregisters itself as
  // attached, so FromHandle stops returning a dangling pointer.
  if (owned_) {
    ::DestroyMenu(m_hMenu);
  } else if (Menu* m = find(m_hMenu); m && m->attached == this) {
    m->attached = nullptr;
  }
}

// Gives only an attached object, never the wrapper. The measure and draw fallbacks rely on this,
// so only an attached CMenu's overrides are called.
CMenu* CMenu::FromHandlePermanent(HMENU h) {
  Menu* m = find(h);
  return m ? m->attached : nullptr;
}

// Repeated calls return the same object. The wrapper belongs to the table entry and is freed when
// the menu is destroyed.
CMenu* CMenu::FromHandle(HMENU h) {
  Menu* m = find(h);
  if (!m) return nullptr;
  if (m->attached) return m->attached;
  if (!m->wrapper) {
    m->wrapper = std::make_unique<CMenu>();
    m->wrapper->m_hMenu = h;
  }
  return m->wrapper.get();
}

// Fails if this object already holds a handle. Attaching takes ownership, so the destructor
// destroys the menu. The object registers as attached only when no other object already is.
BOOL CMenu::Attach(HMENU h) {
  if (m_hMenu || !h) return FALSE;
  m_hMenu = h;
  owned_ = true;
  if (Menu* m = find(h); m && !m->attached) m->attached = this;
  return TRUE;
}

// Gives up ownership without destroying, and returns the handle to the caller.
HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (Menu* m = find(h); m && m->attached == this) m->attached = nullptr;
  m_hMenu = nullptr;
  owned_ = false;
  return h;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(UINT id) { return Attach(::LoadMenu(nullptr, id)); }
// The handle and ownership are cleared so the destructor does not destroy the menu a second time.
BOOL CMenu::DestroyMenu() {
  BOOL ok = ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
  owned_ = false;
  return ok;
}
BOOL CMenu::AppendMenu(UINT f, UINT_PTR id, LPCTSTR text) { return ::AppendMenu(m_hMenu, f, id, text); }
BOOL CMenu::InsertMenu(UINT p, UINT f, UINT_PTR id, LPCTSTR text) {
  return ::InsertMenu(m_hMenu, p, f, id, text);
}
BOOL CMenu::ModifyMenu(UINT p, UINT f, UINT_PTR id, LPCTSTR text) {
  return ::ModifyMenu(m_hMenu, p, f, id, text);
}
BOOL CMenu::RemoveMenu(UINT p, UINT f) { return ::RemoveMenu(m_hMenu, p, f); }
BOOL CMenu::DeleteMenu(UINT p, UINT f) { return ::DeleteMenu(m_hMenu, p, f); }
UINT CMenu::EnableMenuItem(UINT id, UINT f) { return ::EnableMenuItem(m_hMenu, id, f); }
UINT CMenu::CheckMenuItem(UINT id, UINT f) { return ::CheckMenuItem(m_hMenu, id, f); }
BOOL CMenu::CheckMenuRadioItem(UINT a, UINT b, UINT c, UINT f) {
  return ::CheckMenuRadioItem(m_hMenu, a, b, c, f);
}
UINT CMenu::GetMenuItemCount() const { return UINT(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
UINT CMenu::GetMenuState(UINT id, UINT f) const { return ::GetMenuState(m_hMenu, id, f); }
// Reads the item's text directly, so unlike the buffer form it has no length limit.
int CMenu::GetMenuString(UINT id, CString& out, UINT f) const {
  Item* item = find_item(m_hMenu, id, f);
  out = item ? CString(item->text) : CString();
  return out.GetLength();
}
int CMenu::GetMenuString(UINT id, LPTSTR buffer, int size, UINT f) const {
  return ::GetMenuString(m_hMenu, id, buffer, size, f);
}
BOOL CMenu::GetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL by_pos) {
  return ::GetMenuItemInfo(m_hMenu, item, by_pos, info);
}
BOOL CMenu::SetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL by_pos) {
  return ::SetMenuItemInfo(m_hMenu, item, by_pos, info);
}
// Returns the FromHandle object of the pop-up, or null when that position holds no pop-up.
CMenu* CMenu::GetSubMenu(int pos) const { return FromHandle(::GetSubMenu(m_hMenu, pos)); }
BOOL CMenu::SetDefaultItem(UINT item, BOOL by_pos) { return ::SetMenuDefaultItem(m_hMenu, item, by_pos); }
// The arguments are swapped into the platform's order: by_pos, then flags.
UINT CMenu::GetDefaultItem(UINT flags, BOOL by_pos) { return ::GetMenuDefaultItem(m_hMenu, by_pos, flags); }
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* pWnd, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, rect);
}
// The default owner-draw hooks do nothing; a subclass attached to the menu overrides them.
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

// The owner window gets WM_MEASUREITEM first, and only if it returns 0 is the attached CMenu
// asked. When neither sets a size, the result stays 0 by 0.
SIZE measure_menu_item(HWND owner, HMENU h, int position) {
  Item* item = position < 0 ? nullptr : find_item(h, UINT(position), MF_BYPOSITION);
  if (!item) return SIZE{0, 0};
  MEASUREITEMSTRUCT m{ODT_MENU, 0, item->id, 0, 0, item->data};
  if (!SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&m))) {
    if (CMenu* menu = CMenu::FromHandlePermanent(h)) menu->MeasureItem(&m);
  }
  return SIZE{LONG(m.itemWidth), LONG(m.itemHeight)};
}

void draw_menu_item(HWND owner, HMENU h, int position, HDC dc, const RECT& rect, UINT state, UINT action) {
  Item* item = position < 0 ? nullptr : find_item(h, UINT(position), MF_BYPOSITION);
  if (!item) return;
  // A grayed item cannot be chosen either, so it is disabled as well.
  UINT item_state = state | ((item->flags & MF_CHECKED) ? ODS_CHECKED : 0) |
                    ((item->flags & MF_GRAYED) ? ODS_GRAYED | ODS_DISABLED : 0) |
                    ((item->flags & MF_DISABLED) ? ODS_DISABLED : 0) |
                    ((item->flags & MF_DEFAULT) ? ODS_DEFAULT : 0);
  // hwndItem carries the menu handle for menu items, so handlers can tell which menu the item
  // belongs to.
  DRAWITEMSTRUCT d{ODT_MENU, 0, item->id, action, item_state, reinterpret_cast<HWND>(h), dc, rect, item->data};
  if (!SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d))) {
    if (CMenu* menu = CMenu::FromHandlePermanent(h)) menu->DrawItem(&d);
  }
}
