/*
 * Implements drag and drop inside the program without the system's drag machinery. A drop target
 * registers by attaching a DropTargetLink to its window. COleDataSource keeps each format as a
 * byte vector, and COleDataObject reads either that cache or the system clipboard. DoDragDrop
 * captures the mouse in the source's top-level window and runs its own message loop. On each mouse
 * message it finds the target under the cursor and calls OnDragEnter, OnDragOver or OnDragLeave,
 * and it asks the drop source through QueryContinueDrag whether to go on, cancel, or call OnDrop.
 */
#include "platform/shell/drag_drop.h"

#include <cstring>

#include "platform/gdi/core/bitmap_api.h"
#include "platform/gdi/core/dc_api.h"
#include "platform/gdi/core/object_api.h"
#include "platform/shell/clipboard.h"
#include "platform/win/control_state.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_api.h"

namespace {

// The drop target registered for a window.
struct DropTargetLink : win::ControlState {
  // Set by Register; Revoke removes the link only while it still names that target.
  COleDropTarget* target = nullptr;
};

// The registered target under a screen point: the window there or its nearest parent with one.
COleDropTarget* target_at(POINT screen, HWND& window) {
  // GetParent returns the owner of a top-level window, so the walk stops after the first window
  // without WS_CHILD rather than climbing into an owner window.
  for (HWND h = WindowFromPoint(screen); h; h = GetParent(h)) {
    if (const DropTargetLink* link = win::find_control_state<DropTargetLink>(h)) {
      window = h;
      return link->target;
    }
    if (!(GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD)) break;
  }
  window = nullptr;
  return nullptr;
}

// A set high bit (0x8000) means the key is down; only Control, Shift and the left button are
// reported, the keys that effect_for_keys and QueryContinueDrag read.
DWORD key_state() {
  DWORD keys = 0;
  if (GetKeyState(VK_CONTROL) & 0x8000) keys |= MK_CONTROL;
  if (GetKeyState(VK_SHIFT) & 0x8000) keys |= MK_SHIFT;
  if (GetKeyState(VK_LBUTTON) & 0x8000) keys |= MK_LBUTTON;
  return keys;
}

// Targets receive points in their own window's client coordinates.
CPoint client_point(HWND h, POINT screen) {
  POINT p = screen;
  ScreenToClient(h, &p);
  return CPoint(p);
}

}  // namespace

namespace shell {
// Control gives copy, Shift gives move and both give link, masked by `allowed`. With no keys, the
// first allowed of move, copy and link is taken: for example, allowed COPY|LINK gives COPY.
DROPEFFECT effect_for_keys(DWORD keys, DROPEFFECT allowed) {
  DROPEFFECT wanted;
  if ((keys & MK_CONTROL) && (keys & MK_SHIFT)) {
    wanted = DROPEFFECT_LINK;
  } else if (keys & MK_CONTROL) {
    wanted = DROPEFFECT_COPY;
  } else if (keys & MK_SHIFT) {
    wanted = DROPEFFECT_MOVE;
  } else {
    // No keys: a move where allowed, else a copy, else a link.
    for (DROPEFFECT e : {DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_LINK}) {
      if (allowed & e) return e;
    }
    return DROPEFFECT_NONE;
  }
  // A key-chosen effect that is not allowed yields DROPEFFECT_NONE and does not fall back: Shift
  // with only COPY allowed gives 0.
  return allowed & wanted;
}
}  // namespace shell

// --- Data objects -----------------------------------------------------------------------------------

BOOL COleDataObject::AttachClipboard() {
  // From now on every read goes to the system clipboard, and any cached formats are no longer
  // seen.
  formats_ = nullptr;
  clipboard_ = true;
  return TRUE;
}

BOOL COleDataObject::IsDataAvailable(UINT format) const {
  if (clipboard_) return IsClipboardFormatAvailable(format);
  return formats_ && formats_->count(format) != 0;
}

std::vector<uint8_t> COleDataObject::GetData(UINT format) const {
  if (clipboard_) return GetClipboardData(format);
  if (!formats_) return {};
  auto it = formats_->find(format);
  return it == formats_->end() ? std::vector<uint8_t>() : it->second;
}

// Returns a new movable block holding a copy of the bytes, which the caller must free.
HGLOBAL COleDataObject::GetGlobalData(UINT format) const {
  if (!IsDataAvailable(format)) return nullptr;
  std::vector<uint8_t> bytes = GetData(format);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
  if (void* p = block ? GlobalLock(block) : nullptr) {
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  return block;
}

void COleDataSource::CacheData(UINT format, std::span<const uint8_t> bytes) {
  // Replaces any bytes cached earlier for the same format.
  formats_[format].assign(bytes.begin(), bytes.end());
}

namespace {

// A bitmap's pixels as a packed DIB of 24 bits per pixel; empty when it cannot be read.
std::vector<uint8_t> packed_dib(HBITMAP bitmap) {
  BITMAP info{};
  // A null handle, an unreadable object or a non-positive size gives an empty result.
  if (!bitmap || !GetObject(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return {};
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = info.bmWidth;
  header.bmiHeader.biHeight = info.bmHeight;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 24;
  // Rows of a 24-bit DIB are padded to 4 bytes: for a width of 5, 15 bytes round up to 16.
  size_t stride = (size_t(info.bmWidth) * 3 + 3) / 4 * 4;
  // The header is followed directly by the rows, because a 24-bit DIB has no color table.
  std::vector<uint8_t> packed(sizeof(BITMAPINFOHEADER) + stride * size_t(info.bmHeight));
  HDC memory = CreateCompatibleDC(nullptr);
  int rows = GetDIBits(memory, bitmap, 0, UINT(info.bmHeight), packed.data() + sizeof(BITMAPINFOHEADER), &header,
                       DIB_RGB_COLORS);
  DeleteDC(memory);
  if (rows != info.bmHeight) return {};
  // The header is copied in only after every row was read, since GetDIBits may have filled in its
  // remaining fields.
  std::memcpy(packed.data(), &header.bmiHeader, sizeof(BITMAPINFOHEADER));
  return packed;
}

}  // namespace

// Takes over the medium. A global block goes through CacheGlobalData, and a bitmap is stored as a
// packed DIB under CF_DIB, whatever `format` says, and then deleted. Other media are ignored. The
// medium is cleared in every case so that the caller does not release it a second time.
void COleDataSource::CacheData(UINT format, STGMEDIUM* medium) {
  if (!medium) return;
  if (medium->tymed == TYMED_HGLOBAL) {
    CacheGlobalData(format, medium->hGlobal);
  } else if (medium->tymed == TYMED_GDI) {
    std::vector<uint8_t> dib = packed_dib(medium->hBitmap);
    if (!dib.empty()) formats_[CF_DIB] = std::move(dib);
    if (medium->hBitmap) DeleteObject(medium->hBitmap);
  }
  *medium = STGMEDIUM{};
}

void COleDataSource::CacheGlobalData(UINT format, HGLOBAL hGlobal) {
  size_t size = GlobalSize(hGlobal);
  const auto* p = static_cast<const uint8_t*>(GlobalLock(hGlobal));
  // When the lock fails, the copy is empty.
  std::vector<uint8_t> bytes(p, p + (p ? size : 0));
  if (p) GlobalUnlock(hGlobal);
  // Only a block that exists is taken (and freed); an unknown handle offers nothing.
  if (GlobalFree(hGlobal) == nullptr) formats_[format] = std::move(bytes);
}

// Replaces the clipboard's contents with every cached format and returns FALSE when the clipboard
// cannot be opened.
BOOL COleDataSource::SetClipboard() {
  if (!OpenClipboard(nullptr)) return FALSE;
  EmptyClipboard();
  for (const auto& [format, bytes] : formats_) SetClipboardData(format, bytes);
  return CloseClipboard();
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD allowed, LPCRECT, COleDropSource* pDropSource) {
  // The drag holds the mouse: the window that has it, or the one the current message is for.
  HWND source = GetCapture();
  // Without a capture, the drag starts from the window of the message being handled.
  if (!source) {
    const MSG* current = GetCurrentMessage();
    source = current ? current->hwnd : nullptr;
  }
  if (!source || !IsWindow(source)) return DROPEFFECT_NONE;
  COleDropSource framework_source;
  COleDropSource& drop_source = pDropSource ? *pDropSource : framework_source;
  // A drop source may refuse the drag in OnBeginDrag.
  if (!drop_source.OnBeginDrag(CWnd::FromHandle(source))) return DROPEFFECT_NONE;
  // The drag holds the mouse in the source's top-level window: a target may hide the source on the
  // way (a drag held over a tab brings that tab's page forward), and the drag goes on all the same.
  HWND holder = GetAncestorTopLevel(source);
  if (!holder) holder = source;
  source = holder;
  SetCapture(source);
  COleDataObject data(&formats_);
  COleDropTarget* over = nullptr;
  HWND over_window = nullptr;
  DROPEFFECT effect = DROPEFFECT_NONE, result = DROPEFFECT_NONE;
  // OnDragLeave is skipped when the target's window has been destroyed meanwhile.
  auto leave = [&] {
    if (over && IsWindow(over_window)) over->OnDragLeave(CWnd::FromHandle(over_window));
    over = nullptr;
    over_window = nullptr;
  };
  auto show_feedback = [&] {
    // Only when the source asks for the default cursors: an arrow when some effect is possible,
    // otherwise the no-entry cursor.
    if (drop_source.GiveFeedback(effect) == DRAGDROP_S_USEDEFAULTCURSORS) {
      bool drops = effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
      SetCursor(LoadCursor(nullptr, drops ? IDC_ARROW : IDC_NO));
    }
  };
  MSG msg;
  for (;;) {
    // Losing the capture ends the drag without a drop, so the result stays DROPEFFECT_NONE.
    if (GetCapture() != source) {
      leave();
      break;  // the capture was taken away: the drag ends
    }
    BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // WM_QUIT is posted again so that the caller's own loop still sees it; a result of -1 is an
      // error and just ends the drag.
      if (got == 0) PostQuitMessage(int(msg.wParam));
      leave();
      break;
    }
    bool escape = msg.message == WM_KEYDOWN && msg.wParam == WPARAM(VK_ESCAPE);
    DWORD keys = key_state();
    // The button bit is taken from the message itself, so the release ends the drag on the very
    // message that carries it.
    if (msg.message == WM_LBUTTONUP) keys &= ~MK_LBUTTON;
    if (msg.message == WM_LBUTTONDOWN) keys |= MK_LBUTTON;
    // A release also hit-tests, so the target under the release point gets a last OnDragOver
    // before the drop.
    bool mouse = msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP;
    if (mouse) {
      HWND window = nullptr;
      COleDropTarget* target = target_at(msg.pt, window);
      // The same target object moved to another window counts as a new target: it receives
      // OnDragLeave and then OnDragEnter.
      if (target != over || window != over_window) {
        leave();
        over = target;
        over_window = window;
        effect = DROPEFFECT_NONE;
        if (over) effect = over->OnDragEnter(CWnd::FromHandle(window), &data, keys, client_point(window, msg.pt)) & allowed;
      } else if (over) {
        effect = over->OnDragOver(CWnd::FromHandle(window), &data, keys, client_point(window, msg.pt)) & allowed;
      }
      show_feedback();
    }
    // Asked on every message, so that Escape or a key change can end the drag without any mouse
    // movement.
    SCODE next = drop_source.QueryContinueDrag(escape, keys);
    if (next == DRAGDROP_S_CANCEL) {
      leave();
      break;
    }
    if (next == DRAGDROP_S_DROP) {
      if (over && effect != DROPEFFECT_NONE) {
        // The target's effect acts as the allowed set and the held keys narrow it: with COPY|MOVE,
        // Control gives COPY and no key gives MOVE.
        DROPEFFECT chosen = shell::effect_for_keys(keys & ~MK_LBUTTON, effect);
        POINT at = msg.pt;
        // A key message carries no useful point, so the current cursor position is used.
        if (!mouse) GetCursorPos(&at);
        // When OnDrop returns FALSE, the result stays DROPEFFECT_NONE; a target that gets OnDrop
        // does not also get OnDragLeave.
        if (chosen != DROPEFFECT_NONE &&
            over->OnDrop(CWnd::FromHandle(over_window), &data, chosen, client_point(over_window, at))) {
          result = chosen;
        }
      } else {
        leave();
      }
      break;
    }
    // Mouse and key messages are consumed by the drag; everything else is dispatched, so painting
    // and timers go on meanwhile.
    if (mouse || msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) continue;  // keys only change the effect
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (GetCapture() == source) ReleaseCapture();
  // Cleared whether the drag dropped, was cancelled or lost its capture.
  drop_source.m_bDragStarted = FALSE;
  return result;
}

// --- Drop sources -----------------------------------------------------------------------------------

BOOL COleDropSource::OnBeginDrag(CWnd*) {
  m_bDragStarted = TRUE;
  return TRUE;
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
  if (bEscapePressed) return DRAGDROP_S_CANCEL;
  // The drop happens as soon as the left button is no longer down.
  return (dwKeyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }

// --- Drop targets -----------------------------------------------------------------------------------

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd) {
  // A window holds one target at most, so registering a second target on it fails.
  if (!pWnd || !pWnd->m_hWnd || win::find_control_state<DropTargetLink>(pWnd->m_hWnd)) return FALSE;
  m_hWnd = pWnd->m_hWnd;
  win::control_state<DropTargetLink>(m_hWnd).target = this;
  return TRUE;
}

void COleDropTarget::Revoke() {
  if (m_hWnd) {
    const DropTargetLink* link = win::find_control_state<DropTargetLink>(m_hWnd);
    // Checking the link keeps a later target registered on the same window from being unlinked by
    // this one.
    if (link && link->target == this) win::drop_control_state<DropTargetLink>(m_hWnd);
  }
  m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  // A subclass that only overrides OnDragOver therefore handles entry as well.
  return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}
// The base target accepts nothing, so it never receives OnDrop.
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
