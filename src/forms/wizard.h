#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QPushButton>
#include <QString>

#include "forms/form.h"
#include "forms/messages.h"
#include "forms/form_registry.h"
#include "forms/replace_question.h"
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
    // The same, for reports of kind: page 1 asks before it replaces a file of another kind.
    Wizard(ReportChannel& reportChannel, ReportKind kind, Abandon abandonReport, QString title, QString busyText, QString abandonedNote);

    const QString& title() const { return title_; }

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

    // Page 1's Ok as the user meets it: a report in progress is refused by the start itself (nothing
    // is replaced then); otherwise a file of another kind is replaced only after a Ja.
    template <class Report, class Begin>
    void startAsking(Form* first, const std::string& fileName, Begin begin, const QString& next) const
    {
        if (!inProgress() && !mayReplace(first, channel(), fileName, kind_, title_))
            return;
        start<Report>(first, begin, next);
    }

    // A list page's entry: written at once and confirmed.
    template <class Report, class Write>
    void addEntry(Form* page, Write write, const QString& confirmation) const
    {
        if (writeBlock<Report>(page, write))
            inform(page, confirmation, title_);
    }

    // A page's block, then the next page.
    template <class Report, class Write>
    void writeAndTurn(Form* page, Write write, const QString& next) const
    {
        if (writeBlock<Report>(page, write))
            turnPage(page, next);
    }

    // One block of the report from a later page; false when it failed and the wizard is abandoned.
    template <class Report, class Write>
    bool writeBlock(Form* page, Write write) const
    {
        try {
            Report report{channel()};
            write(report);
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

    ReportChannel& channel_;
    ReportKind kind_ = ReportKind::Unknown;
    Abandon abandon_;
    QString title_;
    QString busyText_;
    QString abandonedNote_;
};

// A page of a wizard: its declared controls, and buttons that take the wizard's steps. The pages
// of every wizard are this one class; each wizard declares its pages (controls and steps).
class WizardPage : public Form {
    Q_OBJECT
public:
    // What the user's close does.
    enum class OnClose {
        Nothing,           // page 1: no report begun by it yet, or it finished already
        HideWhileInProgress,  // page 1 whose values the finish reads: it stays loaded, hidden
        Abandon,           // a later page: the report keeps what was written
    };
    using Step = std::function<void(WizardPage& page)>;

    template <class Controls>
    WizardPage(const FormProperties& window, std::unique_ptr<Controls> controls, Wizard wizard, OnClose onClose)
        : WizardPage(window, std::unique_ptr<Declaration>(std::move(controls)), std::move(wizard), onClose)
    {
    }

    template <class Controls>
    const Controls& ui() const
    {
        return dynamic_cast<const Controls&>(declaration());
    }
    const Wizard& wizard() const { return wizard_; }

    // A click on button takes step.
    void onClick(QPushButton* button, Step step);

    void Form_Unload(bool& keepLoaded) override;

private:
    WizardPage(const FormProperties& window, std::unique_ptr<Declaration> controls, Wizard wizard, OnClose onClose);

    Wizard wizard_;
    OnClose onClose_;
};

}  // namespace vsk::forms
