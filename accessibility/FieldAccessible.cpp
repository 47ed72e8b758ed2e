// SPDX-License-Identifier: MIT
#include "FieldAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QVariant>

#include "TextSegments.h"

namespace {

// Answers accessibility requests straight from the live QLineEdit, keeping no copy of its text,
// caret or selection. A request for the piece at, before or after an offset reads the displayed
// text once, lets TextSegments find the bounds in it, and cuts that same string here. Reading goes
// through displayText, so a masked password stays masked, while deletions and insertions are
// turned into replaceText, which works on the real text. Offsets count QString's UTF-16 units,
// with the end exclusive.
QString Piece(const QString& text, TTextSegment segment, int* startOffset, int* endOffset)
{
    *startOffset = segment.Start;
    *endOffset = segment.End;
    // A start of -1 means no piece; both offsets then go back as -1 with a null string.
    return segment.Start < 0 ? QString() : text.mid(segment.Start, segment.End - segment.Start);
}

} // namespace

TFieldAccessible::TFieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
}

// The cast holds because the constructor takes nothing but a QLineEdit.
QLineEdit* TFieldAccessible::Field() const
{
    return static_cast<QLineEdit*>(widget());
}

QString TFieldAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Field()->displayText();
    return QAccessibleWidget::text(t);
}

void TFieldAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    if (!Field()->isReadOnly())
        Field()->setText(text);
}

QAccessible::State TFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const QLineEdit* field = Field();
    state.readOnly = field->isReadOnly();
    state.editable = !field->isReadOnly();
    // True for each echo mode but Normal, so also for a field that shows nothing at all or masks
    // only after editing.
    state.passwordEdit = field->echoMode() != QLineEdit::Normal;
    state.selectable = true;
    state.selected = field->hasSelectedText();
    return state;
}

// The two text interfaces are separate base classes, each at its own address within the object.
// The casts move the pointer to the right one before it becomes void*; returning plain this would
// hand the caller a wrong address.
void* TFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so index 0 is the only one; otherwise the answer is
    // the empty range 0 to 0.
    if (selectionIndex != 0 || !Field()->hasSelectedText())
        return;
    *startOffset = Field()->selectionStart();
    *endOffset = Field()->selectionEnd();
}

int TFieldAccessible::selectionCount() const
{
    return Field()->hasSelectedText() ? 1 : 0;
}

// With a single selection to hold, adding one replaces the one before.
void TFieldAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TFieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Field()->deselect();
}

void TFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length, so 2 to 5 becomes start 2, length 3.
    if (selectionIndex == 0)
        Field()->setSelection(startOffset, endOffset - startOffset);
}

int TFieldAccessible::cursorPosition() const
{
    return Field()->cursorPosition();
}

void TFieldAccessible::setCursorPosition(int position)
{
    Field()->setCursorPosition(position);
}

QString TFieldAccessible::text(int startOffset, int endOffset) const
{
    // Checked first because mid() reads a length of -1 as "up to the end", which a range such as 3
    // to 2 would otherwise produce.
    if (startOffset > endOffset)
        return QString();
    return Field()->displayText().mid(startOffset, endOffset - startOffset);
}

QString TFieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const
{
    const QString shown = Field()->displayText();
    return Piece(shown, SegmentBefore(shown, offset, boundaryType), startOffset, endOffset);
}

QString TFieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const
{
    const QString shown = Field()->displayText();
    return Piece(shown, SegmentAfter(shown, offset, boundaryType), startOffset, endOffset);
}

QString TFieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const
{
    const QString shown = Field()->displayText();
    return Piece(shown, SegmentAt(shown, offset, boundaryType), startOffset, endOffset);
}

int TFieldAccessible::characterCount() const
{
    return int(Field()->displayText().size());
}

// The field tells where its caret is; a character's place is found from there, along the
// text as the field's font lays it out.
QRect TFieldAccessible::characterRect(int offset) const
{
    const QLineEdit* field = Field();
    const QString shown = field->displayText();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    const QFontMetrics metrics(field->font());
    const int caret = field->cursorPosition();
    const QRect caretRect = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // With the caret at 5, character 7 starts the width of characters 5 and 6 to the right of it,
    // and character 2 starts the width of characters 2 to 4 to the left.
    const int x = offset >= caret ? caretRect.left() + metrics.horizontalAdvance(shown.mid(caret, offset - caret))
                                  : caretRect.left() - metrics.horizontalAdvance(shown.mid(offset, caret - offset));
    const QRect place(x, caretRect.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
    // Accessibility clients work in screen coordinates, hence the mapping from the field's own.
    return QRect(field->mapToGlobal(place.topLeft()), place.size());
}

int TFieldAccessible::offsetAtPoint(const QPoint& point) const
{
    return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
}

// The field scrolls to keep its caret in view, so visiting the end and then the start shows as
// much of the range as fits, the start having the last word. The caret stays at startIndex.
void TFieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    Field()->setCursorPosition(endIndex);
    Field()->setCursorPosition(startIndex);
}

// The text has no attributes of its own: one run over the whole of it.
QString TFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const int length = characterCount();
    *startOffset = offset < 0 || offset > length ? -1 : 0;
    *endOffset = offset < 0 || offset > length ? -1 : length;
    return QString();
}

void TFieldAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void TFieldAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void TFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    QLineEdit* field = Field();
    if (field->isReadOnly() || startOffset < 0 || startOffset > endOffset)
        return;
    // In "abcdef", replacing 2 to 4 with "X" gives "abXef"; equal offsets remove nothing, which
    // makes an insertion. An end past the text is cut to its length. setText also clears the undo
    // history and moves the caret to the end.
    field->setText(field->text().replace(startOffset, endOffset - startOffset, text));
}
