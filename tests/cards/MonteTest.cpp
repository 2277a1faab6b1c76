// The pile: its drop point, neighbours, adding with veto and placement, removing and
// deleting with their range error.

#include "CardsTestSupport.h"
#include "Form.h"
#include "Monte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class Monte : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientSize(400, 300);
        for (TCarta*& c : Cards) {
            c = new TCarta(nullptr);
            c->SetParent(&Form); // freed with the window
        }
        Pile.SetLeft(10);
        Pile.SetTop(5);
    }
    // Fills the pile with the first n cards, bottom first.
    void Fill(int n)
    {
        // n runs from 0 to 4, the size of Cards. A refused card ends Fill alone, not the calling
        // test, which goes on with the failure recorded.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(Pile.Add(Cards[i]));
    }

    // Members are destroyed in reverse order: the pile goes before the window, which frees the
    // cards, so the pile never outlives the cards it holds.
    TForm Form{nullptr};
    TCarta* Cards[4] = {};
    TMonte Pile{nullptr};
    Names Log;
};

TEST_F(Monte, DropPointOfAnEmptySlotIsItsCentre)
{
    // Half a card, 43 by 60 out of 86 by 120, is added to the pile's corner: 10 + 43 = 53 and 5 +
    // 60 = 65.
    EXPECT_EQ(Pile.PontoAlvo(), (TPoint{53, 65}));
    Pile.SetLeft(-20);
    Pile.SetTop(0);
    // A negative corner is not clamped: -20 + 43 = 23.
    EXPECT_EQ(Pile.PontoAlvo(), (TPoint{23, 60}));
}

TEST_F(Monte, DropPointFollowsTheTopCard)
{
    Pile.SetLeft(106);
    Fill(1);
    EXPECT_EQ(Pile.PontoAlvo(), (TPoint{149, 65}));
    // Once a card is held, its own bounds decide and the pile's corner no longer counts: 7 + 43 =
    // 50 and 300 + 60 = 360.
    Cards[0]->SetBounds(7, 300, 86, 120);
    EXPECT_EQ(Pile.PontoAlvo(), (TPoint{50, 360}));
}

TEST_F(Monte, NeighboursAreNilAtTheEndsAndForStrangers)
{
    EXPECT_EQ(Pile.Topo(), nullptr);
    EXPECT_EQ(Pile.Acima(Cards[0]), nullptr);
    EXPECT_EQ(Pile.Abaixo(Cards[0]), nullptr);
    EXPECT_EQ(Pile.Acima(nullptr), nullptr);

    Fill(3);
    EXPECT_EQ(Pile.Topo(), Cards[2]);
    EXPECT_EQ(Pile.Acima(Cards[0]), Cards[1]);
    EXPECT_EQ(Pile.Acima(Cards[1]), Cards[2]);
    EXPECT_EQ(Pile.Acima(Cards[2]), nullptr);
    EXPECT_EQ(Pile.Abaixo(Cards[2]), Cards[1]);
    EXPECT_EQ(Pile.Abaixo(Cards[1]), Cards[0]);
    EXPECT_EQ(Pile.Abaixo(Cards[0]), nullptr);
    // A card not held has index -1, and one above that would be 0, the bottom card; nil must come
    // back instead.
    EXPECT_EQ(Pile.Acima(Cards[3]), nullptr);
    EXPECT_EQ(Pile.Abaixo(Cards[3]), nullptr);
}

TEST_F(Monte, AddRefusedChangesNothing)
{
    // Away from the pile's corner (10, 5), so a card moved despite the veto would show.
    Cards[0]->SetBounds(70, 80, 86, 120);
    Pile.SetBeforeAdd([&](TMonte* m, TCarta* c, bool& ok) {
        EXPECT_EQ(m, &Pile);
        EXPECT_EQ(c, Cards[0]);
        EXPECT_TRUE(ok);
        ok = false;
        Log.push_back("BeforeAdd");
    });
    Pile.SetGetPosicao([&](TMonte*, TPoint&) { Log.push_back("GetPosicao"); });
    Pile.SetAfterAdd([&](TMonte*, TCarta*) { Log.push_back("AfterAdd"); });
    EXPECT_FALSE(Pile.Add(Cards[0]));
    EXPECT_EQ(Log, (Names{"BeforeAdd"}));
    EXPECT_EQ(Pile.Count(), 0);
    EXPECT_EQ(Cards[0]->Left(), 70);
    EXPECT_EQ(Cards[0]->Top(), 80);
    EXPECT_EQ(Form.Controls(0), Cards[0]); // still at the bottom of the z-order
}

TEST_F(Monte, AddBringsToFrontAndPlacesAtThePointTheHandlerGives)
{
    // Added before the handlers are set, so the log holds the second card's events only.
    Fill(1);
    Pile.SetGetPosicao([&](TMonte* m, TPoint& p) {
        EXPECT_EQ(m, &Pile);
        // The point comes in as the pile's corner and goes out as the card's place: 5 + 18 = 23
        // from the top.
        EXPECT_EQ(p, (TPoint{10, 5}));
        // The added card is already on top and knows what it rests on.
        EXPECT_EQ(Pile.Topo(), Cards[1]);
        EXPECT_EQ(Pile.Abaixo(Pile.Topo()), Cards[0]);
        p.Y += 18;
        Log.push_back("GetPosicao");
    });
    Pile.SetAfterAdd([&](TMonte*, TCarta* c) {
        EXPECT_EQ(c, Cards[1]);
        EXPECT_EQ(c->Left(), 10);
        EXPECT_EQ(c->Top(), 23);
        Log.push_back("AfterAdd");
    });
    EXPECT_TRUE(Pile.Add(Cards[1]));
    EXPECT_EQ(Log, (Names{"GetPosicao", "AfterAdd"}));
    EXPECT_EQ(Cards[1]->Left(), 10);
    EXPECT_EQ(Cards[1]->Top(), 23);
    EXPECT_EQ(Form.Controls(Form.ControlCount() - 1), Cards[1]);
}

TEST_F(Monte, AceitaIsNoUnlessTheHandlerSaysYes)
{
    EXPECT_FALSE(Pile.Aceita(Cards[0]));
    Pile.SetAceitaCarta([&](TMonte*, TCarta* c, bool& ok) {
        // The answer starts as no here, while BeforeAdd's starts as yes, so a handler that leaves
        // it alone refuses the card.
        EXPECT_FALSE(ok);
        ok = c == Cards[1];
    });
    EXPECT_FALSE(Pile.Aceita(Cards[0]));
    EXPECT_TRUE(Pile.Aceita(Cards[1]));
}

TEST_F(Monte, RemoveOfACardNotHeldRaisesAndFiresNothing)
{
    Fill(2);
    Pile.SetAfterRemove([&](TMonte*, TCarta*) { Log.push_back("AfterRemove"); });
    EXPECT_EQ(MessageOf<ERangeError>([&] { Pile.Remove(Cards[3]); }), "Índice fora da faixa");
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Pile.Count(), 2);
}

TEST_F(Monte, RemoveTellsAfterTheCardLeft)
{
    Fill(3);
    Pile.SetAfterRemove([&](TMonte* m, TCarta* c) {
        EXPECT_EQ(m, &Pile);
        EXPECT_EQ(c, Cards[2]);
        // The pile has already let go of the card when the event fires, so a handler sees the new
        // top.
        EXPECT_EQ(Pile.Topo(), Cards[1]);
        EXPECT_EQ(Pile.IndexOf(c), -1);
        Log.push_back("AfterRemove");
    });
    const TRect before = Cards[2]->BoundsRect();
    EXPECT_EQ(Pile.Remove(Cards[2]), Cards[2]);
    EXPECT_EQ(Log, (Names{"AfterRemove"}));
    EXPECT_EQ(Pile.Count(), 2);
    EXPECT_EQ(Cards[2]->BoundsRect(), before);
}

TEST_F(Monte, DeleteTakesOutWithoutEventsAndChecksTheIndex)
{
    Fill(3);
    Pile.SetAfterRemove([&](TMonte*, TCarta*) { Log.push_back("AfterRemove"); });
    // With three cards the valid indexes are 0 to 2; 3 is the first one past the end.
    for (int index : {-1, 3, 4}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(MessageOf<ERangeError>([&] { Pile.Delete(index); }), "Índice fora da faixa");
        EXPECT_EQ(Pile.Count(), 3);
    }
    EXPECT_EQ(Pile.Delete(1), Cards[1]);
    EXPECT_EQ(Pile.Count(), 2);
    // The gap closes: cards 0 and 2 become neighbours, and index 2 is now out of range.
    EXPECT_EQ(Pile.Acima(Cards[0]), Cards[2]);
    EXPECT_TRUE(Log.empty());
    EXPECT_THROW(Pile.Cartas(2), ERangeError);
}

} // namespace
