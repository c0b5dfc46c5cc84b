/*
 * Keeps the user settings as four registry strings of comma-separated decimals, and counts a
 * work's statistics. Each stored string is a named, ordered list of member pointers, which
 * ParseString and FormatString walk field by field. Load parses all four strings, then Clamp puts
 * any out-of-range value back to a new instance's default; Save writes each string from
 * FormatString. Each statistics counter marks the current work modified before it changes.
 */
#include "shell/user_data.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

#include "shell/lumo_kal_doc.h"
#include "toolkit/frame/registry.h"

namespace {

// Load reads and Save writes this key under HKEY_LOCAL_MACHINE.
constexpr const char* kSettingsKey = "Software\\Fenwar\\LumoKAL";

using Field = std::variant<int32_t CUserData::*, uint32_t CUserData::*, uint8_t CUserData::*, uint16_t CUserData::*>;

// A registry value's name and the fields its string holds, in order.
struct StoredString {
  const char* name;
  std::span<const Field> fields;
};

// The order here is the order of the numbers in the stored string. Reordering or inserting fields
// changes which member an existing string fills.
constexpr Field kUserData[] = {
    &CUserData::m_nNotesWidth,   &CUserData::m_nNearDistance,      &CUserData::m_bOffice97,
    &CUserData::m_nUnusedSwitch, &CUserData::m_bSounds,            &CUserData::m_bTipAtStart,
    &CUserData::m_bGreyOutsideBinder, &CUserData::m_nWorkbookMode, &CUserData::m_nPollMessages,
    &CUserData::m_nMaxSheets,    &CUserData::m_nMarginLeft,        &CUserData::m_nMarginRight,
    &CUserData::m_nMarginTop,    &CUserData::m_nMarginBottom,
};
constexpr Field kColorPreferences[] = {
    &CUserData::m_bTipArt,      &CUserData::m_bTipArtW,      &CUserData::m_bTipDU,        &CUserData::m_bTipPoz,
    &CUserData::m_bTrackLinks,  &CUserData::m_bNegativeLinks, &CUserData::m_crColorA,     &CUserData::m_crColorB,
    &CUserData::m_crColorC,     &CUserData::m_bBoldDU,       &CUserData::m_bBoldPoz,      &CUserData::m_bBoldArt,
    &CUserData::m_bBoldArtW,    &CUserData::m_crLinkDU,      &CUserData::m_crLinkPoz,     &CUserData::m_crLinkArt,
    &CUserData::m_crLinkArtW,   &CUserData::m_crNegativeLink, &CUserData::m_bHighlightDU, &CUserData::m_bHighlightPoz,
    &CUserData::m_bHighlightArt, &CUserData::m_bHighlightArtW,
};
constexpr Field kPrnPreferences[] = {
    &CUserData::m_bNotesColumn,   &CUserData::m_bFooterDate,    &CUserData::m_bActHeader,
    &CUserData::m_bExtendedInfo,  &CUserData::m_bFooterPerson,  &CUserData::m_bSmoothScroll,
    &CUserData::m_bUnitPerPage,   &CUserData::m_bPageNumbers,   &CUserData::m_bAppendResults,
    &CUserData::m_bShortActNumber, &CUserData::m_bFooterWorkTitle, &CUserData::m_bHoverLook,
    &CUserData::m_bAutostart,
};
constexpr Field kNewPreferences[] = {
    &CUserData::m_nUnusedValue, &CUserData::m_bCopyFormatted, &CUserData::m_bCtrlCopyUnit,
    &CUserData::m_bHistoryDelay, &CUserData::m_nHistoryDelay, &CUserData::m_nCopyFormat,
};
// Load and Save walk this table in order, and Find matches its names with a case-sensitive strcmp.
constexpr StoredString kStrings[] = {
    {"UserData", kUserData},
    {"ColorPreferences", kColorPreferences},
    {"PrnPreferences", kPrnPreferences},
    {"NewPreferences", kNewPreferences},
};

// The switches: each is 0 or 1.
constexpr Field kSwitches[] = {
    &CUserData::m_bTipArt,        &CUserData::m_bTipArtW,         &CUserData::m_bTipDU,
    &CUserData::m_bTipPoz,        &CUserData::m_bTrackLinks,      &CUserData::m_bNegativeLinks,
    &CUserData::m_bBoldDU,        &CUserData::m_bBoldPoz,         &CUserData::m_bBoldArt,
    &CUserData::m_bBoldArtW,      &CUserData::m_bHighlightDU,     &CUserData::m_bHighlightPoz,
    &CUserData::m_bHighlightArt,  &CUserData::m_bHighlightArtW,   &CUserData::m_bHoverLook,
    &CUserData::m_bAutostart,     &CUserData::m_bSounds,          &CUserData::m_bTipAtStart,
    &CUserData::m_bOffice97,      &CUserData::m_bGreyOutsideBinder, &CUserData::m_bNotesColumn,
    &CUserData::m_bFooterDate,    &CUserData::m_bActHeader,       &CUserData::m_bExtendedInfo,
    &CUserData::m_bFooterPerson,  &CUserData::m_bUnitPerPage,     &CUserData::m_bSmoothScroll,
    &CUserData::m_bPageNumbers,   &CUserData::m_bAppendResults,   &CUserData::m_bShortActNumber,
    &CUserData::m_bFooterWorkTitle, &CUserData::m_bCopyFormatted, &CUserData::m_bCtrlCopyUnit,
    &CUserData::m_bHistoryDelay,
};

// nullptr for an unknown name, which ParseString reports as FALSE and FormatString as an empty
// string.
const StoredString* Find(const char* name) {
  for (const StoredString& s : kStrings) {
    if (std::strcmp(s.name, name) == 0) return &s;
  }
  return nullptr;
}

// One decimal as the C library's "%d" reads it: blanks, an optional sign, digits. The value keeps
// its low 32 bits; false when no digit follows.
bool ReadDecimal(const std::string& text, size_t& at, uint32_t& value) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
    ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  const size_t first = at;
  uint32_t v = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') v = v * 10 + uint32_t(text[at++] - '0');
  if (at == first) return false;
  // Example: "-1" gives 0xFFFFFFFF, which an int32_t field then reads as -1.
  value = negative ? 0u - v : v;
  return true;
}

// A value outside [low, high] is not trusted: the field takes what a new installation has.
template <typename T>
void ResetOutside(T& field, T low, T high, T fallback) {
  // Example: a left margin of 250 against [0, 100] takes the default's left margin.
  if (field < low || field > high) field = fallback;
}

// A colour is 0x00BBGGRR: a value with bits above is not a colour.
void ResetColour(uint32_t& colour, uint32_t fallback) {
  // Example: 0x00FF8040 is kept; 0x01000000 is reset.
  if (colour > 0xFFFFFFu) colour = fallback;
}

}  // namespace

// FALSE for an unknown name or a malformed string. Fields are assigned as they are read, so a
// string that breaks partway leaves the earlier fields changed and the later ones as they were. An
// empty string changes nothing and counts as success. Text after the last field is not looked at.
BOOL CUserData::ParseString(const char* value_name, const std::string& text) {
  const StoredString* stored = Find(value_name);
  if (!stored) return FALSE;
  if (text.empty()) return TRUE;
  size_t at = 0;
  for (size_t i = 0; i < stored->fields.size(); ++i) {
    if (i > 0) {
      if (at >= text.size() || text[at] != ',') return FALSE;
      ++at;
    }
    uint32_t value = 0;
    if (!ReadDecimal(text, at, value)) return FALSE;
    // Each value is cast to the member's own type, so narrow fields keep their low bits (300 in a
    // uint8_t becomes 44).
    std::visit([&](auto member) { this->*member = static_cast<std::remove_reference_t<decltype(this->*member)>>(value); },
               stored->fields[i]);
  }
  return TRUE;
}

// Empty for an unknown name. int32_t fields print signed and the others unsigned, so a uint8_t is
// written as a number, not a character.
std::string CUserData::FormatString(const char* value_name) const {
  const StoredString* stored = Find(value_name);
  if (!stored) return {};
  std::string out;
  for (const Field& field : stored->fields) {
    if (!out.empty()) out += ',';
    std::visit(
        [&](auto member) {
          const auto value = this->*member;
          if constexpr (std::is_same_v<decltype(value), const int32_t>) {
            out += std::to_string(value);
          } else {
            out += std::to_string(uint32_t(value));
          }
        },
        field);
  }
  return out;
}

void CUserData::Clamp() {
  // A default-constructed instance supplies every fallback.
  const CUserData d;
  ResetOutside(m_nMaxSheets, kMinSheets, kMaxSheets, d.m_nMaxSheets);
  ResetOutside(m_nPollMessages, 1, 100000, d.m_nPollMessages);
  // The explicit type is needed because 1 and 100 are int while the field is uint16_t, which would
  // leave T ambiguous.
  ResetOutside<uint16_t>(m_nNearDistance, 1, 100, d.m_nNearDistance);
  ResetOutside(m_nMarginLeft, 0, 100, d.m_nMarginLeft);
  ResetOutside(m_nMarginTop, 0, 100, d.m_nMarginTop);
  ResetOutside(m_nMarginRight, 0, 100, d.m_nMarginRight);
  ResetOutside(m_nMarginBottom, 0, 100, d.m_nMarginBottom);
  ResetOutside(m_nNotesWidth, 0, 150, d.m_nNotesWidth);
  ResetOutside(m_nCopyFormat, 1, 4, d.m_nCopyFormat);
  ResetOutside(m_nHistoryDelay, 0, 3600, d.m_nHistoryDelay);
  ResetOutside(m_nWorkbookMode, 0, 1, d.m_nWorkbookMode);
  for (auto [colour, fallback] : {std::pair{&m_crColorA, d.m_crColorA}, {&m_crColorB, d.m_crColorB},
                                  {&m_crColorC, d.m_crColorC}, {&m_crLinkDU, d.m_crLinkDU},
                                  {&m_crLinkPoz, d.m_crLinkPoz}, {&m_crLinkArt, d.m_crLinkArt},
                                  {&m_crLinkArtW, d.m_crLinkArtW}, {&m_crNegativeLink, d.m_crNegativeLink}}) {
    ResetColour(*colour, fallback);
  }
  // Each switch above 1 returns to its default. A stored "-1" in an unsigned switch reads as its
  // type's maximum and is reset as well.
  for (const Field& f : kSwitches) {
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(this->*member)>;
          ResetOutside<T>(this->*member, 0, 1, d.*member);
        },
        f);
  }
}

// FALSE without changes, and without Clamp, if the key cannot be opened. FALSE also if any string
// fails to parse. A missing value parses as empty and keeps its fields. Clamp runs after all four
// strings so that partly parsed or out-of-range values are repaired.
BOOL CUserData::Load() {
  SECRegistry registry;
  if (!registry.Connect(HKEY_LOCAL_MACHINE) || !registry.Open(kSettingsKey, KEY_READ)) return FALSE;
  BOOL complete = TRUE;
  for (const StoredString& s : kStrings) {
    CString text;
    if (!registry.QueryStringValue(s.name, text)) text.Empty();
    if (!ParseString(s.name, text.str())) complete = FALSE;
  }
  registry.Close();
  Clamp();
  return complete;
}

void CUserData::Save() {
  SECRegistry registry;
  // Nothing is written if the key cannot be opened or created.
  if (!registry.Connect(HKEY_LOCAL_MACHINE) || !registry.Create(kSettingsKey)) return;
  for (const StoredString& s : kStrings) registry.SetStringValue(s.name, CString(FormatString(s.name)));
  registry.Close();
}

// --- Statistics ------------------------------------------------------------------------------------

namespace {
// Each counter change dirties the current work. Without a current work only the counter changes.
void MarkWorkModified() {
  if (CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork()) work->SetModifiedFlag(TRUE);
}
}  // namespace

void CDocumentData::CountSearch() {
  MarkWorkModified();
  ++m_nSearches;
}

void CDocumentData::CountPrintedPages(int pages) {
  MarkWorkModified();
  // A negative page count adds nothing.
  m_nPrintedPages += uint32_t(std::max(pages, 0));
}

void CDocumentData::CountOpenedTopic() {
  MarkWorkModified();
  ++m_nOpenedTopics;
}

void CDocumentData::AccumulateWorkTime() {
  const CTime now = CTime::GetCurrentTime();
  // Adds the time since the last measurement (never a negative span, even if the clock went back)
  // and measures again from now. Reset sets the first starting point.
  m_tsWorkTime += CTimeSpan(std::max<int64_t>(now.GetTime() - m_tMeasured.GetTime(), 0));
  m_tMeasured = now;
}

void CDocumentData::Reset(const CString& author) {
  // The three times start at the same moment and all three counters go back to 0.
  m_tMeasured = m_tCreated = m_tModified = CTime::GetCurrentTime();
  m_tsWorkTime = CTimeSpan();
  m_nSearches = m_nPrintedPages = m_nOpenedTopics = 0;
  m_strTitle = CString("Nowa praca");
  m_strAuthor = author;
}
