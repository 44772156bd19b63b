#include "forms/wizard.h"

#include "forms/opening.h"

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
    // Copied first, so that opening and unloading need no further access to page.
    const QString name = page->formName();
    forms::open(next);
    forms::unload(name);
}

void Wizard::written(Form* page)
{
    markUnchanged(page);
}

void Wizard::abandonAfter(Form* page, const ReportError& error) const
{
    const QString name = page->formName();
    abandon(page);
    warn(page, reportFailureText(error) + abandonedNote_, title_);
    forms::unload(name);
}

WizardPage::WizardPage(const FormProperties& window, std::unique_ptr<Declaration> controls, Wizard wizard, Close close)
    : Form(window, std::move(controls)), wizard_(std::move(wizard)), close_(std::move(close))
{
    // A report dropped on a page opens as on the launcher and the one-click editors.
    acceptFileDrops(this);
}

void WizardPage::onClick(QPushButton* button, Step step)
{
    connect(button, &QPushButton::clicked, this, [this, step = std::move(step)] { step(*this); });
}

void WizardPage::Form_Unload(bool& keepLoaded)
{
    if (close_)
        close_(*this, keepLoaded);
}

}  // namespace vsk::forms
