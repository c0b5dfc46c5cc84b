/*
 * Wraps a key store behind the Windows registry calls. Connect picks a predefined root, which
 * becomes both the root handle and the current key; Open and Create then swap the current key for
 * one found or made under that root. Every operation passes its store code through Result, which
 * keeps it for GetErrorCode and turns it into a BOOL. The typed reads and writes (string,
 * multi-string, DWORD, binary) convert to and from byte buffers and go through QueryValue and
 * SetValue on the current key. Close releases the current key, and the root only when it is a
 * separate handle, then Reset clears every cached field.
 */
#include "toolkit/frame/registry.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/base/byte_io.h"

IMPLEMENT_DYNAMIC(SECRegistry, CObject)

namespace {

using namespace base;

// Buffer sizes of the enumerations and string reads.
constexpr DWORD kNameBuffer = 2048;

// Pairs a predefined root handle with the text that SECRegistryRootKeyName returns for it.
struct RootKeyName {
  HKEY key;
  const char* name;
};
// Six roots have names; HKEY_PERFORMANCE_DATA and any other handle have none, so looking them up
// fails.
constexpr RootKeyName kRootKeyNames[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},   {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"}, {HKEY_USERS, "HKEY_USERS"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"}, {HKEY_DYN_DATA, "HKEY_DYN_DATA"},
};

// A range test on the handle values themselves: every handle ordered between the two passes, so
// Connect refuses HKEY_PERFORMANCE_DATA separately.
bool is_predefined(HKEY key) { return key >= HKEY_CLASSES_ROOT && key <= HKEY_DYN_DATA; }

// Copies `text` into a caller's character buffer of `*size` characters (room for the zero
// included); cut to fit with ERROR_MORE_DATA. `*size` receives the characters copied.
LONG copy_name(const std::string& text, char* buffer, DWORD* size) {
  // A zero size is refused because the terminating zero alone needs one character.
  if (!buffer || !size || *size == 0) return ERROR_INVALID_PARAMETER;
  // Worked case: an 8-character name into *size 5 copies 4 characters, writes the zero at index 4,
  // sets *size to 4 and reports ERROR_MORE_DATA.
  DWORD n = DWORD(std::min<size_t>(text.size(), *size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  *size = n;
  return n < text.size() ? ERROR_MORE_DATA : ERROR_SUCCESS;
}

}  // namespace

// Linear search of the table; on no match `name` is left as it was and false is returned.
bool SECRegistryRootKeyName(HKEY key, CString& name) {
  for (const auto& root : kRootKeyNames) {
    if (root.key == key) {
      name = root.name;
      return true;
    }
  }
  return false;
}

CString SECRegistryTrimKeyPath(const CString& path, bool strip_leading) {
  std::string p = path.str();
  // An empty path names the root: a lone backslash, or nothing when the leading backslash is being
  // stripped.
  if (p.empty()) return CString(strip_leading ? "" : "\\");
  if (p.back() == '\\') p.pop_back();
  if (strip_leading && !p.empty() && p.front() == '\\') p.erase(0, 1);
  return CString(p);
}

CString SECRegistryJoinKeyPath(const CString& first, const CString& second) {
  return SECRegistryTrimKeyPath(first, false) + "\\" + SECRegistryTrimKeyPath(second, true);
}

SECRegistry::SECRegistry() { Reset(); }

SECRegistry::~SECRegistry() {
  // Closes only while a handle is open; the qualified calls run this class's own versions.
  if (m_hKey || m_hRegistry) SECRegistry::Close();
  SECRegistry::Reset();
}

// GetErrorCode reflects the last call that went through here; the BOOL is true only for
// ERROR_SUCCESS.
BOOL SECRegistry::Result(LONG code) {
  m_lErrorCode = code;
  return code == ERROR_SUCCESS;
}

// Forgets handles without closing them, so callers close first, as Close and the destructor do.
void SECRegistry::Reset() {
  m_strClassName = "";
  m_strComputerName = "";
  m_strKeyName = "";
  m_strRegistryName = "";
  m_hKey = 0;
  m_hRegistry = 0;
  m_lErrorCode = 0;
  m_bRemote = FALSE;
  m_dwLongestSubkeyNameLength = 0;
  m_dwLongestClassNameLength = 0;
  m_dwLongestValueNameLength = 0;
  m_dwLongestValueDataLength = 0;
  m_dwSecurityDescriptorLength = 0;
  m_dwNumberOfSubkeys = 0;
  m_dwNumberOfValues = 0;
  m_fileTimeLastWrite = FILETIME{};
}

BOOL SECRegistry::Create(const char* key_path, const char* class_name, DWORD, REGSAM, void*,
                         DWORD* disposition) {
  // The options, access and security arguments are not used; the path is taken under the root with
  // one leading backslash dropped.
  if (!key_path) return Result(ERROR_INVALID_PARAMETER);
  CString trimmed = SECRegistryTrimKeyPath(CString(key_path), true);
  // After Connect the current key is the root handle itself, so only a separate key is closed and
  // the root stays open.
  if (m_hKey && m_hKey != m_hRegistry) store().close_key(m_hKey);
  m_hKey = 0;
  HKEY created = 0;
  uint32_t how = 0;
  // On failure the current key stays 0 and the key name keeps its old text; a null class name goes
  // to the store as an empty one.
  if (!Result(store().create_key(m_hRegistry, trimmed.view(), class_name ? class_name : "", created, &how)))
    return FALSE;
  m_hKey = created;
  if (disposition) *disposition = how;
  // The caller's untrimmed path is kept, which DeleteKey later joins relative paths onto.
  m_strKeyName = key_path;
  return TRUE;
}

BOOL SECRegistry::Close() {
  LONG current = ERROR_SUCCESS;
  LONG root = ERROR_SUCCESS;
  if (m_hKey) current = store().close_key(m_hKey);
  if (m_hRegistry && m_hRegistry != m_hKey) root = store().close_key(m_hRegistry);
  // Every field is reset even when a close failed; the result still reports that failure.
  Reset();
  return current == ERROR_SUCCESS && root == ERROR_SUCCESS;
}

BOOL SECRegistry::Connect(HKEY root, const char* machine) {
  if (m_hRegistry || m_hKey) Close();
  bool remote = machine && *machine;
  m_bRemote = remote;
  // HKEY_PERFORMANCE_DATA passes the range test, so it is refused here by name.
  if (!is_predefined(root) || root == HKEY_PERFORMANCE_DATA) return Result(ERROR_INVALID_HANDLE);
  if (remote) {
    // The store is this user's own: the current-user and classes roots exist only locally, and
    // no other machine's store can be reached.
    bool local_only = root == HKEY_CLASSES_ROOT || root == HKEY_CURRENT_USER;
    // The remote flag is cleared again, so a refused remote attempt leaves the object local and
    // unconnected.
    m_bRemote = FALSE;
    return Result(local_only ? ERROR_INVALID_HANDLE : ERROR_BAD_NETPATH);
  }
  m_hRegistry = root;
  m_hKey = root;
  Result(ERROR_SUCCESS);
  char host[260] = {};
  // The buffer starts zeroed and gethostname may fill one byte less than it, so the name always
  // ends in a zero; on failure it is empty.
  m_strComputerName = ::gethostname(host, sizeof host - 1) == 0 ? host : "";
  SECRegistryRootKeyName(root, m_strRegistryName);
  return TRUE;
}

BOOL SECRegistry::Open(const char* key_path, REGSAM) {
  if (!key_path) return Result(ERROR_INVALID_PARAMETER);
  // Without an earlier Connect, paths open under HKEY_CLASSES_ROOT.
  if (!m_hRegistry) m_hRegistry = HKEY_CLASSES_ROOT;
  if (m_hKey && m_hKey != m_hRegistry) Result(store().close_key(m_hKey));
  m_hKey = 0;
  // Unlike Create, a leading backslash is kept; only a trailing one is trimmed.
  CString trimmed = SECRegistryTrimKeyPath(CString(key_path), false);
  HKEY opened = 0;
  if (!Result(store().open_key(m_hRegistry, trimmed.view(), opened))) return FALSE;
  m_hKey = opened;
  // Cached key information is refreshed; a failure here is overwritten by the success reported
  // below.
  QueryKeyInfo();
  m_strKeyName = key_path;
  return Result(ERROR_SUCCESS);
}

BOOL SECRegistry::DeleteKey(const char* key_path, BOOL recursive) {
  if (!key_path || (recursive && !*key_path)) return Result(ERROR_INVALID_PARAMETER);
  CString path(key_path);
  // A second object does the walking, so this object's current key and name stay put; it fails
  // when this object has no root.
  SECRegistry inner;
  if (!inner.Connect(m_hRegistry, m_bRemote ? m_strComputerName.GetString() : nullptr))
    return Result(inner.GetErrorCode());
  // A path without a leading backslash is first tried under the current key; if that does not
  // open, it is retried as given, from the root.
  bool relative = path.GetAt(0) != '\\' && inner.Open(SECRegistryJoinKeyPath(m_strKeyName, path), KEY_ALL_ACCESS);
  if (!relative && !inner.Open(path, KEY_ALL_ACCESS)) return Result(inner.GetErrorCode());

  if (recursive) {
    CString child;
    // Index 0 each time: deleting a subkey moves the next one to the front, so the loop ends when
    // none is left.
    while (inner.EnumKeyName(0, child)) {
      BOOL deleted = inner.DeleteKey(child, TRUE);
      Result(inner.GetErrorCode());
      if (!deleted) return m_lErrorCode == ERROR_SUCCESS;
    }
  }
  if (relative) {
    // A relative key is deleted by name under this object's current key, after inner has released
    // it.
    inner.Close();
    return Result(store().delete_key(m_hKey, path.view()));
  }
  // An absolute path splits at its last backslash: \Software\Lumo\Bars gives parent \Software\Lumo
  // and leaf Bars; \Top gives an empty parent, which opens as the root.
  int split = path.ReverseFind('\\');
  if (split < 0) return Result(ERROR_INVALID_PARAMETER);
  CString parent = path.Left(split);
  CString leaf = path.Mid(split + 1);
  if (!inner.Open(parent, KEY_ALL_ACCESS)) return Result(inner.GetErrorCode());
  Result(store().delete_key(inner.GetCurrentKey(), leaf.view()));
  LONG deleted = m_lErrorCode;
  // If this object's own key no longer opens, because it was the deleted key or lay below it, this
  // object moves to the parent.
  if (!inner.Open(m_strKeyName, KEY_ALL_ACCESS)) Open(parent, KEY_ALL_ACCESS);
  return Result(deleted);
}

BOOL SECRegistry::DeleteValue(const char* value_name) {
  if (!value_name) return Result(ERROR_INVALID_PARAMETER);
  return Result(store().delete_value(m_hKey, value_name));
}

LONG SECRegistry::EnumKey(DWORD index, char* name, DWORD* name_size, char* class_name, DWORD* class_size) {
  std::string key_name, key_class;
  uint64_t last_write = 0;
  // The last write time arrives as one 64-bit count and is split into FILETIME's low and high
  // halves.
  LONG r = store().enum_key(m_hKey, index, key_name, &key_class, &last_write);
  if (r == ERROR_SUCCESS) {
    m_fileTimeLastWrite = FILETIME{uint32_t(last_write), uint32_t(last_write >> 32)};
    r = copy_name(key_name, name, name_size);
    // The class is copied only when both buffer and size are given; the name's code wins over the
    // class's when both fail.
    if (class_name && class_size) {
      LONG c = copy_name(key_class, class_name, class_size);
      if (r == ERROR_SUCCESS) r = c;
    }
  }
  m_lErrorCode = r;
  return r;
}

BOOL SECRegistry::EnumKeyNameAndClass(DWORD index, CString& name, CString& class_name) {
  std::vector<char> name_buffer(kNameBuffer), class_buffer(kNameBuffer);
  // Sizes one below the buffer allow 2,046 characters plus the zero; a longer name is cut, and
  // ERROR_MORE_DATA still counts as success.
  DWORD name_size = kNameBuffer - 1, class_size = kNameBuffer - 1;
  LONG r = EnumKey(index, name_buffer.data(), &name_size, class_buffer.data(), &class_size);
  if (r != ERROR_SUCCESS && r != ERROR_MORE_DATA) return FALSE;
  name = name_buffer.data();
  class_name = class_buffer.data();
  return TRUE;
}

BOOL SECRegistry::EnumKeyName(DWORD index, CString& name) {
  std::vector<char> name_buffer(kNameBuffer);
  DWORD name_size = kNameBuffer - 1;
  LONG r = EnumKey(index, name_buffer.data(), &name_size);
  if (r != ERROR_SUCCESS && r != ERROR_MORE_DATA) return FALSE;
  name = name_buffer.data();
  return TRUE;
}

BOOL SECRegistry::EnumValueData(DWORD index, CString& name, DWORD& type, BYTE* data, DWORD& size) {
  return EnumValue(index, name, &type, data, &size);
}

BOOL SECRegistry::EnumValueName(DWORD index, CString& name, DWORD& type) {
  return EnumValue(index, name, &type);
}

BOOL SECRegistry::EnumValue(DWORD index, CString& name, DWORD* type, BYTE* data, DWORD* size) {
  std::string value_name;
  uint32_t value_type = 0;
  LONG r = store().enum_value(m_hKey, index, value_name, &value_type, data, size);
  m_lErrorCode = r;
  // ERROR_MORE_DATA still returns TRUE with the name and type filled, whatever became of the data.
  if (r != ERROR_SUCCESS && r != ERROR_MORE_DATA) return FALSE;
  if (type) *type = value_type;
  name = CString(value_name.substr(0, kNameBuffer - 1));
  return TRUE;
}

BOOL SECRegistry::Flush() { return Result(store().flush()); }

BOOL SECRegistry::QueryValue(const char* value_name, DWORD* type, BYTE* data, DWORD* size) {
  if (!value_name) return Result(ERROR_INVALID_PARAMETER);
  uint32_t value_type = 0;
  // The type argument only receives the stored type; its incoming value never reaches the store,
  // so no type is checked.
  if (!Result(store().query_value(m_hKey, value_name, &value_type, data, size))) return FALSE;
  if (type) *type = value_type;
  return TRUE;
}

// Reads a whole value of any length into `out`: the buffer is sized from the value itself, so a
// value written after the key information was cached still reads.
namespace {

// The first call, with no buffer, asks for the size; the second reads into at least one byte, so
// an empty value still gets a non-null pointer.
BOOL read_whole_value(SECRegistry& reg, const char* value_name, DWORD type, std::vector<BYTE>& out) {
  DWORD size = 0;
  if (!reg.QueryValue(value_name, &type, nullptr, &size)) return FALSE;
  out.assign(std::max<DWORD>(size, 1), 0);
  if (!reg.QueryValue(value_name, &type, out.data(), &size)) return FALSE;
  // The size from the second read is kept, so a value that shrank between the calls is not padded.
  out.resize(size);
  return TRUE;
}

}  // namespace

BOOL SECRegistry::QueryStringValue(const char* value_name, CString& value) {
  if (!value_name) return Result(ERROR_INVALID_PARAMETER);
  // The whole value is read, however long: a text of 2,048 bytes or more is not refused.
  std::vector<BYTE> bytes;
  if (!read_whole_value(*this, value_name, REG_SZ, bytes)) {
    value = "";
    return FALSE;
  }
  // The stored text may lack its zero; the text ends at the first zero or at the data's end.
  const char* text = reinterpret_cast<const char*>(bytes.data());
  // Bytes a b c 0 give abc, and a b c with no zero give abc as well.
  value = CString(std::string(text, strnlen(text, bytes.size())));
  return TRUE;
}

BOOL SECRegistry::QueryBinaryValue(const char* value_name, CByteArray& bytes) {
  if (!value_name) return Result(ERROR_INVALID_PARAMETER);
  std::vector<BYTE> data;
  if (!read_whole_value(*this, value_name, REG_BINARY, data)) return FALSE;
  bytes.RemoveAll();
  for (BYTE b : data) bytes.Add(b);
  return TRUE;
}

BOOL SECRegistry::QueryDWordValue(const char* value_name, DWORD& value) {
  if (!value_name) return Result(ERROR_INVALID_PARAMETER);
  // The buffer starts zeroed, so bytes the store leaves unfilled read as zero; decoding is
  // little-endian, 78 56 34 12 giving 0x12345678.
  BYTE data[4] = {};
  DWORD type = REG_DWORD;
  DWORD size = sizeof data;
  if (!QueryValue(value_name, &type, data, &size)) return FALSE;
  value = DWORD(base::load_le32(data));
  return TRUE;
}

BOOL SECRegistry::QueryMultiStringValue(const char* value_name, CStringArray& values) {
  if (!value_name) return Result(ERROR_INVALID_PARAMETER);
  std::vector<BYTE> data;
  if (!read_whole_value(*this, value_name, REG_MULTI_SZ, data)) return FALSE;
  values.RemoveAll();
  // Each string ends in a zero; the list ends with one more zero (or with the data).
  size_t at = 0;
  // The size test guards the unsigned size()-1. Example: a 0 b c 0 0 gives a and bc, a lone zero
  // gives an empty list, and a 0 0 b 0 0 keeps an empty entry between a and b.
  while (data.size() && at < data.size() - 1) {
    const char* text = reinterpret_cast<const char*>(data.data() + at);
    size_t n = strnlen(text, data.size() - at);
    values.Add(CString(std::string(text, n)));
    at += n + 1;
  }
  return TRUE;
}

BOOL SECRegistry::QueryValue(const char* value_name, CString& value) { return QueryStringValue(value_name, value); }
BOOL SECRegistry::QueryValue(const char* value_name, CStringArray& values) {
  return QueryMultiStringValue(value_name, values);
}
BOOL SECRegistry::QueryValue(const char* value_name, DWORD& value) { return QueryDWordValue(value_name, value); }
BOOL SECRegistry::QueryValue(const char* value_name, CByteArray& bytes) {
  return QueryBinaryValue(value_name, bytes);
}

BOOL SECRegistry::QueryKeyInfo() {
  RegKeyInfo info;
  // The cached fields change only when the store answers; on failure they keep their old values.
  if (!Result(store().query_info(m_hKey, info))) return FALSE;
  m_strClassName = CString(info.class_name);
  m_dwNumberOfSubkeys = info.sub_keys;
  m_dwLongestSubkeyNameLength = info.max_sub_key_len;
  m_dwLongestClassNameLength = info.max_class_len;
  m_dwNumberOfValues = info.values;
  m_dwLongestValueNameLength = info.max_value_name_len;
  m_dwLongestValueDataLength = info.max_value_len;
  m_dwSecurityDescriptorLength = info.security_descriptor;
  m_fileTimeLastWrite = FILETIME{uint32_t(info.last_write), uint32_t(info.last_write >> 32)};
  m_timeLastWrite = CTime(m_fileTimeLastWrite);
  return TRUE;
}

BOOL SECRegistry::SetValue(const char* value_name, DWORD type, const BYTE* data, DWORD size) {
  // A null buffer is refused even for size 0, so SetBinaryValue always hands one over.
  if (!value_name || !data) return Result(ERROR_INVALID_PARAMETER);
  return Result(store().set_value(m_hKey, value_name, type, {data, size}));
}

BOOL SECRegistry::SetStringValue(const char* value_name, const CString& value) {
  if (!value_name) return Result(ERROR_INVALID_PARAMETER);
  // The length includes the terminating zero: abc is written as 4 bytes.
  return SetValue(value_name, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                  DWORD(value.GetLength() + 1));
}

BOOL SECRegistry::SetDWordValue(const char* value_name, DWORD value) {
  if (!value_name) return Result(ERROR_INVALID_PARAMETER);
  BYTE data[4];
  base::store_le32(data, value);
  return SetValue(value_name, REG_DWORD, data, sizeof data);
}

BOOL SECRegistry::SetBinaryValue(const char* value_name, const CByteArray& bytes) {
  if (!value_name) return Result(ERROR_INVALID_PARAMETER);
  // One byte more than needed, so that an empty array still hands over a buffer.
  std::vector<BYTE> data(size_t(bytes.GetSize()) + 1);
  for (int i = 0; i < bytes.GetSize(); ++i) data[size_t(i)] = bytes[i];
  // The size excludes the extra byte, so an empty array writes a zero-length value.
  return SetValue(value_name, REG_BINARY, data.data(), DWORD(bytes.GetSize()));
}

BOOL SECRegistry::SetMultiStringValue(const char* value_name, const CStringArray& values) {
  if (!value_name) return Result(ERROR_INVALID_PARAMETER);
  std::vector<BYTE> data;
  for (int i = 0; i < values.GetSize(); ++i) {
    const CString& s = values[i];
    data.insert(data.end(), s.view().begin(), s.view().end());
    data.push_back(0);
  }
  // a and bc become a 0 b c 0 0, six bytes; an empty array becomes a single zero byte.
  data.push_back(0);
  return SetValue(value_name, REG_MULTI_SZ, data.data(), DWORD(data.size())) == TRUE;
}

BOOL SECRegistry::SetValue(const char* value_name, const CString& value) { return SetStringValue(value_name, value); }
BOOL SECRegistry::SetValue(const char* value_name, const CStringArray& values) {
  return SetMultiStringValue(value_name, values);
}
BOOL SECRegistry::SetValue(const char* value_name, DWORD value) { return SetDWordValue(value_name, value); }
BOOL SECRegistry::SetValue(const char* value_name, const CByteArray& bytes) {
  return SetBinaryValue(value_name, bytes);
}

// Hive files, key security and change notification do not exist for this store.
BOOL SECRegistry::GetKeySecurity(DWORD, void* descriptor, DWORD*) {
  // A null required argument gives ERROR_INVALID_PARAMETER; otherwise each of these calls fails
  // with ERROR_CALL_NOT_IMPLEMENTED.
  return Result(descriptor ? ERROR_CALL_NOT_IMPLEMENTED : ERROR_INVALID_PARAMETER);
}
BOOL SECRegistry::SetKeySecurity(const DWORD&, void* descriptor) {
  return Result(descriptor ? ERROR_CALL_NOT_IMPLEMENTED : ERROR_INVALID_PARAMETER);
}
BOOL SECRegistry::LoadKey(const char* sub_key, const char* file) {
  return Result(sub_key && file ? ERROR_CALL_NOT_IMPLEMENTED : ERROR_INVALID_PARAMETER);
}
BOOL SECRegistry::UnLoadKey(const char* sub_key) {
  return Result(sub_key ? ERROR_CALL_NOT_IMPLEMENTED : ERROR_INVALID_PARAMETER);
}
BOOL SECRegistry::SaveKey(const char* file, void*) {
  return Result(file ? ERROR_CALL_NOT_IMPLEMENTED : ERROR_INVALID_PARAMETER);
}
BOOL SECRegistry::RestoreKey(const char* file, DWORD) {
  return Result(file ? ERROR_CALL_NOT_IMPLEMENTED : ERROR_INVALID_PARAMETER);
}
BOOL SECRegistry::ReplaceKey(const char* sub_key, const char* new_file, const char* old_file) {
  return Result(sub_key && new_file && old_file ? ERROR_CALL_NOT_IMPLEMENTED : ERROR_INVALID_PARAMETER);
}
BOOL SECRegistry::NotifyChange(void*, DWORD, BOOL, BOOL) { return Result(ERROR_CALL_NOT_IMPLEMENTED); }
