// Cards glide into place one pixel per frame when the slide option is on, and never while
// a table is dealt or rebuilt. Each frame of a slide pauses once with 0 ms, which is how
// these tests count frames without waiting.

#include "MesaTestSupport.h"

#include <QImage>

using namespace mesa;

namespace {

struct TQuadros {
    TQuadros()
    {
        FAnterior = SetSleepHook([this](unsigned ms) {
            if (ms == 0)
                ++Quadros;
            if (AoQuadro)
                AoQuadro();
        });
    }
    ~TQuadros() { SetSleepHook(std::move(FAnterior)); }
    int Quadros = 0;
    std::function<void()> AoQuadro;

private:
    TSleepHook FAnterior;
};

QImage Recorte(const TfrmTolvena& f, TRect r) { return f.BackBuffer().copy(r.Left, r.Top, r.Width(), r.Height()); }

} // namespace

TEST(DeslizarMesa, StockCardGlidesToTheWasteOnePixelPerFrame)
{
    TMesa m(3, true);
    TCarta* topo = m->Fechadas()->Topo();
    m->Update();
    // The picture that travels is the card as the window showed it: its back.
    const QImage verso = Recorte(*m, topo->BoundsRect());
    TQuadros q;
    bool vistoNoCaminho = false;
    q.AoQuadro = [&] {
        // Halfway (48 of 96 pixels) the back is drawn at x 10 + 48.
        if (q.Quadros == 48)
            vistoNoCaminho = Recorte(*m, Bounds(58, 5, Largura, Altura)) == verso;
    };
    m.Clicar({50, 60});
    EXPECT_EQ(q.Quadros, 96); // from (10, 5) to (106, 5)
    EXPECT_TRUE(vistoNoCaminho);
    EXPECT_EQ(topo->Monte(), m->Montes(0));
    EXPECT_EQ((TPoint{topo->Left(), topo->Top()}), (TPoint{106, 5}));
}

TEST(DeslizarMesa, RefusedDropGlidesBackAndFollowersGlideAfterTheDraggedCard)
{
    TMesa m(5, true);
    m.Limpar();
    TMonte* coluna = m->Montes(2);
    TCarta* oito = m.Carta("8", npPaus);
    TCarta* sete = m.Carta("7", npCopas);
    m.Por(oito, coluna);
    m.Por(sete, coluna);
    TQuadros q;
    // Dragging the 8 by 40 pixels to the right: the 7 follows by sliding after it.
    const QPoint de = TMesa::PontoVisivel(oito);
    m.Apertar(de);
    m.Mover(de + QPoint(40, 0));
    EXPECT_EQ(q.Quadros, 40);
    EXPECT_EQ((TPoint{sete->Left(), sete->Top()}), (TPoint{oito->Left(), oito->Top() + 18}));
    // Released over bare table far below: no pile takes it, so it glides back 40 pixels,
    // then the 7 follows it back.
    q.Quadros = 0;
    m.Mover(de + QPoint(40, 250));
    const int arrasto = q.Quadros;
    m.Soltar(de + QPoint(40, 250));
    const int volta = q.Quadros - arrasto;
    EXPECT_GT(volta, 250);
    EXPECT_EQ((TPoint{oito->Left(), oito->Top()}), (TPoint{coluna->Left(), 135}));
    EXPECT_EQ((TPoint{sete->Left(), sete->Top()}), (TPoint{coluna->Left(), 153}));
}

TEST(DeslizarMesa, NothingSlidesWhenTheOptionIsOffOrWhileTheTableIsRebuilt)
{
    TMesa m(7, true);
    TQuadros q;
    m->SetDeslisarCartas(false);
    m->AplicarDeslizar(false);
    m.Clicar({50, 60});
    EXPECT_EQ(q.Quadros, 0);

    m->SetDeslisarCartas(true);
    m->AplicarDeslizar(true);
    m->Novo1Click(nullptr);
    m->Desfazer1Click(nullptr);
    m->Reiniciar1Click(nullptr);
    EXPECT_EQ(q.Quadros, 0);
    // The option is back on every pile after each rebuild.
    for (TMonte* p : Pilhas(*m))
        EXPECT_TRUE(p->Deslizar());
    m.Clicar({50, 60});
    EXPECT_EQ(q.Quadros, 96);
}
