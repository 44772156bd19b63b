#pragma once

#include <memory>

#include "forms/entry_editor.h"
#include "forms/form.h"
#include "forms/wizard.h"
#include "house/house_report.h"

class QLineEdit;
class QPushButton;

namespace vsk {

class ReportChannel;

// Page 1: the author's names and the file name. Starts the report; the finish reads the names here.
class House : public forms::Form {
    Q_OBJECT
public:
    struct Controls {
        QLineEdit* Text1;
        QLineEdit* Text2;
        QLineEdit* Text3;
        QPushButton* Command1;

        static Controls of(const forms::Form& form);
    };

    explicit House(ReportChannel& channel);
    const Controls& ui() const { return ui_; }
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;

private:
    forms::Wizard wizard_;
    Controls ui_;
};

// Page 2: general information on the building.
class House2 : public forms::Form {
    Q_OBJECT
public:
    struct Controls {
        QLineEdit* Text1;
        QLineEdit* Text2;
        QLineEdit* Text3;
        QLineEdit* Text4;
        QLineEdit* Text5;
        QLineEdit* Text6;
        QPushButton* Command1;

        static Controls of(const forms::Form& form);
    };

    explicit House2(ReportChannel& channel);
    const Controls& ui() const { return ui_; }
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;

private:
    forms::Wizard wizard_;
    Controls ui_;
};

// Page 3: visual properties.
class House3 : public forms::Form {
    Q_OBJECT
public:
    struct Controls {
        QLineEdit* Text1;
        QLineEdit* Text2;
        QLineEdit* Text3;
        QLineEdit* Text4;
        QLineEdit* Text5;
        QPushButton* Command1;

        static Controls of(const forms::Form& form);
    };

    explicit House3(ReportChannel& channel);
    const Controls& ui() const { return ui_; }
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;

private:
    forms::Wizard wizard_;
    Controls ui_;
};

// Page 4: rooms. Finishing the building ends the program.
class House4 : public forms::Form {
    Q_OBJECT
public:
    using Rooms = forms::EntryEditor<HouseRoom>;
    struct Controls {
        QLineEdit* Text1;
        QLineEdit* Text2;
        QLineEdit* Text3;
        QLineEdit* Text4;
        QPushButton* Command1;
        QPushButton* Command2;

        static Controls of(const forms::Form& form);
    };

    explicit House4(ReportChannel& channel);
    const Controls& ui() const { return ui_; }
    void Command1_Click();
    void Command2_Click();
    void Form_Unload(bool& keepLoaded) override;
    // The rooms of an opened report, or those a continued one holds; nullptr on a fresh page.
    Rooms* rooms() const { return rooms_.get(); }

private:
    forms::Wizard wizard_;
    Controls ui_;
    std::unique_ptr<Rooms> rooms_;
};

// The channel the house wizard writes into; the application installs it before the wizard
// opens, nullptr takes it back.
void setHouseChannel(ReportChannel* channel);

// Registers "House", "House2", "House3" and "House4".
void defineHouseForms();

// A saved building in its wizard, its title screen skipped; sheet.fileName is what page 1's
// file-name box shows. A finished building comes up at page 1 with every page filled; the pages
// collect, and only "Gebäude fertigstellen" replaces the file (written aside), then the program
// ends as after every building. One that stopped on the way goes on, after a question: page 1
// asks for the author's names (the file holds them only at its end), and its Ok writes back what
// the file holds and goes on at the page after. A building in progress is not disturbed: the
// opening is refused with a message. Messages go to window.
// True when the wizard took the report.
bool openHouseReport(QWidget* window, const HouseSheet& sheet);

}  // namespace vsk
