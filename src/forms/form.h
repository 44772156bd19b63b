#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QVariant>
#include <QWidget>

#include "forms/control_table.h"
#include "pictures/pictures.h"

class QMenuBar;
class QPushButton;

namespace vsk::forms {

// A window built from a control table or a declaration. The subclass adds its handlers and nothing else.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(const FormProperties& properties, const ControlTable& controls, QWidget* parent = nullptr);
    // A form whose table is declared as a struct: its typed rows become its controls.
    Form(const FormProperties& properties, std::unique_ptr<Declaration> controls, QWidget* parent = nullptr);
    ~Form() override;

    const QString& formName() const { return name_; }
    const FormProperties& properties() const { return properties_; }
    // The area the control table's positions refer to (below a menu bar, if any).
    QWidget* clientArea() const { return client_; }

    // A control by its table name; throws std::out_of_range for a name the table lacks. Tests and
    // readers go by name; a form's own handlers use the typed controls it resolved once.
    QWidget* control(const char* name) const;
    template <class T>
    T* control(const char* name) const;
    // Sets slot to the control called name, of the slot's kind: a form resolves its typed controls
    // once, after the table is built. Throws std::out_of_range (a std::logic_error) naming the
    // control when the table lacks it or it is of another kind.
    template <class T>
    void resolve(T*& slot, const char* name) const
    {
        slot = control<T>(name);
    }

    // What the user typed, exactly, as UTF-8: a multi-line box gives CR LF line breaks;
    // a combo box gives its current text.
    std::string text(const char* name) const;
    void setText(const char* name, const QString& text);
    // Adds a list entry to a combo box without changing the text shown in it.
    void addComboItem(const char* name, const QString& text, const QVariant& itemData = {});
    int checkValue(const char* name) const;   // 0 clear, 1 ticked
    bool optionValue(const char* name) const;
    QPushButton* button(const char* name) const;

    // The sheet as the controls that hold its fields show it: every field a row of the table holds
    // (Other::holds), the others as a fresh sheet has them.
    template <class Sheet>
    Sheet sheetOf() const
    {
        Sheet sheet{};
        giveFields(typeid(Sheet), &sheet);
        return sheet;
    }
    // Every control that holds a field of the sheet shows it: a text as it is, a combo box's text
    // as its list entry where it has one, a 0/1 value as a tick, a number as the option it stands for.
    template <class Sheet>
    void showSheet(const Sheet& sheet)
    {
        showFields(typeid(Sheet), &sheet);
    }
    // The controls whose rows hold a field of the sheet, in table order.
    template <class Sheet>
    std::vector<QWidget*> holdersOf() const
    {
        return holders(typeid(Sheet));
    }

    // Controls that take the focus, in TabIndex order.
    QList<QWidget*> tabOrder() const;
    void focusFirstControl();

    // Shows the form as opening it does: placed and given its first control's focus the first
    // time, restored if minimized, and always raised and activated.
    void present();
    // The code's own unloading: the window closes without Form_Unload and is destroyed.
    void closeByCode();
    // A strip of fixed height under the client area, across its width: the window grows by it,
    // the table's controls keep their places, and the strip's controls follow them in the tab order.
    void addBelowClientArea(QWidget* strip);

    // The user closes the window (close box, system menu, Alt+F4). Setting keepLoaded
    // hides the form instead of unloading it.
    virtual void Form_Unload(bool& keepLoaded);
    // Runs once when the form is loaded, before it is first shown.
    virtual void Form_Load();

protected:
    // The struct the form's table was declared as (a form built from a plain table has none).
    const Declaration& declaration() const;
    QMenuBar* addMenuBar();
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The table walk: each row's control from the builder of its kind, then what concerns them all.
    void build(const ControlTable& controls);
    // The typed rows become their controls; every field a row holds fits the row's kind.
    void bindRows();
    void giveFields(const std::type_info& sheetType, void* sheet) const;
    void showFields(const std::type_info& sheetType, const void* sheet);
    std::vector<QWidget*> holders(const std::type_info& sheetType) const;
    // The rows that hold a field of sheetType, each with its control.
    std::vector<std::pair<const Control*, QWidget*>> fieldRows(const std::type_info& sheetType) const;
    QWidget* containerOf(const Control& c) const;
    // Name, font, geometry, focus policy and accessible name, as every kind takes them.
    void add(const Control& c, QWidget* widget);
    void lowerShapes(const ControlTable& controls);
    void connectBuddies(const ControlTable& controls);
    // From the TabIndex column: sorted, only focusable controls.
    void orderTabs(const ControlTable& controls);
    // Where the properties put the window, before it is first shown.
    void place();
    // The whole window, title bar and border included, centred on its screen.
    void centreOnScreen();

    QString name_;
    FormProperties properties_;
    std::unique_ptr<Declaration> declaration_;
    QWidget* client_;
    std::map<std::string, QWidget*> controls_;
    QList<QWidget*> tabOrder_;
    bool unloadingByCode_ = false;
    bool shownOnce_ = false;
    bool centreAgainWithFrame_ = false;
    int belowHeight_ = 0;  // pixels of the strips under the client area
};

template <class T>
T* Form::control(const char* name) const
{
    T* typed = qobject_cast<T*>(control(name));
    if (!typed)
        throw std::out_of_range(std::string("control of another kind: ") + name + " on " + name_.toStdString());
    return typed;
}

// Resolves one member of a form's typed controls by the member's own name, so the designer name is
// written once: a misspelt name in a handler does not compile, and a control the table lacks fails
// the form's construction.
#define VSK_RESOLVE(form, controls, name) (form).resolve((controls).name, #name)

// Fonts the tables name, mapped to faces this machine has.
void installFontSubstitutions();
QFont standardFont();

}  // namespace vsk::forms
