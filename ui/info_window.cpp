// InfoWindow: builds one information window from its content table and
// closes it by its button or by the window system, never by Esc.
#include "ui/info_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "ui/info_texts.h"

namespace murkfall {

namespace {

QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The windows were laid out for "MS Sans Serif" and "Arial". Where a system
// lacks them, name a metric-compatible face in their place, before Qt falls
// back to some wider one and the fixed boxes clip their text. Other windows
// may install the same substitutes; adding each only once keeps that
// harmless.
void substituteMissingFamilies() {
  static const bool installed = [] {
    const QStringList candidates = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")};
    for (const std::string_view family : {kSansSerif, kArial}) {
      const QString name = toQString(family);
      if (QFontDatabase::hasFamily(name)) continue;
      const QStringList present = QFont::substitutes(name);
      for (const QString& candidate : candidates)
        if (!present.contains(candidate)) QFont::insertSubstitution(name, candidate);
    }
    return true;
  }();
  (void)installed;
}

QFont toQFont(const InfoFont& spec) {
  QFont font(toQString(spec.family));
  font.setPointSizeF(spec.points);
  font.setBold(spec.bold);
  return font;
}

QColor fromBgr(std::uint32_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

Qt::Alignment toQtAlignment(InfoAlign align) {
  switch (align) {
    case InfoAlign::Left:
      return Qt::AlignLeft | Qt::AlignTop;
    case InfoAlign::Centre:
      return Qt::AlignHCenter | Qt::AlignTop;
    case InfoAlign::Right:
      return Qt::AlignRight | Qt::AlignTop;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

// 1440 twips to the inch, so 15 twips to a pixel at 96 dots per inch.
int toPixels(int twips, int dpi) {
  return qRound(twips * dpi / 1440.0);
}

}  // namespace

InfoWindow::InfoWindow(InfoWindowKind kind, QWidget* parent) : QDialog(parent) {
  substituteMissingFamilies();
  const InfoWindowContent& content = infoWindowContent(kind);
  const int dpiX = logicalDpiX();
  const int dpiY = logicalDpiY();
  const auto box = [&](int left, int top, int width, int height) {
    return QRect(toPixels(left, dpiX), toPixels(top, dpiY), toPixels(width, dpiX), toPixels(height, dpiY));
  };

  setObjectName(toQString(content.name));
  setWindowTitle(toQString(content.caption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(toPixels(content.clientWidth, dpiX), toPixels(content.clientHeight, dpiY));
  setFont(toQFont(kInfoWindowFont));
  QPalette background = palette();
  background.setColor(QPalette::Window, Qt::black);
  setPalette(background);
  setAutoFillBackground(true);

  for (const InfoLabel& row : content.labels) {
    auto* label = new QLabel(this);
    label->setObjectName(toQString(row.name));
    label->setTextFormat(Qt::PlainText);
    label->setText(toQString(row.text));
    label->setFont(toQFont(row.font));
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, fromBgr(row.colour));
    label->setPalette(text);
    label->setAlignment(toQtAlignment(row.align));
    label->setWordWrap(isMultiLine(row));
    label->setGeometry(box(row.left, row.top, row.width, row.height));
  }

  // Created after the labels, so it lies above them.
  const InfoButton& row = content.button;
  auto* button = new QPushButton(toQString(row.caption), this);
  button->setObjectName(toQString(row.name));
  button->setGeometry(box(row.left, row.top, row.width, row.height));
  // A dialog makes any focused auto-default button the default one; where
  // Enter must do nothing the button may not become default that way.
  button->setAutoDefault(row.isDefault);
  button->setDefault(row.isDefault);
  connect(button, &QPushButton::clicked, this, &InfoWindow::dismiss);
}

void InfoWindow::reject() {}

void InfoWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_open = true;
  if (m_placed) return;
  m_placed = true;
  if (const QScreen* where = screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(where->availableGeometry().center());
    move(frame.topLeft());
  }
}

// Every way of closing other than the button (the window system's close
// command among them) ends here, and is never refused.
void InfoWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  dismiss();
}

// While it is shown this is the one window that takes input. Qt passes a
// parent's disabling on to its child windows, so when the opener disables
// itself after creating this window, take the window back out of it.
void InfoWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && !isEnabled()) setEnabled(true);
}

void InfoWindow::dismiss() {
  if (!m_open) return;
  m_open = false;
  hide();
  emit closed();
}

}  // namespace murkfall
