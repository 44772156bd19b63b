#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report_channel.h"
#include "report/report_format_error.h"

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

// A whole city as its report holds it, finished or stopped on the way.
struct CitySheet {
    // Page 1.
    std::string name;
    std::string inhabitants;
    std::string fileName;
    // Pages 2 and 3, in the order they were added.
    std::vector<CityTemple> temples;
    std::vector<CityBusiness> businesses;
    // Page 4.
    CitySpecials specials;
    std::string authorFirstName;
    std::string authorLastName;
    // The pages whose last button wrote their block: 4 for a finished city; 1 to 3 for one that
    // stopped after that page, with the entries of the next page written so far (temples after
    // page 1, businesses after page 2, none after page 3).
    int pagesWritten = 4;

    bool finished() const { return pagesWritten == 4; }
};

// The city report, written piece by piece as the wizard's pages move on. It keeps nothing but
// the channel it writes to (a Direct channel); every operation flushes its lines to the file,
// so an abandoned city keeps exactly what was written. Operations throw ReportError.
class CityReport {
public:
    explicit CityReport(ReportChannel& channel) : channel_(channel) {}

    // OPENS the channel on baseName (refused while it is still open) and writes the opening block.
    void begin(const std::string& name, const std::string& inhabitants, const std::string& baseName);
    // OPENS the channel on sheet.fileName and writes what the sheet holds written, as the
    // wizard wrote it: a city that stopped goes on with the operations of the page after.
    // On a Replace channel the whole report is written aside: finish puts it in place, abandon
    // leaves the file as it was.
    void resume(const CitySheet& sheet);
    void addTemple(const CityTemple& temple);
    void endTemples();
    void addBusiness(const CityBusiness& business);
    void endBusinesses();
    // Writes the special facts and the author line, then COMMITS the channel (close).
    void finish(const CitySpecials& specials, const std::string& firstName, const std::string& lastName);
    // Ends the report without writing a line (ReportChannel::abandon): a city written page by
    // page keeps what was written so far, one written aside leaves the earlier file as it was.
    void abandon();

private:
    ReportChannel& channel_;
};

// Opens the channel on sheet.fileName, writes what the sheet holds written and commits it.
void writeCityReport(ReportChannel& channel, const CitySheet& sheet);

// The sheet a city report was written from (fileName stays empty), read back from the file's
// bytes as the weapon's and the creature's are. A report that lacks its author line is a city
// that stopped: pagesWritten says after which page, and lines of a page or an entry that were
// not all written (a cut last line among them) count as not written. Writing the result gives
// the same bytes again, up to where it stopped. Throws ReportFormatError, naming the first line
// that does not fit, for anything that is not a city report.
CitySheet readCityReport(std::string_view bytes);

}  // namespace vsk
