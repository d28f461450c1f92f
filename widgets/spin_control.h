// A small spin control: two arrow buttons stacked on top of each other, bound to
// a text field (its buddy) whose text it keeps as its number.
//
// - A click on an arrow (held down, it repeats) starts from the number in the
//   field, or from the control's own last value when the field holds no number,
//   steps it by one within the range, and writes the result as the field's text.
//   The field then has the focus with its whole text selected, so a typed digit
//   replaces it.
// - The Up and Down keys step the same way, in the field and on the control itself.
// - A screen reader meets it as a spin button with the field's number as its value.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace widgets {

class SpinControl : public QWidget {
    Q_OBJECT
public:
    explicit SpinControl(QWidget* parent);

    void setBuddy(QLineEdit* buddy);
    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // The number the next step starts from: the buddy's, within the range, when
    // it holds one, else the control's own last value. What a screen reader
    // speaks as the control's value.
    int shownValue() const;
    // Writes a number within the range into the buddy, as a step does (a screen
    // reader setting the value).
    void setShownValue(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void step(int delta, bool focusBuddy);
    // Steps for Up and Down without modifiers, in the buddy and on the control;
    // false for any other key.
    bool stepForKey(const QKeyEvent& key);

    QToolButton* upArrow_ = nullptr;     // objectName "upArrow"
    QToolButton* downArrow_ = nullptr;   // objectName "downArrow"
    QWidget* focusFrame_ = nullptr;
    QLineEdit* buddy_ = nullptr;
    QObject* buddyObject_ = nullptr;   // the same, for telling its events apart while it goes
    int minimum_ = 0;
    int maximum_ = 99;
    int value_ = 0;
};

}   // namespace widgets
