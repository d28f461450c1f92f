#include "widgets/spin_control.h"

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
        v = std::min(v * 10 + (ch.unicode() - u'0'), 100'000'000);
    }
    *value = v;
    return true;
}

// Drawn over the arrows: the style's focus rectangle while the control has the keyboard focus.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* control) : QWidget(control) {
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

}   // namespace

SpinControl::SpinControl(QWidget* parent) : QWidget(parent) {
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
        disconnect(buddy_, nullptr, this, nullptr);
    }
    buddy_ = buddy;
    buddyObject_ = buddy;
    if (!buddy_) return;
    buddy_->installEventFilter(this);
    connect(buddy_, &QObject::destroyed, this, [this] {
        buddy_ = nullptr;
        buddyObject_ = nullptr;
    });
}

void SpinControl::setRange(int minimum, int maximum) {
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, minimum_, maximum_);
}

void SpinControl::step(int delta, bool focusBuddy) {
    int start = value_;
    if (buddy_) ReadNumber(buddy_->text(), &start);
    value_ = std::clamp(std::clamp(start, minimum_, maximum_) + delta, minimum_, maximum_);
    if (!buddy_) return;
    buddy_->setText(QString::number(value_));
    if (focusBuddy) buddy_->setFocus(Qt::OtherFocusReason);
    buddy_->selectAll();
}

bool SpinControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddyObject_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (key->key() == Qt::Key_Up) {
                step(+1, false);
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                step(-1, false);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinControl::keyPressEvent(QKeyEvent* event) {
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (event->key() == Qt::Key_Up) {
            step(+1, false);
            return;
        }
        if (event->key() == Qt::Key_Down) {
            step(-1, false);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void SpinControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    upArrow_->setGeometry(0, 0, width(), upper);
    downArrow_->setGeometry(0, upper, width(), height() - upper);
    focusFrame_->setGeometry(rect());
    focusFrame_->raise();
}

void SpinControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    focusFrame_->update();
}

void SpinControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    focusFrame_->update();
}

}   // namespace widgets
