#include "house/house_report.h"

#include "report/report_text.h"
#include "vsk/app_info.h"

namespace vsk {

void HouseReport::begin(const std::string& baseName)
{
    channel_.open(baseName);
    channel_.writeLine(banner(8, "VSK-HOUSE", 3, appinfo::makerNotice));
    writeEmptyLines(channel_, 4);
    channel_.flush();
}

void HouseReport::writeGeneral(const HouseGeneral& g)
{
    channel_.writeLine("ALLGEMEINE GEBÄUDEINFORMATIONEN:");
    writeEmptyLines(channel_, 1);
    channel_.writeLine("NAME DES GEBÄUDES: " + g.name);
    channel_.writeLine("ZWECK DES GEBÄUDES: " + g.purpose);
    channel_.writeLine("MAßE DES GEBÄUDES: " + g.dimensions);
    channel_.writeLine("STANDORT DES GEBÄUDES: " + g.location);
    channel_.writeLine("BESITZER DES GEBÄUDES: " + g.owner);
    channel_.writeLine("BEFESTIGUNG DES GEBÄUDES: " + g.fortification);
    writeEmptyLines(channel_, 3);
    channel_.flush();
}

void HouseReport::writeVisuals(const HouseVisuals& v)
{
    channel_.writeLine("VISUELLE EIGENSCHAFTEN DES GEBÄUDES:");
    writeEmptyLines(channel_, 1);
    channel_.writeLine("BAUMATERIAL DES GEBÄUDES: " + v.material);
    channel_.writeLine("ÄUßERER EINDRUCK DES GEBÄUDES: " + v.impression);
    channel_.writeLine("VERZIERUNGEN DES GEBÄUDES: " + v.decorations);
    channel_.writeLine("SCHÖNHEIT / REICHTUM DES GEBÄUDES: " + v.beautyWealth);
    channel_.writeLine("GENAUE BESCHREIBUNG DES GEBÄUDES: " + v.description);
    writeEmptyLines(channel_, 3);
    channel_.writeLine("RÄUME DES GEBÄUDES:");
    channel_.flush();
}

void HouseReport::addRoom(const HouseRoom& r)
{
    writeEmptyLines(channel_, 1);
    channel_.writeLine("FUNKTION DES GEBÄUDES: " + r.function);
    channel_.writeLine("MAßE DES RAUMES: " + r.dimensions);
    channel_.writeLine("AUSSEHEN DES RAUMES: " + r.appearance);
    channel_.writeLine("BESONDERHEITEN DES RAUMES: " + r.particulars);
    channel_.flush();
}

void HouseReport::finish(const std::string& firstName, const std::string& lastName)
{
    writeEmptyLines(channel_, 4);
    channel_.writeLine("Dieses Gebäude wurde von " + firstName + " " + lastName + " erstellt. ");
    channel_.flush();
}

}  // namespace vsk
