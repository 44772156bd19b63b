#pragma once

namespace vsk::test {

// Tests of read-only files and folders only mean something when the file system's rights
// apply; root passes them all. A test program started as root continues as "nobody".
void dropRootPrivileges();

}  // namespace vsk::test
