/*
 * Drags topics out of the program's lists and views, and accepts them when they are dropped on one
 * of them. A drag is built by BuildTopicDrag: it always carries the topic block in the registered
 * topic format, plus either citation text or the engine's rendering of the topic, and RunTopicDrag
 * runs it with a CTopicOleDropSource that shows the program's own cursors. On the receiving side,
 * CTopicOleDropTarget turns each enter, over and drop call into a DropContext through Describe.
 * The topicdrag decision functions pick the effect or action from that context; OnDragEnter stores
 * an effect in m_dropEffect that OnDragOver passes back to them.
 */
#include "navigation/topic_ole.h"

#include <string>
#include <vector>

#include "engine/frame/clipboard_render.h"
#include "navigation/bookmark_tab.h"
#include "navigation/custom_tab.h"
#include "navigation/du_tab.h"
#include "navigation/nav_bar.h"
#include "toolkit/frame/sec_3d_tab_ctrl.h"
#include "navigation/nav_commands.h"
#include "navigation/topic_citation.h"
#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/shell/clipboard.h"
#include "platform/win/virtual_keys.h"
#include "shell/lumo_app.h"
#include "shell/lumo_kal_doc.h"
#include "shell/main_frame.h"
#include "shell/view/lumo_kal_view.h"
#include "shell/view/mv_dummy.h"

namespace {

// Resource ids of the cursors GiveFeedback shows for copy, move and link; a cursor that fails to
// load leaves the system's cursor for that effect.
constexpr UINT kCopyCursor = 303;
constexpr UINT kMoveCursor = 309;
constexpr UINT kLinkCursor = 304;

// Null when the running application is not a CLumoApp; callers then read no records, so a drop
// carries no topic and a drag carries only its bare topic block.
const shell::ContentsIndexReader* Catalog() {
  auto* app = dynamic_cast<CLumoApp*>(AfxGetApp());
  return app ? &app->GetCatalog() : nullptr;
}

CRect ScreenRect(CWnd* window) {
  CRect rect;
  if (window && window->m_hWnd) window->GetWindowRect(&rect);
  return rect;
}

// The main window's sheet area (the client area the bars leave free) on the screen.
CRect SheetArea() {
  auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  if (!main || !main->m_hWndMDIClient) return {};
  CRect rect;
  ::GetWindowRect(main->m_hWndMDIClient, &rect);
  return rect;
}

// A drag held over a tab of "Spisy" brings that tab forward, so that the drop can go into it (an
// act onto "Segregator").
void RevealTabUnder(CWnd* pWnd, CPoint point) {
  CIndexWnd* lists = navcmd::FindIndexWnd();
  SEC3DTabControl* tabs = lists ? lists->GetTabWindow().Get3DTabControl() : nullptr;
  // Acts only while the cursor is on the tab strip's own window, and switches only to a tab that
  // is not already in front, because OnDragOver calls this on every move.
  if (!tabs || !tabs->m_hWnd || !pWnd || !pWnd->m_hWnd) return;
  CPoint screen = point;
  pWnd->ClientToScreen(&screen);
  if (::WindowFromPoint(screen) != tabs->m_hWnd) return;
  CPoint client = screen;
  tabs->ScreenToClient(&client);
  const int index = tabs->TabFromPoint(client);
  if (index >= 0 && index != lists->GetActiveTab()) lists->ActivateTab(index);
}

}  // namespace

// --- Data and drop sources ------------------------------------------------------------------------

CTopicOleDataSource::~CTopicOleDataSource() = default;

BOOL CTopicOleDropSource::OnBeginDrag(CWnd* pWnd) {
  // The cursors are loaded on the first drag this source starts. The flag is set even without an
  // application object, so a failed load is not retried.
  if (!m_bLoaded) {
    CWinApp* app = AfxGetApp();
    if (app) {
      m_hCopy = app->LoadCursor(kCopyCursor);
      m_hMove = app->LoadCursor(kMoveCursor);
      m_hLink = app->LoadCursor(kLinkCursor);
    }
    m_bLoaded = TRUE;
  }
  return COleDropSource::OnBeginDrag(pWnd);
}

SCODE CTopicOleDropSource::GiveFeedback(DROPEFFECT dropEffect) {
  HCURSOR cursor = nullptr;
  // The scroll bit is masked off so that a copy made while the target scrolls still gets the copy
  // cursor; no effect or a mix of effects falls back to the default feedback.
  switch (dropEffect & ~DROPEFFECT_SCROLL) {
    case DROPEFFECT_COPY: cursor = m_hCopy; break;
    case DROPEFFECT_MOVE: cursor = m_hMove; break;
    case DROPEFFECT_LINK: cursor = m_hLink; break;
    default: break;
  }
  if (!cursor) return COleDropSource::GiveFeedback(dropEffect);
  ::SetCursor(cursor);
  return S_OK;
}

// --- The drop target -------------------------------------------------------------------------------

CTopicOleDropTarget::CTopicOleDropTarget() : m_cfTopicInfo(topicdrag::TopicInfoFormat()) {}

CTopicOleDropTarget::~CTopicOleDropTarget() = default;

// Builds the context the topicdrag decision functions work from: the Ctrl key, the topic read from
// the data object, whether the drag started in this same window, which kind of window is under the
// cursor, and whether the point lies in that window's drop zone.
topicdrag::DropContext CTopicOleDropTarget::Describe(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                                     CPoint point) {
  using topicdrag::DropWindow;
  topicdrag::DropContext c;
  c.ctrl = (dwKeyState & MK_CONTROL) != 0;
  const shell::ContentsIndexReader* catalog = Catalog();
  if (catalog && pDataObject && pDataObject->IsDataAvailable(m_cfTopicInfo)) {
    c.has_info = topicdrag::ReadDroppedTopic(pDataObject->GetData(m_cfTopicInfo), *catalog, c.info);
  }
  // The block carries a token of the window the drag started in, so a drop back onto that window
  // can be told apart.
  c.from_self = c.has_info && c.info.source_window == topicdrag::WindowToken(pWnd);
  CPoint screen = point;
  if (pWnd && pWnd->m_hWnd) pWnd->ClientToScreen(&screen);
  // The main frame, and any window not matched below, keep the sheet area as their zone; the lists
  // and the view narrow it to their own control.
  m_rectZone = SheetArea();
  if (auto* bookmarks = dynamic_cast<CBookmarkTab*>(pWnd)) {
    c.window = DropWindow::Bookmarks;
    m_rectZone = ScreenRect(&bookmarks->GetList());
  } else if (auto* library = dynamic_cast<CDUTab*>(pWnd)) {
    c.window = DropWindow::Library;
    m_rectZone = ScreenRect(&library->GetTree());
  } else if (auto* binder = dynamic_cast<CCustomTab*>(pWnd)) {
    c.window = DropWindow::Binder;
    c.binder_open = binder->IsBinderOpen();
    m_rectZone = ScreenRect(&binder->GetTree());
  } else if (dynamic_cast<CLumoKALView*>(pWnd)) {
    c.window = DropWindow::View;
    m_rectZone = ScreenRect(pWnd);
  } else if (dynamic_cast<CMainFrame*>(pWnd)) {
    c.window = DropWindow::MainFrame;
  }
  // The point comes in client coordinates and the zone in screen coordinates, hence the conversion
  // above.
  c.in_zone = m_rectZone.PtInRect(screen) != FALSE;
  return c;
}

DROPEFFECT CTopicOleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                            CPoint point) {
  RevealTabUnder(pWnd, point);
  const topicdrag::DropContext c = Describe(pWnd, pDataObject, dwKeyState, point);
  // The effect chosen on entering is kept for OnDragOver, which decides from the fresh context and
  // this stored value.
  m_dropEffect = topicdrag::RememberedEffect(c);
  return topicdrag::EnterEffect(c);
}

DROPEFFECT CTopicOleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                           CPoint point) {
  RevealTabUnder(pWnd, point);
  return topicdrag::OverEffect(Describe(pWnd, pDataObject, dwKeyState, point), m_dropEffect);
}

BOOL CTopicOleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT, CPoint point) {
  // OnDrop gets no key state, so the Ctrl key is read from the keyboard at the moment of the drop.
  const DWORD keys = (::GetKeyState(VK_CONTROL) & 0x8000) ? MK_CONTROL : 0;
  const topicdrag::DropContext c = Describe(pWnd, pDataObject, keys, point);
  const int32_t record = c.info.record;
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  // Each cast takes pWnd to be the class that Describe matched with dynamic_cast for the window
  // kind that leads to this action.
  switch (topicdrag::ActionForDrop(c)) {
    case topicdrag::DropAction::AddBookmark:
      static_cast<CBookmarkTab*>(pWnd)->AddBookmark(record);
      return TRUE;
    case topicdrag::DropAction::LocateInLibrary:
      static_cast<CDUTab*>(pWnd)->GetTree().LocateRecord(record, nullptr);
      return TRUE;
    case topicdrag::DropAction::AddToBinder:
      return static_cast<CCustomTab*>(pWnd)->AddAct(record);
    case topicdrag::DropAction::ShowInView:
      return static_cast<CLumoKALView*>(pWnd)->JumpToTopicNumber(record, shell::view::kJumpOrdinary, 0);
    case topicdrag::DropAction::OpenInNewSheet:
      // Opening in a new sheet needs a current work; the topic is saved on it before it is opened.
      if (!work) return FALSE;
      work->SetSavedTopic(record);
      return work->OpenTopic(record, shell::view::kJumpOpenRecord, 0);
    case topicdrag::DropAction::Refuse: break;
  }
  return FALSE;
}

// --- Starting a drag ------------------------------------------------------------------------------

namespace topicdrag {

UINT TopicInfoFormat() {
  // Registered on first use and reused. A registered name gives the same id in every process, so
  // another instance of the program can read the block.
  static const UINT format = ::RegisterClipboardFormat(kTopicInfoFormat);
  return format;
}

TopicInfoBlock MakeTopicInfo(int32_t record, const void* source, int32_t kind) {
  TopicInfoBlock block{record, WindowToken(source), 0, kind};
  shell::ContentsRecord r;
  // The level stays 0 when the catalogue is missing or cannot read the record.
  if (const shell::ContentsIndexReader* catalog = Catalog(); catalog && catalog->ReadRecord(record, r)) {
    block.level = r.level;
  }
  return block;
}

void OfferTopicInfo(COleDataSource& data, const TopicInfoBlock& block) {
  data.CacheData(TopicInfoFormat(), EncodeTopicInfo(block));
}

void OfferText(COleDataSource& data, std::string_view text) {
  // Only the text before the first NUL is offered, and empty text is not offered at all, so a
  // target never receives an empty text format.
  text = text.substr(0, text.find('\0'));
  if (text.empty()) return;
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  data.CacheData(CF_TEXT, bytes);
  // CF_TEXT above gets the code page 1250 bytes with a closing zero; this second copy, converted
  // by to_utf8 and zero-terminated, is cached as CF_UNICODETEXT.
  const std::string utf8 = base::cp1250::to_utf8(text);
  bytes.assign(utf8.begin(), utf8.end());
  bytes.push_back(0);
  data.CacheData(CF_UNICODETEXT, bytes);
}

void OfferRendered(COleDataSource& data, const medview::ClipFormatTable& table) {
  const uint32_t rtf = medview::MvRtfClipFormat();
  for (const medview::ClipFormatItem& item : table.items) {
    if (item.format == medview::kClipFormatText) {
      OfferText(data, std::string_view(reinterpret_cast<const char*>(item.data.data()), item.data.size()));
    } else if (item.format == rtf && rtf != 0) {
      data.CacheData(item.format, item.data);
    } else if (char name[2]; item.format != TopicInfoFormat() &&
                             ::GetClipboardFormatName(item.format, name, sizeof name) > 0) {
      data.CacheData(item.format, item.data);
    }
  }
}

namespace {

// The rendering of the topic `record` in the off-screen pane: its heading (the non-scrolling
// region), or with `unit` its whole editorial unit. A topic without a heading region carries its
// heading at the start of its text and is rendered whole. Null when the engine cannot show or
// render it.
medview::ClipFormatTablePtr RenderTopic(int32_t record, bool unit) {
  // The pane exists only for this rendering and is destroyed on return.
  CMvDummy pane;
  if (!pane.Create(nullptr)) return nullptr;
  // A heading request that fails is retried as the whole topic, for topics whose heading sits at
  // the start of their text.
  const BOOL shown = pane.ShowTopicNumber(record, unit ? TRUE : FALSE) || (!unit && pane.ShowTopicNumber(record, TRUE));
  if (!shown || !pane.Relayout()) return nullptr;
  return medview::MvRenderClipFormats(pane.GetViewer(), FALSE, 0, nullptr);
}

}  // namespace

void BuildTopicDrag(COleDataSource& data, int32_t record, const void* source, int32_t kind, int copy_format,
                    bool ctrl) {
  // The topic block is offered before the catalogue is consulted, so even a record that cannot be
  // read can still be dropped on the program's own windows.
  OfferTopicInfo(data, MakeTopicInfo(record, source, kind));
  const shell::ContentsIndexReader* catalog = Catalog();
  shell::ContentsRecord r;
  if (!catalog || !catalog->ReadRecord(record, r)) return;
  if (copy_format == kCopyCitation || copy_format == kCopyRow) {
    shell::ActDescription d;
    catalog->Describe(record, d);
    // A record the catalogue cannot describe (no level of its own to cite) gives no text.
    const bool described = r.level >= 1 && r.level < shell::kContentsLevels && d.records[size_t(r.level)] == record;
    if (described) OfferText(data, CitationText(d, r.level, copy_format));
  } else if (copy_format == kCopyRendered || copy_format == kCopyRenderedUnit) {
    // The whole editorial unit is rendered only when that format is asked for and Ctrl is held;
    // otherwise only the heading is rendered.
    const bool unit = copy_format == kCopyRenderedUnit && ctrl;
    if (medview::ClipFormatTablePtr table = RenderTopic(record, unit)) OfferRendered(data, *table);
  }
}

DROPEFFECT RunTopicDrag(COleDataSource& data) {
  // The drop source lives on the stack for the whole modal DoDragDrop loop, which returns the
  // effect the target finally chose.
  CTopicOleDropSource drop_source;
  return data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK | DROPEFFECT_SCROLL, nullptr,
                         &drop_source);
}

}  // namespace topicdrag
