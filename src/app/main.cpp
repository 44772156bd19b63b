#include <QApplication>

#include "app/app_forms.h"
#include "forms/channels.h"
#include "forms/form.h"
#include "forms/registry.h"
#include "pictures/pictures.h"

#ifdef VSK_HAVE_WEAPON
#include "weapon/armory.h"
#endif
#ifdef VSK_HAVE_CREATURE
#include "creature/creatures.h"
#endif
#ifdef VSK_HAVE_CITY
#include "city/city_pages.h"
#endif
#ifdef VSK_HAVE_HOUSE
#include "house/house_pages.h"
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A hidden wizard page keeps nothing alive: the program ends with its last visible window.
    QApplication::setQuitOnLastWindowClosed(true);
    vsk::forms::installFontSubstitutions();
    vsk::pictures::initialise();
    QApplication::setWindowIcon(vsk::pictures::icon(vsk::pictures::Tool::Factory));

    vsk::forms::ReportChannels channels;
    vsk::forms::setChannels(&channels);

    vsk::defineAppForms();
#ifdef VSK_HAVE_WEAPON
    vsk::defineWeaponForms();
#endif
#ifdef VSK_HAVE_CREATURE
    vsk::defineCreatureForms();
#endif
#ifdef VSK_HAVE_CITY
    vsk::defineCityForms();
#endif
#ifdef VSK_HAVE_HOUSE
    vsk::defineHouseForms();
#endif

    vsk::forms::open(QStringLiteral("Manager"));
    const int result = QApplication::exec();

    // Every report keeps what was written so far; no form's own close handler runs.
    channels.closeAll();
    vsk::forms::Registry::instance().discardAll();
    vsk::forms::setChannels(nullptr);
    return result;
}
