/*
 * Implements a window pane that shows library text through a viewer handle and turns mouse,
 * keyboard, timer and menu input into link actions. A pane gets its viewer from AttachViewer
 * (fresh or cloned), lays it out with Layout and paints it through Draw; FreeViewer and Detach
 * undo this. Link handling runs from a hit test (HotspotAt or LookUpHotspot) into OnHotspot, which
 * runs a picture macro, follows a jump or shows a pop-up pane. The hovered or right-clicked link
 * is kept in m_saved and shared by the hover timer, the drag timer, the frame drawn round a link
 * and the context-menu commands, which hit-test again at a point just inside its rectangle. Link
 * styles are written into the viewer's style sheet from the user's settings, and the styles left
 * plain are recorded in a bitmask that makes their links inert.
 */
#include "shell/view/mv_pane.h"

#include <vector>

#include "engine/frame/clipboard_render.h"
#include "engine/frame/hit_marks.h"
#include "engine/frame/inserted_objects.h"
#include "engine/frame/painting.h"
#include "engine/frame/scrolling.h"
#include "engine/frame/selection.h"
#include "engine/frame/topic_layout.h"
#include "engine/medview/engine_titles.h"
#include "engine/medview/viewer_embeds.h"
#include "engine/medview/viewer_fonts.h"
#include "navigation/act_dlg.h"
#include "navigation/nav_commands.h"
#include "navigation/pane_drag.h"
#include "platform/base/cp1250.h"
#include "platform/framework/menu.h"
#include "platform/gdi/core/dc_api.h"
#include "platform/shell/clipboard.h"
#include "platform/win/cmd_ui.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_api.h"
#include "platform/win/window_dc.h"
#include "resources/app_ids.h"
#include "resources/resource_ids.h"
#include "shell/core/outside_links.h"
#include "shell/library_title.h"
#include "shell/lumo_app.h"
#include "shell/lumo_kal_doc.h"
#include "shell/view/lumo_kal_view.h"
#include "shell/view/mv_panes.h"
#include "shell/view/view_rules.h"

namespace {

// Period in milliseconds of the hover timer; each tick checks the pointer again and then keeps or
// removes a tip, shows one, or draws the link frame.
constexpr UINT kHoverDelay = 650;
// Milliseconds the pointer must have stayed still over link text, counted from m_dwLastLinkMove,
// before a hover tick shows the tip rather than the frame.
constexpr DWORD kHoverRest = 1000;
// The link menu's open commands reuse the shared entry command ids, so the message map routes them
// to this pane.
constexpr UINT ID_LINK_OPEN = resources::ID_ENTRY_OPEN;
constexpr UINT ID_LINK_OPEN_NEW_SHEET = resources::ID_ENTRY_OPEN_NEW_SHEET;
// Longest style name SetStyleByName accepts.
constexpr UINT kStyleNameLimit = 64;

// Window services handed to the viewer library in MvPaneClassName; the client-rect one reports
// false for a handle that no longer names a window instead of asking for its rectangle.
HDC PaneGetDC(HWND window) { return ::GetDC(window); }
void PaneReleaseDC(HWND window, HDC hdc) { ::ReleaseDC(window, hdc); }
bool PaneClientRect(HWND window, RECT* rect) { return ::IsWindow(window) && ::GetClientRect(window, rect); }

// The pen and brush of one drawing, restored when it ends.
class SelectedObject {
 public:
  // Selects the object at construction and puts the previous one back at destruction, so the
  // caller can delete its own object once the scope ends (a GDI object must not be deleted while
  // still selected).
  SelectedObject(HDC hdc, HGDIOBJ object) : hdc_(hdc), old_(::SelectObject(hdc, object)) {}
  ~SelectedObject() { ::SelectObject(hdc_, old_); }

 private:
  HDC hdc_;
  HGDIOBJ old_;
};

// The address of the act a link outside the library names, as the library's file of such addresses
// gives it; empty when it gives none.
std::string OutsideLinkAddress(title::TitleHandle* title, uint32_t hash) {
  // code receives the result of loading the file from the title; any nonzero value means no file,
  // and no address is looked up.
  uint16_t code = 0;
  int64_t read = 0;
  const std::vector<uint8_t> file = medview::MvLoadBaggage(title, shell::kOutsideLinksFile, true, 0, 0, &read, &code);
  if (code != 0) return {};
  // The loaded bytes are read as text in place and searched for the entry keyed by the link's
  // hash.
  return shell::OutsideLinkAddress(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), hash);
}

// The sentence naming the act outside the library: "Aktu Dz.U. z 1997 r. Nr 88, poz. 554 nie ma w tej
// bibliotece."; empty without its address.
std::string OutsideActSentence(title::TitleHandle* title, uint32_t hash) {
  const std::string address = OutsideLinkAddress(title, hash);
  if (address.empty()) return {};
  return shell::view::AbsentActSentence(address);
}

// The message of a link to an act the library does not hold, naming the act's address where the
// library's file of such addresses gives it.
std::string OutsideLinkMessage(title::TitleHandle* title, uint32_t hash) {
  // Without an address, the generic sentence is converted from UTF-8 into code page 1250 before it
  // is shown.
  const std::string sentence = OutsideActSentence(title, hash);
  return sentence.empty() ? base::cp1250::from_utf8("Aktu, do którego prowadzi ten odnośnik, nie ma w tej bibliotece.")
                          : sentence;
}

// A hotspot's data (a macro's text) comes back only into room the caller gives the target.
struct HotspotLookup {
  medview::HotspotInfo info;
  medview::HotspotTarget target;
  // Owns the bytes that target.buffer points into; reassigning it moves them, so LookUpHotspot
  // sets buffer again after each assign.
  std::vector<uint8_t> data;
};

// The hotspot under a point, or the one selected with the keyboard (`at` null), with its data;
// false when there is none.
bool LookUpHotspot(medview::ViewerHandle viewer, const POINT* at, HotspotLookup& out) {
  // At most two tries. The first gives 512 bytes; when the viewer reports a dataLength larger than
  // the room given, the second gives exactly that size. For an 800-byte macro, round one reports
  // 800 > 512 and round two gets 800 bytes and succeeds; if the second report is still too large,
  // the lookup fails.
  constexpr int32_t kRoom = 512;
  int32_t needed = kRoom;
  for (int round = 0; round < 2; ++round) {
    out.data.assign(size_t(needed), 0);
    // The target is cleared each round, so a length left from the first call cannot be read as the
    // second call's result.
    out.target = medview::HotspotTarget{};
    out.target.buffer = out.data.data();
    out.target.bufferSize = needed;
    const BOOL found = at ? medview::MvHotspotFromPoint(viewer, at->x, at->y, &out.info, &out.target, nullptr)
                          : medview::MvGetCurrentHotspot(viewer, &out.target, nullptr);
    if (!found) return false;
    if (out.target.dataLength <= out.target.bufferSize) return true;
    needed = out.target.dataLength;
  }
  return false;
}

}  // namespace

// The function-local static runs the setup once, on the first call. The viewer library gets its
// window and clipboard-format services, then the class is either found already registered or
// registered anew with the default window procedure, a white background and double-click messages.
// An empty name comes back when registration fails.
const char* MvPaneClassName() {
  static std::string name = [] {
    medview::MvSetWindowServices(PaneGetDC, PaneReleaseDC, PaneClientRect);
    medview::MvSetClipFormatRegistrar([](const char* format) -> uint32_t { return ::RegisterClipboardFormat(format); });
    WNDCLASS existing{};
    // A class of this name registered earlier is reused rather than registered twice.
    if (::GetClassInfo("AfxMvPane", &existing)) return std::string("AfxMvPane");
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "AfxMvPane";
    return ::RegisterClass(&wc) ? std::string("AfxMvPane") : std::string();
  }();
  return name.c_str();
}

IMPLEMENT_DYNAMIC(CMvPane, CWnd)

BEGIN_MESSAGE_MAP(CMvPane, CWnd)
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_TIMER()
  ON_WM_GETDLGCODE()
  ON_WM_KILLFOCUS()
  ON_WM_ACTIVATE()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(kMsgClosePopups, &CMvPane::OnClosePopupsMessage)
  ON_COMMAND(ID_LINK_OPEN, &CMvPane::OnOpenLink)
  ON_COMMAND(ID_LINK_OPEN_NEW_SHEET, &CMvPane::OnOpenLinkInNewSheet)
  ON_WM_SETFOCUS()
  ON_COMMAND(resources::ID_HOTSPOT_RUN_MACRO, &CMvPane::OnRunObjectMacro)
  ON_COMMAND(resources::ID_ENTRY_INFORMATION, &CMvPane::OnLinkInformation)
  ON_COMMAND(resources::ID_ENTRY_ADD_BOOKMARK, &CMvPane::OnLinkAddBookmark)
  ON_COMMAND(resources::ID_ENTRY_LOCATE_IN_LIBRARY, &CMvPane::OnLinkLocate)
  ON_UPDATE_COMMAND_UI(ID_LINK_OPEN, &CMvPane::OnUpdateLinkCommand)
  ON_UPDATE_COMMAND_UI(ID_LINK_OPEN_NEW_SHEET, &CMvPane::OnUpdateLinkCommand)
  ON_UPDATE_COMMAND_UI(resources::ID_HOTSPOT_RUN_MACRO, &CMvPane::OnUpdateLinkCommand)
  ON_UPDATE_COMMAND_UI(resources::ID_ENTRY_INFORMATION, &CMvPane::OnUpdateLinkCommand)
  ON_UPDATE_COMMAND_UI(resources::ID_ENTRY_ADD_BOOKMARK, &CMvPane::OnUpdateLinkCommand)
  ON_UPDATE_COMMAND_UI(resources::ID_ENTRY_LOCATE_IN_LIBRARY, &CMvPane::OnUpdateLinkCommand)
END_MESSAGE_MAP()

CMvPane::CMvPane() { MvPaneClassName(); }

// Unregisters from the owning view and frees the viewer before the window goes, so the owner keeps
// no pointer to a pane being destroyed.
CMvPane::~CMvPane() {
  Detach(TRUE);
  if (m_hWnd) DestroyWindow();
}

// -1 stands for no topic when no viewer is attached.
int32_t CMvPane::GetCurrentTopic() const { return m_pViewer ? frame::MvGetCurrentTopic(m_pViewer) : -1; }

// Returns only the region part of the viewer's topic position; position and fraction are read and
// dropped. -1 without a viewer.
int CMvPane::ShownRegion() const {
  if (!m_pViewer) return -1;
  int32_t position = 0, fraction = 0;
  int16_t region = 0;
  frame::MvGetTopicPosition(m_pViewer, &position, &region, &fraction);
  return region;
}

// Resolves a link hash to the topic it lands in without moving the shown text. A clone of the
// viewer is set to the position, in region 0 and then in region 1; the topic is read from it and
// the clone destroyed. -1 when the hash has no position, no clone can be made or neither region
// takes the position.
int32_t CMvPane::TargetTopic(uint32_t hash) const {
  if (!m_pViewer) return -1;
  const int32_t position = medview::MvContextHashToPosition(m_pViewer->title, hash);
  if (position == -1) return -1;
  medview::ViewerHandle clone = medview::MvCloneViewer(m_pViewer, nullptr);
  if (!clone) return -1;
  int32_t topic = -1;
  if (frame::MvSetTopic(clone, position, 0, 0, nullptr) || frame::MvSetTopic(clone, position, 1, 0, nullptr)) {
    topic = frame::MvGetCurrentTopic(clone);
  }
  medview::MvDestroyViewer(clone);
  return topic;
}

void CMvPane::OnPopupCreated(int, CMvPane*) {}

// Any earlier viewer is freed first. If clone_of points at a live viewer, the new one copies it;
// otherwise one is created for the title. If the title or window cannot be bound, the viewer is
// freed again and FALSE returned. The pane keeps kerning, colours and zoom across viewers and
// pushes them into the new one.
BOOL CMvPane::AttachViewer(title::TitleHandle* title, LPCTSTR lpszTitleFile, medview::ViewerHandle* clone_of) {
  FreeViewer();
  medview::TitleErrorCode error = 0;
  m_pViewer = clone_of && *clone_of ? medview::MvCloneViewer(*clone_of, &error) : medview::MvCreateViewer(title, &error);
  if (!m_pViewer) return FALSE;
  // An absent or empty file name reaches MvSetTitle as null.
  const std::string name = lpszTitleFile ? CString(lpszTitleFile).str() : std::string();
  if (!medview::MvSetTitle(m_pViewer, title, name.empty() ? nullptr : name.c_str(), &error) ||
      !medview::MvSetWindow(m_pViewer, m_hWnd, &error)) {
    FreeViewer();
    return FALSE;
  }
  medview::MvSetEdgeLineReport(m_pViewer, FALSE);
  medview::MvSetKerningMinSize(m_pViewer, m_nKerning);
  SetBackColor(m_crBack);
  SetTextColor(m_crText);
  const double zoom = m_dZoom;
  m_dZoom = 0;
  SetZoom(zoom);
  return TRUE;
}

// The embed callback is removed and the view reset before the viewer is destroyed. After that,
// mouse capture is released if this pane holds it, and any pop-up or tip is closed.
void CMvPane::FreeViewer() {
  if (!m_pViewer) return;
  medview::MvSetEmbedCallback(m_pViewer, nullptr, 0, nullptr);
  frame::MvResetView(m_pViewer);
  medview::MvDestroyViewer(m_pViewer);
  m_pViewer = nullptr;
  if (m_hWnd && CWnd::GetCapture() == this) ::ReleaseCapture();
  ClosePopups();
}

// Without a window yet, the pane takes over the owner's dialog control with id nID. With a window,
// it only moves to the owner's top left corner, keeping its size and z-order and not activating.
// bRegister adds it to the owner's pane list, which Detach(TRUE) undoes.
BOOL CMvPane::Create(UINT nID, CLumoKALView* owner, BOOL bRegister) {
  if (!owner) return FALSE;
  if (!m_hWnd) {
    if (!SubclassDlgItem(nID, owner)) return FALSE;
  } else {
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_pOwner = owner;
  if (bRegister) owner->AddPane(this);
  return TRUE;
}

// Frees the viewer and forgets the owner; bUnregister also removes the pane from the owner's list.
void CMvPane::Detach(BOOL bUnregister) {
  FreeViewer();
  if (m_pOwner) {
    if (bUnregister) m_pOwner->RemovePane(this);
    m_pOwner = nullptr;
  }
}

// Destroying the owning pointers closes the pop-up and the tip; always TRUE.
BOOL CMvPane::ClosePopups() {
  m_pPopup.reset();
  m_pTooltip.reset();
  return TRUE;
}

// Drops the remembered link, marks the frame as gone without erasing it, and stops the hover
// timer.
void CMvPane::ForgetHoveredLink() {
  m_saved = medview::HotspotTarget{};
  m_bHoverFrame = FALSE;
  StopHoverTimer();
}

// m_bHoverTimer is set only when SetTimer succeeds, so the hover logic knows whether a tick will
// come.
void CMvPane::StartHoverTimer() {
  if (m_hWnd && SetTimer(kHoverTimer, kHoverDelay)) m_bHoverTimer = TRUE;
}

void CMvPane::StopHoverTimer() {
  if (m_hWnd) KillTimer(kHoverTimer);
  m_bHoverTimer = FALSE;
}

// An open pop-up is asked to show the new place. Otherwise a new one is made and given the pane's
// plain-link mask, so its links behave alike; it is dropped again if it cannot show.
BOOL CMvPane::ShowPopup(const RECT& rect, const int32_t* position) {
  if (!m_pViewer) return FALSE;
  if (m_pPopup) return m_pPopup->ShowPopup(rect, position);
  m_pPopup = std::make_unique<CMvPopupPane>(this);
  m_pPopup->m_plainLinkStyles = m_plainLinkStyles;
  if (!m_pPopup->Show(rect, position)) {
    m_pPopup.reset();
    return FALSE;
  }
  return TRUE;
}

// Unlike ShowPopup, this refuses while a tip already shows. The tip's strip takes the user's
// colour for link styles 3, 5 and 6, 7 and 8, and a fixed colour for any other style or when no
// application object exists. The tip is stored before Show is called and dropped if Show fails.
BOOL CMvPane::ShowTooltip(const medview::HotspotTarget& target, int32_t position, int style, const std::string& text) {
  if (!m_pViewer || m_pTooltip) return FALSE;
  auto tooltip = std::make_unique<CMvTooltipPane>(this);
  tooltip->m_plainLinkStyles = m_plainLinkStyles;
  COLORREF strip = 0x808080;
  if (CLumoApp* app = LumoApp()) {
    const CUserData& user = app->GetUserData();
    switch (style) {
      case 3: strip = user.m_crLinkDU; break;
      case 5: case 6: strip = user.m_crLinkPoz; break;
      case 7: strip = user.m_crLinkArt; break;
      case 8: strip = user.m_crLinkArtW; break;
      default: break;
    }
  }
  tooltip->SetStripColour(strip);
  tooltip->SetText(text);
  m_pTooltip = std::move(tooltip);
  if (!m_pTooltip->Show(target.rect, &position)) {
    m_pTooltip.reset();
    return FALSE;
  }
  return TRUE;
}

// The pane's background brush stays selected while the viewer paints; the earlier object is
// restored before the brush is deleted. FALSE without a viewer or context.
BOOL CMvPane::Draw(CDC* pDC, const RECT* clip) {
  if (!m_pViewer || !pDC) return FALSE;
  HBRUSH brush = ::CreateSolidBrush(m_crBack);
  BOOL painted;
  {
    SelectedObject selected(pDC->m_hDC, brush);
    painted = medview::MvPaint(m_pViewer, pDC->m_hDC, clip, nullptr);
  }
  ::DeleteObject(brush);
  return painted;
}

// Lays out the current topic again. The selection survives only when the pane keeps selections, a
// selection exists and the topic is the one laid out last time (tracked in m_nLaidTopic). Its four
// coordinates are saved before the view reset and set back afterwards.
BOOL CMvPane::Layout() {
  if (!m_pViewer) return FALSE;
  int32_t sel[4] = {0, 0, 0, 0};
  const int32_t topic = frame::MvGetCurrentTopic(m_pViewer);
  const bool other_topic = topic != m_nLaidTopic;
  m_nLaidTopic = topic;
  const bool keep = KeepsSelection() && !other_topic && medview::MvHasSelection(m_pViewer);
  if (keep) medview::MvGetSelection(m_pViewer, &sel[0], &sel[1], &sel[2], &sel[3]);
  frame::MvResetView(m_pViewer);
  // The selection of the topic left goes (nothing is laid out now, so nothing is repainted): it
  // must not be copied or printed as if it were part of the topic shown.
  if (other_topic && medview::MvHasSelection(m_pViewer)) medview::MvClearSelection(m_pViewer, nullptr);
  // Laying out only measures: a memory context lent for it leaves the window's pixels, and so the
  // screen, as they are until the pane paints.
  HDC measure = ::CreateCompatibleDC(nullptr);
  // If no memory context can be made, layout goes ahead with whatever context the viewer already
  // uses.
  HDC previous = measure ? medview::MvUseCallerDC(m_pViewer, measure) : nullptr;
  const BOOL laid = frame::MvLayoutTopic(m_pViewer, nullptr, nullptr);
  if (measure) {
    medview::MvRestoreCallerDC(m_pViewer, previous);
    ::DeleteDC(measure);
  }
  if (keep) medview::MvSetSelection(m_pViewer, sel[0], sel[1], sel[2], sel[3]);
  return laid;
}

// Only lays out again; without bRelayout it returns TRUE at once.
BOOL CMvPane::FitToContent(BOOL bRelayout) { return bRelayout ? Layout() : TRUE; }

// Tries regions in order until one takes the position. With a scrolling region shown and
// bPreferScrolling set, the order is {1, 1, 0}; shown without the preference it is {0, 1, 0}; not
// shown it is {0, 0, 1}. FALSE when none takes it.
BOOL CMvPane::GoToTopic(int32_t position, int32_t offset, BOOL bPreferScrolling) {
  if (!m_pViewer) return FALSE;
  const int16_t shows = ShowsScrollingRegion() ? 1 : 0;
  const int16_t regions[3] = {int16_t(shows && bPreferScrolling), shows, int16_t(!shows)};
  for (int16_t region : regions) {
    if (frame::MvSetTopic(m_pViewer, position, region, offset, nullptr)) return TRUE;
  }
  return FALSE;
}

// Kinds 0 to 2 use the cursor set by SetKindCursor; any other kind, or one never set, gets the
// arrow.
void CMvPane::SetCursorForKind(int kind) {
  if (kind >= 0 && kind < 3 && m_cursors[kind]) {
    ::SetCursor(m_cursors[kind]);
  } else {
    SetTextCursor(nullptr);
  }
}

// With no window given, or a pane that keeps no selection, the arrow shows. Otherwise the
// pointer's client position picks the arrow over the selection and the I-beam elsewhere. Here
// IsPointInSelection always answers FALSE, so that path gives the I-beam.
void CMvPane::SetTextCursor(CWnd* pWnd) {
  // The cursors are loaded once and kept for the process.
  static HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  static HCURSOR beam = ::LoadCursor(nullptr, IDC_IBEAM);
  if (!pWnd || !KeepsSelection()) {
    ::SetCursor(arrow);
    return;
  }
  POINT point;
  ::GetCursorPos(&point);
  ::ScreenToClient(m_hWnd, &point);
  ::SetCursor(IsPointInSelection(point.x, point.y) ? arrow : beam);
}

// Kinds outside 0 to 2 are ignored.
void CMvPane::SetKindCursor(int kind, HCURSOR cursor) {
  if (kind >= 0 && kind < 3) m_cursors[kind] = cursor;
}

// The colour is stored on the pane even without a viewer, so AttachViewer can apply it later; the
// previous colour is returned.
COLORREF CMvPane::SetBackColor(COLORREF colour) {
  const COLORREF old = m_crBack;
  m_crBack = colour;
  if (m_pViewer) medview::MvSetBackColor(m_pViewer, colour);
  if (m_hWnd) Invalidate();
  return old;
}

COLORREF CMvPane::SetTextColor(COLORREF colour) {
  const COLORREF old = m_crText;
  m_crText = colour;
  if (m_pViewer) medview::MvSetTextColor(m_pViewer, colour);
  if (m_hWnd) Invalidate();
  return old;
}

// The factor becomes a whole percentage rounded half up: 1.5 gives 150.5, cut to 150; 0.996 gives
// 100.1, cut to 100. The previous factor is returned.
double CMvPane::SetZoom(double factor) {
  const double old = m_dZoom;
  m_dZoom = factor;
  if (m_pViewer) medview::MvSetZoom(m_pViewer, int32_t(factor * 100 + 0.5), nullptr);
  return old;
}

BOOL CMvPane::IsPointInSelection(int, int) { return FALSE; }

int CMvPane::GetStyleCount() {
  return m_pViewer ? medview::MvGetStyleCount(medview::MvGetStyleSheet(m_pViewer), nullptr) : 0;
}

// Rewrites link styles 3, 5, 6, 7 and 8 of the viewer's sheet from the user's settings, using
// style 3's current font as the template for all of them. Nothing changes when the sheet or style
// 3 cannot be read.
void CMvPane::ApplyLinkStyles(BOOL bOn) {
  if (!m_pViewer) return;
  auto* sheet = const_cast<title::StyleSheet*>(medview::MvGetStyleSheet(m_pViewer));
  title::LogFontHead font;
  int32_t index = 3;
  if (!sheet || !medview::MvGetStyle(sheet, &index, nullptr, {.font = &font}, nullptr)) return;
  const CUserData* user = LumoApp() ? &LumoApp()->GetUserData() : nullptr;
  // Each kind of link with its colour, bold flag and highlight switch (the toolbar's "Publikator",
  // "Pozycja", "Artykuł", "Artykuł wewnętrzny"); further positions of an address list (style 6) go
  // with the "poz." links. A kind not highlighted is drawn as plain text, as with links off.
  struct LinkStyle {
    int32_t index;
    uint32_t colour;
    uint8_t bold;
    bool highlighted;
  };
  // Without an application object, default-constructed settings give the values, and the
  // negative-link display stays off.
  const CUserData defaults;
  const CUserData& u = user ? *user : defaults;
  const LinkStyle styles[] = {
      {3, u.m_crLinkDU, u.m_bBoldDU, u.m_bHighlightDU != 0},
      {5, u.m_crLinkPoz, u.m_bBoldPoz, u.m_bHighlightPoz != 0},
      {6, u.m_crLinkPoz, u.m_bBoldPoz, u.m_bHighlightPoz != 0},
      {7, u.m_crLinkArt, u.m_bBoldArt, u.m_bHighlightArt != 0},
      {8, u.m_crLinkArtW, u.m_bBoldArtW, u.m_bHighlightArtW != 0},
  };
  // Bit n set means links in style n are plain. With links on and only the first kind highlighted,
  // bits 5 to 8 are set (0x1E0); with links off, all five are set (0x1E8).
  m_plainLinkStyles = 0;
  for (const LinkStyle& style : styles) {
    const bool shown = bOn && style.highlighted;
    if (!shown) m_plainLinkStyles |= 1u << style.index;
    int32_t i = style.index;
    title::LogFontHead f = font;
    // Bold applies only to a shown kind marked bold, with weight 700; everything else gets the
    // normal 400.
    f.weight = shown && style.bold ? 700 : 400;
    std::array<uint8_t, 3> text{0, 0, 0};
    std::array<uint8_t, 3> back{255, 255, 255};
    // A shown kind gets the user's colour and a white background; a plain kind keeps black text,
    // and no background value is written for it.
    if (shown) text = {uint8_t(style.colour >> 16), uint8_t(style.colour >> 8), uint8_t(style.colour)};
    medview::StyleValues values{.font = &f, .textColour = &text};
    if (shown) values.backColour = &back;
    medview::MvSetStyle(sheet, &i, nullptr, values, nullptr);
  }
  // Cached fonts are dropped so the next paint builds them from the changed styles.
  medview::MvDropFonts(m_pViewer);
  medview::MvShowHotspots(m_pViewer, bOn && user && user->m_bNegativeLinks, nullptr);
}

// Only text hotspots in styles below 32 can be plain, which also keeps the shift inside the 32-bit
// mask.
bool CMvPane::IsPlainLink(const medview::HotspotInfo& info) const {
  return info.kind == medview::kHotspotText && info.style >= 0 && info.style < 32 &&
         (m_plainLinkStyles >> info.style & 1u) != 0;
}

// A plain link counts as no hotspot: its hit flag is cleared and the target emptied, while the
// rest of info (kind, style, over-text flag) stays for the caller.
BOOL CMvPane::HotspotAt(int32_t x, int32_t y, medview::HotspotInfo* info, medview::HotspotTarget* target) const {
  if (!medview::MvHotspotFromPoint(m_pViewer, x, y, info, target, nullptr)) return FALSE;
  if (!IsPlainLink(*info)) return TRUE;
  info->flags &= ~medview::kHotspotHit;
  *target = medview::HotspotTarget{};
  return FALSE;
}

void CMvPane::SetHitMarkBrush(HBRUSH brush) {
  if (m_pViewer) medview::MvSetHitMarkMode(m_pViewer, brush, 7, nullptr);
}

// Off clears the viewer's list and frees the pane's copy. On takes the hits for the current topic
// only and keeps the copy in m_pHits, since the viewer is handed just a raw pointer to it. Returns
// that copy's hit count, or 0 when nothing was set.
int CMvPane::SetHits(fts::HitHighlightHandle hits, BOOL bOn) {
  if (!m_pViewer) return 0;
  if (!bOn) {
    medview::MvSetHitList(m_pViewer, nullptr, TRUE, nullptr);
    m_pHits.reset();
    return 0;
  }
  if (!hits) return 0;
  fts::TopicHitListPtr copy = medview::MvGetTopicHits(hits, uint32_t(frame::MvGetCurrentTopic(m_pViewer)));
  medview::MvSetHitList(m_pViewer, copy.get(), TRUE, nullptr);
  m_pHits = std::move(copy);
  return medview::MvGetHitCount(m_pHits.get());
}

// --- Hotspots --------------------------------------------------------------------------------

int CMvPane::OnHotspot(int, int, int, const medview::HotspotTarget& target, UINT flags) {
  // Dispatches on target.type and ignores the position and kind arguments: 0 runs the buffer's
  // text as a picture macro, 1 follows a jump, 2 opens a pop-up at the link's rectangle, and any
  // other type returns type minus 2. Any link action first ends a pending drag check.
  KillTimer(kLinkDragTimer);
  switch (target.type) {
    case 0: {
      const char* text = reinterpret_cast<const char*>(target.buffer);
      // The macro text is read only up to dataLength bytes (clamped at zero) or up to its first
      // zero byte, whichever comes first.
      const size_t length = text ? ::strnlen(text, size_t(std::max(target.dataLength, 0))) : 0;
      return RunHotspotMacro(std::string(text ? text : "", length));
    }
    case 1:
      FollowJump(target, flags);
      return 1;
    case 2: {
      // A hash with no position gives -1, which is still handed to ShowPopup.
      const int32_t position = m_pViewer ? medview::MvContextHashToPosition(m_pViewer->title, target.target) : -1;
      return ShowPopup(target.rect, &position);
    }
    default:
      return target.type - 2;
  }
}

// Pop-ups close first. A plain jump goes through the owning view: at once for the view's own pane,
// by a posted message otherwise. With Ctrl held, or flags equal to MK_CONTROL, the target topic
// opens in a new sheet of the view's work, or of the current work when there is no view.
void CMvPane::FollowJump(const medview::HotspotTarget& target, UINT flags) {
  ClosePopups();
  if (!m_pViewer) return;
  const int32_t position = medview::MvContextHashToPosition(m_pViewer->title, target.target);
  if (position == -1) {
    // A link to an act outside the library says so and goes nowhere.
    AfxMessageBox(OutsideLinkMessage(m_pViewer->title, target.target).c_str(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The key state covers real clicks; the flags value covers OnOpenLinkInNewSheet, which passes
  // MK_CONTROL without the key being down.
  const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0 || flags == MK_CONTROL;
  CLumoKALView* view = m_pOwner;
  if (!ctrl) {
    // A jump closes every pop-up of the view: one from inside a pop-up runs once the pop-up's own
    // message has returned.
    if (view && view->IsOwnPane(this)) {
      view->JumpTo(position, shell::view::kJumpOrdinary, 0);
    } else if (view) {
      view->PostMessage(kMsgDeferredJump, WPARAM(uint32_t(position)));
    }
    return;
  }
  // A target with no topic, or no work to open it in, does nothing.
  const int32_t topic = TargetTopic(target.target);
  CLumoKALDoc* work = view ? view->GetWork() : CLumoKALDoc::GetCurrentWork();
  if (topic < 0 || !work) return;
  work->OpenTopicInNewSheet(topic);
}

// Only a macro that ParsePictureMacro accepts is run. The picture name, trimmed of blanks, is
// extracted by the application and opened in a picture sheet titled with the untrimmed name. FALSE
// when parsing, extracting or opening fails.
BOOL CMvPane::RunHotspotMacro(const std::string& macro) {
  std::string name;
  if (!shell::view::ParsePictureMacro(macro, &name)) return FALSE;
  CLumoApp* app = LumoApp();
  if (!app) return FALSE;
  CString path(shell::view::TrimBlanks(name));
  if (!app->ExtractPicture(path)) return FALSE;
  return app->OpenPictureSheet(path, CString(name)) != nullptr;
}

// --- Messages --------------------------------------------------------------------------------

void CMvPane::OnPaint() {
  // While the owning view is hidden nothing is drawn, but the paint context is still made so the
  // update region is validated and no further paint message comes for it.
  if (m_pOwner && !m_pOwner->IsWindowVisible()) {
    CPaintDC dc(this);
    return;
  }
  CPaintDC dc(this);
  Draw(&dc, &dc.m_ps.rcPaint);
}

// Draws over the two lines of the hover frame with a 1-pixel white pen, along the top and bottom
// edges of the link's rectangle, from one pixel left of it to one pixel past its right. Does
// nothing when no frame is marked as drawn.
void CMvPane::EraseHoverFrame() {
  if (!m_bHoverFrame || !m_hWnd) return;
  m_bHoverFrame = FALSE;
  CClientDC dc(this);
  HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  {
    SelectedObject selected(dc.m_hDC, pen);
    const RECT& r = m_saved.rect;
    ::MoveToEx(dc.m_hDC, r.left - 1, r.top, nullptr);
    ::LineTo(dc.m_hDC, r.right + 1, r.top);
    ::MoveToEx(dc.m_hDC, r.left - 1, r.bottom, nullptr);
    ::LineTo(dc.m_hDC, r.right + 1, r.bottom);
  }
  ::DeleteObject(pen);
}

// Checks, in order: leaving the pane while captured without a left-button drag, selections the
// pane does not keep, extending a drag selection, leaving the remembered link, and finally a hit
// test for the cursor and the hover timer.
void CMvPane::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_pViewer) return;
  const bool captured = CWnd::GetCapture() == this;
  RECT client;
  GetClientRect(&client);
  // A captured pointer outside the client area, with any button state other than the left button
  // alone, ends the capture and closes pop-ups.
  if (captured && !CRect(client).PtInRect(point) && nFlags != MK_LBUTTON) {
    ClosePopups();
    ::ReleaseCapture();
    return;
  }
  if (!KeepsSelection() && medview::MvHasSelection(m_pViewer)) {
    medview::MvClearSelection(m_pViewer, nullptr);
    if (captured) ::ReleaseCapture();
    Invalidate();
  }
  // With no link remembered, a captured move extends the selection to the pointer and repaints at
  // once.
  if (captured && CRect(m_saved.rect).IsRectEmpty()) {
    medview::MvSelectAt(m_pViewer, medview::kSelectPoint, point.x, point.y, TRUE, nullptr);
    UpdateWindow();
    return;
  }
  // Leaving the remembered link's rectangle removes its tip and frame and forgets it.
  if (!CRect(m_saved.rect).IsRectEmpty() && !CRect(m_saved.rect).PtInRect(point)) {
    m_pTooltip.reset();
    EraseHoverFrame();
    m_saved = medview::HotspotTarget{};
    StopHoverTimer();
  }
  if (IsPointInSelection(point.x, point.y)) {
    SetTextCursor(nullptr);
    return;
  }
  medview::HotspotInfo info;
  medview::HotspotTarget target;
  if (HotspotAt(point.x, point.y, &info, &target) &&
      info.kind != medview::kHotspotNothing) {
    SetCursorForKind(info.kind);
    if (info.flags & medview::kHotspotOverText) {
      // Each move over link text stamps the time again, and the hover rest is measured from it.
      m_dwLastLinkMove = ::GetTickCount();
      // The same link again starts the wait for its tip anew once nothing watches it (after its
      // click was answered by a message, the pane heard nothing of the pointer leaving).
      if (target.target != m_saved.target || CRect(m_saved.rect).IsRectEmpty() || (!m_bHoverTimer && !m_pTooltip)) {
        StartHoverTimer();
        m_saved = target;
      }
    }
    return;
  }
  if (info.flags & medview::kHotspotOverText) {
    SetTextCursor(this);
  } else {
    SetTextCursor(nullptr);
  }
}

// Closes pop-ups. A press on link text remembers the link, starts a 300 ms drag check and releases
// any capture this pane holds.
void CMvPane::OnLButtonDown(UINT, CPoint point) {
  ClosePopups();
  if (!m_pViewer) return;
  medview::HotspotInfo info;
  medview::HotspotTarget target;
  if (HotspotAt(point.x, point.y, &info, &target) &&
      (info.flags & medview::kHotspotOverText)) {
    m_saved = target;
    SetTimer(kLinkDragTimer, 300);
    if (CWnd::GetCapture() == this) ::ReleaseCapture();
  }
}

// When the pane holds the capture, it is released and the drag check stopped. If a non-empty
// selection exists (its start and end differ), the release ends a selection drag and no link
// fires.
void CMvPane::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_pViewer) return;
  if (CWnd::GetCapture() == this) {
    ::ReleaseCapture();
    KillTimer(kLinkDragTimer);
    if (medview::MvHasSelection(m_pViewer)) {
      int32_t a, b, c, d;
      medview::MvGetSelection(m_pViewer, &a, &b, &c, &d);
      if (a != c || b != d) return;
    }
  }
  // A click inside the selection clears it.
  if (IsPointInSelection(point.x, point.y) && KeepsSelection()) {
    medview::MvClearSelection(m_pViewer, nullptr);
    Invalidate();
  }
  HotspotLookup hotspot;
  // Plain links and empty hits do nothing. Otherwise the link runs with MK_LBUTTON removed from
  // the flags, so a Ctrl-click with no other key arrives as MK_CONTROL.
  if (LookUpHotspot(m_pViewer, &point, hotspot) && hotspot.info.kind != medview::kHotspotNothing &&
      !IsPlainLink(hotspot.info)) {
    if (KeepsSelection()) medview::MvClearSelection(m_pViewer, nullptr);
    OnHotspot(point.x, point.y, hotspot.info.kind, hotspot.target, nFlags & ~MK_LBUTTON);
  }
}

void CMvPane::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The command the user chose for a double click in text sheets comes before the word selection.
  if (m_pOwner && m_pOwner->DispatchDoubleClick(nFlags, this)) return;
  if (!m_pViewer || !KeepsSelection()) return;
  // A double click selects a word; with Ctrl it selects everything, and with Shift the paragraph.
  // Ctrl wins when both are held.
  int mode = medview::kSelectWord;
  if (nFlags & MK_CONTROL) {
    mode = medview::kSelectAll;
  } else if (nFlags & MK_SHIFT) {
    mode = medview::kSelectParagraph;
  }
  medview::MvSelectAt(m_pViewer, mode, point.x, point.y, FALSE, nullptr);
  Invalidate();
}

// Tab moves to the next hotspot and Shift+Tab to the previous one; Enter runs the hotspot selected
// that way. Every key also goes on to the default handling.
void CMvPane::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_pViewer && nChar == VK_TAB) {
    medview::MvSelectNextHotspot(m_pViewer, (::GetKeyState(VK_SHIFT) & 0x8000) == 0, nullptr);
    Invalidate();
  } else if (m_pViewer && nChar == VK_RETURN) {
    HotspotLookup hotspot;
    if (LookUpHotspot(m_pViewer, nullptr, hotspot)) OnHotspot(0, 0, 3, hotspot.target, 0);
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMvPane::OnRButtonUp(UINT nFlags, CPoint point) {
  // Ends any drag check and capture before the default handling.
  KillTimer(kLinkDragTimer);
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  // The default handling asks for the context menu.
  CWnd::OnRButtonUp(nFlags, point);
}

// Ticks while the left button is held after a press on a link. A released button ends the check.
// Once the pointer has moved far enough from the link's top left corner, as MovedPastDragStart
// judges, the link's target is dragged out to the parent window.
void CMvPane::OnLinkDragTimer() {
  if ((::GetKeyState(VK_LBUTTON) & 0x8000) == 0) {
    KillTimer(kLinkDragTimer);
    return;
  }
  POINT point;
  ::GetCursorPos(&point);
  ::ScreenToClient(m_hWnd, &point);
  if (!topicdrag::MovedPastDragStart(CPoint(m_saved.rect.left, m_saved.rect.top), CPoint(point))) return;
  KillTimer(kLinkDragTimer);
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  topicdrag::DragLink(m_saved.target, GetParent());
}

// Routes the drag timer, passes other unknown timers on, and for the hover timer decides between
// keeping or removing a tip, showing a tip and drawing the frame.
void CMvPane::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kLinkDragTimer) {
    OnLinkDragTimer();
    return;
  }
  if (nIDEvent != kHoverTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  if (!m_pViewer) {
    StopHoverTimer();
    return;
  }
  POINT screen;
  ::GetCursorPos(&screen);
  POINT point = screen;
  ::ScreenToClient(m_hWnd, &point);
  // A tip that shows stays while the pointer rests on its link with nothing above the pane there,
  // and while no dialog holds the window: the pane hears of no move once the pointer has gone to
  // another window, and a dialog opened meanwhile must not have the tip over it.
  CWnd* top = GetTopLevelParent();
  // A disabled top-level window is taken as one held by a dialog.
  const bool dialog_up = top && !top->IsWindowEnabled();
  if (m_pTooltip) {
    if (!CRect(m_saved.rect).PtInRect(point) || ::WindowFromPoint(screen) != m_hWnd || dialog_up) {
      StopHoverTimer();
      m_pTooltip.reset();
    }
    return;
  }
  // No tip comes while a dialog holds the window (the message of a link just clicked): it would
  // stand over the dialog, and stay when the pointer leaves while the dialog is up.
  if (!CRect(m_saved.rect).PtInRect(point) || dialog_up || ::WindowFromPoint(screen) != m_hWnd) {
    StopHoverTimer();
    return;
  }
  medview::HotspotInfo info;
  medview::HotspotTarget target;
  HotspotAt(point.x, point.y, &info, &target);
  const int32_t position = medview::MvContextHashToPosition(m_pViewer->title, m_saved.target);
  const CUserData* user = LumoApp() ? &LumoApp()->GetUserData() : nullptr;
  // The tip comes only after kHoverRest without a move and with the left button up. If the pointer
  // stops when the timer starts, the tick at 650 ms finds 650 ≤ 1000 and may draw the frame; the
  // tick at 1300 ms finds 1300 > 1000 and shows the tip.
  if (::GetTickCount() - m_dwLastLinkMove > kHoverRest && (::GetKeyState(VK_LBUTTON) & 0x8000) == 0) {
    // A link with no place in the library gets a tip at a named context chosen by its style,
    // carrying the act's sentence. If that tip cannot show, the return leaves the timer running,
    // so the next tick tries again.
    if (position == -1) {
      const int32_t missing =
          medview::MvContextStringToPosition(m_pViewer->title, info.style == 3 ? "DU.BRAK" : "POZ.BRAK");
      // The tip names the act's address as the link's message does.
      if (!ShowTooltip(m_saved, missing, info.style, OutsideActSentence(m_pViewer->title, m_saved.target))) return;
    } else {
      // The user's settings choose tips per link style; style 4 never gets one, and styles not
      // listed always do.
      bool wanted = true;
      if (user) {
        switch (info.style) {
          case 3: wanted = user->m_bTipDU; break;
          case 7: wanted = user->m_bTipArt; break;
          case 8: wanted = user->m_bTipArtW; break;
          case 5: case 6: case 9: wanted = user->m_bTipPoz; break;
          case 4: wanted = false; break;
          default: break;
        }
      }
      if (wanted) ShowTooltip(m_saved, position, info.style);
    }
    // While a tip shows, the timer watches whether it may stay.
    if (!m_pTooltip) StopHoverTimer();
    return;
  }
  // Before the rest is reached, a link that has a place gets a 1-pixel frame in its style's
  // colour. It is drawn once (tracked by m_bHoverFrame) and only when the user tracks links.
  if (position != -1 && user && user->m_bTrackLinks && !m_bHoverFrame) {
    COLORREF colour = 0x636363;
    switch (info.style) {
      case 3: colour = user->m_crLinkDU; break;
      case 5: colour = user->m_crLinkPoz; break;
      case 7: colour = user->m_crLinkArt; break;
      case 8: colour = user->m_crLinkArtW; break;
      default: break;
    }
    CClientDC dc(this);
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    {
      SelectedObject selected(dc.m_hDC, pen);
      const RECT& r = m_saved.rect;
      ::MoveToEx(dc.m_hDC, r.left - 1, r.top, nullptr);
      ::LineTo(dc.m_hDC, r.right + 1, r.top);
      ::MoveToEx(dc.m_hDC, r.left - 1, r.bottom, nullptr);
      ::LineTo(dc.m_hDC, r.right + 1, r.bottom);
    }
    ::DeleteObject(pen);
    m_bHoverFrame = TRUE;
  }
}

// Asks the dialog for every key, so Tab and Enter reach OnKeyDown instead of moving focus or
// pressing a default button.
UINT CMvPane::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS; }

// Stops both timers and clears the hover flag; does nothing before the window exists.
void CMvPane::StopTimers() {
  if (!m_hWnd) return;
  KillTimer(kLinkDragTimer);
  StopHoverTimer();
}

void CMvPane::OnKillFocus(CWnd* pNewWnd) {
  StopTimers();
  // Without its timer a tip would stay, over whatever took the keyboard (a dialog); it goes once
  // the change of focus is over. (A window layer that gives the shown tip the focus keeps it.)
  if (m_pTooltip && (!pNewWnd || pNewWnd->m_hWnd != m_pTooltip->m_hWnd)) PostMessage(kMsgClosePopups, kCloseTipOnly);
  CWnd::OnKillFocus(pNewWnd);
}

void CMvPane::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  // Any change of activation, in either direction, stops the timers.
  StopTimers();
  CWnd::OnActivate(nState, pWndOther, bMinimized);
}

void CMvPane::OnContextMenu(CWnd*, CPoint point) {
  // Shows the pane's context menu. PaneMenuPopup picks the submenu from what lies under the point;
  // a negative choice shows none and resets the cursor.
  ClosePopups();
  if (!m_pViewer) return;
  CPoint client = point;
  if (point.x == -1 && point.y == -1) {
    // The menu key: the menu opens near the top left of the pane.
    client = CPoint(10, 10);
    point = client;
    ClientToScreen(&point);
  } else {
    ScreenToClient(&client);
  }
  medview::HotspotInfo info;
  medview::HotspotTarget target;
  const bool on_hotspot = HotspotAt(client.x, client.y, &info, &target);
  const bool over_text = (info.flags & medview::kHotspotOverText) != 0;
  const bool has_place =
      on_hotspot && over_text && medview::MvContextHashToPosition(m_pViewer->title, target.target) != -1;
  const int popup = shell::view::PaneMenuPopup(on_hotspot, info.kind == medview::kHotspotNothing, over_text, has_place,
                                               medview::MvHasSelection(m_pViewer));
  if (popup < 0) {
    SetTextCursor(nullptr);
    return;
  }
  // Submenus 3 and 4 act on the link under the point: it is remembered for their commands, which
  // find it again through SavedPoint, and the hover timer stops.
  if (popup == 3 || popup == 4) {
    m_saved = target;
    StopHoverTimer();
  }
  CMenu menu;
  if (!menu.LoadMenu(resources::IDR_TEXT_VIEW_MENU)) return;
  CMenu* items = menu.GetSubMenu(popup);
  if (!items) return;
  // The link's commands come to the pane; the others go through the main window to the sheet.
  CWnd* owner = this;
  if (popup < 3) {
    owner = AfxGetMainWnd();
    if (!owner || !owner->m_hWnd) owner = m_pOwner;
  }
  if (owner) items->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, owner);
}

void CMvPane::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  // Gaining the focus makes the act information dialog follow this pane's current topic.
  if (m_pViewer) FollowInActInfoDialog(GetCurrentTopic());
}

// The topic the remembered link leads to, found by a hit test at a point just inside its
// rectangle. -1 without a viewer or a remembered link, or when that point no longer hits link
// text.
int32_t CMvPane::SavedLinkTopic() {
  if (!m_pViewer || CRect(m_saved.rect).IsRectEmpty()) return -1;
  const POINT point = SavedPoint();
  medview::HotspotInfo info;
  medview::HotspotTarget target;
  if (!HotspotAt(point.x, point.y, &info, &target) ||
      info.kind == medview::kHotspotNothing) {
    SetTextCursor(nullptr);
    return -1;
  }
  if (!(info.flags & medview::kHotspotOverText)) return -1;
  return TargetTopic(target.target);
}

// Link commands are enabled only while a viewer exists and a link is remembered.
void CMvPane::OnUpdateLinkCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pViewer && !CRect(m_saved.rect).IsRectEmpty()); }

void CMvPane::OnRunObjectMacro() {
  if (!m_pViewer) return;
  const POINT point = SavedPoint();
  HotspotLookup hotspot;
  // Runs only a macro hotspot (type 0) that is not a plain link, found at the remembered link's
  // point.
  if (LookUpHotspot(m_pViewer, &point, hotspot) && hotspot.target.type == 0 && !IsPlainLink(hotspot.info)) {
    OnHotspot(point.x, point.y, hotspot.info.kind, hotspot.target, 0);
  }
}

void CMvPane::OnLinkInformation() {
  const int32_t topic = SavedLinkTopic();
  if (topic < 0) return;
  // Opens the act information dialog on the link's topic with its first tab selected.
  if (CActDlg* dialog = ShowActInfoDialog()) {
    dialog->ShowAct(topic);
    dialog->SelectTab(0);
  }
}

void CMvPane::OnLinkAddBookmark() {
  const int32_t topic = SavedLinkTopic();
  // A bookmark is added only while a work is current.
  if (topic >= 0 && CLumoKALDoc::GetCurrentWork()) navcmd::AddBookmarkFor(topic);
}

void CMvPane::OnLinkLocate() {
  const int32_t topic = SavedLinkTopic();
  if (topic >= 0) navcmd::LocateInLibrary(topic);
}

// --- Styles, annotations, works ------------------------------------------------------------------

BOOL CMvPane::ChangeStyle(int32_t* index, std::string* name, CFont* pFont, BOOL bPaneColours, int nUnderline,
                          BYTE nFlag) {
  // Reads the full style given by index and name, overwrites what the arguments set and writes it
  // back. The font comes from pFont when it yields a LOGFONT; text and back colours come from the
  // pane when bPaneColours is set; the underline goes through StyleUnderline; flags change only
  // when nFlag is nonzero. Fonts are dropped afterwards so the next paint uses the change.
  auto* sheet = m_pViewer ? const_cast<title::StyleSheet*>(medview::MvGetStyleSheet(m_pViewer)) : nullptr;
  if (!sheet) return FALSE;
  title::LogFontHead font;
  std::string face;
  std::array<uint8_t, 3> text{}, back{};
  uint8_t flags = 0;
  if (!medview::MvGetStyle(sheet, index, name,
                           {.font = &font, .face = &face, .textColour = &text, .backColour = &back, .flags = &flags},
                           nullptr)) {
    return FALSE;
  }
  LOGFONT lf{};
  if (pFont && pFont->GetLogFont(&lf)) {
    font = title::LogFontHead{lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight,
                              lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
                              lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily};
    face = lf.lfFaceName;
  }
  if (bPaneColours) {
    text = {uint8_t(m_crText >> 16), uint8_t(m_crText >> 8), uint8_t(m_crText)};
    back = {uint8_t(m_crBack >> 16), uint8_t(m_crBack >> 8), uint8_t(m_crBack)};
  }
  font.underline = shell::view::StyleUnderline(nUnderline, font.underline);
  if (nFlag) flags = nFlag;
  if (!medview::MvSetStyle(sheet, index, nullptr,
                           {.font = &font, .face = &face, .textColour = &text, .backColour = &back, .flags = &flags},
                           nullptr)) {
    return FALSE;
  }
  medview::MvDropFonts(m_pViewer);
  return TRUE;
}

BOOL CMvPane::SetStyleByName(LPCTSTR lpszName, CFont* pFont, BOOL bPaneColours, int nUnderline, BYTE nFlag) {
  const std::string name = lpszName ? std::string(lpszName) : std::string();
  // Empty names and names longer than kStyleNameLimit characters are refused.
  if (name.empty() || name.size() > kStyleNameLimit) return FALSE;
  std::string wanted = name;
  int32_t index = -1;
  return ChangeStyle(&index, &wanted, pFont, bPaneColours, nUnderline, nFlag);
}

BOOL CMvPane::SetStyleByIndex(int nIndex, CFont* pFont, BOOL bPaneColours, int nUnderline, BYTE nFlag) {
  // Negative indexes are refused. Unlike SetStyleByName, a change here lays the topic out again
  // and repaints.
  if (nIndex < 0) return FALSE;
  int32_t index = nIndex;
  if (!ChangeStyle(&index, nullptr, pFont, bPaneColours, nUnderline, nFlag)) return FALSE;
  Layout();
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CMvPane::AddAnnotation(int32_t position, int32_t offset) {
  if (!m_pViewer) return FALSE;
  const std::string description = shell::view::AnnotationDescription(GetCurrentTopic(), position, offset);
  // The annotation is inserted as an embedded window at the position, with a description built
  // from the current topic, the position and the offset.
  return frame::MvInsertEmbeddedWindow(m_pViewer, position, offset, 'C', description.c_str(), nullptr) != 0;
}

BOOL CMvPane::OpenContextInWork(LPCTSTR lpszPath, LPCTSTR lpszContext) {
  CLumoApp* app = LumoApp();
  // Opens the document at lpszPath, resolves the context string in the library's title and shows
  // that position in the opened work. FALSE when the document is not a work, no library title
  // exists, the context has no position or showing fails.
  if (!app || !lpszPath || !lpszContext) return FALSE;
  auto* work = dynamic_cast<CLumoKALDoc*>(app->OpenDocumentFile(lpszPath));
  title::TitleHandle* title = LibraryTitle();
  if (!work || !title) return FALSE;
  const int32_t position = medview::MvContextStringToPosition(title, lpszContext);
  return position != -1 && work->ShowTopicAtPosition(position, shell::view::kJumpOrdinary, 0);
}

LRESULT CMvPane::OnClosePopupsMessage(WPARAM wParam, LPARAM) {
  // kCloseTipOnly, posted by OnKillFocus, closes only the tip; any other value closes both the
  // pop-up and the tip.
  if (wParam == kCloseTipOnly) {
    m_pTooltip.reset();
  } else {
    ClosePopups();
  }
  return 0;
}

// One pixel inside the top left of the remembered link's rectangle, so a new hit test lands on the
// link: a rectangle starting at (40, 100) gives (41, 101).
POINT CMvPane::SavedPoint() const { return {m_saved.rect.left + 1, m_saved.rect.top + 1}; }

void CMvPane::OnOpenLink() {
  // Replays a left-button release with no flags at the remembered link, so the link is followed as
  // a plain click.
  const POINT point = SavedPoint();
  OnLButtonUp(0, CPoint(point));
}

void CMvPane::OnOpenLinkInNewSheet() {
  // The same with MK_CONTROL, which FollowJump reads as a request to open the link in a new sheet.
  const POINT point = SavedPoint();
  OnLButtonUp(MK_CONTROL, CPoint(point));
}
