// A main window on its own, over an entry list of its own, and the window
// commands as a user gives them: for the suites of the window layer, which
// need no start-up and no key file.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/entry_list.h"
#include "support/controls.h"
#include "support/modal.h"
#include "ui/main_window.h"

namespace window_test {

// A main window over an entry list of its own, as a run without a key file
// opens it, but with no start-up and nothing to save to.
struct Window {
    explicit Window(const MainWindow::Setup& start = MainWindow::Setup{});
    EntryList entries;
    std::unique_ptr<MainWindow> window;
    controls::Main controls() const { return controls::Main(window.get()); }
};

// The item names and IDs of a list, in order.
QStringList Items(const EntryList& entries);
QStringList Ids(const EntryList& entries);

// Runs act on the entry dialog the next time it opens, once it is active. The
// act must close the dialog (register, cancel, close box).
void OnEntryDialog(std::function<void(controls::EntryDialog&)> act);
// Adds an entry through the add command: types both fields and registers.
void AddEntry(const controls::Main& main, const QString& item, const QString& id);

}   // namespace window_test
