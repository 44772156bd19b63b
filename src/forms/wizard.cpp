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

}  // namespace vsk::forms
