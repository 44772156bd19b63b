#pragma once

#include "forms/form.h"

namespace vsk {

struct TitleScreenLook;

// The borderless screen that introduces one editor; the four differ only in their TitleScreenLook.
// ArmoryTitel, CreaturesTitel, CityTitel and HouseTitel.
class TitleScreen : public forms::Form {
    Q_OBJECT
public:
    explicit TitleScreen(const TitleScreenLook& look);

    // The form the start button opens.
    QString editorForm() const;

    void Form_Load() override;
    void Form_KeyPress(QChar key);
    void Command1_Click();
    void Frame1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void unloadSelf();

    const TitleScreenLook& look_;
};

void defineTitleScreens();

}  // namespace vsk
