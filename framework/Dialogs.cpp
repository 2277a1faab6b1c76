#include "Dialogs.h"

#include "Application.h"
#include "Form.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {
template <class T> T& Slot()
{
    static T slot;
    return slot;
}

QWidget* MainWidget()
{
    TForm* main = Application().MainForm();
    // Null when there is neither a main form nor an active window; the dialogs then open without a
    // parent.
    return main ? main->Widget() : QApplication::activeWindow();
}

void GiveFocusBack()
{
    if (QWidget* w = MainWidget()) {
        w->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
    }
}

template <class T> T Swap(T next)
{
    T old = std::move(Slot<T>());
    Slot<T>() = std::move(next);
    return old;
}
} // namespace

QString WithDefaultExt(const QString& fileName, const QString& defaultExt)
{
    // With "tvn" as extension, "jogo" and "jogo." both give "jogo.tvn", while "jogo.txt" stays.
    // The extension is passed without its dot.
    if (fileName.isEmpty() || defaultExt.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    // "jogo." already ends with the dot.
    return fileName + (fileName.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + defaultExt;
}

QString QtFilterFrom(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Takes whole pairs only: "a|*.x|b" gives "a (*.x)", and an empty filter, split into one empty
    // part, gives an empty string.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses, so "Imagens|*.png;*.jpg" becomes "Imagens
        // (*.png *.jpg)"; a description that already has parentheses goes through unchanged.
        out << (description.contains(QLatin1Char('('))
                ? description
                : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

namespace {
// Qt's file dialog, which would ask about the name as typed and in English: the question
// here is about the file that will really be written, the default extension added.
class TQtFileDialog final : public QFileDialog {
public:
    TQtFileDialog(QWidget* parent, const TFileDialog& owner)
        : QFileDialog(parent)
        , FOwner(owner)
    {
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        // A folder typed in the name box is entered, not chosen.
        if (FOwner.Saving() && FOwner.OverwritePrompt() && !files.isEmpty()
            && !QFileInfo(files.first()).isDir()) {
            const QFileInfo target(FOwner.FileNameFor(files.first()));
            // exists() follows links and is false for a dangling one, hence the separate link
            // test. Returning before the base accept() keeps the dialog open.
            if ((target.exists() || target.isSymLink()) && !target.isDir()
                && !ConfirmReplace(target.fileName()))
                return;
        }
        QFileDialog::accept();
    }

private:
    bool ConfirmReplace(const QString& fileName)
    {
        QMessageBox box(QMessageBox::Warning, Application().Title(),
            QStringLiteral("O arquivo \"%1\" já existe. Deseja substituí-lo?").arg(fileName),
            QMessageBox::NoButton, this);
        QPushButton* yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        box.setDefaultButton(no);
        // Escape or closing the box counts as "Não", so only a click on "Sim" replaces the file.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }

    const TFileDialog& FOwner;
};
} // namespace

QString TFileDialog::FileNameFor(const QString& given) const
{
    if (!Saving() && QFileInfo::exists(given))
        return given;
    return WithDefaultExt(given, FDefaultExt);
}

bool TFileDialog::Execute()
{
    std::optional<QString> chosen;
    if (Slot<TFileChooser>()) {
        chosen = Slot<TFileChooser>()(*this);
    } else {
        TQtFileDialog dlg(MainWidget(), *this);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(Saving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // The open dialog, too, takes the name of a file that does not exist.
        dlg.setFileMode(QFileDialog::AnyFile);
        // Qt's own question is off even without OverwritePrompt; the name is then accepted
        // unasked.
        if (Saving())
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        dlg.setNameFilter(QtFilterFrom(FFilter));
        // No default suffix of Qt's own: FileNameFor adds the extension, once and by one rule.
        if (!FFileName.isEmpty())
            dlg.selectFile(FFileName);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            chosen = dlg.selectedFiles().first();
        GiveFocusBack();
    }
    if (!chosen)
        return false;
    FFileName = FileNameFor(*chosen);
    return true;
}

bool TColorDialog::Execute()
{
    std::optional<TColor> chosen;
    if (Slot<TColorChooser>()) {
        chosen = Slot<TColorChooser>()(FColor);
    } else {
        const QColor c = QColorDialog::getColor(QColor::fromRgb(FColor), MainWidget());
        // Cancelling yields an invalid colour. rgb() carries alpha in the top byte, so red
        // 0xFFFF0000 is stored as 0xFF0000.
        if (c.isValid())
            chosen = c.rgb() & 0xFFFFFFu;
        GiveFocusBack();
    }
    if (!chosen)
        return false;
    FColor = *chosen;
    return true;
}

void ShowInformation(const QString& text)
{
    if (Slot<TInformationSink>()) {
        Slot<TInformationSink>()(text);
        return;
    }
    QMessageBox::information(MainWidget(), Application().Title(), text);
    GiveFocusBack();
}

TFileChooser SetFileChooser(TFileChooser chooser)
{
    return Swap(std::move(chooser));
}
TColorChooser SetColorChooser(TColorChooser chooser)
{
    return Swap(std::move(chooser));
}
TInformationSink SetInformationSink(TInformationSink sink)
{
    return Swap(std::move(sink));
}
