// Reading, checking and writing the position text. The checks and their messages are the
// game's own: a text is refused whole, with the first fault found, before anything is built.

#include "TextoPosicao.h"

#include <climits>

namespace regras {
namespace {
    constexpr std::size_t MaximoDoExcerto = 40;

    // The text's characters are Latin-1; the messages are UTF-8.
    std::string Utf8(std::string_view Latin1)
    {
        std::string r;
        r.reserve(Latin1.size());
        for (const char c : Latin1) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x80) {
                r += c;
            } else {
                // Latin-1 values are the first 256 code points, so two bytes are enough: 0xE7
                // becomes 0xC3 0xA7.
                r += static_cast<char>(0xC0 | (u >> 6));
                r += static_cast<char>(0x80 | (u & 0x3F));
            }
        }
        return r;
    }

    // A long text quoted in a message is cut, with an ellipsis saying so.
    std::string Excerto(std::string_view Texto)
    {
        // The cut is made while one byte is still one character, so no UTF-8 sequence can be
        // split. A text of 41 characters shows 39 and the ellipsis, 40 in all.
        if (Texto.size() <= MaximoDoExcerto)
            return Utf8(Texto);
        return Utf8(Texto.substr(0, MaximoDoExcerto - 1)) + "\u2026";
    }

    // A decimal integer with an optional sign and nothing else, as the game's StrToInt takes it.
    std::optional<int> Inteiro(std::string_view Texto)
    {
        std::size_t i = 0;
        const bool Negativo = !Texto.empty() && Texto[0] == '-';
        if (!Texto.empty() && (Texto[0] == '-' || Texto[0] == '+'))
            ++i;
        // Refuses both the empty text and a sign with no digit after it.
        if (i == Texto.size())
            return std::nullopt;
        long long Valor = 0;
        for (; i < Texto.size(); ++i) {
            if (Texto[i] < '0' || Texto[i] > '9')
                return std::nullopt;
            Valor = Valor * 10 + (Texto[i] - '0');
            // Tested after each digit, so that a long run of digits stops here before it can
            // overflow Valor. The one extra unit lets -2147483648 through; the same digits without
            // the minus are refused below.
            if (Valor > static_cast<long long>(INT_MAX) + 1)
                return std::nullopt;
        }
        if (Negativo)
            Valor = -Valor;
        if (Valor > INT_MAX)
            return std::nullopt;
        return static_cast<int>(Valor);
    }

    std::string NomeNaMensagem(TCartaId Carta)
    {
        if (EhCuringa(Carta))
            return "o curinga (00)";
        static const char* const Nomes[] = { "o ás", "o 2", "o 3", "o 4", "o 5", "o 6", "o 7", "o 8", "o 9",
            "o 10", "o valete", "a dama", "o rei" };
        static const char* const NomesDosNaipes[] = { "paus", "ouros", "copas", "espadas" };
        // The names begin at the ace, hence the - 1. The joker's rank 0 would index before the
        // array, so it has to return first.
        return std::string(Nomes[Carta.Ordem - 1]) + " de " + NomesDosNaipes[Carta.Naipe] + " ("
            + Codigo(Carta) + ")";
    }

    TRecusa Recusa(const std::string& Motivo)
    {
        TRecusa r;
        r.Antes = "Posição inválida: " + Motivo;
        return r;
    }

    TRecusa RecusaNaLinha(int Linha, const std::string& Motivo)
    {
        TRecusa r;
        r.Antes = "Posição inválida na linha " + std::to_string(Linha) + ": " + Motivo;
        return r;
    }

    // A refusal that quotes characters of a line: the caller holds their text.
    TRecusa RecusaCitando(
        int Linha, std::size_t Inicio, std::size_t Tamanho, bool Excerto, const std::string& Depois)
    {
        // Antes ends with the opening quote and Depois begins with the closing one; MensagemDe
        // puts the quoted characters between them. Inicio counts from the start of the whole line,
        // also for a code in the second half of a column.
        TRecusa r = RecusaNaLinha(Linha, "\"");
        r.LinhaCitada = Linha;
        r.Inicio = Inicio;
        r.Tamanho = Tamanho;
        r.Excerto = Excerto;
        r.Depois = "\" " + Depois;
        return r;
    }

    bool EhLinhaDeColuna(int Linha)
    {
        const std::optional<TMonteId> m = MonteDaLinha(Linha);
        return m && Info(*m).Tipo == TTipoMonte::Coluna;
    }

    // Stops at the first fault, in this order: the number of lines, the joker count, the codes
    // line by line, and last the cards that no line named. A template, so that lines held as
    // strings or as views go through the same checks.
    template <class TLinha> std::optional<TRecusa> Validar(const std::vector<TLinha>& Linhas)
    {
        if (Linhas.empty())
            return Recusa("não há nenhuma posição registrada.");
        // Only a shortage is refused; the checks below never look at lines after the last one a
        // position needs.
        if (Linhas.size() < LinhasDaPosicao)
            return Recusa("o texto tem " + std::to_string(Linhas.size()) + " linha(s); uma posição tem "
                + std::to_string(LinhasDaPosicao) + ".");

        const std::optional<int> Curingas = Inteiro(Linhas[0]);
        if (!Curingas)
            return RecusaCitando(
                1, 0, std::string_view(Linhas[0]).size(), true, "não é um número de curingas.");
        if (*Curingas < 0 || *Curingas > 1)
            return RecusaNaLinha(
                1, "o número de curingas deve ser 0 ou 1, não " + std::to_string(*Curingas) + ".");

        // Indexed by Indice: "D3" uses slot 51 and the joker slot 52, so a second joker is caught
        // as a repeat like any other card.
        std::array<int, CartasDoBaralho + 1> Onde {}; // the line that named each card, 0 while unnamed
        auto Conferir
            = [&](int Linha, std::string_view Inteira, std::string_view Texto) -> std::optional<TRecusa> {
            for (const std::string_view Cod : CodigosDaLinha(Texto)) {
                const std::optional<TCartaId> Carta = CartaDoCodigo(Cod);
                // The subtraction needs Cod to point into the same characters as Inteira, which
                // holds because the halves and the codes are views and not copies. In "A0#ZZ" the
                // bad code is at 3.
                if (!Carta)
                    return RecusaCitando(Linha, static_cast<std::size_t>(Cod.data() - Inteira.data()),
                        Cod.size(), false, "não é o código de uma carta.");
                if (EhCuringa(*Carta) && *Curingas == 0)
                    return RecusaNaLinha(Linha,
                        "há um curinga (\"" + std::string(Cod) + "\"), mas a linha 1 indica 0 curingas.");
                int& Anterior = Onde[static_cast<std::size_t>(Indice(*Carta))];
                if (Anterior != 0)
                    return RecusaNaLinha(Linha,
                        NomeNaMensagem(*Carta) + " aparece de novo (já estava na linha "
                            + std::to_string(Anterior) + ").");
                Anterior = Linha;
            }
            return std::nullopt;
        };
        for (int Linha = 2; Linha <= LinhasDaPosicao; ++Linha) {
            const std::string_view Texto = Linhas[static_cast<std::size_t>(Linha - 1)];
            std::optional<TRecusa> r;
            if (EhLinhaDeColuna(Linha)) {
                // LerPosicao divides a column by this same function, so the cards checked here are
                // the cards it will stack.
                const TMetadesDaColuna Metades = DividirColuna(Texto);
                r = Conferir(Linha, Texto, Metades.Fechada);
                if (!r)
                    r = Conferir(Linha, Texto, Metades.Aberta);
            } else {
                r = Conferir(Linha, Texto, Texto);
            }
            if (r)
                return r;
        }
        for (int i = 0; i < CartasDoBaralho + *Curingas; ++i)
            if (Onde[static_cast<std::size_t>(i)] == 0)
                return Recusa(NomeNaMensagem(CartaDoIndice(i)) + " não aparece em nenhuma linha.");
        return std::nullopt;
    }

    // Linhas must be the lines that were checked, since the refusal holds only places in them. An
    // empty message means the position was accepted.
    template <class TLinha>
    std::string MensagemDe(const std::optional<TRecusa>& r, const std::vector<TLinha>& Linhas)
    {
        if (!r)
            return {};
        if (r->LinhaCitada == 0)
            return r->Antes;
        const std::string_view Citada = std::string_view(Linhas[static_cast<std::size_t>(r->LinhaCitada - 1)])
                                            .substr(r->Inicio, r->Tamanho);
        return r->Antes + (r->Excerto ? Excerto(Citada) : Utf8(Citada)) + r->Depois;
    }

    void Empilhar(std::vector<TCartaNaMesa>& Monte, std::string_view Texto, bool FaceParaCima)
    {
        // CartaDoCodigo's result is used without a test, so the text must already have passed
        // Validar. Cards keep the order of the text, the last code ending as the last element.
        for (const std::string_view Cod : CodigosDaLinha(Texto))
            Monte.push_back({ *CartaDoCodigo(Cod), FaceParaCima });
    }

    // Writes the cards from De up to, but not including, Ate; equal bounds give an empty text.
    std::string Codigos(const std::vector<TCartaNaMesa>& Monte, std::size_t De, std::size_t Ate)
    {
        std::string Linha;
        for (std::size_t i = De; i < Ate; ++i)
            Linha += Codigo(Monte[i].Carta);
        return Linha;
    }
} // namespace

// Takes CR LF, a lone CR or a lone LF as a line's end. Blank lines are kept, because a line's
// number tells which pile it is: "00", CR LF, CR LF, "A0" gives three lines.
std::vector<std::string> DividirLinhas(std::string_view Texto)
{
    std::vector<std::string> Linhas;
    std::size_t Inicio = 0;
    const std::size_t n = Texto.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = Texto[i];
        if (c != '\r' && c != '\n')
            continue;
        Linhas.emplace_back(Texto.substr(Inicio, i - Inicio));
        // The LF of a CR LF pair is skipped, or it would count as one more, empty line and shift
        // the piles after it.
        if (c == '\r' && i + 1 < n && Texto[i + 1] == '\n')
            ++i;
        Inicio = i + 1;
    }
    // Keeps a last line with no line end. A text that finishes with one gets no extra empty line.
    if (Inicio < n)
        Linhas.emplace_back(Texto.substr(Inicio));
    return Linhas;
}

std::vector<std::string_view> CodigosDaLinha(std::string_view Linha)
{
    std::vector<std::string_view> Codigos;
    // A single character left at the end is ignored: "A0B" gives only "A0". The test is i + 1 <
    // size because size - 1 would wrap round on an empty line. The views returned last only as
    // long as the characters behind Linha.
    for (std::size_t i = 0; i + 1 < Linha.size(); i += 2)
        Codigos.push_back(Linha.substr(i, 2));
    return Codigos;
}

TMetadesDaColuna DividirColuna(std::string_view Linha)
{
    const std::size_t Cerquilha = Linha.find('#');
    // With no '#' the whole line is the face-up half, up to its limit.
    if (Cerquilha == std::string_view::npos)
        return { {}, Linha.substr(0, MaximoDaMetadeAberta) };
    const std::string_view Fechada = Linha.substr(0, Cerquilha);
    // A '#' at the very end is fine: substr at the text's length gives an empty view. Only the
    // first '#' divides; a later one stays in this half and is refused as part of a code.
    const std::string_view Aberta = Linha.substr(Cerquilha + 1).substr(0, MaximoDaMetadeAberta);
    // No move could ever turn a column's top card once the table is built: only taking a
    // card off the column does. A text whose face-up half names no card would leave the
    // game stuck, so its last face-down card is the one face up, as after any move.
    const std::size_t Fechados = Fechada.size() / 2;
    // "A0B1#" becomes "A0" face down and "B1" face up. A bare "#" has no card to turn and stays an
    // empty column.
    if (Aberta.size() < 2 && Fechados > 0)
        return { Fechada.substr(0, 2 * Fechados - 2), Fechada.substr(2 * Fechados - 2, 2) };
    return { Fechada, Aberta };
}

std::optional<TRecusa> RecusaDaPosicao(const std::vector<std::string_view>& Linhas)
{
    return Validar(Linhas);
}

std::string ValidarPosicao(const std::vector<std::string_view>& Linhas)
{
    return MensagemDe(Validar(Linhas), Linhas);
}

std::string ValidarPosicao(const std::vector<std::string>& Linhas)
{
    return MensagemDe(Validar(Linhas), Linhas);
}

TLeitura LerPosicao(const std::vector<std::string>& Linhas)
{
    TLeitura Leitura;
    // Everything below depends on this check: the joker count and the codes are then read without
    // testing them again.
    Leitura.Erro = ValidarPosicao(Linhas);
    if (!Leitura.Erro.empty())
        return Leitura;
    TPosicao P;
    P.Curingas = *Inteiro(Linhas[0]);
    for (int m = 0; m < MontesNaMesa; ++m) {
        const TMonteInfo& I = TabelaMontes[static_cast<std::size_t>(m)];
        const std::string& Texto = Linhas[static_cast<std::size_t>(I.LinhaArquivo - 1)];
        std::vector<TCartaNaMesa>& Monte = P.Montes[static_cast<std::size_t>(m)];
        if (I.Tipo == TTipoMonte::Coluna) {
            const TMetadesDaColuna Metades = DividirColuna(Texto);
            Empilhar(Monte, Metades.Fechada, false);
            Empilhar(Monte, Metades.Aberta, true);
        } else {
            // Outside the columns the text carries no faces, so the kind of pile decides: the
            // stock lies face down, the waste and the foundations face up.
            Empilhar(Monte, Texto, I.Tipo != TTipoMonte::Fechadas);
        }
    }
    Leitura.Posicao = std::move(P);
    return Leitura;
}

TLeitura LerPosicao(std::string_view Texto)
{
    constexpr std::string_view MarcaDeOrdem = "\xEF\xBB\xBF";
    if (Texto.starts_with(MarcaDeOrdem))
        Texto.remove_prefix(MarcaDeOrdem.size());
    return LerPosicao(DividirLinhas(Texto));
}

std::vector<std::string> EscreverLinhas(const TPosicao& Posicao)
{
    std::vector<std::string> Linhas(LinhasDaPosicao);
    Linhas[0] = std::to_string(Posicao.Curingas);
    for (int m = 0; m < MontesNaMesa; ++m) {
        const TMonteInfo& I = TabelaMontes[static_cast<std::size_t>(m)];
        const std::vector<TCartaNaMesa>& Monte = Posicao.Montes[static_cast<std::size_t>(m)];
        std::string& Linha = Linhas[static_cast<std::size_t>(I.LinhaArquivo - 1)];
        if (I.Tipo != TTipoMonte::Coluna) {
            Linha = Codigos(Monte, 0, Monte.size());
            continue;
        }
        std::size_t j = 0;
        // Finds the first face-up card. All cards from there on are written after the '#', so a
        // column's face-down cards must come before its face-up ones to be read back the same.
        while (j < Monte.size() && !Monte[j].FaceParaCima)
            ++j;
        // The '#' is written even for an empty column, which DividirColuna reads back as two empty
        // halves.
        Linha = Codigos(Monte, 0, j) + "#" + Codigos(Monte, j, Monte.size());
    }
    return Linhas;
}

std::string EscreverPosicao(const TPosicao& Posicao)
{
    std::string Texto;
    // The last line gets its CR LF too; DividirLinhas gives back the same number of lines.
    for (const std::string& Linha : EscreverLinhas(Posicao))
        Texto += Linha + "\r\n";
    return Texto;
}
} // namespace regras
