// What the start-up and the save tell the user, outcome by outcome, each text
// written out in full as the user reads it.
#include <QDir>
#include <QTest>

#include "app/messages.h"
#include "support/test_main.h"
#include "support/text_compare.h"

namespace {

// Builds the outcomes of a claim, a read, a save and a check for changes by hand, without touching
// a disk, and compares the text the messages functions give for each with a literal Japanese one.
// The small helpers make result structs with just the fields a row needs; texts_data calls the
// message functions and stores shown and expected texts side by side, and texts then runs once per
// row. An empty expected text means that the outcome is passed over in silence. The constants hold
// wording that several rows share, so a change to one alters the expectation of each row built
// from it.
const QString kKeyFile = QStringLiteral("/home/hanako/vandorel/List.dat");
// Begins with the whole of kKeyFile, so the one replace in texts() also turns the lock file's path
// into its native form.
const QString kLock = QStringLiteral("/home/hanako/vandorel/List.dat.lock");
// Carries no line break of its own: most rows put one before it, while the row for a lock that is
// not a file runs it on after a sentence.
const QString kEnds = QStringLiteral("Key Fileには手を加えずに終了します。");
const QString kSaveEnd = QStringLiteral(
    "入力した内容はそのまま残っています。もう一度終了を選ぶか、"
    "「保存しないで終了」で終了して下さい。");
// Starts with its own blank line, so rows append it straight after their last sentence.
const QString kOverwrite = QStringLiteral(
    "\n\nこの画面の内容で上書きしますか？\n"
    "「上書きしない」を選ぶと、Key Fileはそのまま残り、この画面も開いたままになります。");

// Sets the outcome alone; rows that need a size, a kind, a failure or an unended line fill it in
// afterwards.
keyfile::ReadResult Read(keyfile::ReadOutcome outcome) {
    keyfile::ReadResult r;
    r.outcome = outcome;
    return r;
}
keyfile::ReadResult Damaged(int line, keyfile::Damage damage) {
    keyfile::ReadResult r = Read(keyfile::ReadOutcome::Damaged);
    r.line = line;
    r.damage = damage;
    return r;
}

// An entry of -1 stands for no entry. The reason goes into failure.system only, leaving the fault,
// the subject and the code at their defaults.
keyfile::SaveResult Save(keyfile::SaveProblem problem, int entry = -1, const QString& reason = {},
                         keyfile::FileKind kind = keyfile::FileKind::None) {
    keyfile::SaveResult r;
    r.problem = problem;
    r.entry = entry;
    r.failure.system = reason;
    r.kind = kind;
    return r;
}

// Leaves the system's own text unset, so a row that wants one has to add it to the returned value.
platform::files::Failure Failure(platform::files::Fault fault, platform::files::Subject subject,
                                 int code) {
    platform::files::Failure f;
    f.fault = fault;
    f.subject = subject;
    f.code = code;
    return f;
}

}   // namespace

// Qt Test pairs the two slots by name: texts_data fills the table that texts reads, so they must
// be renamed together. As Q_OBJECT stands in a .cpp file, the moc include at the end has to stay
// too.
class MessagesTest : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
};

// The message functions run here, while the table is being filled, so a crash in one of them stops
// the test before any row is compared.
void MessagesTest::texts_data() {
    // Each row streams the shown text first. Both columns are QString, so swapping the two values
    // would still compile and run, but would mislabel a failure.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");
    using Claim = platform::SingleInstance::Claim;
    using keyfile::Damage;
    using keyfile::FileKind;
    using keyfile::ReadOutcome;
    using keyfile::SaveProblem;
    const QString none;

    // One program per key file
    QTest::newRow("claim ours") << messages::ForClaim(Claim::Ours, kKeyFile, kLock) << none;
    // A second start of the same program is no error and gets no text, unlike the claim by another
    // program below.
    QTest::newRow("claim same program")
        << messages::ForClaim(Claim::SameProgram, kKeyFile, kLock) << none;
    QTest::newRow("claim other program")
        << messages::ForClaim(Claim::OtherProgram, kKeyFile, kLock)
        << "Key Fileは、他のプログラムか他のユーザーが使用中です。\n" + kKeyFile + "\n" + kEnds;
    QTest::newRow("lock not a file")
        << messages::ForClaim(Claim::LockNotAFile, kKeyFile, kLock)
        << "ロックファイルの場所に、ファイルではないもの（フォルダなど）があります。\n" + kLock +
               "\nそれを取り除いてから起動して下さい。" + kEnds;
    // Why the lock file could not be used: the folder, the lock file or the disk,
    // never in the system's own words.
    {
        using platform::files::Fault;
        using platform::files::Subject;
        // Fault and subject together pick the sentence: NoPermission on the folder speaks of
        // writing there, on the file of opening the lock file.
        const QList<std::tuple<Fault, Subject, QString>> locks = {
            {Fault::NoPermission, Subject::Folder,
             "Key Fileのあるフォルダに書き込む権限がありません。"},
            {Fault::NoPermission, Subject::File, "ロックファイルを開く権限がありません。"},
            {Fault::ReadOnlyDisk, Subject::Folder,
             "Key Fileのあるディスクは読み取り専用で、書き込めません。"},
            {Fault::DiskFull, Subject::Folder, "ディスクの空きが足りません。"},
            {Fault::Other, Subject::File,
             "システムのエラーでロックできませんでした（エラー番号 11）。"}};
        // Every row gets code 11, yet only the Other row expects to see it; a known fault is
        // explained without its number.
        for (const auto& [fault, subject, why] : locks) {
            platform::files::Failure failure = Failure(fault, subject, 11);
            failure.system = "Resource temporarily unavailable";
            QTest::addRow("lock failed: %s", qPrintable(why))
                << messages::ForClaim(Claim::LockFailed, kKeyFile, kLock, failure)
                << "ロックファイルを使えません。\n" + kLock + "\n" + why + "\n" + kEnds;
        }
    }

    // What stands at the key file's place
    const QList<std::pair<FileKind, QString>> kinds = {{FileKind::Directory, "フォルダ"},
                                                       {FileKind::Fifo, "名前付きパイプ"},
                                                       {FileKind::Device, "デバイス"},
                                                       {FileKind::Socket, "ソケット"},
                                                       {FileKind::Other, "特殊なファイル"}};
    // Here the path comes last, after the closing sentence, whereas the claim texts above put it
    // before.
    for (const auto& [kind, name] : kinds)
        QTest::addRow("not regular: %s", qPrintable(name))
            << messages::ForNotRegular(kind, kKeyFile)
            << "Key Fileが通常のファイルではありません（" + name + "）。\n" + kEnds + "\n" +
                   kKeyFile;

    // The key file read for a password
    QTest::newRow("read") << messages::ForRead(Read(ReadOutcome::Read), kKeyFile) << none;
    // An empty key file counts as a normal start, not as damage.
    QTest::newRow("read empty") << messages::ForRead(Read(ReadOutcome::Empty), kKeyFile) << none;
    // Of the failed reads in this table, this one alone has neither the closing sentence nor the
    // path.
    QTest::newRow("wrong password") << messages::ForRead(Read(ReadOutcome::WrongPassword), kKeyFile)
                                    << QString("パスワードが間違ってます！");
    const QList<std::pair<Damage, QString>> damages = {
        {Damage::ShortPasswordLine, "パスワード行が短すぎます"},
        {Damage::BadKeyCharacter, "パスワード行の鍵の文字が不正です"},
        {Damage::MissingHeader, "行が足りません"},
        {Damage::EmptyNumber, "数値が空です"},
        {Damage::NotANumber, "数値ではありません"},
        {Damage::MissingId, "項目に対応するIDの行がありません"},
        {Damage::BadEncoding, "文字コードが不正です"},
        {Damage::TooManyEntries, "項目が32767件を超えています"},
        {Damage::LfLineEnds, "行の区切りがCR LFではなくLFだけになっています"}};
    // The line number must appear whole and without digit grouping. 65541 lies above 65535, so a
    // number cut to 16 bits would show as 5 and fail these rows.
    for (const auto& [damage, why] : damages)
        QTest::addRow("damaged: %s", qPrintable(why))
            << messages::ForRead(Damaged(65541, damage), kKeyFile)
            << "Key Fileが壊れています（65541行目: " + why + "）。\n" + kEnds + "\n" + kKeyFile;
    // The system's own words (English here) are never shown.
    using platform::files::Fault;
    using platform::files::Subject;
    const QList<std::tuple<Fault, int, QString>> reads = {
        {Fault::NoPermission, 13, "読み取る権限がありません"},
        {Fault::NotFound, 2, "ファイルが見つかりません"},
        {Fault::DiskError, 5, "ディスクからの読み取りでエラーが起きました"},
        {Fault::InUse, 32, "他のプログラムが使用中です"},
        {Fault::LinkLoop, 40, "リンクが循環していて、ファイルにたどり着けません"},
        {Fault::Other, 23, "システムのエラー、エラー番号 23"}};
    // Each fault has a code of its own, but just the last row shows it: Other with 23 ends in
    // 「エラー番号 23」.
    for (const auto& [fault, code, why] : reads) {
        keyfile::ReadResult unreadable = Read(ReadOutcome::Unreadable);
        // This replaces the whole failure, so the system's text has to be set after it.
        unreadable.failure = Failure(fault, Subject::File, code);
        unreadable.failure.system = "Some English reason";
        QTest::addRow("unreadable: %s", qPrintable(why))
            << messages::ForRead(unreadable, kKeyFile)
            << "Key Fileを読み込めません（" + why + "）。\n" + kEnds + "\n" + kKeyFile;
    }
    // A read that meets a FIFO must give the same text as ForNotRegular does for that kind above.
    keyfile::ReadResult fifo = Read(ReadOutcome::NotRegular);
    fifo.kind = FileKind::Fifo;
    QTest::newRow("read not regular")
        << messages::ForRead(fifo, kKeyFile)
        << "Key Fileが通常のファイルではありません（名前付きパイプ）。\n" + kEnds + "\n" + kKeyFile;
    // Rounded up: a byte over the cap never reads as the cap.
    keyfile::ReadResult large = Read(ReadOutcome::TooLarge);
    // One byte past the cap is far less than a tenth of a megabyte, yet the text must say 64.1 MB
    // beside the limit of 64 MB.
    large.size = keyfile::kMaxFileBytes + 1;
    QTest::newRow("too large") << messages::ForRead(large, kKeyFile)
                               << "Key Fileが大きすぎます（64.1 MB、読み込めるのは64 MBまで）。\n" +
                                      kEnds + "\n" + kKeyFile;

    // A key file read whose last line has no line end. The entry's name goes
    // in as it is, also where it holds what looks like a blank to fill.
    const auto unended = [](int line, qsizetype entry, const QString& lastItem) {
        // Two entries are made so that the index matters: entry 1 is lastItem, and a message that
        // took entry 0 would name 銀行 instead. An empty lastItem leaves the list empty, which goes
        // with entry -1.
        keyfile::ReadResult r = Read(ReadOutcome::Read);
        if (!lastItem.isEmpty()) r.contents.entries = {Entry{"銀行", "a1"}, Entry{lastItem, "b"}};
        r.unendedLastLine = keyfile::UnendedLastLine{line, entry};
        return r;
    };
    // The %1 is filled by arg() before anything is appended. Keep that order: a name added earlier
    // would have its own % signs open to replacement.
    const QString cut =
        "Key Fileの最後の行（%1行目）が改行で終わっていません。\n"
        "コピーが途中で止まったなどで、Key Fileが切れているおそれがあります。\n";
    const QString kept = "Key Fileは「終了」で保存するまで、そのまま残ります。\n" + kKeyFile;
    // Read leaves unendedLastLine unset, which is how a file with a proper last line end looks to
    // ForUnendedLastLine.
    QTest::newRow("every line ended")
        << messages::ForUnendedLastLine(Read(ReadOutcome::Read), kKeyFile) << none;
    QTest::newRow("last line unended")
        << messages::ForUnendedLastLine(unended(10, 1, "メール"), kKeyFile)
        << cut.arg(10) +
               "最後に読み込んだ項目:\n「メール」\n"
               "この項目のIDと、その後に欠けている項目がないかを確かめて下さい。\n" +
               kept;
    QTest::newRow("last line unended, a name with %2 in it")
        << messages::ForUnendedLastLine(unended(8, 1, "50%2 off"), kKeyFile)
        << cut.arg(8) +
               "最後に読み込んだ項目:\n「50%2 off」\n"
               "この項目のIDと、その後に欠けている項目がないかを確かめて下さい。\n" +
               kept;
    // With no entry to name, the text says that no item could be read and drops the advice to
    // check the last one's ID.
    QTest::newRow("last line unended, no entry")
        << messages::ForUnendedLastLine(unended(6, -1, QString()), kKeyFile)
        << cut.arg(6) + "項目は一つも読み込めませんでした。\n" + kept;

    // A save
    keyfile::Contents written;
    // The save rows name entries by their zero-based place here: 0 is メール, 1 is ネット銀行.
    written.entries = {Entry{"メール", "a1"}, Entry{"ネット銀行", "b 2"}};
    const QString saveFailed = "Key Fileを保存できませんでした（" + kKeyFile + "）。\n";
    QTest::newRow("saved") << messages::ForSave(Save(SaveProblem::None), written, kKeyFile) << none;
    // A bad ID or item name can be mended in the list, so these two texts name the entry and the
    // remedy, without saveFailed or kSaveEnd. The rows use different indexes, 1 and 0, so a
    // message that always took the same entry would fail one of them.
    QTest::newRow("save bad ID")
        << messages::ForSave(Save(SaveProblem::BadId, 1), written, kKeyFile)
        << QString(
               "項目「ネット銀行」のIDに保存できない文字が含まれています。\n"
               "「変更」でIDを直してから終了して下さい。");
    QTest::newRow("save bad item")
        << messages::ForSave(Save(SaveProblem::BadItem, 0), written, kKeyFile)
        << QString(
               "項目「メール」の名前は保存できません。\n"
               "「変更」で項目名を直してから終了して下さい。");
    // The only save row that passes a kind; the -1 and the empty reason just fill the places
    // before it. The kind's name, フォルダ, is the one the start-up uses.
    QTest::newRow("save not regular")
        << messages::ForSave(Save(SaveProblem::NotRegular, -1, none, FileKind::Directory), written,
                             kKeyFile)
        << saveFailed +
               "保存先が通常のファイルではありません（フォルダ）。置き換えずにそのまま残します。"
               "\n" +
               kSaveEnd;
    QTest::newRow("save bad password")
        << messages::ForSave(Save(SaveProblem::BadPassword), written, kKeyFile)
        << saveFailed +
               "パスワードに使えない文字が含まれています。\n"
               "半角の英数字と記号（! から ~ まで）だけが使えます。空白や全角文字は使えません。\n" +
               kSaveEnd;
    // What is at fault: the folder, the file or the disk, never in the
    // system's own words.
    const QList<std::tuple<Fault, Subject, QString>> saves = {
        {Fault::NoPermission, Subject::Folder,
         "Key Fileのあるフォルダに書き込む権限がありません。"},
        {Fault::NoPermission, Subject::File, "Key Fileを書き換える権限がありません。"},
        {Fault::NotFound, Subject::Folder, "Key Fileのあるフォルダが見つかりません。"},
        {Fault::ReadOnlyDisk, Subject::Folder,
         "Key Fileのあるディスクは読み取り専用で、書き込めません。"},
        {Fault::DiskFull, Subject::Folder, "ディスクの空きが足りません。"},
        {Fault::QuotaFull, Subject::Folder,
         "ディスクの使用量が、このユーザーに許された上限に達しています。"},
        {Fault::SizeLimit, Subject::File,
         "ファイルの大きさが、システムで許された上限を超えてしまいます。"},
        {Fault::DiskError, Subject::Folder, "ディスクへの書き込みでエラーが起きました。"},
        {Fault::InUse, Subject::File,
         "他のプログラム（ウイルス対策、バックアップ、同期のソフトやエディタなど）がKey "
         "Fileを使用中です。先にそのプログラムを閉じて下さい。"},
        {Fault::Other, Subject::Folder,
         "システムのエラーで書き込めませんでした（エラー番号 18）。"}};
    // As with the lock, code 18 is given to every row and expected in the Other row alone.
    for (const auto& [fault, subject, why] : saves) {
        keyfile::SaveResult failed = Save(SaveProblem::WriteFailed, -1, "File too large");
        failed.failure = Failure(fault, subject, 18);
        QTest::addRow("write failed: %s", qPrintable(why))
            << messages::ForSave(failed, written, kKeyFile) << saveFailed + why + "\n" + kSaveEnd;
    }
    keyfile::SaveResult tooLarge = Save(SaveProblem::TooLarge);
    // 1000 bytes over would round to 64.0 MB at the nearest tenth; the expected 64.1 MB holds only
    // if the size is rounded up.
    tooLarge.size = keyfile::kMaxFileBytes + 1000;
    QTest::newRow("save too large")
        << messages::ForSave(tooLarge, written, kKeyFile)
        << saveFailed +
               "保存するとKey Fileが64.1 MBになり、読み込める大きさ（64 "
               "MBまで）を超えてしまいます。"
               "長い項目名やID、パスワードを短くして下さい。\n" +
               kSaveEnd;
    // No reason given is no password problem.
    QTest::newRow("write failed, no reason")
        << messages::ForSave(Save(SaveProblem::WriteFailed), written, kKeyFile)
        << saveFailed + "システムから理由が返されませんでした。\n" + kSaveEnd;

    // Saving over a key file someone else wrote
    QTest::newRow("unchanged") << messages::ForChange(Storage::Change::None, kKeyFile) << none;
    // Changed and Appeared end in the same question but warn of different losses: here the other
    // program's change, below the whole content of a key file made since the start.
    QTest::newRow("changed on disk")
        << messages::ForChange(Storage::Change::Changed, kKeyFile)
        << "Key Fileが、読み込んだ後に他のプログラムによって書き換えられています。\n" + kKeyFile +
               "\n上書きすると、その変更は失われます。" + kOverwrite;
    QTest::newRow("appeared") << messages::ForChange(Storage::Change::Appeared, kKeyFile)
                              << "Vandorelの起動後に、Key Fileが作られています。\n" + kKeyFile +
                                     "\n上書きすると、そのKey Fileの内容は失われます。" +
                                     kOverwrite;
}

// Only the expected text is converted, so the message itself must already carry native separators.
// Where the system uses forward slashes, the replacement changes nothing.
void MessagesTest::texts() {
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    // The paths as the system writes them (on Windows, with backslashes).
    expected.replace(kKeyFile, QDir::toNativeSeparators(kKeyFile));
    COMPARE_TEXT(shown, expected);
}

VANDOREL_TEST_MAIN(MessagesTest)
#include "tst_messages.moc"
