#pragma once

// The one place where tests reach the editors' report channels: where the program keeps them
// may change, the tests then change here.
#include "forms/channels.h"

namespace vsk::test {

using ReportChannels = forms::ReportChannels;

// The channels the forms write through from now on; none: the program's own.
inline void installChannels(ReportChannels* channels)
{
    forms::setChannels(channels);
}

}  // namespace vsk::test
