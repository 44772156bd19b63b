#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "channel_helpers.h"
#include "report/report_channel.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using vsk::HeldFiles;
using vsk::ReportChannel;
using vsk::ReportError;
using namespace vsk::test;

namespace {

// The folder as Windows lists it, in UTF-16: no conversion of ours stands between.
std::vector<std::wstring> wideEntries(const fs::path& folder)
{
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().wstring());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(ReportChannelOnWindows, NamesReachTheFileSystemAsTyped)
{
    const struct {
        std::string baseName;
        std::wstring folder;  // where the file lands, below the test's folder ("" for the folder itself)
        std::wstring file;
    } cases[] = {
        {"Bär", L"", L"B\u00E4r.txt"},
        {"Öl, Süßes und Maß", L"", L"\u00D6l, S\u00FC\u00DFes und Ma\u00DF.txt"},
        // Not in the ANSI code page at all.
        {"Łódź", L"", L"\u0141\u00F3d\u017A.txt"},
        {"Straße/Größe", L"Stra\u00DFe", L"Gr\u00F6\u00DFe.txt"},
    };
    for (Mode mode : kModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.baseName + (mode == Mode::Replace ? " (Replace)" : " (Direct)"));
            TempFolder folder;
            if (!c.folder.empty())
                fs::create_directory(folder.path() / c.folder);
            HeldFiles held;
            ReportChannel channel(mode, held);
            channel.open(c.baseName);
            EXPECT_EQ(channel.fileName(), c.baseName + ".txt");
            channel.writeLine("Schwert der Bärenjäger");
            channel.close();
            const fs::path where = folder.path() / c.folder;
            EXPECT_EQ(wideEntries(where), std::vector<std::wstring>{c.file});
            EXPECT_EQ(readBytes(where / c.file), "Schwert der B\xE4renj\xE4ger\r\n");
        }
    }
}

TEST(ReportChannelOnWindows, AnEarlierReportUnderAnUmlautNameIsReplaced)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(mode == Mode::Replace ? "Replace" : "Direct");
        TempFolder folder;
        writeBytes(folder.path() / L"B\u00E4r.txt", "EARLIER REPORT\r\nstill here\r\n");
        HeldFiles held;
        ReportChannel channel(mode, held);
        channel.open("Bär");
        channel.writeLine("neu");
        channel.close();
        EXPECT_EQ(readBytes(folder.path() / L"B\u00E4r.txt"), "neu\r\n");
        EXPECT_EQ(wideEntries(folder.path()), std::vector<std::wstring>{L"B\u00E4r.txt"});
    }
}

TEST(ReportChannelOnWindows, ANameThatIsNoUtf8IsRefused)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(mode == Mode::Replace ? "Replace" : "Direct");
        TempFolder folder;
        HeldFiles held;
        ReportChannel channel(mode, held);
        try {
            channel.open("B\xE4r");
            ADD_FAILURE() << "no ReportError thrown";
        } catch (const ReportError& error) {
            EXPECT_EQ(error.fileName(), "B\xE4r.txt");
            EXPECT_EQ(error.reason(), "Der Dateiname ist ungültig.");
        }
        EXPECT_FALSE(channel.isOpen());
        EXPECT_TRUE(wideEntries(folder.path()).empty());
    }
}

// Windows file names ignore case: "Stadt.txt" and "STADT.txt" are one file.
TEST(ReportChannelOnWindows, AFileHeldByAnotherChannelIsRefusedInAnyCase)
{
    TempFolder folder;
    HeldFiles held;
    ReportChannel city(Mode::Direct, held);
    ReportChannel weapon(Mode::Replace, held);
    city.open("Städte");
    city.writeLine("Stadt 1");
    for (const char* spelling : {"STÄDTE", "städte", ".\\Städte"}) {
        SCOPED_TRACE(spelling);
        EXPECT_THROW(weapon.open(spelling), ReportError);
        EXPECT_FALSE(weapon.isOpen());
    }
    city.writeLine("Stadt 2");
    city.close();
    EXPECT_EQ(readBytes(folder.path() / L"St\u00E4dte.txt"), "Stadt 1\r\nStadt 2\r\n");
    EXPECT_EQ(wideEntries(folder.path()), std::vector<std::wstring>{L"St\u00E4dte.txt"});
}

TEST(ReportChannelOnWindows, NamesWindowsCannotTakeAreRefusedWithTheReason)
{
    const auto invalid = [](const std::string& character) {
        return "Der Dateiname enthält das Zeichen „" + character
               + "“; die Zeichen < > : \" | ? * nimmt Windows in keinem Dateinamen an.";
    };
    const auto device = [](const std::string& stem) {
        return "„" + stem + "“ ist unter Windows der Name eines Geräts, auch mit einer Endung; eine Datei dieses "
               "Namens kann es nicht geben.";
    };
    const struct {
        std::string baseName;
        std::string reason;
    } cases[] = {
        {"a*b", invalid("*")}, {"a?b", invalid("?")}, {"a<b", invalid("<")}, {"a>b", invalid(">")},
        {"a|b", invalid("|")}, {"a\"b", invalid("\"")},
        {"Waffe: Schwert", invalid(":")},
        // Devices: Windows would open them, with any extension, and write no file.
        {"CON", device("CON")}, {"prn", device("prn")}, {"Aux", device("Aux")}, {"nul", device("nul")},
        {"nul.txt", device("nul")}, {"NUL .alt", device("NUL")}, {"com1", device("com1")}, {"LPT9", device("LPT9")},
        {"COM\xC2\xB9", device("COM\xC2\xB9")}, {"datei/../aux", device("aux")},
        {"Berichte./Schwert", "Der Name „Berichte.“ endet mit einem Punkt, den Windows stillschweigend wegließe."},
        {std::string(300, 'x'), "Der Dateiname ist zu lang."},
        {"datei/waffe", "Der Ordner existiert nicht."},  // a file where a folder should be
    };
    for (Mode mode : kModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.baseName.substr(0, 20) + (mode == Mode::Replace ? " (Replace)" : " (Direct)"));
            TempFolder folder;
            writeBytes("datei", "x");
            HeldFiles held;
            ReportChannel channel(mode, held);
            try {
                channel.open(c.baseName);
                ADD_FAILURE() << "no ReportError thrown";
            } catch (const ReportError& error) {
                EXPECT_EQ(error.fileName(), c.baseName + ".txt");
                EXPECT_EQ(error.reason(), c.reason);
            }
            EXPECT_FALSE(channel.isOpen());
            EXPECT_EQ(wideEntries(folder.path()), std::vector<std::wstring>{L"datei"});
        }
    }
}
