#pragma once

#include "house/house_page_controls.h"

class QWidget;

namespace vsk {

class ReportChannel;

// The channel the house wizard writes into; the application installs it before the wizard
// opens, nullptr takes it back.
void setHouseChannel(ReportChannel* channel);

// Registers the pages "House" (the author's names and the file name; starts the report, the
// finish reads the names there), "House2" (general information), "House3" (visual properties)
// and "House4" (rooms; finishing the building ends the program).
void defineHouseForms();

// A saved building in its wizard, its title screen skipped; sheet.fileName is what page 1's
// file-name box shows. A finished building comes up at page 1 with every page filled; the pages
// collect, and only "Gebäude fertigstellen" replaces the file (written aside), then the program
// ends as after every building. One that stopped on the way goes on, after a question: page 1
// asks for the author's names (the file holds them only at its end), and its Ok writes back what
// the file holds and goes on at the page after. A building in progress is not disturbed: the
// opening is refused with a message. Messages go to window.
// True when the wizard took the report.
bool openHouseReport(QWidget* window, const HouseSheet& sheet);

}  // namespace vsk
