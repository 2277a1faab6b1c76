// A seeded random walk of a player's actions (drags near and far, double clicks, the stock,
// the keys, Undo, Restart) on the real window, checked after every action against a little
// model of the rules written here from the rules alone: where the cards lie, how piles take
// them, what a drop near a pile means, and what the undo stack keeps.

#include "MesaTestSupport.h"

#include "Monte.h"
#include "StackStrings.h"
#include "StringList.h"
#include "support/Posicoes.h"

#include <array>
#include <random>

using namespace mesa;

namespace {

// ---- the model: piles as card codes, bottom first ----

struct TCartaM {
    std::string Codigo;
    bool Aberta = false;
    int Ordem() const { return std::stoi(Codigo.substr(0, 1), nullptr, 16); }
    int Naipe() const { return Codigo[1] - '0'; }
    bool Vermelha() const { return Naipe() == 1 || Naipe() == 2; }
};
using TPilhaM = std::vector<TCartaM>;

// 0 the stock, 1 the waste, 2..8 columns 1..7, 9..12 foundations 1..4: after the stock, the
// window's own pile numbers plus one.
constexpr int Estoque = 0, Descarte = 1, Coluna1 = 2, Fundacao1 = 9, Pilhas = 13;
bool EhColunaM(int p) { return p >= Coluna1 && p < Fundacao1; }
bool EhFundacaoM(int p) { return p >= Fundacao1; }

struct TModelo {
    std::array<TPilhaM, Pilhas> P;

    static TModelo Ler(const TStringList& L)
    {
        TModelo m;
        auto codigos = [](const std::string& s, bool aberta) {
            TPilhaM p;
            for (std::size_t i = 0; i + 1 < s.size(); i += 2)
                p.push_back({s.substr(i, 2), aberta});
            return p;
        };
        m.P[Estoque] = codigos(L[1].toStdString(), false);
        m.P[Descarte] = codigos(L[2].toStdString(), true);
        for (int i = 0; i < 7; ++i) {
            const std::string linha = L[3 + i].toStdString();
            const auto h = linha.find('#');
            m.P[Coluna1 + i] = codigos(linha.substr(0, h), false);
            for (const TCartaM& c : codigos(linha.substr(h + 1), true))
                m.P[Coluna1 + i].push_back(c);
        }
        for (int i = 0; i < 4; ++i)
            m.P[Fundacao1 + i] = codigos(L[10 + i].toStdString(), true);
        return m;
    }
    std::vector<std::string> Escrever() const
    {
        std::vector<std::string> l{"0"};
        auto todas = [](const TPilhaM& p) {
            std::string s;
            for (const TCartaM& c : p)
                s += c.Codigo;
            return s;
        };
        l.push_back(todas(P[Estoque]));
        l.push_back(todas(P[Descarte]));
        for (int i = 0; i < 7; ++i) {
            std::string fechadas, abertas;
            bool viu = false;
            for (const TCartaM& c : P[Coluna1 + i]) {
                viu = viu || c.Aberta;
                (viu ? abertas : fechadas) += c.Codigo;
            }
            l.push_back(fechadas + "#" + abertas);
        }
        for (int i = 0; i < 4; ++i)
            l.push_back(todas(P[Fundacao1 + i]));
        return l;
    }

    bool Aceita(int p, int origem, int indice) const
    {
        const TCartaM& c = P[origem][indice];
        const TPilhaM& alvo = P[p];
        if (EhColunaM(p)) {
            if (alvo.empty())
                return c.Ordem() == 13;
            return c.Vermelha() != alvo.back().Vermelha() && c.Ordem() == alvo.back().Ordem() - 1;
        }
        if (alvo.empty())
            return c.Ordem() == 1;
        return c.Naipe() == alvo.back().Naipe() && c.Ordem() == alvo.back().Ordem() + 1 &&
            indice + 1 == static_cast<int>(P[origem].size());
    }
    // A foundation takes the card alone; a column takes it with everything above it. A
    // column that loses cards shows its new top card.
    void Mover(int origem, int indice, int p)
    {
        if (origem == p)
            return;
        TPilhaM& de = P[origem];
        const auto fim = EhFundacaoM(p) ? de.begin() + indice + 1 : de.end();
        for (auto it = de.begin() + indice; it != fim; ++it)
            P[p].push_back({it->Codigo, true});
        de.erase(de.begin() + indice, fim);
        if (EhColunaM(origem) && !de.empty())
            de.back().Aberta = true;
    }
    void Virar()
    {
        TCartaM c = P[Estoque].back();
        P[Estoque].pop_back();
        c.Aberta = true;
        P[Descarte].push_back(c);
    }
    void Voltar()
    {
        while (!P[Descarte].empty()) {
            TCartaM c = P[Descarte].back();
            P[Descarte].pop_back();
            c.Aberta = false;
            P[Estoque].push_back(c);
        }
    }

    // ---- where the table lays things, for the nearness of a drop ----
    static TPoint Lugar(int p)
    {
        if (p == Estoque)
            return {10, 5};
        if (p == Descarte)
            return {106, 5};
        if (EhColunaM(p))
            return {10 + 96 * (p - Coluna1), 135};
        return {10 + 96 * (p - Fundacao1 + 3), 5};
    }
    // The centre of the pile's top card, or of its empty slot.
    TPoint Alvo(int p) const
    {
        TPoint l = Lugar(p);
        if (EhColunaM(p))
            for (std::size_t i = 0; i + 1 < P[p].size(); ++i)
                l.Y += P[p][i].Aberta ? 18 : 3;
        return {l.X + 43, l.Y + 60};
    }
};

bool Perto(TPoint a, TPoint b) { return std::abs(a.X - b.X) < 60 && std::abs(a.Y - b.Y) < 90; }

std::vector<std::string> Linhas(const TfrmTolvena& f)
{
    TStringList L;
    f.EscreverPosicao(L);
    std::vector<std::string> v;
    for (int i = 0; i < L.Count(); ++i)
        v.push_back(L[i].toStdString());
    return v;
}

TMonte* MonteDe(const TfrmTolvena& f, int p) { return p == Estoque ? f.Fechadas() : f.Montes(p - 1); }
// The keyboard cursor's place of a pile: the stock, the waste, the foundations, the columns.
int LugarDe(int p)
{
    if (p <= Descarte)
        return p;
    return EhFundacaoM(p) ? lgFundacao1 + p - Fundacao1 : lgColuna1 + p - Coluna1;
}

class TPasseio {
public:
    TPasseio(TMesa& m, std::uint64_t semente) : m(m), FAleatorio(semente)
    {
        while (m->Desfazer()->Pop()) {
        }
        m->GuardarInicio();
        TStringList L;
        m->EscreverPosicao(L);
        FInicio = TModelo::Ler(L);
        FModelo = FInicio;
        FLimite = m->Desfazer()->Limite();
        for (int i = 0; i < 4; ++i)
            FFundacaoEmOrdem[i] = EmOrdem(FInicio.P[Fundacao1 + i]);
    }

    void Andar(int passos)
    {
        for (int i = 0; i < passos; ++i) {
            const std::string feito = UmPasso();
            ASSERT_TRUE(MesaConsistente(*m, true)) << "passo " << i << ": " << feito;
            ASSERT_EQ(Linhas(*m), FModelo.Escrever()) << "passo " << i << ": " << feito;
            for (int f = 0; f < 4; ++f)
                ASSERT_TRUE(!FFundacaoEmOrdem[f] || EmOrdem(*m->Montes(8 + f))) << "passo " << i << ": " << feito;
        }
        // A walk that hardly moves a card would prove little.
        EXPECT_GT(FMudancas, passos / 10);
    }

private:
    static bool EmOrdem(const TMonte& f)
    {
        for (int i = 0; i < f.Count(); ++i)
            if (f.Cartas(i)->Ordem() != i + 1 || f.Cartas(i)->Naipe() != f.Cartas(0)->Naipe())
                return false;
        return true;
    }
    static bool EmOrdem(const TPilhaM& p)
    {
        for (std::size_t i = 0; i < p.size(); ++i)
            if (p[i].Ordem() != static_cast<int>(i) + 1 || p[i].Naipe() != p[0].Naipe())
                return false;
        return true;
    }
    int Sorteio(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FAleatorio); }
    void Guardar()
    {
        ++FMudancas;
        FDesfazer.push_back(FModelo);
        if (static_cast<int>(FDesfazer.size()) > FLimite)
            FDesfazer.erase(FDesfazer.begin());
    }
    TCarta* CartaDe(int p, int i) const { return MonteDe(*m, p)->Cartas(i); }

    // A face-up card that the mouse can reach: a column's, or the top of the waste or of a
    // foundation.
    bool EscolherCarta(int& p, int& i)
    {
        std::vector<std::pair<int, int>> v;
        for (int q = Descarte; q < Pilhas; ++q) {
            const auto& pilha = FModelo.P[q];
            for (int k = 0; k < static_cast<int>(pilha.size()); ++k)
                if (pilha[k].Aberta && (EhColunaM(q) || k + 1 == static_cast<int>(pilha.size())))
                    v.push_back({q, k});
        }
        if (v.empty())
            return false;
        std::tie(p, i) = v[static_cast<std::size_t>(Sorteio(static_cast<int>(v.size())))];
        return true;
    }
    // Half the time a pile that takes the card, if any does; otherwise any pile.
    int EscolherAlvo(int p, int i)
    {
        std::vector<int> aceitam;
        for (int q = Coluna1; q < Pilhas; ++q)
            if (FModelo.Aceita(q, p, i))
                aceitam.push_back(q);
        if (!aceitam.empty() && Sorteio(2))
            return aceitam[static_cast<std::size_t>(Sorteio(static_cast<int>(aceitam.size())))];
        return Coluna1 + Sorteio(Pilhas - Coluna1);
    }
    // The first foundation, then the first column, that takes the card.
    bool Levar(int p, int i, const std::function<bool(int)>& Perto)
    {
        for (int q : {9, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8})
            if (Perto(q) && FModelo.Aceita(q, p, i)) {
                Guardar();
                FModelo.Mover(p, i, q);
                return true;
            }
        return false;
    }
    std::string UmPasso()
    {
        const int r = Sorteio(100);
        int p = 0, i = 0;
        if (r < 16) {
            if (!FModelo.P[Estoque].empty()) {
                m.Clicar(TMesa::PontoVisivel(MonteDe(*m, Estoque)->Topo()));
                Guardar();
                FModelo.Virar();
                return "virar";
            }
            m.Clicar({50, 60});
            if (!FModelo.P[Descarte].empty()) {
                Guardar();
                FModelo.Voltar();
            }
            return "voltar o descarte";
        }
        if (r < 46 && EscolherCarta(p, i)) {
            // Near a pile, or anywhere on the table; the cards above follow the dragged one.
            const bool longe = r >= 38;
            const int alvo = EscolherAlvo(p, i);
            const TPoint d = longe ? TPoint{43 + Sorteio(600), 60 + Sorteio(360)} : FModelo.Alvo(alvo);
            const int acima = static_cast<int>(FModelo.P[p].size()) - 1 - i;
            m.ArrastarCentro(CartaDe(p, i), d);
            Levar(p, i, [&](int q) {
                return Perto(d, q == p ? TPoint{d.X, d.Y + 18 * acima} : FModelo.Alvo(q));
            });
            return "arrastar " + std::to_string(p) + ":" + std::to_string(i) + " para (" +
                std::to_string(d.X) + "," + std::to_string(d.Y) + ")";
        }
        if (r < 66) {
            // Any card of a column or a top card, face-down ones too, which do nothing.
            std::vector<std::pair<int, int>> v;
            for (int q = Descarte; q < Pilhas; ++q)
                for (int k = 0; k < static_cast<int>(FModelo.P[q].size()); ++k)
                    if (EhColunaM(q) || k + 1 == static_cast<int>(FModelo.P[q].size()))
                        v.push_back({q, k});
            if (v.empty())
                return "nada";
            std::tie(p, i) = v[static_cast<std::size_t>(Sorteio(static_cast<int>(v.size())))];
            m.ClicarDuplo(TMesa::PontoVisivel(CartaDe(p, i)));
            if (FModelo.P[p][i].Aberta)
                Levar(p, i, [](int) { return true; });
            return "clique duplo " + std::to_string(p) + ":" + std::to_string(i);
        }
        if (r < 78 && EscolherCarta(p, i)) {
            // Space picks the card up, Space on another pile drops it there or beeps, Escape
            // then puts it back; Space on its own pile puts it back too, with no snapshot.
            const int alvo = EscolherAlvo(p, i);
            m.IrPara(LugarDe(p));
            m.Escolher(CartaDe(p, i));
            m.Tecla(Qt::Key_Space);
            m.IrPara(LugarDe(alvo));
            m.Tecla(Qt::Key_Space);
            if (alvo != p && !Levar(p, i, [alvo](int q) { return q == alvo; }))
                m.Tecla(Qt::Key_Escape);
            return "espaco " + std::to_string(p) + ":" + std::to_string(i) + " para " + std::to_string(alvo);
        }
        if (r < 86) {
            // Enter on a card does what a double click does; on the stock, it turns.
            if (Sorteio(3) == 0 || !EscolherCarta(p, i)) {
                m.IrPara(LugarDe(Estoque));
                m.Tecla(Qt::Key_Return);
                if (!FModelo.P[Estoque].empty()) {
                    Guardar();
                    FModelo.Virar();
                } else if (!FModelo.P[Descarte].empty()) {
                    Guardar();
                    FModelo.Voltar();
                }
                return "enter no estoque";
            }
            m.IrPara(LugarDe(p));
            m.Escolher(CartaDe(p, i));
            m.Tecla(Qt::Key_Return);
            Levar(p, i, [](int) { return true; });
            return "enter " + std::to_string(p) + ":" + std::to_string(i);
        }
        if (r < 98) {
            m.Tecla(Qt::Key_Z, Qt::ControlModifier);
            if (!FDesfazer.empty()) {
                FModelo = FDesfazer.back();
                FDesfazer.pop_back();
            }
            return "desfazer";
        }
        m.Tecla(Qt::Key_I, Qt::ControlModifier);
        Guardar();
        FModelo = FInicio;
        return "reiniciar";
    }

    TMesa& m;
    std::mt19937_64 FAleatorio;
    TModelo FInicio, FModelo;
    std::vector<TModelo> FDesfazer;
    int FLimite = 0;
    int FMudancas = 0;
    std::array<bool, 4> FFundacaoEmOrdem{};
};

// A position in play, with an ace of hearts under the queen of diamonds on column 2.
const QStringList AsSoterrado = [] {
    QStringList l = posicoes::Base;
    l[3] = "#";
    l[4] = "D1#12C1";
    return l;
}();

struct TInicio {
    const char* Nome;
    std::uint64_t Semente;
    const QStringList* Posicao; // null: the deal of the seed
    bool Conhecida = false;
};

void PrintTo(const TInicio& i, std::ostream* os) { *os << i.Nome; }

class PasseioAleatorio : public ::testing::TestWithParam<TInicio> {};

TEST_P(PasseioAleatorio, AJanelaFazOQueAsRegrasDizem)
{
    TMesa m(GetParam().Semente);
    if (GetParam().Conhecida)
        PorPartidaConhecida(m);
    if (GetParam().Posicao)
        m->LerPosicao(posicoes::Lista(*GetParam().Posicao));
    TPasseio passeio(m, GetParam().Semente * 7919);
    passeio.Andar(1000);
}

INSTANTIATE_TEST_SUITE_P(Posicoes, PasseioAleatorio,
                         ::testing::Values(TInicio{"Distribuicao1", 1, nullptr}, TInicio{"Distribuicao2", 2, nullptr},
                                           TInicio{"Distribuicao3", 3, nullptr},
                                           TInicio{"PartidaConhecida", 4, nullptr, true},
                                           TInicio{"Jogada", 5, &posicoes::Jogada},
                                           TInicio{"AsSoterrado", 6, &AsSoterrado}),
                         [](const auto& info) { return std::string(info.param.Nome); });

} // namespace
