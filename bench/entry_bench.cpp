// Stepping through the stored entries of an opened report: 2,000 businesses, each with a text of
// 1 KiB, on a page with the business page's five boxes; one step is the boxes filled with the next
// entry, the strip's place told and the window's pending events (its painting) handled. It must
// stay under 5 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>

#include "forms/entry_editor.h"
#include "forms/form.h"
#include "pictures/pictures.h"

namespace {

using namespace vsk::forms;

struct Business {
    std::string kind;
    std::string quality;
    std::string price;
    std::string specialInfo;
    std::string employees;
};

const ControlTable kPage = {
    {"Frame1", Kind::Frame, "", "Gewerbliche Informationen:", 0, 0, 4575, 3735, 0},
    {"Text1", Kind::TextBox, "Frame1", "", 120, 600, 4335, 285, 2},
    {"Text2", Kind::TextBox, "Frame1", "", 120, 1200, 4335, 285, 4},
    {"Text3", Kind::TextBox, "Frame1", "", 120, 1800, 4335, 285, 6},
    {"Text5", Kind::TextBox, "Frame1", "", 120, 2400, 4335, 285, 11},
    {"Text4", Kind::TextBox, "Frame1", "", 120, 3000, 4335, 285, 8},
    {"Command1", Kind::CommandButton, "Frame1", "Betrieb / Dienstleistung hinzufügen", 120, 3360, 4335, 255, 9},
    {"Command2", Kind::CommandButton, "", "Ok", 0, 3840, 4575, 255, 12},
};

std::vector<Business> businesses(int count)
{
    std::string text;
    while (text.size() < 1024)
        text += "Ein Satz über den Betrieb mit Umlauten äöüß. ";
    std::vector<Business> list;
    for (int i = 0; i < count; ++i)
        list.push_back({"Schmiede " + std::to_string(i), "gut", std::to_string(i) + " Gulden", text, "Hagen, Brunhild"});
    return list;
}

void BM_StepToTheNextEntry_2000Entries(benchmark::State& state)
{
    Form page({"City3", "VSK-City", 4680, 4140, vsk::pictures::Tool::City}, kPage);
    auto box = [&](const char* name) { return page.control<QLineEdit>(name); };
    EntryEditor<Business> editor(page,
                                 {"Betrieb", "Neuer Betrieb", "Voriger Betrieb", "Nächster Betrieb", "Betrieb entfernen"},
                                 {{box("Text1"), &Business::kind},
                                  {box("Text2"), &Business::quality},
                                  {box("Text3"), &Business::price},
                                  {box("Text5"), &Business::specialInfo},
                                  {box("Text4"), &Business::employees}},
                                 businesses(2000));
    page.present();
    QCoreApplication::processEvents();
    long by = 1;
    for (auto _ : state) {
        // To the last entry and back again, never onto the new one.
        if (editor.list().current() + 1 == editor.list().size())
            by = -1;
        else if (editor.list().current() == 0)
            by = 1;
        editor.step(by);
        QCoreApplication::processEvents();
    }
    if (box("Text1")->text() != QString::fromStdString(editor.list().shown().kind))
        state.SkipWithError("the boxes do not show the entry");
}

}  // namespace

BENCHMARK(BM_StepToTheNextEntry_2000Entries)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    vsk::pictures::initialise();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
