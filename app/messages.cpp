/*
 * Turns the outcomes of claiming, reading and saving the key file into the lines shown to the
 * user. The public functions choose the sentence and put the path in; the helpers above them
 * supply the part that names the damage, the kind of thing found or the cause of a system failure.
 * Nothing is kept between calls, and an empty string means there is nothing to tell. The switches
 * have no default label, so that a compiler that warns about unhandled enumerators points out a
 * new one.
 */
#include "app/messages.h"

#include <QDir>

#include "resources/texts.h"

namespace messages {

namespace {

QString DamageText(keyfile::Damage damage) {
    switch (damage) {
    case keyfile::Damage::ShortPasswordLine: return text::DamageShortPasswordLine;
    case keyfile::Damage::BadKeyCharacter: return text::DamageBadKeyCharacter;
    case keyfile::Damage::MissingHeader: return text::DamageMissingHeader;
    case keyfile::Damage::EmptyNumber: return text::DamageEmptyNumber;
    case keyfile::Damage::NotANumber: return text::DamageNotANumber;
    case keyfile::Damage::MissingId: return text::DamageMissingId;
    case keyfile::Damage::BadEncoding: return text::DamageBadEncoding;
    case keyfile::Damage::TooManyEntries:
        return text::DamageTooManyEntries.arg(keyfile::kMaxEntries);
    case keyfile::Damage::LfLineEnds: return text::DamageLfLineEnds;
    case keyfile::Damage::None: break;
    }
    // Reached for None, which leaves the place for the reason blank in the sentence around it.
    return QString();
}

// What stands at the key file's place instead of a file.
QString KindText(keyfile::FileKind kind) {
    switch (kind) {
    case keyfile::FileKind::Directory: return text::KindDirectory;
    case keyfile::FileKind::Fifo: return text::KindFifo;
    case keyfile::FileKind::Device: return text::KindDevice;
    case keyfile::FileKind::Socket: return text::KindSocket;
    case keyfile::FileKind::None:
    case keyfile::FileKind::Regular:
    case keyfile::FileKind::Other:
    case keyfile::FileKind::Unknown: break;
    }
    // None and Regular end here too, so the callers ask only once they know that something other
    // than a file is there.
    return text::KindOther;
}

// Megabytes with one decimal, rounded up so that a file just over the cap
// never reads as the cap itself.
QString Megabytes(qint64 bytes) {
    // Adding the divisor less one makes the whole-number division round up. 1048576 bytes give 10
    // tenths, shown as 1.0; one byte more gives 11 tenths, shown as 1.1.
    const qint64 tenths = (bytes * 10 + 1024 * 1024 - 1) / (1024 * 1024);
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

using platform::files::Fault;
using platform::files::Subject;

// Why a save failed, naming what is at fault.
QString SaveReason(const platform::files::Failure& failure) {
    // The subject matters for a refused permission alone; the other faults read the same for file
    // and folder.
    const bool folder = failure.subject == Subject::Folder;
    switch (failure.fault) {
    case Fault::None: return text::SaveNoReason;
    case Fault::NoPermission:
        return folder ? text::SaveFolderNoPermission : text::SaveFileNoPermission;
    // Told as a missing folder whatever the subject says.
    case Fault::NotFound: return text::SaveFolderNotFound;
    case Fault::ReadOnlyDisk: return text::SaveReadOnlyDisk;
    case Fault::DiskFull: return text::SaveDiskFull;
    case Fault::QuotaFull: return text::SaveQuotaFull;
    case Fault::SizeLimit: return text::SaveSizeLimit;
    case Fault::DiskError: return text::SaveDiskError;
    case Fault::InUse: return text::SaveInUse;
    case Fault::LinkLoop:
    case Fault::Other: break;
    }
    // Faults without a text of their own still show the system's error code.
    return text::SaveOtherError.arg(failure.code);
}

// Why the key file could not be read.
QString ReadReason(const platform::files::Failure& failure) {
    switch (failure.fault) {
    case Fault::NoPermission: return text::ReadNoPermission;
    case Fault::NotFound: return text::ReadNotFound;
    case Fault::DiskError: return text::ReadDiskError;
    case Fault::InUse: return text::ReadInUse;
    case Fault::LinkLoop: return text::ReadLinkLoop;
    // Faults of writing have no wording for a read, so they get the general text with the code, as
    // an unknown one does.
    case Fault::None:
    case Fault::ReadOnlyDisk:
    case Fault::DiskFull:
    case Fault::QuotaFull:
    case Fault::SizeLimit:
    case Fault::Other: break;
    }
    return text::ReadOtherError.arg(failure.code);
}

// Why the lock file beside the key file could not be made or locked.
QString LockReason(const platform::files::Failure& failure) {
    switch (failure.fault) {
    case Fault::NoPermission:
        return failure.subject == Subject::Folder ? text::SaveFolderNoPermission
                                                  : text::LockFileNoPermission;
    // These are caught here because SaveReason would word them for a save: None would lose its
    // code, and InUse would speak of the save's own case.
    case Fault::None:
    case Fault::InUse:   // the program itself tells another program's lock
    case Fault::LinkLoop:
    case Fault::Other: return text::LockOtherError.arg(failure.code);
    case Fault::NotFound:
    case Fault::ReadOnlyDisk:
    case Fault::DiskFull:
    case Fault::QuotaFull:
    case Fault::SizeLimit:
    case Fault::DiskError: break;
    }
    // The remaining faults read the same for a lock file as for a save, so their texts are shared.
    return SaveReason(failure);
}

}   // namespace

QString ForClaim(platform::SingleInstance::Claim claim, const QString& keyFilePath,
                 const QString& lockPath, const platform::files::Failure& failure) {
    using Claim = platform::SingleInstance::Claim;
    switch (claim) {
    // Both give an empty string, so the caller must look at the claim itself to tell going on from
    // ending.
    case Claim::Ours:
    case Claim::SameProgram: break;
    case Claim::OtherProgram: return text::KeyFileInUse.arg(Shown(keyFilePath));
    case Claim::LockNotAFile: return text::LockNotAFile.arg(Shown(lockPath));
    // Both texts go in with one arg call, which replaces in a single pass: a path holding "%2" is
    // shown as it is and not filled with the reason. The failure is used for this claim only.
    case Claim::LockFailed: return text::LockFailed.arg(Shown(lockPath), LockReason(failure));
    }
    return QString();
}

QString ForNotRegular(keyfile::FileKind kind, const QString& keyFilePath) {
    return text::KeyFileNotRegular.arg(KindText(kind), Shown(keyFilePath));
}

QString ForRead(const keyfile::ReadResult& result, const QString& keyFilePath) {
    const QString where = Shown(keyFilePath);
    switch (result.outcome) {
    case keyfile::ReadOutcome::Read:
    case keyfile::ReadOutcome::Empty: break;
    case keyfile::ReadOutcome::WrongPassword: return text::WrongPassword;
    case keyfile::ReadOutcome::Damaged:
        // The number goes in first, since it can hold no place marker; the reason and the path
        // follow together, so neither is searched for markers.
        return text::KeyFileDamaged.arg(result.line).arg(DamageText(result.damage), where);
    case keyfile::ReadOutcome::Unreadable:
        return text::KeyFileUnreadable.arg(ReadReason(result.failure), where);
    case keyfile::ReadOutcome::NotRegular: return ForNotRegular(result.kind, keyFilePath);
    case keyfile::ReadOutcome::TooLarge:
        // The path goes in last, after both sizes, so that a percent sign in a folder's name
        // cannot take the place of a number.
        return text::KeyFileTooLarge.arg(Megabytes(result.size))
            .arg(keyfile::kMaxFileBytes / (1024 * 1024))
            .arg(where);
    }
    return QString();
}

QString ForUnendedLastLine(const keyfile::ReadResult& result, const QString& keyFilePath) {
    if (!result.unendedLastLine) return QString();
    const keyfile::UnendedLastLine& unended = *result.unendedLastLine;
    // A negative index means that no entry was read. Otherwise it counts into the entries of this
    // same result, and value() gives a default entry instead of failing when the index is out of
    // range.
    const QString read = unended.entry < 0 ? text::UnendedNoEntry
                                           : text::UnendedLastEntry.arg(
                                                 result.contents.entries.value(unended.entry).item);
    // The line number is made a string first so that all three fit the arg call that replaces in
    // one pass; the item's name and the path may hold percent signs.
    return text::KeyFileUnended.arg(QString::number(unended.line), read, Shown(keyFilePath));
}

// The index in result counts into written, so it must be the very contents handed to that save;
// with others, the message would name the wrong entry.
QString ForSave(const keyfile::SaveResult& result, const keyfile::Contents& written,
                const QString& keyFilePath) {
    const QString where = Shown(keyFilePath);
    switch (result.problem) {
    case keyfile::SaveProblem::None: break;
    case keyfile::SaveProblem::BadId:
        // A bad entry is named by its item alone, without the path, as the fault lies in the list
        // and not on the disk.
        return text::SaveBadId.arg(written.entries.value(result.entry).item);
    case keyfile::SaveProblem::BadItem:
        return text::SaveBadItem.arg(written.entries.value(result.entry).item);
    case keyfile::SaveProblem::NotRegular:
        return text::SaveFailed.arg(where, text::SaveNotRegular.arg(KindText(result.kind)));
    case keyfile::SaveProblem::TooLarge:
        // The inner sentence is completed before it goes into SaveFailed, together with the path
        // in one pass, so its own markers are never mixed with the outer ones.
        return text::SaveFailed.arg(where, text::SaveTooLarge.arg(Megabytes(result.size))
                                               .arg(keyfile::kMaxFileBytes / (1024 * 1024)));
    case keyfile::SaveProblem::BadPassword:
        return text::SaveFailed.arg(where, text::BadPasswordChars);
    case keyfile::SaveProblem::WriteFailed:
        return text::SaveFailed.arg(where, SaveReason(result.failure));
    }
    return QString();
}

QString ForChange(Storage::Change change, const QString& keyFilePath) {
    switch (change) {
    case Storage::Change::None: break;
    case Storage::Change::Changed:
        // The path is filled in before the question is appended, so arg works on the first
        // sentence only. Changed and Appeared differ in that sentence and share the question.
        return text::KeyFileChangedOnDisk.arg(Shown(keyFilePath)) + text::OverwriteQuestion;
    case Storage::Change::Appeared:
        return text::KeyFileAppeared.arg(Shown(keyFilePath)) + text::OverwriteQuestion;
    }
    return QString();
}

}   // namespace messages
