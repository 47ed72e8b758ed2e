// SPDX-License-Identifier: MIT
// The title of the program's error boxes, where it comes from, the boxes' text, and the
// guard that turns a trap in a handler into such a box and lets the program go on.
#include <QtTest>

#include "ApplicationTitle.h"
#include "ExtendedArithmetic.h"
#include "GuardedHandler.h"
#include "ProgramFile.h"

// Two slots run literal rows through the text and title functions; the other two use the running
// process, comparing its own file path and raising real floating point traps inside Guarded.
// SetUpArithmetic runs once before them all. The guard slot swaps the process's failure report for
// one that collects strings, then puts the old one back.
class TitleAndGuardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetUpArithmetic(); }

    void errorBoxText_data();
    void errorBoxText();
    void applicationTitle_data();
    void applicationTitle();
    void programFileIsThisProgram();
    void guardReportsAndGoesOn();
};

void TitleAndGuardTest::errorBoxText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gains a stop") << "Floating point overflow" << "Floating point overflow.";
    QTest::newRow("digit gains a stop") << "Error 7" << "Error 7.";
    QTest::newRow("stop stays single") << "Done." << "Done.";
    // The last character's code decides: '!' (0x21) and space (0x20) lie below '.' (0x2E) and gain
    // nothing, '/' (0x2F) lies above and does.
    QTest::newRow("bang sorts before stop") << "Stop!" << "Stop!";
    QTest::newRow("space sorts before stop") << "Gap " << "Gap ";
    QTest::newRow("slash sorts after stop") << "a/" << "a/.";
    QTest::newRow("empty stays empty") << "" << "";
}

void TitleAndGuardTest::errorBoxText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(text), shown);
}

void TitleAndGuardTest::applicationTitle_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    // Directory and extension go, the first letter stays, the rest becomes lower case.
    QTest::newRow("upper case") << "C:/bin/DEMO.EXE" << "Demo";
    QTest::newRow("cut at first stop") << "Demo.Test.exe" << "Demo";
    QTest::newRow("first letter kept") << "/usr/bin/vindrel" << "vindrel";
    QTest::newRow("mixed case") << "/opt/VinDrel" << "Vindrel";
}

void TitleAndGuardTest::applicationTitle()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleOf(file), title);
}

// The file the title comes from is this test's own program file, by its full name.
void TitleAndGuardTest::programFileIsThisProgram()
{
    const QFileInfo file(ProgramFile());
    // A missing file has an empty canonical path, so existence is checked before comparing.
    QVERIFY2(file.isAbsolute() && file.isFile(), qPrintable(file.filePath()));
    QCOMPARE(file.canonicalFilePath(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}

void TitleAndGuardTest::guardReportsAndGoesOn()
{
    QStringList reports;
    const FailureReport previous =
        SetFailureReport([&](const QString& caption, const QString& text) { reports << caption + '|' + text; });
    bool after = false;
    Guarded([&] {
        Divide(1, 0);
        after = true;
    });
    // 1e600 fits the extended format; only storing it as a double, whose limit is about 1.8e308,
    // overflows.
    Guarded([] { StoreDouble(Extended(1e300) * 1e300); });
    bool ran = false;
    Guarded([&] { ran = true; });
    // Restored before the checks, since a failing QVERIFY returns at once and the lambda refers to
    // the local list.
    SetFailureReport(previous);

    QVERIFY(!after);
    QVERIFY(ran);
    const QString title = ApplicationTitle();
    QCOMPARE(reports, QStringList({title + "|Floating point division by zero.", title + "|Floating point overflow."}));
}

QTEST_GUILESS_MAIN(TitleAndGuardTest)
#include "tst_title_and_guard.moc"
