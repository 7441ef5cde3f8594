// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "command_line_arguments.h"
#include "command_line_streams.h"
#include "version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

// The options Qt takes out of argv (QGuiApplication, then QApplication, then the xcb
// platform plugin's X11 names), listed only so that the parser lets them through, values
// and all; Qt acts on them when it makes the application object.
const char* const qt_options_with_value =
    "platform platformpluginpath platformtheme plugin qwindowgeometry qwindowicon qwindowtitle "
    "session qmljsdebugger style stylesheet display name visual geometry icon title";
const char* const qt_flags = "reverse testability widgetcount nograb dograb";

const char* const usage_text =
    "Usage: zumat [options]\n"
    "Works out an IPv4 address block. Type an address and describe the block by its\n"
    "netmask, its prefix length or its number of addresses; zumat shows the network\n"
    "and broadcast addresses and the three descriptions, made to agree. The window\n"
    "is in Japanese.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help and exit.\n"
    "  -v, --version  Show the version and exit.\n"
    "\n"
    "Qt's own options work as well, among them -platform <name>, -style <style>,\n"
    "-geometry <geometry>, -reverse and -display <display>.\n";

const char* const help_hint = "Try 'zumat --help' for more information.\n";

// The argument as typed that the parser reported under the bare option name.
QString typed_argument(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        QString bare = argument.section(QLatin1Char('='), 0, 0);
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (argument.startsWith(QLatin1Char('-')) && bare == name)
            return argument;
    }
    return QLatin1String("--") + name;
}

TCommandLine mistake(const QString& what) {
    return {false, 2, QString(), QLatin1String("zumat: ") + what + QLatin1Char('\n') + help_hint};
}

} // namespace

TCommandLine read_command_line(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are words after one dash (-platform), not bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The help text is written out above, so the options carry no descriptions.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    const QChar space = QLatin1Char(' ');
    for (const QString& name : QString::fromLatin1(qt_options_with_value).split(space))
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    for (const QString& name : QString::fromLatin1(qt_flags).split(space))
        parser.addOption(QCommandLineOption(name));

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return mistake(QStringLiteral("unknown option '%1'")
                               .arg(typed_argument(arguments, unknown.constFirst())));
        return mistake(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty())
        return mistake(QStringLiteral("unexpected argument '%1'")
                           .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(help))
        return {false, 0, QLatin1String(usage_text), QString()};
    if (parser.isSet(version))
        return {false, 0, QStringLiteral("zumat " ZUMAT_VERSION "\n"), QString()};
    return {};
}

int handle_command_line(int argc, char* argv[]) {
    const TCommandLine line = read_command_line(command_line_arguments(argc, argv));
    if (line.start)
        return -1;
    return answer_command_line(line);
}

int answer_command_line(const TCommandLine& line) {
    TCommandLineStreams streams;
    if (!line.err.isEmpty())
        streams.write(TCommandLineStream::error, line.err);
    // Into a full disk or a closed output the help or version is lost: say so, as other
    // command-line tools do, rather than end as if it had been written.
    if (!line.out.isEmpty() && !streams.write(TCommandLineStream::output, line.out)) {
        streams.write(TCommandLineStream::error,
                      QStringLiteral("zumat: write error: %1\n").arg(streams.failure()));
        return 1;
    }
    return line.exit_status;
}
