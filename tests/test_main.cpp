// Every test runs headless unless the caller chose a platform (e.g. xcb under Xvfb), and
// never touches the real home: the game registers its file type at every start.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef TOLVENA_TEST_RATIO2
namespace {
// The suites built with TOLVENA_TEST_RATIO2 see a display at scale 2: the scale factor is
// read once, before the application object exists. Headless, on two screens side by side,
// so that a window can be moved to a screen of another scale (3, from its 144 dpi); the
// first one 1280 pixels wide, narrower than the table at scale 2. The
// offscreen platform chooses the primary screen itself, whatever the order: with these
// names it is "dois", at scale 2 (the tests check it).
bool UseTwoScreensAtScale2(const QTemporaryDir& home)
{
    const QString config = home.filePath(QStringLiteral("screens.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(R"({"screens": [
        {"name": "dois", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96},
        {"name": "tres", "x": 2560, "y": 0, "width": 2560, "height": 2048, "logicalDpi": 144, "logicalBaseDpi": 96}
    ]})");
    f.close();
    setenv("QT_SCALE_FACTOR", "2", 1);
    setenv("QT_QPA_PLATFORM", qPrintable(QStringLiteral("offscreen:configfile=") + config), 1);
    return true;
}
} // namespace
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(QStringLiteral("data"))), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
#ifdef TOLVENA_TEST_RATIO2
    if (!UseTwoScreensAtScale2(home))
        return 1;
#endif
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
