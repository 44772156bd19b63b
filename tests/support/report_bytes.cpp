#include "report_bytes.h"

#include "temp_folder.h"
#include "vsk/app_info.h"

namespace vsk::test {

std::string fileOf(const Lines& lines, std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size() && i < count; ++i)
        bytes += cp1252(lines[i]) + "\r\n";
    return bytes;
}

Lines encoded(const Lines& utf8)
{
    Lines out;
    for (const auto& line : utf8)
        out.push_back(cp1252(line));
    return out;
}

Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string weaponBanner()
{
    return std::string("************* VSK-ARMORY     ") + appinfo::makerNotice + " *************";
}

std::string creatureBanner()
{
    return std::string("******** VSK-CREATURES   ") + appinfo::makerNotice + " ********";
}

std::string cityBanner()
{
    return std::string("******** VSK-CITY   ") + appinfo::makerNotice + " ********";
}

std::string houseBanner()
{
    return std::string("******** VSK-HOUSE   ") + appinfo::makerNotice + " ********";
}

}  // namespace vsk::test
