#include "engine/Engine.h"

#include "html/PageFragments.h"

namespace glimtex {

Engine::Engine(const QString& programFolder, Feedback& feedback)
    : folder_(programFolder), feedback_(feedback) {}

Engine::~Engine() = default;

DecorationForm& Engine::Form() {
    if (!form_) {
        form_ = std::make_unique<DecorationForm>(settings_, feedback_);
        form_->Load();
    }
    return *form_;
}

void Engine::SendFragmentsTo(FragmentSink* sink) {
    sink_ = sink ? sink : &collection_;
    collectedFormat_.reset();
}

bool Engine::PrepareRun(RunKind kind) {
    if (!Form().CaptureForRun()) return false;
    // The three HTML formats share a web page; BBCode is read by a forum alone.
    if (kind == RunKind::Dock && collectedFormat_ &&
        !PageReads(*collectedFormat_, settings_.format)) {
        // A source half forum markup and half HTML shows neither way on a page: the
        // user decides. A macro is not asked, since a loop would ask again and again;
        // it is told within its budget of notices, and goes on.
        if (feedback_.InMacroRun()) {
            feedback_.Beep();
            feedback_.ShowNotice(kNoticeTitle,
                                 FormatMismatchNotice(*collectedFormat_, settings_.format));
        } else if (!feedback_.AskYesNo(
                       kNoticeTitle, FormatMismatchQuestion(*collectedFormat_, settings_.format))) {
            return false;
        }
    }
    preparedKind_ = kind;
    if (kind == RunKind::Create) {
        emit collectionRestarting();
        sink_->Restart();
        collectedFormat_.reset();
    }
    emit runPrepared();
    return true;
}

RunOutcome Engine::Generate() {
    const RunOutcome outcome = GenerateInto(*sink_, generator_, settings_);
    if (outcome == RunOutcome::Done && !collectedFormat_) collectedFormat_ = settings_.format;
    if (outcome != RunOutcome::Done) {
        CountWorkNotDone();
        feedback_.ShowNotice(kNoticeTitle, RunNotice(outcome));
    }
    if (outcome == RunOutcome::Done && generator_.LastStyle().RefusesAny()) {
        // The fragment was made without what could harm the reader's page; the user
        // is told what was left out.
        if (feedback_.InMacroRun()) feedback_.Beep();
        feedback_.ShowNotice(kNoticeTitle, generator_.LastStyle().RefusalNotice(settings_));
    }
    emit generated(outcome);
    return outcome;
}

RunOutcome Engine::Run(RunKind kind) {
    if (!PrepareRun(kind)) {
        CountWorkNotDone();
        return RunOutcome::Refused;
    }
    return Generate();
}

RunOutcome Engine::Sketch(const DecorationSettings& s, FragmentModel& model) {
    Collection scratch;
    HtmlGenerator generator;
    const RunOutcome outcome = GenerateInto(scratch, generator, s);
    if (outcome == RunOutcome::Done) model = scratch.Models().first();
    return outcome;
}

void Engine::ChooseOutputFormat(FragmentFormat format) {
    settings_.format = format;
    emit outputFormatChanged();
}

void Engine::PinOutputFormat(FragmentFormat format) {
    settings_.format = format;
    outputFormatPinned_ = true;
}

void Engine::ChooseBbcodeSizes(BbcodeSizes sizes) {
    if (bbcodeSizesPinned_) return;
    settings_.bbcodeSizes = sizes;
    emit outputFormatChanged();
}

void Engine::PinBbcodeSizes(BbcodeSizes sizes) {
    settings_.bbcodeSizes = sizes;
    bbcodeSizesPinned_ = true;
}

QString FormatMismatchQuestion(FragmentFormat collected, FragmentFormat docked) {
    return QStringLiteral(
               "出力形式が違います（これまで: %1、今回: %2）。このままドッキングしますか？")
        .arg(FormatStatementText(collected), FormatStatementText(docked));
}

QString FormatMismatchNotice(FragmentFormat collected, FragmentFormat docked) {
    return QStringLiteral(
               "出力形式が違います（これまで: %1、今回: %2）。このままドッキングしました")
        .arg(FormatStatementText(collected), FormatStatementText(docked));
}

QString RunNotice(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Refused:
            return kRefusalMessage;
        case RunOutcome::Overflow:
            return kOverflowMessage;
        case RunOutcome::Done:
            break;
    }
    return QString();
}

}  // namespace glimtex
