// The folder for what a running program offers the user's later starts (the socket a later start
// hands its work over): $XDG_RUNTIME_DIR when it is set and private to the user; otherwise the
// process's own private temporary folder (temp_folder.h), whose name no one can take first. The
// folder is never one that another user could have made: later starts find the socket through the
// single-instance locks (single_instance.h), not by a fixed name.
#pragma once

#include <string>

#include "platform/base/os_file.h"

namespace base {

// None for a safe folder; Access for one another user owns, that its group or others may write, or
// that is no folder (a link included); the failure of looking at it otherwise (NotFound).
OsError check_private_folder(const std::string& folder);

// $XDG_RUNTIME_DIR without a trailing slash when it is set and private to the user (every start of
// the user's session finds it); empty otherwise.
std::string shared_runtime_folder();

// The user's folder for locks that every start of the user finds, whatever its environment:
// /tmp/lumokal-UID, made private when it is not there. Empty when it is not the user's private
// folder (another user made it first, or it is open to others: it is passed over, never changed)
// or cannot be made.
std::string user_lock_folder();
// /tmp/lumokal-UID, whether it is there or not.
std::string user_lock_folder_path();
// Makes `folder` (the user's lock folder) private when it is not there: None when it is the user's
// private folder; Access when it never will be (another user's, open to others, or no folder); why
// it cannot be made now otherwise (a full disk).
OsError make_user_lock_folder(const std::string& folder);

// The folder, without a trailing slash, in `folder`. None, or Access when not even the private
// temporary folder can be made.
OsError runtime_folder(std::string& folder);

}  // namespace base
