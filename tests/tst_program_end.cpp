// SPDX-License-Identifier: MIT
#include <QProcess>
#include <QtTest>

// The whole program, run as a subprocess, ended in each of the ways a person can end it.
class ProgramEndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void endsWithStatusZero_data();
    void endsWithStatusZero();
    void closeDuringARunOutlastsAnErrorBox();
    void noDisplayIsOneLineAndStatusOne_data();
    void noDisplayIsOneLineAndStatusOne();
};

void ProgramEndTest::initTestCase()
{
    if (qEnvironmentVariableIsSet("VINDREL_UNDER_QEMU"))
        QSKIP("qemu-user cannot start the program: it refuses the clone(CLONE_PIDFD) with which QProcess starts one");
}

void ProgramEndTest::endsWithStatusZero_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("ticksAfterLastLine");
    // "Exit" ends at once: nothing after it, not even the end of the event loop.
    QTest::newRow("Exit") << "exit" << QStringList{"exit"} << 0;
    QTest::newRow("closing the drawing window")
        << "close" << QStringList{"close", "quit, centre x 0.00"} << 0;
    QTest::newRow("closing the panel first leaves the program running")
        << "close-panel-first" << QStringList{"tick", "panel hidden", "tick", "tick", "close", "quit, centre x 0.00"} << 0;
    QTest::newRow("Exit during a run: nothing more is drawn")
        << "exit-during-run" << QStringList{"tick", "tick", "tick", "tick", "tick", "exit"} << 0;
    // The run finishes its 100 steps, the window staying on the screen, then the program
    // ends.
    QTest::newRow("closing the drawing window during a run")
        << "close-during-run" << QStringList{"close", "quit, centre x 8.00"} << 95;
}

void ProgramEndTest::endsWithStatusZero()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, expected);
    QFETCH(int, ticksAfterLastLine);
    QProcess program;
    program.start(QStringLiteral(PROGRAM_DRIVER), {scenario});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (ticksAfterLastLine > 0) {
        // Of the ticks after "close", those of the run's remaining steps; all while the
        // window is still shown.
        const qsizetype close = lines.indexOf("close");
        QVERIFY(close >= 0);
        const QStringList after = lines.mid(close + 1, lines.size() - close - 2);
        QVERIFY2(after.size() >= ticksAfterLastLine, qPrintable(after.join(',')));
        QVERIFY(after.count("tick") == after.size());
        lines = QStringList{"close", lines.last()};
    }
    QCOMPARE(lines.mid(lines.size() - expected.size()), expected);
    if (scenario == "exit-during-run")
        QCOMPARE(lines.size(), expected.size());
}

// The drawing window closed during a run, then a trap before the run ends: the close request
// is pending when the box opens, the box waits for OK, the run completes its steps after it,
// then the program ends. (A close request made while the box is open is lost instead; only
// the window system's requests meet the box's block, so the end-to-end suite shows that.)
void ProgramEndTest::closeDuringARunOutlastsAnErrorBox()
{
    QProcess program;
    program.start(QStringLiteral(PROGRAM_DRIVER), {"trap-after-close-during-run"});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const qsizetype close = lines.indexOf("close");
    const qsizetype box = lines.indexOf("error box: Floating point overflow.");
    QVERIFY2(close >= 0 && box > close, qPrintable(lines.join(',')));
    // Ticks of the run's remaining steps after OK, then the end with the wheel at the right.
    QVERIFY2(lines.mid(box + 1, lines.size() - box - 2).count("tick") >= 85, qPrintable(lines.join(',')));
    QCOMPARE(lines.last(), "quit, centre x 8.00");
}

void ProgramEndTest::noDisplayIsOneLineAndStatusOne_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none set") << QStringList{} << QStringList{} << "program_driver: no display to open: DISPLAY is not set\n";
    QTest::newRow("nothing there") << QStringList{"DISPLAY=:9999"} << QStringList{}
                                   << "program_driver: cannot open the display :9999\n";
    // The line names what was tried, not the X display beside it.
    QTest::newRow("Wayland chosen") << QStringList{"DISPLAY=:9999", "QT_QPA_PLATFORM=wayland"} << QStringList{}
                                    << "program_driver: cannot open the Wayland display wayland-0\n";
    QTest::newRow("Wayland chosen with -platform") << QStringList{"DISPLAY=:9999", "WAYLAND_DISPLAY=gone"}
                                                   << QStringList{"-platform", "wayland"}
                                                   << "program_driver: cannot open the Wayland display gone\n";
    QTest::newRow("-display") << QStringList{"DISPLAY=:9998"} << QStringList{"-display", ":9999"}
                              << "program_driver: cannot open the display :9999\n";
    QTest::newRow("X, then Wayland") << QStringList{"DISPLAY=:9999", "WAYLAND_DISPLAY=gone"} << QStringList{}
                                     << "program_driver: cannot open the display :9999 or the Wayland display gone\n";
    // Qt aborts at the first warning, the one that says no display.
    QTest::newRow("warnings fatal") << QStringList{"DISPLAY=:9999", "QT_FATAL_WARNINGS=1"} << QStringList{}
                                    << "program_driver: cannot open the display :9999\n";
    QTest::newRow("warnings fatal, Wayland chosen") << QStringList{"QT_QPA_PLATFORM=wayland", "QT_FATAL_WARNINGS=1"}
                                                    << QStringList{}
                                                    << "program_driver: cannot open the Wayland display wayland-0\n";
}

void ProgramEndTest::noDisplayIsOneLineAndStatusOne()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY", "QT_FATAL_WARNINGS"})
        variables.remove(name);
    const QTemporaryDir runtime; // so that Qt has nothing to warn about but the display
    variables.insert("XDG_RUNTIME_DIR", runtime.path());
    for (const QString& variable : environment)
        variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess program;
    program.setProcessEnvironment(variables);
    program.start(QStringLiteral(PROGRAM_DRIVER), QStringList{"exit"} + arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), expected);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
}

QTEST_GUILESS_MAIN(ProgramEndTest)
#include "tst_program_end.moc"
