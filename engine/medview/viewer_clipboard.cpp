/*
 * Renders the selection or shown region of one or more viewers into clipboard formats. The RTF
 * format number comes from a registrar the application installs, and it is cached until another
 * registrar is set. Each viewer is walked on a clone flagged for copying, frame by frame, into one
 * shared RTF writer and one shared text writer, so several viewers yield a single document.
 * Formats that embedded windows add are gathered alongside. The single-format and text helpers all
 * pass through MvRenderClipFormats, which hands out a table only when every viewer rendered.
 */
#include "engine/medview/viewer_clipboard.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "engine/adt/paragraph_info.h"
#include "engine/adt/topic_record_header.h"
#include "engine/datapres/dib_picture.h"
#include "engine/datapres/embedded_window.h"
#include "engine/frame/clipboard_render.h"
#include "engine/frame/region_walk.h"
#include "engine/frame/selection.h"
#include "engine/frame/window_layout.h"
#include "engine/medview/view_marks.h"
#include "engine/medview/viewer_fonts.h"
#include "engine/medview/viewer_scope.h"

namespace medview {

namespace {

RegisterFormatProc g_registrar = nullptr;
std::atomic<uint32_t> g_rtfFormat{0};

}  // namespace

void MvSetClipFormatRegistrar(RegisterFormatProc proc) {
  g_registrar = proc;
  // Clearing the cached number makes the next MvRtfClipFormat call ask the new registrar.
  g_rtfFormat = 0;
}

uint32_t MvRtfClipFormat() {
  // A registrar answer of 0 leaves the cache empty, so each later call asks again.
  if (g_rtfFormat == 0 && g_registrar) g_rtfFormat = g_registrar("Rich Text Format");
  return g_rtfFormat;
}

namespace {

// Walks one viewer's selection (or its shown region) into the writers, on a clone laid out for
// copying; 0, or the code that stopped it.
TitleErrorCode RenderViewer(Viewer& viewer, BOOL selection, uint32_t wanted, datapres::RtfWriter* rtf,
                            datapres::TextWriter* text, ClipFormatTable& others) {
  ViewerBusy busy(&viewer);
  TitleErrorCode code = 0;
  if (!busy.entered(&code)) return code;
  // The range: the selection in text order, or the shown region.
  TextPoint first{frame::FrRegionStart(viewer), 0}, last{INT32_MAX, INT32_MAX};
  // Without a selection, or with selection FALSE, the range runs from the region's start to the
  // largest point, so the walk covers the whole shown region.
  if (selection && MvHasSelection(&viewer)) viewer.marks->selection.ordered(first, last);
  // The work runs on a clone, so the viewer's own frames, scroll place and fonts stay as they
  // were.
  ClonePtr clone(MvCloneViewer(&viewer, &code));
  if (!clone) return kViewNoMemory;
  clone->flags |= kViewClipboard;
  // A clone with no width gets a 2000 by 2000 area, so that it has room to lay out.
  if (clone->layoutRect.right <= clone->layoutRect.left) clone->layoutRect = RECT{0, 0, 2000, 2000};
  return frame::FrWalkRegion(*clone, first.position, last.position, [&](frame::LayoutFrame& current) {
    // Only the first and last frames of the range are cut at an offset. With a range from (100, 5)
    // to (300, 12), the frame at 100 renders from offset 5, a frame at 200 renders whole, and the
    // frame at 300 renders up to 12.
    int32_t from = current.position == first.position ? first.offset : INT32_MIN;
    int32_t to = current.position == last.position ? last.offset : INT32_MAX;
    frame::FrRenderFrame(*clone, current, from, to, rtf, text, wanted, &others);
    return true;
  });
}

}  // namespace

ClipFormatTablePtr MvRenderClipFormats(std::span<const ViewerHandle> viewers, BOOL selection, uint32_t wanted,
                                       TitleErrorCode* error) {
  SetErrorCode(error, kViewOk);
  // An empty list or any null handle is rejected before any viewer is touched.
  if (viewers.empty() || std::find(viewers.begin(), viewers.end(), nullptr) != viewers.end()) {
    SetErrorCode(error, kViewBadArgument);
    return nullptr;
  }
  uint32_t rtfFormat = MvRtfClipFormat();
  bool wantText = wanted == 0 || wanted == kClipFormatText;
  bool wantRtf = rtfFormat != 0 && (wanted == 0 || wanted == rtfFormat);
  datapres::RtfWriter rtf;
  datapres::TextWriter text;
  ClipFormatTable others;  // what embedded windows gave besides RTF and text
  for (ViewerHandle viewer : viewers) {
    // A record that cannot be laid out leaves the copy incomplete: nothing is handed out.
    if (TitleErrorCode code = RenderViewer(*viewer, selection, wanted, wantRtf ? &rtf : nullptr,
                                           wantText ? &text : nullptr, others)) {
      SetErrorCode(error, code);
      return nullptr;
    }
  }
  auto table = std::make_unique<ClipFormatTable>();
  if (wantRtf && rtf.has_content()) {
    std::string document = rtf.document();
    table->items.push_back({rtfFormat, std::vector<uint8_t>(document.begin(), document.end())});
  }
  if (wantText && !text.empty()) table->items.push_back({kClipFormatText, text.finish()});
  // Formats from embedded windows follow the RTF and text items.
  for (ClipFormatItem& item : others.items) table->items.push_back(std::move(item));
  if (table->items.empty()) {
    SetErrorCode(error, kViewNothingRendered);
    return nullptr;
  }
  return table;
}

ClipFormatTablePtr MvRenderClipFormats(ViewerHandle viewer, BOOL selection, uint32_t wanted, TitleErrorCode* error) {
  return MvRenderClipFormats(std::span<const ViewerHandle>(&viewer, 1), selection, wanted, error);
}

std::vector<uint8_t> MvRenderClipFormat(ViewerHandle viewer, BOOL selection, uint32_t format, TitleErrorCode* error) {
  ClipFormatTablePtr table = MvRenderClipFormats(viewer, selection, format, error);
  // Only the last item is compared with the wanted format. A null table keeps the error
  // MvRenderClipFormats set; a table whose last item is another format answers 1038.
  if (!table || table->items.back().format != format) {
    if (table) SetErrorCode(error, kViewNothingRendered);
    return {};
  }
  return std::move(table->items.back().data);
}

std::vector<uint8_t> MvCopySelectionText(ViewerHandle viewer, TitleErrorCode* error) {
  // The selection is checked first, because rendering with selection TRUE and no selection would
  // copy the whole region.
  if (!MvHasSelection(viewer)) {
    SetErrorCode(error, kViewNoSelection);
    return {};
  }
  return MvRenderClipFormat(viewer, TRUE, kClipFormatText, error);
}

std::vector<uint8_t> MvCopyRegionText(ViewerHandle viewer, TitleErrorCode* error) {
  return MvRenderClipFormat(viewer, FALSE, kClipFormatText, error);
}

}  // namespace medview
