/*
 * Runs the password login, shows the list of entries with the selected one's ID, and carries out
 * the editing, copying, saving and closing commands. An entry is split between a row of List1 and
 * the same index of IDArray, so each edit has to keep the two in step. Form_Load asks for the
 * password and reads the key file before the window is shown; SaveKeyFile gathers the entries
 * again on exit. The public one-letter fields are shared with the dialogs: a command sets them,
 * shows the dialog and then reads back what it left there.
 */
#include "main_window/form1.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <cstdlib>

#include "dialogs/form3.h"
#include "dialogs/form4.h"
#include "entry_dialog/form2.h"
#include "keyfile/key_file.h"
#include "main_window/entry_rules.h"
#include "platform/click_label.h"
#include "platform/clipboard.h"
#include "platform/form_window.h"
#include "platform/list_selection.h"
#include "platform/message_box.h"
#include "platform/topmost.h"
#include "platform/twips.h"
#include "resources/icon.h"
#include "resources/texts.h"

using platform::TwipsRect;

namespace {

// The reason put into the damaged-file message. Without a default label, compilers can warn when a
// new Damage value has no text here; None gives an empty string.
QString DamageText(keyfile::Damage damage) {
    switch (damage) {
    case keyfile::Damage::ShortPasswordLine: return text::DamageShortPasswordLine;
    case keyfile::Damage::BadKeyCharacter: return text::DamageBadKeyCharacter;
    case keyfile::Damage::MissingHeader: return text::DamageMissingHeader;
    case keyfile::Damage::EmptyNumber: return text::DamageEmptyNumber;
    case keyfile::Damage::NotANumber: return text::DamageNotANumber;
    case keyfile::Damage::MissingId: return text::DamageMissingId;
    case keyfile::Damage::BadEncoding: return text::DamageBadEncoding;
    case keyfile::Damage::TooManyEntries: return text::DamageTooManyEntries;
    case keyfile::Damage::None: break;
    }
    return QString();
}

// The parent owns the returned button, so callers keep a plain pointer and never delete it.
QPushButton* MakeButton(QWidget* parent, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setAutoDefault(true);   // Enter presses the focused button
    return button;
}

// A filled strip, not a frame shape: its thickness is the height of geometry. The colour of role
// is copied into Window, the role that the automatic background fill paints with.
QFrame* MakeLine(QWidget* parent, QRect geometry, QPalette::ColorRole role) {
    auto* line = new QFrame(parent);
    line->setGeometry(geometry);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, palette.color(role));
    line->setPalette(palette);
    return line;
}

}  // namespace

// The dialogs get a reference to this window while it is still being built. They are declared last
// in the class, so the run state already has its defaults, but the control pointers are still null
// until BuildMenus and BuildWindow have run.
Form1::Form1(const QString& executablePath)
    : instance_(executablePath),
      form2_(std::make_unique<Form2>(*this)),
      form3_(std::make_unique<Form3>(*this)),
      form4_(std::make_unique<Form4>(*this)) {
    KeyFilePath = QFileInfo(executablePath).absolutePath() + QStringLiteral("/List.dat");
    // CustomizeWindowHint turns off the default title bar hints, so just the listed ones apply and
    // no maximize button is asked for.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(text::MainCaption);
    setWindowIcon(resources::AppIcon());
    // The menus come first because BuildWindow adds the menu bar's height to the window size, and
    // that height depends on the menus.
    BuildMenus();
    BuildWindow();
}

// Defined here, where Form2, Form3 and Form4 are complete types; the header only declares them,
// and unique_ptr cannot delete an incomplete type.
Form1::~Form1() = default;

void Form1::BuildWindow() {
    auto* client = new QWidget(this);
    setCentralWidget(client);

    Frame1 = new QGroupBox(text::ItemsFrame, client);
    Frame1->setGeometry(TwipsRect(120, 120, 3015, 2055));
    List1 = new QListWidget(Frame1);
    List1->setGeometry(TwipsRect(120, 240, 2775, 1680));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting must stay off: row i of the list belongs to IDArray[i], and a sorted list would show
    // IDs under the wrong names.
    List1->setSortingEnabled(false);

    Frame2 = new QGroupBox(text::IdFrame, client);
    Frame2->setGeometry(TwipsRect(120, 2280, 3015, 615));
    Label1 = new platform::ClickLabel(Frame2);
    Label1->setGeometry(TwipsRect(120, 240, 2775, 255));
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Plain text keeps an ID that looks like markup, such as "<b>x", from being drawn as rich
    // text.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAutoFillBackground(true);
    QPalette labelPalette = Label1->palette();
    labelPalette.setColor(QPalette::Window, labelPalette.color(QPalette::Midlight));
    Label1->setPalette(labelPalette);

    Command1 = MakeButton(client, text::Add, TwipsRect(3240, 120, 1335, 375));
    Command2 = MakeButton(client, text::Change, TwipsRect(3240, 600, 1335, 375));
    Command3 = MakeButton(client, text::Delete, TwipsRect(3240, 1080, 1335, 375));
    Command4 = MakeButton(client, text::Up, TwipsRect(3240, 1560, 615, 375));
    Command5 = MakeButton(client, text::Down, TwipsRect(3960, 1560, 615, 375));
    Command6 = MakeButton(client, text::Copy, TwipsRect(3240, 2040, 1335, 375));
    Command7 = MakeButton(client, text::Exit, TwipsRect(3240, 2520, 1335, 375));

    // The etched rule under the menu bar.
    Line1 = MakeLine(client, TwipsRect(0, 0, 4680, 15), QPalette::Dark);
    Line2 = MakeLine(client, TwipsRect(0, 15, 4680, 15), QPalette::Light);

    Frame1->setFocusPolicy(Qt::NoFocus);
    Frame2->setFocusPolicy(Qt::NoFocus);
    Label1->setFocusPolicy(Qt::NoFocus);
    QWidget* order[] = {List1, Command1, Command2, Command3, Command4,
                        Command5, Command6, Command7};
    // Each call links one neighbouring pair, so together they make the Tab chain in the order of
    // the array.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // The client area is 3000 twips high; the menu bar lies outside it and is added in pixels.
    resize(platform::Px(4680), platform::Px(3000) + menuBar()->sizeHint().height());

    // This signal also comes from keyboard moves and from selections made by the program, which is
    // what SelectListItem relies on.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    connect(Label1, &platform::ClickLabel::clicked, this, [this] { Label1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

void Form1::BuildMenus() {
    IDFile = menuBar()->addMenu(text::MenuFile);
    IDEnd = IDFile->addAction(text::MenuExit);
    IDEnd2 = IDFile->addAction(text::MenuExitNoSave);
    IDOption = menuBar()->addMenu(text::MenuOption);
    IDMove = IDOption->addAction(text::MenuTopmost);
    IDMove->setCheckable(true);
    IDMove->setChecked(false);
    IDPchange = IDOption->addAction(text::MenuChangePassword);
    IDElse = menuBar()->addMenu(text::MenuOther);
    IDVersion = IDElse->addAction(text::MenuVersion);

    connect(IDEnd, &QAction::triggered, this, [this] { IDEnd_Click(); });
    connect(IDEnd2, &QAction::triggered, this, [this] { IDEnd2_Click(); });
    connect(IDMove, &QAction::triggered, this, [this] { IDMove_Click(); });
    connect(IDPchange, &QAction::triggered, this, [this] { IDPchange_Click(); });
    connect(IDVersion, &QAction::triggered, this, [this] { IDVersion_Click(); });
}

// ---- Start-up -------------------------------------------------------------

bool Form1::Form_Load() {
    // 1. One copy at a time.
    if (instance_.PreviousInstance()) return false;
    // 2., 3. The key file beside the program, and whether it exists.
    K = QFileInfo(KeyFilePath).isFile() ? 0 : 1;
    // 4.
    N = 0;
    // 5. Login loop: until the password matches (or the user gives up).
    do {
        I = text::Welcome;
        form4().Load();
        form4().Label1->setText(I + (K == 1 ? text::NoKeyFileYet : text::KeyFileExists));
        form4().Show();
        // An empty password after the dialog means that the user gave up. With no key file (K is
        // 1) LoadKeyFile returns at once and LoginFailed stays 0, so any other password ends the
        // loop.
        if (PASS.isEmpty()) return false;
        LoadKeyFile();
        if (keyFileDamaged_) return false;
    } while (LoginFailed == 1);
    // 6. The always-on-top state stored in the key file.
    if (N == 1) {
        // Winpos toggles, so N goes back to 0 first and comes out as 1; left at 1, the stored
        // state would be switched off. setChecked does not emit triggered, so IDMove_Click does
        // not toggle a second time.
        N = 0;
        IDMove->setChecked(true);
        Winpos();
    }
    // 7., 8.
    W = 0;
    show();
    activateWindow();
    List1->setFocus();
    return true;
}

void Form1::LoadKeyFile() {
    if (K != 0) return;
    // Cleared on each attempt, so a wrong password from the previous pass does not keep the login
    // loop going.
    J = 0;
    N = 0;
    LoginFailed = 0;
    const keyfile::ReadResult result = keyfile::Read(KeyFilePath, PASS);
    switch (result.outcome) {
    case keyfile::ReadOutcome::Empty:
        // An empty file accepts the password as given: LoginFailed is 0, and the list stays empty.
        return;
    case keyfile::ReadOutcome::WrongPassword:
        platform::MsgBox(nullptr, text::WrongPassword, platform::Icon::Exclamation);
        LoginFailed = 1;
        return;
    case keyfile::ReadOutcome::Damaged:
        // Makes Form_Load return false before the window is shown, so no save command can
        // overwrite the file.
        keyFileDamaged_ = true;
        platform::MsgBox(nullptr,
                         text::KeyFileDamaged.arg(result.line).arg(DamageText(result.damage),
                                                                   QDir::toNativeSeparators(KeyFilePath)),
                         platform::Icon::Exclamation);
        return;
    case keyfile::ReadOutcome::Unreadable:
        keyFileDamaged_ = true;
        // Both values go into one arg call, so a "%1" inside the reason or the path is not taken
        // for a placeholder.
        platform::MsgBox(nullptr,
                         text::KeyFileUnreadable.arg(result.reason, QDir::toNativeSeparators(KeyFilePath)),
                         platform::Icon::Exclamation);
        return;
    case keyfile::ReadOutcome::Read:
        break;
    }
    const keyfile::Contents& c = result.contents;
    // Before the window first exists, so the frame is placed exactly where it was.
    move(platform::TwipsToPixels(c.mainLeft), platform::TwipsToPixels(c.mainTop));
    // The entry dialog's position and N are just stored here; Form_Load applies N once the login
    // has succeeded.
    X = c.x;
    Y = c.y;
    N = c.n;
    List1->addItems(c.items);
    IDArray = c.ids;
    J = static_cast<qint16>(IDArray.size());
}

bool Form1::SaveKeyFile() {
    keyfile::Contents c;
    c.password = PASS;
    c.mainLeft = platform::PixelsToTwips(pos().x());
    c.mainTop = platform::PixelsToTwips(pos().y());
    c.x = X;
    c.y = Y;
    c.n = N;
    for (J = 0; J < List1->count(); ++J) {
        I = List1->item(J)->text();
        c.items.append(I);
        // The loop follows the list's count, since IDArray may be longer after a deletion. value()
        // gives an empty string for an index out of range, where operator[] would not be allowed.
        c.ids.append(IDArray.value(J));
    }
    const keyfile::SaveResult result = keyfile::Write(KeyFilePath, c, keyfile::DrawKeys());
    switch (result.problem) {
    case keyfile::SaveProblem::None:
        return true;
    case keyfile::SaveProblem::BadId:
        platform::MsgBox(this, text::SaveBadId.arg(c.items.value(result.entry)),
                         platform::Icon::Exclamation);
        break;
    case keyfile::SaveProblem::BadItem:
        platform::MsgBox(this, text::SaveBadItem.arg(c.items.value(result.entry)),
                         platform::Icon::Exclamation);
        break;
    // Both problems share one message; when the result brings no reason, the text about password
    // characters is shown.
    case keyfile::SaveProblem::BadPassword:
    case keyfile::SaveProblem::WriteFailed:
        platform::MsgBox(this,
                         text::SaveFailed.arg(QDir::toNativeSeparators(KeyFilePath),
                                              result.reason.isEmpty() ? text::BadPasswordChars
                                                                      : result.reason),
                         platform::Icon::Exclamation);
        break;
    }
    return false;
}

// ---- Selection and copy ---------------------------------------------------

int Form1::SelectedIndex() const { return platform::SelectedRow(List1); }

// With nothing selected J becomes -1 and Label1 keeps the last ID shown, so whoever empties the
// list has to clear the label.
void Form1::List1_Click() {
    J = static_cast<qint16>(SelectedIndex());
    if (J != -1) Label1->setText(IDArray.value(J));
}

// Assigning the selection raises the list's click, as a user's click does.
void Form1::SelectListItem(int index) {
    // Qt sends no selection signal when the row is already selected, so the handler is called
    // directly to refresh J and the label.
    if (index == SelectedIndex()) {
        List1_Click();
    } else if (index < 0) {
        List1->clearSelection();
    } else {
        List1->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
}

// Copies what the label shows, not IDArray, so it also works when no row is selected.
void Form1::CopyID() { platform::SetClipboardSecretText(Label1->text()); }

void Form1::Label1_Click() { CopyID(); }
void Form1::Command6_Click() { CopyID(); }

void Form1::ReturnFocus() { activateWindow(); }

// ---- Editing commands -----------------------------------------------------

void Form1::ResizeIDArray(int upperBound) { IDArray.resize(upperBound + 1); }

void Form1::Command1_Click() {
    J = static_cast<qint16>(List1->count());
    M = 1;
    I = QString();
    form2().Load();
    form2().window->setWindowTitle(text::AddCaption);
    form2().Show();
    if (!I.isEmpty()) {
        ResizeIDArray(J);
        IDArray[J] = I;
        SelectListItem(J);
    }
    ReturnFocus();
}

void Form1::Command2_Click() {
    J = static_cast<qint16>(SelectedIndex());
    if (J == -1) {
        ReturnFocus();
        return;
    }
    M = 2;
    I = QString();
    form2().Load();
    form2().window->setWindowTitle(text::ChangeEntryCaption);
    form2().Text1->setText(List1->item(J)->text());
    form2().Text2->setText(IDArray.value(J));
    form2().Show();
    if (!I.isEmpty()) {
        IDArray[J] = I;
        Label1->setText(I);
    }
    ReturnFocus();
}

void Form1::List1_DblClick() { Command2_Click(); }

void Form1::Command3_Click() { DeleteEntry(); }

void Form1::DeleteEntry() {
    J = static_cast<qint16>(SelectedIndex());
    // L keeps the deleted index, because J is about to serve as the loop counter; M keeps the
    // count from before the removal.
    L = J;
    M = static_cast<qint16>(List1->count());
    if (J < 0) return;
    // Moves the later IDs down by one. Deleting index 1 of A, B, C, D gives A, C, D, D: the array
    // is not shortened, and the last slot lies beyond the list until the next addition resizes and
    // overwrites it.
    for (; J < M - 1; ++J) IDArray[J] = IDArray[J + 1];
    {
        // Removing an item is not a click on the list.
        const QSignalBlocker block(List1);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete List1->takeItem(L);
        // Qt may have moved the selection to a neighbour; clearing it leaves the choice to the
        // code below.
        List1->clearSelection();
    }
    // Of 4 entries, deleting index 1 selects 1 again and deleting index 3 selects 2; deleting a
    // sole entry gives -1.
    const int next = entry_rules::ReselectAfterDelete(L, M);
    if (next < 0) Label1->setText(QString());
    else SelectListItem(next);
}

// Swaps two entries, item names and IDs alike, with I as the temporary.
void Form1::SwapEntries(int a, int b) {
    // Both indices must be valid rows, since item() returns null for others; the callers check
    // with CanMoveUp and CanMoveDown.
    I = List1->item(a)->text();
    List1->item(a)->setText(List1->item(b)->text());
    List1->item(b)->setText(I);
    I = IDArray[a];
    IDArray[a] = IDArray[b];
    IDArray[b] = I;
}

void Form1::Command4_Click() {
    J = static_cast<qint16>(SelectedIndex());
    M = static_cast<qint16>(List1->count());
    if (!entry_rules::CanMoveUp(J, M)) return;
    // The swap comes before the selection, because selecting runs List1_Click, which reads the ID
    // at the new row. The selection thus follows the moved entry.
    SwapEntries(J, J - 1);
    SelectListItem(J - 1);
}

void Form1::Command5_Click() {
    J = static_cast<qint16>(SelectedIndex());
    M = static_cast<qint16>(List1->count());
    // In a list of 3, index 2 is refused, so J + 1 below never passes the last row.
    if (!entry_rules::CanMoveDown(J, M)) return;
    SwapEntries(J, J + 1);
    SelectListItem(J + 1);
}

// ---- Exits ----------------------------------------------------------------

void Form1::Command7_Click() {
    // A failed save leaves the window open with the entries still in memory.
    if (SaveKeyFile()) close();
}

void Form1::IDEnd_Click() { Command7_Click(); }

// Closes without SaveKeyFile, so the changes of this run are dropped.
void Form1::IDEnd2_Click() { close(); }

void Form1::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    event->accept();
}

// Takes the window out of the topmost band and leaves N at 0. Command7_Click has saved before
// closing, so the file still holds the 1.
void Form1::Form_QueryUnload() {
    if (N == 1) Winpos();
}

// ---- Options --------------------------------------------------------------

void Form1::Winpos() {
    // From 0 this gives 1, and 1 - 2 is -1, so topmost is set; from 1 it gives 0, and 0 - 2 is -2,
    // so it is removed.
    N = static_cast<qint16>(std::abs(N - 1));
    platform::SetTopmost(this, N - 2 == -1);
}

// T has to be set before the call. Unlike Winpos this does not toggle, and N is left alone.
void Form1::Winpos2() {
    QWidget* dialog = T == 2 ? static_cast<QWidget*>(form2().window)
                             : static_cast<QWidget*>(form3().window);
    platform::SetTopmost(dialog, true);
}

void Form1::IDMove_Click() {
    // The action's own check mark already flipped with the click.
    Winpos();
}

void Form1::IDPchange_Click() {
    // Restored below when the dialog leaves PASS empty, so the old password stays in effect. A new
    // one reaches the key file only with the next SaveKeyFile; leaving through IDEnd2_Click keeps
    // the old file.
    const QString previous = PASS;
    form4().Load();
    form4().window->setWindowTitle(text::ChangeCaption);
    form4().Label1->setText(text::ChangeLabel);
    form4().Label3->setText(text::ChangePrompt);
    form4().Show();
    if (PASS.isEmpty()) PASS = previous;
}

void Form1::IDVersion_Click() {
    form3().Load();
    form3().Show();
    ReturnFocus();
}
