/*
 * Draws a list of packed colours as blocks of equal width inside a one-pixel border, on a button
 * that takes the focus. SetColors keeps the list and the spoken description in step and asks for a
 * repaint; paintEvent reads only the stored list.
 */
#include "gui/ColorStopsStrip.h"

#include <QPainter>

#include "app/ColorNames.h"
#include "gui/Look.h"

namespace glimtex::gui {

ColorStopsStrip::ColorStopsStrip(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ColorStopsStrip::SetColors(const QList<uint32_t>& packed) {
    // An unchanged list returns here, so neither the description nor a repaint is redone.
    if (packed == colors_) return;
    colors_ = packed;
    QStringList spoken;
    for (const uint32_t color : colors_) {
        const QColor shown = FromPacked(color);
        spoken << SpokenColor({static_cast<int16_t>(shown.red()),
                               static_cast<int16_t>(shown.green()),
                               static_cast<int16_t>(shown.blue())});
    }
    setAccessibleDescription(spoken.join(QStringLiteral("、")));
    update();
}

void ColorStopsStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const auto count = static_cast<int>(colors_.size());
    for (int k = 0; k < count; ++k) {
        // Blocks share the width to the pixel, the last one taking what is left.
        const int left = inside.left() + inside.width() * k / count;
        // With an inside width of 10 and 3 blocks, the edges fall at 0, 3, 6 and 10, giving widths
        // 3, 3 and 4.
        const int right = inside.left() + inside.width() * (k + 1) / count;
        painter.fillRect(QRect(left, inside.top(), right - left, inside.height()),
                         FromPacked(colors_[k]));
    }
    painter.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace glimtex::gui
