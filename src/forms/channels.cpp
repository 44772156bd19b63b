#include "forms/channels.h"

#include <stdexcept>

namespace vsk::forms {

namespace {
ReportChannels* installed = nullptr;
}

void ReportChannels::closeAll() noexcept
{
    for (ReportChannel* channel : {&weapon, &creature, &city, &house}) {
        try {
            channel->closeAll();
        } catch (const ReportError&) {
            // The program is ending; there is nobody left to tell.
        }
    }
}

void setChannels(ReportChannels* channels)
{
    installed = channels;
}

ReportChannels& channels()
{
    if (!installed)
        throw std::logic_error("no report channels installed");
    return *installed;
}

}  // namespace vsk::forms
