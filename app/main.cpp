// Tolvena: the main program.

#include "uTolvena.h"

#include "Application.h"
#include "Cartas.h"
#include "CommandLine.h"
#include "Integracao.h"
#include "LinhaDeComando.h"
#include "PDFCursors.h"
#include "SessionBus.h"
#include "SysUtils.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <vector>

int main(int argc, char** argv)
{
    // Before the application object, which needs a display: --help answers without one.
    const TCommandLine Linha = ReadCommandLine(argc, argv, true);
    if (Linha.Action != TCommandLineAction::Run)
        return ResponderLinhaDeComando(Linha);
    // Qt is shown only what stands before "--": it would take its options out of the file
    // names after it too.
    std::vector<char*> ArgumentosQt(argv, argv + Linha.OptionsEnd);
    ArgumentosQt.push_back(nullptr);
    int ContagemQt = Linha.OptionsEnd;
    QApplication app(ContagemQt, ArgumentosQt.data());
    // What Qt left is the program, the file names and any option it did not take after all
    // (one of X11 on another platform).
    const TCommandLine Restante = ReadCommandLine(ContagemQt, ArgumentosQt.data(), false);
    if (Restante.Action != TCommandLineAction::Run)
        return ResponderLinhaDeComando(Restante);
    std::vector<const char*> Arquivos { argv[0] };
    Arquivos.insert(Arquivos.end(), Restante.Files.begin(), Restante.Files.end());
    Arquivos.insert(Arquivos.end(), argv + std::min(Linha.OptionsEnd + 1, argc), argv + argc);
    const TEarlySessionBus bus;
    // The Wayland app id: docks and task switchers find the desktop entry by it.
    QApplication::setDesktopFileName(IdDoAplicativo);
    // Before any decoding: a file name on the command line is bytes.
    SetCommandLine(static_cast<int>(Arquivos.size()), Arquivos.data());
    // Standard buttons and dialogs speak Portuguese like the rest of the game.
    QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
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
