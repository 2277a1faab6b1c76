#pragma once
// Answers Qt's real modal dialogs from the test: a step runs inside the dialog's own event
// loop once that dialog is the active modal window, the way a player acts on what is shown.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace realdialogs {

// Runs `step` on the modal window of type T as soon as it is the active one. Gives up after
// a few seconds, closing whatever modal window is open so that the test cannot hang.
template <class T>
void WhenShown(std::function<void(T*)> step, int triesLeft = 500)
{
    QTimer::singleShot(10, [step, triesLeft] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (w && w->isVisible()) {
            step(w);
        } else if (triesLeft > 0) {
            WhenShown<T>(step, triesLeft - 1);
        } else {
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " was shown";
            if (QWidget* open = QApplication::activeModalWidget())
                open->close();
        }
    });
}

// Types the name into the file dialog's name box and presses its Open or Save button.
inline void TypeAndConfirm(QFileDialog* d, const QString& name)
{
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(buttons, nullptr);
    // As the player's typing does, the name box has the focus: the dialog would otherwise
    // write the names it highlights for the typed text back into the box.
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
    edit->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    edit->clear();
    QTest::keyClicks(edit, name);
    QPushButton* ok = buttons->button(d->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                   : QDialogButtonBox::Open);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isEnabled());
    ok->click();
}

// Chooses the file type at `index` of the dialog's type box, as the player picks it.
inline void ChooseType(QFileDialog* d, int index)
{
    auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    ASSERT_LT(index, types->count());
    types->setCurrentIndex(index);
    // The dialog follows the box's activation, as from a click on an entry.
    emit types->activated(index);
}

// Presses the message box's button with this text (mnemonic ampersands ignored).
inline void Press(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text().remove(QLatin1Char('&')) == text) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString() << " in the box";
    box->close();
}

// One step in the dialog: a file type chosen (or the first kept), a name typed and
// confirmed, and the answer to the question that is expected to follow (none: no question).
struct Step {
    const char* Typed;
    int Type;
    const char* Answer;
};

// Drives the steps one after another while the dialog stays open, then cancels it.
inline void Drive(std::vector<Step> steps, std::size_t i, const QDir& folder, std::vector<QString>& asked)
{
    WhenShown<QFileDialog>([steps, i, folder, &asked](QFileDialog* d) {
        if (i == steps.size()) {
            d->reject();
            return;
        }
        const Step& v = steps[i];
        if (v.Answer)
            WhenShown<QMessageBox>([&asked, answer = QString::fromUtf8(v.Answer)](QMessageBox* box) {
                asked.push_back(box->text());
                Press(box, answer);
            });
        if (v.Type > 0)
            ChooseType(d, v.Type);
        TypeAndConfirm(d, folder.filePath(QString::fromUtf8(v.Typed)));
        if (d->isVisible())
            Drive(steps, i + 1, folder, asked);
    });
}

} // namespace realdialogs
