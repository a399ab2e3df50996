// The colour code field of the mixer on any text: a code reads as a colour of 0..255
// each, and the same whether blanks stand around it, whether it is typed in an input
// method's full-width mode, and (once it reads) in which case its letters are. A text
// of ASCII alone reads exactly as a pattern of the accepted forms says.

#include <QRegularExpression>

#include "FuzzSupport.h"
#include "core/ColorCode.h"

using namespace glimtex;

namespace {

// ASCII as an input method's full-width mode types it.
QString FullWidth(const QString& text) {
    QString wide;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x21 && u <= 0x7E) {
            wide += QChar(static_cast<char16_t>(u - 0x21 + 0xFF01));
        } else if (u == u' ') {
            wide += QChar(u'\u3000');
        } else {
            wide += c;
        }
    }
    return wide;
}

// The accepted forms written as patterns, for a text of ASCII alone; ASCII blanks are
// tab, line feed, vertical tab, form feed, carriage return and space.
std::optional<ColorTriple> ReadAsPattern(const QString& text) {
    static const QString blank = QStringLiteral("[\\t\\n\\v\\f\\r ]*");
    static const QRegularExpression six(QStringLiteral("^%1#?([0-9a-f]{6})%1$").arg(blank),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression three(QStringLiteral("^%1#([0-9a-f]{3})%1$").arg(blank),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression function(
        QStringLiteral("^%1rgb%1\\(%1([0-9]{1,3})%1,%1([0-9]{1,3})%1,%1([0-9]{1,3})%1\\)%1$")
            .arg(blank),
        QRegularExpression::CaseInsensitiveOption);
    ColorTriple rgb{};
    if (const QRegularExpressionMatch m = six.match(text); m.hasMatch()) {
        for (int k = 0; k < 3; ++k) {
            rgb[static_cast<std::size_t>(k)] =
                static_cast<int16_t>(m.capturedView(1).mid(2 * k, 2).toInt(nullptr, 16));
        }
        return rgb;
    }
    if (const QRegularExpressionMatch m = three.match(text); m.hasMatch()) {
        for (int k = 0; k < 3; ++k) {
            rgb[static_cast<std::size_t>(k)] =
                static_cast<int16_t>(17 * m.capturedView(1).mid(k, 1).toInt(nullptr, 16));
        }
        return rgb;
    }
    if (const QRegularExpressionMatch m = function.match(text); m.hasMatch()) {
        for (int k = 0; k < 3; ++k) {
            const int value = m.capturedView(k + 1).toInt();
            if (value > 255) return std::nullopt;
            rgb[static_cast<std::size_t>(k)] = static_cast<int16_t>(value);
        }
        return rgb;
    }
    return std::nullopt;
}

bool IsAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(fuzz::Silence);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<ColorTriple> read = ReadColorCode(text);
    if (read) {
        for (const int16_t component : *read) {
            if (component < 0 || component > 255) fuzz::Fail("a component outside 0..255");
        }
        if (ReadColorCode(text.toUpper()) != read || ReadColorCode(text.toLower()) != read) {
            fuzz::Fail("the case of the letters changed the colour");
        }
        const QString hex = QStringLiteral("#%1%2%3")
                                .arg((*read)[0], 2, 16, QChar(u'0'))
                                .arg((*read)[1], 2, 16, QChar(u'0'))
                                .arg((*read)[2], 2, 16, QChar(u'0'));
        const QString function =
            QStringLiteral("rgb(%1, %2, %3)").arg((*read)[0]).arg((*read)[1]).arg((*read)[2]);
        if (ReadColorCode(hex) != read || ReadColorCode(function) != read) {
            fuzz::Fail("the colour written as a code reads as another");
        }
    }
    if (ReadColorCode(QStringLiteral(" \t") + text + QStringLiteral("\u3000 ")) != read) {
        fuzz::Fail("blanks around the code changed what it reads as");
    }
    if (ReadColorCode(FullWidth(text)) != read) {
        fuzz::Fail("the full-width code reads otherwise");
    }
    if (IsAscii(text) && ReadAsPattern(text) != read) {
        fuzz::Fail("the code reads otherwise than the pattern of its form");
    }
    return 0;
}
