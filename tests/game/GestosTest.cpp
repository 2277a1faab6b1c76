// Random mouse gestures from seeded deals: clicks of every button, double and triple
// clicks, drags that end anywhere (outside the window too, as a grabbed mouse delivers
// them), stray presses and releases. After each gesture the table must be whole, and once
// no button is held every card must lie where its pile puts it.

#include "MesaTestSupport.h"

#include "Monte.h"

#include <QCoreApplication>

#include <deque>
#include <random>

using namespace mesa;

namespace {

// One seeded random player for one table. Apertar, Mover and Soltar wrap the table's mouse calls:
// each writes its step into Atual, and the two button calls also keep Seguros up to date. Each
// draw comes from the one Rng, so adding, dropping or reordering a draw changes all the gestures
// after it for a given seed.
class TGestos {
public:
    TGestos(TMesa& m, std::uint32_t semente) : M(m), Rng(semente) {}

    // Both ends are included. The standard leaves the mapping from generator output to range to
    // the library, so the same seed may play other gestures under another standard library.
    int Num(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(Rng); }
    bool Chance(int porCento) { return Num(0, 99) < porCento; }

    Qt::MouseButton Botao()
    {
        const int r = Num(0, 99);
        return r < 70 ? Qt::LeftButton : r < 85 ? Qt::RightButton : Qt::MiddleButton;
    }

    // Each case forces one coordinate off the 682 by 483 client area and lets the other roam, so
    // points beyond the corners come up too.
    QPoint Fora()
    {
        switch (Num(0, 3)) {
        case 0: return {Num(-400, -1), Num(-300, 800)};
        case 1: return {Num(682, 1100), Num(-300, 800)};
        case 2: return {Num(-400, 1100), Num(-300, -1)};
        default: return {Num(-400, 1100), Num(483, 800)};
        }
    }

    QPoint Ponto()
    {
        // One draw picks the kind of point: 15% outside the window, 35% on a card, 25% around a
        // pile's drop point, 5% about the stock, 20% anywhere inside.
        const int r = Num(0, 99);
        if (r < 15)
            return Fora();
        if (r < 50) {
            const TCarta* c = M->Baralho()->Cartas(Num(0, 51));
            // The card may be face down or covered, so the press can meet another card lying over
            // it.
            return {c->Left() + Num(0, Largura), c->Top() + Num(0, Altura)};
        }
        if (r < 75) {
            const std::vector<TMonte*> p = Pilhas(*M);
            const TPoint a = p[static_cast<std::size_t>(Num(0, 12))]->PontoAlvo();
            return {a.X + Num(-50, 50), a.Y + Num(-70, 70)};
        }
        // The edges of the empty stock place and the strip below the stock.
        if (r < 80)
            return {Num(8, 98), Num(3, 132)};
        return {Num(0, 681), Num(0, 482)};
    }

    TCarta* CartaAberta()
    {
        std::vector<TCarta*> abertas;
        for (int i = 0; i < 52; ++i)
            if (M->Baralho()->Cartas(i)->FaceParaCima())
                abertas.push_back(M->Baralho()->Cartas(i));
        // The empty case must be caught first: the range would be 0 to -1, which the distribution
        // does not allow.
        return abertas.empty() ? nullptr : abertas[static_cast<std::size_t>(Num(0, static_cast<int>(abertas.size()) - 1))];
    }

    static std::string Txt(QPoint p) { return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")"; }
    static std::string Txt(Qt::MouseButton b)
    {
        return b == Qt::LeftButton ? "L" : b == Qt::RightButton ? "R" : "M";
    }

    void Apertar(QPoint p, Qt::MouseButton b)
    {
        Anotar("press " + Txt(b) + Txt(p));
        M.Apertar(p, b);
        Seguros.insert(b);
    }
    void Mover(QPoint p)
    {
        Anotar("move " + Txt(p));
        M.Mover(p);
    }
    void Soltar(QPoint p, Qt::MouseButton b)
    {
        Anotar("release " + Txt(b) + Txt(p));
        M.Soltar(p, b);
        // Erasing a button that was not held does nothing, so stray releases may come through here
        // too.
        Seguros.erase(b);
    }

    void Gesto()
    {
        Atual.clear();
        const int tipo = Num(0, 99);
        if (tipo < 15) {
            const QPoint p = Ponto();
            const Qt::MouseButton b = Botao();
            Apertar(p, b);
            Soltar(p, b);
        } else if (tipo < 30) {
            const QPoint p = Ponto();
            const Qt::MouseButton b = Chance(85) ? Qt::LeftButton : Botao();
            if (b == Qt::LeftButton && Chance(40)) {
                // At a player's pace, so the window system pairs the presses up itself.
                const int vezes = Num(2, 4);
                Anotar("quick clicks x" + std::to_string(vezes) + Txt(p));
                // This goes straight to the table, so Seguros is not touched, and the return skips
                // the random release of held buttons at the end.
                M.ClicarRapido(p, vezes);
                return;
            }
            Anotar("dclick " + Txt(b) + Txt(p));
            M.ClicarDuplo(p, b);
            if (Chance(40)) { // a third press
                Apertar(p, b);
                Soltar(p, b);
            }
        } else if (tipo < 50) {
            const Qt::MouseButton b = Botao();
            Apertar(Ponto(), b);
            for (int n = Num(1, 6); n > 0; --n)
                Mover(Chance(70) ? Ponto() : Fora());
            Soltar(Chance(80) ? Ponto() : Fora(), b);
        } else if (tipo < 70) {
            // A purposeful drag of a face-up card towards a pile's drop point.
            TCarta* c = CartaAberta();
            if (!c)
                return;
            const std::vector<TMonte*> p = Pilhas(*M);
            const TPoint a = p[static_cast<std::size_t>(Num(0, 12))]->PontoAlvo();
            const QPoint de = TMesa::PontoVisivel(c);
            // The pointer travels as far as the card must for its point 43 right of and 60 below
            // its corner to reach the drop point, give or take 40 and 60 pixels. A card at (10,
            // 135) and a drop point of (149, 65) give, without the spread, 96 right and 130 up.
            const QPoint para = de + QPoint(a.X + Num(-40, 40) - (c->Left() + 43), a.Y + Num(-60, 60) - (c->Top() + 60));
            const Qt::MouseButton b = Chance(85) ? Qt::LeftButton : Botao();
            Apertar(de, b);
            const int passos = Num(1, 5);
            // Multiplying before dividing makes the last step land exactly on the release point: a
            // way of (96, -130) in two steps goes through (48, -65).
            for (int i = 1; i <= passos; ++i)
                Mover(de + (para - de) * i / passos);
            Soltar(para, b);
        } else if (tipo < 82) {
            TCarta* c = CartaAberta();
            if (!c)
                return;
            const QPoint p = TMesa::PontoVisivel(c);
            Anotar("dclick on " + Nome(c) + Txt(p));
            M.ClicarDuplo(p);
            if (Chance(25)) {
                Apertar(p, Qt::LeftButton);
                Soltar(p, Qt::LeftButton);
            }
        } else if (tipo < 90) {
            // Two buttons in one gesture, released in either order.
            const Qt::MouseButton a = Botao();
            Qt::MouseButton b = Botao();
            // The two buttons must differ, or the gesture would press one button twice.
            if (b == a)
                b = a == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
            const QPoint p = Ponto();
            Apertar(p, a);
            Mover(Ponto());
            Apertar(Ponto(), b);
            Mover(Ponto());
            if (Chance(50)) {
                Soltar(Ponto(), a);
                Soltar(Ponto(), b);
            } else {
                Soltar(Ponto(), b);
                Soltar(Ponto(), a);
            }
        } else {
            // Stray events: a press left held, a release without its press, a bare move.
            switch (Num(0, 2)) {
            case 0: Apertar(Ponto(), Botao()); break;
            case 1: Soltar(Ponto(), Botao()); break;
            default: Mover(Chance(50) ? Ponto() : Fora()); break;
            }
        }
        // Held buttons come up again sooner or later.
        if (!Seguros.empty() && Chance(50)) {
            // Soltar erases from Seguros, which would invalidate the iterator of a loop running
            // over the set itself.
            const std::set<Qt::MouseButton> s = Seguros;
            for (Qt::MouseButton b : s)
                Soltar(Ponto(), b);
        }
    }

    void Anotar(const std::string& s)
    {
        Atual += s + "; ";
    }
    // Call once after each Gesto and before Recentes, otherwise the gesture that broke the table
    // is missing from the report. The last 12 are kept, oldest first.
    void Fechar()
    {
        Historico.push_back(Atual);
        if (Historico.size() > 12)
            Historico.pop_front();
    }
    std::string Recentes() const
    {
        std::string r;
        for (const std::string& h : Historico)
            r += "  " + h + "\n";
        return r;
    }

    // Held by reference, so the table must outlive this object.
    TMesa& M;
    std::mt19937 Rng;
    std::set<Qt::MouseButton> Seguros;
    std::string Atual;
    std::deque<std::string> Historico;
};

TEST(Gestos, RandomGesturesKeepTheTableWhole)
{
    constexpr int Partidas = 5;
    constexpr int GestosPorPartida = 1000;
    int mudaram = 0;
    int naFundacao = 0;
    int menus = 0;
    for (int partida = 0; partida < Partidas; ++partida) {
        SCOPED_TRACE("deal " + std::to_string(partida));
        TMesa m(1000 + static_cast<std::uint64_t>(partida));
        TGestos g(m, 77u + static_cast<std::uint32_t>(partida));
        for (int i = 0; i < GestosPorPartida; ++i) {
            const std::string antes = Descrever(*m);
            g.Gesto();
            g.Fechar();
            // Compares the table before and after the whole gesture, so a card dragged out and
            // back does not count.
            if (Descrever(*m) != antes)
                ++mudaram;
            // While a button is held a card may be in mid-drag, so its place is checked only when
            // Seguros is empty.
            const ::testing::AssertionResult r = MesaConsistente(*m, g.Seguros.empty());
            ASSERT_TRUE(r) << "after gesture " << i << ", the last ones:\n" << g.Recentes();
            ASSERT_TRUE(m.Erros.empty()) << m.Erros.front().toStdString() << "\n" << g.Recentes();
            if (i % 25 == 0)
                QCoreApplication::processEvents();
        }
        // Buttons still held at the end must come up before the strict check below, which expects
        // each card in its place.
        for (Qt::MouseButton b : std::set<Qt::MouseButton>(g.Seguros))
            m.Soltar({300, 100}, b);
        EXPECT_TRUE(MesaConsistente(*m, true));
        naFundacao = std::max(naFundacao, m.NasFundacoes());
        menus += m.MenusAbertos;
    }
    std::cout << "[ gestures ] " << mudaram << " of " << Partidas * GestosPorPartida
              << " random gestures changed the table, best deal reached " << naFundacao
              << " cards on the foundations, " << menus << " popup menus\n";
    // The gestures must have played, not just poked: cards reached the foundations, and
    // the table changed after one gesture in twenty at least.
    EXPECT_GT(naFundacao, 0);
    // With 5 deals of 1000 gestures the bound is 250, so at least 251 must change the table.
    EXPECT_GT(mudaram, Partidas * GestosPorPartida / 20);
    EXPECT_GT(menus, 0);
}

} // namespace
