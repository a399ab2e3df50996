#include <gtest/gtest.h>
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
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
