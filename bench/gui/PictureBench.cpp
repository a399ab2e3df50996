// A picture of a 1,000-character line with a gradation and the lens pattern: the PNG
// at 2x and the SVG, from the fragment's model to the file's bytes.
#include <benchmark/benchmark.h>

#include "html/HtmlGenerator.h"
#include "picture/Picture.h"
#include "support/SettingsCases.h"

namespace {

using namespace glimtex;

// Builds the fragment model once: the pattern is repeated until the text has at least 1,000
// characters and then cut to exactly 1,000, the settings are given as key and text value pairs
// through SetSetting, and the generator writes into the model during Build.
FragmentModel LongLine() {
    DecorationSettings s = testing::FreshSettings();
    const QString pattern = QStringLiteral("新作のお知らせ Hello ");
    QString text;
    while (text.size() < 1000) text += pattern;
    s.text = text.left(1000);
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ColorStyle", "グラデーション"},
             {"ColorData0", "255,0,0"},
             {"ColorData1", "0,0,255"},
             {"MojiSize", "5"},
             {"StringShape", "レンズ"},
             {"BackStyle", "単色"},
             {"BackColorData", "255,250,205"}}) {
        testing::SetSetting(s, QString::fromUtf8(key), QString::fromUtf8(value));
    }
    FragmentModel model;
    HtmlGenerator generator;
    // The model is attached before Build, so that the build records into it.
    generator.RecordInto(&model);
    generator.Build(s);
    return model;
}

// The model is built outside the timed loop, so each iteration times only MakePicture over a
// one-element span of it.
void BM_Picture(benchmark::State& state, PictureKind kind, int scale) {
    const FragmentModel model = LongLine();
    PictureOptions options;
    options.kind = kind;
    options.scale = scale;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const Picture picture = MakePicture(std::span(&model, 1), options);
        // A failed picture marks the run with its error text.
        if (!picture.ok()) state.SkipWithError(picture.error.toStdString().c_str());
        bytes = static_cast<std::size_t>(picture.bytes.size());
        benchmark::DoNotOptimize(picture.bytes.data());
    }
    // The size from the last iteration, in KiB: for example, 51,200 bytes gives 50.
    state.counters["file_kib"] = static_cast<double>(bytes) / 1024.0;
}

BENCHMARK_CAPTURE(BM_Picture, png_2x, PictureKind::Png, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, svg, PictureKind::Svg, 1)->Unit(benchmark::kMillisecond);

}  // namespace
