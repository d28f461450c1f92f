// The main window: the list of item names, the ID of the selected entry and its
// copy, the editing commands, the exits and the options.
//
// It shows the run's EntryList and edits it through the entry dialog; it keeps
// no entries of its own. Writing the key file and holding the password belong to
// the run that owns the window (MainWindow::Owner).
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "core/settings.h"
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
    // What the main window asks of the run that owns it.
    class Owner {
    public:
        // Writes the key file from the window's entries and settings, for a
        // saving exit. The window is still on the screen when it is called: the
        // owner takes it off (leaveScreen) once the file is being written, and
        // brings it back (comeBack) before it tells the user anything. False
        // when it could not save (the user has been told why, or chose to keep
        // the file on disk): the window then stays open.
        virtual bool save() = 0;
        // A saving exit is under way and save() may follow in a moment (the
        // exit button is held down): the owner may start writing the file
        // now. The user sees nothing of it.
        virtual void saveMayFollow() = 0;
        // It will not (the button was let go elsewhere), unless begun again.
        virtual void saveWillNotFollow() = 0;
        // The login password from now on; it reaches the key file at the next save.
        virtual void setPassword(const QString& password) = 0;

    protected:
        ~Owner() = default;
    };

    // How the window starts: the settings as read, and which stored places apply.
    struct Setup {
        RunSettings settings;
        bool placeMainWindow = false;    // the settings came from a key file
        bool placeEntryDialog = false;   // a key file existed when the program started
    };

    MainWindow(EntryList& entries, const Setup& setup, Owner* owner = nullptr);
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
    void saveAndExit();
    // The exit button held down, and let go (with a click or without).
    void saveMayFollow();
    void saveMayNotFollow();
    void setAlwaysOnTop(bool on);
    bool alwaysOnTop() const;
    void changePassword();
    void showAbout();

    EntryList& entries_;
    Owner* owner_;
    EntryDialog::Memory entryDialogMemory_;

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
