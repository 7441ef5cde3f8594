// SPDX-License-Identifier: MIT
// The command line: --help and --version answer and end, mistakes are named on standard
// error, Qt's own options pass through to Qt, and all of it before any window or display.
#include "command_line.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

const QString usage_start = QStringLiteral("Usage: zumat [options]\n");
const QString version_line = QStringLiteral("zumat " ZUMAT_VERSION "\n");

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_the_arguments_data();
    void reads_the_arguments();
    void answers_without_a_display_data();
    void answers_without_a_display();
};

void TestCommandLine::reads_the_arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("start");
    QTest::addColumn<int>("exit_status");
    QTest::addColumn<QString>("out_start"); // what standard output starts with
    QTest::addColumn<QString>("err");       // the complaint's first line, if any

    const QString hint = QStringLiteral("\nTry 'zumat --help' for more information.\n");
    QTest::newRow("nothing") << QStringList{} << true << 0 << QString() << QString();
    QTest::newRow("Qt's options with their values")
        << QStringList{"-platform", "xcb",      "-style",   "Fusion", "-geometry",
                       "+40+30",    "-reverse", "-display", ":0"}
        << true << 0 << QString() << QString();
    QTest::newRow("Qt's options with two dashes and '='")
        << QStringList{"--style=Fusion", "--platform", "offscreen", "-qwindowtitle", "x"} << true
        << 0 << QString() << QString();
    QTest::newRow("--help") << QStringList{"--help"} << false << 0 << usage_start << QString();
    QTest::newRow("-h") << QStringList{"-h"} << false << 0 << usage_start << QString();
    QTest::newRow("--help after a Qt option's value")
        << QStringList{"-style", "Fusion", "--help"} << false << 0 << usage_start << QString();
    QTest::newRow("--version") << QStringList{"--version"} << false << 0 << version_line
                               << QString();
    QTest::newRow("-v") << QStringList{"-v"} << false << 0 << version_line << QString();
    QTest::newRow("unknown long option") << QStringList{"--calculate"} << false << 2 << QString()
                                         << "zumat: unknown option '--calculate'" + hint;
    QTest::newRow("unknown option with a value")
        << QStringList{"-mask=24"} << false << 2 << QString()
        << "zumat: unknown option '-mask=24'" + hint;
    QTest::newRow("letters are not bundled")
        << QStringList{"-hv"} << false << 2 << QString() << "zumat: unknown option '-hv'" + hint;
    QTest::newRow("a mistake wins over --help")
        << QStringList{"--help", "--bogus"} << false << 2 << QString()
        << "zumat: unknown option '--bogus'" + hint;
    QTest::newRow("Qt option without its value")
        << QStringList{"-platform"} << false << 2 << QString()
        << "zumat: Missing value after '-platform'." + hint;
    QTest::newRow("an argument that is no option")
        << QStringList{"192.168.1.10"} << false << 2 << QString()
        << "zumat: unexpected argument '192.168.1.10'" + hint;
}

void TestCommandLine::reads_the_arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, start);
    QFETCH(int, exit_status);
    QFETCH(QString, out_start);
    QFETCH(QString, err);

    arguments.prepend(QStringLiteral("zumat"));
    const TCommandLine line = read_command_line(arguments);
    QCOMPARE(line.start, start);
    QCOMPARE(line.exit_status, exit_status);
    if (out_start.isEmpty())
        QCOMPARE(line.out, QString());
    else
        QVERIFY2(line.out.startsWith(out_start), qPrintable(line.out));
    QCOMPARE(line.err, err);
}

// The real program, with no display at all and the xcb platform asked for: had it made the
// application object first, Qt would have ended it for want of an X server.
void TestCommandLine::answers_without_a_display_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exit_status");
    QTest::addColumn<QString>("out_start");
    QTest::addColumn<QString>("err_start");

    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage_start << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version_line << QString();
    QTest::newRow("--version with Qt's options")
        << QStringList{"-platform", "xcb", "-display", ":99", "--version"} << 0 << version_line
        << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << QString()
                                    << QStringLiteral("zumat: unknown option '--bogus'\n");
}

void TestCommandLine::answers_without_a_display() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exit_status);
    QFETCH(QString, out_start);
    QFETCH(QString, err_start);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess zumat;
    zumat.setProcessEnvironment(environment);
    zumat.start(QStringLiteral(ZUMAT_EXE), arguments);
    QVERIFY2(zumat.waitForFinished(30000), "zumat did not end");
    const QString out = QString::fromLocal8Bit(zumat.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(zumat.readAllStandardError());
    QCOMPARE(zumat.exitStatus(), QProcess::NormalExit);
    QVERIFY2(zumat.exitCode() == exit_status, qPrintable(err));
    if (out_start.isEmpty())
        QCOMPARE(out, QString());
    else
        QVERIFY2(out.startsWith(out_start), qPrintable(out));
    if (err_start.isEmpty())
        QCOMPARE(err, QString());
    else
        QVERIFY2(err.startsWith(err_start), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
