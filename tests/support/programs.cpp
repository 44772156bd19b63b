#include "programs.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "temp_folder.h"

namespace fs = std::filesystem;

namespace vsk::test {

#ifdef _WIN32
// Setting a variable to nothing removes it.
static int setenv(const char* name, const char* value, int) { return ::_putenv_s(name, value); }
static int unsetenv(const char* name) { return ::_putenv_s(name, ""); }
#endif

void makeExecutable(const fs::path& file, const std::string& script)
{
    fs::create_directories(file.parent_path());
    writeBytes(file, script);
    fs::permissions(file, fs::perms::owner_all);
}

bool waitForFile(const fs::path& file)
{
    // The shell makes the file before it writes the line: the mark is whole with its line end.
    for (int i = 0; i < 100; ++i) {
        if (fs::exists(file)) {
            const std::string bytes = readBytes(file);
            if (!bytes.empty() && bytes.back() == '\n')
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

PathVariable::PathVariable(const std::string& value)
{
    if (const char* old = std::getenv("PATH"))
        previous_ = old;
    setenv("PATH", value.c_str(), 1);
}

PathVariable::~PathVariable()
{
    if (previous_)
        setenv("PATH", previous_->c_str(), 1);
    else
        unsetenv("PATH");
}

}  // namespace vsk::test
