#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/ProgramFolder.h"

namespace glimtex {

// The start-up macro Default of the program folder, as the user's own file. The
// program changes it in two ways only, and keeps every byte the user wrote: it adds
// a line at the end, and it writes, replaces or removes one block of its own between
// two marker lines. A Default that is a link or not a plain file, that cannot be
// read, or that is the installed one, is never written.
class UserDefault {
  public:
    enum class Problem {
        None,
        Link,         // a symbolic link, or a file with another name
        NotPlain,     // a folder, device or the like
        Unreadable,   // cannot be read, or larger than any macro is read
        Installed,    // the Default installed with the program
        BlockBroken,  // the block's first marker line without its last
        WriteFailed,
    };

    // The marker lines of the block: the first in its two forms (the second when the
    // line end before it was added with the block, because Default did not end with
    // one), then the last.
    static const QString kBlockBegin;
    static const QString kBlockBeginAfterAddedLineEnd;
    static const QString kBlockEnd;

    // installedDefault: the path of the installed Default, or empty.
    UserDefault(const ProgramFolder& folder, const QString& installedDefault);

    // Reads the file; a missing Default reads as an empty one, which saving creates.
    Problem Load();
    const QByteArray& Bytes() const { return bytes_; }

    // Whether a line "#INCLUDE "name"" stands in it, and adds one at the end.
    bool Includes(const QString& name) const;
    void AddInclude(const QString& name);

    bool HasBlock() const;
    // Writes the block with these lines in place of the one written before, or at the
    // end. BlockBroken, changing nothing, when the block has lost its last marker.
    Problem SetBlock(const QStringList& lines);
    // Takes the block out, with the line end added before it. False when there was none.
    Problem RemoveBlock(bool* removed);

    // Writes the file when it changed, whole, in one step.
    Problem Save();

    QString Path() const { return path_; }
    // The notice for a problem, naming the file.
    QString Notice(Problem problem) const;

  private:
    struct Span {
        qsizetype begin = -1;  // where the first marker line starts
        qsizetype end = -1;    // just after the last marker line and its line end
        bool addedLineEnd = false;
    };
    Span FindBlock() const;
    // The bytes with a line end after them when they do not end with one.
    QByteArray EndedBytes() const;

    QString path_;
    QString installedDefault_;
    QByteArray bytes_;
    QByteArray loaded_;
    bool exists_ = false;
};

}  // namespace glimtex
