#pragma once

#include <string>

#include "report/report_channel.h"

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

// The building report, written block by block as the wizard's pages move on. It keeps nothing
// but the channel it writes to (a Direct channel); every operation flushes its lines to the
// file, so an interrupted building keeps exactly what was written. Operations throw ReportError.
class HouseReport {
public:
    explicit HouseReport(ReportChannel& channel) : channel_(channel) {}

    // OPENS the channel on baseName (refused while it is still open) and writes the banner block.
    void begin(const std::string& baseName);
    void writeGeneral(const HouseGeneral& general);
    // Ends with the heading of the room list.
    void writeVisuals(const HouseVisuals& visuals);
    void addRoom(const HouseRoom& room);
    // Writes the author line and does NOT close the channel: the caller closes it (the wizard
    // through the end of the program, channel.close() anywhere else).
    void finish(const std::string& firstName, const std::string& lastName);

private:
    ReportChannel& channel_;
};

}  // namespace vsk
