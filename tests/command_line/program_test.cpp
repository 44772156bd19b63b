// The built program on a machine without a display: the command line is answered before Qt
// looks for one, and Qt's own options still reach Qt.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_folder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace vsk::test {
namespace {

struct ProgramRun {
    bool exited = false;  // ended by itself with an exit status
    int status = -1;      // the exit status, or the signal that ended it
    std::string out;
    std::string err;
    std::vector<std::string> written;  // what the program left in its working folder
};

// Starts the program in an empty working folder with no display: any attempt to open a window
// fails there at once.
// stdoutPath: where standard output goes instead of a file of the folder's.
ProgramRun runWithoutDisplay(const std::vector<std::string>& arguments, const std::string& stdoutPath = {})
{
    TempFolder folder;
    const fs::path cwd = folder.path() / "cwd";
    fs::create_directory(cwd);
    const std::string out = stdoutPath.empty() ? (folder.path() / "out").string() : stdoutPath;
    const std::string err = (folder.path() / "err").string();

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0
            && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{VSK_PROGRAM};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = stdoutPath.empty() ? ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                                         : ::open(out.c_str(), O_WRONLY);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(cwd.c_str()) != 0)
            ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ProgramRun run;
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return run;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "the program did not end within 30 seconds";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? WTERMSIG(status) : -1);
    run.out = stdoutPath.empty() ? readBytes(out) : std::string();
    run.err = readBytes(err);
    for (const auto& entry : fs::directory_iterator(cwd))
        run.written.push_back(entry.path().filename().string());
    return run;
}

TEST(ProgramCommandLine, AnswersVersionAndHelpOnTheTerminal)
{
    const ProgramRun version = runWithoutDisplay({"--version"});
    EXPECT_TRUE(version.exited);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Brannholt's VSK-Utilities " VSK_VERSION_TEXT "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_TRUE(version.written.empty());

    const ProgramRun help = runWithoutDisplay({"--help"});
    EXPECT_TRUE(help.exited);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Aufruf: vsk-utilities [Option] [BERICHT.txt …]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("„.txt“ im aktuellen Ordner"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.written.empty());
}

TEST(ProgramCommandLine, AnAnswerThatCannotBeWrittenFails)
{
    for (const char* option : {"--version", "--help"}) {
        SCOPED_TRACE(option);
        const ProgramRun run = runWithoutDisplay({option}, "/dev/full");
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "vsk-utilities: Die Ausgabe konnte nicht geschrieben werden.\n");
    }
}

TEST(ProgramCommandLine, RefusesAnUnknownOptionWithStatusTwo)
{
    const ProgramRun run = runWithoutDisplay({"-platform", "offscreen", "--bogus"});
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("vsk-utilities: Unbekannte Option „--bogus“.\n", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("Aufruf: vsk-utilities [Option]"), std::string::npos) << run.err;
}

TEST(ProgramCommandLine, PassesQtsOwnOptionsOnToQt)
{
    // A platform that does not exist: only Qt can complain about it, by its name.
    const ProgramRun run = runWithoutDisplay({"-platform", "vsk-no-such-platform"});
    EXPECT_FALSE(run.exited && run.status == 0);
    EXPECT_NE(run.err.find("vsk-no-such-platform"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Unbekannte Option"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace vsk::test
