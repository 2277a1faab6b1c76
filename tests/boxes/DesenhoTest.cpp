// What boxes and connectors leave in the window's back buffer: the box text and its clip,
// the edge point, the connector's bounds, the pen of its arrow heads, and a connector that
// follows a moving box.

#include "BoxesTestSupport.h"
#include "Bitmap.h"

#include <cmath>

namespace {

constexpr TColor kCaneta = 0x1565C0;

using Desenho = BoxTest;

// A box one can see in the saved picture: white, with a black outline.
class TCaixaVisivel : public TCaixa {
public:
    using TCaixa::TCaixa;
    void Paint() override
    {
        TCanvas* C = Canvas();
        C->Pen()->SetColor(clBlack);
        C->Brush()->SetStyle(TBrushStyle::bsSolid);
        C->Brush()->SetColor(clWhite);
        C->FillRect(ClientRect());
        C->MoveTo(0, 0);
        C->LineTo(Width() - 1, 0);
        C->LineTo(Width() - 1, Height() - 1);
        C->LineTo(0, Height() - 1);
        C->LineTo(0, 0);
        TCaixa::Paint();
    }
};

TEST_F(Desenho, TextIsDrawnOnlyWhenThereIsOneToShow)
{
    struct Case {
        const char* Nome;
        const char* Texto;
        bool Mostrar;
        bool Desenha;
    };
    const Case cases[] = {
        {"empty text", "", true, false},
        {"hidden text", "Ás", false, false},
        {"shown text", "Ás", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Nome);
        TCaixa* Caixa = NovaCaixa(40, 30);
        Caixa->SetText(QString::fromUtf8(c.Texto));
        Caixa->SetShowText(c.Mostrar);
        Compor();
        EXPECT_EQ(ForaDaMesa(Caixa->BoundsRect()) > 0, c.Desenha);
        delete Caixa;
        Compor();
    }
}

TEST_F(Desenho, TextWiderThanTheBoxStartsLeftOfItAndIsClippedInside)
{
    const QString Texto = QStringLiteral("Um texto bem mais largo do que a carta");
    TBitmap Referencia;
    const int W = Referencia.Canvas()->TextWidth(Texto);
    const int H = Referencia.Canvas()->TextHeight(Texto);
    ASSERT_GT(W, 86 + 20);
    Referencia.SetWidth(W);
    Referencia.SetHeight(H);
    Referencia.Canvas()->TextRect({0, 0, W, H}, 0, 0, Texto);

    TCaixa* Caixa = NovaCaixa(40, 30);
    Caixa->SetText(Texto);
    Compor();
    const int X = (86 - W) / 2;
    const int Y = (120 - H) / 2;
    for (int y = 0; y < 120; ++y) {
        EXPECT_EQ(Pixel(40, 30 + y), kMesa) << y;
        EXPECT_EQ(Pixel(40 + 85, 30 + y), kMesa) << y;
    }
    EXPECT_EQ(ForaDaMesa(Bounds(40, 30, 86, Y)), 0);
    EXPECT_EQ(ForaDaMesa(Bounds(40, 30 + Y + H, 86, 120 - Y - H)), 0);
    // Inside the clip the text sits where the unclipped text would: from X, left of the box.
    for (int y = 0; y < H; ++y)
        for (int x = 1; x < 85; ++x)
            ASSERT_EQ(Pixel(40 + x, 30 + Y + y), Referencia.Image().pixel(x - X, y) & 0xFFFFFF) << x << ", " << y;
}

TEST_F(Desenho, TextOnAShapeWithoutPointsEndsDrawingNothing)
{
    TCaixa* Caixa = NovaCaixa<TVazia>(40, 30);
    for (const char* Texto : {"Ás", "Um texto bem mais largo do que a carta"}) {
        SCOPED_TRACE(Texto);
        Caixa->SetText(QString::fromUtf8(Texto));
        Compor();
        EXPECT_EQ(ForaDaMesa(Caixa->BoundsRect()), 0);
    }
}

TEST_F(Desenho, EdgePointIsTheFirstPointOutsideTheShape)
{
    TCaixa* Caixa = NovaCaixa(100, 50);
    struct Case {
        TPoint Alvo;
        TPoint Borda;
    };
    const Case cases[] = {
        {{500, 110}, {187, 110}}, // local X 87, one beyond the inclusive far edge
        {{0, 110}, {99, 110}},
        {{143, 0}, {143, 49}},
        {{143, 400}, {143, 171}},
        {{143, 110}, {187, 110}}, // towards the centre itself: angle 0, to the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Alvo.X << ", " << c.Alvo.Y);
        EXPECT_EQ(Caixa->PontoBorda(c.Alvo), c.Borda);
    }
}

TEST_F(Desenho, StraightConnectorIsOnePixelThickWithItsHeadsCut)
{
    struct Case {
        const char* Nome;
        TPoint Um, Outro;
        bool Horizontal;
    };
    const Case cases[] = {
        {"horizontal", {20, 40}, {300, 40}, true},
        {"vertical", {200, 10}, {200, 280}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Nome);
        TCaixa* U = NovaCaixa(c.Um.X, c.Um.Y);
        TCaixa* O = NovaCaixa(c.Outro.X, c.Outro.Y);
        auto* C = new TConector(nullptr, U, O);
        C->Pen()->SetColor(kCaneta);
        C->SetShowUmaSeta(true);
        C->SetShowOutraSeta(true);
        Compor();
        const TRect R = C->BoundsRect();
        EXPECT_EQ(c.Horizontal ? R.Height() : R.Width(), 1);
        EXPECT_EQ(Contar(kCaneta, R), R.Width() * R.Height());
        // The heads reach 3 pixels to either side of the line: none of that shows.
        for (int d = 1; d <= 3; ++d) {
            EXPECT_EQ(ForaDaMesa(c.Horizontal ? R.Offset(0, -d) : R.Offset(-d, 0)), 0) << d;
            EXPECT_EQ(ForaDaMesa(c.Horizontal ? R.Offset(0, d) : R.Offset(d, 0)), 0) << d;
        }
        delete U;
        delete O;
        Compor();
    }
}

TEST_F(Desenho, HeadsTakeTheDefaultPenFirstAndTheConnectorsPenAfter)
{
    TCaixa* U = NovaCaixa(20, 20);
    TCaixa* O = NovaCaixa(300, 260);
    auto* C = new TConector(nullptr, U, O);
    C->Pen()->SetColor(clRed);
    C->SetShowUmaSeta(true);
    C->SetShowOutraSeta(true);
    C->SetUmPonto(U->Centro());
    C->SetOutroPonto(O->Centro());

    C->Paint();
    const TRect R = C->BoundsRect();
    const int Pretos = Contar(clBlack, R);
    const int Vermelhos = Contar(clRed, R);
    EXPECT_GT(Pretos, 0);
    EXPECT_GT(Vermelhos, 0);
    EXPECT_EQ(Pretos + Vermelhos, ForaDaMesa(R));

    Form.Invalidate();
    Compor();
    EXPECT_EQ(C->BoundsRect(), R);
    EXPECT_EQ(Contar(clBlack, R), 0);
    EXPECT_EQ(Contar(clRed, R), Pretos + Vermelhos);
}

// Whether a pixel within one of (X, Y) has the colour: the line is rounded to the grid.
::testing::AssertionResult PertoDe(const QImage& Imagem, double X, double Y, TColor Cor)
{
    const int cx = static_cast<int>(std::lround(X));
    const int cy = static_cast<int>(std::lround(Y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((Imagem.pixel(cx + dx, cy + dy) & 0xFFFFFF) == Cor)
                return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "nothing of that colour near (" << cx << ", " << cy << ")";
}

TEST_F(Desenho, ConnectorFollowsAMovingBox)
{
    TCaixa* U = NovaCaixa<TCaixaVisivel>(30, 30);
    TCaixa* O = NovaCaixa<TCaixaVisivel>(330, 120);
    U->SetText(QStringLiteral("Um"));
    O->SetText(QStringLiteral("Outro"));
    auto* C = new TConector(nullptr, U, O);
    C->Pen()->SetColor(clRed);
    C->SetShowUmaSeta(true);
    C->SetShowOutraSeta(true);
    Compor();

    // Samples between the two centres, clear of both boxes.
    auto Linha = [&](double t) {
        const TPoint a = U->ParaPai(U->Centro());
        const TPoint b = O->ParaPai(O->Centro());
        return std::pair{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
    };
    const double Amostras[] = {0.4, 0.5, 0.6};
    std::vector<std::pair<double, double>> Antes;
    for (double t : Amostras) {
        Antes.push_back(Linha(t));
        EXPECT_TRUE(PertoDe(Form.BackBuffer(), Antes.back().first, Antes.back().second, clRed)) << t;
    }

    O->SetBounds(250, 270, 86, 120);
    Compor();
    for (std::size_t i = 0; i < std::size(Amostras); ++i) {
        const auto [x, y] = Linha(Amostras[i]);
        EXPECT_TRUE(PertoDe(Form.BackBuffer(), x, y, clRed)) << Amostras[i];
        EXPECT_FALSE(PertoDe(Form.BackBuffer(), Antes[i].first, Antes[i].second, clRed)) << Amostras[i];
    }
    // Both heads: red pixels off the line's own row near each end.
    const TRect R = C->BoundsRect();
    EXPECT_GT(Contar(clRed, R), std::max(R.Width(), R.Height()) + 40);

    Form.BackBuffer().save(QStringLiteral("/tmp/conectores.png"));
}

} // namespace
