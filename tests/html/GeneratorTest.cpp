/*
 * Checks HtmlGenerator's fragments for small hand-built settings: the order in which style tags
 * open and close, escaping of markup characters, when a size tag appears, how flag values are
 * read, and that each Build replaces the previous output. Most tests go through the Fragment
 * helper, which builds settings and returns the result as a std::string; HtmlGenerator::Refuses is
 * tested on its own as a static check of the settings.
 */
#include <gtest/gtest.h>

#include "GeneratorTestSettings.h"
#include "core/StyleNames.h"
#include "html/HtmlGenerator.h"

namespace glimtex {
namespace {

using testing::Fragment;
using testing::PlainSettings;

// In Html format the four style tags close in reverse order of opening; in Legacy format they
// close B, I, U, S in opening order, while the Font tag is still closed first and SUB last in
// both.
TEST(GeneratorFragment, AllFourStylesCloseInnermostFirstAndInOpeningOrderInTheOldBytes) {
    DecorationSettings s = PlainSettings(QStringLiteral("x"));
    s.emphasis = Emphasis{true, true, true, true};
    s.position = Position::Subscript;
    EXPECT_EQ(Fragment(s), "<SUB><B><I><U><S><Font Color=#000000>x</Font></S></U></I></B></SUB>");
    s.format = FragmentFormat::Legacy;
    EXPECT_EQ(Fragment(s), "<SUB><B><I><U><S><Font Color=#000000>x</Font></B></I></U></S></SUB>");
}

// With neither setting taking effect, the output is the same as plain settings.
TEST(GeneratorFragment, FlagCountsOnlyWhenExactlyOne) {
    DecorationSettings s = PlainSettings(QStringLiteral("x"));
    // As the settings cases read them: a flag of 2 or -1 sets nothing, and position 3
    // is no option button.
    ASSERT_TRUE(testing::SetSetting(s, QStringLiteral("SpGroup"), QStringLiteral("2, -1, 0, 0")));
    ASSERT_TRUE(testing::SetSetting(s, QStringLiteral("MojiStyle"), QStringLiteral("3")));
    EXPECT_EQ(Fragment(s), "<Font Color=#000000>x</Font>");
}

TEST(GeneratorFragment, OneCharacter) {
    EXPECT_EQ(Fragment(PlainSettings(QStringLiteral("字"))), "<Font Color=#000000>字</Font>");
}

// What is typed is what is read; the old format keeps markup put into the line.
TEST(GeneratorFragment, MarkupCharactersAreEscapedButInTheOldFormat) {
    // In Html format less-than, ampersand and greater-than become entities while the double quote
    // is left as is; Legacy passes the text through unchanged.
    DecorationSettings s = PlainSettings(QStringLiteral("a<b&c>\"d"));
    EXPECT_EQ(Fragment(s), "<Font Color=#000000>a&lt;b&amp;c&gt;\"d</Font>");
    s.format = FragmentFormat::Legacy;
    EXPECT_EQ(Fragment(s), "<Font Color=#000000>a<b&c>\"d</Font>");
}

// The plain settings have size 0, so no size tag is written; size 4 nests a Size Font inside the
// Color Font.
TEST(GeneratorFragment, StandardShapeWithoutSizeHasNoSizeTag) {
    DecorationSettings s = PlainSettings(QStringLiteral("abc"));
    EXPECT_EQ(Fragment(s).find("<Font Size="), std::string::npos);
    s.size = 4;
    EXPECT_EQ(Fragment(s), "<Font Color=#000000><Font Size=4>abc</Font></Font>");
}

// The same generator is reused: the second fragment holds only "two", with nothing left over from
// the first Build.
TEST(GeneratorFragment, BuildStartsAfresh) {
    HtmlGenerator generator;
    DecorationSettings s = PlainSettings(QStringLiteral("one"));
    ASSERT_TRUE(generator.Build(s));
    s.text = QStringLiteral("two");
    ASSERT_TRUE(generator.Build(s));
    EXPECT_EQ(generator.Fragment(), QStringLiteral("<Font Color=#000000>two</Font>"));
}

// A shape other than the standard one is refused while the size is 0, whatever the position; size
// 1 is enough to lift the refusal, and a shape stored by name through StyleNames is refused in the
// same way.
TEST(Refuses, RefusesAShapeWithoutSize) {
    DecorationSettings s = PlainSettings(QStringLiteral("a"));
    EXPECT_FALSE(HtmlGenerator::Refuses(s));
    s.shape = SizeShape::FallRight;
    EXPECT_TRUE(HtmlGenerator::Refuses(s));
    s.position = Position::Superscript;  // position does not matter
    EXPECT_TRUE(HtmlGenerator::Refuses(s));
    s.size = 1;
    EXPECT_FALSE(HtmlGenerator::Refuses(s));
    s.size = 0;
    StyleNames::StoreShape(s, QStringLiteral("何か"));
    EXPECT_TRUE(HtmlGenerator::Refuses(s));
}

}  // namespace
}  // namespace glimtex
