#pragma once
// Windows only: values under HKEY_LOCAL_MACHINE written by a test and put back afterwards.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace vsk::test {

inline std::wstring wide(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

inline std::string bytesOf(const std::wstring& text, bool countNul)
{
    const auto* first = reinterpret_cast<const char*>(text.c_str());
    return std::string(first, (text.size() + (countNul ? 1 : 0)) * sizeof(wchar_t));
}

// Values under HKEY_LOCAL_MACHINE as an installation would leave them, for as long as the object
// lives: afterwards every value it touched is as it was, and every key it created is gone.
class MachineValues {
public:
    MachineValues() = default;
    MachineValues(const MachineValues&) = delete;
    MachineValues& operator=(const MachineValues&) = delete;

    ~MachineValues()
    {
        for (auto it = touched_.rbegin(); it != touched_.rend(); ++it) {
            if (it->previous)
                RegSetKeyValueW(HKEY_LOCAL_MACHINE, it->key.c_str(), it->name.c_str(), it->previousType,
                                it->previous->data(), static_cast<DWORD>(it->previous->size()));
            else
                RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, it->key.c_str(), it->name.c_str());
        }
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            RegDeleteKeyW(HKEY_LOCAL_MACHINE, it->c_str());
    }

    // False when this process may not write the machine's keys (an ordinary user on Windows).
    // Each level on its own, so that exactly the levels made here go again.
    bool createKey(const std::wstring& key)
    {
        for (std::size_t end = key.find(L'\\'); ; end = key.find(L'\\', end + 1)) {
            const std::wstring level = key.substr(0, end);
            HKEY handle = nullptr;
            DWORD disposition = 0;
            if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, level.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                                &disposition) != ERROR_SUCCESS)
                return false;
            RegCloseKey(handle);
            if (disposition == REG_CREATED_NEW_KEY)
                created_.push_back(level);
            if (end == std::wstring::npos)
                return true;
        }
    }

    bool set(const std::wstring& key, const std::wstring& name, DWORD type, const std::string& bytes)
    {
        if (!createKey(key))
            return false;
        remember(key, name);
        return RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(), type, bytes.data(),
                               static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
    }
    bool setString(const std::wstring& key, const std::wstring& name, const std::string& utf8, bool countNul = true)
    {
        return set(key, name, REG_SZ, bytesOf(wide(utf8), countNul));
    }
    bool setNumber(const std::wstring& key, const std::wstring& name, DWORD number)
    {
        return set(key, name, REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number));
    }
    // A value the machine may hold already, out of the way for a while.
    void remove(const std::wstring& key, const std::wstring& name)
    {
        remember(key, name);
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str());
    }

private:
    struct Touched {
        std::wstring key, name;
        DWORD previousType = 0;
        std::optional<std::string> previous;
    };

    void remember(const std::wstring& key, const std::wstring& name)
    {
        Touched touched{key, name, 0, std::nullopt};
        DWORD size = 0;
        if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &touched.previousType,
                         nullptr, &size) == ERROR_SUCCESS) {
            std::string bytes(size, '\0');
            if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                             &touched.previousType, bytes.data(), &size) == ERROR_SUCCESS) {
                bytes.resize(size);
                touched.previous = bytes;
            }
        }
        touched_.push_back(touched);
    }

    std::vector<Touched> touched_;
    std::vector<std::wstring> created_;
};

}  // namespace vsk::test
