#pragma once

#include <QStringList>

#include "html/ContrastCheck.h"
#include "html/FragmentSink.h"

namespace glimtex::cli {

// The contrast check of --check-contrast: stands between the engine and the
// collection a run writes, hands every fragment on, and keeps the check's line for
// each fragment the collection holds, in order (a create starts both again).
class ContrastReport : public FragmentSink {
  public:
    ContrastReport(FragmentSink& collection, const PageColors& page)
        : collection_(collection), page_(page) {}

    void Restart() override;
    bool Add(HtmlGenerator& generator, const DecorationSettings& s) override;

    // One line for each fragment written.
    const QStringList& Lines() const { return lines_; }

  private:
    FragmentSink& collection_;
    PageColors page_;
    QStringList lines_;
};

}  // namespace glimtex::cli
