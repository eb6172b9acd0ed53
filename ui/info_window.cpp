// InfoWindow: builds one information window from its content table and
// closes it by its button or by the window system, never by Esc.
#include "ui/info_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <string_view>
#include <vector>

#include "accessibility/read_together.h"
#include "ui/info_texts.h"
#include "widgets/alignment.h"
#include "widgets/centring.h"
#include "widgets/colours.h"
#include "widgets/enter_key.h"
#include "widgets/fonts.h"
#include "widgets/qt_text.h"
#include "widgets/scrolling_client.h"
#include "widgets/twips.h"

namespace murkfall {

InfoWindow::InfoWindow(InfoWindowKind kind, QWidget* parent) : QDialog(parent), m_kind(kind) {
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
  const QSize design(twipsToPixelsX(content.clientWidth, *this), twipsToPixelsY(content.clientHeight, *this));
  setFixedSize(design);
  setFont(makeFont(kInfoWindowFont));
  QPalette background = palette();
  background.setColor(QPalette::Window, bgrColour(kBlack));
  setPalette(background);
  setAutoFillBackground(true);

  std::vector<std::string_view> texts;
  for (const InfoLabel& row : content.labels) texts.push_back(row.text);
  const LabelReadings readings(texts, content.readTogether);
  std::vector<QLabel*> labels;
  for (const InfoLabel& row : content.labels) {
    auto* label = new QLabel(this);
    readings.mark(*label, labels.size());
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
  for (std::size_t i = 0; i < labels.size(); ++i) readings.name(*labels[i], i);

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
  // On a screen too small for it (200 % on 1366 × 768), shortened to the
  // screen, its texts and button in a scrolling view.
  placeWhenShown(*this, [this, design](QSize room) { fitClientArea(*this, design, room); });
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
