#include "pictures/pictures.h"

#include <QString>

// Q_INIT_RESOURCE must not be used inside a namespace.
static void initialisePictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace vsk::pictures {

namespace {

QString baseName(Tool tool)
{
    switch (tool) {
    case Tool::Factory: return QStringLiteral("factory");
    case Tool::Weapon: return QStringLiteral("weapon");
    case Tool::Creature: return QStringLiteral("creature");
    case Tool::City: return QStringLiteral("city");
    case Tool::House: return QStringLiteral("house");
    }
    return QStringLiteral("factory");
}

QPixmap load(Tool tool, int drawnSize)
{
    initialise();
    return QPixmap(QStringLiteral(":/pictures/%1_%2.xpm").arg(baseName(tool)).arg(drawnSize));
}

}  // namespace

void initialise()
{
    static const bool done = (initialisePictureResources(), true);
    (void)done;
}

QIcon icon(Tool tool)
{
    QIcon result;
    result.addPixmap(load(tool, 16));
    result.addPixmap(load(tool, 32));
    return result;
}

QPixmap pixmap(Tool tool, int size)
{
    if (size == 16 || size == 32)
        return load(tool, size);
    // Other sizes come from the nearer drawing, scaled without smoothing so the pixels stay crisp.
    const QPixmap drawn = load(tool, size < 24 ? 16 : 32);
    if (size <= 0 || drawn.isNull())
        return QPixmap();
    return drawn.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace vsk::pictures
