#include "app/app_forms.h"

#include "app/infos.h"
#include "app/manager.h"
#include "app/title_screens.h"
#include "forms/form_registry.h"
#include "vsk/app_info.h"

namespace vsk {

void defineAppForms()
{
    forms::FormRegistry& registry = forms::FormRegistry::instance();
    registry.define(QStringLiteral("Manager"), [] { return new Manager; });
    registry.define(QStringLiteral("Infos"), [] { return new Infos; });
    defineTitleScreens();
}

QString versionText()
{
    return QStringLiteral("Version %1.%2.%3").arg(appinfo::major).arg(appinfo::minor).arg(appinfo::revision);
}

}  // namespace vsk
