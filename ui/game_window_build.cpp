// Building GameWindow: its widgets, one for each row of the layout table
// (ui/game_window_layout.h), what a screen reader calls them
// (accessibility/accessible_names.h), and the menu bar (ui/game_window_menus.h). All
// of it is done once, as the window is made; the model is shown in them
// after every event (ui/game_window_show.cpp).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <string>

#include "accessibility/accessible_names.h"
#include "accessibility/element_label.h"
#include "accessibility/menu_item_accessible.h"
#include "accessibility/reader_view.h"
#include "accessibility/spoken_news.h"
#include "accessibility/story_spot.h"
#include "ui/game_window.h"
#include "ui/game_window_layout.h"
#include "ui/game_window_menus.h"
#include "ui/keyboard_focus.h"
#include "ui/marker_label.h"
#include "ui/menu_keys.h"
#include "ui/shape_widget.h"
#include "widgets/alignment.h"
#include "widgets/colours.h"
#include "widgets/fonts.h"
#include "widgets/qt_text.h"
#include "widgets/twips.h"

namespace murkfall {

namespace {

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

// The compass changes with every room: its markers are drawn on and off,
// never shown or hidden (accessibility/compass_marker.h).
bool isCompassMarker(Element element) {
  return hasRole(element, Role::Marker);
}

}  // namespace

void GameWindow::buildClientArea() {
  // Every element names its font in the layout table, so the client area
  // sets none: the menu bar keeps the system's font, and nothing opens a
  // second font file before an element that uses it is shown.
  setCentralWidget(new ClientArea(this));
}

void GameWindow::buildElements() {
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
          readAsElementLabel(*label);  // before anything tells a reader of it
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
        // it, which takes Enter from the rest of the window
        // (widgets/enter_key.h).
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
  nameForReaders(m_elements);

  // A spot of no size: it only holds the focus for the ending screens.
  auto* storySpot = new StorySpot(centralWidget());
  storySpot->hide();

  m_news = new SpokenNews(this);
  m_news->setObjectName(QStringLiteral("spokenNews"));
  m_reader = std::make_unique<ReaderView>(*m_text1, *storySpot, *m_news);
  m_focus = std::make_unique<KeyboardFocus>(m_game, *this, *m_text1, *m_cmdOK, *storySpot,
                                            [this](Place place) { present(m_game.keyboardAt(place)); });
  // The command history's keys (eventFilter).
  m_text1->installEventFilter(this);
}

void GameWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);
  auto* keys = new MenuKeys(*bar);
  std::map<std::string_view, QMenu*> menus;
  for (const MenuRow& row : kGameWindowMenus) {
    QMenu* parentMenu = row.menu.empty() ? nullptr : menus.at(row.menu);
    QAction* action = nullptr;
    switch (row.command) {
      case MenuCommand::OpensMenu: {
        QMenu* menu = bar->addMenu(toQString(row.caption));
        menu->setObjectName(toQString(row.name));
        nameForReaders(*menu, *m_news);
        m_focus->watch(*menu);
        keys->watch(*menu);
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

}  // namespace murkfall
