// Renders the program's icon as PNG files for the desktop's icon theme, and as
// the Windows program's icon file (every size given for one .ico goes into it):
//   vandorel_render_icon <picture.xpm> <size> <out.png|out.ico> [<size> <out> ...]
// A size that is a whole multiple of the picture's own size is scaled by
// repeating pixels, so it keeps the crisp 16-colour look. Any other size (48
// from 32) is scaled up to the smallest common multiple of the two and then
// averaged down: each picture pixel covers the same area, and only the edges
// between two colours blend.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QtEndian>
#include <cstdio>
#include <numeric>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "vandorel_render_icon: %s\n", qPrintable(message));
    return 1;
}

void Append16(QByteArray* out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out->append(reinterpret_cast<const char*>(&le), 2);
}

void Append32(QByteArray* out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out->append(reinterpret_cast<const char*>(&le), 4);
}

// An icon file of PNG images, as Windows reads it since Vista: a directory of
// the images, then the images themselves.
bool WriteIco(const QString& target, const QList<QImage>& images) {
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
        pngs.append(png);
    }
    QByteArray out;
    Append16(&out, 0);   // reserved
    Append16(&out, 1);   // an icon
    Append16(&out, quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        out.append(char(size >= 256 ? 0 : size));   // 0 stands for 256
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(0));   // no palette
        out.append(char(0));
        Append16(&out, 1);    // planes
        Append16(&out, 32);   // bits per pixel
        Append32(&out, quint32(pngs[i].size()));
        Append32(&out, offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs) out.append(png);
    QFile file(target);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

}   // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0)
        return Fail(QStringLiteral(
            "usage: vandorel_render_icon picture.xpm size out.png [size out.png ...]"));

    const QString source = QString::fromLocal8Bit(argv[1]);
    const QImage picture(source);
    if (picture.isNull()) return Fail(QStringLiteral("cannot read %1").arg(source));
    if (picture.width() != picture.height())
        return Fail(QStringLiteral("%1 is not square").arg(source));

    QMap<QString, QList<QImage>> icons;
    for (int arg = 2; arg < argc; arg += 2) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[arg]).toInt(&ok);
        if (!ok || size <= 0)
            return Fail(QStringLiteral("size %1 is not a number of pixels")
                            .arg(QString::fromLocal8Bit(argv[arg])));
        const QString target = QString::fromLocal8Bit(argv[arg + 1]);
        const int common = std::lcm(size, picture.width());
        QImage rendering = picture.convertToFormat(QImage::Format_ARGB32)
                               .scaled(common, common, Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation);
        if (common != size)
            rendering = rendering.scaled(size, size, Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
        if (target.endsWith(QLatin1String(".ico"))) {
            icons[target].append(rendering);
            continue;
        }
        if (!rendering.save(target, "PNG"))
            return Fail(QStringLiteral("cannot write %1").arg(target));
    }
    for (auto icon = icons.cbegin(); icon != icons.cend(); ++icon)
        if (!WriteIco(icon.key(), icon.value()))
            return Fail(QStringLiteral("cannot write %1").arg(icon.key()));
    return 0;
}
