// The grammar converter's word lists and scan: a phrase such as "walk to
// the north" becomes the canonical command "go north".
#pragma once

#include <optional>
#include <string_view>

namespace murkfall {

// Scans an already lower-cased text word by word (words split on the space
// character only) and returns the canonical command of the last direction
// word after the first motion verb, or nothing when there is none.
std::optional<std::string_view> canonicalCommandFor(std::string_view lowered);

}  // namespace murkfall
