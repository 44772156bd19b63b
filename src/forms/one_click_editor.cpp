#include "forms/one_click_editor.h"

#include <QLineEdit>
#include <QPushButton>

#include "forms/messages.h"
#include "forms/opening.h"
#include "forms/replace_question.h"
#include "forms/widgets.h"
#include "report/report_channel.h"

namespace vsk::forms {

OneClickEditor::OneClickEditor(const FormProperties& properties, std::unique_ptr<Declaration> controls, ReportChannel& channel,
                               Saving saving)
    : Form(properties, std::move(controls)), channel_(channel), saving_(saving)
{
}

void OneClickEditor::connectControls(QLineEdit* fileName, QPushButton* save)
{
    fileName_ = fileName;
    if (saving_.needsAName)
        connect(fileName, &QLineEdit::textChanged, save, [save](const QString& text) { save->setEnabled(!text.isEmpty()); });
    connect(save, &QPushButton::clicked, this, &OneClickEditor::Command1_Click);
    acceptFileDrops(this);
}

bool OneClickEditor::hasUnsavedChanges() const
{
    return forms::hasUnsavedChanges(this);
}

void OneClickEditor::markSaved()
{
    markUnchanged(this);
}

std::string OneClickEditor::reportFileName() const
{
    return textOf(fileName_) + ".txt";
}

void OneClickEditor::Command1_Click()
{
    const QString title = QString::fromUtf8(properties().caption);
    if (!mayReplace(this, channel_, textOf(fileName_), saving_.kind, title))
        return;
    // Committed before the confirmation: a report that fails at its end is never announced as saved.
    if (!writeOrWarn(this, title, [&] { writeReport(channel_); }))
        return;
    markSaved();
    inform(this, QString::fromUtf8(saving_.confirmation),
           saving_.confirmationTitle ? QString::fromUtf8(saving_.confirmationTitle) : title);
}

}  // namespace vsk::forms
