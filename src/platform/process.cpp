#include "platform/process.h"

#include <QFileInfo>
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

bool fileExists(const std::string& path)
{
    return !path.empty() && QFileInfo(QString::fromStdString(path)).isFile();
}

}  // namespace vsk::platform
