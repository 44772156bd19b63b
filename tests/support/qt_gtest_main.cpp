#include <gtest/gtest.h>

#include <QApplication>

#include "forms/form.h"
#include "pictures/pictures.h"
#include "unprivileged.h"

int main(int argc, char** argv)
{
    vsk::test::startTestProgram(argc, argv);
    // Widget tests never need a display, also when CTest lists them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Widget tests drive the forms directly; no window closing may end the test program.
    QApplication::setQuitOnLastWindowClosed(false);
    vsk::forms::installFontSubstitutions();
    vsk::pictures::initialise();
    return RUN_ALL_TESTS();
}
