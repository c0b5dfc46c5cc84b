// The private per-process temporary folder: created 0700 under $TMPDIR (or /tmp) on first use and
// removed with everything in it when the process exits normally. Its name is "lumokal-", the
// process id, "-" and a unique suffix. While the process runs it holds a lock on the file
// "owner.lock" in it (an advisory lock on the open file, which goes with the process however it
// ends): a later run tells the folders of runs that ended without removing theirs (killed, or a
// crash) from those of runs still going by that lock, whatever process namespace it or they ran in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/os_file.h"

namespace base {

// The folder's path, without a trailing slash. Empty when it cannot be created.
const std::string& temp_folder();

// The file in the folder whose lock its process holds while it runs.
inline constexpr const char* kTempFolderOwnerLock = "owner.lock";

// The temporary folders that earlier runs of this user left behind: folders of the same name form
// beside this process's own, owned by this user (never a link), whose owner lock no process holds.
// A folder without the lock file (made by an earlier version, or one whose process has not locked
// it yet) is left behind when its process id no longer runs.
std::vector<std::string> abandoned_temp_folders();
// Clears every abandoned folder. One that holds the owner lock file goes whole, with whatever its
// run left in it: links in it are removed, never followed. One without the file (an earlier
// version's, or a folder of the user's own that is named so) loses only its sockets and the files
// `ours` names as those the program makes in its temporary folder, and goes itself only when
// nothing else is left in it.
void sweep_abandoned_temp_folders(const std::function<bool(std::string_view name)>& ours);

// Creates a new file in the temporary folder named `prefix` + a unique number + `extension`
// (extension given with its dot, or empty), opened exclusively for read and write. The file stays;
// the caller removes it when done.
OsError create_temp_file(const std::string& prefix, const std::string& extension, OsFile& file,
                         std::string& path);

// Creates a file without a name in the temporary folder, opened for read and write: it goes when it
// closes, with no name to remove (where the file system cannot make one, a named file is created and
// its name removed at once).
OsError create_unnamed_temp_file(OsFile& file);

}  // namespace base
