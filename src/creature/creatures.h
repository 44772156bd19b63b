#pragma once

#include "creature/creatures_controls.h"
#include "forms/one_click_editor.h"

namespace vsk {

class ReportChannel;

// The creature editor: one maximized page, one save button.
class Creatures : public forms::OneClickEditor {
    Q_OBJECT
public:
    // Every save goes through channel.
    explicit Creatures(ReportChannel& channel);

    const CreaturesControls& ui() const { return static_cast<const CreaturesControls&>(declaration()); }

    // The sheet as the controls hold it right now.
    CreatureSheet sheet() const { return sheetOf<CreatureSheet>(); }
    // Every control as the sheet holds it, the file-name box too: a saved creature opened again.
    void load(const CreatureSheet& sheet) { loadSheet(sheet); }

private:
    void writeReport(ReportChannel& channel) const override;
};

// The channel the creature editor saves through; the application installs it before the editor
// opens, nullptr takes it back.
void setCreatureChannel(ReportChannel* channel);

// Registers "Creatures".
void defineCreatureForms();

}  // namespace vsk
