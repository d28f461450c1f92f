#include "ui/entry_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <limits>

#include "core/id_generator.h"
#include "core/register_check.h"
#include "core/twips.h"
#include "platform/windowing/clipboard.h"
#include "platform/windowing/placement.h"
#include "platform/windowing/topmost.h"
#include "resources/texts.h"
#include "widgets/ascii_line_edit.h"
#include "widgets/field_focus.h"
#include "widgets/list_box.h"
#include "widgets/look.h"
#include "widgets/message_box.h"
#include "widgets/named.h"
#include "widgets/spin_control.h"

namespace {

// Enter presses the focused button (the dialog window does), none by default.
using widgets::Enter;
using widgets::MakeButton;
using widgets::MakeLabel;
using widgets::Named;

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* check = Named(new QCheckBox(caption, parent), name);
    check->setGeometry(geometry);
    return check;
}

}   // namespace

std::optional<Entry> EntryDialog::edit(QWidget* parent, Mode mode, const Entry& entry,
                                       bool listFull, bool topmost, Memory& memory) {
    // Its parent is the main window, so it stays above it even when that is topmost.
    EntryDialog dialog(parent, mode, listFull);
    dialog.restore(memory, topmost);
    if (mode == Mode::Change) {
        dialog.itemEdit_->setText(entry.item);
        dialog.idEdit_->setText(entry.id);
    }
    dialog.exec();
    dialog.remember(memory);
    return dialog.result_;
}

EntryDialog::EntryDialog(QWidget* parent, Mode mode, bool listFull)
    : widgets::DialogWindow(parent, widgets::DialogWindow::Border::Sizeable, true),
      mode_(mode),
      listFull_(listFull) {
    setObjectName(QStringLiteral("entryDialog"));
    showInTaskbar();
    setWindowTitle(mode == Mode::Add ? text::AddCaption : text::ChangeEntryCaption);
    setClientSize(twips::Size(7230, 2895));
    buildEntryFields();
    buildCandidates();
    buildGenerator();
    // The order of the controls for the Tab key.
    widgets::ChainTabOrder({itemEdit_, idEdit_, registerButton_, candidateList_, generateButton_,
                            takeCandidateButton_, upperCheck_, lowerCheck_, digitCheck_,
                            symbolCheck_, lengthEdit_, cancelButton_, lengthSpin_});
    connectControls();
}

// The item and ID fields with their labels, and register.
void EntryDialog::buildEntryFields() {
    // Each field has the label beside it as its buddy, which a screen reader
    // names it after. IDs hold "!" to "~" only: the input method stays out of
    // that field, and of the length field.
    QLabel* itemLabel = MakeLabel(this, "itemLabel", text::ItemLabel,
                                  twips::Rect(120, 280, 375, 255));
    itemEdit_ = Named(new QLineEdit(this), "itemEdit");
    itemEdit_->setGeometry(twips::Rect(600, 240, 2775, 270));
    itemLabel->setBuddy(itemEdit_);
    // Wide enough for its four characters (up to the field), which 375 twips cut off.
    QLabel* idLabel = MakeLabel(this, "idLabel", text::IdLabel, twips::Rect(120, 760, 480, 255));
    idEdit_ = Named(new widgets::AsciiLineEdit(this), "idEdit");
    idEdit_->setGeometry(twips::Rect(600, 720, 2775, 270));
    platform::MarkFieldSelectionsSecret(
        idEdit_);   // an ID selected is an ID on the primary selection
    idLabel->setBuddy(idEdit_);
    for (QLineEdit* field : {itemEdit_, idEdit_})
        field->setMaxLength(std::numeric_limits<int>::max());   // no limit of their own
    registerButton_ = MakeButton(this, "registerButton", text::Register,
                                 twips::Rect(1320, 1200, 1335, 375), Enter::GoesToWindow);
    takeCandidateButton_ = MakeButton(this, "takeCandidateButton", text::TakeCandidate,
                                      twips::Rect(3600, 680, 495, 375), Enter::GoesToWindow);
    takeCandidateButton_->setAccessibleName(text::NameTakeCandidate);   // not "<<"
}

// The candidate list, the generate and cancel buttons beneath it.
void EntryDialog::buildCandidates() {
    candidates_ = new QStringListModel(this);
    candidateList_ = Named(new widgets::ListBox(this), "candidateList");
    // The ten candidates, whole, and the border.
    candidateList_->setGeometry(
        twips::Rect(4320, 240, 2775, twips::FromPixels(widgets::ListBox::heightForRows(10))));
    candidateList_->setModel(candidates_);
    candidateList_->setAccessibleName(text::NameCandidateList);
    generateButton_ = MakeButton(this, "generateButton", text::Generate,
                                 twips::Rect(4320, 2280, 1335, 375), Enter::GoesToWindow);
    cancelButton_ = MakeButton(this, "cancelButton", text::CancelEntry,
                               twips::Rect(5760, 2280, 1335, 375), Enter::GoesToWindow);
}

// The generator's options: the classes and the length. Their first state
// comes from restore().
void EntryDialog::buildGenerator() {
    // The options frame. The four boxes show inside it as a grid of two rows, and
    // belong to it, so that a screen reader finds them in its group.
    generatorFrame_ = Named(new QGroupBox(text::GeneratorFrame, this), "generatorFrame");
    generatorFrame_->setGeometry(twips::Rect(120, 1680, 3975, 1095));
    generatorFrame_->setFocusPolicy(Qt::NoFocus);
    upperCheck_ = MakeCheck(generatorFrame_, "upperCheck", text::UpperCase,
                            twips::Rect(240, 360, 1095, 180));
    lowerCheck_ = MakeCheck(generatorFrame_, "lowerCheck", text::LowerCase,
                            twips::Rect(1440, 360, 1095, 180));
    digitCheck_ = MakeCheck(generatorFrame_, "digitCheck", text::Digits,
                            twips::Rect(240, 720, 855, 180));
    symbolCheck_ = MakeCheck(generatorFrame_, "symbolCheck", text::Symbols,
                             twips::Rect(1440, 720, 855, 180));
    lengthEdit_ = Named(new widgets::AsciiLineEdit(generatorFrame_), "lengthEdit");
    lengthEdit_->setGeometry(twips::Rect(2640, 675, 375, 270));
    lengthEdit_->setAlignment(Qt::AlignRight);
    lengthEdit_->setInputMethodHints(Qt::ImhDigitsOnly);
    lengthSpin_ = Named(new widgets::SpinControl(generatorFrame_), "lengthSpin");
    lengthSpin_->setGeometry(twips::Rect(3000, 675, 240, 270));
    lengthSpin_->setRange(0, id_generator::kMaxLength);
    lengthSpin_->setBuddy(lengthEdit_);
    lengthSpin_->setAccessibleName(text::NameLengthSpin);
    // Without a buddy the field would be named after the frame.
    MakeLabel(generatorFrame_, "lengthLabel", text::LengthLabel, twips::Rect(3360, 720, 360, 180))
        ->setBuddy(lengthEdit_);
}

void EntryDialog::connectControls() {
    connect(this, &DialogWindow::gotFocus, this, &EntryDialog::focusItemField);
    connect(new widgets::FieldFocus(itemEdit_), &widgets::FieldFocus::gotFocus, this,
            [this] { selectWholeField(itemEdit_); });
    connect(new widgets::FieldFocus(idEdit_), &widgets::FieldFocus::gotFocus, this,
            [this] { selectWholeField(idEdit_); });
    connect(new widgets::FieldFocus(lengthEdit_), &widgets::FieldFocus::gotFocus, lengthEdit_,
            &QLineEdit::selectAll);
    lengthEdit_->installEventFilter(this);   // the keys that type no digit
    connect(lengthEdit_, &QLineEdit::textChanged, this, &EntryDialog::cutLengthBack);
    connect(registerButton_, &QPushButton::clicked, this, &EntryDialog::registerEntry);
    connect(cancelButton_, &QPushButton::clicked, this, &EntryDialog::reject);
    connect(generateButton_, &QPushButton::clicked, this, &EntryDialog::generate);
    connect(takeCandidateButton_, &QPushButton::clicked, this, &EntryDialog::takeCandidate);
    connect(candidateList_, &widgets::ListBox::rowDoubleClicked, this, &EntryDialog::takeCandidate);
}

// ---- What one opening leaves for the next -----------------------------------

void EntryDialog::restore(const Memory& memory, bool topmost) {
    // Moved before the window first exists, so its frame lands exactly there.
    // A place off every screen comes back onto one.
    if (memory.placeAtPosition) platform::PlaceKeptOnScreen(this, memory.position);
    if (topmost) platform::SetTopmost(this, true);
    // The options the dialog last closed with, or those a run starts with.
    const GeneratorOptions& options = memory.options;
    upperCheck_->setChecked(options.classes.upper);
    lowerCheck_->setChecked(options.classes.lower);
    digitCheck_->setChecked(options.classes.digits);
    symbolCheck_->setChecked(options.classes.symbols);
    lengthEdit_->setText(QString::number(options.length));
}

void EntryDialog::remember(Memory& memory) const {
    memory.options = GeneratorOptions{checkedClasses(),
                                      id_generator::RememberedLength(lengthEdit_->text())};
    memory.position = pos();   // the frame's top-left, where the next opening moves it back to
}

// ---- Focus --------------------------------------------------------------------

void EntryDialog::focusItemField() {
    itemEdit_->setFocus(Qt::OtherFocusReason);
    selectWholeField(itemEdit_);   // also when the window is not active yet and the focus waits
}

// A field taking the focus drops the candidate selection and selects its whole text.
void EntryDialog::selectWholeField(QLineEdit* field) {
    candidateList_->clearSelection();
    field->selectAll();
}

// ---- Register, take a candidate -----------------------------------------------

void EntryDialog::registerEntry() {
    const QString item = itemEdit_->text();
    const QString id = idEdit_->text();
    candidateList_->clearSelection();
    const register_check::Problem problem = register_check::Check(item, id,
                                                                  mode_ == Mode::Add && listFull_);
    if (problem != register_check::Problem::None) {
        widgets::MessageBox(this, register_check::Message(problem), widgets::Icon::Exclamation);
        return;
    }
    result_ = Entry{item, id};
    accept();
}

void EntryDialog::takeCandidate() {
    const int row = candidateList_->selectedRow();
    if (row < 0) return;
    idEdit_->setText(candidateList_->rowText(row));
}

// ---- The generator ----------------------------------------------------------

void EntryDialog::generate() {
    candidateList_->clearSelection();
    const std::optional<qint16> length = id_generator::ParseLength(lengthEdit_->text());
    const id_generator::Classes classes = checkedClasses();
    if (!length || *length <= 0 || id_generator::Total(classes) == 0) return;
    // rows 0 to 9, replacing those of a generation before
    candidates_->setStringList(id_generator::Candidates(*length, classes));
}

id_generator::Classes EntryDialog::checkedClasses() const {
    return id_generator::Classes{upperCheck_->isChecked(), lowerCheck_->isChecked(),
                                 digitCheck_->isChecked(), symbolCheck_->isChecked()};
}

bool EntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lengthEdit_ && event->type() == QEvent::KeyPress &&
        discardLengthKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return widgets::DialogWindow::eventFilter(watched, event);
}

bool EntryDialog::discardLengthKey(const QKeyEvent& event) const {
    // Keys that type no character (caret keys, Delete) and the focus keys pass.
    const int key = event.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete) return false;
    const QString typed = event.text();
    if (typed.isEmpty()) return false;
    return !(typed.size() == 1 && id_generator::ReachesLengthField(typed.front()));
}

void EntryDialog::cutLengthBack() {
    const int caret = lengthEdit_->hasSelectedText() ? lengthEdit_->selectionStart()
                                                     : lengthEdit_->cursorPosition();
    const std::optional<id_generator::Cut> cut = id_generator::CutBack(lengthEdit_->text(), caret);
    if (!cut) return;
    lengthEdit_->setText(cut->text);   // runs this again, which leaves two characters alone
    lengthEdit_->setCursorPosition(cut->caret);
}
