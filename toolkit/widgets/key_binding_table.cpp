/*
 * Keeps an editable copy of the main frame's keyboard accelerators, reads and writes it as a
 * per-program shortcuts file, and installs it back into the frame. The first table read from a
 * frame is held for the whole process as the default that a reset returns to. ApplyToFrame builds
 * a new accelerator handle, swaps it into the frame and then rewrites the menu texts so the part
 * after each tab shows the new shortcut. Loading looks in the user's data folder before the
 * program folder, while saving always writes to the user folder. A shared map lets a command with
 * no keys of its own show another command's keys.
 */
#include "toolkit/widgets/key_binding_table.h"

#include <algorithm>
#include <map>

#include "platform/base/archive.h"
#include "platform/base/cfile.h"
#include "platform/base/damaged_files.h"
#include "platform/base/os_file.h"
#include "platform/framework/app.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame_wnd.h"
#include "platform/res/resource_store.h"
#include "resources/resource_ids.h"
#include "toolkit/widgets/command_keys.h"
#include "toolkit/widgets/key_binding_file.h"
#include "toolkit/widgets/user_files.h"

IMPLEMENT_SERIAL(SECKeyBindingTable, CObject, 1)

namespace {

// The first accelerator table taken from a frame: reset returns to it and it is never destroyed.
struct DefaultAccelTable {
  // Set once a frame's table has been captured, so later loads never overwrite the default, even
  // when it was empty.
  bool known = false;
  HACCEL handle = nullptr;
  std::vector<ACCEL> entries;
};
DefaultAccelTable& default_table() {
  static DefaultAccelTable table;
  return table;
}

// Commands from here on are a window's system commands and its window list.
constexpr UINT kFirstSystemCommand = 0xF000;

// A shortcuts file holds at most 0xFFFFFFFF entries in form, but nothing near that in use.
constexpr uint64_t kFileLimit = 4u << 20;

// Gives null unless the application's main window exists and is a CFrameWnd, so callers need only
// one null check.
CFrameWnd* main_frame() {
  CWinApp* app = AfxGetApp();
  CWnd* wnd = app ? app->m_pMainWnd : nullptr;
  if (!wnd || !wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return nullptr;
  return static_cast<CFrameWnd*>(wnd);
}

std::vector<ACCEL> copy_table(HACCEL table) {
  // A null buffer makes the call return the entry count, which sizes the second call.
  const int count = CopyAcceleratorTable(table, nullptr, 0);
  std::vector<ACCEL> entries(count > 0 ? count : 0);
  if (count > 0) CopyAcceleratorTable(table, entries.data(), count);
  return entries;
}

std::vector<SECKeyBindingEntry> to_file_entries(const std::vector<ACCEL>& entries) {
  std::vector<SECKeyBindingEntry> out;
  out.reserve(entries.size());
  for (const ACCEL& a : entries) out.push_back({a.fVirt, a.key, a.cmd});
  return out;
}

std::vector<ACCEL> from_file_entries(const std::vector<SECKeyBindingEntry>& entries) {
  std::vector<ACCEL> out;
  out.reserve(entries.size());
  for (const SECKeyBindingEntry& e : entries) out.push_back(ACCEL{e.fVirt, e.key, e.cmd});
  return out;
}

}  // namespace

// Entries start as the frame's current table; with no frame or no table they start empty.
SECKeyBindingTable::SECKeyBindingTable() { LoadFromFrame(); }

void SECKeyBindingTable::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<uint32_t>(entries_.size()));
    // Each entry is stored as flags, a zero pad byte, key and command; loading reads the pad back
    // and discards it.
    for (const ACCEL& a : entries_) ar << a.fVirt << uint8_t{0} << a.key << a.cmd;
  } else {
    const uint32_t count = ar.ReadCount();
    // The size check comes before the vector is allocated, so a huge count in a short archive
    // throws instead of allocating. The 64-bit product cannot overflow for any 32-bit count.
    if (ar.Remaining() < uint64_t{count} * keybinding_file::kEntrySize) {
      throw CArchiveException(CArchiveException::endOfFile);
    }
    std::vector<ACCEL> entries(count);
    for (ACCEL& a : entries) {
      uint8_t filler = 0;
      ar >> a.fVirt >> filler >> a.key >> a.cmd;
    }
    entries_ = std::move(entries);
  }
}

const std::vector<ACCEL>& SECKeyBindingTable::DefaultTable() { return default_table().entries; }

// Clears the captured default so the next LoadFromFrame records the frame's table again.
void SECKeyBindingTable::ForgetDefaultTable() { default_table() = {}; }

bool SECKeyBindingTable::LoadFromFrame() {
  CFrameWnd* frame = main_frame();
  if (!frame || !frame->m_hAccelTable) {
    entries_.clear();
    return false;
  }
  DefaultAccelTable& def = default_table();
  entries_ = copy_table(frame->m_hAccelTable);
  if (!def.known) {
    def.known = true;
    def.handle = frame->m_hAccelTable;
    def.entries = entries_;
  }
  return true;
}

void SECKeyBindingTable::ResetToDefaults() { entries_ = default_table().entries; }

void SECKeyBindingTable::SetBinding(WORD hot_key, WORD command) {
  ACCEL wanted = HotKeyToAccel(hot_key);
  wanted.cmd = command;
  // Only FVIRTKEY and FNOINVERT are ignored when matching. For example, Ctrl+S stored with
  // FNOINVERT still matches a new Ctrl+S and is replaced, whereas Alt+S is a different binding and
  // is appended.
  const BYTE forced = FVIRTKEY | FNOINVERT;
  for (ACCEL& a : entries_) {
    if (a.key == wanted.key && (a.fVirt | forced) == (wanted.fVirt | forced)) {
      a = wanted;
      return;
    }
  }
  entries_.push_back(wanted);
}

void SECKeyBindingTable::RemoveAt(int index, int count) {
  if (index < 0 || count <= 0 || index >= GetSize()) return;
  // Clamps the range to the end, so size 5, index 3 and count 10 erase entries 3 and 4.
  const int end = std::min(GetSize(), index + count);
  entries_.erase(entries_.begin() + index, entries_.begin() + end);
}

bool SECKeyBindingTable::ApplyToFrame() {
  CFrameWnd* frame = main_frame();
  if (!frame) return false;
  HACCEL table = CreateAcceleratorTable(entries_.data(), GetSize());
  if (!table) return false;
  HACCEL old = frame->m_hAccelTable;
  frame->m_hAccelTable = table;
  // The default handle is kept alive because the frame may be switched back to it. Handles created
  // here are destroyed once they are replaced.
  if (old && old != default_table().handle) DestroyAcceleratorTable(old);
  UpdateMenus();
  return true;
}

CString SECKeyBindingTable::FileNameFor(const CString& folder, const CString& program) {
  CString name = program;
  // Takes whichever separator comes last, so both '/' and '\' paths work.
  const int slash = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
  if (slash >= 0) name = name.Mid(slash + 1);
  const int dot = name.ReverseFind('.');
  // A leading dot is kept: ".cfg" becomes ".cfg.MAC", while "Editor.exe" becomes "Editor.MAC".
  if (dot > 0) name = name.Left(dot);
  if (name.IsEmpty()) name = "LumoKAL";
  name += ".MAC";
  return SECPathIn(folder, name);
}

void SECKeyBindingTable::GetFileName(CString& name, bool in_user_folder) {
  CWinApp* app = AfxGetApp();
  const CString program = app ? app->m_pszExeName : CString();
  const CString folder = in_user_folder ? SECUserDataFolder() : CWinApp::GetProgramFolder();
  name = FileNameFor(folder, program);
}

bool SECKeyBindingTable::LoadFromFile() {
  std::vector<uint8_t> bytes;
  std::string found;
  bool own = false;
  // The user's file wins over the one installed with the program. Any read error, including a file
  // over kFileLimit, moves on to the next folder.
  for (bool user_folder : {true, false}) {
    CString name;
    GetFileName(name, user_folder);
    const base::OsError err = base::read_file(base::os_path(name), bytes, kFileLimit);
    if (err == base::OsError::None) {
      found = base::os_path(name);
      own = user_folder;
      break;
    }
  }
  if (found.empty()) return false;
  std::vector<SECKeyBindingEntry> entries;
  if (!keybinding_file::decode(bytes, entries)) {
    // The user's own file is kept aside whole for the user to see; the one installed with the
    // program is not ours to move.
    if (own) base::note_damaged_file(found, base::set_aside_damaged(found));
    // A damaged file leaves the table at the defaults rather than at whatever was loaded before.
    ResetToDefaults();
    return false;
  }
  entries_ = from_file_entries(entries);
  return true;
}

bool SECKeyBindingTable::SaveToFile() {
  CString name;
  // Saving always targets the user folder, so the installed file is never overwritten. The error
  // is kept in save_error_ for the caller.
  GetFileName(name, true);
  const std::vector<uint8_t> bytes = keybinding_file::encode(to_file_entries(entries_));
  save_error_ = base::write_file_atomic(base::os_path(name), bytes);
  return save_error_ == base::OsError::None;
}

namespace {
// Commands that are run by another command's keys (see ShareKeys).
std::map<UINT, UINT>& shared_keys() {
  static std::map<UINT, UINT> shared;
  return shared;
}
}  // namespace

void SECKeyBindingTable::ShareKeys(UINT command, UINT keys_of) { shared_keys()[command] = keys_of; }

CString SECKeyBindingTable::ShortcutText(UINT command) const {
  const bool bound = std::any_of(entries_.begin(), entries_.end(), [command](const ACCEL& a) { return a.cmd == command; });
  // The redirection is a single step: a command shared to another shared command does not follow
  // the chain.
  if (const auto shared = shared_keys().find(command); !bound && shared != shared_keys().end()) command = shared->second;
  for (const ACCEL& a : entries_) {
    if (a.cmd != command) continue;
    // Virtual keys are named through the hot-key text routine. Plain character keys show the
    // character itself, prefixed by the Alt text when FALT is set.
    if (a.fVirt & FVIRTKEY) return HotKeyToText(AccelToHotKey(a));
    CString text;
    if (a.fVirt & FALT) AfxLoadString(resources::IDS_ALT_PLUS, text);
    text += static_cast<char>(a.key & 0xFF);
    return text;
  }
  return CString();
}

void SECKeyBindingTable::AppendShortcut(CString& text, const CString& shortcut, bool top_level) {
  // Anything after an existing tab is dropped first, so repeated updates never stack shortcuts.
  // Top-level items end up with no shortcut.
  const int tab = text.Find('\t');
  if (tab >= 0) text = text.Left(tab);
  if (!shortcut.IsEmpty() && !top_level) {
    text += "\t";
    text += shortcut;
  }
}

void SECKeyBindingTable::UpdateMenu(CMenu* menu, bool top_level) {
  if (!menu) return;
  const int count = static_cast<int>(menu->GetMenuItemCount());
  for (int pos = 0; pos < count; ++pos) {
    CString text;
    menu->GetMenuString(pos, text, MF_BYPOSITION);
    if (text.IsEmpty()) continue;
    // Texts longer than 128 characters are cut before the shortcut is appended.
    if (text.GetLength() > 128) text = text.Left(128);
    if (CMenu* sub = menu->GetSubMenu(pos)) {
      UpdateMenu(sub, false);
      continue;
    }
    const UINT command = menu->GetMenuItemID(pos);
    // A window's system commands (a maximised sheet's menu in the bar) keep their own texts.
    if (command >= kFirstSystemCommand) continue;
    AppendShortcut(text, ShortcutText(command), top_level);
    // Only the grayed, disabled and checked bits are carried over, because ModifyMenu replaces the
    // item's flags.
    const UINT state = menu->GetMenuState(pos, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    menu->ModifyMenu(pos, MF_BYPOSITION | MF_STRING | state, command, text);
  }
}

void SECKeyBindingTable::UpdateMenus() {
  CFrameWnd* frame = main_frame();
  if (frame && frame->m_hMenuDefault) UpdateMenu(CMenu::FromHandle(frame->m_hMenuDefault), true);
  // Each document template's shared menu is updated as well as the frame's default menu, since
  // either can be showing.
  for (HMENU menu : framework::template_menus()) UpdateMenu(CMenu::FromHandle(menu), true);
  // The menu bar shows the new texts at once.
  if (frame && frame->m_hWnd) ::DrawMenuBar(frame->m_hWnd);
}
