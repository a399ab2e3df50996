#pragma once

#include <QString>
#include <optional>

#include "core/ProgramFolder.h"
#include "engine/MacroRunLock.h"

namespace glimtex {

// Why a run may not use the program folder's working files.
struct FolderRefusal {
    enum class Reason {
        Busy,               // another run kept the folder for the whole wait
        LockUnsafe,         // Run.lock is a link or not a plain file
        Unwritable,         // the lock file cannot be made: the folder cannot be written
        WorkingFileUnsafe,  // a working file is a link or not a plain file
    };
    Reason reason;
    QString file;  // the file at fault, for the two unsafe reasons
};

// Nothing when the lock is held and every working file is safe to write; otherwise
// why not. The one place that decides whether a run may go on in the folder.
std::optional<FolderRefusal> RefusalToUse(const MacroRunLock& lock, const ProgramFolder& folder);

}  // namespace glimtex
