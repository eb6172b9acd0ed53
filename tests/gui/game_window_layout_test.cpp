// GameWindow as built: the window itself, every element's place, colour,
// font and start visibility against the design at 96 DPI (15 twips a
// pixel), the stacking of the elements, and the menu bar.
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "game/version.h"
#include "gui_support.h"
#include "ui/shape_widget.h"

namespace murkfall::gui_testing {
namespace {

// Selects the checks EveryElementAsDesigned applies. Label and SelfSizingLabel are both QLabels,
// but the first wraps its text in a fixed box while the second stays on one line and grows with
// it. Outline and Square are both ShapeWidgets, told apart by whether border or fill carries the
// design colour.
enum class Kind { Label, SelfSizingLabel, Button, TextBox, Outline, Square };

// One row of the design. What `colour` is compared with depends on `kind`: text for labels, border
// for an Outline, fill for a Square; the button and text box rows are not checked against it. A
// null `family` skips the font checks, as the shapes have no text.
struct ExpectedElement {
  const char* name;
  Kind kind;
  // For lblOK, {123, 252, 48, 16} aligned right, only the top 252 and the right edge 123 + 48 - 1
  // = 170 are compared, so the label may grow leftwards.
  QRect pixels;  // at 96 DPI; a self-sizing label keeps only its anchor edge and top
  QColor colour;
  double points;
  const char* family;
  Qt::Alignment align;
  bool visible;
};

// These must stay above kExpected, which copies them while it is initialised: namespace-scope
// objects of one source file are initialised in the order they are defined.
const QColor kOlive(128, 128, 0), kLightGrey(192, 192, 192), kWhite(255, 255, 255), kBlack(0, 0, 0),
    kGreyRgb(128, 128, 128), kRedRgb(255, 0, 0), kCyanRgb(0, 255, 255), kBlueRgb(0, 0, 255), kYellowRgb(255, 255, 0),
    kMagentaRgb(255, 0, 255), kGreenRgb(0, 255, 0);
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop, kRight = Qt::AlignRight | Qt::AlignTop,
                        kCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr const char* kSans = "MS Sans Serif";

// The rows follow the order of the Element enum, since row i is checked against
// static_cast<Element>(i). A new element needs its row at the same position, or each later row is
// compared with the wrong name.
const std::vector<ExpectedElement> kExpected = {
    {"lblStart1", Kind::Label, {84, 24, 313, 73}, kOlive, 9.75, kSans, kCentre, false},
    {"lblStart2", Kind::Label, {84, 111, 313, 82}, kOlive, 9.75, kSans, kCentre, false},
    {"lblOK", Kind::SelfSizingLabel, {123, 252, 48, 16}, kLightGrey, 9.75, kSans, kRight, false},
    {"cmdOK", Kind::Button, {177, 246, 124, 35}, QColor(), 8.25, kSans, kCentre, false},
    {"lblCaption", Kind::Label, {6, 15, 463, 130}, kLightGrey, 9.75, kSans, kLeft, false},
    {"lblExits", Kind::SelfSizingLabel, {6, 147, 281, 13}, kWhite, 8.25, kSans, kLeft, false},
    {"lblToDo", Kind::SelfSizingLabel, {9, 165, 71, 20}, kLightGrey, 12, kSans, kLeft, false},
    {"Text1", Kind::TextBox, {84, 165, 196, 22}, kBlack, 9.75, "Arial", kLeft, false},
    {"lblAI", Kind::Label, {9, 192, 463, 52}, kLightGrey, 9.75, kSans, kLeft, false},
    {"shpTrack", Kind::Outline, {496, 32, 97, 89}, kGreyRgb, 0, nullptr, kLeft, true},
    {"shpN", Kind::Square, {528, 16, 33, 33}, kBlack, 0, nullptr, kLeft, true},
    {"shpS", Kind::Square, {528, 104, 33, 33}, kBlack, 0, nullptr, kLeft, true},
    {"shpE", Kind::Square, {568, 56, 33, 33}, kBlack, 0, nullptr, kLeft, true},
    {"shpW", Kind::Square, {480, 56, 33, 33}, kBlack, 0, nullptr, kLeft, true},
    {"lblU", Kind::Label, {536, 64, 17, 13}, kLightGrey, 8.25, kSans, kLeft, false},
    {"lblD", Kind::Label, {528, 80, 33, 13}, kLightGrey, 8.25, kSans, kLeft, false},
    {"lblExplode", Kind::Label, {33, 84, 427, 61}, kRedRgb, 9.75, kSans, kCentre, false},
    {"lblComment", Kind::Label, {60, 192, 362, 40}, kCyanRgb, 9.75, kSans, kCentre, false},
    {"lblTheEnd", Kind::Label, {192, 234, 92, 24}, kBlueRgb, 13.5, kSans, kLeft, false},
    {"lblWin1", Kind::Label, {18, 15, 442, 37}, kYellowRgb, 9.75, kSans, kCentre, false},
    {"lblWin2", Kind::Label, {6, 60, 475, 67}, kMagentaRgb, 9.75, kSans, kCentre, false},
    {"lblWin3", Kind::Label, {18, 129, 442, 52}, kGreenRgb, 9.75, kSans, kCentre, false},
    {"lblWin4", Kind::Label, {3, 180, 472, 52}, kCyanRgb, 9.75, kSans, kCentre, false},
};

class GameWindowLayoutTest : public GameWindowTest {
 protected:
  void SetUp() override {
    // The base fixture's constructor has already built and shown the window, so its DPI can be
    // read here. A skip in SetUp keeps the test body from running, so at another DPI the tests
    // count as skipped, not failed.
    if (window->logicalDpiX() != 96 || window->logicalDpiY() != 96) GTEST_SKIP() << "the expected pixels are at 96 DPI";
  }
};

TEST_F(GameWindowLayoutTest, WindowAtDesign) {
  // The version is joined in by literal concatenation, so the macro has to expand to a string
  // literal.
  EXPECT_EQ(window->windowTitle(), "Murkfall v" MURKFALL_PROJECT_VERSION " (blow-for-blow conversion of original)");
  // The size belongs to the central widget, not the window, whose height also includes the menu
  // bar: 7320 / 15 = 488 and 4365 / 15 = 291.
  EXPECT_EQ(clientArea()->size(), QSize(488, 291));  // 7320 x 4365 twips
  EXPECT_EQ(clientArea()->palette().color(QPalette::Window), kBlack);
  EXPECT_TRUE(clientArea()->autoFillBackground());
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  // A window of fixed size has equal minimum and maximum sizes.
  EXPECT_NE(window->minimumSize(), window->maximumSize()) << "the border is resizable";
  // Centred on the screen it opened on.
  const QPoint centre = window->screen()->availableGeometry().center();
  // The Manhattan length adds both offsets, which leaves room for integer rounding of the two
  // centres: one pixel off on each axis passes, two on one and one on the other does not.
  EXPECT_LE((window->frameGeometry().center() - centre).manhattanLength(), 2);
}

TEST_F(GameWindowLayoutTest, EveryElementAsDesigned) {
  // Fatal on purpose: the loop runs to kElementCount and indexes kExpected, so a shorter table
  // would be read past its end.
  ASSERT_EQ(kExpected.size(), static_cast<std::size_t>(kElementCount));
  for (int i = 0; i < kElementCount; ++i) {
    const ExpectedElement& want = kExpected[static_cast<std::size_t>(i)];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(elementName(static_cast<Element>(i)), want.name);
    QWidget* widget = element(want.name);
    ASSERT_NE(widget, nullptr);
    // A widget's geometry is relative to its parent, so the design pixels below only hold for
    // direct children of the client area.
    EXPECT_EQ(widget->parentWidget(), clientArea());
    // isVisible() alone would not do, because a compass marker stays visible to Qt even while it
    // is off.
    EXPECT_EQ(inView(widget), want.visible);

    // The width follows the font the machine supplies, so only the edge the text is anchored to
    // can be fixed.
    if (want.kind == Kind::SelfSizingLabel) {
      const QRect got = widget->geometry();
      EXPECT_EQ(got.top(), want.pixels.top());
      // A bit test, because the alignments also carry AlignTop.
      if (want.align & Qt::AlignRight) {
        EXPECT_EQ(got.right(), want.pixels.right());
      } else {
        EXPECT_EQ(got.left(), want.pixels.left());
      }
      const auto* label = qobject_cast<QLabel*>(widget);
      ASSERT_NE(label, nullptr);
      EXPECT_FALSE(label->wordWrap());
      // With wrapping off, a label narrower than its text's advance would cut the text short.
      EXPECT_GE(got.width(), label->fontMetrics().horizontalAdvance(label->text()));
    } else {
      EXPECT_EQ(widget->geometry(), want.pixels);
    }

    // The text box takes its font when it is first shown (below).
    if (want.family != nullptr && want.kind != Kind::TextBox) {
      // family() returns the name asked for, not the face found, so this holds even where the font
      // isn't installed. FontsAreTheDesignFacesOrTheirMetricTwins checks the face actually used.
      EXPECT_EQ(widget->font().family(), want.family);
      EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), want.points);
      EXPECT_TRUE(widget->font().bold());
    }

    switch (want.kind) {
      case Kind::Label:
      case Kind::SelfSizingLabel: {
        const auto* label = qobject_cast<QLabel*>(widget);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->alignment(), want.align);
        // Repeats the check above for self-sizing labels and adds the opposite one for fixed
        // boxes, whose longer texts must break into lines.
        EXPECT_EQ(label->wordWrap(), want.kind == Kind::Label);
        // Plain text keeps Qt from guessing at rich text and interpreting a caption as markup.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_FALSE(label->autoFillBackground()) << "labels are transparent";
        // The Disabled group counts too: GameWindow disables its client area while an information
        // window is open, and the texts must not turn grey then.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
          EXPECT_EQ(label->palette().color(group, QPalette::WindowText), want.colour);
        EXPECT_EQ(label->text().toStdString(), elementDesign(static_cast<Element>(i)).caption);
        break;
      }
      case Kind::Button:
        EXPECT_EQ(qobject_cast<QPushButton*>(widget)->text(), "&OK");
        break;
      case Kind::TextBox: {
        const auto* edit = qobject_cast<QLineEdit*>(widget);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "");
        for (auto group : {QPalette::Active, QPalette::Disabled}) {
          EXPECT_EQ(edit->palette().color(group, QPalette::Text), kBlack);
          EXPECT_EQ(edit->palette().color(group, QPalette::Base), kWhite);
        }
        break;
      }
      case Kind::Outline:
      case Kind::Square: {
        const auto* shape = qobject_cast<ShapeWidget*>(widget);
        ASSERT_NE(shape, nullptr);
        if (want.kind == Kind::Outline) {
          EXPECT_EQ(shape->borderColour(), want.colour);
          // An invalid QColor stands for no fill.
          EXPECT_FALSE(shape->fillColour().isValid());
        } else {
          EXPECT_EQ(shape->fillColour(), want.colour);
          // A square's border comes from the application palette, so it is compared with that and
          // not with a table colour.
          EXPECT_EQ(shape->borderColour(), QApplication::palette().color(QPalette::Active, QPalette::WindowText));
        }
        break;
      }
    }
  }
}

TEST_F(GameWindowLayoutTest, TextBoxAndButtonAboveLabelsAndMarkersAboveTheirFrame) {
  // Later siblings are drawn above earlier ones.
  const QObjectList stack = clientArea()->children();
  // The index in the child list serves as the stacking height. A name that isn't found is reported
  // by element() itself.
  auto level = [&](const char* name) { return stack.indexOf(element(name)); };
  for (const ExpectedElement& want : kExpected) {
    // The two are skipped as subjects because nothing is required of their order relative to each
    // other.
    if (want.kind == Kind::Button || want.kind == Kind::TextBox) continue;
    EXPECT_LT(level(want.name), level("Text1")) << want.name;
    EXPECT_LT(level(want.name), level("cmdOK")) << want.name;
  }
  // The markers overlap the frame: shpTrack covers rows 32 to 120 and shpN rows 16 to 48, so in
  // rows 32 to 48 the stacking decides which one shows.
  for (const char* marker : {"shpN", "shpS", "shpE", "shpW", "lblU", "lblD"})
    EXPECT_GT(level(marker), level("shpTrack")) << marker;
}

TEST_F(GameWindowLayoutTest, TheTextBoxShowsInItsDesignFont) {
  startPlay();
  for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE(shown == 0 ? "first shown" : "shown again");
    ASSERT_TRUE(text1()->isVisible());
    EXPECT_EQ(text1()->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(text1()->font().pointSizeF(), 9.75);
    EXPECT_TRUE(text1()->font().bold());
    // New Game goes back to the intro, where the command box is hidden, and OK brings it up again,
    // so the second pass catches a font that is lost on reshowing.
    startPlay();
  }
}

// An installed design face must be used as it is. Failing that, Liberation Sans must stand in if
// the machine has it. With neither, only the bold weight is checked, since the substitute is then
// up to the system.
TEST_F(GameWindowLayoutTest, FontsAreTheDesignFacesOrTheirMetricTwins) {
  startPlay();  // the text box takes its font when first shown
  const bool liberation = QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"));
  // Together these cover each pairing of face and size in kExpected: MS Sans Serif at 9.75, 8.25,
  // 12 and 13.5 points and Arial at 9.75.
  for (const char* name : {"lblCaption", "lblExits", "lblToDo", "lblTheEnd", "Text1", "cmdOK"}) {
    const QFont font = element(name)->font();
    // QFontInfo describes the font the system matched, whereas QFont only holds the request.
    const QString resolved = QFontInfo(font).family();
    if (QFontDatabase::hasFamily(font.family())) {
      EXPECT_EQ(resolved, font.family()) << name;
    } else if (liberation) {
      EXPECT_EQ(resolved, "Liberation Sans") << name << " asks for " << font.family().toStdString();
    }
    EXPECT_TRUE(QFontInfo(font).bold()) << name;
  }
}

struct ExpectedMenuItem {
  const char* name;
  const char* caption;  // "-" for a separator
};
struct ExpectedMenu {
  const char* name;
  const char* caption;
  std::vector<ExpectedMenuItem> items;  // empty: a command on the bar itself
};

// Based on GameWindowTest directly, since it compares no pixels and so need not be skipped at
// other DPIs.
TEST_F(GameWindowTest, MenuBarInOrder) {
  // Object names are compared letter for letter, and other tests find the actions by them,
  // mnuAbougQuenvale among them, so a respelling has to be made in all these places.
  const std::vector<ExpectedMenu> expected = {
      {"mnuFile", "&File", {{"mnuFileNew", "&New Game"}, {"mnuFileS1", "-"}, {"mnuFileExit", "E&xit"}}},
      {"mnuInstruct", "&Instructions", {}},
      {"mnuOptions", "&Options", {}},
      {"mnuAbout",
       "&About",
       {{"mnuAboutOther", "&Other Games by Orlenby"},
        {"mnuAboutGames", "&Other Games by Quenvale Software"},
        {"mnuAboutSeperator", "-"},
        {"mnuAboutMurkfall", "About &Murkfall"},
        {"mnuAbougQuenvale", "About &Quenvale Software"}}},
  };
  QMenuBar* bar = window->menuBar();
  // A native menu bar may be drawn outside the window by the platform, as on macOS.
  EXPECT_FALSE(bar->isNativeMenuBar());
  const QList<QAction*> top = bar->actions();
  ASSERT_EQ(top.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ExpectedMenu& want = expected[i];
    QAction* got = top[static_cast<qsizetype>(i)];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(got->text(), want.caption);
    // The ampersand in a caption only sets an Alt mnemonic; a shortcut is a separate property and
    // must be absent.
    EXPECT_TRUE(got->shortcut().isEmpty());
    EXPECT_FALSE(got->isCheckable());
    EXPECT_TRUE(got->isEnabled());
    EXPECT_EQ(got->objectName(), want.name);
    // A command on the bar triggers directly, so it must have no menu, not merely an empty one.
    if (want.items.empty()) {
      EXPECT_EQ(got->menu(), nullptr);
      continue;
    }
    QMenu* menu = got->menu();
    ASSERT_NE(menu, nullptr);
    // The menu and the action that opens it share one object name; a findChild lookup tells them
    // apart by type.
    EXPECT_EQ(menu->objectName(), want.name);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(want.items.size()));
    for (std::size_t j = 0; j < want.items.size(); ++j) {
      QAction* item = items[static_cast<qsizetype>(j)];
      const ExpectedMenuItem& wantItem = want.items[j];
      SCOPED_TRACE(wantItem.name);
      EXPECT_EQ(item->objectName(), wantItem.name);
      // Converted to std::string because == on two char pointers would compare addresses.
      const bool separator = std::string(wantItem.caption) == "-";
      EXPECT_EQ(item->isSeparator(), separator);
      if (!separator) {
        EXPECT_EQ(item->text(), wantItem.caption);
      }
      EXPECT_TRUE(item->shortcut().isEmpty());
      EXPECT_FALSE(item->isCheckable());
      EXPECT_TRUE(item->isEnabled());
      EXPECT_EQ(item->menu(), nullptr);
    }
  }
}

}  // namespace
}  // namespace murkfall::gui_testing
