#include "ui/about_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "core/twips.h"
#include "platform/placement.h"
#include "platform/topmost.h"
#include "resources/icon.h"
#include "resources/texts.h"

void AboutDialog::showOver(QWidget* parent, bool topmost) {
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

    auto* iconImage = new QLabel(this);
    iconImage->setObjectName(QStringLiteral("iconImage"));
    iconImage->setGeometry(twips::Rect(240, 360, 480, 480));
    iconImage->setPixmap(resources::AppPicture());
    iconImage->setAccessibleName(text::NameIcon);
    auto* nameLabel = new QLabel(text::AppTitle, this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setGeometry(twips::Rect(960, 120, 2415, 255));
    auto* versionLabel = new QLabel(text::Version, this);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setGeometry(twips::Rect(2760, 360, 975, 255));
    // Room for the whole version text in this face, growing to the right only.
    versionLabel->resize(qMax(versionLabel->width(), versionLabel->sizeHint().width()),
                         versionLabel->height());
    auto* creditsLabel = new QLabel(text::Credits, this);
    creditsLabel->setObjectName(QStringLiteral("creditsLabel"));
    creditsLabel->setGeometry(twips::Rect(1200, 720, 3135, 255));
    for (QLabel* label : {iconImage, nameLabel, versionLabel, creditsLabel}) {
        label->setFocusPolicy(Qt::NoFocus);
        label->setTextFormat(Qt::PlainText);
    }

    okButton_ = new QPushButton(text::Ok, this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(twips::Rect(2880, 1200, 1095, 375));
    okButton_->setAutoDefault(true);   // Enter presses it while it has the focus

    connect(this, &DialogWindow::gotFocus, okButton_, [this] { okButton_->setFocus(); });
    connect(okButton_, &QPushButton::clicked, this, &AboutDialog::accept);
}
