// The ID the main window's Copy puts on the clipboard, emptied from it again
// kCopiedIdLifetime later if the clipboard still holds it. What the user or
// another program copies meanwhile is left alone; at the end of the program
// the ID stays, for the paste the user is about to make.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "core/copied_id_expiry.h"

class CopiedId : public QObject {
    Q_OBJECT
public:
    explicit CopiedId(QObject* parent = nullptr);

    // Puts text on the clipboard, marked as a secret, and times it (empty
    // text is not timed). False when the clipboard could not be had: nothing
    // was copied, and what was there stays.
    bool copy(const QString& text);

private:
    void waitUntilDue();
    void look();

    CopiedIdExpiry expiry_;
    QTimer timer_;
};
