// The rules: what columns and foundations accept, the stock click and the turn-over of
// the waste by a release on the empty stock place.

#include "MesaTestSupport.h"

#include "Baralho.h"
#include "Monte.h"
#include "StackStrings.h"

using namespace mesa;

namespace {

// Tests the rules in two ways: by laying out a position and asking a pile's Aceita directly, and
// by clicking on the stock place and comparing the piles afterwards. The acceptance tests run
// tables of cases through Perguntar, which rebuilds the position for each row. The mouse tests
// compare card pointers in pile order, so a reordered pile fails as surely as a missing card.
// Tests that share one table between cases must bring it back to the same starting state before
// the next one.
struct TCartaDada {
    const char* Valor;
    TNaipe Naipe;
};

// Oferecida must not also appear in Pilha: the deck has one of each card, so offering it would
// take it off the pile under test.
struct TCasoAceite {
    std::vector<TCartaDada> Pilha; // bottom first; empty for an empty pile
    TCartaDada Oferecida;
    bool Aceita;
};

// Starts by sending every card to the stock, so nothing is left from the case before. The offered
// card goes alone onto column 7, where it tops its pile as a foundation requires; `pilha` must
// therefore be some other pile.
bool Perguntar(TMesa& m, TMonte* pilha, const std::vector<TCartaDada>& cartas, TCartaDada oferecida)
{
    m.Limpar();
    for (const TCartaDada& c : cartas)
        m.Por(m.Carta(c.Valor, c.Naipe), pilha, true);
    TCarta* o = m.Carta(oferecida.Valor, oferecida.Naipe);
    m.Por(o, m->Montes(7), true);
    return pilha->Aceita(o);
}

TEST(Regras, ColumnAcceptsKingOnEmptyAndOtherColourOneLower)
{
    // Colour and rank are each broken alone: on the eight of clubs the seven of hearts fits, the
    // seven of spades fails by colour and the six of hearts by rank. The last row shows that ranks
    // do not wrap from ace to king.
    const std::vector<TCasoAceite> casos{
        {{}, {"K", npPaus}, true},
        {{}, {"K", npOuro}, true},
        {{}, {"K", npCopas}, true},
        {{}, {"K", npEspadas}, true},
        {{}, {"Q", npCopas}, false},
        {{}, {"A", npEspadas}, false},
        {{{"8", npPaus}}, {"7", npCopas}, true},
        {{{"8", npPaus}}, {"7", npOuro}, true},
        {{{"8", npPaus}}, {"7", npEspadas}, false},
        {{{"8", npEspadas}}, {"7", npPaus}, false},
        {{{"8", npPaus}}, {"9", npCopas}, false},
        {{{"8", npPaus}}, {"9", npOuro}, false},
        {{{"8", npPaus}}, {"6", npCopas}, false},
        {{{"8", npPaus}}, {"8", npCopas}, false},
        {{{"2", npOuro}}, {"A", npEspadas}, true},
        {{{"2", npOuro}}, {"A", npCopas}, false},
        {{{"K", npCopas}, {"Q", npEspadas}}, {"J", npOuro}, true},
        {{{"K", npCopas}, {"Q", npEspadas}}, {"K", npOuro}, false},
        {{{"A", npCopas}}, {"K", npPaus}, false},
    };
    TMesa m;
    for (const TCasoAceite& c : casos) {
        SCOPED_TRACE(std::string(c.Oferecida.Valor) + " onto a column of " + std::to_string(c.Pilha.size()));
        EXPECT_EQ(Perguntar(m, m->Montes(3), c.Pilha, c.Oferecida), c.Aceita);
    }
}

TEST(Regras, FoundationAcceptsAceOnEmptyAndNextOfItsSuit)
{
    // On a foundation built to the four of spades, the five of clubs fails by suit and the six of
    // spades by rank. A second ace is refused on an occupied foundation.
    const std::vector<TCasoAceite> casos{
        {{}, {"A", npPaus}, true},
        {{}, {"A", npCopas}, true},
        {{}, {"2", npCopas}, false},
        {{}, {"K", npEspadas}, false},
        {{{"A", npEspadas}, {"2", npEspadas}, {"3", npEspadas}, {"4", npEspadas}}, {"5", npEspadas}, true},
        {{{"A", npEspadas}, {"2", npEspadas}, {"3", npEspadas}, {"4", npEspadas}}, {"5", npPaus}, false},
        {{{"A", npEspadas}, {"2", npEspadas}, {"3", npEspadas}, {"4", npEspadas}}, {"6", npEspadas}, false},
        {{{"A", npEspadas}, {"2", npEspadas}, {"3", npEspadas}, {"4", npEspadas}}, {"4", npPaus}, false},
        {{{"A", npOuro}}, {"2", npOuro}, true},
        {{{"A", npOuro}}, {"2", npCopas}, false},
        {{{"A", npOuro}}, {"A", npCopas}, false},
    };
    TMesa m;
    for (const TCasoAceite& c : casos) {
        SCOPED_TRACE(std::string(c.Oferecida.Valor) + " onto a foundation of " + std::to_string(c.Pilha.size()));
        EXPECT_EQ(Perguntar(m, m->Montes(9), c.Pilha, c.Oferecida), c.Aceita);
    }
}

TEST(Regras, FoundationTakesNextCardOnlyWhileItTopsItsPile)
{
    TMesa m;
    m.Limpar();
    TMonte* f = m->Montes(8);
    for (const char* v : {"A", "2", "3", "4"})
        m.Por(m.Carta(v, npEspadas), f);
    TCarta* cinco = m.Carta("5", npEspadas);
    m.Por(cinco, m->Montes(2));
    EXPECT_TRUE(f->Aceita(cinco));
    // The five itself has not changed; only the four of hearts now lying on it turns the answer
    // around.
    m.Por(m.Carta("4", npCopas), m->Montes(2));
    EXPECT_FALSE(f->Aceita(cinco));

    // An ace needs no such thing on an empty foundation.
    TCarta* as = m.Carta("A", npCopas);
    m.Por(as, m->Montes(5));
    m.Por(m.Carta("K", npPaus), m->Montes(5));
    EXPECT_TRUE(m->Montes(10)->Aceita(as));
}

// A joker counts as a black card of rank 0.
TEST(Regras, JokerIsAcceptedOnlyOnARedAceAndCoversEverything)
{
    TMesa m;
    m.Limpar();
    m->Baralho()->SetCuringaCount(1);
    // The deck's 52 cards hold indices 0 to 51, so the single joker is at 52. MesaConsistente
    // cannot be used while it is there, since it demands 52 cards and none of rank 0.
    TCarta* curinga = m->Baralho()->Cartas(52);
    ASSERT_EQ(curinga->Ordem(), 0);
    m.Por(curinga, m->Montes(7));

    for (int i = 1; i <= 11; ++i) {
        if (i == 7)
            continue;
        EXPECT_FALSE(m->Montes(i)->Aceita(curinga)) << "empty pile " << i;
    }

    struct Caso {
        TCartaDada Topo;
        bool Aceita;
    };
    // As a black card of rank 0 the joker needs a red card of rank 1 under it: the ace of clubs
    // fails by colour, the two of hearts by rank.
    for (const Caso& c : {Caso{{"A", npCopas}, true}, Caso{{"A", npOuro}, true}, Caso{{"A", npPaus}, false},
                          Caso{{"A", npEspadas}, false}, Caso{{"2", npCopas}, false}}) {
        SCOPED_TRACE(c.Topo.Valor);
        TCarta* t = m.Carta(c.Topo.Valor, c.Topo.Naipe);
        m.Por(t, m->Montes(2));
        EXPECT_EQ(m->Montes(2)->Aceita(curinga), c.Aceita);
        m.Por(t, m->Montes(8));
        EXPECT_FALSE(m->Montes(8)->Aceita(curinga)) << "foundation";
        // Back to the stock, so that column 2 and foundation 8 are empty again for the next card.
        t->SetMonte(m->Fechadas());
    }

    TMonte* k = m->Montes(7);
    // A card on the joker would need a rank below 0, so even the red ace is refused. The offered
    // cards stay stacked on column 3, each on top when it is asked about.
    for (const TCartaDada& d : std::vector<TCartaDada>{{"A", npCopas}, {"A", npPaus}, {"K", npOuro}, {"2", npCopas}}) {
        TCarta* c = m.Carta(d.Valor, d.Naipe);
        m.Por(c, m->Montes(3));
        EXPECT_FALSE(k->Aceita(c)) << d.Valor;
    }

    // The joker leaves its pile before the deck gives it up, so that column 7 does not go on
    // listing it.
    curinga->SetMonte(nullptr);
    m->Baralho()->SetCuringaCount(0);
    EXPECT_EQ(m->Baralho()->Count(), 52);
}

// ---- the stock and the waste, through the mouse ----

const QPoint NoEstoque{50, 60};

std::vector<TCarta*> CartasDe(const TMonte* p)
{
    std::vector<TCarta*> v;
    for (int i = 0; i < p->Count(); ++i)
        v.push_back(p->Cartas(i));
    return v;
}

TEST(Regras, StockClickTurnsTopCardOntoTheWaste)
{
    TMesa m(3);
    TMonte* estoque = m->Fechadas();
    TMonte* descarte = m->Montes(0);
    for (int n = 1; n <= 3; ++n) {
        TCarta* topo = estoque->Topo();
        m.Clicar(NoEstoque);
        EXPECT_EQ(estoque->Count(), 24 - n);
        ASSERT_EQ(descarte->Count(), n);
        EXPECT_EQ(descarte->Topo(), topo);
        EXPECT_EQ(topo->Monte(), descarte);
        EXPECT_TRUE(topo->FaceParaCima());
        EXPECT_FALSE(topo->Fixo());
        // The click handler belongs to cards in the stock: the turned card has lost it, while the
        // stock's new top card still has one.
        EXPECT_FALSE(static_cast<bool>(topo->OnClick()));
        EXPECT_EQ(topo->Left(), 106);
        EXPECT_EQ(topo->Top(), 5);
        EXPECT_TRUE(static_cast<bool>(estoque->Topo()->OnClick()));
    }
    // A press that moves away before the release is no click.
    m.Apertar(NoEstoque);
    m.Mover({60, 70});
    // The release at (55, 65) is still over the stock, yet the waste must stay at three cards.
    m.Soltar({55, 65});
    EXPECT_EQ(descarte->Count(), 3);
    EXPECT_TRUE(MesaConsistente(*m, true));
}

TEST(Regras, TurnOverReversesTheWasteOntoTheEmptyStock)
{
    TMesa m(5);
    m.Limpar();
    TCarta* w1 = m.Carta("3", npCopas);
    TCarta* w2 = m.Carta("J", npPaus);
    TCarta* w3 = m.Carta("7", npOuro);
    // Counting down lays cards 0 to 6 last, one face up on top of each column. This needs the
    // three waste cards to have indices of 7 or more, or a column would end on a face-down card.
    for (int i = m->Baralho()->Count() - 1; i >= 0; --i) {
        TCarta* c = m->Baralho()->Cartas(i);
        if (c != w1 && c != w2 && c != w3)
            m.Por(c, m->Montes(1 + i % 7), i < 7);
    }
    for (TCarta* c : {w3, w2, w1})
        m.Por(c, m->Montes(0));
    // Laid last, w1 is the stock's top card and the first to be turned.
    for (TCarta* c : {w3, w2, w1})
        m.Por(c, m->Fechadas(), false);
    for (int i = 0; i < 3; ++i)
        m.Clicar(NoEstoque);
    ASSERT_EQ(CartasDe(m->Montes(0)), (std::vector<TCarta*>{w1, w2, w3}));
    ASSERT_EQ(m->Fechadas()->Count(), 0);

    // The fourth click finds the place empty. The waste w1, w2, w3, read from the bottom, becomes
    // the stock w3, w2, w1, so w1 is on top again and the next pass repeats the order.
    m.Clicar(NoEstoque);

    EXPECT_EQ(CartasDe(m->Fechadas()), (std::vector<TCarta*>{w3, w2, w1}));
    EXPECT_EQ(m->Montes(0)->Count(), 0);
    for (TCarta* c : {w1, w2, w3}) {
        EXPECT_FALSE(c->FaceParaCima());
        EXPECT_TRUE(c->Fixo());
        EXPECT_TRUE(static_cast<bool>(c->OnClick()));
    }
    EXPECT_TRUE(MesaConsistente(*m, true));
    m.Clicar(NoEstoque);
    EXPECT_EQ(m->Montes(0)->Topo(), w1);
}

// Puts every card of the stock onto the waste by clicking, so the stock place is empty.
void EsvaziarEstoque(TMesa& m)
{
    // Relies on each click taking one card, as only the stock's count ends the loop.
    while (m->Fechadas()->Count() > 0)
        m.Clicar(NoEstoque);
}

TEST(Regras, EmptyStockPlaceHasStrictBounds)
{
    struct Caso {
        QPoint Ponto;
        bool Vira;
    };
    // The place reacts where 10 < x < 96 and 5 < y < 130: (11, 6) and (95, 129) turn the waste
    // over, while (10, 60) and (50, 130) lie on the edge and do not.
    const std::vector<Caso> casos{
        {{10, 60}, false}, {{96, 60}, false}, {{50, 5}, false}, {{50, 130}, false},
        {{11, 6}, true},   {{95, 129}, true}, {{11, 129}, true}, {{95, 6}, true},
        {{9, 60}, false},  {{50, 131}, false}, {{50, 4}, false}, {{97, 60}, false},
    };
    TMesa m(9);
    EsvaziarEstoque(m);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.Ponto.x()) + "," + std::to_string(c.Ponto.y()));
        m.Clicar(c.Ponto);
        EXPECT_EQ(m->Fechadas()->Count(), c.Vira ? 24 : 0);
        EXPECT_EQ(m->Montes(0)->Count(), c.Vira ? 0 : 24);
        ASSERT_TRUE(MesaConsistente(*m, true));
        // A hit has put all 24 cards back into the stock, which must be empty again before the
        // next point is tried.
        if (c.Vira)
            EsvaziarEstoque(m);
    }
}

TEST(Regras, EmptyWasteTurnsNothingOver)
{
    TMesa m(9);
    m.Limpar();
    for (int i = 0; i < 52; ++i)
        m.Por(m->Baralho()->Cartas(i), m->Montes(1 + i % 7), true);
    m.Clicar({50, 60});
    EXPECT_EQ(m->Fechadas()->Count(), 0);
    EXPECT_EQ(m->Montes(0)->Count(), 0);
    EXPECT_TRUE(m.Erros.empty());
}

// Below the stock's cards the place is bare table, but the waste goes back only onto an
// empty stock: turned onto the remaining cards it would reorder the deck.
TEST(Regras, StripUnderANonEmptyStockLeavesStockAndWaste)
{
    // The card covers y 5 to 124 and the place reaches to 129, so these points miss the card but
    // lie inside the place.
    for (int y : {125, 127, 129}) {
        SCOPED_TRACE(y);
        TMesa m(13);
        for (int i = 0; i < 4; ++i)
            m.Clicar(NoEstoque);
        const std::vector<TCarta*> estoque = CartasDe(m->Fechadas());
        const std::vector<TCarta*> descarte = CartasDe(m->Montes(0));
        // A click that changes nothing must not leave an undo step either.
        const int fotos = m->Desfazer()->Count();

        m.Clicar({50, y});

        EXPECT_EQ(CartasDe(m->Fechadas()), estoque);
        EXPECT_EQ(CartasDe(m->Montes(0)), descarte);
        EXPECT_EQ(m->Desfazer()->Count(), fotos);
        EXPECT_TRUE(MesaConsistente(*m, true));
    }
    TMesa m(13);
    m.Clicar(NoEstoque);
    m.Clicar({50, 124});
    EXPECT_EQ(m->Montes(0)->Count(), 2) << "Y 124 is still the stock's top card";
}

TEST(Regras, AnyButtonAndModifierTurnsTheWasteOver)
{
    struct Caso {
        Qt::MouseButton Botao;
        Qt::KeyboardModifiers Mods;
    };
    const std::vector<Caso> casos{
        {Qt::LeftButton, {}},
        {Qt::RightButton, {}},
        {Qt::MiddleButton, {}},
        {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier},
        {Qt::RightButton, Qt::AltModifier},
    };
    TMesa m(17);
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.Botao));
        // Needed on each pass, because the case before refilled the stock; the emptying clicks use
        // the plain left button whatever the case.
        EsvaziarEstoque(m);
        m.Clicar({40, 70}, c.Botao, c.Mods);
        EXPECT_EQ(m->Fechadas()->Count(), 24);
        EXPECT_EQ(m->Montes(0)->Count(), 0);
    }
    EXPECT_TRUE(MesaConsistente(*m, true));
}

} // namespace
