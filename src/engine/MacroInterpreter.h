#pragma once

#include <QString>

#include "macro/WorkingFiles.h"

namespace glimtex {

class Engine;

// Executes a preprocessed work file statement by statement: verb, property and
// value, as in Set.MainString = "text".
class MacroInterpreter {
  public:
    explicit MacroInterpreter(Engine& engine);

    // Runs every line of the named file (resolved in the program folder).
    void RunFile(const QString& fileName = WorkingFiles::kWorkFile);
    // One statement: head is its first word (verb and property), rest what follows.
    // False when no statement has that head: nothing was done.
    bool RunStatement(const QString& head, const QString& rest);

  private:
    bool RunObject(const QString& property, const QString& rest);
    bool RunAdd(const QString& property, const QString& rest);
    bool RunSet(const QString& property, const QString& rest);
    bool RunSelect(const QString& property, const QString& rest);

    Engine& engine_;
};

}  // namespace glimtex
