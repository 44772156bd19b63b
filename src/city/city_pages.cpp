#include "city/city_pages.h"

#include <iterator>
#include <stdexcept>

#include <QLineEdit>
#include <QPushButton>

#include "city/city_report.h"
#include "forms/messages.h"
#include "forms/form_registry.h"
#include "forms/replace_question.h"
#include "forms/widgets.h"
#include "forms/wizard.h"

namespace vsk {

namespace {

using namespace vsk::forms;

const QString kTitle = QStringLiteral("VSK-City");

FormProperties pageWindow(const char* name, int clientWidth, int clientHeight)
{
    return FormProperties{name, "VSK-City", clientWidth, clientHeight, pictures::Tool::City, Placement::Centred, Border::Sizable};
}

// clang-format off
const ControlTable kPage1 = {
    // name       kind                 in        caption                                                   Left  Top   Width Height TabIndex
    {"Label1",   Kind::Label,         "",       "Willkommen bei VSK-City. Das Programm ist wie ein Assistent aufgebaut, sie müssen also nur das eingeben, was das Programm gerade verlangt.",
                                                                                                              0,    0, 4695,  615, 0},
    {"Frame1",   Kind::Frame,         "",       "Grundlegende Stadtinformationen",                           0,  720, 4695, 2175, 1},
    {"Label2",   Kind::Label,         "Frame1", "Name der Stadt:",                                         120,  360, 4335,  255, 2, {.buddy = "Text1"}},
    {"Text1",    Kind::TextBox,       "Frame1", "",                                                        120,  600, 4455,  285, 3},
    {"Label3",   Kind::Label,         "Frame1", "Anzahl der Einwohner:",                                   120,  960, 4455,  255, 4, {.buddy = "Text2"}},
    {"Text2",    Kind::TextBox,       "Frame1", "",                                                        120, 1200, 4455,  285, 5},
    // Sized to its text: the stand-in for the standard font runs a few pixels wider than the box.
    {"Label4",   Kind::Label,         "Frame1", "Name der Textdatei, in der die Stadt gespeichert werden soll:",
                                                                                                            120, 1560, 4335,  255, 6, {.autoSize = true, .buddy = "Text3"}},
    {"Text3",    Kind::TextBox,       "Frame1", "",                                                        120, 1800, 4455,  285, 7},
    {"Command1", Kind::CommandButton, "",       "Ok",                                                        0, 3000, 4695,  255, 8},
};

const ControlTable kPage2 = {
    {"Frame1",   Kind::Frame,         "",       "Religiöse Informationen",                                   0,    0, 4575, 3135, 0},
    {"Label1",   Kind::Label,         "Frame1", "Gottheit:",                                               120,  360, 4095,  255, 2, {.buddy = "Text1"}},
    {"Text1",    Kind::TextBox,       "Frame1", "",                                                        120,  600, 4335,  285, 1},
    {"Label2",   Kind::Label,         "Frame1", "Größe des Tempels:",                                      120,  960, 4335,  255, 3, {.buddy = "Text2"}},
    {"Text2",    Kind::TextBox,       "Frame1", "",                                                        120, 1200, 4335,  285, 4},
    {"Label3",   Kind::Label,         "Frame1", "Schönheit / Reichtum des Tempels:",                       120, 1560, 4335,  255, 5, {.buddy = "Text3"}},
    {"Text3",    Kind::TextBox,       "Frame1", "",                                                        120, 1800, 4335,  285, 6},
    {"Label4",   Kind::Label,         "Frame1", "Namen der Geweihten:",                                    120, 2160, 4335,  255, 7, {.buddy = "Text4"}},
    {"Text4",    Kind::TextBox,       "Frame1", "",                                                        120, 2400, 4335,  285, 8},
    {"Command1", Kind::CommandButton, "Frame1", "Tempel hinzufügen",                                       120, 2760, 4335,  255, 9},
    {"Command2", Kind::CommandButton, "",       "Ok",                                                        0, 3240, 4695,  315, 10},
};

const ControlTable kPage3 = {
    {"Frame1",   Kind::Frame,         "",       "Gewerbliche Informationen:",                                0,    0, 4575, 3735, 0},
    {"Label1",   Kind::Label,         "Frame1", "Art des Betriebes / der Dienstleistung:",                 120,  360, 4335,  255, 1, {.buddy = "Text1"}},
    {"Text1",    Kind::TextBox,       "Frame1", "",                                                        120,  600, 4335,  285, 2},
    {"Label2",   Kind::Label,         "Frame1", "Qualität:",                                               120,  960, 4335,  255, 3, {.buddy = "Text2"}},
    {"Text2",    Kind::TextBox,       "Frame1", "",                                                        120, 1200, 4335,  285, 4},
    {"Label3",   Kind::Label,         "Frame1", "Preis:",                                                  120, 1560, 4335,  255, 5, {.buddy = "Text3"}},
    {"Text3",    Kind::TextBox,       "Frame1", "",                                                        120, 1800, 4335,  285, 6},
    {"Label5",   Kind::Label,         "Frame1", "Spezielle Informationen:",                                120, 2160, 4335,  255, 10, {.buddy = "Text5"}},
    {"Text5",    Kind::TextBox,       "Frame1", "",                                                        120, 2400, 4335,  285, 11},
    {"Label4",   Kind::Label,         "Frame1", "Namen der Angestellten:",                                 120, 2760, 4335,  255, 7, {.buddy = "Text4"}},
    {"Text4",    Kind::TextBox,       "Frame1", "",                                                        120, 3000, 4335,  285, 8},
    {"Command1", Kind::CommandButton, "Frame1", "Betrieb / Dienstleistung hinzufügen",                     120, 3360, 4335,  255, 9},
    {"Command2", Kind::CommandButton, "",       "Ok",                                                        0, 3840, 4575,  255, 12},
};

const ControlTable kPage4 = {
    {"Frame1",   Kind::Frame,         "",       "Spezielle Informationen:",                                  0,    0, 4575, 5175, 0},
    {"Label1",   Kind::Label,         "Frame1", "Wo liegt die Stadt ?",                                    120,  360, 4335,  255, 1, {.buddy = "Text1"}},
    {"Text1",    Kind::TextBox,       "Frame1", "",                                                        120,  600, 4335,  285, 2},
    {"Label2",   Kind::Label,         "Frame1", "Wer regiert die Stadt ?",                                 120,  960, 4335,  255, 3, {.buddy = "Text2"}},
    {"Text2",    Kind::TextBox,       "Frame1", "",                                                        120, 1200, 4335,  285, 4},
    {"Label3",   Kind::Label,         "Frame1", "Höhe der Kriminalität:",                                  120, 1560, 4335,  255, 5, {.buddy = "Text3"}},
    {"Text3",    Kind::TextBox,       "Frame1", "",                                                        120, 1800, 4335,  285, 6},
    {"Label4",   Kind::Label,         "Frame1", "Hauptwirtschaftszweig der Stadt:",                        120, 2160, 4335,  255, 7, {.buddy = "Text4"}},
    {"Text4",    Kind::TextBox,       "Frame1", "",                                                        120, 2400, 4335,  285, 8},
    {"Label5",   Kind::Label,         "Frame1", "Allgemeiner Reichtum der Stadt:",                         120, 2760, 4335,  255, 9, {.buddy = "Text5"}},
    {"Text5",    Kind::TextBox,       "Frame1", "",                                                        120, 3000, 4335,  285, 10},
    {"Label6",   Kind::Label,         "Frame1", "Befestigung / Wachen der Stadt:",                         120, 3360, 4335,  255, 11, {.buddy = "Text6"}},
    {"Text6",    Kind::TextBox,       "Frame1", "",                                                        120, 3600, 4335,  285, 12},
    {"Label7",   Kind::Label,         "Frame1", "Rassen der Einwohner:",                                   120, 3960, 4335,  255, 13, {.buddy = "Text7"}},
    {"Text7",    Kind::TextBox,       "Frame1", "",                                                        120, 4200, 4335,  285, 14},
    {"Label8",   Kind::Label,         "Frame1", "Sonstige Besonderheiten der Stadt:",                      120, 4560, 4335,  255, 15, {.buddy = "Text8"}},
    {"Text8",    Kind::TextBox,       "Frame1", "",                                                        120, 4800, 4335,  285, 16},
    {"Label9",   Kind::Label,         "",       "Ihr Vorname:",                                              0, 5280, 4455,  255, 18, {.buddy = "Text9"}},
    {"Text9",    Kind::TextBox,       "",       "",                                                          0, 5520, 4575,  285, 19},
    {"Label10",  Kind::Label,         "",       "Ihr Nachname:",                                             0, 5880, 4575,  255, 20, {.buddy = "Text10"}},
    {"Text10",   Kind::TextBox,       "",       "",                                                          0, 6120, 4575,  285, 21},
    {"Command1", Kind::CommandButton, "",       "Stadt fertigstellen",                                       0, 6480, 4695,  315, 17},
};
// clang-format on

ReportChannel* installedChannel = nullptr;

ReportChannel& installed()
{
    if (!installedChannel)
        throw std::logic_error("no city channel installed");
    return *installedChannel;
}

// What the wizard edits. A fresh city writes page by page; an opened one collects its pages in
// sheet and writes them aside at the finish; a continued one wrote back what its file held and
// goes on page by page, its stopped page showing what the file holds of its list.
struct CityEditing {
    enum class Kind { Fresh, Opened, Continued };
    Kind kind = Kind::Fresh;
    CitySheet sheet;
};

CityEditing editing;

bool opened()
{
    return editing.kind == CityEditing::Kind::Opened;
}

// The stored entries a list page starts with, and whether its file holds them already.
template <class Entry>
std::unique_ptr<EntryEditor<Entry>> listOf(Form& page, int page_, EntryWords words, std::vector<EntryField<Entry>> fields,
                                           const std::vector<Entry>& stored)
{
    if (opened())
        return std::make_unique<EntryEditor<Entry>>(page, std::move(words), std::move(fields), stored);
    if (editing.kind == CityEditing::Kind::Continued && editing.sheet.pagesWritten + 1 == page_ && !stored.empty())
        return std::make_unique<EntryEditor<Entry>>(page, std::move(words), std::move(fields), stored, Stored::Written);
    return nullptr;
}

bool pagesLoadedAfterTheFirst()
{
    const FormRegistry& registry = FormRegistry::instance();
    return registry.isLoaded(QStringLiteral("City2")) || registry.isLoaded(QStringLiteral("City3")) ||
           registry.isLoaded(QStringLiteral("City4"));
}

const QString kBusy = QStringLiteral("Es ist noch eine Stadt in Bearbeitung. Stellen sie diese zuerst fertig oder schließen sie ihre Seite, "
                                     "bevor sie eine neue Stadt beginnen.");

// The user closed a page of an opened city: nothing was written, and page 1 goes too, so that a
// later start cannot begin that file afresh by mistake.
void abandonOpened(QWidget* page)
{
    const std::string file = editing.sheet.fileName + ".txt";
    editing = {};
    inform(page,
           QStringLiteral("Die Stadt wurde nicht fertiggestellt. Die Datei „%1“ bleibt, wie sie war; die Änderungen sind verworfen.")
               .arg(shownFileName(file)),
           kTitle);
    forms::unload(QStringLiteral("City"));
}

Wizard cityWizard(ReportChannel& channel)
{
    return Wizard{channel,
                  [](ReportChannel& open) { CityReport{open}.abandon(); },
                  kTitle,
                  kBusy,
                  QStringLiteral("\n\nDie Stadt wurde abgebrochen; die Datei enthält nur, was bis dahin geschrieben war.")};
}

}  // namespace

City::Controls City::Controls::of(const Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, Text1);
    VSK_RESOLVE(form, c, Text2);
    VSK_RESOLVE(form, c, Text3);
    VSK_RESOLVE(form, c, Command1);
    return c;
}

City2::Controls City2::Controls::of(const Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, Text1);
    VSK_RESOLVE(form, c, Text2);
    VSK_RESOLVE(form, c, Text3);
    VSK_RESOLVE(form, c, Text4);
    VSK_RESOLVE(form, c, Command1);
    VSK_RESOLVE(form, c, Command2);
    return c;
}

City3::Controls City3::Controls::of(const Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, Text1);
    VSK_RESOLVE(form, c, Text2);
    VSK_RESOLVE(form, c, Text3);
    VSK_RESOLVE(form, c, Text4);
    VSK_RESOLVE(form, c, Text5);
    VSK_RESOLVE(form, c, Command1);
    VSK_RESOLVE(form, c, Command2);
    return c;
}

City4::Controls City4::Controls::of(const Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, Text1);
    VSK_RESOLVE(form, c, Text2);
    VSK_RESOLVE(form, c, Text3);
    VSK_RESOLVE(form, c, Text4);
    VSK_RESOLVE(form, c, Text5);
    VSK_RESOLVE(form, c, Text6);
    VSK_RESOLVE(form, c, Text7);
    VSK_RESOLVE(form, c, Text8);
    VSK_RESOLVE(form, c, Text9);
    VSK_RESOLVE(form, c, Text10);
    VSK_RESOLVE(form, c, Command1);
    return c;
}

City::City(ReportChannel& channel)
    : Form(pageWindow("City", 4710, 3240), kPage1), wizard_(cityWizard(channel)), ui_(Controls::of(*this))
{
    connect(ui_.Command1, &QPushButton::clicked, this, &City::Command1_Click);
}

void City::Command1_Click()
{
    if (opened()) {
        // Page 1 brought up again while the opened city is on a later page.
        if (pagesLoadedAfterTheFirst()) {
            warn(this, kBusy, kTitle);
            return;
        }
        if (!mayReplace(this, wizard_.channel(), textOf(ui_.Text3), ReportKind::City, kTitle))
            return;
        editing.sheet.name = textOf(ui_.Text1);
        editing.sheet.inhabitants = textOf(ui_.Text2);
        editing.sheet.fileName = textOf(ui_.Text3);
        forms::open(QStringLiteral("City2"));
        forms::hide(formName());
        return;
    }
    // A report in progress is refused by the start itself; nothing is replaced then.
    if (!wizard_.inProgress() && !mayReplace(this, wizard_.channel(), textOf(ui_.Text3), ReportKind::City, kTitle))
        return;
    wizard_.start<CityReport>(
        this, [&](CityReport& report) { report.begin(textOf(ui_.Text1), textOf(ui_.Text2), textOf(ui_.Text3)); }, QStringLiteral("City2"));
}

void City::Form_Unload(bool&)
{
    // Closed before its Ok: an opened city ends here, nothing written.
    if (opened())
        editing = {};
}

City2::City2(ReportChannel& channel)
    : Form(pageWindow("City2", 4680, 3600), kPage2), wizard_(cityWizard(channel)), ui_(Controls::of(*this))
{
    connect(ui_.Command1, &QPushButton::clicked, this, &City2::Command1_Click);
    connect(ui_.Command2, &QPushButton::clicked, this, &City2::Command2_Click);
    temples_ = listOf<CityTemple>(*this, 2, {"Tempel", "Neuer Tempel", "Voriger Tempel", "Nächster Tempel", "Tempel entfernen"},
                                  {{ui_.Text1, &CityTemple::deity},
                                   {ui_.Text2, &CityTemple::size},
                                   {ui_.Text3, &CityTemple::splendour},
                                   {ui_.Text4, &CityTemple::consecrated}},
                                  editing.sheet.temples);
}

void City2::Command1_Click()
{
    const CityTemple temple{textOf(ui_.Text1), textOf(ui_.Text2), textOf(ui_.Text3), textOf(ui_.Text4)};
    if (!opened() && !wizard_.writeBlock<CityReport>(this, [&](CityReport& report) { report.addTemple(temple); }))
        return;
    if (temples_)
        temples_->add();
    inform(this, QStringLiteral("Tempel erfolgreich hinzugefügt !!!"), kTitle);
}

void City2::Command2_Click()
{
    if (opened()) {
        editing.sheet.temples = temples_->entries();
    } else if (!wizard_.writeBlock<CityReport>(this, [](CityReport& report) { report.endTemples(); })) {
        return;
    }
    Wizard::turnPage(this, QStringLiteral("City3"));
}

void City2::Form_Unload(bool&)
{
    if (opened()) {
        abandonOpened(this);
        return;
    }
    editing = {};
    wizard_.abandon(this);
}

City3::City3(ReportChannel& channel)
    : Form(pageWindow("City3", 4680, 4140), kPage3), wizard_(cityWizard(channel)), ui_(Controls::of(*this))
{
    connect(ui_.Command1, &QPushButton::clicked, this, &City3::Command1_Click);
    connect(ui_.Command2, &QPushButton::clicked, this, &City3::Command2_Click);
    // Text5 stands under "Spezielle Informationen:", Text4 under "Namen der Angestellten:".
    businesses_ = listOf<CityBusiness>(*this, 3,
                                       {"Betrieb", "Neuer Betrieb", "Voriger Betrieb", "Nächster Betrieb", "Betrieb entfernen"},
                                       {{ui_.Text1, &CityBusiness::kind},
                                        {ui_.Text2, &CityBusiness::quality},
                                        {ui_.Text3, &CityBusiness::price},
                                        {ui_.Text5, &CityBusiness::specialInfo},
                                        {ui_.Text4, &CityBusiness::employees}},
                                       editing.sheet.businesses);
}

void City3::Command1_Click()
{
    const CityBusiness business{textOf(ui_.Text1), textOf(ui_.Text2), textOf(ui_.Text3), textOf(ui_.Text5), textOf(ui_.Text4)};
    if (!opened() && !wizard_.writeBlock<CityReport>(this, [&](CityReport& report) { report.addBusiness(business); }))
        return;
    if (businesses_)
        businesses_->add();
    inform(this, QStringLiteral("Betrieb / Dienstleistung erfolgreich hinzugefügt !!!"), kTitle);
}

void City3::Command2_Click()
{
    if (opened()) {
        editing.sheet.businesses = businesses_->entries();
    } else if (!wizard_.writeBlock<CityReport>(this, [](CityReport& report) { report.endBusinesses(); })) {
        return;
    }
    Wizard::turnPage(this, QStringLiteral("City4"));
}

void City3::Form_Unload(bool&)
{
    if (opened()) {
        abandonOpened(this);
        return;
    }
    editing = {};
    wizard_.abandon(this);
}

City4::City4(ReportChannel& channel)
    : Form(pageWindow("City4", 4680, 6810), kPage4), wizard_(cityWizard(channel)), ui_(Controls::of(*this))
{
    connect(ui_.Command1, &QPushButton::clicked, this, &City4::Command1_Click);
    if (opened()) {
        const CitySpecials& s = editing.sheet.specials;
        QLineEdit* const boxes[] = {ui_.Text1, ui_.Text2, ui_.Text3, ui_.Text4, ui_.Text5, ui_.Text6, ui_.Text7, ui_.Text8, ui_.Text9, ui_.Text10};
        const std::string* const texts[] = {&s.location, &s.ruler, &s.crime, &s.mainIndustry, &s.wealth, &s.fortification,
                                            &s.races, &s.particulars, &editing.sheet.authorFirstName, &editing.sheet.authorLastName};
        for (std::size_t i = 0; i < std::size(boxes); ++i)
            fillBox(boxes[i], *texts[i]);
    }
}

void City4::Command1_Click()
{
    const CitySpecials specials{textOf(ui_.Text1), textOf(ui_.Text2), textOf(ui_.Text3), textOf(ui_.Text4),
                                textOf(ui_.Text5), textOf(ui_.Text6), textOf(ui_.Text7), textOf(ui_.Text8)};
    const std::string firstName = textOf(ui_.Text9);
    const std::string lastName = textOf(ui_.Text10);
    if (opened()) {
        CitySheet sheet = editing.sheet;
        sheet.specials = specials;
        sheet.authorFirstName = firstName;
        sheet.authorLastName = lastName;
        sheet.pagesWritten = 4;
        // A file changed behind the wizard's back since it was opened is replaced only on Ja.
        if (!mayReplace(this, installed(), sheet.fileName, ReportKind::City, kTitle))
            return;
        // Written aside and put in place at once, as a one-click editor saves: a failure leaves the
        // file as it was and the page open to try again.
        if (!writeOrWarn(this, kTitle, [&] {
                ReportChannel aside(ReportChannel::Mode::Replace, installed().heldFiles());
                writeCityReport(aside, sheet);
                installed().remember(aside.lastFile());
            }))
            return;
        editing = {};
    } else {
        if (!wizard_.writeBlock<CityReport>(this, [&](CityReport& report) { report.finish(specials, firstName, lastName); }))
            return;
        editing = {};
    }
    inform(this, QStringLiteral("Ihre Stadt wurde erfolgreich gespeichert"), kTitle);
    forms::unload(QStringLiteral("City"));
    forms::unload(QStringLiteral("City4"));
}

void City4::Form_Unload(bool&)
{
    if (opened()) {
        abandonOpened(this);
        return;
    }
    editing = {};
    // After the finish the report is closed already and this does nothing.
    wizard_.abandon(this);
}

bool openCityReport(QWidget* window, const CitySheet& sheet)
{
    FormRegistry& registry = FormRegistry::instance();
    if (installed().isOpen() || opened() || pagesLoadedAfterTheFirst()) {
        warn(window, kBusy, kTitle);
        return false;
    }
    const QString file = QStringLiteral("„%1“").arg(shownFileName(sheet.fileName + ".txt"));
    // A hidden page 1 holds what an abandoned report wrote already; only one on screen can hold
    // what the user typed and nothing saved.
    if (City* first = registry.find<City>(QStringLiteral("City"));
        first && first->isVisible() && !(first->ui().Text1->text().isEmpty() && first->ui().Text2->text().isEmpty() && first->ui().Text3->text().isEmpty()) &&
        !ask(window,
             QStringLiteral("Im Fenster VSK-City gibt es Eingaben, die noch nicht gespeichert sind. Sollen sie verworfen werden, um die "
                            "Datei %1 zu öffnen?")
                 .arg(file),
             kTitle))
        return false;
    if (sheet.finished()) {
        editing = {CityEditing::Kind::Opened, sheet};
        registry.unload(QStringLiteral("City"));
        auto* first = static_cast<City*>(registry.open(QStringLiteral("City")));
        fillBox(first->ui().Text1, sheet.name);
        fillBox(first->ui().Text2, sheet.inhabitants);
        fillBox(first->ui().Text3, sheet.fileName);
        return true;
    }
    if (!ask(window,
             QStringLiteral("Die Stadt in der Datei %1 ist nicht fertiggestellt: sie endet nach Seite %2 des Assistenten. Soll sie "
                            "fortgesetzt werden?\n\nWas die Datei enthält, bleibt darin; die übrigen Seiten schreiben weiter, als wäre "
                            "sie nie unterbrochen worden.")
                 .arg(file)
                 .arg(sheet.pagesWritten),
             kTitle))
        return false;
    // What the file holds is written back as the wizard wrote it, and the wizard goes on from there.
    if (!writeOrWarn(window, kTitle, [&] { CityReport{installed()}.resume(sheet); }))
        return false;
    editing = {CityEditing::Kind::Continued, sheet};
    registry.unload(QStringLiteral("City"));
    auto* first = static_cast<City*>(registry.load(QStringLiteral("City")));
    fillBox(first->ui().Text1, sheet.name);
    fillBox(first->ui().Text2, sheet.inhabitants);
    fillBox(first->ui().Text3, sheet.fileName);
    registry.open(QStringLiteral("City%1").arg(sheet.pagesWritten + 1));
    return true;
}

void setCityChannel(ReportChannel* channel)
{
    installedChannel = channel;
}

void defineCityForms()
{
    FormRegistry& registry = FormRegistry::instance();
    registry.define(QStringLiteral("City"), [] { return new City(installed()); });
    registry.define(QStringLiteral("City2"), [] { return new City2(installed()); });
    registry.define(QStringLiteral("City3"), [] { return new City3(installed()); });
    registry.define(QStringLiteral("City4"), [] { return new City4(installed()); });
}

}  // namespace vsk
