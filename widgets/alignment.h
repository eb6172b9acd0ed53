// How a label's text sits in its box, as the layout tables give it.
#pragma once

#include <Qt>
#include <cstdint>

namespace murkfall {

enum class TextAlign : std::uint8_t { Left, Right, Centre };

inline Qt::Alignment qtAlignment(TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return Qt::AlignLeft | Qt::AlignTop;
    case TextAlign::Right:
      return Qt::AlignRight | Qt::AlignTop;
    case TextAlign::Centre:
      return Qt::AlignHCenter | Qt::AlignTop;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace murkfall
