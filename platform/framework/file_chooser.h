// The platform's own file and folder chooser: a dialog of the window layer, in Polish, in place of
// the system's. It shows the folder it is in, that folder's subfolders ("..": one up) and its
// files of the chosen type, the file's name and the types of the question's filter, with
// "Otwórz" or "Zapisz" and "Anuluj". A name typed with * or ? becomes the list's pattern, a
// folder's name goes into that folder, and a name without an extension takes the question's
// default one. Opening asks for a file that exists; saving over a file asks first (when the
// question says so). The folder chooser shows folders only and answers the folder it is in, or
// the one chosen in its list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/framework/prompter.h"

namespace framework {

// The question in the chooser; the chosen paths (CP1250), or false when the user cancelled.
bool ask_file_question(HWND owner, const FileQuestion& question, std::vector<CString>& chosen);
// A folder, starting in `folder` (CP1250); false when the user cancelled.
bool ask_folder_question(HWND owner, const CString& title, CString& folder);

namespace filechoice {

// One type of a filter: its description and its patterns.
struct FileType {
  std::string description;
  std::vector<std::string> patterns;
};
// "Opis|*.a;*.b|Inny|*.c||" into its types; a filter without any gives "*.*" alone.
std::vector<FileType> ParseFilter(std::string_view filter);
// Whether a name fits a pattern of * and ?, without regard to case ("*.*" and "*" fit every name).
bool Fits(std::string_view name, std::string_view pattern);
// The patterns a typed name stands for when it holds * or ? ("*.pdf;*.txt"), else none.
std::vector<std::string> TypedPatterns(std::string_view text);
// `path` with ".extension" added when its file part has no dot (and an extension is given).
std::string WithExtension(const std::string& path, std::string_view extension);

}  // namespace filechoice
}  // namespace framework
