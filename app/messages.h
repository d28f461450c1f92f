// What the start-up and the save tell the user, as plain functions from an
// outcome to its text: the session shows them, the tests read them. Paths are
// shown in the system's own form.
#pragma once

#include <QString>

#include "app/storage.h"
#include "keyfile/reader.h"
#include "keyfile/writer.h"
#include "platform/os/single_instance.h"

namespace messages {

// Why this run cannot claim the key file; empty for Ours and SameProgram
// (which ends silently).
QString ForClaim(platform::SingleInstance::Claim claim, const QString& keyFilePath,
                 const QString& lockPath, const platform::files::Failure& failure = {});

// A named pipe, a device or the like stands at the key file's place.
QString ForNotRegular(keyfile::FileKind kind, const QString& keyFilePath);

// Why the key file read for a password cannot be used; empty for Read and Empty.
QString ForRead(const keyfile::ReadResult& result, const QString& keyFilePath);

// That the key file read may have been cut off (its last line has no line
// end), naming the entry read last; empty when every line was ended.
QString ForUnendedLastLine(const keyfile::ReadResult& result, const QString& keyFilePath);

// Why a save did not happen; empty when it did. written: what it was to write.
QString ForSave(const keyfile::SaveResult& result, const keyfile::Contents& written,
                const QString& keyFilePath);

// The question before replacing a key file someone else wrote; empty for None.
QString ForChange(Storage::Change change, const QString& keyFilePath);

}   // namespace messages
