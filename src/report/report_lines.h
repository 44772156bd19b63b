#pragma once

// The readers' view of a report: its lines, and the rules by which a line fits what a writer
// puts there. Used by the weapon and creature readers only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/report_format_error.h"
#include "report/report_reading.h"

namespace vsk::detail {

// A file's text (UTF-8) cut into lines at CR LF, LF or a lone CR; a last line without its
// line end counts as a line, an empty file has none.
struct ReportLines {
    std::string text;
    std::vector<std::string_view> lines;
};
ReportLines reportLinesOf(std::string_view bytes);

// A line that does not fit, thrown inside a reading and turned into the German reason at
// its end. line is 0-based; a line at or past the end means the file ended too soon.
struct LineMismatch {
    std::size_t line;
    std::string expected;  // German, for "erwartet wird …"
};

// The rules of one reading. Exact: a line fits only as the writer wrote it. Lenient, tried
// when the exact reading fails: what text editors do to a file, spaces and tabs added at or
// taken from the ends of lines and empty lines after the last, is forgiven. The exact
// reading comes first because lenience can find a second reading of an untouched report
// (a line of spaces taken for an empty one) that would not give back its bytes.
class LineRules {
public:
    // trimTrailingBlank: leniently, empty lines at the end are none (a wizard's report keeps
    // them: an unfinished page may end in one).
    LineRules(const std::vector<std::string_view>& lines, bool lenient, bool trimTrailingBlank = true);

    bool lenient() const { return lenient_; }
    std::size_t size() const { return size_; }
    std::string_view at(std::size_t i) const { return lines_[i]; }

    // Throw LineMismatch unless line i is there and fits.
    void expectEmpty(std::size_t i) const;
    void expectEmpty(std::size_t first, std::size_t count) const;
    void expectFixed(std::size_t i, std::string_view fixed) const;
    // label + value + suffix: the value. A label's trailing spaces belong to it; leniently a
    // line that lost them (or some of them) still fits.
    std::string_view expectValue(std::size_t i, std::string_view label, std::string_view suffix = {}) const;

    bool isEmpty(std::size_t i) const;
    bool isFixed(std::size_t i, std::string_view fixed) const;
    bool startsWithLabel(std::size_t i, std::string_view label) const;
    std::optional<std::string_view> value(std::size_t i, std::string_view label, std::string_view suffix = {}) const;

    // A value cut at the first separator; leniently also at a separator that ends the value
    // without its trailing spaces, and a value without a separator of spaces is all before it.
    // Throws LineMismatch for line i when there is none.
    std::pair<std::string_view, std::string_view> split(std::size_t i, std::string_view value, std::string_view separator,
                                                        const std::string& expected) const;

    [[noreturn]] void mismatch(std::size_t i, std::string expected) const;

private:
    const std::vector<std::string_view>& lines_;
    bool lenient_;
    std::size_t size_;  // leniently without the empty lines at the end
};

// "„text“", for a fixed line in a reason.
std::string inQuotes(std::string_view text);

// A multi-line box's text beginning on a labelled line: first (the rest of that line), then
// lines next to end - 1, all joined by CR LF, built in one piece.
std::string continuedText(std::string_view first, const std::vector<std::string_view>& lines, std::size_t next, std::size_t end);

// The German reason for a mismatch in a report of this kind ("einem Waffenbericht"), naming
// the line by number and by what it holds.
// size: the lines the reading saw (leniently without the empty ones at the end).
std::string mismatchReason(const std::vector<std::string_view>& lines, std::size_t size, const LineMismatch& mismatch,
                           std::string_view whatItShouldBe);

// Refuses a file whose first line is no banner of the kind, naming the kind it is if it is one.
void expectBanner(std::string_view bytes, const std::vector<std::string_view>& lines, ReportKind kind);

// "einem Waffenbericht", for reasons.
std::string withArticle(ReportKind kind);

// Reads with the exact rules, then leniently; when both fail, the reading that got further
// names the line, so a lost last line is not blamed on the line above the empty ones.
template <class Read>
auto readEitherWay(const std::vector<std::string_view>& lines, ReportKind kind, Read read, bool trimTrailingBlank = true)
{
    const LineRules exact(lines, false, trimTrailingBlank);
    LineMismatch exactMismatch{0, {}};
    try {
        return read(exact);
    } catch (const LineMismatch& m) {
        exactMismatch = m;
    }
    const LineRules lenient(lines, true, trimTrailingBlank);
    try {
        return read(lenient);
    } catch (const LineMismatch& m) {
        const bool exactFurther = exactMismatch.line > m.line;
        const LineMismatch& named = exactFurther ? exactMismatch : m;
        throw ReportFormatError(mismatchReason(lines, exactFurther ? exact.size() : lenient.size(), named, withArticle(kind)),
                                named.line + 1);
    }
}

}  // namespace vsk::detail
