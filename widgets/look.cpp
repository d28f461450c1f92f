#include "widgets/look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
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
    QStringList candidates;
    for (const QString& face : faces)
        if (QFontDatabase::hasFamily(face)) candidates << face;
    if (candidates.isEmpty()) candidates << QApplication::font().family();
    QFont font = QApplication::font();
    for (int size = pixelSize; size > 1; --size) {
        font.setPixelSize(size);
        for (const QString& face : std::as_const(candidates)) {
            font.setFamilies({face});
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
