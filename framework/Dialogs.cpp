#include "Dialogs.h"

#include "Application.h"
#include "Form.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

namespace {
template <class T>
T& Slot()
{
    static T slot;
    return slot;
}

QWidget* MainWidget()
{
    TForm* main = Application().MainForm();
    return main ? main->Widget() : QApplication::activeWindow();
}

void GiveFocusBack()
{
    if (QWidget* w = MainWidget()) {
        w->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
    }
}

template <class T>
T Swap(T next)
{
    T old = std::move(Slot<T>());
    Slot<T>() = std::move(next);
    return old;
}
} // namespace

QString WithDefaultExt(const QString& fileName, const QString& defaultExt)
{
    if (fileName.isEmpty() || defaultExt.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    // "jogo." already ends with the dot.
    return fileName + (fileName.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + defaultExt;
}

QString QtFilterFrom(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        out << (description.contains(QLatin1Char('(')) ? description
                                                        : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

bool TFileDialog::Execute()
{
    std::optional<QString> chosen;
    if (Slot<TFileChooser>()) {
        chosen = Slot<TFileChooser>()(*this);
    } else {
        QFileDialog dlg(MainWidget());
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(Saving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // The open dialog, too, takes the name of a file that does not exist.
        dlg.setFileMode(QFileDialog::AnyFile);
        if (Saving())
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        dlg.setNameFilter(QtFilterFrom(FFilter));
        dlg.setDefaultSuffix(FDefaultExt);
        if (!FFileName.isEmpty())
            dlg.selectFile(FFileName);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            chosen = dlg.selectedFiles().first();
        GiveFocusBack();
    }
    if (!chosen)
        return false;
    FFileName = WithDefaultExt(*chosen, FDefaultExt);
    return true;
}

bool TColorDialog::Execute()
{
    std::optional<TColor> chosen;
    if (Slot<TColorChooser>()) {
        chosen = Slot<TColorChooser>()(FColor);
    } else {
        const QColor c = QColorDialog::getColor(QColor::fromRgb(FColor), MainWidget());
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

TFileChooser SetFileChooser(TFileChooser chooser) { return Swap(std::move(chooser)); }
TColorChooser SetColorChooser(TColorChooser chooser) { return Swap(std::move(chooser)); }
TInformationSink SetInformationSink(TInformationSink sink) { return Swap(std::move(sink)); }
