#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace glimtex::testing {

// A file's bytes as they are on disk; empty when it cannot be read.
inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Plants a file with exactly these bytes, as a test sets the scene.
inline bool PlantFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace glimtex::testing
