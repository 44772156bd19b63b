#include "platform/windows_registry.h"

#include <windows.h>

#include "platform/windows_text.h"

namespace vsk::platform {

namespace {

// The Windows API's predefined roots are sign-extended handles; map ours onto them.
HKEY rootHandle(RegKey root)
{
    return root == localMachine ? HKEY_LOCAL_MACHINE : reinterpret_cast<HKEY>(root);
}

// The 8-bit calls take their names in the ANSI code page.
std::string ansiOf(const std::string& utf8)
{
    return narrowIn(CP_ACP, wideFrom(CP_UTF8, utf8));
}

class SystemRegistry : public RegistryApi {
public:
    long openKey(RegKey root, const std::string& subKey, std::uint32_t access, RegKey* key) override
    {
        const std::string name = ansiOf(subKey);
        HKEY opened = nullptr;
        const LONG result = RegOpenKeyExA(rootHandle(root), name.c_str(), 0, access, &opened);
        *key = reinterpret_cast<RegKey>(opened);
        return result;
    }

    long queryValue(RegKey key, const std::string& valueName, std::uint32_t* type, char* data,
                    std::uint32_t* size) override
    {
        const std::string name = ansiOf(valueName);
        DWORD valueType = 0;
        DWORD byteCount = *size;
        const LONG result = RegQueryValueExA(reinterpret_cast<HKEY>(key), name.c_str(), nullptr, &valueType,
                                             reinterpret_cast<LPBYTE>(data), &byteCount);
        *type = valueType;
        *size = byteCount;
        return result;
    }

    long closeKey(RegKey key) override { return RegCloseKey(reinterpret_cast<HKEY>(key)); }
};

}  // namespace

RegistryApi& systemRegistry()
{
    static SystemRegistry registry;
    return registry;
}

std::string utf8FromRegistry(const std::string& bytes)
{
    return narrowIn(CP_UTF8, wideFrom(CP_ACP, bytes));
}

}  // namespace vsk::platform
