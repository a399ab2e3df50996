#include "app/OutputWindowState.h"

#include <algorithm>

#include "app/Program.h"
#include "app/SavePictureState.h"

namespace glimtex {

OutputWindowState::OutputWindowState(Program& program)
    : program_(program),
      keptText_(QStringLiteral("HTMLソースはここに表現されます。\r\n")),
      refresh_(this, [this] { emit textChanged(); }) {
    connect(&program.Engine(), &Engine::collectionRestarting, this,
            &OutputWindowState::KeepShownFragments);
}

const QString& OutputWindowState::Text() const {
    if (edit_) return *edit_;
    return followsCollection_ ? program_.Engine().Collected().Text() : keptText_;
}

const QList<FragmentModel>& OutputWindowState::ShownFragments() const {
    return followsCollection_ ? program_.Engine().Collected().Models() : keptFragments_;
}

PageColorChoice& OutputWindowState::Page() { return program_.PageColor(); }

void OutputWindowState::SetText(const QString& text) { edit_ = text; }

void OutputWindowState::ShowCollection() {
    followsCollection_ = true;
    keptText_ = QString();
    keptFragments_ = QList<FragmentModel>();
    edit_.reset();
    refresh_.Request();
}

void OutputWindowState::KeepShownFragments() {
    if (!followsCollection_) return;
    const Collection& collected = program_.Engine().Collected();
    keptText_ = collected.Text();
    keptFragments_ = collected.Models();
    followsCollection_ = false;
}

void OutputWindowState::Copy() {
    if (!program_.UserFeedback().AskYesNo(
            kNoticeTitle, QStringLiteral("本当にクリップボードにコピーしてもいいですか？"))) {
        return;
    }
    // What the box holds is HTML: it goes as its source and as HTML, for a rich-text
    // editor to paste decorated. Forum markup is no HTML: it goes as text only.
    const QList<FragmentModel>& shown = ShownFragments();
    const bool forumMarkup = std::any_of(shown.begin(), shown.end(), [](const FragmentModel& f) {
        return f.style.format == FragmentFormat::Bbcode;
    });
    if (forumMarkup) {
        program_.SystemClipboard().SetText(Text());
    } else {
        program_.SystemClipboard().SetTextAndHtml(Text(), Text());
    }
}

void OutputWindowState::Cancel() { program_.CloseIfOpen(this); }

QString OutputWindowState::AltText() const { return PictureAltText(ShownFragments()); }

void OutputWindowState::SavePicture() {
    const QList<FragmentModel> fragments = ShownFragments();
    program_.Show<SavePictureState>().Open(fragments);
}

void OutputWindowState::CopyPicture(const Picture& picture) {
    Feedback& feedback = program_.UserFeedback();
    if (!picture.ok()) {
        feedback.ShowNotice(kNoticeTitle, picture.error);
        return;
    }
    program_.SystemClipboard().SetPicture(picture.bytes, AltText());
    if (const QString boxes = MissingGlyphsNote(picture); !boxes.isEmpty()) {
        feedback.ShowNotice(kNoticeTitle, boxes);
    }
}

}  // namespace glimtex
