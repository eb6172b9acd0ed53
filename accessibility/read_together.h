// Labels that a screen reader reads as one text, as the eye reads them:
// the letters of a title spelt one to a label, the cells of a table's row.
// The first label is read with all their texts; the others are left out.
// A group may hold whole groups listed before it, each read as the one
// text it became: the spelt title with the text beside it, a heading with
// the row under it. The information windows' content tables list their
// groups (ui/info_texts.h); this header holds no Qt, so the tables stay
// plain data.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QLabel;

namespace murkfall {

struct InfoReadTogether {
  std::size_t first;  // index into the window's labels
  std::size_t count;
  std::string_view separator;  // between two labels' texts
  std::string_view end;        // after the last, so that a row ends as a line does
};

// The property that marks a label read with the first of its group; a
// reader's interface leaves such a label out
// (accessibility/info_window_accessible.h).
inline constexpr char kReadWithAnotherProperty[] = "murkfallReadWithAnother";

// What each label of a window is read as, by its index.
class LabelReadings {
 public:
  LabelReadings(std::span<const std::string_view> texts, std::span<const InfoReadTogether> groups);

  // Before anything else is done to the new label `i`: a reader's
  // interface of a label is made once, as soon as it is first told about
  // the label, and a label read with another is left out by it.
  void mark(QLabel& label, std::size_t i) const;
  // Once every label has its text: the first label of each group is named
  // with the group's texts.
  void name(QLabel& label, std::size_t i) const;

 private:
  std::vector<bool> m_withAnother;
  std::vector<std::string> m_names;  // empty: the label's own text
};

}  // namespace murkfall
