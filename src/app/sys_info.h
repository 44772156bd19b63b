#pragma once

#include "platform/sys_info_lookup.h"

class QWidget;

namespace vsk {

// The about box reads the registry through the platform's lookup.
using platform::GetKeyValue;

// Starts the system-information program or says that it is unavailable.
void StartSysInfo(QWidget* parent = nullptr);

}  // namespace vsk
