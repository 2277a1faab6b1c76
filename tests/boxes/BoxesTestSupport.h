#pragma once
// Shared by the box tests: small boxes with known shapes on a window that is never shown,
// and readers of what that window's back buffer holds.

#include "Conector.h"
#include "Exceptions.h"
#include "Form.h"
#include "support/Excecoes.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>

// The card's rule: the whole rectangle, far edges included. Shows its text like a
// descendant that wants it shown.
class TCaixa : public TQuadro {
public:
    explicit TCaixa(TComponent* AOwner) : TQuadro(AOwner) {}
    bool PontoDentro(TPoint P) override { return P.X >= 0 && P.X <= Width() && P.Y >= 0 && P.Y <= Height(); }
    void Paint() override
    {
        TQuadro::Paint();
        DesenharTexto();
    }
};

// A shape that leaves out the box's own point (0, 0), and with it every connector.
class TSemOrigem : public TCaixa {
public:
    using TCaixa::TCaixa;
    bool PontoDentro(TPoint P) override { return P.X >= 5 && TCaixa::PontoDentro(P); }
};

// A shape without a single point.
class TVazia : public TCaixa {
public:
    using TCaixa::TCaixa;
    bool PontoDentro(TPoint) override { return false; }
};

// Counts its own destructions, so a test can see that a connector was freed.
class TConectorContado : public TConector {
public:
    TConectorContado(TQuadro* U, TQuadro* O, int& Freed) : TConector(nullptr, U, O), FFreed(Freed) {}
    ~TConectorContado() override { ++FFreed; }

private:
    int& FFreed;
};

constexpr TColor kMesa = 0x2E7D32;

class BoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientSize(500, 420);
        Form.SetColor(kMesa);
        Form.Update();
    }
    template <class T = TCaixa>
    T* NovaCaixa(int X, int Y, int W = 86, int H = 120)
    {
        T* Caixa = new T(nullptr);
        Caixa->SetBounds(X, Y, W, H);
        Caixa->SetParent(&Form);
        return Caixa;
    }
    // A connector's paint moves its bounds, which asks for one more composition.
    void Compor()
    {
        for (int i = 0; i < 3; ++i)
            Form.Update();
    }
    TColor Pixel(int X, int Y) const { return Form.BackBuffer().pixel(X, Y) & 0xFFFFFF; }
    int Contar(TColor Cor, const TRect& Area) const
    {
        int n = 0;
        for (int y = Area.Top; y < Area.Bottom; ++y)
            for (int x = Area.Left; x < Area.Right; ++x)
                n += Pixel(x, y) == Cor;
        return n;
    }
    int ForaDaMesa(const TRect& Area) const { return Area.Width() * Area.Height() - Contar(kMesa, Area); }

    // Declared before the window: connectors the window frees at the end still count here.
    int Liberados = 0;
    // The window frees every control still parented to it, connectors and boxes alike.
    TForm Form{nullptr};
};
