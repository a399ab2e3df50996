// The main window driven as a person drives it: typing, panel buttons, the combo
// lists, the menus, and what is drawn.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>

#include "GuiFixture.h"
#include "app/MainWindowState.h"
#include "app/UserSettingsFile.h"
#include "gui/MainWindowView.h"
#include "gui/TitleView.h"
#include "gui/Twips.h"
#include "gui/WindowSystemLimits.h"
#include "support/RecordingFeedback.h"

namespace glimtex::testing {
namespace {

// Grabs the widget as the screen would draw it and reads one pixel, so checks see the painted
// colour rather than a stored one.
QColor PixelOf(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

// Lists the indexes of the panel frames now shown, in order, so a test can check that exactly one
// is up.
QList<int> VisiblePanels(QWidget& main) {
    QList<int> visible;
    // Six frames, CodeFrame_0 to CodeFrame_5, are looked up; a missing frame is skipped rather
    // than failing here.
    for (int i = 0; i < 6; ++i) {
        auto* frame = main.findChild<QGroupBox*>(QStringLiteral("CodeFrame_%1").arg(i));
        if (frame && frame->isVisible()) visible << i;
    }
    return visible;
}

// The entry of a combo box's list that takes the most room in its font.
QString LongestEntry(const QComboBox* combo) {
    // Starts empty, so an empty combo gives an empty string, and an entry replaces the current one
    // only when strictly wider, so on a tie the earlier entry is kept.
    QString longest;
    for (int i = 0; i < combo->count(); ++i) {
        const QString entry = combo->itemText(i);
        // Compares drawn width in the combo's own font, not character count: one wide kana can
        // outweigh several Latin letters.
        if (combo->fontMetrics().horizontalAdvance(entry) >
            combo->fontMetrics().horizontalAdvance(longest)) {
            longest = entry;
        }
    }
    return longest;
}

using MainWindowTest = GuiFixture;

TEST_F(MainWindowTest, TypedTextIsTheMainStringAtOnce) {
    Start();
    auto& main = ShowMain();
    auto* edit = Find<QLineEdit>(main, "EditBox");
    // Selecting all first makes the typing replace whatever line the start-up left in the box.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Hello"));
    EXPECT_EQ(program->Settings().text, QStringLiteral("Hello"));
    // Left moves the caret from after "Hello" to before the "o" (position 4), so "X" and "語" are
    // inserted in the middle: 4 + 1 + 1 gives the caret position 6 checked below.
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClicks(edit, QStringLiteral("X"));
    // The character goes in through an input-method commit rather than key clicks, the way a CJK
    // input method delivers it.
    TypeThroughInputMethod(edit, QStringLiteral("語"));
    DeliverPostedCalls();
    // The refresh never moves the caret the user is typing at.
    EXPECT_EQ(edit->text(), QStringLiteral("HellX語o"));
    EXPECT_EQ(edit->cursorPosition(), 6);
    EXPECT_EQ(program->Settings().text, QStringLiteral("HellX語o"));
}

TEST_F(MainWindowTest, PanelButtonsShowExactlyOnePanel) {
    Start();
    auto& main = ShowMain();
    EXPECT_EQ(VisiblePanels(main), QList<int>{0});
    // Clicking 4 twice checks that pressing the button of the panel already shown keeps that panel
    // the only one.
    for (int i : {4, 4, 2, 5}) {
        QTest::mouseClick(Find<QPushButton>(main, QStringLiteral("CommandButton_%1").arg(i)),
                          Qt::LeftButton);
        DeliverPostedCalls();
        EXPECT_EQ(VisiblePanels(main), QList<int>{i});
    }
}

TEST_F(MainWindowTest, FixedSizeFromTwips) {
    Start();
    auto& main = ShowMain();
    // 6630 x 4560 twips of client area below the menu bar: 442 x 304 pixels at 96 dpi.
    EXPECT_EQ(main.centralWidget()->size(), gui::TwipSize(6630, 4560));
    // The exact pixel size holds only at 96 dpi; at other densities only the twip conversion above
    // is checked.
    if (main.logicalDpiX() == 96) {
        EXPECT_EQ(main.centralWidget()->size(), QSize(442, 304));
    }
    const QSize before = main.size();
    main.resize(before.width() + 200, before.height() + 150);
    // The resize is refused because the minimum and maximum sizes are equal, as the next check
    // shows.
    EXPECT_EQ(main.size(), before);
    EXPECT_EQ(main.minimumSize(), main.maximumSize());
    EXPECT_FALSE(main.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST_F(MainWindowTest, OpensWhereTheTitleWindowWasThenWhereItWasLeft) {
    Start();
    gui::TitleView title(QStringLiteral("0000"));
    title.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&title));
    gui::MainWindowView* main = &views->ShowMainWindow(&title);
    // Allows one pixel of difference, since halving an odd width or height to find a centre can
    // round either way.
    EXPECT_LE((main->frameGeometry().center() - title.frameGeometry().center()).manhattanLength(),
              1);
    title.close();
    // Taken before the main window moves so the new place is inside the screen's usable area.
    const QRect screen = title.screen()->availableGeometry();

    const QPoint left = screen.topLeft() + QPoint(20, 30);
    main->move(left);
    main->close();
    // The next run, in a program of its own.
    views.reset();
    program.reset();
    Start();
    main = &ShowMain();
    EXPECT_EQ(main->pos(), left);
}

// Two programs whose main windows close in the same turn each write their place; the
// settings file is whole afterwards and holds one of the two.
TEST_F(MainWindowTest, TwoWindowsClosingAtOnceLeaveAWholeSettingsFile) {
    Start();
    QTemporaryDir otherFolder;
    // The second program gets its own folder, holding an empty "Default" file, before the Program
    // is built on it.
    ASSERT_TRUE(TextFile::WriteLines(otherFolder.filePath(QStringLiteral("Default")), {}));
    Program other(otherFolder.path(), feedback, clipboard);
    gui::Views otherViews(other);
    gui::MainWindowView& first = ShowMain();
    // Both programs read and write the same user settings file at UserSettingsFile::DefaultPath,
    // which is what makes the two closings race.
    gui::MainWindowView& second = otherViews.ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    const QPoint corner = first.screen()->availableGeometry().topLeft();
    first.move(corner + QPoint(20, 30));
    second.move(corner + QPoint(60, 70));
    // The places are read back after the moves, since a window manager may adjust where a window
    // lands.
    const QPoint firstPlace = first.geometry().topLeft();
    const QPoint secondPlace = second.geometry().topLeft();
    first.close();
    second.close();
    DeliverPostedCalls();

    RecordingFeedback told;
    UserSettingsFile settings(UserSettingsFile::DefaultPath(), told);
    settings.Load();
    // Loading the file must raise no notice, which would mean a damaged or half-written file.
    EXPECT_TRUE(told.notices.isEmpty());
    const QPoint kept = settings.Value(QStringLiteral("MainWindow/position")).toPoint();
    // Either place is accepted because which close is written last is not fixed.
    EXPECT_TRUE(kept == firstPlace || kept == secondPlace) << kept.x() << "," << kept.y();
    const QDir folder = QFileInfo(settings.Path()).dir();
    // No temporary or set-aside files may be left next to the settings file after both writes.
    EXPECT_TRUE(folder.entryList({"*.tmp*", "*.bad"}).isEmpty());
}

// "使用フォント" offers no face, the generic families, the faces the start-up macro
// added and the installed families; a face this computer lacks is greyed but chosen
// and captured by its name as it is.
TEST_F(MainWindowTest, TheFontListOffersGenericAndInstalledFacesAndKeepsOthers) {
    Start({QStringLiteral("Add.FontData = \"ＭＳ ゴシック\""),
           QStringLiteral("Add.FontData = \"serif\"")});
    auto& main = ShowMain();
    auto* faces = Find<QComboBox>(main, "FontSelectCombo");
    ASSERT_GE(faces->count(), 5);
    EXPECT_EQ(faces->itemText(0), QStringLiteral("NULL"));
    // "serif" is both a generic family and a face the macro added; it keeps its generic place and,
    // as checked below, is not listed twice.
    EXPECT_EQ(faces->itemText(1), QStringLiteral("serif"));
    EXPECT_EQ(faces->itemText(2), QStringLiteral("sans-serif"));
    EXPECT_EQ(faces->itemText(3), QStringLiteral("monospace"));
    EXPECT_EQ(faces->itemText(4), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(faces->findText(QStringLiteral("serif")), 1);  // listed once
    for (const QString& family : QFontDatabase::families()) {
        EXPECT_GE(faces->findText(family), 0) << family.toStdString();
    }
    // The greyed tooltip is checked only where the face is really absent, so the test holds on
    // computers that have it.
    if (!QFontDatabase::families().contains(QStringLiteral("ＭＳ ゴシック"))) {
        EXPECT_TRUE(faces->itemData(4, Qt::ToolTipRole)
                        .toString()
                        .contains(QStringLiteral("入っていません")));
    }
    // A generic family carries no tooltip at all.
    EXPECT_FALSE(faces->itemData(1, Qt::ToolTipRole).isValid());

    Pick(faces, QStringLiteral("ＭＳ ゴシック"));
    // Capture succeeds with a face that is not installed, storing the name exactly as picked.
    ASSERT_TRUE(program->Form().Capture());
    EXPECT_EQ(program->Settings().face, QStringLiteral("ＭＳ ゴシック"));
}

TEST_F(MainWindowTest, AlwaysOnTopTogglesCheckMarkAndWindowFlag) {
    Start();
    auto& main = ShowMain();
    auto* item = Find<QAction>(main, "FrontWindow_Set");
    const QPoint where = main.pos();
    item->trigger();
    DeliverPostedCalls();
    EXPECT_TRUE(item->isChecked());
    // Changing a window's flags in Qt hides it, so the checks that follow make sure it is shown
    // again at the same place.
    EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.pos(), where);
    item->trigger();
    DeliverPostedCalls();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(main.isVisible());
}

TEST_F(MainWindowTest, NewDataAsksFirstAndCtrlZBringsTheLineBack) {
    Start();
    auto& main = ShowMain();
    auto* edit = Find<QLineEdit>(main, "EditBox");
    auto* undo = Find<QAction>(main, "Undo_File");
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Hello"));
    // Typing alone gives nothing to undo; Undo_File becomes enabled only after "NewData_File" has
    // cleared the line.
    EXPECT_FALSE(undo->isEnabled());

    // Answering "いいえ" to the question leaves the line as it is and keeps undo disabled.
    boxes.Answer(QStringLiteral("いいえ"));
    Find<QAction>(main, "NewData_File")->trigger();
    DeliverPostedCalls();
    EXPECT_EQ(edit->text(), QStringLiteral("Hello"));
    EXPECT_FALSE(undo->isEnabled());

    boxes.Answer(QStringLiteral("はい"));
    Find<QAction>(main, "NewData_File")->trigger();
    DeliverPostedCalls();
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(undo->isEnabled());

    // Ctrl+Z with the focus on a panel button, not in a text box.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* button = Find<QPushButton>(main, "CommandButton_1");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), button);
    // Ctrl+Z goes to the focused button, so the line edit's own undo cannot be what brings the
    // text back.
    QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    DeliverPostedCalls();
    EXPECT_EQ(edit->text(), QStringLiteral("Hello"));
    EXPECT_FALSE(undo->isEnabled());
    // Two boxes in total means the two questions and nothing from the undo itself; the second
    // question carries the title "お知らせ".
    ASSERT_EQ(boxes.seen.size(), 2);
    EXPECT_EQ(boxes.seen[1].title, QStringLiteral("お知らせ"));
    EXPECT_EQ(boxes.unexpected, 0);
}

TEST_F(MainWindowTest, OnWaylandAlwaysOnTopIsDisabledAndItsTooltipSaysWhy) {
    Start();
    auto& main = ShowMain();
    auto* item = Find<QAction>(main, "FrontWindow_Set");
    EXPECT_TRUE(item->isEnabled());
    // The window is told the platform name directly, so the Wayland case runs on any window
    // system.
    main.FitToWindowSystem(QStringLiteral("wayland"));
    EXPECT_FALSE(item->isEnabled());

    // Resting the pointer on the item in "設定(&S)" shows why.
    auto* menu = Find<QMenu>(main, "SetMenu");
    menu->popup(main.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QPoint at = menu->actionGeometry(item).center();
    // Sends the same tooltip request Qt makes when the pointer rests, at the item's centre in menu
    // and global coordinates.
    QHelpEvent rest(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QApplication::sendEvent(menu, &rest);
    EXPECT_TRUE(QToolTip::isVisible());
    // The text shown must be exactly what KeepOnTopUnavailableReason returns for that platform
    // name.
    EXPECT_EQ(QToolTip::text(), gui::KeepOnTopUnavailableReason(QStringLiteral("wayland")));
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Wayland では")));
    menu->close();
    // Qt's other Wayland plugins too; X11, also through XWayland, can.
    EXPECT_FALSE(gui::KeepOnTopUnavailableReason(QStringLiteral("wayland-egl")).isEmpty());
    EXPECT_TRUE(gui::KeepOnTopUnavailableReason(QStringLiteral("xcb")).isEmpty());
}

TEST_F(MainWindowTest, StartupMacroSettingsShowWhenTheMainWindowFirstShows) {
    Start({QStringLiteral("Set.MainString = \"起動の文字\""), QStringLiteral("Select.MojiSize = 4"),
           QStringLiteral("Select.SpGroup = 2"),
           QStringLiteral("Set.ColorStyle = \"グラデーション\""),
           QStringLiteral("Set.ColorData = 0,0,0,0"), QStringLiteral("Set.ColorData = 1,255,128,0"),
           QStringLiteral("Add.FontData = \"IPAゴシック\"")});
    // The start-up macro has loaded the main window's state before the window is first shown.
    ASSERT_TRUE(program->MainWindowLoaded());
    auto& main = ShowMain();
    EXPECT_EQ(Find<QLineEdit>(main, "EditBox")->text(), QStringLiteral("起動の文字"));
    // "Select.MojiSize = 4" shows up as the combo's current text "4".
    EXPECT_EQ(Find<QComboBox>(main, "MojiSizeCombo")->currentText(), QStringLiteral("4"));
    EXPECT_TRUE(Find<QCheckBox>(main, "SpGroup_Check_2")->isChecked());
    EXPECT_EQ(Find<QComboBox>(main, "ColorStyleCombo")->currentText(),
              QStringLiteral("グラデーション"));
    auto* fonts = Find<QComboBox>(main, "FontSelectCombo");
    // After "NULL" and the three generic families.
    EXPECT_EQ(fonts->itemText(4), QStringLiteral("IPAゴシック"));

    // The swatches and the strip as drawn: black to orange, the last visible
    // hundredth 98/100 of the way, (250, 125, 0).
    QTest::mouseClick(Find<QPushButton>(main, "CommandButton_2"), Qt::LeftButton);
    DeliverPostedCalls();
    auto* second = Find<QWidget>(main, "ColorBox_1");
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(PixelOf(second, second->rect().center()), QColor(255, 128, 0));
    // (8, 8) lies inside the first swatch, away from any border.
    EXPECT_EQ(PixelOf(Find<QWidget>(main, "ColorBox_0"), QPoint(8, 8)), QColor(0, 0, 0));
    auto* strip = Find<QWidget>(main, "ColorMap");
    EXPECT_EQ(PixelOf(strip, QPoint(0, strip->height() / 2)), QColor(0, 0, 0));
    // 255 × 0.98 = 249.9 rounds to 250, and 128 × 0.98 = 125.44 rounds to 125.
    EXPECT_EQ(PixelOf(strip, QPoint(strip->width() - 1, strip->height() / 2)), QColor(250, 125, 0));
}

TEST_F(MainWindowTest, PickingAStyleRunsItsSelector) {
    Start();
    auto& main = ShowMain();
    QTest::mouseClick(Find<QPushButton>(main, "CommandButton_3"), Qt::LeftButton);
    Pick(Find<QComboBox>(main, "MojiShapeCombo"), QStringLiteral("スクラップ"));
    for (int i = 0; i < 7; ++i) {
        auto* letter = main.findChild<QWidget*>(QStringLiteral("TestLabel_%1").arg(i));
        ASSERT_NE(letter, nullptr);
        // Letters alternate: even ones are 28 points at 1200 twips from the top, odd ones 22
        // points at 1350 twips.
        EXPECT_EQ(letter->font().pointSize(), i % 2 ? 22 : 28) << i;
        EXPECT_EQ(letter->y(), gui::TwipsToPixels(i % 2 ? 1350 : 1200)) << i;
    }

    // Typing a style runs nothing; picking one does.
    QTest::mouseClick(Find<QPushButton>(main, "CommandButton_4"), Qt::LeftButton);
    auto* back = Find<QComboBox>(main, "BackStyleCombo");
    back->lineEdit()->selectAll();
    // "画" is only the start of "画像" and is typed, not picked, so the picture editor must stay
    // hidden.
    TypeThroughInputMethod(back->lineEdit(), QStringLiteral("画"));
    DeliverPostedCalls();
    EXPECT_FALSE(Find<QWidget>(main, "BackPictureEdit")->isVisible());
    // Picking "画像" shows the picture box and hides the colour box; picking "単色" swaps them back.
    Pick(back, QStringLiteral("画像"));
    EXPECT_TRUE(Find<QWidget>(main, "BackPictureEdit")->isVisible());
    EXPECT_FALSE(Find<QWidget>(main, "BackColorBox")->isVisible());
    Pick(back, QStringLiteral("単色"));
    EXPECT_TRUE(Find<QWidget>(main, "BackColorBox")->isVisible());
    EXPECT_FALSE(Find<QWidget>(main, "BackPictureEdit")->isVisible());
}

TEST_F(MainWindowTest, EveryComboShowsItsLongestEntryWhole) {
    Start({QStringLiteral("Add.FontData = \"ＭＳ Ｐゴシック\""),
           QStringLiteral("Add.FontData = \"Times New Roman\"")});
    auto& main = ShowMain();
    // Each combo is paired with the panel whose button must be pressed before it is visible.
    const std::pair<int, const char*> combos[] = {{0, "MojiSizeCombo"},   {0, "FontSelectCombo"},
                                                  {2, "ColorStyleCombo"}, {3, "MojiShapeCombo"},
                                                  {4, "BackStyleCombo"},  {5, "LinkStyleCombo"}};
    for (const auto& [panel, name] : combos) {
        QTest::mouseClick(Find<QPushButton>(main, QStringLiteral("CommandButton_%1").arg(panel)),
                          Qt::LeftButton);
        DeliverPostedCalls();
        auto* combo = Find<QComboBox>(main, name);
        // The installed families are the computer's, some longer than any box; the
        // faces the program and its macros offer show whole.
        Pick(combo, name == std::string_view("FontSelectCombo") ? QStringLiteral("ＭＳ Ｐゴシック")
                                                                : LongestEntry(combo));
        EXPECT_TRUE(ShowsWholeText(combo));
    }
    // Text set from the program is shown from its start too.
    for (const char* style : {"単色", "グラデーション"}) {
        // Setting "単色" and then the longer "グラデーション" checks that text set by the program is not
        // left scrolled from the earlier value.
        program->MainWindow().Form().SetColorStyleText(QString::fromUtf8(style));
        DeliverPostedCalls();
    }
    EXPECT_TRUE(ShowsWholeText(Find<QComboBox>(main, "ColorStyleCombo")));
}

TEST_F(MainWindowTest, ResetFromTheFileMenu) {
    Start({QStringLiteral("Set.MainString = \"消える\""),
           QStringLiteral("Set.ColorStyle = \"グラデーション\"")});
    auto& main = ShowMain();
    // One "はい" is queued because the reset asks once before the start-up line and gradation are
    // lost.
    boxes.Answer(QStringLiteral("はい"));  // the line and the gradation would be lost
    Find<QAction>(main, "NewData_File")->trigger();
    DeliverPostedCalls();
    EXPECT_EQ(boxes.unexpected, 0);
    EXPECT_EQ(Find<QLineEdit>(main, "EditBox")->text(), QString());
    // After the reset the colour style returns to "単色".
    EXPECT_EQ(Find<QComboBox>(main, "ColorStyleCombo")->currentText(), QStringLiteral("単色"));
    // Uses isVisibleTo so the second swatch counts as hidden by the reset, not just because its
    // panel is not the one shown.
    EXPECT_FALSE(Find<QWidget>(main, "ColorBox_1")->isVisibleTo(&main));
}

}  // namespace
}  // namespace glimtex::testing
