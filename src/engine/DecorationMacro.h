#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/FragmentFormat.h"
#include "engine/DecorationForm.h"

namespace glimtex {

// A decoration written as a macro: the statements that give the form exactly the
// inputs and colours it holds now, starting from a reset, so that applying them gives
// the same fragment whatever the form held before.
class DecorationMacro {
  public:
    DecorationMacro(const FormInputs& inputs, FragmentFormat format, BbcodeSizes sizes);

    // Whether the line in "対象の文字列" is written too (Set.MainString).
    void IncludeLine(bool include) { includeLine_ = include; }

    // The characters of the texts the macro quotes (the line when included, the
    // face, the picture and the address) that a macro cannot carry, each once.
    QString Uncarried() const;
    // Leaves those characters out of the texts.
    void DropUncarried();

    // The statements, one per line; nothing when the size text is not a 16-bit number.
    std::optional<QStringList> Statements() const;

  private:
    FormInputs inputs_;
    FragmentFormat format_;
    BbcodeSizes sizes_;
    bool includeLine_ = false;
};

class Engine;

// The question when the decoration's texts hold what a macro cannot carry; %1 lists them.
inline const QString kUncarriedQuestion =
    QStringLiteral("次の文字はマクロに書けません：%1\nこれらを除いて保存しますか？");

// The engine's form as statements, for a saved macro or the start block. Characters a
// macro cannot carry are named in a question: Yes leaves them out, No gives nothing (the
// command line answers Yes). A size text that is no number gives its notice and nothing.
std::optional<QStringList> FormStatements(Engine& engine, bool withLine,
                                          const QString& questionTitle);

// The text of a macro file: its #HEAD line with the title and the description, a
// comment, the statements and Object.CreateData, each line ended by CR LF.
QString SavedMacroText(const QString& title, const QString& description,
                       const QStringList& statements);

}  // namespace glimtex
