// No text is clipped: every caption that a label can show, at design and
// from the game's tables, fits inside the label's box in the font that the
// machine resolved; self-sizing labels keep clear of their neighbours.
#include <QLabel>
#include <string>
#include <vector>

#include "game/ending_texts.h"
#include "game/room_texts.h"
#include "game/start_rooms.h"
#include "gui_support.h"

namespace murkfall::gui_testing {
namespace {

using enum Element;

// The design caption always comes first, so a label with no table of its own still yields one text
// to measure. The three cases add every row of their tables, whichever of them a game would pick.
std::vector<std::string> textsOf(Element e) {
  std::vector<std::string> texts{std::string(elementDesign(e).caption)};
  switch (e) {
    case lblCaption:
      for (const RoomDisplay& row : roomDisplayRows()) texts.emplace_back(row.description);
      for (const StartRoom& row : kStartRooms) texts.push_back(startText(row));
      break;
    case lblExplode:
      texts.emplace_back(kBombText);
      for (const FatalEnding& row : kFatalEndings) texts.emplace_back(row.text);
      break;
    case lblComment:
      texts.emplace_back(kDefaultComment);
      for (const LosingComments& row : kLosingComments)
        for (std::string_view comment : row.byPick) texts.emplace_back(comment);
      break;
    default:
      break;
  }
  return texts;
}

TEST_F(GameWindowTest, EveryWrappingLabelHoldsEachOfItsTexts) {
  for (QLabel* label : clientArea()->findChildren<QLabel*>()) {
    if (!label->wordWrap()) continue;
    // Finds the element whose name equals the label's object name. With no match the failure is
    // recorded without ending the test, and lblCaption is returned only so that the loop can go on
    // to the remaining labels.
    const Element e = [&] {
      for (const Element e : allElements())
        if (elementName(e) == label->objectName().toStdString()) return e;
      ADD_FAILURE() << "no element " << label->objectName().toStdString();
      return lblCaption;
    }();
    const QFontMetrics metrics(label->font());
    // The box starts at 0,0 rather than at the label's position, since only its size matters for
    // the fit.
    const QRect box(QPoint(0, 0), label->size());
    for (const std::string& text : textsOf(e)) {
      // Wrapping breaks lines at the box's width, so a long text shows up as a rectangle taller
      // than the box, and a single word too wide for a line as a wider one. The label's alignment
      // is passed on because it decides on which side the excess lies.
      const QRect needed = metrics.boundingRect(box, static_cast<int>(label->alignment()) | Qt::TextWordWrap,
                                                QString::fromStdString(text));
      EXPECT_TRUE(box.contains(needed)) << label->objectName().toStdString() << " " << box.width() << "x"
                                        << box.height() << " needs " << needed.width() << "x" << needed.height()
                                        << " for: " << text;
    }
  }
}

TEST_F(GameWindowTest, SelfSizingLabelsFitTheirCaptionsAndKeepClear) {
  startPlay();
  auto* lblOK = element<QLabel>("lblOK");
  auto* lblToDo = element<QLabel>("lblToDo");
  auto* lblExits = element<QLabel>("lblExits");
  for (QLabel* label : {lblOK, lblToDo, lblExits}) {
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
        << label->objectName().toStdString();
    EXPECT_GE(label->height(), label->fontMetrics().height()) << label->objectName().toStdString();
  }
  EXPECT_EQ(lblOK->text(), "Press Enter:");
  // QRect::right() is left + width - 1, so strictly less still lets the two touch: a label at 10
  // with width 50 has right() 59 and passes with the button at 60.
  EXPECT_LT(lblOK->geometry().right(), cmdOK()->geometry().left()) << "the button does not cover the phase label";
  EXPECT_LT(lblToDo->geometry().right(), text1()->geometry().left()) << "the prompt does not run under the text box";
  // Each room's exits line is measured from the table with the label's font, starting at the
  // label's present x, so no room has to be visited.
  for (const RoomDisplay& row : roomDisplayRows()) {
    EXPECT_LE(lblExits->x() + lblExits->fontMetrics().horizontalAdvance(
                                  QString::fromUtf8(row.exits.data(), static_cast<qsizetype>(row.exits.size()))),
              clientArea()->width())
        << row.exits;
  }
}

// The window measures a self-sizing label itself; its box is the size Qt
// gives the label, at the start view and after a move that changes the
// exits line.
TEST_F(GameWindowTest, SelfSizingLabelsTakeTheSizeQtGivesThem) {
  startPlay();
  // The empty move is the pass for the start view; nothing is entered for it.
  for (const char* move : {"", "go north"}) {
    SCOPED_TRACE(move);
    if (*move != 0) {
      const std::string before = screen().caption(lblExits);
      text1()->setText(QString::fromLatin1(move));
      QTest::keyClick(text1(), Qt::Key_Return);
      // If the caption stayed the same, the second pass would only measure the first text again
      // and prove nothing about resizing.
      ASSERT_NE(screen().caption(lblExits), before) << "a room with other ways";
    }
    for (const char* name : {"lblOK", "lblToDo", "lblExits"}) {
      auto* label = element<QLabel>(name);
      EXPECT_EQ(label->size(), label->sizeHint()) << name << " " << label->text().toStdString();
    }
  }
}

TEST_F(GameWindowTest, TextBoxAndButtonHoldTheirText) {
  startPlay();  // the text box takes its font when first shown
  const QFontMetrics box(text1()->font());
  // Four pixels of the height are kept out of the comparison: a box 24 high passes with a font
  // height of at most 20.
  EXPECT_GE(text1()->height() - 4, box.height()) << "a line of text inside the frame";
  const QFontMetrics button(cmdOK()->font());
  EXPECT_GE(cmdOK()->width(), button.horizontalAdvance(QStringLiteral("OK")));
  EXPECT_GE(cmdOK()->height(), button.height());
}

}  // namespace
}  // namespace murkfall::gui_testing
