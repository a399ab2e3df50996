/*
 * Runs LibreOffice over HTML pages and reads back, character by character, how Writer formatted
 * each imported page. CharactersInWriter writes the pages into a temporary folder, converts them
 * all in one headless run to flat OpenDocument text, and hands each result to a fresh
 * DocumentReader. The reader streams the XML once: style elements fill a StyleSheet, and every
 * other element goes on a stack of open elements. Text inside a paragraph gets the properties
 * resolved through the paragraph, link and span styles on that stack. Styles must come before the
 * body in the stream, since text is resolved against whatever the sheet holds when it is read.
 */
#include "browser/WriterDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>

namespace glimtex::testing {

namespace {

// Which of Writer's three sets of font properties a character takes: the Western, the
// Asian (Chinese, Japanese, Korean) or the complex-script one; or none of its own, for
// the characters Writer counts as of no script, which take the set of the text before.
enum class ScriptSet { Western, Asian, Complex, None };

// As Writer tells them: whole Unicode blocks first (the Latin ones, Greek to Armenian,
// Georgian and Latin Extended Additional are Western, so are digits and ASCII
// punctuation; Hebrew to Myanmar are complex; the CJK blocks, Hangul, the full-width
// forms are Asian), then the script of the character, where the neutral ones (Common,
// Inherited: combining marks, joiners, variation selectors, emoji) have none.
ScriptSet ScriptSetOf(char32_t u) {
    // Plain and no-break spaces are tested first because they would otherwise fall in the Western
    // range below; as None they never change the running script set.
    if (u == 0x20 || u == 0xA0) return ScriptSet::None;
    // Example: 0x00E9 is below 0x0300 and Western; 0x0301, a combining mark, lies between 0x0300
    // and 0x0370, skips every range here and reaches the script switch, where Inherited gives
    // None.
    if (u < 0x0300 || (u >= 0x0370 && u < 0x0590) || (u >= 0x10A0 && u < 0x1100) ||
        (u >= 0x1E00 && u < 0x2000)) {
        return ScriptSet::Western;
    }
    // This range starts where the Western range before it stops and ends where Georgian begins, so
    // Hebrew through Myanmar are all Complex.
    if (u >= 0x0590 && u < 0x10A0) return ScriptSet::Complex;
    if ((u >= 0x1100 && u < 0x1200) || (u >= 0x2E80 && u < 0xD7B0) || (u >= 0xF900 && u < 0xFB00) ||
        (u >= 0xFE30 && u < 0xFE50) || (u >= 0xFF00 && u < 0xFFF0) ||
        (u >= 0x20000 && u < 0x30000)) {
        return ScriptSet::Asian;
    }
    // Only code points outside every block range reach here, such as general punctuation, arrows
    // and emoji; Common, Inherited and Unknown give None, a listed Asian or complex script gives
    // its set, and anything else counts as Western.
    switch (QChar::script(u)) {
        case QChar::Script_Common:
        case QChar::Script_Inherited:
        case QChar::Script_Unknown:
            return ScriptSet::None;
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Hangul:
        case QChar::Script_Bopomofo:
        case QChar::Script_Yi:
            return ScriptSet::Asian;
        case QChar::Script_Arabic:
        case QChar::Script_Khmer:
        case QChar::Script_Mongolian:
        case QChar::Script_Ethiopic:
            return ScriptSet::Complex;
        default:
            return ScriptSet::Western;
    }
}

// The font properties of one set.
struct FontNames {
    QString size;
    QString weight;
    QString style;
};

// Gives the attribute names under which a style holds the size, weight and style of the set's
// font. None shares the Western names, though the reader never asks for None, since it only stores
// a set that is not None.
FontNames FontNamesOf(ScriptSet set) {
    switch (set) {
        case ScriptSet::Asian:
            return {QStringLiteral("style:font-size-asian"),
                    QStringLiteral("style:font-weight-asian"),
                    QStringLiteral("style:font-style-asian")};
        case ScriptSet::Complex:
            return {QStringLiteral("style:font-size-complex"),
                    QStringLiteral("style:font-weight-complex"),
                    QStringLiteral("style:font-style-complex")};
        case ScriptSet::Western:
        case ScriptSet::None:
            break;
    }
    return {QStringLiteral("fo:font-size"), QStringLiteral("fo:font-weight"),
            QStringLiteral("fo:font-style")};
}

// Picks out the three size attributes whose percent values must be resolved against the size
// inherited so far.
bool IsFontSize(const QString& property) {
    return property == u"fo:font-size" || property == u"style:font-size-asian" ||
           property == u"style:font-size-complex";
}

// A length in points: "12pt", "0.5in", "1cm".
double Points(const QString& length) {
    // Each suffix is tried in turn against the end of the string, and the number before it is
    // scaled to points: "0.5in" gives 0.5 × 72 = 36, and "1cm" gives about 28.35.
    static const std::pair<QLatin1StringView, double> kUnits[] = {
        {QLatin1StringView("pt"), 1.0},         {QLatin1StringView("in"), 72.0},
        {QLatin1StringView("cm"), 72.0 / 2.54}, {QLatin1StringView("mm"), 72.0 / 25.4},
        {QLatin1StringView("pc"), 12.0},        {QLatin1StringView("px"), 0.75}};
    for (const auto& [unit, points] : kUnits) {
        if (length.endsWith(unit)) return length.chopped(unit.size()).toDouble() * points;
    }
    // With no known unit the whole string is read as a number; an empty or unreadable value gives
    // 0.
    return length.toDouble();
}

// Reads a "#rrggbb" colour into three components, for example "#ff0000" → {255, 0, 0}. Anything
// not seven characters long starting with '#' gives no colour, including the empty string of an
// unset property and a value such as "transparent".
std::optional<ColorTriple> ColorOf(const QString& value) {
    if (value.size() != 7 || !value.startsWith(u'#')) return std::nullopt;
    ColorTriple color{};
    for (std::size_t k = 0; k < 3; ++k) {
        color[k] = static_cast<int16_t>(
            value.mid(1 + 2 * static_cast<qsizetype>(k), 2).toInt(nullptr, 16));
    }
    return color;
}

// One style: the attributes of each of its kinds of properties, by qualified name
// ("style:text-properties" → "fo:color" → "#ff0000").
struct StyleRecord {
    // The style:parent-style-name, empty when the style has none; ApplyText and Property follow it
    // only within the same family.
    QString parent;
    QHash<QString, QHash<QString, QString>> properties;
};

// The common and automatic styles of a document, by family and name; a family's
// default style has the empty name.
class StyleSheet {
  public:
    // Keys join family and name with a newline so the pair forms one hash key. Calling Add again
    // for the same pair returns the existing record, so a repeated style merges into it.
    StyleRecord& Add(const QString& family, const QString& name) {
        return styles_[family + u'\n' + name];
    }

    // Null when the sheet holds no style of that family and name.
    const StyleRecord* Find(const QString& family, const QString& name) const {
        const auto found = styles_.constFind(family + u'\n' + name);
        return found == styles_.constEnd() ? nullptr : &found.value();
    }

    // Applies the text properties of a style, its parents' first, onto what holds so
    // far; a font size in percent is relative to the size that holds.
    void ApplyText(QHash<QString, QString>& text, const QString& family, const QString& name,
                   int depth = 0) const {
        const StyleRecord* style = Find(family, name);
        // The depth bound stops a cycle of parent names from recursing without end; an unknown
        // name contributes nothing.
        if (style == nullptr || depth > 32) return;
        // Parents go first so that the style's own properties overwrite theirs.
        if (!style->parent.isEmpty()) ApplyText(text, family, style->parent, depth + 1);
        const auto own = style->properties.constFind(QStringLiteral("style:text-properties"));
        if (own == style->properties.constEnd()) return;
        for (auto p = own->constBegin(); p != own->constEnd(); ++p) {
            // Example: "12pt" held from the paragraph and "150%" here give 12 × 150 / 100 =
            // "18pt". With no size held yet, the base reads as 0 and the result is "0pt".
            if (IsFontSize(p.key()) && p.value().endsWith(u'%')) {
                const double base = Points(text.value(p.key()));
                text[p.key()] = QString::number(base * p.value().chopped(1).toDouble() / 100.0) +
                                QStringLiteral("pt");
            } else {
                text[p.key()] = p.value();
            }
        }
    }

    // The value of one property of a kind, from the style or the nearest parent that
    // sets it.
    QString Property(const QString& family, const QString& name, const QString& kind,
                     const QString& property) const {
        QString styleName = name;
        // Walks up the parent chain for at most 32 steps and returns the first non-empty value. An
        // empty parent name looks up the family's default style next, and the default's own empty
        // parent repeats that lookup until the bound runs out.
        for (int depth = 0; depth < 32; ++depth) {
            const StyleRecord* style = Find(family, styleName);
            if (style == nullptr) return {};
            QString value = style->properties.value(kind).value(property);
            if (!value.isEmpty()) return value;
            styleName = style->parent;
        }
        return {};
    }

  private:
    QHash<QString, StyleRecord> styles_;
};

// An element of the body around the text being read.
struct OpenElement {
    QString name;       // qualified: "text:span"
    QString styleName;  // its text:style-name or table:style-name
    QString link;       // a text:a's xlink:href
};

// Matches the qualified name as written, prefix included, so it relies on the document using the
// usual prefixes; an absent attribute gives an empty string.
QString Attribute(const QXmlStreamAttributes& attributes, QStringView name) {
    for (const QXmlStreamAttribute& a : attributes) {
        if (a.qualifiedName() == name) return a.value().toString();
    }
    return {};
}

// Called with the reader on a style element's start. Each child element, such as
// style:text-properties, becomes one kind of property, with its attributes stored under their
// qualified names. The loop ends having consumed the style's own end tag, so that tag never
// reaches the reader's stack.
void ReadStyle(QXmlStreamReader& xml, StyleSheet& sheet, const QString& family,
               const QString& name) {
    StyleRecord& record = sheet.Add(family, name);
    record.parent = Attribute(xml.attributes(), u"style:parent-style-name");
    while (xml.readNextStartElement()) {
        QHash<QString, QString>& kind = record.properties[xml.qualifiedName().toString()];
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            kind[a.qualifiedName().toString()] = a.value().toString();
        }
        // Children of a property element are skipped, so only its own attributes count.
        xml.skipCurrentElement();
    }
}

class DocumentReader {
  public:
    explicit DocumentReader(QUrl folder) : folder_(std::move(folder)) {}

    // Every start element is pushed and every end element pops, which keeps the stack in step with
    // the nesting. Reading stops at the end of input or at the first XML error, which the caller
    // checks.
    std::vector<WriterCharacter> Read(QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                StartElement(xml);
            } else if (token == QXmlStreamReader::EndElement) {
                if (!open_.empty()) open_.pop_back();
            } else if (token == QXmlStreamReader::Characters) {
                Text(xml.text().toString());
            }
        }
        return characters_;
    }

  private:
    void StartElement(QXmlStreamReader& xml) {
        const QString name = xml.qualifiedName().toString();
        const QXmlStreamAttributes attributes = xml.attributes();
        // Style elements are read whole into the sheet and never pushed; this keeps pushes and
        // pops balanced, because ReadStyle consumes their end tags.
        if (name == u"style:style" || name == u"style:default-style") {
            ReadStyle(xml, sheet_, Attribute(attributes, u"style:family"),
                      Attribute(attributes, u"style:name"));
            return;
        }
        // Each paragraph or heading starts again with the Western set, so a neutral character at
        // its start is measured with Western properties.
        if (name == u"text:p" || name == u"text:h") script_ = ScriptSet::Western;
        QString styleName = Attribute(attributes, u"text:style-name");
        // Table elements carry their style under table:style-name, which Background needs for
        // cells, rows and tables.
        if (styleName.isEmpty()) styleName = Attribute(attributes, u"table:style-name");
        open_.push_back({name, styleName, Attribute(attributes, u"xlink:href")});
    }

    // Text outside any paragraph or heading, such as whitespace between table or list elements, is
    // ignored.
    bool InParagraph() const {
        return std::ranges::any_of(
            open_, [](const OpenElement& e) { return e.name == u"text:p" || e.name == u"text:h"; });
    }

    void Text(const QString& text) {
        if (!InParagraph()) return;
        // The innermost paragraph or heading on the stack supplies the paragraph style.
        const QString paragraphStyle =
            Innermost({QStringLiteral("text:p"), QStringLiteral("text:h")});

        // What the paragraph gives, then the link's own character style, then the
        // spans: Writer puts the hard formatting of a span above a link's style,
        // however the two nest.
        QHash<QString, QString> look;
        // The paragraph family's default style, which has the empty name, is laid down before the
        // named paragraph style and its parents.
        sheet_.ApplyText(look, QStringLiteral("paragraph"), QString());
        sheet_.ApplyText(look, QStringLiteral("paragraph"), paragraphStyle);
        std::optional<QString> link;
        // Every open link applies its style, outermost first, and the address kept is the
        // innermost link's.
        for (const OpenElement& e : open_) {
            if (e.name != u"text:a") continue;
            sheet_.ApplyText(look, QStringLiteral("text"), e.styleName);
            link = AddressFromPage(folder_, e.link);
        }
        // Captured before the spans apply, so it holds the colour that the paragraph and link
        // styles give.
        const QString linkColor = look.value(QStringLiteral("fo:color"));
        const bool linked = link.has_value();
        for (const OpenElement& e : open_) {
            if (e.name == u"text:span") sheet_.ApplyText(look, QStringLiteral("text"), e.styleName);
        }

        WriterCharacter base;
        base.color = ColorOf(look.value(QStringLiteral("fo:color")));
        // Example: a link style sets #000080 and no span sets a colour, so the final colour equals
        // it and this is true. A span that sets #000080 itself makes it false, even though the
        // colour is the same.
        base.linkStyleColor = linked && !linkColor.isEmpty() &&
                              look.value(QStringLiteral("fo:color")) == linkColor &&
                              !SpansSet(QStringLiteral("fo:color"));
        // An underline or strike-through counts unless its style is absent or "none".
        base.underline = !look.value(QStringLiteral("style:text-underline-style")).isEmpty() &&
                         look.value(QStringLiteral("style:text-underline-style")) != u"none";
        base.strike = !look.value(QStringLiteral("style:text-line-through-style")).isEmpty() &&
                      look.value(QStringLiteral("style:text-line-through-style")) != u"none";
        // style:text-position holds the shift first and an optional size second, and only the
        // shift decides. "super 58%" or "33% 58%" give Super, "sub" or "-33% 58%" give Sub, and
        // "0% 100%" stays at the baseline.
        const QString position =
            look.value(QStringLiteral("style:text-position")).section(u' ', 0, 0);
        if (position == u"super" ||
            (position.endsWith(u'%') && position.chopped(1).toDouble() > 0)) {
            base.position = WriterPosition::Super;
        } else if (position == u"sub" ||
                   (position.endsWith(u'%') && position.chopped(1).toDouble() < 0)) {
            base.position = WriterPosition::Sub;
        }
        base.link = link;
        base.background = Background(look);

        // Walks UTF-16 code units, so a surrogate pair yields two characters with the same
        // properties; the script is taken from the pair's full code point, read at the high half.
        for (qsizetype k = 0; k < text.size(); ++k) {
            char32_t codePoint = text[k].unicode();
            if (text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
                codePoint = QChar::surrogateToUcs4(text[k], text[k + 1]);
            }
            // A character of no script is drawn with the set of the text before it in
            // the paragraph.
            if (const ScriptSet set = ScriptSetOf(codePoint);
                !text[k].isLowSurrogate() && set != ScriptSet::None) {
                script_ = set;
            }
            // Blanks are dropped only after the script check; space and no-break space are of no
            // script and leave the running set unchanged.
            if (text[k].isSpace()) continue;
            const FontNames names = FontNamesOf(script_);
            WriterCharacter c = base;
            c.text = text[k];
            // Size, weight and style come from the running script set rather than the character's
            // own set, so a neutral character takes the properties of the text before it.
            c.points = Points(look.value(names.size));
            const QString weight = look.value(names.weight);
            // A weight of "bold", or a number from 600 up such as "700", counts as bold; "normal"
            // reads as 0.
            c.bold = weight == u"bold" || weight.toInt() >= 600;
            const QString style = look.value(names.style);
            c.italic = style == u"italic" || style == u"oblique";
            characters_.push_back(c);
        }
    }

    // True when a span around the text sets the text property itself.
    bool SpansSet(const QString& property) const {
        // Resolves each span's style chain on its own, without the paragraph or link, to tell
        // whether any span names the property at all.
        for (const OpenElement& e : open_) {
            if (e.name != u"text:span") continue;
            QHash<QString, QString> own;
            sheet_.ApplyText(own, QStringLiteral("text"), e.styleName);
            if (own.contains(property)) return true;
        }
        return false;
    }

    // Searches from the innermost open element outward and returns the style name of the first
    // whose name is listed; empty when none of them is open.
    QString Innermost(const QStringList& names) const {
        for (auto e = open_.rbegin(); e != open_.rend(); ++e) {
            if (names.contains(e->name)) return e->styleName;
        }
        return {};
    }

    // The character's own background, else the nearest paragraph, cell, row or table
    // around it that has one.
    std::optional<ColorTriple> Background(const QHash<QString, QString>& look) const {
        // The character's own fo:background-color wins; a value ColorOf cannot read, such as
        // "transparent", falls through to the elements around it.
        if (const auto own = ColorOf(look.value(QStringLiteral("fo:background-color")))) {
            return own;
        }
        // From the inside out, each paragraph, cell, row or table is asked through its style
        // chain, and the first readable colour wins, so a cell's colour hides its row's and its
        // table's.
        for (auto e = open_.rbegin(); e != open_.rend(); ++e) {
            QString family;
            QString kind;
            if (e->name == u"text:p" || e->name == u"text:h") {
                family = QStringLiteral("paragraph");
                kind = QStringLiteral("style:paragraph-properties");
            } else if (e->name == u"table:table-cell") {
                family = QStringLiteral("table-cell");
                kind = QStringLiteral("style:table-cell-properties");
            } else if (e->name == u"table:table-row") {
                family = QStringLiteral("table-row");
                kind = QStringLiteral("style:table-row-properties");
            } else if (e->name == u"table:table") {
                family = QStringLiteral("table");
                kind = QStringLiteral("style:table-properties");
            } else {
                continue;
            }
            const QString value =
                sheet_.Property(family, e->styleName, kind, QStringLiteral("fo:background-color"));
            if (const auto color = ColorOf(value)) return color;
        }
        return std::nullopt;
    }

    // The folder that link addresses are resolved against and made relative to.
    QUrl folder_;
    StyleSheet sheet_;
    // The elements open at the current point of the stream, outermost first.
    std::vector<OpenElement> open_;
    std::vector<WriterCharacter> characters_;
    // The script set of the last character in the current paragraph that had one.
    ScriptSet script_ = ScriptSet::Western;
};

}  // namespace

// Each code point is classified on its own; an empty string counts as having no script.
bool HasNoScriptInWriter(QStringView character) {
    return std::ranges::all_of(character.toUcs4(),
                               [](char32_t u) { return ScriptSetOf(u) == ScriptSet::None; });
}

QString AddressFromPage(const QUrl& folder, const QString& address) {
    // Both strings are fully encoded, so the prefix comparison matches the resolved address
    // character for character.
    const QString base = folder.toString(QUrl::FullyEncoded);
    QString resolved = folder.resolved(QUrl(address)).toString(QUrl::FullyEncoded);
    // Only an address that starts with the folder is cut down to the part after it; any other
    // stays absolute. The result is then percent-decoded.
    if (resolved.startsWith(base)) resolved.remove(0, base.size());
    return QUrl::fromPercentEncoding(resolved.toUtf8());
}

QString WriterProgram() {
    // The fixed system path is tried before a search of PATH; the result is empty when neither
    // holds the program.
    if (QFileInfo(QStringLiteral("/usr/bin/soffice")).isExecutable()) {
        return QStringLiteral("/usr/bin/soffice");
    }
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

std::vector<std::vector<WriterCharacter>> CharactersInWriter(const std::vector<QString>& pages,
                                                             QString* why) {
    // The folder and every file in it are removed when dir goes out of scope, so all output is
    // read before returning.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *why = QStringLiteral("cannot make a folder for the pages");
        return {};
    }
    // A profile inside the temporary folder keeps the run separate from the user's own LibreOffice
    // profile.
    QStringList arguments{
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
        QStringLiteral("--headless"), QStringLiteral("--norestore"),
        // The filter of Writer's own HTML import, which a paste of HTML goes through;
        // without it LibreOffice opens a page as a web document.
        QStringLiteral("--infilter=HTML (StarWriter)"), QStringLiteral("--convert-to"),
        QStringLiteral("fodt"), QStringLiteral("--outdir"), dir.path()};
    // Page k is written as pagek.html and passed as an input; the conversion names each output
    // after its input, which is how the second loop finds pagek.fodt.
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const QString path = dir.filePath(QStringLiteral("page%1.html").arg(k));
        QFile page(path);
        if (!page.open(QIODevice::WriteOnly)) {
            *why = QStringLiteral("cannot write ") + path;
            return {};
        }
        page.write(pages[k].toUtf8());
        arguments << path;
    }
    QProcess office;
    office.setWorkingDirectory(dir.path());
    office.start(WriterProgram(), arguments);
    // Waits up to 300000 ms for the single run that converts every page; on a timeout the process
    // is killed and reaped before the failure is reported.
    if (!office.waitForFinished(300000)) {
        office.kill();
        office.waitForFinished();
        *why = QStringLiteral("LibreOffice did not finish within 300 s");
        return {};
    }
    std::vector<std::vector<WriterCharacter>> documents;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        QFile document(dir.filePath(QStringLiteral("page%1.fodt").arg(k)));
        // A missing output is reported with the exit code and up to 2000 characters of standard
        // error, and the first failure ends the whole call with no documents.
        if (!document.open(QIODevice::ReadOnly)) {
            *why = QStringLiteral("LibreOffice made no document of page %1 (exit %2): %3")
                       .arg(k)
                       .arg(office.exitCode())
                       .arg(QString::fromUtf8(office.readAllStandardError()).left(2000));
            return {};
        }
        QXmlStreamReader xml(&document);
        // Each page gets a fresh reader, so no styles or script state carry over from one page to
        // the next. The folder URL ends in a slash so that relative addresses resolve inside it.
        documents.push_back(
            DocumentReader(QUrl::fromLocalFile(dir.path() + QLatin1Char('/'))).Read(xml));
        // Checked after Read, because the reader stops at the first error and returns the
        // characters it has gathered so far.
        if (xml.hasError()) {
            *why = QStringLiteral("the document of page %1 is no XML: %2")
                       .arg(k)
                       .arg(xml.errorString());
            return {};
        }
    }
    return documents;
}

}  // namespace glimtex::testing
