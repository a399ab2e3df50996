// glimtex-render --image: a PNG or SVG of the run's collection instead of the HTML.
#include <gtest/gtest.h>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>

#include "macro/TextFile.h"
#include "support/ProcessRun.h"

namespace glimtex {
namespace {

using testing::ProcessRun;
using testing::RunProcess;

// The width and height a PNG file's header gives.
QSize PngSize(const QString& path) {
    // Reads the start of a PNG file: the signature, then the width and height as big-endian 32-bit
    // numbers at bytes 16 and 20. An empty size means the file is missing, too short or not a PNG.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG")) return {};
    auto number = [&head](int at) {
        int value = 0;
        // Example: the bytes 00 00 01 2C give 1 × 256 + 44 = 300.
        for (int k = 0; k < 4; ++k) value = value * 256 + static_cast<unsigned char>(head[at + k]);
        return value;
    };
    return QSize(number(16), number(20));
}

class PictureRender : public ::testing::Test {
  protected:
    // Every test starts with an empty Default file and a macro that sets the line's text and a
    // background colour of 255,250,205.
    void SetUp() override {
        ASSERT_TRUE(TextFile::WriteLines(dir_.filePath(QStringLiteral("Default")), {}));
        ASSERT_TRUE(
            TextFile::WriteLines(Macro(), {QStringLiteral("Set.MainString = \"画像の行\""),
                                           QStringLiteral("Set.BackStyle = \"単色\""),
                                           QStringLiteral("Set.BackColorData = 255,250,205"),
                                           QStringLiteral("Object.CreateData")}));
    }
    QString Macro() const { return dir_.filePath(QStringLiteral("line")); }
    QString PathOf(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    ProcessRun Render(QStringList arguments) {
        // Every run is given the temporary folder as its program folder, ahead of the test's own
        // arguments.
        arguments = QStringList{QStringLiteral("--program-dir"), dir_.path()} + arguments;
        return RunProcess(QStringLiteral(GLIMTEX_RENDER_EXE), arguments);
    }
    QTemporaryDir dir_;
};

TEST_F(PictureRender, WritesAPngAtTheScaleAndSaysItsSizeAndAltText) {
    const ProcessRun one = Render({Macro(), QStringLiteral("--image"), PathOf("one.png")});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    // The second render doubles the scale and sets a page colour; the test expects only the scale
    // to change the picture's size.
    const ProcessRun two =
        Render({Macro(), QStringLiteral("--image"), PathOf("two.PNG"), QStringLiteral("--scale"),
                QStringLiteral("2"), QStringLiteral("--page"), QStringLiteral("#202124")});
    ASSERT_EQ(two.exitCode, 0) << two.err.toStdString();
    const QSize size = PngSize(PathOf("one.png"));
    // Standard output must be the first picture's width and height, then a tab and the line's
    // text, checked against the size read from the file itself.
    EXPECT_EQ(QString::fromUtf8(one.out),
              QStringLiteral("%1x%2\t画像の行\n").arg(size.width()).arg(size.height()));
    EXPECT_EQ(PngSize(PathOf("two.PNG")), size * 2);
    EXPECT_TRUE(one.err.isEmpty()) << one.err.toStdString();
}

TEST_F(PictureRender, WritesAnSvgWhoseTitleIsTheLine) {
    const ProcessRun run = Render({Macro(), QStringLiteral("--image"), PathOf("line.svg"),
                                   QStringLiteral("--wrap-width"), QStringLiteral("300")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile svg(PathOf("line.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("<title>画像の行</title>"));
    // #fffacd is the macro's background 255,250,205 written in hex.
    EXPECT_TRUE(text.contains("fill=\"#fffacd\""));
}

TEST_F(PictureRender, BadPictureOptionsAndATooTallPictureAreRefused) {
    // Each argument set must be refused with exit code 2 and a one-line error: an unsupported
    // extension, --scale without --image, a scale of 3, a named page colour, and --image together
    // with --list-macros.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--image"), PathOf("x.gif")},
          QStringList{QStringLiteral("--scale"), QStringLiteral("2")},
          QStringList{QStringLiteral("--image"), PathOf("x.png"), QStringLiteral("--scale"),
                      QStringLiteral("3")},
          QStringList{QStringLiteral("--image"), PathOf("x.png"), QStringLiteral("--page"),
                      QStringLiteral("blue")},
          QStringList{QStringLiteral("--image"), PathOf("x.png"),
                      QStringLiteral("--list-macros")}}) {
        const ProcessRun run = Render(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
    // The macro is replaced by 4000 characters at a small size, wrapped to 100 and rendered at
    // scale 2. The program must refuse this with a message containing 16384 and leave no file
    // behind.
    ASSERT_TRUE(TextFile::WriteLines(
        Macro(), {QStringLiteral("Set.MainString = \"") + QString(4000, QChar(u'字')) + u'"',
                  QStringLiteral("Select.MojiSize = 7"), QStringLiteral("Object.CreateData")}));
    const ProcessRun tall =
        Render({Macro(), QStringLiteral("--image"), PathOf("tall.png"), QStringLiteral("--scale"),
                QStringLiteral("2"), QStringLiteral("--wrap-width"), QStringLiteral("100")});
    EXPECT_EQ(tall.exitCode, 2);
    EXPECT_TRUE(QString::fromUtf8(tall.err).contains(QStringLiteral("16384")))
        << tall.err.toStdString();
    EXPECT_FALSE(QFile::exists(PathOf("tall.png")));
}

}  // namespace
}  // namespace glimtex
