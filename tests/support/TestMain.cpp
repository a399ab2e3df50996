#include <gtest/gtest.h>

#include <QTemporaryDir>
#ifdef GLIMTEX_WIDGET_TESTS
#include <QApplication>
using TestApplication = QApplication;
#elif defined(GLIMTEX_PICTURE_TESTS)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
#if defined(GLIMTEX_WIDGET_TESTS) || defined(GLIMTEX_PICTURE_TESTS)
    // Widget and picture tests never need a person's screen: they draw offscreen unless told
    // otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // The user's settings file (the window's place, the page colour, the picture folder)
    // of each test run is its own, never the person's running the tests.
    const QTemporaryDir config;
    if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
