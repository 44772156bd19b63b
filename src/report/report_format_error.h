#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace vsk {

// A file that cannot be taken as a report of the kind asked for: unreadable, too large, or its
// lines do not fit. The reason is German and names the first line that does not fit.
class ReportFormatError : public std::runtime_error {
public:
    // line: 1-based number of the line that does not fit; 0 when the reason is about the
    // file as a whole.
    explicit ReportFormatError(std::string reason, std::size_t line = 0)
        : std::runtime_error(reason), reason_(std::move(reason)), line_(line)
    {
    }

    const std::string& reason() const { return reason_; }
    std::size_t line() const { return line_; }

private:
    std::string reason_;
    std::size_t line_;
};

// A file that another program holds so that nobody can read it (on Windows a sharing violation: a
// text editor, a virus scanner). Told apart because nothing about its content is unknown to the
// user, only that it is in use.
class ReportFileHeld : public ReportFormatError {
public:
    using ReportFormatError::ReportFormatError;
};

}  // namespace vsk
