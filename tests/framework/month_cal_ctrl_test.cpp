// Month calendar: the grid from Monday, Polish month names, selection by day clicks and by the
// month arrows with their notifications, and the minimal size; quick clicks on the arrows, the
// months' menu on the month's name, the year typed or spun over the title, Page Up and Page Down.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/calendar_day.h"
#include "platform/controls/month_cal_ctrl.h"
#include "platform/framework/control_messages.h"
#include "platform/framework/menu.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_dc.h"
#include "platform/win/window_font.h"
#include "tests/support/surface_png.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/synthetic_input.h"

namespace lumo::test {
namespace {

using controls::kCalendarColumnWidth;
using controls::kCalendarRowHeight;
using controls::kCalendarTitleHeight;

// Records calendar notices as "select yyyy-mm-dd" or "change yyyy-mm-dd".
class CalendarParent : public CWnd {
 public:
  std::vector<std::string> notices;
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
    auto* n = reinterpret_cast<NMSELCHANGE*>(lParam);
    char line[32];
    std::snprintf(line, sizeof line, "%s %04d-%02d-%02d", n->nmhdr.code == MCN_SELECT ? "select" : "change",
                  n->stSelStart.wYear, n->stSelStart.wMonth, n->stSelStart.wDay);
    notices.push_back(line);
    return TRUE;
  }
};


// The centre of grid cell (row, column): two pixels of margin, the title and the weekday row.
POINT cell(int row, int column) {
  return POINT{2 + column * kCalendarColumnWidth + kCalendarColumnWidth / 2,
               2 + kCalendarTitleHeight + (row + 1) * kCalendarRowHeight + kCalendarRowHeight / 2};
}

class MonthCalTest : public FrameworkTest {
 protected:
  CalendarParent parent;
  CMonthCalCtrl calendar;
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Rodzic", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(calendar.Create(WS_VISIBLE | WS_TABSTOP | MCS_NOTODAY, CRect(0, 0, 10, 10), &parent, 1235));
    ASSERT_TRUE(calendar.SizeMinReq());
  }
  std::string selected() const {
    SYSTEMTIME t{};
    calendar.GetCurSel(t);
    char line[24];
    std::snprintf(line, sizeof line, "%04d-%02d-%02d", t.wYear, t.wMonth, t.wDay);
    return line;
  }
};

TEST(CalendarDates, WeekdaysMonthLengthsAndNames) {
  EXPECT_EQ(controls::day_of_week(1993, 5, 17), 1);  // a Monday
  EXPECT_EQ(controls::day_of_week(1970, 1, 1), 4);
  EXPECT_EQ(controls::day_of_week(2000, 2, 29), 2);
  EXPECT_EQ(controls::day_of_week(1601, 1, 1), 1);
  EXPECT_EQ(controls::days_in_month(2000, 2), 29);
  EXPECT_EQ(controls::days_in_month(1900, 2), 28);
  EXPECT_EQ(controls::days_in_month(2024, 2), 29);
  EXPECT_EQ(controls::days_in_month(2023, 13), 0);
  EXPECT_EQ(utf8(controls::polish_month_name(10)), "październik");
  EXPECT_EQ(utf8(controls::polish_month_name(1)), "styczeń");
  EXPECT_EQ(controls::polish_month_name(0), CString());
}

TEST_F(MonthCalTest, SelectionIsSetWithoutNoticesAndBadDatesRefused) {
  ASSERT_TRUE(calendar.SetCurSel(base::calendar_day(1993, 5, 17)));
  EXPECT_EQ(selected(), "1993-05-17");
  SYSTEMTIME t{};
  calendar.GetCurSel(t);
  EXPECT_EQ(t.wDayOfWeek, 1);
  EXPECT_FALSE(calendar.SetCurSel(base::calendar_day(1993, 2, 29)));
  EXPECT_FALSE(calendar.SetCurSel(base::calendar_day(1993, 0, 1)));
  EXPECT_EQ(selected(), "1993-05-17");
  EXPECT_TRUE(parent.notices.empty());

  // The minimal size holds the title, the weekday row and six weeks; today's line adds a row.
  CRect window;
  calendar.GetWindowRect(&window);
  EXPECT_EQ(window.Width(), 4 + 7 * kCalendarColumnWidth);
  EXPECT_EQ(window.Height(), 4 + kCalendarTitleHeight + 7 * kCalendarRowHeight);
  calendar.ModifyStyle(MCS_NOTODAY, 0);
  CRect with_today;
  calendar.GetMinReqRect(&with_today);
  EXPECT_EQ(with_today.Height(), window.Height() + kCalendarRowHeight);
}

TEST_F(MonthCalTest, ClickingADayChangesAndSelects) {
  ASSERT_TRUE(calendar.SetCurSel(base::calendar_day(1993, 5, 1)));  // a Saturday: the grid starts on 26 April
  click(calendar.m_hWnd, cell(3, 0));
  pump();
  EXPECT_EQ(parent.notices, (std::vector<std::string>{"change 1993-05-17", "select 1993-05-17"}));
  // The same day again only selects.
  parent.notices.clear();
  click(calendar.m_hWnd, cell(3, 0));
  pump();
  EXPECT_EQ(parent.notices, (std::vector<std::string>{"select 1993-05-17"}));
  // A greyed day of the month before moves there.
  parent.notices.clear();
  click(calendar.m_hWnd, cell(0, 0));
  pump();
  EXPECT_EQ(parent.notices, (std::vector<std::string>{"change 1993-04-26", "select 1993-04-26"}));
}

TEST_F(MonthCalTest, ArrowsMoveToTheSameDayOrTheMonthsLast) {
  ASSERT_TRUE(calendar.SetCurSel(base::calendar_day(2023, 12, 31)));
  int right = 2 + 7 * kCalendarColumnWidth - 4;
  for (int i = 0; i < 2; ++i) {
    click(calendar.m_hWnd, POINT{right, 8});
    pump();
  }
  click(calendar.m_hWnd, POINT{6, 8});
  pump();
  EXPECT_EQ(parent.notices, (std::vector<std::string>{"change 2024-01-31", "change 2024-02-29", "change 2024-01-29"}));
  // The title between an arrow and the month's name does nothing.
  click(calendar.m_hWnd, POINT{20, 8});
  pump();
  EXPECT_EQ(parent.notices.size(), 3u);
}

// The title's month name and year as the calendar draws them: "name year" centred between the arrows.
void title_parts(HWND h, int month, int year, CRect& name, CRect& digits) {
  CClientDC dc(CWnd::FromHandle(h));
  win::WindowFontScope font(dc.GetSafeHdc(), h);
  const int name_width = dc.GetTextExtent(controls::polish_month_name(month)).cx;
  const int year_width = dc.GetTextExtent(CString(" " + std::to_string(year))).cx;
  const int left = 2 + (7 * kCalendarColumnWidth - name_width - year_width) / 2;
  name = CRect(left, 2, left + name_width, 2 + kCalendarTitleHeight);
  digits = CRect(name.right, 2, name.right + year_width, 2 + kCalendarTitleHeight);
}

std::string window_text(HWND h) {
  char text[64] = {};
  ::GetWindowText(h, text, int(sizeof text));
  return text;
}

// What a user reaching a far year does: quick clicks on the arrows each count, the month's name
// offers the months, the year is typed or spun in place, Page Up/Down step by months and, with
// Ctrl, by years.
TEST_F(MonthCalTest, FarMonthsAndYearsAreReachedQuickly) {
  ASSERT_TRUE(calendar.SetCurSel(base::calendar_day(2005, 3, 15)));
  // A double click on the arrow moves two months.
  double_click(calendar.m_hWnd, POINT{2 + 7 * kCalendarColumnWidth - 4, 8});
  pump();
  EXPECT_EQ(parent.notices, (std::vector<std::string>{"change 2005-04-15", "change 2005-05-15"}));

  // The month's name opens the twelve months, the shown one checked; the one chosen is shown.
  ASSERT_TRUE(calendar.SetCurSel(base::calendar_day(2005, 9, 15)));
  CRect name, digits;
  title_parts(calendar.m_hWnd, 9, 2005, name, digits);
  std::vector<std::string> offered;
  framework::set_menu_chooser([&](HMENU menu, HWND, POINT) {
    for (const auto& item : framework::menu_items(menu))
      offered.push_back(utf8(CString(item.text.c_str())) + ((item.flags & MF_CHECKED) ? " *" : ""));
    return UINT(11);
  });
  parent.notices.clear();
  click(calendar.m_hWnd, name.CenterPoint());
  pump();
  framework::set_menu_chooser(nullptr);
  ASSERT_EQ(offered.size(), 12u);
  EXPECT_EQ(offered[0], "styczeń");
  EXPECT_EQ(offered[8], "wrzesień *");
  EXPECT_EQ(offered[11], "grudzień");
  EXPECT_EQ(parent.notices, (std::vector<std::string>{"change 2005-11-15"}));

  // The year opens a field over it holding the year, with the keyboard; each whole year typed is
  // shown at once, Enter keeps it and closes the field.
  title_parts(calendar.m_hWnd, 11, 2005, name, digits);
  parent.notices.clear();
  click(calendar.m_hWnd, digits.CenterPoint());
  pump();
  HWND field = ::GetFocus();
  ASSERT_NE(field, calendar.m_hWnd);
  ASSERT_EQ(::GetParent(field), calendar.m_hWnd);
  EXPECT_EQ(window_text(field), "2005");
  calendar.UpdateWindow();
  EXPECT_TRUE(save_window_png(calendar.m_hWnd, png_path("month_calendar_year_field.png"), true));
  type_text("1997");
  pump();
  EXPECT_EQ(parent.notices, (std::vector<std::string>{"change 1997-11-15"}));
  press_key(VK_RETURN, '\r');
  pump();
  EXPECT_FALSE(::IsWindow(field));
  EXPECT_EQ(::GetFocus(), calendar.m_hWnd);
  EXPECT_EQ(selected(), "1997-11-15");
  // Spun up two years with the arrow key, then Escape: back to the year before.
  title_parts(calendar.m_hWnd, 11, 1997, name, digits);
  click(calendar.m_hWnd, digits.CenterPoint());
  pump();
  field = ::GetFocus();
  ASSERT_EQ(::GetParent(field), calendar.m_hWnd);
  press_key(VK_UP);
  press_key(VK_UP);
  pump();
  EXPECT_EQ(window_text(field), "1999");
  EXPECT_EQ(selected(), "1999-11-15");
  press_key(VK_ESCAPE, 0x1B);
  pump();
  EXPECT_FALSE(::IsWindow(field));
  EXPECT_EQ(selected(), "1997-11-15");
  // The spin beside the field stands out of the title: framed, with arrows of three rows; quick
  // clicks on its upper arrow each spin a year.
  click(calendar.m_hWnd, digits.CenterPoint());
  pump();
  field = ::GetFocus();
  HWND spin = ::GetWindow(calendar.m_hWnd, GW_CHILD);
  while (spin && spin == field) spin = ::GetWindow(spin, GW_HWNDNEXT);
  ASSERT_NE(spin, nullptr);
  calendar.UpdateWindow();
  ::UpdateWindow(spin);
  EXPECT_TRUE(save_window_png(calendar.m_hWnd, png_path("month_calendar_year_spin.png"), true));
  const auto dark = [](DWORD c) { return c != 0xFFFFFFFF && (c & 0xFF) < 80 && ((c >> 8) & 0xFF) < 80 && ((c >> 16) & 0xFF) < 80; };
  RECT box, inside;
  ::GetWindowRect(spin, &box);
  ::GetClientRect(spin, &inside);
  int arrows = 0, frame = 0;
  for (int y = 0; y < inside.bottom; ++y)
    for (int x = 0; x < inside.right; ++x) arrows += dark(surface_pixel(spin, x, y)) ? 1 : 0;
  for (int y = 0; y < box.bottom - box.top; ++y) frame += dark(surface_pixel(spin, 0, y, true)) ? 1 : 0;
  EXPECT_GE(arrows, 16);
  EXPECT_EQ(frame, box.bottom - box.top);
  double_click(spin, POINT{inside.right / 2, 2});
  pump();
  EXPECT_EQ(window_text(field), "1999");
  EXPECT_EQ(selected(), "1999-11-15");
  press_key(VK_ESCAPE, 0x1B);
  pump();
  EXPECT_EQ(selected(), "1997-11-15");

  // Page Down a month on, Ctrl+Page Up a year back.
  parent.notices.clear();
  press_key(VK_NEXT);
  press_key(VK_PRIOR, 0, win::KeyModifiers{.control = true});
  pump();
  EXPECT_EQ(parent.notices, (std::vector<std::string>{"change 1997-12-15", "change 1996-12-15"}));
}

}  // namespace
}  // namespace lumo::test
