#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace meteors {

// The known name closest to a misspelt one, for messages that name the fix; empty when
// none is close enough to be a likely typo.
std::string ClosestName(std::string_view wanted, const std::vector<std::string>& known);

// "a, b, c": names joined for a message.
std::string JoinNames(const std::vector<std::string>& names);

// "a Text", "an Image": a type's name after its article, for a message.
std::string WithArticle(std::string_view name);

}  // namespace meteors
