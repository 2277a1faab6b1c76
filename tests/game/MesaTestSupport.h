#pragma once
// A dealt table in a real, exposed window, driven by Qt's own mouse input on that window,
// with the waits and modal boxes of the program answered at once.

#include "Application.h"
#include "Menus.h"
#include "PDFCursors.h"
#include "SysUtils.h"
#include "uTolvena.h"
#include "support/Ganchos.h"

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mesa {

constexpr int Largura = 86;
constexpr int Altura = 120;

inline QPoint Q(TPoint p) { return {p.X, p.Y}; }

class TMesa {
public:
    explicit TMesa(std::uint64_t Semente = 1, bool Deslizar = false)
        : FGanchos({.Caixa = [this](const QString& m) { Erros.push_back(m); },
                    .Menu = [this](TPopupMenu& Menu, int, int) -> TMenuItem* {
                        ++MenusAbertos;
                        return EscolhaDoMenu ? EscolhaDoMenu(Menu) : nullptr;
                    }},
                   {QStringLiteral("tolvena")}, Semente)
    {
        F = std::make_unique<TfrmTolvena>(nullptr);
        F->DoCreate();
        // Slides repaint pixel by pixel; the rules and the drags do not depend on them.
        if (!Deslizar) {
            F->SetDeslisarCartas(false);
            F->AplicarDeslizar(false);
        }
        F->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(F->Widget()->windowHandle()));
        W = F->Widget()->windowHandle();
        // The pointer starts over bare table, away from every pile.
        QTest::mouseMove(W, QPoint(250, 70));
    }
    ~TMesa()
    {
        F.reset();
    }
    TMesa(const TMesa&) = delete;
    TMesa& operator=(const TMesa&) = delete;

    TfrmTolvena& operator*() const { return *F; }
    TfrmTolvena* operator->() const { return F.get(); }

    // ---- input, always through the window as the window system delivers it ----
    void Mover(QPoint p) { QTest::mouseMove(W, p); }
    void Apertar(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        Mover(p);
        QTest::mousePress(W, b, m, p);
    }
    void Soltar(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        Mover(p);
        QTest::mouseRelease(W, b, m, p);
    }
    void Clicar(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        Apertar(p, b, m);
        QTest::mouseRelease(W, b, m, p);
    }
    void ClicarDuplo(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Mover(p);
        QTest::mouseDClick(W, b, {}, p);
    }
    // Clicks at the pace of a player, `intervalo` milliseconds from press to press: the
    // window system itself then reports every second press as a double click (QTest's
    // clicks lie half a second apart and never do).
    void ClicarRapido(QPoint p, int vezes, int intervalo = 80)
    {
        Mover(p);
        const QPointF global = W->mapToGlobal(QPointF(p));
        int t = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
        // Buttons that QTest holds down stay down in every event, as the window system says.
        const Qt::MouseButtons outros = QTestPrivate::qtestMouseButtons & ~Qt::MouseButtons(Qt::LeftButton);
        for (int i = 0; i < vezes; ++i, t += intervalo) {
            qt_handleMouseEvent(W, p, global, outros | Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, t);
            qt_handleMouseEvent(W, p, global, outros, Qt::LeftButton, QEvent::MouseButtonRelease, {}, t + intervalo / 2);
        }
        // Later QTest events must not pair up with these clicks.
        QTest::lastMouseTimestamp = t + QTest::mouseDoubleClickInterval;
        QCoreApplication::processEvents();
    }
    // Press, a few intermediate steps, release at the end point.
    void Arrastar(QPoint de, QPoint para, int passos = 4, Qt::MouseButton b = Qt::LeftButton)
    {
        Apertar(de, b);
        for (int i = 1; i < passos; ++i)
            Mover(de + (para - de) * i / passos);
        Soltar(para, b);
    }
    // Drags the card by its visible strip so that its centre ends at `centro`.
    void ArrastarCentro(TCarta* c, TPoint centro, int passos = 4)
    {
        const QPoint de = PontoVisivel(c);
        const QPoint d(centro.X - (c->Left() + Largura / 2), centro.Y - (c->Top() + Altura / 2));
        Arrastar(de, de + d, passos);
    }
    // A point of the card that no other card of its pile covers.
    static QPoint PontoVisivel(const TCarta* c)
    {
        const TCarta* acima = c->Monte() ? c->Monte()->Acima(c) : nullptr;
        const int faixa = acima ? std::max(1, acima->Top() - c->Top()) : Altura;
        return {c->Left() + Largura / 2, c->Top() + std::min(faixa / 2, 60)};
    }

    // ---- keys, as the window system delivers them ----
    void Tecla(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(F->Widget(), k, m); }
    // With Tab alone, from wherever the cursor is.
    void IrPara(int Lugar)
    {
        for (int i = 0; i < LugaresNaMesa && F->Cursor().Lugar != Lugar; ++i)
            Tecla(Qt::Key_Tab);
        ASSERT_EQ(F->Cursor().Lugar, Lugar);
    }
    // From the top card of the cursor's pile, Up until the cursor rests on the card.
    void Escolher(const TCarta* c)
    {
        while (F->Cursor().Profundidade > 0)
            Tecla(Qt::Key_Down);
        for (int i = 0; i < 20 && F->CartaDoCursor() != c; ++i)
            Tecla(Qt::Key_Up);
        ASSERT_EQ(F->CartaDoCursor(), c);
    }

    // ---- positions ----
    TCarta* Carta(const char* valor, TNaipe naipe) const
    {
        TCarta* c = F->Baralho()->Procurar(QString::fromLatin1(valor), naipe);
        EXPECT_NE(c, nullptr) << valor;
        return c;
    }
    // Every card back onto the stock, face down, as the stock holds them.
    void Limpar()
    {
        for (int i = 0; i < F->Baralho()->Count(); ++i)
            F->Baralho()->Cartas(i)->SetMonte(F->Fechadas());
    }
    // Puts the card on top of the pile with the face given, as a loaded position would.
    void Por(TCarta* c, TMonte* m, bool faceParaCima = true)
    {
        c->SetMonte(m);
        c->SetFaceParaCima(faceParaCima);
        if (m != F->Fechadas())
            c->SetOnClick(nullptr);
    }
    int NasFundacoes() const
    {
        int n = 0;
        for (int i = 8; i <= 11; ++i)
            n += F->Montes(i)->Count();
        return n;
    }

    std::unique_ptr<TfrmTolvena> F;
    QWindow* W = nullptr;
    std::vector<QString> Erros;
    int MenusAbertos = 0;
    std::function<TMenuItem*(TPopupMenu&)> EscolhaDoMenu;

private:
    ganchos::TGanchos FGanchos;
};

// A known game that plays to the end, with the mouse or the keys: columns 1 to 4 one suit
// each, king to nine face down and the eight face up; the sevens in columns 5 to 7; the 24
// other cards in the stock in a fixed order, the two of clubs on top.
inline void PorPartidaConhecida(TMesa& m)
{
    static const char* const Valores[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const TNaipe Naipes[] = {npPaus, npOuro, npCopas, npEspadas};
    m.Limpar();
    for (int s = 0; s < 4; ++s)
        for (int r = 13; r >= 8; --r)
            m.Por(m.Carta(Valores[r], Naipes[s]), m->Montes(1 + s), r == 8);
    m.Por(m.Carta("7", npCopas), m->Montes(5));
    m.Por(m.Carta("7", npEspadas), m->Montes(6));
    m.Por(m.Carta("7", npOuro), m->Montes(7), false);
    m.Por(m.Carta("7", npPaus), m->Montes(7));
    // Top of the stock first. Through the waste, so that the stock takes them in this order
    // whatever order the deal left them in.
    const std::vector<std::pair<const char*, TNaipe>> estoque{
        {"2", npPaus}, {"A", npOuro}, {"5", npEspadas}, {"A", npPaus}, {"3", npCopas},  {"2", npOuro},
        {"6", npPaus}, {"A", npEspadas}, {"4", npOuro}, {"3", npPaus}, {"A", npCopas}, {"2", npEspadas},
        {"5", npCopas}, {"4", npPaus}, {"3", npOuro}, {"6", npCopas}, {"2", npCopas}, {"5", npPaus},
        {"3", npEspadas}, {"6", npOuro}, {"4", npCopas}, {"4", npEspadas}, {"5", npOuro}, {"6", npEspadas},
    };
    for (const auto& [v, n] : estoque)
        m.Por(m.Carta(v, n), m->Montes(0));
    for (auto it = estoque.rbegin(); it != estoque.rend(); ++it)
        m.Por(m.Carta(it->first, it->second), m->Fechadas(), false);
}

inline std::string Nome(const TCarta* c)
{
    static const char* naipes = "CODE"; // paus, ouro, copas, espadas
    return c->Valor().toStdString() + naipes[c->Naipe()];
}

inline std::vector<TMonte*> Pilhas(const TfrmTolvena& f)
{
    std::vector<TMonte*> p{f.Fechadas()};
    for (int i = 0; i <= 11; ++i)
        p.push_back(f.Montes(i));
    return p;
}

inline std::string NomePilha(const TfrmTolvena& f, const TMonte* m)
{
    if (m == f.Fechadas())
        return "estoque";
    for (int i = 0; i <= 11; ++i)
        if (f.Montes(i) == m)
            return i == 0 ? "descarte" : i <= 7 ? "coluna " + std::to_string(i) : "fundacao " + std::to_string(i - 7);
    return "nenhuma";
}

inline bool EhColuna(const TfrmTolvena& f, const TMonte* m)
{
    for (int i = 1; i <= 7; ++i)
        if (f.Montes(i) == m)
            return true;
    return false;
}

// Where the pile lays its card i: the slot, or in a column 3 pixels under a face-down
// card and 18 under a face-up one.
inline TPoint Lugar(const TfrmTolvena& f, const TMonte* m, int i)
{
    if (!EhColuna(f, m) || i == 0)
        return {m->Left(), m->Top()};
    const TCarta* p = m->Cartas(i - 1);
    return {m->Left(), Lugar(f, m, i - 1).Y + (p->FaceParaCima() ? 18 : 3)};
}

inline std::string Descrever(const TfrmTolvena& f)
{
    std::ostringstream o;
    for (TMonte* m : Pilhas(f)) {
        o << NomePilha(f, m) << ":";
        for (int i = 0; i < m->Count(); ++i) {
            const TCarta* c = m->Cartas(i);
            o << ' ' << Nome(c) << (c->FaceParaCima() ? "+" : "-") << '(' << c->Left() << ',' << c->Top() << ')';
        }
        o << '\n';
    }
    return o.str();
}

// The table is whole: 52 distinct cards, each in exactly one pile that its Monte names,
// draggable exactly when face up, faces as the piles keep them; with no button held, each
// card also lies where its pile put it.
inline ::testing::AssertionResult MesaConsistente(const TfrmTolvena& f, bool semBotao)
{
    auto falha = [&f](const std::string& m) { return ::testing::AssertionFailure() << m << '\n' << Descrever(f); };
    if (!f.Baralho() || f.Baralho()->Count() != 52)
        return falha("o baralho nao tem 52 cartas");
    if (f.ControlCount() != 52)
        return falha("a janela tem " + std::to_string(f.ControlCount()) + " controles");
    std::map<const TCarta*, int> vezes;
    std::set<std::pair<int, int>> faces;
    for (int i = 0; i < 52; ++i) {
        const TCarta* c = f.Baralho()->Cartas(i);
        vezes[c] = 0;
        faces.insert({c->Naipe(), c->Ordem()});
        if (c->Ordem() == 0)
            return falha("curinga no baralho");
        if (c->Parent() != &f)
            return falha(Nome(c) + " nao e controle da janela");
    }
    if (vezes.size() != 52 || faces.size() != 52)
        return falha("cartas repetidas no baralho");
    for (TMonte* m : Pilhas(f)) {
        for (int i = 0; i < m->Count(); ++i) {
            const TCarta* c = m->Cartas(i);
            auto it = vezes.find(c);
            if (it == vezes.end())
                return falha(NomePilha(f, m) + " tem uma carta fora do baralho");
            ++it->second;
            if (c->Monte() != m)
                return falha(Nome(c) + " esta em " + NomePilha(f, m) + " mas seu Monte e " + NomePilha(f, c->Monte()));
            if (c->Fixo() == c->FaceParaCima())
                return falha(Nome(c) + ": Fixo igual a FaceParaCima");
            const bool deveSubir = m != f.Fechadas() && (m == f.Montes(0) || !EhColuna(f, m) || i == m->Count() - 1);
            if (m == f.Fechadas() && c->FaceParaCima())
                return falha(Nome(c) + " aberta no estoque");
            if (deveSubir && !c->FaceParaCima())
                return falha(Nome(c) + " fechada em " + NomePilha(f, m));
            const TPoint l = Lugar(f, m, i);
            if (semBotao && (c->Left() != l.X || c->Top() != l.Y))
                return falha(Nome(c) + " em (" + std::to_string(c->Left()) + "," + std::to_string(c->Top()) +
                             "), devia estar em (" + std::to_string(l.X) + "," + std::to_string(l.Y) + ")");
            if (semBotao && c->Arrastando())
                return falha(Nome(c) + " ainda arrastando");
        }
    }
    for (const auto& [c, n] : vezes)
        if (n != 1)
            return falha(Nome(c) + " esta em " + std::to_string(n) + " pilhas");
    return ::testing::AssertionSuccess();
}

} // namespace mesa
