/*
 * Gives Qt an accessible interface for line edits that holds no copy of the text and answers from
 * the QLineEdit itself. One object serves as widget, text reader and text editor, the last two
 * handed out through interface_cast. Insertions, deletions and replacements from a reader funnel
 * through replaceText. The place takes another path: setReadAsPlace stores it as a dynamic
 * property on the widget, and the description is looked up there when asked for.
 */
#include "accessibility/line_edit_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

#include "accessibility/read_anew.h"

namespace murkfall {

namespace {

constexpr const char* kPlaceProperty = "murkfallReadAsPlace";

class AccessibleLineEdit final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleLineEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Each cast moves the pointer to the matching base subobject; plain `this` passed through
    // void* would give the caller a wrong address.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return edit()->text();
    if (t == QAccessible::Description) {
      const QVariant place = edit()->property(kPlaceProperty);
      // A stored place wins over the widget's accessible description, even as an empty string;
      // only an edit that was never given one falls through to Qt.
      if (place.isValid()) return place.toString();
    }
    return QAccessibleWidget::text(t);
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value) {
      edit()->setText(text);
      return;
    }
    QAccessibleWidget::setText(t, text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !edit()->isReadOnly();
    state.readOnly = edit()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  // The text.
  QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(edit()->text().size()); }
  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

  // One run of no attributes over the whole text.
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
  void selection(int index, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (index != 0 || !edit()->hasSelectedText()) return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
  }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int) override { edit()->deselect(); }
  void setSelection(int, int startOffset, int endOffset) override {
    // Qt takes a start and a length here: offsets 3 and 8 select five characters from 3.
    edit()->setSelection(startOffset, endOffset - startOffset);
  }

  // Where a character stands on the screen: the box's text area, from its
  // left edge, as long as the text does not scroll.
  QRect characterRect(int offset) const override {
    const QLineEdit* box = edit();
    const QFontMetrics metrics(box->font());
    const QRect area = box->contentsRect().marginsRemoved(box->textMargins());
    const QString text = box->text();
    const int left = metrics.horizontalAdvance(text.left(offset));
    // At the end of the text there is no character to measure, so the width is 1 pixel: in "go",
    // offset 2 starts after both letters.
    const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
    const QRect local(area.left() + left, area.top(), width, area.height());
    return QRect(box->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
  }
  void scrollToSubstring(int, int) override {}

  // Writing, as a screen reader may: an edit like the player's typing.
  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  // In "go south", replacing 3 to 8 with "north" swaps five characters and gives "go north". An
  // insertion has equal offsets and so removes nothing; a deletion passes an empty text.
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    QString now = edit()->text();
    now.replace(startOffset, endOffset - startOffset, text);
    edit()->setText(now);
  }

 private:
  QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

}  // namespace

void setReadAsPlace(QLineEdit& edit, const QString& place) {
  // Read before the property is overwritten. The first place set stays quiet, as does the same
  // place set again; only a changed one reaches readAnewWhenAsked.
  const QVariant before = edit.property(kPlaceProperty);
  edit.setProperty(kPlaceProperty, place);
  if (before.isValid() && before.toString() != place) readAnewWhenAsked(edit);
}

QAccessibleInterface* lineEditAccessible(const QString& className, QObject* object) {
  // Qt asks with the object's own class name first and then with its base classes' names, so a
  // subclass is served too once the name gets to QLineEdit.
  if (className != QLatin1String(QLineEdit::staticMetaObject.className())) return nullptr;
  auto* edit = qobject_cast<QLineEdit*>(object);
  return edit != nullptr ? new AccessibleLineEdit(edit) : nullptr;
}

}  // namespace murkfall
