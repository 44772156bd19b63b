#pragma once

#include "forms/form.h"

class QPushButton;

namespace vsk {

// The launcher: the four tools as picture buttons and menu items, the exit, help and about box.
class Manager : public forms::Form {
    Q_OBJECT
public:
    struct Controls {
        QPushButton* Command1;
        QPushButton* Command2;
        QPushButton* Command3;
        QPushButton* Command4;
        QPushButton* Command5;

        static Controls of(const forms::Form& form);
    };

    Manager();
    const Controls& ui() const { return ui_; }

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();
    void Command3_Click();

    void ArmoryItem_Click();
    void CreaturesItem_Click();
    void CityItem_Click();
    void HouseItem_Click();
    void BerichtItem_Click();
    void BeendenItem_Click();
    void InformItem_Click();
    void ÜberItem_Click();

private:
    Controls ui_;
};

// The texts of the launcher's two messages.
QString farewellText();
QString helpText();

}  // namespace vsk
