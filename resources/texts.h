// Every text the program shows, in one place.
#pragma once

#include <QString>

#include "resources/version.h"

namespace text {

// inline gives the whole program one object for each text, however many sources include this
// header. QStringLiteral lays the characters out at compile time, so no text is converted or
// copied at start-up.
inline const QString AppTitle = QStringLiteral("Vandorel");

// Login dialog
inline const QString LoginCaption = QStringLiteral("Vandorel Login");
// The characters stand here as themselves, not as escapes, so the file has to stay in UTF-8 and be
// compiled as such.
inline const QString LoginPrompt = QStringLiteral("パスワードを入力して下さい。");
inline const QString Welcome = QStringLiteral("ようこそ！ Vandorelへ。 ");
inline const QString NoKeyFileYet = QStringLiteral("現在、Key Fileはまだ未作成です。");
inline const QString KeyFileExists = QStringLiteral("既に登録済のKey Fileがあります。");
inline const QString ChangeCaption = QStringLiteral("Vandorel Change Login Password");
inline const QString ChangeLabel = QStringLiteral("Vandorelログインパスワードを変更します。");
inline const QString ChangePrompt = QStringLiteral("新しいパスワードを入力して下さい。");
inline const QString Ok = QStringLiteral("OK");
inline const QString Cancel = QStringLiteral("Cancel");
inline const QString NoPassword = QStringLiteral("パスワードが入力されていません。");
inline const QString WrongPassword = QStringLiteral("パスワードが間違ってます！");
// The range from ! to ~ is 0x21 to 0x7E, 94 characters. The space, 0x20, lies just below it and is
// therefore out. BadIdChars states the same range for IDs.
inline const QString BadPasswordChars = QStringLiteral(
    "パスワードに使えない文字が含まれています。\n"
    "半角の英数字と記号（! から ~ まで）だけが使えます。空白や全角文字は使えません。");

// Main window
inline const QString MainCaption = QStringLiteral("Vandorel");
inline const QString ItemsFrame = QStringLiteral(" 項目 ");
inline const QString IdFrame = QStringLiteral(" I Ｄ ");
inline const QString Add = QStringLiteral("追加");
inline const QString Change = QStringLiteral("変更");
inline const QString Delete = QStringLiteral("削除");
inline const QString Up = QStringLiteral("Up");
inline const QString Down = QStringLiteral("Down");
inline const QString Copy = QStringLiteral("Copy");
inline const QString Exit = QStringLiteral("終了");
// The & makes the letter after it the Alt key's access letter and is not shown itself. Japanese
// words offer no such letter, so one is added in brackets. Entries of one menu need different
// letters, as X and Y below.
inline const QString MenuFile = QStringLiteral("ファイル(&F)");
inline const QString MenuExit = QStringLiteral("終了(&X)");
inline const QString MenuExitNoSave = QStringLiteral("保存しないで終了(&Y)");
inline const QString MenuOption = QStringLiteral("オプション(&O)");
inline const QString MenuTopmost = QStringLiteral("常時前面表示(&T)");
inline const QString MenuChangePassword = QStringLiteral("パスワード変更(&P)");
inline const QString MenuOther = QStringLiteral("その他(&E)");
inline const QString MenuVersion = QStringLiteral("バージョン情報(&V)");

// About box
inline const QString AboutCaption = QStringLiteral("Vandorel のバージョン情報");
// The compiler joins the two adjacent literals, so VANDOREL_VERSION has to be a string literal
// itself, not a number or a variable.
inline const QString Version = QStringLiteral("Version " VANDOREL_VERSION);
inline const QString Credits = QStringLiteral("© 2026 Vandorel 開発チーム");

// Entry dialog
inline const QString AddCaption = QStringLiteral("Vandorel 追加登録");
inline const QString ChangeEntryCaption = QStringLiteral("Vandorel 変更登録");
inline const QString ItemLabel = QStringLiteral("項目");
inline const QString IdLabel = QStringLiteral(" Ｉ Ｄ");
inline const QString Register = QStringLiteral("登録");
inline const QString TakeCandidate = QStringLiteral("<<");
inline const QString Generate = QStringLiteral("I D 生成");
inline const QString CancelEntry = QStringLiteral("キャンセル");
inline const QString GeneratorFrame = QStringLiteral(" I D 生成オプション");
inline const QString UpperCase = QStringLiteral("英大文字");
inline const QString LowerCase = QStringLiteral("英小文字");
inline const QString Digits = QStringLiteral("数字");
inline const QString Symbols = QStringLiteral("記号");
inline const QString LengthLabel = QStringLiteral("字数");
// The beginning of a sentence that NotSetEnding completes: this one gives 項目が設定されていません。 The
// particle belongs to the beginning, because the text for both fields takes とも where the others
// take が.
inline const QString ItemNotSetFirst = QStringLiteral("項目が");
inline const QString IdNotSetFirst = QStringLiteral("IDが");
inline const QString NeitherSetFirst = QStringLiteral("項目、IDとも");
inline const QString NotSetEnding = QStringLiteral("設定されていません。");
inline const QString BadIdChars = QStringLiteral(
    "IDに使えない文字が含まれています。\n"
    "半角の英数字と記号（! から ~ まで）だけが使えます。空白や全角文字は使えません。");
inline const QString BadItemName = QStringLiteral(
    "項目に使えない文字が含まれています。\n"
    "改行と、Key Fileに保存できない文字（絵文字や一部の記号など）は使えません。");
// %1 takes the greatest number of entries, so the limit itself is not written into the text.
inline const QString ListFull = QStringLiteral(
    "これ以上追加できません。\n"
    "登録できる項目は%1件までです。");

// Key file problems
inline const QString KeyFileDamaged = QStringLiteral(
    "Key Fileが壊れています（%1行目: %2）。\n"
    "Key Fileには手を加えずに終了します。\n%3");
// Why the key file could not be read, in KeyFileUnreadable.
inline const QString ReadNoPermission = QStringLiteral("読み取る権限がありません");
// The Read texts are phrases without a full stop, because they go inside the brackets of
// KeyFileUnreadable. The Save reasons further down are whole sentences.
inline const QString ReadNotFound = QStringLiteral("ファイルが見つかりません");
inline const QString ReadDiskError = QStringLiteral("ディスクからの読み取りでエラーが起きました");
inline const QString ReadInUse = QStringLiteral("他のプログラムが使用中です");
inline const QString ReadLinkLoop = QStringLiteral(
    "リンクが循環していて、ファイルにたどり着けません");
// Has a %1 of its own, which must be filled before the phrase goes into KeyFileUnreadable.
// QString::arg() replaces the lowest marker left in the string, so with this one still open the
// next value would land here and %2 would stay unfilled.
inline const QString ReadOtherError = QStringLiteral("システムのエラー、エラー番号 %1");
inline const QString KeyFileUnreadable = QStringLiteral(
    "Key Fileを読み込めません（%1）。\n"
    "Key Fileには手を加えずに終了します。\n%2");
// %1 takes a noun such as the Kind texts below, for example フォルダ. SaveNotRegular has the same
// brackets for it, so a Kind text must read well in both.
inline const QString KeyFileNotRegular = QStringLiteral(
    "Key Fileが通常のファイルではありません（%1）。\n"
    "Key Fileには手を加えずに終了します。\n%2");
// The unit is part of the text, so %1 (the file's size) and %2 (the limit) are numbers of MB, not
// of bytes.
inline const QString KeyFileTooLarge = QStringLiteral(
    "Key Fileが大きすぎます（%1 MB、読み込めるのは%2 MBまで）。\n"
    "Key Fileには手を加えずに終了します。\n%3");
// A key file read whose last line has no line end: %1 that line's number, %2
// UnendedLastEntry or UnendedNoEntry, %3 the key file.
inline const QString KeyFileUnended = QStringLiteral(
    "Key Fileの最後の行（%1行目）が改行で終わっていません。\n"
    "コピーが途中で止まったなどで、Key Fileが切れているおそれがあります。\n"
    "%2\n"
    "Key Fileは「終了」で保存するまで、そのまま残ります。\n%3");
// Goes into KeyFileUnended as %2, but its own %1 is the entry's name, not a line number, and is
// filled first. A name may itself contain something like %3; passing all the outer values in one
// arg() call keeps that from being taken for a marker.
inline const QString UnendedLastEntry = QStringLiteral(
    "最後に読み込んだ項目:\n「%1」\n"
    "この項目のIDと、その後に欠けている項目がないかを確かめて下さい。");
inline const QString UnendedNoEntry = QStringLiteral("項目は一つも読み込めませんでした。");
inline const QString KindDirectory = QStringLiteral("フォルダ");
inline const QString KindFifo = QStringLiteral("名前付きパイプ");
inline const QString KindDevice = QStringLiteral("デバイス");
inline const QString KindSocket = QStringLiteral("ソケット");
inline const QString KindOther = QStringLiteral("特殊なファイル");
// The Damage texts are phrases for the brackets of KeyFileDamaged, after the line number and a
// colon, and so have no full stop.
inline const QString DamageShortPasswordLine = QStringLiteral("パスワード行が短すぎます");
inline const QString DamageBadKeyCharacter = QStringLiteral("パスワード行の鍵の文字が不正です");
inline const QString DamageMissingHeader = QStringLiteral("行が足りません");
inline const QString DamageEmptyNumber = QStringLiteral("数値が空です");
inline const QString DamageNotANumber = QStringLiteral("数値ではありません");
// Each item's line needs an ID's line to go with it; this is for an item left without one.
inline const QString DamageMissingId = QStringLiteral("項目に対応するIDの行がありません");
inline const QString DamageBadEncoding = QStringLiteral("文字コードが不正です");
// The limit fills this %1 before the phrase becomes the %2 of KeyFileDamaged.
inline const QString DamageTooManyEntries = QStringLiteral("項目が%1件を超えています");
// The key file's lines end in CR LF. A tool that turned them into bare LF has changed the file,
// and that counts as damage rather than as another accepted form.
inline const QString DamageLfLineEnds = QStringLiteral(
    "行の区切りがCR LFではなくLFだけになっています");
// The last sentence quotes the menu entry MenuExitNoSave, without its access letter. Renaming that
// entry means changing this text too, or the user is sent to an entry that does not exist.
inline const QString SaveFailed = QStringLiteral(
    "Key Fileを保存できませんでした（%1）。\n%2\n"
    "入力した内容はそのまま残っています。もう一度終了を選ぶか、"
    "「保存しないで終了」で終了して下さい。");
// A write the system refused without saying why.
inline const QString SaveNoReason = QStringLiteral("システムから理由が返されませんでした。");
// Why a save failed: what is at fault, the folder, the file or the disk.
inline const QString SaveFolderNoPermission = QStringLiteral(
    "Key Fileのあるフォルダに書き込む権限がありません。");
inline const QString SaveFileNoPermission = QStringLiteral(
    "Key Fileを書き換える権限がありません。");
inline const QString SaveFolderNotFound = QStringLiteral(
    "Key Fileのあるフォルダが見つかりません。");
inline const QString SaveReadOnlyDisk = QStringLiteral(
    "Key Fileのあるディスクは読み取り専用で、書き込めません。");
inline const QString SaveDiskFull = QStringLiteral("ディスクの空きが足りません。");
// Apart from SaveDiskFull, since the disk may have room left while this user's share of it is used
// up: freeing other users' space would not help.
inline const QString SaveQuotaFull = QStringLiteral(
    "ディスクの使用量が、このユーザーに許された上限に達しています。");
inline const QString SaveSizeLimit = QStringLiteral(
    "ファイルの大きさが、システムで許された上限を超えてしまいます。");
inline const QString SaveDiskError = QStringLiteral("ディスクへの書き込みでエラーが起きました。");
// Copy, when another program keeps the clipboard open (on Windows).
inline const QString ClipboardInUse = QStringLiteral(
    "他のプログラムがクリップボードを使用中のため、IDをコピーできませんでした。\n"
    "少し待ってから、もう一度「Copy」を押して下さい。");
inline const QString SaveInUse = QStringLiteral(
    "他のプログラム（ウイルス対策、バックアップ、同期のソフトやエディタなど）が"
    "Key Fileを使用中です。先にそのプログラムを閉じて下さい。");
// For errors that none of the sentences above describes; the number is all the user can pass on.
inline const QString SaveOtherError = QStringLiteral(
    "システムのエラーで書き込めませんでした（エラー番号 %1）。");
// %1 is the size the file would get, %2 the largest that can be read back. Saving beyond it would
// leave a key file that the next start refuses with KeyFileTooLarge.
inline const QString SaveTooLarge = QStringLiteral(
    "保存するとKey Fileが%1 MBになり、読み込める大きさ（%2 MBまで）を超えてしまいます。"
    "長い項目名やID、パスワードを短くして下さい。");
inline const QString SaveNotRegular = QStringLiteral(
    "保存先が通常のファイルではありません（%1）。置き換えずにそのまま残します。");
// Names the entry by its item and not by the ID at fault, so no ID appears in the message. The
// quoted 変更 is the label in Change and has to match it.
inline const QString SaveBadId = QStringLiteral(
    "項目「%1」のIDに保存できない文字が含まれています。\n"
    "「変更」でIDを直してから終了して下さい。");
inline const QString SaveBadItem = QStringLiteral(
    "項目「%1」の名前は保存できません。\n"
    "「変更」で項目名を直してから終了して下さい。");

// One program per key file
inline const QString KeyFileInUse = QStringLiteral(
    "Key Fileは、他のプログラムか他のユーザーが使用中です。\n%1\n"
    "Key Fileには手を加えずに終了します。");
inline const QString LockNotAFile = QStringLiteral(
    "ロックファイルの場所に、ファイルではないもの（フォルダなど）があります。\n%1\n"
    "それを取り除いてから起動して下さい。Key Fileには手を加えずに終了します。");
// %2 takes a whole sentence: one of the Save reasons where it fits, otherwise one of the two Lock
// reasons below.
inline const QString LockFailed = QStringLiteral(
    "ロックファイルを使えません。\n%1\n%2\n"
    "Key Fileには手を加えずに終了します。");
// Why the lock file could not be used, where no reason of a save fits.
inline const QString LockFileNoPermission = QStringLiteral(
    "ロックファイルを開く権限がありません。");
inline const QString LockOtherError = QStringLiteral(
    "システムのエラーでロックできませんでした（エラー番号 %1）。");

// Saving over a key file written by someone else
inline const QString KeyFileChangedOnDisk = QStringLiteral(
    "Key Fileが、読み込んだ後に他のプログラムによって書き換えられています。\n%1\n"
    "上書きすると、その変更は失われます。");
// For a key file that was not there at the start, where KeyFileChangedOnDisk is for one that was
// read and then altered. Both end by saying what overwriting would lose, so that OverwriteQuestion
// can follow either.
inline const QString KeyFileAppeared = QStringLiteral(
    "Vandorelの起動後に、Key Fileが作られています。\n%1\n"
    "上書きすると、そのKey Fileの内容は失われます。");
// Starts with two line ends because it is appended to one of the two texts above, which leaves an
// empty line between them. The quoted 上書きしない is the label in KeepKeyFile and must stay equal to
// it.
inline const QString OverwriteQuestion = QStringLiteral(
    "\n\nこの画面の内容で上書きしますか？\n"
    "「上書きしない」を選ぶと、Key Fileはそのまま残り、この画面も開いたままになります。");
inline const QString OverwriteKeyFile = QStringLiteral("上書きする");
inline const QString KeepKeyFile = QStringLiteral("上書きしない");

// The command line and the start-up, printed on the terminal
inline const QString Usage = QStringLiteral(
    "使い方: vandorel [オプション]\n"
    "ログインパスワードで守られた、項目とIDの一覧を開きます。\n"
    "一覧（List.dat）はプログラムと同じフォルダーに保存されます。\n"
    "\n"
    "  -h, --help     この使い方を表示して終了します\n"
    "  -v, --version  バージョンを表示して終了します\n"
    "\n"
    "Qt の標準オプション（-platform、-style など）も使えます。\n");
// The terminal texts carry their own final line end, which the dialog texts do not. The command
// line test spells this sentence out in full, so a change here needs the same change there.
inline const QString UnknownArgument = QStringLiteral(
    "vandorel: 「%1」は使えないオプションです。使い方は vandorel --help で表示できます。\n");
inline const QString OutputNotWritten = QStringLiteral(
    "vandorel: 標準出力に書き込めませんでした。\n");
// %1 takes either the list of what was tried or NoDisplaySet. With both displays failing, it reads
// DISPLAY=:7、WAYLAND_DISPLAY=wayland-9.
inline const QString NoDisplay = QStringLiteral(
    "vandorel: 画面に接続できないため起動できません（%1）。"
    "デスクトップの中から起動するか、DISPLAY / WAYLAND_DISPLAY を確かめて下さい。\n");
// What was tried, joined by ListSeparator, in NoDisplay's %1
inline const QString TriedPlatform = QStringLiteral("Qt のプラットフォーム %1");
inline const QString TriedX = QStringLiteral("DISPLAY=%1");
inline const QString TriedWayland = QStringLiteral("WAYLAND_DISPLAY=%1");
inline const QString ListSeparator = QStringLiteral("、");
// Takes the place of the list in NoDisplay when there was nothing to try.
inline const QString NoDisplaySet = QStringLiteral(
    "DISPLAY も WAYLAND_DISPLAY も設定されていません");
inline const QString NoJapaneseFont = QStringLiteral(
    "vandorel: 日本語のフォントが見つからないため、画面の文字が四角で表示されます。"
    "fonts-vlgothic パッケージを入れて下さい（sudo apt install fonts-vlgothic）。\n");

// Names a screen reader speaks for controls that show no text of their own
inline const QString NameItemList = QStringLiteral("項目の一覧");
inline const QString NameCandidateList = QStringLiteral("ID候補の一覧");
// The button itself shows only TakeCandidate, the two characters <<, which say nothing when read
// aloud.
inline const QString NameTakeCandidate = QStringLiteral("候補をIDへ");
inline const QString NameLengthSpin = QStringLiteral("字数");
inline const QString NameStepUp = QStringLiteral("増やす");
inline const QString NameStepDown = QStringLiteral("減らす");
inline const QString NameIcon = QStringLiteral("Vandorel のアイコン");
// Also says that a click copies, which a listener could not learn from the ID alone.
inline const QString NameIdShown = QStringLiteral("選択した項目のID（クリックでコピー）");

}   // namespace text
