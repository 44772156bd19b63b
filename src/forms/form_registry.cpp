#include "forms/form_registry.h"

#include <stdexcept>

#include <QApplication>
#include <QDialog>

#include "forms/opening.h"

namespace vsk::forms {

FormRegistry& FormRegistry::instance()
{
    static FormRegistry registry;
    return registry;
}

void FormRegistry::define(const QString& name, Factory factory)
{
    factories_[name] = std::move(factory);
}

bool FormRegistry::isDefined(const QString& name) const
{
    return factories_.count(name) != 0;
}

Form* FormRegistry::load(const QString& name)
{
    if (Form* form = find(name))
        return form;
    const auto factory = factories_.find(name);
    if (factory == factories_.end())
        throw std::out_of_range("no form named " + name.toStdString());
    Form* form = factory->second();
    loaded_[name] = form;
    form->Form_Load();
    // What a fresh form holds is what the user has not changed yet.
    markUnchanged(form);
    return form;
}

Form* FormRegistry::open(const QString& name)
{
    Form* form = load(name);
    form->present();
    return form;
}

void FormRegistry::hide(const QString& name)
{
    if (Form* form = find(name))
        form->hide();
}

void FormRegistry::unload(const QString& name)
{
    Form* form = find(name);
    if (!form)
        return;
    loaded_.erase(name);
    form->closeByCode();
}

bool FormRegistry::isLoaded(const QString& name) const
{
    return find(name) != nullptr;
}

Form* FormRegistry::find(const QString& name) const
{
    const auto found = loaded_.find(name);
    return found == loaded_.end() ? nullptr : found->second.data();
}

QStringList FormRegistry::loadedNames() const
{
    QStringList names;
    for (const auto& [name, form] : loaded_)
        if (form)
            names.append(name);
    return names;
}

void FormRegistry::endProgram()
{
    ending_ = true;
    // A message box still open would run its own event loop on; it goes with everything else.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }
    for (auto& [name, form] : loaded_) {
        if (!form)
            continue;
        form->hide();
        form->deleteLater();
    }
    loaded_.clear();
    if (programEnd_)
        programEnd_();
    if (quit_)
        quit_();
    else
        QCoreApplication::exit(0);
}

void FormRegistry::setProgramEndHook(std::function<void()> hook)
{
    programEnd_ = std::move(hook);
}

void FormRegistry::setQuitHandler(std::function<void()> handler)
{
    quit_ = std::move(handler);
}

void FormRegistry::discardAll()
{
    for (auto& [name, form] : loaded_)
        delete form.data();
    loaded_.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FormRegistry::forget(Form* form)
{
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
        if (it->second == form) {
            loaded_.erase(it);
            return;
        }
    }
}

void FormRegistry::quitIfNothingVisible()
{
    if (!QGuiApplication::quitOnLastWindowClosed())
        return;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            return;
    if (quit_)
        quit_();
    else
        QCoreApplication::exit(0);
}

}  // namespace vsk::forms
