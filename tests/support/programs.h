#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vsk::test {

// An executable shell script at file, its folders made as needed.
void makeExecutable(const std::filesystem::path& file, const std::string& script = "#!/bin/sh\nexit 0\n");

// Waits up to five seconds for a started program to leave its mark: a file holding a whole line.
bool waitForFile(const std::filesystem::path& file);

// PATH as a test sets it; the previous value comes back afterwards.
class PathVariable {
public:
    explicit PathVariable(const std::string& value);
    ~PathVariable();
    PathVariable(const PathVariable&) = delete;
    PathVariable& operator=(const PathVariable&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace vsk::test
