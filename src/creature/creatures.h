#pragma once

#include <string>

#include "forms/form.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vsk {

class ReportChannel;
struct CreatureSheet;

// The creature editor: one maximized page, one save button.
class Creatures : public forms::Form {
    Q_OBJECT
public:
    // Every field of the form and its save button, by designer name.
    struct Controls {
        QPlainTextEdit* Text1;  // description
        QLineEdit* Text2;
        QLineEdit* Text3;
        QLineEdit* Text4;
        QLineEdit* Text5;
        QLineEdit* Text6;
        QLineEdit* Text7;
        QLineEdit* Text8;
        QLineEdit* Text9;
        QLineEdit* Text10;
        QLineEdit* Text11;
        QLineEdit* Text12;
        QLineEdit* Text13;
        QLineEdit* Text14;
        QLineEdit* Text15;
        QLineEdit* Text16;
        QLineEdit* Text17;
        QLineEdit* Text18;
        QLineEdit* Text19;
        QLineEdit* Text20;
        QLineEdit* Text21;
        QLineEdit* Text22;
        QLineEdit* Text23;
        QLineEdit* Text24;
        QLineEdit* Text25;
        QLineEdit* Text26;
        QLineEdit* Text27;
        QLineEdit* Text28;
        QLineEdit* Text29;
        QLineEdit* Text30;
        QLineEdit* Text31;
        QCheckBox* Check1;
        QCheckBox* Check2;
        QCheckBox* Check3;
        QCheckBox* Check4;
        QCheckBox* Check5;
        QCheckBox* Check6;
        QCheckBox* Check7;
        QCheckBox* Check8;
        QCheckBox* Check9;
        QCheckBox* Check10;
        QCheckBox* Check11;
        QCheckBox* Check12;
        QCheckBox* Check13;
        QCheckBox* Check14;
        QCheckBox* Check15;
        QCheckBox* Check16;
        QCheckBox* Check17;
        QCheckBox* Check18;
        QRadioButton* Option1;  // intelligence 1
        QRadioButton* Option2;  // intelligence 2
        QRadioButton* Option3;  // intelligence 3
        QRadioButton* Option4;  // intelligence 4
        QRadioButton* Option5;  // intelligence 5
        QRadioButton* Option6;  // intelligence 6
        QPushButton* Command1;  // save

        static Controls of(const forms::Form& form);
    };

    // Every save goes through channel.
    explicit Creatures(ReportChannel& channel);

    const Controls& ui() const { return ui_; }

    // The sheet as the controls hold it right now.
    CreatureSheet sheet() const;
    // Every control as the sheet holds it, the file-name box too: a saved creature opened again.
    // Counts as unchanged afterwards.
    void load(const CreatureSheet& sheet);
    // A value differs from what the form held when it opened, was loaded or saved.
    bool hasUnsavedChanges() const;
    // The file a save writes: the file-name box + ".txt".
    std::string reportFileName() const;

    void Command1_Click();

private:
    ReportChannel& channel_;
    Controls ui_;
};

// The channel the creature editor saves through; the application installs it before the editor
// opens, nullptr takes it back.
void setCreatureChannel(ReportChannel* channel);

// Registers "Creatures".
void defineCreatureForms();

}  // namespace vsk
