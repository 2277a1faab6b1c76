// The open and save dialogs as the player meets them: Qt's own file dialog, typed into and
// confirmed from the test, with the question before a file is replaced.

#include "Dialogs.h"
#include "support/RealDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace realdialogs;

namespace {

// Label and pattern pairs separated by bars: *.sol comes first, *.* second.
const QString Filter = QStringLiteral("Partidas (*.sol)|*.sol|Todos (*.*)|*.*");

// One run of the save dialog: what the player does in Steps, the questions expected in Asked, in
// order, and the name expected at the end. An empty Asked means that no question may appear.
struct SaveCase {
    const char* Name;
    bool Prompt;
    std::vector<Step> Steps; // the dialog is cancelled if it is still open after them
    std::vector<const char*> Asked;
    const char* Chosen; // nullptr: cancelled
};

// googletest finds this overload through the type's namespace and prints the case name in failure
// messages instead of raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.Name; }

class RealSaveDialog : public ::testing::TestWithParam<SaveCase> {};

TEST_P(RealSaveDialog, AsksBeforeReplacingAndNoReturnsToTheDialog)
{
    const SaveCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    // One file with the default extension, one with another and one with none, created anew in
    // each case's own folder.
    for (const char* existing : {"velho.sol", "notas.txt", "semext"}) {
        QFile f(folder.filePath(QString::fromLatin1(existing)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antes\n");
    }
    TSaveDialog save(nullptr);
    save.SetDefaultExt(QStringLiteral("sol"));
    save.SetFilter(Filter);
    save.SetOverwritePrompt(c.Prompt);
    std::vector<QString> asked;
    // The steps are handed over before Execute, which returns only when the dialog is finished.
    // The vector asked has to live until then, as it is compared afterwards.
    Drive(c.Steps, 0, folder, asked);

    const bool confirmed = save.Execute();

    std::vector<QString> expectedAsked;
    for (const char* q : c.Asked)
        expectedAsked.push_back(QString::fromUtf8(q));
    EXPECT_EQ(asked, expectedAsked);
    EXPECT_EQ(confirmed, c.Chosen != nullptr);
    // A cancelled dialog has no expected name, so FileName is compared only after a confirmed one,
    // and then as a full path.
    if (c.Chosen) {
        EXPECT_EQ(save.FileName(), folder.filePath(QString::fromUtf8(c.Chosen)));
    }
}

// The default extension is added before the check for an existing file: "velho" becomes velho.sol,
// which exists and is asked about, while notas.txt keeps its own extension. The last argument
// turns Name into part of the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealSaveDialog,
    ::testing::Values(
        SaveCase{"NewFileNoQuestion", true, {{"novo", 0, nullptr}}, {}, "novo.sol"},
        SaveCase{"ExistingNoCancels",
                 true,
                 {{"velho", 0, "Não"}},
                 {"O arquivo \"velho.sol\" já existe. Deseja substituí-lo?"},
                 nullptr},
        SaveCase{"ExistingYesReplaces",
                 true,
                 {{"velho.sol", 0, "Sim"}},
                 {"O arquivo \"velho.sol\" já existe. Deseja substituí-lo?"},
                 "velho.sol"},
        SaveCase{"NoThenAnotherName",
                 true,
                 {{"velho", 0, "Não"}, {"outro", 0, nullptr}},
                 {"O arquivo \"velho.sol\" já existe. Deseja substituí-lo?"},
                 "outro.sol"},
        SaveCase{"AnyFileUnderAllFiles",
                 true,
                 {{"notas.txt", 1, "Não"}},
                 {"O arquivo \"notas.txt\" já existe. Deseja substituí-lo?"},
                 nullptr},
        // The file that would be written is asked about, not the name as typed.
        SaveCase{"NameWithoutExtensionThatExists", true, {{"semext", 0, nullptr}}, {}, "semext.sol"},
        SaveCase{"WithoutThePromptNothingIsAsked", false, {{"velho", 0, nullptr}}, {}, "velho.sol"}),
    [](const auto& i) { return std::string(i.param.Name); });

// Existing lists the files put in the folder, Typed is what is entered, and Chosen is the name
// that must come back.
struct OpenCase {
    const char* Name;
    std::vector<const char*> Existing;
    const char* Typed;
    const char* Chosen;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.Name; }

class RealOpenDialog : public ::testing::TestWithParam<OpenCase> {};

TEST_P(RealOpenDialog, TakesAnExistingFileAsNamed)
{
    const OpenCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    for (const char* existing : c.Existing) {
        QFile f(folder.filePath(QString::fromLatin1(existing)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TOpenDialog open(nullptr);
    open.SetDefaultExt(QStringLiteral("sol"));
    open.SetFilter(Filter);
    std::vector<QString> asked;
    Drive({{c.Typed, 0, nullptr}}, 0, folder, asked);

    // No open case expects a cancel; even a name that matches no file must be confirmed.
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName(), folder.filePath(QString::fromLatin1(c.Chosen)));
}

// A file with exactly the typed name wins, even next to one with the extension. Otherwise the
// default extension is added: "partida" gives partida.sol whether or not that file exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealOpenDialog,
    ::testing::Values(OpenCase{"ExistingNameWithoutExtension", {"partida"}, "partida", "partida"},
                      OpenCase{"BothExistTheNamedOneWins", {"partida", "partida.sol"}, "partida", "partida"},
                      OpenCase{"OnlyWithTheExtension", {"partida.sol"}, "partida", "partida.sol"},
                      OpenCase{"NeitherExists", {}, "partida", "partida.sol"},
                      OpenCase{"OtherExtensionAsNamed", {"partida.txt"}, "partida.txt", "partida.txt"}),
    [](const auto& i) { return std::string(i.param.Name); });

} // namespace
