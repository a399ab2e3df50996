#include "gui/FaceList.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QPalette>
#include <QSet>

#include "core/StyleNames.h"

namespace glimtex::gui {

namespace {

const QStringList kGenericFaces{QStringLiteral("serif"), QStringLiteral("sans-serif"),
                                QStringLiteral("monospace")};

// The families installed here, read once: the list does not change while the program
// runs, and reading it costs more than a keystroke may.
const QStringList& InstalledFamilies() {
    static const QStringList families = QFontDatabase::families();
    return families;
}

const QSet<QString>& InstalledSet() {
    static const QSet<QString> set(InstalledFamilies().begin(), InstalledFamilies().end());
    return set;
}

}  // namespace

QStringList FaceListItems(const QStringList& formFaces) {
    QStringList items;
    QSet<QString> listed;
    auto add = [&items, &listed](const QString& face) {
        if (listed.contains(face)) return;
        listed.insert(face);
        items.append(face);
    };
    // The form's own list starts with "NULL"; the generic names follow it.
    if (!formFaces.isEmpty()) add(formFaces.first());
    for (const QString& face : kGenericFaces) add(face);
    for (const QString& face : formFaces) add(face);
    for (const QString& face : InstalledFamilies()) add(face);
    return items;
}

bool IsInstalledFace(const QString& face) {
    return face == StyleNames::kNoFace || kGenericFaces.contains(face) ||
           InstalledSet().contains(face);
}

void MarkFacesNotInstalled(QComboBox& combo) {
    const QColor dim = combo.palette().color(QPalette::Disabled, QPalette::Text);
    for (int i = 0; i < combo.count(); ++i) {
        const bool installed = IsInstalledFace(combo.itemText(i));
        combo.setItemData(i, installed ? QVariant() : QVariant(dim), Qt::ForegroundRole);
        combo.setItemData(
            i,
            installed
                ? QVariant()
                : QVariant(QStringLiteral(
                      "このコンピューターには入っていません（読む人の環境にあれば使われます）")),
            Qt::ToolTipRole);
    }
}

}  // namespace glimtex::gui
