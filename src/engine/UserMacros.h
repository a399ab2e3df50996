#pragma once

#include <QString>
#include <QStringList>

#include "core/ProgramFolder.h"
#include "engine/UserDefault.h"

namespace glimtex {

// The macros the user saved from the windows. Each is a file of its own in Macro/,
// registered by a line #ADDITEM in the registry file Include/UserMacros, which the
// user's Default includes (the program adds that one line to Default the first time).
// So they are listed after every start, and a save also adds them to MacroList.df at
// once. Only macros the registry names can be renamed or removed: the bundled ones
// stay. Every change holds the program folder's run lock.
class UserMacros {
  public:
    static inline const QString kRegistryName = QStringLiteral("UserMacros");

    enum class Outcome {
        Done,
        TitleEmpty,
        TitleUncarried,  // the title holds a character a macro cannot carry
        DescriptionUncarried,
        TitleTaken,      // another registered macro has the title
        NotOwn,          // not a macro the user saved
        DefaultRefused,  // Default cannot be written: see DefaultNotice()
        RegistryUnsafe,  // the registry is a link or not a plain file
        Busy,            // another run kept the program folder
        Failed,          // a file could not be written
    };

    // installedDefault: the Default installed with the program, never written.
    UserMacros(const ProgramFolder& folder, const QString& installedDefault);

    // The macro files the registry names, in its order.
    QStringList Files() const;
    bool IsOwn(const QString& file) const { return Files().contains(file); }

    // Writes the macro text into a new file of Macro/ named after the title (never
    // over another file) and registers it. The file's name is in SavedFile().
    Outcome Save(const QString& title, const QString& description, const QString& macroText);
    // Gives a saved macro a new title and description, in its #HEAD line and in
    // MacroList.df.
    Outcome Rename(const QString& file, const QString& title, const QString& description);
    // Takes a saved macro out of the registry and MacroList.df and deletes its file.
    Outcome Remove(const QString& file);

    const QString& SavedFile() const { return savedFile_; }
    // The notice for an outcome other than Done.
    QString Notice(Outcome outcome) const;

  private:
    QString RegistryPath() const;
    // Refuses a title or description that cannot be registered; what it cannot carry
    // is kept for the notice.
    Outcome CheckTitle(const QString& title, const QString& description, const QString& ownFile);
    Outcome WriteRegistry(const QStringList& files) const;
    // Rewrites the entries of MacroList.df for one file: with a new title and
    // description, or none when the title is empty.
    bool RewriteListEntries(const QString& file, const QString& title,
                            const QString& description) const;

    ProgramFolder folder_;
    UserDefault default_;
    QString savedFile_;
    QString uncarried_;
    UserDefault::Problem defaultProblem_ = UserDefault::Problem::None;
};

// The description a saved macro gets: the one typed, or a plain one when none was, so
// that the picker always has one to show.
QString SavedDescription(const QString& typed);

// Removes the temporary files that a save, rename or removal of a macro, or a change
// of Default, leaves behind when it is killed: beside Default, beside the registry,
// and in Macro/ (the files it creates and replaces there). Only for a run that owns
// the program folder. Returns how many were removed.
int RemoveUserFileLeftovers(const ProgramFolder& folder);

// A file name for a macro titled so: its letters and digits, other characters as
// "_", at most 40 of them; "macro" when nothing is left.
QString MacroFileNameFor(const QString& title);

}  // namespace glimtex
