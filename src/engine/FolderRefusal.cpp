/*
 * Decides whether a run may use the program folder: the lock's state is checked first, and only a
 * held lock lets the working files be checked, so the first problem found becomes the refusal.
 */
#include "engine/FolderRefusal.h"

#include "macro/WorkingFiles.h"

namespace glimtex {

std::optional<FolderRefusal> RefusalToUse(const MacroRunLock& lock, const ProgramFolder& folder) {
    switch (lock.Status()) {
        case MacroRunLock::State::Held:
            break;
        case MacroRunLock::State::Busy:
            return FolderRefusal{FolderRefusal::Reason::Busy, {}};
        case MacroRunLock::State::Unsafe:
            return FolderRefusal{FolderRefusal::Reason::LockUnsafe, MacroRunLock::kFileName};
        case MacroRunLock::State::Failed:
            return FolderRefusal{FolderRefusal::Reason::Unwritable, {}};
    }
    // Reached only with the lock held; an empty name means no working file was found unsafe, so
    // the run may go on.
    const QString unsafe = WorkingFiles::FirstUnsafe(folder);
    if (!unsafe.isEmpty()) return FolderRefusal{FolderRefusal::Reason::WorkingFileUnsafe, unsafe};
    return std::nullopt;
}

}  // namespace glimtex
