#pragma once

#include <string>

#include "forms/form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vsk {

class ReportChannel;
struct WeaponSheet;

// The weapon editor: one maximized page, one save button.
class Armory : public forms::Form {
    Q_OBJECT
public:
    // Every field of the form and its save button, by designer name.
    struct Controls {
        QLineEdit* Text1;  // name
        QLineEdit* Text2;  // length
        QLineEdit* Text3;  // weight
        QPlainTextEdit* Text4;  // description
        QLineEdit* Text5;  // damage: dice
        QLineEdit* Text6;  // damage: bonus after W+
        QLineEdit* Text7;  // damage: strength bonus KK-
        QLineEdit* Text8;  // comparison, left
        QLineEdit* Text9;  // comparison, right
        QLineEdit* Text10;  // price
        QPlainTextEdit* Text11;  // trade remarks
        QLineEdit* Text12;  // file name
        QLineEdit* Text13;  // breakage factor
        QLineEdit* Text14;  // author's first name
        QLineEdit* Text15;  // author's last name
        QComboBox* Combo1;  // category
        QCheckBox* Check1;  // privileged only
        QCheckBox* Check2;  // magic
        QCheckBox* Check3;  // ritual
        QCheckBox* Check4;  // dwarves only
        QCheckBox* Check5;  // not for dwarves
        QCheckBox* Check6;  // two-handed
        QCheckBox* Check7;  // unique
        QCheckBox* Check8;  // indestructible
        QCheckBox* Check9;  // illegal
        QPushButton* Command1;  // save

        static Controls of(const forms::Form& form);
    };

    // Every save goes through channel.
    explicit Armory(ReportChannel& channel);

    const Controls& ui() const { return ui_; }

    // The sheet as the controls hold it right now.
    WeaponSheet sheet() const;
    // Every control as the sheet holds it, the file-name box too: a saved weapon opened again.
    // Counts as unchanged afterwards.
    void load(const WeaponSheet& sheet);
    // A value differs from what the form held when it opened, was loaded or saved.
    bool hasUnsavedChanges() const;
    // The file a save writes: the file-name box + ".txt".
    std::string reportFileName() const;

    void Text12_Change();
    void Command1_Click();

private:
    ReportChannel& channel_;
    Controls ui_;
};

// The channel the weapon editor saves through; the application installs it before the editor
// opens, nullptr takes it back.
void setWeaponChannel(ReportChannel* channel);

// Registers "Armory".
void defineWeaponForms();

}  // namespace vsk
