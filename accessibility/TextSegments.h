// SPDX-License-Identifier: MIT
#pragma once

// The pieces of a field's text that a screen reader asks for: the character (a grapheme:
// a letter with its combining marks), word, sentence, line or paragraph at an offset, the
// one before it and the one after it. Every answer takes a pass or two over the text at most,
// whatever the text and the offset.
//
// Words and sentences are cut where Unicode's rules (UAX #29) cut them, spaces and signs
// being pieces of their own ("-1" is "-" and "1"); lines and paragraphs end after each line
// break. An offset at the end of the text is in the last piece, but for characters: there
// is none after the last. Offsets outside 0 to the length give no piece, at -1 to -1.

#include <QAccessible>
#include <QString>

struct TTextSegment {
    int Start = -1;
    int End = -1;
};

TTextSegment SegmentAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TTextSegment SegmentBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TTextSegment SegmentAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
