/*
 * Builds the texts printouts share: the act and picture citations of the header, the page text and
 * the work-information footer. Polish literals go through Cp, which converts them from UTF-8 to
 * code page 1250 before they become CString.
 */
#include "shell/print/print_texts.h"

#include "controls/date.h"
#include "platform/base/cp1250.h"
#include "shell/user_data.h"

namespace printtext {

namespace {
CString Cp(const char* utf8) { return CString(base::cp1250::from_utf8(utf8)); }
}  // namespace

// Issues and yearbooks cite only the year (and the issue number); other levels cite by issue and
// position, or by the no-address text when placed by file name.
CString ActCitation(const shell::ActDescription& d, bool short_act_number) {
  CString text;
  if (!short_act_number) return text;
  const int year = d.FullYear();
  switch (d.record.level) {
    case shell::kLevelIssue:
      text.Format("(D.U. z %d r. Nr %s)", year, shell::IssueNumberText(d.issue_number).c_str());
      break;
    case shell::kLevelYearbook:
      text.Format("(Rocznik %d)", year);
      break;
    default:
      if (shell::PlacedByFileName(d)) {
        text = CString("(");
        text += CString(shell::NoAddressText(d));
      } else {
        // The parenthesis stays open here; the attachment suffix or a lone ")" closes it below.
        text.Format("(D.U. z %d r. Nr %d poz. %d", year, d.issue_number, d.position);
      }
      text += d.record.attachment ? Cp(" - załącznik)") : CString(")");
      break;
  }
  return text;
}

// Unlike the act citation, the act is unbracketed unless it is an attachment, and "poz" takes no
// dot.
CString PictureCitation(const shell::ActDescription& d, bool short_act_number) {
  CString text;
  if (!short_act_number) return text;
  CString act;
  if (shell::PlacedByFileName(d)) {
    act = CString(shell::NoAddressText(d));
  } else {
    act.Format("D.U. z %d r. Nr %d poz %d", d.FullYear(), d.issue_number, d.position);
  }
  text = d.record.attachment ? Cp("Zał. do (") + act + ")" : act;
  return text + " - Formularz/Rysunek";
}

CString PageFormat(bool page_numbers) { return page_numbers ? CString("Strona %d") : CString(); }

// Format "Strona %d", page 3, total 7 gives "Strona 3 / 7"; a total of 0 or less gives "Strona 3".
CString PageText(const CString& format, int page, int total) {
  CString text;
  if (format.IsEmpty()) return text;
  if (total > 0) {
    text.Format(format + " / %d", page, total);
  } else {
    text.Format(format, page);
  }
  return text;
}

// With the date off, the title line stands alone without its line break.
CString WorkInfo(bool print_date, bool work_title, const CString& date, const CString& title) {
  CString text;
  if (print_date) {
    text = Cp("Data wydruku: ") + date;
    if (work_title) text += Cp("\r\nTytuł pracy: ") + title;
  } else if (work_title) {
    text = Cp("Tytuł pracy: ") + title;
  }
  return text;
}

CString PrintDate() { return CDate::GetToday().Format("%A, %#d %B %Y"); }

// Any nonzero flag in the settings turns its line on.
CString WorkInfoFromSettings(const CUserData& settings, const CDocumentData& work) {
  return WorkInfo(settings.m_bFooterDate != 0, settings.m_bFooterWorkTitle != 0, PrintDate(), work.m_strTitle);
}

}  // namespace printtext
