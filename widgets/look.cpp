#include "widgets/look.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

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

void ApplyLook(QApplication& app) {
    // The controls are laid out in twips for a 9-point Japanese UI face at 96 dots
    // per inch (12 pixels); a Japanese face also keeps the Latin letters narrow
    // enough for their boxes.
    QFont font = app.font();
    font.setFamilies(platform::fonts::UiFaces() << font.family());
    font.setPixelSize(12);
    app.setFont(font);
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
    // Faces whose line is exactly as tall as their size.
    QFont font = QApplication::font();
    font.setFamilies(platform::fonts::ListFaces());
    font.setPixelSize(12);
    return font;
}

}   // namespace widgets
