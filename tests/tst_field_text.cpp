// SPDX-License-Identifier: MIT
// What a screen reader gets when it asks a field for a piece of its text: the character,
// word, sentence, line or paragraph at, before and after every offset, against the pieces
// that Unicode's rules (UAX #29) cut the text into, written out here by hand. Each row runs
// on a thread of its own under a watchdog: a request that loops for ever fails its row.

#include <QAccessible>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QThread>
#include <QtTest>
#include <memory>
#include <vector>

#include "PanelFixture.h"

using Boundary = QAccessible::TextBoundaryType;
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

namespace {

// Far more than the whole table takes on a loaded machine, far less than the test's bound.
constexpr int kRowSeconds = 5;

enum class Ask { At, Before, After };

struct Answer {
    Ask ask;
    int offset, start, end;
    QString text;
};

// The pieces from the cuts between them: cuts[0] = 0 and the last cut is the length.
// An offset at the end is in the last piece, but for characters; offsets outside the text
// have none.
struct Pieces {
    QList<int> cuts;
    bool characters;

    int length() const { return cuts.last(); }

    std::pair<int, int> at(int offset) const
    {
        if (offset < 0 || offset > length())
            return {-1, -1};
        if (offset == length() && (characters || length() == 0))
            return {length(), length()};
        const int holding = std::min(offset, length() - 1);
        for (int i = 0;; ++i)
            if (cuts[i] <= holding && holding < cuts[i + 1])
                return {cuts[i], cuts[i + 1]};
    }
    std::pair<int, int> before(int offset) const
    {
        const auto [start, end] = at(offset);
        if (start <= 0)
            return {start, start};
        return at(start - 1);
    }
    std::pair<int, int> after(int offset) const
    {
        const auto [start, end] = at(offset);
        if (start < 0 || end == length())
            return {start < 0 ? -1 : length(), start < 0 ? -1 : length()};
        return at(end);
    }
};

QList<int> EveryOffset(int length)
{
    QList<int> cuts;
    for (int i = 0; i <= length; ++i)
        cuts << i;
    return cuts;
}

} // namespace

class FieldTextTest : public QObject {
    Q_OBJECT
private slots:
    void piecesOfTheText_data();
    void piecesOfTheText();
};

void FieldTextTest::piecesOfTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Boundary>("boundary");
    QTest::addColumn<QList<int>>("cuts");
    QTest::addColumn<QList<int>>("offsets"); // empty: every offset from -1 to the length + 1

    const QString megabyte(1 << 20, QLatin1Char('7'));
    const int m = int(megabyte.size());
    const QList<int> someOffsets{-1, 0, 1, m / 2, m - 1, m, m + 1};
    const QString combining = QStringLiteral("e\u0301 1"); // e with an acute accent, a space, 1

    struct Row {
        const char* name;
        QString text;
        QList<int> characters, words, sentences, lines;
    };
    const QList<Row> rows{
        {"empty", QString(), {0}, {0}, {0}, {0}},
        {"-1", QStringLiteral("-1"), {0, 1, 2}, {0, 1, 2}, {0, 2}, {0, 2}},
        {"space 1", QStringLiteral(" 1"), {0, 1, 2}, {0, 1, 2}, {0, 2}, {0, 2}},
        {"1e5", QStringLiteral("1e5"), {0, 1, 2, 3}, {0, 3}, {0, 3}, {0, 3}},
        {"combining mark", combining, {0, 2, 3, 4}, {0, 2, 3, 4}, {0, 4}, {0, 4}},
        {"1 MB", megabyte, EveryOffset(m), {0, m}, {0, m}, {0, m}},
        {"two sentences", QStringLiteral("2 words. More"), EveryOffset(13), {0, 1, 2, 7, 8, 9, 13}, {0, 9, 13},
         {0, 13}},
    };
    for (const Row& row : rows) {
        const QList<int> offsets = row.text.size() == m ? someOffsets : QList<int>();
        const auto add = [&](const char* boundaryName, Boundary boundary, const QList<int>& cuts) {
            QTest::addRow("%s, %s", row.name, boundaryName) << row.text << boundary << cuts << offsets;
        };
        add("character", QAccessible::CharBoundary, row.characters);
        add("word", QAccessible::WordBoundary, row.words);
        add("sentence", QAccessible::SentenceBoundary, row.sentences);
        add("line", QAccessible::LineBoundary, row.lines);
        add("paragraph", QAccessible::ParagraphBoundary, row.lines);
    }
}

void FieldTextTest::piecesOfTheText()
{
    QFETCH(QString, text);
    QFETCH(Boundary, boundary);
    QFETCH(QList<int>, cuts);
    QFETCH(QList<int>, offsets);
    if (offsets.isEmpty())
        for (int offset = -1; offset <= int(text.size()) + 1; ++offset)
            offsets << offset;

    PanelFixture fixture;
    QLineEdit* field = Control_Panel->EditX1;
    field->setText(text);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    QVERIFY(accessible && accessible->textInterface());
    QCOMPARE(accessible->textInterface()->characterCount(), int(text.size()));

    // Shared with the asking thread, which outlives the row when it never ends.
    const auto answers = std::make_shared<std::vector<Answer>>();
    QThread* asker = QThread::create([answers, accessible, offsets, boundary] {
        QAccessibleTextInterface* textInterface = accessible->textInterface();
        for (const int offset : offsets) {
            for (const Ask ask : {Ask::At, Ask::Before, Ask::After}) {
                Answer answer{ask, offset, -2, -2, {}};
                answer.text = ask == Ask::At ? textInterface->textAtOffset(offset, boundary, &answer.start, &answer.end)
                              : ask == Ask::Before
                                  ? textInterface->textBeforeOffset(offset, boundary, &answer.start, &answer.end)
                                  : textInterface->textAfterOffset(offset, boundary, &answer.start, &answer.end);
                answers->push_back(answer);
            }
        }
    });
    asker->start();
    // A thread that loops for ever is left to loop: nothing stops it safely, and it touches
    // nothing the next rows use.
    QVERIFY2(asker->wait(QDeadlineTimer(kRowSeconds * 1000)),
             qPrintable(QStringLiteral("no answer within %1 s: a request loops").arg(kRowSeconds)));
    delete asker;

    const Pieces pieces{cuts, boundary == QAccessible::CharBoundary};
    for (const Answer& answer : *answers) {
        const auto [start, end] = answer.ask == Ask::At       ? pieces.at(answer.offset)
                                  : answer.ask == Ask::Before ? pieces.before(answer.offset)
                                                              : pieces.after(answer.offset);
        const char* asked = answer.ask == Ask::At ? "at" : answer.ask == Ask::Before ? "before" : "after";
        const QString where = QStringLiteral("%1 offset %2").arg(QLatin1String(asked)).arg(answer.offset);
        QVERIFY2(answer.start == start && answer.end == end,
                 qPrintable(QStringLiteral("%1: %2 to %3, expected %4 to %5")
                                .arg(where).arg(answer.start).arg(answer.end).arg(start).arg(end)));
        QVERIFY2(answer.text == text.mid(start, end - start), qPrintable(where));
    }
}

QTEST_MAIN(FieldTextTest)
#include "tst_field_text.moc"
