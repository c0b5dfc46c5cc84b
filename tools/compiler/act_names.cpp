// The library's acts by the titles citations name them by: ActNames of citations.h.
#include "tools/compiler/citations.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"

namespace compiler {
namespace {

namespace cp = base::cp1250;

// A title longer than kLongestName characters is no name a citation writes: the library leaves it
// out of the names.
constexpr size_t kLongestName = 400;

// A title's words in the form names are looked up by: lower-case, single blanks.
std::string NameKey(std::string_view title) {
  std::string key;
  for (char ch : title) {
    if (cp::is_space(uint8_t(ch))) {
      if (!key.empty() && key.back() != ' ') key += ' ';
    } else {
      key += char(cp::to_lower(uint8_t(ch)));
    }
  }
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

// The genitive of a name that opens with "Kodeks", "Ordynacja" or "Prawo", with the adjectives that
// agree with it ("kodeks karny wykonawczy" -> "kodeksu karnego wykonawczego", "prawo bankowe" ->
// "prawa bankowego", "ordynacja podatkowa" -> "ordynacji podatkowej"); empty for other names.
std::string Genitive(const std::string& key) {
  std::vector<std::string> words;
  for (size_t from = 0; from <= key.size();) {
    const size_t end = std::min(key.find(' ', from), key.size());
    words.emplace_back(key.substr(from, end - from));
    from = end + 1;
  }
  char gender = 0;
  if (words[0] == "kodeks") words[0] = "kodeksu", gender = 'm';
  else if (words[0] == "ordynacja") words[0] = "ordynacji", gender = 'f';
  else if (words[0] == "prawo") words[0] = "prawa", gender = 'n';
  else return {};
  const auto ends = [](const std::string& w, std::string_view e) { return w.size() > e.size() + 1 && w.ends_with(e); };
  for (size_t k = 1; k < words.size(); ++k) {
    std::string& w = words[k];
    if (w == "i" && k + 1 < words.size()) continue;
    // Adjectives agree ("karny", "morski"); a noun in the genitive ends the name's declined part
    // ("pracy", "postępowania").
    if (gender == 'm' && (ends(w, "y") || ends(w, "i")) && !ends(w, "cy")) w = w.ends_with("y") ? w.substr(0, w.size() - 1) + "ego" : w + "ego";
    else if (gender == 'n' && ends(w, "e")) w = w.substr(0, w.size() - 1) + "ego";
    else if (gender == 'f' && ends(w, "a")) w = w.substr(0, w.size() - 1) + "ej";
    else break;
  }
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

}  // namespace

void ActNames::add(std::string_view title, int date, const JournalAddress& address) {
  std::string key = NameKey(title);
  if (key.starts_with("- ")) key.erase(0, 2);
  if (key.empty() || key.size() > kLongestName) return;
  const size_t words = size_t(std::count(key.begin(), key.end(), ' ')) + 1;
  max_words_ = std::max(max_words_, words);
  const std::string genitive = Genitive(key);
  for (const std::string& name : {key, genitive}) {
    if (name.empty()) continue;
    names_[name].push_back({date, address});
    // Its beginnings, word by word: a lookup stops at words that begin no name.
    for (size_t blank = name.find(' '); blank != std::string::npos; blank = name.find(' ', blank + 1))
      prefixes_.insert(name.substr(0, blank));
  }
}

std::optional<JournalAddress> ActNames::find(std::string_view text, size_t at, int before, int dated,
                                             size_t& length) const {
  // The words at `at`, longest name first; a word with a mark after it ends the name.
  std::string key;
  const std::vector<Named>* found = nullptr;
  bool generic = false;
  size_t i = at;
  for (size_t words = 0; words < max_words_ && i < text.size(); ++words) {
    while (i < text.size() && cp::is_space(uint8_t(text[i]))) ++i;
    const size_t from = i;
    while (i < text.size() && !cp::is_space(uint8_t(text[i]))) ++i;
    std::string_view word = text.substr(from, i - from);
    size_t mark = word.size();
    while (mark > 0 && std::string_view(",;:.)\"\x94").find(word[mark - 1]) != std::string_view::npos) --mark;
    if (mark == 0) break;
    if (!key.empty()) key += ' ';
    key += cp::to_lower(word.substr(0, mark));
    if (const auto it = names_.find(key); it != names_.end()) {
      found = &it->second;
      length = from + mark - at;
      generic = key.starts_with("o zmianie");
    }
    if (mark < word.size() || !prefixes_.count(key)) break;
  }
  if (!found || (generic && !dated)) return std::nullopt;
  const Named* best = nullptr;
  for (const Named& named : *found) {
    if (dated ? named.date != dated : (before && named.date > before)) continue;
    if (!best || named.date > best->date) best = &named;
  }
  if (!best) return std::nullopt;
  return best->address;
}

}  // namespace compiler
