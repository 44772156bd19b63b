#pragma once

// Reading a wizard's report, finished or stopped after any page or entry.

#include <string_view>
#include <vector>

#include "report/report_declaration.h"

namespace vsk::report {

// A last line without its line end was cut by a torn write, unless it completes the report (a
// text editor saves so): the reading without it is taken then.
template <class R>
R readWizardReport(std::string_view bytes, const std::vector<Page<R>>& pages, ReportKind kind)
{
    const detail::ReportLines report = detail::reportLinesOf(bytes);
    detail::expectBanner(bytes, report.lines, kind);
    const auto readFrom = [&](const std::vector<std::string_view>& lines) {
        return detail::readEitherWay(lines, kind, [&pages](const LineRules& rules) { return readPages(pages, rules); }, false);
    };
    const bool cut = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
    if (!cut || report.lines.size() < 2)
        return readFrom(report.lines);
    std::optional<R> whole;
    try {
        whole = readFrom(report.lines);
        if (whole->finished())
            return *whole;
    } catch (const ReportFormatError&) {
        // Perhaps only the cut line does not fit.
    }
    std::vector<std::string_view> written = report.lines;
    written.pop_back();
    try {
        return readFrom(written);
    } catch (const ReportFormatError&) {
        if (whole)
            return *whole;
        return readFrom(report.lines);  // names the line as the file holds it
    }
}

}  // namespace vsk::report
