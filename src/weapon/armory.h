#pragma once

#include "forms/form.h"

namespace vsk {

class ReportChannel;
struct WeaponSheet;

// The weapon editor: one maximized page, one save button.
class Armory : public forms::Form {
    Q_OBJECT
public:
    // Every save goes through channel.
    explicit Armory(ReportChannel& channel);

    // The sheet as the controls hold it right now.
    WeaponSheet sheet() const;

    void Text12_Change();
    void Command1_Click();

private:
    ReportChannel& channel_;
};

// The channel the weapon editor saves through; the application installs it before the editor
// opens, nullptr takes it back.
void setWeaponChannel(ReportChannel* channel);

// Registers "Armory".
void defineWeaponForms();

}  // namespace vsk
