#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "core/DecorationSettings.h"
#include "core/Feedback.h"
#include "engine/FormControls.h"

namespace glimtex {

// The notice text when the size text cannot be captured.
extern const QString kSizeTextMessage;

// The size text as a 16-bit number: blanks around it are ignored and a fraction is
// rounded to the nearest integer, halves to the even neighbour. Nothing when the
// text is not a number or lies outside -32768..32767 after rounding.
std::optional<int16_t> ConvertSizeText(const QString& text);

// Every input of the form with the colours it holds: what a reset throws away and an
// undo puts back.
struct FormInputs {
    FormControls controls;
    DecorationSettings settings;
};

// The decoration form: every input the user (or a macro) fills in before a run, the
// rules that tie the inputs together (a style shows its own inputs, the swatches and
// the strip follow the colours) and the capture of the inputs into the settings.
// The main window draws it; a macro fills it without any window.
class DecorationForm : public QObject {
    Q_OBJECT
  public:
    DecorationForm(DecorationSettings& settings, Feedback& feedback);

    const FormControls& Controls() const { return c_; }

    // Fills the lists, applies each style and sets the colours to black; run once,
    // when the form is first touched.
    void Load();

    // What the user (or a macro) types or picks.
    void SetText(const QString& text);  // the settings' text follows at once
    void SetSizeText(const QString& text);
    void SetFaceText(const QString& text);
    void AddFace(const QString& face);
    void SetColorStyleText(const QString& text);  // text only; ApplyColorStyle follows
    void SetShapeText(const QString& text);
    void SetBackgroundStyleText(const QString& text);
    void SetLinkStyleText(const QString& text);
    void SetBackgroundPictureText(const QString& text);
    void SetLinkAddressText(const QString& text);
    // Bold, italic, underline and strike-through, 0 to 3.
    void SetEmphasisChecked(int index, bool checked);
    // Select.SpGroup: the check box is ticked and the settings' emphasis follows at once.
    void CheckEmphasis(int index);
    // Normal, superscript, subscript, 0 to 2: the settings follow at once.
    void ChoosePosition(int index);
    void PaintSwatch(int index, PaintedColor color);
    void PaintBackgroundSwatch(PaintedColor color);

    // Each style shows the inputs it uses. A text outside the list falls back to the
    // list's first entry, which is then applied.
    void ApplyBackgroundStyle();
    void ApplyColorStyle();
    void ApplyLinkStyle();
    void ApplyShape();
    // Paints the strip with the gradation through every stop.
    void PaintGradationStrip();
    // "←→": the gradation turns round, every stop in the reverse order.
    void SwapColors();

    // Stores a colour into a slot (0, 1 or kBackColorSlot) and paints the slot's
    // swatch; any other slot stores and paints nothing. Then the strip is repainted,
    // whichever slot it was, by RepaintStrip.
    void StoreColor(int slot, const ColorTriple& rgb);
    // The strip after a colour change: in the single colour style the first swatch's
    // colour throughout, in any other colour style the gradation.
    void RepaintStrip();
    // The stops of a gradation after the second colour. Adding a stop past
    // kMaxColorStops in all adds nothing and returns false; clearing leaves the two
    // colours.
    bool AddColorStop(const ColorTriple& rgb);
    void ClearColorStops();
    // Every stop at once, 2 to kMaxColorStops of them (false, changing nothing, for any
    // other count): the first two become the two colours.
    bool SetColorStops(const QList<ColorTriple>& stops);
    void SetGradientSpace(GradientSpace space);

    // The colour a slot holds: the first or last colour (0/1), or the background colour.
    ColorTriple SlotColor(int slot) const;

    // Capture: false, capturing nothing, when the size text is not a whole 16-bit
    // number after rounding.
    bool Capture();
    // The capture itself, into any settings record: the preview captures into a copy.
    bool CaptureInto(DecorationSettings& s) const;
    // The settings a run would capture now, in a copy, the form and the settings left as
    // they are; nothing when the size text cannot be captured.
    std::optional<DecorationSettings> WouldCapture() const {
        DecorationSettings copy = s_;
        if (!CaptureInto(copy)) return std::nullopt;
        return copy;
    }
    // Capture for a generation: when the size text cannot be captured, the notice
    // kSizeTextMessage is shown and false returned.
    bool CaptureForRun();
    // Every input and colour back to its start, then a capture.
    void Reset();
    // Whether Reset would change an input, a colour or a stop of the gradation.
    bool DiffersFromReset() const;
    // Every input and colour as they stand now.
    FormInputs Inputs() const { return FormInputs{c_, s_}; }
    // Puts the inputs and colours back as they stood. The lists the combo boxes offer
    // and the output format, which a reset does not touch, stay as they are now.
    void PutBack(const FormInputs& inputs);

  signals:
    void changed();

  private:
    // Groups the changes of one operation so that changed() is emitted once, when
    // the outermost operation ends.
    class ChangeBatch {
      public:
        explicit ChangeBatch(DecorationForm& form) : form_(form) { ++form_.batchDepth_; }
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

      private:
        DecorationForm& form_;
    };

    void PaintSwatchFromSettings(int index);
    // The second swatch, when it shows, after the last stop changed.
    void RepaintLastSwatch();
    // Puts a text into one of the inputs, as typing does; a style combo reads it as
    // the entry of its list it names, here and nowhere else.
    void Put(QString& input, const QString& text);
    template <typename Style>
    void Enter(StyleChoice<Style>& choice, const QString& text);

    DecorationSettings& s_;
    Feedback& feedback_;
    FormControls c_;
    // The colour style the combo's text was applied as: read where the text enters,
    // not again at every repaint.
    ColorStyle colorStyle_ = ColorStyle::Single;
    int batchDepth_ = 0;
};

}  // namespace glimtex
