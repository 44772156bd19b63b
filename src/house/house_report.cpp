#include "house/house_report.h"

#include "report/report_declaration.h"
#include "report/report_wizard_reading.h"

namespace vsk {

namespace {

using namespace report;
using S = HouseSheet;

// begin
const Lines<S> kOpening{
    Banner{ReportKind::House},
    Empty{4},
};

// writeGeneral
const Lines<S> kGeneral{
    Fixed{"ALLGEMEINE GEBÄUDEINFORMATIONEN:"},
    Empty{1},
    line("NAME DES GEBÄUDES: ", in(&S::general, &HouseGeneral::name)),
    line("ZWECK DES GEBÄUDES: ", in(&S::general, &HouseGeneral::purpose)),
    line("MAßE DES GEBÄUDES: ", in(&S::general, &HouseGeneral::dimensions)),
    line("STANDORT DES GEBÄUDES: ", in(&S::general, &HouseGeneral::location)),
    line("BESITZER DES GEBÄUDES: ", in(&S::general, &HouseGeneral::owner)),
    line("BEFESTIGUNG DES GEBÄUDES: ", in(&S::general, &HouseGeneral::fortification)),
    Empty{3},
};

// writeVisuals, ending with the heading of the room list
const Lines<S> kVisuals{
    Fixed{"VISUELLE EIGENSCHAFTEN DES GEBÄUDES:"},
    Empty{1},
    line("BAUMATERIAL DES GEBÄUDES: ", in(&S::visuals, &HouseVisuals::material)),
    line("ÄUßERER EINDRUCK DES GEBÄUDES: ", in(&S::visuals, &HouseVisuals::impression)),
    line("VERZIERUNGEN DES GEBÄUDES: ", in(&S::visuals, &HouseVisuals::decorations)),
    line("SCHÖNHEIT / REICHTUM DES GEBÄUDES: ", in(&S::visuals, &HouseVisuals::beautyWealth)),
    line("GENAUE BESCHREIBUNG DES GEBÄUDES: ", in(&S::visuals, &HouseVisuals::description)),
    Empty{3},
    Fixed{"RÄUME DES GEBÄUDES:"},
};

// addRoom
const Lines<HouseRoom> kRoom{
    Empty{1},
    line("FUNKTION DES GEBÄUDES: ", &HouseRoom::function),  // names the building, as written ever since
    line("MAßE DES RAUMES: ", &HouseRoom::dimensions),
    line("AUSSEHEN DES RAUMES: ", &HouseRoom::appearance),
    line("BESONDERHEITEN DES RAUMES: ", &HouseRoom::particulars),
};

// finish (the line ends with a space after the full stop)
const Lines<S> kClosing{
    Empty{4},
    line("Dieses Gebäude wurde von ", named(&S::authorFirstName, "Vorname"), " ", named(&S::authorLastName, "Nachname"), " erstellt. "),
};

const std::vector<Page<S>> kPages{
    Page<S>(kOpening),
    Page<S>(kGeneral),
    Page<S>(kVisuals),
    Page<S>(&S::rooms, kRoom, kClosing),
};

}  // namespace

void HouseReport::begin(const std::string& baseName)
{
    channel_.open(baseName);
    writeLines(channel_, kOpening, S{});
    channel_.flush();
}

void HouseReport::resume(const HouseSheet& sheet)
{
    channel_.open(sheet.fileName);
    writePages(channel_, kPages, sheet);
    channel_.flush();
}

void HouseReport::writeGeneral(const HouseGeneral& general)
{
    S sheet;
    sheet.general = general;
    writeLines(channel_, kGeneral, sheet);
    channel_.flush();
}

void HouseReport::writeVisuals(const HouseVisuals& visuals)
{
    S sheet;
    sheet.visuals = visuals;
    writeLines(channel_, kVisuals, sheet);
    channel_.flush();
}

void HouseReport::addRoom(const HouseRoom& room)
{
    writeLines(channel_, kRoom, room);
    channel_.flush();
}

void HouseReport::finish(const std::string& firstName, const std::string& lastName)
{
    S sheet;
    sheet.authorFirstName = firstName;
    sheet.authorLastName = lastName;
    writeLines(channel_, kClosing, sheet);
    channel_.close();
}

void HouseReport::abandon()
{
    channel_.abandon();
}

void writeHouseReport(ReportChannel& channel, const HouseSheet& sheet)
{
    HouseReport(channel).resume(sheet);
    channel.close();
}

HouseSheet readHouseReport(std::string_view bytes)
{
    return readWizardReport(bytes, kPages, ReportKind::House);
}

}  // namespace vsk
