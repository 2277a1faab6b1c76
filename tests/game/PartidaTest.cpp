// A whole game from a known position to all 52 cards on the foundations, played with
// the mouse alone: runs between columns, the stock and its turn-over, drags and double
// clicks to the foundations, a king into an emptied column.

#include "MesaTestSupport.h"

#include "Monte.h"

using namespace mesa;

namespace {

// Picks each foundation move from two running tables, the rank each suit needs next and the
// foundation it has settled on, then checks where the card landed and that the table is whole. The
// test empties columns 5 to 7, cycles the stock until stock and waste are both gone, and then
// strips the columns. Fatal assertions leave only the function they stand in, so the loops ask
// HasFatalFailure after calling ParaFundacao.
struct TJogo {
    explicit TJogo(TMesa& m) : M(m) {}
    TMesa& M;
    std::map<TNaipe, int> Proxima{{npPaus, 1}, {npOuro, 1}, {npCopas, 1}, {npEspadas, 1}};
    std::map<TNaipe, TMonte*> FundacaoDe;
    int Jogadas = 0;

    // The null test comes first because callers pass the top of a pile that may be empty. After a
    // suit's king its entry is 14, which no card matches.
    bool Jogavel(const TCarta* c) { return c && c->FaceParaCima() && c->Ordem() == Proxima[c->Naipe()]; }

    // Alternates a drag onto the foundation with a double click.
    void ParaFundacao(TCarta* c)
    {
        // A suit stays on the foundation that took its ace. An ace is expected on the
        // lowest-numbered empty one, even when a double click leaves the choice to the program.
        TMonte* destino = FundacaoDe.count(c->Naipe()) ? FundacaoDe[c->Naipe()] : nullptr;
        if (!destino)
            for (int i = 8; i <= 11 && !destino; ++i)
                if (M->Montes(i)->Count() == 0)
                    destino = M->Montes(i);
        ASSERT_NE(destino, nullptr);
        if (Jogadas++ % 2)
            M.ArrastarCentro(c, destino->PontoAlvo(), 5);
        else
            M.ClicarDuplo(TMesa::PontoVisivel(c));
        ASSERT_EQ(c->Monte(), destino) << Nome(c) << '\n' << Descrever(*M);
        FundacaoDe[c->Naipe()] = destino;
        ++Proxima[c->Naipe()];
        ASSERT_TRUE(MesaConsistente(*M, true));
    }
};

TEST(Partida, KnownPositionIsPlayedToTheEndWithTheMouse)
{
    TMesa m;
    PorPartidaConhecida(m);
    ASSERT_EQ(m->Fechadas()->Count(), 24);
    ASSERT_EQ(m->Fechadas()->Topo(), m.Carta("2", npPaus));
    ASSERT_TRUE(MesaConsistente(*m, true));

    // The sevens go onto the eights of the other colour, emptying columns 5 to 7.
    const std::vector<std::pair<int, int>> corridas{{5, 1}, {6, 2}, {7, 3}, {7, 4}};
    // Column 7 must give to column 3 first: its seven of clubs covers the seven of diamonds, which
    // can go to the eight of spades on column 4 only once it is uncovered.
    for (const auto& [de, para] : corridas) {
        TCarta* c = m->Montes(de)->Topo();
        m.ArrastarCentro(c, m->Montes(para)->PontoAlvo(), 6);
        ASSERT_EQ(c->Monte(), m->Montes(para)) << Nome(c);
        ASSERT_TRUE(MesaConsistente(*m, true));
    }
    for (int k = 5; k <= 7; ++k)
        ASSERT_EQ(m->Montes(k)->Count(), 0);

    TJogo jogo(m);
    int viradas = 0;
    for (int passo = 0; passo < 400 && (m->Fechadas()->Count() + m->Montes(0)->Count()) > 0; ++passo) {
        TCarta* topo = m->Montes(0)->Topo();
        if (jogo.Jogavel(topo)) {
            jogo.ParaFundacao(topo);
        } else if (m->Fechadas()->Count() > 0) {
            TCarta* virada = m->Fechadas()->Topo();
            // The point wanders over the top card, x 40 to 79 and y 20 to 109.
            m.Clicar({40 + passo % 40, 20 + passo % 90});
            ASSERT_EQ(virada->Monte(), m->Montes(0));
        } else {
            const int n = m->Montes(0)->Count();
            m.Clicar({50, 60});
            ASSERT_EQ(m->Fechadas()->Count(), n);
            ++viradas;
        }
        ASSERT_TRUE(MesaConsistente(*m, true));
        if (HasFatalFailure())
            return;
    }
    // One pass cannot do: the two of clubs is turned before its ace, and the five of spades has
    // buried it by the time the ace comes.
    EXPECT_GE(viradas, 1);
    ASSERT_EQ(m.NasFundacoes(), 24);

    bool reiMovido = false;
    for (int passo = 0; passo < 200 && m.NasFundacoes() < 52; ++passo) {
        bool jogou = false;
        for (int k = 1; k <= 7 && !jogou; ++k) {
            TMonte* col = m->Montes(k);
            TCarta* t = col->Topo();
            // Tested before Jogavel, because a king left alone may already be due on its
            // foundation and would go there without ever visiting the empty column.
            if (!reiMovido && t && col->Count() == 1 && t->Ordem() == 13 && k <= 4) {
                m.ArrastarCentro(t, m->Montes(5)->PontoAlvo(), 3);
                ASSERT_EQ(t->Monte(), m->Montes(5));
                ASSERT_EQ(t->Top(), 135);
                reiMovido = jogou = true;
            } else if (jogo.Jogavel(t)) {
                jogo.ParaFundacao(t);
                jogou = true;
            }
            if (HasFatalFailure())
                return;
        }
        ASSERT_TRUE(jogou) << Descrever(*m);
    }
    EXPECT_TRUE(reiMovido);
    ASSERT_EQ(m.NasFundacoes(), 52);
    for (int i = 8; i <= 11; ++i) {
        const TMonte* f = m->Montes(i);
        ASSERT_EQ(f->Count(), 13);
        for (int r = 0; r < 13; ++r) {
            EXPECT_EQ(f->Cartas(r)->Ordem(), r + 1);
            EXPECT_EQ(f->Cartas(r)->Naipe(), f->Cartas(0)->Naipe());
        }
    }
    EXPECT_TRUE(MesaConsistente(*m, true));
    EXPECT_TRUE(m.Erros.empty());
}

} // namespace
