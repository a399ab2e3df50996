#include "engine/MacroInterpreter.h"

#include <iterator>
#include <tuple>

#include "engine/Engine.h"
#include "macro/StatementValue.h"
#include "macro/TextFile.h"
#include "macro/TextUtil.h"

namespace glimtex {

namespace {

const QString kSpace = QStringLiteral(" ");
const QString kDot = QStringLiteral(".");

// A Set statement that puts a quoted text into a control and, for the style
// combos, runs the matching selector afterwards.
struct TextStatement {
    QStringView property;
    void (DecorationForm::*setText)(const QString&);
    void (DecorationForm::*apply)();
};

constexpr TextStatement kSetTextStatements[] = {
    {u".FontDefault", &DecorationForm::SetFaceText, nullptr},
    {u".ColorStyle", &DecorationForm::SetColorStyleText, &DecorationForm::ApplyColorStyle},
    {u".StringShape", &DecorationForm::SetShapeText, &DecorationForm::ApplyShape},
    {u".BackPicture", &DecorationForm::SetBackgroundPictureText, nullptr},
    {u".LinkStyle", &DecorationForm::SetLinkStyleText, &DecorationForm::ApplyLinkStyle},
    {u".LinkData", &DecorationForm::SetLinkAddressText, nullptr},
    {u".BackStyle", &DecorationForm::SetBackgroundStyleText, &DecorationForm::ApplyBackgroundStyle},
    {u".MainString", &DecorationForm::SetText, nullptr},
};

constexpr int kPositionCount = 3;  // OptionGroup(0..2)

// SpGroup_Check(0..3): bold, italic, underline, strike-through.
constexpr int kEmphasisCount =
    static_cast<int>(std::tuple_size_v<decltype(FormControls::SpGroup_Check)>);

ColorTriple Triple(const QList<int16_t>& numbers, qsizetype first) {
    return {numbers[first], numbers[first + 1], numbers[first + 2]};
}

}  // namespace

MacroInterpreter::MacroInterpreter(Engine& engine) : engine_(engine) {}

void MacroInterpreter::RunFile(const QString& fileName) {
    // Statements run as a macro: problems beep, and notices keep to the run's budget.
    const NoticeBudget::Run run(engine_.UserFeedback());
    const auto lines = TextFile::ReadLines(engine_.Folder().File(fileName));
    if (!lines) {
        // The work file is gone or unreadable: nothing to run.
        engine_.UserFeedback().Beep();
        return;
    }
    for (const QString& line : *lines) {
        bool known = false;
        if (line.contains(kSpace)) {
            const QString head = TextBefore(line, kSpace);
            known = RunStatement(head, WithoutFirst(line, head));
        } else {
            known = RunStatement(line, QString());
        }
        // The line is skipped as before; whoever listens hears which it was.
        if (!known && !line.trimmed().isEmpty()) engine_.UserFeedback().UnknownStatement(line);
    }
}

bool MacroInterpreter::RunStatement(const QString& head, const QString& rest) {
    const QString verb = TextBefore(head, kDot);
    if (verb.isEmpty()) return false;  // no "." at all, or nothing before it
    const QString property = WithoutFirst(head, verb);
    if (verb == u"Object") return RunObject(property, rest);
    if (verb == u"Add") return RunAdd(property, rest);
    if (verb == u"Set") return RunSet(property, rest);
    if (verb == u"Select") return RunSelect(property, rest);
    if (verb == u"Clear" && property == u".ColorStops") {
        // The gradation goes back to its two colours.
        engine_.Form().ClearColorStops();
        return true;
    }
    return false;
}

bool MacroInterpreter::RunObject(const QString& property, const QString& rest) {
    const QString value = StatementValue::ValueText(rest);
    Feedback& feedback = engine_.UserFeedback();
    if (property == u".NewDataCreate") {
        const auto flag = StatementValue::Integer(value, feedback);
        if (flag == 1) {
            // A macro applied for its decoration alone resets everything but the line.
            const QString line = engine_.Settings().text;
            engine_.Form().Reset();
            if (engine_.KeepsLine()) engine_.Form().SetText(line);
        }
    } else if (property == u".CreateData") {
        engine_.Run(RunKind::Create);
    } else if (property == u".PlusCreate") {
        engine_.Run(RunKind::Dock);
    } else {
        return false;
    }
    return true;
}

bool MacroInterpreter::RunAdd(const QString& property, const QString& rest) {
    const QString value = StatementValue::ValueText(rest);
    if (property == u".FontData") {
        const QString face = StatementValue::QuotedText(value, engine_.UserFeedback());
        engine_.Form().AddFace(face);
    } else if (property == u".ColorStop") {
        // R, G, B: a stop after the last; a gradation holds no more than its limit.
        const auto numbers = StatementValue::IntegerList(value, 3, engine_.UserFeedback());
        if (!numbers) return true;
        if (!engine_.Form().AddColorStop(Triple(*numbers, 0))) engine_.UserFeedback().Beep();
    } else {
        return false;
    }
    return true;
}

bool MacroInterpreter::RunSet(const QString& property, const QString& rest) {
    const QString value = StatementValue::ValueText(rest);
    Feedback& feedback = engine_.UserFeedback();
    for (const TextStatement& statement : kSetTextStatements) {
        if (property != statement.property) continue;
        // The user's own line stays when the macro is applied only for its decoration.
        if (property == u".MainString" && engine_.KeepsLine()) return true;
        const QString text = StatementValue::QuotedText(value, feedback);
        DecorationForm& form = engine_.Form();
        (form.*statement.setText)(text);
        if (statement.apply != nullptr) (form.*statement.apply)();
        return true;
    }
    if (property == u".OutputFormat") {
        const QString text = StatementValue::QuotedText(value, feedback);
        const std::optional<FragmentFormat> format = FormatNamed(text);
        if (!format) {
            if (!text.isEmpty()) feedback.Beep();  // an empty text has beeped already
            return true;
        }
        // A format given on the command line outranks the macros of the run.
        if (!engine_.OutputFormatPinned()) engine_.ChooseOutputFormat(*format);
        return true;
    }
    if (property == u".BBCodeSize") {
        const QString text = StatementValue::QuotedText(value, feedback);
        const std::optional<BbcodeSizes> sizes = BbcodeSizesNamed(text);
        if (!sizes) {
            if (!text.isEmpty()) feedback.Beep();  // an empty text has beeped already
            return true;
        }
        engine_.ChooseBbcodeSizes(*sizes);
        return true;
    }
    if (property == u".ColorSpace") {
        const QString text = StatementValue::QuotedText(value, feedback);
        const std::optional<GradientSpace> space = StyleNames::GradientSpaceNamed(text);
        if (!space) {
            if (!text.isEmpty()) feedback.Beep();  // an empty text has beeped already
            return true;
        }
        engine_.Form().SetGradientSpace(*space);
        return true;
    }
    if (property == u".ColorData") {
        // index, R, G, B: all four are read before anything is stored.
        const auto numbers = StatementValue::IntegerList(value, 4, feedback);
        if (!numbers) return true;
        DecorationForm& form = engine_.Form();
        const int16_t index = (*numbers)[0];
        if (index == 0 || index == 1) form.StoreColor(index, Triple(*numbers, 1));
        form.ApplyColorStyle();
    } else if (property == u".BackColorData") {
        const auto numbers = StatementValue::IntegerList(value, 3, feedback);
        if (!numbers) return true;
        DecorationForm& form = engine_.Form();
        form.StoreColor(kBackColorSlot, Triple(*numbers, 0));
        form.ApplyColorStyle();
    } else {
        return false;
    }
    return true;
}

bool MacroInterpreter::RunSelect(const QString& property, const QString& rest) {
    const QString value = StatementValue::ValueText(rest);
    Feedback& feedback = engine_.UserFeedback();
    if (property == u".MojiSize") {
        const auto size = StatementValue::Integer(value, feedback);
        if (size) engine_.Form().SetSizeText(QString::number(*size));
    } else if (property == u".MojiStyle") {
        const auto index = StatementValue::Integer(value, feedback);
        if (!index) return true;
        if (*index < 0 || *index >= kPositionCount) {
            feedback.Beep();  // there is no such option button
            return true;
        }
        engine_.Form().ChoosePosition(*index);
    } else if (property == u".SpGroup") {
        const auto index = StatementValue::Integer(value, feedback);
        if (!index) return true;
        if (*index < 0 || *index >= kEmphasisCount) {
            feedback.Beep();  // there is no such check box
            return true;
        }
        engine_.Form().CheckEmphasis(*index);
    } else {
        return false;
    }
    return true;
}

}  // namespace glimtex
