/*
 * Checks which fragments a page of the first fragment's format can read, and replaces each
 * unreadable one with a plain model rebuilt from its slice of the joined source text. PageReads
 * compares only whether each side is BBCode. AsSourceText gives every grapheme cluster one
 * undecorated mark. OnOnePage walks the fragments with a running offset into `text`.
 */
#include "html/PageFragments.h"

#include <algorithm>

#include "html/CharacterSplit.h"

namespace glimtex {

bool PageReads(FragmentFormat page, FragmentFormat fragment) {
    // Html page with a Css fragment: both sides are not BBCode, so the page reads it; Html against
    // Bbcode differs and does not.
    return (page == FragmentFormat::Bbcode) == (fragment == FragmentFormat::Bbcode);
}

FragmentModel AsSourceText(const QString& source) {
    FragmentModel model;
    model.text = source;
    model.htmlLength = source.size();
    CharacterSplit split(model.text, CharacterSplit::Unit::Cluster);
    // Each mark starts where the last one ended, so the marks cover the text end to end, one per
    // cluster.
    for (qsizetype at = 0; at < source.size();) {
        const qsizetype length = split.LengthAt(at);
        CharacterMarks marks;
        marks.start = at;
        marks.length = static_cast<int>(length);
        model.characters.push_back(marks);
        at += length;
    }
    return model;
}

QList<FragmentModel> OnOnePage(const QList<FragmentModel>& fragments, const QString& text) {
    // An empty list has no first format, so it is returned as it is.
    if (fragments.isEmpty()) return fragments;
    const FragmentFormat page = fragments.first().style.format;
    if (std::all_of(fragments.begin(), fragments.end(),
                    [page](const FragmentModel& f) { return PageReads(page, f.style.format); })) {
        return fragments;
    }
    QList<FragmentModel> shown;
    shown.reserve(fragments.size());
    // The offset in `text` where the current fragment's source begins. With lengths 5 and 3, the
    // second fragment is read from 7 (5 plus the CR LF).
    qsizetype at = 0;
    for (const FragmentModel& fragment : fragments) {
        // The generator puts CR LF before every fragment but one that starts the text.
        if (at > 0) at += 2;
        if (PageReads(page, fragment.style.format)) {
            shown.append(fragment);
        } else {
            shown.append(AsSourceText(text.mid(at, fragment.htmlLength)));
        }
        at += fragment.htmlLength;
    }
    return shown;
}

}  // namespace glimtex
