#pragma once

#include <string>

#include "report/report_channel.h"

namespace vsk {

// The first line of every report: stars, tool word, spaces, maker notice, stars.
inline std::string banner(int stars, const std::string& toolWord, int spaces, const std::string& makerNotice)
{
    const std::string run(static_cast<std::string::size_type>(stars), '*');
    return run + " " + toolWord + std::string(static_cast<std::string::size_type>(spaces), ' ') + makerNotice + " " + run;
}

// A sentence that stands in the report only when its box is ticked or its option chosen.
inline void writeLineIf(ReportChannel& channel, bool condition, const std::string& line)
{
    if (condition)
        channel.writeLine(line);
}

inline void writeEmptyLines(ReportChannel& channel, int count)
{
    for (int i = 0; i < count; ++i)
        channel.writeLine("");
}

}  // namespace vsk
