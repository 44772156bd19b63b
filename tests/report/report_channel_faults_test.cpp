// The channel off the happy path: things under the report's name that are no plain file,
// links, a folder that takes no new file, a killed program, signals and reasons.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "file_size_limit.h"
#include "channel_helpers.h"
#include "report/report_channel.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using vsk::HeldFiles;
using vsk::ReportChannel;
using vsk::ReportError;
using namespace vsk::test;

namespace {

// 28 bytes, 16 for the first line and 12 for the second with their CR LF; the case of an equally
// long rewrite below depends on that length.
const std::string kEarlier = "EARLIER REPORT\r\nstill here\r\n";

// A call that blocks would hang the test for good: the alarm ends the test program instead.
class HangGuard {
public:
    // A process has one alarm, so a second guard inside the scope of the first would replace its
    // ten seconds and then cancel them.
    HangGuard() { ::alarm(10); }
    ~HangGuard() { ::alarm(0); }
};

// A unix socket bound at path; closing the descriptor leaves the socket file in place.
void bindSocket(const std::string& path)
{
    // Binding is what creates the socket file, so nothing has to listen. The assertions return
    // from this helper alone, not from the test that called it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The last byte is left out of the copy and stays zero from the initialisation, so the path is
    // terminated even when it had to be cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << std::strerror(errno);
    ::close(fd);
}

// Answers for the current folder, because support depends on the file system under it; call it
// once the test's own folder is the current one.
bool folderTakesAnonymousFiles()
{
#ifdef O_TMPFILE
    // O_TMPFILE needs write access in its flags. The file has no name, so closing the descriptor
    // is enough to make it vanish again.
    const int fd = ::open(".", O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
#else
    return false;
#endif
}

// The files a process holds open in folder, as /proc shows them, with their present sizes.
struct HeldFile {
    // The text /proc gives for the descriptor: the path of the file, with " (deleted)" behind it
    // when the file has no name in any folder.
    std::string link;
    std::uintmax_t size;
};
// Looks at a process that goes on running, so a descriptor can close between being listed and
// being read. Such an entry is skipped, and a process whose fd folder cannot be opened yields an
// empty list, not a failure.
std::vector<HeldFile> filesHeldBy(pid_t pid, const fs::path& folder)
{
    std::vector<HeldFile> held;
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fds, ec)) {
        const std::string link = fs::read_symlink(entry.path(), ec).string();
        // The slash keeps out neighbours: for the folder /tmp/a the file /tmp/ab/x does not count.
        // Searching from position 0 accepts a match at the very start and nowhere else.
        if (ec || link.rfind(folder.string() + "/", 0) != 0)
            continue;
        struct stat st {};
        // Asking through the /proc entry reaches the open file itself, so the size is right even
        // for a file without a name, where the text of the link leads nowhere.
        if (::stat(entry.path().c_str(), &st) == 0)
            held.push_back({link, static_cast<std::uintmax_t>(st.st_size)});
    }
    return held;
}

}  // namespace

TEST(ReportChannelFaults, AnythingButAPlainFileIsRefusedAtOnceAndLeftAsItWas)
{
    const std::string fifo = "Unter diesem Namen besteht eine benannte Pipe (FIFO), keine gewöhnliche Datei.";
    const std::string device = "Unter diesem Namen besteht ein Gerät, keine gewöhnliche Datei.";
    // Each case puts something under ziel.txt, directly or behind a link, and names the reason
    // expected. /dev/full accepts an open and fails on writing, so its case shows that the kind of
    // file is what gets refused, not a later write error.
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::string reason;
    } cases[] = {
        {"a FIFO", [] { ASSERT_EQ(::mkfifo("ziel.txt", 0644), 0); }, fifo},
        {"a link to a FIFO", [] { ASSERT_EQ(::mkfifo("pipe", 0644), 0); fs::create_symlink("pipe", "ziel.txt"); }, fifo},
        {"a socket", [] { bindSocket("ziel.txt"); }, "Unter diesem Namen besteht ein Socket, keine gewöhnliche Datei."},
        {"a link to /dev/null", [] { fs::create_symlink("/dev/null", "ziel.txt"); }, device},
        {"a link to /dev/full", [] { fs::create_symlink("/dev/full", "ziel.txt"); }, device},
        {"a link to a folder", [] { fs::create_directory("ordner"); fs::create_symlink("ordner", "ziel.txt"); },
         "Unter diesem Namen besteht bereits ein Ordner."},
    };
    for (Mode mode : kModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(mode)) + ": " + c.what);
            TempFolder folder;
            c.prepare();
            const Names before = folder.entries();
            HeldFiles held;
            ReportChannel channel(mode, held);
            ReportError error("", "");
            {
                // Opening a FIFO for writing waits until a reader comes, and here none does; the
                // guard covers just this call.
                HangGuard guard;
                error = errorOf([&] { channel.open("ziel"); });
            }
            // The name reported is the typed one with its ending, also where a link leads to
            // something of another name.
            EXPECT_EQ(error.fileName(), "ziel.txt");
            EXPECT_EQ(error.reason(), c.reason);
            EXPECT_FALSE(channel.isOpen());
            EXPECT_EQ(folder.entries(), before);
            // A refused open must leave the channel usable: the same object then opens and closes
            // a report under a free name.
            EXPECT_NO_THROW(channel.open("gut"));
            channel.close();
        }
    }
}

TEST(ReportChannelFaults, AFifoWithAReaderGetsNoByte)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        TempFolder folder;
        ASSERT_EQ(::mkfifo("ziel.txt", 0644), 0);
        // Without O_NONBLOCK this open would itself wait for a writer. With a reader present, a
        // non-blocking open for writing would succeed, so the refusal has to come from looking at
        // what the file is.
        const int reader = ::open("ziel.txt", O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        HeldFiles held;
        ReportChannel channel(mode, held);
        {
            HangGuard guard;
            EXPECT_THROW(channel.open("ziel"), ReportError);
        }
        char byte = 0;
        // 0 means that no writer is connected, -1 that one is but has sent nothing; 1 would mean
        // that a byte of the report got through.
        EXPECT_LE(::read(reader, &byte, 1), 0);
        ::close(reader);
    }
}

TEST(ReportChannelFaults, ALinkIsSavedThroughWhetherItsTargetExistsOrNot)
{
    // The names are typed without .txt, the targets are paths from the test folder. In the
    // subfolder case ../ziel.txt counts from sub, where the link lies, and so ends at ziel.txt
    // beside sub.
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::string name;    // the base name typed
        std::string target;  // where the bytes must arrive
    } cases[] = {
        {"target missing", [] { fs::create_directory("ablage"); fs::create_symlink("ablage/neu.txt", "link.txt"); }, "link",
         "ablage/neu.txt"},
        {"relative link in a subfolder",
         [] { fs::create_directory("sub"); fs::create_symlink("../ziel.txt", "sub/link.txt"); }, "sub/link", "ziel.txt"},
        {"a chain of links to a missing file",
         [] { fs::create_symlink("zwei.txt", "eins.txt"); fs::create_symlink("drei.txt", "zwei.txt"); }, "eins", "drei.txt"},
        {"a chain of links to an existing file",
         [] {
             writeBytes("drei.txt", kEarlier);
             fs::create_symlink("zwei.txt", "eins.txt");
             fs::create_symlink("drei.txt", "zwei.txt");
         },
         "eins", "drei.txt"},
        {"absolute link", [] { fs::create_symlink(fs::current_path() / "absolut.txt", "link.txt"); }, "link", "absolut.txt"},
    };
    for (Mode mode : kModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(mode)) + ": " + c.what);
            TempFolder folder;
            c.prepare();
            HeldFiles held;
            ReportChannel channel(mode, held);
            channel.open(c.name);
            channel.writeLine("neu");
            channel.close();
            // Putting the new file over the typed name would turn the link into a plain file and
            // leave its target without the report.
            EXPECT_TRUE(fs::is_symlink(c.name + ".txt"));
            EXPECT_EQ(readBytes(c.target), "neu\r\n");
            EXPECT_TRUE(leftovers(folder.path()).empty());
        }
    }
}

TEST(ReportChannelFaults, ALinkIntoAMissingFolderIsRefusedAndStays)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        TempFolder folder;
        fs::create_symlink("fehlt/neu.txt", "link.txt");
        HeldFiles held;
        ReportChannel channel(mode, held);
        const ReportError error = errorOf([&] { channel.open("link"); });
        EXPECT_EQ(error.reason(), "Der Ordner existiert nicht.");
        // is_symlink looks at the link itself, so it holds although the target is missing.
        EXPECT_TRUE(fs::is_symlink("link.txt"));
        EXPECT_EQ(folder.entries(), Names{"link.txt"});
    }
}

TEST(ReportChannelFaults, ALinkAndItsTargetCountAsOneHeldFile)
{
    TempFolder folder;
    fs::create_symlink("stadt.txt", "link.txt");
    // Both channels share this one list of held files. The link dangles when city opens it, so the
    // hold has to be on stadt.txt, the name weapon then asks for.
    HeldFiles held;
    ReportChannel city(Mode::Direct, held);
    ReportChannel weapon(Mode::Replace, held);
    city.open("link");
    city.writeLine("Stadt");
    EXPECT_THROW(weapon.open("stadt"), ReportError);
    city.close();
    EXPECT_EQ(readBytes("stadt.txt"), "Stadt\r\n");
}

// Where the folder takes no new file, the report is rewritten in place: same file, new bytes.
TEST(ReportChannelFaults, InPlaceRewriteGivesExactlyTheNewBytes)
{
    const std::string longer(70000, 'L');
    // Measured against the 28 bytes of the earlier report: 5 bytes, where an old tail would show
    // if the file were not cut; exactly 28; 70008, which makes it grow; and none, which must leave
    // an empty file.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::string bytes;
    } cases[] = {
        {"shorter", {"NEU"}, "NEU\r\n"},
        {"as long", {"EARLIER REPORT", "still HERE"}, "EARLIER REPORT\r\nstill HERE\r\n"},
        {"longer", {longer, "Ende"}, longer + "\r\nEnde\r\n"},
        {"no line at all", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        fs::create_directory("ro");
        writeBytes("ro/waffe.txt", kEarlier);
        ::chmod("ro/waffe.txt", 0640);
        struct stat before {};
        ::stat("ro/waffe.txt", &before);
        ::chmod("ro", 0555);
        HeldFiles held;
        ReportChannel channel(Mode::Replace, held);
        channel.open("ro/waffe");
        for (const auto& line : c.lines)
            channel.writeLine(line);
        channel.close();
        EXPECT_EQ(readBytes("ro/waffe.txt"), c.bytes);
        struct stat after {};
        ::stat("ro/waffe.txt", &after);
        // The same inode shows that the file was rewritten and not replaced by a new one of the
        // same name.
        EXPECT_EQ(after.st_ino, before.st_ino);
        // The mask drops the file type and keeps the permission bits. 0640 was set by hand above,
        // so a file made afresh with usual permissions would stand out.
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        ::chmod("ro", 0755);
        EXPECT_EQ(entriesOf("ro"), Names{"waffe.txt"});
    }
}

// A full disk before the first byte is overwritten: the earlier report stays whole, length included.
TEST(ReportChannelFaults, InPlaceRewriteThatCannotReserveItsSpaceLeavesTheEarlierReportWhole)
{
    // Ends at 18912 bytes, 591 lines of 32, the first multiple of 32 that reaches 18900.
    std::string earlier;
    while (earlier.size() < 18900)
        earlier += "Eine Zeile des alten Berichts.\r\n";
    // 2000 lines make over 100000 bytes, too many for either limit. 30000 would still let the
    // first 18912 bytes be overwritten before the failure; 1000 lies below the earlier report, so
    // a file cut first could not be written back to its old length.
    const struct {
        const char* what;
        rlim_t limit;
        int lines;
    } cases[] = {
        {"new report longer than the room left", 30000, 2000},
        {"room for less than the earlier report", 1000, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        fs::create_directory("ro");
        writeBytes("ro/waffe.txt", earlier);
        ::chmod("ro", 0555);
        HeldFiles held;
        ReportChannel channel(Mode::Replace, held);
        ReportError error("", "");
        {
            FileSizeLimit full(c.limit);
            // Opening, writing and closing all stand inside, because the test does not fix which
            // of them reports the lack of room.
            error = errorOf([&] {
                channel.open("ro/waffe");
                for (int i = 0; i < c.lines; ++i)
                    channel.writeLine("BESCHREIBUNG DER WAFFE:  eine neue, längere Zeile Text");
                channel.close();
            });
        }
        EXPECT_EQ(error.fileName(), "ro/waffe.txt");
        EXPECT_EQ(error.reason(), "Die Datei überschreitet die erlaubte Dateigröße.");
        EXPECT_FALSE(channel.isOpen());
        EXPECT_EQ(fs::file_size("ro/waffe.txt"), earlier.size());
        EXPECT_EQ(readBytes("ro/waffe.txt"), earlier);
        ::chmod("ro", 0755);
        EXPECT_EQ(entriesOf("ro"), Names{"waffe.txt"});
    }
}

TEST(ReportChannelFaults, AReplacementHasNoNameInTheFolderBeforeItIsCommitted)
{
    TempFolder folder;
    // Asked after the temporary folder exists, since the answer has to be about that folder.
    if (!folderTakesAnonymousFiles())
        GTEST_SKIP() << "this file system has no anonymous files; the channel uses a named temporary file here";
    writeBytes("waffe.txt", kEarlier);
    HeldFiles held;
    ReportChannel channel(Mode::Replace, held);
    channel.open("waffe");
    for (int i = 0; i < 1000; ++i)
        channel.writeLine("Zeile");
    channel.flush();
    // Even after a flush the 1000 lines are not to be seen: the folder lists one file, and it
    // still has the old bytes until close puts the new report in place.
    EXPECT_EQ(folder.entries(), Names{"waffe.txt"});
    EXPECT_EQ(readBytes("waffe.txt"), kEarlier);
    channel.close();
    EXPECT_EQ(folder.entries(), Names{"waffe.txt"});
}

// A child process saves a large report and is killed with SIGKILL: the earlier report or the
// complete new one is in place, and no temporary file is left in the folder.
TEST(ReportChannelFaults, AKilledSaveLeavesTheEarlierReportAndNoTemporaryFile)
{
    // 32 lines of 1 MiB with their CR LF make 33554496 bytes, large enough that the parent has a
    // chance to catch the file while it is being written.
    const std::string line(1 << 20, 'x');
    constexpr int kLines = 32;
    std::string complete;
    for (int i = 0; i < kLines; ++i)
        complete += line + "\r\n";
    const struct {
        const char* what;
        bool inClose;
    } cases[] = {{"all lines written, not yet closed", false}, {"while closing", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeBytes("waffe.txt", kEarlier);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not leave this block: returning would run the rest of the test and its
        // clean-up a second time, in the folder the parent is still checking. Hence _exit on
        // failure and the endless wait at the end.
        if (child == 0) {
            ::close(ready[0]);
            // A test program that dropped root is not dumpable, which closes /proc/<pid>/fd to the parent.
            ::prctl(PR_SET_DUMPABLE, 1);
            HeldFiles held;
            ReportChannel channel(Mode::Replace, held);
            try {
                channel.open("waffe");
                for (int i = 0; i < kLines; ++i)
                    channel.writeLine(line);
                const char mark = 'r';
                // Sent before close, so that the parent is already watching when the commit
                // begins.
                if (::write(ready[1], &mark, 1) != 1)
                    ::_exit(3);
                if (c.inClose)
                    channel.close();
            } catch (...) {
                ::_exit(4);
            }
            // Stays alive with its files open until the kill, also when close finished early; a
            // handled signal would end a single pause.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char mark = 0;
        // The parent has closed its own writing end, so a child that died early gives 0 here and
        // fails the test instead of leaving it waiting.
        ASSERT_EQ(::read(ready[0], &mark, 1), 1);
        ::close(ready[0]);
        bool heldUnnamed = false;
        if (c.inClose) {
            // Killed as soon as the new file is growing, in the middle of the commit.
            bool growing = false;
            // Ends the search if the child finishes its save unseen, or if its files cannot be
            // looked at.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!growing && std::chrono::steady_clock::now() < deadline) {
                const auto files = filesHeldBy(child, folder.path());
                // The earlier report, held open while the save goes on, is not the new file.
                const std::string target = (folder.path() / "waffe.txt").string();
                // Neither an empty nor a complete file will do: a size strictly between the two
                // means that the kill lands amid the writing.
                growing = std::any_of(files.begin(), files.end(), [&](const HeldFile& f) {
                    return f.link != target && f.size > 0 && f.size < complete.size();
                });
                if (!growing)
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
            // Not an ASSERT: the test must go on to kill and collect the child even when the
            // moment was missed.
            EXPECT_TRUE(growing) << "the kill should land while the new file is being written";
        } else {
            for (const HeldFile& f : filesHeldBy(child, folder.path()))
                heldUnnamed = heldUnnamed || f.link.find("(deleted)") != std::string::npos;
        }
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Once the child is collected its descriptors are closed, and a file without a name is
        // gone with them; the folder is looked at after that.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << status;

        EXPECT_EQ(folder.entries(), Names{"waffe.txt"});
        const std::string now = readBytes("waffe.txt");
        if (c.inClose) {
            // Both ends are allowed, since the child runs on between the last look and the kill.
            // Comparing inside EXPECT_TRUE keeps 32 MiB out of a failure message.
            EXPECT_TRUE(now == kEarlier || now == complete) << now.size() << " bytes";
        } else {
            EXPECT_EQ(now, kEarlier);
            if (folderTakesAnonymousFiles()) {
                EXPECT_TRUE(heldUnnamed) << "the report in progress should have had no name";
            }
        }
    }
}

TEST(ReportChannelFaults, AFailingWriteRaisesNoSignalThatEndsTheProgram)
{
    for (const int number : {SIGPIPE, SIGXFSZ}) {
        SCOPED_TRACE(number);
        // Put back to the default first, so that the SIG_IGN found below must come from
        // constructing the channel and not from an earlier test.
        std::signal(number, SIG_DFL);
        HeldFiles held;
        ReportChannel channel(Mode::Direct, held);
        struct sigaction now {};
        // With a null second argument the call changes nothing and just reports the present
        // handling.
        ASSERT_EQ(::sigaction(number, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
    }
    // A broken pipe is then a write error like any other.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    errno = 0;
    // SIGPIPE is still ignored from the first pass of the loop, although that channel is gone; by
    // default this write would end the test program.
    EXPECT_EQ(::write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[1]);
    EXPECT_EQ(vsk::germanReason(EPIPE), "Der Empfänger hat die Verbindung beendet, bevor alles geschrieben war.");
}

TEST(ReportChannelFaults, EveryReasonIsGermanUnknownOnesToo)
{
    // Takes in numbers that no system error uses as well; those must also give a German text.
    for (int error = 0; error < 256; ++error) {
        SCOPED_TRACE(error);
        const std::string reason = vsk::germanReason(error);
        EXPECT_FALSE(reason.empty());
        // The system's own wording must not show through. The next check also catches an English
        // "Unknown" with different words around it, which "Unbekannter" does not match.
        EXPECT_EQ(reason.find(std::strerror(error)), std::string::npos) << reason;
        EXPECT_EQ(reason.find("Unknown"), std::string::npos) << reason;
    }
    EXPECT_EQ(vsk::germanReason(ELOOP), "Die Verknüpfungen unter diesem Namen führen im Kreis oder zu tief.");
    // An unknown number is kept in the text, so that the error can still be looked up.
    EXPECT_EQ(vsk::germanReason(4242), "Unbekannter Systemfehler (Nummer 4242).");
}
