// How a label's text sits in its box, as the layout tables give it
// (widgets/text_style.h), in Qt's terms.
#pragma once

#include <Qt>

#include "widgets/text_style.h"

namespace murkfall {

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
