// The deck: its order, the shuffle, the search, the jokers and handing the cards to a window.

#include "Baralho.h"
#include "CardsTestSupport.h"
#include "Form.h"
#include "Monte.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Copies the deck's pointers in deck order into a snapshot of its own, so an order taken before a
// shuffle or a joker change can be compared with a later one. Comparing two snapshots compares
// addresses, which means the very same card objects and not just equal ranks and suits.
std::vector<TCarta*> CardsOf(const TBaralho& baralho)
{
    std::vector<TCarta*> cards;
    for (int i = 0; i < baralho.Count(); ++i)
        cards.push_back(baralho.Cartas(i));
    return cards;
}

// Each test gets a fresh deck with neither owner nor parent, so no window frees the cards and the
// fixture has to.
class Baralho : public ::testing::Test {
protected:
    // CardsOf finishes its snapshot before the first delete, so the loop never asks the deck for a
    // card while cards are disappearing. Deck is a member and is destroyed only after this has
    // run, when its cards are already gone.
    void TearDown() override
    {
        // The deck never frees its cards; whoever holds the table does.
        for (TCarta* c : CardsOf(Deck))
            delete c;
    }

    TBaralho Deck{nullptr};
};

TEST_F(Baralho, NewDeckIsSuitMajorFromAceOfClubsToKingOfSpades)
{
    ASSERT_EQ(Deck.Count(), 52);
    EXPECT_EQ(Deck.CuringaCount(), 0);
    EXPECT_EQ(Deck.Parent(), nullptr);
    for (int naipe = 0; naipe < 4; ++naipe)
        for (int ordem = 1; ordem <= 13; ++ordem) {
            // Ranks count from 1 and places from 0, hence the - 1: suit 2 with rank 10 is at 2 *
            // 13 + 10 - 1 = 35.
            const TCarta* c = Deck.Cartas(naipe * 13 + ordem - 1);
            SCOPED_TRACE(::testing::Message() << "suit " << naipe << " rank " << ordem);
            EXPECT_EQ(c->Naipe(), naipe);
            EXPECT_EQ(c->Ordem(), ordem);
            EXPECT_FALSE(c->FaceParaCima());
            EXPECT_EQ(c->Parent(), nullptr);
        }
    EXPECT_EQ(Deck.Cartas(0)->Valor().toStdString(), "A");
    EXPECT_EQ(Deck.Cartas(13)->Naipe(), npOuro);
    EXPECT_EQ(Deck.Cartas(51)->Valor().toStdString(), "K");
    EXPECT_EQ(Deck.Cartas(51)->Naipe(), npEspadas);
}

TEST_F(Baralho, IndexOutsideTheDeckRaises)
{
    EXPECT_THROW(Deck.Cartas(-1), ERangeError);
    // 52 is the first place past the end only because this deck has no jokers; with two of them it
    // would be a valid index.
    EXPECT_THROW(Deck.Cartas(52), ERangeError);
}

TEST_F(Baralho, ShuffleIsAPermutationOfTheSameCards)
{
    Deck.SetCuringaCount(2);
    const std::vector<TCarta*> before = CardsOf(Deck);
    // A fixed seed makes the shuffle repeatable, so the check that the order changed cannot fail
    // on a chance result. It is withdrawn right after the shuffle to keep it from reaching later
    // tests in the same process.
    SetRandomizeSeedForTesting(20240601);
    Deck.Embaralhar();
    SetRandomizeSeedForTesting(std::nullopt);
    const std::vector<TCarta*> after = CardsOf(Deck);
    ASSERT_EQ(after.size(), 54u);
    EXPECT_NE(after, before);
    // The elements are pointers, so a card replaced by an equal new one would fail here. The set
    // below shows separately that no card is listed twice.
    EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin(), before.end()));
    EXPECT_EQ(std::set<TCarta*>(after.begin(), after.end()).size(), 54u);
    // Jokers must still be counted once the shuffle may have moved them away from places 52 and
    // 53.
    EXPECT_EQ(Deck.CuringaCount(), 2);
}

// The text must equal the whole rank text, case included: "1" does not find a ten and "a" does not
// find an ace. Both jokers answer to "C", and place 52 is expected over 53 because the search
// stops at the first match.
TEST_F(Baralho, ProcurarFindsTheFirstMatch)
{
    Deck.SetCuringaCount(2);
    struct Case {
        const char* Valor;
        TNaipe Naipe;
        int Index; // -1: not found
    };
    const Case cases[] = {
        {"10", npCopas, 2 * 13 + 9},
        {"A", npPaus, 0},
        {"K", npEspadas, 51},
        {"C", npEspadas, 52}, // jokers are clubs; the suit asked is not compared
        {"C", npPaus, 52},
        {"1", npPaus, -1},
        {"", npPaus, -1},
        {"a", npPaus, -1},
        {"14", npPaus, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.Valor << "\" suit " << int(c.Naipe));
        // The expected card is looked up by place, so the comparison is by identity. Cartas raises
        // on -1, so the not-found cases must be turned into a null pointer before it is called.
        TCarta* expected = c.Index < 0 ? nullptr : Deck.Cartas(c.Index);
        EXPECT_EQ(Deck.Procurar(QString::fromUtf8(c.Valor), c.Naipe), expected);
    }
}

TEST_F(Baralho, ProcurarWithoutJokersFindsNoJoker)
{
    EXPECT_EQ(Deck.Procurar(QStringLiteral("C"), npPaus), nullptr);
}

TEST_F(Baralho, ProcurarStillFindsACardAPileHolds)
{
    TMonte monte(nullptr);
    // 13 + 11 = 24 is suit 1 with rank 12, the queen of diamonds.
    TCarta* dama = Deck.Cartas(13 + 11);
    dama->SetMonte(&monte);
    EXPECT_EQ(Deck.Procurar(QStringLiteral("Q"), npOuro), dama);
    // The pile is local and ends with this test, before TearDown deletes the card, so the card is
    // taken out while the pile still exists.
    dama->SetMonte(nullptr);
}

TEST(BaralhoCuringas, JokersAreAppendedAndFreedByTheCount)
{
    // The window is the jokers' parent, so its control count shows them being freed.
    TForm form(nullptr);
    auto* deck = new TBaralho(&form);
    // Taken before any joker exists, this is the order that must come back when the jokers are
    // removed.
    const std::vector<TCarta*> regular = CardsOf(*deck);

    deck->SetCuringaCount(2);
    ASSERT_EQ(deck->Count(), 54);
    EXPECT_EQ(deck->CuringaCount(), 2);
    for (int i : {52, 53}) {
        EXPECT_EQ(deck->Cartas(i)->Ordem(), 0);
        EXPECT_EQ(deck->Cartas(i)->Naipe(), npPaus);
    }
    const std::vector<TCarta*> withJokers = CardsOf(*deck);
    // Asking for the count already in force must keep the same two joker objects; the snapshots
    // compare addresses to show it.
    deck->SetCuringaCount(2);
    EXPECT_EQ(CardsOf(*deck), withJokers);

    // The jokers must have the window as parent before they are dropped; otherwise its control
    // count could not fall from 54 to 52. From SetCuringaCount(0) on, the last two pointers in
    // withJokers are dangling and must not be followed.
    deck->SetParent(&form);
    ASSERT_EQ(form.ControlCount(), 54);
    deck->SetCuringaCount(0);
    EXPECT_EQ(deck->CuringaCount(), 0);
    EXPECT_EQ(CardsOf(*deck), regular);
    EXPECT_EQ(form.ControlCount(), 52);
}

TEST(BaralhoParent, WithoutAPlacementHandlerEveryCardLiesAtTheOriginOfTheWindow)
{
    TForm form(nullptr);
    auto* deck = new TBaralho(&form);
    // The cards are first moved away from the origin, so finding them at (0, 0) later proves that
    // SetParent placed them there.
    for (TCarta* c : CardsOf(*deck))
        c->SetBounds(30, 40, c->Width(), c->Height());
    deck->SetParent(&form);
    EXPECT_EQ(deck->Parent(), &form);
    ASSERT_EQ(form.ControlCount(), 52);
    for (int i = 0; i < 52; ++i) {
        SCOPED_TRACE(i);
        const TCarta* c = deck->Cartas(i);
        EXPECT_EQ(c->Parent(), &form);
        EXPECT_EQ(c->Left(), 0);
        EXPECT_EQ(c->Top(), 0);
        // Handed over in deck order, so the last card lies on top.
        EXPECT_EQ(form.Controls(i), c);
    }
}

TEST(BaralhoParent, ThePlacementHandlerPlacesEachCardBeforeItJoinsTheWindow)
{
    TForm form(nullptr);
    auto* deck = new TBaralho(&form);
    std::vector<TCarta*> asked;
    // SetParent calls the handler once per card in deck order, with x and y at 0 and the card
    // still without a parent. What the handler leaves in x and y becomes Left and Top. Here the
    // n-th card gets (n, 2n), so the card at place 51, the 52nd asked, lands at (52, 104).
    deck->SetGetPosicaoCarta([&](TBaralho* b, TCarta* c, int& x, int& y) {
        EXPECT_EQ(b, deck);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(c->Parent(), nullptr);
        asked.push_back(c);
        x = static_cast<int>(asked.size());
        y = 2 * x;
    });
    deck->SetParent(&form);
    EXPECT_EQ(asked, CardsOf(*deck));
    EXPECT_EQ(deck->Cartas(0)->Left(), 1);
    EXPECT_EQ(deck->Cartas(51)->Left(), 52);
    EXPECT_EQ(deck->Cartas(51)->Top(), 104);
}

} // namespace
