#include "ui_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace vsk::test {

QString captionOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
        return frame->title();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    return {};
}

void typeInto(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

int visibleWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible();
    return n;
}

bool endsWithTheLastVisibleWindow(const std::function<void()>& action)
{
    QApplication::setQuitOnLastWindowClosed(true);
    bool ended = true;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        ended = false;
        QCoreApplication::exit(1);
    });
    QTimer::singleShot(0, [&] {
        action();
        watchdog.start(2000);
    });
    QApplication::exec();
    watchdog.stop();
    QApplication::setQuitOnLastWindowClosed(false);
    return ended;
}

MessageRecorder::MessageRecorder()
{
    forms::setPresenter([this](const forms::Message& message, QWidget*) {
        messages_.push_back(message);
        if (hook_)
            hook_(message);
    });
    forms::setAsker([this](const forms::Question& question, QWidget*) {
        questions_.push_back(question);
        if (answers_.empty()) {
            ADD_FAILURE() << "a question nobody expected: " << question.text.toStdString();
            return false;
        }
        const bool yes = answers_.front();
        answers_.erase(answers_.begin());
        return yes;
    });
}

MessageRecorder::~MessageRecorder()
{
    forms::setAsker({});
    forms::setPresenter({});
}

UiTest::UiTest()
{
    installChannels(&channels_);
    forms::FormRegistry::instance().resetEnding();
    forms::FormRegistry::instance().setQuitHandler([this] { ++quits_; });
}

int UiTest::informations() const
{
    int n = 0;
    for (const auto& m : messages())
        n += m.icon == forms::Icon::Information;
    return n;
}

void UiTest::expectOneWarning(const QString& title, const QString& file, const QString& reason) const
{
    ASSERT_EQ(messages().size(), 1u);
    const forms::Message& m = messages()[0];
    EXPECT_EQ(m.icon, forms::Icon::Warning);
    EXPECT_EQ(m.title, title);
    EXPECT_TRUE(m.text.contains(file)) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(reason)) << m.text.toStdString();
}

UiTest::~UiTest()
{
    forms::FormRegistry& registry = forms::FormRegistry::instance();
    registry.discardAll();
    channels_.closeAll();
    installChannels(nullptr);
    registry.setQuitHandler({});
    registry.resetEnding();
}

}  // namespace vsk::test
