// SPDX-License-Identifier: MIT
// The family of the program's text, given which of the families it looks for the system has.
// Those families are stood in for by Liberation Sans under their names (fonts/renamed-font.sh),
// added to Qt's fonts for one row at a time.

#include <QFontDatabase>
#include <QFontInfo>
#include <QScopeGuard>
#include <QtTest>

#include "ProgramFont.h"

class ProgramFontTest : public QObject {
    Q_OBJECT

private slots:
    void family_data();
    void family();
};

void ProgramFontTest::family_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("expected"); // none: the font Qt gives where none is asked for
    const QString ms = QStringLiteral("MS Sans Serif"), microsoft = QStringLiteral("Microsoft Sans Serif");
#ifdef Q_OS_WIN
    QTest::newRow("neither") << QStringList{} << QString();
    QTest::newRow("Microsoft Sans Serif") << QStringList{microsoft} << microsoft;
    QTest::newRow("MS Sans Serif") << QStringList{ms} << ms;
    QTest::newRow("both") << QStringList{microsoft, ms} << ms;
#else
    const QString liberation = QStringLiteral("Liberation Sans");
    QTest::newRow("neither") << QStringList{} << liberation;
    QTest::newRow("MS Sans Serif") << QStringList{ms} << ms;
    QTest::newRow("Microsoft Sans Serif, a Windows font") << QStringList{microsoft} << liberation;
#endif
}

void ProgramFontTest::family()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, expected);
    QList<int> added;
    const auto removeAdded = qScopeGuard([&added] {
        for (int id : added)
            QFontDatabase::removeApplicationFont(id);
    });
    for (const QString& family : installed) {
        const QString file = QStringLiteral(FIXTURE_FONTS "/") + QString(family).remove(u' ') + ".ttf";
        added << QFontDatabase::addApplicationFont(file);
        QVERIFY2(added.last() >= 0, qPrintable(file));
    }
    const QFont font = ProgramFont(12);
    QCOMPARE(font.pixelSize(), 12);
    QCOMPARE(QFontInfo(font).family(), expected.isEmpty() ? QFontInfo(QFont()).family() : expected);
}

QTEST_MAIN(ProgramFontTest)
#include "tst_program_font.moc"
