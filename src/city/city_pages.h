#pragma once

#include "city/city_page_controls.h"
#include "forms/form.h"
#include "forms/wizard.h"

namespace vsk {

class ReportChannel;

// Page 1: city name, inhabitants, file name. Starts the report.
class City : public forms::Form {
    Q_OBJECT
public:
    explicit City(ReportChannel& channel);
    const CityControls& ui() const { return static_cast<const CityControls&>(declaration()); }
    void Command1_Click();

private:
    forms::Wizard wizard_;
};

// Page 2: temples.
class City2 : public forms::Form {
    Q_OBJECT
public:
    explicit City2(ReportChannel& channel);
    const City2Controls& ui() const { return static_cast<const City2Controls&>(declaration()); }
    void Command1_Click();
    void Command2_Click();
    void Form_Unload(bool& keepLoaded) override;

private:
    forms::Wizard wizard_;
};

// Page 3: businesses and services.
class City3 : public forms::Form {
    Q_OBJECT
public:
    explicit City3(ReportChannel& channel);
    const City3Controls& ui() const { return static_cast<const City3Controls&>(declaration()); }
    void Command1_Click();
    void Command2_Click();
    void Form_Unload(bool& keepLoaded) override;

private:
    forms::Wizard wizard_;
};

// Page 4: special facts and the author. Finishes the report.
class City4 : public forms::Form {
    Q_OBJECT
public:
    explicit City4(ReportChannel& channel);
    const City4Controls& ui() const { return static_cast<const City4Controls&>(declaration()); }
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;

private:
    forms::Wizard wizard_;
};

// The channel the city wizard writes into; the application installs it before the wizard
// opens, nullptr takes it back.
void setCityChannel(ReportChannel* channel);

// Registers "City", "City2", "City3" and "City4".
void defineCityForms();

}  // namespace vsk
