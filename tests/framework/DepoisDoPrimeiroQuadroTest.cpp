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

#include <cstdlib>
#include <fstream>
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
    // One that overruns is let go rather than held for.
    StartProgram(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    FinishPrograms(50);
    EXPECT_EQ(ProgramsRunning(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
