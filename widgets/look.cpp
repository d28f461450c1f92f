#include "widgets/look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <utility>

#include "platform/windowing/fonts.h"
#include "resources/icon.h"

namespace widgets {

namespace {

// The toolkit's own texts (a text field's context menu, for one) in Japanese, as
// the rest of the program. The program's own texts never go through it. They
// are in the toolkit's folder where it is installed (Linux), or in the folder
// "translations" beside the program where it comes with it (Windows).
void LoadToolkitTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                             QStringLiteral("_"), folder)) {
            app.installTranslator(translator);
            return;
        }
    }
    delete translator;   // the toolkit's English texts, then
}

}   // namespace

QFont FaceThatFits(const QStringList& faces, int pixelSize, int box) {
    // Asked face by face, as far as needed: each question costs a look through
    // the system's fonts, and the first face usually fits.
    QHash<QString, bool> installed;
    const auto has = [&installed](const QString& face) {
        auto found = installed.constFind(face);
        if (found == installed.constEnd())
            found = installed.insert(face, QFontDatabase::hasFamily(face));
        return *found;
    };
    QFont font = QApplication::font();
    for (int size = pixelSize; size > 1; --size) {
        font.setPixelSize(size);
        bool any = false;
        for (const QString& face : faces) {
            if (!has(face)) continue;
            any = true;
            font.setFamilies({face});
            if (QFontMetrics(font).height() <= box) return font;
        }
        if (!any) {   // none of them: the toolkit's default face
            font.setFamilies({QApplication::font().family()});
            if (QFontMetrics(font).height() <= box) return font;
        }
    }
    return font;
}

void ApplyLook(QApplication& app) {
    // A Japanese face also keeps the Latin letters narrow enough for their boxes.
    app.setFont(FaceThatFits(platform::fonts::UiFaces(), kTextPixelSize, kTightestTextBox));
    app.setStyleSheet(
        // Frames with their caption on the top edge, children placed from the outer corner.
        QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
            "QGroupBox::title { subcontrol-origin: border; subcontrol-position: top left;"
            " left: 6px; top: -7px; padding: 0px; background-color: palette(window); }"
            // Check boxes are 12 pixels high: a box that fits them.
            "QCheckBox::indicator { width: 10px; height: 10px; }"
            // A password shows as "*", one for each character.
            "QLineEdit { lineedit-password-character: 42; }") +
        // List rows of one fixed height, which the list face fits.
        QStringLiteral("QListView::item { height: %1px; padding: 0px; }").arg(kListRowHeight));
    LoadToolkitTranslation(app);
    app.setWindowIcon(resources::AppIcon());
    app.setApplicationName(QStringLiteral("Vandorel"));
}

QFont ListFace() {
    // Chosen once: a list box is made each time a window opens.
    static const auto [families, size] = [] {
        const QFont face = FaceThatFits(platform::fonts::ListFaces() + platform::fonts::UiFaces(),
                                        kTextPixelSize, kListRowHeight);
        return std::pair(face.families(), face.pixelSize());
    }();
    QFont font = QApplication::font();
    font.setFamilies(families);
    font.setPixelSize(size);
    return font;
}

}   // namespace widgets
