#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace glimtex::gui {

// What "使用フォント" offers: "NULL" (no face), the generic families every browser
// knows ("serif", "sans-serif", "monospace"), the faces the macros added, then the
// families installed on this computer, each once, in that order.
QStringList FaceListItems(const QStringList& formFaces);

// A face this computer draws: a generic family or an installed one.
bool IsInstalledFace(const QString& face);

// Greys out the entries this computer does not have and says why in their tooltip.
// They stay choices with their names as they are: the page's readers may have them.
void MarkFacesNotInstalled(QComboBox& combo);

}  // namespace glimtex::gui
