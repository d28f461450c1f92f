#include "ui/main_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <optional>

#include "core/entry_list.h"
#include "core/twips.h"
#include "platform/windowing/frame.h"
#include "platform/windowing/placement.h"
#include "platform/windowing/topmost.h"
#include "resources/icon.h"
#include "resources/texts.h"
#include "ui/about_dialog.h"
#include "ui/login_dialog.h"
#include "widgets/click_label.h"
#include "widgets/list_box.h"
#include "widgets/look.h"
#include "widgets/message_box.h"
#include "widgets/named.h"

namespace {

using widgets::Named;

// A screen reader meets the rule's lines as what they are: separators, not frames.
QAccessibleInterface* RuleLineAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("QFrame") && object &&
        object->objectName() == QLatin1String("ruleLine"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
    return nullptr;
}

// One line of the etched rule under the menu bar.
void AddRuleLine(QWidget* parent, QRect geometry, QPalette::ColorRole role) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(RuleLineAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    auto* line = widgets::Named(new QFrame(parent), "ruleLine");
    line->setGeometry(geometry);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, palette.color(role));
    line->setPalette(palette);
}

}   // namespace

MainWindow::MainWindow(EntryList& entries, const Setup& setup) : entries_(entries) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(text::MainCaption);
    setWindowIcon(resources::AppIcon());
    buildMenus();
    buildWindow();

    // Before the window first exists, so its frame lands exactly where it was; a
    // place off every screen comes back onto one.
    if (setup.placeMainWindow) platform::PlaceKeptOnScreen(this, setup.settings.mainWindow);
    entryDialogMemory_.placeAtPosition = setup.placeEntryDialog;
    entryDialogMemory_.position = setup.settings.entryDialog;
    // On from the window's first appearance.
    alwaysOnTopAction_->setChecked(setup.settings.alwaysOnTop);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    buildLists(client);
    buildButtons(client);

    // The etched rule under the menu bar.
    AddRuleLine(client, twips::Rect(0, 0, 4680, 15), QPalette::Dark);
    AddRuleLine(client, twips::Rect(0, 15, 4680, 15), QPalette::Light);

    itemFrame_->setFocusPolicy(Qt::NoFocus);
    idFrame_->setFocusPolicy(Qt::NoFocus);
    idLabel_->setFocusPolicy(Qt::NoFocus);
    widgets::ChainTabOrder({itemList_, addButton_, changeButton_, deleteButton_, upButton_,
                            downButton_, copyButton_, exitButton_});

    // A sizeable border without the maximise button where the window system can
    // give both; elsewhere a fixed size, since a maximised window would be empty.
    // The menu bar as the window lays it out, in its style's measures and with
    // the line Windows' styles leave below it (which its preferred size leaves out).
    const int width = twips::Px(4680);
    menuBar()->ensurePolished();
    const QSize size(width, twips::Px(3000) + menuBar()->heightForWidth(width));
    platform::frame::SetSizeableSize(this, size);

    connect(itemList_, &widgets::ListBox::rowClicked, this, &MainWindow::showSelectedId);
    connect(itemList_, &widgets::ListBox::rowDoubleClicked, this, &MainWindow::changeEntry);
    connect(idLabel_, &widgets::ClickLabel::clicked, this, &MainWindow::copyId);
    connect(addButton_, &QPushButton::clicked, this, &MainWindow::addEntry);
    connect(changeButton_, &QPushButton::clicked, this, &MainWindow::changeEntry);
    connect(deleteButton_, &QPushButton::clicked, this, &MainWindow::deleteEntry);
    connect(upButton_, &QPushButton::clicked, this, &MainWindow::moveUp);
    connect(downButton_, &QPushButton::clicked, this, &MainWindow::moveDown);
    connect(copyButton_, &QPushButton::clicked, this, &MainWindow::copyId);
    connect(exitButton_, &QPushButton::clicked, this, &MainWindow::saveAndExitAsked);
    // A click is pressed and let go a moment later: long enough to write the
    // file meanwhile, so that the click has only to put it in place. The mouse
    // button's press and release are seen before the button's own handling
    // (eventFilter); the signals tell of the rest: the space bar, and the
    // mouse moved off the button and back while held down.
    exitButton_->installEventFilter(this);
    connect(exitButton_, &QPushButton::pressed, this, &MainWindow::exitButtonDown);
    connect(exitButton_, &QPushButton::released, this, &MainWindow::exitButtonUp);
}

// The list of item names in its frame, and under it the ID of the selected entry in its own.
void MainWindow::buildLists(QWidget* client) {
    itemFrame_ = Named(new QGroupBox(text::ItemsFrame, client), "itemFrame");
    itemFrame_->setGeometry(twips::Rect(120, 120, 3015, 2055));
    itemList_ = Named(new widgets::ListBox(itemFrame_), "itemList");
    // Eight whole rows and the border: a list box keeps to whole rows.
    itemList_->setGeometry(
        twips::Rect(120, 240, 2775, twips::FromPixels(widgets::ListBox::heightForRows(8))));
    itemList_->setModel(&entries_);
    itemList_->setAccessibleName(text::NameItemList);

    idFrame_ = Named(new QGroupBox(text::IdFrame, client), "idFrame");
    idFrame_->setGeometry(twips::Rect(120, 2280, 3015, 615));
    idLabel_ = Named(new widgets::ClickLabel(idFrame_), "idLabel");
    idLabel_->setGeometry(twips::Rect(120, 240, 2775, 255));
    idLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    idLabel_->setTextFormat(Qt::PlainText);   // an ID is shown as it is, never as markup
    idLabel_->setAccessibleDescription(text::NameIdShown);   // its name is the ID it shows
    idLabel_->setAutoFillBackground(true);
    QPalette labelPalette = idLabel_->palette();
    labelPalette.setColor(QPalette::Window, labelPalette.color(QPalette::Midlight));
    idLabel_->setPalette(labelPalette);
}

// The commands down the right side. Enter presses the one with the focus.
void MainWindow::buildButtons(QWidget* client) {
    const struct {
        QPushButton** button;
        const char* name;
        const QString& caption;
        QRect geometry;
    } buttons[] = {
        {&addButton_, "addButton", text::Add, twips::Rect(3240, 120, 1335, 375)},
        {&changeButton_, "changeButton", text::Change, twips::Rect(3240, 600, 1335, 375)},
        {&deleteButton_, "deleteButton", text::Delete, twips::Rect(3240, 1080, 1335, 375)},
        {&upButton_, "upButton", text::Up, twips::Rect(3240, 1560, 615, 375)},
        {&downButton_, "downButton", text::Down, twips::Rect(3960, 1560, 615, 375)},
        {&copyButton_, "copyButton", text::Copy, twips::Rect(3240, 2040, 1335, 375)},
        {&exitButton_, "exitButton", text::Exit, twips::Rect(3240, 2520, 1335, 375)},
    };
    for (const auto& b : buttons)
        *b.button = widgets::MakeButton(client, b.name, b.caption, b.geometry,
                                        widgets::Enter::PressesIt);
}

void MainWindow::buildMenus() {
    QMenu* fileMenu = Named(menuBar()->addMenu(text::MenuFile), "fileMenu");
    saveAndExitAction_ = Named(fileMenu->addAction(text::MenuExit), "saveAndExitAction");
    exitWithoutSavingAction_ = Named(fileMenu->addAction(text::MenuExitNoSave),
                                     "exitWithoutSavingAction");
    QMenu* optionsMenu = Named(menuBar()->addMenu(text::MenuOption), "optionsMenu");
    alwaysOnTopAction_ = Named(optionsMenu->addAction(text::MenuTopmost), "alwaysOnTopAction");
    alwaysOnTopAction_->setCheckable(true);
    changePasswordAction_ = Named(optionsMenu->addAction(text::MenuChangePassword),
                                  "changePasswordAction");
    QMenu* otherMenu = Named(menuBar()->addMenu(text::MenuOther), "otherMenu");
    aboutAction_ = Named(otherMenu->addAction(text::MenuVersion), "aboutAction");

    connect(saveAndExitAction_, &QAction::triggered, this, &MainWindow::saveAndExitAsked);
    connect(exitWithoutSavingAction_, &QAction::triggered, this, &MainWindow::close);
    // The option is the action's check mark; the window follows it.
    connect(alwaysOnTopAction_, &QAction::toggled, this, &MainWindow::setAlwaysOnTop);
    connect(changePasswordAction_, &QAction::triggered, this, &MainWindow::changePassword);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::showAbout);
}

RunSettings MainWindow::settings() const {
    return RunSettings{pos(), entryDialogMemory_.position, alwaysOnTop()};
}

void MainWindow::prepare(const QStringList& firstItems) {
    widgets::ListBox::prepareFace(firstItems);
}

void MainWindow::showWithFocusInList() {
    show();
    activateWindow();
    itemList_->setFocus();
}

// ---- Selection and copy ---------------------------------------------------

// The list's click: the label keeps the last selected entry's ID.
void MainWindow::showSelectedId(int row) {
    if (row != -1) idLabel_->setText(entries_.entries().id(row).toString());
}

// What the label shows goes on the clipboard, also when it is empty. Another
// program may hold the clipboard open for longer than the copy waits: the user
// is told, so as not to paste what was there before.
void MainWindow::copyId() {
    if (!copiedId_.copy(idLabel_->text()))
        widgets::MessageBox(this, text::ClipboardInUse, widgets::Icon::Exclamation);
}

// ---- Editing commands -----------------------------------------------------

void MainWindow::addEntry() {
    const std::optional<Entry> added = EntryDialog::edit(this, EntryDialog::Mode::Add, Entry{},
                                                         entries_.isFull(), alwaysOnTop(),
                                                         entryDialogMemory_);
    if (added) {
        const int index = entries_.add(*added);
        if (index >= 0) itemList_->setSelectedRow(index);
    }
    activateWindow();
}

void MainWindow::changeEntry() {
    const int row = itemList_->selectedRow();
    if (row != -1) {
        const std::optional<Entry> changed = EntryDialog::edit(this, EntryDialog::Mode::Change,
                                                               entries_.at(row), entries_.isFull(),
                                                               alwaysOnTop(), entryDialogMemory_);
        if (changed) {
            entries_.replace(row, *changed);
            idLabel_->setText(changed->id);   // the selection stays where it was
        }
    }
    activateWindow();
}

void MainWindow::deleteEntry() {
    const int row = itemList_->selectedRow();
    if (row < 0) return;
    int next = -1;
    {
        // Removing an entry is not a click on the list.
        const QSignalBlocker block(itemList_);
        next = entries_.remove(row);
        itemList_->clearSelection();
    }
    if (next < 0) idLabel_->setText(QString());
    else itemList_->setSelectedRow(next);
}

void MainWindow::moveUp() {
    const int moved = entries_.moveUp(itemList_->selectedRow());
    if (moved >= 0) itemList_->setSelectedRow(moved);
}

void MainWindow::moveDown() {
    const int moved = entries_.moveDown(itemList_->selectedRow());
    if (moved >= 0) itemList_->setSelectedRow(moved);
}

// ---- Exits ----------------------------------------------------------------

void MainWindow::leaveScreen() { hide(); }

void MainWindow::comeBack() {
    if (isVisible()) return;
    show();
    activateWindow();
}

void MainWindow::exitButtonDown() { emit exitButtonPressed(); }

// The button tells that it was let go before it tells of a click, if one
// comes: by the next turn of the event loop the click has come, or will not.
void MainWindow::exitButtonUp() {
    QTimer::singleShot(0, this, [this] {
        if (!exitButton_->isDown()) emit exitButtonLetGo();
    });
}

// The exit button pressed with the mouse is told before the button draws
// itself pressed, and let go also where the button tells nothing (off it,
// without a move first).
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == exitButton_ && (event->type() == QEvent::MouseButtonPress ||
                                   event->type() == QEvent::MouseButtonRelease)) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonPress) exitButtonDown();
            else exitButtonUp();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Every way out (the exits, the close box, the system) passes here. The saving
// exits have written the file already, so the option saved is the user's.
void MainWindow::closeEvent(QCloseEvent* event) {
    alwaysOnTopAction_->setChecked(false);
    event->accept();
    emit closed();
}

// ---- Options --------------------------------------------------------------

void MainWindow::setAlwaysOnTop(bool on) { platform::SetTopmost(this, on); }

bool MainWindow::alwaysOnTop() const { return alwaysOnTopAction_->isChecked(); }

void MainWindow::changePassword() {
    const std::optional<QString> password = LoginDialog::askNewPassword(this);
    if (password) emit passwordChanged(*password);
}

void MainWindow::showAbout() {
    AboutDialog::showOver(this, alwaysOnTop());
    activateWindow();
}
