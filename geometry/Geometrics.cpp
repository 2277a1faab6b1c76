#include "Geometrics.h"

#include "Bitmap.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr long double kGrausPorRadiano = 57.295779513082320877L;
constexpr long double kRadianosPorGrau = 0.017453292519943295769L;

// lrintl follows the current rounding mode, which nobody here changes from the default
// nearest-even; std::round would send halves away from zero and move some points a pixel.
int Arredondar(long double V)
{
    return static_cast<int>(std::lrintl(V));
}

} // namespace

void TVetor::SetOrigem(TPoint P)
{
    FOrigem = P;
    FDestino = PontoPolar(FOrigem, FTamanho, FAngulo);
}

void TVetor::SetDestino(TPoint P)
{
    FDestino = P;
    FTamanho = Distancia(FOrigem, P);
    FAngulo = ::Angulo(FOrigem, P);
}

void TVetor::SetTamanho(int N)
{
    FTamanho = N;
    FDestino = PontoPolar(FOrigem, FTamanho, FAngulo);
}

void TVetor::SetAngulo(long double A)
{
    // Whole turns are counted by truncation so huge angles reduce in one step instead of
    // looping; what is left is at most one turn below zero.
    const std::int64_t voltas = static_cast<std::int64_t>(A) / 360;
    A -= 360.0L * static_cast<long double>(voltas);
    while (A < 0)
        A += 360;
    FAngulo = A;
    FDestino = PontoPolar(FOrigem, FTamanho, FAngulo);
}

long double AnguloVetor(long double DY, long double DX)
{
    if (DY == 0 && DX == 0)
        return 0;
    long double graus = std::atan2(DY, DX) * kGrausPorRadiano;
    while (graus < 0)
        graus += 360;
    return graus;
}

long double Angulo(TPoint A, TPoint B)
{
    // Screen y grows downwards; negating it makes angles run counter-clockwise on screen.
    return AnguloVetor(static_cast<long double>(A.Y) - B.Y, static_cast<long double>(B.X) - A.X);
}

int Distancia(TPoint A, TPoint B)
{
    // Scaled by the larger side so that squaring cannot overflow whatever the coordinates.
    const long double dx = std::fabs(static_cast<long double>(B.X) - A.X);
    const long double dy = std::fabs(static_cast<long double>(A.Y) - B.Y);
    const long double maior = dx < dy ? dy : dx;
    const long double menor = dx < dy ? dx : dy;
    if (menor == 0)
        return Arredondar(maior);
    const long double razao = menor / maior;
    return Arredondar(maior * std::sqrt(1 + razao * razao));
}

TPoint PontoPolar(TPoint Origem, int Tamanho, long double Graus)
{
    const long double radianos = Graus * kRadianosPorGrau;
    const long double n = Tamanho;
    return { Origem.X + Arredondar(std::cos(radianos) * n), Origem.Y - Arredondar(std::sin(radianos) * n) };
}

int Maior(int A, int B)
{
    return B < A ? A : B;
}

int Menor(int A, int B)
{
    return A < B ? A : B;
}

TRect UniaoRect(const TRect& A, const TRect& B)
{
    return A.United(B);
}

TRect RectZero(const TRect& R)
{
    return { 0, 0, R.Right - R.Left, R.Bottom - R.Top };
}

void AjustarBitmap(const TRect& R, TBitmap& Bitmap)
{
    Bitmap.SetWidth(R.Right - R.Left);
    Bitmap.SetHeight(R.Bottom - R.Top);
}
