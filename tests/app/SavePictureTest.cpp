// "画像として保存": the proposed file, the options the view draws with, and the file
// written whole, replaced only after a question.
#include "app/SavePictureState.h"

#include <QFile>
#include <QSettings>

#include "app/PageColorChoice.h"
#include "app/ProgramFixture.h"

namespace glimtex::testing {
namespace {

// Adds a settings folder of its own to the program fixture, so each test starts with no remembered
// save folder.
class SavePictureTest : public ProgramFixture {
  protected:
    QTemporaryDir settingsDir;
    SavePictureTest() {
        // Sends user-scope native-format QSettings into the temporary folder, so the folder
        // remembered after a save lands there and not in the user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    }
    // Shows the save state through the program and opens it with one fragment whose text is the
    // line. The state lives in the program: once a save closes it, it has to be opened again.
    SavePictureState& Open(const QString& line) {
        FragmentModel model;
        model.text = line;
        SavePictureState& state = program->Show<SavePictureState>();
        state.Open({model});
        return state;
    }
    // Stands for a drawing handed to Save. boxes defaults to 0, and it is the count that shows up
    // in the save notice, as "3 文字は" for 3.
    static Picture Drawn(const QByteArray& bytes, int boxes = 0) {
        Picture picture;
        picture.bytes = bytes;
        picture.boxes = boxes;
        return picture;
    }
};

TEST_F(SavePictureTest, ProposesANameFromTheLineAndFollowsTheKind) {
    SavePictureState& state = Open(QStringLiteral("新作のお知らせ Hello!"));
    // The proposed name comes from the line: the space became an underscore, "!" was dropped, and
    // the default kind adds .png.
    EXPECT_TRUE(state.Path().endsWith(QStringLiteral("/新作のお知らせ_Hello.png")));
    EXPECT_EQ(state.AltText(), QStringLiteral("新作のお知らせ Hello!"));
    state.SetKind(PictureKind::Svg);
    // Changing the kind swaps only the extension of the proposed path.
    EXPECT_TRUE(state.Path().endsWith(QStringLiteral("_Hello.svg")));
    state.SetWrapWidth(5);
    // A width of 5 is raised to kMinWrapWidth.
    EXPECT_EQ(state.Options().wrapWidth, kMinWrapWidth);
    state.SetBackground(PictureBackground::White);
    // White maps to the page mode with the page background colour, and Transparent maps to the
    // transparent mode.
    EXPECT_EQ(state.Options().page, PicturePage::Page);
    EXPECT_EQ(state.Options().colors.background, kPageBackgroundColor);
    state.SetBackground(PictureBackground::Transparent);
    EXPECT_EQ(state.Options().page, PicturePage::Transparent);
}

TEST_F(SavePictureTest, WritesTheFileAsksBeforeReplacingAndRemembersTheFolder) {
    SavePictureState& state = Open(QStringLiteral("abc"));
    const QString path = dir.filePath(QStringLiteral("line.png"));
    state.SetPath(path);
    state.Save(Drawn("first", 3));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds exactly the bytes of the drawing.
    EXPECT_EQ(file.readAll(), QByteArray("first"));
    file.close();
    ASSERT_EQ(feedback.notices.size(), 1);
    EXPECT_TRUE(feedback.notices[0].text.contains(QStringLiteral("3 文字は")));
    EXPECT_EQ(program->Find<SavePictureState>(), nullptr);  // closed

    // The next one opens in the same folder; an existing file is kept on No.
    SavePictureState& again = Open(QStringLiteral("abc"));
    // The next proposal sits in the folder of the last save, dir, and is named from the line
    // "abc".
    EXPECT_EQ(again.Path(), dir.filePath(QStringLiteral("abc.png")));
    again.SetPath(path);
    // answer false replies No to the replace question: the old bytes stay and the state stays
    // open.
    feedback.answer = false;
    again.Save(Drawn("second"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("first"));
    file.close();
    EXPECT_NE(program->Find<SavePictureState>(), nullptr);  // still open
    // A refused picture is told and nothing is written.
    Picture refused;
    refused.error = QStringLiteral("画像の高さが上限を超えます");
    again.Save(refused);
    // A picture carrying an error is not written, and the notice is the error text itself.
    EXPECT_EQ(feedback.notices.last().text, refused.error);
    // A folder that cannot be written is told.
    again.SetPath(dir.filePath(QStringLiteral("missing/folder/x.png")));
    // Saving into folders that do not exist ends with a write-failure notice.
    again.Save(Drawn("third"));
    EXPECT_TRUE(
        feedback.notices.last().text.startsWith(QStringLiteral("画像を書き込めませんでした")));
}

TEST_F(SavePictureTest, TheOutputWindowCopiesThePictureWithItsAlternativeText) {
    // Overrides SetPicture to record the bytes and the alternative text handed to the clipboard.
    struct PictureClipboard : RecordingClipboard {
        QByteArray png;
        QString alt;
        void SetPicture(const QByteArray& bytes, const QString& text) override {
            png = bytes;
            alt = text;
        }
    } pictures;
    // A second program in the same folder, because the fixture's program is tied to the plain
    // recording clipboard.
    Program withPictures(dir.path(), feedback, pictures);
    withPictures.Form().SetText(QStringLiteral("見出し"));
    // The line is run straight through the engine, and the output window then takes its
    // alternative text from the typed line.
    ASSERT_EQ(withPictures.Engine().Run(RunKind::Create), RunOutcome::Done);
    OutputWindowState& output = withPictures.Show<OutputWindowState>();
    EXPECT_EQ(output.AltText(), QStringLiteral("見出し"));
    output.CopyPicture(Drawn("png"));
    EXPECT_EQ(pictures.png, QByteArray("png"));
    EXPECT_EQ(pictures.alt, QStringLiteral("見出し"));
    // Copying a picture raises no notice.
    EXPECT_TRUE(feedback.notices.isEmpty());
}

}  // namespace
}  // namespace glimtex::testing
