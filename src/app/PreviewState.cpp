/*
 * Keeps the preview's content lazily. Any change of the form, of the output format or of the page
 * colour only marks the content stale and emits changed, and Content recomputes on the next read.
 * Compute fills a fresh PreviewContent from a captured copy of the settings, sketched through the
 * static Engine::Sketch. It records either why a run would be refused or what it leaves out and
 * how its contrast looks. SavePicture reads through Content, so it never sends an outdated model.
 */
#include "app/PreviewState.h"

#include "app/PageColorChoice.h"
#include "app/SavePictureState.h"
#include "engine/Engine.h"
#include "html/ContrastCheck.h"
#include "html/UnlistedStyles.h"

namespace glimtex {

PreviewState::PreviewState(const WindowContext& context) : context_(context) {
    connect(&context.engine.Form(), &DecorationForm::changed, this, &PreviewState::Invalidate);
    connect(&context.engine, &Engine::outputFormatChanged, this, &PreviewState::Invalidate);
    connect(&context.page, &PageColorChoice::changed, this, &PreviewState::Invalidate);
}

PageColorChoice& PreviewState::Page() { return context_.page; }

void PreviewState::Invalidate() {
    stale_ = true;
    emit changed();
}

const PreviewContent& PreviewState::Content() {
    if (stale_) {
        Compute();
        stale_ = false;
    }
    return content_;
}

void PreviewState::Compute() {
    // The content is reset first so that a hint or contrast line from an earlier result never
    // survives into this one.
    content_ = PreviewContent{};
    const std::optional<DecorationSettings> captured = context_.engine.Form().WouldCapture();
    if (!captured) {
        content_.refused = true;
        content_.reason = kSizeTextMessage;
        return;
    }
    const DecorationSettings& copy = *captured;
    content_.unlisted = UnlistedStylesNote(copy);
    const RunOutcome outcome = Engine::Sketch(copy, content_.model);
    if (outcome != RunOutcome::Done) {
        content_.refused = true;
        content_.reason = RunNotice(outcome);
    }
    // A run is refused only for a shape chosen while the base size is 0.
    if (outcome == RunOutcome::Refused) content_.hint = kShapeSizeHint;
    if (outcome == RunOutcome::Done) {
        content_.leftOut = content_.model.style.RefusalNotice(copy);
        // Contrast is measured against the page colour chosen now, which is why a page change
        // invalidates the preview.
        content_.contrast = ContrastCheck(content_.model, Page().Page()).Line();
    }
}

void PreviewState::Cancel() { context_.close(this); }

void PreviewState::SavePicture() {
    const PreviewContent& content = Content();
    if (content.refused) {
        context_.engine.UserFeedback().ShowNotice(kNoticeTitle, content.reason);
        return;
    }
    emit pictureRequested({content.model});
}

}  // namespace glimtex
