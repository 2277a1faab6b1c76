// tolvena-thumbnailer: the file managers' picture of a saved position.
//
//   tolvena-thumbnailer -s SIZE INPUT OUTPUT
//
// INPUT is a file: URI (GNOME) or a path (KDE); OUTPUT receives an RGBA PNG of the table
// whose longer side is SIZE pixels. Only Qt Core is loaded: no display, no fonts, no
// application object. A file that is no position leaves no output and a non-zero status,
// which the file managers remember until the file changes. OUTPUT is written whole beside
// itself and renamed into place, unless the caller made it and left it empty (tumbler):
// then the PNG goes into that very file, which the caller reads through its descriptor.
// Anything else at OUTPUT (a link, a FIFO, a device, a folder) is refused and left alone.
// Both names are taken as the bytes they are, never decoded and spelled anew.

#include "Exceptions.h"
#include "Files.h"
#include "Miniatura.h"
#include "StringList.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {
constexpr int TamanhoMaximo = 4096;

void Dizer(const QString& Texto)
{
    std::fprintf(stderr, "tolvena-thumbnailer: %s\n", Texto.toLocal8Bit().constData());
}

int Uso()
{
    Dizer(QStringLiteral("uso: tolvena-thumbnailer -s TAMANHO ENTRADA SAÍDA.png"));
    return 2;
}

// SIZE as a whole number of pixels; 0 for anything else.
int LerTamanho(const char* Texto)
{
    bool Ok = false;
    const int Valor = QByteArray(Texto).toInt(&Ok);
    return Ok && Valor >= 1 && Valor <= TamanhoMaximo ? Valor : 0;
}
} // namespace

int main(int argc, char** argv)
{
    int Tamanho = 0;
    const char* Entrada = nullptr;
    const char* Saida = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-s") == 0 || std::strcmp(argv[i], "--size") == 0) {
            if (++i >= argc)
                return Uso();
            Tamanho = LerTamanho(argv[i]);
            if (Tamanho == 0) {
                Dizer(QStringLiteral("o tamanho \"%1\" não é um número de pixels entre 1 e %2.")
                          .arg(QString::fromLocal8Bit(argv[i]))
                          .arg(TamanhoMaximo));
                return 2;
            }
        } else if (!Entrada) {
            Entrada = argv[i];
        } else if (!Saida) {
            Saida = argv[i];
        } else {
            return Uso();
        }
    }
    if (Tamanho == 0 || !Entrada || !Saida)
        return Uso();

    try {
        TStringList Posicao;
        LerPosicaoDoArgumento(FileNameFromNative(QByteArray(Entrada)), Posicao);
        const QString Arquivo = FileNameFromNative(QByteArray(Saida));
        const QString Falha = WriteOutputFile(Arquivo, MiniaturaPNG(Posicao, Tamanho));
        if (!Falha.isEmpty()) {
            Dizer(QStringLiteral("não foi possível gravar \"%1\": %2").arg(Arquivo, Falha));
            return 1;
        }
    } catch (const Exception& E) {
        Dizer(E.Message());
        return 1;
    } catch (const std::exception& E) {
        Dizer(QString::fromLocal8Bit(E.what()));
        return 1;
    }
    return 0;
}
