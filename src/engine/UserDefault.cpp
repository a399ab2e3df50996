/*
 * Reads, edits and writes the user's Default as raw bytes, so everything the edits do not touch
 * stays byte for byte as it was. Load inspects and reads the file, refusing a link, a file that is
 * not plain, or the installed Default. AddInclude, SetBlock and RemoveBlock change only bytes_ in
 * memory. Save writes only when bytes_ differs from what was loaded, or when no file was there.
 * The start block is found by whole-line matches of its markers, and new text is encoded and ended
 * with CR LF.
 */
#include "engine/UserDefault.h"

#include <QDir>

#include "macro/SafeFile.h"
#include "macro/TextFile.h"
#include "macro/TextUtil.h"

namespace glimtex {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// A lone CR counts as a line end too, as it does in LinesOf.
bool EndsWithLineEnd(const QByteArray& bytes) {
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}

// One line of the file: where it starts, where its text ends and where the next
// line starts. A line ends at CR LF, at a lone LF or at a lone CR. Neither byte can
// stand inside a character of code page 932, so the bytes are cut as they lie.
struct Line {
    qsizetype start;
    qsizetype textEnd;
    qsizetype next;
};

// Example: "a\r\nb\rc\n\nd" gives five lines, with texts "a", "b", "c", "" and "d". The last line
// has no line end, so its next equals its textEnd, which equals the size. An empty file gives no
// lines.
QList<Line> LinesOf(const QByteArray& bytes) {
    QList<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        qsizetype next = end;
        if (next < bytes.size() && bytes[next] == '\r') ++next;
        if (next < bytes.size() && bytes[next] == '\n' && (next == end || bytes[end] == '\r')) {
            ++next;
        }
        lines.append({start, end, next});
        start = next;
    }
    return lines;
}

QString TextOf(const QByteArray& bytes, const Line& line) {
    return TextFile::Decode(bytes.mid(line.start, line.textEnd - line.start));
}

}  // namespace

const QString UserDefault::kBlockBegin = QStringLiteral(
    "//>>> Glimtex: 起動時の装飾 ここから（「起動時の装飾を元に戻す」でこの印の間が消えます）");
// This marker records that SetBlock added a line end before the block. RemoveBlock then takes that
// line end out too.
const QString UserDefault::kBlockBeginAfterAddedLineEnd = QStringLiteral(
    "//>>> Glimtex: 起動時の装飾 ここから（この印の前の改行も、印の間と一緒に消えます）");
const QString UserDefault::kBlockEnd = QStringLiteral("//<<< Glimtex: 起動時の装飾 ここまで");

UserDefault::UserDefault(const ProgramFolder& folder, const QString& installedDefault)
    : path_(folder.File(QStringLiteral("Default"))), installedDefault_(installedDefault) {}

UserDefault::Problem UserDefault::Load() {
    // The state is reset first, so a failed Load leaves nothing of an earlier one. For a missing
    // Default, bytes_ and loaded_ are empty and exists_ is false, so a later Save creates the
    // file.
    bytes_.clear();
    exists_ = false;
    switch (SafeFile::Inspect(path_)) {
        case SafeFile::Status::Missing:
            loaded_.clear();
            return Problem::None;
        case SafeFile::Status::Link:
            return Problem::Link;
        case SafeFile::Status::Ok:
            break;
        default:
            return Problem::NotPlain;
    }
    // A Default in the user's folder that is the installed file itself is refused.
    if (!installedDefault_.isEmpty() && SafeFile::SameFile(path_, installedDefault_)) {
        return Problem::Installed;
    }
    // Links are also refused by the read itself, not only by the Inspect above.
    const SafeFile::ReadResult read =
        SafeFile::Read(path_, TextFile::kMaxFileBytes, SafeFile::Links::Refuse);
    if (read.status != SafeFile::Status::Ok) return Problem::Unreadable;
    bytes_ = read.bytes;
    loaded_ = read.bytes;
    exists_ = true;
    return Problem::None;
}

bool UserDefault::Includes(const QString& name) const {
    for (const Line& line : LinesOf(bytes_)) {
        const QString text = TextOf(bytes_, line).trimmed();
        // Lines are trimmed first, so an #INCLUDE line indented with spaces still counts.
        if (text.startsWith(QStringLiteral("#INCLUDE ")) && FirstQuoted(text) == name) return true;
    }
    return false;
}

QByteArray UserDefault::EndedBytes() const {
    // An empty Default stays empty, so text appended to it does not begin with a blank line.
    return bytes_.isEmpty() || EndsWithLineEnd(bytes_) ? bytes_ : bytes_ + kLineEnd;
}

void UserDefault::AddInclude(const QString& name) {
    bytes_ = EndedBytes() +
             TextFile::Encode(
                 QStringLiteral("#INCLUDE \"%1\"  // Glimtex: 保存した装飾の登録").arg(name)) +
             kLineEnd;
}

UserDefault::Span UserDefault::FindBlock() const {
    Span span;
    for (const Line& line : LinesOf(bytes_)) {
        const QString text = TextOf(bytes_, line);
        if (span.begin < 0) {
            // Markers must match a whole line exactly. The end is the first end marker after the
            // begin marker, and span.end includes that line's line end.
            if (text == kBlockBegin || text == kBlockBeginAfterAddedLineEnd) {
                span.begin = line.start;
                span.addedLineEnd = text == kBlockBeginAfterAddedLineEnd;
            }
        } else if (text == kBlockEnd) {
            span.end = line.next;
            return span;
        }
    }
    return span;
}

bool UserDefault::HasBlock() const { return FindBlock().begin >= 0; }

UserDefault::Problem UserDefault::SetBlock(const QStringList& lines) {
    const Span span = FindBlock();
    // A begin marker without an end marker is refused rather than guessed at.
    if (span.begin >= 0 && span.end < 0) return Problem::BlockBroken;
    // Example: Default is "X" with no final line end. EndedBytes makes it "X\r\n" before the
    // block, and the begin marker records this, so RemoveBlock later gives back "X". When a block
    // is replaced, the flag it already had is kept.
    const bool addsLineEnd = span.begin < 0 && !bytes_.isEmpty() && !EndsWithLineEnd(bytes_);
    QString block =
        (addsLineEnd || span.addedLineEnd ? kBlockBeginAfterAddedLineEnd : kBlockBegin) +
        QStringLiteral("\r\n");
    for (const QString& line : lines) block += line + QStringLiteral("\r\n");
    block += kBlockEnd + QStringLiteral("\r\n");
    const QByteArray encoded = TextFile::Encode(block);
    if (span.begin >= 0) {
        // The old block is replaced in place, so anything the user wrote after the end marker
        // stays where it was.
        bytes_.replace(span.begin, span.end - span.begin, encoded);
    } else {
        bytes_ = EndedBytes() + encoded;
    }
    return Problem::None;
}

UserDefault::Problem UserDefault::RemoveBlock(bool* removed) {
    *removed = false;
    const Span span = FindBlock();
    if (span.begin < 0) return Problem::None;
    if (span.end < 0) return Problem::BlockBroken;
    qsizetype begin = span.begin;
    // The line end the block brought with it goes too, so the file ends as it did.
    if (span.addedLineEnd && bytes_.first(begin).endsWith(kLineEnd)) begin -= kLineEnd.size();
    bytes_.remove(begin, span.end - begin);
    *removed = true;
    return Problem::None;
}

UserDefault::Problem UserDefault::Save() {
    // An unchanged Default that already exists is not rewritten, so RemoveBlock finding nothing
    // costs no write.
    if (exists_ && bytes_ == loaded_) return Problem::None;
    const SafeFile::Status status = SafeFile::Replace(path_, bytes_);
    if (status == SafeFile::Status::Link) return Problem::Link;
    if (status == SafeFile::Status::NotRegular) return Problem::NotPlain;
    if (status != SafeFile::Status::Ok) return Problem::WriteFailed;
    loaded_ = bytes_;
    exists_ = true;
    return Problem::None;
}

QString UserDefault::Notice(Problem problem) const {
    const QString path = QDir::toNativeSeparators(path_);
    switch (problem) {
        case Problem::None:
            break;
        case Problem::Link:
            return QStringLiteral(
                       "Default がリンクになっているため、書き換えませんでした。"
                       "リンクではない普通のファイルにしてください：") +
                   path;
        case Problem::NotPlain:
            return QStringLiteral("Default が普通のファイルではないため、書き換えませんでした：") +
                   path;
        case Problem::Unreadable:
            return QStringLiteral("Default を読めないため、書き換えませんでした：") + path;
        case Problem::Installed:
            return QStringLiteral(
                       "インストールされた Default は書き換えません。"
                       "自分のフォルダーの Default で使ってください：") +
                   path;
        case Problem::BlockBroken:
            return QStringLiteral("Default の起動時の装飾に、終わりの印「") + kBlockEnd +
                   QStringLiteral("」の行がないため、書き換えませんでした：") + path;
        case Problem::WriteFailed:
            return QStringLiteral("Default に書き込めませんでした：") + path;
    }
    return QString();
}

}  // namespace glimtex
