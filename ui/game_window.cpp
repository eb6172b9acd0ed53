#include "ui/game_window.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <map>
#include <string>

#include "ui/accessible_names.h"
#include "ui/compass_marker.h"
#include "ui/game_window_layout.h"
#include "ui/game_window_menus.h"
#include "ui/line_edit_accessible.h"
#include "ui/menu_item_accessible.h"
#include "ui/shape_widget.h"
#include "ui/spoken_news.h"
#include "ui/story_spot.h"
#include "ui/timer1_driver.h"
#include "widgets/centring.h"
#include "widgets/colours.h"
#include "widgets/enter_key.h"
#include "widgets/alignment.h"
#include "widgets/fonts.h"
#include "widgets/qt_text.h"
#include "widgets/twips.h"

namespace murkfall {

namespace {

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

// A self-sizing label's line: the size QLabel::sizeHint gives plain text
// with no margin, indent or frame, from one text layout where sizeHint
// makes three (it works out the minimum size as well).
QSize oneLineSize(const QLabel& label) {
  const int flags = static_cast<int>(label.alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
  return label.fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), flags, label.text()).size();
}

// The compass changes with every room: its markers are drawn on and off,
// never shown or hidden (ui/compass_marker.h).
bool isCompassMarker(Element element) {
  return hasRole(element, Role::Marker);
}

// The Options window is a top-level plain widget, which a screen reader
// would take for a pane inside some window and not announce; it is a
// window of its own.
QAccessibleInterface* optionsWindowAsWindow(const QString& className, QObject* object) {
  if (className != QLatin1String(OptionsWindow::staticMetaObject.className()) || !object->isWidgetType())
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// How long the width the game set is held once GameWindow is the active
// window again.
constexpr int kWidthHoldMilliseconds = 1500;
// How long the width waits for a maximised window's normal size.
constexpr int kNormalSizeWaitMilliseconds = 1000;

bool maximisedOrFullScreen(const QWidget& window) {
  return (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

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
  pressFocusedButtonsOnEnter();
  setObjectName(QStringLiteral("GameWindow"));
  setWindowTitle(toQString(kGameWindowTitle));
  // Every element names its font in the layout table, so the client area
  // sets none: the menu bar keeps the system's font, and nothing opens a
  // second font file before an element that uses it is shown.
  setCentralWidget(new ClientArea(this));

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
  m_holdEnds = new QTimer(this);
  m_holdEnds->setSingleShot(true);
  m_holdEnds->setInterval(kWidthHoldMilliseconds);
  connect(m_holdEnds, &QTimer::timeout, this, [this] { m_heldWidth.reset(); });
  // A window manager that does not answer un-maximising with a new size
  // gets the width all the same.
  m_normalSizeLate = new QTimer(this);
  m_normalSizeLate->setSingleShot(true);
  m_normalSizeLate->setInterval(kNormalSizeWaitMilliseconds);
  connect(m_normalSizeLate, &QTimer::timeout, this, [this] { applyOuterWidth(); });
  placeWhenShown(*this);
  present(Outcome{});
}

// The windows over this one are its children and go with it; none of them
// reaches the game while it is being discarded.
GameWindow::~GameWindow() = default;

void GameWindow::buildElements() {
  // Before the first element: a marker that changes tells a screen reader,
  // which makes Qt build and keep the marker's interface then and there.
  static const bool factoriesInstalled = [] {
    QAccessible::installFactory(&optionsWindowAsWindow);
    QAccessible::installFactory(&compassMarkerAccessible);
    QAccessible::installFactory(&lineEditAccessible);
    QAccessible::installFactory(&storySpotAccessible);
    QAccessible::installFactory(&menuItemAccessible);
    return true;
  }();
  (void)factoriesInstalled;

  QWidget* client = centralWidget();
  const QColor windowText = QApplication::palette().color(QPalette::Active, QPalette::WindowText);

  for (const ElementLayout& row : kGameWindowLayout) {
    QWidget* widget = nullptr;
    CompassMarker* marker = nullptr;
    switch (row.kind) {
      case ElementKind::Label: {
        QLabel* label = nullptr;
        if (isCompassMarker(row.element)) {
          auto* markerLabel = new MarkerLabel(client);
          marker = markerLabel;
          label = markerLabel;
        } else {
          label = new QLabel(client);
        }
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(qtAlignment(row.align));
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
        // The window's default button, as the eye and a screen reader see
        // it. Enter presses it through the window (keyPressEvent), since
        // only a dialog presses its default button by itself; a focused
        // default button takes its own Enter, once, and passes it on no
        // further.
        button->setAutoDefault(false);
        button->setDefault(true);
        connect(button, &QPushButton::clicked, this, &GameWindow::pressOK);
        m_cmdOK = button;
        widget = button;
        break;
      }
      case ElementKind::TextBox: {
        auto* edit = new QLineEdit(client);
        setColour(edit, QPalette::Text, bgrColour(row.foreColour));
        setColour(edit, QPalette::Base, bgrColour(row.backColour));
        // Every change that the model does not already hold is the
        // player's edit: typing, pasting, or a screen reader writing the
        // text through the box's accessible text interface.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
          const std::string typed = text.toStdString();
          if (typed != m_game.screen().caption(Element::Text1)) editText1(typed);
        });
        m_text1 = edit;
        widget = edit;
        break;
      }
      case ElementKind::Outline:
      case ElementKind::FilledSquare: {
        const QColor border = row.foreColour == kSystemWindowText ? windowText : bgrColour(row.foreColour);
        const QColor fill = row.kind == ElementKind::FilledSquare ? bgrColour(row.backColour) : QColor();
        auto* shape = new ShapeWidget(border, fill, client);
        if (isCompassMarker(row.element)) marker = shape;
        widget = shape;
        break;
      }
    }
    const ElementDesign& design = elementDesign(row.element);
    widget->setObjectName(toQString(design.name));
    // The text box lays its text out anew whenever its font changes, which
    // loads the font; it takes its own font when it is first shown.
    if (row.kind != ElementKind::TextBox) widget->setFont(makeFont(row.font));
    widget->setGeometry(twipsToRect(row.left, row.top, row.width, row.height, *this));
    widget->setVisible(design.visible || marker != nullptr);
    if (marker != nullptr) marker->setShown(design.visible);
    // Later rows lie above earlier ones, so each marker covers its side of
    // the compass frame.
    widget->raise();
    m_elements[static_cast<std::size_t>(row.element)] = widget;
    m_markers[static_cast<std::size_t>(row.element)] = marker;
  }
  m_lblExplode = static_cast<QLabel*>(m_elements[static_cast<std::size_t>(Element::lblExplode)]);
  // The text box and the button lie above every label and shape.
  m_text1->raise();
  m_cmdOK->raise();
}

void GameWindow::buildAccessibility() {
  for (const AccessibleRow& row : kAccessibleElements) {
    QWidget* widget = m_elements[static_cast<std::size_t>(row.element)];
    if (!row.name.empty()) widget->setAccessibleName(toQString(row.name));
    if (!row.description.empty()) widget->setAccessibleDescription(toQString(row.description));
  }

  // A spot of no size: it only holds the focus for the ending screens.
  m_storySpot = new StorySpot(centralWidget());
  m_storySpot->hide();

  m_news = new SpokenNews(this);
  m_news->setObjectName(QStringLiteral("spokenNews"));
  m_text1->installEventFilter(this);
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
        // A screen reader names the menu that opens by the menu's own
        // name, which Qt leaves empty: the caption, as the bar shows it.
        const QString shown = toQString(row.caption).remove(QLatin1Char('&'));
        menu->setAccessibleName(shown);
        // Orca takes the focus to the menu's first item and says only that
        // item: no role of Qt's has it name the menu around it. So the menu
        // tells its name as it opens, at once: said once the menu has
        // closed again it would mislead.
        connect(menu, &QMenu::aboutToShow, this,
                [this, told = (shown + QStringLiteral(" menu")).toStdString()] { m_news->tellAtOnce(told); });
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
  // An item chosen by a screen reader's press action, not by a click or a
  // key, leaves its menu open over the window; the choice closes it.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  switch (row.command) {
    case MenuCommand::NewGame:
      present(m_game.mnuFileNew_Click());
      return;
    case MenuCommand::Options:
      present(m_game.mnuOptions_Click());
      return;
    case MenuCommand::ShowInfo:
      if (row.info) present(m_game.mnuInfo_Click(*row.info));
      return;
    case MenuCommand::Exit:
      present(m_game.mnuFileExit_Click());
      return;
    case MenuCommand::OpensMenu:
    case MenuCommand::Separator:
      return;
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
  // First, so that a countdown the event started counts from the event and
  // not from the end of the widget updates.
  if (!outcome.refused()) m_timer1->apply(outcome.timer1, m_game.screen().timer1.interval);
  showElements();
  if (outcome.refused()) {
    if (m_optionsWindow) m_optionsWindow->showModel(m_game.optionsWindow());
    return;
  }
  showEnabled(m_game.screen().enabled);
  if (outcome.outerWidth) showOuterWidth(*outcome.outerWidth);
  if (outcome.confirmedCommand) m_history.record(*outcome.confirmedCommand);
  showWindowsOver();
  if (outcome.focusGameWindow) takeFocus();
  const QWidget* focusBefore = focusWidget();
  const auto lines = [](const std::vector<std::string>& texts) {
    QStringList joined;
    for (const std::string& text : texts) joined << toQString(text);
    return joined.join(QLatin1Char('\n'));
  };
  setReadAsPlace(*m_text1, lines(roomInView()));
  m_storySpot->setStory(lines(storyInView()));
  placeFocus();
  // A reader reads the focused carrier anew when the focus comes to it,
  // when GameWindow takes the focus back, and, while a window lies over
  // GameWindow, on the player's return.
  if (!m_game.screen().enabled) {
    tellNews(outcome.news, focusCarrier());
  } else {
    const bool readAnew = focusWidget() != focusBefore || outcome.focusGameWindow;
    tellNews(outcome.news, readAnew ? focusWidget() : nullptr);
  }
  showMessagesLater(outcome.messages);
  if (outcome.endsProgram) endProgram();
}

// The Options window and the information window follow the model: made when
// it says they exist, discarded when it says they were. A window being
// discarded may be the one whose event brought us here, so it goes once
// that event is over.
void GameWindow::showWindowsOver() {
  const auto bringUp = [](QWidget* window) {
    if (window->isVisible()) return;
    window->show();
    window->raise();
    window->activateWindow();
  };

  const OptionsWindowModel& options = m_game.optionsWindow();
  if (options.presence == OptionsWindowPresence::NotCreated) {
    if (m_optionsWindow) {
      m_optionsWindow->hide();
      m_optionsWindow->deleteLater();
      m_optionsWindow = nullptr;
    }
  } else {
    if (!m_optionsWindow) {
      const auto presentOutcome = [this](const Outcome& outcome) { present(outcome); };
      m_optionsWindow = new OptionsWindow(m_game, presentOutcome, this);
    }
    m_optionsWindow->showModel(options);
    if (options.shown()) {
      bringUp(m_optionsWindow);
    } else {
      m_optionsWindow->hide();
    }
  }

  const std::optional<InfoWindowKind>& info = m_game.screen().infoWindow;
  if (m_infoWindow && (!info || m_infoWindow->kind() != *info)) {
    m_infoWindow->hide();
    m_infoWindow->deleteLater();
    m_infoWindow = nullptr;
  }
  if (info && !m_infoWindow) {
    m_infoWindow = new InfoWindow(*info, this);
    connect(m_infoWindow, &InfoWindow::closed, this, [this] { present(m_game.infoWindow_Close()); });
  }
  if (m_infoWindow) bringUp(m_infoWindow);
}

// Each message waits until the event that raised it is over and then shows
// without a loop of its own, so that nothing (a tick of Timer1 among them)
// runs inside the event. It stands over the window the player was using.
void GameWindow::showMessagesLater(const std::vector<std::string>& messages) {
  for (const std::string& message : messages) {
    QMetaObject::invokeMethod(
        this,
        [this, text = toQString(message)] {
          if (m_ending) return;
          QWidget* over = m_optionsWindow && m_optionsWindow->isVisible() ? static_cast<QWidget*>(m_optionsWindow)
                                                                          : static_cast<QWidget*>(this);
          auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, over);
          box->setObjectName(QStringLiteral("message"));
          box->setAttribute(Qt::WA_DeleteOnClose);
          box->open();
        },
        Qt::QueuedConnection);
  }
}

void GameWindow::endProgram() {
  // At once: no other window is closed on the way, so none of their
  // closing handlers runs, and nothing is saved.
  m_ending = true;
  QCoreApplication::exit(0);
}

// The room as the screen shows it: its description and exits line.
std::vector<std::string> GameWindow::roomInView() const {
  std::vector<std::string> room;
  for (const Element e : elementsWith(Role::Room)) {
    if (m_game.screen().visible(e)) room.push_back(m_game.screen().caption(e));
  }
  return room;
}

// The ending or winning texts in view, in reading order.
std::vector<std::string> GameWindow::storyInView() const {
  std::vector<std::string> story;
  for (const Element e : {Element::lblWin1, Element::lblWin2, Element::lblWin3, Element::lblWin4, Element::lblExplode,
                          Element::lblComment, Element::lblTheEnd}) {
    if (m_game.screen().visible(e)) story.push_back(m_game.screen().caption(e));
  }
  return story;
}

// What a reader reads with `focus`: the command box with the room in
// view, the story spot with the story.
std::vector<std::string> GameWindow::readWith(const QWidget* focus) const {
  if (focus == m_text1) return roomInView();
  if (focus == m_storySpot) return storyInView();
  return {};
}

// A reader tells the news when it comes, and reads the command box with
// the room in view, or the story spot with the story, when the focus comes
// to it (and when the player asks where they are). So when the focus is
// read anew with this event, what it reads is left to it, and only the
// rest is told. `readAnew` is the widget read anew, if any.
void GameWindow::tellNews(std::vector<std::string> news, const QWidget* readAnew) {
  if (readAnew != nullptr) {
    const std::vector<std::string> read = readWith(readAnew);
    std::erase_if(news,
                  [&](const std::string& text) { return std::find(read.begin(), read.end(), text) != read.end(); });
  }
  m_news->tell(news);
}

// The text box when it is shown, else the OK button when it is, else the
// story spot.
QWidget* GameWindow::focusCarrier() const {
  if (m_text1->isVisibleTo(centralWidget())) return m_text1;
  if (m_cmdOK->isVisibleTo(centralWidget())) return m_cmdOK;
  return m_storySpot;
}

// The player's place is the command box: after every event the focus goes
// back to it, or to what stands in for it while it is hidden. An open menu
// keeps the focus, and a disabled window takes it back when it is enabled.
void GameWindow::placeFocus() {
  QWidget* carrier = focusCarrier();
  m_storySpot->setVisible(carrier == m_storySpot);
  if (!m_game.screen().enabled) return;
  if (QApplication::activePopupWidget() != nullptr || menuBar()->hasFocus()) return;
  // The winning word clears the screen a moment before Timer1 brings the
  // first paragraph. The focus waits for it, so that a reader meets the
  // story spot with the paragraph and reads it once, not as an empty spot
  // whose story it then reads as well as being told it.
  if (carrier == m_storySpot && storyInView().empty() && m_game.screen().timer1.enabled) return;
  if (focusWidget() != carrier) carrier->setFocus(Qt::OtherFocusReason);
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_text1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      const std::optional<std::string> command = key->key() == Qt::Key_Up ? m_history.older() : m_history.newer();
      if (command) editText1(*command);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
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
  // keep their input. The focus comes back with placeFocus.
  centralWidget()->setEnabled(enabled);
  menuBar()->setEnabled(enabled);
}

// The game sets the outer width, frame included. A maximised window is
// first given back its normal state, and the width applied once the window
// manager has restored it: set on the maximised window, the window manager
// would keep a window as high as the screen that un-maximising cannot
// restore, or measure the frame of the maximised window (xfwm4 has no side
// borders then).
void GameWindow::showOuterWidth(int twips) {
  m_outerWidthToApply = twipsToPixelsX(twips, *this);
  if (!maximisedOrFullScreen(*this)) {
    noteFrame();
    applyOuterWidth();
    return;
  }
  m_awaitingNormalSize = true;
  m_normalSizeLate->start();
  showNormal();
}

// Before the window system has framed the window the frame counts as Qt
// reports it.
void GameWindow::applyOuterWidth() {
  m_awaitingNormalSize = false;
  m_normalSizeLate->stop();
  if (!m_outerWidthToApply) return;
  int frame = m_normalFrameWidth;
  if (frame <= 0 && windowHandle() != nullptr) {
    const QMargins margins = windowHandle()->frameMargins();
    frame = margins.left() + margins.right();
  }
  const int width = std::max(1, *m_outerWidthToApply - frame);
  m_outerWidthToApply.reset();
  resize(width, height());
  holdWidth(width);
}

// The frame of the normal state, measured whenever the game sets the width
// of a window in that state.
void GameWindow::noteFrame() {
  m_normalFrameWidth = frameGeometry().width() - geometry().width();
}

// On Wayland, mutter answers the activation of a window with the size it
// last acknowledged, which undoes a width set while another window was
// active (the Options window's OK). Until the window has been active for
// a moment, any other width is put back. Elsewhere a size the game sets
// stays.
void GameWindow::holdWidth(int width) {
  m_heldWidth.reset();
  m_holdEnds->stop();
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  m_heldWidth = width;
  if (isActiveWindow()) m_holdEnds->start();
}

void GameWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The window manager's answer to un-maximising: the normal place and
  // size, which the width is applied to.
  if (m_awaitingNormalSize && !maximisedOrFullScreen(*this)) {
    m_awaitingNormalSize = false;
    QTimer::singleShot(0, this, [this] { applyOuterWidth(); });
    return;
  }
  if (m_heldWidth && width() != *m_heldWidth && !maximisedOrFullScreen(*this)) {
    QTimer::singleShot(0, this, [this] {
      if (m_heldWidth && width() != *m_heldWidth && !maximisedOrFullScreen(*this)) resize(*m_heldWidth, height());
    });
  }
}

void GameWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    if (m_heldWidth && !m_holdEnds->isActive()) m_holdEnds->start();
    // A window over this one holds its input; a click on this one may
    // still have given it the keyboard (mutter does), which goes back to
    // the window that takes input.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != this) {
      QTimer::singleShot(0, modal, [modal] {
        modal->raise();
        modal->activateWindow();
      });
    }
  }
}

void GameWindow::takeFocus() {
  raise();
  activateWindow();
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
  if (!enter || !plain) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  // An Enter that the focused widget left unused presses the default
  // button; the game knows whether it can be pressed.
  event->accept();
  pressOK();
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
