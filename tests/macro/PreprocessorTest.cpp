/*
 * Drives the macro preprocessor through its fixture on the work file Buf.df. Lines are normalised
 * and written back with CRLF endings, #DEFINE entries are kept in Define.df as a name, a space and
 * the value, and substitution, #IFDEF and #IF blocks are settled pass by pass. Pass runs one pass,
 * after which a test reads the work file back as raw bytes or as decoded lines; Expand takes whole
 * input lines and returns the resulting lines. Several tests depend on how much a single pass
 * does, so the number and order of Pass calls matter.
 */
#include "PreprocessorFixture.h"

namespace glimtex::testing {
namespace {

using PreprocessorNormalising = PreprocessorFixture;

// Comment-only, empty and tab-only lines are removed, leading indentation goes, and runs of spaces
// and tabs collapse to one space. The space left in front of a cut comment stays. Every line ends
// in CRLF, and an empty line closes the file.
TEST_F(PreprocessorNormalising, CommentBlankAndTabLinesVanishAndIndentGoes) {
    Work({"// only a comment", "", "\t\t", "\t  Set.A  =\t1 // why", "    Set.B = 2"});
    Pass();
    EXPECT_EQ(ReadRaw("Buf.df"), QByteArray("Set.A = 1 \r\nSet.B = 2\r\n\r\n"));
}

// A statement's "//" after an odd number of quotes is part of its value; any other
// "//", and every "//" of a directive line, starts a comment.
TEST_F(PreprocessorNormalising, ADoubleSlashInsideAStatementsQuotesIsKept) {
    // The second line has two quotes before its "//", so a comment starts there; the fourth has
    // one, so the rest is value. The directive is cut at its first "//", which leaves _U holding
    // only the text up to "https:".
    const QStringList left = Expand({
        "Set.LinkData = \"https://example.jp/\"",
        "\tSet.LinkData = \"https://example.jp/\" // \"http://x/\"",
        "Select.MojiSize = 3// \"http://x/\"",
        "Set.MainString = \"a//b",
        "#DEFINE _U __\"https://example.jp/\"",
        "Set.LinkData = _U",
    });
    EXPECT_EQ(left, QStringList({"Set.LinkData = \"https://example.jp/\"",
                                 "Set.LinkData = \"https://example.jp/\" ", "Select.MojiSize = 3",
                                 "Set.MainString = \"a//b", "Set.LinkData = \"https:"}));
}

// A bare CR ends a line just as LF does, and the output is rewritten with CRLF.
TEST_F(PreprocessorNormalising, CrOnlyLineEndsKeepTheLinesApart) {
    WriteRaw("Buf.df", "Set.A = 1 // first\rSet.B = 2\r");
    Pass();
    EXPECT_EQ(ReadRaw("Buf.df"), QByteArray("Set.A = 1 \r\nSet.B = 2\r\n\r\n"));
}

// Empty input still leaves a single CRLF.
TEST_F(PreprocessorNormalising, TheWorkFileEndsWithOneEmptyLine) {
    Work({});
    Pass();
    EXPECT_EQ(ReadRaw("Buf.df"), QByteArray("\r\n"));
    Work({"a", "b"});
    EXPECT_TRUE(Loop());
    EXPECT_EQ(ReadRaw("Buf.df"), QByteArray("a\r\nb\r\n\r\n"));
}

// Apart from the closing empty line, the bytes come through a pass unchanged; WorkLines decodes
// them for the comparison.
TEST_F(PreprocessorNormalising, AJapaneseMacroKeepsEveryByte) {
    const QByteArray macro =
        "Set.MainString = \"\x93\xfa\x96\x7b\x8c\xea\x81\x40\x83\x65\x83\x4c\x83\x58\x83\x67"
        "\"\r\nSet.Font = \"\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e\"\r\n";
    WriteRaw("Buf.df", macro);
    EXPECT_TRUE(Loop());
    EXPECT_EQ(ReadRaw("Buf.df"), macro + "\r\n");
    EXPECT_EQ(WorkLines()[0], QStringLiteral("Set.MainString = \"日本語　テキスト\""));
}

using PreprocessorDefine = PreprocessorFixture;

// A pass replaces one occurrence per definition: the first pass leaves the second _X, and the next
// pass replaces it. The directive line itself leaves the work file.
TEST_F(PreprocessorDefine, ReplacesOneOccurrencePerDefinitionLineAndPass) {
    Work({"#DEFINE _X __1", "a _X _X"});
    Pass();
    EXPECT_EQ(WorkLines(), QStringList{"a 1 _X"});
    Pass();
    EXPECT_EQ(WorkLines(), QStringList{"a 1 1"});
    EXPECT_EQ(Lines("Define.df"), QStringList{"_X 1"});
}

// The line above the definition keeps its name, and the preprocessor still asks for another pass.
TEST_F(PreprocessorDefine, TakesEffectOnlyForTheLinesAfterIt) {
    Work({"v _X", "#DEFINE _X __1 2", "w _X"});
    Pass();
    EXPECT_EQ(WorkLines(), (QStringList{"v _X", "w 1 2"}));
    EXPECT_TRUE(preprocessor_.RunsAgain());
}

TEST_F(PreprocessorDefine, AValueHoldingAnEarlierNameIsStoredReplaced) {
    Work({"#DEFINE _A __red", "#DEFINE _B __[_A]", "c _B"});
    Pass();
    EXPECT_EQ(Lines("Define.df"), (QStringList{"_A red", "_B [red]"}));
    EXPECT_EQ(WorkLines(), QStringList{"c [red]"});
}

// A second #DEFINE of the same name is ignored, and the first value stays.
TEST_F(PreprocessorDefine, ANameCannotBeRedefined) {
    EXPECT_EQ(Expand({"#DEFINE _X __1", "#DEFINE _X __2", "v _X"}), QStringList{"v 1"});
    EXPECT_EQ(Lines("Define.df").first(), QStringLiteral("_X 1"));
}

// Names match as plain text in definition order, so _A, defined first, takes the front of _AB and
// leaves 1B.
TEST_F(PreprocessorDefine, ANameBeginningWithAnEarlierNameIsRewritten) {
    EXPECT_EQ(Expand({"#DEFINE _A __1", "#DEFINE _AB __2", "v _AB"}), QStringList{"v 1B"});
}

// The value is everything after the first "__". Its doubled space collapses like any other, an
// empty value leaves "_E " with its space, and a third underscore belongs to the value.
TEST_F(PreprocessorDefine, TheValueStartsAfterTheFirstDoubleUnderscore) {
    Work({"#DEFINE _T __Hello  World", "#DEFINE _E __", "#DEFINE _U ___x"});
    Pass();
    EXPECT_EQ(Lines("Define.df"), (QStringList{"_T Hello World", "_E ", "_U _x"}));
}

TEST_F(PreprocessorDefine, ALineSubstitutedToNothingIsNotWritten) {
    Work({"#DEFINE _E __", "_E", "v"});
    Pass();
    EXPECT_EQ(WorkLines(), QStringList{"v"});
}

// Define.df uses an encoding with no euro sign, so the sign is written as '?'. Substitution uses
// the table as it reads back, so the work line gets '?' too.
TEST_F(PreprocessorDefine, TheTableReadsAsTheFileWouldGiveItBack) {
    Work({"#DEFINE _E __€ 円", "v _E"});
    Pass();
    EXPECT_EQ(ReadRaw("Define.df"), QByteArray("_E ? \x89\x7e\r\n"));
    EXPECT_EQ(WorkLines(), QStringList{"v ? 円"});
}

// The include is read after Define.df already holds _Q, so that definition is brought into the
// work.
TEST_F(PreprocessorDefine, AFileIncludedLaterInThePassSeesTheDefinitionsMadeBeforeIt) {
    Work({"#DEFINE _Q __x", "#INCLUDE \"../Define.df\""});
    Pass();
    EXPECT_EQ(WorkLines(), QStringList{"_Q x"});
    EXPECT_EQ(Lines("Include.df"), QStringList{"_Q x"});
}

using PreprocessorIfdef = PreprocessorFixture;

// The block names X, and that name is matched against the defined _X.
const QStringList kIfdefBlock = {"#IFDEF X", "yes", "#ELSEDEF", "no", "#ENDDEF"};

// A block that follows its definition in the same pass is kept whole and decided on the next
// cycle.
TEST_F(PreprocessorIfdef, AfterItsDefineWaitsForTheNextCycleAndIsDefined) {
    Work(QStringList{"#DEFINE _X __1"} + kIfdefBlock);
    Pass();
    EXPECT_EQ(WorkLines(), kIfdefBlock);
    EXPECT_TRUE(Loop());
    EXPECT_EQ(WorkLines(), QStringList{"yes"});
}

TEST_F(PreprocessorIfdef, BeforeItsDefineIsDecidedAtOnceAsNotDefined) {
    EXPECT_EQ(Expand(kIfdefBlock + QStringList{"#DEFINE _X __1"}), QStringList{"no"});
}

// A trailing space stays part of the name, so "X " matches nothing.
TEST_F(PreprocessorIfdef, ATrailingSpaceBelongsToTheName) {
    EXPECT_EQ(Expand({"#DEFINE _X __1", "#IFDEF X ", "yes", "#ELSEDEF", "no", "#ENDDEF"}),
              QStringList{"no"});
}

// Lines of a kept block are copied without substitution, and the next pass replaces _X.
TEST_F(PreprocessorIfdef, BlockLinesAreCopiedForTheNextPassUnsubstituted) {
    Write("Define.df", {"_X 1"});
    Work({"#IFDEF X", "v _X", "#ENDDEF"});
    Pass();
    EXPECT_EQ(WorkLines(), QStringList{"v _X"});
    Pass();
    EXPECT_EQ(WorkLines(), QStringList{"v 1"});
}

// Both bytes that do not decode read as '?', so the name and the substitution match the '?'
// planted in Define.df.
TEST_F(PreprocessorIfdef, AByteThatDoesNotDecodeReadsAsTheQuestionMarkTheFileHolds) {
    WriteRaw("Define.df", "_X? 1\r\n");
    WriteRaw("Buf.df", "#IFDEF X\x80\r\nyes\r\n#ELSEDEF\r\nno\r\n#ENDDEF\r\nv _X\xff\r\n");
    Pass();
    EXPECT_EQ(WorkLines(), (QStringList{"yes", "v 1"}));
}

using PreprocessorIf = PreprocessorFixture;

QStringList IfBlock(const QString& condition) {
    return {"#IF " + condition, "then", "#ELSE", "else", "#ENDIF", "after"};
}

// Only the value 1 takes the first branch, 2 counts as false, and none of this beeps.
TEST_F(PreprocessorIf, OnlyOneTakesTheBlock) {
    EXPECT_EQ(Expand(IfBlock("0")), (QStringList{"else", "after"}));
    EXPECT_EQ(Expand(IfBlock("1")), (QStringList{"then", "after"}));
    EXPECT_EQ(Expand(IfBlock("2")), (QStringList{"else", "after"}));
    EXPECT_EQ(feedback_.beeps, 0);
}

TEST_F(PreprocessorIf, TestsTheValueOfADefinedName) {
    EXPECT_EQ(Expand(QStringList{"#DEFINE _DEBUG __1"} + IfBlock("_DEBUG")),
              (QStringList{"then", "after"}));
}

TEST_F(PreprocessorIf, ElsedefCountsAsAnElseLine) {
    EXPECT_EQ(Expand({"#IF 1", "a", "#ELSEDEF", "b", "#ENDIF", "c"}), (QStringList{"a", "c"}));
    EXPECT_EQ(Expand({"#IF 0", "a", "#ELSEDEF", "b", "#ENDIF", "c"}), (QStringList{"b", "c"}));
}

// The first #ENDIF closes the outer block, so the inner #IF, its line and the later lines stay as
// plain text.
TEST_F(PreprocessorIf, BlocksDoNotNest) {
    Work({"#IF 1", "#IF 0", "x", "#ENDIF", "y", "#ENDIF"});
    Pass();
    EXPECT_EQ(WorkLines(), (QStringList{"#IF 0", "x", "y", "#ENDIF"}));
}

// An #IF inside an #IFDEF's else part is copied out whole and settled on the next pass.
TEST_F(PreprocessorIf, ABlockOfTheOtherKindIsLeftForTheNextPass) {
    Work({"#IFDEF X", "n", "#ELSEDEF", "#IF 0", "a", "#ELSE", "b", "#ENDIF", "#ENDDEF"});
    Pass();
    EXPECT_EQ(WorkLines(), (QStringList{"#IF 0", "a", "#ELSE", "b", "#ENDIF"}));
    Pass();
    EXPECT_EQ(WorkLines(), QStringList{"b"});
}

using PreprocessorOtherWords = PreprocessorFixture;

// A bare #ENDIF stays. An #ENDIF with text, #HEAD, a lower-case #define and an unknown directive
// are all dropped, with no beep.
TEST_F(PreprocessorOtherWords, AStrayEndifAloneStaysAndWithTextIsDropped) {
    EXPECT_EQ(Expand({"#ENDIF", "#ENDIF x", "#HEAD \"T\",\"D\"", "#define _X __1", "#X y", "a"}),
              (QStringList{"#ENDIF", "a"}));
    EXPECT_EQ(feedback_.beeps, 0);
}

}  // namespace
}  // namespace glimtex::testing
