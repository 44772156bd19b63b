#pragma once

#include "forms/form.h"

namespace vsk {

// Page 1: city name, inhabitants, file name. Starts the report.
class City : public forms::Form {
    Q_OBJECT
public:
    City();
    void Command1_Click();
};

// Page 2: temples.
class City2 : public forms::Form {
    Q_OBJECT
public:
    City2();
    void Command1_Click();
    void Command2_Click();
    void Form_Unload(bool& keepLoaded) override;
};

// Page 3: businesses and services.
class City3 : public forms::Form {
    Q_OBJECT
public:
    City3();
    void Command1_Click();
    void Command2_Click();
    void Form_Unload(bool& keepLoaded) override;
};

// Page 4: special facts and the author. Finishes the report.
class City4 : public forms::Form {
    Q_OBJECT
public:
    City4();
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;
};

// Registers "City", "City2", "City3" and "City4".
void defineCityForms();

}  // namespace vsk
