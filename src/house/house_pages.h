#pragma once

#include "forms/form.h"

namespace vsk {

// Page 1: the author's names and the file name. Starts the report; the finish reads the names here.
class House : public forms::Form {
    Q_OBJECT
public:
    House();
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;
};

// Page 2: general information on the building.
class House2 : public forms::Form {
    Q_OBJECT
public:
    House2();
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;
};

// Page 3: visual properties.
class House3 : public forms::Form {
    Q_OBJECT
public:
    House3();
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;
};

// Page 4: rooms. Finishing the building ends the program.
class House4 : public forms::Form {
    Q_OBJECT
public:
    House4();
    void Command1_Click();
    void Command2_Click();
    void Form_Unload(bool& keepLoaded) override;
};

// Registers "House", "House2", "House3" and "House4".
void defineHouseForms();

}  // namespace vsk
