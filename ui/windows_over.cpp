// WindowsOver: the Options window and the information window follow the
// model, and the player's clicks, tab changes and closings in them go to
// the game.
#include "ui/windows_over.h"

#include <QApplication>
#include <QTimer>
#include <utility>

namespace murkfall {

namespace {

void bringUp(QWidget* window) {
  if (window->isVisible()) return;
  window->show();
  window->raise();
  window->activateWindow();
}

// A window being discarded may be the one whose event brought us here, so
// it goes once that event is over.
template <typename Window>
void discard(QPointer<Window>& window) {
  window->hide();
  window->deleteLater();
  window = nullptr;
}

}  // namespace

WindowsOver::WindowsOver(Game& game, QWidget& gameWindow, std::function<void(const Outcome&)> present)
    : m_game(game), m_gameWindow(gameWindow), m_present(std::move(present)) {}

void WindowsOver::show() {
  showOptionsWindow();
  showInfoWindow();
}

void WindowsOver::showOptionsModel() {
  if (m_optionsWindow) m_optionsWindow->showModel(m_game.optionsWindow());
}

// Made when the model says the window exists, discarded when it says it
// was; kept, hidden, between an OK and the next opening.
void WindowsOver::showOptionsWindow() {
  const OptionsWindowModel& options = m_game.optionsWindow();
  if (options.presence == OptionsWindowPresence::NotCreated) {
    if (m_optionsWindow) discard(m_optionsWindow);
    return;
  }
  if (!m_optionsWindow) {
    OptionsWindow* window = new OptionsWindow(&m_gameWindow);
    m_optionsWindow = window;
    connect(window, &OptionsWindow::boxClicked, this,
            [this](int record) { m_present(m_game.frmFeatures_clickCheck(record)); });
    connect(window, &OptionsWindow::tabChosen, this, [this](int tab) { m_present(m_game.frmFeatures_selectTab(tab)); });
    connect(window, &OptionsWindow::okPressed, this, [this] { m_present(m_game.frmFeatures_cmdOK_Click()); });
    // The closing goes ahead when the game takes it: the window is hidden
    // then, here as well as by the model, which a program that is ending
    // no longer shows.
    connect(window, &OptionsWindow::closed, this, [this, window = QPointer<OptionsWindow>(window)] {
      const Outcome outcome = m_game.frmFeatures_Form_Unload();
      m_present(outcome);
      if (!outcome.refused() && window) window->hide();
    });
  }
  m_optionsWindow->showModel(options);
  if (options.shown()) {
    bringUp(m_optionsWindow);
  } else {
    m_optionsWindow->hide();
  }
}

// One information window at a time, of the kind the model names.
void WindowsOver::showInfoWindow() {
  const std::optional<InfoWindowKind>& info = m_game.screen().infoWindow;
  if (m_infoWindow && (!info || m_infoWindow->kind() != *info)) discard(m_infoWindow);
  if (info && !m_infoWindow) {
    m_infoWindow = new InfoWindow(*info, &m_gameWindow);
    connect(m_infoWindow, &InfoWindow::closed, this, [this] { m_present(m_game.infoWindow_Close()); });
  }
  if (m_infoWindow) bringUp(m_infoWindow);
}

QWidget* WindowsOver::inUse() const {
  if (m_optionsWindow && m_optionsWindow->isVisible()) return m_optionsWindow;
  return &m_gameWindow;
}

void WindowsOver::gameWindowActivated() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != &m_gameWindow) {
    QTimer::singleShot(0, modal, [modal] {
      modal->raise();
      modal->activateWindow();
    });
  }
}

}  // namespace murkfall
