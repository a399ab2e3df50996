#pragma once

#include "cli/ConsoleText.h"
#include "cli/OutputBytes.h"
#include "html/Collection.h"

namespace glimtex::cli {

// The collection of a glimtex-render run: each finished fragment is kept only as the
// bytes that will be written, in the console's encoding, and no model is kept. A
// create still empties it, so what is written is what the last create and the
// dockings after it made, exactly as the windows would collect it.
class EncodedCollection : public FragmentSink {
  public:
    explicit EncodedCollection(Console& console) : console_(console) {}

    void Restart() override { bytes_.Clear(); }
    bool Add(HtmlGenerator& generator, const DecorationSettings& s) override;

    const OutputBytes& Bytes() const { return bytes_; }

  private:
    Console& console_;
    OutputBytes bytes_;
};

}  // namespace glimtex::cli
