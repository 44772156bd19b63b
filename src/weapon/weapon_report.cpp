#include "weapon/weapon_report.h"

#include "report/report_declaration.h"

namespace vsk {

namespace {

using namespace report;
using S = WeaponSheet;

const Lines<S>& weaponLines()
{
    static const Lines<S> lines{
        Banner{ReportKind::Weapon},
        Empty{4},
        Fixed{"GRUNDLEGENDE WAFFENINFORMATIONEN:"},
        Empty{1},
        line("WAFFENNAME:  ", &S::name),
        line("KATEGORIE DER WAFFE:  ", &S::category),
        line("LÄNGE DER WAFFE:  ", &S::length),
        line("GEWICHT DER WAFFE:  ", &S::weight, " Unzen"),
        text("BESCHREIBUNG DER WAFFE:  ", &S::description),
        Empty{3},
        Fixed{"SPIELTECHNISCHE WERTE UND EIGENSCHAFTEN:"},
        Empty{1},
        line("SCHADEN DER WAFFE:  ", &S::damageDice, "W+", &S::damageBonus),
        line("KÖRPERKRAFTZUSCHLAG:  KK-", &S::strengthBonus),
        line("WAFFENVERGLEICH:  ", &S::comparisonLeft, " / ", &S::comparisonRight),
        // A factor typed as the sentence itself reads as the ticked box: either gives these bytes.
        choice<S>(&S::indestructible, {{1, Fixed{"BRUCHFAKTOR:  Die Waffe ist unzerstörbar."}},
                                       {0, line("BRUCHFAKTOR:  ", &S::breakageFactor)}}),
        Empty{3},
        Fixed{"BESONDERE EIGENSCHAFTEN DER WAFFE:"},
        Empty{1},
        sentence(&S::isUnique, "Die Waffe ist einzigartig."),
        sentence(&S::privilegedOnly, "Die Waffe ist nur für Privilegierte."),
        sentence(&S::isMagic, "Die Waffe ist magisch."),
        sentence(&S::isRitual, "Die Waffe ist eine rituelle bzw. religi"),
        sentence(&S::dwarvesOnly, "Die Waffe ist nur für Zwerge geeignet."),
        sentence(&S::notForDwarves, "Die Waffe ist nicht für Zwerge geeignet."),
        sentence(&S::twoHanded, "Die Waffe ist eine Zweihandwaffe."),
        sentence(&S::isIllegal, "Die Waffe ist illegal."),
        Empty{3},
        Fixed{"HANDELSTECHNISCHE EIGENSCHAFTEN DER WAFFE:"},
        Empty{1},
        line("PREIS DER WAFFE:  ", &S::price, " Silbertaler"),
        text("BESONDERHEITEN BEIM HANDEL MIT DIESER WAFFE:  ", &S::tradeRemarks),
        Empty{4},
        // A first name holding a space cannot be told from a last name holding one: the first
        // space divides them.
        line("DIESE WAFFE WURDE VON  ", named(&S::authorFirstName, "Vorname"), " ", named(&S::authorLastName, "Nachname"),
             "  ERSTELLT."),
    };
    return lines;
}

}  // namespace

void writeWeaponReport(ReportChannel& channel, const WeaponSheet& sheet)
{
    channel.open(sheet.fileName);
    writeLines(channel, weaponLines(), sheet);
    channel.close();
}

WeaponSheet readWeaponReport(std::string_view bytes)
{
    const detail::ReportLines report = detail::reportLinesOf(bytes);
    detail::expectBanner(bytes, report.lines, ReportKind::Weapon);
    // An untouched report always fits exactly; a text editor's traces are forgiven next.
    return detail::readEitherWay(report.lines, ReportKind::Weapon,
                                 [&report](const LineRules& rules) { return readLines(weaponLines(), rules, report.lines); });
}

}  // namespace vsk
