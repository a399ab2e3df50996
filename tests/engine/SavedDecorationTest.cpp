// A decoration saved as a macro comes back whole: the golden macros of
// tests/data/saved-macros.txt, and a round trip over many random decorations.
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <random>

#include "app/Program.h"
#include "engine/DecorationMacro.h"
#include "engine/InterpreterFixture.h"
#include "engine/Startup.h"
#include "macro/QuotedValue.h"
#include "macro/TextFile.h"
#include "support/GoldenCases.h"
#include "support/RecordingFeedback.h"

namespace glimtex::testing {
namespace {

GoldenCases& Cases() {
    static GoldenCases cases(QStringLiteral(GLIMTEX_TEST_DATA_DIR "/saved-macros.txt"));
    return cases;
}

// A program of its own in a temporary folder.
struct Fresh {
    QTemporaryDir dir;
    RecordingFeedback feedback;
    NoClipboard clipboard;
    Program program{dir.path(), feedback, clipboard};
    Engine& engine() { return program.Engine(); }
};

DecorationMacro MacroOf(Engine& engine, bool withLine) {
    DecorationMacro macro(engine.Form().Inputs(), engine.Settings().format,
                          engine.Settings().bbcodeSizes);
    macro.IncludeLine(withLine);
    return macro;
}

// The fragment a create run makes of the form, or the outcome's name when refused.
QString Fragment(Engine& engine) {
    const RunOutcome outcome = engine.Run(RunKind::Create);
    if (outcome != RunOutcome::Done) return QStringLiteral("refused %1").arg(int(outcome));
    return engine.Collected().Text();
}

// Applies a saved macro to a form that was reset with "新規作成" and set to another
// format. A macro saved without the line is applied to the line typed after the reset,
// as the picker does with "対象の文字列はそのまま".
QString FragmentAfterApplying(Engine& engine, const QStringList& statements,
                              const QString& typedLine) {
    engine.Form().Reset();
    engine.ChooseOutputFormat(FragmentFormat::Legacy);
    engine.Form().SetText(typedLine);
    const KeptLine kept(engine, !typedLine.isNull());
    const QString text = SavedMacroText(QStringLiteral("題"), QStringLiteral("説明"), statements);
    EXPECT_TRUE(ApplyMacroBytes(engine, TextFile::Encode(text)));
    return Fragment(engine);
}

TEST(SavedDecoration, GoldenMacrosAreWrittenAndGiveTheSameFragmentAgain) {
    for (const SettingsCase& c : Cases().Cases()) {
        SCOPED_TRACE(c.name.toStdString());
        Fresh fresh;
        QStringList lines = Cases().Lines(c.name, QStringLiteral("macro"));
        const QString buf = fresh.dir.filePath(QStringLiteral("Buf.df"));
        ASSERT_TRUE(TextFile::WriteLines(buf, lines));
        ASSERT_TRUE(ApplyMacro(fresh.engine(), buf));
        const bool withLine = c.expected.count(QStringLiteral("with-line")) > 0;
        const auto statements = MacroOf(fresh.engine(), withLine).Statements();
        ASSERT_TRUE(statements.has_value());
        EXPECT_EQ(*statements, Cases().ExpectLines(c.name, QStringLiteral("saved"), *statements));
        const QString line = fresh.engine().Form().Controls().EditBox;
        const QString before = Fragment(fresh.engine());
        EXPECT_EQ(FragmentAfterApplying(fresh.engine(), *statements, withLine ? QString() : line),
                  before);
    }
}

// ---- The round trip over random decorations ----

// Characters a quoted value can carry, with those that mean something elsewhere in a
// macro or in HTML: "//" of comments, "_" of definitions, "#" of directives, "=" and
// "," of statements, "&<>'" of HTML, a single space, half-width katakana, kanji and
// the NEC and IBM extensions of code page 932.
const QString kCarried =
    QStringLiteral("aZ09 /_#=,.&<>'%;:?!~\\{}[]()*+-|@$^`ｱﾞ漢字かなカナ①Ⅹ髙﨑￢∵");

QString RandomText(std::mt19937& random, int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<qsizetype> pick(0, kCarried.size() - 1);
    QString text;
    for (int n = length(random); n > 0; --n) {
        const QChar c = kCarried[pick(random)];
        if (c == u' ' && text.endsWith(u' ')) continue;  // a run of spaces is one space
        text += c;
    }
    return text;
}

ColorTriple RandomColor(std::mt19937& random) {
    std::uniform_int_distribution<int> component(0, 255);
    return {int16_t(component(random)), int16_t(component(random)), int16_t(component(random))};
}

template <typename T>
const T& Pick(std::mt19937& random, const QList<T>& list) {
    return list[std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random)];
}

void MakeRandomDecoration(DecorationForm& form, Engine& engine, std::mt19937& random, int round) {
    auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    form.SetText(RandomText(random, 12));
    form.SetSizeText(Pick(random, QStringList{"0", "3", "7", "-2", "2.5", " 5 ", "12"}));
    form.ChoosePosition(std::uniform_int_distribution<int>(0, 2)(random));
    for (int i = 0; i < 4; ++i) form.SetEmphasisChecked(i, chance(30));
    form.SetFaceText(Pick(random, QStringList{"NULL", "NULL", "ＭＳ 明朝", "Arial", ""}) +
                     (chance(20) ? RandomText(random, 4) : QString()));
    form.SetColorStyleText(chance(60) ? QStringLiteral("グラデーション") : QStringLiteral("単色"));
    form.ApplyColorStyle();
    form.StoreColor(0, RandomColor(random));
    form.StoreColor(1, RandomColor(random));
    for (int n = std::uniform_int_distribution<int>(0, 4)(random); n > 0; --n) {
        form.AddColorStop(RandomColor(random));
    }
    form.SetGradientSpace(chance(50) ? GradientSpace::Oklab : GradientSpace::Rgb);
    form.SetShapeText(Pick(random, StyleNames::ShapeList()));
    form.ApplyShape();
    form.SetBackgroundStyleText(Pick(random, StyleNames::BackgroundList()));
    form.ApplyBackgroundStyle();
    if (chance(50)) form.StoreColor(kBackColorSlot, RandomColor(random));
    if (chance(50)) {
        form.SetBackgroundPictureText(
            Pick(random, QStringList{"bg.png", "https://a.example/", ""}) + RandomText(random, 10));
    }
    form.SetLinkStyleText(Pick(random, StyleNames::LinkList()));
    form.ApplyLinkStyle();
    if (chance(70)) {
        form.SetLinkAddressText(
            Pick(random, QStringList{"https://example.org/", "mailto:a@b.example?subject=", "",
                                     "javascript:", "page.html#"}) +
            RandomText(random, 16));
    }
    engine.ChooseOutputFormat(static_cast<FragmentFormat>(round % 4));
    engine.ChooseBbcodeSizes(static_cast<BbcodeSizes>(round / 4 % 4));
}

TEST(SavedDecoration, ThousandRandomDecorationsComeBackByteForByteInEveryFormat) {
    Fresh fresh;
    Engine& engine = fresh.engine();
    std::mt19937 random(20261213);
    int refusedCount = 0;
    for (int round = 0; round < 1000; ++round) {
        MakeRandomDecoration(engine.Form(), engine, random, round);
        const DecorationMacro macro = MacroOf(engine, true);
        ASSERT_TRUE(macro.Uncarried().isEmpty()) << round << macro.Uncarried().toStdString();
        const auto statements = macro.Statements();
        ASSERT_TRUE(statements.has_value()) << round;
        const QString before = Fragment(engine);
        if (before.startsWith(u"refused")) ++refusedCount;
        const FormControls controls = engine.Form().Controls();
        const QString after = FragmentAfterApplying(engine, *statements, QString());
        ASSERT_EQ(after, before) << "round " << round << "\n"
                                 << statements->join(u'\n').toStdString();
        EXPECT_EQ(engine.Form().Controls().ColorMap, controls.ColorMap) << round;
    }
    // Most rounds make a fragment: a refused run proves little.
    EXPECT_LT(refusedCount, 200);
}

// ---- What a macro cannot carry ----

TEST(SavedDecoration, WhatAMacroCannotCarryIsNamedAndCanBeLeftOut) {
    // An emoji, a wave dash that code page 932 holds only as another character, a
    // double quote, a tab and a run of spaces.
    const QString line = QStringLiteral("A😀〜\"B\tC  D");
    EXPECT_EQ(QuotedValue::Uncarried(line), QStringLiteral("😀〜\"\t "));
    EXPECT_EQ(QuotedValue::Carried(line), QStringLiteral("ABC D"));
    EXPECT_EQ(QuotedValue::Listed(QStringLiteral("😀\t ")),
              QStringLiteral("「😀」、タブ、連続した空白"));

    Fresh fresh;
    DecorationForm& form = fresh.engine().Form();
    form.SetText(line);
    form.SetLinkAddressText(QStringLiteral("https://例え.example/☃"));
    DecorationMacro macro = MacroOf(fresh.engine(), false);
    EXPECT_EQ(macro.Uncarried(), QStringLiteral("☃"));  // the line is not saved
    macro.IncludeLine(true);
    EXPECT_EQ(macro.Uncarried(), QStringLiteral("😀〜\"\t ☃"));
    macro.DropUncarried();
    EXPECT_TRUE(macro.Uncarried().isEmpty());
    EXPECT_TRUE(macro.Statements()->contains(QStringLiteral("Set.MainString = \"ABC D\"")));
}

}  // namespace
}  // namespace glimtex::testing
