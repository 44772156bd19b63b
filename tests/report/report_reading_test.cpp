#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>

#include "city/city_report.h"
#include "house/house_report.h"
#include "reader_test_helpers.h"
#include "report/report_lines.h"
#include "report/report_reading.h"
#include "temp_folder.h"

using vsk::ReportFormatError;
using vsk::ReportKind;
using namespace vsk::test;
namespace fs = std::filesystem;

TEST(ReportText, EncodingIsToldByTheBytes)
{
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"ASCII", "WAFFENNAME:  Dolch\r\n", "WAFFENNAME:  Dolch\r\n"},
        {"Windows-1252", "L\xC4NGE \x80 \x96 \xDF\xFF", "LÄNGE € – ßÿ"},
        {"UTF-8", "LÄNGE € – ß 🗡", "LÄNGE € – ß 🗡"},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBFLÄNGE", "LÄNGE"},
        {"byte-order mark before Windows-1252", "\xEF\xBB\xBFL\xC4NGE", "LÄNGE"},
        {"byte-order mark before ASCII", "\xEF\xBB\xBF" "Dolch", "Dolch"},
        {"UTF-8 with one stray byte", "LÄNGE \xC4", "LÃ\u201ENGE Ä"},
        {"overlong form", "\xC0\xAF", "À¯"},
        {"surrogate", "\xED\xA0\x80", "í\u00A0€"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "ô\uFFFD€€"},
        {"cut sequence", "\xE2\x82", "â\u201A"},
        {"bytes without a character", "\x81\x8D\x8F\x90\x9D", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"control characters stay", std::string("a\0b\tc\x7F", 6), std::string("a\0b\tc\x7F", 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vsk::decodeReportText(c.bytes), c.text);
    }
}

// Long texts are taken in runs of plain ASCII: each byte beyond ASCII, wherever it stands in
// such a run, still becomes its own character.
TEST(ReportText, EveryByteOfALongTextDecodedAsAlone)
{
    for (const std::string& padding : {std::string("ab"), std::string("Dolch, Schwert")}) {
        std::string bytes;
        std::string expected;
        for (int b = 0; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            bytes += padding + one;
            expected += padding + vsk::decodeReportText(one);
        }
        SCOPED_TRACE(padding);
        EXPECT_EQ(vsk::decodeReportText(bytes), expected);
        const std::string utf8 = padding + "Länge 🗡" + padding + "Ä";
        EXPECT_EQ(vsk::decodeReportText(utf8), utf8);
    }
}

TEST(ReportText, LinesEndAtEveryKindOfBreak)
{
    using Lines = std::vector<std::string_view>;
    const struct {
        const char* bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"\n", {""}},
        {"\r\r", {"", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\rb\nc\r\nd\n\re\r", {"a", "b", "c", "d", "", "e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(vsk::detail::reportLinesOf(c.bytes).lines, c.lines);
    }
}

TEST(ReportKinds, ToldByTheBanner)
{
    TempFolder folder;
    vsk::HeldFiles held;
    vsk::ReportChannel channel(vsk::ReportChannel::Mode::Direct, held);
    vsk::CityReport city{channel};
    city.begin("Karvensee", "2000", "stadt");
    channel.close();
    vsk::HouseReport house{channel};
    house.begin("haus");
    channel.close();
    const std::string weapon = weaponReportOf(vsk::WeaponSheet{});
    const std::string creature = creatureReportOf(vsk::CreatureSheet{});
    const std::string weaponBannerLine = linesOf(weapon)[0];

    const struct {
        const char* what;
        std::string bytes;
        ReportKind kind;
    } cases[] = {
        {"weapon report", weapon, ReportKind::Weapon},
        {"creature report", creature, ReportKind::Creature},
        {"city report", readBytes("stadt.txt"), ReportKind::City},
        {"house report", readBytes("haus.txt"), ReportKind::House},
        {"banner alone, no line end", weaponBannerLine, ReportKind::Weapon},
        {"UTF-8 with byte-order mark, LF", "\xEF\xBB\xBF" + utf8Of(weaponBannerLine) + "\n", ReportKind::Weapon},
        {"another maker notice", "******** VSK-CITY   Werkstatt am See ********\r\n", ReportKind::City},
        {"no maker notice", "******** VSK-HOUSE    ********\r\n", ReportKind::House},
        {"trailing spaces", "******** VSK-CREATURES   x ********   \r\n", ReportKind::Creature},
        {"a star too many", "********* VSK-CITY   x ********\r\n", ReportKind::Unknown},
        {"closing stars missing", "******** VSK-CITY   x\r\n", ReportKind::Unknown},
        {"banner on the second line", "\r\n" + weapon, ReportKind::Unknown},
        {"notes", "Einkaufsliste\r\n", ReportKind::Unknown},
        {"empty", "", ReportKind::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vsk::reportKindOf(c.bytes), c.kind);
        writeBytes("probe.txt", c.bytes);
        EXPECT_EQ(vsk::reportKindOfFile("probe.txt"), c.kind);
    }
    EXPECT_STREQ(vsk::reportKindName(ReportKind::City), "Stadtbericht");
    EXPECT_STREQ(vsk::reportKindName(ReportKind::Unknown), "");

    // A first line longer than any banner is not read to its end.
    writeBytes("lang.txt", std::string(8 * 1024 * 1024, '*'));
    EXPECT_EQ(vsk::reportKindOfFile("lang.txt"), ReportKind::Unknown);
}

TEST(ReportFile, ReadWhole)
{
    TempFolder folder;
    const std::string bytes = std::string("Zeile\r\n\0\xFF\x1A", 10) + std::string(3 * 1024 * 1024 + 7, 'x');
    writeBytes(utf8Path("Äxte und Beile.txt"), bytes);
    EXPECT_EQ(vsk::readReportFile("Äxte und Beile.txt"), bytes);
    writeBytes("leer.txt", "");
    EXPECT_EQ(vsk::readReportFile("leer.txt"), "");
}

TEST(ReportFile, SizeBound)
{
    TempFolder folder;
    writeBytes("genau.txt", "");
    fs::resize_file("genau.txt", vsk::kMaxReportFileSize);
    EXPECT_EQ(vsk::readReportFile("genau.txt").size(), vsk::kMaxReportFileSize);

    writeBytes("gross.txt", "");
    fs::resize_file("gross.txt", vsk::kMaxReportFileSize + 1);
    try {
        vsk::readReportFile("gross.txt");
        ADD_FAILURE() << "a file over the bound was read";
    } catch (const ReportFormatError& e) {
        EXPECT_EQ(e.line(), 0u);
        EXPECT_NE(e.reason().find("zu groß (mehr als 16 MiB)"), std::string::npos) << e.reason();
        EXPECT_NE(e.reason().find("16 MiB"), std::string::npos) << e.reason();
    }
    fs::resize_file("gross.txt", 40 * 1024 * 1024 + 300 * 1024);
    EXPECT_THROW(
        {
            try {
                vsk::readReportFile("gross.txt");
            } catch (const ReportFormatError& e) {
                EXPECT_NE(e.reason().find("(40,2 MiB)"), std::string::npos) << e.reason();
                throw;
            }
        },
        ReportFormatError);
}

TEST(ReportFile, RefusedWithAGermanReason)
{
    TempFolder folder;
    fs::create_directory("ordner.txt");
    struct Case {
        const char* what;
        std::string name;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"missing", "fehlt.txt", "Die Datei existiert nicht."},
        {"missing folder", "nirgends/fehlt.txt", "Die Datei existiert nicht."},
        {"folder", "ordner.txt", "Unter diesem Namen besteht ein Ordner, keine Datei."},
    };
#ifndef _WIN32
    // A pipe would block the reading until someone writes into it.
    ASSERT_EQ(::mkfifo("pipe.txt", 0600), 0);
    cases.push_back({"pipe", "pipe.txt", "Unter diesem Namen besteht keine gewöhnliche Datei, sondern eine Pipe, ein Socket oder ein Gerät."});
    writeBytes("geheim.txt", "x");
    ::chmod("geheim.txt", 0);
    cases.push_back({"not readable", "geheim.txt", "Zugriff verweigert: die Datei darf nicht gelesen werden."});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto read : {+[](const std::string& name) { vsk::readReportFile(name); },
                          +[](const std::string& name) { vsk::reportKindOfFile(name); }}) {
            try {
                read(c.name);
                ADD_FAILURE() << "read";
            } catch (const ReportFormatError& e) {
                EXPECT_EQ(e.reason(), c.reason);
                EXPECT_EQ(e.line(), 0u);
            }
        }
    }
}
