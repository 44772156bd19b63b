#pragma once

#include <memory>
#include <string>

#include <QLineEdit>
#include <QPushButton>

#include "forms/form.h"
#include "report/report_reading.h"

namespace vsk {
class ReportChannel;
}

namespace vsk::forms {

// An editor of one form and one save button: its declared controls hold the fields of its sheet,
// and the save writes the sheet as the controls hold it into the file the file-name box names.
// Every one-click declaration has the rows fileName (the file-name box) and save (the button).
class OneClickEditor : public Form {
    Q_OBJECT
public:
    // What an editor saves besides its controls.
    struct Saving {
        ReportKind kind;
        const char* confirmation;       // the message after a save
        const char* confirmationTitle;  // nullptr: the form's caption
        bool needsAName;                // the save button waits for a file name
    };

    // A value differs from what the form held when it opened, was loaded or saved.
    bool hasUnsavedChanges() const;
    // The file a save writes: the file-name box + ".txt".
    std::string reportFileName() const;

    // The save button.
    void Command1_Click();

protected:
    template <class Controls>
    OneClickEditor(const FormProperties& properties, std::unique_ptr<Controls> controls, ReportChannel& channel, Saving saving)
        : OneClickEditor(properties, std::unique_ptr<Declaration>(std::move(controls)), channel, saving)
    {
        const auto& ui = static_cast<const Controls&>(declaration());
        connectControls(ui.fileName, ui.save);
    }

    // Shows a saved sheet, the file-name box too; counts as unchanged afterwards.
    template <class Sheet>
    void loadSheet(const Sheet& sheet)
    {
        showSheet(sheet);
        markSaved();
    }

    // Writes the report of the sheet the controls hold and commits it; throws ReportError.
    virtual void writeReport(ReportChannel& channel) const = 0;

private:
    OneClickEditor(const FormProperties& properties, std::unique_ptr<Declaration> controls, ReportChannel& channel, Saving saving);
    void connectControls(QLineEdit* fileName, QPushButton* save);
    // What the controls hold now is what the file holds.
    void markSaved();

    ReportChannel& channel_;
    Saving saving_;
    QLineEdit* fileName_ = nullptr;
};

}  // namespace vsk::forms
