#include "cli/PictureOutput.h"

#include <QSaveFile>

#include "cli/ConsoleText.h"
#include "picture/Picture.h"

namespace glimtex::cli {

QString WritePicture(const QList<FragmentModel>& fragments, const RenderOptions& options,
                     Console& console) {
    const Picture picture = MakePicture(fragments, options.picture);
    if (!picture.ok()) return picture.error;
    QSaveFile file(options.imagePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture.bytes) != picture.bytes.size() ||
        !file.commit()) {
        return QStringLiteral("cannot write the picture: ") + options.imagePath;
    }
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
    if (!console.WriteLine(stdout, summary)) {
        return QStringLiteral("cannot write standard output");
    }
    return QString();
}

}  // namespace glimtex::cli
