#pragma once

#include "forms/form.h"

class QLabel;
class QPushButton;

namespace vsk {

// The about box: title, version, the four tools, the maker notice, and the system information.
class Infos : public forms::Form {
    Q_OBJECT
public:
    struct Controls {
        QLabel* lblTitle;
        QLabel* lblVersion;
        QLabel* lblDescription;
        QPushButton* cmdOK;
        QPushButton* cmdSysInfo;

        static Controls of(const forms::Form& form);
    };

    Infos();
    const Controls& ui() const { return ui_; }

    void Form_Load() override;
    void cmdOK_Click();
    void cmdSysInfo_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Controls ui_;
};

}  // namespace vsk
