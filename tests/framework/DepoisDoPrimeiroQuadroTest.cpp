// Work that nothing on screen needs waits for the window's first frame, and a helper
// program started then is not waited for, except at the end. The program's own pictures do
// not make Qt load the machine's image plugins.

#include "Bitmap.h"
#include "CursorTable.h"
#include "Cursors.h"
#include "Form.h"
#include "SysUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

bool ImagePluginMapped()
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/imageformats/") != std::string::npos)
            return true;
    return false;
}

TEST(DepoisDoPrimeiroQuadro, WorkWaitsForTheFirstFrameAndItsProgramIsNotWaitedFor)
{
    QTemporaryDir dir;
    const QString go = dir.filePath(QStringLiteral("go"));
    const QString done = dir.filePath(QStringLiteral("done"));
    TForm form(nullptr);
    form.SetClientSize(120, 80);
    bool ran = false;
    form.AfterFirstFrame([&] {
        ran = true;
        // It ends only once `go` exists, which the test makes after the start returned: a
        // start that waited for the program would never return in time.
        StartProgram(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QStringLiteral("while [ ! -e \"$0\" ]; do sleep 0.01; done; touch \"$1\""),
                      go, done});
    });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()->windowHandle()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }));
    EXPECT_EQ(ProgramsRunning(), 1);
    QFile f(go);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProgramsRunning() == 0; }, 20000));
    EXPECT_TRUE(QFile::exists(done));
    // Once shown, later work runs from the event loop without another frame.
    bool later = false;
    form.AfterFirstFrame([&] { later = true; });
    EXPECT_FALSE(later);
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }));
}

TEST(DepoisDoPrimeiroQuadro, AtTheEndAProgramStillRunningIsWaitedForUpToTheBound)
{
    QTemporaryDir dir;
    const QString done = dir.filePath(QStringLiteral("done"));
    // No event loop runs from here on, as after the application's own has ended.
    StartProgram(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("sleep 0.3; touch \"$0\""), done});
    FinishPrograms(20000);
    EXPECT_TRUE(QFile::exists(done));
    EXPECT_EQ(ProgramsRunning(), 0);
}

// One that overruns the bound is let go, not held for: it finishes on its own once the game
// is gone (a cache tool killed halfway leaves its cache stale), and the game's end prints
// nothing about it.
TEST(DepoisDoPrimeiroQuadro, AProgramLetGoAtTheEndFinishesOnItsOwnAfterAQuietEnd)
{
    // The death test's process runs this test again from its start: it takes the folder that
    // the test's own process made from the environment.
    static const char* const folder = "TOLVENA_TEST_FOLDER";
    std::optional<QTemporaryDir> dir;
    if (!std::getenv(folder)) {
        dir.emplace();
        setenv(folder, QFile::encodeName(dir->path()).constData(), 1);
    }
    const QString done = QFile::decodeName(std::getenv(folder)) + QStringLiteral("/done");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // What the process prints before its end (Qt's notes on its start) is not the end's. The
    // program inherits the pipe the death test reads to its end, so it is waited for there,
    // but only after the game's process is gone.
    EXPECT_EXIT(
        {
            StartProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 1; touch \"$0\""), done});
            FinishPrograms(50);
            const bool letGo = ProgramsRunning() == 0 && !QFile::exists(done);
            std::fputs("fim do jogo\n", stderr);
            // What main() ends with: the application object goes, and with it what it owns.
            QCoreApplication::instance()->~QCoreApplication();
            std::_Exit(letGo ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "fim do jogo\n$");
    unsetenv(folder);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(done); }, 20000));
}

TEST(DepoisDoPrimeiroQuadro, TheProgramsOwnPicturesLoadNoImagePlugin)
{
    // A process of its own: another test of this suite may have loaded them already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RegisterCursor(1, QStringLiteral(":/cursors/HAND_OVER.png"), 8, 4,
                           QStringLiteral(":/cursors/HAND_OVER@2x.png"));
            const bool cursors = !CursorFor(1, 1.0).pixmap().isNull() && !CursorFor(1, 2.0).pixmap().isNull();
            TBitmap art;
            art.LoadFromResource(QStringLiteral(":/cards/VERSO.png"));
            const bool drawn = !art.Image().isNull();
            TForm form(nullptr);
            form.SetClientSize(120, 80);
            form.SetIcon({QStringLiteral(":/icon/tolvena-32.png"), QStringLiteral(":/icon/tolvena-64.png")});
            form.Show();
            const bool shown = QTest::qWaitForWindowExposed(form.Widget()->windowHandle());
            const bool icon = QTest::qWaitFor([&] { return !form.Widget()->windowIcon().isNull(); });
            std::exit(cursors && drawn && shown && icon && !ImagePluginMapped() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
