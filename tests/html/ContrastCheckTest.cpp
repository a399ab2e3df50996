// Which characters stand out too little from what is behind them, for the cases of
// tests/data/contrast-cases.txt: each character's ratio and the line the preview and
// glimtex-render --check-contrast show.
#include <gtest/gtest.h>

#include "html/ContrastCheck.h"
#include "html/HtmlGenerator.h"
#include "support/GoldenCases.h"

namespace glimtex {
namespace {

QString Needed(double needed) { return QString::number(needed) + QStringLiteral(":1"); }

TEST(ContrastCheck, EveryCaseOfTheGoldenFile) {
    testing::GoldenCases golden(QStringLiteral(GLIMTEX_TEST_DATA_DIR "/contrast-cases.txt"));
    ASSERT_FALSE(golden.Cases().empty());
    for (const testing::SettingsCase& c : golden.Cases()) {
        SCOPED_TRACE(c.name.toStdString());
        FragmentModel model;
        HtmlGenerator generator;
        generator.RecordInto(&model);
        ASSERT_TRUE(generator.Build(c.settings));
        const auto page = c.expected.find(QStringLiteral("page"));
        const std::optional<ColorTriple> background =
            ColorFromHex(page == c.expected.end() ? QStringLiteral("#FFFFFF") : page->second);
        ASSERT_TRUE(background.has_value());
        const ContrastCheck check(model, PageColors::On(*background));

        QStringList ratios;
        for (const CharacterContrast& ch : check.Characters()) {
            ratios << QStringLiteral("%1 %2 %3 %4")
                          .arg(model.text.mid(ch.start, ch.length), RatioText(ch.ratio, ch.needed),
                               ch.Passes() ? QStringLiteral(">=") : QStringLiteral("<"),
                               Needed(ch.needed));
        }
        if (!ratios.isEmpty()) {
            EXPECT_EQ(ratios, golden.ExpectLines(c.name, QStringLiteral("ratios"), ratios));
        }
        EXPECT_EQ(check.Line(), golden.Expect(c.name, QStringLiteral("line"), check.Line()));
    }
}

// The generator's sizes never come near 14 points (18 pixels, then 24): the edges of
// large text are checked here.
TEST(ContrastCheck, LargeTextIs24PixelsOr14PointsBold) {
    EXPECT_EQ(AaRatioFor(23.9, false), kAaRatio);
    EXPECT_EQ(AaRatioFor(24, false), kAaLargeTextRatio);
    EXPECT_EQ(AaRatioFor(20, false), kAaRatio);
    EXPECT_EQ(AaRatioFor(18.6, true), kAaRatio);
    EXPECT_EQ(AaRatioFor(18.66, true), kAaLargeTextRatio);
}

}  // namespace
}  // namespace glimtex
