// The main clause a list's sentence waits for: whether the sentence that opens a list is still waiting
// for it after the list's items ("Jeżeli ... stwierdzone, że:", "Składki na ubezpieczenia ...:"), and
// whether words give it ("wymaga uzyskania koncesji", "minister ... wydaje decyzję", "finansują w
// całości ...") or hold for every item whatever the sentence ("z zastrzeżeniem ust. 2."). Internal to
// the reader (list_sentences.h reads with them).
#pragma once

#include <string_view>
#include <vector>

namespace compiler::reading {

// Whether `words` take up a sentence a list has left waiting for its verb or its clause: they open
// with a verb (OpensWithVerb; one a list's sentence often waits for, "wymaga", "stanowi",
// "przysługuje"; any after "nie") or with a conjunction that opens a clause ("jeżeli", "chyba że",
// "przy czym", "z tym że").
bool TakesUpSentence(std::string_view words);

// Whether `words` hold a verb before their first comma, whatever stands before it (its subject:
// "minister właściwy do spraw gospodarki wydaje decyzję ...", "Prezes Urzędu może wydać ..."):
// a word the sentence waits for (TakesUpSentence), a verb with "się", a verb a list's opening words
// often end with ("zawiera", "określi"), or a verb of the present tense by its ending ("wydaje",
// "finansują", "przekazuje"), a few nouns of that ending aside.
bool HoldsVerb(std::string_view words);

// Whether the sentence a list's opener begins still waits for its main clause, which the words after
// the list's last item give: it opens with a condition ("Jeżeli ... stwierdzone, że:", "W przypadku:",
// "W przypadkach, kiedy ... z powodu:"), names a subject a relative clause goes on with ("Jednostki, w
// których:", "Strona, ... lub biegły, którzy mimo ... wezwania:"), or ends with a participle before its
// colon ("... sprawach, w których ... wydano decyzje ostateczne, dotyczące:", "... związanego z:"), or
// is a sentence's beginning with no verb at all ("Składki na ubezpieczenia emerytalne, rentowe,
// chorobowe i wypadkowe:", not an amending act's "w art. 5:"); and none of its parts holds the verb of
// a main clause ("W razie śmierci funkcjonariusza, ..., przysługuje zasiłek pogrzebowy w wysokości:"
// waits for nothing). Its parts are the words between its commas, less those a relative pronoun or a
// conjunction opens, which are clauses of their own, and the condition it opens with.
bool WaitsForMainClause(std::string_view opener);

// Whether `words` open with what holds for every item of a list whatever its sentence: a reservation
// or a regard ("z zastrzeżeniem ust. 2.", "z uwzględnieniem art. 55."), or the name the items go by
// ("zwane dalej „podmiotami”"), or an exception to all ("chyba że odrębne przepisy stanowią inaczej").
bool OpensWithWordsOnEveryItem(std::string_view words);

// Whether `words`, after a list whose items (`items`, each with its marker, the last one last) end
// their pieces with a comma, complete every item with no verb of their own, where the sentence says
// so: they add to the whole list with a conjunction after the last item's comma ("4) z domem maklerskim
// ...," / "lub pełnienie przez tę osobę funkcji ..."), open with a phrase of a preposition the last
// item's phrases do not open with ("2) zaciągnięcia kredytów zagranicznych," / "na łączną kwotę
// ...", "2) ... pkt 3," / "od dnia otrzymania kredytu."), with an adverbial participle ("uwzględniając
// ..."), with a participle of many things ("przyjętych w projekcie ustawy budżetowej."), or give
// items that are a verbal noun alone their object ("1) gospodarowanie," / ... / "mienia, o którym
// mowa w art. 2."). A further noun of the last item's enumeration ("2) sklepów, punktów usługowych,"
// / "hurtowni, magazynów ..."), a phrase of its own preposition ("w sklepach," / "w hurtowniach"),
// and "w tym" go on with the last item. Whatever the items end with, words that add to the list's
// opener (`opener`) what it names again complete it ("z wyjątkiem przepisów dotyczących ...:" / ... /
// "oraz przepisów dotyczących obowiązku szkolnego ...").
bool CompletesEveryItem(std::string_view words, const std::vector<std::string_view>& items, std::string_view opener);

}  // namespace compiler::reading
