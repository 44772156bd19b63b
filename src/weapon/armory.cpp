#include "weapon/armory.h"

#include <stdexcept>

#include "forms/form_registry.h"
#include "report/report_channel.h"

namespace vsk {

namespace {

ReportChannel* installedChannel = nullptr;

const forms::OneClickEditor::Saving kSaving{ReportKind::Weapon, "Die Waffe wurde erfolgreich erstellt und gespeichert.", "Hinweis", true};

}  // namespace

Armory::Armory(ReportChannel& channel) : OneClickEditor(armoryWindow, std::make_unique<ArmoryControls>(), channel, kSaving) {}

void Armory::writeReport(ReportChannel& channel) const
{
    // The writer commits the report before it returns.
    writeWeaponReport(channel, sheet());
}

void setWeaponChannel(ReportChannel* channel)
{
    installedChannel = channel;
}

void defineWeaponForms()
{
    forms::FormRegistry::instance().define(QStringLiteral("Armory"), [] {
        if (!installedChannel)
            throw std::logic_error("no weapon channel installed");
        return new Armory(*installedChannel);
    });
}

}  // namespace vsk
