// Files dropped on the window: taken as a copy, handed to OnDropFiles once the drop is
// over, only when the drop begins with a local file, and named by their bytes.

#include "Files.h"
#include "Form.h"
#include "FrameworkTestSupport.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

namespace {

struct TDropResult {
    bool Accepted = false;
    Qt::DropAction Action = Qt::IgnoreAction;
};

// As the window system delivers a drop: enter first, and the drop only when the enter was
// accepted. Nothing queued by the drop runs until the test lets the event loop go on.
TDropResult Drop(TForm& form, const QList<QUrl>& urls, Qt::DropActions actions = Qt::CopyAction,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(form.Widget(), &enter);
    if (!enter.isAccepted())
        return {};
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(10, 10), actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(form.Widget(), &drop);
    return {drop.isAccepted(), drop.dropAction()};
}

void RunQueued(TForm& form) { QCoreApplication::sendPostedEvents(form.Widget(), QEvent::MetaCall); }

class DropFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.DragAcceptFiles(true);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
        form.SetOnDropFiles([this](TObject* sender, const std::vector<QString>& files) {
            EXPECT_EQ(sender, &form);
            got = files;
        });
    }

    TForm form{nullptr};
    std::optional<std::vector<QString>> got;
};

TEST_F(DropFiles, TakenAsACopyAndHandedOverOnceTheDropIsOver)
{
    EXPECT_TRUE(form.Widget()->acceptDrops());
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/b.sol"));
    struct Case {
        const char* Name;
        Qt::DropActions Actions;
        Qt::KeyboardModifiers Modifiers;
    };
    // Shift makes the window system propose a move.
    const Case cases[] = {
        {"copy proposed", Qt::CopyAction | Qt::MoveAction, Qt::NoModifier},
        {"move proposed", Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier},
        {"link proposed", Qt::CopyAction | Qt::LinkAction, Qt::AltModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        got.reset();
        const TDropResult r = Drop(form, {file}, c.Actions, c.Modifiers);
        EXPECT_TRUE(r.Accepted);
        EXPECT_EQ(r.Action, Qt::CopyAction);
        EXPECT_FALSE(got) << "opened while the drag source still waits";
        RunQueued(form);
        EXPECT_EQ(got, std::vector<QString>{QStringLiteral("/tmp/b.sol")});
    }

    // A source that only offers a move is refused: the file stays where it is.
    got.reset();
    EXPECT_FALSE(Drop(form, {file}, Qt::MoveAction).Accepted);
    RunQueued(form);
    EXPECT_FALSE(got);
}

TEST_F(DropFiles, TheFirstEntryDecides)
{
    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/a.sol"));
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/tmp/b.sol"));
    const QUrl web(QStringLiteral("https://example.org/x.sol"));
    struct Case {
        const char* Name;
        QList<QUrl> Urls;
        std::optional<std::vector<QString>> Files;
    };
    const Case cases[] = {
        {"local files in order", {b, a}, std::vector<QString>{"/tmp/b.sol", "/tmp/a.sol"}},
        {"up to the first that is not local", {b, web, a}, std::vector<QString>{"/tmp/b.sol"}},
        {"web address first", {web, a}, std::nullopt},
        {"empty file URL first", {QUrl(QStringLiteral("file:")), a}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        got.reset();
        const TDropResult r = Drop(form, c.Urls);
        RunQueued(form);
        EXPECT_EQ(got, c.Files);
        EXPECT_EQ(r.Accepted, c.Files.has_value());
    }
}

TEST_F(DropFiles, NamesKeepTheirBytes)
{
    struct Case {
        const char* Url;
        QByteArray Name;
    };
    const Case cases[] = {
        {"file:///tmp/a.sol", "/tmp/a.sol"},
        {"file:///tmp/com%20espa%C3%A7o.sol", "/tmp/com espa\xc3\xa7o.sol"},
        {"file:///tmp/jogo-%FF%E9.sol", "/tmp/jogo-\xff\xe9.sol"},
        {"file:///tmp/100%25.sol", "/tmp/100%.sol"},
        {"file://localhost/tmp/a.sol", "/tmp/a.sol"},
        {"file://LocalHost/tmp/a.sol", "/tmp/a.sol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        got.reset();
        Drop(form, {QUrl::fromEncoded(c.Url)});
        RunQueued(form);
        ASSERT_TRUE(got);
        ASSERT_EQ(got->size(), 1u);
        EXPECT_EQ(NativeFileName(got->front()), c.Name);
    }
}

// A file: URL with another machine's name is that machine's file: the same path here is
// another file, or none. A path that encodes a byte no name can hold would open another
// file here ("j.tvn" for "j.tvn%00lixo"). The player is told why nothing opens.
TEST_F(DropFiles, AFileThatIsNotOneOfThisMachineIsRefusedWithAMessage)
{
    TCollectedErrors errors;
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/tmp/b.sol"));
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"file://outra/tmp/a.sol", {"outro computador", "outra"}},
        {"file://outra.example.org:21/tmp/a.sol", {"outro computador", "outra"}},
        {"file:///tmp/j.tvn%00lixo", {"caractere", "j.tvn%00lixo"}},
        {"file:///tmp/j.tvn%00", {"caractere"}},
        {"file:///tmp%2Fj.tvn", {"caractere", "tmp%2Fj.tvn"}},
    };
    for (const auto& [url, words] : cases) {
        SCOPED_TRACE(url);
        errors.Messages.clear();
        got.reset();
        EXPECT_FALSE(Drop(form, {QUrl::fromEncoded(url), b}).Accepted);
        EXPECT_TRUE(errors.Messages.empty()) << "shown before the drop is over";
        RunQueued(form);
        EXPECT_FALSE(got);
        ASSERT_EQ(errors.Messages.size(), 1u);
        for (const char* word : words)
            EXPECT_TRUE(errors.Messages[0].contains(QString::fromUtf8(word))) << errors.Messages[0].toStdString();
    }
    EXPECT_EQ(FileNameFromUrl(QUrl(QStringLiteral("file://outra/tmp/a.sol"))), QString());
}

TEST_F(DropFiles, AFailingHandlerIsShown)
{
    TCollectedErrors errors;
    form.SetOnDropFiles([](TObject*, const std::vector<QString>&) { throw EFOpenError(QStringLiteral("ilegível")); });
    EXPECT_TRUE(Drop(form, {QUrl::fromLocalFile(QStringLiteral("/tmp/c.sol"))}).Accepted);
    EXPECT_TRUE(errors.Messages.empty());
    RunQueued(form);
    EXPECT_EQ(errors.Messages, (std::vector<QString>{QStringLiteral("ilegível")}));
}

} // namespace
