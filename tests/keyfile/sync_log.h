// The calls that put a save on disk (fsync and rename), as this process makes
// them: the suite that links sync_log.cpp sees every one, in order.
#pragma once

#include <string>
#include <vector>

namespace sync_log {

// "fsync PATH" (the path the descriptor was opened at) or "rename FROM TO".
std::vector<std::string> Take();

// From now on every fsync of a folder fails with error (errno) once the real
// one has been made, as on a disk that fails; 0 lets them pass again.
void FailFolderSyncs(int error);

}   // namespace sync_log
