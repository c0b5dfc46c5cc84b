/*
 * Loads an INI profile whole into an IniDocument when it is constructed, serves every read and
 * write from that document, and writes the whole document back through write_file_atomic after
 * each change unless saves are deferred or held. dirty_ marks unsaved changes, and save_error_
 * records the outcome of the last save. load_error_ blocks every save once the file could not be
 * read or a damaged file could not be moved. The destructor saves whatever is still pending. app()
 * creates one process-wide profile on first use, and set_app_path replaces it.
 */
#include "platform/base/profile.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <span>

#include "platform/base/config_folder.h"
#include "platform/base/damaged_files.h"

namespace base {

int parse_profile_int(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t v = 0;
  // Digits accumulate in 64 bits and stop growing at INT_MAX + 1, so "-2147483648" still reaches
  // INT_MIN after negation; " -12x" gives 12, then -12, and "99999999999" clamps to INT_MAX.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    if (v > int64_t(INT_MAX) + 1) v = int64_t(INT_MAX) + 1;  // stays clamped, never overflows
  }
  if (negative) v = -v;
  return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

Profile::Profile(std::string path, bool set_aside_damage) : path_(std::move(path)) {
  std::vector<uint8_t> bytes;
  OsError e = read_file(path_, bytes, kMaxFileSize);
  // A missing file is an empty profile with no error; the first saved change creates it.
  if (e == OsError::NotFound) return;
  if (e != OsError::None) {
    load_error_ = e;
    // A folder in the file's place is noted for the user but never moved.
    if (set_aside_damage && is_folder(path_)) note_folder_in_place(path_);
    return;
  }
  doc_ = IniDocument::parse(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // Without set_aside_damage, or when every line parsed, the document is used as read.
  if (!set_aside_damage || !doc_.has_unreadable_lines()) return;
  const std::string kept_as = set_aside_damaged(path_);
  note_damaged_file(path_, kept_as);
  if (kept_as.empty()) {
    // Left where it is, it is never written over: what reads of it serves this run.
    load_error_ = OsError::Access;
    return;
  }
  // The moved copy keeps the original bytes; the readable part is written back at path_ at once,
  // so the next start reads a clean file.
  doc_.drop_unreadable_lines();
  dirty_ = true;
  Save();
}

Profile::~Profile() {
  // Also saves changes still held by hold_saves or left by an unfinished DeferSaves scope.
  if (dirty_) Save();
}

std::string Profile::path_for(std::string_view name) {
  return config_folder().append("/").append(name).append(".ini");
}

namespace {
std::unique_ptr<Profile>& app_profile() {
  // Function-local, so the profile is created on first use; set_app_path's assignment destroys the
  // previous profile, which saves its pending changes.
  static std::unique_ptr<Profile> profile;
  return profile;
}
}  // namespace

Profile& Profile::app() {
  auto& p = app_profile();
  if (!p) p = std::make_unique<Profile>(path_for("LumoKAL"), true);
  return *p;
}

void Profile::set_app_path(const std::string& path, bool set_aside_damage) {
  app_profile() = std::make_unique<Profile>(path, set_aside_damage);
}

OsError Profile::Save() {
  // With nothing to save, any earlier save error is cleared.
  if (!dirty_) return save_error_ = OsError::None;
  // A file that could not be read or set aside is never written, and the same error is reported on
  // every save.
  if (load_error_ != OsError::None) return save_error_ = load_error_;
  size_t slash = path_.rfind('/');
  // slash > 0 skips a file directly under "/"; otherwise the parent folder is made first, so the
  // first save into a new config folder works.
  if (slash != std::string::npos && slash > 0) {
    if (OsError e = make_folders(path_.substr(0, slash)); e != OsError::None)
      return save_error_ = e;
  }
  std::string text = doc_.serialize();
  save_error_ = write_file_atomic(
      path_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  // dirty_ stays set after a failure, so the next change or the destructor tries again.
  if (save_error_ == OsError::None) dirty_ = false;
  return save_error_;
}

bool Profile::changed() {
  dirty_ = true;
  // True while deferred or held, since the save comes later; otherwise true only when the save
  // succeeded.
  return defer_depth_ > 0 || held_ || Save() == OsError::None;
}

int Profile::GetProfileInt(const char* section, const char* entry, int default_value) const {
  const std::string* v = section && entry ? doc_.find(section, entry) : nullptr;
  return v ? parse_profile_int(*v) : default_value;
}

bool Profile::WriteProfileInt(const char* section, const char* entry, int value) {
  std::string text = std::to_string(value);
  return WriteProfileString(section, entry, text.c_str());
}

CString Profile::GetProfileString(const char* section, const char* entry,
                                  const char* default_value) const {
  const std::string* v = section && entry ? doc_.find(section, entry) : nullptr;
  return v ? CString(*v) : CString(default_value);
}

bool Profile::WriteProfileString(const char* section, const char* entry, const char* value) {
  if (!section) return false;
  if (load_error_ != OsError::None) {
    // The change cannot reach the file; Save() keeps telling why.
    dirty_ = true;
    save_error_ = load_error_;
    return false;
  }
  // Removing an absent section or key succeeds with nothing to save; an actual removal saves.
  if (!entry) return !doc_.remove_section(section) || changed();
  if (!value) return !doc_.remove_key(section, entry) || changed();
  // set gives false for a name or value it cannot store, and then nothing is marked changed.
  return doc_.set(section, entry, value) && changed();
}

bool Profile::GetProfileBinary(const char* section, const char* entry,
                               std::vector<uint8_t>& data) const {
  data.clear();
  const std::string* v = section && entry ? doc_.find(section, entry) : nullptr;
  if (!v || v->size() % 2) return false;
  data.reserve(v->size() / 2);
  for (size_t i = 0; i < v->size(); i += 2) {
    // Each byte is two letters, low nibble first: 0x3C is written "MD" ('A'+12, 'A'+3) and read
    // back as 12 | 3<<4. Characters below 'A' wrap to large values and fail the range check.
    auto low = uint8_t((*v)[i] - 'A'), high = uint8_t((*v)[i + 1] - 'A');
    if (low > 15 || high > 15) {
      data.clear();
      return false;
    }
    data.push_back(uint8_t(low | (high << 4)));
  }
  return true;
}

bool Profile::WriteProfileBinary(const char* section, const char* entry, const void* data,
                                 size_t size) {
  // A null entry is refused here rather than deleting the section. Null data with size 0 stores an
  // empty value.
  if (!entry || (!data && size)) return false;
  std::string text;
  text.reserve(size * 2);
  for (auto b : std::span(static_cast<const uint8_t*>(data), size)) {
    text += char('A' + (b & 0x0F));
    text += char('A' + (b >> 4));
  }
  return WriteProfileString(section, entry, text.c_str());
}

}  // namespace base
