#pragma once
// A live game window whose menus, dialogs, boxes and pauses are answered by the test, with
// the positions the desktop tests share (their folders and environment: support/PastasXdg.h).

#include "Application.h"
#include "Dialogs.h"
#include "Menus.h"
#include "PDFCursors.h"
#include "StackStrings.h"
#include "StringList.h"
#include "SysUtils.h"
#include "uTolvena.h"
#include "support/Ganchos.h"
#include "support/PastasXdg.h"
#include "support/Posicoes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace desk {

using posicoes::Base;
using posicoes::Jogada;

// Base with the jack of spades face up on column 2, where it fits on column 1's queen of
// diamonds and on nothing else.
inline const QStringList ValeSobreDama = {
    "0",
    "102030405060708090A0B0C0D0112131415161718191A1B1",
    "",
    "#C1",
    "D1#B3",
    "2232#42",
    "526272#82",
    "92A2B2C2#D2",
    "1323334353#63",
    "738393A312C3#D3",
    "",
    "",
    "",
    "",
};

inline void GravarPosicao(const QString& Caminho, const QStringList& Linhas)
{
    Gravar(Caminho, (Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

class TJanela {
public:
    explicit TJanela(bool Deslizar = false)
        : FGanchos({.Caixa = [this](const QString& m) { Erros.push_back(m); },
                    .Menu = [this](TPopupMenu& Menu, int, int) -> TMenuItem* {
                        ++MenusAbertos;
                        return AoAbrirMenu ? AoAbrirMenu(Menu) : nullptr;
                    },
                    .Arquivo = [this](const TFileDialog& d) -> std::optional<QString> {
                        ++ArquivosPedidos;
                        return AoEscolherArquivo ? AoEscolherArquivo(d) : std::nullopt;
                    }})
    {
        FCor = SetColorChooser([this](TColor Inicial) -> std::optional<TColor> {
            CoresPedidas.push_back(Inicial);
            return CorEscolhida;
        });
        FInformacao = SetInformationSink([this](const QString& t) { Informacoes.push_back(t); });
        F = std::make_unique<TfrmTolvena>(nullptr);
        Guarded([this] { F->DoCreate(); });
        // Slides repaint pixel by pixel; only the tests of the slide option keep them.
        if (!Deslizar) {
            F->SetDeslisarCartas(false);
            F->AplicarDeslizar(false);
        }
        F->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(F->Widget()->windowHandle()));
        EsperarFerramentas();
        QTest::mouseMove(F->Widget()->windowHandle(), QPoint(250, 70));
    }
    // The registration is posted once the first frame is over, and starts the desktop's
    // cache tools it needs without the game waiting for them; tests that read what they make
    // wait here.
    void EsperarFerramentas()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return F->AfterFirstFrameBegun(); }));
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(QTest::qWaitFor([] { return ProgramsRunning() == 0; }, 30000));
    }
    ~TJanela()
    {
        F.reset();
        SetInformationSink(std::move(FInformacao));
        SetColorChooser(std::move(FCor));
    }
    TJanela(const TJanela&) = delete;
    TJanela& operator=(const TJanela&) = delete;

    TfrmTolvena* operator->() const { return F.get(); }
    QWidget* Widget() const { return F->Widget(); }
    QWindow* Janela() const { return F->Widget()->windowHandle(); }

    void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(Widget(), k, m); }
    void CliqueDireito(QPoint p)
    {
        QTest::mouseMove(Janela(), p);
        QTest::mousePress(Janela(), Qt::RightButton, {}, p);
        QTest::mouseRelease(Janela(), Qt::RightButton, {}, p);
    }
    // Chooses the named item through the menu opened by the right button over bare table.
    void Escolher(const QString& Item)
    {
        AoAbrirMenu = [Item](TPopupMenu& Menu) { return Procurar(Menu.Items(), Item); };
        CliqueDireito(QPoint(250, 70));
        AoAbrirMenu = nullptr;
    }
    void Mostrar(const QStringList& Posicao)
    {
        TStringList L;
        for (const QString& s : Posicao)
            L.Add(s);
        F->LerPosicao(L);
        F->GuardarInicio();
    }
    QStringList Posicao() const
    {
        TStringList L;
        F->EscreverPosicao(L);
        QStringList r;
        for (int i = 0; i < L.Count(); ++i)
            r << L[i];
        return r;
    }
    QStringList Inicio() const
    {
        QStringList r;
        for (int i = 0; i < F->Inicio()->Count(); ++i)
            r << (*F->Inicio())[i];
        return r;
    }
    int Desfazer() const { return F->Desfazer()->Count(); }
    std::vector<TMonte*> Pilhas() const
    {
        std::vector<TMonte*> p{F->Fechadas()};
        for (int i = 0; i <= 11; ++i)
            p.push_back(F->Montes(i));
        return p;
    }
    int CartasNasPilhas() const
    {
        int n = 0;
        for (TMonte* m : Pilhas())
            n += m->Count();
        return n;
    }

    static TMenuItem* Procurar(TMenuItem* Raiz, const QString& Nome)
    {
        for (int i = 0; i < Raiz->Count(); ++i) {
            if (Raiz->Items(i)->Name() == Nome)
                return Raiz->Items(i);
            if (TMenuItem* r = Procurar(Raiz->Items(i), Nome))
                return r;
        }
        return nullptr;
    }

    std::unique_ptr<TfrmTolvena> F;
    std::vector<QString> Erros;
    std::vector<QString> Informacoes;
    int MenusAbertos = 0;
    std::function<TMenuItem*(TPopupMenu&)> AoAbrirMenu;
    int ArquivosPedidos = 0;
    std::function<std::optional<QString>(const TFileDialog&)> AoEscolherArquivo;
    std::vector<TColor> CoresPedidas;
    std::optional<TColor> CorEscolhida;

private:
    ganchos::TGanchos FGanchos;
    TColorChooser FCor;
    TInformationSink FInformacao;
};

// The colour of a point of what the window shows, as a TColor.
inline TColor Pixel(TfrmTolvena& f, int x, int y)
{
    f.Update();
    return static_cast<TColor>(f.BackBuffer().pixel(x, y) & 0xFFFFFF);
}

} // namespace desk
