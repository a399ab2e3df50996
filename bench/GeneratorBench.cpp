#include <benchmark/benchmark.h>

#include "core/DecorationSettings.h"
#include "html/HtmlGenerator.h"

namespace {

// A line of mixed Japanese and ASCII text with a red-to-blue gradation and the lens shape.
glimtex::DecorationSettings LensGradation(int length) {
    glimtex::DecorationSettings s;
    const QString pattern = QStringLiteral("グラデーションText");
    for (int k = 0; k < length; ++k) s.text += pattern[k % pattern.size()];
    s.size = 7;
    s.colorStyle = glimtex::ColorStyle::Gradation;
    s.colors = {glimtex::ColorTriple{255, 0, 0}, glimtex::ColorTriple{0, 0, 255}};
    s.shape = glimtex::SizeShape::Lens;
    s.background = glimtex::Background::Color;
    s.backgroundColor = {255, 255, 204};
    s.link = glimtex::LinkStyle::None;
    s.face = QStringLiteral("Arial");
    return s;
}

// Builds the line as often as the benchmark asks and counts the time per character.
void BuildRepeatedly(benchmark::State& state, const glimtex::DecorationSettings& s, int length) {
    glimtex::HtmlGenerator generator;
    for (auto _ : state) {
        const bool built = generator.Build(s);
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(generator.Fragment().constData());
    }
    state.counters["ns_per_char"] = benchmark::Counter(
        static_cast<double>(length),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// range(0): characters; range(1): 0 the closed fragment, 1 the old bytes.
void BM_BuildLensGradation(benchmark::State& state) {
    const auto length = static_cast<int>(state.range(0));
    glimtex::DecorationSettings s = LensGradation(length);
    if (state.range(1) == 1) s.format = glimtex::FragmentFormat::Legacy;
    BuildRepeatedly(state, s, length);
    state.SetItemsProcessed(state.iterations() * length);
}

BENCHMARK(BM_BuildLensGradation)
    ->ArgsProduct({{1000, 32767}, {0, 1}})
    ->ArgNames({"chars", "legacy"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The same line as a rainbow: range(0) 0 is today's two colours in RGB in the "HTML"
// format, 1 seven stops mixed in OKLab in the CSS format.
void BM_BuildRainbow(benchmark::State& state) {
    constexpr int kLength = 32767;
    glimtex::DecorationSettings s = LensGradation(kLength);
    if (state.range(0) == 1) {
        s.format = glimtex::FragmentFormat::Css;
        s.gradientSpace = glimtex::GradientSpace::Oklab;
        s.colors = {glimtex::ColorTriple{255, 0, 0}, glimtex::ColorTriple{255, 165, 0}};
        s.moreStops = {{255, 255, 0}, {0, 128, 0}, {0, 0, 255}, {75, 0, 130}, {238, 130, 238}};
    }
    BuildRepeatedly(state, s, kLength);
}

BENCHMARK(BM_BuildRainbow)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("seven_oklab_css")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The lens gradation of 32,767 characters in each format (range(0): 0 HTML, 1 the old
// format, 2 CSS, 3 BBCode). range(1) 1 puts an emoji sequence into every 16 characters,
// so that the line is split by the grapheme search instead of one code unit at a time.
void BM_BuildEachFormat(benchmark::State& state) {
    constexpr int kLength = 32767;
    glimtex::DecorationSettings s = LensGradation(kLength);
    if (state.range(1) == 1) {
        const QString family = QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
        for (qsizetype k = 0; k + family.size() < s.text.size(); k += 16) {
            s.text.replace(k, family.size(), family);
        }
    }
    static constexpr glimtex::FragmentFormat kFormats[] = {
        glimtex::FragmentFormat::Html, glimtex::FragmentFormat::Legacy,
        glimtex::FragmentFormat::Css, glimtex::FragmentFormat::Bbcode};
    s.format = kFormats[state.range(0)];
    BuildRepeatedly(state, s, kLength);
}

BENCHMARK(BM_BuildEachFormat)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"format", "emoji"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
