// Text helpers shared by the turn, the grammar converter and the companion.
#pragma once

#include <string>
#include <string_view>

namespace murkfall {

// Lower-cases the letters A to Z only; every other byte stays as it is.
inline std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace murkfall
