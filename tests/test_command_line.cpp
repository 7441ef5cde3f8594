// SPDX-License-Identifier: MIT
// The command line: --help and --version answer and end, mistakes are named on standard
// error, Qt's own options pass through to Qt, and all of it before any window or display.
// Without a display to open the program says so in one line; an answer that cannot be
// written is an error.
#include "command_line.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

// Checks the command line at two levels: read_command_line is called directly with argument lists,
// and the built program is run as a child process whose exit status and output are compared. The
// expected statuses are 0 for an answer, 1 for a missing display or a failed write and 2 for a
// mistaken argument. Each child gets an edited copy of the current environment, so results do not
// depend on the desktop the tests run on. Expected help and version output is compared by its
// beginning, while most error texts are compared whole.
const QString usage_start = QStringLiteral("Usage: zumat [options]\n");
// ZUMAT_VERSION must be a string literal, as the compiler joins it to its neighbours.
const QString version_line = QStringLiteral("zumat " ZUMAT_VERSION "\n");

// The environment of a session without any display, in the C locale (for strerror's words).
QProcessEnvironment without_display() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt can also choose its platform from the session type or QT_QPA_PLATFORM, so removing the
    // two display names alone would not be enough.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // LC_ALL overrides LANG and the other LC_ variables, so this one entry settles the language.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return environment;
}

// Negative exit codes come from run_zumat itself: -1 when the program did not end, -2 when it
// crashed. In both cases err says so.
struct TRun {
    int exit_code;
    QString out;
    QString err;
};

// Runs the program to its end, which must be a normal exit, not a crash or an abort.
TRun run_zumat(const QProcessEnvironment& environment, const QStringList& arguments,
               const QString& out_file = QString()) {
    QProcess zumat;
    zumat.setProcessEnvironment(environment);
    // With a file as standard output nothing reaches the pipe, so the out field of the result
    // stays empty.
    if (!out_file.isEmpty())
        zumat.setStandardOutputFile(out_file);
    // The arguments go over as a list with no shell between, so they need no quoting.
    zumat.start(QStringLiteral(ZUMAT_EXE), arguments);
    // This also fails when the program could not be started. On return the QProcess destructor
    // kills a child that is still running.
    if (!zumat.waitForFinished(30000))
        return {-1, QString(), QStringLiteral("zumat did not end")};
    // An exit code means something only after a normal exit, so this check comes before exitCode()
    // is read.
    if (zumat.exitStatus() != QProcess::NormalExit)
        return {-2, QString(), QStringLiteral("zumat crashed: ") + zumat.readAllStandardError()};
    return {zumat.exitCode(), QString::fromLocal8Bit(zumat.readAllStandardOutput()),
            QString::fromLocal8Bit(zumat.readAllStandardError())};
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_the_arguments_data();
    void reads_the_arguments();
    void answers_without_a_display_data();
    void answers_without_a_display();
    void without_a_display_ends_with_one_line_data();
    void without_a_display_ends_with_one_line();
    void an_answer_that_cannot_be_written_is_an_error_data();
    void an_answer_that_cannot_be_written_is_an_error();
};

void TestCommandLine::reads_the_arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("start");
    QTest::addColumn<int>("exit_status");
    QTest::addColumn<QString>("out_start"); // what standard output starts with
    QTest::addColumn<QString>("err");       // the complaint's first line, if any

    // Complaints about arguments end with this hint, so the expected text is the complaint and the
    // hint together.
    const QString hint = QStringLiteral("\nTry 'zumat --help' for more information.\n");
    QTest::newRow("nothing") << QStringList{} << true << 0 << QString() << QString();
    // Options with a value take the next argument along. Otherwise "+40+30" or ":0" would be
    // refused as an unexpected argument, like the address in the last row.
    QTest::newRow("Qt's options with their values")
        << QStringList{"-platform", "xcb",      "-style",   "Fusion", "-geometry",
                       "+40+30",    "-reverse", "-display", ":0"}
        << true << 0 << QString() << QString();
    // One dash or two, and a value after '=' or as the next argument, are all accepted.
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
    // The complaint quotes the argument whole, with its value.
    QTest::newRow("unknown option with a value")
        << QStringList{"-mask=24"} << false << 2 << QString()
        << "zumat: unknown option '-mask=24'" + hint;
    // -h and -v are each known, but -hv is read as one unknown name.
    QTest::newRow("letters are not bundled")
        << QStringList{"-hv"} << false << 2 << QString() << "zumat: unknown option '-hv'" + hint;
    // All arguments are checked before an answer is given, so the --help in front prints nothing
    // and the status is 2.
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

    // The list starts with the program's name, as argv does, and the reader does not count it as
    // an argument.
    arguments.prepend(QStringLiteral("zumat"));
    const TCommandLine line = read_command_line(arguments);
    QCOMPARE(line.start, start);
    QCOMPARE(line.exit_status, exit_status);
    // Every text starts with an empty one, so startsWith() would pass on unwanted output; an empty
    // expectation has to be compared exactly.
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
    // Qt's options are accepted but not acted on: display :99 is not opened before the version is
    // printed.
    QTest::newRow("--version with Qt's options")
        << QStringList{"-platform", "xcb", "-display", ":99", "--version"} << 0 << version_line
        << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << QString()
                                    << QStringLiteral("zumat: unknown option '--bogus'\n");
    // Read through Windows' ANSI code page, full-width letters become their ASCII
    // look-alikes: this argument would have been --version.
    QTest::newRow("full-width look-alike of --version")
        << QStringList{QStringLiteral("－－ｖｅｒｓｉｏｎ")} << 2 << QString()
        << QStringLiteral("zumat: unexpected argument '");
}

void TestCommandLine::answers_without_a_display() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exit_status);
    QFETCH(QString, out_start);
    QFETCH(QString, err_start);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Naming the platform keeps Qt from falling back to another one that could start without a
    // display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess zumat;
    zumat.setProcessEnvironment(environment);
    zumat.start(QStringLiteral(ZUMAT_EXE), arguments);
    QVERIFY2(zumat.waitForFinished(30000), "zumat did not end");
    const QString out = QString::fromLocal8Bit(zumat.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(zumat.readAllStandardError());
    // The exit status is checked first, as the code below is valid only after a normal exit.
    QCOMPARE(zumat.exitStatus(), QProcess::NormalExit);
    // The program's own error text serves as the failure message, as it tells more than two
    // differing numbers.
    QVERIFY2(zumat.exitCode() == exit_status, qPrintable(err));
    if (out_start.isEmpty())
        QCOMPARE(out, QString());
    else
        QVERIFY2(out.startsWith(out_start), qPrintable(out));
    // Only the beginning is compared: the hint follows the complaint, and the full-width letters
    // may not survive the local encoding, so that row's expected text stops at the opening quote.
    if (err_start.isEmpty())
        QCOMPARE(err, QString());
    else
        QVERIFY2(err.startsWith(err_start), qPrintable(err));
}

// Qt alone would print three lines about platform plugins and abort (status 134, a core
// dump where enabled).
void TestCommandLine::without_a_display_ends_with_one_line_data() {
    QTest::addColumn<QStringList>("environment"); // NAME=value added to a display-less one
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");

    const QString none = QStringLiteral("zumat: no display: set DISPLAY or WAYLAND_DISPLAY\n");
    const QString missing = QStringLiteral("zumat: cannot open X display ':4321'\n");
    QTest::newRow("no display, Qt's default platform") << QStringList{} << QStringList{} << none;
    QTest::newRow("no display, xcb asked for")
        << QStringList{"QT_QPA_PLATFORM=xcb"} << QStringList{} << none;
    // The complaint names the display that was tried, so the test relies on no X server running as
    // number 4321.
    QTest::newRow("DISPLAY names no server")
        << QStringList{"DISPLAY=:4321"} << QStringList{} << missing;
    QTest::newRow("-display names no server")
        << QStringList{} << QStringList{"-display", ":4321"} << missing;
    // Two different numbers show which one was used: the complaint has to name :4321 from the
    // option, not :4322 from the environment.
    QTest::newRow("-display wins over DISPLAY")
        << QStringList{"DISPLAY=:4322"} << QStringList{"-platform", "xcb", "-display", ":4321"}
        << missing;
}

void TestCommandLine::without_a_display_ends_with_one_line() {
#ifdef Q_OS_WIN
    // QSKIP leaves the test function, so the code below is compiled on Windows but not run.
    QSKIP("Windows' desktop is always there: no display to name or miss");
#endif
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);

    QProcessEnvironment session = without_display();
    // The name is the text before the first '=' and the value is everything after it, so a value
    // may itself contain '='. "DISPLAY=:4321" gives DISPLAY and ":4321".
    for (const QString& variable : environment)
        session.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    const TRun run = run_zumat(session, arguments);
    // The error text is compared before the exit code, so a hang or crash is reported in words and
    // not just as -1 or -2.
    QCOMPARE(run.err, err);
    QCOMPARE(run.exit_code, 1);
    QCOMPARE(run.out, QString());
}

void TestCommandLine::an_answer_that_cannot_be_written_is_an_error_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("closed"); // standard output closed, else /dev/full
    QTest::addColumn<QString>("err");

    // These are the system's words for the two failed writes, and they match only in the C locale
    // that without_display() sets.
    const QString full = QStringLiteral("zumat: write error: No space left on device\n");
    const QString closed = QStringLiteral("zumat: write error: Bad file descriptor\n");
    QTest::newRow("--help into a full disk") << "--help" << false << full;
    QTest::newRow("--version into a full disk") << "--version" << false << full;
    QTest::newRow("--help into a closed output") << "--help" << true << closed;
    QTest::newRow("--version into a closed output") << "--version" << true << closed;
}

void TestCommandLine::an_answer_that_cannot_be_written_is_an_error() {
#ifdef Q_OS_WIN
    QSKIP("needs /dev/full and a shell that closes standard output");
#endif
    QFETCH(QString, option);
    QFETCH(bool, closed);
    QFETCH(QString, err);

    QProcessEnvironment environment = without_display();
    TRun run;
    if (closed) {
        QProcess shell;
        shell.setProcessEnvironment(environment);
        // The shell closes standard output and then, through exec, becomes the program, so the
        // exit code and error text are the program's own. The path and the option arrive as $0 and
        // $1, which spares quoting them inside the script.
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$1\" >&-"),
                     QStringLiteral(ZUMAT_EXE), option});
        QVERIFY(shell.waitForFinished(30000));
        QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
        run = {shell.exitCode(), QString(), QString::fromLocal8Bit(shell.readAllStandardError())};
    } else {
        // /dev/full can be opened like a file, but writing to it fails as on a full disk.
        run = run_zumat(environment, {option}, QStringLiteral("/dev/full"));
    }
    QCOMPARE(run.err, err);
    QCOMPARE(run.exit_code, 1);
}

// A core application is enough to run child processes, so the test itself needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
