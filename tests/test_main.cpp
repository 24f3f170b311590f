// Runs every test inside one Qt application on the offscreen platform, so that widgets,
// fonts and painting are the real ones without a display.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test calls the real web site; the update check's own tests serve their answers.
    qputenv("PLOVIX_NO_UPDATE_CHECK", "1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
