// The box's list of connectors: attaching, replacing and removing entries, the removal
// notice, and who frees whom, also when a connector cannot be built.

#include "BoxesTestSupport.h"

#include <vector>

namespace {

// Two default 86 x 120 boxes, far apart on the window, start each test with no connectors.
// GoogleTest builds a new fixture per test, so Liberados starts at 0 every time. Um and Outro are
// plain pointers: a test that deletes one must not use it afterwards, and the window frees
// whichever remain.
class ListaConectores : public BoxTest {
protected:
    void SetUp() override
    {
        // Sizes and composes the window first, so that the boxes are parented to one that is
        // ready.
        BoxTest::SetUp();
        Um = NovaCaixa(20, 20);
        Outro = NovaCaixa(300, 200);
    }
    // Copies the entries in list order, so one vector comparison checks membership, order and
    // duplicates together, and a copy taken earlier can be compared after a failed change.
    std::vector<TConector*> Lista(const TQuadro* Q) const
    {
        std::vector<TConector*> l;
        for (int i = 0; i < Q->ConectorCount(); ++i)
            l.push_back(Q->Conectores(i));
        return l;
    }
    TCaixa* Um = nullptr;
    TCaixa* Outro = nullptr;
};

TEST_F(ListaConectores, ConstructionJoinsBothBoxesAndTheirParent)
{
    // The owner is nullptr, so the parent checked below can only have come from the boxes; it is
    // also what gets the connector freed at the end.
    auto* C = new TConector(nullptr, Um, Outro);
    EXPECT_EQ(Lista(Um), std::vector<TConector*>{C});
    EXPECT_EQ(Lista(Outro), std::vector<TConector*>{C});
    EXPECT_EQ(C->Parent(), &Form);
}

TEST_F(ListaConectores, AddingTwiceKeepsOneEntry)
{
    auto* C = new TConector(nullptr, Um, Outro);
    // The point lies inside the box, so a repeated attachment is accepted without an error and
    // without a second entry.
    Um->AddConector(C, {10, 10});
    EXPECT_EQ(Lista(Um), std::vector<TConector*>{C});
}

TEST_F(ListaConectores, AddingOutsideTheShapeRaisesAndLeavesTheList)
{
    auto* C = new TConector(nullptr, Um, Outro);
    // Both ends are Outro, which keeps D out of Um's list: the loop tries a connector already
    // listed and one that is not.
    auto* D = new TConector(nullptr, Outro, Outro);
    for (TConector* X : {C, D}) {
        // The shape includes its far edge, X 86, so 87 is the first column outside.
        EXPECT_EQ(MessageOf<Exception>([&] { Um->AddConector(X, {87, 0}); }), "Ponto de conexão fora da área");
        EXPECT_EQ(Lista(Um), std::vector<TConector*>{C});
    }
}

TEST_F(ListaConectores, RemovingAnEntryKeepsTheOrderOfTheOthers)
{
    struct Case {
        int Posicao;
        std::vector<int> Restam;
    };
    // First, middle and last of four entries. Removing position 1 from A, B, C, D must leave A, C,
    // D, which is indices 0, 2, 3.
    const Case cases[] = {{0, {1, 2, 3}}, {1, {0, 2, 3}}, {3, {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Posicao);
        TCaixa* Q = NovaCaixa(150, 20);
        std::vector<TConector*> ABCD;
        for (int i = 0; i < 4; ++i)
            ABCD.push_back(new TConector(nullptr, Q, Outro));
        Q->SetConector(c.Posicao, nullptr);
        std::vector<TConector*> esperada;
        for (int i : c.Restam)
            esperada.push_back(ABCD[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Lista(Q), esperada);
        // Not freed here: the removed connector still names Q and is freed before it.
    }
}

TEST_F(ListaConectores, ReplacingAnEntryKeepsItsPlace)
{
    auto* A = new TConector(nullptr, Um, Outro);
    auto* B = new TConector(nullptr, Um, Outro);
    // X names Outro at both ends and yet appears there once, as the list of three below shows.
    auto* X = new TConector(nullptr, Outro, Outro);
    Um->SetConector(0, X);
    EXPECT_EQ(Lista(Um), (std::vector<TConector*>{X, B}));
    // A was not told: it still names Um, and stays in Outro's list.
    EXPECT_EQ(A->UmQuadro(), Um);
    EXPECT_EQ(Lista(Outro), (std::vector<TConector*>{A, B, X}));
    // X does not name Um, so freeing X would not reach Um's list: put A back.
    Um->SetConector(0, A);
    EXPECT_EQ(Lista(Um), (std::vector<TConector*>{A, B}));
}

TEST_F(ListaConectores, PositionOutsideTheListIsARangeError)
{
    for (int i = 0; i < 3; ++i)
        new TConector(nullptr, Um, Outro);
    const auto antes = Lista(Um);
    struct Case {
        int Posicao;
        const char* Mensagem;
    };
    // With three entries the valid positions are 0 to 2, so these are the nearest misses on either
    // side. The message carries the rejected position.
    const Case cases[] = {{3, "Não existe conector na posição 3"}, {-1, "Não existe conector na posição -1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Posicao);
        EXPECT_EQ(MessageOf<ERangeError>([&] { Um->SetConector(c.Posicao, nullptr); }), c.Mensagem);
        EXPECT_EQ(Lista(Um), antes);
    }
}

TEST_F(ListaConectores, RemovalNoticeDropsOnlyConnectorsOfTheList)
{
    auto* Dentro = new TConector(nullptr, Um, Outro);
    auto* Fora = new TConector(nullptr, Outro, Outro);
    TCaixa* Caixa = NovaCaixa(150, 20);
    struct Case {
        const char* Nome;
        TComponent* Componente;
        TOperation Op;
        std::vector<TConector*> Resta;
    };
    // The cases share one list and run in order. The removal that empties it has to come last, or
    // the earlier rows would have nothing left to preserve.
    const Case cases[] = {
        {"connector not in the list", Fora, TOperation::opRemove, {Dentro}},
        {"not a connector", Caixa, TOperation::opRemove, {Dentro}},
        {"nothing", nullptr, TOperation::opRemove, {Dentro}},
        {"insertion of a listed connector", Dentro, TOperation::opInsert, {Dentro}},
        {"removal of a listed connector", Dentro, TOperation::opRemove, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Nome);
        // Called directly, the notice destroys nothing: Dentro leaves the list but stays alive.
        Um->Notification(c.Componente, c.Op);
        EXPECT_EQ(Lista(Um), c.Resta);
    }
}

TEST_F(ListaConectores, FreeingABoxFreesItsConnectorsAndEmptiesTheOtherBox)
{
    TCaixa* Terceira = NovaCaixa(150, 300);
    // Um is the first box of one connector and the second of the other, so both roles are covered;
    // Alheio does not touch Um and must survive.
    new TConectorContado(Um, Outro, Liberados);
    new TConectorContado(Outro, Um, Liberados);
    auto* Alheio = new TConectorContado(Outro, Terceira, Liberados);
    delete Um;
    EXPECT_EQ(Liberados, 2);
    EXPECT_EQ(Lista(Outro), std::vector<TConector*>{Alheio});
    EXPECT_EQ(Form.ControlCount(), 3); // Outro, Terceira and the connector between them
}

TEST_F(ListaConectores, FreeingAConnectorTakesItOutOfBothLists)
{
    auto* A = new TConector(nullptr, Um, Outro);
    auto* B = new TConector(nullptr, Outro, Um);
    delete A;
    EXPECT_EQ(Lista(Um), std::vector<TConector*>{B});
    EXPECT_EQ(Lista(Outro), std::vector<TConector*>{B});
}

TEST_F(ListaConectores, ABoxFreesAConnectorThatDoesNotNameIt)
{
    // Its destructor does not reach this box's list: the box must take it out itself.
    auto* Alheio = new TConectorContado(Um, Outro, Liberados);
    TCaixa* Terceira = NovaCaixa(150, 300);
    // Alheio is now in three lists while naming just two of the boxes.
    Terceira->AddConector(Alheio, {0, 0});
    delete Terceira;
    EXPECT_EQ(Liberados, 1);
    EXPECT_EQ(Um->ConectorCount(), 0);
    EXPECT_EQ(Outro->ConectorCount(), 0);
}

TEST_F(ListaConectores, AConnectorARefusingBoxCannotTakeIsInNoList)
{
    TCaixa* Recusa = NovaCaixa<TSemOrigem>(150, 20);
    auto* Existente = new TConector(nullptr, Um, Outro);
    struct Case {
        const char* Nome;
        TQuadro* U;
        TQuadro* O;
    };
    const Case cases[] = {{"second box refuses", Um, Recusa}, {"first box refuses", Recusa, Um}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Nome);
        // When the base constructor throws, the derived destructor never runs, so Liberados cannot
        // reveal this cleanup; the lists and the control count are checked instead.
        EXPECT_EQ(MessageOf<Exception>([&] { new TConectorContado(c.U, c.O, Liberados); }),
                  "Ponto de conexão fora da área");
        EXPECT_EQ(Lista(Um), std::vector<TConector*>{Existente});
        EXPECT_EQ(Lista(Outro), std::vector<TConector*>{Existente});
        EXPECT_EQ(Recusa->ConectorCount(), 0);
        // Um, Outro, Recusa and Existente: the failed connector must not stay behind as a child of
        // the window.
        EXPECT_EQ(Form.ControlCount(), 4);
    }
}

TEST_F(ListaConectores, ANewFirstBoxIsNotJoined)
{
    TCaixa* Nova = NovaCaixa(300, 20);
    auto* C = new TConector(nullptr, Um, Outro);
    C->SetShowUmaSeta(true);
    C->SetUmQuadro(Nova);
    EXPECT_EQ(C->UmQuadro(), Nova);
    EXPECT_EQ(Um->ConectorCount(), 0);
    EXPECT_EQ(Nova->ConectorCount(), 0);
    EXPECT_EQ(Lista(Outro), std::vector<TConector*>{C});

    // The new box's paint does not draw it; the other box's does, from the new box.
    const TRect Tudo = Form.ClientRect();
    // Paint is called on one box at a time because a full composition would not show which of them
    // drew the connector.
    Nova->Paint();
    EXPECT_EQ(ForaDaMesa(Tudo), 0);
    Outro->Paint();
    EXPECT_GT(ForaDaMesa(Tudo), 0);
    // Outro lies straight below Nova, so the line leaves through the bottom edge. That edge is
    // inclusive: local Y 121 is the first point outside, giving 20 + 120 + 1 = 141.
    EXPECT_EQ(C->Top(), Nova->Top() + Nova->Height() + 1);
}

TEST_F(ListaConectores, ANilEntryIsSkippedAndDropped)
{
    // Nil is handed over before the real connector, so painting and freeing must both get past it
    // to reach the one that counts.
    Um->AddConector(nullptr, {0, 0});
    new TConectorContado(Um, Outro, Liberados);
    Form.Invalidate();
    Compor();
    EXPECT_GT(ForaDaMesa(Form.ClientRect()), 0);
    delete Um;
    EXPECT_EQ(Liberados, 1);
    EXPECT_EQ(Outro->ConectorCount(), 0);
}

TEST_F(ListaConectores, FactoryMakesTheGivenClassWithTheOwner)
{
    TComponent Dono(nullptr);
    // The class and the owner are both arguments: the new component must belong to Dono, not to
    // Um, the box asked to make it.
    TComponent* Feito = Um->CriarComponente(ClasseDe<TCaixa>(), &Dono);
    EXPECT_NE(dynamic_cast<TCaixa*>(Feito), nullptr);
    EXPECT_EQ(Feito->Owner(), &Dono);
    EXPECT_EQ(Dono.ComponentCount(), 1);
}

} // namespace
