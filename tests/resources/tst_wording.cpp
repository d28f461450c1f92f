// Every text the program shows or prints, written out in full: a wrong word in
// resources/texts.h fails here, though the suites that compare what a window
// shows with the same constants would pass. Texts with %1 are pinned as they
// are before their blanks are filled (the messages and the register check pin
// them filled).
#include <QTest>

#include "resources/texts.h"
#include "support/test_main.h"
#include "support/text_compare.h"

namespace {

// Adds one row to the table of the running _data function. The values go in by position, so they
// must follow the order of the columns there: text, then expected. The name is what a failure
// report shows, which is why it repeats the constant's name.
void Pin(const char* name, const QString& text, const QString& expected) {
    QTest::newRow(name) << text << expected;
}

}   // namespace

// Two pairs of functions: everyText compares the constants with their pinned wording, and
// differenceShown checks that the report of such a comparison points at the right character.
class WordingTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test does not run a slot ending in _data as a test. It calls it first to fill the table
    // for the slot of the same name, then runs that slot once for each row, so the two names must
    // stay in step.
    void everyText_data();
    void everyText();
    void differenceShown_data();
    void differenceShown();
};

void WordingTest::everyText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    Pin("AppTitle", text::AppTitle, QStringLiteral("Vandorel"));

    // Login dialog
    Pin("LoginCaption", text::LoginCaption, QStringLiteral("Vandorel Login"));
    Pin("LoginPrompt", text::LoginPrompt, QStringLiteral("パスワードを入力して下さい。"));
    // The blank at the end is part of the text: the sentence about the key file is appended
    // directly after it.
    Pin("Welcome", text::Welcome, QStringLiteral("ようこそ！ Vandorelへ。 "));
    Pin("NoKeyFileYet", text::NoKeyFileYet, QStringLiteral("現在、Key Fileはまだ未作成です。"));
    Pin("KeyFileExists", text::KeyFileExists, QStringLiteral("既に登録済のKey Fileがあります。"));
    // The login dialog's first line, as the start-up puts it together.
    Pin("welcome line, no key file", text::Welcome + text::NoKeyFileYet,
        QStringLiteral("ようこそ！ Vandorelへ。 現在、Key Fileはまだ未作成です。"));
    Pin("welcome line, key file", text::Welcome + text::KeyFileExists,
        QStringLiteral("ようこそ！ Vandorelへ。 既に登録済のKey Fileがあります。"));
    Pin("ChangeCaption", text::ChangeCaption, QStringLiteral("Vandorel Change Login Password"));
    Pin("ChangeLabel", text::ChangeLabel,
        QStringLiteral("Vandorelログインパスワードを変更します。"));
    Pin("ChangePrompt", text::ChangePrompt, QStringLiteral("新しいパスワードを入力して下さい。"));
    Pin("Ok", text::Ok, QStringLiteral("OK"));
    Pin("Cancel", text::Cancel, QStringLiteral("Cancel"));
    Pin("NoPassword", text::NoPassword, QStringLiteral("パスワードが入力されていません。"));
    Pin("WrongPassword", text::WrongPassword, QStringLiteral("パスワードが間違ってます！"));
    // Adjacent literals are joined into one text, so only the \n breaks the line, not the way the
    // source is wrapped.
    Pin("BadPasswordChars", text::BadPasswordChars,
        QStringLiteral(
            "パスワードに使えない文字が含まれています。\n"
            "半角の英数字と記号（! から ~ まで）だけが使えます。空白や全角文字は使えません。"));

    // Main window
    Pin("MainCaption", text::MainCaption, QStringLiteral("Vandorel"));
    Pin("ItemsFrame", text::ItemsFrame, QStringLiteral(" 項目 "));
    Pin("IdFrame", text::IdFrame, QStringLiteral(" I Ｄ "));
    Pin("Add", text::Add, QStringLiteral("追加"));
    Pin("Change", text::Change, QStringLiteral("変更"));
    Pin("Delete", text::Delete, QStringLiteral("削除"));
    Pin("Up", text::Up, QStringLiteral("Up"));
    Pin("Down", text::Down, QStringLiteral("Down"));
    Pin("Copy", text::Copy, QStringLiteral("Copy"));
    Pin("Exit", text::Exit, QStringLiteral("終了"));
    // In a Qt menu text the & is not shown but marks the next character as the access key. The
    // letters used from here to MenuVersion (F, X, Y, O, T, P, E, V) are all different.
    Pin("MenuFile", text::MenuFile, QStringLiteral("ファイル(&F)"));
    Pin("MenuExit", text::MenuExit, QStringLiteral("終了(&X)"));
    Pin("MenuExitNoSave", text::MenuExitNoSave, QStringLiteral("保存しないで終了(&Y)"));
    Pin("MenuOption", text::MenuOption, QStringLiteral("オプション(&O)"));
    Pin("MenuTopmost", text::MenuTopmost, QStringLiteral("常時前面表示(&T)"));
    Pin("MenuChangePassword", text::MenuChangePassword, QStringLiteral("パスワード変更(&P)"));
    Pin("MenuOther", text::MenuOther, QStringLiteral("その他(&E)"));
    Pin("MenuVersion", text::MenuVersion, QStringLiteral("バージョン情報(&V)"));

    // About box
    Pin("AboutCaption", text::AboutCaption, QStringLiteral("Vandorel のバージョン情報"));
    // The number comes from the build's VANDOREL_VERSION, so a new version needs no change here;
    // only the word and the blank before it are pinned. The macro must be a string literal, as
    // QStringLiteral takes nothing else.
    Pin("Version", text::Version, QStringLiteral("Version ") + QStringLiteral(VANDOREL_VERSION));
    Pin("Credits", text::Credits, QStringLiteral("© 2026 Vandorel 開発チーム"));

    // Entry dialog
    Pin("AddCaption", text::AddCaption, QStringLiteral("Vandorel 追加登録"));
    Pin("ChangeEntryCaption", text::ChangeEntryCaption, QStringLiteral("Vandorel 変更登録"));
    Pin("ItemLabel", text::ItemLabel, QStringLiteral("項目"));
    // Here both letters are full-width, unlike those in IdFrame and Generate.
    Pin("IdLabel", text::IdLabel, QStringLiteral(" Ｉ Ｄ"));
    Pin("Register", text::Register, QStringLiteral("登録"));
    Pin("TakeCandidate", text::TakeCandidate, QStringLiteral("<<"));
    Pin("Generate", text::Generate, QStringLiteral("I D 生成"));
    Pin("CancelEntry", text::CancelEntry, QStringLiteral("キャンセル"));
    // This caption has a blank in front only, while ItemsFrame and IdFrame have one at both ends.
    Pin("GeneratorFrame", text::GeneratorFrame, QStringLiteral(" I D 生成オプション"));
    Pin("UpperCase", text::UpperCase, QStringLiteral("英大文字"));
    Pin("LowerCase", text::LowerCase, QStringLiteral("英小文字"));
    Pin("Digits", text::Digits, QStringLiteral("数字"));
    Pin("Symbols", text::Symbols, QStringLiteral("記号"));
    Pin("LengthLabel", text::LengthLabel, QStringLiteral("字数"));
    // Each of the three beginnings makes a sentence with NotSetEnding after it: 項目が and 設定されていません。
    // give 項目が設定されていません。 The particle belongs to the beginning, because 項目、IDとも does without one.
    Pin("ItemNotSetFirst", text::ItemNotSetFirst, QStringLiteral("項目が"));
    Pin("IdNotSetFirst", text::IdNotSetFirst, QStringLiteral("IDが"));
    Pin("NeitherSetFirst", text::NeitherSetFirst, QStringLiteral("項目、IDとも"));
    Pin("NotSetEnding", text::NotSetEnding, QStringLiteral("設定されていません。"));
    // The second line is word for word that of BadPasswordChars, so a change to the allowed
    // characters concerns both rows.
    Pin("BadIdChars", text::BadIdChars,
        QStringLiteral(
            "IDに使えない文字が含まれています。\n"
            "半角の英数字と記号（! から ~ まで）だけが使えます。空白や全角文字は使えません。"));
    Pin("BadItemName", text::BadItemName,
        QStringLiteral(
            "項目に使えない文字が含まれています。\n"
            "改行と、Key Fileに保存できない文字（絵文字や一部の記号など）は使えません。"));
    // The %1 is compared as it stands, so this row says nothing about the number that is put
    // there.
    Pin("ListFull", text::ListFull,
        QStringLiteral("これ以上追加できません。\n"
                       "登録できる項目は%1件までです。"));

    Pin("ClipboardInUse", text::ClipboardInUse,
        QStringLiteral(
            "他のプログラムがクリップボードを使用中のため、IDをコピーできませんでした。\n"
            "少し待ってから、もう一度「Copy」を押して下さい。"));

    // Key file problems
    Pin("KeyFileDamaged", text::KeyFileDamaged,
        QStringLiteral("Key Fileが壊れています（%1行目: %2）。\n"
                       "Key Fileには手を加えずに終了します。\n%3"));
    // Chained QString::arg calls fill the lowest-numbered blank first. The numbers therefore fix
    // the order in which the values must be given: the one in parentheses, then the one on the
    // last line.
    Pin("KeyFileUnreadable", text::KeyFileUnreadable,
        QStringLiteral("Key Fileを読み込めません（%1）。\n"
                       "Key Fileには手を加えずに終了します。\n%2"));
    Pin("KeyFileNotRegular", text::KeyFileNotRegular,
        QStringLiteral("Key Fileが通常のファイルではありません（%1）。\n"
                       "Key Fileには手を加えずに終了します。\n%2"));
    Pin("KeyFileTooLarge", text::KeyFileTooLarge,
        QStringLiteral("Key Fileが大きすぎます（%1 MB、読み込めるのは%2 MBまで）。\n"
                       "Key Fileには手を加えずに終了します。\n%3"));
    // Unlike the problems above, this one does not announce that the program ends: it says that
    // the key file stays as it is until 「終了」 saves it. The %2 has a line to itself, between the
    // explanation and that promise.
    Pin("KeyFileUnended", text::KeyFileUnended,
        QStringLiteral("Key Fileの最後の行（%1行目）が改行で終わっていません。\n"
                       "コピーが途中で止まったなどで、Key Fileが切れているおそれがあります。\n"
                       "%2\n"
                       "Key Fileは「終了」で保存するまで、そのまま残ります。\n%3"));
    // This text has a blank of its own, which must be filled before the text is put into another
    // one. Left open, its %1 would be the lowest number there, and the next arg call would fill it
    // instead of the outer blank.
    Pin("UnendedLastEntry", text::UnendedLastEntry,
        QStringLiteral("最後に読み込んだ項目:\n「%1」\n"
                       "この項目のIDと、その後に欠けている項目がないかを確かめて下さい。"));
    Pin("UnendedNoEntry", text::UnendedNoEntry,
        QStringLiteral("項目は一つも読み込めませんでした。"));
    // The kinds are bare nouns without a full stop, so that they fit in parentheses, as in
    // 通常のファイルではありません（フォルダ）。
    Pin("KindDirectory", text::KindDirectory, QStringLiteral("フォルダ"));
    Pin("KindFifo", text::KindFifo, QStringLiteral("名前付きパイプ"));
    Pin("KindDevice", text::KindDevice, QStringLiteral("デバイス"));
    Pin("KindSocket", text::KindSocket, QStringLiteral("ソケット"));
    Pin("KindOther", text::KindOther, QStringLiteral("特殊なファイル"));
    Pin("DamageShortPasswordLine", text::DamageShortPasswordLine,
        QStringLiteral("パスワード行が短すぎます"));
    Pin("DamageBadKeyCharacter", text::DamageBadKeyCharacter,
        QStringLiteral("パスワード行の鍵の文字が不正です"));
    Pin("DamageMissingHeader", text::DamageMissingHeader, QStringLiteral("行が足りません"));
    Pin("DamageEmptyNumber", text::DamageEmptyNumber, QStringLiteral("数値が空です"));
    Pin("DamageNotANumber", text::DamageNotANumber, QStringLiteral("数値ではありません"));
    Pin("DamageMissingId", text::DamageMissingId,
        QStringLiteral("項目に対応するIDの行がありません"));
    Pin("DamageBadEncoding", text::DamageBadEncoding, QStringLiteral("文字コードが不正です"));
    Pin("DamageTooManyEntries", text::DamageTooManyEntries,
        QStringLiteral("項目が%1件を超えています"));
    Pin("DamageLfLineEnds", text::DamageLfLineEnds,
        QStringLiteral("行の区切りがCR LFではなくLFだけになっています"));
    // The menu command is quoted by the words of MenuExitNoSave without its (&Y). Renaming the
    // command means changing this text and its row too.
    Pin("SaveFailed", text::SaveFailed,
        QStringLiteral("Key Fileを保存できませんでした（%1）。\n%2\n"
                       "入力した内容はそのまま残っています。もう一度終了を選ぶか、"
                       "「保存しないで終了」で終了して下さい。"));

    // A write the system refused without saying why.
    Pin("SaveNoReason", text::SaveNoReason,
        QStringLiteral("システムから理由が返されませんでした。"));
    // The %1 is the size the file would get and the %2 the limit, the same order as in
    // KeyFileTooLarge. Swapped values would still read as a sentence, only a false one.
    Pin("SaveTooLarge", text::SaveTooLarge,
        QStringLiteral(
            "保存するとKey Fileが%1 MBになり、読み込める大きさ（%2 MBまで）を超えてしまいます。"
            "長い項目名やID、パスワードを短くして下さい。"));
    Pin("SaveNotRegular", text::SaveNotRegular,
        QStringLiteral(
            "保存先が通常のファイルではありません（%1）。置き換えずにそのまま残します。"));
    // 「変更」 is the wording of the Change button, so the two have to be renamed together;
    // SaveBadItem quotes it as well.
    Pin("SaveBadId", text::SaveBadId,
        QStringLiteral("項目「%1」のIDに保存できない文字が含まれています。\n"
                       "「変更」でIDを直してから終了して下さい。"));
    Pin("SaveBadItem", text::SaveBadItem,
        QStringLiteral("項目「%1」の名前は保存できません。\n"
                       "「変更」で項目名を直してから終了して下さい。"));

    // One program per key file
    Pin("KeyFileInUse", text::KeyFileInUse,
        QStringLiteral("Key Fileは、他のプログラムか他のユーザーが使用中です。\n%1\n"
                       "Key Fileには手を加えずに終了します。"));
    Pin("LockNotAFile", text::LockNotAFile,
        QStringLiteral(
            "ロックファイルの場所に、ファイルではないもの（フォルダなど）があります。\n%1\n"
            "それを取り除いてから起動して下さい。Key Fileには手を加えずに終了します。"));
    // Both blanks stand on lines of their own, so what fills them needs its own punctuation. The
    // two texts that follow are whole sentences with a full stop for that reason.
    Pin("LockFailed", text::LockFailed,
        QStringLiteral("ロックファイルを使えません。\n%1\n%2\n"
                       "Key Fileには手を加えずに終了します。"));
    Pin("LockFileNoPermission", text::LockFileNoPermission,
        QStringLiteral("ロックファイルを開く権限がありません。"));
    Pin("LockOtherError", text::LockOtherError,
        QStringLiteral("システムのエラーでロックできませんでした（エラー番号 %1）。"));

    // Saving over a key file written by someone else
    Pin("KeyFileChangedOnDisk", text::KeyFileChangedOnDisk,
        QStringLiteral(
            "Key Fileが、読み込んだ後に他のプログラムによって書き換えられています。\n%1\n"
            "上書きすると、その変更は失われます。"));
    Pin("KeyFileAppeared", text::KeyFileAppeared,
        QStringLiteral("Vandorelの起動後に、Key Fileが作られています。\n%1\n"
                       "上書きすると、そのKey Fileの内容は失われます。"));
    // The two line breaks in front let this follow directly on KeyFileChangedOnDisk or
    // KeyFileAppeared, which end without one, and leave an empty line between. The quoted choice
    // must match KeepKeyFile.
    Pin("OverwriteQuestion", text::OverwriteQuestion,
        QStringLiteral(
            "\n\nこの画面の内容で上書きしますか？\n"
            "「上書きしない」を選ぶと、Key Fileはそのまま残り、この画面も開いたままになります。"));
    Pin("OverwriteKeyFile", text::OverwriteKeyFile, QStringLiteral("上書きする"));
    Pin("KeepKeyFile", text::KeepKeyFile, QStringLiteral("上書きしない"));

    // The command line and the start-up, printed on the terminal
    Pin("Usage", text::Usage,
        QStringLiteral("使い方: vandorel [オプション]\n"
                       "ログインパスワードで守られた、項目とIDの一覧を開きます。\n"
                       "一覧（List.dat）はプログラムと同じフォルダーに保存されます。\n"
                       "\n"
                       "  -h, --help     この使い方を表示して終了します\n"
                       "  -v, --version  バージョンを表示して終了します\n"
                       "\n"
                       "Qt の標準オプション（-platform、-style など）も使えます。\n"));
    // The texts for the terminal end in a line break, which the dialog texts do not have.
    Pin("UnknownArgument", text::UnknownArgument,
        QStringLiteral("vandorel: 「%1」は使えないオプションです。使い方は vandorel --help "
                       "で表示できます。\n"));
    Pin("OutputNotWritten", text::OutputNotWritten,
        QStringLiteral("vandorel: 標準出力に書き込めませんでした。\n"));
    Pin("NoDisplay", text::NoDisplay,
        QStringLiteral(
            "vandorel: 画面に接続できないため起動できません（%1）。"
            "デスクトップの中から起動するか、DISPLAY / WAYLAND_DISPLAY を確かめて下さい。\n"));

    // What was tried, joined by ListSeparator, in NoDisplay's %1
    Pin("TriedPlatform", text::TriedPlatform, QStringLiteral("Qt のプラットフォーム %1"));
    // With DISPLAY set to :0 and WAYLAND_DISPLAY to wayland-0, the joined list reads
    // DISPLAY=:0、WAYLAND_DISPLAY=wayland-0.
    Pin("TriedX", text::TriedX, QStringLiteral("DISPLAY=%1"));
    Pin("TriedWayland", text::TriedWayland, QStringLiteral("WAYLAND_DISPLAY=%1"));
    Pin("ListSeparator", text::ListSeparator, QStringLiteral("、"));
    // No full stop here, because NoDisplay puts its %1 in parentheses in the middle of a sentence.
    Pin("NoDisplaySet", text::NoDisplaySet,
        QStringLiteral("DISPLAY も WAYLAND_DISPLAY も設定されていません"));
    Pin("NoJapaneseFont", text::NoJapaneseFont,
        QStringLiteral(
            "vandorel: 日本語のフォントが見つからないため、画面の文字が四角で表示されます。"
            "fonts-vlgothic パッケージを入れて下さい（sudo apt install fonts-vlgothic）。\n"));

    // Names a screen reader speaks for controls that show no text of their own
    Pin("NameItemList", text::NameItemList, QStringLiteral("項目の一覧"));
    Pin("NameCandidateList", text::NameCandidateList, QStringLiteral("ID候補の一覧"));
    Pin("NameTakeCandidate", text::NameTakeCandidate, QStringLiteral("候補をIDへ"));
    // The same word as LengthLabel but a constant of its own, so each needs its row: a slip in one
    // would not show in the other.
    Pin("NameLengthSpin", text::NameLengthSpin, QStringLiteral("字数"));
    Pin("NameStepUp", text::NameStepUp, QStringLiteral("増やす"));
    Pin("NameStepDown", text::NameStepDown, QStringLiteral("減らす"));
    Pin("NameIcon", text::NameIcon, QStringLiteral("Vandorel のアイコン"));
    Pin("NameIdShown", text::NameIdShown, QStringLiteral("選択した項目のID（クリックでコピー）"));
}

// Runs once for each pinned text, and a failing row does not keep the later ones from running.
// QFETCH finds a column by the variable's name and type, so both must match the addColumn calls.
void WordingTest::everyText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    COMPARE_TEXT(text, expected);
}

// The check above fails on any difference, and says where, readably: also on
// one that cannot be seen.
void WordingTest::differenceShown_data() {
    // The third column holds only the part of the report that must appear in it, not the whole
    // report.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("there");
    // The first four characters, 入力して, are the same in both texts, so the difference starts at the
    // fifth, counted from 1.
    QTest::newRow("a word") << QStringLiteral("入力してください。")
                            << QStringLiteral("入力して下さい。")
                            << QStringLiteral(
                                   "character 5 on (counted from 1):\n"
                                   "   Actual:   入力してください。\n"
                                   "   Expected: 入力して下さい。\n"
                                   "   There:    'く' U+304F in the actual text, "
                                   "'下' U+4E0B in the expected one");
    // The two blanks look much alike in print, so the code points are what tells them apart.
    QTest::newRow("a full-width blank")
        << QStringLiteral("ようこそ！　Vandorel") << QStringLiteral("ようこそ！ Vandorel")
        << QStringLiteral(
               "'　' U+3000 in the actual text, "
               "' ' U+0020 in the expected one");
    // The actual text has two characters, so at position 3 it has already ended while the expected
    // one goes on with a parenthesis.
    QTest::newRow("cut short") << QStringLiteral("終了") << QStringLiteral("終了(&X)")
                               << QStringLiteral(
                                      "character 3 on (counted from 1):\n"
                                      "   Actual:   終了\n"
                                      "   Expected: 終了(&X)\n"
                                      "   There:    the end of the text in the "
                                      "actual text, '(' U+0028 in the expected one");
    // The text after a line break is indented by 13 blanks to stand under the first line. The line
    // break itself is given by its code point alone, without quotes around it.
    QTest::newRow("a line end") << QStringLiteral("一行目\n二行目")
                                << QStringLiteral("一行目二行目")
                                << QStringLiteral(
                                       "   Actual:   一行目\n"
                                       "             二行目\n"
                                       "   Expected: 一行目二行目\n"
                                       "   There:    U+000A in the actual text");
}

void WordingTest::differenceShown() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, there);
    // The actual text goes first, the expected one second; exchanging them would exchange the
    // labels in the report.
    const QString said = QString::fromUtf8(text_compare::Difference(text, expected));
    QVERIFY2(said.contains(there), said.toUtf8().constData());
    // Equal texts must give an empty report, otherwise a comparison could report a difference
    // where there is none.
    QVERIFY(text_compare::Difference(expected, expected).isEmpty());
}

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file and not in
// a header.
VANDOREL_TEST_MAIN(WordingTest)
#include "tst_wording.moc"
