#pragma once

#include <QString>

#include "forms/form.h"
#include "forms/messages.h"
#include "forms/form_registry.h"
#include "report/report_channel.h"

namespace vsk::forms {

// What the pages of one wizard share. The pages write straight into the report, block by block;
// a write that fails abandons the wizard the way the user's close would, so the file keeps
// exactly what reached it and nothing claims success.
class Wizard {
public:
    using Abandon = void (*)(ReportChannel&);

    // The pages write into reportChannel; title heads every message; busyText refuses a second start
    // while a report is open; abandonedNote follows the failure text when a failed write abandons the wizard.
    Wizard(ReportChannel& reportChannel, Abandon abandonReport, QString title, QString busyText, QString abandonedNote);

    ReportChannel& channel() const { return channel_; }
    bool inProgress() const { return channel().isOpen(); }

    // Page 1's Ok. The report in progress keeps its file, so a second start is refused. A report
    // that cannot begin closes itself and leaves the user on page 1 to correct the name; one that
    // begins shows the next page before page 1 hides.
    template <class Report, class Begin>
    void start(Form* first, Begin begin, const QString& next) const
    {
        if (inProgress()) {
            warn(first, busyText_, title_);
            return;
        }
        if (!writeOrWarn(first, title_, [&] {
                Report report{channel()};
                begin(report);
            }))
            return;
        forms::open(next);
        forms::hide(first->formName());
    }

    // One block of the report from a later page; false when it failed and the wizard is abandoned.
    template <class Report, class Write>
    bool writeBlock(Form* page, Write write) const
    {
        try {
            Report report{channel()};
            write(report);
            written(page);
            return true;
        } catch (const ReportError& error) {
            abandonAfter(page, error);
            return false;
        }
    }

    // The user's close, or a failed write: the report keeps what reached it.
    void abandon(QWidget* page) const;

    // The next page comes up before this one is unloaded, so the wizard never leaves the screen empty.
    static void turnPage(Form* page, const QString& next);

private:
    void abandonAfter(Form* page, const ReportError& error) const;
    // What the page holds is in the file now: nothing of it is lost when the program ends.
    static void written(Form* page);

    ReportChannel& channel_;
    Abandon abandon_;
    QString title_;
    QString busyText_;
    QString abandonedNote_;
};

}  // namespace vsk::forms
