#pragma once

#include "forms/form.h"

namespace vsk {

// The launcher: the four tools as picture buttons and menu items, the exit, help and about box.
class Manager : public forms::Form {
    Q_OBJECT
public:
    Manager();

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();
    void Command3_Click();

    void ArmoryItem_Click();
    void CreaturesItem_Click();
    void CityItem_Click();
    void HouseItem_Click();
    void BeendenItem_Click();
    void InformItem_Click();
    void ÜberItem_Click();
};

// The texts of the launcher's two messages.
QString farewellText();
QString helpText();

}  // namespace vsk
