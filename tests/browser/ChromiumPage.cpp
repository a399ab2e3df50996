/*
 * Renders fragments in headless Chromium and returns what a script in the page reports. Page
 * builds one outer page with an iframe per PageFrame, each srcdoc holding FrameDocument around its
 * fragment, and puts the given script last. ResultOfPage writes the page to a temporary folder,
 * runs Chromium with --dump-dom, and decodes the base64 JSON that the script must place in the pre
 * element with id "result". StylesInChromium pairs Page with ReadStyles.js and requires the result
 * to be an array. Failures set why and return an empty value.
 */
#include "browser/ChromiumPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace glimtex::testing {

namespace {

// The text of a double-quoted attribute value.
QString AttributeText(QString text) {
    // "&" must be escaped first, or the "&" in "&quot;" would be escaped again. For example, a"b&c
    // becomes a&quot;b&amp;c.
    text.replace(u'&', QStringLiteral("&amp;"));
    text.replace(u'"', QStringLiteral("&quot;"));
    return text;
}

// Each document counts the calls of the functions a planted script would call first,
// so that a script that reaches the page shows, whatever it tries.
QString FrameDocument(const QString& fragment) {
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script>"
               "window.glimtexCalls = 0;"
               "for (const name of ['alert', 'confirm', 'prompt', 'print', 'open']) {"
               "  window[name] = () => { window.glimtexCalls++; };"
               "}</script></head><body>"
               "<div id=\"fragment\">%1</div><p id=\"after\">after the fragment</p>"
               "</body></html>")
        .arg(fragment);
}

// Each frame is 1200 by 200 pixels, and the frame ids are escaped as well.
QString Page(const std::vector<PageFrame>& frames, const QString& script) {
    QString page = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
        "<pre id=\"result\"></pre>\n");
    for (const PageFrame& frame : frames) {
        page += QStringLiteral(
                    "<iframe id=\"%1\" width=\"1200\" height=\"200\" srcdoc=\"%2\">"
                    "</iframe>\n")
                    .arg(AttributeText(frame.id), AttributeText(FrameDocument(frame.fragment)));
    }
    // The script comes after every iframe element, so all the frames are in the document when it
    // runs.
    page += QStringLiteral("<script>") + script + QStringLiteral("</script></body></html>\n");
    return page;
}

}  // namespace

// Prefers /usr/bin/chromium and otherwise searches PATH. An empty result is what the tests use to
// skip.
QString ChromiumProgram() {
    if (QFileInfo(QStringLiteral("/usr/bin/chromium")).isExecutable()) {
        return QStringLiteral("/usr/bin/chromium");
    }
    return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

QJsonArray StylesInChromium(const std::vector<PageFrame>& frames, QString* why) {
    QFile scriptFile(QStringLiteral(GLIMTEX_TEST_SOURCE_DIR "/browser/ReadStyles.js"));
    if (!scriptFile.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot read ReadStyles.js");
        return {};
    }
    const QJsonDocument json =
        ResultOfPage(Page(frames, QString::fromUtf8(scriptFile.readAll())), why);
    // Sets a reason only when there is none yet. array() of a non-array is empty, so callers see a
    // count mismatch.
    if (why->isEmpty() && !json.isArray()) {
        *why = QStringLiteral("Chromium's report is no JSON array");
    }
    return json.array();
}

QJsonDocument ResultOfPage(const QString& html, QString* why) {
    // The folder, which also holds the Chromium profile, is removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString pagePath = dir.filePath(QStringLiteral("page.html"));
    QFile page(pagePath);
    if (!dir.isValid() || !page.open(QIODevice::WriteOnly)) {
        *why = QStringLiteral("cannot write the page");
        return {};
    }
    page.write(html.toUtf8());
    page.close();

    // As root and without a network: no sandbox, and nothing that calls out.
    const QStringList arguments{
        QStringLiteral("--headless"),
        QStringLiteral("--no-sandbox"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--disable-quic"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
        QStringLiteral("--virtual-time-budget=20000"),
        QStringLiteral("--dump-dom"),
        QUrl::fromLocalFile(pagePath).toString()};
    QProcess chromium;
    chromium.start(ChromiumProgram(), arguments);
    if (!chromium.waitForFinished(120000)) {
        chromium.kill();
        chromium.waitForFinished();
        *why = QStringLiteral("Chromium did not finish within 120 s");
        return {};
    }
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    // Accepts only base64 characters, so escaping in the dumped DOM cannot change the payload. An
    // empty or different pre element counts as nothing reported.
    static const QRegularExpression result(
        QStringLiteral("<pre id=\"result\">([A-Za-z0-9+/=]+)</pre>"));
    const QRegularExpressionMatch match = result.match(dom);
    if (!match.hasMatch()) {
        *why = QStringLiteral("Chromium reported nothing (exit %1): %2")
                   .arg(chromium.exitCode())
                   .arg(QString::fromUtf8(chromium.readAllStandardError()).left(2000));
        return {};
    }
    QJsonParseError error{};
    QJsonDocument json =
        QJsonDocument::fromJson(QByteArray::fromBase64(match.captured(1).toLatin1()), &error);
    if (json.isNull()) {
        *why = QStringLiteral("Chromium's report is no JSON: ") + error.errorString();
    }
    return json;
}

}  // namespace glimtex::testing
