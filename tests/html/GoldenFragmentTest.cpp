// Whole fragments, byte for byte, in every output format, from tests/data/fragments.txt.
#include <gtest/gtest.h>

#include "html/HtmlGenerator.h"
#include "support/GoldenCases.h"

namespace glimtex {
namespace {

// The ASSERT_GE makes sure the golden file was read and is not empty, so the loops below cannot
// pass without checking anything.
TEST(GoldenFragments, EachCaseInEveryFormat) {
    testing::GoldenCases golden(QStringLiteral(GLIMTEX_TEST_DATA_DIR "/fragments.txt"));
    const auto& cases = golden.Cases();
    ASSERT_GE(cases.size(), 8u);
    const std::pair<const char*, FragmentFormat> formats[] = {{"html", FragmentFormat::Html},
                                                              {"legacy", FragmentFormat::Legacy},
                                                              {"css", FragmentFormat::Css},
                                                              {"bbcode", FragmentFormat::Bbcode}};
    for (const testing::SettingsCase& c : cases) {
        for (const auto& [key, format] : formats) {
            // Each pair of case and format gets its own copy of the settings and a fresh
            // generator, so no format is carried over into the next run.
            DecorationSettings s = c.settings;
            s.format = format;
            HtmlGenerator generator;
            ASSERT_TRUE(generator.Build(s)) << c.name.toStdString();
            // Expect is given the fragment just built together with the case name and the format
            // key; the EXPECT_EQ below compares the whole string and names both in its message.
            const QString expected =
                golden.Expect(c.name, QString::fromLatin1(key), generator.Fragment());
            EXPECT_EQ(generator.Fragment().toStdString(), expected.toStdString())
                << c.name.toStdString() << " (" << key << ")";
        }
    }
}

// A line with sizes in each forum's dialect of BBCode; a case without sizes writes the
// same in every dialect and has no lines of its own.
TEST(GoldenFragments, BbcodeSizesInEachForumsDialect) {
    testing::GoldenCases golden(QStringLiteral(GLIMTEX_TEST_DATA_DIR "/fragments.txt"));
    const std::pair<const char*, BbcodeSizes> dialects[] = {
        {"bbcode-percent", BbcodeSizes::Percent},
        {"bbcode-px", BbcodeSizes::Pixels},
        {"bbcode-pt", BbcodeSizes::Points}};
    // Counts the dialect fragments that differ from the case's own BBCode output; only those are
    // looked up in the golden file.
    int written = 0;
    for (const testing::SettingsCase& c : golden.Cases()) {
        DecorationSettings s = c.settings;
        s.format = FragmentFormat::Bbcode;
        HtmlGenerator generator;
        ASSERT_TRUE(generator.Build(s));
        // The baseline is built with the case's own bbcodeSizes, before the loop overwrites that
        // field for each dialect.
        const QString levels = generator.Fragment();
        for (const auto& [key, sizes] : dialects) {
            s.bbcodeSizes = sizes;
            ASSERT_TRUE(generator.Build(s));
            // A dialect that writes the same bytes as the baseline has no key of its own in the
            // golden file, so it is skipped.
            if (generator.Fragment() == levels) continue;
            ++written;
            const QString expected =
                golden.Expect(c.name, QString::fromLatin1(key), generator.Fragment());
            EXPECT_EQ(generator.Fragment().toStdString(), expected.toStdString())
                << c.name.toStdString() << " (" << key << ")";
        }
    }
    // At least 15 differing fragments must be compared, so the test fails if the dialects stop
    // making any difference.
    EXPECT_GE(written, 15);
}

}  // namespace
}  // namespace glimtex
