#pragma once
// A polar vector on the table's pixel grid, with the angle, distance and point functions
// and the small rectangle and bitmap helpers the slide animation and the connectors share.
// Angles are degrees with the vertical axis taken upwards (0 right, 90 up), 0 to under 360.
// Every floating-point value becomes a pixel by rounding to nearest, ties to even, on the
// 80-bit extended value, so the same inputs give the same pixels as the original program.

#include "Types.h"

class TBitmap;

// Keeps the two points and the polar form (angle, whole-pixel length) in step.
class TVetor : public TObject {
public:
    TPoint Origem() const { return FOrigem; }
    TPoint Destino() const { return FDestino; }
    long double Angulo() const { return FAngulo; }
    int Tamanho() const { return FTamanho; }

    // Translates the vector: length and angle stay.
    void SetOrigem(TPoint P);
    // The end is exactly P; length and angle become its rounded polar description.
    void SetDestino(TPoint P);
    void SetTamanho(int N);
    void SetAngulo(long double A);

private:
    TPoint FOrigem;
    TPoint FDestino;
    long double FAngulo = 0;
    int FTamanho = 0;
};

// DY is the upward component, DX the rightward one.
long double AnguloVetor(long double DY, long double DX);
long double Angulo(TPoint A, TPoint B);
int Distancia(TPoint A, TPoint B);
TPoint PontoPolar(TPoint Origem, int Tamanho, long double Graus);

int Maior(int A, int B);
int Menor(int A, int B);
// Bounding rectangle of both; empty or inverted rectangles are taken as they are.
TRect UniaoRect(const TRect& A, const TRect& B);
TRect RectZero(const TRect& R);
void AjustarBitmap(const TRect& R, TBitmap& Bitmap);
