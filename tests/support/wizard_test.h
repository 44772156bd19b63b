#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "forms/control_table.h"
#include "report_bytes.h"
#include "ui_test.h"

namespace vsk::test {

// Base fixture of the wizard tests: pages addressed by their names, typed into and clicked as
// the user would, and the checks every wizard's pages share.
class WizardTest : public UiTest {
protected:
    static forms::Form* page(const char* name);
    static bool loaded(const char* name);
    static bool visible(const char* name);
    // Deferred deletions of unloaded pages happen, posted events are delivered.
    static void settle();

    // Types into a box as the user would, replacing what it held.
    static void type(const char* form, const char* box, const std::string& text);
    static void click(const char* form, const char* button);
    // The close box: the window system asks the page to close.
    static void closeByUser(const char* form);
    // The report file's lines, as they stand now.
    static Lines file(const std::string& base);

    struct PageWindow {
        const char* name;
        int width, height;  // client area, twips
    };
    // Each page opened on its own: caption, icon, buttons of the title bar, size, centred on the
    // screen, focus in Text1 and no default button; unloaded again afterwards.
    static void expectPageWindows(const std::vector<PageWindow>& pages, const QString& title);

    // Every row of the page's table: its control in its container, at its place (a label that sizes
    // itself at its corner), with its caption.
    static void expectControls(const char* form, const forms::ControlTable& rows);

    // Every label's lines and every button's caption fit their control.
    static void expectCaptionsWhollyVisible(const std::vector<const char*>& pages);

    using TabOrder = std::pair<const char*, std::vector<const char*>>;
    // The Tab key walks each page in the order given and comes round to the first control again.
    static void expectTabOrders(const std::vector<TabOrder>& orders);

    struct AccessibleName {
        const char* form;
        const char* control;
        const char* name;
    };
    static void expectAccessibleNames(const std::vector<AccessibleName>& cases);

    struct PageStep {
        const char* page;
        const char* button;
        const char* next;
    };
    // Each click shows the next page before its own page disappears.
    static void expectNextShownBeforePreviousGoes(const std::vector<PageStep>& steps);

    struct RefusedName {
        const char* base;    // typed as the file name
        const char* file;    // the name the warning carries
        std::string reason;  // part of the German reason
    };
    // Page 1's Ok on each name the report cannot take: one warning under title naming the file
    // and the reason; page 1 stays on screen with the name typed into Text1, page 2 never loads
    // and the wizard's report is not open.
    void expectPageOneRefuses(const std::vector<RefusedName>& names, const char* first, const std::string& text1,
                              const char* second, const ReportChannel& report, const QString& title);

    // The click with the report file unable to grow by a byte: one warning under title naming
    // the file and the reason, and the file as it was before the click.
    void expectClickFailsOnAFullDisk(const char* form, const char* button, const std::string& base, const QString& title);
};

}  // namespace vsk::test
