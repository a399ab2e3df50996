#include "app/OutputWindowState.h"

#include <algorithm>

#include "app/PageColorChoice.h"
#include "app/SavePictureState.h"
#include "engine/Engine.h"

namespace glimtex {

OutputWindowState::OutputWindowState(const WindowContext& context)
    : context_(context),
      keptText_(QStringLiteral("HTMLソースはここに表現されます。\r\n")),
      refresh_(this, [this] { emit textChanged(); }) {
    connect(&context.engine, &Engine::collectionRestarting, this,
            &OutputWindowState::KeepShownFragments);
}

const QString& OutputWindowState::Text() const {
    if (edit_) return *edit_;
    return followsCollection_ ? context_.engine.Collected().Text() : keptText_;
}

const QList<FragmentModel>& OutputWindowState::ShownFragments() const {
    return followsCollection_ ? context_.engine.Collected().Models() : keptFragments_;
}

PageColorChoice& OutputWindowState::Page() { return context_.page; }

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
    const Collection& collected = context_.engine.Collected();
    keptText_ = collected.Text();
    keptFragments_ = collected.Models();
    followsCollection_ = false;
}

void OutputWindowState::Copy() {
    if (!context_.engine.UserFeedback().AskYesNo(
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
        context_.clipboard.SetText(Text());
    } else {
        context_.clipboard.SetTextAndHtml(Text(), Text());
    }
}

void OutputWindowState::Cancel() { context_.close(this); }

QString OutputWindowState::AltText() const { return PictureAltText(ShownFragments()); }

void OutputWindowState::SavePicture() {
    const QList<FragmentModel> fragments = ShownFragments();
    emit pictureRequested(fragments);
}

void OutputWindowState::CopyPicture(const Picture& picture) {
    Feedback& feedback = context_.engine.UserFeedback();
    if (!picture.ok()) {
        feedback.ShowNotice(kNoticeTitle, picture.error);
        return;
    }
    context_.clipboard.SetPicture(picture.bytes, AltText());
    if (const QString boxes = MissingGlyphsNote(picture); !boxes.isEmpty()) {
        feedback.ShowNotice(kNoticeTitle, boxes);
    }
}

}  // namespace glimtex
