// Binders: the user's own named collections of acts. A binder named N is the group file "N.seg"
// in the "Segregatory" folder of the user's data folder; while it has unsaved changes its working
// copy "N.se_" sits beside it. Binders installed beside the program ("Segregatory" in the program's
// folder) are read when the data folder has none of that name; every write goes to the data folder.
//
// Every write goes through a temporary file that is synced and renamed over the target, so a crash
// leaves the old contents or the new ones. A file that does not read as a group is reported and
// left as it is; it is never opened as an empty binder that a later save would overwrite.
//
// A binder file carries, after its group, the addresses of its acts and the library its numbers
// belong to (binder_addresses.h); the open binder finds its acts on the library it is opened on by
// them (binder_library.h). A binder written before it had addresses opens only on a library whose
// acts its group fits.
//
// Names are CP1250 as the dialogs show them; file names are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/COMMON/topic_group.h"
#include "navigation/binder_addresses.h"
#include "navigation/binder_library.h"

namespace binders {

inline constexpr const char* kFolderName = "Segregatory";
inline constexpr const char* kBinderExtension = ".seg";
inline constexpr const char* kWorkingExtension = ".se_";
// A new binder's group holds this many items before it grows.
inline constexpr int32_t kNewGroupItems = 50;
// Longest binder name, in bytes.
inline constexpr size_t kMaxNameLength = 200;

enum class BinderError : uint8_t {
  None = 0,
  BadName,       // empty, too long, a '/', '\', "..", a control character or a leading dot
  Exists,        // a binder of that name exists
  NotFound,      // no binder of that name
  Corrupt,       // the file is not a group file
  TooLarge,      // the group would pass what a group file can hold
  NotAnAct,      // the record has no act above it
  NoBinder,      // no binder is open
  OtherLibrary,  // a file without addresses whose group is not whole acts of this library
  Io,            // the file system refused
};

// The message a user is shown for an error about binder `name`, both CP1250; an Io error names
// what the file system said at the last one.
std::string ErrorMessage(BinderError error, std::string_view name);
// What a user is told of the acts of binder `name` that the library lacks (CP1250).
std::string MissingActsMessage(std::string_view name, const std::vector<ActAddress>& missing);
// The message of a working copy of binder `name` that did not read, set aside as `kept_as` (empty
// when it could not be moved).
std::string UnreadableChangesMessage(std::string_view name, const std::string& kept_as);

// Leading and trailing blanks and tabs removed.
std::string TrimName(std::string_view name);
bool IsValidName(std::string_view name);

// The data folder's "Segregatory", created when missing (an empty string when it cannot be).
std::string BinderFolder();
// "Segregatory" beside the program, read when the data folder lacks a binder.
std::string FallbackFolder();
std::string BinderPath(const std::string& folder, std::string_view name);
std::string WorkingCopyPath(const std::string& folder, std::string_view name);

// Whether binder name `a` comes before `b` in a list of binders: Polish alphabetical order, case
// and accents deciding only between names otherwise equal.
bool NameBefore(std::string_view a, std::string_view b);
// The binders of `folder` and those of `fallback` with other names (empty: none), by name without
// the extension, in the order of NameBefore.
std::vector<std::string> ListBinders(const std::string& folder, const std::string& fallback = {});
// Names whose working copy is left in `folder`, sorted.
std::vector<std::string> ListWorkingCopies(const std::string& folder);

BinderError CreateBinder(const std::string& folder, std::string_view name);
// Renames a binder (its working copy goes along); a target that exists is refused and both stay.
BinderError RenameBinder(const std::string& folder, std::string_view from, std::string_view to);
BinderError DeleteBinder(const std::string& folder, std::string_view name);

// Reads a binder file: an empty file gives a new empty group; NotFound, Corrupt or Io otherwise.
// `addresses`, when given, receives the addresses the file carries after its group (none for a
// file without them).
BinderError LoadGroupFile(const std::string& path, engine::GroupPtr& group,
                          std::optional<BinderAddresses>* addresses = nullptr);
// The same for bytes already read, which go through the file kDecodeFileName in the private
// temporary folder.
inline constexpr const char* kDecodeFileName = "binder_decode";
BinderError DecodeBinderBytes(std::span<const uint8_t> bytes, engine::GroupPtr& group,
                              std::optional<BinderAddresses>* addresses = nullptr);
// Stores the group, followed by `addresses` when given, through a synced temporary file; TooLarge
// when a group file cannot hold the group.
BinderError SaveGroupFile(const std::string& path, const engine::TopicGroup* group,
                          const BinderAddresses* addresses = nullptr);

// A working copy left by a run that did not end cleanly: its contents replace the binder (only
// when they read as a group; the working copy is removed once the binder holds them). One that
// does not read (Corrupt) is set aside whole when `kept_as` is given, which gets its new path.
BinderError RestoreWorkingCopy(const std::string& folder, std::string_view name, std::string* kept_as = nullptr);
BinderError DiscardWorkingCopy(const std::string& folder, std::string_view name);

// A new group holding `group`'s items and the act's range; `already` tells that the act was in
// the binder (the items are then the same). Null with `error` set when the result cannot be made or
// stored; the old group is never changed.
engine::GroupPtr MergeAct(const engine::TopicGroup* group, const ActRange& range, bool& already,
                          BinderError& error);
// Removes every item of the act's range.
void RemoveActRange(engine::TopicGroup* group, const ActRange& range);

// The open binder: its group, its file and whether it has unsaved changes. A dirty binder's working
// copy holds the group; saving, closing and opening another binder store a dirty one first.
class BinderSession {
 public:
  BinderSession() = default;
  BinderSession(const BinderSession&) = delete;
  BinderSession& operator=(const BinderSession&) = delete;

  // The folder binders are written to and the read-only one beside the program.
  void SetFolders(std::string folder, std::string fallback);
  const std::string& Folder() const { return folder_; }
  const std::string& Fallback() const { return fallback_; }
  // The library binders are opened on and acts added from. Without one a binder opens as its group
  // stands and is written without addresses.
  void SetLibrary(const Library& library) { library_ = library; }

  // Opens binder `name`, storing the open one first. A missing file opens as an empty binder; a
  // corrupt one, or one without addresses that does not fit the library (OtherLibrary), is
  // reported, left untouched and nothing is open afterwards. The acts the library lacks stay in
  // the binder, unseen (Missing()), and are written back with it.
  BinderError Open(std::string_view name);
  // Stores a dirty binder and closes it.
  BinderError Close();
  // Stores the group into the binder file and removes the working copy.
  BinderError Save();
  // Forgets the open binder without storing it (its file was deleted).
  void Drop();
  // The open binder was renamed (its files went along).
  void Renamed(std::string_view name) { name_ = std::string(name); }

  // Adds the act holding `record` on the library; the binder becomes dirty and its working copy
  // is written.
  BinderError AddAct(int32_t record, ActRange* added = nullptr, bool* already = nullptr);
  // Removes the act's range and stores the binder at once; when it cannot be stored, the binder
  // keeps the act (it shows what its files hold).
  BinderError RemoveAct(const ActRange& range);

  bool IsOpen() const { return group_ != nullptr; }
  bool IsDirty() const { return dirty_; }
  engine::TopicGroup* Group() const { return group_.get(); }
  // The open binder's acts that the library lacks.
  const std::vector<ActAddress>& Missing() const { return missing_; }
  const std::string& Name() const { return name_; }
  std::string Path() const;

 private:
  // Stores `group` at `path` with the addresses of its acts when a library is known.
  BinderError Store(const std::string& path, const engine::TopicGroup* group) const;

  std::string folder_;
  std::string fallback_;
  std::string name_;
  Library library_;
  engine::GroupPtr group_;
  std::vector<ActAddress> missing_;
  bool dirty_ = false;
};

}  // namespace binders
