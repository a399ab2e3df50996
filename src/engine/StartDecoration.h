#pragma once

#include <QString>
#include <QStringList>

#include "core/ProgramFolder.h"
#include "engine/UserDefault.h"

namespace glimtex {

// The decoration the program starts with: a marked block at the end of the user's
// Default ("起動時の装飾にする"), written again in its place each time, and taken out
// by "起動時の装飾を元に戻す". The rest of Default stays as the user wrote it.
class StartDecoration {
  public:
    enum class Outcome { Done, NothingToUndo, Busy, DefaultRefused };

    // installedDefault: the Default installed with the program, never written.
    StartDecoration(const ProgramFolder& folder, const QString& installedDefault);

    Outcome Make(const QStringList& statements);
    Outcome Undo();
    // Whether Default holds a block to undo.
    bool Made();

    QString Notice(Outcome outcome) const;

  private:
    ProgramFolder folder_;
    UserDefault default_;
    UserDefault::Problem problem_ = UserDefault::Problem::None;
};

}  // namespace glimtex
