// frmFeatures in Qt: builds the window from its layout table and the switch
// table, shows the core's model in it, and reports every click, tab change
// and close by a signal.
#include "options/options_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOption>
#include <QStylePainter>
#include <QTabWidget>
#include <array>
#include <utility>
#include <vector>

#include "accessibility/read_anew.h"
#include "options/options_layout.h"
#include "widgets/centring.h"
#include "widgets/enter_key.h"
#include "widgets/fonts.h"
#include "widgets/qt_text.h"
#include "widgets/scrolling_client.h"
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
// takes the click. A screen reader takes it for a switch box
// (accessibility/options_window_accessible.h).
class SwitchBox final : public QCheckBox {
  Q_OBJECT
  Q_CLASSINFO("murkfallReadAs", "switch box")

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
// which depends on the style's tab bar. A screen reader knows it as a
// panel named after its tab, which it says when the focus comes into the
// page, Ctrl+Tab included (accessibility/options_window_accessible.h).
class TabPage final : public QWidget {
  Q_OBJECT
  Q_CLASSINFO("murkfallReadAs", "tab page")

 public:
  TabPage(QTabWidget& tabControl, const QString& caption) : m_tabControl(tabControl) { setAccessibleName(caption); }

  void add(QWidget* widget, QRect inTabControl) {
    widget->resize(inTabControl.size());
    m_placed.emplace_back(widget, inTabControl.topLeft());
  }

 protected:
  // Its name comes and goes with the page, for a screen reader; a reader
  // that keeps the names it has read (Orca 48) is told.
  void showEvent(QShowEvent*) override {
    place();
    tellNameChanged(*this);
  }
  void hideEvent(QHideEvent*) override { tellNameChanged(*this); }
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

OptionsWindow::OptionsWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      m_widgets(std::make_unique<Widgets>()) {
  setObjectName(toQString(kOptionsName));
  setWindowTitle(toQString(kOptionsTitle));
  // A dialog of GameWindow's that holds its input: the window system keeps
  // it over GameWindow (transient for it on X11, its child on Wayland) and
  // is told it is modal.
  setWindowModality(Qt::WindowModal);
  pressFocusedButtonsOnEnter();
  setFont(optionsFont());
  // Of a fixed size, as its controls stand at fixed places: a window
  // manager then offers no maximise for it, mutter 48's frames (drawn by
  // GTK, which shows maximise on any window that can be resized, whatever
  // the window asks for) among them.
  const QSize design = twipsRect(*this, 0, 0, kOptionsClientWidth, kOptionsClientHeight).size();
  setFixedSize(design);

  auto* tabs = new QTabWidget(this);
  m_widgets->tabs = tabs;
  tabs->setObjectName(toQString(kTabControl.name));
  tabs->setGeometry(twipsRect(*this, kTabControl.left, kTabControl.top, kTabControl.width, kTabControl.height));
  std::array<TabPage*, kTabCaptions.size()> pages{};
  for (std::size_t i = 0; i < pages.size(); ++i) {
    pages[i] = new TabPage(*tabs, toQString(kTabCaptions[i]));
    tabs->addTab(pages[i], toQString(kTabCaptions[i]));
  }

  for (const SwitchRow& row : kSwitches) {
    TabPage* page = pages[static_cast<std::size_t>(row.tab)];
    auto* box = new SwitchBox(toQString(row.caption), page);
    box->setObjectName(toQString(row.boxName));
    box->setEnabled(row.enabled);
    page->add(box, twipsRect(*this, row.place.left, row.place.top, row.place.width, row.place.height));
    m_widgets->boxes[recordSlot(row.record)] = box;
    const int record = row.record;
    connect(box, &QAbstractButton::clicked, this, [this, record] { emit boxClicked(record); });
  }

  auto* ok = new QPushButton(toQString(kOptionsOK.caption), this);
  m_widgets->ok = ok;
  ok->setObjectName(toQString(kOptionsOK.name));
  ok->setGeometry(twipsRect(*this, kOptionsOK.left, kOptionsOK.top, kOptionsOK.width, kOptionsOK.height));
  ok->setAutoDefault(false);
  ok->setDefault(false);
  connect(ok, &QPushButton::clicked, this, &OptionsWindow::okPressed);

  // Connected last, so that building the tabs forwards nothing; showModel
  // blocks it while it selects the model's tab.
  connect(tabs, &QTabWidget::currentChanged, this, &OptionsWindow::tabChosen);

  // On a screen too small for it, shortened to the screen, its tabs and
  // button in a scrolling view.
  placeWhenShown(*this, [this, design](QSize room) { fitClientArea(*this, design, room); });
}

// The tab control tells of its pages going as it is taken apart; that is
// no choice of the player's.
OptionsWindow::~OptionsWindow() {
  m_widgets->tabs->disconnect(this);
}

void OptionsWindow::showModel(const OptionsWindowModel& model) {
  {
    const QSignalBlocker quiet(m_widgets->tabs);
    m_widgets->tabs->setCurrentIndex(model.tab);
  }
  for (const SwitchRow& row : kSwitches) {
    m_widgets->boxes[recordSlot(row.record)]->setCheckState(checkState(model.box(row.record)));
  }
}

// A key that no widget of the window used comes here: the tab control
// takes Ctrl+Tab only from the focus inside it, and the window has no
// Cancel button, so Esc is the close box's.
void OptionsWindow::keyPressEvent(QKeyEvent* event) {
  const bool ctrlTab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                       (event->modifiers() & Qt::ControlModifier) != 0;
  if (ctrlTab) {
    QCoreApplication::sendEvent(m_widgets->tabs, event);
    return;
  }
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The close box never cancels the closing: the game's answer, which the
// owner carries out while the signal is handled, hides the window (and
// discards it once this event is over). A window the game does not count
// as shown stays as it is, and the closing is refused.
void OptionsWindow::closeEvent(QCloseEvent* event) {
  const bool shownBefore = isVisible();
  emit closed();
  event->setAccepted(shownBefore && isHidden());
}

}  // namespace murkfall

#include "options_window.moc"
