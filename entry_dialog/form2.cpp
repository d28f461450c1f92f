#include "entry_dialog/form2.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <limits>

#include "entry_dialog/id_generator.h"
#include "entry_dialog/register_check.h"
#include "main_window/form1.h"
#include "platform/form_window.h"
#include "platform/list_selection.h"
#include "platform/message_box.h"
#include "platform/twips.h"
#include "platform/up_down.h"
#include "resources/texts.h"

using platform::TwipsRect;

namespace {

// The got-focus and key-press events of a text field.
//
// Got focus is the focus moving into the field from elsewhere in the dialog (by
// Tab, a click, or the program), not the dialog becoming active again or a
// context menu closing. When a click brings the focus, the whole text the handler
// selected stays selected, unless the user dragged over part of it.
class FieldEvents : public QObject {
public:
    explicit FieldEvents(QLineEdit* field) : QObject(field), field_(field) {
        field->installEventFilter(this);
    }

    std::function<void()> gotFocus;
    std::function<bool(const QKeyEvent&)> keyPress;   // true: discard the key

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field_) return false;
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
            focusByClick_ = reason == Qt::MouseFocusReason;
            if (gotFocus) gotFocus();
            break;
        }
        case QEvent::FocusOut:
            focusByClick_ = selectOnRelease_ = false;
            break;
        case QEvent::MouseButtonPress:
            selectOnRelease_ = focusByClick_ &&
                               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            focusByClick_ = false;
            break;
        case QEvent::MouseButtonRelease:
            if (selectOnRelease_) {
                selectOnRelease_ = false;
                field_->event(event);   // let the field finish the click first
                if (!field_->hasSelectedText()) field_->selectAll();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (keyPress && keyPress(*static_cast<QKeyEvent*>(event))) return true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit* field_;
    bool focusByClick_ = false;
    bool selectOnRelease_ = false;
};

QPushButton* MakeButton(QWidget* parent, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setAutoDefault(false);   // no button of this dialog is a default button
    return button;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& caption, QRect geometry, bool checked) {
    auto* check = new QCheckBox(caption, parent);
    check->setGeometry(geometry);
    check->setChecked(checked);
    return check;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, QRect geometry) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

}  // namespace

Form2::Form2(Form1& form1) : form1_(form1) {}

Form2::~Form2() { Unload(); }

void Form2::Load() {
    if (window) return;
    BuildWindow();
    Form_Load();
}

void Form2::Show() {
    Load();
    window->exec();
    Form_Unload();
    Unload();
}

// ---- The window -------------------------------------------------------------

void Form2::BuildWindow() {
    // Its parent is the main window, so it stays above it even when that is topmost.
    window = new platform::FormWindow(&form1_, platform::FormWindow::Border::Sizeable, true);
    window->ShowInTaskbar();
    window->setWindowTitle(text::EntryDesignCaption);
    window->SetClientSizeTwips(7230, 2895);

    Label1 = MakeLabel(window, text::ItemLabel, TwipsRect(120, 280, 375, 255));
    Text1 = new QLineEdit(window);
    Text1->setGeometry(TwipsRect(600, 240, 2775, 270));
    // Wide enough for its four characters (up to the field), which 375 twips cut off.
    Label2 = MakeLabel(window, text::IdLabel, TwipsRect(120, 760, 480, 255));
    Text2 = new QLineEdit(window);
    Text2->setGeometry(TwipsRect(600, 720, 2775, 270));
    for (QLineEdit* field : {Text1, Text2})
        field->setMaxLength(std::numeric_limits<int>::max());   // no limit of their own
    Command1 = MakeButton(window, text::Register, TwipsRect(1320, 1200, 1335, 375));
    Command4 = MakeButton(window, text::TakeCandidate, TwipsRect(3600, 680, 495, 375));

    List1 = new QListWidget(window);
    List1->setGeometry(TwipsRect(4320, 240, 2775, 1860));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSortingEnabled(false);
    Command3 = MakeButton(window, text::Generate, TwipsRect(4320, 2280, 1335, 375));
    Command2 = MakeButton(window, text::CancelEntry, TwipsRect(5760, 2280, 1335, 375));

    // The options frame. Check2 to Check4 belong to the window and lie over the
    // frame, so the four boxes show inside it as a grid of two rows.
    Frame1 = new QGroupBox(text::GeneratorFrame, window);
    Frame1->setGeometry(TwipsRect(120, 1680, 3975, 1095));
    Frame1->setFocusPolicy(Qt::NoFocus);
    Check1 = MakeCheck(Frame1, text::UpperCase, TwipsRect(240, 360, 1095, 180), true);
    Text3 = new QLineEdit(text::LengthDesign, Frame1);
    Text3->setGeometry(TwipsRect(2640, 675, 375, 270));
    Text3->setAlignment(Qt::AlignRight);
    Text3->setAttribute(Qt::WA_InputMethodEnabled, false);
    Text3->setInputMethodHints(Qt::ImhDigitsOnly);
    UpDown1 = new platform::UpDown(Frame1);
    UpDown1->setGeometry(TwipsRect(3000, 675, 240, 270));
    UpDown1->SetRange(0, 99);
    UpDown1->SetBuddy(Text3);
    Label3 = MakeLabel(Frame1, text::LengthLabel, TwipsRect(3360, 720, 360, 180));
    Check2 = MakeCheck(window, text::LowerCase, TwipsRect(1560, 2040, 1095, 180), true);
    Check3 = MakeCheck(window, text::Digits, TwipsRect(360, 2400, 855, 180), true);
    Check4 = MakeCheck(window, text::Symbols, TwipsRect(1560, 2400, 855, 180), false);

    QWidget* order[] = {Text1,  Text2,  Command1, List1,  Command3, Command4, Check1,
                        Check2, Check3, Check4,   Text3,  Command2, UpDown1};
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    window->gotFocus = [this] { Form_GotFocus(); };
    auto* text1 = new FieldEvents(Text1);
    text1->gotFocus = [this] { Text1_GotFocus(); };
    auto* text2 = new FieldEvents(Text2);
    text2->gotFocus = [this] { Text2_GotFocus(); };
    auto* text3 = new FieldEvents(Text3);
    text3->gotFocus = [this] { Text3_GotFocus(); };
    text3->keyPress = [this](const QKeyEvent& event) { return Text3_KeyPress(event); };
    QObject::connect(Text3, &QLineEdit::textChanged, window, [this] { Text3_Change(); });
    QObject::connect(Command1, &QPushButton::clicked, window, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, window, [this] { Command2_Click(); });
    QObject::connect(Command3, &QPushButton::clicked, window, [this] { Command3_Click(); });
    QObject::connect(Command4, &QPushButton::clicked, window, [this] { Command4_Click(); });
    QObject::connect(List1, &QListWidget::itemDoubleClicked, window, [this] { List1_DblClick(); });
}

void Form2::Unload() {
    if (!window) return;
    delete window;
    window = nullptr;
    Label1 = Label2 = Label3 = nullptr;
    Text1 = Text2 = Text3 = nullptr;
    Command1 = Command2 = Command3 = Command4 = nullptr;
    List1 = nullptr;
    Frame1 = nullptr;
    Check1 = Check2 = Check3 = Check4 = nullptr;
    UpDown1 = nullptr;
}

// ---- Load, unload, focus ----------------------------------------------------

void Form2::Form_Load() {
    // Moved before the window first exists, so its frame lands exactly there.
    if (form1_.K == 0)
        window->move(platform::TwipsToPixels(form1_.X), platform::TwipsToPixels(form1_.Y));
    if (form1_.N == 1) {
        form1_.T = 2;
        form1_.Winpos2();
    }
    if (form1_.W == 1) {
        Check1->setChecked(options_.upper == 1);
        Check2->setChecked(options_.lower == 1);
        Check3->setChecked(options_.digits == 1);
        Check4->setChecked(options_.symbols == 1);
        Text3->setText(QString::number(options_.length));
    }
}

void Form2::Form_Unload() {
    form1_.W = 1;
    options_.upper = Check1->isChecked() ? 1 : 0;
    options_.lower = Check2->isChecked() ? 1 : 0;
    options_.digits = Check3->isChecked() ? 1 : 0;
    options_.symbols = Check4->isChecked() ? 1 : 0;
    options_.length = id_generator::RememberedLength(Text3->text());
    // The frame's top-left, where the next opening moves it back to.
    form1_.X = platform::PixelsToTwips(window->pos().x());
    form1_.Y = platform::PixelsToTwips(window->pos().y());
}

void Form2::Form_GotFocus() {
    Text1->setFocus(Qt::OtherFocusReason);
    Text1_GotFocus();   // also when the window is not active yet and the focus waits for it
}

void Form2::Text1_GotFocus() {
    List1->clearSelection();
    Text1->selectAll();
}

void Form2::Text2_GotFocus() {
    List1->clearSelection();
    Text2->selectAll();
}

// ---- Register, cancel, take a candidate -------------------------------------

void Form2::Command1_Click() {
    const QString item = Text1->text();
    const QString id = Text2->text();
    List1->clearSelection();
    const bool adding = form1_.M == 1;
    const register_check::Problem problem =
        register_check::Check(item, id, adding, form1_.List1->count());
    if (problem != register_check::Problem::None) {
        platform::MsgBox(window, register_check::Message(problem), platform::Icon::Exclamation);
        return;
    }
    if (adding) {
        form1_.List1->addItem(item);
    } else if (form1_.M == 2) {
        if (QListWidgetItem* row = form1_.List1->item(form1_.J)) row->setText(item);
    }
    form1_.I = id;
    window->accept();
}

void Form2::Command2_Click() { window->reject(); }

void Form2::Command4_Click() {
    const int row = platform::SelectedRow(List1);
    if (row < 0) return;
    Text2->setText(List1->item(row)->text());
}

void Form2::List1_DblClick() { Command4_Click(); }

// ---- The generator ----------------------------------------------------------

void Form2::Command3_Click() {
    List1->clearSelection();
    const std::optional<qint16> length = id_generator::ParseLength(Text3->text());
    const id_generator::Classes classes{Check1->isChecked(), Check2->isChecked(),
                                        Check3->isChecked(), Check4->isChecked()};
    if (!length || *length <= 0 || id_generator::Total(classes) == 0) return;
    for (int r = 0; r < id_generator::kRows; ++r) {
        const QString candidate = id_generator::Candidate(*length, classes, id_generator::SystemDraw);
        if (r < List1->count()) List1->item(r)->setText(candidate);
        else List1->addItem(candidate);
    }
}

bool Form2::Text3_KeyPress(const QKeyEvent& event) {
    // Keys that type no character (caret keys, Delete) and the focus keys pass.
    const int key = event.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete) return false;
    const QString typed = event.text();
    if (typed.isEmpty()) return false;
    return !(typed.size() == 1 && id_generator::ReachesLengthField(typed.front()));
}

void Form2::Text3_Change() {
    const int caret = Text3->hasSelectedText() ? Text3->selectionStart() : Text3->cursorPosition();
    const std::optional<id_generator::Cut> cut = id_generator::CutBack(Text3->text(), caret);
    if (!cut) return;
    Text3->setText(cut->text);   // runs this handler again, which leaves two characters alone
    Text3->setCursorPosition(cut->caret);
}

void Form2::Text3_GotFocus() { Text3->selectAll(); }
