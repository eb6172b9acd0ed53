// GameWindow's events: every key, click, menu choice, edit, tick of Timer1
// and close goes to the game, and present carries out the outcome, step by
// step, with the parts that do each step.
#include "ui/game_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>

#include "accessibility/reader_events.h"
#include "accessibility/reader_view.h"
#include "ui/game_window_layout.h"
#include "ui/game_window_menus.h"
#include "ui/keyboard_focus.h"
#include "ui/outer_width.h"
#include "ui/timer1_driver.h"
#include "widgets/centring.h"
#include "widgets/enter_key.h"
#include "widgets/fonts.h"
#include "widgets/qt_text.h"

namespace murkfall {

GameWindow::GameWindow(QWidget* parent)
    : GameWindow(std::make_unique<TimeOfDayRandom>(), nullptr, SettingsFile(), parent) {}

GameWindow::GameWindow(RandomSource& random, SettingsFile settings, QWidget* parent)
    : GameWindow(nullptr, &random, std::move(settings), parent) {}

GameWindow::GameWindow(std::unique_ptr<RandomSource> ownRandom, RandomSource* random, SettingsFile settings,
                       QWidget* parent)
    : QMainWindow(parent),
      m_ownRandom(std::move(ownRandom)),
      m_game(random != nullptr ? *random : *m_ownRandom, std::move(settings)),
      m_windowsOver(m_game, *this, [this](const Outcome& outcome) { present(outcome); }),
      m_messages(*this, [this] { return m_windowsOver.inUse(); }) {
  installFontSubstitutes();
  pressFocusedButtonsOnEnter();
  setObjectName(QStringLiteral("GameWindow"));
  setWindowTitle(toQString(kGameWindowTitle));
  buildClientArea();

  m_timer1 = new Timer1Driver(
      [this] {
        const Outcome outcome = m_game.Timer1_Timer();
        // A tick the game refuses comes from a countdown it has stopped.
        if (outcome.refused()) m_timer1->apply(Timer1Change::Disabled, 0);
        present(outcome);
      },
      this);

  buildElements();
  buildAccessibility();
  buildMenus();
  resize(sizeHint());
  m_outerWidth = std::make_unique<OuterWidth>(*this);
  placeWhenShown(*this);
  present(m_game.windowShown());
}

// The windows over this one are its children and go with it; none of them
// reaches the game while it is being discarded, since WindowsOver, through
// which alone they do, goes first.
GameWindow::~GameWindow() = default;

void GameWindow::choose(const MenuRow& row) {
  if (m_ending) return;
  // An item chosen by a screen reader's press action, not by a click or a
  // key, leaves its menu open over the window; the choice closes it.
  // The focus moves Qt makes from here on (a menu closing hands the focus
  // back to GameWindow) wait for the command's outcome.
  reader_events::holdFocus();
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  Outcome outcome;
  switch (row.command) {
    case MenuCommand::NewGame:
      outcome = m_game.mnuFileNew_Click();
      break;
    case MenuCommand::Options:
      outcome = m_game.mnuOptions_Click();
      break;
    case MenuCommand::ShowInfo:
      if (!row.info) return;
      outcome = m_game.mnuInfo_Click(*row.info);
      break;
    case MenuCommand::Exit:
      outcome = m_game.mnuFileExit_Click();
      break;
    case MenuCommand::OpensMenu:
    case MenuCommand::Separator:
      return;
  }
  // Once a window lies over GameWindow, the focus moves Qt made as the
  // menus closed, and those it makes as GameWindow is disabled under the
  // new window, are out of date for a reader: the new window's own focus
  // is what it meets.
  if (m_game.screen().enabled) {
    reader_events::passOnHeldFocus();
    present(outcome);
  } else {
    present(outcome);
    reader_events::dropHeldFocus();
  }
}

void GameWindow::pressOK() {
  if (m_ending) return;
  present(m_game.cmdOK_Click());
}

void GameWindow::editText1(const std::string& text) {
  if (m_ending) return;
  present(m_game.setText1(text));
}

void GameWindow::present(const Outcome& outcome) {
  if (m_ending) return;
  m_focus->beginPresenting();
  carryOut(outcome);
  if (!m_ending) m_focus->endPresenting();
}

void GameWindow::carryOut(const Outcome& outcome) {
  // First, so that a countdown the event started counts from the event and
  // not from the end of the widget updates.
  if (!outcome.refused()) m_timer1->apply(outcome.timer1, m_game.screen().timer1.interval);
  showElements();
  if (outcome.refused()) {
    m_windowsOver.showOptionsModel();
    return;
  }
  showEnabled(m_game.screen().enabled);
  if (outcome.outerWidth) m_outerWidth->set(*outcome.outerWidth);
  if (outcome.confirmedCommand) m_history.record(*outcome.confirmedCommand);
  m_windowsOver.show();
  if (outcome.focusGameWindow) takeFocus();
  m_reader->describe(outcome.reading);
  m_focus->place(outcome.reading);
  m_reader->tell(outcome.reading);
  m_messages.showLater(outcome.messages);
  if (outcome.endsProgram) endProgram();
}

void GameWindow::endProgram() {
  // At once: no other window is closed on the way, so none of their
  // closing handlers runs, and nothing is saved.
  m_ending = true;
  m_messages.stop();
  QCoreApplication::exit(0);
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_text1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (withoutModifiers(*key) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      const std::optional<std::string> command = key->key() == Qt::Key_Up ? m_history.older() : m_history.newer();
      if (command) {
        const reader_events::Recall recall(*m_text1);
        editText1(*command);
      }
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void GameWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (m_outerWidth) m_outerWidth->windowResized();
}

void GameWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    if (m_outerWidth) m_outerWidth->windowActivated();
    m_windowsOver.gameWindowActivated();
  }
}

void GameWindow::takeFocus() {
  raise();
  activateWindow();
}

void GameWindow::closeEvent(QCloseEvent* event) {
  const Outcome outcome = m_game.Form_Unload();
  if (outcome.refused()) {
    event->ignore();
    return;
  }
  event->accept();
  present(outcome);
}

}  // namespace murkfall
