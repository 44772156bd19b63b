/*
 * Checks on Windows what happens when a report and a foreign handle want the same file.
 * HeldByAnotherProgram opens the file with CreateFileW and a chosen share mode, outside the
 * channel's HeldFiles, so the system's sharing rules decide. The first test takes the file before
 * open and expects a refusal that ends with release. The second tries to take it between writeLine
 * and close and expects the attempt to fail.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "channel_helpers.h"
#include "report/report_channel.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using vsk::HeldFiles;
using vsk::ReportChannel;
using vsk::ReportError;
using namespace vsk::test;

namespace {

const std::string kHeldElsewhere =
    "Die Datei wird von einem anderen Programm benutzt. Bitte die Datei dort schließen und noch einmal speichern.";
const std::string kEarlier = "EARLIER REPORT\r\nstill here\r\n";

// Another program holding the file, as an editor or a virus scanner does, for as long as it lives.
class HeldByAnotherProgram {
public:
    // share states what others may do while the handle is open. OPEN_EXISTING creates nothing, so
    // the file has to be written beforehand.
    HeldByAnotherProgram(const fs::path& file, DWORD share)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr))
    {
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << GetLastError();
    }
    // A copy would make two objects close the same handle.
    HeldByAnotherProgram(const HeldByAnotherProgram&) = delete;
    HeldByAnotherProgram& operator=(const HeldByAnotherProgram&) = delete;
    ~HeldByAnotherProgram() { release(); }

    // Resets the handle after closing it, so that the destructor, which calls this again after an
    // explicit release, does not close it twice.
    void release()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

// 0 shuts others out completely and FILE_SHARE_READ admits readers. Neither grants writing or
// deleting, so the file can be neither written into nor renamed over.
constexpr DWORD kShares[] = {0, FILE_SHARE_READ};

}  // namespace

TEST(ReportChannelOnWindows, AReportHeldByAnotherProgramIsRefusedAtOpenAndStays)
{
    for (Mode mode : kModes) {
        for (DWORD share : kShares) {
            SCOPED_TRACE(std::string(nameOf(mode)) + " share " + std::to_string(share));
            TempFolder folder;
            writeBytes(folder.path() / L"Schwert.txt", kEarlier);
            HeldFiles held;
            ReportChannel channel(mode, held);
            HeldByAnotherProgram other(folder.path() / L"Schwert.txt", share);
            const ReportError error = errorOf([&] { channel.open("Schwert"); });
            EXPECT_EQ(error.fileName(), "Schwert.txt");
            EXPECT_EQ(error.reason(), kHeldElsewhere);
            EXPECT_FALSE(channel.isOpen());
            // Has to come before the bytes are read back, because share 0 would shut out the
            // test's own reading too.
            other.release();
            EXPECT_EQ(readBytes(folder.path() / L"Schwert.txt"), kEarlier);
            EXPECT_EQ(entriesOf(folder.path()), Names{"Schwert.txt"});
            // Once the other program lets go, the same channel saves.
            channel.open("Schwert");
            channel.writeLine("neu");
            channel.close();
            EXPECT_EQ(readBytes(folder.path() / L"Schwert.txt"), "neu\r\n");
        }
    }
}

// While a report is being saved it keeps its earlier file open for itself: another program
// cannot take the file half-way, and the save ends with the new report and nothing else.
TEST(ReportChannelOnWindows, AnotherProgramCannotTakeTheEarlierReportWhileItIsBeingReplaced)
{
    for (DWORD share : kShares) {
        SCOPED_TRACE("share " + std::to_string(share));
        TempFolder folder;
        writeBytes(folder.path() / L"Schwert.txt", kEarlier);
        HeldFiles held;
        ReportChannel channel(Mode::Replace, held);
        channel.open("Schwert");
        channel.writeLine("neu");
        const HANDLE other = CreateFileW((folder.path() / L"Schwert.txt").c_str(), GENERIC_READ, share, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Fetched directly after CreateFileW, since a later call such as CloseHandle may overwrite
        // the last error.
        const DWORD error = GetLastError();
        if (other != INVALID_HANDLE_VALUE)
            CloseHandle(other);
        EXPECT_EQ(other, INVALID_HANDLE_VALUE);
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        channel.close();
        EXPECT_EQ(readBytes(folder.path() / L"Schwert.txt"), "neu\r\n");
        EXPECT_EQ(entriesOf(folder.path()), Names{"Schwert.txt"});
    }
}
