// The spot that holds the keyboard focus while the command box is hidden:
// before the first game and on every ending screen. A screen reader reads
// it by what the story shows meanwhile, its name: when the focus comes to
// it and when the player asks where they are (Orca's Where Am I), so an
// ending can be heard again as long as it stays on the screen, and a
// braille display shows it as the line of the focus, to be panned through.
// With no story (before the first game) it reads as nothing. The name is
// read when asked for and never sent as a change, so a reader does not
// speak it again each time a winning paragraph is added; and it has no
// place on the screen, so a review of the screen meets the story's own
// labels instead.
#pragma once

#include <QString>
#include <QWidget>

class QAccessibleInterface;

namespace murkfall {

// Its own class name, which its accessible interface goes by, is why it
// has a meta-object.
class StorySpot final : public QWidget {
  Q_OBJECT

 public:
  explicit StorySpot(QWidget* parent);

  // The texts in view, in reading order, as one line (empty: none).
  void setStory(const QString& story);
  const QString& story() const { return m_story; }

 private:
  QString m_story;
};

// For QAccessible::installFactory: the interface of the StorySpot.
QAccessibleInterface* storySpotAccessible(const QString& className, QObject* object);

}  // namespace murkfall
