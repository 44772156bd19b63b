#pragma once

#include "forms/form.h"

namespace vsk {

struct WeaponSheet;

// The weapon editor: one maximized page, one save button.
class Armory : public forms::Form {
    Q_OBJECT
public:
    Armory();

    // The sheet as the controls hold it right now.
    WeaponSheet sheet() const;

    void Text12_Change();
    void Command1_Click();
};

// Registers "Armory".
void defineWeaponForms();

}  // namespace vsk
