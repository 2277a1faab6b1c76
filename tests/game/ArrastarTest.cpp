// Dragging, dropping and double-clicking cards with the mouse on the window.

#include "MesaTestSupport.h"

#include "Monte.h"

using namespace mesa;

namespace {

// Drives the game's window with simulated presses, moves, releases and double clicks, then checks
// where the cards ended up. Most tests clear the table, lay out a small position card by card, act
// on a visible point of a card and compare piles, pixel places and the table's overall
// consistency. Places follow from fixed steps: a column's first card lies at y 135, and each card
// adds 3 below it if face down or 18 if face up. Several tests reuse one table for many cases, so
// each case must lay its position anew.
TPoint CentroDe(const TMonte* p) { return p->PontoAlvo(); }

// Lists the pile from bottom to top as pointers, so one comparison checks both which cards are
// there and their order.
std::vector<TCarta*> CartasDe(const TMonte* p)
{
    std::vector<TCarta*> v;
    for (int i = 0; i < p->Count(); ++i)
        v.push_back(p->Cartas(i));
    return v;
}

// Aces of clubs, diamonds and spades on foundations 1, 3 and 4 leave foundation 2 the only
// pile that takes the ace of hearts; a lone king on column 7 is taken by no pile but the
// empty column 5, its neighbours being topped by fives.
void PosicaoDeProximidade(TMesa& m)
{
    // Needed because the caller reuses the same table for every case.
    m.Limpar();
    // Montes(0) is the waste, 1 to 7 are the columns and 8 to 11 the foundations, so foundation n
    // is Montes(7 + n).
    m.Por(m.Carta("A", npPaus), m->Montes(8));
    m.Por(m.Carta("A", npOuro), m->Montes(10));
    m.Por(m.Carta("A", npEspadas), m->Montes(11));
    m.Por(m.Carta("A", npCopas), m->Montes(1));
    m.Por(m.Carta("5", npOuro), m->Montes(4));
    m.Por(m.Carta("5", npPaus), m->Montes(6));
    m.Por(m.Carta("K", npEspadas), m->Montes(7));
}

TEST(Arrastar, NearnessIsStrictAtSixtyAndNinety)
{
    // Dx and Dy are how far from the target's centre the card's own centre is dropped, one axis at
    // a time: 59 across or 89 down is taken, 60 or 90 is not.
    struct Caso {
        const char* Valor;
        TNaipe Naipe;
        int Origem, Alvo, Dx, Dy;
        bool Perto;
    };
    const std::vector<Caso> casos{
        {"A", npCopas, 1, 9, 60, 0, false},   {"A", npCopas, 1, 9, -60, 0, false},
        {"A", npCopas, 1, 9, 59, 0, true},    {"A", npCopas, 1, 9, -59, 0, true},
        {"A", npCopas, 1, 9, 0, 90, false},   {"A", npCopas, 1, 9, 0, 89, true},
        {"K", npEspadas, 7, 5, 0, -90, false}, {"K", npEspadas, 7, 5, 0, -89, true},
        {"K", npEspadas, 7, 5, 0, 90, false},  {"K", npEspadas, 7, 5, 0, 89, true},
        {"K", npEspadas, 7, 5, 60, 0, false},  {"K", npEspadas, 7, 5, 59, 0, true},
        {"K", npEspadas, 7, 5, -60, 0, false}, {"K", npEspadas, 7, 5, -59, 0, true},
    };
    TMesa m;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.Valor) + " dx " + std::to_string(c.Dx) + " dy " + std::to_string(c.Dy));
        PosicaoDeProximidade(m);
        TCarta* carta = m.Carta(c.Valor, c.Naipe);
        const TPoint alvo = CentroDe(m->Montes(c.Alvo));
        // Read before the drag, because a refused card must return to this very place.
        const TPoint origem{carta->Left(), carta->Top()};
        m.ArrastarCentro(carta, {alvo.X + c.Dx, alvo.Y + c.Dy});
        if (c.Perto) {
            EXPECT_EQ(carta->Monte(), m->Montes(c.Alvo));
            EXPECT_EQ(m->Montes(c.Origem)->Count(), 0);
        } else {
            EXPECT_EQ(carta->Monte(), m->Montes(c.Origem));
            EXPECT_EQ(carta->Left(), origem.X);
            EXPECT_EQ(carta->Top(), origem.Y);
        }
        ASSERT_TRUE(MesaConsistente(*m, true));
    }
    // Each axis has its own limit, so the near zone is a box: this corner is about 107 pixels away
    // in a straight line and still counts.
    EXPECT_TRUE(TfrmTolvena::Perto({0, 0}, {59, -89}));
    EXPECT_FALSE(TfrmTolvena::Perto({0, 0}, {-60, 0}));
    EXPECT_FALSE(TfrmTolvena::Perto({0, 0}, {0, -90}));
}

TEST(Arrastar, FoundationWinsOverColumnAndLowerColumnOverHigher)
{
    TMesa m;
    // Between the top row and the columns a card can be near both.
    m.Limpar();
    m.Por(m.Carta("A", npCopas), m->Montes(8));
    m.Por(m.Carta("3", npEspadas), m->Montes(4));
    TCarta* dois = m.Carta("2", npCopas);
    m.Por(dois, m->Montes(7));
    // Shows that the column would take the two as well, so landing on the foundation proves
    // precedence and not a lack of choice.
    ASSERT_TRUE(m->Montes(4)->Aceita(dois));
    // The card on column 4 has its centre at y 195, 65 below this point and so within the limit of
    // 90.
    m.ArrastarCentro(dois, {341, 130});
    EXPECT_EQ(dois->Monte(), m->Montes(8));
    ASSERT_TRUE(MesaConsistente(*m, true));

    // Nearer to column 3, still taken by column 2.
    for (int x : {197, 206}) {
        // Column 3's centre is at x 202 + 43 = 245, only 48 or 39 away, and its black eight would
        // take the seven too. The lower column number decides, not the distance.
        SCOPED_TRACE(x);
        m.Limpar();
        m.Por(m.Carta("8", npPaus), m->Montes(2));
        m.Por(m.Carta("8", npEspadas), m->Montes(3));
        TCarta* sete = m.Carta("7", npCopas);
        m.Por(sete, m->Montes(7));
        m.ArrastarCentro(sete, {x, 200});
        EXPECT_EQ(sete->Monte(), m->Montes(2));
        // One face-up card lies beneath: 135 + 18 = 153.
        EXPECT_EQ(sete->Top(), 153);
        ASSERT_TRUE(MesaConsistente(*m, true));
    }
}

// Column 3: two face-down cards under a red 7, black 6, red 5; column 5: a black 8 over a
// face-down card.
struct TPosicaoSequencia {
    TCarta *Baixo1, *Baixo2, *Sete, *Seis, *Cinco, *Oito;
};

// Cards are laid bottom first. Column 3 then has its tops at 135, 138, 141, 159 and 177, the
// numbers the tests below count on.
TPosicaoSequencia PosicaoDeSequencia(TMesa& m)
{
    m.Limpar();
    TPosicaoSequencia p{m.Carta("10", npOuro), m.Carta("4", npPaus), m.Carta("7", npCopas),
                        m.Carta("6", npEspadas), m.Carta("5", npOuro), m.Carta("8", npPaus)};
    m.Por(p.Baixo1, m->Montes(3), false);
    m.Por(p.Baixo2, m->Montes(3), false);
    m.Por(p.Sete, m->Montes(3));
    m.Por(p.Seis, m->Montes(3));
    m.Por(p.Cinco, m->Montes(3));
    m.Por(m.Carta("9", npOuro), m->Montes(5), false);
    m.Por(p.Oito, m->Montes(5));
    // A fatal assertion cannot be used in a function that returns a value, so this one only
    // records the failure.
    EXPECT_TRUE(MesaConsistente(*m, true));
    return p;
}

TEST(Arrastar, RunFollowsAndMovesInOrderTurningUpTheCardBelow)
{
    TMesa m;
    TPosicaoSequencia p = PosicaoDeSequencia(m);
    // The seven must be pressed in the strip the six leaves free. Its centre, at y 201, is covered
    // by the five, which starts at 177, and a press there would pick up the five.
    const QPoint de = TMesa::PontoVisivel(p.Sete);
    m.Apertar(de);
    for (int i = 1; i <= 3; ++i) {
        m.Mover(de + QPoint(40 * i, 7 * i));
        // Places are measured from the press, not from the previous move; after the third move the
        // seven is at 322, 162.
        EXPECT_EQ(p.Sete->Left(), 202 + 40 * i);
        EXPECT_EQ(p.Sete->Top(), 141 + 7 * i);
        EXPECT_EQ(p.Seis->Left(), p.Sete->Left());
        EXPECT_EQ(p.Seis->Top(), p.Sete->Top() + 18);
        EXPECT_EQ(p.Cinco->Left(), p.Sete->Left());
        EXPECT_EQ(p.Cinco->Top(), p.Sete->Top() + 36);
    }
    const TPoint alvo = CentroDe(m->Montes(5));
    const QPoint agora = de + QPoint(40 * 3, 7 * 3);
    // Pointer and card move by the same amount, so the way still to go is the target minus the
    // card's present centre, with 43 and 60 being half of 86 by 120. The extra 5 and 10 drop it
    // off centre but well within the limits.
    const QPoint fim = agora + QPoint(alvo.X - (p.Sete->Left() + 43), alvo.Y - (p.Sete->Top() + 60)) + QPoint(5, 10);
    m.Soltar(fim);

    EXPECT_EQ(CartasDe(m->Montes(5)),
              (std::vector<TCarta*>{m.Carta("9", npOuro), p.Oito, p.Sete, p.Seis, p.Cinco}));
    // A face-down nine and a face-up eight lie beneath: 135 + 3 + 18 = 156, and the followers keep
    // steps of 18.
    EXPECT_EQ(p.Sete->Top(), 156);
    EXPECT_EQ(p.Seis->Top(), 174);
    EXPECT_EQ(p.Cinco->Top(), 192);
    EXPECT_EQ(CartasDe(m->Montes(3)), (std::vector<TCarta*>{p.Baixo1, p.Baixo2}));
    // Only the card left on top is turned up; the one below it stays face down.
    EXPECT_TRUE(p.Baixo2->FaceParaCima());
    EXPECT_FALSE(p.Baixo2->Fixo());
    EXPECT_FALSE(p.Baixo1->FaceParaCima());
    EXPECT_TRUE(MesaConsistente(*m, true));
}

TEST(Arrastar, RefusedDropReturnsTheCardAndItsFollowers)
{
    struct Caso {
        const char* Nome;
        QPoint Deslocamento;
    };
    // Bare table, over a refusing pile, beyond the window, and past the top left corner.
    const std::vector<Caso> casos{
        {"bare table", {100, 250}}, {"column 1", {-190, 10}}, {"outside", {600, 500}}, {"negative", {-400, -400}},
        {"not moved", {0, 0}},
    };
    TMesa m;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        TPosicaoSequencia p = PosicaoDeSequencia(m);
        const QPoint de = TMesa::PontoVisivel(p.Sete);
        m.Apertar(de);
        m.Mover(de + c.Deslocamento / 2);
        m.Mover(de + c.Deslocamento);
        // Holds in the case of -400 too, since a dragged card stops at the window's left and top
        // edges.
        EXPECT_GE(p.Sete->Left(), 0);
        EXPECT_GE(p.Sete->Top(), 0);
        m.Soltar(de + c.Deslocamento);
        EXPECT_EQ(p.Sete->Monte(), m->Montes(3));
        EXPECT_EQ(m->OrigemCarta().X, 202);
        EXPECT_EQ(m->OrigemCarta().Y, 141);
        EXPECT_EQ(p.Sete->Left(), 202);
        EXPECT_EQ(p.Sete->Top(), 141);
        EXPECT_EQ(p.Seis->Left(), 202);
        EXPECT_EQ(p.Seis->Top(), 159);
        EXPECT_EQ(p.Cinco->Left(), 202);
        EXPECT_EQ(p.Cinco->Top(), 177);
        // The card below is turned up only once the run has really left; a refused drop must not
        // reveal it.
        EXPECT_FALSE(p.Baixo2->FaceParaCima());
        ASSERT_TRUE(MesaConsistente(*m, true));
    }
}

TEST(Arrastar, NegativePlacesClampAtZeroWhileDragging)
{
    TMesa m;
    TPosicaoSequencia p = PosicaoDeSequencia(m);
    const QPoint de = TMesa::PontoVisivel(p.Sete);
    m.Apertar(de);
    m.Mover({-50, 40});
    EXPECT_EQ(p.Sete->Left(), 0);
    // Each axis is clamped by itself: the left edge is stopped at 0 while the top still follows
    // the pointer.
    EXPECT_EQ(p.Sete->Top(), 141 - (de.y() - 40));
    m.Mover({-50, -300});
    EXPECT_EQ(p.Sete->Left(), 0);
    EXPECT_EQ(p.Sete->Top(), 0);
    // Followers hang from the clamped place of the leading card, two steps of 18 below 0.
    EXPECT_EQ(p.Cinco->Top(), 36);
    m.Soltar({-50, -300});
    EXPECT_TRUE(MesaConsistente(*m, true));
}

TEST(Arrastar, StockAndWasteAreNeverTargets)
{
    TMesa m;
    m.Limpar();
    TCarta* rei = m.Carta("K", npEspadas);
    m.Por(rei, m->Montes(7));
    // A click on the stock turns one card onto the waste, so both piles hold cards in the first
    // pass; the second pass meets an empty stock.
    m.Clicar({50, 60});
    ASSERT_EQ(m->Montes(0)->Count(), 1);
    for (int vez = 0; vez < 2; ++vez) {
        for (TMonte* p : {m->Fechadas(), m->Montes(0)}) {
            SCOPED_TRACE(NomePilha(*m, p) + (vez ? " empty stock" : ""));
            const int antes = p->Count();
            m.ArrastarCentro(rei, {p->Left() + 43, p->Top() + 60});
            EXPECT_EQ(rei->Monte(), m->Montes(7));
            EXPECT_EQ(p->Count(), antes);
            ASSERT_TRUE(MesaConsistente(*m, true));
        }
        // The release of a dragged card over the empty stock place is the card's, not
        // the table's: the waste stays.
        while (m->Fechadas()->Count() > 0)
            m.Clicar({50, 60});
    }
    // All cards but the king: had a drop over the empty stock counted as a click on it, the waste
    // would have gone back.
    EXPECT_EQ(m->Montes(0)->Count(), 51);
}

TEST(Arrastar, DoubleClickOnFaceDownCardOnlyBringsItsPileToFront)
{
    TMesa m(21);
    TMonte* k7 = m->Montes(7);
    // Brings another column to the front first, so that column 7's rise can be seen; the assertion
    // below makes sure of it.
    m.Clicar(TMesa::PontoVisivel(m->Montes(2)->Topo()));
    const std::string antes = Descrever(*m);
    ASSERT_NE(m->Controls(51), k7->Topo());

    TCarta* fechada = k7->Cartas(3);
    m.ClicarDuplo(TMesa::PontoVisivel(fechada));

    EXPECT_EQ(Descrever(*m), antes);
    // Three face-down cards lie beneath: 135 + 3 * 3 = 144. The place is noted even though the
    // card cannot move.
    EXPECT_EQ(m->OrigemCarta().Y, 144);
    // The whole pile comes forward in its own order, bottom card at index 45 and top card at 51,
    // the front.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m->Controls(45 + i), k7->Cartas(i));
    EXPECT_TRUE(MesaConsistente(*m, true));
}

TEST(Arrastar, DoubleClickSendsLoneAceToLowestEmptyFoundation)
{
    struct Caso {
        int Fundacao;                 // 1..4, where the ace of hearts lies alone
        std::vector<int> Ocupadas;    // foundations holding another ace
        int Destino;
    };
    // The ace's own foundation is not empty while it lies there, so from 1 it goes to 2, and from
    // 4 with the others taken it stays.
    const std::vector<Caso> casos{
        {3, {1}, 2}, {1, {}, 2}, {2, {}, 1}, {4, {1, 2, 3}, 4}, {4, {1, 3}, 2},
    };
    const TNaipe outros[] = {npPaus, npOuro, npEspadas};
    TMesa m;
    for (const Caso& c : casos) {
        SCOPED_TRACE("ace on foundation " + std::to_string(c.Fundacao));
        m.Limpar();
        for (std::size_t i = 0; i < c.Ocupadas.size(); ++i)
            m.Por(m.Carta("A", outros[i]), m->Montes(7 + c.Ocupadas[i]));
        TCarta* as = m.Carta("A", npCopas);
        m.Por(as, m->Montes(7 + c.Fundacao));
        m.ClicarDuplo(TMesa::PontoVisivel(as));
        EXPECT_EQ(as->Monte(), m->Montes(7 + c.Destino));
        ASSERT_TRUE(MesaConsistente(*m, true));
    }
}

TEST(Arrastar, DoubleClickSendsFoundationTopToFirstAcceptingColumn)
{
    TMesa m;
    m.Limpar();
    for (const char* v : {"A", "2", "3"})
        m.Por(m.Carta(v, npPaus), m->Montes(8));
    // The black four has the wrong colour for a black three, so column 1 is passed over; columns 3
    // and 5 would both take it, and the lower one wins.
    m.Por(m.Carta("4", npPaus), m->Montes(1));
    m.Por(m.Carta("4", npCopas), m->Montes(3));
    m.Por(m.Carta("4", npOuro), m->Montes(5));
    TCarta* tres = m.Carta("3", npPaus);
    m.ClicarDuplo(TMesa::PontoVisivel(tres));
    EXPECT_EQ(tres->Monte(), m->Montes(3));
    EXPECT_EQ(tres->Top(), 153);
    EXPECT_EQ(m->Montes(8)->Topo(), m.Carta("2", npPaus));
    EXPECT_TRUE(MesaConsistente(*m, true));
}

TEST(Arrastar, DoubleClickMovesCardAloneToFoundationButWithItsRunToColumn)
{
    TMesa m;
    m.Limpar();
    TCarta* baixo = m.Carta("9", npOuro);
    TCarta* oito = m.Carta("8", npEspadas);
    TCarta* sete = m.Carta("7", npCopas);
    m.Por(baixo, m->Montes(3), false);
    m.Por(oito, m->Montes(3));
    m.Por(sete, m->Montes(3));
    m.Por(m.Carta("9", npCopas), m->Montes(6));
    m.ClicarDuplo(TMesa::PontoVisivel(oito));
    EXPECT_EQ(CartasDe(m->Montes(6)), (std::vector<TCarta*>{m.Carta("9", npCopas), oito, sete}));
    EXPECT_TRUE(baixo->FaceParaCima());
    ASSERT_TRUE(MesaConsistente(*m, true));

    // The ace on top of a run leaves for a foundation by itself.
    TCarta* as = m.Carta("A", npEspadas);
    m.Por(as, m->Montes(6));
    // This red two would take the black ace as well, which shows that a foundation is tried before
    // the columns.
    m.Por(m.Carta("2", npCopas), m->Montes(2));
    m.ClicarDuplo(TMesa::PontoVisivel(as));
    EXPECT_EQ(as->Monte(), m->Montes(8));
    EXPECT_EQ(m->Montes(6)->Topo(), sete);
    EXPECT_TRUE(MesaConsistente(*m, true));
}

TEST(Arrastar, DoubleClickThatNoPileAcceptsChangesNothing)
{
    TMesa m(23);
    m.Limpar();
    TCarta* q = m.Carta("Q", npCopas);
    // Every pile refuses the queen: the empty foundations want an ace, the empty columns a king.
    m.Por(q, m->Montes(4));
    const std::string antes = Descrever(*m);
    m.ClicarDuplo(TMesa::PontoVisivel(q));
    EXPECT_EQ(Descrever(*m), antes);
}

} // namespace
