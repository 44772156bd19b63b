#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include "file_size_limit.h"
#endif
#include "channel_helpers.h"
#include "report/report_channel.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using vsk::HeldFiles;
using vsk::ReportChannel;
using vsk::ReportError;
using namespace vsk::test;

namespace {

// Content for a file that exists before the channel opens it. Its 28 bytes are longer than a
// replacement such as "NEU\r\n" with 5, so a save that did not cut off the old tail would show up
// in the byte comparison.
std::string previousReport()
{
    return "EARLIER REPORT\r\nstill here\r\n";
}

}  // namespace

// The suffix is appended without looking at the name: "a.txt" becomes "a.txt.txt" and an empty
// name gives ".txt". Blanks at either end stay, because trimming them would let two different
// names end up in one file.
TEST(ReportChannel, NamesTheFileBaseNamePlusTxtExactlyAsTyped)
{
    // The "%s %n $HOME" row would come out changed if the name passed through a format string or a
    // shell on its way to the file system.
    const struct {
        std::string baseName;
        std::string file;
    } cases[] = {
        {"Bericht", "Bericht.txt"},
        {"", ".txt"},
        {"a.txt", "a.txt.txt"},
        {"a ", "a .txt"},
        {" b", " b.txt"},
        {"Schwert Ä", "Schwert Ä.txt"},
#ifndef _WIN32
        // Characters Windows allows in no file name.
        {"a*b?c", "a*b?c.txt"},
        {"<>|:\"\\", "<>|:\"\\.txt"},
        // Names Windows keeps for its devices.
        {"nul", "nul.txt"},
        {"CON.txt", "CON.txt.txt"},
        {"com1 ", "com1 .txt"},
#endif
        {"%s %n $HOME", "%s %n $HOME.txt"},
        {"€ ½ ÿ", "€ ½ ÿ.txt"},
        {"-rf", "-rf.txt"},
    };
    for (Mode mode : kModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(mode)) + " '" + c.baseName + "'");
            TempFolder folder;
            HeldFiles held;
            ReportChannel channel(mode, held);
            channel.open(c.baseName);
            // Read while the channel is still open, because closing clears the name, as the
            // closeAll test below expects.
            EXPECT_EQ(channel.fileName(), c.file);
            channel.writeLine("x");
            channel.close();
            // Comparing the complete listing, rather than looking for the one file, also catches a
            // temporary file left behind in Replace mode.
            EXPECT_EQ(folder.entries(), Names{c.file});
            // The expected name is UTF-8, and on Windows a path built from a plain narrow string
            // is read in the system's own code page, hence the detour through utf8Path.
            EXPECT_EQ(readBytes(utf8Path(c.file)), "x\r\n");
        }
    }
}

// The folder part has to exist beforehand. open creates no folders, and the "missing folder" row
// further down expects a refusal.
TEST(ReportChannel, NameWithFolderPartIsUsedAsPath)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        TempFolder folder;
        fs::create_directory("sub");
        HeldFiles held;
        ReportChannel channel(mode, held);
        channel.open("sub/waffe");
        channel.writeLine("x");
        channel.close();
        // This listing does not descend into sub, so the folder is listed separately. Together the
        // two show that no temporary file stays behind on either level.
        EXPECT_EQ(folder.entries(), Names{"sub"});
        EXPECT_EQ(entriesOf("sub"), Names{"waffe.txt"});
        EXPECT_EQ(readBytes("sub/waffe.txt"), "x\r\n");
    }
}

// writeLine adds CR LF after the text and leaves a CR LF inside the text alone. A stream in text
// mode would fail here on Windows, where it turns LF into CR LF and the line end into CR CR LF.
TEST(ReportChannel, WritesLinesAsTextAndCrLfWithNothingElse)
{
    // No line gives zero bytes, whereas one empty line gives the two bytes 0D 0A. The row with
    // empty lines in a row expects 9 bytes: four line ends and the single x.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::string bytes;
    } cases[] = {
        {"no line at all", {}, ""},
        {"one empty line", {""}, "\r\n"},
        {"plain lines, no BOM", {"ab", "c"}, "ab\r\nc\r\n"},
        {"trailing spaces kept", {"WAFFENNAME:  ", "  "}, "WAFFENNAME:  \r\n  \r\n"},
        {"embedded CR LF makes two lines", {"eins\r\nzwei"}, "eins\r\nzwei\r\n"},
        {"TAB is byte 09", {"Scharfe Hiebwaffen\t"}, "Scharfe Hiebwaffen\t\r\n"},
        {"empty lines in a row", {"", "", "x", ""}, "\r\n\r\nx\r\n\r\n"},
    };
    for (Mode mode : kModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(mode)) + ": " + c.what);
            TempFolder folder;
            HeldFiles held;
            ReportChannel channel(mode, held);
            channel.open("r");
            for (const auto& line : c.lines)
                channel.writeLine(line);
            channel.close();
            EXPECT_EQ(readBytes("r.txt"), c.bytes);
        }
    }
}

// A single line of 300000 bytes followed by 20000 short ones makes a file of 548892 bytes, enough
// to overrun an ordinary buffer many times. A piece lost or written twice at a buffer boundary
// would break the comparison.
TEST(ReportChannel, LongLinesAndManyLinesArriveWhole)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        TempFolder folder;
        HeldFiles held;
        ReportChannel channel(mode, held);
        const std::string longLine(300000, 'w');
        std::string expected = longLine + "\r\n";
        channel.open("lang");
        channel.writeLine(longLine);
        for (int i = 0; i < 20000; ++i) {
            channel.writeLine("Zeile " + std::to_string(i));
            expected += "Zeile " + std::to_string(i) + "\r\n";
        }
        channel.close();
        EXPECT_EQ(readBytes("lang.txt"), expected);
    }
}

// Checks the conversion function by itself and then the same texts through a channel, so that a
// fault in the encoding can be told from one in the writing.
TEST(ReportChannel, EncodesWindows1252OneBytePerCharacter)
{
    const struct {
        const char* utf8;
        std::string bytes;
    } cases[] = {
        {"Ä", "\xC4"}, {"Ö", "\xD6"}, {"Ü", "\xDC"}, {"ä", "\xE4"}, {"ö", "\xF6"}, {"ü", "\xFC"}, {"ß", "\xDF"},
        {"LÄNGE DER WAFFE:  ", "\x4C\xC4\x4E\x47\x45\x20\x44\x45\x52\x20\x57\x41\x46\x46\x45\x3A\x20\x20"},
        {"€", "\x80"}, {"‚", "\x82"}, {"„", "\x84"}, {"…", "\x85"}, {"‰", "\x89"}, {"Š", "\x8A"}, {"Œ", "\x8C"},
        {"Ž", "\x8E"}, {"‘", "\x91"}, {"’", "\x92"}, {"“", "\x93"}, {"”", "\x94"}, {"•", "\x95"}, {"–", "\x96"},
        {"—", "\x97"}, {"˜", "\x98"}, {"™", "\x99"}, {"š", "\x9A"}, {"›", "\x9B"}, {"œ", "\x9C"}, {"ž", "\x9E"},
        {"Ÿ", "\x9F"}, {"\xC2\xA0", "\xA0"}, {"«»", "\xAB\xBB"}, {"ÿ", "\xFF"}, {"\x01~\x7F", "\x01~\x7F"},
        // Characters Windows-1252 lacks: one '?' each.
        {"Ω", "?"}, {"中文", "??"}, {"😀", "?"}, {"\xC2\x81", "?"}, {"\xC2\x9D", "?"}, {"a\xE2\x82\xACΩb", "a\x80?b"},
        {"ı", "?"}, {"Ł", "?"},
    };
    TempFolder folder;
    HeldFiles held;
    ReportChannel channel(Mode::Replace, held);
    std::string expected;
    channel.open("kodierung");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(vsk::toWindows1252(c.utf8), c.bytes);
        channel.writeLine(c.utf8);
        expected += c.bytes + "\r\n";
    }
    channel.close();
    EXPECT_EQ(readBytes("kodierung.txt"), expected);
}

// From A0 to FF the Windows-1252 byte has the same value as the Unicode code point, so the loop
// needs no table.
TEST(ReportChannel, EveryLatin1CharacterIsItsOwnByte)
{
    for (unsigned c = 0xA0; c <= 0xFF; ++c) {
        // Builds the two-byte UTF-8 form by hand: the lead byte takes the bits above the low six,
        // the second byte the low six. For C4 (Ä) that is C0 | 03 = C3 and 80 | 04 = 84.
        const std::string utf8{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        EXPECT_EQ(vsk::toWindows1252(utf8), std::string(1, static_cast<char>(c))) << "U+" << std::hex << c;
    }
}

// The first version has 50 lines of 26 bytes, 1300 in total, and the second has 6 bytes, so a
// leftover would be plain to see. Both go through the same channel object, which shows that close
// leaves it ready for another open.
TEST(ReportChannel, ASecondReportOfTheSameNameReplacesTheFirstCompletely)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        TempFolder folder;
        HeldFiles held;
        ReportChannel channel(mode, held);
        channel.open("a");
        for (int i = 0; i < 50; ++i)
            channel.writeLine("eine lange erste Fassung");
        channel.close();
        channel.open("a");
        channel.writeLine("kurz");
        channel.close();
        EXPECT_EQ(readBytes("a.txt"), "kurz\r\n");
        EXPECT_EQ(folder.entries(), Names{"a.txt"});
    }
}

// Closing must be harmless without a report, so that a caller can clean up without asking isOpen
// first. The second half repeats this for a channel that had a report and lost it through
// closeAll.
TEST(ReportChannel, CloseAndCloseAllOnAClosedChannelDoNothing)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        TempFolder folder;
        HeldFiles held;
        ReportChannel channel(mode, held);
        EXPECT_NO_THROW(channel.close());
        EXPECT_NO_THROW(channel.closeAll());
        // A close without a report must not create a file either, not even one with an empty base
        // name.
        EXPECT_TRUE(folder.entries().empty());

        channel.open("a");
        channel.writeLine("x");
        // closeAll finishes an open report as close does: the line reaches the file and the name
        // is cleared.
        channel.closeAll();
        EXPECT_FALSE(channel.isOpen());
        EXPECT_EQ(channel.fileName(), "");
        EXPECT_NO_THROW(channel.close());
        EXPECT_NO_THROW(channel.closeAll());
        EXPECT_EQ(readBytes("a.txt"), "x\r\n");
        EXPECT_EQ(folder.entries(), Names{"a.txt"});
    }
}

// The program's end: closeAll on any channel closes every channel of its set, each keeping
// what it holds, and leaves the channels of another set alone.
TEST(ReportChannel, CloseAllClosesEveryChannelOfItsSet)
{
    TempFolder folder;
    HeldFiles held;
    HeldFiles others;
    ReportChannel weapon(Mode::Replace, held);
    ReportChannel city(Mode::Direct, held);
    ReportChannel house(Mode::Direct, held);
    ReportChannel elsewhere(Mode::Direct, others);
    weapon.open("waffe");
    weapon.writeLine("Waffe");
    city.open("stadt");
    city.writeLine("Stadt");
    elsewhere.open("anders");
    weapon.closeAll();
    EXPECT_FALSE(weapon.isOpen());
    EXPECT_FALSE(city.isOpen());
    EXPECT_FALSE(house.isOpen());
    EXPECT_TRUE(elsewhere.isOpen());
    EXPECT_EQ(readBytes("waffe.txt"), "Waffe\r\n");
    EXPECT_EQ(readBytes("stadt.txt"), "Stadt\r\n");
    {
        // A channel gone leaves the set.
        ReportChannel gone(Mode::Direct, held);
    }
    EXPECT_NO_THROW(city.closeAll());
    elsewhere.close();
}

// A closed wizard page: written page by page, the file keeps what was written; written aside
// (an opened report being edited), the earlier file stays as it was and nothing is left.
TEST(ReportChannel, AbandonKeepsWhatWasWrittenOrTheEarlierFile)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        TempFolder folder;
        writeBytes("stadt.txt", "vorher\r\n");
        HeldFiles held;
        ReportChannel channel(mode, held);
        channel.open("stadt");
        channel.writeLine("neu");
        channel.flush();
        channel.abandon();
        EXPECT_FALSE(channel.isOpen());
        EXPECT_EQ(readBytes("stadt.txt"), mode == Mode::Direct ? "neu\r\n" : "vorher\r\n");
        EXPECT_EQ(folder.entries(), Names{"stadt.txt"});
        EXPECT_NO_THROW(channel.abandon());
        channel.open("stadt");  // the file is no longer held
        channel.close();
    }
}

// A line without an open report must throw instead of vanishing silently. No file is involved, so
// the test asks just for a reason and for an untouched folder.
TEST(ReportChannel, WriteLineOnAClosedChannelIsAnError)
{
    TempFolder folder;
    HeldFiles held;
    ReportChannel channel(Mode::Direct, held);
    const ReportError error = errorOf([&] { channel.writeLine("x"); });
    EXPECT_FALSE(error.reason().empty());
    EXPECT_TRUE(folder.entries().empty());
}

TEST(ReportChannel, OpenWhileOpenIsRefusedAndTheFirstReportGoesOn)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        TempFolder folder;
        HeldFiles held;
        ReportChannel channel(mode, held);
        channel.open("erste");
        channel.writeLine("1");
        // The refusal has to come before the channel changes its state. The error carries the new
        // name in fileName() and the one in the way inside the reason, and the final listing shows
        // that zweite.txt was not created.
        const ReportError error = errorOf([&] { channel.open("zweite"); });
        EXPECT_EQ(error.fileName(), "zweite.txt");
        EXPECT_NE(error.reason().find("erste.txt"), std::string::npos) << error.reason();
        EXPECT_TRUE(channel.isOpen());
        EXPECT_EQ(channel.fileName(), "erste.txt");
        channel.writeLine("2");
        channel.close();
        EXPECT_EQ(readBytes("erste.txt"), "1\r\n2\r\n");
        EXPECT_EQ(folder.entries(), Names{"erste.txt"});
    }
}

TEST(ReportChannel, AFileHeldByAnotherChannelIsRefused)
{
    TempFolder folder;
    fs::create_directory("sub");
    // The registry is declared before the channels and so is destroyed after them, which lets a
    // channel still give back its claim while it is being destroyed.
    HeldFiles held;
    // The three channels share one registry. The holder is Direct, and the two challengers cover
    // both modes, weapon for Replace and house for Direct.
    ReportChannel city(Mode::Direct, held);
    ReportChannel weapon(Mode::Replace, held);
    ReportChannel house(Mode::Direct, held);
    city.open("sub/stadt");
    city.writeLine("Stadt 1");
    // Puts the first line on disk before the challengers try. A Direct open that truncated the
    // file before consulting the registry would wipe out this line, and the comparison after the
    // loop would fail.
    city.flush();
    // Four spellings of one file: plain, with a leading "./", by way of "sub/..", and absolute.
    // Comparing typed names would catch just the first, so the claim has to rest on the file
    // meant. The error still repeats the spelling as typed.
    for (const std::string& spelling : Names{"sub/stadt", "./sub/stadt", "sub/../sub/stadt", (folder.path() / "sub/stadt").string()}) {
        SCOPED_TRACE(spelling);
        const ReportError error = errorOf([&] { weapon.open(spelling); });
        EXPECT_EQ(error.fileName(), spelling + ".txt");
        EXPECT_FALSE(weapon.isOpen());
        EXPECT_THROW(house.open(spelling), ReportError);
        EXPECT_FALSE(house.isOpen());
    }
    // Other files stay free, and the city's file goes on untouched.
    weapon.open("sub/waffe");
    weapon.writeLine("Waffe");
    weapon.close();
    city.writeLine("Stadt 2");
    city.close();
    EXPECT_EQ(readBytes("sub/stadt.txt"), "Stadt 1\r\nStadt 2\r\n");
    EXPECT_EQ(readBytes("sub/waffe.txt"), "Waffe\r\n");
    EXPECT_EQ(entriesOf("sub"), (Names{"stadt.txt", "waffe.txt"}));
    // Once closed, the file is free again.
    weapon.open("sub/stadt");
    weapon.writeLine("neu");
    weapon.close();
    EXPECT_EQ(readBytes("sub/stadt.txt"), "neu\r\n");
}

TEST(ReportChannel, DirectLinesAreOnDiskAfterFlushAndStayAfterClose)
{
    TempFolder folder;
    HeldFiles held;
    ReportChannel channel(Mode::Direct, held);
    channel.open("stadt");
    EXPECT_EQ(readBytes("stadt.txt"), "");
    channel.writeLine("Banner");
    channel.writeLine("");
    // Lines may sit in a buffer until flush, so the file is read back after it and not directly
    // after writeLine.
    channel.flush();
    EXPECT_EQ(readBytes("stadt.txt"), "Banner\r\n\r\n");
    channel.writeLine("Tempel");
    channel.flush();
    EXPECT_EQ(readBytes("stadt.txt"), "Banner\r\n\r\nTempel\r\n");
    // Abandoned: the file keeps what was written so far.
    channel.close();
    EXPECT_EQ(readBytes("stadt.txt"), "Banner\r\n\r\nTempel\r\n");
    EXPECT_EQ(folder.entries(), Names{"stadt.txt"});
}

// In Direct mode the earlier report is gone as soon as open returns, and closing without a line
// does not bring it back. Replace differs here, as the next test shows.
TEST(ReportChannel, DirectOpenTruncatesAnExistingFile)
{
    TempFolder folder;
    writeBytes("stadt.txt", previousReport());
    HeldFiles held;
    ReportChannel channel(Mode::Direct, held);
    channel.open("stadt");
    EXPECT_EQ(readBytes("stadt.txt"), "");
    channel.close();
    EXPECT_EQ(readBytes("stadt.txt"), "");
}

TEST(ReportChannel, ReplaceKeepsTheEarlierReportUntilCloseAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    writeBytes("waffe.txt", previousReport());
#ifndef _WIN32
    ::chmod("waffe.txt", 0640);
#endif
    // The mode 0640 set above is narrower than the 0644 a new file gets under the common umask
    // 022. Finding it again after close shows that the new file took over the old one's
    // permissions.
    HeldFiles held;
    ReportChannel channel(Mode::Replace, held);
    channel.open("waffe");
    channel.writeLine("NEU");
    // In Replace mode flush must not publish anything: the bytes read next are still those of the
    // earlier report.
    channel.flush();
    EXPECT_EQ(readBytes("waffe.txt"), previousReport());
    channel.close();
    EXPECT_EQ(readBytes("waffe.txt"), "NEU\r\n");
    EXPECT_EQ(folder.entries(), Names{"waffe.txt"});
#ifndef _WIN32
    // A plain save keeps the file's permissions; so does the renamed one.
    EXPECT_EQ(fs::status("waffe.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
}

// A refused open has to leave the folder as it was and the channel usable. The read-only rows need
// an ordinary user, because root is not bound by these permission bits.
TEST(ReportChannel, RefusedOpensNameTheFileAndTheReason)
{
    // On POSIX a rename over a read-only file succeeds when its folder is writable. For the
    // "read-only file" row Replace therefore has to test the file itself and cannot wait for the
    // rename to fail. The name of 300 characters grows to 304 with the suffix, beyond the 255 that
    // common file systems allow.
    const struct {
        const char* what;
        // Runs once the TempFolder exists and before the channel is built, so the relative paths
        // it creates land in that folder.
        std::function<void()> prepare;
        // A std::string and not a C string, because two rows contain a NUL. They are built with an
        // explicit length, as in std::string("a\0b", 3); without it the text would end at the NUL.
        std::string baseName;
        // Compared as a whole, so changing the wording in the channel means changing it here.
        // Control characters without a German word of their own appear as a code point, 1B as
        // U+001B.
        std::string reason;
        std::string earlierFile;  // must survive unchanged
    } cases[] = {
        {"missing folder", [] {}, "fehlt/waffe", "Der Ordner existiert nicht.", ""},
        {"read-only file", [] { writeBytes("waffe.txt", previousReport()); ::chmod("waffe.txt", 0444); }, "waffe",
         "Zugriff verweigert: die Datei oder der Ordner ist schreibgeschützt.", "waffe.txt"},
#ifndef _WIN32
        // A folder's read-only mark keeps no file out on Windows.
        {"read-only folder, new file", [] { fs::create_directory("ro"); ::chmod("ro", 0555); }, "ro/waffe",
         "Zugriff verweigert: die Datei oder der Ordner ist schreibgeschützt.", ""},
        {"read-only folder, read-only file",
         [] { fs::create_directory("ro"); writeBytes("ro/waffe.txt", previousReport()); ::chmod("ro/waffe.txt", 0444); ::chmod("ro", 0555); },
         "ro/waffe", "Zugriff verweigert: die Datei oder der Ordner ist schreibgeschützt.", "ro/waffe.txt"},
#endif
        {"name too long", [] {}, std::string(300, 'x'), "Der Dateiname ist zu lang.", ""},
        {"folder of that name", [] { fs::create_directory("ordner.txt"); }, "ordner",
         "Unter diesem Namen besteht bereits ein Ordner.", ""},
#ifndef _WIN32
        // Windows finds no such path.
        {"a file as folder", [] { writeBytes("datei", "x"); }, "datei/waffe", "Ein Teil des Pfades ist kein Ordner.", ""},
#endif
        {"NUL in the name", [] {}, std::string("a\0b", 3),
         "Der Dateiname enthält ein Nullzeichen; Steuerzeichen sind in Dateinamen nicht erlaubt.", ""},
        {"NUL at the end", [] {}, std::string("a\0", 2),
         "Der Dateiname enthält ein Nullzeichen; Steuerzeichen sind in Dateinamen nicht erlaubt.", ""},
        {"line feed", [] {}, "neu\nname",
         "Der Dateiname enthält einen Zeilenumbruch; Steuerzeichen sind in Dateinamen nicht erlaubt.", ""},
        {"carriage return", [] {}, "neu\r", "Der Dateiname enthält einen Zeilenumbruch; Steuerzeichen sind in Dateinamen nicht erlaubt.", ""},
        {"TAB", [] {}, "a\tb", "Der Dateiname enthält einen Tabulator; Steuerzeichen sind in Dateinamen nicht erlaubt.", ""},
        {"escape", [] {}, "\x1b[31m", "Der Dateiname enthält das Steuerzeichen U+001B; Steuerzeichen sind in Dateinamen nicht erlaubt.", ""},
        {"DEL", [] {}, "a\x7f", "Der Dateiname enthält das Steuerzeichen U+007F; Steuerzeichen sind in Dateinamen nicht erlaubt.", ""},
        {"unit separator", [] {}, "a\x1f", "Der Dateiname enthält das Steuerzeichen U+001F; Steuerzeichen sind in Dateinamen nicht erlaubt.", ""},
        {"an earlier file beside a name with a line feed",
         [] { writeBytes("waffe.txt", previousReport()); }, "waffe.txt\nwaffe",
         "Der Dateiname enthält einen Zeilenumbruch; Steuerzeichen sind in Dateinamen nicht erlaubt.", "waffe.txt"},
#ifndef _WIN32
        {"links in a loop", [] { fs::create_symlink("b.txt", "a.txt"); fs::create_symlink("a.txt", "b.txt"); }, "a",
         "Die Verknüpfungen unter diesem Namen führen im Kreis oder zu tief.", ""},
        {"a link to itself", [] { fs::create_symlink("selbst.txt", "selbst.txt"); }, "selbst",
         "Die Verknüpfungen unter diesem Namen führen im Kreis oder zu tief.", ""},
#endif
    };
    for (Mode mode : kModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(mode)) + ": " + c.what);
            TempFolder folder;
            c.prepare();
            // Taken after prepare, so that the files a row sets up count as its starting state.
            const Names before = folder.entries();
            HeldFiles held;
            ReportChannel channel(mode, held);
            const ReportError error = errorOf([&] { channel.open(c.baseName); });
            // The name comes back whole, control characters included: for the three characters
            // with a NUL in the middle, seven bytes are compared.
            EXPECT_EQ(error.fileName(), c.baseName + ".txt");
            EXPECT_EQ(error.reason(), c.reason);
            // what() returns a C string, so a NUL in the name could end the copied text before the
            // reason is reached. Those rows skip this check.
            if (c.baseName.find('\0') == std::string::npos) {
                EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos);
            }
            EXPECT_FALSE(channel.isOpen());
            // The refusal may leave behind neither an empty target nor a temporary file.
            EXPECT_EQ(folder.entries(), before);
            if (!c.earlierFile.empty()) {
                EXPECT_EQ(readBytes(c.earlierFile), previousReport());
            }
            // The refused file is not held: a later open of a good name works.
            EXPECT_NO_THROW(channel.open("gut"));
            channel.close();
        }
    }
}

// Read-only folders, file-size limits and links: Linux only (a folder's read-only mark keeps no
// file out on Windows, there is no file-size limit, and links need rights an ordinary user lacks).
#ifndef _WIN32
TEST(ReportChannel, ReplaceWritesInPlaceWhenOnlyTheFolderRefusesNewFiles)
{
    TempFolder folder;
    fs::create_directory("ro");
    writeBytes("ro/waffe.txt", previousReport());
    ::chmod("ro", 0555);
    // Mode 0555 allows existing files to be opened but no name to be added, so a temporary file
    // beside the target is impossible. waffe.txt itself is still writable, and the channel falls
    // back to writing into it.
    HeldFiles held;
    ReportChannel channel(Mode::Replace, held);
    channel.open("ro/waffe");
    channel.writeLine("NEU");
    channel.close();
    EXPECT_EQ(readBytes("ro/waffe.txt"), "NEU\r\n");
    EXPECT_EQ(entriesOf("ro"), Names{"waffe.txt"});
}

// A write that fails: the file-size limit turns into EFBIG (SIGXFSZ is ignored by the test main).
TEST(ReportChannel, ReplaceFailedWriteKeepsTheEarlierReportAndClosesTheChannel)
{
    // A line takes 42 bytes with its CR LF. Ten lines make 420 bytes, above the limit of 100 but
    // few enough to wait in a buffer until close; 20000 lines make 840000 bytes and fail on the
    // way.
    const struct {
        const char* what;
        int lines;  // a few lines fail at close, many lines already at writeLine
    } cases[] = {{"fails at close", 10}, {"fails while writing", 20000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeBytes("waffe.txt", previousReport());
        HeldFiles held;
        ReportChannel channel(Mode::Replace, held);
        // Declared outside the inner block so that the error can be examined after the limit is
        // lifted.
        ReportError error("", "");
        {
            // A file-size limit applies to the whole process, so the block confines it to the
            // save. The open further down and the test's own output are then not affected.
            FileSizeLimit limit(100);
            // Open, writing and close share one lambda, so the test does not depend on which call
            // reports the failure.
            error = errorOf([&] {
                channel.open("waffe");
                for (int i = 0; i < c.lines; ++i)
                    channel.writeLine("BESCHREIBUNG DER WAFFE:  eine Zeile Text");
                channel.close();
            });
        }
        EXPECT_EQ(error.fileName(), "waffe.txt");
        EXPECT_EQ(error.reason(), "Die Datei überschreitet die erlaubte Dateigröße.");
        EXPECT_FALSE(channel.isOpen());
        // The new text is kept apart from the target until close, so a failed write leaves the
        // earlier report whole. The listing shows that the partial text is removed as well.
        EXPECT_EQ(readBytes("waffe.txt"), previousReport());
        EXPECT_EQ(folder.entries(), Names{"waffe.txt"});
        // The file is free again for the next try.
        ReportChannel other(Mode::Direct, held);
        EXPECT_NO_THROW(other.open("waffe"));
        other.close();
    }
}

TEST(ReportChannel, DirectFailedWriteKeepsWhatReachedTheFile)
{
    TempFolder folder;
    HeldFiles held;
    ReportChannel channel(Mode::Direct, held);
    ReportError error("", "");
    {
        FileSizeLimit limit(30);
        channel.open("stadt");
        channel.writeLine("Banner");
        channel.flush();
        // The failure may surface at writeLine or at flush, depending on buffering, so both calls
        // are covered.
        error = errorOf([&] {
            channel.writeLine("eine Zeile, die nicht mehr passt");
            channel.flush();
        });
    }
    EXPECT_EQ(error.fileName(), "stadt.txt");
    EXPECT_EQ(error.reason(), "Die Datei überschreitet die erlaubte Dateigröße.");
    EXPECT_FALSE(channel.isOpen());
    // The limit cut the second line; it is taken back, and the first stays whole.
    EXPECT_EQ(readBytes("stadt.txt"), "Banner\r\n");
    EXPECT_EQ(folder.entries(), Names{"stadt.txt"});
    // The failed write has closed the channel, so a further line is refused instead of being added
    // after the lost one.
    EXPECT_THROW(channel.writeLine("x"), ReportError);
}

// A plain rename onto link.txt would replace the link with a file and leave echt.txt as it was.
// Replace therefore has to follow the link first and exchange the file it leads to.
TEST(ReportChannel, ALinkIsSavedThroughAndStaysALink)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        TempFolder folder;
        fs::create_directory("ablage");
        writeBytes("ablage/echt.txt", previousReport());
        // Owner-only permissions differ from what a new file usually gets, so the check after
        // close can tell whether they were carried over.
        fs::permissions("ablage/echt.txt", fs::perms::owner_read | fs::perms::owner_write);
        fs::create_symlink("ablage/echt.txt", "link.txt");
        HeldFiles held;
        ReportChannel channel(mode, held);
        channel.open("link");
        channel.writeLine("neu");
        channel.close();
        EXPECT_TRUE(fs::is_symlink("link.txt"));
        EXPECT_EQ(readBytes("ablage/echt.txt"), "neu\r\n");
        EXPECT_EQ(fs::status("ablage/echt.txt").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(entriesOf("ablage"), Names{"echt.txt"});
    }
}
#endif

TEST(ReportChannel, DestroyingAnOpenChannelKeepsItsLines)
{
    TempFolder folder;
    HeldFiles held;
    {
        // The scope ends without flush or close, so the destructor has to write the pending line
        // and release the file.
        ReportChannel channel(Mode::Direct, held);
        channel.open("haus");
        channel.writeLine("Banner");
    }
    EXPECT_EQ(readBytes("haus.txt"), "Banner\r\n");
    // A second channel on the same registry can open haus.txt just if the destroyed one gave back
    // its claim.
    ReportChannel next(Mode::Direct, held);
    EXPECT_NO_THROW(next.open("haus"));
}
