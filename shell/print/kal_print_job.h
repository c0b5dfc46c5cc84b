// The act print job: the act of a text sheet (or, without a sheet, every unit the print list shows)
// printed pane by pane through the engine's page printing, each page under a header with the
// act citation and the page number, over the notes label and the footer.
//
// The engine opens and closes the pages it lays out (through PageCallback), so the job brackets
// its pages itself: one bracket per page, the loop's own stays off.
#pragma once

#include <memory>
#include <vector>

#include "engine/medview/viewer.h"
#include "shell/print/list_print_job.h"

class CLumoKALView;
class CMvPane;

// One place of the print list as it prints: the act it belongs to, whose heading region comes
// before the place's own text (-1 for a journal issue or a yearbook), and the topics its rows
// show that no place before it printed.
struct PrintListPlace {
  int32_t act = -1;
  std::vector<int32_t> topics;
};

class CKALPrintJob : public CPageFramedJob {
 public:
  CKALPrintJob();
  ~CKALPrintJob() override;

  // The loop; the work counts the pages as printed once the whole document reached the printer or
  // its file.
  BOOL Print() override;
  BOOL DoPreparePrinting(CPrintInfo* pInfo, BOOL bDirect) override;
  void BeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void PrintPage(CDC* pDC, CPrintInfo* pInfo) override;
  void EndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  // Called by the engine at the start (`starting`) and at the end of each page it prints.
  static BOOL PageCallback(void* job, HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                           RECT* layout, BOOL starting);

  // The body without the notes area: the footer goes below it.
  CRect footerRect;
  CString pageFormat;
  CLumoKALView* view = nullptr;
  // Without a view: the print list's places, one after another, each under its act's heading and
  // with its act's citation in the page header ("Skrócony numer aktu normatywnego").
  std::vector<PrintListPlace> listPlaces;
  std::unique_ptr<CMvPane> printPane;
  int pageCount = 0;
  BOOL selectionOnly = FALSE;
  // Whether a page is open (the engine left its last page to the job).
  BOOL pageOpen = FALSE;

 protected:
  // Margins and notes height again from the settings; the body rectangle of the page on `dc`.
  CRect ComputeBody(CDC* dc);
  BOOL NotesOn() const;
  // The pane printed with the job's page callback.
  BOOL PrintPane(CMvPane& pane, CDC* dc, CRect& layout, BOOL selection);
  // The header's citation of a place of the print list (empty when the setting is off).
  static CString PlaceCitation(const PrintListPlace& place);
  // The places of `listPlaces`, one after another; false when one failed.
  BOOL PrintList(CDC* dc, CRect& layout);
  // One region (0 the heading, 1 the text) of the topic at `position` through the hidden pane, when
  // the topic has it; false when printing failed.
  BOOL PrintRegion(CDC* dc, CRect& layout, int32_t position, int16_t region);
};
