/*
 * Gathers the fragments the browser stages check, from two sources in a fixed order. First come
 * the settings cases of a test data file, each built by its own HtmlGenerator. Then come the
 * macros registered in a temporary copy of the data folder, applied by one engine. Inside each
 * case or macro the loop runs over the requested formats, so the samples of one case stay next to
 * each other. Collapsed folds white space the way a browser lays text out.
 */
#include "browser/FragmentSamples.h"

#include <QTemporaryDir>

#include "engine/Engine.h"
#include "engine/RegisteredMacros.h"
#include "engine/Startup.h"
#include "html/HtmlGenerator.h"
#include "support/ProgramFolderCopy.h"
#include "support/RecordingFeedback.h"
#include "support/SettingsCases.h"

namespace glimtex::testing {

namespace {

void AddSettingsSamples(std::vector<FragmentSample>& samples,
                        std::initializer_list<FragmentFormat> formats) {
    for (const SettingsCase& c :
         ReadSettingsCases(QStringLiteral(GLIMTEX_TEST_DATA_DIR "/browser-cases.txt"))) {
        for (const FragmentFormat format : formats) {
            DecorationSettings s = c.settings;
            s.format = format;
            FragmentSample sample{
                c.name + QStringLiteral(" (") + FormatStatementText(format) + u')', {}, {}};
            HtmlGenerator generator;
            generator.RecordInto(&sample.model);
            // A case whose settings fail to build is dropped without a message, so there can be
            // fewer samples than cases times formats.
            if (!generator.Build(s)) continue;
            sample.html = generator.Fragment();
            samples.push_back(std::move(sample));
        }
    }
}

void AddBundledSamples(std::vector<FragmentSample>& samples,
                       std::initializer_list<FragmentFormat> formats) {
    QTemporaryDir dir;
    // The engine runs in a temporary copy of the data folder, so applying macros never writes into
    // the folder itself. If the copy fails, no bundled samples are added and the settings samples
    // are returned alone.
    if (!dir.isValid() || !CopyFolder(QStringLiteral(GLIMTEX_DATA_DIR), dir.path())) return;
    RecordingFeedback feedback;
    Engine engine(dir.path(), feedback);
    Startup(engine).Run();
    for (const RegisteredMacro& macro : ReadRegisteredMacros(engine.Folder())) {
        for (const FragmentFormat format : formats) {
            engine.PinOutputFormat(format);
            if (!ApplyRegisteredMacro(engine, macro.file)) continue;
            const QStringList fragments = engine.Collected().Text().split(QStringLiteral("\r\n"));
            const QList<FragmentModel>& models = engine.Collected().Models();
            // The collected text is split on CRLF and paired with the models by index. When the
            // counts differ, that macro's output in this format is skipped as a whole rather than
            // paired wrongly.
            if (fragments.size() != models.size()) continue;
            for (qsizetype k = 0; k < models.size(); ++k) {
                samples.push_back(FragmentSample{QStringLiteral("%1 %2 (%3)")
                                                     .arg(macro.title)
                                                     .arg(k + 1)
                                                     .arg(FormatStatementText(format)),
                                                 fragments[k], models[k]});
            }
        }
    }
}

}  // namespace

std::vector<FragmentSample> GatherSamples(std::initializer_list<FragmentFormat> formats) {
    std::vector<FragmentSample> samples;
    AddSettingsSamples(samples, formats);
    AddBundledSamples(samples, formats);
    return samples;
}

QString Collapsed(const QString& text) {
    QString out;
    bool blank = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') {
            // Blank is set only once something has been written, so leading white space is
            // dropped. A blank is added only before a following non-blank, so trailing white space
            // never appears. For example, "  a \t b\n" becomes "a b".
            blank = !out.isEmpty();
            continue;
        }
        if (blank) out += u' ';
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace glimtex::testing
