/*
 * Chooses the application object: a plain QCoreApplication without pictures, otherwise a
 * QGuiApplication that draws offscreen by default.
 */
#include "picture/PictureApplication.h"

#include <QGuiApplication>
#include <cstdio>

namespace glimtex {

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool pictures) {
    if (!pictures) return std::make_unique<QCoreApplication>(argc, argv);
    // The variable is set before the QGuiApplication is built, because the platform is chosen when
    // it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        }
    });
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace glimtex
