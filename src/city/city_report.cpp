#include "city/city_report.h"

#include "report/report_text.h"
#include "vsk/app_info.h"

namespace vsk {

void CityReport::begin(const std::string& name, const std::string& inhabitants, const std::string& baseName)
{
    channel_.open(baseName);
    channel_.writeLine(banner(8, "VSK-CITY", 3, appinfo::makerNotice));
    writeEmptyLines(channel_, 4);
    channel_.writeLine("GRUNDELEGENDE STADTINFORMATIONEN:");
    writeEmptyLines(channel_, 1);
    channel_.writeLine("NAME DER STADT: " + name);
    channel_.writeLine("EINWOHNERZAHL: " + inhabitants);
    writeEmptyLines(channel_, 3);
    channel_.writeLine("RELIGIÖSE INFORMATIONEN:");
    writeEmptyLines(channel_, 1);
    channel_.flush();
}

void CityReport::addTemple(const CityTemple& t)
{
    channel_.writeLine("GOTTHEIT DES TEMPELS: " + t.deity);
    channel_.writeLine("GRÖSSE DES TEMPELS: " + t.size);
    channel_.writeLine("SCHÖNHEIT / REICHTUM DES TEMPELS: " + t.splendour);
    channel_.writeLine("NAMEN DER GEWEIHTEN: " + t.consecrated);
    writeEmptyLines(channel_, 1);
    channel_.flush();
}

void CityReport::endTemples()
{
    writeEmptyLines(channel_, 3);
    channel_.writeLine("GEWERBLICHE INFORMATIONEN:");
    writeEmptyLines(channel_, 1);
    channel_.flush();
}

void CityReport::addBusiness(const CityBusiness& b)
{
    channel_.writeLine("ART DES BETRIEBES / DER DIENSTLEISTUNG: " + b.kind);
    channel_.writeLine("QUALITÄT: " + b.quality);
    channel_.writeLine("PREIS: " + b.price);
    channel_.writeLine("SPEZIELLE INFORMATIONEN " + b.specialInfo);
    channel_.writeLine("NAMEN DER ANGESTELLTEN: " + b.employees);
    writeEmptyLines(channel_, 1);
    channel_.flush();
}

void CityReport::endBusinesses()
{
    writeEmptyLines(channel_, 3);
    channel_.writeLine("SPEZIELLE INFORMATIONEN: ");
    writeEmptyLines(channel_, 1);
    channel_.flush();
}

void CityReport::finish(const CitySpecials& s, const std::string& firstName, const std::string& lastName)
{
    channel_.writeLine("WO LIEGT DIE STADT: " + s.location);
    channel_.writeLine("WER REGIERT DIE STADT: " + s.ruler);
    channel_.writeLine("HÖHE DER KRIMINALITÄT: " + s.crime);
    channel_.writeLine("HAUPTWIRTSCHAFTSZWEIG DER STADT: " + s.mainIndustry);
    channel_.writeLine("ALLGEMEINER REICHTUM DER STADT: " + s.wealth);
    channel_.writeLine("BEFESTIGUNG / WACHEN DER STADT: " + s.fortification);
    channel_.writeLine("RASSEN DER EINWOHNER: " + s.races);
    channel_.writeLine("SONSTIGE BESONDERHEITEN DER STADT: " + s.particulars);
    writeEmptyLines(channel_, 4);
    channel_.writeLine("Diese Stadt wurde von " + firstName + " " + lastName + " erstellt.");
    channel_.close();
}

void CityReport::abandon()
{
    channel_.close();
}

}  // namespace vsk
