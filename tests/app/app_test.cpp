#include "app_test.h"

#include <cstring>

namespace fs = std::filesystem;

namespace vsk::test {

namespace {
const forms::ControlTable fakeTable = {
    {"Command1", forms::Kind::CommandButton, "", "Speichern", 120, 120, 1500, 375, 0},
};
}  // namespace

FakeEditor::FakeEditor(const char* name) : Form({name, name, 4000, 3000}, fakeTable) {}

void FakeEditor::Form_Load()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            visibleAtLoad.push_back(widget->objectName());
}

void defineFakeEditor(const char* name)
{
    // The factory keeps the pointer, not a copy, so name must outlive the registration, as a
    // string literal does.
    forms::FormRegistry::instance().define(QString::fromUtf8(name), [name] { return new FakeEditor(name); });
}

long FakeRegistry::openKey(platform::RegKey root, const std::string& subKey, std::uint32_t access,
                           platform::RegKey* key)
{
    accessAsked.push_back(access);
    *key = 0;
    if (root != platform::localMachine)
        return platform::fileNotFound;
    // A key exists only through its values: one with nothing put under it cannot be opened, and
    // the caller's handle stays 0.
    for (const auto& [where, value] : values_) {
        if (where.first == subKey) {
            *key = next_++;
            open_[*key] = subKey;
            ++opened;
            return platform::success;
        }
    }
    return platform::fileNotFound;
}

long FakeRegistry::queryValue(platform::RegKey key, const std::string& valueName, std::uint32_t* type, char* data,
                              std::uint32_t* size)
{
    const auto open = open_.find(key);
    if (open == open_.end())
        return platform::invalidHandle;
    const auto found = values_.find({open->second, valueName});
    if (found == values_.end())
        return platform::fileNotFound;
    const auto& [valueType, bytes] = found->second;
    *type = valueType;
    // A buffer too small gets no bytes, only the size it would need.
    if (*size < bytes.size()) {
        *size = static_cast<std::uint32_t>(bytes.size());
        return platform::moreData;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    *size = static_cast<std::uint32_t>(bytes.size());
    return platform::success;
}

long FakeRegistry::closeKey(platform::RegKey key)
{
    closed.push_back(key);
    // Handle 0 was never opened, so closing it is recorded above yet answers invalidHandle.
    return open_.erase(key) ? platform::success : platform::invalidHandle;
}

void makeMarkerScript(const fs::path& script, const fs::path& marker)
{
    makeExecutable(script, "#!/bin/sh\necho started > '" + marker.string() + "'\n");
}

}  // namespace vsk::test
