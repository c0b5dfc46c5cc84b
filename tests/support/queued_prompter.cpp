/*
 * Answers the prompter's questions from the public queues, each answer taking its queue's front.
 * Message boxes fall back to the constructor's fixed answer, while file, printer and folder
 * questions decline when their queue is empty.
 */
#include "tests/support/queued_prompter.h"

#include "platform/base/cp1250.h"

namespace lumo::test {

int QueuedPrompter::message_box(HWND, const CString& text, const CString&, UINT) {
  // The text is recorded before answering, so asked also holds the boxes answered with otherwise_.
  asked.push_back(base::cp1250::to_utf8(text.str()));
  if (answers.empty()) return otherwise_;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

bool QueuedPrompter::next_file(CString& path) {
  if (files.empty()) return false;
  path = CString(files.front());
  files.pop_front();
  return true;
}

bool QueuedPrompter::choose_files(HWND, const framework::FileQuestion&, std::vector<CString>& chosen) {
  CString path;
  if (!next_file(path)) return false;
  // Only one file is chosen, even when the question allows several.
  chosen = {path};
  return true;
}

bool QueuedPrompter::choose_folder(HWND, const CString& title, CString& folder) {
  folder_titles.push_back(title.str());
  if (folders.empty()) return false;
  folder = CString(folders.front());
  folders.pop_front();
  return true;
}

bool QueuedPrompter::choose_printer(HWND, CString& printer, CString& to_file, int& copies) {
  // Printer questions share the files queue with file questions, so a test must queue the paths in
  // the order the two kinds are asked.
  if (!next_file(to_file)) return false;
  printer = CString("PDF");
  copies = 1;
  return true;
}

}  // namespace lumo::test
