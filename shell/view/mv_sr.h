// The text pane: the pane that shows a topic's scrolling region - the act's text. It adds scroll
// bars over the engine's scroll model (ranges of 0 or 0x7FFF, thumbs from 0 to 0x7FFF), keyboard and
// wheel scrolling, slow automatic scrolling, a back buffer while the thumb is dragged, selection
// with mouse and keys, and stepping between found words.
#pragma once

#include "shell/view/mv_pane.h"
#include "shell/view/wheel_wnd.h"

class CMvSR : public CMvPane, public CWheelTarget {
  DECLARE_DYNAMIC(CMvSR)

 public:
  static constexpr UINT_PTR kDragScrollTimer = 902;
  static constexpr UINT_PTR kSelectionDragTimer = 904;
  static constexpr UINT_PTR kSmoothTimer = 907;

  // A place of the text: the record at the pane's top and the share of it above the top edge.
  struct TopPlace {
    int32_t record = -1;
    int32_t fraction = 0;
    bool operator==(const TopPlace&) const = default;
  };

  CMvSR() = default;
  ~CMvSR() override;

  BOOL ShowsScrollingRegion() const override { return TRUE; }
  BOOL KeepsSelection() const override { return TRUE; }
  BOOL Draw(CDC* pDC, const RECT* clip) override;
  BOOL FitToContent(BOOL bRelayout) override;
  int SetHits(fts::HitHighlightHandle hits, BOOL bOn) override;
  BOOL IsPointInSelection(int x, int y) override;
  virtual BOOL IsPointBelowSelectionStart(int x, int y);

  void ToggleSmoothScroll();
  BOOL IsSmoothScrolling() const { return m_nSmoothTimer != 0; }
  int ScrollToFirstHit(BOOL bSelect);
  // The line the pane's top edge cuts comes down whole to the top, the bar following (a place the
  // text ends too soon to bring to the top leaves the band's end at the pane's bottom instead).
  void ShowTopLineWhole();
  // Lays the text out from the place just gone to, which the next change of the pane's size starts
  // from again: near the text's end a layout for the size the pane is about to leave may have moved
  // the text (the band keeps its end at the pane's bottom).
  BOOL LayoutNewPlace();
  // Lays the text out from a place the user saw at its top (a sheet's line put back from its work, a
  // history entry's), which stays the place seen: the layouts for the sizes the pane passes through
  // before its sheet shows in front, and later ones at the size it showed at, show it as it was.
  BOOL LayoutPlaceSeen();
  // The place the user last saw at the pane's top in the front sheet (or put back): where a sheet
  // behind another, or laid out for sizes the user has not seen, shows its text to the user.
  TopPlace SeenTop() const;
  void ScrollToNextHit();
  void ScrollToPreviousHit();
  int GetCurrentHit() const { return m_nCurrentHit; }
  void ResetCurrentHit() { m_nCurrentHit = -1; }
  // Whether the text can scroll vertically (horizontally): the engine's range is above 1.
  BOOL CanScrollV() const;
  BOOL CanScrollH() const;
  BOOL HasBackBuffer() const { return m_hBackDC != nullptr; }
  int GetSmoothSpeed() const { return m_nSmoothSpeed; }

  CWnd* TargetWindow() override;
  BOOL WheelCanScrollH() override;
  BOOL WheelCanScrollV() override;
  void WheelScroll(shell::view::WheelDirection direction, int amount) override;

  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

 protected:
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  // Timer 904: a press held inside the selection drags the selection.
  void OnSelectionDragTimer();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnDestroy();

  void SetScrollPage(int nBar);
  void RefreshHorizontalRange();
  // One scroll step of the engine with the bar set to the result and the window repainted.
  int32_t ScrollStep(int nBar, int code, int32_t thumb = 0);
  void ReadSelectionRects();
  void ShowSelectionEnd(UINT nKey);
  void SelectionKey(UINT nKey, int code);
  void DeleteBackBuffer();
  fts::TopicHitListPtr HitsOfTopic() const;

  TopPlace CurrentTop() const;
  // Before a layout for a new size: the text goes back to where the user left it when it stands
  // where the last change of size put it (the user has not moved it since), so that sizes tried one
  // after another, and the old size again, all start from the user's line. Returns the place the
  // layout starts from.
  TopPlace TopBeforeNewSize();
  // After it: the line the top edge cuts (the new width wraps the lines anew, and near the text's
  // end the band keeps its end at the pane's bottom) comes down whole, unless the layout started
  // from the place seen at the size it was seen at: that shows as it was (a line the top edge only
  // grazes stays cut; brought down whole, it showed the text a line higher). What it came from is
  // kept.
  void KeepTopAfterNewSize(const TopPlace& from);
  // `from` becomes the place the next change of size starts from while the text stands as now.
  void KeepTop(const TopPlace& from);
  // Whether the text stands where the last layout from the kept place left it.
  bool StandsAsKept() const;
  // The pane paints: in the front sheet, the place it shows is the place seen, at its size.
  void NoteSeen();
  // Whether the pane's sheet is the one in front (the active sheet, or a sheet outside a workbook).
  bool InFrontSheet() const;

  HDC m_hBackDC = nullptr;
  HBITMAP m_hBackBitmap = nullptr;
  HGDIOBJ m_hOldBitmap = nullptr;
  UINT_PTR m_nDragTimer = 0;
  UINT_PTR m_nSmoothTimer = 0;
  int m_nSmoothDirection = 1;
  int m_nSmoothSpeed = 50;
  int m_nSmoothAccumulator = 0;
  int m_nSmoothStuck = 0;
  int m_nCurrentHit = -1;
  RECT m_rcSelStart{};
  RECT m_rcSelEnd{};
  // The size of the client area the text was last fitted to.
  CSize m_fittedSize{0, 0};
  // The place the user left the text at before the pane's size last changed, and where the text
  // stood after that change; of the topic shown then (-1 while nothing is kept).
  int32_t m_nKeptTopic = -1;
  TopPlace m_keptFrom;
  TopPlace m_keptShown;
  // The place the user last saw at the top, of the topic then, and the size it showed at (empty
  // for a place put back that has not shown yet: it shows as it was at every size until it has).
  int32_t m_nSeenTopic = -1;
  TopPlace m_seenTop;
  CSize m_seenSize{0, 0};

  DECLARE_MESSAGE_MAP()
};
