#include "wizard_test.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "forms/form.h"
#ifndef _WIN32
#include "file_size_limit.h"
#endif
#include "page_watch.h"

namespace vsk::test {

using forms::FormRegistry;

forms::Form* WizardTest::page(const char* name)
{
    return FormRegistry::instance().find(QString::fromUtf8(name));
}

bool WizardTest::loaded(const char* name)
{
    return FormRegistry::instance().isLoaded(QString::fromUtf8(name));
}

// A page that is not loaded gives a null pointer and counts as not visible. The helpers that type,
// click and close make no such check and need a loaded page.
bool WizardTest::visible(const char* name)
{
    return page(name) && page(name)->isVisible();
}

void WizardTest::settle()
{
    // processEvents() alone leaves deletions asked for with deleteLater() pending, so these are
    // sent by hand first. A pointer to an unloaded page must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void WizardTest::type(const char* form, const char* box, const std::string& text)
{
    // Emptied with the Delete key rather than setText(), so the box sees the key events a user
    // causes. An empty text just leaves the box empty.
    QLineEdit* edit = page(form)->control<QLineEdit>(box);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // One key press per character, umlauts included.
    for (const QChar ch : QString::fromStdString(text))
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void WizardTest::click(const char* form, const char* button)
{
    QTest::mouseClick(page(form)->button(button), Qt::LeftButton);
    // What the button's handler posted, such as the deletion of a page, is done before the caller
    // looks at the result.
    settle();
}

void WizardTest::closeByUser(const char* form)
{
    page(form)->close();
    settle();
}

Lines WizardTest::file(const std::string& base)
{
    return splitLines(readBytes(base + ".txt"));
}

void WizardTest::expectPageWindows(const std::vector<PageWindow>& pages, const QString& title)
{
    ASSERT_FALSE(pages.empty()) << "no page to check";
    for (const PageWindow& p : pages) {
        SCOPED_TRACE(p.name);
        forms::Form* form = forms::open(QString::fromUtf8(p.name));
        EXPECT_EQ(form->windowTitle(), title);
        EXPECT_FALSE(form->windowIcon().isNull());
        EXPECT_FALSE(form->isMaximized());
        EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
        // The twips are divided by 15 and rounded: 200 twips are 13.33 and so 13 pixels.
        EXPECT_EQ(form->clientArea()->size(), QSize(pixels(p.width), pixels(p.height)));
        const QPoint screenCentre = form->screen()->availableGeometry().center();
        // Centred, give or take the window frame.
        EXPECT_LE(std::abs(form->frameGeometry().center().x() - screenCentre.x()), 4);
        EXPECT_LE(std::abs(form->frameGeometry().center().y() - screenCentre.y()), 4);
        // The form's own focusWidget() tells which child has the focus within that window, so this
        // holds even when the window is not the active one.
        EXPECT_EQ(form->focusWidget(), form->control("Text1"));
        const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
        EXPECT_FALSE(buttons.isEmpty()) << "every page has its buttons";
        for (QPushButton* button : buttons)
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        // Unloaded and settled here, so the next page opens without this one beside it.
        forms::unload(QString::fromUtf8(p.name));
        settle();
    }
}

void WizardTest::expectControls(const char* form, const forms::ControlTable& rows)
{
    ASSERT_FALSE(rows.empty()) << "no control to check";
    forms::Form* page = FormRegistry::instance().load(QString::fromUtf8(form));
    for (const forms::Control& row : rows) {
        SCOPED_TRACE(std::string(form) + "." + row.name);
        QWidget* widget = page->control(row.name);
        EXPECT_EQ(widget->parentWidget(), *row.in ? page->control(row.in) : page->clientArea());
        if (row.other.autoSize)
            EXPECT_EQ(widget->pos(), QPoint(pixels(row.left), pixels(row.top)));
        else
            EXPECT_EQ(widget->geometry(), QRect(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height)));
        EXPECT_EQ(captionOf(widget), QString::fromUtf8(row.caption));
    }
}

void WizardTest::expectCaptionsWhollyVisible(const std::vector<const char*>& pages)
{
    ASSERT_FALSE(pages.empty()) << "no page to check";
    for (const char* name : pages) {
        forms::Form* form = FormRegistry::instance().load(QString::fromUtf8(name));
        const QList<QLabel*> labels = form->findChildren<QLabel*>();
        const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
        EXPECT_FALSE(labels.isEmpty()) << name;
        EXPECT_FALSE(buttons.isEmpty()) << name;
        // A wrapped label has its width given, so the height its text needs is compared; for an
        // unwrapped one the width is what can run short.
        for (QLabel* label : labels) {
            SCOPED_TRACE(std::string(name) + "." + label->objectName().toStdString());
            // Every line stands in the box; the last line's descent may lose a pixel.
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height() + 1);
            else
                EXPECT_LE(label->sizeHint().width(), label->width());
        }
        for (QPushButton* button : buttons) {
            SCOPED_TRACE(std::string(name) + "." + button->objectName().toStdString());
            // Strictly less, because a caption as wide as its button would leave nothing for the
            // border.
            EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width());
        }
    }
}

void WizardTest::expectTabOrders(const std::vector<TabOrder>& orders)
{
    ASSERT_FALSE(orders.empty()) << "no order to check";
    for (const auto& [name, order] : orders) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(order.empty());
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // page is made the active one first.
        QApplication::setActiveWindow(forms::open(QString::fromUtf8(name)));
        std::vector<std::string> visited;
        // One round more than there are controls: for A, B and C the names noted are A, B, C, A.
        // Each name is noted before Tab is pressed, so the first is the control that had the focus
        // on opening.
        for (std::size_t i = 0; i <= order.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            visited.push_back(focus->objectName().toStdString());
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        std::vector<std::string> expected(order.begin(), order.end());
        expected.push_back(order.front());  // round again
        EXPECT_EQ(visited, expected);
        forms::unload(QString::fromUtf8(name));
        settle();
    }
}

void WizardTest::expectAccessibleNames(const std::vector<AccessibleName>& cases)
{
    ASSERT_FALSE(cases.empty()) << "no name to check";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.control);
        QWidget* widget = FormRegistry::instance().load(QString::fromUtf8(c.form))->control(c.control);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
}

void WizardTest::expectNextShownBeforePreviousGoes(const std::vector<PageStep>& steps)
{
    ASSERT_FALSE(steps.empty()) << "no step to take";
    std::vector<std::unique_ptr<DisappearWatch>> watches;
    for (const PageStep& step : steps) {
        const char* next = step.next;
        // The watch has to be in place before the click that makes the page go. The page must be
        // loaded by then, so the steps have to come in an order where earlier clicks bring up the
        // later pages. The lambda copies next, since the watch outlives this round of the loop.
        watches.push_back(std::make_unique<DisappearWatch>(page(step.page), [next] { return visible(next); }));
        click(step.page, step.button);
    }
    ASSERT_EQ(watches.size(), steps.size());
    for (std::size_t i = 0; i < watches.size(); ++i) {
        SCOPED_TRACE(steps[i].page);
        EXPECT_TRUE(watches[i]->seen());
        EXPECT_TRUE(watches[i]->nextWasVisible());
    }
}

void WizardTest::expectPageOneRefuses(const std::vector<RefusedName>& names, const char* first, const std::string& text1,
                                      const char* second, const ReportChannel& report, const QString& title)
{
    ASSERT_FALSE(names.empty()) << "no name to refuse";
    for (const RefusedName& c : names) {
        SCOPED_TRACE(c.base);
        // expectOneWarning() wants exactly one message, so those of the name before must go first.
        recorder_.clear();
        forms::open(QString::fromUtf8(first));
        type(first, "Text1", text1);
        type(first, "Text3", c.base);
        click(first, "Command1");

        // A fatal failure inside the helper ends only the helper; the macro ends this function as
        // well.
        ASSERT_NO_FATAL_FAILURE(expectOneWarning(title, QString::fromUtf8(c.file), QString::fromStdString(c.reason)));
        EXPECT_TRUE(visible(first));
        EXPECT_EQ(page(first)->text("Text1"), text1);
        EXPECT_FALSE(loaded(second));
        EXPECT_FALSE(report.isOpen());
    }
}

void WizardTest::expectClickFailsOnAFullDisk(const char* form, const char* button, const std::string& base, const QString& title)
{
#ifdef _WIN32
    // The callers skip on Windows, which has no file-size limit to make a full disk with.
    ADD_FAILURE() << "no full disk on Windows: " << form << " " << button << " " << base << " " << title.toStdString();
#else
    const std::string before = readBytes(base + ".txt");
    recorder_.clear();
    {
        // Room for one byte more: the failing block is cut in its first line, and taken back.
        FileSizeLimit full(before.size() + 1);
        // With a report of 500 bytes the limit is 501. startTestProgram() ignores SIGXFSZ where it
        // exists, so the write beyond it fails with an error instead of ending the process. The
        // block around the click keeps the limit away from the checks below.
        click(form, button);
    }
    // The reason is the one for a file grown too large, not for a full disk, because a size limit
    // stands in for the disk here.
    ASSERT_NO_FATAL_FAILURE(
        expectOneWarning(title, QString::fromStdString(base + ".txt"), QStringLiteral("Die Datei überschreitet die erlaubte Dateigröße.")));
    EXPECT_EQ(readBytes(base + ".txt"), before);
#endif
}

}  // namespace vsk::test
