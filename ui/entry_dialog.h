// The entry dialog: edits one entry (item name and ID) and proposes random IDs.
//
// Each opening makes the window afresh (empty candidate list, the opener's
// entry); what it keeps from one opening to the next, its place and the
// generator's options, lives in a Memory its opener holds for the run.
#pragma once

#include <QPoint>
#include <QString>
#include <optional>

#include "core/entry.h"
#include "core/settings.h"
#include "widgets/dialog_window.h"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QStringListModel;
namespace widgets {
class ListBox;
class SpinControl;
}   // namespace widgets

class EntryDialog : public widgets::DialogWindow {
    Q_OBJECT
public:
    enum class Mode { Add, Change };

    // What outlives one opening.
    struct Memory {
        bool placeAtPosition = false;   // open at position (a key file existed at start)
        QPoint position;                // where the dialog's frame last was
        GeneratorOptions options;       // as it last closed; a run starts with the defaults
    };

    // Opens the dialog modally over parent and returns the entry registered, or
    // nothing when the user cancelled or closed it. entry: the entry to change
    // (empty in add mode); listFull: the list holds all it can (add refuses); topmost: open
    // it in the topmost band.
    static std::optional<Entry> edit(QWidget* parent, Mode mode, const Entry& entry, bool listFull,
                                     bool topmost, Memory& memory);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EntryDialog(QWidget* parent, Mode mode, bool listFull);
    void buildEntryFields();
    void buildCandidates();
    void buildGenerator();
    void connectControls();

    void restore(const Memory& memory, bool topmost);
    void remember(Memory& memory) const;

    void registerEntry();
    void takeCandidate();
    void generate();
    id_generator::Classes checkedClasses() const;
    void focusItemField();
    void selectWholeField(QLineEdit* field);
    bool discardLengthKey(const QKeyEvent& event) const;
    void cutLengthBack();

    Mode mode_;
    bool listFull_;
    std::optional<Entry> result_;

    QLineEdit* itemEdit_ = nullptr;
    QLineEdit* idEdit_ = nullptr;
    QPushButton* registerButton_ = nullptr;
    QPushButton* takeCandidateButton_ = nullptr;
    widgets::ListBox* candidateList_ = nullptr;
    QStringListModel* candidates_ = nullptr;
    QPushButton* generateButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QGroupBox* generatorFrame_ = nullptr;
    QCheckBox* upperCheck_ = nullptr;
    QCheckBox* lowerCheck_ = nullptr;
    QCheckBox* digitCheck_ = nullptr;
    QCheckBox* symbolCheck_ = nullptr;
    QLineEdit* lengthEdit_ = nullptr;
    widgets::SpinControl* lengthSpin_ = nullptr;
};
