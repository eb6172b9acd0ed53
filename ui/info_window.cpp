// InfoWindow: builds one information window from its content table and
// closes it by its button or by the window system, never by Esc.
#include "ui/info_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "ui/info_texts.h"
#include "widgets/alignment.h"
#include "widgets/centring.h"
#include "widgets/colours.h"
#include "widgets/enter_key.h"
#include "widgets/fonts.h"
#include "widgets/qt_text.h"
#include "widgets/twips.h"

namespace murkfall {

namespace {

// Orca reads a dialog that opens by its labels of three words or more, so
// of the Instructions it would read "To go west, type:" and leave out
// "GO WEST". An alert it reads by every label, in the order they stand on
// the window; so the window is shown to a screen reader as an alert, which
// it also is: a message with one button.
QAccessibleInterface* infoWindowAsAlert(const QString& className, QObject* object) {
  if (className != QLatin1String(InfoWindow::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

// A label read with the first of its group (InfoReadTogether). Left out on
// its own, else Orca would read a title by its letters ("Q U X", dropping
// the "O" that the window's caption holds) and drop a table's text that it
// has already read once ("Kettleburn" in a second row).
constexpr const char* kReadWithAnotherProperty = "murkfallReadWithAnother";

class LabelReadWithAnother final : public QAccessibleWidget {
 public:
  explicit LabelReadWithAnother(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = true;
    return state;
  }
};

QAccessibleInterface* labelReadWithAnother(const QString& className, QObject* object) {
  if (className != QLatin1String(QLabel::staticMetaObject.className()) ||
      !object->property(kReadWithAnotherProperty).toBool())
    return nullptr;
  return new LabelReadWithAnother(static_cast<QWidget*>(object));
}

}  // namespace

InfoWindow::InfoWindow(InfoWindowKind kind, QWidget* parent) : QDialog(parent), m_kind(kind) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(&infoWindowAsAlert);
    QAccessible::installFactory(&labelReadWithAnother);
    return true;
  }();
  (void)factoryInstalled;
  installFontSubstitutes();
  const InfoWindowContent& content = infoWindowContent(kind);
  const auto box = [&](int left, int top, int width, int height) {
    return twipsToRect(left, top, width, height, *this);
  };

  setObjectName(toQString(content.name));
  setWindowTitle(toQString(content.caption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // It holds GameWindow's input while it is open, and the window system
  // is told so, which keeps it over GameWindow.
  setWindowModality(Qt::WindowModal);
  pressFocusedButtonsOnEnter();
  setFixedSize(twipsToPixelsX(content.clientWidth, *this), twipsToPixelsY(content.clientHeight, *this));
  setFont(makeFont(kInfoWindowFont));
  QPalette background = palette();
  background.setColor(QPalette::Window, bgrColour(kBlack));
  setPalette(background);
  setAutoFillBackground(true);

  // Marked before anything else is done to them, since a reader's
  // interface of a label is made once, as soon as it is first told about.
  // A group takes each label's reading that is not already part of an
  // earlier group's, the first label of an earlier group it holds
  // standing for that whole group.
  std::vector<bool> readWithAnother(content.labels.size(), false);
  std::vector<QString> reading;
  for (const InfoLabel& row : content.labels) reading.push_back(toQString(row.text));
  std::vector<std::size_t> readAs;  // the labels given a reading of their own
  for (const InfoReadTogether& group : content.readTogether) {
    QStringList texts{reading[group.first]};
    for (std::size_t i = group.first + 1; i < group.first + group.count; ++i) {
      if (readWithAnother[i]) continue;
      texts << reading[i];
      readWithAnother[i] = true;
    }
    reading[group.first] = texts.join(toQString(group.separator)) + toQString(group.end);
    readAs.push_back(group.first);
  }
  std::vector<QLabel*> labels;
  for (const InfoLabel& row : content.labels) {
    auto* label = new QLabel(this);
    label->setProperty(kReadWithAnotherProperty, static_cast<bool>(readWithAnother[labels.size()]));
    labels.push_back(label);
    label->setObjectName(toQString(row.name));
    label->setTextFormat(Qt::PlainText);
    label->setText(toQString(row.text));
    label->setFont(makeFont(row.font));
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, bgrColour(row.colour));
    label->setPalette(text);
    label->setAlignment(qtAlignment(row.align));
    label->setWordWrap(isMultiLine(row));
    label->setGeometry(box(row.left, row.top, row.width, row.height));
  }
  // A group held by a later one keeps its first label's own text, as its
  // other labels do: Orca 48 reads a label that Qt marks not visible.
  for (std::size_t i : readAs) {
    if (!readWithAnother[i]) labels[i]->setAccessibleName(reading[i]);
  }

  // Created after the labels, so it lies above them.
  const InfoButton& row = content.button;
  auto* button = new QPushButton(toQString(row.caption), this);
  button->setObjectName(toQString(row.name));
  button->setGeometry(box(row.left, row.top, row.width, row.height));
  // A dialog makes any focused auto-default button the default one; a
  // button that is not the default may not become it that way (Enter on
  // it, focused, still presses it: widgets/enter_key.h).
  button->setAutoDefault(row.isDefault);
  button->setDefault(row.isDefault);
  connect(button, &QPushButton::clicked, this, &InfoWindow::closed);
  placeWhenShown(*this);
}

void InfoWindow::reject() {}

// Every way of closing other than the button (the window system's close
// command among them) ends here, and is never refused; the window goes
// when GameWindow discards it.
void InfoWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  emit closed();
}

}  // namespace murkfall
