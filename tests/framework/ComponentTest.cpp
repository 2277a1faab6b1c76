// Ownership and parenting: who frees whom, unique names, and what freeing does to the window.

#include "FrameworkTestSupport.h"
#include "Exceptions.h"
#include "Form.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes its name to a shared log when freed, so a test can read who was freed, how often and in
// what order. The log is held by reference and must outlive the object, which is why tests declare
// it first.
class TTracked : public TComponent {
public:
    TTracked(TComponent* owner, std::vector<std::string>& log, std::string name)
        : TComponent(owner), FLog(log), FName(std::move(name))
    {
    }
    ~TTracked() override { FLog.push_back(FName); }

private:
    std::vector<std::string>& FLog;
    std::string FName;
};

// The same log for a control that can sit in a window. It paints itself solid red, so the window's
// back buffer shows whether it is there.
class TTrackedControl : public TGraphicControl {
public:
    TTrackedControl(TComponent* owner, std::vector<std::string>& log, std::string name)
        : TGraphicControl(owner), FLog(log), FName(std::move(name))
    {
    }
    ~TTrackedControl() override { FLog.push_back(FName); }
    void Paint() override
    {
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(ClientRect());
    }

private:
    std::vector<std::string>& FLog;
    std::string FName;
};

TEST(Component, OwnerFreesWhatItOwnsNewestFirst)
{
    std::vector<std::string> log;
    auto* owner = new TTracked(nullptr, log, "owner");
    new TTracked(owner, log, "a");
    auto* b = new TTracked(owner, log, "b");
    new TTracked(b, log, "b1");
    new TTracked(owner, log, "c");
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(b->Owner(), owner);
    // Children go newest first, and one child's own children go before its older sibling: b1 is
    // freed with b, ahead of a.
    delete owner;
    // Each one logs in its own destructor, before the base frees what it owns.
    EXPECT_EQ(log, (std::vector<std::string>{"owner", "c", "b", "b1", "a"}));
}

TEST(Component, FreedComponentLeavesItsOwner)
{
    std::vector<std::string> log;
    TTracked owner(nullptr, log, "owner");
    auto* a = new TTracked(&owner, log, "a");
    auto* b = new TTracked(&owner, log, "b");
    // Freeing a child early must take it off the owner's list, or the owner's destructor would
    // free it a second time.
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
}

TEST(Component, NamesAreUniqueUnderOneOwner)
{
    TComponent owner(nullptr);
    TComponent other(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    auto* c = new TComponent(&other);
    a->SetName(QStringLiteral("Baralho"));
    EXPECT_THROW(b->SetName(QStringLiteral("Baralho")), EComponentError);
    // Names are compared without regard to case, and a refused name leaves the component's old
    // one, here still empty.
    EXPECT_THROW(b->SetName(QStringLiteral("BARALHO")), EComponentError);
    EXPECT_TRUE(b->Name().isEmpty());
    EXPECT_NO_THROW(c->SetName(QStringLiteral("Baralho"))); // another owner
    EXPECT_NO_THROW(a->SetName(QStringLiteral("baralho")));  // itself
    EXPECT_NO_THROW(b->SetName(QStringLiteral("Monte")));
    EXPECT_EQ(owner.FindComponent(QStringLiteral("BARALHO")), a);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("monte")), b);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("Descarte")), nullptr);
    // Once the holder of a name is gone, the name is free again.
    delete a;
    // b already has the name Monte, so this is also a rename.
    EXPECT_NO_THROW(b->SetName(QStringLiteral("Baralho")));
}

TEST(Component, WindowFreesTheControlsParentedToIt)
{
    std::vector<std::string> log;
    // Owns the controls but outlives the window, which separates being freed by the parent from
    // being freed by the owner.
    TComponent holder(nullptr);
    {
        TForm form(nullptr);
        auto* a = new TTrackedControl(&holder, log, "a");
        auto* b = new TTrackedControl(&holder, log, "b");
        auto* loose = new TTrackedControl(&holder, log, "loose");
        a->SetParent(&form);
        b->SetParent(&form);
        (void)loose;
        EXPECT_EQ(form.ControlCount(), 2);
    }
    // The window frees the controls parented to it, last one first, although another component
    // owns them. They must also leave that owner's list, or it would free them again.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    ASSERT_EQ(holder.ComponentCount(), 1); // the unparented one stays with its owner
}

TEST(Component, OwnedAndParentedControlsGoOnceWithTheWindow)
{
    std::vector<std::string> log;
    {
        TForm form(nullptr);
        (new TTrackedControl(&form, log, "a"))->SetParent(&form);
        new TTrackedControl(&form, log, "unparented");
        (new TTrackedControl(&form, log, "b"))->SetParent(&form);
    }
    // Three entries with one a and one b leave exactly one for the unparented control. The order
    // is not checked, since a and b could be reached both as owned and as parented.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b"), 1);
}

TEST(Component, FreeingAControlRepaintsItsPlace)
{
    std::vector<std::string> log;
    TForm form(nullptr);
    form.SetColor(clAppWorkSpace);
    form.SetClientSize(50, 50);
    auto* c = new TTrackedControl(&form, log, "c");
    c->SetBounds(10, 10, 20, 20);
    c->SetParent(&form);
    form.Update();
    ASSERT_EQ(form.BackBuffer().pixel(15, 15) & 0xFFFFFFu, clRed);
    // The control is both owned by the window and parented to it, so it has to leave both lists.
    delete c;
    EXPECT_EQ(form.ControlCount(), 0);
    EXPECT_EQ(form.ComponentCount(), 0);
    form.Update();
    EXPECT_EQ(form.BackBuffer().pixel(15, 15) & 0xFFFFFFu, clAppWorkSpace);
    // 29,29 is the last pixel of a 20 x 20 control at 10,10, so the whole place must be repainted,
    // not just its middle.
    EXPECT_EQ(form.BackBuffer().pixel(29, 29) & 0xFFFFFFu, clAppWorkSpace);
}

TEST(Component, ReparentingMovesTheControlBetweenWindows)
{
    std::vector<std::string> log;
    TForm first(nullptr), second(nullptr);
    first.SetClientSize(40, 40);
    second.SetClientSize(40, 40);
    // Without an owner, nothing but a parent window would free it, so the test takes it out of the
    // second window and deletes it itself.
    auto* c = new TTrackedControl(nullptr, log, "c");
    c->SetBounds(5, 5, 10, 10);
    c->SetParent(&first);
    first.Update();
    // Moves straight from one window to the other: the first must drop the control and repaint its
    // place in its own colour.
    c->SetParent(&second);
    EXPECT_EQ(first.ControlCount(), 0);
    EXPECT_EQ(second.ControlAtPos({6, 6}), c);
    first.Update();
    second.Update();
    EXPECT_EQ(first.BackBuffer().pixel(6, 6) & 0xFFFFFFu, first.Color());
    EXPECT_EQ(second.BackBuffer().pixel(6, 6) & 0xFFFFFFu, clRed);
    c->SetParent(nullptr);
    EXPECT_EQ(second.ControlCount(), 0);
    delete c;
    // One entry shows that neither window freed it along the way.
    EXPECT_EQ(log, (std::vector<std::string>{"c"}));
}

} // namespace
