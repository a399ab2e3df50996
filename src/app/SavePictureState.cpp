/*
 * Holds the choices of the picture-saving window and writes the picture the view draws with them.
 * Open sets the fragments, derives the alt text and proposes a file named from it in the start
 * folder. SetKind rewrites that path's extension, and Options combines the choices with the shared
 * page colour into PictureOptions for the view. Save checks the drawn picture and the path, asks
 * before replacing, writes through SafeFile and remembers the folder under one settings key for
 * the next open.
 */
#include "app/SavePictureState.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/PageColorChoice.h"
#include "app/UserSettingsFile.h"
#include "engine/Engine.h"
#include "macro/SafeFile.h"

namespace glimtex {

namespace {

const QString kFolderKey = QStringLiteral("Picture/folder");

// The folder a picture was saved in last, else the user's pictures.
QString StartFolder(const UserSettingsFile& settings) {
    const QString kept = settings.Value(kFolderKey).toString();
    // A kept folder that no longer exists is ignored; the pictures folder comes next, then the
    // home folder.
    if (!kept.isEmpty() && QFileInfo(kept).isDir()) return kept;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

QString WithExtension(const QString& path, PictureKind kind) {
    const QString wanted =
        kind == PictureKind::Png ? QStringLiteral(".png") : QStringLiteral(".svg");
    for (const QString& known : {QStringLiteral(".png"), QStringLiteral(".svg")}) {
        // Only a known extension is swapped, whatever its case: "a.PNG" set to SVG gives "a.svg",
        // while "a.txt" stays as it is.
        if (path.endsWith(known, Qt::CaseInsensitive)) return path.chopped(known.size()) + wanted;
    }
    return path;
}

}  // namespace

QString MissingGlyphsNote(const Picture& picture) {
    // With 3 boxes the note is kBoxesNote with 3 filled in; with none it is empty, and Save adds
    // no line.
    return picture.boxes > 0 ? SavePictureText::kBoxesNote.arg(picture.boxes) : QString();
}

SavePictureState::SavePictureState(const WindowContext& context) : context_(context) {}

void SavePictureState::Open(const QList<FragmentModel>& fragments) {
    fragments_ = fragments;
    altText_ = PictureAltText(fragments_);
    // The proposed name takes its extension from kind_ as it stands, so a kind chosen earlier
    // while this window lives carries over.
    path_ = QDir(StartFolder(context_.settingsFile)).filePath(PictureFileName(altText_, kind_));
    emit changed();
}

void SavePictureState::SetKind(PictureKind kind) {
    if (kind_ == kind) return;
    kind_ = kind;
    path_ = WithExtension(path_, kind);
    emit changed();
}

void SavePictureState::SetScale(int scale) {
    // Only scales 1 and 2 are kept: 3 becomes 2 and 0 becomes 1.
    scale_ = std::clamp(scale, 1, 2);
    emit changed();
}

void SavePictureState::SetBackground(PictureBackground background) {
    background_ = background;
    emit changed();
}

void SavePictureState::SetWrapWidth(int width) {
    wrapWidth_ = std::clamp(width, kMinWrapWidth, kMaxWrapWidth);
    emit changed();
}

void SavePictureState::SetPath(const QString& path) {
    if (path_ == path) return;
    path_ = path;
    emit changed();
}

PictureOptions SavePictureState::Options() const {
    PictureOptions options;
    options.kind = kind_;
    options.scale = scale_;
    options.wrapWidth = wrapWidth_;
    options.colors = context_.page.Page();
    switch (background_) {
        // A transparent picture still carries the page's colours, so uncoloured text keeps the
        // colour it has on the chosen page.
        case PictureBackground::Transparent:
            options.page = PicturePage::Transparent;
            break;
        case PictureBackground::PageColor:
            options.page = PicturePage::Page;
            break;
        case PictureBackground::White:
            options.page = PicturePage::Page;
            // White replaces both the page and its text colour, whatever page colour is chosen.
            options.colors = PageColors::On(kPageBackgroundColor);
            break;
    }
    return options;
}

void SavePictureState::Save(const Picture& picture) {
    Feedback& feedback = context_.engine.UserFeedback();
    if (!picture.ok()) {
        feedback.ShowNotice(kNoticeTitle, picture.error);
        return;
    }
    const QString path = path_.trimmed();
    // A path of only spaces counts as empty after trimming.
    if (path.isEmpty()) {
        feedback.ShowNotice(kNoticeTitle, SavePictureText::kNoPathMessage);
        return;
    }
    const QString shown = QDir::toNativeSeparators(path);
    // The question is asked only when something already exists at the path; a "no" returns with
    // the window still open.
    if (QFileInfo::exists(path) &&
        !feedback.AskYesNo(SavePictureText::kCaption,
                           SavePictureText::kReplaceQuestion.arg(shown))) {
        return;
    }
    // Written beside the old file and put in its place at once: a failed write (a full
    // disk) leaves the old picture whole, and a link or a device is never written through.
    switch (SafeFile::Replace(path, picture.bytes)) {
        case SafeFile::Status::Ok:
            break;
        case SafeFile::Status::Link:
        case SafeFile::Status::NotRegular:
            feedback.ShowNotice(kNoticeTitle, SavePictureText::kNotAFileMessage.arg(shown));
            return;
        // Every other failure status is reported as a failed write.
        default:
            feedback.ShowNotice(kNoticeTitle, SavePictureText::kWriteFailedMessage.arg(shown));
            return;
    }
    // Only a successful write remembers its folder, as an absolute path, which StartFolder
    // proposes next time.
    context_.settingsFile.SetValue(kFolderKey, QFileInfo(path).absolutePath());
    QString notice = SavePictureText::kSavedMessage.arg(shown);
    if (const QString boxes = MissingGlyphsNote(picture); !boxes.isEmpty()) {
        notice += u'\n' + boxes;
    }
    feedback.ShowNotice(kNoticeTitle, notice);
    Cancel();
}

void SavePictureState::Cancel() { context_.close(this); }

}  // namespace glimtex
