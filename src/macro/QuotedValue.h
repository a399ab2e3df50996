#pragma once

#include <QString>
#include <QStringView>

namespace glimtex::QuotedValue {

// What the double-quoted value of a statement can carry from a macro file to the form.
// It cannot carry a double quote (the value ends there), a tab, a line end or another
// control character, a character that code page 932 cannot hold or holds as another
// one (the file is written in it), nor the second and later spaces of a run, which the
// preprocessor makes one space. `refused` names further characters the value may not
// hold where it stands (a comma in a title).

// The characters of text that cannot be carried, each once, in the order they first
// appear; a space stands for the surplus spaces of a run.
QString Uncarried(QStringView text, QStringView refused = {});

// The text without them: a run of spaces becomes one space.
QString Carried(QStringView text, QStringView refused = {});

// Such characters as a person reads them: each in 「」, a space as "連続した空白", a
// tab and the other control characters by name or number.
QString Listed(QStringView characters);

}  // namespace glimtex::QuotedValue
