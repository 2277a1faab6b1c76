// Build-time tool: writes the 2x card art as raw pixels, one picture after another, in the
// order of ArteCarta.h (52 faces, the joker, the back), each 172 x 240 pixels of
// 0xAARRGGBB in the machine's byte order. A program that draws a few cards at start-up
// then reads them in place instead of decoding the whole sheet of faces.
//
// Usage: GerarCartasCruas CARDS_DIR OUTPUT

#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {
constexpr int Largura = 172;
constexpr int Altura = 240;

QImage Ler(const QString& caminho, int largura, int altura)
{
    QImage img(caminho);
    if (img.isNull() || img.width() != largura || img.height() != altura) {
        std::fprintf(stderr, "GerarCartasCruas: %s is missing or not %dx%d\n", qPrintable(caminho), largura, altura);
        return QImage();
    }
    return img.convertToFormat(QImage::Format_ARGB32);
}

void Acrescentar(QByteArray& saida, const QImage& folha, int x, int y)
{
    for (int linha = 0; linha < Altura; ++linha)
        saida.append(reinterpret_cast<const char*>(folha.constScanLine(y + linha)) + x * 4, Largura * 4);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: GerarCartasCruas CARDS_DIR OUTPUT\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    const QImage faces = Ler(pasta + QStringLiteral("/CARDS@2x.png"), 13 * Largura, 4 * Altura);
    const QImage curinga = Ler(pasta + QStringLiteral("/JOKER@2x.png"), Largura, Altura);
    const QImage verso = Ler(pasta + QStringLiteral("/VERSO@2x.png"), Largura, Altura);
    if (faces.isNull() || curinga.isNull() || verso.isNull())
        return 1;
    QByteArray saida;
    for (int i = 0; i < 52; ++i)
        Acrescentar(saida, faces, i % 13 * Largura, i / 13 * Altura);
    Acrescentar(saida, curinga, 0, 0);
    Acrescentar(saida, verso, 0, 0);
    QFile arquivo(QString::fromLocal8Bit(argv[2]));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(saida) != saida.size() || !arquivo.flush()) {
        std::fprintf(stderr, "GerarCartasCruas: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
