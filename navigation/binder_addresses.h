// A binder remembers its acts by where the journal published them, beside the record numbers its
// group holds. Record numbers belong to one compile of one library: on a library of other acts, or
// on the same acts compiled again with more, a number names another act. The addresses let the
// binder find its own acts there, or tell which it cannot find.
//
// The binder file stays a stored group: the group's bytes come first, as every reader of group
// files takes them, and the addresses follow, where those readers never look. Bytes after the
// group (little-endian), read from the file's end:
//   for each act, in the order written:
//     i32  the act's record number on the library of the stamp below (-1: that library lacks it)
//     u16  year
//     u32  journal issue number (0: an act filed by its file name, without an issue)
//     u32  position ("poz.")
//     u16  length of the act's title text, then the text (CP1250, "kind#subject", at most 511 bytes)
//   the tail, 32 bytes:
//     16   the pair stamp of the library the numbers belong to (library_pair.h); zeros for a
//          library without one
//     u32  number of acts
//     u32  bytes of the acts before the tail
//     8    "LumoSEGA"
// A tail whose numbers do not fit the bytes between the group and the end, or acts that do not
// read as described, give no addresses: the file is then taken as a binder written without them.
//
// A work's places (work_file.h) can stand outside every act, on the library tree's row of a
// yearbook or of a journal issue. Such a place is written among the acts as a place outside acts
// was always written (record -1, year, issue and position 0, no text), so that a reader of the acts
// alone keeps its number as before; its row's address goes into a block of rows written just before
// the acts, where that reader never looks (it reads the acts back from the tail). Rows, read from
// their end:
//   for each row:  u32 the place's index among the acts, u8 level (9 yearbook, 8 issue),
//                  u16 year, u32 journal issue number (0 for a yearbook; an issue may be 0, "Nr -")
//   the rows' tail, 12 bytes: u32 number of rows, 8 "LumoROWS"
// Bytes before the acts that do not end with that magic are no rows (files written before rows
// were kept, and binders, whose acts are acts only, have none). Rows that do not read as described,
// or name a place that is not written as outside acts, give no addresses at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/core/contents_reader.h"
#include "shell/core/library_pair.h"

namespace binders {

// Where the journal published an act, and its title text (CP1250); or, for `row` set, the library
// tree's row of a yearbook (its year) or of a journal issue (its year and number), with position 0
// and no text.
struct ActAddress {
  int32_t year = 0;
  int32_t issue = 0;
  int32_t position = 0;
  std::string text;
  int row = 0;  // 0 an act; shell::kLevelYearbook or shell::kLevelIssue a row
  // A unit of the act a message names after its address ("DZIAŁ II", act_parts.h; CP1250); never
  // stored with the address.
  std::string part = {};

  // The same act (or row): the same year, issue and position (a title text may read differently
  // after another compile).
  bool SamePlace(const ActAddress& other) const {
    return row == other.row && year == other.year && issue == other.issue && position == other.position;
  }
};

struct BinderAct {
  int32_t record = -1;  // on the library of the stamp; -1 when that library lacks the act
  ActAddress address;
};

struct BinderAddresses {
  shell::PairStamp library{};  // zeros: a library without a stamp
  std::vector<BinderAct> acts;
};

inline constexpr size_t kAddressTailBytes = 32;
inline constexpr char kAddressMagic[9] = "LumoSEGA";
inline constexpr char kRowsMagic[9] = "LumoROWS";

// The bytes that follow the group.
std::vector<uint8_t> EncodeAddresses(const BinderAddresses& addresses);
// The addresses in `after`, the bytes of a binder file that follow its group, read from their end;
// nothing when the file carries none or they are damaged.
std::optional<BinderAddresses> AddressesAtEnd(std::span<const uint8_t> after);

}  // namespace binders
