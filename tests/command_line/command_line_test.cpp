#include <gtest/gtest.h>

#include <QStringList>

#include "app/command_line.h"

namespace vsk {
namespace {

// Takes the list by value, so the name is added to a copy and the tables of cases stay as they
// are.
CommandLineAnswer read(QStringList arguments)
{
    // The first entry counts as the program's name, as in argv; without it the first argument of a
    // case would stand in that place.
    arguments.prepend(QStringLiteral("vsk-utilities"));
    return readCommandLine(arguments);
}

TEST(CommandLine, StartsTheWindowsWithNoOptionOrOnlyQtsOwn)
{
    // Values may follow as the next argument or after "=". In "-qwindowtitle", "-x" the value
    // itself looks like an option: it has to be consumed as the title, since "-x" alone is refused
    // further down.
    const QList<QStringList> cases = {
        {},
        {"-platform", "offscreen"},
        {"--platform", "offscreen"},
        {"-style=fusion", "-reverse"},
        {"-style", "fusion", "-stylesheet", "look.qss", "-widgetcount"},
        {"-display", ":5", "-geometry", "800x600+0+0", "-name", "vsk", "-title", "Titel"},
        {"-qwindowgeometry", "800x600", "-qwindowtitle", "-x", "-qwindowicon", "icon.png"},
        {"-platformtheme", "gtk3", "-platformpluginpath", "/tmp", "-plugin", "evdevmouse"},
        {"-session", "abc_def", "-qmljsdebugger=port:1234", "-nograb", "-dograb", "-visual", "33"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CommandLineAnswer answer = read(arguments);
        EXPECT_TRUE(answer.startWindows);
        EXPECT_EQ(answer.exitCode, 0);
        EXPECT_TRUE(answer.standardOutput.isEmpty());
        EXPECT_TRUE(answer.standardError.isEmpty());
    }
}

TEST(CommandLine, VersionNamesTheProgramAndItsVersion)
{
    // The literals are joined at compile time, so VSK_VERSION_TEXT must be a macro that expands to
    // a string literal, not a variable.
    const QString expected = QStringLiteral("Brannholt's VSK-Utilities " VSK_VERSION_TEXT "\n");
    const QList<QStringList> cases = {
        {"--version"}, {"-v"}, {"-version"}, {"-platform", "offscreen", "--version"}, {"--version", "-reverse"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CommandLineAnswer answer = read(arguments);
        EXPECT_FALSE(answer.startWindows);
        EXPECT_EQ(answer.exitCode, 0);
        EXPECT_EQ(answer.standardOutput, expected);
        EXPECT_TRUE(answer.standardError.isEmpty());
    }
}

TEST(CommandLine, HelpTellsWhatTheProgramDoesWhereReportsGoAndTheOptions)
{
    // With both "--version" and "--help" given, the help is what gets printed.
    const QList<QStringList> cases = {{"--help"}, {"-h"}, {"-help"}, {"--version", "--help"}, {"-style", "fusion", "-h"}};
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CommandLineAnswer answer = read(arguments);
        EXPECT_FALSE(answer.startWindows);
        EXPECT_EQ(answer.exitCode, 0);
        EXPECT_TRUE(answer.standardError.isEmpty());
        const QString& text = answer.standardOutput;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Aufruf: vsk-utilities [Option] [BERICHT.txt …]\n"))) << text.toStdString();
        // The option parts include the leading indent and the space behind the name, so they match
        // the option list and not a mention in running text.
        for (const char* part : {"Spielleiter", "Startfenster", "VSK-Armory", "VSK-Creatures", "VSK-City",
                                 "VSK-House", "„.txt“ im aktuellen Ordner", "Windows-1252", "CR LF",
                                 "  -h, --help ", "  -v, --version ", "-platform <Name>"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
        // The size counts UTF-16 units, so an umlaut or a German quotation mark takes one column
        // here, not its two or three UTF-8 bytes.
        for (const QString& line : text.split('\n'))
            EXPECT_LE(line.size(), 80) << line.toStdString();
    }
}

TEST(CommandLine, HelpNamesTheProgramAsItWasCalled)
{
    // Calls readCommandLine directly because read() would put another name first. Only the last
    // part of the path may show up in the usage line.
    const CommandLineAnswer answer = readCommandLine({"/usr/games/vsk-utilities", "--help"});
    EXPECT_TRUE(answer.standardOutput.startsWith(QStringLiteral("Aufruf: vsk-utilities [Option] [BERICHT.txt …]\n")));
}

TEST(CommandLine, RefusesWhatItDoesNotKnowWithAGermanMessageAndTheUsage)
{
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--bogus"}, "Unbekannte Option „--bogus“."},
        {{"-x"}, "Unbekannte Option „-x“."},
        {{"-hv"}, "Unbekannte Option „-hv“."},
        {{"--bogus=1"}, "Unbekannte Option „--bogus=1“."},
        {{"--help", "--frobnicate"}, "Unbekannte Option „--frobnicate“."},
        {{"-platform", "offscreen", "--bogus"}, "Unbekannte Option „--bogus“."},
        {{"-platform"}, "Der Option „-platform“ fehlt ihr Wert."},
        {{"--version=3"}, "Die Option „--version“ nimmt keinen Wert an."},
        {{"--version=3", "-h"}, "Die Option „--version“ nimmt keinen Wert an."},
        {{"-v", "-style"}, "Der Option „-style“ fehlt ihr Wert."},
        // The parser goes on after a fault; the last one is named.
        {{"-h=1", "-version=2"}, "Die Option „-version“ nimmt keinen Wert an."},
        // A value is taken whatever it looks like.
        {{"-style", "-v=1", "--help=2"}, "Die Option „--help“ nimmt keinen Wert an."},
        {{"-style", "--x", "-x"}, "Unbekannte Option „-x“."},
        {{"Schwert.txt", "--bogus"}, "Unbekannte Option „--bogus“."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLineAnswer answer = read(c.arguments);
        EXPECT_FALSE(answer.startWindows);
        EXPECT_EQ(answer.exitCode, 2);
        EXPECT_TRUE(answer.standardOutput.isEmpty());
        const QString& text = answer.standardError;
        EXPECT_TRUE(text.startsWith(QStringLiteral("vsk-utilities: ") + QString::fromUtf8(c.message) + '\n'))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\nAufruf: vsk-utilities [Option] [BERICHT.txt …]\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("  -h, --help "))) << text.toStdString();
        EXPECT_TRUE(answer.reportFiles.isEmpty());
    }
}

TEST(CommandLine, EveryArgumentThatIsNoOptionIsAReportToOpen)
{
    struct Case {
        QStringList arguments;
        QStringList reports;
    };
    // The value of a Qt option is not a report: "offscreen" is missing from the expected list,
    // while the two names after it stay in the order given.
    const Case cases[] = {
        {{}, {}},
        {{"Schwert.txt"}, {"Schwert.txt"}},
        {{"-platform", "offscreen", "Bärenbeißer.txt", "Ork mit Keule.txt"}, {"Bärenbeißer.txt", "Ork mit Keule.txt"}},
        {{"/home/jörg/Berichte/Axt.txt", "-reverse"}, {"/home/jörg/Berichte/Axt.txt"}},
        // After "--" even a name that looks like an option is a file.
        {{"--", "--help"}, {"--help"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLineAnswer answer = read(c.arguments);
        EXPECT_TRUE(answer.startWindows);
        EXPECT_EQ(answer.exitCode, 0);
        EXPECT_TRUE(answer.standardError.isEmpty());
        EXPECT_EQ(answer.reportFiles, c.reports);
    }
}

TEST(CommandLine, HelpNamesTheReportsItOpens)
{
    const QString text = read({"--help"}).standardOutput;
    EXPECT_TRUE(text.contains(QStringLiteral("Jeder genannte BERICHT, ein gespeicherter Bericht eines der vier Editoren,"))) << text.toStdString();
}

}  // namespace
}  // namespace vsk
