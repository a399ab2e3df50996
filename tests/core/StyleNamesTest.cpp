/*
 * Checks the two-way mapping between the style enums and their display texts, and what storing a
 * text outside the known list does. ExpectRoundTrip walks a table of style and text pairs,
 * checking StyleNames::Of in one direction and the given lookup function in the other, then
 * compares the collected texts with the list the combo box offers, so the row order matters. The
 * second test stores texts into a DecorationSettings through the Store functions and reads them
 * back through the two-argument Of, which falls back on the kept typed text.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/StyleNames.h"

namespace glimtex {
namespace {

template <typename Style>
struct Row {
    Style style;
    const char* text;
};

// Each row's style gives its text and the text gives the style back; the list holds
// the texts in the rows' order.
template <typename Style>
void ExpectRoundTrip(std::initializer_list<Row<Style>> rows, const QStringList& list,
                     Style (*named)(QStringView)) {
    // Texts are gathered in row order, so the last comparison also catches a list with an entry
    // missing, added or out of place.
    QStringList texts;
    for (const Row<Style>& row : rows) {
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(StyleNames::Of(row.style), text) << row.text;
        EXPECT_EQ(named(text), row.style) << row.text;
        texts << text;
    }
    EXPECT_EQ(list, texts);
}

TEST(StyleNames, EveryListTextNamesItsStyleAndBack) {
    ExpectRoundTrip<ColorStyle>(
        {{ColorStyle::Single, "単色"}, {ColorStyle::Gradation, "グラデーション"}},
        StyleNames::ColorStyleList(), &StyleNames::ColorStyleNamed);
    ExpectRoundTrip<SizeShape>({{SizeShape::Standard, "標準"},
                                {SizeShape::FallRight, "右下がり"},
                                {SizeShape::FallLeft, "左下がり"},
                                {SizeShape::Lens, "レンズ"},
                                {SizeShape::Scrap, "スクラップ"}},
                               StyleNames::ShapeList(), &StyleNames::ShapeNamed);
    ExpectRoundTrip<Background>(
        {{Background::None, "なし"}, {Background::Color, "単色"}, {Background::Picture, "画像"}},
        StyleNames::BackgroundList(), &StyleNames::BackgroundNamed);
    ExpectRoundTrip<LinkStyle>({{LinkStyle::None, "なし"}, {LinkStyle::Address, "リンク設定"}},
                               StyleNames::LinkList(), &StyleNames::LinkNamed);
}

TEST(StyleNames, ATextOutsideTheListIsKeptAsTyped) {
    DecorationSettings s;
    StyleNames::StoreColorStyle(s, QStringLiteral("虹色"));
    // The trailing space makes this differ from the list text 標準; it is not trimmed to match but
    // kept as Unknown with the text exactly as typed.
    StyleNames::StoreShape(s, QStringLiteral("標準 "));
    // An empty text also counts as outside the list, and the kept text reads back empty.
    StyleNames::StoreBackground(s, QString());
    EXPECT_EQ(s.colorStyle, ColorStyle::Unknown);
    EXPECT_EQ(s.shape, SizeShape::Unknown);
    EXPECT_EQ(s.background, Background::Unknown);
    EXPECT_EQ(StyleNames::Of(s.colorStyle, s.unknownColorStyle), QStringLiteral("虹色"));
    EXPECT_EQ(StyleNames::Of(s.shape, s.unknownShape), QStringLiteral("標準 "));
    EXPECT_EQ(StyleNames::Of(s.background, s.unknownBackground), QString());
    // A text near a list entry gives LinkStyle::None here rather than an Unknown value.
    EXPECT_EQ(StyleNames::LinkNamed(u"リンク"), LinkStyle::None);

    // A text of the list leaves no typed text behind.
    StyleNames::StoreColorStyle(s, QStringLiteral("グラデーション"));
    EXPECT_EQ(s.colorStyle, ColorStyle::Gradation);
    EXPECT_TRUE(s.unknownColorStyle.isEmpty());
}

}  // namespace
}  // namespace glimtex
