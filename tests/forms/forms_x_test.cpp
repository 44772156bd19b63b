// Widget tests that need a real X server and window manager (see under_x.sh).
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include "forms/form_registry.h"
#include "ui_test.h"

namespace vsk::forms {
namespace {

using test::pixels;
using test::UiTest;

const ControlTable boxes = {
    {"Text1", Kind::TextBox, "", "", 120, 120, 3000, 285, 0},
    {"Text2", Kind::MultiLineTextBox, "", "", 120, 600, 3000, 1200, 1},
};

class Page : public Form {
public:
    explicit Page(const FormProperties& properties) : Form(properties, boxes) {}
};

class WithMenu : public Form {
public:
    WithMenu() : Form({"WithMenu", "Mit Menü", 7305, 7080}, boxes) { addMenuBar()->addMenu("&Programme")->addAction("VSK-&Armory"); }
};

class UnderX : public UiTest {
protected:
    UnderX()
    {
        FormRegistry& registry = FormRegistry::instance();
        registry.define("Page", [] { return new Page({"Page", "Seite", 4710, 3240}); });
        registry.define("Framed", [] {
            return new Page({"Framed", "Fest", 5730, 3555, {}, Placement::Centred, Border::FixedDialog});
        });
        registry.define("WithMenu", [] { return new WithMenu; });
    }
    // Shown, with the frame the window manager gave it.
    static Form* openFramed(const char* name)
    {
        Form* form = open(name);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        EXPECT_TRUE(QTest::qWaitFor([form] { return form->frameGeometry().size() != form->size(); }, 5000));
        // The window manager hands a new window the focus once it has framed and placed it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }
};

TEST_F(UnderX, ThereIsAWindowManager)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Form* form = openFramed("Page");
    EXPECT_GT(form->frameGeometry().height(), form->height());
}

TEST_F(UnderX, PasteWithNothingEverCopiedIsHarmless)
{
    // A fresh server: no program owns the clipboard or the selection.
    Form* form = openFramed("Page");
    auto* multi = form->control<QPlainTextEdit>("Text2");
    form->setText("Text2", "bleibt");
    QApplication::setActiveWindow(form);
    multi->setFocus();
    QTest::keyClick(multi, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(multi, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(multi->viewport(), Qt::MiddleButton, {}, QPoint(10, 10));
    // A paste reads the clipboard inside the key or click itself, waiting for the owner's answer:
    // once the click is back, nothing more can arrive.
    EXPECT_EQ(form->text("Text2"), "bleibt");
    QWidget* single = form->control("Text1");
    single->setFocus();
    QTest::keyClick(single, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(single, Qt::MiddleButton, {}, QPoint(10, 5));
    EXPECT_EQ(form->text("Text1"), "");

    // The same keys do paste once something was copied, so the quiet above was no dead box.
    QGuiApplication::clipboard()->setText(QStringLiteral("kopiert"));
    QTest::keyClick(single, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->text("Text1"), "kopiert");
    multi->setFocus();
    QTest::keyClick(multi, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QString::fromStdString(form->text("Text2")).remove(QStringLiteral("kopiert")), QStringLiteral("bleibt"));
}

TEST_F(UnderX, CentredWindowsStandAtTheTrueCentreWithTheirFrame)
{
    for (const char* name : {"Page", "Framed", "WithMenu"}) {
        SCOPED_TRACE(name);
        Form* form = openFramed(name);
        (void)QTest::qWaitFor([form] {
            const QPoint off = form->frameGeometry().center() - form->screen()->availableGeometry().center();
            return off.manhattanLength() <= 2;
        }, 2000);
        const QRect screen = form->screen()->availableGeometry();
        const QPoint off = form->frameGeometry().center() - screen.center();
        EXPECT_LE(std::abs(off.x()), 1) << off.x();
        EXPECT_LE(std::abs(off.y()), 1) << off.y();
        // The client area keeps its design size, the menu bar standing above it.
        EXPECT_EQ(form->clientArea()->size(), QSize(pixels(form->properties().clientWidth), pixels(form->properties().clientHeight)));
        unload(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace vsk::forms
