/*
 * Decides what the output box shows. While following the collection, it reads the engine's
 * collection directly. When collectionRestarting arrives, it stores the collection's text and
 * models and stops following until ShowCollection. A user edit overrides only the text; the shown
 * fragments still come from the collection or the stored copy. Those fragments drive the caption,
 * the clipboard format, the alt text and the pictures. Size and wrapping are read from and written
 * to the user settings file, and textChanged is routed through OncePerTurn.
 */
#include "app/OutputWindowState.h"

#include <algorithm>

#include "app/PageColorChoice.h"
#include "app/SavePictureState.h"
#include "app/UserSettingsFile.h"
#include "engine/Engine.h"
#include "html/PageFragments.h"

namespace glimtex {

namespace {

const QString kSizeKey = QStringLiteral("OutputWindow/size");
const QString kWrapKey = QStringLiteral("OutputWindow/wrap");

}  // namespace

// The object starts without following the collection: it shows the placeholder text with no
// fragments until the first ShowCollection.
OutputWindowState::OutputWindowState(const WindowContext& context)
    : context_(context),
      keptText_(QStringLiteral("HTMLソースはここに表現されます。\r\n")),
      refresh_(this, [this] { emit textChanged(); }) {
    connect(&context.engine, &Engine::collectionRestarting, this,
            &OutputWindowState::KeepShownFragments);
}

const QString& OutputWindowState::Text() const {
    // An edit takes precedence over both sources, but for the text only.
    if (edit_) return *edit_;
    return followsCollection_ ? context_.engine.Collected().Text() : keptText_;
}

const QList<FragmentModel>& OutputWindowState::ShownFragments() const {
    return followsCollection_ ? context_.engine.Collected().Models() : keptFragments_;
}

QList<FragmentModel> OutputWindowState::PageFragments() const {
    // The generated text is passed, never the edit, so the preview and pictures show the generated
    // fragments.
    return OnOnePage(ShownFragments(),
                     followsCollection_ ? context_.engine.Collected().Text() : keptText_);
}

QString OutputWindowState::Caption() const {
    const QList<FragmentModel>& shown = ShownFragments();
    // Only the first fragment decides the caption; an empty list is captioned as HTML.
    if (!shown.isEmpty() && shown.first().style.format == FragmentFormat::Bbcode) {
        return QStringLiteral("BBCodeソース");
    }
    return QStringLiteral("HTMLソース");
}

PageColorChoice& OutputWindowState::Page() { return context_.page; }

void OutputWindowState::SetText(const QString& text) { edit_ = text; }

void OutputWindowState::ShowCollection() {
    followsCollection_ = true;
    // The stored copies are released and any edit is dropped once following resumes.
    keptText_ = QString();
    keptFragments_ = QList<FragmentModel>();
    edit_.reset();
    refresh_.Request();
}

void OutputWindowState::KeepShownFragments() {
    // Only a restart while following takes a copy; a second restart before a successful run keeps
    // the earlier copy, which is what the box still shows.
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
    // A single BBCode fragment anywhere makes the whole copy text-only, while the caption looks
    // only at the first fragment.
    const bool forumMarkup = std::any_of(shown.begin(), shown.end(), [](const FragmentModel& f) {
        return f.style.format == FragmentFormat::Bbcode;
    });
    if (forumMarkup) {
        context_.clipboard.SetText(Text());
    } else {
        // The same text is given both as plain text and as HTML.
        context_.clipboard.SetTextAndHtml(Text(), Text());
    }
    emit copied();
}

void OutputWindowState::Cancel() { context_.close(this); }

std::optional<QSize> OutputWindowState::SavedSize() const {
    const QVariant value = context_.settingsFile.Value(kSizeKey);
    // A stored value that is not a size, or an invalid size, counts as none kept.
    if (value.typeId() != QMetaType::QSize || !value.toSize().isValid()) return std::nullopt;
    return value.toSize();
}

void OutputWindowState::SaveSize(QSize size) { context_.settingsFile.SetValue(kSizeKey, size); }

bool OutputWindowState::Wraps() const {
    // Read back from the file, the value is the text "true" or "false".
    const QVariant value = context_.settingsFile.Value(kWrapKey);
    // A missing key gives true, so wrapping is on until the user turns it off.
    return !value.isValid() || value.toBool();
}

void OutputWindowState::SetWraps(bool wraps) { context_.settingsFile.SetValue(kWrapKey, wraps); }

QString OutputWindowState::AltText() const { return PictureAltText(ShownFragments()); }

void OutputWindowState::SavePicture() {
    const QList<FragmentModel> fragments = PageFragments();
    emit pictureRequested(fragments);
}

void OutputWindowState::CopyPicture(const Picture& picture) {
    Feedback& feedback = context_.engine.UserFeedback();
    // A failed picture shows its error and leaves the clipboard as it was.
    if (!picture.ok()) {
        feedback.ShowNotice(kNoticeTitle, picture.error);
        return;
    }
    context_.clipboard.SetPicture(picture.bytes, AltText());
    // The clipboard is set first; an empty note means no glyph was drawn as a box, so nothing more
    // is shown.
    if (const QString boxes = MissingGlyphsNote(picture); !boxes.isEmpty()) {
        feedback.ShowNotice(kNoticeTitle, boxes);
    }
}

}  // namespace glimtex
