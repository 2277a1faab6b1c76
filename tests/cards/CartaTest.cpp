// The card's own state: hit test, rank and rank text, turning the face, joining a pile.

#include "CardsTestSupport.h"
#include "Monte.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A new card measures 86 by 120 and the far edges are included, so (86, 120) is a hit and 87 or
// 121 is the first miss. This differs from the drawn pixels, which end at 85 and 119.
TEST(CartaHitTest, BothFarEdgesCountAsInside)
{
    TCarta carta(nullptr);
    struct Case {
        TPoint P;
        bool Inside;
    };
    const Case cases[] = {
        {{0, 0}, true},   {{86, 120}, true}, {{86, 0}, true},   {{0, 120}, true},
        {{87, 0}, false}, {{0, 121}, false}, {{-1, 0}, false}, {{0, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.P.X << ", " << c.P.Y << ")");
        EXPECT_EQ(carta.PontoDentro(c.P), c.Inside);
    }
}

TEST(CartaValor, RankTextOfEveryRank)
{
    // The place in this array is the rank itself: 0 is the joker, 1 the ace and 13 the king.
    const char* texts[] = {"C", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    TCarta carta(nullptr);
    for (int ordem = 0; ordem <= 13; ++ordem) {
        carta.SetOrdem(ordem);
        EXPECT_EQ(carta.Valor().toStdString(), texts[ordem]);
    }
}

// The table gives each rank two places, so a text found at an even place p means rank p / 2: "10"
// starts at 20 and gives 10. The match may run on into the next rank: "A 2" starts at 2 and gives
// 1, "Q K" starts at 24 and gives 12. Procurar in the deck is stricter and does not take "1" for a
// ten.
TEST(CartaValor, SetValorAcceptsTextsStartingAtAnEvenPlaceOfTheRankTable)
{
    struct Case {
        const char* Text;
        int Ordem;
    };
    const Case cases[] = {
        {"C", 0},  {"A", 1},  {"2", 2},  {"9", 9},   {"10", 10},
        {"1", 10}, // the first occurrence of "1" starts "10"
        {"J", 11}, {"Q", 12}, {"K", 13}, {"A 2", 1}, {"Q K", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TCarta carta(nullptr);
        // No case expects 5, so a SetValor that did nothing would fail each of them.
        carta.SetOrdem(5);
        carta.SetValor(QString::fromUtf8(c.Text));
        EXPECT_EQ(carta.Ordem(), c.Ordem);
    }
}

TEST(CartaValor, SetValorRefusesOtherTextsAndKeepsTheRank)
{
    // "0" and "0J" do occur in the table, but at 21, the second place of the ten, and an odd place
    // is refused. Lower-case letters do not match, and "1 " does not occur because a 0 follows the
    // 1.
    for (const char* text : {"0", " ", "", "a", "k", "c", "11", "0J", "1 ", "X"}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        TCarta carta(nullptr);
        carta.SetOrdem(7);
        EXPECT_EQ(MessageOf<Exception>([&] { carta.SetValor(QString::fromUtf8(text)); }), "Valor de carta inválido");
        // The rank must be changed only after the text has been accepted, so a refused call leaves
        // the earlier 7 in place.
        EXPECT_EQ(carta.Ordem(), 7);
    }
}

TEST(CartaValor, SetOrdemChecksTheRange)
{
    TCarta carta(nullptr);
    for (int ordem : {0, 13}) {
        carta.SetOrdem(ordem);
        EXPECT_EQ(carta.Ordem(), ordem);
    }
    carta.SetOrdem(4);
    // -1 and 14 lie just outside the two ends accepted above. The exception must come before the
    // assignment, so that the 4 survives.
    for (int ordem : {-1, 14, 100}) {
        SCOPED_TRACE(ordem);
        EXPECT_EQ(MessageOf<Exception>([&] { carta.SetOrdem(ordem); }), "Ordem inválida (não 0..13)");
        EXPECT_EQ(carta.Ordem(), 4);
    }
}

// Records the turn events together with the face the card has at that moment, which shows on which
// side of each event the change happens. Allow is the answer the before handler gives.
class CartaFace : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The permission arrives as true and is passed by reference, so a handler that does not
        // touch it lets the turn go ahead.
        Carta.SetBeforeTurnFace([this](TObject* sender, bool& allowed) {
            EXPECT_EQ(sender, &Carta);
            EXPECT_TRUE(allowed);
            Log.push_back(std::string("before ") + (Carta.FaceParaCima() ? "up" : "down"));
            allowed = Allow;
        });
        Carta.SetAfterTurnFace([this](TObject* sender) {
            EXPECT_EQ(sender, &Carta);
            Log.push_back(std::string("after ") + (Carta.FaceParaCima() ? "up" : "down"));
        });
    }

    TCarta Carta{nullptr};
    Names Log;
    bool Allow = true;
};

TEST_F(CartaFace, TurningFiresBeforeWithTheOldFaceAndAfterWithTheNew)
{
    Carta.SetFaceParaCima(true);
    Carta.SetFaceParaCima(false);
    EXPECT_EQ(Log, (Names{"before down", "after up", "before up", "after down"}));
    EXPECT_FALSE(Carta.FaceParaCima());
}

TEST_F(CartaFace, SettingTheCurrentFaceFiresNothing)
{
    Carta.SetFaceParaCima(false);
    // The card is brought face up and the log emptied, so only the repeated call below is judged.
    // It must return before asking the before handler.
    Carta.SetFaceParaCima(true);
    Log.clear();
    Carta.SetFaceParaCima(true);
    EXPECT_TRUE(Log.empty());
}

TEST_F(CartaFace, VetoKeepsTheFaceAndSuppressesAfter)
{
    Allow = false;
    Carta.SetFaceParaCima(true);
    // The before event still fires on a refused turn; the missing "after up" shows that the card
    // stops there.
    EXPECT_EQ(Log, (Names{"before down"}));
    EXPECT_FALSE(Carta.FaceParaCima());
}

// Two piles that write down their events, and a card moved between them.
class CartaMonte : public ::testing::Test {
protected:
    void SetUp() override
    {
        Wire(A, "A");
        Wire(B, "B");
        // Pile B lies away from A, which stays at the origin, so the card's position tells which
        // pile placed it last.
        B.SetLeft(200);
        B.SetTop(40);
    }
    // The card may still be listed in a pile here. It is deleted while A and B exist, since they
    // are members and are destroyed after TearDown.
    void TearDown() override
    {
        // Piles never own cards.
        delete Carta;
    }

    void Wire(TMonte& monte, const std::string& tag)
    {
        // The tag is captured by value because the handlers outlive this call, and with it the
        // temporary string its parameter refers to.
        monte.SetBeforeAdd([this, tag](TMonte*, TCarta*, bool& ok) {
            Log.push_back(tag + ".BeforeAdd");
            if (tag == Refusing)
                ok = false;
        });
        // The handler only logs and leaves the point alone, so the card lands on the pile's own
        // Left and Top: (200, 40) for B.
        monte.SetGetPosicao([this, tag](TMonte*, TPoint&) { Log.push_back(tag + ".GetPosicao"); });
        monte.SetAfterAdd([this, tag](TMonte*, TCarta*) { Log.push_back(tag + ".AfterAdd"); });
        monte.SetAfterRemove([this, tag](TMonte*, TCarta*) { Log.push_back(tag + ".AfterRemove"); });
    }

    TMonte A{nullptr};
    TMonte B{nullptr};
    TCarta* Carta = new TCarta(nullptr);
    Names Log;
    // The tag of the pile whose BeforeAdd says no.
    std::string Refusing;
};

TEST_F(CartaMonte, MovingAddsToTheNewPileBeforeTheOldOneLetsGo)
{
    Carta->SetMonte(&A);
    Log.clear();
    // This replaces the handler set by Wire, so it has to write the log entry itself to keep the
    // sequence complete.
    B.SetAfterAdd([this](TMonte*, TCarta* c) {
        Log.push_back("B.AfterAdd");
        // For this moment the card is listed in both piles.
        EXPECT_EQ(A.IndexOf(c), 0);
        EXPECT_EQ(B.IndexOf(c), 0);
    });
    Carta->SetMonte(&B);
    EXPECT_EQ(Log, (Names{"B.BeforeAdd", "B.GetPosicao", "B.AfterAdd", "A.AfterRemove"}));
    EXPECT_EQ(Carta->Monte(), &B);
    EXPECT_EQ(A.Count(), 0);
    EXPECT_EQ(B.Topo(), Carta);
    EXPECT_EQ(Carta->Left(), 200);
    EXPECT_EQ(Carta->Top(), 40);
}

TEST_F(CartaMonte, RefusalLeavesTheCardWhereItWas)
{
    Carta->SetMonte(&A);
    Log.clear();
    Refusing = "B";
    // The new pile is asked before the old one is touched, so a refusal needs no undoing: A fires
    // no AfterRemove, and Left stays 0 because B never placed the card.
    Carta->SetMonte(&B);
    EXPECT_EQ(Log, (Names{"B.BeforeAdd"}));
    EXPECT_EQ(Carta->Monte(), &A);
    EXPECT_EQ(A.Topo(), Carta);
    EXPECT_EQ(B.Count(), 0);
    EXPECT_EQ(Carta->Left(), 0);
}

TEST_F(CartaMonte, APileThatAlreadyListsTheCardIsNotAskedAgain)
{
    Carta->SetMonte(&A);
    // Add lists the card in B but leaves its Monte at A, as the A.AfterRemove below shows.
    // SetMonte must then skip the adding, or the card would be listed twice, and only take it out
    // of A and switch the pointer.
    ASSERT_TRUE(B.Add(Carta));
    Log.clear();
    Carta->SetMonte(&B);
    EXPECT_EQ(Log, (Names{"A.AfterRemove"}));
    EXPECT_EQ(Carta->Monte(), &B);
    EXPECT_EQ(B.Count(), 1);
    EXPECT_EQ(A.Count(), 0);
}

TEST_F(CartaMonte, SamePileDoesNothingAndNilOnlyTakesTheCardOut)
{
    Carta->SetMonte(&A);
    Log.clear();
    Carta->SetMonte(&A);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(A.Count(), 1);

    // With no new pile there is nobody to ask or to place the card, so the removal from A is the
    // only event.
    Carta->SetMonte(nullptr);
    EXPECT_EQ(Log, (Names{"A.AfterRemove"}));
    EXPECT_EQ(Carta->Monte(), nullptr);
    EXPECT_EQ(A.Count(), 0);
}

} // namespace
