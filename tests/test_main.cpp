// Runs every test inside one Qt application on the offscreen platform, so that widgets,
// fonts and painting are the real ones without a display.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's own settings and recovery copies are never touched: each run of the tests
    // has folders of its own.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    // No test calls the real web site; the update check's own tests serve their answers.
    qputenv("PLOVIX_NO_UPDATE_CHECK", "1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
