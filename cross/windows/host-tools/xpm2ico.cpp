// Build-time helper: makes the program file's icon from the 16 and 32 pixel pictures. The icon
// holds both as drawn, and 48 and 256 pixel versions enlarged by whole factors, pixel for pixel,
// for the views that ask for bigger icons. Each image is stored as PNG, as icons may since
// Windows Vista.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>
#include <vector>

namespace {

void putWord(QByteArray& out, unsigned value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

void putLong(QByteArray& out, unsigned value)
{
    putWord(out, value & 0xffff);
    putWord(out, value >> 16);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <icon.ico> <picture_16.xpm> <picture_32.xpm>\n", argv[0]);
        return 2;
    }
    QImage pictures[2];
    const int sizes[2] = {16, 32};
    for (int i = 0; i < 2; ++i) {
        pictures[i] = QImage(QString::fromLocal8Bit(argv[2 + i]), "XPM");
        if (pictures[i].isNull()) {
            std::fprintf(stderr, "%s: cannot read the picture\n", argv[2 + i]);
            return 1;
        }
        if (pictures[i].width() != sizes[i] || pictures[i].height() != sizes[i]) {
            std::fprintf(stderr, "%s: is %dx%d, expected %dx%d\n", argv[2 + i], pictures[i].width(),
                         pictures[i].height(), sizes[i], sizes[i]);
            return 1;
        }
        pictures[i] = pictures[i].convertToFormat(QImage::Format_ARGB32);
    }
    const std::vector<QImage> images = {
        pictures[0],
        pictures[1],
        pictures[0].scaled(48, 48, Qt::IgnoreAspectRatio, Qt::FastTransformation),
        pictures[1].scaled(256, 256, Qt::IgnoreAspectRatio, Qt::FastTransformation),
    };

    std::vector<QByteArray> pngs;
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            std::fprintf(stderr, "cannot encode a %dx%d image\n", image.width(), image.height());
            return 1;
        }
        pngs.push_back(png);
    }

    QByteArray ico;
    putWord(ico, 0);  // reserved
    putWord(ico, 1);  // an icon, not a cursor
    putWord(ico, unsigned(images.size()));
    unsigned offset = 6 + 16 * unsigned(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // 256 is written as 0.
        ico.append(char(images[i].width() & 0xff));
        ico.append(char(images[i].height() & 0xff));
        ico.append(char(0));  // no palette
        ico.append(char(0));  // reserved
        putWord(ico, 1);      // colour planes
        putWord(ico, 32);     // bits per pixel
        putLong(ico, unsigned(pngs[i].size()));
        putLong(ico, offset);
        offset += unsigned(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        ico.append(png);

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(ico) != ico.size() || !out.flush()) {
        std::fprintf(stderr, "%s: cannot write the icon\n", argv[1]);
        return 1;
    }
    return 0;
}
