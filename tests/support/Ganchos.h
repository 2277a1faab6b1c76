#pragma once
// The part every fixture of a live game window shares: the program's hooks, set before the
// window exists and put back once it is gone. The command line is pinned, so the game opens
// no file whatever the test program was started with; pauses return at once; error boxes,
// menus and file dialogs are answered by the fixture, or dismissed.

#include "Application.h"
#include "Carta.h"
#include "Dialogs.h"
#include "Menus.h"
#include "PDFCursors.h"
#include "SysUtils.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace ganchos {

struct TRespostas {
    TExceptionBox Caixa;
    TMenuChooser Menu = [](TPopupMenu&, int, int) -> TMenuItem* { return nullptr; };
    TFileChooser Arquivo = [](const TFileDialog&) -> std::optional<QString> { return std::nullopt; };
};

class TGanchos {
public:
    explicit TGanchos(TRespostas Respostas, QStringList Linha = {QStringLiteral("tolvena")},
                      std::optional<std::uint64_t> Semente = std::nullopt)
    {
        CarregarImagensCartas();
        RegistrarCursores();
        SetRandomizeSeedForTesting(Semente);
        SetCommandLineForTesting(std::move(Linha));
        FSono = SetSleepHook([](unsigned) {});
        FCaixa = SetExceptionBox(std::move(Respostas.Caixa));
        FMenu = SetMenuChooser(std::move(Respostas.Menu));
        FArquivo = SetFileChooser(std::move(Respostas.Arquivo));
    }
    ~TGanchos()
    {
        SetFileChooser(std::move(FArquivo));
        SetMenuChooser(std::move(FMenu));
        SetExceptionBox(std::move(FCaixa));
        SetSleepHook(std::move(FSono));
        SetCommandLineForTesting(std::nullopt);
        SetRandomizeSeedForTesting(std::nullopt);
    }
    TGanchos(const TGanchos&) = delete;
    TGanchos& operator=(const TGanchos&) = delete;

private:
    TSleepHook FSono;
    TExceptionBox FCaixa;
    TMenuChooser FMenu;
    TFileChooser FArquivo;
};

} // namespace ganchos
