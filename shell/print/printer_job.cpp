/*
 * Runs a print job around the overridable steps DoPreparePrinting, BeginPrinting, PrintPage and
 * EndPrinting. It also plans the pages, builds the progress texts and converts millimetres and
 * 300-dpi dots into device units. Print asks for the printer, creates its DC, calls BeginPrinting
 * and starts the document. For each planned page it calls PrintPage, bracketed by StartPage and
 * EndPage when m_bLoopBracketsPages is set, pumps messages through AbortProc and updates the
 * progress dialog. Cancelling is one static flag, set by the dialog's Cancel and read by
 * AbortProc; finish re-enables the main window, calls EndPrinting and reports failure.
 */
#include "shell/print/printer_job.h"

#include <algorithm>
#include <cstdlib>

#include "platform/controls/common_controls.h"
#include "platform/framework/app.h"
#include "platform/framework/print_failure.h"
#include "platform/framework/print_job.h"
#include "platform/res/resource_store.h"
#include "platform/win/message_queue.h"
#include "resources/app_ids.h"
#include "resources/resource_ids.h"

namespace printjob {

// Pages 2 to 5 give step 1, end 6 and 4 pages; 5 to 2 give step -1, end 1 and 4 pages.
// Out-of-range pages are clamped first.
PagePlan PlanPages(UINT from, UINT to, UINT min_page, UINT max_page) {
  PagePlan plan;
  if (max_page < min_page) max_page = min_page;
  from = std::clamp(from, min_page, max_page);
  to = std::clamp(to, min_page, max_page);
  plan.first = from;
  plan.step = to >= from ? 1 : -1;
  // A range ending at 0xFFFF keeps 0xFFFF as its end, not one past it.
  plan.end = to == 0xFFFF ? 0xFFFF : UINT(int(to) + plan.step);
  plan.total = UINT(std::abs(int(plan.end) - int(from)));
  return plan;
}

CString PercentText(UINT ordinal, UINT total) {
  CString text;
  // 3 of 4 reads "75 %"; a zero total reads "100 %".
  text.Format("%u %%", total ? ordinal * 100 / total : 100u);
  return text;
}

CString TimeLeftText(DWORD average_ms, UINT total, UINT done, const CString& previous) {
  const uint64_t left_ms = uint64_t(average_ms) * (total > done ? total - done : 0);
  const uint64_t seconds = left_ms / 1000;
  CString text;
  if (seconds > 60) {
    text.Format("%u minut, %u sekund", unsigned(seconds / 60), unsigned(seconds % 60));
  } else if (total > 1) {
    if (seconds == 0) {
      text = "??";
    } else {
      text.Format("%u sekund", unsigned(seconds));
    }
  } else {
    text = previous;
  }
  return text;
}

// A dpi of zero or less counts as 300, leaving the dots unchanged; MulDiv rounds to the nearest
// unit.
int DeviceUnits(int dots300, int dpi) { return ::MulDiv(dots300, dpi > 0 ? dpi : 300, 300); }

// 25.4 mm to the inch: 20 mm at 600 dpi is 472 units.
int MillimetresToDevice(int mm, int dpi) { return ::MulDiv(mm * 100, dpi, 2540); }

// Each side keeps its margin, but never lies inside the unprintable offset. When the left offset
// reaches the left margin, the right side also uses that offset instead of the right margin; top
// and bottom work alike.
CRect BodyRect(CSize physical, CPoint offset, const CRect& margins) {
  CRect body;
  body.left = std::max(margins.left, offset.x);
  body.top = std::max(margins.top, offset.y);
  body.right = physical.cx - (offset.x < margins.left ? margins.right : offset.x);
  body.bottom = physical.cy - (offset.y < margins.top ? margins.bottom : offset.y);
  return body;
}

// Left and right margins convert with the horizontal resolution, top and bottom with the vertical.
CRect BodyRectOf(CDC* dc, const CRect& margins_mm) {
  const int dpi_x = dc->GetDeviceCaps(LOGPIXELSX), dpi_y = dc->GetDeviceCaps(LOGPIXELSY);
  CRect margins(MillimetresToDevice(margins_mm.left, dpi_x), MillimetresToDevice(margins_mm.top, dpi_y),
                MillimetresToDevice(margins_mm.right, dpi_x), MillimetresToDevice(margins_mm.bottom, dpi_y));
  CSize physical(dc->GetDeviceCaps(PHYSICALWIDTH), dc->GetDeviceCaps(PHYSICALHEIGHT));
  CPoint offset(dc->GetDeviceCaps(PHYSICALOFFSETX), dc->GetDeviceCaps(PHYSICALOFFSETY));
  return BodyRect(physical, offset, margins);
}

}  // namespace printjob

// Shared by the progress dialog and AbortProc; the dialog's constructor resets it, so each job
// starts uncancelled.
bool& PrintCancelFlag() {
  static bool cancelled = false;
  return cancelled;
}

// --- Progress dialog -----------------------------------------------------------------------------

CPrintStatusDlg::CPrintStatusDlg(CWnd* pParent) : CDialog(resources::IDD_PRINT_STATUS, pParent) {
  PrintCancelFlag() = false;
  // Registers the progress bar and animation control classes the dialog's template uses.
  INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS | ICC_ANIMATE_CLASS};
  InitCommonControlsEx(&classes);
}

CPrintStatusDlg::~CPrintStatusDlg() = default;

BOOL CPrintStatusDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_animation.SubclassDlgItem(resources::IDC_PRINT_ANIMATION, this);
  m_progress.SubclassDlgItem(resources::IDC_PRINT_PROGRESS, this);
  // When the clip loads, it plays from the first frame to the end, repeating without limit.
  if (m_animation.Open(resources::IDR_PRINT_ANIMATION)) m_animation.Play(0, 0xFFFF, UINT(-1));
  return TRUE;
}

// FALSE when the modeless dialog cannot be created; Print then runs without progress. The dialog's
// own text is a template filled with the job name, the printer label and the port.
BOOL CPrintStatusDlg::Begin(CWnd* owner, const CString& name, const CString& device, const CString& port) {
  if (!owner) owner = AfxGetMainWnd();
  if (!Create(resources::IDD_PRINT_STATUS, owner)) return FALSE;
  CString caption;
  caption.Format("%s - trwa drukowanie %s...", name.GetString(), "");
  SetWindowText(caption);
  const CString what_template = GetDlgItemText(int(resources::IDC_PRINT_WHAT));
  CString what;
  what.Format(what_template, name.GetString(), framework::printer_label(device).GetString(), port.GetString());
  SetDlgItemText(resources::IDC_PRINT_WHAT, what);
  ShowWindow(SW_SHOW);
  UpdateWindow();
  return TRUE;
}

CString PrintPortText(CPrintDialog& dialog) {
  CString port;
  if (dialog.PrintToFile()) {
    AfxFormatString1(port, resources::AFX_IDS_PRINTTOFILE, "");
  } else {
    AfxFormatString1(port, resources::AFX_IDS_PRINTONPORT, dialog.GetPortName());
  }
  return port;
}

// The page loop notices the flag at its next AbortProc call and stops after the current page.
void CPrintStatusDlg::OnCancel() {
  PrintCancelFlag() = true;
  DestroyWindow();
}

// --- The loop ------------------------------------------------------------------------------------

CPrinterJob::CPrinterJob() : m_strName("LumoKAL") {}

CPrinterJob::~CPrinterJob() = default;

void CPrinterJob::PrintPage(CDC*, CPrintInfo*) {}
void CPrinterJob::EndPrinting(CDC*, CPrintInfo*) {}
void CPrinterJob::BeginPrinting(CDC*, CPrintInfo*) {}

BOOL CPrinterJob::DoPreparePrinting(CPrintInfo* pInfo, BOOL bDirect) {
  // Printing directly uses the application's printer as it stands.
  if (bDirect) return !AfxGetApp() || AfxGetApp()->GetPrinterDeviceDefaults(&pInfo->m_pPD->m_pd);
  return ShowPrintDialog(pInfo);
}

// The range always starts as the full range, with the maximum raised to at least the minimum.
BOOL CPrinterJob::ShowPrintDialog(CPrintInfo* pInfo) {
  PRINTDLG& pd = pInfo->m_pPD->m_pd;
  if (pd.nMaxPage < pd.nMinPage) pd.nMaxPage = pd.nMinPage;
  pd.nFromPage = pd.nMinPage;
  pd.nToPage = pd.nMaxPage;
  CWinApp* app = AfxGetApp();
  const int answer = app ? app->DoPrintDialog(pInfo->m_pPD.get()) : int(pInfo->m_pPD->DoModal());
  if (answer != IDOK) return FALSE;
  pInfo->m_nNumPreviewPages = app && app->m_nNumPreviewPages ? app->m_nNumPreviewPages : 1;
  pInfo->m_strPageDesc = framework::preview_page_description();
  return TRUE;
}

// Pumps pending messages so the progress dialog's Cancel works during printing. A WM_QUIT is
// posted again for the main loop and stops printing. The result is FALSE once cancelled.
BOOL CPrinterJob::AbortProc(HDC, int) {
  MSG msg;
  while (!PrintCancelFlag() && ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(int(msg.wParam));
      return FALSE;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  return !PrintCancelFlag();
}

// FALSE outside Print, where m_pJob is null; jobs that bracket their own pages call these.
BOOL CPrinterJob::StartJobPage() { return m_pJob && m_pJob->StartPage(); }

BOOL CPrinterJob::EndJobPage() { return m_pJob && m_pJob->EndPage(); }

// Does nothing without a live progress dialog.
void CPrinterJob::ShowProgress(UINT ordinal, UINT total, UINT done, DWORD average_ms) {
  if (!m_pStatus || !m_pStatus->m_hWnd) return;
  m_pStatus->m_progress.SetPos(int(ordinal));
  m_pStatus->SetDlgItemText(resources::IDC_PRINT_PERCENT, printjob::PercentText(ordinal, total));
  m_strTimeLeft = printjob::TimeLeftText(average_ms, total, done, m_strTimeLeft);
  CString pages;
  pages.Format(m_strPageTemplate, int(ordinal), int(total), m_strTimeLeft.GetString());
  m_pStatus->SetDlgItemText(resources::IDC_PRINT_PAGES, pages);
  m_pStatus->UpdateWindow();
}

BOOL CPrinterJob::Print() {
  CPrintInfo info;
  if (!DoPreparePrinting(&info, FALSE)) return FALSE;
  CPrintDialog& dialog = *info.m_pPD;
  // A print to a file asks where the file goes; cancelling prints nothing and says nothing.
  if (!framework::choose_print_file(dialog)) return FALSE;
  const CString port = PrintPortText(dialog);
  if (!dialog.CreatePrinterDC()) {
    framework::tell_print_failure(*dialog.GetPrintJob());
    return FALSE;
  }
  framework::PrintJob& job = *dialog.GetPrintJob();
  m_pJob = &job;
  CDC* dc = job.dc();
  info.m_rectDraw = job.printable_rect();
  // The printable rectangle is handed to PrintPage in logical units.
  dc->DPtoLP(&info.m_rectDraw);
  BeginPrinting(dc, &info);
  // GDI calls AbortProc while spooling, which keeps the dialog responsive.
  dc->SetAbortProc(&CPrinterJob::AbortProc);

  CWnd* main = AfxGetMainWnd();
  // With the main window disabled, input goes only to the progress dialog until finish enables it
  // again.
  if (main && main->m_hWnd) main->EnableWindow(FALSE);
  CPrintStatusDlg status(m_pOwner ? m_pOwner : main);
  m_pStatus = status.Begin(m_pOwner, m_strName, dialog.GetDeviceName(), port) ? &status : nullptr;
  if (m_pStatus) m_strPageTemplate = status.GetDlgItemText(int(resources::IDC_PRINT_PAGES));
  // Every exit after the DC exists goes through here, so the window is always re-enabled and the
  // fonts freed.
  auto finish = [&] {
    if (main && main->m_hWnd) main->EnableWindow(TRUE);
    EndPrinting(dc, &info);
    if (status.m_hWnd) status.DestroyWindow();
    m_pStatus = nullptr;
    m_pJob = nullptr;
    // A printout that could not start or failed on the way says so, once the window is back.
    framework::tell_print_failure(job);
  };

  if (!job.StartDoc(m_strName)) {
    finish();
    return FALSE;
  }
  const printjob::PagePlan plan =
      printjob::PlanPages(info.GetFromPage(), info.GetToPage(), info.GetMinPage(), info.GetMaxPage());
  if (m_pStatus) {
    status.m_progress.SetRange32(0, int(plan.total));
    status.m_progress.SetPos(0);
  }
  const DWORD start = ::GetTickCount();
  DWORD average_ms = 0;
  BOOL printed = TRUE;
  UINT done = 0;
  m_strTimeLeft.Empty();
  m_bFailed = FALSE;
  for (info.m_nCurPage = plan.first; info.m_nCurPage != plan.end;) {
    // The job ends at the last page it knows of when it could not count its pages.
    info.m_bContinuePrinting = info.GetMaxPage() != 0xFFFF || info.m_nCurPage == 1;
    if (!info.m_bContinuePrinting) break;
    ShowProgress(done + 1, plan.total, done, average_ms);
    info.m_rectDraw = job.printable_rect();
    dc->DPtoLP(&info.m_rectDraw);
    if (m_bLoopBracketsPages && !job.StartPage()) {
      printed = FALSE;
      break;
    }
    // SaveDC and RestoreDC keep one page's fonts, modes and palettes from carrying over to the
    // next.
    const int saved = dc->SaveDC();
    PrintPage(dc, &info);
    dc->RestoreDC(saved);
    const BOOL page_ended = !m_bLoopBracketsPages || job.EndPage();
    // A failed page end, a failure flagged by the job or a cancel stops the loop and marks the
    // printout as not printed.
    if (!page_ended || m_bFailed || !AbortProc(dc->m_hDC, 0)) {
      printed = FALSE;
      break;
    }
    ++done;
    info.m_nCurPage = UINT(int(info.m_nCurPage) + plan.step);
    // Breaking before the average is updated avoids a needless estimate after the last page.
    if (info.m_nCurPage == plan.end) break;
    // The average time per finished page so far feeds the time-left text of the next page.
    average_ms = (::GetTickCount() - start) / done;
  }
  // Finish receives whether every page went through; its result is what Print returns.
  const BOOL ended = job.Finish(printed);
  finish();
  return ended;
}
