// Files dropped on the window reach OnDropFiles as local paths; a failing handler is shown.

#include "Form.h"
#include "FrameworkTestSupport.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void Drop(TForm& form, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    // The window system enters before it drops.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.Widget(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent e(QPointF(10, 10), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.Widget(), &e);
}

TEST(DropFiles, LocalPathsInOrderAndFailuresShown)
{
    TForm form(nullptr);
    form.DragAcceptFiles(true);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    EXPECT_TRUE(form.Widget()->acceptDrops());
    std::vector<QString> got;
    form.SetOnDropFiles([&](TObject* sender, const std::vector<QString>& files) {
        EXPECT_EQ(sender, &form);
        got = files;
    });
    Drop(form, {QUrl::fromLocalFile(QStringLiteral("/tmp/b.sol")), QUrl(QStringLiteral("https://example.org/x")),
                QUrl::fromLocalFile(QStringLiteral("/tmp/a.sol"))});
    EXPECT_EQ(got, (std::vector<QString>{QStringLiteral("/tmp/b.sol"), QStringLiteral("/tmp/a.sol")}));

    TCollectedErrors errors;
    form.SetOnDropFiles([](TObject*, const std::vector<QString>&) { throw EFOpenError(QStringLiteral("ilegível")); });
    Drop(form, {QUrl::fromLocalFile(QStringLiteral("/tmp/c.sol"))});
    EXPECT_EQ(errors.Messages, (std::vector<QString>{QStringLiteral("ilegível")}));
}

} // namespace
