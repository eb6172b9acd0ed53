#include "widgets/fonts.h"

#include <QStringList>

namespace murkfall {

namespace {

struct Substitution {
  const char* family;
  const char* substitutes[3];
};

// Liberation Sans has Arial's metrics and is narrow enough for the boxes
// laid out in MS Sans Serif; DejaVu Sans is wider and only the last resort.
constexpr Substitution kSubstitutions[] = {
    {"MS Sans Serif", {"Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"}},
    {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
};

}  // namespace

void installFontSubstitutes() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Qt turns to a family's substitutes only when the family itself is
  // missing, and passes over those that are missing too, so the rows go in
  // as they stand. Asking the font database first would cost a fontconfig
  // substitution for every name, at start-up, before the window is shown.
  for (const Substitution& row : kSubstitutions) {
    QStringList substitutes;
    for (const char* name : row.substitutes) substitutes << QString::fromLatin1(name);
    QFont::insertSubstitutions(QString::fromLatin1(row.family), substitutes);
  }
}

QFont makeFont(const FontSpec& wanted) {
  QFont font(QString::fromLatin1(wanted.family.data(), static_cast<qsizetype>(wanted.family.size())));
  font.setPointSizeF(wanted.points);
  font.setBold(wanted.bold);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace murkfall
