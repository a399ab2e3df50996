/*
 * Records each fragment into a local model while the wrapped collection builds it. Recording stops
 * before the model goes out of scope, and only a built fragment gets a contrast line.
 */
#include "cli/ContrastReport.h"

namespace glimtex::cli {

void ContrastReport::Restart() {
    collection_.Restart();
    lines_.clear();
}

bool ContrastReport::Add(HtmlGenerator& generator, const DecorationSettings& s) {
    FragmentModel model;
    generator.RecordInto(&model);
    const bool built = collection_.Add(generator, s);
    generator.RecordInto(nullptr);
    if (built) lines_ << ContrastCheck(model, page_).Line();
    return built;
}

}  // namespace glimtex::cli
