// The tables hold std::string_view in UTF-8; Qt wants QString.
#pragma once

#include <QString>
#include <string_view>

namespace murkfall {

inline QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace murkfall
