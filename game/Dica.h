#pragma once
// The hint: what a solver says of a position, found off the window's thread and kept per
// position text, so that asking again after Undo costs nothing. The solver is a function
// of the text alone; the window is told the answer only for the position it asked about.

#include "BackgroundTask.h"
#include "IdentidadeCarta.h"
#include "Montes.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace dica {

enum class TVeredito { Ganho, Perdido, Desconhecido };

// One act of the player. Carta is the card that moves (the bottom one of a run); none for
// the waste turned back onto the stock (De the waste, Para the stock).
struct TLance {
    regras::TMonteId De = regras::mtFechadas;
    regras::TMonteId Para = regras::mtAbertas;
    std::optional<regras::TCartaId> Carta;
    friend bool operator==(const TLance&, const TLance&) = default;
};

struct TResposta {
    TVeredito Veredito = TVeredito::Desconhecido;
    // Won: a winning line, act by act (none on a position already won). Unknown: at most
    // one act, the one the search held likeliest, without guarantee. Lost: none.
    std::vector<TLance> Linha;
    std::optional<TLance> Proximo() const
    {
        return Linha.empty() ? std::nullopt : std::optional(Linha.front());
    }
};

// The position text after the act, as the window would write it once the act is played;
// nothing when the text is no position or the act is not one of its moves.
std::optional<std::string> Aplicar(const std::string& Texto, const TLance& Lance);

// Answers for a position text (its lines ended by CR LF, as in a file) within about
// `Limite`; gives up with Desconhecido once `Parar` is requested. Called on a thread of
// its own: it must use nothing but its arguments.
using TResolvedor = std::function<TResposta(
    const std::string& Texto, std::stop_token Parar, std::chrono::milliseconds Limite)>;

// The game's solver.
TResposta ResolverComSolver(
    const std::string& Texto, std::stop_token Parar, std::chrono::milliseconds Limite);
// A hint waits this long at most for one position: "a few seconds"; most take milliseconds.
constexpr std::chrono::milliseconds LimiteDaDica { 3000 };

struct TDica {
    TResposta Atual;
    // When Atual is lost: how many undo steps back lies the newest position that can be
    // won (0: none found), and whether some position on the way was left undecided.
    int JogadasAtras = 0;
    bool AlgumaIndecisa = false;
};

class TDicas {
public:
    explicit TDicas(TResolvedor Resolvedor);

    // The hint for `Texto`; `Anteriores` are the positions Undo would bring back, the
    // newest first, walked only when Texto is lost. `Pronto` runs on the window's thread:
    // at once when every answer needed is known, else from the event loop once found,
    // unless Cancelar or another Pedir came first.
    void Pedir(const std::string& Texto, std::vector<std::string> Anteriores,
        std::function<void(const TDica&)> Pronto);
    void Cancelar() { FTarefa.Cancel(); }
    bool Ocupado() const { return FTarefa.Busy(); }
    // Searching for this very text: asking again would only start over.
    bool Buscando(const std::string& Texto) const { return Ocupado() && Texto == FBuscado; }
    // An answer found elsewhere (a new deal's proof): only a proof is kept, won or lost.
    void Lembrar(const std::string& Texto, const TResposta& Resposta);
    // How long the walk back through the undo stack may take in all, past the position's own search.
    void SetLimiteDaVolta(std::chrono::milliseconds Value) { FLimiteDaVolta = Value; }

private:
    using TConhecidas = std::map<std::string, TResposta>;
    static TDica Montar(const TResolvedor& Resolvedor, const std::string& Texto,
        const std::vector<std::string>& Anteriores, TConhecidas& Conhecidas, std::stop_token Parar,
        std::chrono::milliseconds LimiteDaVolta, bool& Completa);
    void Guardar(const TConhecidas& Novas);

    TResolvedor FResolvedor;
    TConhecidas FConhecidas;
    TBackgroundTask FTarefa;
    std::string FBuscado;
    std::chrono::milliseconds FLimiteDaVolta { 6000 };
};

} // namespace dica
