#include "html/FragmentWriter.h"

#include <algorithm>

#include "html/StyleMarkup.h"

namespace glimtex {

void MergingWriter::BeginCharacters(const QString& out) {
    runOpen_ = false;
    runs_ = 0;
    runStartLength_ = 0;
    runEndLength_ = 0;
    charactersStart_ = out.size();
}

void MergingWriter::Write(QString& out, const CharacterLook& look, QStringView character) {
    char16_t* start = runStarts_[1 - openStart_];
    const qsizetype startLength = WriteRunStart(start, look) - start;
    const char16_t* open = runStarts_[openStart_];
    const bool sameRun =
        runOpen_ && startLength == runStartLength_ && std::equal(start, start + startLength, open);
    if (!sameRun) {
        if (runOpen_) out.append(QStringView(runEnd_, runEndLength_));
        out.append(QStringView(start, startLength));
        openStart_ = 1 - openStart_;
        runStartLength_ = startLength;
        runEndLength_ = WriteRunEnd(runEnd_, look) - runEnd_;
        runOpen_ = true;
        ++runs_;
    }
    AppendText(out, character);
}

void MergingWriter::EndCharacters(QString& out, const QString& line, bool nameLine) {
    if (runOpen_) out.append(QStringView(runEnd_, runEndLength_));
    runOpen_ = false;
    if (!nameLine || runs_ < 2) return;
    // The decorated runs stay the text that is seen, selected and copied, and what a
    // page editor's filter keeps; the name is an attribute, so no filter that drops
    // attributes or elements can ever show the line twice.
    QString name = QStringLiteral("<span role=\"img\" aria-label=\"");
    AppendEscaped(name, line);
    name += QLatin1StringView("\">");
    out.insert(charactersStart_, name);
    out += QLatin1StringView("</span>");
}

}  // namespace glimtex
