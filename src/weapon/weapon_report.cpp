#include "weapon/weapon_report.h"

#include <optional>
#include <vector>

#include "report/report_lines.h"
#include "report/report_reading.h"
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

namespace vsk {

namespace {

using detail::LineMismatch;
using detail::LineRules;
using detail::inQuotes;

constexpr std::string_view kGameValues = "SPIELTECHNISCHE WERTE UND EIGENSCHAFTEN:";
constexpr std::string_view kDamage = "SCHADEN DER WAFFE:  ";
constexpr std::string_view kTradeRemarks = "BESONDERHEITEN BEIM HANDEL MIT DIESER WAFFE:  ";
constexpr std::string_view kIndestructible = "Die Waffe ist unzerstörbar.";
constexpr std::string_view kAuthor = "DIESE WAFFE WURDE VON  ";
constexpr std::string_view kAuthorEnd = "  ERSTELLT.";

const struct {
    int WeaponSheet::*field;
    std::string_view sentence;
} kProperties[] = {
    {&WeaponSheet::isUnique, "Die Waffe ist einzigartig."},
    {&WeaponSheet::privilegedOnly, "Die Waffe ist nur für Privilegierte."},
    {&WeaponSheet::isMagic, "Die Waffe ist magisch."},
    {&WeaponSheet::isRitual, "Die Waffe ist eine rituelle bzw. religi"},
    {&WeaponSheet::dwarvesOnly, "Die Waffe ist nur für Zwerge geeignet."},
    {&WeaponSheet::notForDwarves, "Die Waffe ist nicht für Zwerge geeignet."},
    {&WeaponSheet::twoHanded, "Die Waffe ist eine Zweihandwaffe."},
    {&WeaponSheet::isIllegal, "Die Waffe ist illegal."},
};

// The lines from the three empty lines after the description (at q) to the trade remarks'
// label; returns where that label stands.
std::size_t readMiddle(const LineRules& r, std::size_t q, WeaponSheet& s)
{
    r.expectEmpty(q, 3);
    r.expectFixed(q + 3, kGameValues);
    r.expectEmpty(q + 4);
    const std::string damageLine = inQuotes(std::string(kDamage) + "…W+…");
    const auto [dice, bonus] = r.split(q + 5, r.expectValue(q + 5, kDamage), "W+", damageLine);
    s.damageDice = dice;
    s.damageBonus = bonus;
    s.strengthBonus = r.expectValue(q + 6, "KÖRPERKRAFTZUSCHLAG:  KK-");
    const auto [left, right] = r.split(q + 7, r.expectValue(q + 7, "WAFFENVERGLEICH:  "), " / ", inQuotes("WAFFENVERGLEICH:  … / …"));
    s.comparisonLeft = left;
    s.comparisonRight = right;
    // A factor typed as the sentence itself reads as the ticked box: either gives these bytes.
    const std::string_view breakage = r.expectValue(q + 8, "BRUCHFAKTOR:  ");
    if (breakage == kIndestructible || (r.lenient() && breakage.substr(0, kIndestructible.size()) == kIndestructible &&
                                        breakage.find_first_not_of(" \t", kIndestructible.size()) == std::string_view::npos))
        s.indestructible = 1;
    else
        s.breakageFactor = breakage;
    r.expectEmpty(q + 9, 3);
    r.expectFixed(q + 12, "BESONDERE EIGENSCHAFTEN DER WAFFE:");
    r.expectEmpty(q + 13);
    std::size_t i = q + 14;
    std::size_t next = 0;
    for (; i < r.size() && !r.isEmpty(i); ++i) {
        while (next < std::size(kProperties) && !r.isFixed(i, kProperties[next].sentence))
            ++next;
        if (next == std::size(kProperties))
            r.mismatch(i, "eine Leerzeile oder einer der Sätze der besonderen Eigenschaften, in ihrer Reihenfolge");
        s.*kProperties[next++].field = 1;
    }
    r.expectEmpty(i, 3);
    r.expectFixed(i + 3, "HANDELSTECHNISCHE EIGENSCHAFTEN DER WAFFE:");
    r.expectEmpty(i + 4);
    s.price = r.expectValue(i + 5, "PREIS DER WAFFE:  ", " Silbertaler");
    r.expectValue(i + 6, kTradeRemarks);
    return i + 6;
}

WeaponSheet readWeapon(const std::vector<std::string_view>& lines, const LineRules& r)
{
    r.expectEmpty(1, 4);
    r.expectFixed(5, "GRUNDLEGENDE WAFFENINFORMATIONEN:");
    r.expectEmpty(6);
    const std::string_view name = r.expectValue(7, "WAFFENNAME:  ");
    const std::string_view category = r.expectValue(8, "KATEGORIE DER WAFFE:  ");
    const std::string_view length = r.expectValue(9, "LÄNGE DER WAFFE:  ");
    const std::string_view weight = r.expectValue(10, "GEWICHT DER WAFFE:  ", " Unzen");
    const std::string_view description = r.expectValue(11, "BESCHREIBUNG DER WAFFE:  ");

    // The description may hold any lines, the report's own among them, so the game values
    // may begin after any of them. The first place where the rest of the report fits is
    // taken: whatever a later one would give, the same bytes come of it.
    const std::size_t n = r.size();
    WeaponSheet s;
    std::size_t middle = 0;
    std::size_t remarks = 0;
    std::optional<LineMismatch> furthest;
    for (std::size_t q = 12; q + 3 < n && middle == 0; ++q) {
        if (!r.isFixed(q + 3, kGameValues))
            continue;
        try {
            s = WeaponSheet{};
            remarks = readMiddle(r, q, s);
            middle = q;
        } catch (const LineMismatch& m) {
            if (!furthest || m.line > furthest->line)
                furthest = m;
        }
    }
    if (middle == 0) {
        if (furthest)
            throw *furthest;
        // No heading of the game values anywhere: say so where the description would end if
        // the damage line is still there, else after the one-line description.
        std::size_t q = 12;
        for (std::size_t j = 17; j < n; ++j)
            if (r.startsWithLabel(j, kDamage)) {
                q = j - 5;
                break;
            }
        WeaponSheet ignored;
        readMiddle(r, q, ignored);
        r.mismatch(q + 3, inQuotes(kGameValues));  // not reached: that place has no heading either
    }
    s.name = name;
    s.category = category;
    s.length = length;
    s.weight = weight;
    s.description = detail::continuedText(description, lines, 12, middle);

    // The trade remarks run to the four empty lines before the author line, the last.
    const std::string authorLine = inQuotes(std::string(kAuthor) + "Vorname Nachname" + std::string(kAuthorEnd));
    const std::size_t afterRemarks = remarks + 1;
    if (n == afterRemarks || !r.value(n - 1, kAuthor, kAuthorEnd)) {
        std::size_t empties = 0;
        while (n - empties > afterRemarks && r.isEmpty(n - 1 - empties))
            ++empties;
        if (n == afterRemarks || empties > 0)
            r.mismatch(n, empties < 4 ? "eine Leerzeile" : authorLine);
        r.mismatch(n - 1, authorLine);
    }
    std::size_t empties = 0;
    while (empties < 4 && n - 1 - empties > afterRemarks && r.isEmpty(n - 2 - empties))
        ++empties;
    if (empties < 4)
        r.mismatch(n - 1, "eine Leerzeile");  // the author line stands too early
    const std::string_view author = r.expectValue(n - 1, kAuthor, kAuthorEnd);
    // First and last name stand apart by one space; a first name holding a space cannot be
    // told from a last name holding one, so the first space divides them.
    const std::size_t space = author.find(' ');
    if (space == std::string_view::npos) {
        if (!r.lenient())
            r.mismatch(n - 1, authorLine);
        s.authorFirstName = author;
    } else {
        s.authorFirstName = author.substr(0, space);
        s.authorLastName = author.substr(space + 1);
    }
    s.tradeRemarks = detail::continuedText(r.expectValue(remarks, kTradeRemarks), lines, remarks + 1, n - 5);
    return s;
}

}  // namespace

WeaponSheet readWeaponReport(std::string_view bytes)
{
    const detail::ReportLines report = detail::reportLinesOf(bytes);
    constexpr detail::ReportLayout layout{13, "VSK-ARMORY", 5, ReportKind::Weapon, "einem Waffenbericht"};
    detail::expectBanner(bytes, report.lines, layout);
    // An untouched report always fits exactly; a text editor's traces are forgiven next.
    return detail::readEitherWay(report.lines, layout, [&report](const LineRules& rules) { return readWeapon(report.lines, rules); });
}

}  // namespace vsk
