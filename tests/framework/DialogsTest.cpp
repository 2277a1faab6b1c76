// Dialogs answered by stand-ins, and the name and filter helpers behind the file dialogs.

#include "Dialogs.h"

#include <gtest/gtest.h>

namespace {

template <class T, class Setter>
class TScopedStandIn {
public:
    TScopedStandIn(Setter set, T standIn) : FSet(set), FPrevious(set(std::move(standIn))) {}
    ~TScopedStandIn() { FSet(std::move(FPrevious)); }
    // A copy would hand the previous hook back twice, the second time from a moved-from value.
    TScopedStandIn(const TScopedStandIn&) = delete;
    TScopedStandIn& operator=(const TScopedStandIn&) = delete;

private:
    Setter FSet;
    T FPrevious;
};

TEST(Dialogs, FileDialogAnswersWhatTheStandInChose)
{
    // The hook reads this through a reference, so assigning or resetting it later changes the next
    // answer without installing another hook.
    std::optional<QString> answer = QStringLiteral("/tmp/partida");
    bool sawSaving = false;
    QString sawFilter, sawName;
    TScopedStandIn<TFileChooser, TFileChooser (*)(TFileChooser)> standIn(
        &SetFileChooser, [&](const TFileDialog& d) {
            sawSaving = d.Saving();
            sawFilter = d.Filter();
            sawName = d.FileName();
            return answer;
        });
    TSaveDialog save(nullptr);
    save.SetDefaultExt(QStringLiteral("sol"));
    save.SetFilter(QStringLiteral("Partidas|*.sol"));
    save.SetFileName(QStringLiteral("antiga.sol"));
    ASSERT_TRUE(save.Execute());
    EXPECT_TRUE(sawSaving);
    EXPECT_EQ(sawFilter, QStringLiteral("Partidas|*.sol"));
    EXPECT_EQ(sawName, QStringLiteral("antiga.sol"));
    // The chosen name has no extension, so the default "sol" is appended to "/tmp/partida".
    EXPECT_EQ(save.FileName(), QStringLiteral("/tmp/partida.sol"));

    TOpenDialog open(nullptr);
    answer = QStringLiteral("/tmp/x.txt");
    ASSERT_TRUE(open.Execute());
    EXPECT_FALSE(sawSaving);
    EXPECT_EQ(open.FileName(), QStringLiteral("/tmp/x.txt"));

    answer.reset(); // cancel keeps the name
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName(), QStringLiteral("/tmp/x.txt"));
}

TEST(Dialogs, ColorDialogAndInformationStandIns)
{
    TColor seen = clNone;
    std::optional<TColor> answer = 0x336699;
    TScopedStandIn<TColorChooser, TColorChooser (*)(TColorChooser)> colour(&SetColorChooser, [&](TColor initial) {
        seen = initial;
        return answer;
    });
    TColorDialog dlg(nullptr);
    dlg.SetColor(clGreen);
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(seen, clGreen);
    EXPECT_EQ(dlg.Color(), 0x336699u);
    // An empty answer stands for a cancel: Execute gives false and the colour picked before stays.
    answer.reset();
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.Color(), 0x336699u);

    std::vector<QString> told;
    TScopedStandIn<TInformationSink, TInformationSink (*)(TInformationSink)> sink(
        &SetInformationSink, [&](const QString& t) { told.push_back(t); });
    ShowInformation(QStringLiteral("Você venceu!"));
    EXPECT_EQ(told, (std::vector<QString>{QStringLiteral("Você venceu!")}));
}

TEST(Dialogs, WithDefaultExt)
{
    struct Case {
        const char* Name;
        const char* Ext;
        const char* Expected;
    };
    // Only a dot in the last path component counts as an extension, so "pasta.d/jogo" still gains
    // ".sol". An empty name stays empty instead of becoming ".sol".
    const Case cases[] = {
        {"jogo", "sol", "jogo.sol"},
        {"jogo.sol", "sol", "jogo.sol"},
        {"jogo.txt", "sol", "jogo.txt"},
        {"/home/ana/pasta.d/jogo", "sol", "/home/ana/pasta.d/jogo.sol"},
        {"jogo", "", "jogo"},
        {"", "sol", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithDefaultExt(QString::fromUtf8(c.Name), QString::fromUtf8(c.Ext)), QString::fromUtf8(c.Expected))
            << c.Name;
}

TEST(Dialogs, QtFilterFrom)
{
    struct Case {
        const char* Filter;
        const char* Expected;
    };
    // Labels and patterns alternate between the bars: "a|*.x|b|*.*" makes two entries joined by
    // ";;". Semicolons between patterns become spaces, and a label that already ends in its
    // pattern does not get it twice.
    const Case cases[] = {
        {"a|*.x|b|*.*", "a (*.x);;b (*.*)"},
        {"Partidas|*.sol", "Partidas (*.sol)"},
        {"Imagens|*.png;*.bmp", "Imagens (*.png *.bmp)"},
        {"Tudo (*.*)|*.*", "Tudo (*.*)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtFilterFrom(QString::fromUtf8(c.Filter)), QString::fromUtf8(c.Expected)) << c.Filter;
}

} // namespace
