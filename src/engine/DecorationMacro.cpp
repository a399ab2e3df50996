/*
 * Turns a snapshot of the form's inputs into macro statements that rebuild it, and wraps them into
 * the text of a saved macro. DecorationMacro reports the characters that the four free texts hold
 * but QuotedValue cannot carry, and can strip them. Statements then writes a reset followed only
 * by what differs from the reset's values, except the colour style and both colours, which are
 * always written. FormStatements runs this on the engine's current form and asks before stripping
 * anything, and SavedMacroText adds the header, a comment line and the closing statement.
 */
#include "engine/DecorationMacro.h"

#include "core/StyleNames.h"
#include "engine/Engine.h"
#include "macro/QuotedValue.h"

namespace glimtex {

namespace {

// Nothing is escaped here; characters a quoted value cannot carry are handled by Uncarried and
// DropUncarried first.
QString Quoted(const QString& text) { return u'"' + text + u'"'; }

// Example: {255, 0, 16} becomes 255,0,16.
QString Numbers(const ColorTriple& rgb) {
    return QStringLiteral("%1,%2,%3").arg(rgb[0]).arg(rgb[1]).arg(rgb[2]);
}

}  // namespace

DecorationMacro::DecorationMacro(const FormInputs& inputs, FragmentFormat format, BbcodeSizes sizes)
    : inputs_(inputs), format_(format), sizes_(sizes) {}

QString DecorationMacro::Uncarried() const {
    const FormControls& c = inputs_.controls;
    QString all;
    // The line's text counts only when it will be written.
    for (const QString& text : {includeLine_ ? c.EditBox : QString(), c.FontSelectCombo.text,
                                c.BackPictureEdit, c.LinkDataEdit}) {
        for (const QChar ch : QuotedValue::Uncarried(text)) {
            // Each character is listed once, in order of first appearance across the texts.
            if (!all.contains(ch)) all += ch;
        }
    }
    return all;
}

void DecorationMacro::DropUncarried() {
    FormControls& c = inputs_.controls;
    // All four texts are stripped, the line included even when it is not written.
    for (QString* text :
         {&c.EditBox, &c.FontSelectCombo.text, &c.BackPictureEdit, &c.LinkDataEdit}) {
        *text = QuotedValue::Carried(*text);
    }
}

std::optional<QStringList> DecorationMacro::Statements() const {
    const FormControls& c = inputs_.controls;
    const DecorationSettings& s = inputs_.settings;
    const std::optional<int16_t> size = ConvertSizeText(c.MojiSizeCombo.text);
    // An unconvertible size gives no statements at all.
    if (!size) return std::nullopt;
    // A reset first: there is no statement that clears a check box or a stop.
    QStringList lines{QStringLiteral("Object.NewDataCreate = 1"),
                      QStringLiteral("Set.OutputFormat = ") + Quoted(FormatStatementText(format_))};
    if (format_ == FragmentFormat::Bbcode) {
        lines << QStringLiteral("Set.BBCodeSize = ") + Quoted(BbcodeSizesStatementText(sizes_));
    }
    if (includeLine_) lines << QStringLiteral("Set.MainString = ") + Quoted(c.EditBox);
    // Size 0 is what the reset leaves, so it is omitted.
    if (*size != 0) lines << QStringLiteral("Select.MojiSize = %1").arg(*size);
    // Starting at 1 skips Normal, the reset's position; the button's index is written as the style
    // number.
    for (int i = 1; i < static_cast<int>(c.OptionGroup.size()); ++i) {
        if (c.OptionGroup[static_cast<size_t>(i)]) {
            lines << QStringLiteral("Select.MojiStyle = %1").arg(i);
        }
    }
    for (int i = 0; i < static_cast<int>(c.SpGroup_Check.size()); ++i) {
        if (c.SpGroup_Check[static_cast<size_t>(i)]) {
            lines << QStringLiteral("Select.SpGroup = %1").arg(i);
        }
    }
    if (c.FontSelectCombo.text != StyleNames::kNoFace) {
        lines << QStringLiteral("Set.FontDefault = ") + Quoted(c.FontSelectCombo.text);
    }
    // Written every time, with the combo's text as it stands.
    lines << QStringLiteral("Set.ColorStyle = ") + Quoted(c.ColorStyleCombo.Text())
          << QStringLiteral("Set.ColorData = 0,") + Numbers(s.colors[0])
          << QStringLiteral("Set.ColorData = 1,") + Numbers(s.colors[1]);
    for (const ColorTriple& stop : s.moreStops) {
        lines << QStringLiteral("Add.ColorStop = ") + Numbers(stop);
    }
    if (s.gradientSpace != GradientSpace::Rgb) {
        lines << QStringLiteral("Set.ColorSpace = ") + Quoted(StyleNames::Of(s.gradientSpace));
    }
    // An unmatched text has no entry, which differs from Standard, so it is written as typed; the
    // background and link tests below work the same way.
    if (c.MojiShapeCombo.choice.Entry() != SizeShape::Standard) {
        lines << QStringLiteral("Set.StringShape = ") + Quoted(c.MojiShapeCombo.Text());
    }
    if (c.BackStyleCombo.choice.Entry() != Background::None) {
        lines << QStringLiteral("Set.BackStyle = ") + Quoted(c.BackStyleCombo.Text());
    }
    // Black, the reset colour, is omitted.
    if (s.backgroundColor != ColorTriple{}) {
        lines << QStringLiteral("Set.BackColorData = ") + Numbers(s.backgroundColor);
    }
    if (!c.BackPictureEdit.isEmpty()) {
        lines << QStringLiteral("Set.BackPicture = ") + Quoted(c.BackPictureEdit);
    }
    if (c.LinkStyleCombo.choice.Entry() != LinkStyle::None) {
        lines << QStringLiteral("Set.LinkStyle = ") + Quoted(c.LinkStyleCombo.Text());
    }
    if (!c.LinkDataEdit.isEmpty()) {
        lines << QStringLiteral("Set.LinkData = ") + Quoted(c.LinkDataEdit);
    }
    return lines;
}

std::optional<QStringList> FormStatements(Engine& engine, bool withLine,
                                          const QString& questionTitle) {
    const DecorationSettings& s = engine.Settings();
    DecorationMacro macro(engine.Form().Inputs(), s.format, s.bbcodeSizes);
    macro.IncludeLine(withLine);
    Feedback& feedback = engine.UserFeedback();
    // Declining writes nothing; accepting strips the characters before the statements are built.
    if (const QString uncarried = macro.Uncarried(); !uncarried.isEmpty()) {
        if (!feedback.AskYesNo(questionTitle,
                               kUncarriedQuestion.arg(QuotedValue::Listed(uncarried)))) {
            return std::nullopt;
        }
        macro.DropUncarried();
    }
    const std::optional<QStringList> statements = macro.Statements();
    // A size failure shows the same notice a run shows.
    if (!statements) feedback.ShowNotice(kNoticeTitle, kSizeTextMessage);
    return statements;
}

QString SavedMacroText(const QString& title, const QString& description,
                       const QStringList& statements) {
    // Every line, the last included, ends in CR LF.
    const QString end = QStringLiteral("\r\n");
    // The header carries the title and the description, each quoted.
    QString text = QStringLiteral("#HEAD ") + Quoted(title) + u',' + Quoted(description) + end;
    text += QStringLiteral("// Glimtex の「マクロとして保存」で書いた装飾です。") + end;
    for (const QString& line : statements) text += line + end;
    // Applied from the picker, a saved decoration makes its fragment at once, as the
    // bundled macros do.
    text += QStringLiteral("Object.CreateData") + end;
    return text;
}

}  // namespace glimtex
