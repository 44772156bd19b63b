#pragma once

// City and building sheets as the wizards can give them, and the wizards' walk through their
// pages as a list of steps, so that a report can be stopped after any of them: for the readers'
// law, the continuation of a stopped report and the fuzz test.

#include <functional>
#include <string>
#include <vector>

#include "city/city_report.h"
#include "house/house_report.h"
#include "reader_test_helpers.h"
#include "report_bytes.h"
#include "sheet_generator.h"

namespace vsk::test {

// One button of a wizard page, as the operation it calls.
template <class Report>
using Step = std::function<void(Report&)>;

// The steps a wizard takes for a finished sheet, page 1's Ok first, the finish last.
inline std::vector<Step<CityReport>> stepsOf(const CitySheet& s)
{
    std::vector<Step<CityReport>> steps;
    steps.emplace_back([s](CityReport& r) { r.begin(s.name, s.inhabitants, s.fileName); });
    for (const CityTemple& temple : s.temples)
        steps.emplace_back([temple](CityReport& r) { r.addTemple(temple); });
    steps.emplace_back([](CityReport& r) { r.endTemples(); });
    for (const CityBusiness& business : s.businesses)
        steps.emplace_back([business](CityReport& r) { r.addBusiness(business); });
    steps.emplace_back([](CityReport& r) { r.endBusinesses(); });
    steps.emplace_back([s](CityReport& r) { r.finish(s.specials, s.authorFirstName, s.authorLastName); });
    return steps;
}

inline std::vector<Step<HouseReport>> stepsOf(const HouseSheet& s)
{
    std::vector<Step<HouseReport>> steps;
    steps.emplace_back([s](HouseReport& r) { r.begin(s.fileName); });
    steps.emplace_back([s](HouseReport& r) { r.writeGeneral(s.general); });
    steps.emplace_back([s](HouseReport& r) { r.writeVisuals(s.visuals); });
    for (const HouseRoom& room : s.rooms)
        steps.emplace_back([room](HouseReport& r) { r.addRoom(room); });
    steps.emplace_back([s](HouseReport& r) { r.finish(s.authorFirstName, s.authorLastName); });
    return steps;
}

template <class Report>
struct ReportOf;
template <>
struct ReportOf<CitySheet> {
    using type = CityReport;
};
template <>
struct ReportOf<HouseSheet> {
    using type = HouseReport;
};

// The bytes a wizard leaves after the first `count` steps of the sheet's walk (all of them when
// count is larger), its page closed then, as the user closes it.
template <class Sheet>
std::string walkedReport(Sheet sheet, std::size_t count = std::string::npos)
{
    static unsigned counter = 0;
    sheet.fileName = "wizard-" + std::to_string(++counter);
    HeldFiles held;
    ReportChannel channel(ReportChannel::Mode::Direct, held);
    typename ReportOf<Sheet>::type report(channel);
    const auto steps = stepsOf(sheet);
    for (std::size_t i = 0; i < steps.size() && i < count; ++i)
        steps[i](report);
    channel.close();
    return readBytes(sheet.fileName + ".txt");
}

inline std::size_t stepCount(const CitySheet& s) { return 4 + s.temples.size() + s.businesses.size(); }
inline std::size_t stepCount(const HouseSheet& s) { return 4 + s.rooms.size(); }

// A read sheet written again by its writer, as the opened report would be saved.
inline std::string cityReportOf(CitySheet sheet) { return writtenQuickly(writeCityReport, std::move(sheet)); }
inline std::string houseReportOf(HouseSheet sheet) { return writtenQuickly(writeHouseReport, std::move(sheet)); }

// What the wizards' single-line boxes can hold, with the wizards' own labels and headings
// among the awkward values.
class WizardSheetGenerator {
public:
    explicit WizardSheetGenerator(SheetGenerator& generate) : g_(generate) {}

    std::string value()
    {
        if (g_.chance(20))
            return std::string(kWizardPieces[g_.below(static_cast<unsigned>(std::size(kWizardPieces)))]);
        return g_.singleLine();
    }

    // How many entries: none, one or many.
    std::size_t entries()
    {
        switch (g_.below(4)) {
        case 0: return 0;
        case 1: return 1;
        default: return 2 + g_.below(6);
        }
    }

    CitySheet city()
    {
        CitySheet s;
        const bool empty = g_.chance(10);
        const auto v = [&] { return empty ? std::string() : value(); };
        s.name = v();
        s.inhabitants = v();
        for (std::size_t n = entries(); n > 0; --n)
            s.temples.push_back({v(), v(), v(), v()});
        for (std::size_t n = entries(); n > 0; --n)
            s.businesses.push_back({v(), v(), v(), v(), v()});
        s.specials = {v(), v(), v(), v(), v(), v(), v(), v()};
        s.authorFirstName = v();
        s.authorLastName = v();
        return s;
    }

    HouseSheet house()
    {
        HouseSheet s;
        const bool empty = g_.chance(10);
        const auto v = [&] { return empty ? std::string() : value(); };
        s.general = {v(), v(), v(), v(), v(), v()};
        s.visuals = {v(), v(), v(), v(), v()};
        for (std::size_t n = entries(); n > 0; --n)
            s.rooms.push_back({v(), v(), v(), v()});
        s.authorFirstName = v();
        s.authorLastName = v();
        return s;
    }

private:
    static constexpr std::string_view kWizardPieces[] = {
        "GOTTHEIT DES TEMPELS: ", "GEWERBLICHE INFORMATIONEN:", "SPEZIELLE INFORMATIONEN: ", "SPEZIELLE INFORMATIONEN ",
        "RELIGIÖSE INFORMATIONEN:", "ART DES BETRIEBES / DER DIENSTLEISTUNG: ", "Diese Stadt wurde von ", " erstellt.",
        "Anna Maria", " ", "", "RÄUME DES GEBÄUDES:", "FUNKTION DES GEBÄUDES: ", "BESONDERHEITEN DES RAUMES: ",
        "Dieses Gebäude wurde von ", " erstellt. ", "******** VSK-CITY", "******** VSK-HOUSE", "MAßE DES RAUMES: ",
    };

    SheetGenerator& g_;
};

}  // namespace vsk::test
