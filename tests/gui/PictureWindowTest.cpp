// Pictures from the windows: the output window's "画像として保存…" and "画像をコピー", and
// the preview's "画像として保存…", driven as a person drives them.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

#include "GuiFixture.h"
#include "app/OutputWindowState.h"
#include "app/PreviewState.h"

namespace glimtex::testing {
namespace {

// Starts a program whose start-up macro sets a line, picks a gradation, sets one colour and runs
// "Object.CreateData", then waits until the output window is up with no refresh pending before
// handing it to the test.
class PictureWindowTest : public GuiFixture {
  protected:
    gui::OutputView& MakeOutput() {
        Start({QStringLiteral("Set.MainString = \"Picture line\""),
               QStringLiteral("Set.ColorStyle = \"グラデーション\""),
               QStringLiteral("Set.ColorData = 1,0,0,255"), QStringLiteral("Object.CreateData")});
        // Both the view and the state are checked, since the window can exist while its content is
        // still waiting to be refreshed.
        EXPECT_TRUE(WaitUntil([this] {
            return views->View<OutputWindowState>() &&
                   !program->Find<OutputWindowState>()->RefreshPending();
        }));
        return *views->View<OutputWindowState>();
    }
};

TEST_F(PictureWindowTest, TheOutputWindowSavesAnSvgAndCopiesAPng) {
    gui::OutputView& output = MakeOutput();
    EXPECT_EQ(Find<QLineEdit>(output, "AltTextEdit")->text(), QStringLiteral("Picture line"));
    QTest::mouseClick(Find<QPushButton>(output, "SavePicture_Button"), Qt::LeftButton);
    gui::SavePictureView* save = views->View<SavePictureState>();
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(save));
    EXPECT_EQ(save->windowTitle(), QStringLiteral("画像として保存"));
    // The save window opens set to PNG with a transparent background, and the file name is made
    // from the line, its space turned into an underscore.
    EXPECT_TRUE(Find<QRadioButton>(*save, "PngOption")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(*save, "TransparentOption")->isChecked());
    EXPECT_TRUE(Find<QLineEdit>(*save, "PictureFileEdit")->text().endsWith(u"Picture_line.png"));
    auto* svgOption = Find<QRadioButton>(*save, "SvgOption");
    // On its circle: a radio button answers a click on its circle and its text only.
    QTest::mouseClick(svgOption, Qt::LeftButton, {}, QPoint(8, svgOption->height() / 2));
    ASSERT_TRUE(svgOption->isChecked());
    // The Scale2Option choice is disabled once SVG is chosen.
    EXPECT_FALSE(Find<QRadioButton>(*save, "Scale2Option")->isEnabled());
    auto* path = Find<QLineEdit>(*save, "PictureFileEdit");
    // Switching to SVG changes the proposed file's extension from .png to .svg.
    EXPECT_TRUE(path->text().endsWith(u"Picture_line.svg"));
    path->selectAll();
    // The file goes into the fixture's own temporary folder.
    const QString file = dir.filePath(QStringLiteral("line.svg"));
    QTest::keyClicks(path, file);
    // Queued before Return, because the save then shows one box saying where the picture went.
    boxes.Answer(QStringLiteral("OK"));
    QTest::keyClick(path, Qt::Key_Return);
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_EQ(boxes.seen[0].text, QStringLiteral("画像を保存しました：") + file);
    // A successful save closes the save window.
    EXPECT_EQ(views->View<SavePictureState>(), nullptr);
    QFile svg(file);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // The line is written into the SVG as its title.
    EXPECT_TRUE(svg.readAll().contains("<title>Picture line</title>"));

    QTest::mouseClick(Find<QPushButton>(output, "CopyPicture_Button"), Qt::LeftButton);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The copied PNG data begins with the PNG signature, and the text put on the clipboard is the
    // line itself.
    EXPECT_TRUE(copied->data(QStringLiteral("image/png")).startsWith("\x89PNG"));
    EXPECT_EQ(copied->text(), QStringLiteral("Picture line"));
    EXPECT_EQ(boxes.unexpected, 0);
}

TEST_F(PictureWindowTest, ThePreviewOpensTheSameWindowOnItsLine) {
    Start();
    auto& main = ShowMain();
    Find<QAction>(main, "Preview_Tool")->trigger();
    ASSERT_NE(views->View<PreviewState>(), nullptr);
    QTest::mouseClick(Find<QPushButton>(*views->View<PreviewState>(), "SavePicture_Button"),
                      Qt::LeftButton);
    ASSERT_NE(views->View<SavePictureState>(), nullptr);
    EXPECT_EQ(Find<QLineEdit>(*views->View<SavePictureState>(), "AltTextEdit")->text(),
              QStringLiteral("Test"));
    // Escape closes the save window without saving.
    QTest::keyClick(views->View<SavePictureState>(), Qt::Key_Escape);
    EXPECT_EQ(views->View<SavePictureState>(), nullptr);
}

}  // namespace
}  // namespace glimtex::testing
