// What one frame of a card's slide costs, against the bound of the copies it must make.
// A 300-pixel slide of one card across the table: 300 frames over a 386x120 union of table
// pixels. The rows taking an argument run at that device pixel ratio (1, and 2 as on a
// display at scale 2, where the union holds 772x240 device pixels).

#include "Bitmap.h"
#include "Carta.h"
#include "Deslizar.h"
#include "Form.h"
#include "Geometrics.h"
#include "WinControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kLargura = 682;
constexpr int kAltura = 483;
const TRect kCarta = Bounds(10, 135, 86, 120);
constexpr TPoint kDestino{310, 135};
constexpr int kQuadros = 300;

// Seconds per frame in the report, next to the time per iteration.
void ContarQuadros(benchmark::State& state, int quadrosPorIteracao)
{
    state.counters["por_quadro"] = benchmark::Counter(
        quadrosPorIteracao, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The table's window without the window system, at a chosen ratio.
class TMesaNaRazao : public TWinControl {
public:
    explicit TMesaNaRazao(double ratio) : TWinControl(nullptr) { SetBufferRatio(ratio); }
};

void PrepararMesa(TWinControl& form)
{
    form.SetClientSize(kLargura, kAltura);
    form.SetColor(clGreen);
    form.Update();
    TCanvas& c = *form.Canvas();
    c.Brush()->SetColor(clWhite);
    c.FillRect(kCarta);
}

void MostrarEsperar(TForm& form)
{
    form.Show();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2000 && !(form.Widget()->windowHandle() && form.Widget()->windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
}

void Razao(benchmark::State& state, double ratio)
{
    state.SetLabel("razao " + std::to_string(static_cast<int>(ratio)));
}

// (a) The three draws of one frame, into the back buffer of a window that is not shown.
void BM_QuadroEmMemoria(benchmark::State& state)
{
    const double ratio = static_cast<double>(state.range(0));
    TMesaNaRazao form(ratio);
    PrepararMesa(form);
    const TRect uniao = UniaoRect(kCarta, kCarta.Offset(kDestino.X - kCarta.Left, 0));
    TBitmap imagem, fundo, quadro;
    imagem.SetRatio(ratio);
    fundo.SetRatio(ratio);
    quadro.SetRatio(ratio);
    AjustarBitmap(kCarta, imagem);
    AjustarBitmap(uniao, fundo);
    AjustarBitmap(uniao, quadro);
    imagem.Canvas()->CopyRect(RectZero(kCarta), *form.Canvas(), kCarta);
    fundo.Canvas()->CopyRect(RectZero(uniao), *form.Canvas(), uniao);
    int x = 0;
    for (auto _ : state) {
        x = x == kQuadros ? 1 : x + 1;
        quadro.Canvas()->Draw(0, 0, fundo);
        quadro.Canvas()->Draw(x, 0, imagem);
        form.Canvas()->Draw(uniao.Left, uniao.Top, quadro);
        benchmark::ClobberMemory();
    }
    ContarQuadros(state, 1);
    Razao(state, ratio);
}
BENCHMARK(BM_QuadroEmMemoria)->Arg(1)->Arg(2);

// (a') The whole routine, capture and set-up included, on a window that is not shown.
void BM_DeslizarEmMemoria(benchmark::State& state)
{
    const double ratio = static_cast<double>(state.range(0));
    TMesaNaRazao form(ratio);
    PrepararMesa(form);
    for (auto _ : state)
        DeslizarImagem(kCarta, kDestino, *form.Canvas(), clBlack, 0, false);
    ContarQuadros(state, kQuadros);
    Razao(state, ratio);
}
BENCHMARK(BM_DeslizarEmMemoria)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// (b) The whole routine on a shown window: every frame is flushed to the window system.
void BM_DeslizarNaJanela(benchmark::State& state)
{
    TForm form(nullptr);
    PrepararMesa(form);
    MostrarEsperar(form);
    for (auto _ : state)
        DeslizarImagem(kCarta, kDestino, *form.Canvas(), clBlack, 0, false);
    ContarQuadros(state, kQuadros);
    state.SetLabel(QGuiApplication::platformName().toStdString() + ", razao " +
                   QString::number(form.BufferRatio()).toStdString());
}
BENCHMARK(BM_DeslizarNaJanela)->Unit(benchmark::kMillisecond);

// (c) The physical bound: three plain copies of the union rectangle, row by row, between
// buffers laid out like the window's (the back buffer's stride is the window's width).
void BM_TresCopias(benchmark::State& state)
{
    const int r = static_cast<int>(state.range(0));
    const TRect uniao = DeviceRect(UniaoRect(kCarta, kCarta.Offset(kDestino.X - kCarta.Left, 0)), r);
    const std::size_t w = static_cast<std::size_t>(uniao.Width());
    const std::size_t h = static_cast<std::size_t>(uniao.Height());
    const std::size_t janela = static_cast<std::size_t>(kLargura * r);
    std::vector<std::uint32_t> fundo(w * h, 1), quadro(w * h, 2), meio(w * h, 3),
        tela(janela * static_cast<std::size_t>(kAltura * r), 4);
    for (auto _ : state) {
        for (std::size_t y = 0; y < h; ++y)
            std::memcpy(&quadro[y * w], &fundo[y * w], w * 4);
        for (std::size_t y = 0; y < h; ++y)
            std::memcpy(&meio[y * w], &quadro[y * w], w * 4);
        for (std::size_t y = 0; y < h; ++y)
            std::memcpy(&tela[(uniao.Top + y) * janela + uniao.Left], &meio[y * w], w * 4);
        benchmark::ClobberMemory();
    }
    ContarQuadros(state, 1);
    Razao(state, r);
}
BENCHMARK(BM_TresCopias)->Arg(1)->Arg(2);

// (d) One card's paint: the area of one face-up card composed into the back buffer of a
// window that is not shown, table fill included. Cards never carry connectors, so this
// must not grow with the connector support of the box.
void BM_PinturaCarta(benchmark::State& state)
{
    const double ratio = static_cast<double>(state.range(0));
    CarregarImagensCartas();
    TMesaNaRazao form(ratio);
    PrepararMesa(form);
    TCarta carta(nullptr);
    carta.SetBounds(kCarta.Left, kCarta.Top, 86, 120);
    carta.SetOrdem(7);
    carta.SetFaceParaCima(true);
    carta.SetParent(&form);
    form.Update();
    for (auto _ : state) {
        form.InvalidateRect(kCarta);
        form.Update();
        benchmark::ClobberMemory();
    }
    Razao(state, ratio);
}
BENCHMARK(BM_PinturaCarta)->Arg(1)->Arg(2);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
