#pragma once

#include <QList>
#include <QString>

#include "core/FragmentFormat.h"
#include "html/FragmentModel.h"

namespace glimtex {

// Whether a page made for fragments of `page`'s format reads the markup of
// `fragment`'s: a web page reads the three HTML formats, a forum's post reads BBCode.
bool PageReads(FragmentFormat page, FragmentFormat fragment);

// A fragment's source as a page that cannot read its markup shows it: every character
// as it stands, in the page's text colour, with no decoration.
FragmentModel AsSourceText(const QString& source);

// The collected fragments as one page shows them, a page of the first fragment's
// format: a fragment that page cannot read stands there as its source, taken from
// `text`, where the fragments follow each other joined by CR LF. The list itself when
// the page reads every fragment.
QList<FragmentModel> OnOnePage(const QList<FragmentModel>& fragments, const QString& text);

}  // namespace glimtex
