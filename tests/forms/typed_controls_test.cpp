#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "forms/form.h"

namespace vsk::forms {
namespace {

const FormProperties typedProperties{"Typed", "Typisiert", 3000, 3000};

const ControlTable typedTable = {
    {"Text1", Kind::TextBox, "", "", 120, 120, 1500, 285, 0},
    {"Text2", Kind::MultiLineTextBox, "", "", 120, 600, 1500, 900, 1},
    {"Check1", Kind::CheckBox, "", "Magisch", 120, 1600, 1500, 255, 2},
    {"Command1", Kind::CommandButton, "", "Speichern", 120, 2000, 1500, 375, 3},
};

TEST(TypedControls, EachMemberIsTheControlOfItsOwnName)
{
    const Form form(typedProperties, typedTable);
    struct {
        QLineEdit* Text1;
        QPlainTextEdit* Text2;
        QCheckBox* Check1;
        QPushButton* Command1;
    } c{};
    VSK_RESOLVE(form, c, Text1);
    VSK_RESOLVE(form, c, Text2);
    VSK_RESOLVE(form, c, Check1);
    VSK_RESOLVE(form, c, Command1);
    EXPECT_EQ(c.Text1, form.control("Text1"));
    EXPECT_EQ(c.Text2, form.control("Text2"));
    EXPECT_EQ(c.Check1, form.control("Check1"));
    EXPECT_EQ(c.Command1, form.control("Command1"));
    EXPECT_EQ(c.Command1->objectName(), "Command1");
}

// A member the table lacks, or one of another kind, stops the form's construction with the
// control's and the form's names.
TEST(TypedControls, AMissingOrMistypedControlFailsLoudlyByName)
{
    const Form form(typedProperties, typedTable);
    // Text9 has no row in the table, Check1 is a check box asked for as a line edit, and Text2 is
    // a multi-line box asked for as a check box.
    struct {
        QLineEdit* Text9;
        QLineEdit* Check1;
        QCheckBox* Text2;
    } c{};
    const struct {
        const char* name;
        std::function<void()> resolve;
    } cases[] = {
        {"Text9", [&] { VSK_RESOLVE(form, c, Text9); }},
        {"Check1", [&] { VSK_RESOLVE(form, c, Check1); }},
        {"Text2", [&] { VSK_RESOLVE(form, c, Text2); }},
    };
    for (const auto& failing : cases) {
        SCOPED_TRACE(failing.name);
        try {
            failing.resolve();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "resolved";
        } catch (const std::logic_error& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(failing.name), std::string::npos) << what;
            EXPECT_NE(what.find("Typed"), std::string::npos) << what;
        }
    }
    // The struct starts zeroed, so null here shows that a failed resolve stored no pointer.
    EXPECT_EQ(c.Text9, nullptr);
    EXPECT_EQ(c.Check1, nullptr);
    EXPECT_EQ(c.Text2, nullptr);
}

}  // namespace
}  // namespace vsk::forms

namespace vsk::forms {
namespace {

struct Pet {
    std::string name;
    std::string notes;
    std::string kind;
    int tame = 0;
    int legs = 0;
    std::array<std::string, 2> toys;
};

struct Other {
    std::string name;
};

// A declaration with a field of each kind a control can hold.
struct PetControls : Declaration {
    static constexpr const char* kKinds[] = {"Hund", "Katze\t"};
    // clang-format off
    Row<QGroupBox>    legsFrame {this, {"Frame1",   Kind::Frame,            "",       "Beine",   120, 2400, 2500, 900, 4}};
    Row<QLineEdit>    name      {this, {"Text1",    Kind::TextBox,          "",       "",        120,  120, 1500, 285, 0, {.holds = text<&Pet::name>()}}};
    Row<QPlainTextEdit> notes   {this, {"Text2",    Kind::MultiLineTextBox, "",       "",        120,  600, 1500, 900, 1, {.holds = text<&Pet::notes>()}}};
    Row<QComboBox>    kind      {this, {"Combo1",   Kind::ComboBox,         "",       "Art?",    120, 1600, 1500, 315, 2, {.items = kKinds, .holds = text<&Pet::kind>()}}};
    Row<QCheckBox>    tame      {this, {"Check1",   Kind::CheckBox,         "",       "Zahm",    120, 2000, 1500, 255, 3, {.holds = check<&Pet::tame>()}}};
    Row<QRadioButton> twoLegs   {this, {"Option1",  Kind::OptionButton,     "Frame1", "Zwei",    120,  240, 1500, 255, 5, {.holds = option<&Pet::legs>(2)}}};
    Row<QRadioButton> fourLegs  {this, {"Option2",  Kind::OptionButton,     "Frame1", "Vier",    120,  480, 1500, 255, 6, {.holds = option<&Pet::legs>(4)}}};
    Row<QLineEdit>    firstToy  {this, {"Text3",    Kind::TextBox,          "",       "",        120, 3400, 1500, 285, 7, {.holds = text<&Pet::toys, 0>()}}};
    Row<QLineEdit>    secondToy {this, {"Text4",    Kind::TextBox,          "",       "",        120, 3800, 1500, 285, 8, {.holds = text<&Pet::toys, 1>()}}};
    Row<QPushButton>  save      {this, {"Command1", Kind::CommandButton,    "",       "Sichern", 120, 4200, 1500, 375, 9}};
    // clang-format on
};

class PetForm : public Form {
public:
    PetForm() : Form(typedProperties, std::make_unique<PetControls>()) {}
    const PetControls& ui() const { return static_cast<const PetControls&>(declaration()); }
};

TEST(DeclaredControls, EachRowIsItsControlAndTheTableInDeclarationOrder)
{
    const PetForm form;
    EXPECT_EQ(form.ui().name.get(), form.control("Text1"));
    EXPECT_EQ(form.ui().save->objectName(), "Command1");
    EXPECT_EQ(form.ui().twoLegs->parentWidget(), form.ui().legsFrame.get());
    EXPECT_EQ(form.ui().kind->count(), 2);
    EXPECT_EQ(form.ui().kind->currentText(), "Art?");
    EXPECT_EQ(form.ui().kind->itemData(1).toInt(), 1);
    const PetControls declared;
    const ControlTable& table = declared.table();
    ASSERT_EQ(table.size(), 10u);
    EXPECT_STREQ(table.front().name, "Frame1");
    EXPECT_STREQ(table.back().name, "Command1");
}

// What the form shows of a sheet is what it gives back, every kind of field and a number no
// option stands for among them; what the user changes comes out.
TEST(DeclaredControls, ASheetShownIsTheSheetGivenBack)
{
    PetForm form;
    const struct {
        const char* what;
        Pet pet;
    } cases[] = {
        {"every field", {"Bello", "zwei\r\nZeilen", "Katze\t", 1, 4, {"Ball", "Knochen"}}},
        {"a kind not in the list, no option", {"Mia", "", "Echse", 0, 0, {"", ""}}},
        {"the other option", {"", "", "Hund", 1, 2, {"", "Seil"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form.showSheet(c.pet);
        const Pet back = form.sheetOf<Pet>();
        EXPECT_EQ(back.name, c.pet.name);
        EXPECT_EQ(back.notes, c.pet.notes);
        EXPECT_EQ(back.kind, c.pet.kind);
        EXPECT_EQ(back.tame, c.pet.tame);
        EXPECT_EQ(back.legs, c.pet.legs);
        EXPECT_EQ(back.toys, c.pet.toys);
        EXPECT_EQ(form.ui().kind->currentIndex(), c.pet.kind == "Echse" ? -1 : c.pet.kind == "Hund" ? 0 : 1);
    }
    form.ui().twoLegs->setChecked(true);
    form.ui().secondToy->setText(QStringLiteral("Stock"));
    EXPECT_EQ(form.sheetOf<Pet>().legs, 2);
    EXPECT_EQ(form.sheetOf<Pet>().toys[1], "Stock");
}

struct MistypedRow : Declaration {
    Row<QCheckBox> name{this, {"Text1", Kind::TextBox, "", "", 120, 120, 1500, 285, 0}};
};
struct MismatchedField : Declaration {
    Row<QCheckBox> tame{this, {"Check1", Kind::CheckBox, "", "Zahm", 120, 120, 1500, 285, 0, {.holds = text<&Pet::name>()}}};
};
struct PetAndOther : Declaration {
    Row<QLineEdit> name{this, {"Text1", Kind::TextBox, "", "", 120, 120, 1500, 285, 0, {.holds = text<&Other::name>()}}};
};

// A row of another kind than its type, a field its control cannot hold, a field of another sheet:
// each stops the form with the control's name.
TEST(DeclaredControls, ARowThatDoesNotFitFailsLoudlyByName)
{
    const auto expectFailure = [](const std::function<void()>& attempt, const char* name) {
        try {
            attempt();
            ADD_FAILURE() << "no failure";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    };
    expectFailure([] { MistypedRow{}; }, "Text1");
    expectFailure([] { Form form(typedProperties, std::make_unique<MismatchedField>()); }, "Check1");
    expectFailure(
        [] {
            Form form(typedProperties, std::make_unique<PetAndOther>());
            form.sheetOf<Pet>();
        },
        "Text1");
}

}  // namespace
}  // namespace vsk::forms
