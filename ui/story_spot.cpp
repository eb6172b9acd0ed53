#include "ui/story_spot.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace murkfall {

namespace {

// Qt's interface of a plain widget, with the story as its description.
class StorySpotAccessible final : public QAccessibleWidget {
 public:
  explicit StorySpotAccessible(StorySpot* spot) : QAccessibleWidget(spot, QAccessible::Client) {}

  QString text(QAccessible::Text t) const override {
    // The cast holds because the constructor accepts only a StorySpot.
    if (t == QAccessible::Description) return static_cast<const StorySpot*>(widget())->story();
    return QAccessibleWidget::text(t);
  }
};

}  // namespace

StorySpot::StorySpot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("storySpot"));
  setAccessibleName(QStringLiteral("Story"));
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 1, 1);
}

void StorySpot::setStory(const QString& story) {
  const bool changed = story != m_story;
  m_story = story;
  // A reader keeps what it read of an object until it is told of a change,
  // and a change of the focused spot's description it would speak. The
  // focus told again, on the spot that has it, makes it read the spot anew
  // when next asked, and say nothing now.
  if (changed && hasFocus()) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

QAccessibleInterface* storySpotAccessible(const QString& className, QObject* object) {
  // Null for other classes lets Qt go on to its other interface factories.
  if (className != QLatin1String(StorySpot::staticMetaObject.className())) return nullptr;
  auto* spot = qobject_cast<StorySpot*>(object);
  return spot != nullptr ? new StorySpotAccessible(spot) : nullptr;
}

}  // namespace murkfall
