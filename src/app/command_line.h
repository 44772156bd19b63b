#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace vsk {

// What the command line asks for, decided before anything needs a display.
struct CommandLineAnswer {
    // Nothing to answer on the terminal: the program starts its windows as usual.
    bool startWindows = true;
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
    // The reports named on the command line, to be opened once the windows are up.
    QStringList reportFiles;
};

// The exit status of a mistyped command line.
inline constexpr int usageErrorExit = 2;
// The answer could not be written to standard output.
inline constexpr int outputFailedExit = 1;

// Reads the arguments, the program's own name first. Qt's own options (-platform, -style, …)
// pass on to the application unchanged; --help and --version answer; every other argument that is
// no option names a report to open; an unknown option is refused.
CommandLineAnswer readCommandLine(const QStringList& arguments);

// The program's first step: prints an answer and returns its exit status, or nothing when the
// windows are to start.
std::optional<int> answerCommandLine(int argc, char** argv);

}  // namespace vsk
