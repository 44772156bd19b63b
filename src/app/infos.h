#pragma once

#include "forms/form.h"

namespace vsk {

// The about box: title, version, the four tools, the maker notice, and the system information.
class Infos : public forms::Form {
    Q_OBJECT
public:
    Infos();

    // The description as the about box has always carried it: runs of spaces push each tool onto
    // a line of its own in the font it was laid out for.
    static const char* description();

    void Form_Load() override;
    void cmdOK_Click();
    void cmdSysInfo_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vsk
