#pragma once

#include "forms/form.h"

namespace vsk {

// The about box: title, version, the four tools, the maker notice, and the system information.
class Infos : public forms::Form {
    Q_OBJECT
public:
    Infos();

    void Form_Load() override;
    void cmdOK_Click();
    void cmdSysInfo_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vsk
