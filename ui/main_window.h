// The main window: the list of item names, the ID of the selected entry and its
// copy, the editing commands, the exits and the options.
//
// It shows the run's EntryList and edits it through the entry dialog; it keeps
// no entries of its own. Writing the key file and holding the password belong to
// the run that owns the window: the window tells what the user did (its
// signals), and the run decides, saves, and closes the window or keeps it.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "core/settings.h"
#include "ui/copied_id.h"
#include "ui/entry_dialog.h"

class EntryList;
class QAction;
class QCloseEvent;
class QGroupBox;
class QPushButton;
namespace widgets {
class ClickLabel;
class ListBox;
}   // namespace widgets

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // How the window starts: the settings as read, and which stored places apply.
    struct Setup {
        RunSettings settings;
        bool placeMainWindow = false;    // the settings came from a key file
        bool placeEntryDialog = false;   // a key file existed when the program started
    };

    MainWindow(EntryList& entries, const Setup& setup);
    ~MainWindow() override;

    // The settings a save writes: where the windows are and the always-on-top option.
    RunSettings settings() const;

    // Makes ready, before there is a window, what it needs to draw the first
    // rows at once when it shows: the list face, with the characters of the
    // first item names (the caller gives up to kFirstRows of them). Nothing
    // when there are none.
    static constexpr int kFirstRows = 16;   // more than the list shows at first
    static void prepare(const QStringList& firstItems);

    // Shows the window, with the focus in the list.
    void showWithFocusInList();
    // Takes the window off the screen for a saving exit: the user is done with
    // it, and only the save is left to wait for.
    void leaveScreen();
    // Brings the window back where it was, with the focus where it was, after
    // it left the screen for a saving exit.
    void comeBack();

signals:
    // The user asked for a saving exit (終了 clicked, or the menu's). The window
    // stays until it is closed: the run closes it once the key file is saved,
    // and keeps it when it could not save (taking it off the screen meanwhile
    // with leaveScreen, and back with comeBack before telling the user why).
    void saveAndExitAsked();
    // 終了 is held down: a saving exit may follow in a moment, time enough to
    // write the file ahead. The user sees nothing of it.
    void exitButtonPressed();
    // 終了 let go and not held down again: what the press began is over (a
    // click, if one came, was told before this).
    void exitButtonLetGo();
    // The user chose a new login password; it reaches the key file at the next save.
    void passwordChanged(const QString& password);
    // The window has closed for good: every way out ends here, also a saving
    // exit, which takes the window off the screen before it closes.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildWindow();
    void buildLists(QWidget* client);
    void buildButtons(QWidget* client);

    void showSelectedId(int row);
    void copyId();
    void addEntry();
    void changeEntry();
    void deleteEntry();
    void moveUp();
    void moveDown();
    // The exit button held down, and let go (with a click or without).
    void exitButtonDown();
    void exitButtonUp();
    void setAlwaysOnTop(bool on);
    bool alwaysOnTop() const;
    void changePassword();
    void showAbout();

    EntryList& entries_;
    EntryDialog::Memory entryDialogMemory_;
    CopiedId copiedId_;

    QGroupBox* itemFrame_ = nullptr;
    widgets::ListBox* itemList_ = nullptr;
    QGroupBox* idFrame_ = nullptr;
    widgets::ClickLabel* idLabel_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* changeButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* upButton_ = nullptr;
    QPushButton* downButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QAction* saveAndExitAction_ = nullptr;
    QAction* exitWithoutSavingAction_ = nullptr;
    QAction* alwaysOnTopAction_ = nullptr;
    QAction* changePasswordAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
};
