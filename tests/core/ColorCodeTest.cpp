#include "core/ColorCode.h"

#include <gtest/gtest.h>

#include <optional>

namespace glimtex {
namespace {

struct Row {
    const char* typed;
    std::optional<ColorTriple> color;
};

// What the mixer's code field makes of a typed or pasted code.
TEST(ColorCode, ReadsTheFormsPeopleTypeAndNothingElse) {
    const std::optional<ColorTriple> none;
    const Row rows[] = {
        {"#FF8800", ColorTriple{255, 136, 0}},
        {"ff8800", ColorTriple{255, 136, 0}},
        {"#Ff8800", ColorTriple{255, 136, 0}},
        {"  #0a0B0c\t", ColorTriple{10, 11, 12}},
        {"#f80", ColorTriple{255, 136, 0}},
        {"#000", ColorTriple{0, 0, 0}},
        {"rgb(255, 136, 0)", ColorTriple{255, 136, 0}},
        {" RGB( 1 ,2,  3 ) ", ColorTriple{1, 2, 3}},
        {"rgb (0,0,255)", ColorTriple{0, 0, 255}},
        {"rgb(007, 0, 0)", ColorTriple{7, 0, 0}},
        // Typed in an input method's full-width mode, with an ideographic space.
        {"\u3000＃ＦＦ８８００", ColorTriple{255, 136, 0}},
        {"ｒｇｂ（２５５，０，０）", ColorTriple{255, 0, 0}},
        // The colour names of CSS, in any case; "transparent" has no colour.
        {"tomato", ColorTriple{255, 99, 71}},
        {" RebeccaPurple ", ColorTriple{102, 51, 153}},
        {"aliceblue", ColorTriple{240, 248, 255}},
        {"yellowgreen", ColorTriple{154, 205, 50}},
        {"ｔｏｍａｔｏ", ColorTriple{255, 99, 71}},
        {"transparent", none},
        {"tomatoes", none},
        {"light blue", none},
        {"", none},
        {"   ", none},
        {"#", none},
        {"f80", none},  // three digits only with "#"
        {"#ff88", none},
        {"#ff880000", none},
        {"#ff 8800", none},
        {"#GG0000", none},
        {"##ff8800", none},
        {"0xff8800", none},
        {"rgb(256, 0, 0)", none},
        {"rgb(-1, 0, 0)", none},
        {"rgb(+1, 0, 0)", none},
        {"rgb(1, 2)", none},
        {"rgb(1, 2, 3, 4)", none},
        {"rgb(1 2 3)", none},
        {"rgb(1, , 3)", none},
        {"rgb(1.5, 2, 3)", none},
        {"rgb(1, 2, 3", none},
        {"rgba(1, 2, 3)", none},
        {"rgb(1, 2, 3)x", none},
        {"赤", none},
        {"#ff8800\u0301", none},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ReadColorCode(QString::fromUtf8(row.typed)), row.color) << row.typed;
    }
}

}  // namespace
}  // namespace glimtex
