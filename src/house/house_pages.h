#pragma once

#include "house/house_page_controls.h"

namespace vsk {

class ReportChannel;

// The channel the house wizard writes into; the application installs it before the wizard
// opens, nullptr takes it back.
void setHouseChannel(ReportChannel* channel);

// Registers the pages "House" (the author's names and the file name; starts the report, the
// finish reads the names there), "House2" (general information), "House3" (visual properties)
// and "House4" (rooms; finishing the building ends the program).
void defineHouseForms();

}  // namespace vsk
