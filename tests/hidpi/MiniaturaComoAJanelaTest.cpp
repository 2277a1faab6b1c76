// The thumbnailer draws a position without the window; at scale 2 the window paints the
// same position, and the two must agree to the device pixel: the miniatures show the
// table as the game shows it.

#include "HidpiTestSupport.h"

#include "Miniatura.h"
#include "StringList.h"
#include "game/MesaTestSupport.h"
#include "support/Posicoes.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace {

using posicoes::Lista;

// Jogada with a joker on a column, a column all face up (no "#") and one all face down.
QStringList Variada()
{
    QStringList Linhas = posicoes::Jogada;
    Linhas[0] = QStringLiteral("1");
    Linhas[2] = QStringLiteral("90A0C0D0");
    Linhas[3] = QStringLiteral("D1B0");
    Linhas[4] = QStringLiteral("61C1#");
    Linhas[9] = QStringLiteral("42526272#A300");
    return Linhas;
}

struct TCaso {
    const char* Nome;
    QStringList Linhas;
};

class MiniaturaComoAJanela : public ::testing::TestWithParam<TCaso> {};

TEST_P(MiniaturaComoAJanela, TheTableAtRatioTwoIsTheWindowsBackBuffer)
{
    mesa::TMesa m;
    ASSERT_EQ(m->BufferRatio(), 2.0);
    const TStringList Posicao = Lista(GetParam().Linhas);
    m->LerPosicao(Posicao);
    m->Update();
    const QImage Janela = m->BackBuffer().convertToFormat(QImage::Format_RGB32);
    // The largest miniature is the table at ratio 2 itself: the reduction leaves it as it is.
    const QImage Mesa = QImage::fromData(MiniaturaPNG(Posicao, Janela.width()), "PNG");
    ASSERT_EQ(Janela.width(), Mesa.width());
    ASSERT_EQ(Janela.height(), Mesa.height());
    int Diferentes = 0;
    for (int y = 0; y < Mesa.height(); ++y)
        for (int x = 0; x < Mesa.width(); ++x)
            if ((Janela.pixel(x, y) & 0xFFFFFF) != (Mesa.pixel(x, y) & 0xFFFFFF) && Diferentes++ < 5)
                ADD_FAILURE() << "device pixel (" << x << ", " << y << "): window " << std::hex
                              << (Janela.pixel(x, y) & 0xFFFFFF) << ", thumbnailer " << (Mesa.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(Diferentes, 0);
}

INSTANTIATE_TEST_SUITE_P(Posicoes, MiniaturaComoAJanela,
                         ::testing::Values(TCaso{"Base", posicoes::Base}, TCaso{"Jogada", posicoes::Jogada},
                                           TCaso{"Variada", Variada()}),
                         [](const auto& Info) { return std::string(Info.param.Nome); });

} // namespace
