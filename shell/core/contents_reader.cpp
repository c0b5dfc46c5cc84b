/*
 * Reads the contents index from a file, in cached pages, or from an in-memory copy; every read is
 * bounded by the size taken when the source was opened. Opening finds where the records end from
 * the first record that has a text, and RecordCount also applies the topic count. ReadRecord,
 * ReadRecords and ReadText all go through the bounded ReadAt. FindAncestor and Describe climb
 * parent links, taking only steps RisesTo accepts. Describe fills an ActDescription level by level
 * through FillLevel, and stops early at a level that an earlier description of the same act or
 * issue already filled.
 */
#include "shell/core/contents_reader.h"

#include <algorithm>
#include <cstring>

namespace shell {

// A higher parent level is always a sound step. On the same level only an attachment stepping to a
// non-attachment act is sound, so two records of one level cannot lead a climb back and forth.
bool RisesTo(const ContentsRecord& child, const ContentsRecord& parent) {
  if (parent.level > child.level) return true;
  return child.attachment && !parent.attachment && child.level == kLevelAct && parent.level == kLevelAct;
}

base::OsError ContentsIndexReader::Open(const std::string& path) {
  // Closing first keeps the pages and records' end of a previous source from mixing with this one.
  Close();
  base::OsError e = file_.open(path, base::OpenMode::Read);
  if (e != base::OsError::None) return e;
  e = file_.size(size_);
  // When the size cannot be taken, the file is closed and the size left 0, so no records can be
  // read and IsOpen is false; the error is still returned.
  if (e != base::OsError::None) {
    file_.close();
    size_ = 0;
  }
  FindRecordsEnd();
  return e;
}

void ContentsIndexReader::OpenBytes(std::span<const uint8_t> bytes) {
  Close();
  bytes_.assign(bytes.begin(), bytes.end());
  size_ = bytes_.size();
  from_bytes_ = true;
  FindRecordsEnd();
}

void ContentsIndexReader::Close() {
  file_.close();
  pages_.clear();
  bytes_.clear();
  from_bytes_ = false;
  size_ = 0;
  records_end_ = 0;
}

std::optional<PairStamp> ContentsIndexReader::Stamp() const {
  PairStamp tail{};
  if (size_ < kPairStampSize || !ReadAt(size_ - kPairStampSize, tail.data(), tail.size())) return std::nullopt;
  return PairStampAtEnd(tail);
}

bool ContentsIndexReader::ReadAt(uint64_t offset, void* out, size_t size) const {
  // The offset is tested before the subtraction so that size_ - offset cannot wrap; a zero-size
  // read exactly at the end succeeds.
  if (offset > size_ || size > size_ - offset) return false;
  if (from_bytes_) {
    if (size) std::memcpy(out, bytes_.data() + offset, size);
    return true;
  }
  if (!file_.is_open()) return false;
  auto* to = static_cast<uint8_t*>(out);
  // A read that crosses pages is copied piece by piece: 32 bytes at offset 16370 take 14 bytes
  // from page 0 and 18 from page 1.
  while (size) {
    const std::vector<uint8_t>* page = Page(offset / kPageBytes);
    const uint64_t within = offset % kPageBytes;
    if (!page || within + 1 > page->size()) return false;
    const size_t n = size_t(std::min<uint64_t>(size, page->size() - within));
    std::memcpy(to, page->data() + within, n);
    to += n;
    offset += n;
    size -= n;
  }
  return true;
}

const std::vector<uint8_t>* ContentsIndexReader::Page(uint64_t number) const {
  if (const auto found = pages_.find(number); found != pages_.end()) return &found->second;
  const uint64_t start = number * kPageBytes;
  if (start >= size_) return nullptr;
  std::vector<uint8_t> page(size_t(std::min<uint64_t>(kPageBytes, size_ - start)));
  // read_at is not const, hence the cast. A failed read caches nothing and returns null, so a
  // later call tries the page again.
  if (const_cast<base::OsFile&>(file_).read_at(start, page.data(), page.size()) != base::OsError::None) return nullptr;
  // Past kKeptPages the whole cache is dropped, not one page, which keeps memory near 16 MiB.
  if (pages_.size() >= kKeptPages) pages_.clear();
  return &pages_.emplace(number, std::move(page)).first->second;
}

void ContentsIndexReader::FindRecordsEnd() {
  // The texts follow the records: where the first text begins, the records end. Records without
  // a text (topics outside the journal's structure) hold no offset and are passed over.
  records_end_ = size_ / kContentsRecordSize;
  uint8_t bytes[kContentsRecordSize];
  for (uint64_t i = 0; i < records_end_ && ReadAt(i * kContentsRecordSize, bytes, sizeof bytes); ++i) {
    const ContentsRecord r = DecodeContentsRecord(bytes);
    if (r.text_length > 0) {
      // A file of 3 records has its first text at 96, so the records end at 3 even though the
      // texts, check block and stamp make size_ / 32 larger. When no record has a text, every
      // whole 32 bytes of the file counts as a record.
      records_end_ = std::min<uint64_t>(records_end_, r.text_offset / kContentsRecordSize);
      break;
    }
  }
}

int32_t ContentsIndexReader::RecordCount() const {
  // Capped at INT32_MAX to fit the int32_t record numbers, and at the topic count when one is set.
  int64_t count = int64_t(std::min<uint64_t>(records_end_, INT32_MAX));
  if (topic_count_ >= 0) count = std::min<int64_t>(count, topic_count_);
  return int32_t(count);
}

bool ContentsIndexReader::ReadRecord(int32_t n, ContentsRecord& record) const {
  if (n < 0 || n >= RecordCount()) return false;
  uint8_t bytes[kContentsRecordSize];
  if (!ReadAt(uint64_t(n) * kContentsRecordSize, bytes, sizeof bytes)) return false;
  record = DecodeContentsRecord(bytes);
  return true;
}

int32_t ContentsIndexReader::ReadRecords(int32_t first, std::span<ContentsRecord> out) const {
  if (first < 0 || first >= RecordCount()) return 0;
  // The count never passes RecordCount, whose records all lie inside the source, so the in-memory
  // path decodes in place. The file path reads the whole run at once and gives 0 when that read
  // fails.
  const size_t count = std::min(out.size(), size_t(RecordCount() - first));
  const uint64_t offset = uint64_t(first) * kContentsRecordSize;
  if (from_bytes_) {
    for (size_t k = 0; k < count; ++k) out[k] = DecodeContentsRecord(bytes_.data() + offset + k * kContentsRecordSize);
    return int32_t(count);
  }
  std::vector<uint8_t> bytes(count * kContentsRecordSize);
  if (!ReadAt(offset, bytes.data(), bytes.size())) return 0;
  for (size_t k = 0; k < count; ++k) out[k] = DecodeContentsRecord(bytes.data() + k * kContentsRecordSize);
  return int32_t(count);
}

bool ContentsIndexReader::ReadText(const ContentsRecord& record, std::string& text) const {
  std::string out(record.text_length, '\0');
  // A text outside the file leaves `text` as it was; a zero length at an offset inside the file
  // gives an empty text.
  if (!ReadAt(record.text_offset, out.data(), out.size())) return false;
  text = std::move(out);
  return true;
}

int32_t ContentsIndexReader::FindAncestor(int32_t n, ContentsRecord& record, int wanted) const {
  // A negative number stands for no record and gives 0.
  if (n < 0) return 0;
  ContentsRecord current;
  if (!ReadRecord(n, current)) return -1;
  int32_t number = n;
  for (int steps = 0; steps < kContentsLevels; ++steps) {
    // Stops at a level above `wanted`, or at `wanted` itself unless the record is an attachment,
    // which steps once more to its act. An act part of level 3 with wanted 7 climbs to its act; an
    // unreadable parent or a refused step ends the walk at the record reached.
    if (current.level > wanted || (current.level == wanted && !current.attachment)) break;
    ContentsRecord parent;
    if (!ReadRecord(current.parent, parent) || !RisesTo(current, parent)) break;
    number = current.parent;
    current = parent;
  }
  record = current;
  return number;
}

void ContentsIndexReader::FillLevel(ActDescription& d, int level, int32_t number, const ContentsRecord& r,
                                    bool own) const {
  std::string text;
  // A text that cannot be read leaves the level's text empty.
  ReadText(r, text);
  d.records[size_t(level)] = number;
  // Only the described record, when it is an act part, sets second_date from its own first date.
  // An act sets its dates and position, and an issue sets its publication date and number. Every
  // level from 7 up sets the year.
  if (level < kLevelAct) {
    d.texts[size_t(level)] = std::move(text);
    if (own) d.second_date = r.first_date;
  } else if (level == kLevelAct) {
    d.texts[size_t(level)] = std::move(text);
    d.act_date = r.first_date;
    d.second_date = r.second_date;
    d.in_force_date = r.second_date;
    d.position = r.number;
    d.year = r.year;
  } else if (level == kLevelIssue) {
    d.texts[size_t(level)] = std::move(text);
    d.publication_date = r.first_date;
    d.issue_number = r.number;
    d.year = r.year;
  } else {
    d.texts[size_t(level)] = std::move(text);
    d.year = r.year;
  }
}

void ContentsIndexReader::Describe(int32_t n, ActDescription& d) const {
  ContentsRecord r;
  // A record outside levels 1 to 9 leaves `d` untouched, like one that cannot be read.
  if (!ReadRecord(n, r) || r.level < 1 || r.level > kLevelYearbook) return;
  const int level = r.level;
  const bool attachment = r.attachment && level == kLevelAct;
  d.record = r;
  for (int k = 0; k < level; ++k) {
    d.records[size_t(k)] = -1;
    d.texts[size_t(k)].clear();
  }
  // The record's own level does not set these fields, so values from an earlier description are
  // reset: a yearbook has no issue number, and an issue or yearbook has no position.
  if (level == kLevelYearbook) d.issue_number = 0;
  if (level >= kLevelIssue) d.position = 0;

  if (attachment) {
    // Its act fills the act level below; its own title stays as the unit's text.
    d.records[size_t(level)] = n;
    ReadText(r, d.texts[0]);
  } else {
    FillLevel(d, level, n, r, true);
  }

  ContentsRecord child = r;
  ContentsRecord parent;
  int32_t parent_number = r.parent;
  bool have_parent = ReadRecord(parent_number, parent) && RisesTo(child, parent);
  // An attachment's climb starts at level 7, so its act overwrites the attachment's own number in
  // that slot; any other record starts one level above its own.
  for (int k = attachment ? level : level + 1; k <= kLevelYearbook; ++k) {
    // A parent is used only at its own level. Each level it skips gets slot 0 and its fields
    // reset, so an act whose parent is a yearbook gets issue slot 0 and issue number 0.
    if (have_parent && parent.level == k) {
      if (d.records[size_t(k)] == parent_number) break;  // filled by an earlier description
      FillLevel(d, k, parent_number, parent, false);
      child = parent;
      parent_number = child.parent;
      have_parent = ReadRecord(parent_number, parent) && RisesTo(child, parent);
    } else {
      d.records[size_t(k)] = 0;
      d.texts[size_t(k)].clear();
      if (k == kLevelAct) d.position = 0, d.year = 0;
      if (k == kLevelIssue) d.issue_number = 0;
    }
  }
}

std::string NoAddressText(const ActDescription& d) { return NoAddressText(d.FullYear(), d.position); }

// Number 0 is the issue of acts filed by file name, shown as "-".
std::string IssueNumberText(int number) { return number ? std::to_string(number) : "-"; }

// The words are plain ASCII, so the text reads the same in CP1250.
std::string NoAddressText(int full_year, int position) {
  return "bez adresu w dzienniku (plik " + std::to_string(full_year) + "_" + std::to_string(position) + ")";
}

}  // namespace shell
