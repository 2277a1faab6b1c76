// Keyboard play on the window, with Qt's own key events: the cursor's moves over a real
// table, picks and drops, the stock, and a whole game played without the mouse.

#include "MesaTestSupport.h"

#include "Monte.h"
#include "StackStrings.h"
#include "StringList.h"
#include "support/Posicoes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <random>

using namespace mesa;

namespace {

// A table driven by keys, which counts the beeps and records what each key did.
class TMesaTeclado : public TMesa {
public:
    explicit TMesaTeclado(std::uint64_t Semente = 1, bool Deslizar = false) : TMesa(Semente, Deslizar)
    {
        FBipeAnterior = SetBeepHook([this] { ++Bipes; });
        F->SetAfterJogadaTeclado([this](TObject*, const TJogadaTeclado& j) { Jogadas.push_back(j); });
        F->SetAfterCursor([this](TObject*) { ++AvisosCursor; });
    }
    ~TMesaTeclado() { SetBeepHook(std::move(FBipeAnterior)); }

    void Carregar(const QStringList& Linhas)
    {
        TStringList L;
        for (const QString& s : Linhas)
            L.Add(s);
        F->LerPosicao(L);
    }

    int Bipes = 0;
    int AvisosCursor = 0;
    std::vector<TJogadaTeclado> Jogadas;

private:
    TBeepHook FBipeAnterior;
};

int LugarDaColuna(int n)
{
    return lgColuna1 + n - 1;
}
int LugarDaFundacao(int n)
{
    return lgFundacao1 + n - 1;
}

QStringList Texto(const TfrmTolvena& f)
{
    TStringList L;
    f.EscreverPosicao(L);
    QStringList r;
    for (int i = 0; i < L.Count(); ++i)
        r << L[i];
    return r;
}

// The undo stack, newest first; emptied on the way.
std::vector<QStringList> EsvaziarDesfazer(const TfrmTolvena& f)
{
    std::vector<QStringList> v;
    while (std::unique_ptr<TStringList> L = f.Desfazer()->Pop()) {
        QStringList r;
        for (int i = 0; i < L->Count(); ++i)
            r << (*L)[i];
        v.push_back(r);
    }
    return v;
}

QByteArray Salvo(TfrmTolvena& f, const QString& Nome)
{
    f.SalvarArquivo(Nome);
    QFile arquivo(Nome);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    return arquivo.readAll();
}

TEST(Teclado, FirstTabGoesFromTheStockToTheWasteAndShowsTheCursor)
{
    TMesaTeclado m;
    EXPECT_EQ(m->Cursor().Lugar, lgFechadas);
    EXPECT_FALSE(m->CursorVisivel());
    EXPECT_TRUE(m->FocusFrame().IsEmpty());
    m.Tecla(Qt::Key_Tab);
    EXPECT_EQ(m->Cursor().Lugar, lgAbertas);
    EXPECT_TRUE(m->CursorVisivel());
    EXPECT_EQ(m->FocusFrame(), Bounds(106, 5, Largura, Altura));
    // Shift+Tab arrives as its own key; both spellings go back.
    m.Tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(m->Cursor().Lugar, lgFechadas);
    m.Tecla(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(m->Cursor().Lugar, LugarDaColuna(7));
    // A press on the table hides it; the next key shows it where it was.
    m.Clicar({250, 70});
    EXPECT_FALSE(m->CursorVisivel());
    EXPECT_TRUE(m->FocusFrame().IsEmpty());
    m.Tecla(Qt::Key_Left);
    EXPECT_EQ(m->Cursor().Lugar, LugarDaColuna(6));
    EXPECT_TRUE(m->CursorVisivel());
}

TEST(Teclado, FrameSurroundsTheChosenRunAndThePickedCardsAreTinted)
{
    TMesaTeclado m;
    m.Limpar();
    m.Por(m.Carta("K", npPaus), m->Montes(3), false);
    m.Por(m.Carta("9", npCopas), m->Montes(3));
    m.Por(m.Carta("8", npEspadas), m->Montes(3));
    m.Por(m.Carta("7", npOuro), m->Montes(3));
    m->EsconderCursor();
    m.IrPara(LugarDaColuna(3));
    const TRect topo = m.Carta("7", npOuro)->BoundsRect();
    EXPECT_EQ(m->FocusFrame(), topo);
    m.Tecla(Qt::Key_Up);
    m.Tecla(Qt::Key_Up);
    EXPECT_EQ(m->CartaDoCursor(), m.Carta("9", npCopas));
    const TRect corrida {topo.Left, m.Carta("9", npCopas)->Top(), topo.Right, topo.Bottom};
    EXPECT_EQ(m->FocusFrame(), corrida);
    // No deeper face-up card: Up leaves the column for the waste above it.
    m.Tecla(Qt::Key_Up);
    EXPECT_EQ(m->Cursor().Lugar, lgAbertas);
    m.Tecla(Qt::Key_Down);
    m.Tecla(Qt::Key_Right);
    EXPECT_EQ(m->Cursor().Lugar, LugarDaColuna(3));
    m.Tecla(Qt::Key_Up);
    m.Tecla(Qt::Key_Space);
    EXPECT_EQ(m->Pegada(), m.Carta("8", npEspadas));
    ASSERT_EQ(m->Highlights().size(), 1u);
    EXPECT_EQ(
        m->Highlights()[0], (TRect {topo.Left, m.Carta("8", npEspadas)->Top(), topo.Right, topo.Bottom}));
    m.Tecla(Qt::Key_Escape);
    EXPECT_EQ(m->Pegada(), nullptr);
    EXPECT_TRUE(m->Highlights().empty());
    ASSERT_FALSE(m.Jogadas.empty());
    EXPECT_EQ(m.Jogadas.back().Ato, TAtoTeclado::atDevolver);
    EXPECT_EQ(m.Jogadas.back().Quantas, 2);
}

// The same moves, made with the mouse on one table and the keys on another, from a game
// under way: a single card and a run between columns, a double click, the stock turned
// and turned back. Positions, saved files and undo steps must agree byte for byte.
TEST(Teclado, KeysAndMouseMakeTheSameFilesAndUndoSteps)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TMesaTeclado rato, teclas;
    rato.Carregar(posicoes::Jogada);
    teclas.Carregar(posicoes::Jogada);
    ASSERT_EQ(Texto(*rato), Texto(*teclas));

    // Ten of hearts from column 4 onto the jack of spades of column 6.
    rato.ArrastarCentro(rato.Carta("10", npCopas), rato->Montes(6)->PontoAlvo());
    teclas.IrPara(LugarDaColuna(4));
    teclas.Tecla(Qt::Key_Space);
    teclas.Tecla(Qt::Key_Right);
    teclas.Tecla(Qt::Key_Right);
    teclas.Tecla(Qt::Key_Return);
    ASSERT_EQ(teclas.Carta("10", npCopas)->Monte(), teclas->Montes(6));
    EXPECT_EQ(teclas->Cursor().Lugar, LugarDaColuna(6));
    // The queen of spades turned up under it; a double click sends it to a king.
    rato.ClicarDuplo(TMesa::PontoVisivel(rato.Carta("Q", npEspadas)));
    teclas.Tecla(Qt::Key_Left);
    teclas.Tecla(Qt::Key_Left);
    teclas.Tecla(Qt::Key_Return);
    ASSERT_EQ(teclas.Carta("Q", npEspadas)->Monte(), teclas->Montes(1));
    // The run of jack of spades and ten of hearts onto the queen of diamonds.
    rato.ArrastarCentro(rato.Carta("J", npEspadas), rato->Montes(2)->PontoAlvo());
    teclas.IrPara(LugarDaColuna(6));
    teclas.Escolher(teclas.Carta("J", npEspadas));
    teclas.Tecla(Qt::Key_Space);
    teclas.IrPara(LugarDaColuna(2));
    teclas.Tecla(Qt::Key_Space);
    ASSERT_EQ(teclas.Carta("10", npCopas)->Monte(), teclas->Montes(2));
    // The whole stock turned, then the waste back onto it.
    for (int i = 0; i < 11; ++i)
        rato.Clicar({50, 60});
    teclas.IrPara(lgFechadas);
    for (int i = 0; i < 11; ++i)
        teclas.Tecla(i % 2 ? Qt::Key_Return : Qt::Key_Space);
    EXPECT_EQ(rato->Fechadas()->Count(), 15);

    EXPECT_EQ(Texto(*teclas), Texto(*rato));
    EXPECT_EQ(Salvo(*teclas, pasta.filePath("teclas.tvn")), Salvo(*rato, pasta.filePath("rato.tvn")));
    EXPECT_EQ(teclas.Bipes, 0);
    ASSERT_TRUE(MesaConsistente(*teclas, true));
    const std::vector<QStringList> passos = EsvaziarDesfazer(*teclas);
    EXPECT_EQ(passos.size(), 1u + 3u + 11u);
    EXPECT_EQ(passos, EsvaziarDesfazer(*rato));
}

// The known position of the game played with the mouse (PartidaTest), played to the end
// with keys alone: runs between columns, the stock and its turn-over, picks and drops and
// Enter's double click onto the foundations, a king into an emptied column.
TEST(Teclado, KnownPositionIsPlayedToTheEndFromTheKeyboardAlone)
{
    TMesaTeclado m;
    PorPartidaConhecida(m);
    ASSERT_TRUE(MesaConsistente(*m, true));

    // The sevens onto the eights of the other colour; the first with the arrows alone.
    m.Tecla(Qt::Key_Down);
    for (int i = 0; i < 4; ++i)
        m.Tecla(Qt::Key_Right);
    ASSERT_EQ(m->Cursor().Lugar, LugarDaColuna(5));
    m.Tecla(Qt::Key_Space);
    for (int i = 0; i < 4; ++i)
        m.Tecla(Qt::Key_Left);
    m.Tecla(Qt::Key_Space);
    ASSERT_EQ(m.Carta("7", npCopas)->Monte(), m->Montes(1));
    for (const auto& [de, para] : std::vector<std::pair<int, int>> {{6, 2}, {7, 3}, {7, 4}}) {
        m.IrPara(LugarDaColuna(de));
        m.Tecla(Qt::Key_Space);
        m.IrPara(LugarDaColuna(para));
        m.Tecla(Qt::Key_Space);
        ASSERT_EQ(m->Montes(de)->Count(), de == 7 && para == 3 ? 1 : 0);
    }

    std::map<TNaipe, int> proxima {{npPaus, 1}, {npOuro, 1}, {npCopas, 1}, {npEspadas, 1}};
    std::map<TNaipe, int> fundacaoDe;
    int jogadas = 0;
    auto jogavel = [&](const TCarta* c) {
        return c && c->FaceParaCima() && c->Ordem() == proxima[c->Naipe()];
    };
    // Alternates Enter's double click with a pick dropped on the foundation.
    auto paraFundacao = [&](int lugar, TCarta* c) {
        int destino = fundacaoDe.count(c->Naipe()) ? fundacaoDe[c->Naipe()] : 0;
        for (int i = 1; i <= 4 && !destino; ++i)
            if (m->Montes(7 + i)->Count() == 0)
                destino = i;
        ASSERT_NE(destino, 0);
        m.IrPara(lugar);
        if (jogadas++ % 2) {
            m.Tecla(Qt::Key_Return);
        } else {
            m.Tecla(Qt::Key_Space);
            m.IrPara(LugarDaFundacao(destino));
            m.Tecla(Qt::Key_Space);
        }
        ASSERT_EQ(c->Monte(), m->Montes(7 + destino)) << Nome(c) << '\n' << Descrever(*m);
        fundacaoDe[c->Naipe()] = destino;
        ++proxima[c->Naipe()];
    };
    int viradas = 0;
    for (int passo = 0; passo < 400 && (m->Fechadas()->Count() + m->Montes(0)->Count()) > 0; ++passo) {
        TCarta* topo = m->Montes(0)->Topo();
        if (jogavel(topo)) {
            paraFundacao(lgAbertas, topo);
        } else {
            m.IrPara(lgFechadas);
            viradas += m->Fechadas()->Count() == 0;
            m.Tecla(passo % 2 ? Qt::Key_Return : Qt::Key_Space);
        }
        ASSERT_TRUE(MesaConsistente(*m, true));
        if (HasFatalFailure())
            return;
    }
    EXPECT_GE(viradas, 1);
    ASSERT_EQ(m.NasFundacoes(), 24);

    bool reiMovido = false;
    for (int passo = 0; passo < 200 && m.NasFundacoes() < 52; ++passo) {
        bool jogou = false;
        for (int k = 1; k <= 7 && !jogou; ++k) {
            TCarta* t = m->Montes(k)->Topo();
            if (!reiMovido && t && m->Montes(k)->Count() == 1 && t->Ordem() == 13 && k <= 4) {
                m.IrPara(LugarDaColuna(k));
                m.Tecla(Qt::Key_Space);
                m.IrPara(LugarDaColuna(5));
                m.Tecla(Qt::Key_Return);
                ASSERT_EQ(t->Monte(), m->Montes(5));
                reiMovido = jogou = true;
            } else if (jogavel(t)) {
                paraFundacao(LugarDaColuna(k), t);
                jogou = true;
            }
            if (HasFatalFailure())
                return;
        }
        ASSERT_TRUE(jogou) << Descrever(*m);
        ASSERT_TRUE(MesaConsistente(*m, true));
    }
    EXPECT_TRUE(reiMovido);
    ASSERT_EQ(m.NasFundacoes(), 52);
    EXPECT_EQ(m.Bipes, 0);
    EXPECT_TRUE(m.Erros.empty());
}

TEST(Teclado, DropSlidesWhenSlidingIsOn)
{
    TMesaTeclado m(1, true);
    m.Carregar(posicoes::Jogada);
    int quadros = 0;
    TSleepHook anterior = SetSleepHook([&](unsigned ms) { quadros += ms == 0; });
    // Ten of hearts from column 4 (298, 135) onto column 6's jack, 192 pixels right.
    m.IrPara(LugarDaColuna(4));
    m.Tecla(Qt::Key_Space);
    EXPECT_EQ(quadros, 0);
    m.IrPara(LugarDaColuna(6));
    m.Tecla(Qt::Key_Space);
    SetSleepHook(std::move(anterior));
    EXPECT_EQ(m.Carta("10", npCopas)->Monte(), m->Montes(6));
    EXPECT_GE(quadros, 192);
    EXPECT_TRUE(MesaConsistente(*m, true));
}

TEST(Teclado, CursorFollowsCardsTheMouseTookFromUnderIt)
{
    TMesaTeclado m;
    m.Carregar(posicoes::Jogada);
    m.IrPara(LugarDaColuna(6));
    m.Escolher(m.Carta("K", npEspadas));
    // The mouse takes the jack of spades to column 2: two face-up cards stay in column 6,
    // and the cursor, hidden, rests on the deepest of them, the king.
    m.ArrastarCentro(m.Carta("J", npEspadas), m->Montes(2)->PontoAlvo());
    ASSERT_EQ(m.Carta("J", npEspadas)->Monte(), m->Montes(2));
    EXPECT_EQ(m->Cursor().Profundidade, 1);
    EXPECT_EQ(m->CartaDoCursor(), m.Carta("K", npEspadas));
    m.Tecla(Qt::Key_Down);
    EXPECT_EQ(m->CartaDoCursor(), m.Carta("Q", npCopas));
}

TEST(Teclado, RefusedDropsChangeNothingAndBeep)
{
    TMesaTeclado m;
    m.Carregar(posicoes::Jogada);
    const QStringList antes = Texto(*m);
    const int passos = m->Desfazer()->Count();
    // The king of hearts of column 5 in hand, offered to every other pile.
    m.IrPara(LugarDaColuna(5));
    m.Tecla(Qt::Key_Space);
    ASSERT_EQ(m->Pegada(), m.Carta("K", npCopas));
    int recusas = 0;
    for (int l = 0; l < LugaresNaMesa; ++l) {
        if (l == LugarDaColuna(5))
            continue;
        m.IrPara(l);
        m.Tecla(l % 2 ? Qt::Key_Space : Qt::Key_Return);
        ++recusas;
        EXPECT_EQ(Texto(*m), antes) << l;
        EXPECT_EQ(m->Pegada(), m.Carta("K", npCopas)) << l;
        ASSERT_EQ(m.Jogadas.back().Ato, TAtoTeclado::atRecusar);
        EXPECT_EQ(m.Jogadas.back().Destino, m->MonteDoLugar(l));
    }
    EXPECT_EQ(m.Bipes, recusas);
    EXPECT_EQ(m->Desfazer()->Count(), passos);
    // Space on its own pile puts it back.
    m.IrPara(LugarDaColuna(5));
    m.Tecla(Qt::Key_Space);
    EXPECT_EQ(m->Pegada(), nullptr);
    EXPECT_EQ(m.Jogadas.back().Ato, TAtoTeclado::atDevolver);
    // Enter on a card no pile takes, Space on an empty pile: refused the same way.
    m.Tecla(Qt::Key_Return);
    m.IrPara(LugarDaFundacao(3));
    m.Tecla(Qt::Key_Space);
    EXPECT_EQ(m.Bipes, recusas + 2);
    EXPECT_EQ(Texto(*m), antes);
    EXPECT_EQ(m->Desfazer()->Count(), passos);
    EXPECT_TRUE(MesaConsistente(*m, true));
}

TEST(Teclado, CursorKeepsItsPileThroughRebuildsAndMenuKeysKeepTheirMeaning)
{
    TMesaTeclado m;
    m.Carregar(posicoes::Jogada);
    m.IrPara(LugarDaColuna(6));
    m.Tecla(Qt::Key_Up);
    m.Tecla(Qt::Key_Up);
    ASSERT_EQ(m->CartaDoCursor(), m.Carta("K", npEspadas));
    m.Tecla(Qt::Key_Space);
    ASSERT_NE(m->Pegada(), nullptr);
    // Ctrl+N deals anew: the cursor stays on column 6, clamped to its only face-up card,
    // and the cards in hand are gone with the old table.
    const int avisos = m.AvisosCursor;
    m.Tecla(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m->Cursor().Lugar, LugarDaColuna(6));
    EXPECT_EQ(m->CartaDoCursor(), m->Montes(6)->Topo());
    EXPECT_EQ(m->Pegada(), nullptr);
    EXPECT_TRUE(m->Highlights().empty());
    EXPECT_GT(m.AvisosCursor, avisos);
    EXPECT_EQ(m->FocusFrame(), m->Montes(6)->Topo()->BoundsRect());
    // Ctrl+Z brings the game back, the cursor still on column 6.
    m.Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m->Montes(6)->Count(), 6);
    EXPECT_EQ(m->Cursor().Lugar, LugarDaColuna(6));
    EXPECT_EQ(m->CartaDoCursor(), m.Carta("J", npEspadas));
    // Ctrl+I restarts the deal of Ctrl+N: still column 6.
    m.Tecla(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(m->Montes(6)->Count(), 6);
    EXPECT_EQ(m->Cursor().Lugar, LugarDaColuna(6));
    EXPECT_EQ(m->CartaDoCursor(), m->Montes(6)->Topo());
    EXPECT_EQ(m->FocusFrame(), m->Montes(6)->Topo()->BoundsRect());
    // F5 is the menu's: it toggles sliding, not a pile.
    const bool deslizar = m->DeslisarCartas1()->Checked();
    m.Tecla(Qt::Key_F5);
    EXPECT_NE(m->DeslisarCartas1()->Checked(), deslizar);
    EXPECT_EQ(m->Cursor().Lugar, LugarDaColuna(6));
    // Shift+F10 opens the menu, as before.
    const int menus = m.MenusAbertos;
    m.Tecla(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(m.MenusAbertos, menus + 1);
    EXPECT_TRUE(m.Erros.empty());
}

TEST(Teclado, NoKeyMovesCardsWhileTheMouseHoldsOne)
{
    TMesaTeclado m;
    m.Carregar(posicoes::Jogada);
    const QStringList antes = Texto(*m);
    m.IrPara(LugarDaColuna(4));
    TCarta* c = m.Carta("10", npCopas);
    const QPoint de = TMesa::PontoVisivel(c);
    m.Apertar(de);
    m.Mover(de + QPoint(30, 40));
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Space})
        m.Tecla(k);
    EXPECT_EQ(m->Cursor().Lugar, LugarDaColuna(4));
    EXPECT_EQ(m->Pegada(), nullptr);
    EXPECT_TRUE(m.Jogadas.empty());
    m.Soltar(de);
    EXPECT_EQ(Texto(*m), antes);
    EXPECT_TRUE(MesaConsistente(*m, true));
}

// Random keys, rebuilds and mouse presses: after each, the cursor rests on a pile that
// exists, on a face-up card or the pile's place, with its frame around exactly that.
TEST(Teclado, CursorNeverRestsOnAFaceDownCardOrOutsideThePiles)
{
    TMesaTeclado m(7);
    std::mt19937 r(11);
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> teclas {
        {Qt::Key_Tab, {}},
        {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Space, {}},
        {Qt::Key_Space, {}},
        {Qt::Key_Return, {}},
        {Qt::Key_Escape, {}},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_N, Qt::ControlModifier},
    };
    for (int passo = 0; passo < 1500; ++passo) {
        const auto& [k, mods] = teclas[r() % teclas.size()];
        if (r() % 97 == 0)
            m.Clicar({250, 70});
        else if (k != Qt::Key_N || r() % 8 == 0)
            m.Tecla(k, mods);
        const TCursorTeclado c = m->Cursor();
        ASSERT_GE(c.Lugar, 0);
        ASSERT_LT(c.Lugar, LugaresNaMesa);
        const TMonte* pilha = m->MonteDoCursor();
        ASSERT_NE(pilha, nullptr);
        const TCarta* carta = m->CartaDoCursor();
        if (c.Lugar == lgFechadas || pilha->Count() == 0) {
            ASSERT_EQ(carta, nullptr);
        } else {
            ASSERT_NE(carta, nullptr) << passo;
            ASSERT_TRUE(carta->FaceParaCima());
            ASSERT_EQ(carta->Monte(), pilha);
            ASSERT_EQ(pilha->Count() - 1 - pilha->IndexOf(carta), c.Profundidade);
        }
        if (m->CursorVisivel()) {
            const TRect esperado = carta ? TRect {carta->Left(), carta->Top(), carta->BoundsRect().Right,
                                               pilha->Topo()->BoundsRect().Bottom}
                                         : Bounds(pilha->Left(), pilha->Top(), Largura, Altura);
            ASSERT_EQ(m->FocusFrame(), esperado) << passo;
        } else {
            ASSERT_TRUE(m->FocusFrame().IsEmpty());
        }
        ASSERT_TRUE(MesaConsistente(*m, true)) << passo;
    }
    // The walk did play: cards were picked, dropped, refused and the stock turned.
    std::set<TAtoTeclado> atos;
    for (const TJogadaTeclado& j : m.Jogadas)
        atos.insert(j.Ato);
    EXPECT_EQ(atos.size(), 5u);
    EXPECT_TRUE(m.Erros.empty());
}

} // namespace
