#pragma once

#include "report/report_channel.h"

namespace vsk::forms {

// The four editors' report channels, owned by the application. They know each other's files.
struct ReportChannels {
    HeldFiles held;
    ReportChannel weapon{ReportChannel::Mode::Replace, held};
    ReportChannel creature{ReportChannel::Mode::Replace, held};
    ReportChannel city{ReportChannel::Mode::Direct, held};
    ReportChannel house{ReportChannel::Mode::Direct, held};

    // The end of the program: every report keeps what was written so far.
    void closeAll() noexcept;
};

void setChannels(ReportChannels* channels);
ReportChannels& channels();  // throws std::logic_error when the application has installed none

}  // namespace vsk::forms
