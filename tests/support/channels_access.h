#pragma once

// The one place where tests reach the editors' report channels: where the program keeps them
// may change, the tests then change here.
#include "app/application.h"

namespace vsk::test {

using ReportChannels = vsk::ReportChannels;

// The channels the forms write through from now on, with the rest of what the application
// installs (the program's end, the messages' title); none: taken back.
inline void installChannels(ReportChannels* channels)
{
    installApplication(channels);
}

}  // namespace vsk::test
