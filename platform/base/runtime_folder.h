// The user's private folder for what running programs of the user share (the single-instance
// lock and socket): $XDG_RUNTIME_DIR when set, otherwise "/tmp/lumokal-" and the user's id,
// created with mode 0700. The fallback lies in the shared /tmp, not under $TMPDIR, so that every
// program of the user finds the same folder whatever temporary folder it was given.
//
// Whoever may write into that folder could take the program's place there (hold its lock, listen
// on its socket), so a folder is only used when it is a folder of the user's own (not a link) that
// neither its group nor others may write.
#pragma once

#include <string>

#include "platform/base/os_file.h"

namespace base {

// None for a safe folder; Access for one another user owns, that its group or others may write, or
// that is no folder (a link included); the failure of looking at it otherwise (NotFound).
OsError check_private_folder(const std::string& folder);

// The folder, without a trailing slash, in `folder` (also when it is refused, for the message);
// the fallback is created when missing. None, or why it cannot be used.
OsError runtime_folder(std::string& folder);

}  // namespace base
