#include "creature/creatures.h"

#include <stdexcept>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/form_registry.h"
#include "report/report_channel.h"

namespace vsk {

namespace {

// Nothing here deletes the channel; it stays the property of whoever installed it and must remain
// alive while forms use it. Null means none is installed, and the factory then throws.
ReportChannel* installedChannel = nullptr;

const forms::OneClickEditor::Saving kSaving{ReportKind::Creature, "Ihre Kreatur wurde erfolgreich gespeichert !!!", nullptr, false};

// The save button's caption is longer than the button is wide; like any long button caption on the
// desktop it wraps onto further lines instead of being cut at both ends.
void wrapCaption(QPushButton* button)
{
    // Read before the button's text is cleared below, since the accessible name and the label both
    // need it.
    const QString caption = button->text();
    // Once its text is gone the button would have nothing to tell a screen reader, so the caption
    // is kept as its accessible name.
    button->setAccessibleName(caption);
    // Otherwise the button would paint its own single line underneath the label.
    button->setText(QString());
    // The button is the label's parent, so Qt moves, hides and deletes the label along with it.
    auto* label = new QLabel(caption, button);
    // Derived from the button's name, so that the label can be found: Command1 gives
    // Command1Caption.
    label->setObjectName(button->objectName() + QStringLiteral("Caption"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // The label covers the face of the button. With this attribute mouse events pass it by, and a
    // click on the words presses the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keyboard focus stays with the button, which has to react to the keys.
    label->setFocusPolicy(Qt::NoFocus);
    // A layout made with the button as parent installs itself there, so the label follows each
    // change of the button's size and wraps anew.
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
}

}  // namespace

Creatures::Creatures(ReportChannel& channel) : OneClickEditor(creaturesWindow, std::make_unique<CreaturesControls>(), channel, kSaving)
{
    wrapCaption(ui().save);
}

void Creatures::writeReport(ReportChannel& channel) const
{
    writeCreatureReport(channel, sheet());
}

// Replaces the channel for forms made from now on; a form that exists keeps the one it was built
// with. Passing null takes the channel away again.
void setCreatureChannel(ReportChannel* channel)
{
    installedChannel = channel;
}

// Stores only a factory; no form is made here. It may run before or after setCreatureChannel, as
// long as a channel is installed when the first form is asked for.
void defineCreatureForms()
{
    forms::FormRegistry::instance().define(QStringLiteral("Creatures"), [] {
        // The pointer is looked up each time a form is made, not when the factory is registered. A
        // missing channel is an error in the program's setup, hence a logic_error and no message
        // to the user.
        if (!installedChannel)
            throw std::logic_error("no creature channel installed");
        return new Creatures(*installedChannel);
    });
}

}  // namespace vsk
