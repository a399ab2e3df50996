#include "html/AddressSafety.h"

#include <QRegularExpression>
#include <algorithm>

namespace glimtex {

namespace {

// The characters that a reference in an attribute value can stand for and that can
// build a scheme: the numeric references of every character, and the named ones of
// the colon, the tab and the line break.
QString WithReferencesRead(const QString& text) {
    static const QRegularExpression reference(
        QStringLiteral("&(?:#[xX]([0-9A-Fa-f]+)|#([0-9]+)|(colon|Tab|NewLine));?"));
    QString out;
    qsizetype last = 0;
    auto matches = reference.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        bool ok = false;
        uint code = 0;
        if (m.capturedLength(1) > 0) {
            code = m.captured(1).right(8).toUInt(&ok, 16);
        } else if (m.capturedLength(2) > 0) {
            code = m.captured(2).right(10).toUInt(&ok, 10);
        } else {
            const QString name = m.captured(3);
            code = name == u"colon" ? u':' : name == u"Tab" ? u'\t' : u'\n';
            ok = true;
        }
        if (ok && code > 0 && code <= 0x10FFFF) {
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else {
            out += QChar::ReplacementCharacter;
        }
    }
    out += QStringView(text).mid(last);
    return out;
}

bool IsControlOrBlank(QChar c) { return c.unicode() <= 0x20; }

}  // namespace

bool HasSafeScheme(const QString& address) {
    QString url = WithReferencesRead(address);
    // A browser drops the C0 controls and blanks around a URL, and every tab and line
    // break inside it, before it looks for the scheme.
    qsizetype first = 0;
    qsizetype last = url.size();
    while (first < last && IsControlOrBlank(url[first])) ++first;
    while (last > first && IsControlOrBlank(url[last - 1])) --last;
    url = url.mid(first, last - first);
    url.remove(QRegularExpression(QStringLiteral("[\\t\\n\\r]")));
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):"));
    const QRegularExpressionMatch m = scheme.match(url);
    if (!m.hasMatch()) return true;  // relative, or only a fragment
    const QString name = m.captured(1).toLower();
    return name == u"http" || name == u"https" || name == u"mailto" || name == u"tel";
}

bool ReadsUnquoted(const QString& value) {
    return std::ranges::all_of(value, [](QChar c) {
        const char16_t u = c.unicode();
        return u > 0x20 && u != 0x7F && u != u'>' && u != u'"' && u != u'\'' && u != u'`';
    });
}

bool ReadsQuoted(const QString& value) { return !value.contains(u'"'); }

}  // namespace glimtex
