#pragma once

#include <string>

#include "report/report_channel.h"

namespace vsk {

// Texts are UTF-8 exactly as typed.
struct CityTemple {
    std::string deity;
    std::string size;
    std::string splendour;
    std::string consecrated;
};

struct CityBusiness {
    std::string kind;
    std::string quality;
    std::string price;
    std::string specialInfo;
    std::string employees;
};

struct CitySpecials {
    std::string location;
    std::string ruler;
    std::string crime;
    std::string mainIndustry;
    std::string wealth;
    std::string fortification;
    std::string races;
    std::string particulars;
};

// The city report, written piece by piece as the wizard's pages move on. It keeps nothing but
// the channel it writes to (a Direct channel); every operation flushes its lines to the file,
// so an abandoned city keeps exactly what was written. Operations throw ReportError.
class CityReport {
public:
    explicit CityReport(ReportChannel& channel) : channel_(channel) {}

    // OPENS the channel on baseName (refused while it is still open) and writes the opening block.
    void begin(const std::string& name, const std::string& inhabitants, const std::string& baseName);
    void addTemple(const CityTemple& temple);
    void endTemples();
    void addBusiness(const CityBusiness& business);
    void endBusinesses();
    // Writes the special facts and the author line, then CLOSES the channel.
    void finish(const CitySpecials& specials, const std::string& firstName, const std::string& lastName);
    // CLOSES the channel without writing a line; the file keeps what was written so far.
    void abandon();

private:
    ReportChannel& channel_;
};

}  // namespace vsk
