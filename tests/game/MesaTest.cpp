// The dealt table: window, piles, the layout of a deal, New game and the freeing of cards.

#include "MesaTestSupport.h"

#include "Baralho.h"
#include "Monte.h"
#include "StackStrings.h"

#include <QKeyEvent>

using namespace mesa;

namespace {

std::vector<TCarta*> CartasDoBaralho(const TfrmTolvena& f)
{
    std::vector<TCarta*> v;
    for (int i = 0; i < f.Baralho()->Count(); ++i)
        v.push_back(f.Baralho()->Cartas(i));
    return v;
}

// Measured before the first show: a shown window's client area also depends on the frame
// the window system draws around it.
TEST(Mesa, WindowHasItsCaptionAndClientArea)
{
    CarregarImagensCartas();
    RegistrarCursores();
    TfrmTolvena f(nullptr);
    EXPECT_EQ(f.Caption(), QStringLiteral("Tolvena"));
    EXPECT_EQ(f.Widget()->width(), 682);
    EXPECT_EQ(f.Widget()->height(), 483);
    EXPECT_EQ(f.ControlCount(), 0);
    EXPECT_FALSE(f.DeslisarCartas());
    f.DoCreate();
    EXPECT_TRUE(f.DeslisarCartas());
    EXPECT_EQ(f.ControlCount(), 52);
}

// A test program started with an argument must not have the game open it as a position.
TEST(Mesa, FixtureOpensNoFileFromTheCommandLine)
{
    struct TLinhaDeComando {
        TLinhaDeComando() { SetCommandLineForTesting(QStringList{"tolvena", "/nao/existe.tvn"}); }
        ~TLinhaDeComando() { SetCommandLineForTesting(std::nullopt); }
    } Linha;
    TMesa m;
    EXPECT_EQ(ParamCount(), 0);
    EXPECT_TRUE(m.Erros.empty());
    EXPECT_EQ(m->Desfazer()->Count(), 1);
}

TEST(Mesa, DealLaysOutStockColumnsAndEmptyPiles)
{
    TMesa m(7);
    const TfrmTolvena& f = *m;
    ASSERT_TRUE(MesaConsistente(f, true));
    EXPECT_EQ(f.Baralho()->CuringaCount(), 0);

    ASSERT_EQ(f.Fechadas()->Count(), 24);
    for (int i = 0; i < 24; ++i) {
        const TCarta* c = f.Fechadas()->Cartas(i);
        EXPECT_EQ(c, f.Baralho()->Cartas(i)) << "stock takes the deck from index 0";
        EXPECT_FALSE(c->FaceParaCima());
        EXPECT_EQ(c->Left(), 10);
        EXPECT_EQ(c->Top(), 5);
    }
    EXPECT_EQ(f.Montes(0)->Count(), 0);
    for (int i = 8; i <= 11; ++i)
        EXPECT_EQ(f.Montes(i)->Count(), 0);

    int n = 24;
    for (int c = 1; c <= 7; ++c) {
        SCOPED_TRACE("column " + std::to_string(c));
        const TMonte* k = f.Montes(c);
        ASSERT_EQ(k->Count(), c);
        for (int i = 0; i < c; ++i, ++n) {
            const TCarta* carta = k->Cartas(i);
            EXPECT_EQ(carta, f.Baralho()->Cartas(n));
            EXPECT_EQ(carta->FaceParaCima(), i == c - 1);
            EXPECT_EQ(carta->Fixo(), i != c - 1);
            EXPECT_EQ(carta->Left(), (c - 1) * 96 + 10);
            EXPECT_EQ(carta->Top(), 135 + 3 * i);
        }
    }
}

TEST(Mesa, PilesHaveTheirSlotsAndComponentOrder)
{
    TMesa m;
    const TfrmTolvena& f = *m;
    struct Slot {
        const TMonte* Pilha;
        int Left, Top;
        const char* Nome;
    };
    std::vector<Slot> lugares{{f.Fechadas(), 10, 5, "Fechadas"}, {f.Montes(0), 106, 5, "Abertas"}};
    for (int i = 1; i <= 4; ++i)
        lugares.push_back({f.Montes(7 + i), 298 + 96 * (i - 1), 5, ""});
    for (int i = 1; i <= 7; ++i)
        lugares.push_back({f.Montes(i), 10 + 96 * (i - 1), 135, ""});

    // Behind the design-time components: the deck, then the piles in the order created.
    std::vector<const TComponent*> esperado{f.Baralho()};
    for (const Slot& s : lugares)
        esperado.push_back(s.Pilha);
    std::vector<const TComponent*> real;
    for (int i = 0; i < f.ComponentCount(); ++i)
        if (dynamic_cast<TMonte*>(f.Components(i)) || dynamic_cast<TBaralho*>(f.Components(i)))
            real.push_back(f.Components(i));
    EXPECT_EQ(real, esperado);

    for (const Slot& s : lugares) {
        SCOPED_TRACE(NomePilha(f, s.Pilha));
        EXPECT_EQ(s.Pilha->Left(), s.Left);
        EXPECT_EQ(s.Pilha->Top(), s.Top);
        EXPECT_EQ(s.Pilha->Name(), QString::fromLatin1(s.Nome));
        EXPECT_EQ(s.Pilha->Canvas(), m->Canvas());
    }
}

// Ctrl+N frees the old table exactly once (AddressSanitizer sees a second free) and
// deals a new, differently shuffled one.
TEST(Mesa, CtrlNDealsAnewAndFreesEveryOldCard)
{
    TMesa m(11);
    const std::vector<TCarta*> antigas = CartasDoBaralho(*m);
    std::vector<std::weak_ptr<void>> vivas;
    std::vector<std::pair<int, int>> ordemAntiga;
    for (TCarta* c : antigas) {
        vivas.push_back(c->LifeToken());
        ordemAntiga.push_back({c->Naipe(), c->Ordem()});
    }
    ASSERT_EQ(m->ControlCount(), 52);

    QTest::keyClick(m->Widget(), Qt::Key_N, Qt::ControlModifier);

    EXPECT_EQ(m->ControlCount(), 52);
    for (const auto& v : vivas)
        EXPECT_TRUE(v.expired());
    std::vector<std::pair<int, int>> ordemNova;
    for (TCarta* c : CartasDoBaralho(*m))
        ordemNova.push_back({c->Naipe(), c->Ordem()});
    EXPECT_NE(ordemNova, ordemAntiga);
    EXPECT_TRUE(MesaConsistente(*m, true));
    EXPECT_TRUE(m.Erros.empty());

    // A table that play has changed is freed just as well.
    m.Clicar({50, 60});
    QTest::keyClick(m->Widget(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(MesaConsistente(*m, true));
}

TEST(Mesa, SameSeedDealsTheSameOrder)
{
    std::vector<std::pair<int, int>> a, b;
    {
        TMesa m(42);
        for (TCarta* c : CartasDoBaralho(*m))
            a.push_back({c->Naipe(), c->Ordem()});
    }
    {
        TMesa m(42);
        for (TCarta* c : CartasDoBaralho(*m))
            b.push_back({c->Naipe(), c->Ordem()});
    }
    EXPECT_EQ(a, b);
}

// The offset comes from the card beneath as it lies now, not from the slot.
TEST(Mesa, ColumnPlacesOnFaceUpFaceDownAndEmpty)
{
    TMesa m;
    m.Limpar();
    TMonte* k = m->Montes(4);
    TCarta* a = m.Carta("9", npPaus);
    TCarta* b = m.Carta("5", npOuro);
    TCarta* c = m.Carta("J", npCopas);
    TCarta* d = m.Carta("2", npEspadas);
    m.Por(a, k, false);
    EXPECT_EQ(a->Top(), 135);
    EXPECT_EQ(a->Left(), 298);
    m.Por(b, k, false);
    EXPECT_EQ(b->Top(), 138);
    m.Por(c, k, true);
    EXPECT_EQ(c->Top(), 141);
    m.Por(d, k, true);
    EXPECT_EQ(d->Top(), 159);
    EXPECT_EQ(d->Left(), 298);

    d->SetTop(200);
    TCarta* e = m.Carta("7", npPaus);
    m.Por(e, k, true);
    EXPECT_EQ(e->Top(), 218);
    EXPECT_EQ(e->Left(), 298);

    TMonte* vazia = m->Montes(6);
    TCarta* r = m.Carta("K", npCopas);
    m.Por(r, vazia, true);
    EXPECT_EQ(r->Top(), 135);
    EXPECT_EQ(r->Left(), 490);
}

} // namespace
