#pragma once

#include <QAbstractButton>
#include <QList>
#include <cstdint>

namespace glimtex::gui {

// The stops of a gradation of more than two colours, side by side in equal blocks,
// beside the main window's two swatches. It is a button: a click, Space or Enter opens
// the gradation's details; a screen reader hears every colour in order.
class ColorStopsStrip : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ColorStopsStrip(QWidget* parent = nullptr);
    void SetColors(const QList<uint32_t>& packed);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<uint32_t> colors_;
};

}  // namespace glimtex::gui
