#pragma once

namespace vsk::test {

// Tests of read-only files and folders only mean something when the file system's rights
// apply; root passes them all. A test program started as root continues as "nobody".
void dropRootPrivileges();

// The start of every test program: as "nobody" when started as root, file-size limits turned
// into failing writes rather than a dead process, GoogleTest's flags taken from the command line.
void startTestProgram(int& argc, char** argv);

}  // namespace vsk::test
