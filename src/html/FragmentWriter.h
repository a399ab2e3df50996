#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

#include "core/DecorationSettings.h"
#include "html/FragmentStyle.h"
#include "html/SizePattern.h"

namespace glimtex {

// How one character is decorated, as the generator's loop decided it.
struct CharacterLook {
    const ColorTriple* color = nullptr;  // its own colour, in a gradation
    SizeMark mark;                       // what the size pattern gives this character
    bool sized = false;                  // a size of the pattern holds for it:
    int16_t heldSize = 0;                // the last one the pattern set
    bool Small() const { return mark.kind == SizeMark::Kind::Small; }
};

// Writes one output format: the line's opening tags, each character with its own
// decoration, and the closing tags. The generator decides every character's colour
// and size once and hands them here; all that is particular to a format lives in its
// writer.
class FragmentWriter {
  public:
    virtual ~FragmentWriter() = default;
    virtual void Open(QString& out, const FragmentStyle& style, const DecorationSettings& s) = 0;
    virtual void Write(QString& out, const CharacterLook& look, QStringView character) = 0;
    virtual void Close(QString& out, const FragmentStyle& style, const DecorationSettings& s) = 0;
    // About how many code units of tags a character takes, beyond its own, so that
    // the room for a whole line is reserved at once.
    virtual qsizetype RoomPerCharacter(bool colored, bool sized) const = 0;
};

// A writer that puts neighbouring characters of the same look inside one pair of
// tags, so the tags never nest deeper than one run whatever the line's length. When
// the line ends up split over several runs, it can give the line to assistive
// technology once, whole: screen readers otherwise read each run, often each letter,
// on its own.
class MergingWriter : public FragmentWriter {
  public:
    void Write(QString& out, const CharacterLook& look, QStringView character) final;

  protected:
    // Room for the tags that open or close one run.
    static constexpr int kTagRoom = 96;

    // Called when the characters begin, and when they end: the last run is closed.
    // With nameLine, a line of several runs is wrapped in an element that screen
    // readers read as one image named by the line, whose parts they do not read.
    void BeginCharacters(const QString& out);
    void EndCharacters(QString& out, const QString& line, bool nameLine);

    virtual char16_t* WriteRunStart(char16_t* out, const CharacterLook& look) = 0;
    virtual char16_t* WriteRunEnd(char16_t* out, const CharacterLook& look) = 0;
    virtual void AppendText(QString& out, QStringView character) = 0;

  private:
    // The opening tags of the run that is open and of the character being written:
    // two buffers that trade places when a new run opens, so nothing is copied.
    char16_t runStarts_[2][kTagRoom];
    int openStart_ = 0;
    qsizetype runStartLength_ = 0;
    char16_t runEnd_[kTagRoom];
    qsizetype runEndLength_ = 0;
    bool runOpen_ = false;
    qsizetype runs_ = 0;
    qsizetype charactersStart_ = 0;
};

}  // namespace glimtex
