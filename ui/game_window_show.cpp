// Showing the screen model in GameWindow's widgets, after every event:
// each element's text, visibility and colour, a self-sizing label's box,
// and whether the window takes input. What the model holds is shown as it
// is; nothing here decides.
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "accessibility/compass_marker.h"
#include "ui/game_window.h"
#include "ui/game_window_layout.h"
#include "widgets/colours.h"
#include "widgets/fonts.h"
#include "widgets/twips.h"

namespace murkfall {

namespace {

// A self-sizing label's line: the size QLabel::sizeHint gives plain text
// with no margin, indent or frame, from one text layout where sizeHint
// makes three (it works out the minimum size as well).
QSize oneLineSize(const QLabel& label) {
  const int flags = static_cast<int>(label.alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
  return label.fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), flags, label.text()).size();
}

}  // namespace

void GameWindow::showElements() {
  const Screen& screen = m_game.screen();
  for (const ElementLayout& row : kGameWindowLayout) {
    QWidget* widget = m_elements[static_cast<std::size_t>(row.element)];
    const ElementState& state = screen[row.element];
    const QString text = QString::fromStdString(state.text);
    switch (row.kind) {
      case ElementKind::Label: {
        auto* label = static_cast<QLabel*>(widget);
        const bool newText = label->text() != text;
        if (newText) label->setText(text);
        // One line, as wide as the caption. A right-aligned label keeps its
        // right edge, so it grows away from the button beside it. Measured
        // as it comes into view and when its caption changes in view: a
        // hidden label needs no metrics, and the font file they come from
        // is not opened before something shown uses it.
        const bool comingIntoView = state.visible && !label->isVisibleTo(centralWidget());
        if (row.sizing == Sizing::SelfSizing && state.visible && (newText || comingIntoView)) {
          const QRect design = twipsToRect(row.left, row.top, row.width, row.height, *this);
          const QSize size = oneLineSize(*label);
          const int left = row.align == TextAlign::Right ? design.right() + 1 - size.width() : design.left();
          label->setGeometry(left, design.top(), size.width(), size.height());
        }
        break;
      }
      case ElementKind::CommandButton:
        if (m_cmdOK->text() != text) {
          m_cmdOK->setText(text);
          // "&OK" and the menu bar's "&Options" share Alt+O, which Qt would
          // take for neither: it would only move the focus to the button.
          // Alt+O opens the Options window; Enter presses the button.
          m_cmdOK->setShortcut(QKeySequence());
        }
        break;
      case ElementKind::TextBox:
        // Setting an unchanged text would move the cursor to the end.
        if (m_text1->text() != text) m_text1->setText(text);
        if (state.visible && !m_text1->testAttribute(Qt::WA_SetFont)) m_text1->setFont(makeFont(row.font));
        break;
      case ElementKind::Outline:
      case ElementKind::FilledSquare:
        break;
    }
    if (CompassMarker* marker = m_markers[static_cast<std::size_t>(row.element)]) {
      marker->setShown(state.visible);
      continue;
    }
    if (widget->isVisibleTo(centralWidget()) == state.visible) continue;
    widget->setVisible(state.visible);
    // Hiding moves the focus on to the next widget that can take it; when
    // there is none, Qt leaves it on the hidden one, which would go on
    // taking keys.
    if (!state.visible && focusWidget() == widget) widget->clearFocus();
  }
  const QColor explode = bgrColour(screen.explodeColour);
  if (m_lblExplode->palette().color(QPalette::WindowText) != explode)
    setColour(m_lblExplode, QPalette::WindowText, explode);
}

void GameWindow::showEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  // The client area and the menu bar, not the whole window: the Options
  // window and the information windows are children of this one and must
  // keep their input. The focus comes back with the next event
  // (ui/focus_and_news.h).
  centralWidget()->setEnabled(enabled);
  menuBar()->setEnabled(enabled);
}

}  // namespace murkfall
