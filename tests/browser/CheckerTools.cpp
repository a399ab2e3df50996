/*
 * Finds the external programs and tool files the browser tests use; each lookup returns an empty
 * string when the thing is absent. It also runs a script from the tools folder as a child process,
 * with JSON on its standard input and JSON read from its standard output. The Node and PHP runners
 * both go through RunScript. RunScript turns a timeout, a crash, a non-zero exit or output that
 * does not parse into a null document, with a reason in why.
 */
#include "browser/CheckerTools.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

namespace glimtex::testing {

namespace {

// The tools path is joined by string-literal concatenation at compile time.
const QString kTools = QStringLiteral(GLIMTEX_TEST_SOURCE_DIR "/tools");

QJsonDocument RunScript(const QString& program, const QString& script, const QStringList& arguments,
                        const QJsonDocument& input, QString* why) {
    QProcess process;
    // The working directory is the tools folder, so relative paths used by a script resolve from
    // there.
    process.setWorkingDirectory(kTools);
    process.start(program, QStringList{kTools + u'/' + script} + arguments);
    process.write(input.toJson(QJsonDocument::Compact));
    // Closing the write channel ends the script's input. Without it, a script that reads its input
    // to the end would wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        // Waiting after kill reaps the killed process before returning.
        process.waitForFinished();
        *why = script + QStringLiteral(" did not finish within 120 s");
        return {};
    }
    QJsonParseError error{};
    QJsonDocument output = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
    // Only the first 2000 characters of standard error go into the reason, which keeps it short.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        output.isNull()) {
        *why = QStringLiteral("%1 failed (exit %2): %3")
                   .arg(script)
                   .arg(process.exitCode())
                   .arg(QString::fromUtf8(process.readAllStandardError()).left(2000));
        return {};
    }
    return output;
}

}  // namespace

QString NodeProgram() { return QStandardPaths::findExecutable(QStringLiteral("node")); }

QString JavaProgram() { return QStandardPaths::findExecutable(QStringLiteral("java")); }

QString PhpProgram() { return QStandardPaths::findExecutable(QStringLiteral("php")); }

QString DomPurifyScript() {
    const QString script = kTools + QStringLiteral("/node_modules/dompurify/dist/purify.min.js");
    return QFileInfo::exists(script) ? script : QString();
}

QString WordPressFolder() {
    const QString folder = QStringLiteral("/usr/share/wordpress");
    return QFileInfo::exists(folder + QStringLiteral("/wp-includes/kses.php")) ? folder : QString();
}

QString NuCheckerJar() {
    const QString jar = kTools + QStringLiteral("/node_modules/vnu-jar/build/dist/vnu.jar");
    return QFileInfo::exists(jar) ? jar : QString();
}

// An empty list counts as installed.
bool HasNodePackages(const QStringList& packages) {
    return std::ranges::all_of(packages, [](const QString& package) {
        return QFileInfo::exists(kTools + QStringLiteral("/node_modules/") + package +
                                 QStringLiteral("/package.json"));
    });
}

QJsonDocument RunNodeScript(const QString& script, const QJsonDocument& input, QString* why) {
    return RunScript(NodeProgram(), script, {}, input, why);
}

QJsonDocument RunPhpScript(const QString& script, const QStringList& arguments,
                           const QJsonDocument& input, QString* why) {
    return RunScript(PhpProgram(), script, arguments, input, why);
}

}  // namespace glimtex::testing
