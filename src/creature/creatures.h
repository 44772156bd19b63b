#pragma once

#include "forms/form.h"

namespace vsk {

class ReportChannel;
struct CreatureSheet;

// The creature editor: one maximized page, one save button.
class Creatures : public forms::Form {
    Q_OBJECT
public:
    // Every save goes through channel.
    explicit Creatures(ReportChannel& channel);

    // The sheet as the controls hold it right now.
    CreatureSheet sheet() const;

    void Command1_Click();

private:
    ReportChannel& channel_;
};

// The channel the creature editor saves through; the application installs it before the editor
// opens, nullptr takes it back.
void setCreatureChannel(ReportChannel* channel);

// Registers "Creatures".
void defineCreatureForms();

}  // namespace vsk
