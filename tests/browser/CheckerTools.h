#pragma once

#include <QJsonDocument>
#include <QString>
#include <QStringList>

namespace glimtex::testing {

// The checkers that tests/tools holds once ./test.sh has run "npm ci" there, and the
// programs that run them. Each is empty when it is missing.
QString NodeProgram();
QString JavaProgram();
QString PhpProgram();
// The Nu HTML checker's jar.
QString NuCheckerJar();
// DOMPurify's script for pages (purify.min.js).
QString DomPurifyScript();
// The folder of WordPress as Debian's wordpress package installs it, when it is there
// with its post filter (wp-includes/kses.php).
QString WordPressFolder();
// True when every one of the npm packages is installed in tests/tools.
bool HasNodePackages(const QStringList& packages);

// Runs tests/tools/<script> under Node.js with the JSON input on its standard input and
// returns the JSON it writes; null, with the reason in why, when it fails.
QJsonDocument RunNodeScript(const QString& script, const QJsonDocument& input, QString* why);
// The same for a PHP script of tests/tools, run by php-cli with the given arguments.
QJsonDocument RunPhpScript(const QString& script, const QStringList& arguments,
                           const QJsonDocument& input, QString* why);

}  // namespace glimtex::testing
