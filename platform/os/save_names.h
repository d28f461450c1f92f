// What both systems' file code shares: the names a save gives its new file
// beside the key file (only how names compare differs) and the file a path
// leads to.
#pragma once

#include <QString>

#include "platform/os/files.h"

namespace platform::files {

// A new name beside target for the file a save writes: target + ".saving-" and
// six random letters or digits.
QString NewSaveName(const QString& target);

// A pattern of the system's file search that finds every such name beside target.
QString SaveNamePattern(const QString& target);

// Whether name (a file's name alone) is one NewSaveName gives beside the file
// named target.
bool IsSaveName(const QString& name, const QString& target, Qt::CaseSensitivity names);

// The file a path leads to, through every link (the path itself when it is
// none); a link that leads nowhere gives where it leads.
QString FinalTarget(const QString& path);

}   // namespace platform::files
