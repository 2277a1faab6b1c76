// Menus: shortcuts through the window's key presses, check marks, and the popup that opens
// on the right button's release.

#include "FrameworkTestSupport.h"
#include "Form.h"
#include "Menus.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Puts a menu chooser in place for one test.
class TScopedChooser {
public:
    // Installs the chooser and keeps the one it replaces. Choosers here capture test locals by
    // reference, so those locals must be declared first and be destroyed last.
    explicit TScopedChooser(TMenuChooser c) : FPrevious(SetMenuChooser(std::move(c))) {}
    ~TScopedChooser() { SetMenuChooser(std::move(FPrevious)); }
    // A copy would put the previous chooser back twice.
    TScopedChooser(const TScopedChooser&) = delete;
    TScopedChooser& operator=(const TScopedChooser&) = delete;

private:
    TMenuChooser FPrevious;
};

// Gives each test a shown window with one popup menu: an F2 item, a separator, a submenu holding a
// Ctrl+S check item, and an Alt+F4 item. Handlers add to Ran, which the tests read to see what ran
// and in which order.
class MenuOnForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientSize(200, 150);
        Menu = new TPopupMenu(&Form);
        Form.SetPopupMenu(Menu);
        NewGame = AddItem(Menu->Items(), QStringLiteral("&Novo jogo"), 0x71); // F2
        AddItem(Menu->Items(), QStringLiteral("-"), 0);
        Options = AddItem(Menu->Items(), QStringLiteral("Opções"), 0);
        // A shortcut is a modifier flag combined with a key code. This item sits one level down,
        // so finding it means searching the submenus.
        Sound = AddItem(Options, QStringLiteral("Som"), scCtrl | 'S');
        Sound->SetAutoCheck(true);
        // 0x73 is F4, one after F3 and two after the F2 code 0x71; with Alt the value is 0x8073.
        Quit = AddItem(Menu->Items(), QStringLiteral("Sair"), scAlt | 0x73);
        Form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Widget()));
    }
    // The form owns the item while the parent only places it in the menu tree, so both links are
    // set.
    TMenuItem* AddItem(TMenuItem* parent, const QString& caption, TShortCut sc)
    {
        auto* item = new TMenuItem(&Form);
        item->SetCaption(caption);
        item->SetShortCut(sc);
        // The caption is captured by value because the parameter is a reference that may be gone
        // when the item is clicked. The check mark is read when the handler runs, so " [x]"
        // records the state at that moment.
        item->SetOnClick([this, caption](TObject* sender) {
            auto* self = static_cast<TMenuItem*>(sender);
            Ran.push_back(caption + (self->Checked() ? QStringLiteral(" [x]") : QString()));
        });
        parent->Add(item);
        return item;
    }
    // A key press as the window system delivers it; answers whether the window took it.
    bool SendKey(int key, Qt::KeyboardModifiers mods)
    {
        // A new event starts out accepted, so false means the window explicitly ignored the key.
        // sendEvent returns only after delivery, so the flag is final when read.
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(Form.Widget(), &e);
        return e.isAccepted();
    }

    TForm Form{nullptr};
    TPopupMenu* Menu = nullptr;
    TMenuItem *NewGame = nullptr, *Options = nullptr, *Sound = nullptr, *Quit = nullptr;
    std::vector<QString> Ran;
};

TEST_F(MenuOnForm, ShortcutKeysRunTheirItems)
{
    QTest::keyClick(Form.Widget(), Qt::Key_F2);
    QTest::keyClick(Form.Widget(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(Ran, (std::vector<QString>{QStringLiteral("&Novo jogo"), QStringLiteral("Sair")}));
    EXPECT_EQ(Quit->ShortCut(), 0x8073);
}

TEST_F(MenuOnForm, SubmenuShortcutFlipsTheCheckMarkBeforeTheHandler)
{
    // The mark goes from off to on to off, and the handler sees the new state each time: "Som [x]"
    // first, then "Som".
    QTest::keyClick(Form.Widget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Sound->Checked());
    QTest::keyClick(Form.Widget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Sound->Checked());
    EXPECT_EQ(Ran, (std::vector<QString>{QStringLiteral("Som [x]"), QStringLiteral("Som")}));
}

TEST_F(MenuOnForm, TableKeysReachOnKeyDownAfterTheMenuAndOnlyAUsedKeyIsTaken)
{
    std::vector<std::pair<TKey, TShiftState>> seen;
    // The key comes by reference: setting it to 0 marks it as used. Escape is left as it is, so
    // the window must report it as not taken.
    Form.SetOnKeyDown([&](TObject*, TKey& key, TShiftState shift) {
        seen.push_back({key, shift});
        if (key != vkEscape)
            key = 0;
    });
    // Tab and Shift+Tab come to the table, not to the focus chain.
    EXPECT_TRUE(SendKey(Qt::Key_Tab, Qt::NoModifier));
    // Qt reports Shift+Tab as a key of its own; the handler gets it as vkTab with ssShift.
    EXPECT_TRUE(SendKey(Qt::Key_Backtab, Qt::ShiftModifier));
    // The keypad's Enter arrives as vkReturn, and its keypad modifier does not show in the shift
    // state.
    EXPECT_TRUE(SendKey(Qt::Key_Enter, Qt::KeypadModifier));
    EXPECT_TRUE(SendKey(Qt::Key_Up, Qt::NoModifier));
    // Left alone by the handler, or no table key at all: not taken.
    EXPECT_FALSE(SendKey(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(SendKey(Qt::Key_O, Qt::NoModifier));
    // The menu's shortcut goes first.
    EXPECT_TRUE(SendKey(Qt::Key_F2, Qt::NoModifier));
    EXPECT_EQ(Ran.size(), 1u);
    // Neither O nor F2 is listed: O never reaches the handler, and F2 was used up by the menu
    // before it.
    const std::vector<std::pair<TKey, TShiftState>> expected{
        {vkTab, 0}, {vkTab, ssShift}, {vkReturn, 0}, {vkUp, 0}, {vkEscape, 0}};
    EXPECT_EQ(seen, expected);
}

TEST_F(MenuOnForm, KeysWithoutAnItemDoNothing)
{
    EXPECT_FALSE(SendKey(Qt::Key_O, Qt::ControlModifier));
    EXPECT_FALSE(SendKey(Qt::Key_F2, Qt::ShiftModifier)); // modifiers must match too
    EXPECT_FALSE(SendKey(Qt::Key_S, Qt::NoModifier));
    EXPECT_TRUE(Ran.empty());
    EXPECT_FALSE(Sound->Checked());
    // Shows that the misses above came from the keys themselves and not from a window that had
    // stopped listening.
    EXPECT_TRUE(SendKey(Qt::Key_F2, Qt::NoModifier));
    EXPECT_EQ(Ran.size(), 1u);
}

TEST_F(MenuOnForm, ItemExceptionIsShownAndKeysKeepWorking)
{
    // Takes the place of the error box, so the message is collected here for the checks.
    TCollectedErrors errors;
    // Replaces the recording handler, which is why "&Novo jogo" is missing from Ran at the end.
    NewGame->SetOnClick([](TObject*) { throw Exception(QStringLiteral("sem cartas")); });
    QTest::keyClick(Form.Widget(), Qt::Key_F2);
    ASSERT_EQ(errors.Messages.size(), 1u);
    EXPECT_EQ(errors.Messages[0], QStringLiteral("sem cartas"));
    QTest::keyClick(Form.Widget(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(Ran, (std::vector<QString>{QStringLiteral("Sair")}));
}

TEST_F(MenuOnForm, PopupOpensOnRightReleaseAfterMouseUp)
{
    std::vector<TRecordedEvent> log;
    auto* card = new TRecorder(&Form, log);
    // Covers x from 50 to 89 and y from 40 to 69, so (60, 50) hits the recorder and (150, 120)
    // hits the bare form.
    card->SetBounds(50, 40, 40, 30);
    card->SetParent(&Form);
    QPoint asked;
    // Answers in place of a real menu on screen: the item it returns is the one that gets run.
    // Writing to the recorder's log puts the popup in one sequence with the mouse events.
    TScopedChooser chooser([&](TPopupMenu& menu, int x, int y) -> TMenuItem* {
        EXPECT_EQ(&menu, Menu);
        log.push_back({"popup"});
        asked = QPoint(x, y);
        return NewGame;
    });
    QWindow* window = Form.Widget()->windowHandle();
    // Moving first and clearing the log afterwards keeps the "move" entry out of the sequences
    // compared below.
    QTest::mouseMove(window, {60, 50});
    log.clear();
    QTest::mousePress(window, Qt::RightButton, {}, {60, 50});
    EXPECT_EQ(NamesOf(log), (std::vector<std::string>{"down"})); // not on the press
    QTest::mouseRelease(window, Qt::RightButton, {}, {60, 50});
    EXPECT_EQ(NamesOf(log), (std::vector<std::string>{"down", "up", "popup"}));
    // The chooser is given screen coordinates, so the window point has to be mapped before
    // comparing.
    EXPECT_EQ(asked, Form.Widget()->mapToGlobal(QPoint(60, 50)));
    EXPECT_EQ(Ran, (std::vector<QString>{QStringLiteral("&Novo jogo")}));

    // Over the bare table too; the left button never opens it.
    log.clear();
    QTest::mouseMove(window, {150, 120});
    QTest::mouseClick(window, Qt::LeftButton, {}, {150, 120});
    EXPECT_TRUE(log.empty());
    QTest::mouseClick(window, Qt::RightButton, {}, {150, 120});
    EXPECT_EQ(NamesOf(log), (std::vector<std::string>{"popup"}));
}

TEST_F(MenuOnForm, CancelledPopupRunsNothing)
{
    int asked = 0;
    // A null item stands for a menu closed without a choice; the counter proves the chooser was
    // really asked.
    TScopedChooser chooser([&](TPopupMenu&, int, int) -> TMenuItem* {
        ++asked;
        return nullptr;
    });
    QWindow* window = Form.Widget()->windowHandle();
    QTest::mouseMove(window, {20, 20});
    QTest::mouseClick(window, Qt::RightButton, {}, {20, 20});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Ran.empty());
}

// One key press and its expected result. HoldLeft needs Pointer to be set, because the test
// presses and releases at that position.
struct KeyboardPopupCase {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Mods;
    std::optional<QPoint> Pointer; // where the pointer rests on the window; none: off it
    bool HoldLeft;                 // the left button held down on the window
    std::optional<QPoint> Opens;   // where the menu opens, in window coordinates; none: not at all
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const KeyboardPopupCase& c, std::ostream* os) { *os << c.Name; }

// MenuOnForm already derives from Test, so only the parameter interface is added.
class KeyboardPopup : public MenuOnForm, public ::testing::WithParamInterface<KeyboardPopupCase> {};

TEST_P(KeyboardPopup, OpensTheSameMenuAsTheRightButton)
{
    const KeyboardPopupCase& c = GetParam();
    // A list and not a single point, so that a menu opened twice fails as well as one not opened.
    std::vector<QPoint> asked;
    TScopedChooser chooser([&](TPopupMenu& menu, int x, int y) -> TMenuItem* {
        EXPECT_EQ(&menu, Menu);
        asked.push_back(QPoint(x, y));
        return NewGame;
    });
    QWidget* w = Form.Widget();
    // The pointer moves as the window system moves it, entering the window and leaving it.
    QCursor::setPos(w->mapToGlobal(QPoint(5, 5)));
    // The step to (5, 5) came first so that moving to (-30, -30) really leaves the window.
    QCursor::setPos(c.Pointer ? w->mapToGlobal(*c.Pointer) : w->mapToGlobal(QPoint(-30, -30)));
    // Pointer moves reach the window through the event loop, so the key waits until Qt agrees on
    // whether the pointer is over it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->underMouse() == c.Pointer.has_value(); }));
    if (c.HoldLeft)
        QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, *c.Pointer);
    QTest::keyClick(w, static_cast<Qt::Key>(c.Key), c.Mods);
    if (c.HoldLeft)
        QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, *c.Pointer);

    if (c.Opens) {
        // With the pointer off the window, the expected place is the window's top left corner, (0,
        // 0).
        EXPECT_EQ(asked, std::vector<QPoint>{w->mapToGlobal(*c.Opens)});
        EXPECT_EQ(Ran, (std::vector<QString>{QStringLiteral("&Novo jogo")}));
    } else {
        EXPECT_TRUE(asked.empty());
        EXPECT_TRUE(Ran.empty());
    }
}

// The last argument turns each case's name into the test's name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardPopup,
    ::testing::Values(KeyboardPopupCase{"MenuKeyAtThePointer", Qt::Key_Menu, {}, QPoint(60, 50), false, QPoint(60, 50)},
                      KeyboardPopupCase{"ShiftF10AtThePointer", Qt::Key_F10, Qt::ShiftModifier, QPoint(150, 20), false,
                                        QPoint(150, 20)},
                      KeyboardPopupCase{"MenuKeyWithThePointerElsewhere", Qt::Key_Menu, {}, std::nullopt, false,
                                        QPoint(0, 0)},
                      KeyboardPopupCase{"ShiftF10WithThePointerElsewhere", Qt::Key_F10, Qt::ShiftModifier,
                                        std::nullopt, false, QPoint(0, 0)},
                      KeyboardPopupCase{"F10AloneIsNoMenuKey", Qt::Key_F10, {}, QPoint(60, 50), false, std::nullopt},
                      KeyboardPopupCase{"CtrlF10IsNoMenuKey", Qt::Key_F10, Qt::ControlModifier, QPoint(60, 50), false,
                                        std::nullopt},
                      KeyboardPopupCase{"NotWhileAButtonIsHeld", Qt::Key_Menu, {}, QPoint(60, 50), true, std::nullopt}),
    [](const auto& i) { return std::string(i.param.Name); });

TEST(Menu, ShortCutFromQtKey)
{
    struct Case {
        int Key;
        Qt::KeyboardModifiers Mods;
        TShortCut Expected;
    };
    // The flags add up above the key code: Ctrl 0x4000, Shift 0x2000 and 'Z' 0x5A give 0x605A.
    // Zero means the key makes no shortcut.
    const Case cases[] = {
        {Qt::Key_F4, Qt::AltModifier, 0x8073},
        {Qt::Key_O, Qt::ControlModifier, 0x404F},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 0x605A},
        {Qt::Key_F2, Qt::NoModifier, 0x71},
        {Qt::Key_F1, Qt::NoModifier, 0x70},
        {Qt::Key_3, Qt::NoModifier, 0x33},
        {Qt::Key_Escape, Qt::NoModifier, 0x1B},
        {Qt::Key_Delete, Qt::NoModifier, 0x2E},
        {Qt::Key_Return, Qt::NoModifier, 0x0D},
        {Qt::Key_Space, Qt::NoModifier, 0x20},
        {Qt::Key_Control, Qt::ControlModifier, 0}, // a modifier alone
        {Qt::Key_Percent, Qt::NoModifier, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortCutFromQtKey(c.Key, c.Mods.toInt()), c.Expected) << std::hex << c.Key;
}

TEST(Menu, ItemsTreeAndSeparators)
{
    TPopupMenu menu(nullptr);
    auto* file = new TMenuItem(&menu);
    auto* sep = new TMenuItem(&menu);
    sep->SetCaption(QStringLiteral("-"));
    auto* open = new TMenuItem(&menu);
    open->SetShortCut(scCtrl | 'O');
    menu.Items()->Add(file);
    menu.Items()->Add(sep);
    file->Add(open);
    EXPECT_TRUE(sep->IsSeparator());
    EXPECT_FALSE(file->IsSeparator());
    EXPECT_EQ(open->Parent(), file);
    EXPECT_EQ(menu.Items()->FindShortCut(scCtrl | 'O'), open);
    // Zero means no shortcut, so it must not match items such as the separator that never had one
    // set.
    EXPECT_EQ(menu.Items()->FindShortCut(0), nullptr);
    int clicks = 0;
    open->SetOnClick([&](TObject*) { ++clicks; });
    // A match also clicks the item, so one hit and one miss leave the counter at 1.
    EXPECT_TRUE(menu.IsShortCut(scCtrl | 'O'));
    EXPECT_FALSE(menu.IsShortCut(scAlt | 'O'));
    EXPECT_EQ(clicks, 1);
    // Deleting an item takes it out of its parent's list, so the later search cannot reach it.
    delete open;
    EXPECT_EQ(file->Count(), 0);
    EXPECT_FALSE(menu.IsShortCut(scCtrl | 'O'));
    delete file; // its children's parent pointer must not dangle
    EXPECT_EQ(menu.Items()->Count(), 1);
}

} // namespace
