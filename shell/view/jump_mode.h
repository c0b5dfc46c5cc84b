// The kinds of jump a text sheet makes: the second value of CLumoKALView::JumpTo, which the work's
// show requests (CLumoKALDoc::OpenTopic, ShowTopicAtPosition, OpenTitleAt) hand on as it stands.
// The values are the ones those requests carry; a value not named here jumps as kJumpOpenRecord.
#pragma once

namespace shell::view {

enum JumpMode : int {
  // Opening a topic, the contents, a typed address, a link, the next page. A place inside a unit
  // that the text cannot bring to its top has its first words marked.
  kJumpOrdinary = 0,
  // The sheet is not repainted at the jump's end (the caller paints); nothing is marked.
  kJumpUnpainted = 1,
  // A history entry or a bookmark: the text comes back to the stored scroll position, even in the
  // unit shown; the entry left is added without moving the way back, and its scroll is not taken.
  kJumpStoredPlace = 2,
  // A record opened from a list, a tree or a drop of the navigator: as ordinary, nothing marked.
  kJumpOpenRecord = 3,
  // The previous page: a topic that is only a heading is shown itself, not the part below it, when
  // the sheet comes back to it from that part.
  kJumpPreviousPage = 4,
};

}  // namespace shell::view
