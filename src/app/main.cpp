#include <QApplication>

#include "app/app_forms.h"
#include "app/application.h"
#include "app/command_line.h"
#include "app/report_opening.h"
#include "city/city_pages.h"
#include "creature/creatures.h"
#include "forms/form.h"
#include "forms/form_registry.h"
#include "house/house_pages.h"
#include "pictures/pictures.h"
#include "platform/fonts.h"
#include "weapon/armory.h"

int main(int argc, char** argv)
{
    // --help, --version and a mistyped command line are answered before anything needs a display.
    if (const auto exitCode = vsk::answerCommandLine(argc, argv))
        return *exitCode;

    if (const char* platform = vsk::platform::defaultQtPlatform(); platform && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    // A hidden wizard page keeps nothing alive: the program ends with its last visible window.
    QApplication::setQuitOnLastWindowClosed(true);
    vsk::installGermanQtTexts();
    vsk::forms::installFontSubstitutions();
    vsk::pictures::initialise();
    QApplication::setWindowIcon(vsk::pictures::icon(vsk::pictures::Tool::Factory));

    vsk::ReportChannels channels;
    vsk::installApplication(&channels);

    vsk::defineAppForms();
    vsk::defineWeaponForms();
    vsk::defineCreatureForms();
    vsk::defineCityForms();
    vsk::defineHouseForms();

    QWidget* launcher = vsk::forms::open(QStringLiteral("Manager"));
    for (const QString& report : vsk::readCommandLine(QCoreApplication::arguments()).reportFiles)
        vsk::openReport(launcher, report);
    const int result = QApplication::exec();

    // Every report keeps what was written so far; no form's own close handler runs.
    channels.closeAll();
    vsk::forms::FormRegistry::instance().discardAll();
    vsk::installApplication(nullptr);
    return result;
}
