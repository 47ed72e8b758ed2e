// SPDX-License-Identifier: MIT
#include "TextSegments.h"

#include <QTextBoundaryFinder>

namespace {

// The piece that holds the character at `offset`, 0 <= offset < the length.
TTextSegment Holding(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    if (boundary == QAccessible::NoBoundary)
        return {0, length};
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) {
        // Offset 0 is handled apart, since lastIndexOf would take a start of -1 as the last
        // character and search the whole text.
        const qsizetype before = offset == 0 ? -1 : text.lastIndexOf(QLatin1Char('\n'), offset - 1);
        const qsizetype breakAt = text.indexOf(QLatin1Char('\n'), offset);
        // In "ab\ncd", offsets 0 to 2 give 0 to 3, the break included, and offsets 3 and 4 give 3
        // to 5.
        return {int(before + 1), breakAt < 0 ? length : int(breakAt + 1)};
    }
    const auto type = boundary == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                      : boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                              : QTextBoundaryFinder::Sentence;
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(offset);
    // toPreviousBoundary leaves a boundary it already stands on, so an offset that starts a piece
    // must be kept as it is.
    const int start = finder.isAtBoundary() ? offset : int(finder.toPreviousBoundary());
    // The search for the start may have moved the finder; the end is sought from the offset again.
    finder.setPosition(offset);
    const qsizetype end = finder.toNextBoundary();
    return {start, end < 0 ? length : int(end)};
}

} // namespace

TTextSegment SegmentAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    if (offset < 0 || offset > length)
        return {};
    // Holding needs a character at its offset, so the end of the text is answered through the last
    // character, and an empty text without calling it.
    if (offset == length)
        return boundary == QAccessible::CharBoundary || length == 0 ? TTextSegment{length, length}
                                                                    : Holding(text, length - 1, boundary);
    return Holding(text, offset, boundary);
}

TTextSegment SegmentBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const TTextSegment at = SegmentAt(text, offset, boundary);
    if (at.Start < 0)
        return {};
    if (at.Start == 0)
        return {0, 0};
    // The character just before this piece belongs to the previous one: for words in "ab cd",
    // offset 4 lies in 3 to 5, and the answer is the space, 2 to 3.
    return Holding(text, at.Start - 1, boundary);
}

TTextSegment SegmentAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const TTextSegment at = SegmentAt(text, offset, boundary);
    const int length = int(text.size());
    if (at.Start < 0)
        return {};
    // Nothing follows the last piece, so the answer is empty at the end, not the -1 of a bad
    // offset.
    if (at.End >= length)
        return {length, length};
    return Holding(text, at.End, boundary);
}
