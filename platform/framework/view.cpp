/*
 * The view is a child window tied to a document: it joins the document when created with a create
 * context, leaves it in its destructor, and deletes itself once its window is destroyed. Commands
 * go to the window's own map first and then to the document. Painting and printing both run
 * OnPrepareDC before drawing. OnFilePrint drives the printing sequence: OnPreparePrinting,
 * choosing a file, making the printer DC, OnBeginPrinting, then OnPrepareDC and OnPrint for each
 * page, OnEndPrinting, and finally finishing the job. Split commands are passed to a splitter
 * window when the view is its direct child.
 */
#include "platform/framework/view.h"

#include <utility>

#include "platform/framework/app.h"
#include "platform/framework/document.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/prompter.h"
#include "platform/framework/print_failure.h"
#include "platform/framework/print_job.h"
#include "platform/framework/print_preview.h"
#include "platform/framework/splitter.h"
#include "platform/win/cmd_ui.h"
#include "platform/win/window_dc.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
  ON_COMMAND_EX(ID_WINDOW_SPLIT, &CView::OnSplitCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_SPLIT, &CView::OnUpdateSplitCmd)
  ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CView::~CView() {
  // Leaving the document here means the document never keeps a pointer to a view that has been
  // deleted.
  if (m_pDocument) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
  // Every ancestor is checked, not just the parent, so a view inside a splitter still finds the
  // frame above the splitter.
  for (CWnd* w = GetParent(); w; w = w->GetParent()) {
    if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(w);
  }
  return nullptr;
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
  // With these clip styles, the view's painting never covers its sibling windows or its child
  // windows.
  cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  // The create parameter is read as a CCreateContext. If there is no context, or the context has
  // no current document, the view stays unattached.
  auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  return 0;
}

// This runs after the window is gone. The unique_ptr deletes the view at the end of scope, and the
// destructor then removes it from its document, so nothing may use the view after this call.
void CView::PostNcDestroy() {
  // A view owns itself: its window going ends it (and takes it off its document).
  std::unique_ptr<CView> self(this);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // A handler in the view's map wins over the document's handler for the same command.
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // Printing stops after the last page when the view set no page count itself.
  if (pInfo && pInfo->GetMaxPage() == 0xFFFF) pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
  (void)pDC;
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  // If the base refuses activation, the view does not become the frame's active view.
  if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT) return result;
  if (CFrameWnd* frame = GetParentFrame()) {
    if (frame->GetActiveView() != this) {
      frame->SetActiveView(this);
    } else {
      // The frame's active view, clicked while the keys are elsewhere (a docked bar's list, a
      // toolbar's field): it takes them back, whichever of its parts the click met.
      HWND focus = ::GetFocus();
      if (focus != m_hWnd && !::IsChild(m_hWnd, focus)) OnActivateView(TRUE, this, this);
    }
  }
  return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

// By default the initial update is an update with no sender. Since null is never this, the whole
// view is invalidated.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView* pSender, LPARAM, CObject*) {
  // The view that sent the change is skipped.
  if (pSender != this) Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
  if (bActivate && pActivateView == this) {
    // Focus moves only if neither the view nor one of its children holds it, so a focused child
    // control keeps it.
    if (GetFocus() != this && !IsChild(GetFocus())) SetFocus();
  }
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

namespace {
CSplitterWnd* parent_splitter(const CView* view) {
  CWnd* parent = view->GetParent();
  // Only the direct parent is checked, so a splitter higher up does not count.
  return parent && parent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) ? static_cast<CSplitterWnd*>(parent) : nullptr;
}
}  // namespace

CScrollBar* CView::GetScrollBarCtrl(int nBar) const {
  // A view with a bar of its own keeps using it.
  if (GetStyle() & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) return nullptr;
  CSplitterWnd* splitter = parent_splitter(this);
  // Otherwise the bar is the splitter's bar for this pane. With no splitter parent the result is
  // null.
  return splitter ? splitter->GetPaneScrollBar(this, nBar) : nullptr;
}

BOOL CView::OnSplitCmd(UINT) {
  CSplitterWnd* splitter = parent_splitter(this);
  // When there is no splitter this returns FALSE, which leaves the command unhandled for the rest
  // of routing.
  return splitter && splitter->DoKeyboardSplit();
}

void CView::OnUpdateSplitCmd(CCmdUI* pCmdUI) {
  CSplitterWnd* splitter = parent_splitter(this);
  // Enabled only under a dynamic splitter that is not already tracking a split.
  pCmdUI->Enable(splitter && splitter->IsDynamic() && !splitter->IsTracking());
}

// --- Printing ---------------------------------------------------------------------------------------

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  CPrintDialog& dialog = *pInfo->m_pPD;
  CWinApp* app = AfxGetApp();
  if (pInfo->m_bPreview || pInfo->m_bDirect) {
    // No question: the application's printer. A preview needs no printer device.
    if (app) {
      app->GetPrinterDeviceDefaults(&dialog.m_pd);
    } else {
      dialog.GetDefaults();
    }
  } else {
    // The dialog starts with the page range the view set in the print info.
    dialog.m_pd.nFromPage = WORD(pInfo->GetMinPage());
    dialog.m_pd.nToPage = WORD(pInfo->GetMaxPage());
    int answer = app ? app->DoPrintDialog(&dialog) : int(dialog.DoModal());
    // Cancelling the dialog stops printing before any device or job exists.
    if (answer != IDOK) return FALSE;
  }
  // The application's preview page count replaces the info's count only when it is nonzero.
  if (app && app->m_nNumPreviewPages) pInfo->m_nNumPreviewPages = app->m_nNumPreviewPages;
  pInfo->m_strPageDesc = framework::preview_page_description();
  return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnFilePrint() {
  CPrintInfo info;
  const MSG* msg = GetCurrentMessage();
  // Both commands reach this handler. The command id in the low word of wParam marks a direct
  // print, which DoPreparePrinting runs without the dialog.
  info.m_bDirect = msg && LOWORD(msg->wParam) == ID_FILE_PRINT_DIRECT;
  if (!OnPreparePrinting(&info)) return;
  CPrintDialog& dialog = *info.m_pPD;
  // When no file is chosen, printing ends quietly and no failure is reported.
  if (!framework::choose_print_file(dialog)) return;
  if (!dialog.CreatePrinterDC()) {
    // OnBeginPrinting has not run at this point, so OnEndPrinting is not called either.
    framework::tell_print_failure(*dialog.GetPrintJob());
    return;
  }
  framework::PrintJob& job = *dialog.GetPrintJob();
  CDC* dc = job.dc();
  OnBeginPrinting(dc, &info);
  CString title;
  if (m_pDocument) title = m_pDocument->GetTitle();
  bool complete = job.StartDoc(title);
  if (complete) {
    // The pages asked for, lowest first; a range the view could not bound ends where OnPrepareDC
    // says.
    UINT from = dialog.PrintRange() ? info.GetFromPage() : info.GetMinPage();
    UINT to = dialog.PrintRange() ? info.GetToPage() : info.GetMaxPage();
    // A reversed range still prints lowest first: from 5 to 2 prints pages 2 through 5.
    if (to < from) std::swap(from, to);
    for (info.m_nCurPage = from; complete && info.m_nCurPage <= to; ++info.m_nCurPage) {
      OnPrepareDC(dc, &info);
      if (!info.m_bContinuePrinting) break;
      info.m_rectDraw = job.printable_rect();
      dc->DPtoLP(&info.m_rectDraw);
      // A page the printer refuses, or a stop between pages, throws away what was spooled.
      complete = job.StartPage();
      if (!complete) break;
      OnPrint(dc, &info);
      complete = job.EndPage();
    }
  }
  // Once OnBeginPrinting has run, OnEndPrinting runs on every path, even after StartDoc or a page
  // fails.
  OnEndPrinting(dc, &info);
  job.Finish(complete);
  // This is reached after Finish on every path through the job, whether it completed or not.
  framework::tell_print_failure(job);
}

void CView::OnFilePrintPreview() {
  // The preview gets its own toolbar resource and this view as the one it previews, and takes
  // ownership of a fresh preview state.
  DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView),
                 std::make_unique<CPrintPreviewState>());
}
