#pragma once

#include "forms/form.h"

class QLabel;
class QPushButton;

namespace vsk {

namespace forms {
class Frame;
}

struct TitleScreenLook;

// The borderless screen that introduces one editor; the four differ only in their TitleScreenLook.
// ArmoryTitel, CreaturesTitel, CityTitel and HouseTitel.
class TitleScreen : public forms::Form {
    Q_OBJECT
public:
    struct Controls {
        QPushButton* Command1;
        forms::Frame* Frame1;
        QLabel* lblVersion;
        QLabel* lblPlatform;

        static Controls of(const forms::Form& form);
    };

    explicit TitleScreen(const TitleScreenLook& look);
    const Controls& ui() const { return ui_; }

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

    Controls ui_;
    const TitleScreenLook& look_;
};

void defineTitleScreens();

}  // namespace vsk
