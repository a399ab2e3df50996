/*
 * Changes the start block of the user's Default while holding the program folder's run lock. Make
 * and Undo each take the lock, load Default again, change the block and save. They stop at the
 * first problem and keep it in problem_, so that Notice can name it. Made only loads Default and
 * looks for the block, without taking the lock.
 */
#include "engine/StartDecoration.h"

#include "engine/MacroRunLock.h"
#include "engine/Startup.h"

namespace glimtex {

StartDecoration::StartDecoration(const ProgramFolder& folder, const QString& installedDefault)
    : folder_(folder), default_(folder, installedDefault) {}

StartDecoration::Outcome StartDecoration::Make(const QStringList& statements) {
    const MacroRunLock lock(folder_);
    // When the lock is not held, Default is neither read nor written.
    if (!lock.Held()) return Outcome::Busy;
    problem_ = default_.Load();
    if (problem_ == UserDefault::Problem::None) problem_ = default_.SetBlock(statements);
    if (problem_ == UserDefault::Problem::None) problem_ = default_.Save();
    return problem_ == UserDefault::Problem::None ? Outcome::Done : Outcome::DefaultRefused;
}

StartDecoration::Outcome StartDecoration::Undo() {
    const MacroRunLock lock(folder_);
    if (!lock.Held()) return Outcome::Busy;
    bool removed = false;
    problem_ = default_.Load();
    if (problem_ == UserDefault::Problem::None) problem_ = default_.RemoveBlock(&removed);
    // Save is called only when a block came out, so an undo with nothing to remove leaves Default
    // as it is.
    if (problem_ == UserDefault::Problem::None && removed) problem_ = default_.Save();
    if (problem_ != UserDefault::Problem::None) return Outcome::DefaultRefused;
    return removed ? Outcome::Done : Outcome::NothingToUndo;
}

bool StartDecoration::Made() {
    return default_.Load() == UserDefault::Problem::None && default_.HasBlock();
}

QString StartDecoration::Notice(Outcome outcome) const {
    switch (outcome) {
        case Outcome::Done:
            break;
        case Outcome::NothingToUndo:
            return QStringLiteral("起動時の装飾は設定されていません");
        case Outcome::Busy:
            return kFolderBusyMessage;
        case Outcome::DefaultRefused:
            return default_.Notice(problem_);
    }
    return QString();
}

}  // namespace glimtex
