// The user's own files that the program edits, from any bytes, in a scratch program
// folder. The input is cut at 0xFF bytes: Default, the registry Include/UserMacros,
// MacroList.df, the lines of the start-up decoration (code page 932), a title, and a
// byte that picks the registry entry to remove.
//
// Default: writing the start-up decoration's block keeps every byte outside the block
// (the old block's place, or the end), writing it again is stable, and taking it out
// gives back the file as it was; adding the registry's #INCLUDE keeps every byte before
// it. The registry: a save registers one new file once and includes the registry from
// Default once; a rename changes only the macro's #HEAD line; a removal takes the entry
// out; none of them touches a file outside Macro/ (Default is one).

#include <QDir>
#include <QFile>

#include "FuzzSupport.h"
#include "core/ProgramFolder.h"
#include "engine/DecorationMacro.h"
#include "engine/UserDefault.h"
#include "engine/UserMacros.h"
#include "macro/TextFile.h"
#include "macro/WorkingFiles.h"

using namespace glimtex;

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// Where the start-up decoration's block stands in the bytes of Default, found line by
// line; a line ends at CR LF, at a lone LF or at a lone CR.
struct Block {
    enum class Kind { None, Whole, Broken } kind = Kind::None;
    qsizetype begin = 0;  // the first marker line's start
    qsizetype end = 0;    // after the last marker line and its line end
    bool addedLineEnd = false;
};

Block FindBlock(const QByteArray& bytes) {
    Block block;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype textEnd = start;
        while (textEnd < bytes.size() && bytes[textEnd] != '\r' && bytes[textEnd] != '\n') {
            ++textEnd;
        }
        qsizetype next = textEnd;
        if (bytes.mid(textEnd, 2) == kLineEnd) {
            next += 2;
        } else if (textEnd < bytes.size()) {
            next += 1;
        }
        const QString text = TextFile::Decode(bytes.mid(start, textEnd - start));
        if (block.kind == Block::Kind::None) {
            if (text == UserDefault::kBlockBegin ||
                text == UserDefault::kBlockBeginAfterAddedLineEnd) {
                block = {Block::Kind::Broken, start, 0,
                         text == UserDefault::kBlockBeginAfterAddedLineEnd};
            }
        } else if (text == UserDefault::kBlockEnd) {
            block.kind = Block::Kind::Whole;
            block.end = next;
            return block;
        }
        start = next;
    }
    return block;
}

QByteArray ReadFile(const QString& name) {
    QFile file(QDir(fuzz::ScratchFolder()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void CheckBlock(const ProgramFolder& folder, const QByteArray& before, const QStringList& lines) {
    UserDefault file(folder, QString());
    if (file.Load() != UserDefault::Problem::None || file.Bytes() != before) {
        fuzz::Fail("a plain Default did not load as it is");
    }
    const Block old = FindBlock(before);
    if (file.HasBlock() != (old.kind != Block::Kind::None)) fuzz::Fail("a block seen otherwise");
    if (file.SetBlock(lines) == UserDefault::Problem::BlockBroken) {
        if (old.kind != Block::Kind::Broken) fuzz::Fail("a block called broken that is not");
        if (file.Bytes() != before) fuzz::Fail("a broken block changed Default");
        return;
    }
    if (old.kind == Block::Kind::Broken) fuzz::Fail("a broken block was written over");
    // What stands outside the block, before and after it.
    const QByteArray head = old.kind == Block::Kind::Whole ? before.left(old.begin) : before;
    const QByteArray tail = old.kind == Block::Kind::Whole ? before.mid(old.end) : QByteArray();
    const QByteArray written = file.Bytes();
    if (!written.startsWith(head) || !written.endsWith(tail) ||
        written.size() <= head.size() + tail.size()) {
        fuzz::Fail("writing the block changed a byte outside it");
    }
    if (!file.HasBlock()) fuzz::Fail("the block written is not found");
    if (file.SetBlock(lines) != UserDefault::Problem::None || file.Bytes() != written) {
        fuzz::Fail("writing the same block again changed Default");
    }
    if (file.SetBlock(lines + QStringList{QStringLiteral("Select.MojiSize = 5")}) !=
            UserDefault::Problem::None ||
        !file.Bytes().startsWith(head) || !file.Bytes().endsWith(tail)) {
        fuzz::Fail("writing another block changed a byte outside it");
    }
    bool removed = false;
    if (file.RemoveBlock(&removed) != UserDefault::Problem::None || !removed) {
        fuzz::Fail("the block written cannot be taken out");
    }
    QByteArray expected = before;
    if (old.kind == Block::Kind::Whole) {
        qsizetype begin = old.begin;
        if (old.addedLineEnd && before.left(begin).endsWith(kLineEnd)) begin -= kLineEnd.size();
        expected = before.left(begin) + tail;
    }
    if (file.Bytes() != expected) fuzz::Fail("taking the block out left other bytes");
}

void CheckInclude(const ProgramFolder& folder, const QByteArray& before) {
    UserDefault file(folder, QString());
    file.Load();
    if (file.Includes(UserMacros::kRegistryName)) return;
    file.AddInclude(UserMacros::kRegistryName);
    if (!file.Bytes().startsWith(before)) fuzz::Fail("adding the #INCLUDE changed Default");
    if (!file.Includes(UserMacros::kRegistryName)) fuzz::Fail("the #INCLUDE added is not seen");
}

void CheckRegistry(const ProgramFolder& folder, const QByteArray& before, const QString& title,
                   const QStringList& lines, int removedEntry) {
    UserMacros macros(folder, QString());
    const QStringList files = macros.Files();
    const QString description = QStringLiteral("説明");
    const UserMacros::Outcome saved =
        macros.Save(title, description, SavedMacroText(title, description, lines));
    const QString file = macros.SavedFile();
    const QByteArray afterSave = ReadFile(QStringLiteral("Default"));
    if (saved != UserMacros::Outcome::Done) {
        if (afterSave != before || macros.Files() != files) {
            fuzz::Fail("a save that was refused changed Default or the registry");
        }
    } else {
        if (macros.Files() != files + QStringList{file} || files.contains(file)) {
            fuzz::Fail("a save did not register one new file, once");
        }
        if (!afterSave.startsWith(before)) fuzz::Fail("a save changed Default's bytes");
        UserDefault reread(folder, QString());
        reread.Load();
        if (!reread.Includes(UserMacros::kRegistryName)) fuzz::Fail("Default does not include");
        if (macros.Save(title + u'2', description, QStringLiteral("#HEAD \"a\",\"b\"\r\n")) ==
                UserMacros::Outcome::Done &&
            ReadFile(QStringLiteral("Default")) != afterSave) {
            fuzz::Fail("a second save changed Default again");
        }
        // A rename writes the #HEAD line again, the first line here; the rest stays.
        const QString macroName = QStringLiteral("Macro/") + file;
        const QByteArray macro = ReadFile(macroName);
        if (macros.Rename(file, title + u'3', description) == UserMacros::Outcome::Done &&
            ReadFile(macroName).mid(ReadFile(macroName).indexOf('\n')) !=
                macro.mid(macro.indexOf('\n'))) {
            fuzz::Fail("a rename changed more than the #HEAD line");
        }
        QStringList left = macros.Files();
        left.removeAll(file);
        if (macros.Remove(file) != UserMacros::Outcome::Done || macros.Files() != left ||
            QFile::exists(QDir(fuzz::ScratchFolder()).filePath(macroName))) {
            fuzz::Fail("a saved macro was not removed");
        }
    }

    // Whatever the registry names, a rename or a removal edits nothing outside Macro/.
    const QByteArray current = ReadFile(QStringLiteral("Default"));
    if (!files.isEmpty()) {
        const QString entry = files[removedEntry % files.size()];
        macros.Rename(entry, QStringLiteral("題"), description);
        macros.Remove(entry);
    }
    if (ReadFile(QStringLiteral("Default")) != current) {
        fuzz::Fail("a registry entry led outside Macro/");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureApplication();
    fuzz::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts = fuzz::Parts(data, size);
    const QByteArray before = parts.value(0);
    fuzz::WriteFile(QStringLiteral("Default"), before);
    fuzz::WriteFile(QStringLiteral("Include/") + UserMacros::kRegistryName, parts.value(1));
    fuzz::WriteFile(WorkingFiles::kMacroList, parts.value(2));
    QDir macroFolder(QDir(fuzz::ScratchFolder()).filePath(QStringLiteral("Macro")));
    for (const QString& name : macroFolder.entryList(QDir::Files | QDir::Hidden)) {
        macroFolder.remove(name);
    }
    // The block holds statements, which never start a line with "//" as its markers do.
    QStringList lines;
    for (const QString& line : TextFile::SplitLines(TextFile::Decode(parts.value(3)))) {
        if (!line.startsWith(QStringLiteral("//"))) lines << line;
    }
    QString title = TextFile::Decode(parts.value(4));
    if (title.isEmpty()) title = QStringLiteral("私の見出し");
    const int removedEntry = parts.value(5).isEmpty() ? 0 : static_cast<uint8_t>(parts[5][0]);

    const ProgramFolder folder(fuzz::ScratchFolder());
    CheckBlock(folder, before, lines);
    CheckInclude(folder, before);
    CheckRegistry(folder, before, title, lines, removedEntry);
    return 0;
}
