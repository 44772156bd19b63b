#pragma once

#include "report/report_channel.h"

namespace vsk {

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

// What the toolkit and the editors take from the application: each editor its channel, the
// program's end the close of all four, and a message without a title of its own the
// application's title. nullptr takes it all back; the channels must outlive the installation.
void installApplication(ReportChannels* channels);

// Qt's own texts (the file dialog, the standard buttons) in German, as every other text of the
// program: the system's translations (Linux), or the one beside the program file (Windows). False when
// none are found; the dialogs then speak English.
bool installGermanQtTexts();

}  // namespace vsk
