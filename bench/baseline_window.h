// The yardstick for the window figures: a bare main window with one label,
// one text box and one button, and nothing else. Enter in the text box (or
// the button) swaps the label between two paragraphs and empties the box,
// the least a window must do to answer a command.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace murkfall::bench {

class BaselineWindow : public QMainWindow {
 public:
  BaselineWindow() {
    setWindowTitle(QStringLiteral("Baseline"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    m_label = new QLabel(kFirst, central);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setWordWrap(true);
    m_edit = new QLineEdit(central);
    m_edit->setObjectName(QStringLiteral("edit"));
    m_button = new QPushButton(QStringLiteral("&OK"), central);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    setCentralWidget(central);
    resize(488, 291);  // the game window's design size at 96 dpi
    connect(m_edit, &QLineEdit::returnPressed, this, &BaselineWindow::answer);
    connect(m_button, &QPushButton::clicked, this, &BaselineWindow::answer);
  }

  QLabel* label() const { return m_label; }
  QLineEdit* edit() const { return m_edit; }

 private:
  static constexpr const char* kFirst =
      "You are in a huge room, deep inside some cave. The walls glitter in the light of your lantern.";
  static constexpr const char* kSecond =
      "You are in a narrow passage that leads north and south. Water drips somewhere in the dark.";

  void answer() {
    m_first = !m_first;
    m_label->setText(QString::fromLatin1(m_first ? kFirst : kSecond));
    m_edit->clear();
  }

  QLabel* m_label = nullptr;
  QLineEdit* m_edit = nullptr;
  QPushButton* m_button = nullptr;
  bool m_first = true;
};

}  // namespace murkfall::bench
