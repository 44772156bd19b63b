#pragma once

#include "forms/one_click_editor.h"
#include "weapon/armory_controls.h"

namespace vsk {

class ReportChannel;

// The weapon editor: one maximized page, one save button.
class Armory : public forms::OneClickEditor {
    Q_OBJECT
public:
    // Every save goes through channel.
    explicit Armory(ReportChannel& channel);

    const ArmoryControls& ui() const { return static_cast<const ArmoryControls&>(declaration()); }

    // The sheet as the controls hold it right now.
    WeaponSheet sheet() const { return sheetOf<WeaponSheet>(); }
    // Every control as the sheet holds it, the file-name box too: a saved weapon opened again.
    void load(const WeaponSheet& sheet) { loadSheet(sheet); }

private:
    void writeReport(ReportChannel& channel) const override;
};

// The channel the weapon editor saves through; the application installs it before the editor
// opens, nullptr takes it back.
void setWeaponChannel(ReportChannel* channel);

// Registers "Armory".
void defineWeaponForms();

}  // namespace vsk
