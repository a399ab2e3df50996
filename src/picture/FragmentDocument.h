#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <span>

#include "html/ContrastCheck.h"
#include "html/FragmentModel.h"

class QTextCursor;
class QTextDocument;

namespace glimtex {

// The page a browser shows by default: black text on white, links in their own
// blue, and the "medium" size (HTML font size 3) of 12 points.
inline const QColor kPageText(0, 0, 0);
inline const QColor kPageBackground(255, 255, 255);
inline const QColor kLinkColor(0, 0, 0xEE);
QFont PageFont();
// A colour of the engine's as Qt draws it, each component kept to 0..255.
QColor ColorOf(const ColorTriple& rgb);

// Points of a browser's pixel size, at 96 dots per inch.
inline qreal PixelsToPoints(double pixels) { return pixels * 0.75; }

// Whether the name of a background picture is written before its box.
enum class PictureNote { Shown, Left };

// Writes a fragment at the cursor as a browser shows it in the fragment's format on
// the given page: the characters with their colours and sizes (the page's text colour
// for those with none of their own), the line's styles, a link, and, where the browser
// shows one, the background box.
void AppendFragment(QTextCursor& cursor, const FragmentModel& fragment, const PageColors& page = {},
                    PictureNote note = PictureNote::Shown);
// One line of red text saying why there is nothing to show, and under it, when there
// is one, a line in the page's text saying what to do about it.
void AppendRefusal(QTextCursor& cursor, const QString& reason, const QString& hint,
                   const PageColors& page = {});

// How the fragments of a document stand: one after another, separated as the CR LF
// between them shows in a browser (a blank), or each on a line of its own, as a
// picture of them shows them (without the names of background pictures).
enum class FragmentBreaks { Blank, Line };

// A fresh document in the page's look, holding the given fragments. The page's
// background colour fills the document behind them.
void FillDocument(QTextDocument& document, std::span<const FragmentModel> fragments,
                  const PageColors& page = {}, FragmentBreaks breaks = FragmentBreaks::Blank);
// A fresh empty document in the page's look, to write into.
void StartDocument(QTextDocument& document, const PageColors& page = {});

}  // namespace glimtex
