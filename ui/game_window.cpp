#include "ui/game_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <map>
#include <string>

#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/game_window_layout.h"
#include "ui/game_window_menus.h"
#include "ui/shape_widget.h"
#include "ui/timer1_driver.h"
#include "ui/twips.h"

namespace murkfall {

namespace {

QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::Alignment alignmentOf(TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return Qt::AlignLeft | Qt::AlignTop;
    case TextAlign::Right:
      return Qt::AlignRight | Qt::AlignTop;
    case TextAlign::Centre:
      return Qt::AlignHCenter | Qt::AlignTop;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

// The colour in every colour group, so that a disabled window keeps its
// look: only its input stops.
void setColour(QWidget* widget, QPalette::ColorRole role, QColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// The client area: black, drawn by no one but its children, and as large
// as the design asks for.
class ClientArea : public QWidget {
 public:
  explicit ClientArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GameWindowClientArea"));
    setAutoFillBackground(true);
    setColour(this, QPalette::Window, bgrColour(kGameWindowBackground));
  }
  QSize sizeHint() const override {
    return {twipsToPixelsX(kDesignClientWidth, *this), twipsToPixelsY(kDesignClientHeight, *this)};
  }
};

}  // namespace

GameWindow::GameWindow(QWidget* parent)
    : GameWindow(std::make_unique<TimeOfDayRandom>(), nullptr, SettingsFile(), parent) {}

GameWindow::GameWindow(RandomSource& random, SettingsFile settings, QWidget* parent)
    : GameWindow(nullptr, &random, std::move(settings), parent) {}

GameWindow::GameWindow(std::unique_ptr<RandomSource> ownRandom, RandomSource* random, SettingsFile settings,
                       QWidget* parent)
    : QMainWindow(parent),
      m_ownRandom(std::move(ownRandom)),
      m_game(random != nullptr ? *random : *m_ownRandom, std::move(settings)) {
  installFontSubstitutes();
  setObjectName(QStringLiteral("GameWindow"));
  setWindowTitle(toQString(kGameWindowTitle));
  setCentralWidget(new ClientArea(this));
  // Elements that name no font of their own take the window font; the menu
  // bar keeps the system's.
  centralWidget()->setFont(makeFont(kWindowFont));

  m_timer1 = new Timer1Driver(
      [this] {
        m_game.Timer1_Timer();
        render();
      },
      this);

  buildElements();
  buildMenus();
  resize(sizeHint());
  render();
}

GameWindow::~GameWindow() {
  // The information window is a child of this window and would otherwise
  // outlive the game it reports to.
  m_ending = true;
  delete m_infoWindow.data();
  m_optionsWindow.reset();
}

void GameWindow::buildElements() {
  QWidget* client = centralWidget();
  const QColor windowText = QApplication::palette().color(QPalette::Active, QPalette::WindowText);

  for (const ElementLayout& row : kGameWindowLayout) {
    QWidget* widget = nullptr;
    switch (row.kind) {
      case ElementKind::Label: {
        auto* label = new QLabel(client);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(alignmentOf(row.align));
        label->setWordWrap(row.sizing == Sizing::WrapInBox);
        label->setMargin(0);
        label->setIndent(0);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        setColour(label, QPalette::WindowText, bgrColour(row.foreColour));
        widget = label;
        break;
      }
      case ElementKind::CommandButton: {
        auto* button = new QPushButton(client);
        // Enter presses it through the window (keyPressEvent), not through
        // the button's own default-button logic, which only a dialog has.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this] {
          m_game.cmdOK_Click();
          render();
        });
        m_cmdOK = button;
        widget = button;
        break;
      }
      case ElementKind::TextBox: {
        auto* edit = new QLineEdit(client);
        setColour(edit, QPalette::Text, bgrColour(row.foreColour));
        setColour(edit, QPalette::Base, bgrColour(row.backColour));
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
          m_game.setText1(text.toStdString());
          render();
        });
        m_text1 = edit;
        widget = edit;
        break;
      }
      case ElementKind::Outline:
      case ElementKind::FilledSquare: {
        const QColor border = row.foreColour == kSystemWindowText ? windowText : bgrColour(row.foreColour);
        const QColor fill = row.kind == ElementKind::FilledSquare ? bgrColour(row.backColour) : QColor();
        widget = new ShapeWidget(border, fill, client);
        break;
      }
    }
    widget->setObjectName(toQString(row.name));
    widget->setFont(makeFont(row.font));
    widget->setGeometry(twipsToRect(row.left, row.top, row.width, row.height, *this));
    widget->setVisible(row.visible);
    // Later rows lie above earlier ones, so each marker covers its side of
    // the compass frame.
    widget->raise();
    m_elements[static_cast<std::size_t>(row.element)] = widget;
  }
  m_lblExplode = static_cast<QLabel*>(m_elements[static_cast<std::size_t>(Element::lblExplode)]);
  // The text box and the button lie above every label and shape.
  m_text1->raise();
  m_cmdOK->raise();
}

void GameWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);
  std::map<std::string_view, QMenu*> menus;
  for (const MenuRow& row : kGameWindowMenus) {
    QMenu* parentMenu = row.menu.empty() ? nullptr : menus.at(row.menu);
    QAction* action = nullptr;
    switch (row.command) {
      case MenuCommand::OpensMenu: {
        QMenu* menu = bar->addMenu(toQString(row.caption));
        menu->setObjectName(toQString(row.name));
        menus[row.name] = menu;
        action = menu->menuAction();
        break;
      }
      case MenuCommand::Separator:
        action = parentMenu->addSeparator();
        break;
      case MenuCommand::NewGame:
      case MenuCommand::Exit:
      case MenuCommand::Options:
      case MenuCommand::ShowInfo:
        // A command with no menu sits on the bar itself.
        action = parentMenu != nullptr ? parentMenu->addAction(toQString(row.caption))
                                       : bar->addAction(toQString(row.caption));
        connect(action, &QAction::triggered, this, [this, &row] { choose(row); });
        break;
    }
    // A menu and the bar's item that opens it share the name.
    action->setObjectName(toQString(row.name));
  }
}

void GameWindow::choose(const MenuRow& row) {
  if (m_ending) return;
  switch (row.command) {
    case MenuCommand::NewGame:
      m_game.mnuFileNew_Click();
      render();
      return;
    case MenuCommand::Options:
      m_game.mnuOptions_Click();
      render();
      return;
    case MenuCommand::ShowInfo:
      if (row.info) openInfoWindow(*row.info);
      return;
    case MenuCommand::Exit:
      endProgram();
      return;
    case MenuCommand::OpensMenu:
    case MenuCommand::Separator:
      return;
  }
}

void GameWindow::openInfoWindow(InfoWindowKind kind) {
  m_game.infoWindowOpened();
  render();
  auto* window = new InfoWindow(kind, this);
  m_infoWindow = window;
  connect(window, &InfoWindow::closed, this, [this, window] { closeInfoWindow(window); });
  window->show();
  window->raise();
  window->activateWindow();
}

void GameWindow::closeInfoWindow(InfoWindow* window) {
  // A window reports its closing once; a late or repeated report changes
  // nothing.
  if (m_ending || window != m_infoWindow) return;
  m_infoWindow = nullptr;
  window->hide();
  window->deleteLater();
  m_game.infoWindowClosed();
  render();
}

void GameWindow::endProgram() {
  // At once: no other window is closed on the way, so none of their
  // closing handlers runs, and nothing is saved.
  m_ending = true;
  if (m_infoWindow) m_infoWindow->disconnect(this);
  QCoreApplication::exit(0);
}

void GameWindow::render() {
  if (m_ending) return;
  const Screen& screen = m_game.screen();
  showElements();
  showEnabled(screen.enabled);
  if (screen.outerWidth.writes != m_outerWidthWrites) {
    m_outerWidthWrites = screen.outerWidth.writes;
    if (screen.outerWidth) showOuterWidth(*screen.outerWidth);
  }
  m_timer1->sync(screen.timer1);
  syncOptionsWindow(m_optionsWindow, m_game, this, [this] { render(); });
  if (screen.focusRequests != m_focusRequests) {
    m_focusRequests = screen.focusRequests;
    takeFocus();
  }
  showMessages();
}

void GameWindow::showElements() {
  const Screen& screen = m_game.screen();
  for (const ElementLayout& row : kGameWindowLayout) {
    QWidget* widget = m_elements[static_cast<std::size_t>(row.element)];
    const ElementState& state = screen[row.element];
    const QString text = QString::fromStdString(state.text);
    switch (row.kind) {
      case ElementKind::Label: {
        auto* label = static_cast<QLabel*>(widget);
        if (label->text() != text) label->setText(text);
        if (row.sizing == Sizing::SelfSizing) {
          // One line, as wide as the caption. A right-aligned label keeps
          // its right edge, so it grows away from the button beside it.
          const QRect design = twipsToRect(row.left, row.top, row.width, row.height, *this);
          const QSize size = label->sizeHint();
          const int left = row.align == TextAlign::Right ? design.right() + 1 - size.width() : design.left();
          label->setGeometry(left, design.top(), size.width(), size.height());
        }
        break;
      }
      case ElementKind::CommandButton:
        if (m_cmdOK->text() != text) m_cmdOK->setText(text);
        break;
      case ElementKind::TextBox:
        // Setting an unchanged text would move the cursor to the end.
        if (m_text1->text() != text) m_text1->setText(text);
        break;
      case ElementKind::Outline:
      case ElementKind::FilledSquare:
        break;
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
  // keep their input.
  if (!enabled) m_focusBeforeDisabled = focusWidget();
  centralWidget()->setEnabled(enabled);
  menuBar()->setEnabled(enabled);
  if (enabled && m_focusBeforeDisabled && m_focusBeforeDisabled->isVisible()) {
    // Back where the player left it, as a window regains its focus control.
    m_focusBeforeDisabled->setFocus(Qt::ActiveWindowFocusReason);
  }
  if (enabled) m_focusBeforeDisabled = nullptr;
}

void GameWindow::showOuterWidth(int twips) {
  // The game sets the outer width, frame included. Before the window
  // system has framed the window the frame counts as Qt reports it.
  const int outer = twipsToPixelsX(twips, *this);
  const int frame = frameGeometry().width() - geometry().width();
  resize(std::max(1, outer - frame), height());
}

void GameWindow::takeFocus() {
  raise();
  activateWindow();
}

void GameWindow::showMessages() {
  for (const std::string& message : m_game.takeMessages()) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(message));
  }
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
  if (!enter || !plain) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  // An Enter that the focused widget left unused presses the default
  // button, and only while the button can be pressed.
  event->accept();
  if (m_game.screen().enabled && m_cmdOK->isVisible() && m_cmdOK->isEnabled()) m_cmdOK->click();
}

void GameWindow::closeEvent(QCloseEvent* event) {
  // A disabled window takes no input, its close box included.
  if (!m_game.screen().enabled) {
    event->ignore();
    return;
  }
  event->accept();
  endProgram();
}

void GameWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_placed) return;
  m_placed = true;
  const QScreen* where = screen();
  if (where == nullptr) return;
  QRect frame = frameGeometry();
  frame.moveCenter(where->availableGeometry().center());
  move(frame.topLeft());
}

}  // namespace murkfall
