#pragma once

#include <functional>
#include <map>

#include <QPointer>
#include <QString>
#include <QStringList>

#include "forms/form.h"

namespace vsk::forms {

// One instance per form, addressed by its name.
class FormRegistry {
public:
    using Factory = std::function<Form*()>;
    static FormRegistry& instance();

    void define(const QString& name, Factory factory);
    bool isDefined(const QString& name) const;

    // Loads the form if needed (Form_Load runs once); throws std::out_of_range for an undefined name.
    Form* load(const QString& name);
    // Loads, shows (as the form's placement says), raises and activates.
    Form* open(const QString& name);
    void hide(const QString& name);
    // Unloading by the code: Form_Unload does not run; the next opening starts empty.
    void unload(const QString& name);

    bool isLoaded(const QString& name) const;
    Form* find(const QString& name) const;
    template <class T>
    T* find(const QString& name) const
    {
        return qobject_cast<T*>(find(name));
    }
    QStringList loadedNames() const;

    // The end of the program: every form is discarded without Form_Unload, the program-end hook
    // runs, and the event loop is told to stop.
    void endProgram();
    bool isEnding() const { return ending_; }
    // What endProgram runs once the forms are gone: the application closes its reports there.
    void setProgramEndHook(std::function<void()> hook);
    // What endProgram calls last; QCoreApplication::exit(0) unless a test replaces it.
    void setQuitHandler(std::function<void()> handler);
    // Deletes every form at once, without Form_Unload (after the event loop, and between tests).
    void discardAll();
    void resetEnding() { ending_ = false; }

    // A form the user closed is no longer loaded; the next opening starts empty.
    void forget(Form* form);
    // A form the user closed only hid itself; when no window is left to see, the program ends.
    void quitIfNothingVisible();

private:
    std::map<QString, Factory> factories_;
    std::map<QString, QPointer<Form>> loaded_;
    std::function<void()> quit_;
    std::function<void()> programEnd_;
    bool ending_ = false;
};

inline Form* open(const QString& name) { return FormRegistry::instance().open(name); }
inline void hide(const QString& name) { FormRegistry::instance().hide(name); }
inline void unload(const QString& name) { FormRegistry::instance().unload(name); }
inline void endProgram() { FormRegistry::instance().endProgram(); }

}  // namespace vsk::forms
