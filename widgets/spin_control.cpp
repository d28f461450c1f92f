/*
 * Steps a whole number held in a text field, the buddy, up and down within a range. Clicks on the
 * two arrows, and Up or Down pressed in the field or on the control itself, all end in step(),
 * which reads the number with shownValue() and writes it back with setShownValue(). The field's
 * text counts as the number while it is plain digits; value_ stands in when it is not, or when
 * there is no buddy. Screen readers read and set the number through the same two methods, and hear
 * of changes through the field's textChanged signal.
 */
#include "widgets/spin_control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <algorithm>

#include "resources/texts.h"

namespace widgets {

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType type) {
    auto* arrow = new QToolButton(parent);
    arrow->setArrowType(type);
    arrow->setFocusPolicy(Qt::NoFocus);
    // A held arrow emits clicked again and again, after 400 ms and then every 80 ms, so each
    // repeat is one more step.
    arrow->setAutoRepeat(true);
    arrow->setAutoRepeatDelay(400);
    arrow->setAutoRepeatInterval(80);
    arrow->setIconSize(QSize(7, 4));
    return arrow;
}

// The number the buddy's text holds, when it is a plain run of decimal digits
// (a huge one saturates; the range clamps it anyway).
bool ReadNumber(const QString& text, int* value) {
    if (text.isEmpty()) return false;
    int v = 0;
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9') return false;
        // Capping at every digit keeps the sum within an int: at most 100,000,000 * 10 + 9 =
        // 1,000,000,009. On failure *value stays untouched, which shownValue() relies on.
        v = std::min(v * 10 + (ch.unicode() - u'0'), 100'000'000);
    }
    *value = v;
    return true;
}

// Drawn over the arrows: the style's focus rectangle while the control has the keyboard focus.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* control) : QWidget(control) {
        // The frame covers both arrows, so mouse events must pass through it to reach them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!parentWidget()->hasFocus()) return;
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

// What a screen reader reads: a spin button whose value is the buddy's number
// and whose children are the two arrows (the focus frame is only drawing).
class SpinAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinAccessible(SpinControl* control)
        : QAccessibleWidget(control, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return int(arrows().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QToolButton*> list = arrows();
        if (index < 0 || index >= list.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(list[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(arrows().indexOf(qobject_cast<QToolButton*>(child->object()))) : -1;
    }

    QVariant currentValue() const override { return control()->shownValue(); }
    void setCurrentValue(const QVariant& value) override {
        control()->setShownValue(value.toInt());
    }
    QVariant maximumValue() const override { return control()->maximum(); }
    QVariant minimumValue() const override { return control()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    SpinControl* control() const { return static_cast<SpinControl*>(widget()); }
    // Up before down, which fixes the child indexes. Hidden arrows are left out, so count, child
    // and index agree with what is on screen.
    QList<QToolButton*> arrows() const {
        QList<QToolButton*> list;
        for (const char* name : {"upArrow", "downArrow"})
            if (auto* arrow = widget()->findChild<QToolButton*>(QLatin1String(name),
                                                                Qt::FindDirectChildrenOnly);
                arrow && arrow->isVisible())
                list << arrow;
        return list;
    }
};

// Qt asks with a class name for each object that needs an interface; nullptr leaves the object to
// other factories.
QAccessibleInterface* SpinAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(SpinControl::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new SpinAccessible(static_cast<SpinControl*>(object));
    return nullptr;
}

}   // namespace

SpinControl::SpinControl(QWidget* parent) : QWidget(parent) {
    // The static's initializer runs for the first control alone; later ones find the factory
    // installed.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SpinAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    upArrow_ = MakeArrow(this, Qt::UpArrow);
    upArrow_->setObjectName(QStringLiteral("upArrow"));
    upArrow_->setAccessibleName(text::NameStepUp);
    downArrow_ = MakeArrow(this, Qt::DownArrow);
    downArrow_->setObjectName(QStringLiteral("downArrow"));
    downArrow_->setAccessibleName(text::NameStepDown);
    focusFrame_ = new FocusFrame(this);
    setFocusPolicy(Qt::TabFocus);   // a click goes on to the buddy
    connect(upArrow_, &QToolButton::clicked, this, [this] { step(+1, true); });
    connect(downArrow_, &QToolButton::clicked, this, [this] { step(-1, true); });
}

void SpinControl::setBuddy(QLineEdit* buddy) {
    if (buddy_) {
        buddy_->removeEventFilter(this);
        // Drops the destroyed connection too; otherwise the old field's end would clear the
        // pointers to the new one.
        disconnect(buddy_, nullptr, this, nullptr);
    }
    buddy_ = buddy;
    buddyObject_ = buddy;
    if (!buddy_) return;
    buddy_->installEventFilter(this);
    // A screen reader hears the new value whenever the field's number changes.
    connect(buddy_, &QLineEdit::textChanged, this, [this] {
        if (!QAccessible::isActive()) return;
        QAccessibleValueChangeEvent changed(this, shownValue());
        QAccessible::updateAccessibility(&changed);
    });
    connect(buddy_, &QObject::destroyed, this, [this] {
        buddy_ = nullptr;
        buddyObject_ = nullptr;
    });
}

// Bounds given in the wrong order are swapped: (10, 1) becomes 1 to 10. The field's text is not
// rewritten; shownValue() clamps it when it is next read.
void SpinControl::setRange(int minimum, int maximum) {
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, minimum_, maximum_);
}

// With a range of 1 to 10, "250" reads as 10, while "" or "12a" gives value_, the last number set
// here. Typing does not change value_.
int SpinControl::shownValue() const {
    int number = value_;
    if (buddy_ && ReadNumber(buddy_->text(), &number))
        number = std::clamp(number, minimum_, maximum_);
    return number;
}

void SpinControl::setShownValue(int value) {
    // Set before the text, since setText may emit textChanged, whose handler calls shownValue().
    value_ = std::clamp(value, minimum_, maximum_);
    if (buddy_) buddy_->setText(QString::number(value_));
}

// Counts from what the field shows, so a typed number is the starting point: in 0 to 100, "250"
// reads as 100 and a step down gives 99. The text is selected last, because setText drops a
// selection; the next typed digit then replaces the number.
void SpinControl::step(int delta, bool focusBuddy) {
    setShownValue(shownValue() + delta);
    if (!buddy_) return;
    if (focusBuddy) buddy_->setFocus(Qt::OtherFocusReason);
    buddy_->selectAll();
}

bool SpinControl::stepForKey(const QKeyEvent& key) {
    // Arrow keys on the keypad carry KeypadModifier and still step; with Shift, Ctrl or Alt the
    // key is left to its usual handling.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down) return false;
    step(key.key() == Qt::Key_Up ? +1 : -1, false);
    return true;
}

bool SpinControl::eventFilter(QObject* watched, QEvent* event) {
    // The type is checked before the cast to QKeyEvent. Returning true keeps the key from the
    // field, even at a limit where the number stays the same.
    if (watched == buddyObject_ && event->type() == QEvent::KeyPress &&
        stepForKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void SpinControl::keyPressEvent(QKeyEvent* event) {
    if (!stepForKey(*event)) QWidget::keyPressEvent(event);
}

void SpinControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With an odd height the lower arrow takes the spare pixel: 17 splits into 8 and 9.
    const int upper = height() / 2;
    upArrow_->setGeometry(0, 0, width(), upper);
    downArrow_->setGeometry(0, upper, width(), height() - upper);
    focusFrame_->setGeometry(rect());
    focusFrame_->raise();
}

void SpinControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The frame is a child whose drawing depends on this control's focus, so it is repainted
    // whenever that focus comes or goes.
    focusFrame_->update();
}

void SpinControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    focusFrame_->update();
}

}   // namespace widgets
