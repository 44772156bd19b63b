#pragma once

#include <utility>

#include <QString>

#include "forms/entry_editor.h"
#include "forms/form.h"
#include "forms/form_registry.h"
#include "forms/messages.h"
#include "forms/opening.h"
#include "forms/wizard.h"

namespace vsk::forms {

// What a wizard edits. A fresh report writes page by page; an opened one collects its pages in
// the sheet and writes them aside at the finish; a continued one wrote back what its file held
// and goes on page by page, its stopped page showing what the file holds of its list.
template <class Sheet>
class WizardEditing {
public:
    enum class Kind { Fresh, Opened, Continued };

    // firstPage names page 1 (its later pages are firstPage2 to firstPage4); notFinished opens the
    // message shown when the user closes a page of an opened report.
    WizardEditing(QString firstPage, QString notFinished, QString title)
        : firstPage_(std::move(firstPage)), notFinished_(std::move(notFinished)), title_(std::move(title))
    {
    }

    bool opened() const { return kind_ == Kind::Opened; }
    bool continuing() const { return kind_ == Kind::Continued; }
    Sheet& sheet() { return sheet_; }
    const Sheet& sheet() const { return sheet_; }

    void start(Kind kind, Sheet sheet)
    {
        kind_ = kind;
        sheet_ = std::move(sheet);
        changed_ = false;
    }
    void reset() { start(Kind::Fresh, Sheet{}); }

    // A page of an opened report holds what the user would lose once anything of the report
    // changed, on this page or an earlier one; stepping through entries changes nothing.
    void watch(Form& page)
    {
        setUnsaved(&page, changed_);
        watchChanges(&page, [this, &page] { tellChanged(page); });
    }
    template <class Entry>
    void watch(Form& page, EntryEditor<Entry>& list)
    {
        setUnsaved(&page, changed_);
        list.onEdit([this, &page] { tellChanged(page); });
    }

    bool laterPagesLoaded() const
    {
        const FormRegistry& registry = FormRegistry::instance();
        for (int n = 2; n <= 4; ++n)
            if (registry.isLoaded(firstPage_ + QString::number(n)))
                return true;
        return false;
    }

    // A later page closed by the user. An opened report: nothing was written, and page 1 goes
    // too, so that a later start cannot begin that file afresh by mistake. A fresh or continued
    // one keeps what was written (after the finish the report is closed already and this does
    // nothing).
    void closeLater(WizardPage& page)
    {
        if (!opened()) {
            reset();
            page.wizard().abandon(&page);
            return;
        }
        const std::string file = sheet_.fileName + ".txt";
        reset();
        inform(&page,
               notFinished_ + QStringLiteral(" Die Datei „%1“ bleibt, wie sie war; die Änderungen sind verworfen.").arg(shownFileName(file)),
               title_);
        forms::unload(firstPage_);
    }

private:
    void tellChanged(Form& page)
    {
        changed_ = true;
        setUnsaved(&page, true);
    }

    QString firstPage_;
    QString notFinished_;
    QString title_;
    Kind kind_ = Kind::Fresh;
    Sheet sheet_{};
    bool changed_ = false;
};

}  // namespace vsk::forms
