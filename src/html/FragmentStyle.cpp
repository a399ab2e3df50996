/*
 * Turns the decoration settings into the style a writer uses. It drops what the chosen format
 * cannot carry and any value that would leave its attribute there, and flags each refusal.
 * RefusalNotice then builds the notice from those flags together with the values still held in the
 * settings, because Of clears the refused values in the style.
 */
#include "html/FragmentStyle.h"

#include <QStringList>

#include "core/StyleNames.h"
#include "html/AddressSafety.h"

namespace glimtex {

FragmentStyle FragmentStyle::Of(const DecorationSettings& s) {
    FragmentStyle style;
    style.format = s.format;
    style.bbcodeSizes = s.bbcodeSizes;
    style.background = s.background;
    // Only the background in use is copied; the other field keeps its default.
    if (s.background == Background::Color) {
        style.backgroundColor = s.backgroundColor;
    } else if (s.background == Background::Picture) {
        style.backgroundPicture = s.backgroundPicture;
    }
    style.link = s.link == LinkStyle::Address;
    if (style.link) style.linkAddress = s.linkAddress;
    style.position = s.position;
    style.emphasis = s.emphasis;
    style.hasFace = s.face != StyleNames::kNoFace;
    if (style.hasFace) style.face = s.face;
    style.singleColor = s.colorStyle == ColorStyle::Single;
    if (style.singleColor) style.color = s.colors[0];
    // This runs before the safety checks. With the background and face already cleared, a BBCode
    // style never reports a refused picture or face, while its link is still checked.
    if (s.format == FragmentFormat::Bbcode) {
        // Forums have no common tags for these: the format leaves them out.
        style.background = Background::None;
        style.backgroundColor = {};
        style.backgroundPicture.clear();
        style.position = Position::Normal;
        style.hasFace = false;
        style.face.clear();
    }
    // The old format writes the link address unquoted and the face and the picture in
    // quotes, all unescaped: a value that would leave its attribute is refused there.
    const bool legacy = s.format == FragmentFormat::Legacy;
    // A refused value is cleared and flagged rather than kept, so no writer sees it.
    if (style.link &&
        (!HasSafeScheme(style.linkAddress) || (legacy && !ReadsUnquoted(style.linkAddress)))) {
        style.link = false;
        style.linkAddress.clear();
        style.linkRefused = true;
    }
    if (style.background == Background::Picture &&
        (!HasSafeScheme(style.backgroundPicture) ||
         (legacy && !ReadsQuoted(style.backgroundPicture)))) {
        style.background = Background::None;
        style.backgroundPicture.clear();
        style.pictureRefused = true;
    }
    if (style.hasFace && legacy && !ReadsQuoted(style.face)) {
        style.hasFace = false;
        style.face.clear();
        style.faceRefused = true;
    }
    return style;
}

namespace {

// A value as the notice shows it: on one line, and not longer than the notice can hold.
QString Shown(const QString& value) {
    constexpr qsizetype kLongest = 80;
    QString shown = value.left(kLongest);
    // Control characters become spaces so that each value stays on its own line of the notice.
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QChar(u' ');
    }
    // The "…" marks only values longer than 80 code units.
    if (value.size() > kLongest) shown += QStringLiteral("…");
    return QStringLiteral("「") + shown + QStringLiteral("」");
}

}  // namespace

QString FragmentStyle::RefusalNotice(const DecorationSettings& s) const {
    if (!RefusesAny()) return {};
    QStringList lines{QStringLiteral("次の指定はページで安全に使えないため、外して作成しました")};
    // The refused values come from the settings, because the style no longer holds them.
    if (linkRefused) lines << QStringLiteral("リンク先 ") + Shown(s.linkAddress);
    if (pictureRefused) lines << QStringLiteral("背景画像 ") + Shown(s.backgroundPicture);
    if (faceRefused) lines << QStringLiteral("フォント ") + Shown(s.face);
    // One explanation covers the link and the picture together and is added once, even when both
    // are refused.
    if (linkRefused || pictureRefused) {
        lines << QStringLiteral(
            "使えるアドレスは http:、https:、mailto:、tel: で始まるものと相対アドレスです");
    }
    if (linkRefused && s.format == FragmentFormat::Legacy) {
        lines << QStringLiteral("「旧形式」のリンク先には空白、引用符、> と制御文字も使えません");
    }
    if (faceRefused || (pictureRefused && s.format == FragmentFormat::Legacy)) {
        lines << QStringLiteral("「旧形式」のフォントと背景画像には \" も使えません");
    }
    return lines.join(u'\n');
}

}  // namespace glimtex
