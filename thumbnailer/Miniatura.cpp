#include "Miniatura.h"

#include "ArteCarta.h"
#include "Disposicao.h"
#include "EmbeddedTiles.h"
#include "Exceptions.h"
#include "Files.h"
#include "Line.h"
#include "StringList.h"
#include "SysUtils.h"
#include "TextoPosicao.h"
#include "ValidarPosicao.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {
constexpr int Razao = 2;

// What a card paints over its picture, row by row of table pixels: the border (in the
// window's pen, black) and the cut corners (in the table's colour). Cards are shown with
// rounded corners unless the player turned them off, and a saved position does not say.
struct TSobreposto {
    int X;
    bool Borda;
};
using TMascara = std::array<std::vector<TSobreposto>, AlturaCarta>;

const TMascara& Mascara()
{
    static const TMascara Pronta = [] {
        std::array<std::array<std::uint8_t, LarguraCarta>, AlturaCarta> Grade {};
        for (std::size_t i = 1; i < std::size(ContornoArredondado); ++i)
            ForEachLinePixel(ContornoArredondado[i - 1], ContornoArredondado[i],
                [&Grade](TPoint P) { Grade[P.Y][P.X] = 1; });
        for (const TPoint& P : CantosCortados)
            Grade[P.Y][P.X] = 2;
        TMascara M;
        for (int y = 0; y < AlturaCarta; ++y)
            for (int x = 0; x < LarguraCarta; ++x)
                if (Grade[y][x] != 0)
                    M[y].push_back({ x, Grade[y][x] == 1 });
        return M;
    }();
    return Pronta;
}

constexpr int LarguraCarta2x = LarguraCarta * Razao;
constexpr int AlturaCarta2x = AlturaCarta * Razao;

// The game's own 2x card art (its tiles, embedded in the program), each picture decoded
// when a card first shows it.
class TArte2x {
public:
    const std::uint32_t* Carta(int Indice)
    {
        if (Indice < 0 || Indice >= QuantasImagensCarta)
            throw Exception(QStringLiteral("A imagem da carta %1 falta no programa.").arg(Indice));
        std::vector<std::uint32_t>& Pixels = FCartas[static_cast<std::size_t>(Indice)];
        if (!Pixels.empty())
            return Pixels.data();
        const TEmbeddedTiles& Folha = Indice == IndiceCuringa ? Curinga()
            : Indice == IndiceVerso                           ? Verso()
                                                              : Faces();
        const int Tile = Indice < IndiceCuringa ? Indice : 0;
        Pixels.resize(static_cast<std::size_t>(LarguraCarta2x) * AlturaCarta2x);
        if (Folha.Header().TileWidth != LarguraCarta2x || Folha.Header().TileHeight != AlturaCarta2x
            || !Folha.DecodeTile(Tile, Pixels.data(), LarguraCarta2x)) {
            Pixels.clear();
            throw Exception(QStringLiteral("A imagem da carta %1 está danificada no programa.").arg(Indice));
        }
        return Pixels.data();
    }

private:
    static const TEmbeddedTiles& Faces()
    {
        static const TEmbeddedTiles Folha(QStringLiteral(":/cards/CARDS@2x.tiles"));
        return Folha;
    }
    static const TEmbeddedTiles& Curinga()
    {
        static const TEmbeddedTiles Folha(QStringLiteral(":/cards/JOKER@2x.tiles"));
        return Folha;
    }
    static const TEmbeddedTiles& Verso()
    {
        static const TEmbeddedTiles Folha(QStringLiteral(":/cards/VERSO@2x.tiles"));
        return Folha;
    }

    std::array<std::vector<std::uint32_t>, QuantasImagensCarta> FCartas;
};

// The table at ratio 2, painted a device row at a time. Only what shows is copied: a card
// under another at the same place (the stock, the waste, the foundations) is left out, and
// a column card only down to where the next one covers it, so a picture that nobody sees
// is never decoded.
class TMesa2x {
public:
    explicit TMesa2x(const std::vector<TCartaNaMesa>& Cartas)
    {
        for (std::size_t i = 0; i < Cartas.size(); ++i) {
            const TCartaNaMesa& C = Cartas[i];
            int Fim = C.Lugar.Y + AlturaCarta;
            for (std::size_t j = i + 1; j < Cartas.size(); ++j)
                if (Cartas[j].Lugar.X == C.Lugar.X && Cartas[j].Lugar.Y >= C.Lugar.Y)
                    Fim = std::min(Fim, Cartas[j].Lugar.Y);
            if (Fim <= C.Lugar.Y)
                continue;
            FPartes.push_back({ FArte.Carta(C.Imagem), C.Lugar.X * Razao, C.Lugar.Y * Razao, Fim * Razao });
        }
    }

    // Fills row y, or answers the table's colour for a row without cards and leaves it.
    std::optional<std::uint32_t> Linha(int y, std::uint32_t* Linha) const
    {
        const std::uint32_t Fundo = OpaqueFromColor(disposicao::Cor);
        const std::uint32_t Pena = OpaqueFromColor(clBlack);
        if (std::none_of(
                FPartes.begin(), FPartes.end(), [y](const TParte& P) { return y >= P.Topo && y < P.Fim; }))
            return Fundo;
        std::fill_n(Linha, Largura, Fundo);
        for (const TParte& P : FPartes) {
            if (y < P.Topo || y >= P.Fim)
                continue;
            const int De = std::max(0, P.Esquerda);
            const int Ate = std::min(Largura, P.Esquerda + LarguraCarta2x);
            if (De >= Ate)
                continue;
            std::memcpy(Linha + De, P.Arte + (y - P.Topo) * LarguraCarta2x + (De - P.Esquerda),
                static_cast<std::size_t>(Ate - De) * sizeof(std::uint32_t));
            for (const TSobreposto& S : Mascara()[static_cast<std::size_t>((y - P.Topo) / Razao)])
                for (int x = P.Esquerda + S.X * Razao; x < P.Esquerda + (S.X + 1) * Razao; ++x)
                    if (x >= De && x < Ate)
                        Linha[x] = S.Borda ? Pena : Fundo;
        }
        return std::nullopt;
    }

    static constexpr int Largura = disposicao::Largura * Razao;
    static constexpr int Altura = disposicao::Altura * Razao;

private:
    TArte2x FArte;
    struct TParte {
        const std::uint32_t* Arte;
        int Esquerda;
        int Topo;
        int Fim; // the first device row that a later card covers
    };
    std::vector<TParte> FPartes;
};
} // namespace

void LerPosicaoDoArgumento(const QString& Argumento, TStringList& Posicao)
{
    const QString Arquivo = FileNameFromArgument(Argumento);
    if (Arquivo.isEmpty()) {
        const QString Motivo = UnnamableFileText(QUrl(Argumento));
        throw EFOpenError(Motivo.isEmpty()
                ? QStringLiteral("\"%1\" não é um arquivo deste computador.").arg(Excerpt(Argumento))
                : Motivo);
    }
    Posicao.LoadFromFile(Arquivo, TamanhoMaximoPosicao);
    ValidarPosicao(Posicao);
}

std::vector<TCartaNaMesa> CartasNaMesa(const TStringList& Posicao)
{
    std::vector<std::string> Linhas;
    for (int i = 0; i < std::min(Posicao.Count(), regras::LinhasDaPosicao); ++i)
        Linhas.push_back(Posicao[i].toLatin1().toStdString());
    const regras::TLeitura Leitura = regras::LerPosicao(Linhas);
    if (!Leitura.Posicao)
        ValidarPosicao(Posicao); // raises the refusal, quoting the lines as they are

    // The order and the places of the window's reading, pile by pile as the rules list
    // them: the stock face down, the waste face up, each column its face-down cards
    // stepping down a little and its face-up ones a card's title apart, then the foundations.
    std::vector<TCartaNaMesa> Cartas;
    for (int m = 0; m < regras::MontesNaMesa; ++m) {
        const auto Monte = static_cast<regras::TMonteId>(m);
        const bool Coluna = regras::Info(Monte).Tipo == regras::TTipoMonte::Coluna;
        TPoint Lugar = disposicao::Lugar(Monte);
        int Degrau = 0;
        for (const regras::TCartaNaMesa& C : (*Leitura.Posicao)[Monte]) {
            Lugar.Y += Degrau;
            Cartas.push_back({ C.FaceParaCima ? regras::Indice(C.Carta) : IndiceVerso, Lugar });
            if (Coluna)
                Degrau = C.FaceParaCima ? disposicao::DegrauAberta : disposicao::DegrauFechada;
        }
    }
    return Cartas;
}

TPoint TamanhoDaMiniatura(int Tamanho)
{
    const int Largura = std::min(Tamanho, disposicao::Largura * Razao);
    const int Altura = std::max(1,
        static_cast<int>(
            std::lround(static_cast<double>(Largura) * disposicao::Altura / disposicao::Largura)));
    return { Largura, Altura };
}

QByteArray MiniaturaPNG(const TStringList& Posicao, int Tamanho)
{
    const TPoint Medida = TamanhoDaMiniatura(Tamanho);
    const TMesa2x Mesa(CartasNaMesa(Posicao));
    // Row by row: the table at ratio 2 is never held whole, only its reduction.
    const TRaster Miniatura = ReduceSmoothly(
        TMesa2x::Largura, TMesa2x::Altura,
        [&Mesa](int y, std::uint32_t* Linha) { return Mesa.Linha(y, Linha); }, Medida.X, Medida.Y);
    return EncodePNG(Miniatura);
}
