#pragma once

#include "app/WindowContext.h"

#include <QList>
#include <QObject>
#include <QString>

#include "html/FragmentModel.h"
#include "html/PictureOptions.h"

namespace glimtex {

// What shows behind the picture where the fragments set no background.
enum class PictureBackground { Transparent, PageColor, White };

// "画像として保存": the fragments of the output window's "表示" (or of the preview) as a
// PNG or SVG file. The window chooses the kind, the scale, the background and the
// width at which long lines wrap, and proposes a file name made from the line in the
// folder used last. The view draws the picture; this state writes it.
class SavePictureState : public QObject {
    Q_OBJECT
  public:
    explicit SavePictureState(const WindowContext& context);

    // What to draw: the window opens on these fragments.
    void Open(const QList<FragmentModel>& fragments);
    const QList<FragmentModel>& Fragments() const { return fragments_; }
    const QString& AltText() const { return altText_; }

    PictureKind Kind() const { return kind_; }
    int Scale() const { return scale_; }
    PictureBackground Background() const { return background_; }
    int WrapWidth() const { return wrapWidth_; }
    const QString& Path() const { return path_; }
    // A new kind changes the proposed file's extension.
    void SetKind(PictureKind kind);
    void SetScale(int scale);
    void SetBackground(PictureBackground background);
    void SetWrapWidth(int width);
    void SetPath(const QString& path);

    // The options the view draws the picture with.
    PictureOptions Options() const;

    // "保存" with the picture the view drew: a refusal is told and the window stays;
    // an existing file is replaced only after a question; the file is written whole
    // or not at all. On success a notice names it (and any characters drawn as boxes),
    // the folder is remembered and the window closes.
    void Save(const Picture& picture);
    void Cancel();

  signals:
    void changed();

  private:
    WindowContext context_;
    QList<FragmentModel> fragments_;
    QString altText_;
    PictureKind kind_ = PictureKind::Png;
    int scale_ = 1;
    PictureBackground background_ = PictureBackground::Transparent;
    int wrapWidth_ = kDefaultWrapWidth;
    QString path_;
};

namespace SavePictureText {
inline const QString kCaption = QStringLiteral("画像として保存");
inline const QString kNoPathMessage = QStringLiteral("保存するファイルの名前を入れてください");
inline const QString kReplaceQuestion = QStringLiteral("「%1」はもうあります。置き換えますか？");
inline const QString kWriteFailedMessage = QStringLiteral(
    "画像を書き込めませんでした：%1\nディスクの空きが足りないか、フォルダーに書き込めません。"
    "前からあったファイルはそのままです。");
inline const QString kNotAFileMessage = QStringLiteral(
    "「%"
    "1」はリンクか、ファイルではないものです。画像は書き込みませんでした。別の名前を選んでください"
    "。");
inline const QString kSavedMessage = QStringLiteral("画像を保存しました：%1");
// Added to a notice when some characters had no glyph in any installed font.
inline const QString kBoxesNote =
    QStringLiteral("%1 文字は、入っているフォントに字形がないため四角で描かれています");
}  // namespace SavePictureText

// The note for a picture some of whose characters were drawn as boxes, or empty.
QString MissingGlyphsNote(const Picture& picture);

}  // namespace glimtex
