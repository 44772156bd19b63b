#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "app/app_forms.h"
#include "forms/form_registry.h"
#include "platform/windows_registry.h"
#include "programs.h"
#include "ui_test.h"
#include "vsk/app_info.h"

namespace vsk::test {

class AppTest : public UiTest {
protected:
    AppTest() { defineAppForms(); }

    template <class T = forms::Form>
    T* openForm(const char* name)
    {
        forms::Form* form = forms::open(QString::fromUtf8(name));
        QApplication::setActiveWindow(form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return static_cast<T*>(form);
    }
    static bool isLoaded(const char* name) { return forms::FormRegistry::instance().isLoaded(QString::fromUtf8(name)); }
    // Deferred deletions of unloaded forms happen.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// The maker notice as the windows show it on two lines: split here at its " - ", as the build
// setting describes, so a wrong split in the build cannot cancel out.
inline std::string makerNoticeLine(int line)
{
    const std::string notice = appinfo::makerNotice;
    const std::size_t dash = notice.find(" - ");
    if (dash == std::string::npos)
        return line == 1 ? notice : std::string();
    return line == 1 ? notice.substr(0, dash) : notice.substr(dash + 3);
}

inline QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// A stand-in for an editor's first form; it notes what was visible when it was loaded.
class FakeEditor : public forms::Form {
public:
    explicit FakeEditor(const char* name);
    void Form_Load() override;
    static inline std::vector<QString> visibleAtLoad;
};

// Registers FakeEditor under name, in place of the form an earlier case of the process defined there.
void defineFakeEditor(const char* name);

// A registry that holds what a test puts in, and counts keys opened and closed.
class FakeRegistry : public platform::RegistryApi {
public:
    FakeRegistry() { platform::setRegistry(this); }
    ~FakeRegistry() override { platform::setRegistry(nullptr); }

    void put(const std::string& key, const std::string& value, std::uint32_t type, const std::string& bytes)
    {
        values_[{key, value}] = {type, bytes};
    }

    long openKey(platform::RegKey root, const std::string& subKey, std::uint32_t access, platform::RegKey* key) override;
    long queryValue(platform::RegKey key, const std::string& valueName, std::uint32_t* type, char* data,
                    std::uint32_t* size) override;
    long closeKey(platform::RegKey key) override;

    std::vector<std::uint32_t> accessAsked;
    std::vector<platform::RegKey> closed;
    int opened = 0;

private:
    std::map<std::pair<std::string, std::string>, std::pair<std::uint32_t, std::string>> values_;
    std::map<platform::RegKey, std::string> open_;
    platform::RegKey next_ = 100;
};

inline const std::string location1 = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline const std::string location2 = "SOFTWARE\\Microsoft\\Shared Tools Location";

// An executable script that writes a marker file when it runs.
void makeMarkerScript(const std::filesystem::path& script, const std::filesystem::path& marker);

}  // namespace vsk::test
