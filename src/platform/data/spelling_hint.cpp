/*
 * Builds wording for error messages: the closest known name within an edit limit, a joined list,
 * and a name with its article.
 */
#include "platform/data/spelling_hint.h"

#include <algorithm>
#include <cctype>

namespace meteors {

namespace {

// The cast matters: std::tolower is undefined for negative char values other than EOF.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits between the two names, letter case ignored.
std::size_t Distance(std::string_view a, std::string_view b) {
  // A single row of the edit table is enough: row[j] holds the cost of turning the letters of `a`
  // read so far into the first j of `b`, which is j insertions at the start.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before row[j] is overwritten, since the next column needs it as its diagonal.
      const std::size_t above = row[j];
      const std::size_t substitute = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, substitute});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string ClosestName(std::string_view wanted, const std::vector<std::string>& known) {
  // A third of the name's letters, at least two: "Metors" finds "Meteors", "Foo" finds
  // nothing in a list of meteor names.
  const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 3);
  std::string best;
  // Starting one past the limit makes the strict test below reject distant names and keep the
  // earliest of a tie: 12 letters allow 4 edits, so 5 fails.
  std::size_t bestDistance = allowed + 1;
  for (const std::string& name : known) {
    const std::size_t distance = Distance(wanted, name);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = name;
    }
  }
  return best;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

std::string WithArticle(std::string_view name) {
  const bool vowel =
      !name.empty() && std::string_view("AEIOUaeiou").find(name.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(name);
}

}  // namespace meteors
