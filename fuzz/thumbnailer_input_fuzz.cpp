// libFuzzer target for the thumbnailer's whole input path: any bytes, written to a file
// and named by a file: URI as GNOME names it, are either refused with a message or drawn
// into a PNG of the size asked for. Neither path may crash or read past the art.

#include "Exceptions.h"
#include "Miniatura.h"
#include "StringList.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void Falha(const char* Motivo)
{
    std::fprintf(stderr, "thumbnailer_input_fuzz: %s\n", Motivo);
    std::abort();
}

// In a folder of the run's own, which goes with it: a fixed name in /tmp would be followed
// wherever a link of that name pointed, and would stay behind after every run.
const QString& Arquivo()
{
    static QTemporaryDir Pasta;
    if (!Pasta.isValid())
        Falha("no temporary folder");
    static const QString Nome = Pasta.filePath(QStringLiteral("posicao.tvn"));
    return Nome;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Dados, std::size_t Tamanho)
{
    std::FILE* f = std::fopen(Arquivo().toLocal8Bit().constData(), "wb");
    if (!f || std::fwrite(Dados, 1, Tamanho, f) != Tamanho || std::fclose(f) != 0)
        Falha("cannot write the input file");
    TStringList Posicao;
    try {
        LerPosicaoDoArgumento(QUrl::fromLocalFile(Arquivo()).toString(QUrl::FullyEncoded), Posicao);
    } catch (const Exception& E) {
        if (E.Message().isEmpty())
            Falha("a refusal without a message");
        return 0;
    }
    const QByteArray Png = MiniaturaPNG(Posicao, 128);
    if (!Png.startsWith("\x89PNG") || Png.size() < 100)
        Falha("an accepted position gave no PNG");
    return 0;
}
