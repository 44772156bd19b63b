#include "city/city_report.h"

#include "report/report_declaration.h"
#include "report/report_wizard_reading.h"

namespace vsk {

namespace {

using namespace report;
using S = CitySheet;

// begin
const Lines<S> kOpening{
    Banner{ReportKind::City},
    Empty{4},
    Fixed{"GRUNDELEGENDE STADTINFORMATIONEN:"},
    Empty{1},
    line("NAME DER STADT: ", &S::name),
    line("EINWOHNERZAHL: ", &S::inhabitants),
    Empty{3},
    Fixed{"RELIGIÖSE INFORMATIONEN:"},
    Empty{1},
};

// addTemple
const Lines<CityTemple> kTemple{
    line("GOTTHEIT DES TEMPELS: ", &CityTemple::deity),
    line("GRÖSSE DES TEMPELS: ", &CityTemple::size),
    line("SCHÖNHEIT / REICHTUM DES TEMPELS: ", &CityTemple::splendour),
    line("NAMEN DER GEWEIHTEN: ", &CityTemple::consecrated),
    Empty{1},
};

// endTemples
const Lines<S> kTemplesEnd{
    Empty{3},
    Fixed{"GEWERBLICHE INFORMATIONEN:"},
    Empty{1},
};

// addBusiness
const Lines<CityBusiness> kBusiness{
    line("ART DES BETRIEBES / DER DIENSTLEISTUNG: ", &CityBusiness::kind),
    line("QUALITÄT: ", &CityBusiness::quality),
    line("PREIS: ", &CityBusiness::price),
    line("SPEZIELLE INFORMATIONEN ", &CityBusiness::specialInfo),  // no colon, unlike the heading
    line("NAMEN DER ANGESTELLTEN: ", &CityBusiness::employees),
    Empty{1},
};

// endBusinesses
const Lines<S> kBusinessesEnd{
    Empty{3},
    Fixed{"SPEZIELLE INFORMATIONEN: "},
    Empty{1},
};

// finish
const Lines<S> kClosing{
    line("WO LIEGT DIE STADT: ", in(&S::specials, &CitySpecials::location)),
    line("WER REGIERT DIE STADT: ", in(&S::specials, &CitySpecials::ruler)),
    line("HÖHE DER KRIMINALITÄT: ", in(&S::specials, &CitySpecials::crime)),
    line("HAUPTWIRTSCHAFTSZWEIG DER STADT: ", in(&S::specials, &CitySpecials::mainIndustry)),
    line("ALLGEMEINER REICHTUM DER STADT: ", in(&S::specials, &CitySpecials::wealth)),
    line("BEFESTIGUNG / WACHEN DER STADT: ", in(&S::specials, &CitySpecials::fortification)),
    line("RASSEN DER EINWOHNER: ", in(&S::specials, &CitySpecials::races)),
    line("SONSTIGE BESONDERHEITEN DER STADT: ", in(&S::specials, &CitySpecials::particulars)),
    Empty{4},
    line("Diese Stadt wurde von ", named(&S::authorFirstName, "Vorname"), " ", named(&S::authorLastName, "Nachname"), " erstellt."),
};

const std::vector<Page<S>> kPages{
    Page<S>(kOpening),
    Page<S>(&S::temples, kTemple, kTemplesEnd),
    Page<S>(&S::businesses, kBusiness, kBusinessesEnd),
    Page<S>(kClosing),
};

}  // namespace

void CityReport::begin(const std::string& name, const std::string& inhabitants, const std::string& baseName)
{
    channel_.open(baseName);
    S opening;
    opening.name = name;
    opening.inhabitants = inhabitants;
    writeLines(channel_, kOpening, opening);
    channel_.flush();
}

void CityReport::resume(const CitySheet& sheet)
{
    channel_.open(sheet.fileName);
    writePages(channel_, kPages, sheet);
    channel_.flush();
}

void CityReport::addTemple(const CityTemple& temple)
{
    writeLines(channel_, kTemple, temple);
    channel_.flush();
}

void CityReport::endTemples()
{
    writeLines(channel_, kTemplesEnd, S{});
    channel_.flush();
}

void CityReport::addBusiness(const CityBusiness& business)
{
    writeLines(channel_, kBusiness, business);
    channel_.flush();
}

void CityReport::endBusinesses()
{
    writeLines(channel_, kBusinessesEnd, S{});
    channel_.flush();
}

void CityReport::finish(const CitySpecials& specials, const std::string& firstName, const std::string& lastName)
{
    S closing;
    closing.specials = specials;
    closing.authorFirstName = firstName;
    closing.authorLastName = lastName;
    writeLines(channel_, kClosing, closing);
    channel_.close();
}

void CityReport::abandon()
{
    channel_.abandon();
}

void writeCityReport(ReportChannel& channel, const CitySheet& sheet)
{
    CityReport(channel).resume(sheet);
    channel.close();
}

CitySheet readCityReport(std::string_view bytes)
{
    return readWizardReport(bytes, kPages, ReportKind::City);
}

}  // namespace vsk
