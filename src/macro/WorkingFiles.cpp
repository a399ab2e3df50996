/*
 * Helpers over the program folder's working files: recognising a path as one of them, emptying the
 * define table and macro list, loading the work file from a macro, and checking the folder's files
 * and leftovers before a run. Each working file's path comes from folder.File(name), and reads and
 * writes go through SafeFile and TextFile.
 */
#include "macro/WorkingFiles.h"

#include <QFileInfo>
#include <algorithm>

#include "macro/TextFile.h"

namespace glimtex::WorkingFiles {

bool IsWorkingFile(const ProgramFolder& folder, const QString& path, const QString& name) {
    // canonicalFilePath is empty when the working file does not exist, so a missing file never
    // matches by name; the device-and-inode test below is then false as well.
    const QString working = QFileInfo(folder.File(name)).canonicalFilePath();
    if (!working.isEmpty() && QFileInfo(path).canonicalFilePath() == working) return true;
    // Another name for the same file (a hard link) is the same file all the same.
    return SafeFile::SameFile(path, folder.File(name));
}

bool IsAnyWorkingFile(const ProgramFolder& folder, const QString& path) {
    return std::ranges::any_of(
        kAll, [&](const QString& name) { return IsWorkingFile(folder, path, name); });
}

bool EmptyDefineTable(const ProgramFolder& folder) {
    return TextFile::Truncate(folder.File(kDefineTable));
}

bool EmptyMacroList(const ProgramFolder& folder) {
    return TextFile::Truncate(folder.File(kMacroList));
}

bool LoadWorkFile(const ProgramFolder& folder, const QString& macroPath) {
    return TextFile::CopyFile(macroPath, folder.File(kWorkFile));
}

QString FirstUnsafe(const ProgramFolder& folder) {
    for (const QString& name : kAll) {
        const SafeFile::Status status = SafeFile::Inspect(folder.File(name));
        // A missing file passes here; only a link or a non-plain file in a working file's place is
        // reported, the first one in kAll order.
        if (status == SafeFile::Status::Link || status == SafeFile::Status::NotRegular) {
            return name;
        }
    }
    return QString();
}

int RemoveLeftovers(const ProgramFolder& folder) {
    // ".bundled" joins the working file names, so its temporaries are removed as well.
    return SafeFile::RemoveTemporaries(folder.Path(),
                                       kAll + QStringList{QStringLiteral(".bundled")});
}

SafeFile::Status LoadWork(const ProgramFolder& folder, const QString& macroPath, qint64 maxBytes) {
    const SafeFile::ReadResult macro = TextFile::ReadUserFile(macroPath, maxBytes);
    if (macro.status != SafeFile::Status::Ok) return macro.status;
    const SafeFile::Status written = SafeFile::Replace(folder.File(kWorkFile), macro.bytes);
    // Buf.df that cannot be written, whatever the reason, is a failure of the folder.
    return written == SafeFile::Status::Ok ? written : SafeFile::Status::Failed;
}

bool LoadWorkBytes(const ProgramFolder& folder, const QByteArray& bytes) {
    return SafeFile::Replace(folder.File(kWorkFile), bytes) == SafeFile::Status::Ok;
}

}  // namespace glimtex::WorkingFiles
