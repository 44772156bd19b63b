#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vsk::platform {

// The registry as the about box reads it: open a key, query a value, close the key.
// The numbers are the Windows API's, so the code above this layer reads the same everywhere.
using RegKey = std::uintptr_t;

inline constexpr RegKey localMachine = 0x80000002;  // HKEY_LOCAL_MACHINE
inline constexpr std::uint32_t keyRead = 0x20019;   // KEY_READ

inline constexpr std::uint32_t typeString = 1;  // REG_SZ
inline constexpr std::uint32_t typeNumber = 4;  // REG_DWORD

inline constexpr long success = 0;
inline constexpr long fileNotFound = 2;
inline constexpr long accessDenied = 5;
inline constexpr long invalidHandle = 6;
inline constexpr long moreData = 234;

class RegistryApi {
public:
    virtual ~RegistryApi() = default;
    // Names are UTF-8; data comes back in the system's 8-bit code page, as the API gives it.
    virtual long openKey(RegKey root, const std::string& subKey, std::uint32_t access, RegKey* key) = 0;
    // size: in, the buffer's size; out, the value's byte count (the count needed when moreData).
    virtual long queryValue(RegKey key, const std::string& valueName, std::uint32_t* type, char* data,
                            std::uint32_t* size) = 0;
    virtual long closeKey(RegKey key) = 0;
};

// The system's registry: Windows' own, elsewhere the PATH lookup below.
RegistryApi& systemRegistry();
// The registry in use: the system's, or the one a test installed.
RegistryApi& registry();
// nullptr restores the system's.
void setRegistry(RegistryApi* api);

inline long openKey(RegKey root, const std::string& subKey, std::uint32_t access, RegKey* key)
{
    return registry().openKey(root, subKey, access, key);
}
inline long queryValue(RegKey key, const std::string& valueName, std::uint32_t* type, char* data,
                       std::uint32_t* size)
{
    return registry().queryValue(key, valueName, type, data, size);
}
inline long closeKey(RegKey key)
{
    return registry().closeKey(key);
}

// A value's 8-bit data as UTF-8: on Windows it comes in the ANSI code page; elsewhere it is
// UTF-8 already and stays as it is.
std::string utf8FromRegistry(const std::string& bytes);

// Where there is no registry (not on Windows) the system-information program's location is
// answered from PATH: the first of these tools found there.
const std::vector<std::string>& systemInformationTools();
// The full path of an executable file named program in one of pathList's folders
// (separated by ':'); "" when there is none. Relative folders are never searched.
std::string findOnPath(const std::string& program, const std::string& pathList);

}  // namespace vsk::platform
