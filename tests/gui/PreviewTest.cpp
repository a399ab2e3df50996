// The preview "プレビュー" and the output window's "表示": the line as a browser shows
// it, checked against Qt's own reading of the generator's fragment, and the windows
// driven as a person drives them.
#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextDocument>

#include "../html/GeneratorTestSettings.h"
#include "GuiFixture.h"
#include "app/MainWindowState.h"
#include "core/StyleNames.h"
#include "gui/MainWindowView.h"
#include "gui/OutputView.h"
#include "gui/PreviewView.h"
#include "html/HtmlGenerator.h"
#include "html/ShownCharacters.h"
#include "picture/FragmentDocument.h"

namespace glimtex::testing {
namespace {

// How one character looks.
struct Look {
    // The text drawn: one code unit from LooksOf, but a whole grapheme cluster in the
    // multi-code-point test.
    QString character;
    QColor color;
    // Point size, compared exactly, so both sides must come from the same pixel-to-point
    // conversion.
    qreal points = 12;
    // 400 is normal weight; bold is QFont::Bold.
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // A QTextCharFormat vertical alignment, held as an int so both sides compare alike.
    int alignment = 0;
    // The defaulted comparison checks every field, which lets EXPECT_EQ compare whole vectors of
    // Looks.
    bool operator==(const Look&) const = default;
};

// Lets googletest print a Look readably when a comparison fails.
void PrintTo(const Look& l, std::ostream* os) {
    *os << l.character.toStdString() << " " << l.color.name().toStdString() << " " << l.points
        << "pt w" << l.weight << (l.italic ? " i" : "") << (l.underline ? " u" : "")
        << (l.strike ? " s" : "") << " va" << l.alignment;
}

// Every character of the document in order, table cells included.
std::vector<Look> LooksOf(const QTextDocument& document) {
    std::vector<Look> looks;
    // Walks every block of the document in order, so text inside table cells is visited as well.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            Look look;
            look.color = f.foreground().color();
            look.points = f.fontPointSize();
            // A format with no weight set counts as 400, the same value Expected gives a character
            // that is not bold.
            look.weight = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : 400;
            look.italic = f.fontItalic();
            look.underline = f.fontUnderline();
            look.strike = f.fontStrikeOut();
            look.alignment = f.verticalAlignment();
            // One Look per UTF-16 code unit, so a character outside the Basic Multilingual Plane
            // yields two entries.
            for (QChar c : fragment.text()) {
                look.character = c;
                looks.push_back(look);
            }
        }
    }
    return looks;
}

FragmentModel ModelOf(const DecorationSettings& s) {
    FragmentModel model;
    HtmlGenerator generator;
    // The generator records its model into the given object while Build runs, so the model holds
    // what Build wrote.
    generator.RecordInto(&model);
    EXPECT_TRUE(generator.Build(s));
    return model;
}

std::vector<Look> Preview(const FragmentModel& model) {
    QTextDocument document;
    // FillDocument takes a span of models; here it is a span of just this one.
    FillDocument(document, std::span(&model, 1));
    return LooksOf(document);
}

// What the browser model says of each character, in the document's terms.
std::vector<Look> Expected(const FragmentModel& model) {
    std::vector<Look> looks;
    for (const ShownCharacter& c : ShowAsBrowser(model)) {
        Look look;
        // Only the first code unit of each character is kept, matching LooksOf for one-unit
        // characters; the multi-code-point test replaces it with the whole character.
        look.character = model.text.at(c.start);
        look.color = QColor(c.color[0], c.color[1], c.color[2]);
        // Sizes come from the browser model in pixels and are turned into points, the unit
        // QTextCharFormat reports.
        look.points = PixelsToPoints(c.pixelSize);
        look.weight = c.bold ? QFont::Bold : 400;
        look.italic = c.italic;
        look.underline = c.underline;
        look.strike = c.strike;
        look.alignment = c.position == ShownPosition::Super ? QTextCharFormat::AlignSuperScript
                         : c.position == ShownPosition::Sub ? QTextCharFormat::AlignSubScript
                                                            : QTextCharFormat::AlignNormal;
        looks.push_back(look);
    }
    return looks;
}

// Builds plain settings for a text, then sets the shape by its displayed name and the base size.
DecorationSettings Case(const char* text, const char* shape, int16_t size) {
    DecorationSettings s = PlainSettings(QString::fromUtf8(text));
    StyleNames::StoreShape(s, QString::fromUtf8(shape));
    s.size = size;
    return s;
}

// The browser model itself is checked against Chromium; the preview must draw it.
TEST(PreviewDocument, DrawsEachCharacterAsTheBrowserModelSays) {
    std::vector<DecorationSettings> cases;
    cases.push_back(Case("Test", "標準", 0));
    for (const char* shape : {"右下がり", "左下がり", "レンズ", "スクラップ"}) {
        // Four shapes at four sizes give sixteen of the cases; with the other five there are
        // twenty-one, each checked in both formats.
        for (int size : {1, 3, 7, 12})
            cases.push_back(Case("GlimtexLine", shape, static_cast<int16_t>(size)));
    }
    cases.push_back(Case("Negative", "右下がり", -1));
    DecorationSettings gradation = Case("Gradation", "レンズ", 4);
    gradation.colorStyle = ColorStyle::Gradation;
    gradation.colors = {ColorTriple{0, 0, 255}, ColorTriple{255, 200, 0}};
    cases.push_back(gradation);
    DecorationSettings styled = Case("abc", "右下がり", 6);
    styled.emphasis = Emphasis{true, true, true, true};
    styled.face = QStringLiteral("Arial");
    styled.colors[0] = {200, 0, 0};
    styled.background = Background::Color;
    styled.backgroundColor = {255, 255, 0};
    styled.link = LinkStyle::Address;
    styled.linkAddress = QStringLiteral("index.html");
    cases.push_back(styled);
    DecorationSettings sub = Case("H2O", "標準", 2);
    sub.position = Position::Subscript;
    cases.push_back(sub);
    for (DecorationSettings& s : cases) {
        for (FragmentFormat format : {FragmentFormat::Html, FragmentFormat::Legacy}) {
            s.format = format;
            const FragmentModel model = ModelOf(s);
            // On failure the generated fragment is printed, to show what was being drawn.
            EXPECT_EQ(Preview(model), Expected(model)) << Fragment(s);
        }
    }
}

TEST(PreviewDocument, BackgroundShowsOnlyWhereABrowserShowsIt) {
    DecorationSettings s = Case("link", "標準", 0);
    StyleNames::StoreColorStyle(s, QString());  // no color tag: the link's own blue
    s.link = LinkStyle::Address;
    s.background = Background::Color;
    s.backgroundColor = {0, 0, 128};
    QTextDocument document;
    FragmentModel model = ModelOf(s);
    FillDocument(document, std::span(&model, 1));
    const std::vector<Look> looks = LooksOf(document);
    // "link" has four code units, so four Looks.
    ASSERT_EQ(looks.size(), 4u);
    EXPECT_EQ(looks[0].color, kLinkColor);
    EXPECT_TRUE(looks[0].underline);
    // In the HTML format the background colour is drawn as a single child frame holding the text.
    ASSERT_EQ(document.rootFrame()->childFrames().size(), 1);
    EXPECT_EQ(document.rootFrame()->childFrames()[0]->frameFormat().background().color(),
              QColor(0, 0, 128));

    // "旧形式" leaves the text in front of an empty table.
    s.format = FragmentFormat::Legacy;
    model = ModelOf(s);
    // The same document is filled again, and the frame from the HTML fill must not stay.
    FillDocument(document, std::span(&model, 1));
    EXPECT_TRUE(document.rootFrame()->childFrames().isEmpty());

    s.format = FragmentFormat::Html;
    s.background = Background::Picture;
    s.backgroundPicture = QStringLiteral("wall.gif");
    model = ModelOf(s);
    FillDocument(document, std::span(&model, 1));
    // A picture background is not drawn; the file's name appears in the document's text instead.
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("wall.gif")));
}

class PreviewWindowTest : public GuiFixture {
  protected:
    gui::MainWindowView* main = nullptr;

    // Every test in this fixture starts with a fresh program and its main window shown.
    void SetUp() override {
        Start();
        main = &ShowMain();
    }
    // Runs a menu item found by its object name, then lets posted calls through so the windows are
    // updated.
    void Menu(const char* item) {
        Find<QAction>(*main, item)->trigger();
        DeliverPostedCalls();
    }
    // Replaces the whole line, as a user typing over a selection would.
    void Type(const QString& text) {
        auto* edit = Find<QLineEdit>(*main, "EditBox");
        edit->selectAll();
        QTest::keyClicks(edit, text);
        DeliverPostedCalls();
    }
    // Gives null when the preview has no "PreviewBox".
    QTextDocument* Shown() {
        auto* box = Find<QTextBrowser>(*views->View<PreviewState>(), "PreviewBox");
        return box ? box->document() : nullptr;
    }
};

TEST_F(PreviewWindowTest, OpensFromTheMenuOnceAndFollowsTyping) {
    Menu("Preview_Tool");
    gui::PreviewView* preview = views->View<PreviewState>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("プレビュー"));
    EXPECT_EQ(Shown()->toPlainText(), QStringLiteral("Test"));

    // A second pick does not make another preview; the same view comes back.
    Menu("Preview_Tool");  // a second pick brings the same window up
    EXPECT_EQ(views->View<PreviewState>(), preview);

    Type(QStringLiteral("Hello"));
    EXPECT_EQ(Shown()->toPlainText(), QStringLiteral("Hello"));
    // Nothing was captured or generated.
    EXPECT_EQ(program->Settings().size, 0);
    EXPECT_TRUE(program->Engine().Collected().Text().isEmpty());
    EXPECT_EQ(views->View<ConfirmationBoardState>(), nullptr);
    EXPECT_EQ(views->View<OutputWindowState>(), nullptr);

    // Colours set through the mixer's slot reach it too.
    program->MainWindow().Form().StoreColor(0, {0, 128, 0});
    DeliverPostedCalls();
    EXPECT_EQ(LooksOf(*Shown())[0].color, QColor(0, 128, 0));
}

TEST_F(PreviewWindowTest, ARefusedLineIsRedWithWhatToDoUnderIt) {
    Menu("Preview_Tool");
    // The "レンズ" shape needs a base size of at least 1, and the size is still 0, so generation is
    // refused.
    program->MainWindow().Form().SetShapeText(QStringLiteral("レンズ"));
    DeliverPostedCalls();
    EXPECT_EQ(Shown()->toPlainText(),
              QStringLiteral("ソースの作成ができません\n"
                             "「形状」を使うには「基本文字サイズ」を 1 以上にしてください"));
    // The first line is red, 0xCC, 0, 0; the advice under it is in kPageText.
    EXPECT_EQ(LooksOf(*Shown()).front().color, QColor(0xCC, 0, 0));
    EXPECT_EQ(LooksOf(*Shown()).back().color, kPageText);
    EXPECT_TRUE(boxes.seen.isEmpty());  // no message box
}

// Emoji sequences, flags, keycaps and letters with their marks come from the input
// method as one commit each. Each character a reader sees is drawn whole, in the one
// colour and size the generator writes for it.
TEST_F(PreviewWindowTest, CharactersOfSeveralCodePointsAreDrawnWholeAsTheGeneratorWritesThem) {
    Menu("Preview_Tool");
    Pick(Find<QComboBox>(*main, "ColorStyleCombo"), QStringLiteral("グラデーション"));
    Pick(Find<QComboBox>(*main, "MojiShapeCombo"), QStringLiteral("スクラップ"));
    Pick(Find<QComboBox>(*main, "MojiSizeCombo"), QStringLiteral("2"));
    program->MainWindow().Form().StoreColor(0, {255, 0, 0});
    program->MainWindow().Form().StoreColor(1, {0, 0, 255});
    auto* edit = Find<QLineEdit>(*main, "EditBox");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Eleven characters a reader sees: A, a three-person ZWJ sequence, B, a thumb with a skin
    // tone, C, か with a voiced mark, a space, D, 葛 with a variation selector, a flag pair and a
    // keycap 1.
    const QString line = QString::fromUcs4(
        U"A\U0001F468\u200D\U0001F469\u200D\U0001F467B\U0001F44D\U0001F3FDC\u304B\u3099 "
        U"D\u845B\U000E0100\U0001F1EF\U0001F1F51\uFE0F\u20E3");
    // The family sequence is eight UTF-16 units (three surrogate pairs and two joiners), so mid(1,
    // 8) commits it whole and mid(9) commits the rest.
    for (const QString& piece : {line.left(1), line.mid(1, 8), line.mid(9)}) {
        QInputMethodEvent commit;
        commit.setCommitString(piece);
        QApplication::sendEvent(edit, &commit);
    }
    DeliverPostedCalls();
    ASSERT_EQ(edit->text(), line);

    // The generator's characters, with the look its model gives each.
    DecorationSettings s = program->Settings();
    // Captured into a copy, so the program's own settings are left as they were.
    ASSERT_TRUE(program->MainWindow().Form().CaptureInto(s));
    const FragmentModel model = ModelOf(s);
    ASSERT_EQ(model.characters.size(), 11u);
    std::vector<Look> expected;
    const std::vector<ShownCharacter> shown = ShowAsBrowser(model);
    for (const Look& look : Expected(model)) expected.push_back(look);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        // Each expected character becomes its whole run of code units from the model text, not
        // just the first unit.
        expected[k].character = model.text.mid(shown[k].start, shown[k].length);
    }

    // The preview's characters: each cluster of its text, with the look of its first
    // code unit, and no code unit of it drawn otherwise.
    const std::vector<Look> units = LooksOf(*Shown());
    QString text;
    for (const Look& unit : units) text += unit.character;
    ASSERT_EQ(text, line);
    std::vector<Look> drawn;
    // Grapheme boundaries of the drawn text; toNextBoundary gives -1 once the end is passed, which
    // ends the loop.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0, end = clusters.toNextBoundary(); end != -1;
         start = end, end = clusters.toNextBoundary()) {
        Look look = units[static_cast<std::size_t>(start)];
        look.character = text.mid(start, end - start);
        // Every code unit of a cluster must carry the first unit's look; the character text is set
        // equal so only the look is compared.
        for (qsizetype k = start; k < end; ++k) {
            Look unit = units[static_cast<std::size_t>(k)];
            unit.character = look.character;
            EXPECT_EQ(unit, look) << "a character drawn in pieces";
        }
        drawn.push_back(look);
    }
    EXPECT_EQ(drawn, expected);
}

TEST_F(PreviewWindowTest, SaysUnderTheLineWhatARunWouldLeaveOutOfThePage) {
    Menu("Preview_Tool");
    auto* note = Find<QLabel>(*views->View<PreviewState>(), "LeftOutNote");
    EXPECT_FALSE(note->isVisible());
    Pick(Find<QComboBox>(*main, "LinkStyleCombo"), QStringLiteral("リンク設定"));
    auto* address = Find<QLineEdit>(*main, "LinkDataEdit");
    address->setFocus();
    // A data: address is one a run leaves out of the page, so a note appears and the line is drawn
    // without a link.
    QTest::keyClicks(address, QStringLiteral("data:text/html,x"));
    DeliverPostedCalls();
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("リンク先 「data:text/html,x」")));
    EXPECT_FALSE(LooksOf(*Shown())[0].underline);  // drawn without the link
    address->selectAll();
    // An https address is kept: the note goes away and the line is underlined as a link.
    QTest::keyClicks(address, QStringLiteral("https://example.org/"));
    DeliverPostedCalls();
    EXPECT_FALSE(note->isVisible());
    EXPECT_TRUE(LooksOf(*Shown())[0].underline);
}

// A stray click and typing in "色スタイル" leaves a text outside its list: the preview
// says so in one line, and what a run writes instead.
TEST_F(PreviewWindowTest, NamesAStyleTypedOutsideItsList) {
    Menu("Preview_Tool");
    auto* note = Find<QLabel>(*views->View<PreviewState>(), "UnlistedNote");
    EXPECT_FALSE(note->isVisible());
    auto* combo = Find<QComboBox>(*main, "ColorStyleCombo");
    Pick(combo, QStringLiteral("グラデーション"));
    combo->lineEdit()->setFocus();
    // Position 2 falls after "グラ", so the typed "xyz" lands inside the style name, as the note's
    // text shows.
    combo->lineEdit()->setCursorPosition(2);
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("xyz"));
    DeliverPostedCalls();
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(
        note->text(),
        QStringLiteral("色スタイル「グラxyzデーション」は一覧にないため、色を付けずに書きます。"));
    Pick(combo, QStringLiteral("単色"));
    DeliverPostedCalls();
    EXPECT_FALSE(note->isVisible());
}

// Each forum's dialect writes a size in its own unit, rounded to whole numbers: the
// preview draws what the forum shows.
TEST_F(PreviewWindowTest, EachBbcodeDialectShowsTheSizeItsForumShows) {
    Menu("Preview_Tool");
    Pick(Find<QComboBox>(*main, "MojiSizeCombo"), QStringLiteral("1"));
    auto* points = Find<QAction>(*main, "BbcodePoints_Set");
    // The points choice stays disabled until the BBCode format is chosen.
    EXPECT_FALSE(points->isEnabled());  // for BBCode only
    Menu("BbcodeFormat_Set");
    EXPECT_TRUE(points->isEnabled());
    EXPECT_TRUE(Find<QAction>(*main, "BbcodeLevels_Set")->isChecked());
    // Levels are the default dialect, and level 1 is drawn at 10 pixels.
    EXPECT_EQ(LooksOf(*Shown())[0].points, PixelsToPoints(10));
    Menu("BbcodePoints_Set");
    EXPECT_TRUE(points->isChecked());
    EXPECT_EQ(program->Settings().bbcodeSizes, BbcodeSizes::Points);
    // Level 1 is 10 pixels, 7.5 points, written as [size=8pt].
    EXPECT_EQ(LooksOf(*Shown())[0].points, PixelsToPoints(8 / 0.75));
    Menu("BbcodePercent_Set");
    // 10 / 16 = 62.5% is written as 63, which a forum draws at 16 × 0.63 = 10.08 pixels.
    EXPECT_EQ(LooksOf(*Shown())[0].points, PixelsToPoints(16 * 0.63));  // [size=63]
}

TEST_F(PreviewWindowTest, ClosesWithItsCloseBoxAndWithTheMainWindow) {
    Menu("Preview_Tool");
    // Closing the window removes both the view and the program's preview state.
    views->View<PreviewState>()->close();
    EXPECT_EQ(views->View<PreviewState>(), nullptr);
    EXPECT_EQ(program->Find<PreviewState>(), nullptr);
    Menu("Preview_Tool");
    ASSERT_NE(views->View<PreviewState>(), nullptr);
    main->close();
    // Closing the main window also removes the preview's state.
    EXPECT_EQ(program->Find<PreviewState>(), nullptr);
}

TEST_F(PreviewWindowTest, TheOutputWindowShowsEachRunOnItsViewTab) {
    // Each run types the line, runs the command, then confirms with Return on the confirmation
    // board.
    auto runAndConfirm = [&](const char* text, const char* command) {
        Type(QString::fromUtf8(text));
        Menu(command);
        ASSERT_NE(views->View<ConfirmationBoardState>(), nullptr);
        QTest::keyClick(views->View<ConfirmationBoardState>(), Qt::Key_Return);
        DeliverPostedCalls();
    };
    runAndConfirm("Test", "CodeCreate_Run");
    ASSERT_NE(views->View<OutputWindowState>(), nullptr);
    auto* tabs = Find<QTabWidget>(*views->View<OutputWindowState>(), "HTMLStringTabs");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("ソース"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("表示"));
    EXPECT_EQ(tabs->currentIndex(), 0);  // the source, as before
    auto* box = Find<QPlainTextEdit>(*views->View<OutputWindowState>(), "HTMLStringBox");
    EXPECT_EQ(box->toPlainText(), QStringLiteral("<Font Color=#000000>Test</Font>"));

    tabs->setCurrentIndex(1);
    auto* view = Find<QTextBrowser>(*views->View<OutputWindowState>(), "HTMLStringViewBox");
    EXPECT_EQ(view->document()->toPlainText(), QStringLiteral("Test"));

    // "CodePlus_Run" adds to what is shown, separated by a space, while "CodeCreate_Run" replaces
    // it.
    runAndConfirm("More", "CodePlus_Run");
    EXPECT_EQ(view->document()->toPlainText(), QStringLiteral("Test More"));
    runAndConfirm("New", "CodeCreate_Run");
    EXPECT_EQ(view->document()->toPlainText(), QStringLiteral("New"));
}

// The colour the page shows where no text is, near the bottom right of the box.
QString PageAt(QTextBrowser* box) {
    // Reads a pixel four in from the bottom-right corner of the viewport, away from the text.
    const QImage image = box->viewport()->grab().toImage();
    return image.pixelColor(image.width() - 4, image.height() - 4).name();
}

TEST_F(PreviewWindowTest, ADarkPageIsChosenInThePreviewShownInBothWindowsAndKept) {
    // A dark desktop theme leaves the page white.
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    // The application palette is made dark before the preview opens and restored further down,
    // before the output window is used.
    QApplication::setPalette(dark);
    Menu("Preview_Tool");
    gui::PreviewView* preview = views->View<PreviewState>();
    auto* box = Find<QTextBrowser>(*preview, "PreviewBox");
    auto* combo = Find<QComboBox>(*preview, "PageColorCombo");
    auto* contrast = Find<QLabel>(*preview, "ContrastNote");
    // Even with the dark palette, the page starts white, so every character passes AA.
    EXPECT_EQ(combo->currentText(), QStringLiteral("白"));
    EXPECT_EQ(PageAt(box), QStringLiteral("#ffffff"));
    EXPECT_EQ(contrast->text(), QStringLiteral("コントラスト: すべての文字が AA を満たします"));

    // The line's own black on the dark page is hard to read.
    Pick(combo, QStringLiteral("黒に近い灰色"));
    EXPECT_EQ(PageAt(box), QStringLiteral("#202124"));
    // The line's own black on #202124 reaches only 1.30:1, and all four characters of "Test" are
    // named.
    EXPECT_EQ(contrast->text(),
              QStringLiteral("コントラスト不足（AA 未満）の 4 文字: 「Test」1.30:1"));
    // Text with no colour of its own is drawn light on it, and reads well.
    auto* style = Find<QComboBox>(*main, "ColorStyleCombo");
    style->lineEdit()->selectAll();
    // Clearing the colour style leaves text with no colour tag, which the dark page draws in
    // white.
    QTest::keyClick(style->lineEdit(), Qt::Key_Delete);
    DeliverPostedCalls();
    EXPECT_EQ(LooksOf(*Shown())[0].color, QColor(Qt::white));
    EXPECT_EQ(contrast->text(), QStringLiteral("コントラスト: すべての文字が AA を満たします"));
    QApplication::setPalette(desktop);

    // "表示" shows the same page and the same choice.
    Menu("CodeCreate_Run");
    QTest::keyClick(views->View<ConfirmationBoardState>(), Qt::Key_Return);
    DeliverPostedCalls();
    Find<QTabWidget>(*views->View<OutputWindowState>(), "HTMLStringTabs")->setCurrentIndex(1);
    auto* shown = Find<QComboBox>(*views->View<OutputWindowState>(), "PageColorCombo");
    EXPECT_EQ(shown->currentText(), QStringLiteral("黒に近い灰色"));
    EXPECT_EQ(PageAt(Find<QTextBrowser>(*views->View<OutputWindowState>(), "HTMLStringViewBox")),
              QStringLiteral("#202124"));

    // "色を選ぶ…" there opens the mixer; its "設定" chooses for both windows.
    Pick(shown, QStringLiteral("色を選ぶ…"));
    ASSERT_NE(views->View<ColorMixerState>(), nullptr);
    EXPECT_EQ(shown->currentText(), QStringLiteral("黒に近い灰色"));
    QWidget* orange = Find<QWidget>(*views->View<ColorPaletteState>(), "ColorCodeBox_13");
    QTest::mouseClick(orange, Qt::LeftButton, {}, orange->rect().center());
    QTest::keyClick(views->View<ColorMixerState>(), Qt::Key_Return);
    DeliverPostedCalls();
    EXPECT_EQ(views->View<ColorMixerState>(), nullptr);
    // Setting the colour in the mixer changes the choice in both the output window and the
    // preview.
    EXPECT_EQ(shown->currentText(), QStringLiteral("選んだ色 #FFC800"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("選んだ色 #FFC800"));
    EXPECT_EQ(PageAt(box), QStringLiteral("#ffc800"));
    // Choosing the page colour leaves the line's own first colour as it was.
    EXPECT_EQ(program->Settings().colors[0], (ColorTriple{0, 0, 0}));  // the line's own: kept

    // The next start comes back to it.
    views.reset();
    program.reset();
    Start();
    main = &ShowMain();
    Menu("Preview_Tool");
    EXPECT_EQ(Find<QComboBox>(*views->View<PreviewState>(), "PageColorCombo")->currentText(),
              QStringLiteral("選んだ色 #FFC800"));
}

TEST_F(PreviewWindowTest, TheFormatMenuChoosesTheBytesAndThePreviewWarnsOfTheOldOnes) {
    Menu("Preview_Tool");
    auto* sizeCombo = Find<QComboBox>(*main, "MojiSizeCombo");
    // Size 4 is set straight on the combo before the line is typed.
    sizeCombo->setCurrentText(QStringLiteral("4"));
    Type(QStringLiteral("ab"));
    auto* note = Find<QLabel>(*views->View<PreviewState>(), "LeakNote");
    EXPECT_FALSE(note->isVisible());

    auto* legacy = Find<QAction>(*main, "LegacyFormat_Set");
    auto* html = Find<QAction>(*main, "HtmlFormat_Set");
    EXPECT_TRUE(html->isChecked());
    Menu("LegacyFormat_Set");
    EXPECT_TRUE(legacy->isChecked());
    EXPECT_FALSE(html->isChecked());
    // Choosing the legacy format shows the note at once, with the text kLeakNote.
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), gui::kLeakNote);

    Menu("CodeCreate_Run");
    QTest::keyClick(views->View<ConfirmationBoardState>(), Qt::Key_Return);
    DeliverPostedCalls();
    auto* box = Find<QPlainTextEdit>(*views->View<OutputWindowState>(), "HTMLStringBox");
    // The legacy bytes close the size tag but leave the colour tag open.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("<Font Color=#000000><Font Size=4>ab</Font>"));

    Menu("HtmlFormat_Set");
    EXPECT_FALSE(note->isVisible());
    Menu("CodeCreate_Run");
    QTest::keyClick(views->View<ConfirmationBoardState>(), Qt::Key_Return);
    DeliverPostedCalls();
    // The HTML format closes both Font tags.
    EXPECT_EQ(box->toPlainText(),
              QStringLiteral("<Font Color=#000000><Font Size=4>ab</Font></Font>"));
}

}  // namespace
}  // namespace glimtex::testing
