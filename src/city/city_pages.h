#pragma once

#include <memory>

#include "city/city_report.h"
#include "forms/entry_editor.h"
#include "forms/form.h"
#include "forms/wizard.h"

class QLineEdit;
class QPushButton;

namespace vsk {

class ReportChannel;

// Page 1: city name, inhabitants, file name. Starts the report.
class City : public forms::Form {
    Q_OBJECT
public:
    struct Controls {
        QLineEdit* Text1;
        QLineEdit* Text2;
        QLineEdit* Text3;
        QPushButton* Command1;

        static Controls of(const forms::Form& form);
    };

    explicit City(ReportChannel& channel);
    const Controls& ui() const { return ui_; }
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;

private:
    forms::Wizard wizard_;
    Controls ui_;
};

// Page 2: temples.
class City2 : public forms::Form {
    Q_OBJECT
public:
    using Temples = forms::EntryEditor<CityTemple>;
    struct Controls {
        QLineEdit* Text1;
        QLineEdit* Text2;
        QLineEdit* Text3;
        QLineEdit* Text4;
        QPushButton* Command1;
        QPushButton* Command2;

        static Controls of(const forms::Form& form);
    };

    explicit City2(ReportChannel& channel);
    const Controls& ui() const { return ui_; }
    void Command1_Click();
    void Command2_Click();
    void Form_Unload(bool& keepLoaded) override;
    // The temples of an opened report, or those a continued one holds; nullptr on a fresh page.
    Temples* temples() const { return temples_.get(); }

private:
    forms::Wizard wizard_;
    Controls ui_;
    std::unique_ptr<Temples> temples_;
};

// Page 3: businesses and services.
class City3 : public forms::Form {
    Q_OBJECT
public:
    using Businesses = forms::EntryEditor<CityBusiness>;
    struct Controls {
        QLineEdit* Text1;
        QLineEdit* Text2;
        QLineEdit* Text3;
        QLineEdit* Text4;
        QLineEdit* Text5;
        QPushButton* Command1;
        QPushButton* Command2;

        static Controls of(const forms::Form& form);
    };

    explicit City3(ReportChannel& channel);
    const Controls& ui() const { return ui_; }
    void Command1_Click();
    void Command2_Click();
    void Form_Unload(bool& keepLoaded) override;
    Businesses* businesses() const { return businesses_.get(); }

private:
    forms::Wizard wizard_;
    Controls ui_;
    std::unique_ptr<Businesses> businesses_;
};

// Page 4: special facts and the author. Finishes the report.
class City4 : public forms::Form {
    Q_OBJECT
public:
    struct Controls {
        QLineEdit* Text1;
        QLineEdit* Text2;
        QLineEdit* Text3;
        QLineEdit* Text4;
        QLineEdit* Text5;
        QLineEdit* Text6;
        QLineEdit* Text7;
        QLineEdit* Text8;
        QLineEdit* Text9;
        QLineEdit* Text10;
        QPushButton* Command1;

        static Controls of(const forms::Form& form);
    };

    explicit City4(ReportChannel& channel);
    const Controls& ui() const { return ui_; }
    void Command1_Click();
    void Form_Unload(bool& keepLoaded) override;

private:
    forms::Wizard wizard_;
    Controls ui_;
};

// The channel the city wizard writes into; the application installs it before the wizard
// opens, nullptr takes it back.
void setCityChannel(ReportChannel* channel);

// Registers "City", "City2", "City3" and "City4".
void defineCityForms();

// A saved city in its wizard, its title screen skipped; sheet.fileName is what page 1's file-name
// box shows. A finished city comes up at page 1 with every page filled; the pages collect, and
// only "Stadt fertigstellen" replaces the file, with the new report written aside. A city that
// stopped on the way goes on, after a question, at the page after what its file holds, and the
// rest is written on as a fresh city writes it. A city in progress is not disturbed: the
// opening is refused with a message. Messages go to window.
// True when the wizard took the report.
bool openCityReport(QWidget* window, const CitySheet& sheet);

}  // namespace vsk
