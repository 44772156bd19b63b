#include "platform/process.h"

#include <QProcess>
#include <QString>

namespace vsk::platform {

bool startProgram(const std::string& path)
{
    if (path.empty())
        return false;
    // The program itself, no shell: nothing in the path is interpreted.
    return QProcess::startDetached(QString::fromStdString(path), {});
}

}  // namespace vsk::platform
