// Tolvena: the main program.

#include "Application.h"
#include "Cartas.h"
#include "Integracao.h"
#include "PDFCursors.h"
#include "SessionBus.h"
#include "SysUtils.h"
#include "uTolvena.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const TEarlySessionBus bus;
    // The Wayland app id: docks and task switchers find the desktop entry by it.
    QApplication::setDesktopFileName(IdDoAplicativo);
    // After Qt has taken out its own options, and before any decoding: a file name on the
    // command line is bytes.
    SetCommandLine(argc, argv);
    // Standard buttons and dialogs speak Portuguese like the rest of the game.
    QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);

    int rc = 1;
    try {
        RegistrarCursores();
        CarregarImagensCartas();
        Application().SetTitle(QStringLiteral("Tolvena"));
        Application().CreateForm<TfrmTolvena>();
        rc = Application().Run();
    } catch (...) {
        HandleException();
    }
    LiberarImagensCartas();
    return rc;
}
