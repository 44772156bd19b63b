#pragma once
// What the channel's test files share: both modes, the folder's listing, the error a call throws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "report/report_channel.h"

namespace vsk::test {

using Names = std::vector<std::string>;
using Mode = ReportChannel::Mode;

inline constexpr Mode kModes[] = {Mode::Replace, Mode::Direct};

inline const char* nameOf(Mode mode)
{
    return mode == Mode::Replace ? "Replace" : "Direct";
}

inline Names entriesOf(const std::filesystem::path& folder)
{
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs body and returns the ReportError it throws; fails the test when it throws none.
template <typename Body>
ReportError errorOf(Body body)
{
    try {
        body();
    } catch (const ReportError& error) {
        return error;
    }
    ADD_FAILURE() << "no ReportError thrown";
    return ReportError("", "");
}

}  // namespace vsk::test
