#include "weapon/weapon_report.h"

#include "report/report_text.h"
#include "vsk/app_info.h"

namespace vsk {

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
    writeLineIf(channel, s.indestructible == 1, "BRUCHFAKTOR:  Die Waffe ist unzerstörbar.");
    writeLineIf(channel, s.indestructible == 0, "BRUCHFAKTOR:  " + s.breakageFactor);
    writeEmptyLines(channel, 3);
    channel.writeLine("BESONDERE EIGENSCHAFTEN DER WAFFE:");
    writeEmptyLines(channel, 1);
    writeLineIf(channel, s.isUnique == 1, "Die Waffe ist einzigartig.");
    writeLineIf(channel, s.privilegedOnly == 1, "Die Waffe ist nur für Privilegierte.");
    writeLineIf(channel, s.isMagic == 1, "Die Waffe ist magisch.");
    writeLineIf(channel, s.isRitual == 1, "Die Waffe ist eine rituelle bzw. religi");
    writeLineIf(channel, s.dwarvesOnly == 1, "Die Waffe ist nur für Zwerge geeignet.");
    writeLineIf(channel, s.notForDwarves == 1, "Die Waffe ist nicht für Zwerge geeignet.");
    writeLineIf(channel, s.twoHanded == 1, "Die Waffe ist eine Zweihandwaffe.");
    writeLineIf(channel, s.isIllegal == 1, "Die Waffe ist illegal.");
    writeEmptyLines(channel, 3);
    channel.writeLine("HANDELSTECHNISCHE EIGENSCHAFTEN DER WAFFE:");
    writeEmptyLines(channel, 1);
    channel.writeLine("PREIS DER WAFFE:  " + s.price + " Silbertaler");
    channel.writeLine("BESONDERHEITEN BEIM HANDEL MIT DIESER WAFFE:  " + s.tradeRemarks);
    writeEmptyLines(channel, 4);
    channel.writeLine("DIESE WAFFE WURDE VON  " + s.authorFirstName + " " + s.authorLastName + "  ERSTELLT.");
}

}  // namespace vsk
