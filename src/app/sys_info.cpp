#include "app/sys_info.h"

#include <exception>

#include <QString>

#include "forms/messages.h"
#include "platform/process.h"

namespace vsk {

void StartSysInfo(QWidget* parent)
{
    try {
        if (const auto program = platform::systemInformationProgram(); program && platform::startProgram(*program))
            return;
    } catch (const std::exception&) {
        // Every failure ends in the one message below.
    }
    forms::notify(parent, QStringLiteral("System-Informationen sind augenblicklich nicht verfügbar."));
}

}  // namespace vsk
