// libFuzzer target for the position reader: any bytes, read as a position file, must be
// either rebuilt into a complete table, every card where the text put it, that writes back
// the same way, or refused with an Exception while the table stays exactly as it was.

#include "Application.h"
#include "Exceptions.h"
#include "PDFCursors.h"
#include "StringList.h"
#include "SysUtils.h"
#include "ValidarPosicao.h"
#include "uTolvena.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
TfrmTolvena* Janela = nullptr;

QStringList Texto()
{
    TStringList l;
    Janela->EscreverPosicao(l);
    QStringList r;
    for (int i = 0; i < l.Count(); ++i)
        r << l[i];
    return r;
}

[[noreturn]] void Falha(const char* Motivo)
{
    std::fprintf(stderr, "position_reader_fuzz: %s\n", Motivo);
    std::abort();
}

void ConferirMesa()
{
    int NasPilhas = 0;
    auto Conferir = [&](const TMonte* m) {
        NasPilhas += m->Count();
        for (int i = 0; i < m->Count(); ++i)
            if (m->Cartas(i)->Monte() != m)
                Falha("a card's pile does not hold it");
    };
    Conferir(Janela->Fechadas());
    for (int i = 0; i <= 11; ++i)
        Conferir(Janela->Montes(i));
    if (NasPilhas != 52 + Janela->Baralho()->CuringaCount())
        Falha("cards left outside the piles");
}

// A line as the reader takes it: its codes in order, a column's two halves apart. Every
// joker of the deck is the same card, written back with a suit digit of its own.
QString Codigos(const QString& Linha, bool Coluna)
{
    auto Juntar = [](const QString& Parte) {
        QString r;
        for (const QString& Codigo : CodigosDaLinha(Parte))
            r += Codigo[0] == QLatin1Char('0') ? QStringLiteral("0*") : Codigo;
        return r;
    };
    if (!Coluna)
        return Juntar(Linha);
    const MetadesDaColuna Metades = DividirColuna(Linha);
    return Juntar(Metades.Fechada) + QLatin1Char('#') + Juntar(Metades.Aberta);
}

// Every card lies where the text put it, in the text's order: a text that the check let
// through with a card twice or a line misread shows here, though the table stays whole.
void ConferirLido(const TStringList& Entrada)
{
    TStringList Escrita;
    Janela->EscreverPosicao(Escrita);
    if (StrToInt(Escrita[0]) != StrToInt(Entrada[0]))
        Falha("the jokers read differ from line 1");
    for (int i = 1; i < 14; ++i) {
        const bool Coluna = i >= 3 && i <= 9;
        if (Codigos(Escrita[i], Coluna) != Codigos(Entrada[i], Coluna))
            Falha("a card is not where the text put it");
    }
}

// The window registers the file type at every start: the home and XDG folders it writes
// into are a folder of the run's own, never the user's.
void PastasDoFuzz()
{
    static QTemporaryDir Casa;
    if (!Casa.isValid())
        Falha("no temporary folder");
    setenv("HOME", QFile::encodeName(Casa.path()).constData(), 1);
    for (const char* Variavel : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        setenv(Variavel, QFile::encodeName(Casa.filePath(QString::fromLatin1(Variavel))).constData(), 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    PastasDoFuzz();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* App = new QApplication(*argc, *argv);
    CarregarImagensCartas();
    RegistrarCursores();
    SetCommandLineForTesting(QStringList{"tolvena"});
    SetSleepHook([](unsigned) {});
    Janela = new TfrmTolvena(nullptr);
    Janela->DoCreate();
    Janela->SetDeslisarCartas(false);
    Janela->AplicarDeslizar(false);
    // libFuzzer ends with exit(): the window and the application go first, as at the end
    // of main(). Qt's clean-up at the application's end reads lists of Qt's own that the
    // window made after the application, and exit() destroys those before a static one.
    std::atexit([] {
        delete Janela;
        Janela = nullptr;
        delete App;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TStringList Entrada;
    Entrada.SetText(QString::fromLatin1(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size)));
    const QStringList Antes = Texto();
    try {
        Janela->LerPosicao(Entrada);
    } catch (const Exception&) {
        if (Texto() != Antes)
            Falha("a refused text changed the table");
        return 0;
    }
    ConferirMesa();
    ConferirLido(Entrada);
    // What was read must read back to itself.
    TStringList Escrita;
    Janela->EscreverPosicao(Escrita);
    Janela->LerPosicao(Escrita);
    TStringList DeNovo;
    Janela->EscreverPosicao(DeNovo);
    if (!(DeNovo == Escrita))
        Falha("write, read, write differs");
    return 0;
}
