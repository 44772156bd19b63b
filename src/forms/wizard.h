#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include <QPushButton>
#include <QString>

#include "forms/entry_editor.h"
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
    ReportKind kind_ = ReportKind::Unknown;
    Abandon abandon_;
    QString title_;
    QString busyText_;
    QString abandonedNote_;
};

// A page of a wizard: its declared controls, buttons that take the wizard's steps, what the
// user's close does and, on a list page, the entries it steps through. The pages of every wizard
// are this one class; each wizard declares its pages (controls and steps).
class WizardPage : public Form {
    Q_OBJECT
public:
    using Step = std::function<void(WizardPage& page)>;
    // The user's close; setting keepLoaded hides the page instead of unloading it.
    using Close = std::function<void(WizardPage& page, bool& keepLoaded)>;

    template <class Controls>
    WizardPage(const FormProperties& window, std::unique_ptr<Controls> controls, Wizard wizard, Close close)
        : WizardPage(window, std::unique_ptr<Declaration>(std::move(controls)), std::move(wizard), std::move(close))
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

    // The stored entries a list page steps through (none: a fresh page).
    template <class Entry>
    void setEntries(std::unique_ptr<EntryEditor<Entry>> entries)
    {
        entries_ = std::shared_ptr<EntryEditor<Entry>>(std::move(entries));
    }
    template <class Entry>
    EntryEditor<Entry>* entries() const
    {
        const auto* held = std::any_cast<std::shared_ptr<EntryEditor<Entry>>>(&entries_);
        return held ? held->get() : nullptr;
    }

    void Form_Unload(bool& keepLoaded) override;

private:
    WizardPage(const FormProperties& window, std::unique_ptr<Declaration> controls, Wizard wizard, Close close);

    Wizard wizard_;
    Close close_;
    std::any entries_;
};

}  // namespace vsk::forms
