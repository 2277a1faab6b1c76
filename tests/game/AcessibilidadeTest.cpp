// The table as a screen reader reads it: Qt's accessibility interfaces of the window, its
// thirteen piles and their cards, with the names, roles, places and states a reader is given.

#include "AccessibleForms.h"
#include "MesaTestSupport.h"
#include "StringList.h"
#include "support/Posicoes.h"

#include <QAccessible>

#include <vector>

namespace {

using mesa::TMesa;

// Loads one fixed position into the game's window and walks the tree of interfaces Qt hands out
// for it: window, then piles, then cards. The first tests read that tree directly; those on the
// derived fixture also put a listener in place, cause a change through the mouse, the keyboard or
// a direct call, run the event loop and search what was heard. All text goes through one helper,
// so tree and events are compared by the same names. A pile's child number differs from its index
// in the game: column c is child 5 + c but Montes(c).
QString Nome(QAccessibleInterface* i)
{
    // A null interface gives a placeholder text, so a missing object shows up as a failed
    // comparison instead of a crash.
    return i ? i->text(QAccessible::Name) : QStringLiteral("<nenhum>");
}

class Acessibilidade : public ::testing::Test {
protected:
    // The position is loaded before the window's interface is asked for. Being a constructor, this
    // also runs before that of the derived fixture, so loading the position is not among the
    // events recorded there.
    Acessibilidade()
    {
        TStringList Lista;
        for (const QString& Linha : posicoes::Jogada)
            Lista.Add(Linha);
        M->LerPosicao(Lista);
        Janela = QAccessible::queryAccessibleInterface(M->Widget());
    }
    QAccessibleInterface* Pilha(int i) const { return Janela->child(i); }

    TMesa M;
    QAccessibleInterface* Janela = nullptr;
};

TEST_F(Acessibilidade, AsTrezePilhasNaOrdemDoTabComNomesEmPortugues)
{
    // Pilha() dereferences Janela unchecked, so a null must end the test here.
    ASSERT_NE(Janela, nullptr);
    EXPECT_EQ(Janela->role(), QAccessible::Window);
    EXPECT_EQ(Nome(Janela), "Tolvena");
    // A name gives the total, then the face-down count if there is one, then the top card. The
    // position holds a full pack: 10 + 5 in stock and waste, 5 + 9 on the foundations and 23 in
    // the columns make 52.
    const std::vector<QString> Esperados = {
        "Monte: 10 cartas",
        "Descarte: 5 cartas, Rei de Paus em cima",
        "Fundação 1: Cinco de Ouros",
        "Fundação 2: Nove de Espadas",
        "Fundação 3: vazia",
        "Fundação 4: vazia",
        "Coluna 1: 1 carta, Rei de Ouros em cima",
        "Coluna 2: 2 cartas, 1 virada para baixo, Dama de Ouros em cima",
        "Coluna 3: 3 cartas, 2 viradas para baixo, Dez de Ouros em cima",
        "Coluna 4: 3 cartas, 2 viradas para baixo, Dez de Copas em cima",
        "Coluna 5: 3 cartas, 2 viradas para baixo, Rei de Copas em cima",
        "Coluna 6: 6 cartas, 3 viradas para baixo, Valete de Espadas em cima",
        "Coluna 7: 5 cartas, 4 viradas para baixo, Dez de Espadas em cima",
    };
    // Fatal because the loop is bounded by childCount() and indexes Esperados: an extra pile would
    // read past its end.
    ASSERT_EQ(Janela->childCount(), static_cast<int>(Esperados.size()));
    for (int i = 0; i < Janela->childCount(); ++i) {
        EXPECT_EQ(Nome(Pilha(i)), Esperados[static_cast<std::size_t>(i)]) << "pilha " << i;
        EXPECT_EQ(Pilha(i)->role(), QAccessible::List);
        EXPECT_EQ(Pilha(i)->parent(), Janela);
        EXPECT_EQ(Janela->indexOfChild(Pilha(i)), i);
    }
}

TEST_F(Acessibilidade, CartasDeUmaColunaDeBaixoParaCimaComFacesEVersos)
{
    QAccessibleInterface* Coluna6 = Pilha(11);
    const std::vector<QString> Esperados = { "Carta virada para baixo", "Carta virada para baixo",
        "Carta virada para baixo", "Rei de Espadas", "Dama de Copas", "Valete de Espadas" };
    ASSERT_EQ(Coluna6->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        QAccessibleInterface* Carta = Coluna6->child(i);
        EXPECT_EQ(Nome(Carta), Esperados[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Carta->role(), QAccessible::ListItem);
        EXPECT_EQ(Carta->parent(), Coluna6);
        EXPECT_EQ(Coluna6->indexOfChild(Carta), i);
        // The keyboard never rests on a card lying face down.
        EXPECT_EQ(Carta->state().focusable, i >= 3) << i;
        EXPECT_FALSE(Carta->state().invisible);
        EXPECT_FALSE(Carta->state().selected);
    }
    // Child 0 is the bottom card of any pile, so the tenth stock card is its top one, and it does
    // not give away its face.
    EXPECT_EQ(Nome(Pilha(0)->child(9)), "Carta virada para baixo");
    EXPECT_EQ(Nome(Pilha(1)->child(0)), "Nove de Paus");
    EXPECT_EQ(Nome(Pilha(2)->child(0)), "Ás de Ouros");
}

TEST_F(Acessibilidade, RetangulosNaTelaSaoOsDaMesa)
{
    TCarta* Valete = M.Carta("J", npEspadas);
    QAccessibleInterface* Carta = Pilha(11)->child(5);
    // Interfaces answer in screen coordinates while Left() and Top() are relative to the window,
    // hence the added origin.
    const QPoint Origem = M->Widget()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(Carta->rect(), QRect(Origem + QPoint(Valete->Left(), Valete->Top()), QSize(86, 120)));
    // A column reaches from its slot to the bottom of its top card.
    const TMonte* Coluna6 = M->Montes(6);
    EXPECT_EQ(Pilha(11)->rect(),
        QRect(Origem + QPoint(Coluna6->Left(), Coluna6->Top()),
            QSize(86, Valete->Top() + 120 - Coluna6->Top())));
    EXPECT_EQ(Pilha(4)->rect().size(), QSize(86, 120)); // an empty foundation: its slot
    // Hit testing goes one level at a time: the window answers with the pile, and only the pile
    // answers with the card.
    EXPECT_EQ(Janela->childAt(Carta->rect().center().x(), Carta->rect().center().y()), Pilha(11));
    EXPECT_EQ(Pilha(11)->childAt(Carta->rect().center().x(), Carta->rect().center().y()), Carta);
}

TEST_F(Acessibilidade, FocoESelecaoDadosPeloJogo)
{
    TCarta* Dama = M.Carta("Q", npCopas);
    QAccessibleInterface* Carta = Pilha(11)->child(4);
    EXPECT_FALSE(Carta->state().focused);
    M->SetAccessibleFocus(Dama);
    EXPECT_TRUE(Carta->state().focused);
    // The window names the focused object itself, even when that is a card two levels down.
    EXPECT_EQ(Janela->focusChild(), Carta);
    Dama->SetAccessibleSelected(true);
    EXPECT_TRUE(Carta->state().selected);
    M->SetAccessibleFocus(M->Montes(3));
    EXPECT_FALSE(Carta->state().focused);
    // Column 3 is child 5 + 3 = 8. Moving the focus to it must also clear the card's focused
    // state, as there is one focus for the whole window.
    EXPECT_TRUE(Pilha(8)->state().focused);
    EXPECT_EQ(Janela->focusChild(), Pilha(8));
}

TEST_F(Acessibilidade, PilhasVaziasEUmaSoCarta)
{
    M.Limpar();
    M.Por(M.Carta("7", npCopas), M->Montes(0));
    M.Por(M.Carta("3", npOuro), M->Montes(3), false);
    // The ace only changes place within the stock, so the stock counts 52 - 2 = 50: all but the
    // seven and the three.
    M.Por(M.Carta("A", npPaus), M->Fechadas(), false);
    struct Caso {
        int Pilha;
        const char* Nome;
    };
    // Every other card lies on the stock, the ace of clubs on top.
    for (const Caso& c : { Caso { 0, "Monte: 50 cartas" },
             Caso { 1, "Descarte: 1 carta, Sete de Copas em cima" }, Caso { 2, "Fundação 1: vazia" },
             Caso { 6, "Coluna 1: vazia" }, Caso { 8, "Coluna 3: 1 carta, 1 virada para baixo" } })
        EXPECT_EQ(Nome(Pilha(c.Pilha)), QString::fromUtf8(c.Nome));
    // Ends because each SetMonte takes the top card off the stock. The cards go to column 1, so
    // the waste's name must stay as it was.
    while (M->Fechadas()->Count() > 0)
        M->Fechadas()->Topo()->SetMonte(M->Montes(1));
    EXPECT_EQ(Nome(Pilha(0)), "Monte: vazio");
    EXPECT_EQ(Nome(Pilha(1)), "Descarte: 1 carta, Sete de Copas em cima");
}

// Events reach Qt only while a reader listens: the test listens in Qt's place. A window's
// activation is a change of its state "active", heard as its own event.
constexpr auto Ativada = static_cast<QAccessible::Event>(QAccessible::InvalidEvent + 1);
std::vector<std::pair<QAccessible::Event, QString>>* Ouvidos = nullptr;
void Ouvir(QAccessibleEvent* e)
{
    if (!Ouvidos)
        return;
    QAccessible::Event Tipo = e->type();
    if (Tipo == QAccessible::StateChanged && static_cast<QAccessibleStateChangeEvent*>(e)->changedStates().active
        && e->accessibleInterface()->state().active)
        Tipo = Ativada;
    Ouvidos->emplace_back(Tipo, Nome(e->accessibleInterface()));
}

class AcessibilidadeOuvida : public Acessibilidade {
protected:
    AcessibilidadeOuvida()
    {
        Ouvidos = &Eventos;
        SetAccessibleListenerForTesting(Ouvir);
    }
    // Runs before Eventos and the base's window are destroyed, so events raised during teardown
    // cannot reach a dead vector.
    ~AcessibilidadeOuvida() override
    {
        SetAccessibleListenerForTesting(nullptr);
        Ouvidos = nullptr;
    }
    // Looks for the text anywhere in the name and ignores order and repeats; clear Eventos first
    // when only later events should count.
    bool Ouviu(QAccessible::Event Tipo, const QString& Texto) const
    {
        for (const auto& [t, n] : Eventos)
            if (t == Tipo && n.contains(Texto))
                return true;
        return false;
    }

    std::vector<std::pair<QAccessible::Event, QString>> Eventos;
};

TEST_F(AcessibilidadeOuvida, FocoMudancasDeNomeEAnuncios)
{
    // The reader has read the table once: from then on it is told what changes.
    for (int i = 0; i < Janela->childCount(); ++i)
        for (int k = 0; k < Pilha(i)->childCount(); ++k)
            Nome(Pilha(i)->child(k));
    M->SetAccessibleFocus(M->Montes(1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Ouviu(QAccessible::Focus, "Coluna 1: 1 carta, Rei de Ouros em cima"));

    // The jack of spades dragged from column 6 onto the queen of diamonds.
    M.ArrastarCentro(M.Carta("J", npEspadas), M->Montes(2)->PontoAlvo());
    QCoreApplication::processEvents();
    // Without this move the name changes below could not happen, so a failed drag is reported as
    // such.
    ASSERT_EQ(M->Montes(2)->Topo(), M.Carta("J", npEspadas));
    EXPECT_TRUE(Ouviu(
        QAccessible::NameChanged, "Coluna 2: 3 cartas, 1 virada para baixo, Valete de Espadas em cima"));
    EXPECT_TRUE(
        Ouviu(QAccessible::NameChanged, "Coluna 6: 5 cartas, 3 viradas para baixo, Dama de Copas em cima"));

    Eventos.clear();
    M->Announce(QStringLiteral("Novo jogo"));
    QCoreApplication::processEvents();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // What is recorded is the name of the event's object, here the window; the announced words are
    // not checked in this branch.
    EXPECT_TRUE(Ouviu(QAccessible::Announcement, "Tolvena"));
#else
    // The news goes before the focused pile's name, told as a focus on a new object: readers
    // speak that whole.
    EXPECT_TRUE(Ouviu(QAccessible::Focus, "Novo jogo. Coluna 1: 1 carta, Rei de Ouros em cima"));
#endif
}

// Qt's bridge learns that a reader listens only after the window shows, sometimes after
// the window system activated it: the reader is then told of the window and its focus.
TEST_F(AcessibilidadeOuvida, UmLeitorQueChegaDepoisDaAtivacaoOuveAJanelaEOFoco)
{
    M->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(M.W));
    QCoreApplication::processEvents();
    Eventos.clear();
    QAccessible::setActive(true);
    EXPECT_TRUE(Eventos.empty()) << "told before Qt's bridge can speak";
    QCoreApplication::processEvents();
    ASSERT_EQ(Eventos.size(), 2u);
    EXPECT_EQ(Eventos[0], std::make_pair(Ativada, QStringLiteral("Tolvena")));
    EXPECT_EQ(Eventos[1], std::make_pair(QAccessible::Focus, QStringLiteral("Monte: 10 cartas")));

    // Inactive when the reader came: the bridge hears the activation itself, once.
    QWidget Outra;
    Outra.show();
    Outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Outra));
    QCoreApplication::processEvents();
    Eventos.clear();
    QAccessible::setActive(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Eventos.empty());
}

TEST_F(AcessibilidadeOuvida, UmNovoJogoTrocaAsInterfacesSemDeixarVelhas)
{
    QAccessibleInterface* Velha = Pilha(6)->child(0);
    // The id is kept because the old pointer must not be used after the new game; looking the id
    // up tells whether the interface is gone.
    const QAccessible::Id Id = QAccessible::uniqueId(Velha);
    M->SetAccessibleFocus(M->Montes(1));
    QCoreApplication::processEvents();
    M->Novo1Click(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(QAccessible::accessibleInterface(Id), nullptr);
    // The keyboard's cursor stayed on the stock: the reader's focus is the new one.
    EXPECT_EQ(M->AccessibleFocus(), M->Fechadas());
    ASSERT_EQ(Janela->childCount(), 13);
    EXPECT_EQ(Nome(Pilha(6)).left(10), "Coluna 1: ");
    // 52 - 28 dealt cards leave 24. Only the end is compared because news may stand before the
    // focused object's name.
    EXPECT_TRUE(Nome(Pilha(0)).endsWith("Monte: 24 cartas")) << Nome(Pilha(0)).toStdString();
    EXPECT_TRUE(Ouviu(QAccessible::ObjectReorder, "Tolvena"));
}

TEST_F(AcessibilidadeOuvida, OCursorDoTecladoEOFocoEAsJogadasSaoAnunciadas)
{
    // Clearing first limits each check to what the latest key caused.
    auto Tecla = [this](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        Eventos.clear();
        QTest::keyClick(M.W, k, m);
        QCoreApplication::processEvents();
    };
    // What the reader hears of a key: the focus and, where Qt has no announcement event,
    // the news before the focused object's name.
    auto Ouviu = [this](const char* Texto) {
        const QString t = QString::fromUtf8(Texto);
        for (const auto& [tipo, nome] : Eventos)
            if ((tipo == QAccessible::Focus || tipo == QAccessible::NameChanged) && nome.startsWith(t))
                return true;
        return false;
    };
    EXPECT_EQ(M->AccessibleFocus(), M->Fechadas());
    Tecla(Qt::Key_Tab);
    EXPECT_TRUE(Ouviu("Rei de Paus"));
    // From the waste, three steps back pass the stock, wrap round to column 7 and stop on column
    // 6's top card.
    Tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    Tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    Tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Ouviu("Valete de Espadas"));
    EXPECT_EQ(M->AccessibleFocus(), M.Carta("J", npEspadas));
    Tecla(Qt::Key_Space);
    EXPECT_TRUE(M.Carta("J", npEspadas)->AccessibleSelected());
    // Picking up takes the card under the cursor and what lies on it, not the queen beneath.
    EXPECT_FALSE(M.Carta("Q", npCopas)->AccessibleSelected());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    EXPECT_TRUE(Ouviu("Pegou Valete de Espadas. Valete de Espadas"));
#endif
    // Five steps lead from column 6 to column 1, whose king refuses the jack; the jack stays
    // picked up for the next try.
    for (int i = 0; i < 5; ++i)
        Tecla(Qt::Key_Left);
    EXPECT_TRUE(Ouviu("Rei de Ouros"));
    Tecla(Qt::Key_Space);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    EXPECT_TRUE(Ouviu("A Coluna 1 não aceita Valete de Espadas. Rei de Ouros"));
#endif
    EXPECT_TRUE(M.Carta("J", npEspadas)->AccessibleSelected());
    Tecla(Qt::Key_Right);
    Tecla(Qt::Key_Space);
    ASSERT_EQ(M->Montes(2)->Topo(), M.Carta("J", npEspadas));
    EXPECT_EQ(M->AccessibleFocus(), M.Carta("J", npEspadas));
    EXPECT_FALSE(M.Carta("J", npEspadas)->AccessibleSelected());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The order is the move, then the pile it uncovered with its new count, then the focused card.
    EXPECT_TRUE(Ouviu("Moveu Valete de Espadas para a Coluna 2. Coluna 6: 5 cartas, 3 viradas para baixo, "
                      "Dama de Copas em cima. Valete de Espadas"));
#endif
}

} // namespace
