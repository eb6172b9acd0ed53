// The spot that holds the keyboard focus while the command box is hidden:
// before the first game and on every ending screen. A screen reader reads
// it by its name, "Story", and by what the story shows meanwhile, as its
// description: when the focus comes to it and when the player asks where
// they are (Orca's Where Am I), so an ending can be heard again as long as
// it stays on the screen. The description is read when asked for and never
// sent as a change, so a reader does not speak it again each time a
// winning paragraph is added.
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

  // The texts in view, one a line (empty: none).
  void setStory(const QString& story);
  const QString& story() const { return m_story; }

 private:
  QString m_story;
};

// For QAccessible::installFactory: the interface of the StorySpot.
QAccessibleInterface* storySpotAccessible(const QString& className, QObject* object);

}  // namespace murkfall
