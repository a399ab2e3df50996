#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

#include "core/DecorationSettings.h"

namespace glimtex::testing {

enum class WriterPosition { Baseline, Super, Sub };

// One code unit of text as LibreOffice Writer formats it after importing a page: the
// properties of its paragraph, its link and its spans, resolved through their styles.
struct WriterCharacter {
    QChar text;
    // The text colour; none where Writer's automatic colour holds (black on a page).
    std::optional<ColorTriple> color;
    // The colour comes from the link's own character style ("Internet Link").
    bool linkStyleColor = false;
    double points = 0;  // the font size, before a raised or lowered text is scaled
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    WriterPosition position = WriterPosition::Baseline;
    // The address of the link around it, as AddressFromPage gives it.
    std::optional<QString> link;
    // The innermost colour behind it: its own, its paragraph's, its table cell's or its
    // table's.
    std::optional<ColorTriple> background;
};

// An address of a page in the folder as a reader follows it, for comparing: resolved
// against the folder, written relative to it when it lies inside, and decoded. Writer
// keeps an address that it resolved against a page's file address as a file address,
// and file addresses take no query: it writes the "?" of "a.html?q" as "%3F".
QString AddressFromPage(const QUrl& folder, const QString& address);

// True when Writer counts every code point of a character as of no script: emoji,
// joiners, variation selectors, combining marks, blanks. Writer's HTML import sets a
// font size only for the scripts a run of text holds, so a run of such characters
// alone keeps the size around it.
bool HasNoScriptInWriter(QStringView character);

// LibreOffice, when it is installed: /usr/bin/soffice or soffice on the PATH.
QString WriterProgram();

// Imports every page (an HTML document) into Writer with the filter that a paste of
// HTML uses too, all in one run of LibreOffice with a profile of its own, and reads
// each document back as flat OpenDocument text: the body's characters in order, blanks
// and line breaks left out. Empty, with the reason in why, when LibreOffice fails.
std::vector<std::vector<WriterCharacter>> CharactersInWriter(const std::vector<QString>& pages,
                                                             QString* why);

}  // namespace glimtex::testing
