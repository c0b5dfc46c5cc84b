/*
 * Builds the list of commands from the main frame's default menu, the default accelerator table
 * and each document template's menu, then fills in their names and descriptions. Build clears the
 * list and CollectCommands adds ids in that order. The menu walk recurses into submenus and skips
 * separators, and every id goes through add_command, which drops 0, excluded ids and duplicates.
 * LoadTexts then names each unnamed entry from its menu path and fills what is still empty from
 * the string resource with the command's id. A text already set, whether by AddCommands or by an
 * earlier menu, is never overwritten.
 */
#include "toolkit/widgets/command_catalog.h"

#include "platform/framework/app.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame_wnd.h"
#include "platform/res/resource_store.h"
#include "toolkit/widgets/key_binding_table.h"

IMPLEMENT_DYNAMIC(SECCommandCatalog, CObject)

namespace {

// Menu texts longer than this are cut when read.
constexpr int kMenuTextLimit = 64;

// Reads an item's text by position and keeps at most its first 64 characters, so a 70-character
// text comes back as its first 64.
CString menu_text(CMenu* menu, int pos) {
  CString text;
  menu->GetMenuString(pos, text, MF_BYPOSITION);
  return text.GetLength() > kMenuTextLimit ? text.Left(kMenuTextLimit) : text;
}

}  // namespace

SECCommandCatalog::SECCommandCatalog(bool build) {
  // Without `build` the hot-key rules stay 0 and the list stays empty until Build or AddCommands
  // runs.
  if (!build) return;
  SetHotKeyRules(0x0003, 0x0002);
  Build();
}

void SECCommandCatalog::SetHotKeyRules(WORD refused, WORD added_modifier) {
  refused_ = refused;
  added_modifier_ = added_modifier;
}

// Returns the new entry's index. Unlike add_command, this checks for no duplicates or exclusions,
// so AddCommands can add an id that is already present.
int SECCommandCatalog::Add(const SECCommandEntry& entry) {
  entries_.push_back(entry);
  return GetSize() - 1;
}

// Linear search in which the first matching entry wins.
int SECCommandCatalog::Find(UINT id) const {
  for (int i = 0; i < GetSize(); ++i) {
    if (entries_[i].id == id) return i;
  }
  return -1;
}

bool SECCommandCatalog::IsExcluded(UINT id) const {
  // From 0xF000 on: a window's system commands (a maximised sheet's "Przywróć", "Minimalizuj",
  // "Zamknij" in the menu bar) and the window list.
  return (id >= 0xE110 && id <= 0xE11F) || id >= 0xF000 || id == 0xE150 || id == 0xE151;
}

void SECCommandCatalog::add_command(UINT id) {
  if (id == 0 || IsExcluded(id) || Find(id) >= 0) return;
  Add({id, CString(), CString()});
}

void SECCommandCatalog::AddCommands(const CommandStrings* table, int count) {
  // A null table or a count of 0 or less adds nothing, but LoadTexts still runs.
  for (int i = 0; table && i < count; ++i) {
    SECCommandEntry entry;
    entry.id = table[i].id;
    if (table[i].name_id) AfxLoadString(table[i].name_id, entry.name);
    if (table[i].description_id) AfxLoadString(table[i].description_id, entry.description);
    Add(entry);
  }
  // Runs after the table's strings are set, so it only fills names and descriptions the table left
  // empty.
  LoadTexts();
}

HMENU SECCommandCatalog::default_menu() const {
  CWinApp* app = AfxGetApp();
  CWnd* wnd = app ? app->m_pMainWnd : nullptr;
  // Null when there is no application, no main window, or a main window that is not a frame.
  if (!wnd || !wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return nullptr;
  return static_cast<CFrameWnd*>(wnd)->m_hMenuDefault;
}

void SECCommandCatalog::Build() {
  // Discards every entry, including those added through AddCommands.
  entries_.clear();
  entries_.reserve(25);
  CollectCommands();
  LoadTexts();
}

void SECCommandCatalog::CollectCommands() {
  if (HMENU menu = default_menu()) AddMenuCommands(CMenu::FromHandle(menu));
  AddAcceleratorCommands();
  for (HMENU menu : framework::template_menus()) AddMenuCommands(CMenu::FromHandle(menu));
}

void SECCommandCatalog::AddMenuCommands(CMenu* menu) {
  if (!menu) return;
  const int count = static_cast<int>(menu->GetMenuItemCount());
  for (int pos = 0; pos < count; ++pos) {
    if (CMenu* sub = menu->GetSubMenu(pos)) {
      AddMenuCommands(sub);
    } else if (!(menu->GetMenuState(pos, MF_BYPOSITION) & MF_SEPARATOR)) {
      add_command(menu->GetMenuItemID(pos));
    }
  }
}

void SECCommandCatalog::AddAcceleratorCommands() {
  // The default table is the first one taken from the frame; a binding table takes it.
  if (SECKeyBindingTable::DefaultTable().empty()) {
    SECKeyBindingTable taken;  // taking the frame's table makes it the default
  }
  // Reads the default table again after the block, so the commands of a table just taken by the
  // temporary are included.
  for (const ACCEL& entry : SECKeyBindingTable::DefaultTable()) add_command(entry.cmd);
}

void SECCommandCatalog::LoadTexts() {
  LoadNamesFromMenus();
  LoadDescriptions();
}

void SECCommandCatalog::LoadNamesFromMenus() {
  if (HMENU menu = default_menu()) NameFromMenu(CMenu::FromHandle(menu), CString());
  for (HMENU menu : framework::template_menus()) NameFromMenu(CMenu::FromHandle(menu), CString());
}

void SECCommandCatalog::NameFromMenu(CMenu* menu, const CString& prefix) {
  if (!menu) return;
  const int count = static_cast<int>(menu->GetMenuItemCount());
  for (int pos = 0; pos < count; ++pos) {
    const CString text = CleanMenuText(menu_text(menu, pos));
    if (CMenu* sub = menu->GetSubMenu(pos)) {
      // Popup texts become a colon-joined prefix: popup "&File" with item "&Save...\tCtrl+S" gives
      // "File:" and then the name "File:Save".
      NameFromMenu(sub, prefix + text + ":");
      continue;
    }
    const int index = Find(menu->GetMenuItemID(pos));
    // Only the first menu that names a command sets its name; an empty menu text leaves the name
    // for LoadDescriptions.
    if (index >= 0 && entries_[index].name.IsEmpty() && !text.IsEmpty()) entries_[index].name = prefix + text;
  }
}

void SECCommandCatalog::LoadDescriptions() {
  for (SECCommandEntry& entry : entries_) {
    CString prompt;
    // Uses the string resource with the command's own id; a missing or empty string leaves the
    // entry as it is.
    if (!AfxLoadString(entry.id, prompt) || prompt.IsEmpty()) continue;
    CString description = prompt;
    CString name;
    // The text before the newline is the description and the rest is the name, so "Saves the
    // file\nSave" gives both. A string without a newline is used whole as the description.
    if (const int nl = prompt.Find('\n'); nl >= 0) {
      description = prompt.Left(nl);
      name = prompt.Mid(nl + 1);
    }
    if (entry.description.IsEmpty() && !description.IsEmpty()) entry.description = description;
    if (entry.name.IsEmpty() && !name.IsEmpty()) entry.name = name;
  }
}

CString SECCommandCatalog::CleanMenuText(const CString& text) const {
  CString out = text;
  // Each stop cuts the text left by the previous one: "Open (&O)..." becomes "Open (&O)" and then
  // "Open " with its trailing space kept.
  for (const char* stop : {"...", "(&", "\t"}) {
    const int at = out.Find(stop);
    if (at >= 0) out = out.Left(at);
  }
  // Only the first ampersand goes, so "R&&D" becomes "R&D".
  if (const int amp = out.Find('&'); amp >= 0) out = out.Left(amp) + out.Mid(amp + 1);
  return out;
}
