// The hint on the table: the move marked, the cursor on its card, the reader told; the
// messages of a game that cannot be won; and the deals that the solver proves won.

#include "uTolvena.h"

#include "Aceitacao.h"
#include "Dialogs.h"
#include "Distribuir.h"
#include "Menus.h"
#include "NomesCartas.h"
#include "StackStrings.h"
#include "StringList.h"
#include "SysUtils.h"

#include <array>

namespace {

// A new deal is given this long to be proved won; most take a millisecond.
constexpr std::chrono::milliseconds LimitePorEmbaralhada { 200 };
// So that New game never waits more than a couple of seconds; a quarter of the deals
// fail a try, so all of them fail about once in a million games.
constexpr int MaximoEmbaralhadas = 10;

std::string TextoDaLista(const TStringList& Lista)
{
    std::string Texto;
    for (int i = 0; i < Lista.Count(); ++i)
        Texto += Lista[i].toStdString() + "\r\n";
    return Texto;
}

bool Feminino(regras::TMonteId Monte)
{
    const regras::TTipoMonte Tipo = regras::Info(Monte).Tipo;
    return Tipo == regras::TTipoMonte::Coluna || Tipo == regras::TTipoMonte::Fundacao;
}

QString Titulo(regras::TMonteId Monte)
{
    return QString::fromUtf8(regras::Info(Monte).Titulo);
}

TRect Juntar(const TRect& a, const TRect& b)
{
    return { std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
        std::max(a.Bottom, b.Bottom) };
}

// The pile's top card, or its empty place.
TRect AreaDoTopo(const TMonte* Monte)
{
    if (const TCarta* Topo = Monte->Topo())
        return Topo->BoundsRect();
    return Bounds(Monte->Left(), Monte->Top(), regras::LarguraCarta, regras::AlturaCarta);
}

QString Perdida(const dica::TDica& Dica)
{
    const QString Inicio = QStringLiteral("Esta partida não tem mais solução");
    if (Dica.JogadasAtras == 1)
        return Inicio + QStringLiteral("; a última posição com solução está 1 jogada atrás.");
    if (Dica.JogadasAtras > 1)
        return Inicio
            + QStringLiteral("; a última posição com solução está %1 jogadas atrás.").arg(Dica.JogadasAtras);
    if (Dica.AlgumaIndecisa)
        return Inicio
            + QStringLiteral(", e não foi possível decidir a tempo se alguma das posições que se pode "
                             "desfazer tem solução.");
    return Inicio + QStringLiteral(", nem nenhuma das posições que se pode desfazer.");
}

} // namespace

std::string TfrmTolvena::TextoDaMesa() const
{
    TStringList Lista;
    EscreverPosicao(Lista);
    return TextoDaLista(Lista);
}

dica::TDicas& TfrmTolvena::Dicas()
{
    if (!FDicas)
        FDicas = std::make_unique<dica::TDicas>(FResolvedor);
    return *FDicas;
}

void TfrmTolvena::MesaMudou()
{
    if (FDicas)
        FDicas->Cancelar();
    FDicaMostrada.reset();
    if (HintMarks().empty())
        return;
    SetHintMarks({});
    // A slide copies the window as it stands: the card must leave without its stripes.
    Update();
}

bool TfrmTolvena::JogoTerminado() const
{
    for (int m = 0; m < regras::MontesNaMesa; ++m) {
        const auto Id = static_cast<regras::TMonteId>(m);
        if (regras::Info(Id).Tipo != regras::TTipoMonte::Fundacao && MonteDaMesa(Id)->Count() > 0)
            return false;
    }
    return true;
}

bool TfrmTolvena::HaJogada() const
{
    if (FFechadas->Count() > 0 || FMontes[0]->Count() > 0)
        return true;
    auto Topo = [](const TMonte* M) -> std::optional<regras::TCartaId> {
        if (!M->Topo())
            return std::nullopt;
        return M->Topo()->Identidade();
    };
    for (int d = 0; d < regras::MontesNaMesa; ++d) {
        const TMonte* De = MonteDaMesa(static_cast<regras::TMonteId>(d));
        for (int i = De->Count() - 1; i >= 0 && De->Cartas(i)->FaceParaCima(); --i) {
            const regras::TCartaId Carta = De->Cartas(i)->Identidade();
            const bool NoTopo = i == De->Count() - 1;
            for (int p = 0; p < regras::MontesNaMesa; ++p) {
                const auto Para = static_cast<regras::TMonteId>(p);
                const TMonte* Alvo = MonteDaMesa(Para);
                if (Alvo == De)
                    continue;
                const regras::TTipoMonte Tipo = regras::Info(Para).Tipo;
                if ((Tipo == regras::TTipoMonte::Coluna && regras::ColunaAceita(Topo(Alvo), Carta))
                    || (Tipo == regras::TTipoMonte::Fundacao && NoTopo
                        && regras::FundacaoAceita(Topo(Alvo), Carta, true)))
                    return true;
            }
            // Of the waste and a foundation only the top card leaves.
            if (EhFundacao(De) || De == FMontes[0])
                break;
        }
    }
    return false;
}

void TfrmTolvena::Dica1Click(TObject*)
{
    if (!FBaralho)
        return;
    const std::string Texto = TextoDaMesa();
    if (FDicas && FDicas->Buscando(Texto))
        return;
    MesaMudou();
    // A finished game needs no hint, and gets no message.
    if (JogoTerminado())
        return;
    // Back to the start of this game: older positions belong to games left behind.
    std::vector<std::string> Anteriores;
    const std::string Inicio = TextoDaLista(*FInicio);
    for (int i = 0; i < FDesfazer->Count(); ++i) {
        Anteriores.push_back(TextoDaLista(FDesfazer->Entrada(i)));
        if (Anteriores.back() == Inicio)
            break;
    }
    Dicas().Pedir(Texto, std::move(Anteriores), [this, Texto](const dica::TDica& Dica) {
        // Asked for a table that is gone: nothing to show.
        if (FBaralho && TextoDaMesa() == Texto)
            MostrarDica(Dica);
    });
}

std::optional<QString> TfrmTolvena::MarcarLance(const dica::TLance& Lance)
{
    TMonte* De = MonteDaMesa(Lance.De);
    TMonte* Para = MonteDaMesa(Lance.Para);
    TRect Origem;
    int Profundidade = 0;
    QString Texto;
    if (Lance.De == regras::mtFechadas) {
        if (!De->Topo())
            return std::nullopt;
        Origem = AreaDoTopo(De);
        Texto = QStringLiteral("virar uma carta do monte");
    } else if (Lance.Para == regras::mtFechadas) {
        if (!De->Topo() || De != FMontes[0] || FFechadas->Count() > 0)
            return std::nullopt;
        Origem = AreaDoTopo(De);
        Texto = QStringLiteral("voltar o descarte para o monte");
    } else {
        TCarta* Carta = Lance.Carta ? FBaralho->Procurar(*Lance.Carta) : nullptr;
        if (!Carta || Carta->Monte() != De || !Carta->FaceParaCima())
            return std::nullopt;
        Origem = Juntar(Carta->BoundsRect(), De->Topo()->BoundsRect());
        Profundidade = De->Count() - 1 - De->IndexOf(Carta);
        Texto = NomeFace(Carta) + (Feminino(Lance.De) ? QStringLiteral(" da ") : QStringLiteral(" do "))
            + Titulo(Lance.De)
            + (Feminino(Lance.Para) ? QStringLiteral(" para a ") : QStringLiteral(" para o "))
            + Titulo(Lance.Para);
    }
    SetHintMarks({ Origem, AreaDoTopo(Para) });
    FDicaMostrada = Lance;
    // The keys then play the move: Space picks the cards up, or turns the stock.
    Devolver();
    const bool DoMonte = Lance.De == regras::mtFechadas || Lance.Para == regras::mtFechadas;
    FCursor = { DoMonte ? int(lgFechadas) : regras::Info(Lance.De).LugarCursor, Profundidade };
    FCursorVisivel = true;
    AtualizarCursor(false);
    return Texto;
}

void TfrmTolvena::MostrarDica(const dica::TDica& Dica)
{
    using dica::TVeredito;
    const dica::TResposta& R = Dica.Atual;
    if (R.Veredito == TVeredito::Perdido) {
        ShowInformation(
            (HaJogada() ? QString() : QStringLiteral("Não há nenhuma jogada possível. ")) + Perdida(Dica));
        return;
    }
    const std::optional<QString> Texto = R.Proximo() ? MarcarLance(*R.Proximo()) : std::nullopt;
    if (!Texto) {
        ShowInformation(HaJogada() ? QStringLiteral("Não foi possível achar uma dica para esta posição.")
                                   : QStringLiteral("Não há nenhuma jogada possível."));
        return;
    }
    if (R.Veredito == TVeredito::Ganho) {
        Announce(QStringLiteral("Dica: ") + *Texto);
        return;
    }
    Announce(QStringLiteral("Dica sem garantia: ") + *Texto);
    ShowInformation(QStringLiteral("Não foi possível decidir a tempo se esta partida tem solução. A jogada "
                                   "marcada é a melhor que a busca achou, sem garantia."));
}

void TfrmTolvena::ProcurarJogoComSolucao()
{
    // Drawn here, from the game's own generator (which tests pin); the job shuffles as the
    // game does (DistribuirPorSemente) and touches nothing of the window.
    Randomize();
    std::array<std::uint64_t, MaximoEmbaralhadas> Sementes {};
    for (std::uint64_t& Semente : Sementes)
        Semente = std::uint64_t(Random(1 << 30)) << 30 | std::uint64_t(Random(1 << 30));
    FJogoNovo.Start(
        [this, Resolvedor = FResolvedor, Sementes](std::stop_token Parar) -> TBackgroundTask::TThen {
            std::string Texto;
            dica::TResposta Prova;
            int Embaralhadas = 0;
            for (const std::uint64_t Semente : Sementes) {
                if (Parar.stop_requested())
                    return {};
                ++Embaralhadas;
                Texto = solver::TextoDaPosicao(solver::DistribuirPorSemente(Semente));
                Prova = Resolvedor(Texto, Parar, LimitePorEmbaralhada);
                if (Prova.Veredito == dica::TVeredito::Ganho)
                    break;
            }
            return [this, Texto, Prova, Embaralhadas] { DarJogoNovo(Texto, Prova, Embaralhadas); };
        });
}

void TfrmTolvena::DarJogoNovo(const std::string& Texto, const dica::TResposta& Prova, int Embaralhadas)
{
    TStringList Lista;
    Lista.SetText(QString::fromStdString(Texto));
    // The table as it stands now, moves made while the deal was sought included.
    PushDesfazer();
    LerPosicao(Lista);
    GuardarInicio();
    FEmbaralhadas = Embaralhadas;
    Announce(QStringLiteral("Novo jogo"));
    if (Prova.Veredito == dica::TVeredito::Ganho) {
        Dicas().Lembrar(TextoDaMesa(), Prova);
        return;
    }
    ShowInformation(QStringLiteral("Nenhuma das %1 embaralhadas teve solução provada a tempo: este jogo pode "
                                   "não ter solução.")
                        .arg(MaximoEmbaralhadas));
}
