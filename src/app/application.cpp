#include "app/application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include "app/report_opening.h"

#include "city/city_pages.h"
#include "creature/creatures.h"
#include "forms/form_registry.h"
#include "forms/messages.h"
#include "forms/opening.h"
#include "house/house_pages.h"
#include "vsk/app_info.h"
#include "weapon/armory.h"

namespace vsk {

void ReportChannels::closeAll() noexcept
{
    for (ReportChannel* channel : {&weapon, &creature, &city, &house}) {
        try {
            channel->closeAll();
        } catch (const ReportError&) {
            // The program is ending; there is nobody left to tell.
        }
    }
}

void installApplication(ReportChannels* channels)
{
    setWeaponChannel(channels ? &channels->weapon : nullptr);
    setCreatureChannel(channels ? &channels->creature : nullptr);
    setCityChannel(channels ? &channels->city : nullptr);
    setHouseChannel(channels ? &channels->house : nullptr);
    forms::FormRegistry& registry = forms::FormRegistry::instance();
    if (channels) {
        registry.setProgramEndHook([channels] { channels->closeAll(); });
        forms::setApplicationTitle(QString::fromUtf8(appinfo::title));
        forms::setReportOpener(&openReport);
        setOpeningChannels(channels);
    } else {
        setOpeningChannels(nullptr);
        registry.setProgramEndHook({});
        forms::setApplicationTitle({});
        forms::setReportOpener({});
    }
}

bool installGermanQtTexts()
{
    static QTranslator translator;
    if (translator.isEmpty()) {
        const QString name = QStringLiteral("qtbase_de");
        if (!translator.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            && !translator.load(name, QCoreApplication::applicationDirPath()))
            return false;
    }
    QCoreApplication::installTranslator(&translator);
    return true;
}

}  // namespace vsk
