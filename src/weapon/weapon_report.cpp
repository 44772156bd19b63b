#include "weapon/weapon_report.h"

#include "report/report_text.h"
#include "vsk/app_info.h"

namespace vsk {

namespace {

void writeSentenceIf(ReportChannel& channel, int check, const char* sentence)
{
    if (check == 1)
        channel.writeLine(sentence);
}

}  // namespace

void writeWeaponReport(ReportChannel& channel, const WeaponSheet& s)
{
    channel.open(s.fileName);
    channel.writeLine(banner(13, "VSK-ARMORY", 5, appinfo::makerNotice));
    writeEmptyLines(channel, 4);
    channel.writeLine("GRUNDLEGENDE WAFFENINFORMATIONEN:");
    writeEmptyLines(channel, 1);
    channel.writeLine("WAFFENNAME:  " + s.name);
    channel.writeLine("KATEGORIE DER WAFFE:  " + s.category);
    channel.writeLine("LÄNGE DER WAFFE:  " + s.length);
    channel.writeLine("GEWICHT DER WAFFE:  " + s.weight + " Unzen");
    channel.writeLine("BESCHREIBUNG DER WAFFE:  " + s.description);
    writeEmptyLines(channel, 3);
    channel.writeLine("SPIELTECHNISCHE WERTE UND EIGENSCHAFTEN:");
    writeEmptyLines(channel, 1);
    channel.writeLine("SCHADEN DER WAFFE:  " + s.damageDice + "W+" + s.damageBonus);
    channel.writeLine("KÖRPERKRAFTZUSCHLAG:  KK-" + s.strengthBonus);
    channel.writeLine("WAFFENVERGLEICH:  " + s.comparisonLeft + " / " + s.comparisonRight);
    if (s.indestructible == 1)
        channel.writeLine("BRUCHFAKTOR:  Die Waffe ist unzerstörbar.");
    if (s.indestructible == 0)
        channel.writeLine("BRUCHFAKTOR:  " + s.breakageFactor);
    writeEmptyLines(channel, 3);
    channel.writeLine("BESONDERE EIGENSCHAFTEN DER WAFFE:");
    writeEmptyLines(channel, 1);
    writeSentenceIf(channel, s.isUnique, "Die Waffe ist einzigartig.");
    writeSentenceIf(channel, s.privilegedOnly, "Die Waffe ist nur für Privilegierte.");
    writeSentenceIf(channel, s.isMagic, "Die Waffe ist magisch.");
    writeSentenceIf(channel, s.isRitual, "Die Waffe ist eine rituelle bzw. religi");
    writeSentenceIf(channel, s.dwarvesOnly, "Die Waffe ist nur für Zwerge geeignet.");
    writeSentenceIf(channel, s.notForDwarves, "Die Waffe ist nicht für Zwerge geeignet.");
    writeSentenceIf(channel, s.twoHanded, "Die Waffe ist eine Zweihandwaffe.");
    writeSentenceIf(channel, s.isIllegal, "Die Waffe ist illegal.");
    writeEmptyLines(channel, 3);
    channel.writeLine("HANDELSTECHNISCHE EIGENSCHAFTEN DER WAFFE:");
    writeEmptyLines(channel, 1);
    channel.writeLine("PREIS DER WAFFE:  " + s.price + " Silbertaler");
    channel.writeLine("BESONDERHEITEN BEIM HANDEL MIT DIESER WAFFE:  " + s.tradeRemarks);
    writeEmptyLines(channel, 4);
    channel.writeLine("DIESE WAFFE WURDE VON  " + s.authorFirstName + " " + s.authorLastName + "  ERSTELLT.");
}

}  // namespace vsk
