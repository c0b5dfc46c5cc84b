/*
 * Implements the places a work keeps. Each item holds a topic, a text position, a scroll position
 * and an index into a process-wide pool of title file names. Serialize writes the pooled name
 * itself, and reading puts the name back into the pool to get an index for this run; derived items
 * add their fields after the base form. ShowInWork and ShowInView compare the item's file name
 * with the open library title's: on a match they jump within that title, otherwise they open the
 * named title at the stored text position.
 */
#include "shell/work_items.h"

#include <cctype>

#include "engine/frame/scrolling.h"
#include "engine/frame/topic_layout.h"
#include "engine/medview/engine_titles.h"
#include "platform/base/cp1250.h"
#include "shell/library_title.h"
#include "shell/lumo_kal_doc.h"
#include "shell/view/lumo_kal_view.h"

IMPLEMENT_SERIAL(CMvHistoryItem, CObject, 1)
IMPLEMENT_SERIAL(CMvBookmarkItem, CMvHistoryItem, 1)
IMPLEMENT_SERIAL(CMvPrintmarkItem, CMvHistoryItem, 1)

namespace {

// Written before the base fields and again before each derived class's fields; reading takes it
// and ignores it.
constexpr uint16_t kItemVersion = 1;

// A function-local static, built on first use and shared by every item, so indexes stay valid for
// the whole run.
CStringArray& Pool() {
  static CStringArray pool;
  return pool;
}

// Keeps what follows the last '/' or '\\': "C:\\lib\\A.TTL" gives "A.TTL", and a name without
// either separator stays whole.
std::string_view BaseName(std::string_view path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

int TitleNamePool::IndexOf(title::TitleHandle* title) {
  if (!title) return -1;
  char name[260] = {};
  // A failed query leaves an empty name, which still gets its own pool entry. The last byte is
  // zeroed so the text always ends inside the buffer.
  if (medview::MvGetTitleInfo(title, 106, sizeof name, name, sizeof name) <= 0) name[0] = '\0';
  name[sizeof name - 1] = '\0';
  return IndexOfName(CString(base::cp1250::from_utf8(name)));
}

int TitleNamePool::IndexOfName(const CString& name) {
  CStringArray& pool = Pool();
  // A linear search with exact comparison, so "a.ttl" and "A.TTL" get two indexes even though
  // SameTitleFile treats them as one file.
  for (int i = 0; i < int(pool.GetSize()); ++i) {
    if (pool[i] == name) return i;
  }
  return int(pool.Add(name));
}

CString TitleNamePool::NameAt(int index) {
  const CStringArray& pool = Pool();
  return index >= 0 && index < int(pool.GetSize()) ? pool[index] : CString();
}

int TitleNamePool::GetCount() { return int(Pool().GetSize()); }

void TitleNamePool::RemoveAll() { Pool().RemoveAll(); }

bool SameTitleFile(const CString& stored, const CString& open) {
  const std::string_view a = BaseName(stored.view()), b = BaseName(open.view());
  // An empty stored base name never matches, not even an empty open one.
  if (a.empty() || a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// --- Places --------------------------------------------------------------------------------------

CMvHistoryItem::CMvHistoryItem(int32_t topic, int32_t position, int32_t scroll, title::TitleHandle* title)
    : m_nTopic(topic), m_nTitleIndex(TitleNamePool::IndexOf(title ? title : LibraryTitle())),
      m_nPosition(position) {
  SetScrollPos(scroll);
}

CMvHistoryItem::CMvHistoryItem(medview::ViewerHandle viewer, title::TitleHandle* title) {
  if (!title) title = LibraryTitle();
  m_nTitleIndex = TitleNamePool::IndexOf(title);
  // Without a viewer only the title index is set; the topic and position keep 0 and the top record
  // keeps -1.
  if (!viewer) return;
  m_nTopic = frame::MvGetCurrentTopic(viewer);
  m_nPosition = medview::MvTopicNumberToPosition(title, m_nTopic);
  // The thumb of the line at the top, also where the text's end shows: a window of another height
  // comes back to the line, not to the end.
  SetScrollPos(medview::MvGetPlaceThumb(viewer));
  // The top record is filled only here and never stored, so items read from a file keep -1 and
  // rely on the scroll position alone.
  frame::MvGetTopicPosition(viewer, &m_nTopRecord, nullptr, &m_nTopFraction);
}

BOOL CMvHistoryItem::ShowInWork() const {
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (!work) return FALSE;
  const CString name = TitleNamePool::NameAt(m_nTitleIndex);
  title::TitleHandle* open = LibraryTitle();
  // Looking up the open title's name goes through the pool, which adds that name when it is new.
  if (open && SameTitleFile(name, TitleNamePool::NameAt(TitleNamePool::IndexOf(open)))) {
    if (!work->OpenTopic(m_nTopic, shell::view::kJumpStoredPlace, m_nScrollPos)) return FALSE;
    // The very line the text showed at its top, where the scroll position is only an estimate.
    CLumoKALView* view = work->GetCurrentTextView();
    // The exact top line is applied only when the view really shows the item's topic after the
    // jump.
    if (view && m_nTopRecord >= 0 && view->GetTextPane().GetCurrentTopic() == m_nTopic) {
      view->ShowTextTop(m_nTopRecord, m_nTopFraction);
    }
    return TRUE;
  }
  return work->OpenTitleAt(name, m_nPosition, shell::view::kJumpStoredPlace) != nullptr;
}

BOOL CMvHistoryItem::ShowInView(CLumoKALView* view) const {
  if (!view) return FALSE;
  const CString name = TitleNamePool::NameAt(m_nTitleIndex);
  title::TitleHandle* open = LibraryTitle();
  // Unlike ShowInWork, an item without a title index (-1) is taken to belong to the open title.
  if (open && (m_nTitleIndex < 0 || SameTitleFile(name, TitleNamePool::NameAt(TitleNamePool::IndexOf(open))))) {
    if (!view->JumpTo(m_nPosition, shell::view::kJumpStoredPlace, m_nScrollPos)) return FALSE;
    if (m_nTopRecord >= 0) view->ShowTextTop(m_nTopRecord, m_nTopFraction);
    return TRUE;
  }
  CLumoKALDoc* work = view->GetWork();
  return work && work->OpenTitleAt(name, m_nPosition, shell::view::kJumpStoredPlace) != nullptr;
}

void CMvHistoryItem::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kItemVersion << TitleNamePool::NameAt(m_nTitleIndex) << m_nPosition << m_nScrollPos << m_nTopic;
  } else {
    uint16_t version = 0;
    CString name;
    // Fields are read in exactly the order they are stored; a negative stored scroll position
    // becomes 0 on the next line.
    ar >> version >> name >> m_nPosition >> m_nScrollPos >> m_nTopic;
    m_nTitleIndex = TitleNamePool::IndexOfName(name);
    SetScrollPos(m_nScrollPos);
  }
}

CMvBookmarkItem::CMvBookmarkItem(const CString& name, medview::ViewerHandle viewer, title::TitleHandle* title,
                                 const CString& text)
    : CMvHistoryItem(viewer, title), m_strName(name), m_strText(text) {}

void CMvBookmarkItem::Serialize(CArchive& ar) {
  // The base form comes first in both directions, so the base's fields sit before this class's own
  // version word.
  CMvHistoryItem::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kItemVersion << m_strName << m_strText;
  } else {
    uint16_t version = 0;
    ar >> version >> m_strName >> m_strText;
  }
}

CMvPrintmarkItem::CMvPrintmarkItem(medview::ViewerHandle viewer, title::TitleHandle* title, int32_t kind)
    : CMvHistoryItem(viewer, title), m_nKind(kind) {}

void CMvPrintmarkItem::Serialize(CArchive& ar) {
  CMvHistoryItem::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kItemVersion << m_nKind;
  } else {
    uint16_t version = 0;
    ar >> version >> m_nKind;
  }
}
