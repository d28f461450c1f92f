// Renders the program's icon as PNG files for the desktop's icon theme:
//   vandorel_render_icon <picture.xpm> <size> <out.png> [<size> <out.png> ...]
// A size that is a whole multiple of the picture's own size is scaled by
// repeating pixels, so it keeps the crisp 16-colour look. Any other size (48
// from 32) is scaled up to the smallest common multiple of the two and then
// averaged down: each picture pixel covers the same area, and only the edges
// between two colours blend.
#include <QImage>
#include <QString>
#include <cstdio>
#include <numeric>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "vandorel_render_icon: %s\n", qPrintable(message));
    return 1;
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
        if (!rendering.save(target, "PNG"))
            return Fail(QStringLiteral("cannot write %1").arg(target));
    }
    return 0;
}
