#include "accessibility/story_spot.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "accessibility/read_anew.h"

namespace murkfall {

namespace {

// Qt's interface of a plain widget, named with the story, and with no
// place on the screen: the story's own labels are where it stands.
class StorySpotAccessible final : public QAccessibleWidget {
 public:
  explicit StorySpotAccessible(StorySpot* spot) : QAccessibleWidget(spot, QAccessible::Client) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<const StorySpot*>(widget())->story();
    if (t == QAccessible::Description) return {};
    return QAccessibleWidget::text(t);
  }

  QRect rect() const override { return {}; }
};

}  // namespace

StorySpot::StorySpot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("storySpot"));
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 1, 1);
}

void StorySpot::setStory(const QString& story) {
  if (story == m_story) return;
  m_story = story;
  readAnewWhenAsked(*this);
}

QAccessibleInterface* storySpotAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(StorySpot::staticMetaObject.className())) return nullptr;
  auto* spot = qobject_cast<StorySpot*>(object);
  return spot != nullptr ? new StorySpotAccessible(spot) : nullptr;
}

}  // namespace murkfall
