#pragma once

#include "forms/form.h"

namespace vsk {

struct CreatureSheet;

// The creature editor: one maximized page, one save button.
class Creatures : public forms::Form {
    Q_OBJECT
public:
    Creatures();

    // The sheet as the controls hold it right now.
    CreatureSheet sheet() const;

    void Command1_Click();
};

// Registers "Creatures".
void defineCreatureForms();

}  // namespace vsk
