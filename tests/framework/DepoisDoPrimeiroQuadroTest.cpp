// Work that nothing on screen needs waits for the window's first frame, and a helper
// program started then is not waited for.

#include "Form.h"
#include "SysUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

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

} // namespace
