// Random and damaged bytes for the four readers: nothing may crash, hang or throw anything but
// ReportFormatError, and whatever a reader takes must obey the law when written again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "reader_test_helpers.h"
#include "report/report_reading.h"
#include "sheet_generator.h"
#include "temp_folder.h"
#include "wizard_sheets.h"

using vsk::CreatureSheet;
using vsk::ReportFormatError;
using vsk::WeaponSheet;
using namespace vsk::test;

namespace {

class Mutator {
public:
    Mutator(std::mt19937& random, const std::vector<std::string>& pool) : random_(random), pool_(pool) {}

    std::string mutated(std::string bytes)
    {
        for (unsigned k = 1 + below(4); k > 0; --k)
            bytes = once(std::move(bytes));
        return bytes;
    }

private:
    unsigned below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<unsigned>(0, static_cast<unsigned>(n - 1))(random_); }
    std::size_t position(const std::string& bytes) { return below(bytes.size() + 1); }

    std::string once(std::string bytes)
    {
        std::vector<std::string> lines = linesOf(bytes);
        const std::size_t line = below(lines.size());
        switch (below(13)) {
        case 0:  // a bit flipped
            if (!bytes.empty())
                bytes[below(bytes.size())] ^= static_cast<char>(1u << below(8));
            return bytes;
        case 1:  // a byte of any value
            if (!bytes.empty())
                bytes[below(bytes.size())] = static_cast<char>(below(256));
            return bytes;
        case 2:  // cut short
            return bytes.substr(0, position(bytes));
        case 3: {  // line ends and zero bytes put in
            static const std::string inserts[] = {"\r", "\n", "\r\n", std::string(1, '\0'), "\r\r\n", "\n\r"};
            return bytes.insert(position(bytes), inserts[below(std::size(inserts))]);
        }
        case 4: {  // random bytes put in
            std::string noise;
            for (unsigned n = 1 + below(16); n > 0; --n)
                noise += static_cast<char>(below(256));
            return bytes.insert(position(bytes), noise);
        }
        case 5:  // lines doubled
            if (!lines.empty())
                lines.insert(lines.begin() + static_cast<long>(line), lines.begin() + static_cast<long>(line),
                             lines.begin() + static_cast<long>(std::min(lines.size(), line + 1 + below(5))));
            break;
        case 6:  // lines taken away
            if (!lines.empty())
                lines.erase(lines.begin() + static_cast<long>(line),
                            lines.begin() + static_cast<long>(std::min(lines.size(), line + 1 + below(3))));
            break;
        case 7:  // two lines swapped
            if (!lines.empty())
                std::swap(lines[line], lines[below(lines.size())]);
            break;
        case 8:  // a line of another report put in
            if (!pool_.empty())
                lines.insert(lines.begin() + static_cast<long>(line), cp1252(pool_[below(pool_.size())]));
            break;
        case 9:  // a line replaced by one of another report
            if (!pool_.empty() && !lines.empty())
                lines[line] = cp1252(pool_[below(pool_.size())]);
            break;
        case 10:  // spaces at a line's end taken away or added
            if (!lines.empty())
                lines[line] = below(2) ? trimmedRight(lines[line]) : lines[line] + std::string(below(3), ' ') + "\t";
            break;
        case 11:  // saved as UTF-8 or with a byte-order mark
            return below(2) ? utf8Of(bytes) : "\xEF\xBB\xBF" + bytes;
        default:  // LF line ends, perhaps no last one
            return joined(lines, "\n", below(2));
        }
        return joined(lines, "\r\n", below(8) != 0);
    }

    std::mt19937& random_;
    const std::vector<std::string>& pool_;
};

// Feeds the bytes to the four readers. Returns how many took them; fails on anything but a
// ReportFormatError and, for bytes taken, unless writing the sheet, reading it and writing
// again gives the same bytes.
int readBoth(const std::string& bytes, const std::string& where, bool checkLaw)
{
    int taken = 0;
    const auto tryRead = [&](auto read, auto write, const char* kind) {
        try {
            auto sheet = read(bytes);
            ++taken;
            EXPECT_EQ(sheet.fileName, "") << where;
            if (!checkLaw)
                return;
            const std::string first = write(sheet);
            const std::string second = write(read(first));
            EXPECT_EQ(second, first) << where << ", " << kind << ": " << firstDifference(first, second);
        } catch (const ReportFormatError& e) {
            EXPECT_FALSE(e.reason().empty()) << where;
        } catch (const std::exception& e) {
            ADD_FAILURE() << where << ", " << kind << ": " << e.what();
        }
    };
    tryRead(vsk::readWeaponReport, weaponReportOf, "weapon");
    tryRead(vsk::readCreatureReport, creatureReportOf, "creature");
    tryRead(vsk::readCityReport, cityReportOf, "city");
    tryRead(vsk::readHouseReport, houseReportOf, "house");
    vsk::reportKindOf(bytes);
    return taken;
}

}  // namespace

TEST(ReportFuzz, DamagedReports)
{
    TempFolder folder;
    const std::uint32_t seed = testSeed(4711);
    SheetGenerator generate(seed, reportLinesForPasting(WeaponSheet{}, CreatureSheet{}));
    WizardSheetGenerator wizard(generate);
    std::vector<std::string> reports;
    for (int i = 0; i < 40; ++i) {
        reports.push_back(weaponReportOf(generate.weapon()));
        reports.push_back(creatureReportOf(generate.creature()));
        // The wizards' reports finished, and stopped after a step.
        const vsk::CitySheet city = wizard.city();
        reports.push_back(walkedReport(city, i % 2 ? std::string::npos : 1 + generate.below(unsigned(stepCount(city)))));
        const vsk::HouseSheet house = wizard.house();
        reports.push_back(walkedReport(house, i % 2 ? std::string::npos : 1 + generate.below(unsigned(stepCount(house)))));
    }
    std::vector<std::string> pool = reportLinesForPasting(generate.weapon(), generate.creature());
    for (const std::string& bytes : {walkedReport(wizard.city()), walkedReport(wizard.house())})
        for (const std::string& line : linesOf(bytes))
            pool.push_back(utf8Of(line));
    Mutator mutate(generate.random(), pool);
    int taken = 0, lawChecks = 0;
    for (int i = 0; i < 16000 && !HasFailure(); ++i) {
        const std::string bytes = mutate.mutated(reports[generate.below(static_cast<unsigned>(reports.size()))]);
        const bool checkLaw = lawChecks < 2000;
        const int t = readBoth(bytes, "seed " + std::to_string(seed) + ", case " + std::to_string(i), checkLaw);
        taken += t;
        lawChecks += checkLaw && t > 0;
    }
    // Most damage hits a value or a line end and leaves a report; some does not.
    EXPECT_GT(taken, 1000);
    EXPECT_LT(taken, 16000);
}

TEST(ReportFuzz, RandomBytes)
{
    const std::uint32_t seed = testSeed(815);
    std::mt19937 random(seed);
    const std::string alphabet = std::string("\r\n\t *:\0", 7) + "AEIOUaeiou\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xC3\xA4\xEF\xBB\xBF";
    for (int i = 0; i < 4000 && !HasFailure(); ++i) {
        std::string bytes(std::uniform_int_distribution<std::size_t>(0, 2000)(random), '\0');
        const bool fromAlphabet = i % 2 == 0;
        for (char& c : bytes)
            c = fromAlphabet ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
        // Half of them after a real banner, so that the readers go past the first line.
        if (i % 4 < 2) {
            const std::string banners[] = {weaponBanner(), creatureBanner(), cityBanner(), houseBanner()};
            bytes = cp1252(banners[(i / 4) % 4]) + "\r\n" + bytes;
        }
        readBoth(bytes, "seed " + std::to_string(seed) + ", case " + std::to_string(i), false);
    }
}

// Inputs near the size bound that would take hours if a reader went over its lines again
// for every line: they must simply be refused, or read, within the test's time.
TEST(ReportFuzz, LargeInputsAreReadInOnePass)
{
    TempFolder folder;
    const std::string weaponTop = weaponReportOf(WeaponSheet{}).substr(0, weaponReportOf(WeaponSheet{}).find("\r\n\r\n\r\n\r\nSPIEL") + 2);
    const std::vector<std::string> weaponLinesOfEmpty = linesOf(weaponReportOf(WeaponSheet{}));
    // Lines from the three empty lines after the description up to, not including, the
    // trade remarks' label: a place where the reader must try the rest of the report.
    std::string almostMiddle;
    for (std::size_t i = 12; i < 32; ++i)
        almostMiddle += weaponLinesOfEmpty[i] + "\r\n";
    const std::string creature = creatureReportOf(CreatureSheet{});
    const std::string creatureTop = creature.substr(0, creature.find("\r\n") + 2) + "\r\n\r\n\r\n\r\nALLGEMEINE KREATURINFORMATIONEN:\r\n\r\n"
                                                                                 "NAME DER KREATUR: \r\nBESCHREIBUNG DER KREATUR: \r\n";
    const std::size_t big = 12 * 1024 * 1024;
    const auto repeated = [big](const std::string& piece) {
        std::string out;
        out.reserve(big + piece.size());
        while (out.size() < big)
            out += piece;
        return out;
    };
    const struct {
        const char* what;
        std::string bytes;
        int taken;
    } cases[] = {
        {"weapon description of middle parts that almost fit", weaponTop + repeated(almostMiddle), 0},
        {"weapon description of middle parts, then the real rest", weaponTop + repeated(almostMiddle) + weaponReportOf(WeaponSheet{}).substr(weaponTop.size()), 1},
        {"weapon report of empty lines", weaponTop + repeated("\r\n"), 0},
        {"weapon report of lone CRs", weaponTop + repeated("\r"), 0},
        {"one long line", weaponTop + repeated("Klinge ") + "\r\n" + weaponReportOf(WeaponSheet{}).substr(weaponTop.size()), 1},
        {"creature description without empty lines", creatureTop + repeated("Die Kreatur ist untot.\r\n"), 0},
        {"creature description of sections", creatureTop + repeated("\r\n\r\n\r\nRASSE DER KREATUR:\r\n\r\nDie Kreatur ist untot.\r\n") +
                                                 creature.substr(creature.find("\r\n\r\n\r\n\r\nALLGEMEINER") + 2),
         1},
    };
    // A city of temples past counting, and one whose list runs into empty lines: each entry is
    // read once.
    const std::string cityTop = walkedReport(vsk::CitySheet{}, 1);
    const std::string temple = "GOTTHEIT DES TEMPELS: Praios\r\nGR\xD6SSE DES TEMPELS: \r\nSCH\xD6NHEIT / REICHTUM DES TEMPELS: \r\n"
                               "NAMEN DER GEWEIHTEN: \r\n\r\n";
    const std::string cityEnd = walkedReport(vsk::CitySheet{}).substr(cityTop.size());
    const std::string houseTop = walkedReport(vsk::HouseSheet{}, 3);
    const struct {
        const char* what;
        std::string bytes;
        int taken;
    } wizardCases[] = {
        {"city of temples, finished", cityTop + repeated(temple) + cityEnd, 1},
        {"city of temples, stopped", cityTop + repeated(temple), 1},
        {"city of temples, then a stray line", cityTop + repeated(temple) + "Tempel\r\n", 0},
        {"building of empty lines", houseTop + repeated("\r\n"), 1},
        {"building of empty lines, then a stray line", houseTop + repeated("\r\n") + "Raum\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readBoth(c.bytes, c.what, false), c.taken);
    }
    for (const auto& c : wizardCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readBoth(c.bytes, c.what, false), c.taken);
    }
}
