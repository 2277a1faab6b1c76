// The miniature of a saved position: cards at the places the window gives them, each
// showing its own picture, checked against the card art decoded from its PNGs here, apart
// from the raw art and the drawing code of the thumbnailer.

#include "Exceptions.h"
#include "Files.h"
#include "Miniatura.h"
#include "StringList.h"
#include "support/Posicoes.h"

#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using posicoes::Lista;

// The card a code names, by the file format: rank 1..9, A..D (10 to king), suit 0..3.
int Carta(const char* Codigo)
{
    const QString Ordens = QStringLiteral("123456789ABCD");
    return (Codigo[1] - '0') * 13 + static_cast<int>(Ordens.indexOf(QLatin1Char(Codigo[0])));
}
constexpr int Verso = 53;

struct TEsperada {
    int Imagem;
    TPoint Lugar; // table pixels
};

// Jogada: every card that no other card covers, where the table shows it.
const std::vector<TEsperada> VisiveisDaJogada = {
    {Verso, {10, 5}},            {Carta("D0"), {106, 5}},   {Carta("51"), {298, 5}},   {Carta("93"), {394, 5}},
    {Carta("D1"), {10, 135}},    {Carta("C1"), {106, 138}}, {Carta("A1"), {202, 141}}, {Carta("A2"), {298, 141}},
    {Carta("D2"), {394, 141}},   {Carta("B3"), {490, 180}}, {Carta("A3"), {586, 147}},
};

// The 2x pictures by index, from the PNGs that the game itself embeds.
const QImage& Arte(int Imagem)
{
    static const std::vector<QImage> Todas = [] {
        const QImage Folha = QImage(QStringLiteral(":/cards/CARDS@2x.png")).convertToFormat(QImage::Format_RGB32);
        std::vector<QImage> v;
        for (int i = 0; i < 52; ++i)
            v.push_back(Folha.copy(i % 13 * 172, i / 13 * 240, 172, 240));
        v.push_back(QImage(QStringLiteral(":/cards/JOKER@2x.png")).convertToFormat(QImage::Format_RGB32));
        v.push_back(QImage(QStringLiteral(":/cards/VERSO@2x.png")).convertToFormat(QImage::Format_RGB32));
        return v;
    }();
    return Todas.at(static_cast<std::size_t>(Imagem));
}

// Mean colours of a grid over a card's inside, taken on the miniature in whole pixels,
// and on a 2x picture over exactly the area those pixels cover: an area-weighted
// reduction keeps each such mean, up to rounding and the part-pixels at the cell edges.
constexpr int Grade = 3;
using TAssinatura = std::array<double, Grade * Grade * 3>;

// Miniature pixels per table pixel, across and down: the miniature's height is rounded, so
// the two differ a little.
struct TEscala {
    double X;
    double Y;
};

TAssinatura MediasMiniatura(const QImage& Mini, TEscala Escala, TPoint Lugar, std::vector<QRect>& Celulas)
{
    const double Margem = 2.0;
    const int x0 = static_cast<int>(std::ceil(Lugar.X * Escala.X + Margem));
    const int y0 = static_cast<int>(std::ceil(Lugar.Y * Escala.Y + Margem));
    const int x1 = static_cast<int>(std::floor((Lugar.X + 86) * Escala.X - Margem));
    const int y1 = static_cast<int>(std::floor((Lugar.Y + 120) * Escala.Y - Margem));
    TAssinatura A{};
    Celulas.clear();
    for (int gy = 0; gy < Grade; ++gy)
        for (int gx = 0; gx < Grade; ++gx) {
            const QRect C(QPoint(x0 + (x1 - x0) * gx / Grade, y0 + (y1 - y0) * gy / Grade),
                          QPoint(x0 + (x1 - x0) * (gx + 1) / Grade - 1, y0 + (y1 - y0) * (gy + 1) / Grade - 1));
            Celulas.push_back(C);
            double S[3] = {0, 0, 0};
            for (int y = C.top(); y <= C.bottom(); ++y)
                for (int x = C.left(); x <= C.right(); ++x) {
                    const QRgb p = Mini.pixel(x, y);
                    S[0] += qRed(p);
                    S[1] += qGreen(p);
                    S[2] += qBlue(p);
                }
            for (int c = 0; c < 3; ++c)
                A[static_cast<std::size_t>((gy * Grade + gx) * 3 + c)] = S[c] / (C.width() * C.height());
        }
    return A;
}

TAssinatura MediasArte(const QImage& Img, TEscala Escala, TPoint Lugar, const std::vector<QRect>& Celulas)
{
    // Miniature pixel x covers table x / Escala .. (x + 1) / Escala, art pixels twice that.
    const double kx = 2.0 / Escala.X;
    const double ky = 2.0 / Escala.Y;
    TAssinatura A{};
    for (std::size_t i = 0; i < Celulas.size(); ++i) {
        const QRect& C = Celulas[i];
        const double ax0 = C.left() * kx - 2 * Lugar.X, ax1 = (C.right() + 1) * kx - 2 * Lugar.X;
        const double ay0 = C.top() * ky - 2 * Lugar.Y, ay1 = (C.bottom() + 1) * ky - 2 * Lugar.Y;
        double S[3] = {0, 0, 0}, Peso = 0;
        for (int y = static_cast<int>(ay0); y < static_cast<int>(std::ceil(ay1)); ++y)
            for (int x = static_cast<int>(ax0); x < static_cast<int>(std::ceil(ax1)); ++x) {
                const double w = (std::min<double>(ax1, x + 1) - std::max<double>(ax0, x)) *
                                 (std::min<double>(ay1, y + 1) - std::max<double>(ay0, y));
                const QRgb p = Img.pixel(x, y);
                S[0] += w * qRed(p);
                S[1] += w * qGreen(p);
                S[2] += w * qBlue(p);
                Peso += w;
            }
        for (int c = 0; c < 3; ++c)
            A[i * 3 + static_cast<std::size_t>(c)] = S[c] / Peso;
    }
    return A;
}

double Distancia(const TAssinatura& a, const TAssinatura& b)
{
    double d = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}

class MiniaturaDaJogada : public ::testing::TestWithParam<std::pair<int, QSize>> {};

TEST_P(MiniaturaDaJogada, EveryVisibleCardShowsItsOwnPictureAtItsPlace)
{
    const auto [Tamanho, Medida] = GetParam();
    const QByteArray Png = MiniaturaPNG(Lista(posicoes::Jogada), Tamanho);
    // An 8-bit RGBA PNG: bit depth and colour type of the header chunk.
    ASSERT_TRUE(Png.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(Png[24], 8);
    EXPECT_EQ(Png[25], 6);
    const QImage Mini = QImage::fromData(Png, "PNG");
    ASSERT_FALSE(Mini.isNull());
    ASSERT_EQ(Mini.size(), Medida);
    EXPECT_TRUE(Mini.hasAlphaChannel());
    for (int y = 0; y < Mini.height(); ++y)
        for (int x = 0; x < Mini.width(); ++x)
            ASSERT_EQ(qAlpha(Mini.pixel(x, y)), 255) << x << ", " << y;

    const TEscala Escala{static_cast<double>(Mini.width()) / 682, static_cast<double>(Mini.height()) / 483};
    // Bare table between the piles keeps the table's colour exactly.
    EXPECT_EQ(Mini.pixel(static_cast<int>(300 * Escala.X), static_cast<int>(400 * Escala.Y)) & 0xFFFFFF, 0xABABABu);
    EXPECT_EQ(Mini.pixel(static_cast<int>(220 * Escala.X), static_cast<int>(60 * Escala.Y)) & 0xFFFFFF, 0xABABABu);

    // Smoothing leaves each mean within this many levels of the art's own (0..255).
    constexpr double Tolerancia = 3.0;
    for (const TEsperada& E : VisiveisDaJogada) {
        std::vector<QRect> Celulas;
        const TAssinatura Vista = MediasMiniatura(Mini, Escala, E.Lugar, Celulas);
        int Melhor = -1;
        double MenorDistancia = std::numeric_limits<double>::max();
        for (int i = 0; i < 54; ++i) {
            const double d = Distancia(Vista, MediasArte(Arte(i), Escala, E.Lugar, Celulas));
            if (d < MenorDistancia) {
                MenorDistancia = d;
                Melhor = i;
            }
        }
        EXPECT_EQ(Melhor, E.Imagem) << "at table (" << E.Lugar.X << ", " << E.Lugar.Y << ")";
        EXPECT_LE(Distancia(Vista, MediasArte(Arte(E.Imagem), Escala, E.Lugar, Celulas)), Tolerancia)
            << "card " << E.Imagem << " at table (" << E.Lugar.X << ", " << E.Lugar.Y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Tamanhos, MiniaturaDaJogada,
                         ::testing::Values(std::pair{1024, QSize(1024, 725)}, std::pair{128, QSize(128, 91)}),
                         [](const auto& Info) { return "Tamanho" + std::to_string(Info.param.first); });

TEST(TamanhoDaMiniatura, TheLongerSideIsTheSizeAndNothingGrowsPastTheTwiceSizedArt)
{
    const std::pair<int, TPoint> Casos[] = {
        {128, {128, 91}}, {256, {256, 181}}, {512, {512, 363}}, {1024, {1024, 725}}, {1364, {1364, 966}},
        {2048, {1364, 966}},
    };
    for (const auto& [Tamanho, Esperado] : Casos)
        EXPECT_EQ(TamanhoDaMiniatura(Tamanho), Esperado) << Tamanho;
}

TEST(CartasNaMesa, EachPileAtItsSlotAndColumnsSteppingByTheFaceOfTheCardBeneath)
{
    const std::vector<TCartaNaMesa> Cartas = CartasNaMesa(Lista(posicoes::Jogada));
    ASSERT_EQ(Cartas.size(), 52u);
    // Stock first, face down, all at its slot; the foundations last.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Cartas[static_cast<std::size_t>(i)], (TCartaNaMesa{Verso, {10, 5}}));
    EXPECT_EQ(Cartas.back(), (TCartaNaMesa{Carta("93"), {394, 5}}));
    // Column 6, "122232#D3C2B3": three face down 3 pixels apart, then face up 18 apart.
    const std::vector<TCartaNaMesa> Coluna6 = {
        {Verso, {490, 135}},       {Verso, {490, 138}},       {Verso, {490, 141}},
        {Carta("D3"), {490, 144}}, {Carta("C2"), {490, 162}}, {Carta("B3"), {490, 180}},
    };
    const auto Inicio = std::find(Cartas.begin(), Cartas.end(), Coluna6.front());
    ASSERT_NE(Inicio, Cartas.end());
    EXPECT_TRUE(std::equal(Coluna6.begin(), Coluna6.end(), Inicio));
}

TEST(CartasNaMesa, AColumnWithoutHashIsAllFaceUpAndTheJokerShowsItsPicture)
{
    QStringList Linhas = posicoes::Jogada;
    Linhas[0] = QStringLiteral("1");
    Linhas[3] = QStringLiteral("D1B0");
    Linhas[9] = QStringLiteral("42526272#A300");
    Linhas[2] = QStringLiteral("90A0C0D0");
    const std::vector<TCartaNaMesa> Cartas = CartasNaMesa(Lista(Linhas));
    ASSERT_EQ(Cartas.size(), 53u);
    EXPECT_NE(std::find(Cartas.begin(), Cartas.end(), TCartaNaMesa{Carta("D1"), {10, 135}}), Cartas.end());
    EXPECT_NE(std::find(Cartas.begin(), Cartas.end(), TCartaNaMesa{Carta("B0"), {10, 153}}), Cartas.end());
    EXPECT_NE(std::find(Cartas.begin(), Cartas.end(), TCartaNaMesa{52, {586, 165}}), Cartas.end());
}

// The input names a file by its bytes, as a path or as a file: URI; a URI whose path
// encodes a byte no name can hold names no file, even where the name before that byte
// is a position ("j.tvn" for "j.tvn%00lixo").
TEST(LerPosicaoDoArgumento, ReadsTheNamedFileByItsBytesAndNoOther)
{
    QTemporaryDir Dir;
    const QByteArray Pasta = QFile::encodeName(Dir.path());
    const QByteArray Texto = Lista(posicoes::Jogada).Text().toLatin1();
    for (const QByteArray& Nome : {QByteArray("j.tvn"), QByteArray("j\xe9.tvn")}) {
        FILE* F = std::fopen((Pasta + '/' + Nome).constData(), "wb");
        ASSERT_NE(F, nullptr);
        std::fwrite(Texto.constData(), 1, static_cast<std::size_t>(Texto.size()), F);
        std::fclose(F);
    }
    const QString Uri = QStringLiteral("file://") + QString::fromLatin1(Pasta.toPercentEncoding("/"));
    const std::pair<QString, bool> Casos[] = {
        {FileNameFromNative(Pasta + "/j\xe9.tvn"), true},
        {Uri + QStringLiteral("/j%E9.tvn"), true},
        {Uri + QStringLiteral("/j.tvn"), true},
        {Uri + QStringLiteral("/j.tvn%00lixo"), false},
        {Uri + QStringLiteral("/j.tvn%00"), false},
        {Uri.left(Uri.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("%2F") + Uri.mid(Uri.lastIndexOf(QLatin1Char('/')) + 1)
             + QStringLiteral("/j.tvn"),
         false},
    };
    for (const auto& [Argumento, Le] : Casos) {
        SCOPED_TRACE(NativeFileName(Argumento).toStdString());
        TStringList Posicao;
        if (Le) {
            EXPECT_NO_THROW(LerPosicaoDoArgumento(Argumento, Posicao));
            EXPECT_EQ(Posicao.Text(), Lista(posicoes::Jogada).Text());
        } else {
            EXPECT_THROW(LerPosicaoDoArgumento(Argumento, Posicao), EFOpenError);
        }
    }
    ::unlink((Pasta + "/j\xe9.tvn").constData()); // QTemporaryDir cannot name it
}

} // namespace
