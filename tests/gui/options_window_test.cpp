// frmFeatures in Qt: its layout and captions, what its boxes show for the
// model's values, and that clicks, tab changes, OK and the close box reach
// the core and the window follows the model afterwards.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <fstream>

#include "game/switches.h"
#include "options/options_layout.h"
#include "options/options_window.h"

namespace murkfall {
namespace {

using Values = std::array<std::int16_t, kSwitchCount>;

constexpr Values kPlain{1, 0, 1, 1, 0, 1, 0, 1, 0, 0, 0, 1};
constexpr Values kOdd{2, -1, 300, 1, 0, 7, 1, 5, 32767, -32768, 3, 2};

// No test here starts a game, so nothing may draw a pick.
class NoPicks final : public RandomSource {
 public:
  int pick(int n) override {
    ADD_FAILURE() << "unexpected pick of 1 to " << n;
    return 1;
  }
};

std::filesystem::path scratchDirectory() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto dir = std::filesystem::temp_directory_path() / "murkfall-gui-tests" /
                   (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void writeSwitches(const std::filesystem::path& file, const Values& values) {
  std::string bytes(kSwitchCount * kRecordLength, '\0');
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto v = static_cast<std::uint16_t>(values[i]);
    bytes[i * kRecordLength] = static_cast<char>(v & 0xFF);
    bytes[i * kRecordLength + 1] = static_cast<char>(v >> 8);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

int twips(int value, int dpi) { return qRound(value * dpi / 1440.0); }

class OptionsWindowTest : public ::testing::Test {
 protected:
  OptionsWindowTest() : dir(scratchDirectory()), game(picks, SettingsFile((dir / "murkfall.nfo").string())) {
    gameWindow.resize(600, 400);
    gameWindow.show();
  }
  ~OptionsWindowTest() override {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // What GameWindow does after every event, as far as this window goes.
  void sync() {
    ++syncs;
    gameWindow.setEnabled(game.screen().enabled);
    syncOptionsWindow(window, game, &gameWindow, [this] { sync(); });
  }
  void open(const Values& stored) {
    writeSwitches(dir / "murkfall.nfo", stored);
    game.mnuOptions_Click();
    sync();
    ASSERT_TRUE(window);
  }

  template <typename T>
  T* child(std::string_view name) const {
    T* found = window->findChild<T*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QCheckBox* box(const SwitchRow& row) const { return child<QCheckBox>(row.boxName); }
  QTabWidget* tabs() const { return child<QTabWidget>("SSTab1"); }

  std::filesystem::path dir;
  NoPicks picks;
  Game game;
  QWidget gameWindow;
  std::unique_ptr<OptionsWindow> window;
  int syncs = 0;
};

TEST_F(OptionsWindowTest, IsLaidOutInTwipsAsDesigned) {
  open(kPlain);
  const int dx = window->logicalDpiX();
  const int dy = window->logicalDpiY();
  EXPECT_EQ(window->objectName(), "frmFeatures");
  EXPECT_EQ(window->windowTitle(), "Murkfall Special Features");
  EXPECT_EQ(window->size(), QSize(twips(5370, dx), twips(2850, dy)));
  EXPECT_NE(window->minimumSize(), window->maximumSize()) << "the border is resizable";

  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::Window));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

  // Centred on the screen, up to the window frame's thickness.
  const QPoint offCentre = window->frameGeometry().center() - window->screen()->geometry().center();
  const QSize frame = window->frameGeometry().size() - window->size();
  EXPECT_LE(std::abs(offCentre.x()), frame.width() + 1);
  EXPECT_LE(std::abs(offCentre.y()), frame.height() + 1);

  QTabWidget* tabControl = tabs();
  ASSERT_NE(tabControl, nullptr);
  EXPECT_EQ(tabControl->geometry(), QRect(twips(120, dx), twips(120, dy), twips(5175, dx), twips(2055, dy)));
  ASSERT_EQ(tabControl->count(), 2);
  EXPECT_EQ(tabControl->tabText(0), "Standard Features");
  EXPECT_EQ(tabControl->tabText(1), "Experimental Features");

  auto* ok = child<QPushButton>("cmdOK");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "&OK");
  EXPECT_EQ(ok->geometry(), QRect(twips(3240, dx), twips(2280, dy), twips(2055, dx), twips(495, dy)));
  EXPECT_FALSE(ok->isDefault());
  EXPECT_FALSE(ok->autoDefault());
}

TEST_F(OptionsWindowTest, EachBoxSitsOnItsTabWithItsCaptionAndPlace) {
  open(kPlain);
  const int dx = window->logicalDpiX();
  const int dy = window->logicalDpiY();
  QTabWidget* tabControl = tabs();
  ASSERT_NE(tabControl, nullptr);
  for (int tab : {0, 1}) {
    tabControl->setCurrentIndex(tab);
    for (const SwitchRow& row : kSwitches) {
      SCOPED_TRACE(row.boxName);
      QCheckBox* b = box(row);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->text().toStdString(), row.caption);
      EXPECT_EQ(b->isEnabled(), row.enabled);
      EXPECT_TRUE(tabControl->widget(row.tab)->isAncestorOf(b));
      EXPECT_EQ(b->isVisible(), row.tab == tab);
      if (row.tab != tab) continue;
      // Positions count from the tab control's corner, not the page's.
      EXPECT_EQ(b->mapTo(tabControl, QPoint(0, 0)), QPoint(twips(row.left, dx), twips(row.top, dy)));
      EXPECT_EQ(b->size(), QSize(twips(row.width, dx), twips(row.height, dy)));
    }
  }
  EXPECT_EQ(box(kSwitches[10])->text(), "Activate Advanced  Room Acts");
}

TEST_F(OptionsWindowTest, BoxesShowTheModelsValuesOddOnesPartlyChecked) {
  open(kOdd);
  for (const SwitchRow& row : kSwitches) {
    const std::int16_t stored = kOdd[static_cast<std::size_t>(row.record - 1)];
    const Qt::CheckState expected = stored == 0 ? Qt::Unchecked : stored == 1 ? Qt::Checked : Qt::PartiallyChecked;
    EXPECT_EQ(box(row)->checkState(), expected) << row.boxName;
    EXPECT_EQ(game.optionsWindow().box(row.record), stored) << "the model keeps the exact value";
  }
}

TEST_F(OptionsWindowTest, ClicksAndTabChangesReachTheCoreAndOnlyTheirs) {
  open(kOdd);
  const SwitchRow& useTimer = kSwitches[0];    // holds 2
  const SwitchRow& companion = kSwitches[6];   // holds 1
  const SwitchRow& tracking = kSwitches[7];    // disabled, holds 5

  QTest::mouseClick(box(useTimer), Qt::LeftButton);
  EXPECT_EQ(game.optionsWindow().box(useTimer.record), 1);
  EXPECT_EQ(box(useTimer)->checkState(), Qt::Checked);
  QTest::mouseClick(box(useTimer), Qt::LeftButton);
  EXPECT_EQ(game.optionsWindow().box(useTimer.record), 0);
  EXPECT_EQ(box(useTimer)->checkState(), Qt::Unchecked);

  QTabBar* bar = tabs()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(game.optionsWindow().tab, 1);
  ASSERT_TRUE(box(companion)->isVisible());
  QTest::mouseClick(box(companion), Qt::LeftButton);
  EXPECT_EQ(game.optionsWindow().box(companion.record), 0);
  QTest::mouseClick(box(tracking), Qt::LeftButton);
  EXPECT_EQ(game.optionsWindow().box(tracking.record), 5);
  EXPECT_EQ(box(tracking)->checkState(), Qt::PartiallyChecked);

  // Showing a model is no player's action: nothing goes back to the core.
  const int syncsBefore = syncs;
  OptionsWindowModel other = game.optionsWindow();
  other.tab = 0;
  other.boxes[useTimer.record - 1] = 1;
  window->showModel(other);
  EXPECT_EQ(tabs()->currentIndex(), 0);
  EXPECT_EQ(box(useTimer)->checkState(), Qt::Checked);
  EXPECT_EQ(game.optionsWindow().tab, 1);
  EXPECT_EQ(game.optionsWindow().box(useTimer.record), 0);
  EXPECT_EQ(syncs, syncsBefore);
}

// A screen reader's Toggle action sets a box without a click. It is the
// player's change all the same: the core decides the value, the box shows
// it, and OK saves what the box shows.
TEST_F(OptionsWindowTest, AScreenReadersToggleIsAChangeThatTheCoreDecides) {
  open(kOdd);
  const auto toggle = [this](const SwitchRow& row) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box(row));
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->actionInterface(), nullptr);
    ASSERT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  };
  const SwitchRow& useTimer = kSwitches[0];       // holds 2
  const SwitchRow& grammar = kSwitches[2];        // holds 300
  const SwitchRow& activateTimer = kSwitches[3];  // holds 1

  toggle(activateTimer);
  EXPECT_EQ(game.optionsWindow().box(activateTimer.record), 0);
  EXPECT_EQ(box(activateTimer)->checkState(), Qt::Unchecked);
  toggle(activateTimer);
  EXPECT_EQ(game.optionsWindow().box(activateTimer.record), 1);
  EXPECT_EQ(box(activateTimer)->checkState(), Qt::Checked);

  // A partly checked box that the toggle would clear becomes 1, as a click makes it.
  toggle(useTimer);
  EXPECT_EQ(game.optionsWindow().box(useTimer.record), 1);
  EXPECT_EQ(box(useTimer)->checkState(), Qt::Checked);
  toggle(grammar);
  EXPECT_EQ(game.optionsWindow().box(grammar.record), 1);

  // A box of the other tab is refused by the core and shows its value again.
  const SwitchRow& exitRoom = kSwitches[11];  // holds 2, on tab 1
  toggle(exitRoom);
  EXPECT_EQ(game.optionsWindow().box(exitRoom.record), 2);
  EXPECT_EQ(box(exitRoom)->checkState(), Qt::PartiallyChecked);

  toggle(activateTimer);
  QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
  std::ifstream in(dir / "murkfall.nfo", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), std::size_t{kSwitchCount} * kRecordLength);
  EXPECT_EQ(bytes[0 * kRecordLength], 1);  // UseTimer
  EXPECT_EQ(bytes[2 * kRecordLength], 1);  // UseGrammarConverter
  EXPECT_EQ(bytes[3 * kRecordLength], 0);  // ActivateTimer, as the box showed
  EXPECT_EQ(bytes[11 * kRecordLength], 2);  // ExitRoom, untouched
}

TEST_F(OptionsWindowTest, StaysEnabledWhileGameWindowIsDisabled) {
  open(kPlain);
  EXPECT_FALSE(gameWindow.isEnabled());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(box(kSwitches[0])->isEnabled());
  EXPECT_EQ(window->windowHandle()->transientParent(), gameWindow.windowHandle());
}

TEST_F(OptionsWindowTest, OkHidesTheWindowAndKeepsItForTheNextOpening) {
  open(kPlain);
  QTest::mouseClick(box(kSwitches[2]), Qt::LeftButton);  // Use Grammar Converter off
  QTest::mouseClick(tabs()->tabBar(), Qt::LeftButton, {}, tabs()->tabBar()->tabRect(1).center());
  OptionsWindow* const first = window.get();
  QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);

  EXPECT_EQ(game.optionsWindow().presence, OptionsWindowPresence::Hidden);
  EXPECT_TRUE(gameWindow.isEnabled());
  ASSERT_EQ(window.get(), first);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(game.state().UseGrammarConverter, 0);
  std::ifstream in(dir / "murkfall.nfo", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 3u * kRecordLength);
  EXPECT_EQ(bytes[2 * kRecordLength], 0);

  game.mnuOptions_Click();
  sync();
  EXPECT_EQ(window.get(), first);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(tabs()->currentIndex(), 1);
}

TEST_F(OptionsWindowTest, TheCloseBoxAppliesWithoutSavingAndDiscardsTheWindow) {
  open(kPlain);
  QTest::mouseClick(box(kSwitches[0]), Qt::LeftButton);  // Use Timer off
  QTest::mouseClick(tabs()->tabBar(), Qt::LeftButton, {}, tabs()->tabBar()->tabRect(1).center());
  const QPointer<OptionsWindow> closed = window.get();

  EXPECT_TRUE(window->close());
  EXPECT_EQ(game.optionsWindow().presence, OptionsWindowPresence::NotCreated);
  EXPECT_FALSE(window);
  EXPECT_TRUE(gameWindow.isEnabled());
  EXPECT_EQ(game.state().UseTimer, 0);
  std::ifstream in(dir / "murkfall.nfo", std::ios::binary);
  EXPECT_EQ(in.get(), 1) << "the close box saves nothing";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());

  game.mnuOptions_Click();
  sync();
  ASSERT_TRUE(window);
  EXPECT_EQ(tabs()->currentIndex(), 0);
  EXPECT_EQ(box(kSwitches[0])->checkState(), Qt::Checked);
}

}  // namespace
}  // namespace murkfall
