/*
 * Builds the picture from the fragments and writes it through SafeFile. Then it prints the box
 * count to standard error and the size line to standard output. Each failure returns a one-line
 * reason, and an empty string means success.
 */
#include "cli/PictureOutput.h"

#include "cli/ConsoleText.h"
#include "macro/SafeFile.h"
#include "picture/Picture.h"

namespace glimtex::cli {

QString WritePicture(const QList<FragmentModel>& fragments, const RenderOptions& options,
                     Console& console) {
    const Picture picture = MakePicture(fragments, options.picture);
    // A picture that could not be made stops here, before any file is touched.
    if (!picture.ok()) return picture.error;
    // Whole or not at all, and never through a link or into a device.
    switch (SafeFile::Replace(options.imagePath, picture.bytes)) {
        case SafeFile::Status::Ok:
            break;
        case SafeFile::Status::Link:
            return QStringLiteral("refusing to write the picture through a link: ") +
                   options.imagePath;
        case SafeFile::Status::NotRegular:
            return QStringLiteral("refusing to write the picture over something not a file: ") +
                   options.imagePath;
        // Every other status of Replace gets this plain message, naming the path.
        default:
            return QStringLiteral("cannot write the picture: ") + options.imagePath;
    }
    // Boxes only warn. They never make the run fail.
    if (picture.boxes > 0) {
        console.WriteLine(stderr,
                          QStringLiteral("glimtex-render: %1 characters have no glyph in any "
                                         "installed font and are drawn as boxes")
                              .arg(picture.boxes));
    }
    const QString summary = QStringLiteral("%1x%2\t%3")
                                .arg(picture.size.width())
                                .arg(picture.size.height())
                                .arg(PictureAltText(fragments));
    // The file already stands when this fails, yet the failure is still returned as the run's
    // reason.
    if (!console.WriteLine(stdout, summary)) {
        return QStringLiteral("cannot write standard output");
    }
    return QString();
}

}  // namespace glimtex::cli
