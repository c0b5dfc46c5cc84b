/*
 * Keeps binders as files in the user's folder, with a second folder that is read when the first
 * lacks a name, and holds the open binder in BinderSession. A binder file is a group followed by
 * its acts' addresses; LoadGroupFile and SaveGroupFile read and write that shape, and FindActs and
 * AddressesOf translate it to and from the library. An added act reaches a working copy beside the
 * binder first and the binder file on Save; a removal is saved at once. Failures are BinderError
 * values, which ErrorMessage turns into CP1250 text using the cause kept from the last Io error.
 */
#include "navigation/binder_store.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/medview/group_file.h"
#include "engine/medview/topic_list.h"
#include "navigation/act_address_text.h"
#include "platform/base/config_folder.h"
#include "platform/base/cp1250.h"
#include "platform/base/data_folder.h"
#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"
#include "platform/framework/app.h"
#include "platform/framework/document.h"

namespace binders {

namespace fs = std::filesystem;

namespace {

// The most a binder file is read into memory: its group (at most 64 KB of vector) and the
// addresses of every act it can hold, with room to spare.
constexpr uint64_t kMaxBinderBytes = uint64_t(64) << 20;

std::string FileName(std::string_view name, const char* extension) {
  return base::cp1250::to_utf8(name) + extension;
}

bool EndsWith(const std::string& text, std::string_view tail) {
  // The text must be strictly longer than the tail, so a file named only by the extension gives no
  // empty name.
  return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Names (CP1250, without the extension) of the regular files of `folder` ending in `extension`.
std::vector<std::string> NamesWithExtension(const std::string& folder, const char* extension) {
  std::vector<std::string> names;
  if (folder.empty()) return names;
  std::error_code ec;
  // A listing error quietly ends the walk with the names gathered so far; an entry whose type
  // cannot be read is skipped.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_error;
    if (!it->is_regular_file(type_error)) continue;
    const std::string file = it->path().filename().string();
    if (!EndsWith(file, extension)) continue;
    // File names come back in UTF-8 and are returned in CP1250, the form names take everywhere
    // else here; a name IsValidName refuses is left out.
    std::string name = base::cp1250::from_utf8(std::string_view(file).substr(0, file.size() - std::strlen(extension)));
    if (IsValidName(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), NameBefore);
  return names;
}

// What the file system said at the last Io error.
base::OsError g_io_cause = base::OsError::None;

BinderError FromOs(base::OsError error) {
  switch (error) {
    case base::OsError::None: return BinderError::None;
    case base::OsError::NotFound: return BinderError::NotFound;
    case base::OsError::Exists: return BinderError::Exists;
    // Any other file system error becomes Io and is remembered for ErrorMessage; None, NotFound
    // and Exists leave the remembered cause as it was.
    default: g_io_cause = error; return BinderError::Io;
  }
}

// An Io error whose cause is not the file system's (a group that cannot be encoded).
BinderError Failed() {
  // Records a plain Io cause, so ErrorMessage does not give the reason of an earlier failure.
  g_io_cause = base::OsError::Io;
  return BinderError::Io;
}

}  // namespace

std::string ErrorMessage(BinderError error, std::string_view name) {
  // The message is built in UTF-8, the encoding of its literals, with the CP1250 name converted
  // into it; the whole is then returned in CP1250.
  const std::string quoted = "'" + base::cp1250::to_utf8(name) + "'";
  std::string text;
  switch (error) {
    case BinderError::None: return {};
    case BinderError::BadName:
      text = "Nazwa segregatora " + quoted +
             " jest niedozwolona: nie może być pusta, zaczynać się kropką ani zawierać znaków / \\ .. "
             "i znaków sterujących.";
      break;
    case BinderError::Exists: text = "Segregator o nazwie " + quoted + " już istnieje. Proszę zmienić nazwę."; break;
    case BinderError::NotFound: text = "Segregator " + quoted + " nie istnieje."; break;
    case BinderError::Corrupt:
      text = "Plik segregatora " + quoted + " jest uszkodzony. Segregator nie został otwarty, a plik pozostał "
             "bez zmian.";
      break;
    case BinderError::TooLarge: text = "Segregator " + quoted + " nie może pomieścić więcej aktów."; break;
    case BinderError::NotAnAct: text = "Zaznaczonej pozycji nie można dodać do segregatora."; break;
    case BinderError::NoBinder: text = "Żaden segregator nie jest otwarty."; break;
    case BinderError::OtherLibrary:
      text = "Segregator " + quoted + " zapisano w innej bibliotece aktów albo przed jej ponownym skompilowaniem, "
             "a jego plik nie podaje adresów aktów, więc nie wiadomo, które akty tej biblioteki do niego należą. "
             "Segregator nie został otwarty, a plik pozostał bez zmian; otwórz go w bibliotece, w której go "
             "utworzono.";
      break;
    case BinderError::Io:
      text = "Nie można zapisać ani odczytać segregatora " + quoted + ".";
      // The reason comes from the cause last recorded by FromOs or Failed, on a line of its own.
      if (g_io_cause != base::OsError::None) text += std::string("\n") + framework::file_error_reason(g_io_cause);
      break;
  }
  return base::cp1250::from_utf8(text);
}

std::string MissingActsMessage(std::string_view name, const std::vector<ActAddress>& missing) {
  const std::string quoted = "'" + base::cp1250::to_utf8(name) + "'";
  const size_t n = missing.size();
  // One act gets the singular sentences; two or more give their count.
  std::string text = n == 1 ? "W tej bibliotece nie ma aktu z segregatora " + quoted + ":\n"
                            : "W tej bibliotece nie ma " + std::to_string(n) + " aktów z segregatora " + quoted + ":\n";
  text += base::cp1250::to_utf8(ActAddressLines(missing));
  text += n == 1 ? "Segregator nie pokazuje go, lecz zachowuje: akt pojawi się w nim w bibliotece, która go zawiera."
                 : "Segregator nie pokazuje ich, lecz zachowuje: pojawią się w nim w bibliotece, która je zawiera.";
  return base::cp1250::from_utf8(text);
}

std::string UnreadableChangesMessage(std::string_view name, const std::string& kept_as) {
  const std::string quoted = "'" + base::cp1250::to_utf8(name) + "'";
  std::string text = "Nie udało się odczytać niezapisanych zmian segregatora " + quoted + ": plik z nimi jest uszkodzony";
  // With no name to report, the message says the file stayed unchanged; otherwise it names where
  // the file was kept.
  text += kept_as.empty() ? " i pozostał bez zmian." : ". Zachowano go bez zmian jako " + kept_as + ".";
  text += "\nSegregator " + quoted + " otworzy się w postaci ostatnio zapisanej, bez tych zmian.";
  return base::cp1250::from_utf8(text);
}

std::string TrimName(std::string_view name) {
  // Only spaces and tabs are trimmed: "  Akty\t" becomes "Akty", and an all-blank name becomes
  // empty.
  const size_t first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = name.find_last_not_of(" \t");
  return std::string(name.substr(first, last - first + 1));
}

bool IsValidName(std::string_view name) {
  // A name becomes a file name in the folder, so a leading dot, "..", slashes and control bytes
  // are refused.
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Compared as unsigned, so CP1250 letters at 0x80 and above are not taken for control bytes.
    const auto b = uint8_t(c);
    return b < 0x20 || b == 0x7F || c == '/' || c == '\\';
  });
}

std::string BinderFolder() {
  base::OsError error = base::OsError::None;
  const std::string data = base::data_folder(&error);
  // Any failure gives an empty folder, which NamesWithExtension lists as no binders.
  if (error != base::OsError::None) return {};
  const std::string folder = data + "/" + kFolderName;
  // The user's own, as the data folder is.
  return base::make_folders(folder) == base::OsError::None ? folder : std::string();
}

std::string FallbackFolder() {
  return base::cp1250::to_utf8(std::string_view(CWinApp::GetProgramFolder())) + "/" + kFolderName;
}

std::string BinderPath(const std::string& folder, std::string_view name) {
  return folder + "/" + FileName(name, kBinderExtension);
}

std::string WorkingCopyPath(const std::string& folder, std::string_view name) {
  return folder + "/" + FileName(name, kWorkingExtension);
}

bool NameBefore(std::string_view a, std::string_view b) { return base::cp1250::collate(a, b) < 0; }

std::vector<std::string> ListBinders(const std::string& folder, const std::string& fallback) {
  std::vector<std::string> names = NamesWithExtension(folder, kBinderExtension);
  // The fallback is ignored when it is empty or is the same folder.
  if (fallback.empty() || fallback == folder) return names;
  const size_t own = names.size();
  for (std::string& name : NamesWithExtension(fallback, kBinderExtension)) {
    // Only the own folder's names are searched, so a binder found in both folders appears once;
    // the merged list is then sorted again.
    if (std::find(names.begin(), names.begin() + std::ptrdiff_t(own), name) == names.begin() + std::ptrdiff_t(own)) {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end(), NameBefore);
  return names;
}

std::vector<std::string> ListWorkingCopies(const std::string& folder) {
  return NamesWithExtension(folder, kWorkingExtension);
}

BinderError CreateBinder(const std::string& folder, std::string_view name) {
  if (!IsValidName(name)) return BinderError::BadName;
  base::OsFile file;
  // Exclusive creation refuses an existing name, giving Exists; the empty file it leaves loads as
  // an empty binder.
  return FromOs(file.open(BinderPath(folder, name), base::OpenMode::CreateExclusive));
}

BinderError RenameBinder(const std::string& folder, std::string_view from, std::string_view to) {
  if (!IsValidName(from) || !IsValidName(to)) return BinderError::BadName;
  if (from == to) return BinderError::None;
  const std::string source = BinderPath(folder, from);
  const std::string target = BinderPath(folder, to);
  if (!base::file_exists(source)) return BinderError::NotFound;
  // A link refuses an existing target, so another binder is never replaced; the old name goes
  // only once the new one holds the file.
  std::error_code ec;
  fs::create_hard_link(source, target, ec);
  if (ec == std::errc::file_exists) return BinderError::Exists;
  if (ec) {
    // A file system without links: the name is checked, then the file renamed in one step.
    if (base::file_exists(target)) return BinderError::Exists;
    if (const base::OsError error = base::rename_file(source, target); error != base::OsError::None) {
      return FromOs(error);
    }
  } else if (const base::OsError error = base::remove_file(source); error != base::OsError::None) {
    return FromOs(error);
  }
  const std::string working = WorkingCopyPath(folder, from);
  // The working copy follows the new name so unsaved changes stay with the binder; a failure here
  // does not fail the rename.
  if (base::file_exists(working)) base::rename_file(working, WorkingCopyPath(folder, to));
  return BinderError::None;
}

BinderError DeleteBinder(const std::string& folder, std::string_view name) {
  if (!IsValidName(name)) return BinderError::BadName;
  // The working copy is removed whether or not the binder file was; only the binder file's outcome
  // is returned.
  const BinderError error = FromOs(base::remove_file(BinderPath(folder, name)));
  base::remove_file(WorkingCopyPath(folder, name));
  return error;
}

BinderError LoadGroupFile(const std::string& path, engine::GroupPtr& group, std::optional<BinderAddresses>* addresses) {
  group.reset();
  if (addresses) addresses->reset();
  base::OsFile file;
  if (const base::OsError error = file.open(path, base::OpenMode::Read); error != base::OsError::None) {
    return FromOs(error);
  }
  uint64_t size = 0;
  if (const base::OsError error = file.size(size); error != base::OsError::None) return FromOs(error);
  // An empty file, such as CreateBinder leaves, loads as a new empty binder.
  if (size == 0) {
    uint16_t code = 0;
    group = medview::MvCreateGroup(kNewGroupItems, &code);
    return group ? BinderError::None : Failed();
  }
  uint16_t code = 0;
  group = medview::MvReadGroupFile(&file, &code);
  if (!group || code != 0) {
    group.reset();
    return BinderError::Corrupt;
  }
  // Only a group that could be stored again is a binder.
  std::vector<uint8_t> bytes;
  // The encoding is only a test: a group the encoder refuses could not be saved back.
  if (medview::MvEncodeGroupBytes(group.get(), bytes) != 0) {
    group.reset();
    return BinderError::Corrupt;
  }
  // The addresses lie after the group, up to the end.
  uint64_t group_end = 0;
  // The read position after the group marks where the addresses begin. They are read only when
  // asked for, when bytes follow the group and fit kMaxBinderBytes. Any failure here leaves
  // `addresses` empty but the load still succeeds, as for a binder written without them.
  if (addresses && file.tell(group_end) == base::OsError::None && group_end < size && size - group_end <= kMaxBinderBytes) {
    std::vector<uint8_t> rest(size_t(size - group_end));
    size_t done = 0;
    if (file.read(rest.data(), rest.size(), done) == base::OsError::None && done == rest.size()) {
      *addresses = AddressesAtEnd(rest);
    }
  }
  return BinderError::None;
}

BinderError DecodeBinderBytes(std::span<const uint8_t> bytes, engine::GroupPtr& group,
                              std::optional<BinderAddresses>* addresses) {
  // The open-file reader is the one binders are read with: the bytes go through a private file.
  const std::string path = base::temp_folder() + "/" + kDecodeFileName;
  {
    // The writer is scoped to this block, which ends before the file is read back.
    base::OsFile file;
    base::OsError error = file.open(path, base::OpenMode::Create);
    if (error == base::OsError::None) error = file.write(bytes.data(), bytes.size());
    if (error != base::OsError::None) {
      // A file created but not fully written is removed; a failed open leaves nothing to remove.
      if (file.is_open()) base::remove_file(path);
      return FromOs(error);
    }
  }
  const BinderError error = LoadGroupFile(path, group, addresses);
  // The temporary file is removed whatever the outcome.
  base::remove_file(path);
  return error;
}

BinderError SaveGroupFile(const std::string& path, const engine::TopicGroup* group, const BinderAddresses* addresses) {
  std::vector<uint8_t> bytes;
  const uint16_t code = medview::MvEncodeGroupBytes(group, bytes);
  // Too large is kept apart from other failures, so the user gets the capacity message rather than
  // a write error.
  if (code == medview::kGroupTooLarge) return BinderError::TooLarge;
  if (code != 0) return Failed();
  if (addresses) {
    const std::vector<uint8_t> after = EncodeAddresses(*addresses);
    bytes.insert(bytes.end(), after.begin(), after.end());
  }
  return FromOs(base::write_file_atomic(path, bytes));
}

BinderError RestoreWorkingCopy(const std::string& folder, std::string_view name, std::string* kept_as) {
  if (!IsValidName(name)) return BinderError::BadName;
  const std::string working = WorkingCopyPath(folder, name);
  std::vector<uint8_t> bytes;
  // The raw bytes are read first, up to kMaxBinderBytes: these exact bytes, addresses included,
  // become the binder once the group in them checks out.
  if (const base::OsError error = base::read_file(working, bytes, kMaxBinderBytes); error != base::OsError::None) {
    return FromOs(error);
  }
  engine::GroupPtr group;
  // Checked by loading the group only; the addresses are not read.
  if (const BinderError error = LoadGroupFile(working, group); error != BinderError::None) {
    // Damaged changes go aside whole, out of the way of the binder's next working copy.
    if (error == BinderError::Corrupt && kept_as) *kept_as = base::set_aside_damaged(working);
    return error;
  }
  // The binder is written before the working copy is removed, so a failed write leaves the changes
  // in the working copy.
  if (const base::OsError error = base::write_file_atomic(BinderPath(folder, name), bytes);
      error != base::OsError::None) {
    return FromOs(error);
  }
  return FromOs(base::remove_file(working));
}

BinderError DiscardWorkingCopy(const std::string& folder, std::string_view name) {
  if (!IsValidName(name)) return BinderError::BadName;
  return FromOs(base::remove_file(WorkingCopyPath(folder, name)));
}

engine::GroupPtr MergeAct(const engine::TopicGroup* group, const ActRange& range, bool& already,
                          BinderError& error) {
  already = false;
  error = BinderError::None;
  // A negative act, or a range with no records, is not an act.
  if (!group || range.act < 0 || range.end <= range.act) {
    error = BinderError::NotAnAct;
    return nullptr;
  }
  uint16_t code = 0;
  engine::GroupPtr merged = medview::MvCopyGroup(group, &code);
  if (!merged) {
    error = Failed();
    return nullptr;
  }
  // Tested on the original by the act record only. An act already held adds nothing, and the
  // unchanged copy is returned.
  already = medview::MvGroupHasItem(group, range.act);
  if (!already && !AddActRange(merged.get(), range)) {
    error = BinderError::TooLarge;
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  // The merged group must still encode; one past the encoder's limits is reported as TooLarge, and
  // the original group is untouched.
  if (medview::MvEncodeGroupBytes(merged.get(), bytes) != 0) {
    error = BinderError::TooLarge;
    return nullptr;
  }
  return merged;
}

void RemoveActRange(engine::TopicGroup* group, const ActRange& range) {
  if (!group) return;
  // A negative act starts the removal at record 0.
  for (int32_t r = std::max(range.act, 0); r < range.end; ++r) medview::MvRemoveGroupItem(group, r);
}

// --- The open binder ----------------------------------------------------------------------------

void BinderSession::SetFolders(std::string folder, std::string fallback) {
  folder_ = std::move(folder);
  fallback_ = std::move(fallback);
}

std::string BinderSession::Path() const { return IsOpen() ? BinderPath(folder_, name_) : std::string(); }

BinderError BinderSession::Open(std::string_view name) {
  if (!IsValidName(name)) return BinderError::BadName;
  // Closing saves a dirty binder first; if that fails, the current binder stays open and this one
  // is not opened. Once it is closed, any later failure leaves no binder open.
  if (const BinderError error = Close(); error != BinderError::None) return error;
  engine::GroupPtr group;
  std::optional<BinderAddresses> addresses;
  BinderError error = LoadGroupFile(BinderPath(folder_, name), group, &addresses);
  // A name absent from the own folder is read from the fallback; Save later writes it into the own
  // folder.
  if (error == BinderError::NotFound && !fallback_.empty()) {
    error = LoadGroupFile(BinderPath(fallback_, name), group, &addresses);
  }
  // A name with no file anywhere opens as a new empty binder; no file is made until it is stored.
  if (error == BinderError::NotFound) {
    uint16_t code = 0;
    group = medview::MvCreateGroup(kNewGroupItems, &code);
    error = group ? BinderError::None : Failed();
  }
  if (error != BinderError::None) return error;
  std::vector<ActAddress> missing;
  if (library_.index) {
    FoundActs found;
    // Without a library index the group is used as stored. With one, a file that cannot be matched
    // to this library is refused, and the file stays untouched.
    if (!FindActs(library_, *group, addresses, found)) return BinderError::OtherLibrary;
    group = std::move(found.group);
    missing = std::move(found.missing);
  }
  group_ = std::move(group);
  missing_ = std::move(missing);
  name_ = std::string(name);
  dirty_ = false;
  return BinderError::None;
}

BinderError BinderSession::Close() {
  if (!IsOpen()) return BinderError::None;
  if (dirty_) {
    // A binder that cannot be stored stays open: its working copy still holds the changes.
    if (const BinderError error = Save(); error != BinderError::None) return error;
  }
  Drop();
  return BinderError::None;
}

void BinderSession::Drop() {
  group_.reset();
  missing_.clear();
  name_.clear();
  dirty_ = false;
}

BinderError BinderSession::Store(const std::string& path, const engine::TopicGroup* group) const {
  // Without a library index no addresses can be made, so the group is stored alone.
  if (!library_.index) return SaveGroupFile(path, group);
  // The missing acts are written back with the group, so the binder keeps acts this library lacks.
  const BinderAddresses addresses = AddressesOf(library_, *group, missing_);
  return SaveGroupFile(path, group, &addresses);
}

BinderError BinderSession::Save() {
  if (!IsOpen()) return BinderError::NoBinder;
  if (const BinderError error = Store(BinderPath(folder_, name_), group_.get()); error != BinderError::None) {
    return error;
  }
  dirty_ = false;
  const base::OsError removed = base::remove_file(WorkingCopyPath(folder_, name_));
  // Having no working copy is fine; a failure to remove one is returned, though the binder was
  // stored.
  return removed == base::OsError::NotFound ? BinderError::None : FromOs(removed);
}

BinderError BinderSession::AddAct(int32_t record, ActRange* added, bool* already) {
  if (!IsOpen()) return BinderError::NoBinder;
  ActRange range;
  // Any record of an act's subtree, such as a part, adds its whole act.
  if (!library_.index || !FindActRange(*library_.index, record, range)) return BinderError::NotAnAct;
  bool was_there = false;
  BinderError error = BinderError::None;
  engine::GroupPtr merged = MergeAct(group_.get(), range, was_there, error);
  if (!merged) return error;
  // These are set before the working copy is written, so they are filled in even when storing
  // fails.
  if (added) *added = range;
  if (already) *already = was_there;
  // An act the working copy cannot take (a full disk) is not added: the binder stays as its files
  // hold it.
  error = Store(WorkingCopyPath(folder_, name_), merged.get());
  if (error != BinderError::None) return error;
  // The merged group replaces the open one only once the working copy holds it.
  group_ = std::move(merged);
  dirty_ = true;
  return BinderError::None;
}

BinderError BinderSession::RemoveAct(const ActRange& range) {
  if (!IsOpen()) return BinderError::NoBinder;
  uint16_t code = 0;
  // A copy to roll back to if the save fails.
  engine::GroupPtr kept = medview::MvCopyGroup(group_.get(), &code);
  if (!kept) return Failed();
  const bool was_dirty = dirty_;
  RemoveActRange(group_.get(), range);
  dirty_ = true;
  // A removal goes to the binder file at once, along with any earlier unsaved additions, and the
  // working copy is removed.
  const BinderError error = Save();
  if (error != BinderError::None) {
    // Not stored: the binder stays as its files hold it.
    group_ = std::move(kept);
    dirty_ = was_dirty;
  }
  return error;
}

}  // namespace binders
