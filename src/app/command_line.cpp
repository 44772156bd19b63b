#include "app/command_line.h"

#include <string>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include "platform/command_line_output.h"
#include "vsk/app_info.h"

namespace vsk {
namespace {

// The options QApplication and its X11 platform take out of the command line themselves (Qt 6.4).
// The parser only has to know them, so that "-platform offscreen" is no unknown option.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption qtOptions[] = {
    {"platform", true},  {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true}, {"qwindowicon", true},  {"session", true},
    {"style", true},     {"stylesheet", true},        {"reverse", false},      {"widgetcount", false},
    {"testability", false}, {"qmljsdebugger", true},
    {"display", true},   {"geometry", true},          {"title", true},         {"icon", true},
    {"name", true},      {"visual", true},            {"nograb", false},       {"dograb", false},
};

QString versionLine()
{
    return QStringLiteral("%1 %2.%3.%4\n")
        .arg(QString::fromUtf8(appinfo::title))
        .arg(appinfo::major)
        .arg(appinfo::minor)
        .arg(appinfo::revision);
}

QString usageLine(const QString& program)
{
    return QStringLiteral("Aufruf: %1 [Option] [BERICHT.txt …]\n").arg(program);
}

QString optionList()
{
    return QStringLiteral(
        "Optionen:\n"
        "  -h, --help       diese Hilfe zeigen und beenden\n"
        "  -v, --version    Name und Version zeigen und beenden\n"
        "\n"
        "Dazu nimmt das Programm die Optionen von Qt an, etwa -platform <Name>,\n"
        "-display <Anzeige> oder -style <Stil>.\n");
}

QString helpText(const QString& program)
{
    return usageLine(program) + QStringLiteral(
        "\n"
        "Brannholt's VSK-Utilities: Werkzeuge für den Spielleiter des VSK-Rollenspiels.\n"
        "Ohne Option öffnet das Programm sein Startfenster. Von dort beschreiben\n"
        "VSK-Armory eine Waffe, VSK-Creatures eine Kreatur, VSK-City eine Stadt und\n"
        "VSK-House ein Gebäude.\n"
        "\n"
        "Jeder genannte BERICHT, ein gespeicherter Bericht eines der vier Editoren,\n"
        "wird in dem Editor geöffnet, der ihn geschrieben hat.\n"
        "\n"
        "Jeder Editor speichert seinen Bericht unter dem eingegebenen Namen mit der\n"
        "Endung „.txt“ im aktuellen Ordner, also dem Ordner, aus dem das Programm\n"
        "gestartet wurde. Ein Bericht gleichen Namens wird ersetzt. Die Berichte sind\n"
        "Text in Windows-1252 mit den Zeilenenden CR LF.\n"
        "\n") + optionList();
}

bool takesValue(const QString& name)
{
    for (const QtOption& qt : qtOptions)
        if (name == QLatin1String(qt.name))
            return qt.takesValue;
    return false;
}

// An option as the user typed it, where the parser meets it.
struct TypedOption {
    QString typed;    // "--style=fusion"
    QString name;     // "style", as the parser names it
    bool assigned;    // a value given with "="
    bool last;        // the command line's last argument
};

// The options in the order the parser walks them: up to "--", the value of an option that takes
// one passed over whatever it looks like.
QList<TypedOption> typedOptions(const QStringList& arguments)
{
    QList<TypedOption> options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            continue;
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool assigned = name.contains(QLatin1Char('='));
        name = name.left(name.indexOf(QLatin1Char('=')));
        options.append({argument, name, assigned, i == arguments.size() - 1});
        if (!assigned && takesValue(name))
            ++i;
    }
    return options;
}

// The argument as typed that the parser reports by its bare name.
QString typedOption(const QStringList& arguments, const QString& name)
{
    for (const TypedOption& option : typedOptions(arguments))
        if (option.name == name)
            return option.typed;
    return QStringLiteral("-") + name;
}

// Every option known, the parse failed on a value: one missing at the end of the line, or one
// given to an option that takes none. The parser goes on after a fault and reports the last one.
QString valueFaultMessage(const QStringList& arguments)
{
    const QList<TypedOption> options = typedOptions(arguments);
    for (auto option = options.rbegin(); option != options.rend(); ++option) {
        if (takesValue(option->name) && !option->assigned && option->last)
            return QStringLiteral("Der Option „%1“ fehlt ihr Wert.").arg(option->typed);
        if (!takesValue(option->name) && option->assigned)
            return QStringLiteral("Die Option „%1“ nimmt keinen Wert an.")
                .arg(option->typed.left(option->typed.indexOf(QLatin1Char('='))));
    }
    return QStringLiteral("Die Befehlszeile ist ungültig.");
}

CommandLineAnswer refuse(const QString& program, const QString& message)
{
    CommandLineAnswer answer;
    answer.startWindows = false;
    answer.exitCode = usageErrorExit;
    answer.standardError = program + QStringLiteral(": ") + message + QStringLiteral("\n\n") + usageLine(program)
                           + QLatin1Char('\n') + optionList();
    return answer;
}

}  // namespace

CommandLineAnswer readCommandLine(const QStringList& arguments)
{
    QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    if (program.isEmpty())
        program = QStringLiteral("vsk-utilities");

    QCommandLineParser parser;
    // Qt's own options are single-dash words ("-platform"), so single-dash words are whole names.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& qt : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("Wert"));
        parser.addOption(option);
    }

    // An empty list still needs the program's place for the parser.
    const bool parsed = parser.parse(arguments.isEmpty() ? QStringList{program} : arguments);
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty())
        return refuse(program, QStringLiteral("Unbekannte Option „%1“.").arg(typedOption(arguments, unknown.first())));
    if (!parsed)
        return refuse(program, valueFaultMessage(arguments));
    CommandLineAnswer answer;
    answer.reportFiles = parser.positionalArguments();
    if (parser.isSet(help)) {
        answer.startWindows = false;
        answer.standardOutput = helpText(program);
    } else if (parser.isSet(version)) {
        answer.startWindows = false;
        answer.standardOutput = versionLine();
    }
    return answer;
}

std::optional<int> answerCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLineAnswer answer = readCommandLine(arguments);
    if (answer.startWindows)
        return std::nullopt;
    // Where the answer goes is the system's matter: a terminal here, a console or a message box on Windows.
    const std::string title = appinfo::title;
    const bool written = platform::showCommandLineText(answer.standardOutput.toStdString(), false, title);
    platform::showCommandLineText(answer.standardError.toStdString(), true, title);
    // A help text that never reached its reader (a full disk, a closed pipe) is no success.
    if (!written) {
        platform::showCommandLineText("vsk-utilities: Die Ausgabe konnte nicht geschrieben werden.\n", true, title);
        return outputFailedExit;
    }
    return answer.exitCode;
}

}  // namespace vsk
