/*
 * Finds where a macro line's comment starts and reduces the line to a normal form. Directives and
 * statements treat "//" differently. NormaliseLine cuts the comment, then turns tabs into spaces
 * and collapses the blanks.
 */
#include "macro/NormalLine.h"

namespace glimtex {

qsizetype CommentStart(QStringView line) {
    const qsizetype first = line.indexOf(u"//");
    if (first < 0) {
        return -1;
    }
    qsizetype lead = 0;
    while (lead < line.size() && (line[lead] == u' ' || line[lead] == u'\t')) {
        ++lead;
    }
    // A directive ignores quotes: its comment starts at the first "//" wherever it stands.
    if (lead < line.size() && line[lead] == u'#') {
        return first;
    }
    bool quoted = false;
    // Each double quote flips the state, so in `X "a//b" // c` only the third "//" starts the
    // comment.
    for (qsizetype i = lead; i + 1 < line.size(); ++i) {
        if (line[i] == u'"') {
            quoted = !quoted;
        } else if (!quoted && line[i] == u'/' && line[i + 1] == u'/') {
            return i;
        }
    }
    return -1;
}

QString NormaliseLine(QStringView line) {
    const qsizetype comment = CommentStart(line);
    if (comment >= 0) {
        line.truncate(comment);
    }
    // Tabs are spaces; runs of spaces fall to one space, and a leading space goes.
    QString result;
    result.reserve(line.size());
    for (QChar c : line) {
        if (c == u'\t') c = u' ';
        // A blank is kept only after a character that is not a blank: "\t a\t\tb" becomes "a b".
        if (c != u' ' || (!result.isEmpty() && result.back() != u' ')) {
            result.append(c);
        }
    }
    return result;
}

}  // namespace glimtex
