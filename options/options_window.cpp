// frmFeatures in Qt: builds the window from its layout table and the switch
// table, shows the core's model in it, and hands every click, tab change
// and close to the core.
#include "options/options_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <QStylePainter>
#include <QTabWidget>
#include <QWindow>
#include <array>
#include <utility>
#include <vector>

#include "options/options_layout.h"
#include "widgets/fonts.h"
#include "widgets/qt_text.h"
#include "widgets/twips.h"

namespace murkfall {

namespace {

QRect twipsRect(const QWidget& on, int left, int top, int width, int height) {
  return twipsToRect(left, top, width, height, on);
}

Qt::CheckState checkState(std::int16_t value) {
  switch (boxLook(value)) {
    case BoxLook::Unchecked:
      return Qt::Unchecked;
    case BoxLook::Checked:
      return Qt::Checked;
    case BoxLook::PartiallyChecked:
      return Qt::PartiallyChecked;
  }
  return Qt::PartiallyChecked;
}

// The smallest size a caption may shrink to so that it fits its box.
constexpr double kSmallestCaptionPoints = 6.0;

// A check box whose state only the model sets: a click is forwarded to the
// core, which decides the new value, and the window then shows it. Its
// caption wraps within the box's height, as the taller boxes expect; where
// the window's font runs wider than the one the layout was drawn for, the
// caption shrinks until it fits rather than being cut off. The whole box
// takes the click.
class SwitchBox final : public QCheckBox {
 public:
  SwitchBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) { setTristate(true); }

 protected:
  void nextCheckState() override {}

  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect textArea = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) flags |= Qt::TextHideMnemonic;
    painter.setFont(fittingFont(textArea, flags, caption));
    painter.drawItemText(textArea, flags, option.palette, isEnabled(), caption, QPalette::WindowText);
  }

 private:
  QFont fittingFont(const QRect& area, int flags, const QString& caption) const {
    QFont candidate = font();
    while (candidate.pointSizeF() > kSmallestCaptionPoints) {
      const QRect needed = QFontMetrics(candidate).boundingRect(area, flags, caption);
      if (needed.width() <= area.width() && needed.height() <= area.height()) break;
      candidate.setPointSizeF(candidate.pointSizeF() - 0.25);
    }
    return candidate;
  }
};

// A page of SSTab1. Its boxes are placed by their positions in the tab
// control, so each placement takes off where the page lies inside it,
// which depends on the style's tab bar.
class TabPage final : public QWidget {
 public:
  explicit TabPage(QTabWidget& tabControl) : m_tabControl(tabControl) {}

  void add(QWidget* widget, QRect inTabControl) {
    widget->resize(inTabControl.size());
    m_placed.emplace_back(widget, inTabControl.topLeft());
  }

 protected:
  void showEvent(QShowEvent*) override { place(); }
  void resizeEvent(QResizeEvent*) override { place(); }

 private:
  void place() {
    if (!m_tabControl.isAncestorOf(this)) return;
    const QPoint offset = mapTo(&m_tabControl, QPoint(0, 0));
    for (const auto& [widget, at] : m_placed) widget->move(at - offset);
  }

  QTabWidget& m_tabControl;
  std::vector<std::pair<QWidget*, QPoint>> m_placed;
};

QFont optionsFont() {
  installFontSubstitutes();
  return makeFont(kWindowFont);
}

}  // namespace

struct OptionsWindow::Widgets {
  QTabWidget* tabs = nullptr;
  std::array<SwitchBox*, kSwitchCount> boxes{};  // record order
  QPushButton* ok = nullptr;
};

OptionsWindow::OptionsWindow(Game& game, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      m_game(game),
      m_afterEvent(std::move(afterEvent)),
      m_widgets(std::make_unique<Widgets>()) {
  setObjectName(toQString(kOptionsName));
  setWindowTitle(toQString(kOptionsTitle));
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(optionsFont());
  resize(twipsRect(*this, 0, 0, kOptionsClientWidth, kOptionsClientHeight).size());

  auto* tabs = new QTabWidget(this);
  m_widgets->tabs = tabs;
  tabs->setObjectName(toQString(kTabControl.name));
  tabs->setGeometry(twipsRect(*this, kTabControl.left, kTabControl.top, kTabControl.width, kTabControl.height));
  std::array<TabPage*, kTabCaptions.size()> pages{};
  for (std::size_t i = 0; i < pages.size(); ++i) {
    pages[i] = new TabPage(*tabs);
    tabs->addTab(pages[i], toQString(kTabCaptions[i]));
  }

  for (const SwitchRow& row : kSwitches) {
    TabPage* page = pages[static_cast<std::size_t>(row.tab)];
    auto* box = new SwitchBox(toQString(row.caption), page);
    box->setObjectName(toQString(row.boxName));
    box->setCheckState(checkState(row.designValue));
    box->setEnabled(row.enabled);
    page->add(box, twipsRect(*this, row.left, row.top, row.width, row.height));
    m_widgets->boxes[static_cast<std::size_t>(row.record - 1)] = box;
    const int record = row.record;
    const auto changeBox = [this, record] {
      forward([this, record] {
        m_game.frmFeatures_setCheck(record, clickedValue(m_game.optionsWindow().box(record)));
      });
    };
    // A click leaves the box as it is (nextCheckState); a screen reader's
    // Toggle action sets the box itself. Either is the player changing the
    // box, and the core decides what it then holds; only showModel changes
    // a box without the player.
    connect(box, &QAbstractButton::clicked, this, changeBox);
    connect(box, &QCheckBox::stateChanged, this, [this, changeBox] {
      if (!m_showingModel) changeBox();
    });
  }

  auto* ok = new QPushButton(toQString(kOptionsOK.caption), this);
  m_widgets->ok = ok;
  ok->setObjectName(toQString(kOptionsOK.name));
  ok->setGeometry(twipsRect(*this, kOptionsOK.left, kOptionsOK.top, kOptionsOK.width, kOptionsOK.height));
  ok->setAutoDefault(false);
  ok->setDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] { forward([this] { m_game.frmFeatures_cmdOK_Click(); }); });

  // Connected last, so that building the tabs forwards nothing; showModel
  // blocks it while it selects the model's tab.
  connect(tabs, &QTabWidget::currentChanged, this,
          [this](int tab) { forward([this, tab] { m_game.frmFeatures_selectTab(tab); }); });

  centreOn(parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen());
}

OptionsWindow::~OptionsWindow() = default;

void OptionsWindow::forward(const std::function<void()>& event) {
  event();
  // The core may have refused the action; either way the window shows what
  // the model now holds, before the owner looks at the rest of it.
  showModel(m_game.optionsWindow());
  if (m_afterEvent) m_afterEvent();
}

void OptionsWindow::showModel(const OptionsWindowModel& model) {
  {
    const QSignalBlocker quiet(m_widgets->tabs);
    m_widgets->tabs->setCurrentIndex(model.tab);
  }
  m_showingModel = true;
  for (const SwitchRow& row : kSwitches) {
    m_widgets->boxes[static_cast<std::size_t>(row.record - 1)]->setCheckState(checkState(model.box(row.record)));
  }
  m_showingModel = false;
}

void OptionsWindow::centreOn(const QScreen* screen) {
  if (screen == nullptr) return;
  move(screen->geometry().center() - rect().center());
}

void OptionsWindow::closeEvent(QCloseEvent* event) {
  // The close box never cancels the closing. The owner discards this window
  // when it syncs, so the deletion must wait until this event is over.
  event->accept();
  m_game.frmFeatures_Form_Unload();
  if (m_afterEvent) m_afterEvent();
}

void syncOptionsWindow(std::unique_ptr<OptionsWindow>& window, Game& game, QWidget* gameWindow,
                       const std::function<void()>& afterEvent) {
  const OptionsWindowModel& model = game.optionsWindow();
  if (model.presence == OptionsWindowPresence::NotCreated) {
    if (window) {
      window->hide();
      // It may be this very window's event that got us here.
      window.release()->deleteLater();
    }
    return;
  }
  if (!window) {
    window = std::make_unique<OptionsWindow>(game, afterEvent, nullptr);
    if (gameWindow != nullptr) {
      window->centreOn(gameWindow->screen());
      window->winId();
      if (QWindow* over = gameWindow->window()->windowHandle()) window->windowHandle()->setTransientParent(over);
    }
  }
  window->showModel(model);
  if (!model.shown()) {
    window->hide();
  } else if (!window->isVisible()) {
    window->show();
    window->raise();
    window->activateWindow();
  }
}

}  // namespace murkfall
