#pragma once

#include "forms/form.h"
#include "forms/wizard.h"
#include "house/house_page_controls.h"

namespace vsk {

class ReportChannel;

// Page 1: the author's names and the file name. Starts the report; the finish reads the names here.
class House : public forms::Form {
    Q_OBJECT
public:
    explicit House(ReportChannel& channel);
    const HouseControls& ui() const { return static_cast<const HouseControls&>(declaration()); }
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;

private:
    forms::Wizard wizard_;
};

// Page 2: general information on the building.
class House2 : public forms::Form {
    Q_OBJECT
public:
    explicit House2(ReportChannel& channel);
    const House2Controls& ui() const { return static_cast<const House2Controls&>(declaration()); }
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;

private:
    forms::Wizard wizard_;
};

// Page 3: visual properties.
class House3 : public forms::Form {
    Q_OBJECT
public:
    explicit House3(ReportChannel& channel);
    const House3Controls& ui() const { return static_cast<const House3Controls&>(declaration()); }
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;

private:
    forms::Wizard wizard_;
};

// Page 4: rooms. Finishing the building ends the program.
class House4 : public forms::Form {
    Q_OBJECT
public:
    explicit House4(ReportChannel& channel);
    const House4Controls& ui() const { return static_cast<const House4Controls&>(declaration()); }
    void Command1_Click();
    void Command2_Click();
    void Form_Unload(bool& keepLoaded) override;

private:
    forms::Wizard wizard_;
};

// The channel the house wizard writes into; the application installs it before the wizard
// opens, nullptr takes it back.
void setHouseChannel(ReportChannel* channel);

// Registers "House", "House2", "House3" and "House4".
void defineHouseForms();

}  // namespace vsk
