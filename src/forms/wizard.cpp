#include "forms/wizard.h"

namespace vsk::forms {

Wizard::Wizard(ReportChannel& reportChannel, Abandon abandonReport, QString title, QString busyText, QString abandonedNote)
    : channel_(reportChannel),
      abandon_(abandonReport),
      title_(std::move(title)),
      busyText_(std::move(busyText)),
      abandonedNote_(std::move(abandonedNote))
{
}

Wizard::Wizard(ReportChannel& reportChannel, ReportKind kind, Abandon abandonReport, QString title, QString busyText,
               QString abandonedNote)
    : Wizard(reportChannel, abandonReport, std::move(title), std::move(busyText), std::move(abandonedNote))
{
    kind_ = kind;
}

void Wizard::abandon(QWidget* page) const
{
    writeOrWarn(page, title_, [this] { abandon_(channel()); });
}

void Wizard::turnPage(Form* page, const QString& next)
{
    const QString name = page->formName();
    forms::open(next);
    forms::unload(name);
}

void Wizard::abandonAfter(Form* page, const ReportError& error) const
{
    const QString name = page->formName();
    abandon(page);
    warn(page, reportFailureText(error) + abandonedNote_, title_);
    forms::unload(name);
}

WizardPage::WizardPage(const FormProperties& window, std::unique_ptr<Declaration> controls, Wizard wizard, OnClose onClose)
    : Form(window, std::move(controls)), wizard_(std::move(wizard)), onClose_(onClose)
{
}

void WizardPage::onClick(QPushButton* button, Step step)
{
    connect(button, &QPushButton::clicked, this, [this, step = std::move(step)] { step(*this); });
}

void WizardPage::Form_Unload(bool& keepLoaded)
{
    switch (onClose_) {
    case OnClose::Nothing:
        break;
    case OnClose::HideWhileInProgress:
        keepLoaded = wizard_.inProgress();
        break;
    case OnClose::Abandon:
        // After the finish the report is closed already and this does nothing.
        wizard_.abandon(this);
        break;
    }
}

}  // namespace vsk::forms
