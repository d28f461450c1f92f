/*
 * Builds the box's controls in the constructor and runs it from one static call, which places it,
 * blocks until it closes and passes no result back.
 */
#include "ui/about_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "core/twips.h"
#include "platform/windowing/placement.h"
#include "platform/windowing/topmost.h"
#include "resources/icon.h"
#include "resources/texts.h"
#include "widgets/named.h"

using widgets::MakeLabel;

void AboutDialog::showOver(QWidget* parent, bool topmost) {
    // Lives on the stack: exec() returns only once the box is closed, so it is destroyed here,
    // before its parent could delete it.
    AboutDialog box(parent);
    platform::CentreOnScreen(&box);
    if (topmost) platform::SetTopmost(&box, true);
    box.exec();
}

AboutDialog::AboutDialog(QWidget* parent)
    : widgets::DialogWindow(parent, widgets::DialogWindow::Border::FixedSingle, false) {
    setObjectName(QStringLiteral("aboutDialog"));
    showInTaskbar();
    setWindowTitle(text::AboutCaption);
    setClientSize(twips::Size(4575, 1740));

    QLabel* iconImage = MakeLabel(this, "iconImage", QString(), twips::Rect(240, 360, 480, 480));
    iconImage->setPixmap(resources::AppPicture());
    // A picture has no text of its own for a screen reader to speak.
    iconImage->setAccessibleName(text::NameIcon);
    MakeLabel(this, "nameLabel", text::AppTitle, twips::Rect(960, 120, 2415, 255));
    widgets::WidenToText(
        MakeLabel(this, "versionLabel", text::Version, twips::Rect(2760, 360, 975, 255)));
    MakeLabel(this, "creditsLabel", text::Credits, twips::Rect(1200, 720, 3135, 255));

    // Enter presses it while it has the focus.
    okButton_ = widgets::MakeButton(this, "okButton", text::Ok, twips::Rect(2880, 1200, 1095, 375),
                                    widgets::Enter::PressesIt);

    // Focus reaching the window moves on to the button, so that Enter works at once.
    connect(this, &DialogWindow::gotFocus, okButton_, [this] { okButton_->setFocus(); });
    // accept() hides the box and ends the exec() in showOver.
    connect(okButton_, &QPushButton::clicked, this, &AboutDialog::accept);
}
