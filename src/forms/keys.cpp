#include "forms/keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace vsk::forms {

namespace {

bool isCloseKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    return key.key() == Qt::Key_F4 && mods == Qt::AltModifier;
}

class KeyRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isCloseKey(*key))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Claimed here, so no shortcut takes it; the close follows with the key press.
            event->accept();
            return true;
        }
        if (!key->isAutoRepeat()) {
            // As the close box: a form runs its Form_Unload, a message box gives its OK answer.
            widget->window()->close();
        }
        return true;
    }
};

}  // namespace

QString typedText(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Delete)
        return {};
    return event.text();
}

void installKeyRules()
{
    static QPointer<KeyRules> rules;
    if (rules || !QCoreApplication::instance())
        return;
    rules = new KeyRules(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(rules);
}

}  // namespace vsk::forms
