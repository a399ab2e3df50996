/*
 * Builds each fragment and appends its bytes, with CRLF between fragments. UTF-8 is appended as it
 * is; otherwise Console::Encode is used, so code page 932 replacements join the run's count.
 */
#include "cli/EncodedCollection.h"

#include "cli/ConsoleText.h"

namespace glimtex::cli {

bool EncodedCollection::Add(HtmlGenerator& generator, const DecorationSettings& s) {
    if (!generator.Build(s)) return false;
    if (!bytes_.IsEmpty()) bytes_.Append("\r\n", 2);
    if (console_.Encoding() == TextEncoding::Utf8) {
        bytes_.AppendUtf8(generator.Fragment());
    } else {
        const QByteArray encoded = console_.Encode(generator.Fragment());
        bytes_.Append(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    }
    return true;
}

}  // namespace glimtex::cli
