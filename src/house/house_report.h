#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report_channel.h"
#include "report/report_format_error.h"

namespace vsk {

// Texts are UTF-8 exactly as typed.
struct HouseGeneral {
    std::string name;
    std::string purpose;
    std::string dimensions;
    std::string location;
    std::string owner;
    std::string fortification;
};

struct HouseVisuals {
    std::string material;
    std::string impression;
    std::string decorations;
    std::string beautyWealth;
    std::string description;
};

struct HouseRoom {
    std::string function;
    std::string dimensions;
    std::string appearance;
    std::string particulars;
};

// A whole building as its report holds it, finished or stopped on the way.
struct HouseSheet {
    std::string fileName;  // page 1, like the names, which only the author line holds
    HouseGeneral general;  // page 2
    HouseVisuals visuals;  // page 3
    std::vector<HouseRoom> rooms;  // page 4, in the order they were added
    std::string authorFirstName;
    std::string authorLastName;
    // The pages whose last button wrote their block: 4 for a finished building; 1 to 3 for one
    // that stopped after that page (after page 3 with the rooms written so far).
    int pagesWritten = 4;

    bool finished() const { return pagesWritten == 4; }
};

// The building report, written block by block as the wizard's pages move on. It keeps nothing
// but the channel it writes to (a Direct channel); every operation flushes its lines to the
// file, so an interrupted building keeps exactly what was written. Operations throw ReportError.
class HouseReport {
public:
    explicit HouseReport(ReportChannel& channel) : channel_(channel) {}

    // OPENS the channel on baseName (refused while it is still open) and writes the banner block.
    void begin(const std::string& baseName);
    // OPENS the channel on sheet.fileName and writes what the sheet holds written, as the
    // wizard wrote it: a building that stopped goes on with the operations of the page after.
    // On a Replace channel the whole report is written aside: finish puts it in place, abandon
    // leaves the file as it was.
    void resume(const HouseSheet& sheet);
    void writeGeneral(const HouseGeneral& general);
    // Ends with the heading of the room list.
    void writeVisuals(const HouseVisuals& visuals);
    void addRoom(const HouseRoom& room);
    // Writes the author line and COMMITS the channel (close).
    void finish(const std::string& firstName, const std::string& lastName);
    // Ends the report without writing a line, as CityReport::abandon does.
    void abandon();

private:
    ReportChannel& channel_;
};

// Opens the channel on sheet.fileName, writes what the sheet holds written and commits it.
void writeHouseReport(ReportChannel& channel, const HouseSheet& sheet);

// The sheet a building report was written from (fileName stays empty), read back from the
// file's bytes as the city's is: a report without its author line stopped after the page
// pagesWritten says. Throws ReportFormatError, naming the first line that does not fit, for
// anything that is not a building report.
HouseSheet readHouseReport(std::string_view bytes);

}  // namespace vsk
