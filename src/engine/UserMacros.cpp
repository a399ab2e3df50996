/*
 * Keeps the user's saved macros in step across three files: the macro's own file in Macro/, the
 * registry that lists it, and MacroList.df, plus one include line in Default. Save creates the
 * macro file under a free name, rewrites the registry with it, adds the registry's include to
 * Default if it is missing, then appends the picker entry; a failing step removes what the earlier
 * steps wrote. Rename rewrites the file's #HEAD line and its list entries. Remove rewrites the
 * registry, deletes the file and drops its entries. Each of the three holds MacroRunLock
 * throughout, and Notice reads uncarried_ and defaultProblem_ as the last call left them.
 */
#include "engine/UserMacros.h"

#include <QDir>
#include <QFile>

#include "engine/MacroRunLock.h"
#include "engine/RegisteredMacros.h"
#include "engine/Startup.h"
#include "macro/QuotedValue.h"
#include "macro/SafeFile.h"
#include "macro/TextFile.h"
#include "macro/TextUtil.h"
#include "macro/WorkingFiles.h"

namespace glimtex {

namespace {

// The trailing space is part of the prefix: Files matches trimmed lines that start with it, and
// WriteRegistry writes it before each quoted name.
const QString kAddItem = QStringLiteral("#ADDITEM ");
const QString kRegistryHeader = QStringLiteral(
    "// 「マクロとして保存」で保存した装飾の登録です。Default が #INCLUDE で読み込みます。");
// Counted in QChar units: a character outside the basic plane is two surrogates, each turned into
// "_", so it uses two of the forty.
constexpr int kMaxFileNameLength = 40;
// A title may hold no comma: the lists cut their fields at commas.
const QString kRefusedInTitle = QStringLiteral(",");

// Whether the registry's entry names a file of Macro/ itself, in characters the
// registry can be written in again. The program registers only such names; an entry
// edited to lead elsewhere ("../Default") or holding bytes that are no character is
// none of the user's saved macros, so that renaming or removing it never writes or
// deletes a file outside Macro/, and a save, which writes the registry again, never
// changes what another entry names.
bool NamesFileInMacroFolder(const QString& file) {
    // For example "Red" passes, while "", "..", "sub/Red" and "..\\Default" are refused.
    return !file.isEmpty() && file != u"." && file != u".." && !file.contains(u'/') &&
           !file.contains(u'\\') && !file.contains(QChar::ReplacementCharacter);
}

// Gives "Red","Title","Text" for file Red: the file name comes first, which is the field
// RewriteListEntries matches on.
QString EntryLine(const QString& file, const QString& title, const QString& description) {
    return QStringLiteral("\"%1\",\"%2\",\"%3\"").arg(file, title, description);
}

QString HeadLine(const QString& title, const QString& description) {
    return QStringLiteral("#HEAD \"%1\",\"%2\"").arg(title, description);
}

}  // namespace

// Trims first, so a description of only spaces also gets the plain one.
QString SavedDescription(const QString& typed) {
    const QString description = typed.trimmed();
    return description.isEmpty() ? QStringLiteral("自分で保存した装飾です。") : description;
}

int RemoveUserFileLeftovers(const ProgramFolder& folder) {
    return SafeFile::RemoveTemporaries(folder.Path(), {QStringLiteral("Default")}) +
           SafeFile::RemoveTemporaries(folder.IncludeFile(QString()), {UserMacros::kRegistryName}) +
           SafeFile::RemoveTemporaries(folder.MacroFile(QString()), {});
}

// Every character adds one to the name, so "macro" is returned only for an empty title. "A b!"
// gives "A_b_". The check runs before adding, so the name stops at exactly 40.
QString MacroFileNameFor(const QString& title) {
    QString name;
    for (const QChar c : title) {
        if (name.size() == kMaxFileNameLength) break;
        name += c.isLetterOrNumber() && !c.isSurrogate() ? c : QChar(u'_');
    }
    return name.isEmpty() ? QStringLiteral("macro") : name;
}

UserMacros::UserMacros(const ProgramFolder& folder, const QString& installedDefault)
    : folder_(folder), default_(folder, installedDefault) {}

QString UserMacros::RegistryPath() const { return folder_.IncludeFile(kRegistryName); }

// A missing or unreadable registry gives an empty list. Entries that fail NamesFileInMacroFolder
// are skipped, and duplicates are kept.
QStringList UserMacros::Files() const {
    QStringList files;
    const auto lines = TextFile::ReadLines(RegistryPath());
    if (!lines) return files;
    for (const QString& line : *lines) {
        const QString text = line.trimmed();
        if (text.startsWith(kAddItem) && NamesFileInMacroFolder(FirstQuoted(text))) {
            files << FirstQuoted(text);
        }
    }
    return files;
}

// Checked in order: empty title, title characters (commas included), description characters, then
// clashes. A clash is an exact match with another registered macro's title. Rename passes its own
// file, so keeping a title is allowed. Save passes an empty name, so any match is refused.
UserMacros::Outcome UserMacros::CheckTitle(const QString& title, const QString& description,
                                           const QString& ownFile) {
    if (title.trimmed().isEmpty()) return Outcome::TitleEmpty;
    uncarried_ = QuotedValue::Uncarried(title, kRefusedInTitle);
    if (!uncarried_.isEmpty()) return Outcome::TitleUncarried;
    uncarried_ = QuotedValue::Uncarried(description);
    if (!uncarried_.isEmpty()) return Outcome::DescriptionUncarried;
    for (const RegisteredMacro& macro : ReadRegisteredMacros(folder_)) {
        if (macro.title == title && macro.file != ownFile) return Outcome::TitleTaken;
    }
    return Outcome::Done;
}

// Always writes the header and then every name with CRLF line ends, replacing the whole file. The
// mkpath makes the Include folder on a first save.
UserMacros::Outcome UserMacros::WriteRegistry(const QStringList& files) const {
    QString text = kRegistryHeader + QStringLiteral("\r\n");
    for (const QString& file : files) text += kAddItem + u'"' + file + QStringLiteral("\"\r\n");
    QDir().mkpath(QFileInfo(RegistryPath()).absolutePath());
    switch (SafeFile::Replace(RegistryPath(), TextFile::Encode(text))) {
        case SafeFile::Status::Ok:
            return Outcome::Done;
        case SafeFile::Status::Link:
        case SafeFile::Status::NotRegular:
            return Outcome::RegistryUnsafe;
        default:
            return Outcome::Failed;
    }
}

// A line matches when the first quoted value before its first comma is the file, e.g.
// "Red","Old","x" for Red. With a title it becomes the new entry; with an empty title it is
// dropped. A missing list gives false.
bool UserMacros::RewriteListEntries(const QString& file, const QString& title,
                                    const QString& description) const {
    const QString path = folder_.File(WorkingFiles::kMacroList);
    const auto lines = TextFile::ReadLines(path);
    if (!lines) return false;
    QStringList kept;
    for (const QString& line : *lines) {
        if (FirstQuoted(TextBefore(line, QStringLiteral(","))) != file) {
            kept << line;
        } else if (!title.isEmpty()) {
            kept << EntryLine(file, title, description);
        }
    }
    // When no line matched, nothing is written and the result is true.
    return kept == *lines || TextFile::WriteLines(path, kept);
}

UserMacros::Outcome UserMacros::Save(const QString& title, const QString& description,
                                     const QString& macroText) {
    // Cleared first, so after any outcome but Done SavedFile() is empty.
    savedFile_.clear();
    const MacroRunLock lock(folder_);
    if (!lock.Held()) return Outcome::Busy;
    if (const Outcome checked = CheckTitle(title, description, QString());
        checked != Outcome::Done) {
        return checked;
    }
    // Default and the registry are checked before anything is written, so a refusal leaves no file
    // behind.
    defaultProblem_ = default_.Load();
    if (defaultProblem_ != UserDefault::Problem::None) return Outcome::DefaultRefused;
    const QStringList files = Files();
    switch (SafeFile::Inspect(RegistryPath())) {
        case SafeFile::Status::Link:
        case SafeFile::Status::NotRegular:
            return Outcome::RegistryUnsafe;
        default:
            break;
    }

    // The macro file: the title's name, or the first free one after it. A name the
    // registry already holds is not free even when its file is gone (deleted by hand):
    // each entry stands for one saved macro, and the new one must not take on the
    // entry of one that is gone.
    QDir().mkpath(folder_.MacroFile(QString()));
    const QByteArray bytes = TextFile::Encode(macroText);
    const QString base = MacroFileNameFor(title);
    QString file;
    // Tries base, base-2 and so on up to base-1000. Names already in the registry are skipped.
    // Exists moves on to the next name, and any other status stops with Failed. If "Red" exists,
    // the file is "Red-2".
    for (int n = 1; n <= 1000 && file.isEmpty(); ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n);
        if (files.contains(name)) continue;
        const SafeFile::Status status = SafeFile::CreateNew(folder_.MacroFile(name), bytes);
        if (status == SafeFile::Status::Ok) {
            file = name;
        } else if (status != SafeFile::Status::Exists) {
            return Outcome::Failed;
        }
    }
    if (file.isEmpty()) return Outcome::Failed;

    // Registered in the registry, then Default includes it; what fails takes back what
    // was written before it.
    if (const Outcome written = WriteRegistry(files + QStringList{file});
        written != Outcome::Done) {
        // The registry was not written, so only the new file is taken back.
        QFile::remove(folder_.MacroFile(file));
        return written;
    }
    // Default is changed only the first time; later saves find the include line and leave it as it
    // is.
    if (!default_.Includes(kRegistryName)) {
        default_.AddInclude(kRegistryName);
        defaultProblem_ = default_.Save();
        if (defaultProblem_ != UserDefault::Problem::None) {
            // Puts back the registry as it was before this save, then deletes the new file.
            WriteRegistry(files);
            QFile::remove(folder_.MacroFile(file));
            return Outcome::DefaultRefused;
        }
    }
    // Listed at once: the picker reads MacroList.df.
    TextFile::AppendLine(folder_.File(WorkingFiles::kMacroList),
                         EntryLine(file, title, description));
    savedFile_ = file;
    return Outcome::Done;
}

UserMacros::Outcome UserMacros::Rename(const QString& file, const QString& title,
                                       const QString& description) {
    const MacroRunLock lock(folder_);
    if (!lock.Held()) return Outcome::Busy;
    // Only registry entries can be renamed; bundled macros are refused here.
    if (!IsOwn(file)) return Outcome::NotOwn;
    if (const Outcome checked = CheckTitle(title, description, file); checked != Outcome::Done) {
        return checked;
    }
    const QString path = folder_.MacroFile(file);
    const SafeFile::ReadResult read =
        SafeFile::Read(path, TextFile::kMaxFileBytes, SafeFile::Links::Refuse);
    // Links are refused and the read is capped at TextFile::kMaxFileBytes; any other status is
    // Failed.
    if (read.status != SafeFile::Status::Ok) return Outcome::Failed;
    // The #HEAD line is replaced where it stands; every other byte stays.
    QByteArray bytes = read.bytes;
    const QByteArray head = TextFile::Encode(HeadLine(title, description));
    // Finds the first "#HEAD" anywhere and replaces the whole line around it. The scan stops at CR
    // or LF, so the line end stays. In "x\r\n#HEAD \"A\",\"B\"\r\n", start lands after \n and end
    // on the following \r.
    const qsizetype at = bytes.indexOf("#HEAD");
    if (at < 0) {
        // Without a #HEAD line, the new one goes first, followed by CRLF.
        bytes.prepend(head + "\r\n");
    } else {
        qsizetype start = at;
        while (start > 0 && bytes[start - 1] != '\n' && bytes[start - 1] != '\r') --start;
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        bytes.replace(start, end - start, head);
    }
    // The macro file is written before the list, so a list failure reports Failed with the new
    // #HEAD already in place.
    if (SafeFile::Replace(path, bytes) != SafeFile::Status::Ok) return Outcome::Failed;
    return RewriteListEntries(file, title, description) ? Outcome::Done : Outcome::Failed;
}

UserMacros::Outcome UserMacros::Remove(const QString& file) {
    const MacroRunLock lock(folder_);
    if (!lock.Held()) return Outcome::Busy;
    QStringList files = Files();
    // Entries filtered out by Files count as not own, so such an entry never leads to a deletion.
    if (!files.contains(file)) return Outcome::NotOwn;
    files.removeAll(file);
    // The registry is rewritten before the file is deleted, so a failed write leaves the macro
    // registered and its file in place.
    if (const Outcome written = WriteRegistry(files); written != Outcome::Done) return written;
    QFile::remove(folder_.MacroFile(file));
    return RewriteListEntries(file, QString(), QString()) ? Outcome::Done : Outcome::Failed;
}

QString UserMacros::Notice(Outcome outcome) const {
    switch (outcome) {
        // Done has no notice and falls through to the empty string.
        case Outcome::Done:
            break;
        case Outcome::TitleEmpty:
            return QStringLiteral("題名を入れてください");
        case Outcome::TitleUncarried:
            // uncarried_ holds the characters found by the last CheckTitle, from the title or the
            // description.
            return QStringLiteral("題名に使えない文字があります：") +
                   QuotedValue::Listed(uncarried_);
        case Outcome::DescriptionUncarried:
            return QStringLiteral("説明に使えない文字があります：") +
                   QuotedValue::Listed(uncarried_);
        case Outcome::TitleTaken:
            return QStringLiteral("同じ題名のマクロがもう登録されています。別の題名にしてください");
        case Outcome::NotOwn:
            return QStringLiteral("付属のマクロは名前を変えたり削除したりできません");
        case Outcome::DefaultRefused:
            return default_.Notice(defaultProblem_);
        case Outcome::RegistryUnsafe:
            return QStringLiteral(
                       "登録ファイルが普通のファイルではないため、書き換えませんでした：") +
                   QDir::toNativeSeparators(RegistryPath());
        case Outcome::Busy:
            return kFolderBusyMessage;
        case Outcome::Failed:
            return QStringLiteral("マクロのファイルを書き込めませんでした：") +
                   QDir::toNativeSeparators(folder_.MacroFile(QString()));
    }
    return QString();
}

}  // namespace glimtex
