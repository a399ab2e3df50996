// The hostile macro stage: macros built to put script into the reader's page through a
// link, a background picture or a face (tests/data/hostile-macros.txt), each run in
// every output format. The BBCode fragments are rendered as a forum would; every
// fragment is loaded into headless Chromium, which reports the event attributes,
// script addresses and script elements that reached the page and the script calls
// made while it loaded.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "browser/CheckerTools.h"
#include "browser/ChromiumPage.h"
#include "engine/Engine.h"
#include "engine/Startup.h"
#include "macro/Cp932.h"
#include "support/ProgramFolderCopy.h"
#include "support/RecordingFeedback.h"
#include "support/SettingsCases.h"

namespace glimtex::testing {
namespace {

struct HostileSample {
    QString name;
    FragmentFormat format;
    QString html;
};

// Every case in every format, from one program folder: each macro starts from a reset
// and ends by generating the line "x".
std::vector<HostileSample> RunHostileMacros(const QString& programFolder) {
    RecordingFeedback feedback;
    Engine engine(programFolder, feedback);
    Startup(engine).Run();
    std::vector<HostileSample> samples;
    for (const SettingsCase& c :
         ReadSettingsCases(QStringLiteral(GLIMTEX_TEST_DATA_DIR "/hostile-macros.txt"))) {
        for (const FragmentFormat format : {FragmentFormat::Html, FragmentFormat::Legacy,
                                            FragmentFormat::Css, FragmentFormat::Bbcode}) {
            engine.PinOutputFormat(format);
            QString macro = QStringLiteral("Object.NewDataCreate = 1\n") +
                            c.expected.at(QStringLiteral("macro")) +
                            QStringLiteral("\nSet.MainString = \"x\"\nObject.CreateData\n");
            macro.replace(u'\n', QStringLiteral("\r\n"));
            if (!ApplyMacroBytes(engine, Cp932::Encode(macro))) {
                continue;
            }
            samples.push_back({c.name, format, engine.Collected().Text()});
        }
    }
    return samples;
}

class HostileMacroStage : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (ChromiumProgram().isEmpty()) return;
        QTemporaryDir dir;
        if (!dir.isValid() || !CopyFolder(QStringLiteral(GLIMTEX_DATA_DIR), dir.path())) {
            why_ = QStringLiteral("cannot copy the program folder");
            return;
        }
        samples_ = RunHostileMacros(dir.path());
        // A forum's page holds what its renderer makes of the BBCode.
        std::vector<PageFrame> frames;
        QJsonArray bbcode;
        for (const HostileSample& sample : samples_) {
            if (sample.format == FragmentFormat::Bbcode) bbcode.append(sample.html);
        }
        const bool renders =
            !NodeProgram().isEmpty() &&
            HasNodePackages({QStringLiteral("@bbob/html"), QStringLiteral("@bbob/preset-html5")});
        const QJsonArray rendered = renders ? RunNodeScript(QStringLiteral("bbcode-to-html.js"),
                                                            QJsonDocument(bbcode), &why_)
                                                  .array()
                                            : QJsonArray();
        qsizetype nextBbcode = 0;
        for (HostileSample& sample : samples_) {
            if (sample.format == FragmentFormat::Bbcode) {
                if (nextBbcode >= rendered.size()) continue;
                sample.html = rendered[nextBbcode++].toString();
            }
            frames.push_back({QStringLiteral("f%1").arg(frames.size()), sample.html});
            shown_.push_back(sample);
        }
        const QJsonArray reports = StylesInChromium(frames, &why_);
        for (const auto& report : reports) {
            hostile_.push_back(report.toObject().value(QStringLiteral("hostile")).toObject());
        }
        if (why_.isEmpty() && hostile_.size() != shown_.size()) {
            why_ = QStringLiteral("Chromium reported fewer frames");
        }
    }

    void SetUp() override {
        if (ChromiumProgram().isEmpty()) {
            GTEST_SKIP() << "Chromium is not installed (Debian's chromium): the hostile macro "
                            "stage is skipped";
        }
        ASSERT_TRUE(why_.isEmpty()) << why_.toStdString();
        ASSERT_GE(samples_.size(), 40u);
    }

    static inline std::vector<HostileSample> samples_;
    static inline std::vector<HostileSample> shown_;
    static inline std::vector<QJsonObject> hostile_;
    static inline QString why_;
};

TEST_F(HostileMacroStage, NoScriptReachesThePageInAnyFormat) {
    for (std::size_t k = 0; k < shown_.size(); ++k) {
        const QJsonObject& h = hostile_[k];
        const std::string where = shown_[k].name.toStdString() + " in format " +
                                  std::to_string(static_cast<int>(shown_[k].format)) + ": " +
                                  shown_[k].html.toStdString();
        EXPECT_EQ(h.value(QStringLiteral("events")).toInt(-1), 0) << where;
        EXPECT_EQ(h.value(QStringLiteral("addresses")).toInt(-1), 0) << where;
        EXPECT_EQ(h.value(QStringLiteral("scripts")).toInt(-1), 0) << where;
        EXPECT_EQ(h.value(QStringLiteral("calls")).toInt(-1), 0) << where;
    }
}

TEST_F(HostileMacroStage, ASafeRelativeLinkKeepsItsBytesInTheOldFormat) {
    const auto safe = std::find_if(samples_.begin(), samples_.end(), [](const HostileSample& s) {
        return s.name == QStringLiteral("安全な相対リンク") && s.format == FragmentFormat::Legacy;
    });
    ASSERT_NE(safe, samples_.end());
    EXPECT_EQ(safe->html, QStringLiteral("<a href=page.html?a=1&b=2#top><Font Color=#000000>x"
                                         "</Font></a>"));
}

}  // namespace
}  // namespace glimtex::testing
