#include "accessibility/read_together.h"

#include <QLabel>

#include "widgets/qt_text.h"

namespace murkfall {

// A group takes each label's reading that is not already part of an
// earlier group's, the first label of an earlier group it holds standing
// for that whole group.
LabelReadings::LabelReadings(std::span<const std::string_view> texts, std::span<const InfoReadTogether> groups)
    : m_withAnother(texts.size(), false), m_names(texts.size()) {
  std::vector<std::string> reading(texts.begin(), texts.end());
  std::vector<std::size_t> named;
  for (const InfoReadTogether& group : groups) {
    std::string joined = reading[group.first];
    for (std::size_t i = group.first + 1; i < group.first + group.count; ++i) {
      if (m_withAnother[i]) continue;
      joined += group.separator;
      joined += reading[i];
      m_withAnother[i] = true;
    }
    reading[group.first] = joined + std::string(group.end);
    named.push_back(group.first);
  }
  // A group held by a later one keeps its first label's own text, as its
  // other labels do: Orca 48 reads a label that Qt marks not visible.
  for (std::size_t i : named) {
    if (!m_withAnother[i]) m_names[i] = reading[i];
  }
}

void LabelReadings::mark(QLabel& label, std::size_t i) const {
  label.setProperty(kReadWithAnotherProperty, static_cast<bool>(m_withAnother[i]));
}

void LabelReadings::name(QLabel& label, std::size_t i) const {
  if (!m_names[i].empty()) label.setAccessibleName(toQString(m_names[i]));
}

}  // namespace murkfall
