// The command line as main() gets it: every argument keeps its bytes, so a file name that
// is not UTF-8 still opens.

#include "CommandLine.h"
#include "Files.h"
#include "SysUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Hands over a command line as main() would, and gives Qt's own back afterwards.
class CommandLine : public ::testing::Test {
protected:
    // Only pointers to the bytes of args are passed on, so nothing is decoded on the way.
    void Give(const std::vector<QByteArray>& args)
    {
        std::vector<const char*> argv;
        for (const QByteArray& a : args)
            argv.push_back(a.constData());
        // Ends the array with a null pointer, as main's argv does; the count passed on is that of
        // args and leaves it out.
        argv.push_back(nullptr);
        SetCommandLine(static_cast<int>(args.size()), argv.data());
    }
    // Runs even after a failed ASSERT, so a test does not leave its command line to those that
    // follow in the same process.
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
    // The byte FF never occurs in UTF-8, so an ordinary decoding could not give this name back
    // unchanged.
    const QByteArray path = QFile::encodeName(dir.path()) + "/jogo-\xff\xe9.tvn";
    FILE* f = std::fopen(path.constData(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("conteúdo", f);
    std::fclose(f);

    Give({"tolvena", path, "segundo argumento"});
    // The program itself is not counted: three strings give 2.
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
    // The name given as the first string is passed over in favour of the program's real path.
    EXPECT_EQ(ParamStr(0), QCoreApplication::applicationFilePath());
    // Only index 1 exists besides the program; an index past the end or below zero gives an empty
    // string.
    EXPECT_EQ(ParamStr(2), QString());
    EXPECT_EQ(ParamStr(-1), QString());

    SetCommandLineForTesting(QStringList{QStringLiteral("tolvena")});
    EXPECT_EQ(ParamCount(), 0);
    EXPECT_EQ(ParamStr(1), QString());
    SetCommandLineForTesting(std::nullopt);
    EXPECT_EQ(ParamStr(1), QStringLiteral("jogo.tvn"));
}

struct Caso {
    std::vector<std::string> Args; // after the program
    // True while Qt's options may still be in the line, so they are passed over; false once they
    // should be gone, when -platform is as unknown as -x.
    bool Toolkit;
    TCommandLineAction Action;
    std::vector<std::string> Files;
    std::string Option = {};
    // Index in argv of the first "--", or argc without one. In "a.tvn -- -x" the program is 0 and
    // a.tvn is 1, so the value is 2.
    int OptionsEnd = -1; // -1: argc
};

using A = TCommandLineAction;
// The first option that is not Qt's decides: --version before --help gives Version, and -x before
// --help gives UnknownOption. Ours count only when spelt exactly. Files are expected only with
// Run, so jogo.tvn before --help is not listed.
const Caso Casos[] = {
    {{}, true, A::Run, {}},
    {{"jogo.tvn", "outro.tvn"}, true, A::Run, {"jogo.tvn", "outro.tvn"}},
    {{"--help"}, true, A::Help, {}},
    {{"--version"}, false, A::Version, {}},
    {{"jogo.tvn", "--help"}, true, A::Help, {}},
    {{"--version", "--help"}, true, A::Version, {}},
    {{"-x"}, true, A::UnknownOption, {}, "-x"},
    {{"-x", "--help"}, true, A::UnknownOption, {}, "-x"},
    {{"jogo.tvn", "-h"}, true, A::UnknownOption, {}, "-h"},
    {{"-help"}, true, A::UnknownOption, {}, "-help"},
    {{"--help=sim"}, true, A::UnknownOption, {}, "--help=sim"},
    {{"--HELP"}, true, A::UnknownOption, {}, "--HELP"},
    {{"---help"}, true, A::UnknownOption, {}, "---help"},
    // Names that only look like options.
    {{"--", "--help"}, true, A::Run, {"--help"}, {}, 1},
    {{"a.tvn", "--", "-x", "--", "--version"}, true, A::Run, {"a.tvn", "-x", "--", "--version"}, {}, 2},
    {{"./--help"}, true, A::Run, {"./--help"}},
    {{"-"}, true, A::Run, {"-"}},
    {{""}, true, A::Run, {""}},
    // Qt's own, before the application object has taken them out: passed over with their values.
    {{"-platform", "offscreen", "--help"}, true, A::Help, {}},
    {{"--style", "fusion", "a.tvn"}, true, A::Run, {"a.tvn"}},
    {{"-style=fusion", "-reverse", "a.tvn", "-display", ":1"}, true, A::Run, {"a.tvn"}},
    {{"a.tvn", "-platform"}, true, A::Run, {"a.tvn"}},
    {{"-stylex"}, true, A::UnknownOption, {}, "-stylex"},
    {{"--", "-platform", "x"}, true, A::Run, {"-platform", "x"}, {}, 1},
    // Once taken out, any left was not Qt's after all.
    {{"-platform", "offscreen"}, false, A::UnknownOption, {}, "-platform"},
    {{"a.tvn", "-reverse"}, false, A::UnknownOption, {}, "-reverse"},
};

TEST(CommandLineOptions, EachArgumentIsAFileAQtOptionOrOneOfOurs)
{
    for (const Caso& c : Casos) {
        std::vector<const char*> argv{"tolvena"};
        std::string Nome;
        for (const std::string& a : c.Args) {
            argv.push_back(a.c_str());
            Nome += " [" + a + "]";
        }
        // Taken before the closing null is added, so it counts only the program and its arguments.
        const int argc = static_cast<int>(argv.size());
        argv.push_back(nullptr);
        const TCommandLine Linha = ReadCommandLine(argc, argv.data(), c.Toolkit);
        EXPECT_EQ(Linha.Action, c.Action) << Nome;
        EXPECT_EQ(Linha.Option, c.Option) << Nome;
        // Copied into strings to compare the text; the loop at the end compares the pointers
        // themselves.
        const std::vector<std::string> Files(Linha.Files.begin(), Linha.Files.end());
        EXPECT_EQ(Files, c.Files) << Nome;
        // The table states where the options end only for Run, so the other actions are not held
        // to a value.
        if (c.Action == A::Run) {
            EXPECT_EQ(Linha.OptionsEnd, c.OptionsEnd < 0 ? argc : c.OptionsEnd) << Nome;
        }
        // A file keeps its bytes: the very string of argv.
        for (const char* f : Linha.Files)
            EXPECT_NE(std::find(argv.begin(), argv.end(), f), argv.end()) << Nome;
    }
}

} // namespace
