// Address lists as the acts cite them (address_lists.h): each address a link of its own, the year of
// an address without one taken from the cited act's date before it, slips read over; and the address
// after an act's name.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/cp1250.h"
#include "tests/support/cp1250_text.h"
#include "tools/compiler/address_lists.h"

namespace address_lists_test {

using namespace compiler;
using namespace compiler::citation_forms;
using lumo::test::Cp;

// An address of a list as the test writes it: its words (UTF-8), the kind and the act.
struct Address {
  std::string words;
  LinkKind kind;
  JournalAddress act;
  bool operator==(const Address&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Address& a) {
  return out << "[" << a.words << "] " << int(a.kind) << " " << a.act.year << "/" << a.act.number << "/" << a.act.position;
}

constexpr LinkKind kDU = LinkKind::kJournal, kPoz = LinkKind::kPosition, kPozNr = LinkKind::kIssuePosition;

TEST(AddressLists, EachAddressOfAListWithItsYear) {
  const struct {
    const char* text;  // the list opens at the first "Dz."
    std::vector<Address> addresses;
    const char* after;  // the words after what the list reads
  } cases[] = {
      {"Dz.U. z 1997 r. Nr 5, poz. 24), stosuje", {{"Dz.U. z 1997 r. Nr 5, poz. 24", kDU, {1997, 5, 24}}}, "), stosuje"},
      {"(Dz.U. z 2012 r. poz. 5 i 6)", {{"Dz.U. z 2012 r. poz. 5", kDU, {2012, 0, 5}}, {"6", kPoz, {2012, 0, 6}}}, ")"},
      // The year of the cited act's date; another issue, another year; a range of positions.
      {"ustawy z dnia 8 stycznia 1993 r. o podatku (Dz. U. Nr 11, poz. 50, Nr 28, poz. 127 oraz z 1994 r. Nr 4, poz. 16-18)",
       {{"Dz. U. Nr 11, poz. 50", kDU, {1993, 11, 50}},
        {"Nr 28, poz. 127", kPozNr, {1993, 28, 127}},
        {"z 1994 r. Nr 4, poz. 16-18", kPozNr, {1994, 4, 16}}},
       ")"},
      // Not the date of an act the cited act's title names.
      {"ustawy z dnia 5 maja 1995 r. o zmianie ustawy z dnia 1 lutego 1990 r. o szkolnictwie (Dz.U. Nr 7, poz. 2)",
       {{"Dz.U. Nr 7, poz. 2", kDU, {1995, 7, 2}}},
       ")"},
      // Slips read over: no period after "r", a period for the comma, "Dz." alone, a missing joint.
      {"(Dz.U. z 1999 r Nr 5, poz. 24, Dz. Nr 8, poz. 40, Nr 15. poz. 113 z 2000 r. Nr 1, poz. 2)",
       {{"Dz.U. z 1999 r Nr 5, poz. 24", kDU, {1999, 5, 24}},
        {"Dz. Nr 8, poz. 40", kPozNr, {1999, 8, 40}},
        {"Nr 15. poz. 113", kPozNr, {1999, 15, 113}},
        {"z 2000 r. Nr 1, poz. 2", kPozNr, {2000, 1, 2}}},
       ")"},
      // A year that lost its "z", after the journal's name and in the list.
      {"(Dz.U. 1991 r. Nr 36, poz. 161, z 1992 r. Nr 54, poz. 254, 1994 r. Nr 53, poz. 214 oraz 1995 r. Nr 4, poz. 17 i "
       "Nr 34 poz. 163)",
       {{"Dz.U. 1991 r. Nr 36, poz. 161", kDU, {1991, 36, 161}},
        {"z 1992 r. Nr 54, poz. 254", kPozNr, {1992, 54, 254}},
        {"1994 r. Nr 53, poz. 214", kPozNr, {1994, 53, 214}},
        {"1995 r. Nr 4, poz. 17", kPozNr, {1995, 4, 17}},
        {"Nr 34 poz. 163", kPozNr, {1995, 34, 163}}},
       ")"},
      // An item that cannot be read loses only itself.
      {"(Dz.U. z 1996 r. Nr 2, poz. 9, Nr 3, pz. 1, Nr 7, poz. 30)",
       {{"Dz.U. z 1996 r. Nr 2, poz. 9", kDU, {1996, 2, 9}}, {"Nr 7, poz. 30", kPozNr, {1996, 7, 30}}},
       ")"},
      // No year to be told, a placeholder: no links.
      {"w Dzienniku Ustaw (Dz.U. Nr 11, poz. 50)", {}, ")"},
      {"(Dz.U. Nr ..., poz. ...)", {}, "Dz.U. Nr ..., poz. ...)"},
  };
  for (const auto& c : cases) {
    const std::string text = Cp(c.text);
    const size_t at = text.find("Dz.");
    std::vector<Citation> links;
    const size_t end = ReadAddressList(text, at, links);
    std::vector<Address> found;
    for (const Citation& l : links) found.push_back({base::cp1250::to_utf8(text.substr(l.offset, l.length)), l.kind, l.act});
    EXPECT_EQ(found, c.addresses) << c.text;
    EXPECT_EQ(base::cp1250::to_utf8(text.substr(end)), c.after) << c.text;
  }
}

// The address of the act named after an article: before the next article, the clause's end or the
// sentence's end.
TEST(AddressLists, TheAddressAfterAnActsName) {
  const struct {
    const char* text;  // read from the start
    std::optional<JournalAddress> act;
  } cases[] = {
      {"ustawy z dnia 8 stycznia 1993 r. o podatku (Dz.U. Nr 11, poz. 50) stosuje", JournalAddress{1993, 11, 50}},
      {"ustawy o podatku, a także art. 5 ustawy o opłatach (Dz.U. z 1994 r. Nr 4, poz. 16)", std::nullopt},
      {"ustawy o podatku; ustawy o opłatach (Dz.U. z 1994 r. Nr 4, poz. 16)", std::nullopt},
      {"ustawy o podatku. Przepisy ustawy o opłatach (Dz.U. z 1994 r. Nr 4, poz. 16)", std::nullopt},
      // An abbreviation before a name ends no sentence.
      {"dekretu z dnia 26 października 1945 r. o własności i użytkowaniu gruntów na obszarze m.st. Warszawy (Dz.U. Nr 50, "
       "poz. 279)",
       JournalAddress{1945, 50, 279}},
      {"ustawy z dnia 5 lipca 1990 r. o Akademii im. Hugona Kołłątaja (Dz.U. Nr 4, poz. 16)", JournalAddress{1990, 4, 16}},
  };
  for (const auto& c : cases) EXPECT_EQ(AddressAfter(Cp(c.text), 0), c.act) << c.text;
}

}  // namespace address_lists_test
