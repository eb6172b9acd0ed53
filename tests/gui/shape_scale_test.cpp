// The compass's shapes at every scale a screen may have, from 100 % to
// 200 %: drawn into an image of that many device pixels per logical pixel,
// at places in the window whose scaled coordinates end in every kind of
// fraction (none, under a half, a half, over a half), each side of a frame
// is whole, one device pixel wide, and a square laid across a side leaves
// a gap exactly its own width.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ui/shape_widget.h"

namespace murkfall {
namespace {

const QColor kGrey(0x80, 0x80, 0x80);
const QColor kBackground(Qt::black);
const QColor kSquareBorder(0x20, 0x40, 0xff);
const QColor kSquareFill(0x00, 0x60, 0x00);

struct Case {
  double scale;
  int offset;  // logical pixels from the window's corner to the shapes' parent
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << "scale " << c.scale << ", offset " << c.offset;
}

// Scales a screen offers (QT_SCALE_FACTOR, Xft.dpi, GNOME's fractional
// scales) times places: 12 × 1.25 = 15, 13 × 1.25 = 16.25, 10 × 1.25 = 12.5,
// 11 × 1.25 = 13.75, and so on for each.
std::vector<Case> cases() {
  std::vector<Case> all;
  for (const double scale : {1.0, 1.1, 1.25, 1.33, 1.5, 1.74, 1.75, 2.0})
    for (const int offset : {10, 11, 12, 13}) all.push_back({scale, offset});
  return all;
}

// The frame of the compass at the place it has in GameWindow's client area
// (7440, 480 twips: 496, 32 pixels; 1455 × 1335 twips: 97 × 89 pixels),
// and a square across the middle of its top side (7920, 240 twips: 528,
// 16; 495 twips: 33 pixels).
constexpr QRect kFrame(496, 32, 97, 89);
constexpr QRect kSquare(528, 16, 33, 33);

class ShapeScaleTest : public ::testing::TestWithParam<Case> {
 protected:
  // `parent` drawn as a window would be, `offset` logical pixels from its
  // corner, into an image of the scale's device pixels.
  QImage draw(QWidget& parent) const {
    const Case c = GetParam();
    const QSize logical(parent.width() + c.offset, parent.height() + c.offset);
    QImage image(std::lround(logical.width() * c.scale), std::lround(logical.height() * c.scale), QImage::Format_RGB32);
    image.setDevicePixelRatio(c.scale);
    image.fill(kBackground);
    parent.render(&image, QPoint(c.offset, c.offset), QRegion(), QWidget::DrawChildren);
    return image;
  }

  // The device pixels of `colour`'s bounding box.
  static QRect inked(const QImage& image, const QColor& colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
    return box;
  }

  // A logical box at the case's place, in device pixels as a real number.
  double deviceLeft(const QRect& box) const { return (GetParam().offset + box.left()) * GetParam().scale; }
  double deviceTop(const QRect& box) const { return (GetParam().offset + box.top()) * GetParam().scale; }
  double deviceRight(const QRect& box) const {
    return (GetParam().offset + box.left() + box.width()) * GetParam().scale;
  }
  double deviceBottom(const QRect& box) const {
    return (GetParam().offset + box.top() + box.height()) * GetParam().scale;
  }

  // Within a device pixel of the scaled box on every side.
  void expectScaled(const QRect& device, const QRect& logical) const {
    EXPECT_LE(std::abs(device.left() - deviceLeft(logical)), 1.0) << "left " << device.left();
    EXPECT_LE(std::abs(device.top() - deviceTop(logical)), 1.0) << "top " << device.top();
    EXPECT_LE(std::abs(device.right() + 1 - deviceRight(logical)), 1.0) << "right " << device.right();
    EXPECT_LE(std::abs(device.bottom() + 1 - deviceBottom(logical)), 1.0) << "bottom " << device.bottom();
  }

  // The colours along one row (or column) of `image`, from `from` to `to`.
  static std::string line(const QImage& image, int fixed, int from, int to, bool row,
                          const std::vector<std::pair<QColor, char>>& key) {
    std::string out;
    for (int i = from; i <= to; ++i) {
      const QColor colour = row ? image.pixelColor(i, fixed) : image.pixelColor(fixed, i);
      char c = '?';
      for (const auto& [known, letter] : key)
        if (colour == known) c = letter;
      out += c;
    }
    return out;
  }
};

TEST_P(ShapeScaleTest, AFrameHasFourWholeSidesOneDevicePixelWide) {
  QWidget parent;
  parent.resize(kFrame.right() + 20, kFrame.bottom() + 20);
  ShapeWidget frame(kGrey, QColor(), &parent);
  frame.setGeometry(kFrame);
  const QImage image = draw(parent);
  const QRect box = inked(image, kGrey);
  ASSERT_FALSE(box.isEmpty());
  expectScaled(box, kFrame);
  const std::vector<std::pair<QColor, char>> key{{kGrey, '#'}, {kBackground, '.'}};
  const std::string across(static_cast<std::size_t>(box.width()), '#');
  const std::string down(static_cast<std::size_t>(box.height()), '#');
  EXPECT_EQ(line(image, box.top(), box.left(), box.right(), true, key), across) << "top";
  EXPECT_EQ(line(image, box.bottom(), box.left(), box.right(), true, key), across) << "bottom";
  EXPECT_EQ(line(image, box.left(), box.top(), box.bottom(), false, key), down) << "left";
  EXPECT_EQ(line(image, box.right(), box.top(), box.bottom(), false, key), down) << "right";
  // Inside, one device pixel in from each side, nothing.
  const std::string inside(static_cast<std::size_t>(box.width() - 2), '.');
  EXPECT_EQ(line(image, box.top() + 1, box.left() + 1, box.right() - 1, true, key), inside);
  EXPECT_EQ(line(image, box.bottom() - 1, box.left() + 1, box.right() - 1, true, key), inside);
  const std::string insideDown(static_cast<std::size_t>(box.height() - 2), '.');
  EXPECT_EQ(line(image, box.left() + 1, box.top() + 1, box.bottom() - 1, false, key), insideDown);
  EXPECT_EQ(line(image, box.right() - 1, box.top() + 1, box.bottom() - 1, false, key), insideDown);
}

TEST_P(ShapeScaleTest, ASquareAcrossASideLeavesAGapOfItsOwnWidth) {
  QWidget parent;
  parent.resize(kFrame.right() + 20, kFrame.bottom() + 20);
  ShapeWidget frame(kGrey, QColor(), &parent);
  frame.setGeometry(kFrame);
  ShapeWidget square(kSquareBorder, kSquareFill, &parent);
  square.setGeometry(kSquare);
  square.raise();
  const QImage image = draw(parent);

  const QRect squareBox = inked(image, kSquareBorder);
  ASSERT_FALSE(squareBox.isEmpty());
  expectScaled(squareBox, kSquare);
  const std::vector<std::pair<QColor, char>> key{
      {kGrey, '#'}, {kBackground, '.'}, {kSquareBorder, 'b'}, {kSquareFill, 'f'}};
  // Its own border on all four sides, its fill within.
  const auto width = static_cast<std::size_t>(squareBox.width());
  const auto height = static_cast<std::size_t>(squareBox.height());
  EXPECT_EQ(line(image, squareBox.top(), squareBox.left(), squareBox.right(), true, key), std::string(width, 'b'));
  EXPECT_EQ(line(image, squareBox.bottom(), squareBox.left(), squareBox.right(), true, key), std::string(width, 'b'));
  EXPECT_EQ(line(image, squareBox.left(), squareBox.top(), squareBox.bottom(), false, key), std::string(height, 'b'));
  EXPECT_EQ(line(image, squareBox.right(), squareBox.top(), squareBox.bottom(), false, key), std::string(height, 'b'));
  EXPECT_EQ(line(image, squareBox.top() + height / 2, squareBox.left(), squareBox.right(), true, key),
            'b' + std::string(width - 2, 'f') + 'b');

  // The frame's top side: grey from its left corner to the square, the
  // square, grey again to its right corner.
  const QRect frameBox = inked(image, kGrey);
  expectScaled(frameBox, kFrame);
  const std::string top = line(image, frameBox.top(), frameBox.left(), frameBox.right(), true, key);
  const auto before = static_cast<std::size_t>(squareBox.left() - frameBox.left());
  const auto after = static_cast<std::size_t>(frameBox.right() - squareBox.right());
  EXPECT_EQ(top, std::string(before, '#') + 'b' + std::string(width - 2, 'f') + 'b' + std::string(after, '#'));
}

INSTANTIATE_TEST_SUITE_P(Scales, ShapeScaleTest, ::testing::ValuesIn(cases()));

}  // namespace
}  // namespace murkfall
