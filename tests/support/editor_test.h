#pragma once


#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "ui_test.h"

namespace vsk::test {

// Base fixture of the one-window editors: the form opened afresh, typed into and clicked as the
// user would.
template <class Editor>
class EditorTest : public UiTest {
protected:
    explicit EditorTest(const char* formName) : formName_(QString::fromUtf8(formName)) {}

    // Unloaded and opened again: an empty form, no messages so far.
    void reopen()
    {
        forms::unload(formName_);
        form_ = qobject_cast<Editor*>(forms::open(formName_));
        recorder_.clear();
    }

    Editor* form() { return form_; }
    QLineEdit* line(const char* name) { return form_->template control<QLineEdit>(name); }

    void type(const char* name, const QString& text)
    {
        QWidget* widget = form_->control(name);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            widget = combo->lineEdit();
        widget->setFocus();
        typeInto(widget, text);
    }
    // Several lines typed into a multi-line box, with Enter between them.
    void typeLines(const char* name, const QStringList& lines)
    {
        auto* edit = form_->template control<QPlainTextEdit>(name);
        edit->setFocus();
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(edit, Qt::Key_Return);
            typeInto(edit, lines[i]);
        }
    }
    // On the box or circle itself: a click right of a short caption hits nothing, as on the desktop.
    void click(const char* name)
    {
        auto* button = form_->template control<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    }
    void clickSave() { QTest::mouseClick(form_->button("Command1"), Qt::LeftButton); }
    // The user corrects the name in the file-name box and saves: confirmed and written.
    void expectSavedUnderANewName(const char* fileNameBox)
    {
        line(fileNameBox)->setText(QStringLiteral("gerettet"));
        recorder_.clear();
        clickSave();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].icon, forms::Icon::Information);
        EXPECT_TRUE(std::filesystem::exists("gerettet.txt"));
    }

    // The launcher's button, then the title screen's start button, as the user goes.
    Editor* startFromTheLauncher(forms::Form* launcher, const char* launcherButton, const char* titleScreen)
    {
        forms::FormRegistry& registry = forms::FormRegistry::instance();
        QTest::mouseClick(launcher->button(launcherButton), Qt::LeftButton);
        forms::Form* title = registry.find(QString::fromUtf8(titleScreen));
        EXPECT_NE(title, nullptr);
        if (title)
            QTest::mouseClick(title->button("Command1"), Qt::LeftButton);
        return registry.find<Editor>(formName_);
    }

    Editor* form_ = nullptr;

private:
    QString formName_;
};

}  // namespace vsk::test
