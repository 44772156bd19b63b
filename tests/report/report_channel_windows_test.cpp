/*
 * Checks the parts of ReportChannel that depend on Windows: names typed in UTF-8 must arrive as
 * UTF-16, names Windows cannot take must be refused with a specific reason, and a file in use must
 * be refused whatever its spelling. Channels on a shared HeldFiles stand for one program.
 * tryAsAnotherCopy gives its channel a separate registry, so the conflict has to be noticed
 * through the file itself. Listings come from wideEntries, which compares names in the form the
 * system stores.
 */
#include <gtest/gtest.h>

#include <share.h>

#include <algorithm>
#include <cstdio>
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
    // directory_iterator promises no order, so the names are sorted to make them comparable with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Expected names are written as UTF-16 escapes and do not pass through the conversion under test.
// If the UTF-8 bytes of "ä", C3 A4, were read in an ANSI code page such as 1252, the file name
// would show two characters in its place.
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
            // With an empty folder part this adds no more than a separator, so the path still
            // leads to the test's own folder.
            const fs::path where = folder.path() / c.folder;
            EXPECT_EQ(wideEntries(where), std::vector<std::wstring>{c.file});
            // The content is Windows-1252 whatever the name needs, so ä is the single byte E4. The
            // letters after the escapes, r and g, are no hex digits; before a letter from a to f
            // the escape would run on and the literal would have to be split.
            EXPECT_EQ(readBytes(where / c.file), "Schwert der B\xE4renj\xE4ger\r\n");
        }
    }
}

// The save has to find the file already there. A wrongly converted name would create a second file
// beside it, which the listing with a single entry rules out.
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

// In UTF-8 the byte E4 opens a sequence of three bytes, and 'r' cannot continue it. The name is
// refused instead of being repaired, and the error hands back the raw bytes as typed.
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
    // "STÄDTE" differs from the open name in Ä as well, so folding just the ASCII letters would
    // miss it. The last spelling adds a folder part that leads back to the same place.
    for (const char* spelling : {"STÄDTE", "städte", ".\\Städte"}) {
        SCOPED_TRACE(spelling);
        EXPECT_THROW(weapon.open(spelling), ReportError);
        EXPECT_FALSE(weapon.isOpen());
    }
    city.writeLine("Stadt 2");
    city.close();
    EXPECT_EQ(readBytes(folder.path() / L"St\u00E4dte.txt"), "Stadt 1\r\nStadt 2\r\n");
    // The listing shows the spelling of the first open and no second file from the refused
    // attempts.
    EXPECT_EQ(wideEntries(folder.path()), std::vector<std::wstring>{L"St\u00E4dte.txt"});
}

TEST(ReportChannelOnWindows, NamesWindowsCannotTakeAreRefusedWithTheReason)
{
    const auto invalid = [](const std::string& character) {
        return "Der Dateiname enthält das Zeichen „" + character
               + "“; die Zeichen < > : \" | ? * nimmt Windows in keinem Dateinamen an.";
    };
    // The stem is quoted as typed but without extension, trailing blank or folder: "nul.txt"
    // yields "nul", "NUL .alt" yields "NUL" and "datei/../aux" yields "aux".
    const auto device = [](const std::string& stem) {
        return "„" + stem + "“ ist unter Windows der Name eines Geräts, auch mit einer Endung; eine Datei dieses "
               "Namens kann es nicht geben.";
    };
    // COM followed by a superscript one, C2 B9 in UTF-8, counts as a device just like com1. The
    // dot rule is shown on the folder part "Berichte.", since a dot at the end of the file part
    // would be followed by ".txt" and no longer be last.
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
            // The name is cut to 20 bytes so that the one with 300 characters does not flood the
            // trace.
            SCOPED_TRACE(c.baseName.substr(0, 20) + (mode == Mode::Replace ? " (Replace)" : " (Direct)"));
            TempFolder folder;
            // Present for each row, though "datei/waffe" is the one that needs a file in a
            // folder's place. The listing at the end shows that no refused name left anything
            // beside it.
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

namespace {

// Differs from the text for a foreign program, so the tests can tell whether the channel
// recognised the holder as another report.
const std::string kHeld = "Die Datei ist von einem anderen Bericht geöffnet, der noch nicht abgeschlossen ist.";

// Another running copy of the program: channels that do not know this program's, so only what
// the system keeps for the file (its share modes) stands between them.
std::string tryAsAnotherCopy(Mode mode, const std::string& baseName)
{
    // A fresh registry knows nothing of the caller's channels, so a refusal cannot stem from
    // HeldFiles.
    HeldFiles ownCopy;
    ReportChannel channel(mode, ownCopy);
    try {
        channel.open(baseName);
        channel.writeLine("ZWEITE KOPIE");
        channel.close();
    } catch (const ReportError& error) {
        EXPECT_FALSE(channel.isOpen());
        return error.reason();
    }
    // Reached when open, writeLine and close went through without a ReportError, which lets the
    // caller tell a completed save from a refused one.
    return "";
}

}  // namespace

TEST(ReportChannelOnWindows, AFileHeldByAnotherCopyIsRefusedUnderEverySpelling)
{
    // The Replace row comes with an earlier report because that existing file is what a running
    // save keeps open. A save without one has nothing to hold yet, which is the case of the next
    // test.
    const struct {
        const char* what;
        Mode first;
        bool earlier;  // an earlier report under the name
    } cases[] = {
        {"a city in progress", Mode::Direct, false},
        {"a city in progress over an earlier report", Mode::Direct, true},
        {"a creature's save under way", Mode::Replace, true},
    };
    for (const auto& c : cases) {
        for (Mode second : kModes) {
            for (const char* spelling : {"Städte", "STÄDTE", ".\\städte"}) {
                SCOPED_TRACE(std::string(c.what) + ", " + nameOf(second) + " " + spelling);
                TempFolder folder;
                if (c.earlier)
                    writeBytes(folder.path() / L"St\u00E4dte.txt", "EARLIER REPORT\r\n");
                HeldFiles held;
                ReportChannel first(c.first, held);
                first.open("Städte");
                first.writeLine("ERSTE KOPIE");
                first.flush();
                // With a Direct holder this is already the flushed first line, with a Replace
                // holder still the earlier report. In both cases the refused attempt must not
                // change it.
                const std::string before = readBytes(folder.path() / L"St\u00E4dte.txt");
                EXPECT_EQ(tryAsAnotherCopy(second, spelling), kHeld);
                EXPECT_EQ(readBytes(folder.path() / L"St\u00E4dte.txt"), before);
                first.close();
                EXPECT_EQ(readBytes(folder.path() / L"St\u00E4dte.txt"), "ERSTE KOPIE\r\n");
                EXPECT_EQ(wideEntries(folder.path()), std::vector<std::wstring>{L"St\u00E4dte.txt"});
                // The same spelling and mode now go through, so the refusal came from the open
                // report and not from the name.
                EXPECT_EQ(tryAsAnotherCopy(second, spelling), "");
            }
        }
    }
}

// A save that began before the file existed finds it made by a wizard of another copy: it gives
// way, and the wizard's file stays as it is.
TEST(ReportChannelOnWindows, ASaveGivesWayToAWizardOfAnotherCopyThatMadeTheFileMeanwhile)
{
    TempFolder folder;
    HeldFiles held;
    ReportChannel weapon(Mode::Replace, held);
    // No burg.txt exists yet, so this save has no file to keep open, and the other copy can create
    // BURG.txt unhindered.
    weapon.open("burg");
    weapon.writeLine("WAFFE");
    HeldFiles otherCopy;
    ReportChannel city(Mode::Direct, otherCopy);
    city.open("BURG");
    city.writeLine("STADT");
    city.flush();
    try {
        // The conflict appears here, when the finished report would have to take a place that was
        // free at open. The channel ends up closed, and its text does not reach the file.
        weapon.close();
        ADD_FAILURE() << "no ReportError thrown";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.reason(), kHeld);
    }
    EXPECT_FALSE(weapon.isOpen());
    city.close();
    EXPECT_EQ(readBytes(folder.path() / "BURG.txt"), "STADT\r\n");
    EXPECT_EQ(wideEntries(folder.path()), std::vector<std::wstring>{L"BURG.txt"});
}

// A file another program holds open for writing is no report of ours: the reason says so.
TEST(ReportChannelOnWindows, AFileAnotherProgramHoldsIsNamedAsSuch)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        TempFolder folder;
        writeBytes(folder.path() / "tabelle.txt", "EARLIER REPORT\r\n");
        // Mode r+b opens for reading and writing without truncating, and _SH_DENYWR keeps other
        // writers out. A Direct channel writes to its file as well, so write access alone cannot
        // mark the holder as a report.
        std::FILE* other = _wfsopen((folder.path() / "tabelle.txt").c_str(), L"r+b", _SH_DENYWR);
        // Stops the test at once, because the fclose further down needs a valid stream.
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(tryAsAnotherCopy(mode, "tabelle"), "Die Datei wird von einem anderen Programm benutzt. Bitte die Datei dort schließen und noch einmal speichern.");
        std::fclose(other);
        EXPECT_EQ(readBytes(folder.path() / "tabelle.txt"), "EARLIER REPORT\r\n");
    }
}
