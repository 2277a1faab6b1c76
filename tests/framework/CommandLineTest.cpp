// The command line as main() gets it: every argument keeps its bytes, so a file name that
// is not UTF-8 still opens.

#include "Files.h"
#include "SysUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Hands over a command line as main() would, and gives Qt's own back afterwards.
class CommandLine : public ::testing::Test {
protected:
    void Give(const std::vector<QByteArray>& args)
    {
        std::vector<const char*> argv;
        for (const QByteArray& a : args)
            argv.push_back(a.constData());
        argv.push_back(nullptr);
        SetCommandLine(static_cast<int>(args.size()), argv.data());
    }
    void TearDown() override
    {
        std::vector<QByteArray> own;
        for (const QString& a : QCoreApplication::arguments())
            own.push_back(a.toLocal8Bit());
        Give(own);
    }
};

TEST_F(CommandLine, AFileNameThatIsNotUtf8Opens)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.path()) + "/jogo-\xff\xe9.tvn";
    FILE* f = std::fopen(path.constData(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("conteúdo", f);
    std::fclose(f);

    Give({"tolvena", path, "segundo argumento"});
    EXPECT_EQ(ParamCount(), 2);
    EXPECT_EQ(NativeFileName(ParamStr(1)), path);
    EXPECT_EQ(ParamStr(2), QStringLiteral("segundo argumento"));
    const TFileContents contents = ReadRegularFile(ParamStr(1), 100);
    EXPECT_EQ(contents.Error, TReadError::None);
    EXPECT_EQ(contents.Bytes, QByteArray("conteúdo"));
    ::unlink(path.constData()); // QTemporaryDir cannot name it to remove it
}

TEST_F(CommandLine, TheProgramIsItsFullPathAndTestsStillStandIn)
{
    Give({"tolvena", "jogo.tvn"});
    EXPECT_EQ(ParamStr(0), QCoreApplication::applicationFilePath());
    EXPECT_EQ(ParamStr(2), QString());
    EXPECT_EQ(ParamStr(-1), QString());

    SetCommandLineForTesting(QStringList{QStringLiteral("tolvena")});
    EXPECT_EQ(ParamCount(), 0);
    EXPECT_EQ(ParamStr(1), QString());
    SetCommandLineForTesting(std::nullopt);
    EXPECT_EQ(ParamStr(1), QStringLiteral("jogo.tvn"));
}

} // namespace
