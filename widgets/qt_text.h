// The tables hold std::string_view in UTF-8; Qt wants QString. A caption
// marks its access key with an ampersand ("E&xit"; "&&" is a shown "&").
#pragma once

#include <QString>
#include <string_view>

namespace murkfall {

inline QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The caption as it is shown, without its ampersands.
inline QString withoutAccessKey(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && ++i == caption.size()) break;
    shown += caption[i];
  }
  return shown;
}

// The access key: the character after the first single ampersand, as the
// caption has it; empty when there is none.
inline QString accessKey(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1];
    ++i;
  }
  return {};
}

}  // namespace murkfall
