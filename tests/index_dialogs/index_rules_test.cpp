// The plain rules of the titles, signatories and date index dialogs: title keywords split into
// rank and title, headings, the highlight text, date keys and the count sentences with the Polish
// plural.
#include <gtest/gtest.h>

#include <string>

#include "navigation/calendar_dlg.h"
#include "navigation/polish_plural.h"
#include "navigation/title_dlg.h"
#include "platform/base/cp1250.h"
#include "tests/support/cp1250_text.h"

namespace {

using keywords::DateEvent;

using lumo::test::Cp;
// Converts cp1250 bytes back to UTF-8, so each expected string can be written as a UTF-8 literal
// and compared directly.
std::string Utf8(const std::string& cp) { return base::cp1250::to_utf8(cp); }

// SplitRankedTitle treats the text after the '#' as the rank and drops the blanks after it: "abc#
// ustawa" gives rank "ustawa" and title "abc". Text without a '#' becomes the rank as a whole, and
// the title is left empty.
TEST(TitleKeywords, SplitHeadingAndRememberedTitle) {
  const keywords::RankedTitle split = keywords::SplitRankedTitle("abc#  ustawa");
  EXPECT_EQ(split.rank, "ustawa");
  EXPECT_EQ(split.title, "abc");
  const keywords::RankedTitle whole = keywords::SplitRankedTitle("bez rangi");
  EXPECT_EQ(whole.rank, "bez rangi");
  EXPECT_EQ(whole.title, "");

  // The heading puts the rank before the title, with the blanks around the '#' trimmed:
  // "abc#ustawa" becomes "ustawa abc". The before_rank column is the trimmed text before the first
  // '#'.
  const struct {
    const char* keyword;
    const char* heading;
    const char* before_rank;
  } cases[] = {
      {"abc#ustawa", "ustawa abc", "abc"},
      {"o ochronie zieleni   #  USTAWA  ", "USTAWA o ochronie zieleni", "o ochronie zieleni"},
      {"#ustawa", "#ustawa", "#ustawa"},  // a '#' first is no separator
      {"Przepisy ogólne", "Przepisy ogólne", "Przepisy ogólne"},
      {"a#b#c", "b#c a", "a"},  // split at the first '#'
  };
  // Cp turns each UTF-8 literal into cp1250 before the call, and Utf8 turns the result back. Each
  // failure names the keyword that broke.
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(keywords::TitleHeading(Cp(c.keyword))), c.heading) << c.keyword;
    EXPECT_EQ(Utf8(keywords::TitleBeforeRank(Cp(c.keyword))), c.before_rank) << c.keyword;
  }
}

// The case does not matter: "ZIeleń" and "zieleń" are marked as the same upper-case text.
TEST(TitleKeywords, HighlightIgnoresTheCaseTyped) {
  // The list shows titles in upper case; what is typed is marked whatever its case.
  EXPECT_EQ(keywords::TitleHighlight("o "), "");
  EXPECT_EQ(keywords::TitleHighlight(""), "");
  EXPECT_EQ(keywords::TitleHighlight("o b"), "O B");
  // The Polish letters are upper-cased in cp1250 along with the ASCII ones.
  EXPECT_EQ(Utf8(keywords::TitleHighlight(Cp("żółć ąę"))), "ŻÓŁĆ ĄĘ");
  EXPECT_EQ(Utf8(keywords::TitleHighlight(Cp("ZIeleń"))), "ZIELEŃ");
}

// A key is the year minus 1900, followed by the two-digit month and day. 1993 gives "93", and 1900
// gives "00", padded to two digits.
TEST(DateIndex, KeysAndIndexes) {
  EXPECT_EQ(keywords::DateKey(1993, 5, 17), "93-05-17");
  EXPECT_EQ(keywords::DateKey(1900, 1, 1), "00-01-01");
  EXPECT_EQ(keywords::DateKey(1999, 12, 31), "99-12-31");
  // From 2000 on the year counts on from 1900, as in the contents index.
  EXPECT_EQ(keywords::DateKey(2000, 3, 3), "100-03-03");
  // 2027 minus 1900 is 127, so the year part grows to three digits.
  EXPECT_EQ(keywords::DateKey(2027, 12, 31), "127-12-31");
  // Each of the four events has its own index name.
  EXPECT_STREQ(keywords::DateEventIndex(DateEvent::kAdopted), "|u");
  EXPECT_STREQ(keywords::DateEventIndex(DateEvent::kPublished), "|v");
  EXPECT_STREQ(keywords::DateEventIndex(DateEvent::kInForce), "|h");
  EXPECT_STREQ(keywords::DateEventIndex(DateEvent::kRepealed), "|z");
}

// Counts 1 take the singular. Counts 2–4, 22–24 and 122 take the "few" form. Counts 0, 5, 12–14,
// 21, 25 and 112 take the "many" form: 12–14 and 112 end in 2–4 but still count as many.
TEST(DateIndex, CountSentencesFollowThePolishPlural) {
  const struct {
    int count;
    const char* adopted;
    const char* published;
  } cases[] = {
      {0, "We wskazanym dniu nie został uchwalony żaden akt.\n", "We wskazanym dniu nie opublikowano żadnego aktu.\n"},
      {1, "We wskazanym dniu został uchwalony 1 akt.\n", "We wskazanym dniu opublikowano 1 akt.\n"},
      {2, "We wskazanym dniu zostały uchwalone 2 akty.\n", "We wskazanym dniu opublikowano 2 akty.\n"},
      {4, "We wskazanym dniu zostały uchwalone 4 akty.\n", "We wskazanym dniu opublikowano 4 akty.\n"},
      {5, "We wskazanym dniu zostało uchwalonych 5 aktów.\n", "We wskazanym dniu opublikowano 5 aktów.\n"},
      {12, "We wskazanym dniu zostało uchwalonych 12 aktów.\n", "We wskazanym dniu opublikowano 12 aktów.\n"},
      {14, "We wskazanym dniu zostało uchwalonych 14 aktów.\n", "We wskazanym dniu opublikowano 14 aktów.\n"},
      {21, "We wskazanym dniu zostało uchwalonych 21 aktów.\n", "We wskazanym dniu opublikowano 21 aktów.\n"},
      {22, "We wskazanym dniu zostały uchwalone 22 akty.\n", "We wskazanym dniu opublikowano 22 akty.\n"},
      {24, "We wskazanym dniu zostały uchwalone 24 akty.\n", "We wskazanym dniu opublikowano 24 akty.\n"},
      {25, "We wskazanym dniu zostało uchwalonych 25 aktów.\n", "We wskazanym dniu opublikowano 25 aktów.\n"},
      {112, "We wskazanym dniu zostało uchwalonych 112 aktów.\n", "We wskazanym dniu opublikowano 112 aktów.\n"},
      {122, "We wskazanym dniu zostały uchwalone 122 akty.\n", "We wskazanym dniu opublikowano 122 akty.\n"},
  };
  // Only the adopted sentence changes its verb with the plural. The published sentence keeps
  // "opublikowano" and changes only the noun.
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(keywords::DateCountSentence(DateEvent::kAdopted, c.count)), c.adopted) << c.count;
    EXPECT_EQ(Utf8(keywords::DateCountSentence(DateEvent::kPublished, c.count)), c.published) << c.count;
    // The other two events have no sentence: the label is emptied.
    EXPECT_EQ(keywords::DateCountSentence(DateEvent::kInForce, c.count), "");
    EXPECT_EQ(keywords::DateCountSentence(DateEvent::kRepealed, c.count), "");
  }
  // 1002 counts as few, while 1013 counts as many, like 13. 0 counts as many.
  EXPECT_EQ(polish::PluralOf(1), polish::Plural::kOne);
  EXPECT_EQ(polish::PluralOf(0), polish::Plural::kMany);
  EXPECT_EQ(polish::PluralOf(1002), polish::Plural::kFew);
  EXPECT_EQ(polish::PluralOf(1013), polish::Plural::kMany);
}

}  // namespace
